// A real desktop for a test: an X server and a window manager of its own, worked with the keyboard and the mouse.
#pragma once

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <functional>

// Every step waits until the screen is ready for it, and throws if that does not happen in time.
class TDesktop
{
public:
    // `directory` takes its socket.
    explicit TDesktop(const QString& directory);
    ~TDesktop();
    Q_DISABLE_COPY_MOVE(TDesktop)

    // One program runs at a time.
    void Start(const QString& program, const QStringList& arguments, const QString& workingDirectory);
    // Waits for the program to end well, and returns what it printed.
    QString AwaitExit();

    void AwaitWindow(const QString& title);
    // `what` is the object name of a widget in the front window, or the text of a widget, a tab or a list item.
    void AwaitText(const QString& what, const QString& text);
    void Click(const QString& what);
    void DoubleClick(const QString& what);
    // Clicks into an edit box or a memo and replaces its text.
    void Fill(const QString& what, const QString& text);
    void Type(const QString& text);
    void Press(const QString& key);
    // Long enough for the server to repeat it many times.
    void Hold(const QString& key);
    // Waits for a message that begins so; Answer also presses one of its buttons.
    void AwaitMessage(const QString& message);
    void Answer(const QString& message, const QString& button);

private:
    QJsonObject FrontWindow() const;
    QJsonObject AwaitPart(const QString& description, const std::function<bool(const QJsonObject&)>& fits);
    void Await(const QString& description, const std::function<bool()>& holds);
    void ClickTimes(const QString& what, int times);
    void RunTool(const QString& tool, const QStringList& arguments) const;

    QString Socket;
    QProcessEnvironment Environment;
    QProcess Server;
    QProcess WindowManager;
    QProcess Program;
    QPoint LastClick;
    QDeadlineTimer DoubleClickTime;
};
