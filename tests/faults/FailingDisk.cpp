/*
 * Defines the C library's calls for writing, syncing, cutting, opening, linking, renaming and
 * removing files anew, so that a chosen one can fail or kill the process. A counted call passes
 * through Fails(), which numbers it and decides its fate, and then goes to the kernel with
 * syscall(). Beside that, Unsynced records files and folders changed and not yet synced: writes
 * and changed entries add to it, and a sync that succeeds takes away. The settings and counts are
 * plain globals without a lock, so the numbering assumes that one thread at a time works on the
 * disk.
 */
#include "faults/FailingDisk.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

DiskFault Fault = DiskFault::None;
int FaultyCall = 0;
int Calls = 0;
bool ContentFailed = false;
bool AnyFailed = false;
bool NoLinks = false;

using TFileId = std::pair<dev_t, ino_t>;
// Keyed by device and inode, so that changes through different descriptors or names meet in one
// entry. try_emplace() keeps the first path.
std::map<TFileId, QByteArray> Unsynced; // with the path by which the change was made

std::optional<struct stat> StatusOf(int descriptor)
{
    // Descriptors 0 to 2 are left out, so the standard streams are not counted even when they go
    // to a file.
    struct stat status = {};
    return descriptor > STDERR_FILENO && ::fstat(descriptor, &status) == 0 ? std::optional(status) : std::nullopt;
}

bool IsFile(int descriptor)
{
    const auto status = StatusOf(descriptor);
    return status && S_ISREG(status->st_mode);
}

QByteArray PathOf(int descriptor)
{
    char path[4096] = {};
    const ssize_t size = ::readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path - 1);
    return size > 0 ? QByteArray(path, size) : QByteArray();
}

void MarkContent(int descriptor)
{
    if (const auto status = StatusOf(descriptor); status && S_ISREG(status->st_mode))
        Unsynced.try_emplace({status->st_dev, status->st_ino}, PathOf(descriptor));
}

// The directory of a path that has just gained or lost an entry.
void MarkEntry(int directory, const char* path)
{
    QByteArray folder(path);
    const qsizetype slash = folder.lastIndexOf('/');
    // "a/b.db" gives "a", "/b.db" gives "/" because at least one character is kept, and "b.db"
    // gives ".".
    folder = slash < 0 ? QByteArray(".") : folder.left(std::max<qsizetype>(slash, 1));
    struct stat status = {};
    if (::fstatat(directory, folder.constData(), &status, 0) == 0 && S_ISDIR(status.st_mode)) {
        // Made absolute at once, since the current folder may be another by the time
        // UnsyncedFiles() looks the path up.
        if (!folder.startsWith('/') && directory == AT_FDCWD) {
            char* current = ::get_current_dir_name();
            folder = QByteArray(current) + '/' + folder;
            std::free(current);
        }
        Unsynced.try_emplace({status.st_dev, status.st_ino}, folder);
    }
}

bool DiesNow()
{
    return Fault == DiskFault::Kill && Calls == FaultyCall;
}

bool Fails(bool onContent)
{
    if (DiesNow())
        std::raise(SIGKILL);
    // With FaultyCall at 5, calls 0 to 4 pass; Once fails call 5 alone, and FromThen fails 5 and
    // those that follow. Failed calls are numbered too.
    const int call = Calls++;
    if (!(Fault == DiskFault::Once && call == FaultyCall) && !(Fault == DiskFault::FromThen && call >= FaultyCall))
        return false;
    ContentFailed = ContentFailed || onContent;
    AnyFailed = true;
    errno = Fault == DiskFault::Once ? EIO : ENOSPC;
    return true;
}

ssize_t Write(long call, int descriptor, const void* bytes, size_t size, off_t offset)
{
    if (IsFile(descriptor)) {
        // Looks at the number without using it up. When the kill is due, half of the bytes go out
        // first, 2048 of 4096, and Fails() then raises the signal for the same call.
        if (DiesNow())
            ::syscall(call, descriptor, bytes, size / 2, offset);
        if (Fails(true))
            return -1;
        MarkContent(descriptor);
    }
    // SYS_write takes three arguments, so the offset passed along with it is ignored.
    return ::syscall(call, descriptor, bytes, size, offset);
}

template <class... Arguments>
int Call(bool onContent, long call, Arguments... arguments)
{
    return Fails(onContent) ? -1 : static_cast<int>(::syscall(call, arguments...));
}

// A sync that has nothing to do can fail without harm.
int Sync(long call, int descriptor)
{
    const auto status = StatusOf(descriptor);
    const auto pending = status ? Unsynced.find({status->st_dev, status->st_ino}) : Unsynced.end();
    // A failure counts as lost content only when a regular file has unsynced changes. The sync of
    // a folder does not, though it is numbered like the rest.
    const int result = Call(pending != Unsynced.end() && S_ISREG(status->st_mode), call, descriptor);
    if (result == 0 && pending != Unsynced.end())
        Unsynced.erase(pending);
    return result;
}

// Only the creation of a file counts; opening one that is there does not.
int Open(int directory, const char* path, int flags, mode_t mode)
{
    // Nor can it make a file without a name, to be linked into its folder later.
    if (NoLinks && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    // O_TMPFILE contains the bit of O_DIRECTORY, hence the comparison with the whole mask. The
    // check for existence must precede the open, which would create the file.
    const bool creates = (flags & O_TMPFILE) == O_TMPFILE ||
                         ((flags & O_CREAT) != 0 && ::faccessat(directory, path, F_OK, AT_SYMLINK_NOFOLLOW) != 0);
    if (creates && Fails(true))
        return -1;
    const int descriptor = static_cast<int>(::syscall(SYS_openat, directory, path, flags, mode));
    if (creates && descriptor >= 0 && (flags & O_TMPFILE) != O_TMPFILE)
        MarkEntry(directory, path);
    return descriptor;
}

mode_t ModeOf(int flags, va_list arguments)
{
    // The caller passes a mode only with these flags, and reading one that was not passed is
    // undefined.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

int Changes(int result, int directory, const char* path)
{
    if (result == 0)
        MarkEntry(directory, path);
    return result;
}

} // namespace

void ArmDisk(DiskFault fault, int number)
{
    Fault = fault;
    FaultyCall = number;
    Calls = 0;
    ContentFailed = false;
    AnyFailed = false;
    // Arming a fault in mid-run keeps the changes still unsynced from before it. NoLinks is left
    // as it is in either case.
    if (fault == DiskFault::None)
        Unsynced.clear();
}

void RefuseLinks(bool refuse)
{
    NoLinks = refuse;
}

int DiskCalls()
{
    return Calls;
}

bool ContentWriteFailed()
{
    return ContentFailed;
}

bool AnyCallFailed()
{
    return AnyFailed;
}

QStringList UnsyncedFiles()
{
    QStringList files;
    for (const auto& [id, path] : Unsynced) {
        // A path that is gone, or that leads to another file by now, is left out.
        struct stat status = {};
        if (::stat(path.constData(), &status) == 0 && TFileId{status.st_dev, status.st_ino} == id)
            files << QFile::decodeName(path);
    }
    return files;
}

// The names must be unmangled and visible outside the program for the dynamic linker to bind the
// calls of shared libraries to them.
#define REPLACEMENT extern "C" __attribute__((visibility("default")))

REPLACEMENT ssize_t write(int descriptor, const void* bytes, size_t size)
{
    return Write(SYS_write, descriptor, bytes, size, 0);
}

REPLACEMENT ssize_t pwrite64(int descriptor, const void* bytes, size_t size, off64_t offset)
{
    return Write(SYS_pwrite64, descriptor, bytes, size, offset);
}

REPLACEMENT int fsync(int descriptor)
{
    return Sync(SYS_fsync, descriptor);
}

REPLACEMENT int fdatasync(int descriptor)
{
    return Sync(SYS_fdatasync, descriptor);
}

REPLACEMENT int ftruncate64(int descriptor, off64_t size) noexcept
{
    const int result = Call(true, SYS_ftruncate, descriptor, size);
    if (result == 0)
        MarkContent(descriptor);
    return result;
}

REPLACEMENT int ftruncate(int descriptor, off_t size) noexcept
{
    return ftruncate64(descriptor, size);
}

REPLACEMENT int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Open(AT_FDCWD, path, flags, mode);
}

REPLACEMENT int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return Open(AT_FDCWD, path, flags, mode);
}

REPLACEMENT int link(const char* from, const char* to) noexcept
{
    if (NoLinks) {
        errno = EPERM;
        return -1;
    }
    return Changes(Call(false, SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0), AT_FDCWD, to);
}

REPLACEMENT int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) noexcept
{
    // Qt has another way to put a new file in place when linking it fails.
    if (NoLinks) {
        errno = EPERM;
        return -1;
    }
    return Changes(Call(false, SYS_linkat, fromDirectory, from, toDirectory, to, flags), toDirectory, to);
}

REPLACEMENT int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                          unsigned int flags) noexcept
{
    const int result = Call(true, SYS_renameat2, fromDirectory, from, toDirectory, to, flags);
    // A rename changes two folders; when they are the same one, the second mark changes nothing.
    Changes(result, fromDirectory, from);
    return Changes(result, toDirectory, to);
}

REPLACEMENT int rename(const char* from, const char* to) noexcept
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

REPLACEMENT int unlink(const char* path) noexcept
{
    return Changes(Call(false, SYS_unlinkat, AT_FDCWD, path, 0), AT_FDCWD, path);
}
