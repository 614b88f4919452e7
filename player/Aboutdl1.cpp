/*
 * Runs the box modally as a temporary, which is destroyed before the result is returned.
 */
#include "player/Aboutdl1.h"

#include "player/About.h"

namespace player {

bool TAboutBoxDlg::Execute(QWidget* parent) const
{
    return TAboutBox(*this, parent).exec() == QDialog::Accepted;
}

} // namespace player
