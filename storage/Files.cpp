#include "storage/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QSaveFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 CopyBlockSize = 1 << 18;

// QSaveFile::commit alone reports neither a failed flush nor a failed sync.
bool CommitDurably(QSaveFile& file)
{
    if (!file.flush() || ::fsync(file.handle()) != 0 || !file.commit())
        return false;
    // The new file is in place by now: this step cannot fail the write.
    SyncDirectory(DirectoryOf(file.fileName()));
    return true;
}

bool OpenRegular(QFile& file)
{
    // Opening a pipe would wait for its writer.
    return QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

QString ConfigDirectory()
{
    const QString chosen = qEnvironmentVariable("KAVNOR_CONFIG_DIR");
    if (!chosen.isEmpty())
        return QDir(chosen).absolutePath();
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), u"kavnor"_s);
}

QString JoinPath(const QString& directory, const QString& name)
{
    return directory.isEmpty() || directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

QString FileNameOf(const QString& path)
{
    return path.sliced(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

QString DirectoryOf(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QString WithExtension(const QString& path, const QString& extension)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot > path.lastIndexOf(u'/') ? path.left(dot) : path) + extension;
}

bool IsBareName(const QString& name)
{
    return !name.isEmpty() && name == FileNameOf(name) && name != u"." && name != u".." && !name.contains(u'\0');
}

void SyncDirectory(const QString& directory)
{
    const int descriptor = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::optional<QString> FindFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo wanted(path);
    if (wanted.isFile())
        return path;
    const QString name = wanted.fileName();
    std::optional<QString> found;
    for (QDirIterator files(wanted.path(), QDir::Files | QDir::Hidden); files.hasNext();) {
        const QString candidate = files.next();
        if (files.fileName().compare(name, Qt::CaseInsensitive) == 0 && (!found || candidate < *found))
            found = candidate;
    }
    return found;
}

bool SameFile(const QString& first, const QString& second)
{
    struct stat one = {};
    struct stat other = {};
    return ::stat(QFile::encodeName(first).constData(), &one) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

bool SameContent(const QString& first, const QString& second)
{
    if (SameFile(first, second))
        return true;
    QFile one(first);
    QFile other(second);
    if (!OpenRegular(one) || !OpenRegular(other) || one.size() != other.size())
        return false;
    while (!one.atEnd()) {
        const QByteArray block = one.read(CopyBlockSize);
        if (block.isEmpty() || block != other.read(CopyBlockSize))
            return false;
    }
    return true;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!OpenRegular(file))
        throw TFileError(u"Не удалось открыть файл"_s, path);
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        throw TFileError(u"Не удалось прочитать файл"_s, path);
    return content;
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !CommitDurably(file))
        throw TFileError(u"Не удалось записать файл"_s, path);
}

void CopyFile(const QString& source, const QString& target)
{
    if (SameFile(source, target))
        return;
    QFile input(source);
    if (!OpenRegular(input))
        throw TCopyError(u"Не удалось открыть файл"_s, source, false);
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        throw TCopyError(u"Не удалось создать файл"_s, target, false);

    QByteArray block(CopyBlockSize, Qt::Uninitialized);
    while (const qint64 size = input.read(block.data(), block.size())) {
        if (size < 0)
            throw TCopyError(u"Не удалось прочитать файл"_s, source, true);
        if (output.write(block.constData(), size) != size)
            throw TCopyError(u"Не удалось записать файл"_s, target, true);
    }
    if (!CommitDurably(output))
        throw TCopyError(u"Не удалось записать файл"_s, target, true);
}
