#include "storage/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr qint64 CopyBlockSize = 1 << 18;

// QSaveFile::commit alone reports neither a failed flush nor a failed sync.
bool CommitDurably(QSaveFile& file)
{
    // Until its folder is synced, a power cut may bring back the file that the new one replaced.
    return file.flush() && ::fsync(file.handle()) == 0 && file.commit() && SyncDirectory(DirectoryOf(file.fileName()));
}

bool OpenRegular(QFile& file)
{
    // Opening a pipe would wait for its writer.
    return QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly);
}

std::optional<QString> FindInAnyCase(const QFileInfo& wanted, QDir::Filters kinds)
{
    const QString name = wanted.fileName();
    std::optional<QString> found;
    for (QDirIterator entries(wanted.path(), kinds | QDir::Hidden | QDir::NoDotAndDotDot); entries.hasNext();) {
        const QString candidate = entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0 && (!found || candidate < *found))
            found = candidate;
    }
    return found;
}

// Fails on any entry of that name, a link too, wherever it leads.
int CreateNew(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool IsEntryOf(int descriptor, const QString& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A short name of its own beside the path, which fits wherever the path's name does.
QString HiddenNameBeside(const QString& path)
{
    return JoinPath(DirectoryOf(path), u".~"_s + QString::number(QRandomGenerator::global()->bounded(1 << 30), 36));
}

bool WriteAll(int descriptor, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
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

bool SyncDirectory(const QString& directory)
{
    const int descriptor = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not read, as a box for hand-ins is, cannot be opened to be synced.
    if (descriptor < 0)
        return errno == EACCES;
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    ::close(descriptor);
    return synced;
}

std::optional<QString> FindFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo wanted(path);
    return wanted.isFile() ? path : FindInAnyCase(wanted, QDir::Files);
}

std::optional<QString> FindEntry(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
        return path;
    // Qt counts a link that leads nowhere among the system entries.
    return FindInAnyCase(QFileInfo(path), QDir::AllEntries | QDir::System);
}

bool IsPlainFile(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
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

TDraft::TDraft(const QString& target, Placing placing) : Target(target)
{
    // A file that may not be written keeps its content, although the folder would let another take its place.
    const bool protectedFile = placing == Placing::Replace && IsPlainFile(target) &&
                               ::access(QFile::encodeName(target).constData(), W_OK) != 0;
    if (protectedFile || (placing == Placing::New && (Reserved = CreateNew(target)) < 0))
        throw TCopyError(u"Не удалось создать файл"_s, target, false);
    for (int attempt = 0; Descriptor < 0 && attempt < 100; ++attempt) {
        Draft = HiddenNameBeside(target);
        if ((Descriptor = CreateNew(Draft)) < 0 && errno != EEXIST)
            break;
    }
    if (Descriptor < 0) {
        Draft.clear();
        Discard();
        throw TCopyError(u"Не удалось создать файл"_s, target, false);
    }
    // A file that is replaced keeps its permissions.
    struct stat replaced = {};
    if (placing == Placing::Replace && ::lstat(QFile::encodeName(target).constData(), &replaced) == 0 &&
        S_ISREG(replaced.st_mode))
        ::fchmod(Descriptor, replaced.st_mode & 07777);
}

TDraft::~TDraft()
{
    Discard();
}

void TDraft::Finish()
{
    if (Finished)
        return;
    if (::fsync(Descriptor) != 0 || ::close(std::exchange(Descriptor, -1)) != 0)
        throw TCopyError(u"Не удалось записать файл"_s, Target, true);
    Finished = true;
}

void TDraft::Place()
{
    Finish();
    // The rename replaces the entry itself, whatever it is, and never follows a link.
    if (::rename(QFile::encodeName(Draft).constData(), QFile::encodeName(Target).constData()) != 0)
        throw TCopyError(u"Не удалось записать файл"_s, Target, true);
    Placed = true;
    if (!SyncDirectory(DirectoryOf(Target)))
        throw TCopyError(u"Не удалось записать файл"_s, Target, true);
}

void TDraft::Discard()
{
    if (Descriptor >= 0)
        ::close(std::exchange(Descriptor, -1));
    if (!Placed && !Draft.isEmpty())
        ::unlink(QFile::encodeName(Draft).constData());
    if (Reserved >= 0) {
        // Only the empty file that held the name goes, not what may have taken its place since.
        if (!Placed && IsEntryOf(Reserved, Target))
            ::unlink(QFile::encodeName(Target).constData());
        ::close(std::exchange(Reserved, -1));
    }
}

namespace {

std::unique_ptr<TDraft> DraftCopy(const QString& source, const QString& target, Placing placing)
{
    QFile input(source);
    if (!OpenRegular(input))
        throw TCopyError(u"Не удалось открыть файл"_s, source, false);
    auto output = std::make_unique<TDraft>(target, placing);

    QByteArray block(CopyBlockSize, Qt::Uninitialized);
    while (const qint64 size = input.read(block.data(), block.size())) {
        if (size < 0)
            throw TCopyError(u"Не удалось прочитать файл"_s, source, true);
        if (!WriteAll(output->Handle(), block.constData(), size))
            throw TCopyError(u"Не удалось записать файл"_s, target, true);
    }
    return output;
}

// What had a name before a draft took its place, kept under a hidden name beside it, so that it can come back.
class TKept
{
public:
    // Throws TCopyError, started, when the entry cannot be kept; it is as it was then.
    explicit TKept(const QString& path) : Path(path)
    {
        struct stat status = {};
        // A directory is never replaced: the draft fails to take its place.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISDIR(status.st_mode))
            return;
        const QByteArray entry = QFile::encodeName(path);
        for (int attempt = 0; Kept.isEmpty() && attempt < 100; ++attempt) {
            const QString name = HiddenNameBeside(path);
            if (::link(entry.constData(), QFile::encodeName(name).constData()) == 0) {
                Kept = name;
            } else if (errno != EEXIST) {
                // A file system without a second name for a file: the entry moves aside until the draft comes.
                const int held = CreateNew(name);
                if (held < 0 && errno == EEXIST)
                    continue;
                if (held < 0 || ::close(held) != 0 ||
                    ::rename(entry.constData(), QFile::encodeName(name).constData()) != 0) {
                    ::unlink(QFile::encodeName(name).constData());
                    break;
                }
                Kept = name;
                MovedAside = true;
            }
        }
        if (Kept.isEmpty())
            throw TCopyError(u"Не удалось записать файл"_s, path, true);
        Existed = true;
    }

    // The entry takes its name again, durably; replaced tells whether a draft has taken it meanwhile. False when the
    // name may not hold the entry.
    [[nodiscard]] bool PutBack(bool replaced)
    {
        bool back = true;
        if (Existed && (replaced || MovedAside))
            back = ::rename(QFile::encodeName(Kept).constData(), QFile::encodeName(Path).constData()) == 0;
        else if (Existed)
            ::unlink(QFile::encodeName(Kept).constData()); // a hidden name left over loses nothing
        else if (replaced)
            back = ::unlink(QFile::encodeName(Path).constData()) == 0 || errno == ENOENT;
        return SyncDirectory(DirectoryOf(Path)) && back;
    }

    // The replacement holds: the entry goes. Its folder is synced with the rest of the copy.
    void Drop() const
    {
        if (Existed)
            ::unlink(QFile::encodeName(Kept).constData());
    }

private:
    QString Path;
    QString Kept;
    bool Existed = false;
    bool MovedAside = false;
};

// Names each target with the number of the file that is to take its place; a rename keeps that number.
QByteArray NumbersOfDrafts(const std::vector<std::unique_ptr<TDraft>>& drafts, const std::vector<QString>& targets)
{
    QByteArray lines;
    for (size_t i = 0; i < drafts.size(); ++i) {
        struct stat status = {};
        if (::lstat(QFile::encodeName(drafts[i]->Path()).constData(), &status) != 0)
            throw TCopyError(u"Не удалось записать файл"_s, targets[i], true);
        lines += QByteArray::number(static_cast<quint64>(status.st_ino)) + ' ' +
                 QFile::encodeName(FileNameOf(targets[i])) + '\n';
    }
    return lines;
}

} // namespace

void CopyFile(const QString& source, const QString& target, Placing placing)
{
    if (placing == Placing::Replace && SameFile(source, target))
        return;
    DraftCopy(source, target, placing)->Place();
}

void CopyFiles(std::span<const TFileCopy> copies, const QString& mark, const std::function<void()>& whilePlaced)
{
    std::vector<std::unique_ptr<TDraft>> drafts;
    std::vector<QString> targets;
    for (const auto& [source, target] : copies) {
        if (!SameFile(source, target)) {
            drafts.push_back(DraftCopy(source, target, Placing::Replace));
            targets.push_back(target);
        }
    }
    if (drafts.empty()) {
        if (whilePlaced)
            whilePlaced();
        return;
    }
    for (const auto& draft : drafts)
        draft->Finish();
    const auto unmark = [&] {
        return mark.isEmpty() || ::unlink(QFile::encodeName(mark).constData()) == 0 || errno == ENOENT;
    };
    try {
        if (!mark.isEmpty()) {
            TDraft draft(mark, Placing::Replace);
            const QByteArray numbers = NumbersOfDrafts(drafts, targets);
            if (!WriteAll(draft.Handle(), numbers.constData(), numbers.size()))
                throw TCopyError(u"Не удалось записать файл"_s, mark, true);
            draft.Place();
        }
    } catch (const TCopyError&) {
        // No target has changed yet.
        (void)unmark();
        throw;
    }
    // The last one needs nothing kept unless a step follows: when its rename fails, its own target is as it was.
    std::deque<TKept> kept;
    try {
        for (size_t i = 0; i < drafts.size(); ++i) {
            if (i + 1 < drafts.size() || whilePlaced)
                kept.emplace_back(targets[i]);
            drafts[i]->Place();
        }
        if (whilePlaced)
            whilePlaced();
    } catch (...) {
        // Once the last one has its name and no step follows, only the sync failed: the new files stay together, and
        // so does the mark.
        if (drafts.back()->IsPlaced() && !whilePlaced) {
            for (const TKept& entry : kept)
                entry.Drop();
            throw;
        }
        bool undone = true;
        for (size_t i = kept.size(); i-- > 0;)
            undone = kept[i].PutBack(drafts[i]->IsPlaced()) && undone;
        // Where the mark cannot go, the targets read as damaged, which they are not: that loses nothing.
        if (!mark.isEmpty() && undone && unmark())
            (void)SyncDirectory(DirectoryOf(mark));
        throw;
    }
    if (kept.empty() && mark.isEmpty())
        return;
    for (const TKept& entry : kept)
        entry.Drop();
    QStringList folders;
    for (const QString& target : targets)
        folders << DirectoryOf(target);
    folders.removeDuplicates();
    const bool synced = unmark() && std::ranges::all_of(folders, SyncDirectory);
    // Once a step has built on the copy, the copy stands: the renames are durable, and a mark or a kept file that a
    // power cut may bring back names the copies in place or nothing, which means no harm.
    if (!synced && !whilePlaced)
        throw TCopyError(u"Не удалось записать файл"_s, targets.back(), true);
}

bool HoldsPlacedFiles(const QString& mark)
{
    QByteArray lines;
    try {
        lines = ReadFile(mark);
    } catch (const TFileError&) {
        return false;
    }
    if (lines.isEmpty() || !lines.endsWith('\n'))
        return false;
    lines.chop(1);
    for (const QByteArray& line : lines.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        bool isNumber = false;
        const quint64 number = line.left(blank).toULongLong(&isNumber);
        const QString name = QFile::decodeName(line.sliced(blank + 1));
        struct stat status = {};
        if (blank < 0 || !isNumber || !IsBareName(name) ||
            ::lstat(QFile::encodeName(JoinPath(DirectoryOf(mark), name)).constData(), &status) != 0 ||
            static_cast<quint64>(status.st_ino) != number)
            return false;
    }
    return true;
}
