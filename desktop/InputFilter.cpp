#include "desktop/InputFilter.h"

#include "desktop/FileDialogs.h"
#include "storage/Text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace {

// Longer than the gaps within a word, and too short to read a question in.
constexpr qint64 TypingPauseMs = 700;
// Events that wait while the program is busy come late but in order. A time that goes back further than this is a new
// clock: the X server's wrapped, or another client sent its own.
constexpr qint64 ClockJumpMs = 60'000;

// A message, and a window that came unasked, holds the time when it appeared. Before any input, or once the times have
// gone back, that time is not known, and the filter's watch reading then stands for it until the next key tells it.
constexpr const char* ShownAt = "shownAt";
constexpr const char* ShownOnWatch = "shownOnWatch";
constexpr qint64 UnknownTime = std::numeric_limits<qint64>::max();
constexpr const char* Unasked = "comesUnasked";
constexpr const char* Message = "answersAsMessage";

qint64 TimeOf(const QInputEvent& event)
{
    return static_cast<qint64>(event.timestamp());
}

bool IsCharacter(const QKeyEvent& key)
{
    return !key.text().isEmpty() && key.text().front().isPrint();
}

bool IsMnemonic(const QKeyEvent& key)
{
    return IsCharacter(key) && key.modifiers().testFlag(Qt::AltModifier);
}

// A message box, or a window such as a progress report that was made to be answered as one.
bool IsMessage(const QWidget& window)
{
    return qobject_cast<const QMessageBox*>(&window) || window.property(Message).toBool();
}

bool TakesText(const QWidget* widget)
{
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled) && !QApplication::activePopupWidget();
}

// A key that chooses a button or closes the window, with the focus where it is: pressed twice where once was meant, it
// answers the window that the first press uncovered. A blank in a field, and a line break in a memo, are text.
bool IsAnswer(const QKeyEvent& key)
{
    const QWidget* focus = QApplication::focusWidget();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !TakesText(focus) || !qobject_cast<const QPlainTextEdit*>(focus);
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Space:
        return !TakesText(focus);
    default:
        return IsMnemonic(key);
    }
}

// A message takes a click, Alt with a button's letter, and Enter or Escape once the keyboard has been still for a
// moment: so it takes no key meant for the window behind it, and no second press of the key that brought it. Tab and
// the arrows then move between its buttons, unless it came unasked. Anything else, a blank say, would choose a button
// that the user never saw.
bool MessageTakes(const QKeyEvent& key, bool afterPause, bool unasked)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return afterPause;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return afterPause && !unasked;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return IsMnemonic(key) || key.matches(QKeySequence::Copy);
    }
}

// `typed` is where the key went down. Enter and Space go on only there, and only as text.
bool MayRepeat(const QKeyEvent& key, const QWidget* typed)
{
    const QWidget* focus = QApplication::focusWidget();
    switch (key.key()) {
    case Qt::Key_Escape:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return focus == typed && TakesText(focus) && qobject_cast<const QPlainTextEdit*>(focus);
    case Qt::Key_Space:
        return focus == typed && TakesText(focus);
    default:
        return !IsMnemonic(key);
    }
}

// A window that the user answers and closes, not a menu, a list that drops down or a tip.
bool IsAnswerable(const QWidget& window)
{
    return window.isWindow() && (window.windowType() == Qt::Window || window.windowType() == Qt::Dialog);
}

QWidget* ControlAt(const QWindow& window, QPoint point)
{
    QWidget* owner = window.handle() ? QWidget::find(window.winId()) : nullptr;
    QWidget* child = owner ? owner->childAt(point) : nullptr;
    return child ? child : owner;
}

} // namespace

TInputFilter::TInputFilter() : QObject(QCoreApplication::instance())
{
    Watch.start();
    parent()->installEventFilter(this);
}

void TInputFilter::EndTyping(std::chrono::milliseconds ago)
{
    for (TInputFilter* filter : QCoreApplication::instance()->findChildren<TInputFilter*>()) {
        if (filter->WatchOffset)
            filter->TypingEnded = filter->SpanFrom(filter->Now() - ago.count());
    }
}

void TInputFilter::ComesUnasked(QWidget& window)
{
    window.setProperty(Unasked, true);
}

void TInputFilter::AnswersAsMessage(QWidget& window)
{
    window.setProperty(Message, true);
}

qint64 TInputFilter::Now() const
{
    return Watch.elapsed() + WatchOffset.value_or(0);
}

// Keys pressed later than `from`, and those already waiting, are dropped until the typist pauses.
std::optional<TInputFilter::TSpan> TInputFilter::SpanFrom(qint64 from) const
{
    const qint64 pauseEnd = LastKeyTime ? *LastKeyTime + TypingPauseMs : from;
    return TSpan{from, std::max(Now(), pauseEnd)};
}

// A window that comes holds the time of its keys; one that a key brought or closed leaves a second press of it to
// nobody.
void TInputFilter::WindowShown(QWidget& window, bool shown)
{
    if (shown && (IsMessage(window) || window.property(Unasked).toBool())) {
        window.setProperty(ShownAt, WatchOffset ? Now() : UnknownTime);
        window.setProperty(ShownOnWatch, Watch.elapsed());
    }
    if (IsAnswerable(window) && LastKeyTime && *LastKeyTime > LastClick.Time) {
        if (!shown)
            ClosedOnWatch = Watch.elapsed();
        Answered(*LastKeyTime);
    }
}

// A key pressed at `time`, or a close through the frame, has answered, brought or closed a window: a key that answers,
// pressed again within the moment, goes nowhere, as it was meant for what was in front before.
void TInputFilter::Answered(qint64 time)
{
    if (WatchOffset)
        AnswerGiven = SpanFrom(time);
}

// Input is judged once, as it reaches a window, before that hands it to a widget.
bool TInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == LastClick.Control && (type == QEvent::Hide || type == QEvent::EnabledChange))
        LastClick.Control.clear();
    if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && type == QEvent::Show)
        ChooseOnly(*dialog);
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType())
        WindowShown(*static_cast<QWidget*>(watched), type == QEvent::Show);
    if (type == QEvent::Close && watched->isWidgetType() &&
        DropsClose(*static_cast<QWidget*>(watched), *static_cast<QCloseEvent*>(event))) {
        event->ignore();
        return true;
    }
    if (!watched->isWindowType())
        return false;

    switch (type) {
    case QEvent::ShortcutOverride:
        // Accepted, it keeps the key from the shortcuts; the press itself follows.
        event->setAccepted(DropsKey(*static_cast<QKeyEvent*>(event)));
        return event->isAccepted();
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // A mnemonic that nothing has taken would be typed.
        const bool dropped = DropsKey(key) || (IsMnemonic(key) && TakesText(QApplication::focusWidget()));
        // A key that a message took, Tab to its other button say, was pressed for it: the Enter after it is meant.
        const QWidget* modal = QApplication::activeModalWidget();
        if (dropped || !modal || !IsMessage(*modal))
            LastPressTime = TimeOf(key);
        return dropped;
    }
    case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        LastRelease = {key.key(), TimeOf(key)};
        return false;
    }
    case QEvent::MouseButtonPress:
        ClickDropped = DropsPress(*static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event));
        return ClickDropped;
    case QEvent::MouseButtonDblClick:
        return ClickDropped;
    case QEvent::MouseButtonRelease:
        return std::exchange(ClickDropped, false);
    default:
        return false;
    }
}

bool TInputFilter::DropsKey(const QKeyEvent& key)
{
    SetWatch(key);
    if (IsLate(key) || IsMeantForAnother(key))
        return true;
    // X repeats a key as a release and a press of the same time. Qt tells that by peeking ahead, and misses when busy.
    if (key.isAutoRepeat() || LastRelease == TKeyStroke{key.key(), TimeOf(key)})
        return !MayRepeat(key, Typed);
    Typed = QApplication::focusWidget();
    return false;
}

// Whether a span drops the key: typing that ended drops every key, an answer given only a key that answers again.
bool TInputFilter::IsLate(const QKeyEvent& key)
{
    const qint64 time = TimeOf(key);
    LastKeyTime = time;
    const auto holds = [time](std::optional<TSpan>& span) {
        if (span && time > span->Until)
            span.reset();
        if (!span)
            return false;
        span->Until = std::max(span->Until, time + TypingPauseMs);
        return time > span->From;
    };
    return holds(TypingEnded) || (IsAnswer(key) && holds(AnswerGiven));
}

// Whether the key, pressed in a message or in a window that came unasked, was meant for something else.
bool TInputFilter::IsMeantForAnother(const QKeyEvent& key)
{
    QWidget* window = QApplication::activeModalWidget();
    const bool message = window && IsMessage(*window);
    const bool unasked = window && window->property(Unasked).toBool();
    if (!message && !unasked)
        return false;
    if (window->property(ShownAt).toLongLong() == UnknownTime)
        window->setProperty(ShownAt, window->property(ShownOnWatch).toLongLong() + *WatchOffset);
    const qint64 shown = window->property(ShownAt).toLongLong();
    const bool afterPause = TimeOf(key) - std::max(shown, LastPressTime) >= TypingPauseMs;
    if (message)
        return !MessageTakes(key, afterPause, unasked);
    // What is typed from now on is typed for it.
    if (afterPause)
        window->setProperty(Unasked, QVariant());
    return !afterPause;
}

bool TInputFilter::DropsPress(const QWindow& window, const QMouseEvent& press)
{
    SetWatch(press);
    const TClick click{ControlAt(window, press.position().toPoint()), press.button(), press.globalPosition().toPoint(),
                       TimeOf(press)};
    const QStyleHints& hints = *QGuiApplication::styleHints();
    const QPoint shift = click.Place - LastClick.Place;
    const bool second = click.Button == LastClick.Button &&
                        std::abs(click.Time - LastClick.Time) < hints.mouseDoubleClickInterval() &&
                        std::max(std::abs(shift.x()), std::abs(shift.y())) <= hints.mouseDoubleClickDistance();
    if (second && click.Control != LastClick.Control)
        return true;
    // Whoever clicks looks at what is shown, and types or closes for it.
    AnswerGiven.reset();
    ClosedOnWatch.reset();
    LastClick = click;
    return false;
}

// Alt+F4 pressed twice, or held, where once was meant: the window manager closes the window in front, then the one
// behind it, whose work may go with it, or answers the next message unread. A close through the frame reaches the
// window as a spontaneous event; one that the program asks for does not, and always goes through.
bool TInputFilter::DropsClose(const QWidget& window, const QCloseEvent& close)
{
    if (!window.isWindow() || !close.spontaneous())
        return false;
    const bool again = ClosedOnWatch && Watch.elapsed() - *ClosedOnWatch < TypingPauseMs;
    ClosedOnWatch = Watch.elapsed();
    Answered(Now());
    return again;
}

// No event arrives before it happens, so the one that came soonest tells the time best. A new clock starts the time
// base anew, and what was judged by the old one is forgotten.
void TInputFilter::SetWatch(const QInputEvent& event)
{
    const qint64 time = TimeOf(event);
    const qint64 offset = time - Watch.elapsed();
    if (time < LastEventTime - ClockJumpMs) {
        WatchOffset.reset();
        LastKeyTime.reset();
        LastPressTime = 0;
        LastRelease = {};
        LastClick = {};
        TypingEnded.reset();
        AnswerGiven.reset();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->property(ShownAt).isValid())
                window->setProperty(ShownAt, UnknownTime);
        }
    }
    LastEventTime = time;
    WatchOffset = std::max(offset, WatchOffset.value_or(offset));
}
