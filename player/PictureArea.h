// The question's picture: one to look at, or one to answer on, with a hot spot over each region.
#pragma once

#include "desktop/Pictures.h"
#include "player/rules/Attempt.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace player {

class TPictureArea : public QStackedWidget
{
    Q_OBJECT

public:
    TPictureArea();

    void Present(const TQuestion& question);
    void Refresh(const TAttempt& attempt, bool spotsEnabled);
    void HideSpots();
    void FocusSpots();

    const QImage& Picture() const { return DBImage1->Picture(); }
    // Whether the question is answered on its picture.
    bool PictMode() const { return currentWidget() == Scroller; }
    QWidget* VideoDisplay() const { return DBImage1; }

Q_SIGNALS:
    void PictureClicked();
    void SpotClicked(const player::THotSpot& spot);

private:
    void SetButtons();

    TPictureBox* DBImage1;
    QScrollArea* Scroller;
    TPictureBox* Image1;
    std::vector<THotSpot> Spots;
    // The first of them serve Spots, in its order, which is thus the focus order. None is ever deleted: a click's
    // handler moves on to the next question while the button is still at work.
    std::vector<QAbstractButton*> HotSpots;
};

} // namespace player
