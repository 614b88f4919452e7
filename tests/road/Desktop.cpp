/*
 * Runs a program on an X server of its own and works it as a person would: xdotool moves the mouse
 * and types, and the probe's socket tells what is in front. The constructor brings up the server,
 * the key map and the window manager in that order, as the later ones need the display, and Start
 * gives the program the same environment. Clicks find their target through the probe. Waiting is
 * done by polling in Await, which throws TError with a description of the front window when time
 * runs out.
 */
#include "road/Desktop.h"

#include "storage/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QThread>

namespace {

constexpr int PatienceMs = 60'000;
constexpr int DoubleClickMs = 400;

bool IsCalled(const QJsonObject& part, const QString& what)
{
    return part[u"name"].toString() == what || part[u"text"].toString() == what;
}

bool IsMessage(const QJsonValue& part, const QString& beginning)
{
    // Qt gives this object name to the text of its message boxes.
    return part[u"name"].toString() == u"qt_msgbox_label" && part[u"text"].toString().startsWith(beginning);
}

void Stop(QProcess& process)
{
    process.terminate();
    // A process that was never started is already in the state NotRunning, so there is nothing to
    // wait for.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(5000))
        process.kill();
}

} // namespace

TDesktop::TDesktop(const QString& directory)
    : Socket(directory + u"/probe"_s), Environment(QProcessEnvironment::systemEnvironment())
{
    // With -displayfd 1 the server picks a free display and writes its number to standard output
    // when it is ready. That output is both the signal to go on and the name: "99" becomes ":99".
    Server.start(u"Xvfb"_s, QProcess::splitCommand(u"-displayfd 1 -screen 0 1280x900x24 -nolisten tcp -noreset"));
    if (!Server.waitForReadyRead(PatienceMs))
        throw TError(u"Xvfb did not start: "_s + QString::fromUtf8(Server.readAllStandardError()));
    Environment.insert(u"DISPLAY"_s, u':' + QString::fromUtf8(Server.readAll()).trimmed());
    Environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    Environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    Environment.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(PROBE_DIRECTORY));
    // Makes Qt load the probe when the program starts.
    Environment.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"probe"_s);
    Environment.insert(u"KAVNOR_PROBE"_s, Socket);

    // With both layouts in place, typing needs no change of the key map, which programs would notice too late.
    RunTool(u"setxkbmap"_s, {u"us,ru"_s});
    WindowManager.setProcessEnvironment(Environment);
    // Openbox runs the startup command once it is up, so the word it echoes tells that windows
    // will be managed.
    WindowManager.start(u"openbox"_s, {u"--sm-disable"_s, u"--startup"_s, u"echo ready"_s});
    if (!WindowManager.waitForReadyRead(PatienceMs))
        throw TError(u"The window manager did not start"_s);
}

TDesktop::~TDesktop()
{
    // The order is the reverse of the start, so that no process loses the display while it is
    // still running.
    Stop(Program);
    Stop(WindowManager);
    Stop(Server);
}

void TDesktop::Start(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    Program.setProcessEnvironment(Environment);
    // Errors go straight to the test's own error output, while standard output is kept for
    // AwaitExit to return.
    Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Program.setWorkingDirectory(workingDirectory);
    Program.start(program, arguments);
    if (!Program.waitForStarted())
        throw TError(u"Cannot start "_s + program);
}

QString TDesktop::AwaitExit()
{
    // The zero wait lets QProcess notice the end without an event loop. It returns false for a
    // process that has already ended, hence the state is tested first.
    Await(u"the program's end"_s,
          [&] { return Program.state() == QProcess::NotRunning || Program.waitForFinished(0); });
    if (Program.exitStatus() != QProcess::NormalExit || Program.exitCode() != 0)
        throw TError(u"%1 ended with status %2"_s.arg(Program.program()).arg(Program.exitCode()));
    return QString::fromUtf8(Program.readAll());
}

void TDesktop::AwaitWindow(const QString& title)
{
    Await(u"the window "_s + title, [&] { return FrontWindow()[u"title"].toString().startsWith(title); });
}

void TDesktop::AwaitText(const QString& what, const QString& text)
{
    AwaitPart(what + u" to read "_s + text,
              [&](const QJsonObject& part) { return IsCalled(part, what) && part[u"text"].toString() == text; });
}

void TDesktop::Click(const QString& what)
{
    ClickTimes(what, 1);
}

void TDesktop::DoubleClick(const QString& what)
{
    ClickTimes(what, 2);
}

// Typing goes to whatever has the focus, so the focus is awaited first, and selecting everything
// makes the new text replace the old. The widget should be given by its object name, since its old
// text no longer finds it afterwards.
void TDesktop::Fill(const QString& what, const QString& text)
{
    Click(what);
    AwaitPart(u"the focus in "_s + what,
              [&](const QJsonObject& part) { return IsCalled(part, what) && part[u"focused"].toBool(); });
    Press(u"ctrl+a"_s);
    Type(text);
    AwaitText(what, text);
}

void TDesktop::Type(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            Press(u"Return"_s);
        // The two dashes keep a line that begins with a dash from being read as an option.
        RunTool(u"xdotool"_s, {u"type"_s, u"--"_s, lines[i]});
    }
}

void TDesktop::Press(const QString& key)
{
    RunTool(u"xdotool"_s, {u"key"_s, key});
}

void TDesktop::Hold(const QString& key)
{
    RunTool(u"xdotool"_s, {u"keydown"_s, key, u"sleep"_s, u"1.5"_s, u"keyup"_s, key});
}

void TDesktop::AwaitMessage(const QString& message)
{
    AwaitPart(u"the message "_s + message, [&](const QJsonObject& part) { return IsMessage(part, message); });
}

void TDesktop::Answer(const QString& message, const QString& button)
{
    AwaitMessage(message);
    Click(button);
    // Waits for the box to go, so that the next step cannot find it still in front. Having no
    // front window counts as gone.
    Await(u"the message to go"_s, [&] {
        const QJsonArray parts = FrontWindow()[u"parts"].toArray();
        return std::none_of(parts.begin(), parts.end(),
                            [&](const QJsonValue& part) { return IsMessage(part, message); });
    });
}

// Empty while the program has no window in front or is not running.
QJsonObject TDesktop::FrontWindow() const
{
    QLocalSocket probe;
    probe.connectToServer(Socket);
    QByteArray reply;
    // The probe closes the connection after its reply, which ends the loop. If nobody listens, the
    // socket is unconnected at once and the result is an empty object.
    while (probe.state() != QLocalSocket::UnconnectedState && probe.waitForReadyRead(PatienceMs))
        reply += probe.readAll();
    return QJsonDocument::fromJson(reply).object();
}

QJsonObject TDesktop::AwaitPart(const QString& description, const std::function<bool(const QJsonObject&)>& fits)
{
    QJsonObject found;
    Await(description, [&] {
        const QJsonArray parts = FrontWindow()[u"parts"].toArray();
        const auto part =
            std::find_if(parts.begin(), parts.end(), [&](const QJsonValue& p) { return fits(p.toObject()); });
        if (part != parts.end())
            found = part->toObject();
        return part != parts.end();
    });
    return found;
}

void TDesktop::Await(const QString& description, const std::function<bool()>& holds)
{
    // The condition is tried before the deadline is looked at, so it gets at least one try and a
    // late success still counts.
    for (const QDeadlineTimer deadline(PatienceMs); !holds(); QThread::msleep(10)) {
        if (deadline.hasExpired()) {
            const QByteArray screen = QJsonDocument(FrontWindow()).toJson(QJsonDocument::Compact);
            throw TError(u"Waited in vain for %1. In front: %2"_s.arg(description, QString::fromUtf8(screen)));
        }
    }
}

void TDesktop::ClickTimes(const QString& what, int times)
{
    const auto usable = [&](const QJsonObject& part) { return IsCalled(part, what) && part[u"enabled"].toBool(); };
    const QJsonObject part = AwaitPart(what, usable);
    // Like a person, it lets a moment pass before it clicks the same place anew.
    const QPoint place(part[u"x"].toInt(), part[u"y"].toInt());
    // Two separate clicks less than 20 pixels apart could pass for a double click, so the rest of
    // the 400 ms is waited out: from (100, 100) to (108, 109) is 8 + 9 = 17. The exchange also
    // stores the new place for the next call.
    if ((place - std::exchange(LastClick, place)).manhattanLength() < 20)
        QThread::msleep(DoubleClickTime.remainingTime());
    // The two clicks of a double click come 150 ms apart, well within that time.
    const QString command = u"mousemove %1 %2 click --repeat %3 --delay %4 1"_s;
    RunTool(u"xdotool"_s,
            QProcess::splitCommand(command.arg(place.x()).arg(place.y()).arg(times).arg(times > 1 ? 150 : 20)));
    DoubleClickTime.setRemainingTime(DoubleClickMs);
}

void TDesktop::RunTool(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(Environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    // The wait also fails when the tool could not be started, so a missing tool is reported here
    // too.
    if (!process.waitForFinished(PatienceMs) || process.exitCode() != 0)
        throw TError(u"%1 failed: %2"_s.arg(tool, QString::fromUtf8(process.readAll())));
}
