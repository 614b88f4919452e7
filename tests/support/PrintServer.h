// A print server of the test's own, on a socket in its folder, with one printer that throws its jobs away.
#pragma once

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

class TPrintServer
{
public:
    static constexpr const char* Printer = "Kabinet";

    // This process prints to it from now on.
    explicit TPrintServer(const QString& folder);
    ~TPrintServer();
    Q_DISABLE_COPY_MOVE(TPrintServer)

    // Where the server does not run, it says what is missing.
    testing::AssertionResult IsRunning() const;
    // The printer takes no more jobs, as a full or stopped queue does.
    void RefuseJobs();

private:
    bool Run(const QString& program, const QStringList& arguments) const;

    QString Folder;
    QString Socket;
    QProcess Daemon;
    QString Fault; // what keeps the server from running; empty while it runs
};
