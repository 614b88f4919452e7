// Keys and clicks as an X server delivers them: to a window, with their times, and with no word of being repeats.
#pragma once

#include <QWidget>
#include <chrono>

// Time passes only as it is told to. The events go through the application's input filter.
class THands
{
public:
    void Pause(std::chrono::milliseconds span) { Now += static_cast<ulong>(span.count()); }

    // These wait in the queue until the events are next processed.
    void Down(QWidget& window, int key, const QString& text = {}, Qt::KeyboardModifiers keys = {});
    void Up(QWidget& window, int key, const QString& text = {}, Qt::KeyboardModifiers keys = {});
    void Repeat(QWidget& window, int key, const QString& text = {}, Qt::KeyboardModifiers keys = {});
    // Ten letters a second; '\n' is Enter.
    void Type(QWidget& window, const QString& text);

    // These act at once, on whatever lies at that point of the widget's window.
    void Press(const QWidget& widget, QPoint point = {});
    void Click(const QWidget& widget, QPoint point = {});

private:
    void Post(QWidget& window, QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers keys) const;
    void Send(const QWidget& widget, QPoint point, QEvent::Type type) const;

    ulong Now = StartTime();

    // Each pair of hands keeps a clock of its own, which starts before every earlier one: the application's input
    // filter then starts its time base anew, as after the X server's clock wrapped, and no test leaves it a time.
    static ulong StartTime();
};
