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

constexpr QStringView HiddenPrefix = u".~";

// A short name of its own beside the path, which fits wherever the path's name does.
QString HiddenNameBeside(const QString& path)
{
    return JoinPath(DirectoryOf(path),
                    HiddenPrefix.toString() + QString::number(QRandomGenerator::global()->bounded(1 << 30), 36));
}

bool Exists(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Whether the entry is gone, or never was.
bool Remove(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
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

std::unique_ptr<TDraft> DraftCopy(const QString& source, const QString& target, Placing placing,
                                  const std::function<void(int)>& amend = {})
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
    if (amend)
        amend(output->Handle());
    return output;
}

// A hidden name beside the path that no entry has yet.
QString FreeNameBeside(const QString& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (QString name = HiddenNameBeside(path); !Exists(name))
            return name;
    }
    throw TCopyError(u"Не удалось записать файл"_s, path, true);
}

// What had a name before a draft took its place, kept under a hidden name beside it, so that it can come back.
class TKept
{
public:
    // Keeps the entry under the hidden name `kept`, or throws TCopyError, started, and leaves it as it was.
    TKept(const QString& path, const QString& kept) : Path(path)
    {
        struct stat status = {};
        // A directory is never replaced: the draft fails to take its place.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISDIR(status.st_mode))
            return;
        const QByteArray entry = QFile::encodeName(path);
        const QByteArray name = QFile::encodeName(kept);
        if (::link(entry.constData(), name.constData()) != 0) {
            // A file system without a second name for a file: the entry moves aside until the draft comes.
            const int held = errno == EEXIST ? -1 : CreateNew(kept);
            if (held < 0)
                throw TCopyError(u"Не удалось записать файл"_s, path, true);
            if (::close(held) != 0 || ::rename(entry.constData(), name.constData()) != 0) {
                ::unlink(name.constData());
                throw TCopyError(u"Не удалось записать файл"_s, path, true);
            }
            MovedAside = true;
        }
        Kept = kept;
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

    // The replacement holds: the entry goes. Its folder is synced with the rest of the copy. False when it stays.
    [[nodiscard]] bool Drop() const { return !Existed || Remove(Kept); }

private:
    QString Path;
    QString Kept;
    bool Existed = false;
    bool MovedAside = false;
};

// Whether the entry that a draft is to replace will be kept: a directory never is.
bool IsReplaceable(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// Lists, a line each, a draft, the hidden name of what it replaces ("-" for nothing) and its target, all beside the
// record, durably.
void WriteRecord(const QString& record, const std::vector<std::unique_ptr<TDraft>>& drafts,
                 const std::vector<QString>& kept, const std::vector<QString>& targets)
{
    const auto field = [](const QString& path) { return QFile::encodeName(FileNameOf(path)).toPercentEncoding(); };
    QByteArray lines;
    for (size_t i = 0; i < drafts.size(); ++i) {
        const bool keeps = !kept[i].isEmpty() && IsReplaceable(targets[i]);
        lines += field(drafts[i]->Path()) + ' ' + (keeps ? field(kept[i]) : "-") + ' ' + field(targets[i]) + '\n';
    }
    TDraft draft(record, Placing::Replace);
    try {
        if (!WriteAll(draft.Handle(), lines.constData(), lines.size()))
            throw TCopyError(u"Не удалось записать файл"_s, record, true);
        draft.Place();
    } catch (const TCopyError&) {
        // No target has changed yet.
        if (draft.IsPlaced())
            (void)Remove(record);
        throw;
    }
}

} // namespace

void CopyFile(const QString& source, const QString& target, Placing placing)
{
    if (placing == Placing::Replace && SameFile(source, target))
        return;
    DraftCopy(source, target, placing)->Place();
}

void CopyFiles(std::span<const TFileCopy> copies, const std::function<void()>& whilePlaced, const QString& record)
{
    std::vector<std::unique_ptr<TDraft>> drafts;
    std::vector<QString> targets;
    for (const TFileCopy& copy : copies) {
        if (!SameFile(copy.Source, copy.Target)) {
            drafts.push_back(DraftCopy(copy.Source, copy.Target, Placing::Replace, copy.Amend));
            targets.push_back(copy.Target);
        }
    }
    if (drafts.empty()) {
        if (whilePlaced)
            whilePlaced();
        return;
    }
    for (const auto& draft : drafts)
        draft->Finish();
    // The last one needs nothing kept unless a step follows: when its rename fails, its own target is as it was.
    std::vector<QString> keptNames;
    for (size_t i = 0; i < drafts.size(); ++i)
        keptNames.push_back(i + 1 < drafts.size() || whilePlaced ? FreeNameBeside(targets[i]) : QString());
    const bool recorded = whilePlaced && !record.isEmpty();
    if (recorded)
        WriteRecord(record, drafts, keptNames, targets);
    std::deque<TKept> kept;
    try {
        for (size_t i = 0; i < drafts.size(); ++i) {
            if (!keptNames[i].isEmpty())
                kept.emplace_back(targets[i], keptNames[i]);
            drafts[i]->Place();
        }
        if (whilePlaced)
            whilePlaced();
    } catch (...) {
        // Once the last one has its name and no step follows, only the sync failed: the new files stay together.
        if (drafts.back()->IsPlaced() && !whilePlaced) {
            for (const TKept& entry : kept)
                (void)entry.Drop(); // a hidden name left over loses nothing
            throw;
        }
        bool undone = true;
        for (size_t i = kept.size(); i-- > 0;)
            undone = kept[i].PutBack(drafts[i]->IsPlaced()) && undone;
        // Where the record cannot go, settling it undoes the copy once more, which changes nothing.
        if (recorded && undone && Remove(record))
            (void)SyncDirectory(DirectoryOf(record));
        throw;
    }
    if (kept.empty())
        return;
    bool dropped = true;
    for (const TKept& entry : kept)
        dropped = entry.Drop() && dropped;
    QStringList folders;
    for (const QString& target : targets)
        folders << DirectoryOf(target);
    folders.removeDuplicates();
    // The record stays while an entry that it lists as kept does, for settling to remove.
    const bool synced = (!recorded || !dropped || Remove(record)) && std::ranges::all_of(folders, SyncDirectory);
    // Once a step has built on the copy, the copy stands: the renames are durable, and a kept file or a record that a
    // power cut may bring back is settled as a copy that stands.
    if (!synced && !whilePlaced)
        throw TCopyError(u"Не удалось записать файл"_s, targets.back(), true);
}

void SettleCopies(const QString& record, std::span<const QString> targets, bool stands)
{
    if (!Exists(record))
        return;
    QByteArray lines;
    try {
        lines = ReadFile(record);
    } catch (const TFileError&) {
        throw TCopyError(u"Не удалось прочитать файл"_s, record, true);
    }
    const QString folder = DirectoryOf(record);
    bool settled = lines.endsWith('\n');
    lines.chop(1);
    const QList<QByteArray> entries = lines.split('\n');
    // In the reverse order of the renames, as a copy that fails undoes itself.
    for (auto entry = entries.crbegin(); settled && entry != entries.crend(); ++entry) {
        QStringList names;
        for (const QByteArray& field : entry->split(' '))
            names << QFile::decodeName(QByteArray::fromPercentEncoding(field));
        const auto isHidden = [](const QString& name) { return IsBareName(name) && name.startsWith(HiddenPrefix); };
        if (names.size() != 3 || !isHidden(names[0]) || !(names[1] == u"-" || isHidden(names[1])) ||
            std::ranges::find(targets, names[2], FileNameOf) == targets.end()) {
            settled = false;
            break;
        }
        const QString draft = JoinPath(folder, names[0]);
        const QString kept = names[1] == u"-" ? QString() : JoinPath(folder, names[1]);
        const QString target = JoinPath(folder, names[2]);
        if (stands)
            settled = kept.isEmpty() || Remove(kept);
        else if (!kept.isEmpty())
            // Where the kept entry is gone, it was never taken away, or it is back already. While the draft still lies
            // beside a target, the target is the entry itself, and the hidden name holds a second name of it or, on a
            // file system without links, the empty file that held the name for it to move into.
            settled = !Exists(kept) ||
                      (((Exists(target) && Exists(draft)) ||
                        ::rename(QFile::encodeName(kept).constData(), QFile::encodeName(target).constData()) == 0) &&
                       Remove(kept));
        else if (!Exists(draft))
            settled = Remove(target); // the copy took a name that nothing had
        settled = Remove(draft) && settled;
    }
    if (!settled || !SyncDirectory(folder) || !Remove(record) || !SyncDirectory(folder))
        throw TCopyError(u"Не удалось записать файл"_s, record, true);
}
