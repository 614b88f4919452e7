// The picture window: a question's picture at its full size, or its video.
#pragma once

#include "controls/PictureWindow.h"

#include <QStackedWidget>

namespace player {

class TFormBigPicture : public QStackedWidget
{
public:
    explicit TFormBigPicture(QWidget* parent);

    void ShowPicture(const QImage& picture);
    // The student goes on working in the main window, whose media `buttons` stay in sight.
    void ShowVideo(const QString& caption, QSize size, const QWidget* buttons);
    QWidget* VideoDisplay() const { return Screen; }

private:
    void Present(QWidget* content, const QString& caption);

    TPictureScroller* Scroller;
    QWidget* Screen;
};

} // namespace player
