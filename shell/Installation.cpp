/*
 * Builds a bank directory in steps: the folder, a lock, the missing tables, the default fonts and
 * finally the path in the settings. A run that fails midway can be repeated, since tables that
 * already exist are skipped.
 */
#include "shell/Installation.h"

#include "bank/BankLock.h"
#include "bank/Layouts.h"
#include "bank/MainSettings.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace shell {

QString DefaultBankDirectory()
{
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), u"kavnor"_s);
}

void Install(const QString& directory)
{
    const QString basePath = QDir(directory).absolutePath();
    if (!QDir().mkpath(basePath))
        throw TFileError(u"Не удалось создать папку"_s, basePath);
    const TBankLock lock(basePath);
    for (const TInstalledTable& table : InstalledTables) {
        // FindFile also accepts the name in another letter case, so such a table counts as
        // present.
        const QString path = JoinPath(basePath, table.File.toString());
        if (!FindFile(path))
            CreateTable(path, table.Layout);
    }

    const QString desktopFont = u"System"_s;
    TSettingsFile playerSettings(u"Kavnor.ini"_s);
    const TSettingKey playerFont{"Font", "Name"};
    // Reading with a default and writing the result back keeps a chosen font and fills in a
    // missing one.
    playerSettings.WriteText(playerFont, playerSettings.ReadText(playerFont, desktopFont));

    // The path goes last: once it is there, the next start takes the installation as done.
    TMainSettings settings;
    settings.SetFontName(settings.FontName(desktopFont));
    settings.SetBasePath(basePath);
}

void InstallOnFirstStart()
{
    if (!TMainSettings().HasBasePath())
        Install(DefaultBankDirectory());
}

} // namespace shell
