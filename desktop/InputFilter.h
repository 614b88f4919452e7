// One press does one thing, in every window of the application.
#pragma once

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>

// While it lives, no window gets the repeats of a held key that commands, the second half of a double click that lands
// on something new, or a letter typed with Alt. A message takes only a deliberate answer: a click, Alt with a button's
// letter, or Enter or Escape once the keyboard has been still for a moment since it appeared; Tab and the arrows move
// between its buttons only then, and never in one that came unasked. A key that answers or closes, pressed again soon
// after it closed a window, goes nowhere, a close through the frame too; what is typed goes where it is typed. It goes
// by the events' own times, so a busy machine changes nothing. File dialogs, Qt's own among them, only choose.
class TInputFilter : public QObject
{
    Q_OBJECT

public:
    TInputFilter();

    // The time for typing ended so long ago. Keys pressed before that still arrive; later ones are dropped until the
    // typist pauses, so that the rest of a word does not go to whatever is shown next.
    static void EndTyping(std::chrono::milliseconds ago);
    // The window comes unasked, while the user may be typing for another: it takes no key until the keyboard has been
    // still for a moment since it appeared, and a message takes no key that moves between its buttons. A click always
    // counts.
    static void ComesUnasked(QWidget& window);
    // The window offers only buttons that answer it, as a message does, and takes keys as one.
    static void AnswersAsMessage(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Times are the events' timestamps, in milliseconds.
    struct TKeyStroke
    {
        int Key = 0;
        qint64 Time = 0;

        bool operator==(const TKeyStroke&) const = default;
    };
    struct TClick
    {
        QPointer<QWidget> Control; // null once it has been hidden or disabled, even if it is back
        Qt::MouseButton Button = Qt::NoButton;
        QPoint Place;
        qint64 Time = 0;
    };
    // Keys pressed later than From are dropped until the keyboard has been still for a moment, which Until tells.
    struct TSpan
    {
        qint64 From = 0;
        qint64 Until = 0;
    };

    qint64 Now() const;
    std::optional<TSpan> SpanFrom(qint64 from) const;
    void WindowShown(QWidget& window, bool shown);
    void Answered(qint64 time);
    bool DropsKey(const QKeyEvent& key);
    bool IsLate(const QKeyEvent& key);
    bool IsMeantForAnother(const QKeyEvent& key);
    bool DropsPress(const QWindow& window, const QMouseEvent& press);
    bool DropsClose(const QWidget& window, const QCloseEvent& close);
    void SetWatch(const QInputEvent& event);

    QElapsedTimer Watch;
    std::optional<qint64> WatchOffset; // from the watch's reading to a timestamp
    qint64 LastEventTime = 0;

    TKeyStroke LastRelease;
    std::optional<qint64> LastKeyTime;
    QPointer<QWidget> Typed;          // what had the focus when the key went down
    std::optional<TSpan> TypingEnded; // every key
    std::optional<TSpan> AnswerGiven; // only a key that answers or closes
    // Unlike LastKeyTime, the press before the one that is being judged, which the window's shortcuts see first.
    qint64 LastPressTime = 0;

    TClick LastClick;
    bool ClickDropped = false;

    // On the watch, as a close through the frame tells no time: when the last one came, or a key closed a window.
    std::optional<qint64> ClosedOnWatch;
};
