// The question's text, with the picture and the choice panel to its right, and the rules for their widths.
#pragma once

#include "player/ChoicePanel.h"
#include "player/PictureArea.h"

#include <QPlainTextEdit>
#include <QSplitter>

namespace player {

class TQuestionArea : public QSplitter
{
    Q_OBJECT

public:
    TQuestionArea();

    // The text of a timed question cannot be selected, and so not carried off to be solved at leisure.
    void Present(const TQuestion& question);
    void SwitchPicture(bool on);
    // Gives the picture area room for a video of this width; 0 takes it back.
    void SetVideoWidth(int width);

    QPlainTextEdit* const DBMemo1;
    TPictureArea* const Picture;
    TChoicePanel* const Choice;

Q_SIGNALS:
    void EnterPressed();
    // The splitter next to the choice panel is taken, or let go.
    void ChoiceSplitterHeld(bool held);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int WholePictureWidth() const;
    int UsualPictureWidth() const;
    int ExtraRoom(int areaWidth) const;
    void Arrange(int pictWidth, int choiceWidth);

    bool PictureOn = false;
    int VideoWidth = 0;
    int ChoiceWidth = 0; // as wanted, before the room is shared
};

} // namespace player
