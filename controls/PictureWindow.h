// The window that shows a question's picture at full size, and scrolls it when the screen is too small.
#pragma once

#include "desktop/Pictures.h"

#include <QDialog>

// Give it the picture, then show() it beside its parent or exec() it.
class TPictureWindow : public QDialog
{
    Q_OBJECT

public:
    // It takes over `image`, which it names Image1 and keeps exactly as large as the picture.
    explicit TPictureWindow(QWidget* parent, TPictureBox* image = new TPictureBox);

    // The window takes the picture's size, also as its caption, and goes to the middle of the screen.
    void SetPicture(const QImage& picture);
    // The same, and shows the window in front without waiting for it.
    void ShowPicture(const QImage& picture);

private:
    TPictureBox* Image;
};
