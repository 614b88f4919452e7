/*
 * Forks a child that runs the given work and sends its lines through a pipe, and leaves by _exit,
 * so that neither the caller's code nor its exit handlers run a second time there.
 */
#include "support/OtherProcess.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

TOtherProcess::TOtherProcess(const std::function<void(const TSay&)>& work)
{
    int ends[2] = {};
    if (::pipe(ends) != 0)
        throw std::runtime_error("Cannot make a pipe");
    Child = ::fork();
    if (Child < 0)
        throw std::runtime_error("Cannot fork");
    if (Child > 0) {
        ::close(ends[1]);
        // The parent has closed its writing end; otherwise Listen would wait forever once the
        // child is dead.
        Pipe = ends[0];
        return;
    }

    const TSay say = [&](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        if (::write(ends[1], bytes.constData(), bytes.size()) != bytes.size())
            ::_exit(1);
    };
    try {
        work(say);
    } catch (const std::exception& error) {
        say(QString::fromUtf8(error.what()));
    }
    ::_exit(0);
}

TOtherProcess::~TOtherProcess()
{
    Kill();
    ::close(Pipe);
}

QString TOtherProcess::Listen()
{
    QByteArray line;
    for (char byte = 0; ::read(Pipe, &byte, 1) == 1 && byte != '\n';)
        line += byte;
    return QString::fromUtf8(line);
}

void TOtherProcess::Kill()
{
    // Already killed and waited for: its number may belong to another process by now.
    if (Child < 0)
        return;
    ::kill(Child, SIGKILL);
    ::waitpid(std::exchange(Child, -1), nullptr, 0);
}
