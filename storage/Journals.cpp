#include "storage/Journals.h"

#include "storage/Error.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How SQLite ends a journal that belongs to a commit over several files: the super-journal's name, its length, the sum
// of its bytes and this magic number.
constexpr std::array<unsigned char, 8> JournalMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr qint64 RecordTail = 16;
constexpr qint64 PageNumberSize = 4; // before the name
constexpr quint32 LongestName = 512; // as the unix file system takes paths
constexpr qint64 LargestSuperJournal = 1 << 16;

sqlite3_vfs* Base = nullptr;

QByteArray BaseName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A path that a journal holds may come from a system that writes "\".
QByteArray StoredBaseName(const QByteArray& path)
{
    return path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : path.left(std::max<qsizetype>(slash, 1));
}

QByteArray Beside(const QByteArray& path, const QByteArray& name)
{
    const QByteArray folder = FolderOf(path);
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// SQLite names a super-journal after the commit's main file, with "-mj" and nine hexadecimal digits.
bool IsSuperJournalName(const QByteArray& name)
{
    constexpr qsizetype Digits = 9;
    const qsizetype mark = name.size() - Digits - 3;
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return mark > 0 && name.mid(mark, 3) == "-mj" && std::all_of(name.end() - Digits, name.end(), isDigit);
}

bool IsJournalName(const QByteArray& name)
{
    return name.endsWith("-journal") || name.endsWith("-wal") || IsSuperJournalName(name);
}

// A file that lies there but is not one of its own: a pipe, a directory, a link, or a name of a file with others.
bool IsIrregular(const char* path)
{
    struct stat status = {};
    return ::lstat(path, &status) == 0 && (!S_ISREG(status.st_mode) || status.st_nlink != 1);
}

quint32 BigEndian(const unsigned char* bytes)
{
    return quint32{bytes[0]} << 24 | quint32{bytes[1]} << 16 | quint32{bytes[2]} << 8 | bytes[3];
}

class TFile
{
public:
    // Opens a regular file of one link only; IsOpen tells.
    TFile(const QByteArray& path, int access)
        : Descriptor(::open(path.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat status = {};
        if (Descriptor >= 0 &&
            (::fstat(Descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)) {
            ::close(Descriptor);
            Descriptor = -1;
        }
        Size = Descriptor < 0 ? 0 : status.st_size;
    }
    ~TFile()
    {
        if (Descriptor >= 0)
            ::close(Descriptor);
    }
    Q_DISABLE_COPY_MOVE(TFile)

    bool IsOpen() const { return Descriptor >= 0; }
    qint64 FileSize() const { return Size; }

    bool Read(void* bytes, qint64 size, qint64 offset) const
    {
        return offset >= 0 && ::pread(Descriptor, bytes, size, offset) == size;
    }

    QByteArray ReadAll() const
    {
        QByteArray bytes(Size, Qt::Uninitialized);
        return Read(bytes.data(), Size, 0) ? bytes : QByteArray();
    }

    // Cuts the file durably.
    int CutTo(qint64 size) const
    {
        if (::ftruncate(Descriptor, size) != 0)
            return SQLITE_IOERR_TRUNCATE;
        return ::fsync(Descriptor) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
    }

private:
    int Descriptor;
    qint64 Size = 0;
};

struct TSuperRecord
{
    QByteArray Name;
    qint64 Offset = 0; // where the record starts
};

// The record as SQLite reads it: a record that does not add up counts as none.
std::optional<TSuperRecord> SuperRecordOf(const TFile& journal)
{
    std::array<unsigned char, RecordTail> tail = {};
    const qint64 size = journal.FileSize();
    if (size < RecordTail || !journal.Read(tail.data(), RecordTail, size - RecordTail) ||
        !std::equal(JournalMagic.begin(), JournalMagic.end(), tail.begin() + 8))
        return std::nullopt;
    const quint32 length = BigEndian(tail.data());
    if (length == 0 || length > LongestName || length > size - RecordTail)
        return std::nullopt;
    QByteArray name(length, Qt::Uninitialized);
    if (!journal.Read(name.data(), length, size - RecordTail - length))
        return std::nullopt;
    quint32 sum = BigEndian(tail.data() + 4);
    for (const char c : name)
        sum -= static_cast<quint32>(c);
    name.truncate(std::strlen(name.constData()));
    if (sum != 0 || name.isEmpty())
        return std::nullopt;
    return TSuperRecord{name, std::max<qint64>(size - RecordTail - length - PageNumberSize, 0)};
}

// The journals that a super-journal lists, by their names alone; nothing when it is no super-journal.
std::optional<QList<QByteArray>> JournalsListedIn(const QByteArray& superJournal)
{
    const TFile file(superJournal, O_RDONLY);
    if (!file.IsOpen() || file.FileSize() > LargestSuperJournal)
        return std::nullopt;
    QList<QByteArray> names;
    for (const QByteArray& path : file.ReadAll().split('\0')) {
        if (!path.isEmpty())
            names << StoredBaseName(path);
    }
    return names;
}

// A hot journal, under the lock that SQLite holds to play it back. A commit over several files is over once its
// super-journal has gone. If it lies beside the journal, every journal of the commit loses its link to it and so rolls
// back on its own, and then it goes. If not, the commit stands, or the journal is not ours: it is emptied, and so
// dropped unplayed.
int Settle(const QByteArray& path)
{
    const TFile journal(path, O_RDWR);
    if (!journal.IsOpen())
        return SQLITE_CANTOPEN;
    const auto record = SuperRecordOf(journal);
    if (!record)
        return SQLITE_OK;
    const QByteArray name = StoredBaseName(record->Name);
    const QByteArray superJournal = Beside(path, name);
    if (!IsSuperJournalName(name) || ::access(superJournal.constData(), F_OK) != 0)
        return journal.CutTo(0);

    auto siblings = JournalsListedIn(superJournal);
    bool allLoose = siblings.has_value();
    for (const QByteArray& sibling : siblings.value_or(QList<QByteArray>())) {
        const QByteArray siblingPath = Beside(path, sibling);
        if (sibling == BaseName(path) || !sibling.endsWith("-journal") || ::access(siblingPath.constData(), F_OK) != 0)
            continue;
        const TFile other(siblingPath, O_RDWR);
        const auto otherRecord = other.IsOpen() ? SuperRecordOf(other) : std::nullopt;
        if (otherRecord && StoredBaseName(otherRecord->Name) == name) {
            if (const int result = other.CutTo(otherRecord->Offset); result != SQLITE_OK)
                return result;
        } else if (!other.IsOpen()) {
            allLoose = false;
        }
    }
    if (const int result = journal.CutTo(record->Offset); result != SQLITE_OK)
        return result;
    if (allLoose && ::unlink(superJournal.constData()) == 0) {
        const int folder = ::open(FolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return SQLITE_OK;
}

int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    constexpr int Journals = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL;
    if (name && (flags & Journals) != 0) {
        file->pMethods = nullptr;
        if (IsIrregular(name) || ((flags & SQLITE_OPEN_SUPER_JOURNAL) != 0 && !IsJournalName(BaseName(name))))
            return SQLITE_CANTOPEN;
        // A journal that is opened for writing but not created is a hot one, about to be played back.
        const int hot = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_READWRITE;
        if ((flags & (hot | SQLITE_OPEN_CREATE)) == hot) {
            if (const int result = Settle(name); result != SQLITE_OK)
                return result;
        }
    }
    return Base->xOpen(Base, name, file, flags, outFlags);
}

int DeleteFile(sqlite3_vfs*, const char* name, int syncDirectory)
{
    if (!IsJournalName(BaseName(name)))
        return SQLITE_IOERR_DELETE;
    return Base->xDelete(Base, name, syncDirectory);
}

} // namespace

void CheckJournalsOf(const QString& path)
{
    // SQLite follows a link to the table and keeps its journals beside the file itself.
    const QFileInfo table(path);
    const QString file = table.exists() ? table.canonicalFilePath() : table.absoluteFilePath();
    for (const QString& journal : {file + u"-journal"_s, file + u"-wal"_s, file + u"-shm"_s}) {
        if (IsIrregular(QFile::encodeName(journal).constData()))
            throw TTableError(u"Журнал таблицы не является обычным файлом"_s, journal);
    }
}

const char* GuardedFileSystem()
{
    static const char* const name = [] {
        static sqlite3_vfs guarded;
        sqlite3_initialize();
        Base = sqlite3_vfs_find(nullptr);
        guarded = *Base;
        guarded.zName = "kavnor-guarded";
        guarded.pNext = nullptr;
        guarded.xOpen = OpenFile;
        guarded.xDelete = DeleteFile;
        sqlite3_vfs_register(&guarded, 0);
        return guarded.zName;
    }();
    return name;
}
