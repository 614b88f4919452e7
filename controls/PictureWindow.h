// The window that shows a question's picture at full size, and scrolls it when the screen is too small.
#pragma once

#include "desktop/Pictures.h"

#include <QDialog>
#include <QScrollArea>

// A picture at its full size, which scrolls where the view is smaller. The teacher's and the student's picture windows
// are built around it.
class TPictureScroller : public QScrollArea
{
public:
    // It takes over `image`, which it names Image1 and keeps exactly as large as the picture.
    explicit TPictureScroller(TPictureBox* image = new TPictureBox);

    void SetPicture(const QImage& picture);
    // Gives `window`, whose client area is this view, the picture's size or `size`, as far as the screen has room, and
    // puts it in the middle of the screen.
    void FitWindow(QWidget* window, QSize size = {}) const;

private:
    TPictureBox* Image;
};

// Give it the picture, then show() it beside its parent or exec() it.
class TPictureWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TPictureWindow(QWidget* parent, TPictureBox* image = new TPictureBox);

    // The window takes the picture's size, or `size`, also as its caption, and goes to the middle of the screen.
    void SetPicture(const QImage& picture, QSize size = {});
    // The same, and shows the window in front without waiting for it.
    void ShowPicture(const QImage& picture);

private:
    TPictureScroller* Scroller;
};
