/*
 * Lowers the soft file size limit and ignores SIGXFSZ, whose default action would end the process,
 * so that an oversized write returns an error; the destructor restores both.
 */
#include "support/FullDisk.h"

#include <csignal>
#include <sys/resource.h>
#include <utility>

TFullDisk::TFullDisk(qint64 room) : UsualHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    UsualLimit = std::exchange(limit.rlim_cur, room);
    setrlimit(RLIMIT_FSIZE, &limit);
}

TFullDisk::~TFullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = UsualLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, UsualHandler);
}
