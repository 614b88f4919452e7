#include "faults/FailingDisk.h"

#include <bitset>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

DiskFault Fault = DiskFault::None;
int FaultyCall = 0;
int Calls = 0;
bool ContentFailed = false;
std::bitset<1024> Unsynced; // by descriptor

bool IsFile(int descriptor)
{
    struct stat status = {};
    return descriptor > STDERR_FILENO && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

bool DiesNow()
{
    return Fault == DiskFault::Kill && Calls == FaultyCall;
}

bool Fails(bool onContent)
{
    if (DiesNow())
        std::raise(SIGKILL);
    const int call = Calls++;
    if (!(Fault == DiskFault::Once && call == FaultyCall) && !(Fault == DiskFault::FromThen && call >= FaultyCall))
        return false;
    ContentFailed = ContentFailed || onContent;
    errno = Fault == DiskFault::Once ? EIO : ENOSPC;
    return true;
}

ssize_t Write(long call, int descriptor, const void* bytes, size_t size, off_t offset)
{
    if (IsFile(descriptor)) {
        if (DiesNow())
            ::syscall(call, descriptor, bytes, size / 2, offset);
        if (Fails(true))
            return -1;
        Unsynced.set(descriptor % Unsynced.size());
    }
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
    auto unsynced = Unsynced[descriptor % Unsynced.size()];
    const int result = Call(unsynced && IsFile(descriptor), call, descriptor);
    unsynced = unsynced && result != 0;
    return result;
}

} // namespace

void ArmDisk(DiskFault fault, int number)
{
    Fault = fault;
    FaultyCall = number;
    Calls = 0;
    ContentFailed = false;
}

int DiskCalls()
{
    return Calls;
}

bool ContentWriteFailed()
{
    return ContentFailed;
}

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
    return Call(true, SYS_ftruncate, descriptor, size);
}

REPLACEMENT int rename(const char* from, const char* to) noexcept
{
    return Call(true, SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
}

REPLACEMENT int unlink(const char* path) noexcept
{
    return Call(false, SYS_unlinkat, AT_FDCWD, path, 0);
}
