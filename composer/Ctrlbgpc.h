// The set browser's enlarged picture.
#pragma once

#include "controls/PictureWindow.h"

namespace composer {

class TFormBigPicture : public TPictureWindow
{
public:
    using TPictureWindow::TPictureWindow;

    // The window starts at its usual size, and a larger picture scrolls.
    void ShowModal(const QImage& picture)
    {
        SetPicture(picture, {640, 480});
        exec();
    }
};

} // namespace composer
