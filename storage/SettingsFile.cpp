#include "storage/SettingsFile.h"

#include "storage/Files.h"
#include "storage/Text.h"

#include <QDir>
#include <QScopeGuard>
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// SimpleIni trims the blanks at the ends of a value as it reads one. A value with such blanks is stored in double
// quotes, which reading takes off again, and so is a value that would otherwise read as one in quotes. Every other
// value is stored as it stands, as the files have always held it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsQuoted(QByteArrayView value)
{
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

QByteArrayView Inside(QByteArrayView quoted)
{
    return quoted.sliced(1, quoted.size() - 2);
}

bool NeedsQuotes(QByteArrayView value)
{
    for (;; value = Inside(value)) {
        if (!value.isEmpty() && (IsBlank(value.front()) || IsBlank(value.back())))
            return true;
        if (!IsQuoted(value))
            return false;
    }
}

QByteArray Stored(const QByteArray& value)
{
    return NeedsQuotes(value) ? '"' + value + '"' : value;
}

QString ValueOf(QByteArrayView stored)
{
    return QString::fromUtf8(IsQuoted(stored) && NeedsQuotes(Inside(stored)) ? Inside(stored) : stored);
}

// Returns the path of the file that was read, in its own letter case, or `path` when there is none yet.
QString Load(CSimpleIniA& ini, const QString& path)
{
    const auto found = FindFile(path);
    if (!found)
        return path;
    const QByteArray text = DecodeText(ReadFile(*found)).remove(u'\0').toUtf8();
    if (ini.LoadData(text.constData(), text.size()) < 0)
        throw TFileError(u"Не удалось прочитать файл"_s, *found);
    return *found;
}

} // namespace

TSettingsFile::TSettingsFile(const QString& name) : Path(QDir(ConfigDirectory()).absoluteFilePath(name)) {}

bool TSettingsFile::Exists() const
{
    return FindFile(Path).has_value();
}

QString TSettingsFile::ReadText(TSettingKey key, const QString& fallback) const
{
    CSimpleIniA ini;
    Load(ini, Path);
    const char* value = ini.GetValue(key.Section, key.Name);
    return value ? ValueOf(value) : fallback;
}

int TSettingsFile::ReadInteger(TSettingKey key, int fallback) const
{
    bool isNumber = false;
    const int value = ReadText(key).toInt(&isNumber);
    return isNumber ? value : fallback;
}

void TSettingsFile::WriteText(TSettingKey key, const QString& value)
{
    // The file is replaced on every write, so writers take turns on a lock of its directory.
    const QString directory = DirectoryOf(Path);
    QDir().mkpath(directory);
    const int lock = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
        throw TFileError(u"Не удалось записать файл"_s, Path);
    const auto unlock = qScopeGuard([lock] { ::close(lock); });
    ::flock(lock, LOCK_EX);

    CSimpleIniA ini;
    const QString path = Load(ini, Path);
    const QByteArray line = Stored(SplitLines(value).join(u' ').toUtf8());
    if (const char* stored = ini.GetValue(key.Section, key.Name); stored && line == stored)
        return;
    ini.SetSpaces(false);
    std::string text;
    if (ini.SetValue(key.Section, key.Name, line.constData()) < 0 || ini.Save(text) < 0)
        throw TFileError(u"Не удалось записать файл"_s, path);
    WriteFile(path, QByteArray::fromStdString(text));
}

void TSettingsFile::WriteInteger(TSettingKey key, int value)
{
    WriteText(key, QString::number(value));
}
