// A second process, for tests of locks, permissions and sudden death.
#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

// Forks, so start it before this process opens the tables concerned. It is killed when this object goes.
class TOtherProcess
{
public:
    using TSay = std::function<void(const QString&)>;

    // The other process runs `work`, which can say lines to this one. It says the message of an error that escapes.
    explicit TOtherProcess(const std::function<void(const TSay&)>& work);
    ~TOtherProcess();
    Q_DISABLE_COPY_MOVE(TOtherProcess)

    // Waits for its next line; empty once it has ended.
    QString Listen();
    void Kill();

private:
    pid_t Child = -1;
    int Pipe = -1;
};
