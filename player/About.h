// The about box: the program's texts, and facts about the computer that it runs on.
#pragma once

#include "player/Aboutdl1.h"

#include <QDialog>

namespace player {

class TAboutBox : public QDialog
{
public:
    TAboutBox(const TAboutBoxDlg& texts, QWidget* parent);
};

} // namespace player
