/*
 * Turns keystrokes and clicks into Qt events stamped from a clock of the object's own, which moves
 * on in steps of 50 ms. Key events are queued on the window's handle, while mouse events are
 * handled before the call returns, so a click overtakes keys still waiting. Both need a window
 * that already has its native handle.
 */
#include "support/Hands.h"

#include <QTest>
#include <QWindow>

using namespace std::chrono_literals;

ulong THands::StartTime()
{
    // Mouse events take their times as int.
    static ulong start = 1'000'000'000;
    // The first clock starts at 999,000,000 and the second at 998,000,000.
    return start -= 1'000'000;
}

void THands::Down(QWidget& window, int key, const QString& text, Qt::KeyboardModifiers keys)
{
    Pause(50ms);
    Post(window, QEvent::KeyPress, key, text, keys);
}

void THands::Up(QWidget& window, int key, const QString& text, Qt::KeyboardModifiers keys)
{
    Pause(50ms);
    Post(window, QEvent::KeyRelease, key, text, keys);
}

void THands::Repeat(QWidget& window, int key, const QString& text, Qt::KeyboardModifiers keys)
{
    // No pause follows the release, so both events carry one time: with the key down at 100, both
    // say 150.
    Up(window, key, text, keys);
    Post(window, QEvent::KeyPress, key, text, keys);
}

void THands::Type(QWidget& window, const QString& text)
{
    for (const QChar letter : text) {
        const int key = letter == u'\n' ? int{Qt::Key_Return} : letter.toUpper().unicode();
        Down(window, key, letter);
        Up(window, key, letter);
    }
}

void THands::Press(const QWidget& widget, QPoint point)
{
    Pause(50ms);
    Send(widget, point, QEvent::MouseButtonPress);
}

void THands::Click(const QWidget& widget, QPoint point)
{
    Press(widget, point);
    Pause(50ms);
    Send(widget, point, QEvent::MouseButtonRelease);
}

void THands::Post(QWidget& window, QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers keys) const
{
    auto* event = new QKeyEvent(type, key, keys, text);
    event->setTimestamp(Now);
    QCoreApplication::postEvent(window.windowHandle(), event);
}

void THands::Send(const QWidget& widget, QPoint point, QEvent::Type type) const
{
    // (0, 0) counts as null too, so it also means the centre.
    if (point.isNull())
        point = widget.rect().center();
    qt_handleMouseEvent(widget.window()->windowHandle(), widget.mapTo(widget.window(), point),
                        widget.mapToGlobal(point), type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::LeftButton, type, {}, static_cast<int>(Now));
}
