// The lists and the three buttons of a choice or matching question.
#pragma once

#include "player/AnswerList.h"
#include "player/rules/Attempt.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace player {

class TChoicePanel : public QFrame
{
    Q_OBJECT

public:
    TChoicePanel();

    // On a picture the hot spots stand in for the lists, and only the buttons stay.
    void Present(const TQuestion& question, bool onPicture);
    void Refresh(const TAttempt& attempt, bool canMark);
    void SetListFont(const QFont& font);
    // Where the panel starts in a window of the starting size; a larger window gives it `extra` more, as long as its
    // rows are cut.
    int PreferredWidth(int extra) const;
    // Of the left list.
    int CurrentRow() const { return LeftList->currentRow(); }

    void FocusList() { LeftList->setFocus(); }
    void FocusDone() { AddBtn->setFocus(); }

Q_SIGNALS:
    void Toggled(player::TItem item);
    void AddClicked();
    void DoneClicked();
    void ClearClicked();
    // The row under the pointer while the lists are too narrow to show it whole; else the empty text.
    void Hovered(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Connect(TAnswerList* list, Side side, TAnswerList* other);
    QWidget* NeighbourOf(const QObject* button, int key) const;
    int ColumnsWidth() const;
    // Of the lists with their rows uncut.
    int WholeWidth() const;
    void SplitLists();

    QLabel* Caption;
    TAnswerList* LeftList;
    TAnswerList* RightList;
    QPushButton* PlusBtn;
    QPushButton* AddBtn;
    QPushButton* ClrBtn;
    QBoxLayout* Lists;
    QBoxLayout* UpperButtons;
};

} // namespace player
