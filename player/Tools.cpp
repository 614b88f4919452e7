/*
 * Shows the installed help in a window of its own and starts a desktop calculator as a process
 * that outlives the player.
 */
#include "player/Tools.h"

#include "desktop/Application.h"
#include "player/Look.h"
#include "storage/Files.h"
#include "storage/Text.h"

#include <QProcess>
#include <QStandardPaths>

namespace player {

THelpWindow::THelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(u"Справка Kavnor"_s);
    MakeFloating(this, {520, 440});
    // The browser must not load a link itself. Only the part after "#" is used, so each link
    // scrolls within the text already shown.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { scrollToAnchor(link.fragment()); });
}

void THelpWindow::ShowIndex()
{
    // The file is read anew on each call and before the window is shown, so a failed read brings
    // up no empty window.
    setHtml(DecodeText(ReadFile(InstalledPath(u"share/kavnor/Kavnor.hlp"_s))));
    show();
    raise();
    activateWindow();
}

void StartCalculator()
{
    static const QStringList names = {u"gnome-calculator"_s, u"kcalc"_s,       u"mate-calc"_s, u"galculator"_s,
                                      u"qalculate-gtk"_s,    u"speedcrunch"_s, u"xcalc"_s};
    for (const QString& name : names) {
        const QString program = QStandardPaths::findExecutable(name);
        // A program that is found but does not start is passed over for the next name.
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
}

} // namespace player
