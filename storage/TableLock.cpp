#include "storage/TableLock.h"

#include "storage/Error.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

// There is one for each file in the process, because closing any descriptor of a file drops SQLite's own locks on it.
struct TTableLock::TOpenFile
{
    int Descriptor = -1;
    bool Writable = true;
    int ExclusiveHolders = 0;

    ~TOpenFile() { ::close(Descriptor); }

    bool Lock(short type) const
    {
        // A byte beyond those that SQLite locks.
        struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = 0x50000000, .l_len = 1};
        return ::fcntl(Descriptor, F_OFD_SETLK, &range) == 0;
    }
};

std::shared_ptr<TTableLock::TOpenFile> TTableLock::Open(const QString& path)
{
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<TOpenFile>> openFiles;
    std::erase_if(openFiles, [](const auto& entry) { return entry.second.expired(); });

    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        throw TTableError(u"Не найдена таблица"_s, path);
    auto& known = openFiles[{status.st_dev, status.st_ino}];
    if (auto file = known.lock())
        return file;

    auto file = std::make_shared<TOpenFile>();
    file->Descriptor = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (file->Descriptor < 0) {
        file->Descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        file->Writable = false;
    }
    if (file->Descriptor < 0)
        throw TTableError(u"Нет доступа к таблице"_s, path);
    known = file;
    return file;
}

TTableLock::TTableLock(const QString& path, bool exclusive) : File(Open(path)), Exclusive(exclusive)
{
    // Where nothing can be written, keeping the writers out is all that an exclusive opening needs.
    if (File->ExclusiveHolders == 0 && !File->Lock(exclusive && File->Writable ? F_WRLCK : F_RDLCK)) {
        const bool busy = errno == EAGAIN || errno == EACCES;
        throw TTableError(busy ? u"Таблица занята другой программой"_s : u"Таблица недоступна для записи"_s, path);
    }
    if (Exclusive)
        ++File->ExclusiveHolders;
}

TTableLock::~TTableLock()
{
    if (Exclusive && --File->ExclusiveHolders == 0)
        File->Lock(F_RDLCK);
}
