// The set browser's enlarged picture.
#pragma once

#include "controls/PictureWindow.h"

namespace composer {

class TFormBigPicture : public TPictureWindow
{
public:
    using TPictureWindow::TPictureWindow;

    void ShowModal(const QImage& picture)
    {
        SetPicture(picture);
        exec();
    }
};

} // namespace composer
