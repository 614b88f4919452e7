// Tells other processes that a table is open, so that an exclusive opening and any other keep each other out.
#pragma once

#include <QString>
#include <memory>

// The lock belongs to an open file, so the system drops it when the process dies. Cursors of one process share it.
class TTableLock
{
public:
    TTableLock(const QString& path, bool exclusive);
    ~TTableLock();
    Q_DISABLE_COPY_MOVE(TTableLock)

private:
    struct TOpenFile;
    static std::shared_ptr<TOpenFile> Open(const QString& path);

    std::shared_ptr<TOpenFile> File;
    bool Exclusive;
};
