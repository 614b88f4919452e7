/*
 * Takes a non-blocking flock on the directory itself and holds it through the open descriptor
 * until the destructor closes it.
 */
#include "bank/BankLock.h"

#include "storage/Error.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TBankLock::TBankLock(const QString& directory)
{
    const QByteArray name = QFile::encodeName(directory);
    Descriptor = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Descriptor < 0)
        return;
    const int kind = ::access(name.constData(), W_OK) == 0 ? LOCK_EX : LOCK_SH;
    if (::flock(Descriptor, kind | LOCK_NB) == 0)
        return;
    // Read before close, which may change errno. Any other failure leaves the directory unlocked
    // and throws nothing.
    const bool busy = errno == EWOULDBLOCK;
    ::close(Descriptor);
    Descriptor = -1;
    if (busy)
        throw TFileError(u"База данных открыта в другой программе"_s, directory);
}

TBankLock::~TBankLock()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
}
