#include "PrintServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <cups/cups.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void Write(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

} // namespace

TPrintServer::TPrintServer(const QString& folder) : Folder(folder), Socket(folder + u"/cups.sock"_s)
{
    const QString daemon = QStandardPaths::findExecutable(u"cupsd"_s, {u"/usr/sbin"_s, u"/sbin"_s});
    const bool admin = !QStandardPaths::findExecutable(u"lpadmin"_s, {u"/usr/sbin"_s}).isEmpty();
    if (daemon.isEmpty() || !admin) {
        Fault = u"the program %1 is not installed"_s.arg(daemon.isEmpty() ? u"cupsd"_s : u"lpadmin"_s);
        return;
    }
    for (const QString& name : {u"spool"_s, u"cache"_s, u"state"_s})
        QDir().mkpath(Folder + u'/' + name);
    Write(Folder + u"/cupsd.conf"_s, u"Listen %1\nLogLevel warn\nWebInterface No\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                     "  </Limit>\n</Policy>\n"_s.arg(Socket));
    // The server will not run its helpers as root.
    const QString user = ::geteuid() == 0 ? u"User lp\nGroup lp\n"_s : QString();
    Write(Folder + u"/cups-files.conf"_s,
          u"FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir "
          "%1/spool\nErrorLog %1/error_log\nAccessLog %1/access_log\nPageLog %1/page_log\nSandboxing Relaxed\n"_s.arg(
              Folder) +
              user);
    Daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Daemon.start(daemon, {u"-f"_s, u"-c"_s, Folder + u"/cupsd.conf"_s, u"-s"_s, Folder + u"/cups-files.conf"_s});
    if (!Daemon.waitForStarted()) {
        Fault = u"cupsd does not start"_s;
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(Socket) && Daemon.state() == QProcess::Running && waited.elapsed() < 10000)
        QThread::msleep(20);
    qputenv("CUPS_SERVER", Socket.toUtf8());
    cupsSetServer(Socket.toUtf8().constData());
    if (!QFile::exists(Socket))
        Fault = u"cupsd opens no socket"_s;
    else if (!Run(u"lpadmin"_s, {u"-p"_s, QString::fromLatin1(Printer), u"-E"_s, u"-v"_s, u"file:///dev/null"_s}))
        Fault = u"lpadmin cannot add the printer"_s;
}

testing::AssertionResult TPrintServer::IsRunning() const
{
    if (Fault.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "No print server: " << Fault.toStdString();
}

TPrintServer::~TPrintServer()
{
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
    Daemon.terminate();
    if (!Daemon.waitForFinished(5000))
        Daemon.kill();
    Daemon.waitForFinished();
}

void TPrintServer::RefuseJobs()
{
    Run(u"cupsreject"_s, {QString::fromLatin1(Printer)});
}

bool TPrintServer::Run(const QString& program, const QStringList& arguments) const
{
    QProcess command;
    command.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString path = QStandardPaths::findExecutable(program, {u"/usr/sbin"_s, u"/usr/bin"_s});
    command.start(path.isEmpty() ? program : path, arguments);
    return command.waitForFinished() && command.exitStatus() == QProcess::NormalExit && command.exitCode() == 0;
}
