// What the about box says of the program, and the call that shows it.
#pragma once

#include <QString>

class QWidget;

namespace player {

struct TAboutBoxDlg
{
    // Shows the box modally; true when it was closed with OK.
    bool Execute(QWidget* parent) const;

    QString ProductName;
    QString Version;
    QString Makers;
    QString Comments;
};

} // namespace player
