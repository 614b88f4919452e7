/*
 * Builds a fixed-size dialog from the texts it is handed and from facts asked of the system. The
 * facts are read once, while the dialog is being constructed, so an open box doesn't follow later
 * changes in memory or disk space.
 */
#include "player/About.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QFormLayout>
#include <QStorageInfo>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace player {
namespace {

constexpr int NameLength = 30;

// The full name of the account, or else its login.
QString UserName()
{
    // getpwuid gives null when the user ID has no account entry; the name then stays empty.
    const passwd* account = ::getpwuid(::getuid());
    if (!account)
        return {};
    // The field may hold more parts after commas: "Full Name,Room 5" gives "Full Name". An empty
    // first part falls back to the login.
    const QString fullName = QString::fromUtf8(account->pw_gecos).section(u',', 0, 0);
    return fullName.isEmpty() ? QString::fromUtf8(account->pw_name) : fullName;
}

QFormLayout* SystemFacts()
{
    auto* facts = new QFormLayout;
    // The caption gets no object name, the value does, so a value label can be found by name.
    const auto add = [facts](const QString& caption, const char* name, const QString& value) {
        facts->addRow(Bold(Label(caption)), Label(name, value));
    };
    // Widened before multiplying, so that the product is formed in 64 bits. 500,000 free pages of
    // 4096 bytes are 2,048,000,000 bytes, shown as 2048000 KB, since the units here are decimal.
    const qint64 freeMemory = qint64{::sysconf(_SC_AVPHYS_PAGES)} * ::sysconf(_SC_PAGESIZE);
    add(u"User:"_s, "UserName", CutToWidth(UserName(), NameLength));
    // The row under this caption shows the computer's host name.
    add(u"Company:"_s, "CompanyName", CutToWidth(QSysInfo::machineHostName(), NameLength));
    add(u"Windows Version:"_s, "WinVersion", QSysInfo::prettyProductName());
    add(u"DOS Version:"_s, "DosVersion", QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
    add(u"Free Memory:"_s, "FreeMemory", u"%1 KB"_s.arg(freeMemory / 1000));
    add(u"Free Resources:"_s, "FreeResources", {});
    add(u"Free Disk Space:"_s, "FreeDisk", u"%1 MB"_s.arg(QStorageInfo::root().bytesAvailable() / 1'000'000));
    return facts;
}

} // namespace

TAboutBox::TAboutBox(const TAboutBoxDlg& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"About"_s);
    UseLightPalette(this);

    QLabel* icon = Label("ProgramIcon");
    // A window without an icon of its own returns the application's.
    icon->setPixmap(windowIcon().pixmap(32, 32));
    QLabel* comments = Label("Comments", texts.Comments);
    comments->setWordWrap(true);
    auto* panel = Named<QFrame>("Panel1");
    panel->setFrameStyle(QFrame::Box | QFrame::Raised);
    panel->setLayout(Row({Column({icon, Stretch}),
                          Grow(Column({Bold(Label("ProductName", texts.ProductName)), Label("Version", texts.Version),
                                       Label("Makers", texts.Makers), comments}))}));
    QPushButton* ok = Button("Button1", u"OK"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setLayout(Column({panel, SystemFacts(), Row({Stretch, ok, Stretch})}));
    // Comes after setLayout, because the size hint is worked out from the layout. The least size
    // holds for each side by itself: a hint of 350 by 300 becomes 350 by 322.
    setFixedSize(sizeHint().expandedTo({299, 322}));
}

} // namespace player
