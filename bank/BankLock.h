// Keeps a database directory to one process at a time: its windows name records by position, so two at once would
// change records that the other did not mean.
#pragma once

#include <QString>

class TBankLock
{
public:
    // Throws TFileError while another process holds the directory. A directory that may not be written is shared
    // with the others that may not write it either. A missing directory, or one whose file system has no locks, is
    // not locked.
    explicit TBankLock(const QString& directory);
    ~TBankLock();
    Q_DISABLE_COPY_MOVE(TBankLock)

private:
    // The system drops the lock when the process ends, however it ends.
    int Descriptor = -1;
};
