// A disk without room, for this process.
#pragma once

#include <QtGlobal>

// While it lives, a write into any file fails beyond the first `room` bytes.
class TFullDisk
{
public:
    explicit TFullDisk(qint64 room = 0);
    ~TFullDisk();
    Q_DISABLE_COPY_MOVE(TFullDisk)

private:
    quint64 UsualLimit;
    void (*UsualHandler)(int);
};
