// A print server of the test's own, on a socket in its folder, with one printer that throws its jobs away.
#pragma once

#include <QProcess>
#include <QString>

class TPrintServer
{
public:
    static constexpr const char* Printer = "Kabinet";

    // This process prints to it from now on. Without the server's programs it does not run: skip the test then.
    explicit TPrintServer(const QString& folder);
    ~TPrintServer();
    Q_DISABLE_COPY_MOVE(TPrintServer)

    bool IsRunning() const { return Running; }
    // The printer takes no more jobs, as a full or stopped queue does.
    void RefuseJobs();

private:
    bool Run(const QString& program, const QStringList& arguments) const;

    QString Folder;
    QString Socket;
    QProcess Daemon;
    bool Running = false;
};
