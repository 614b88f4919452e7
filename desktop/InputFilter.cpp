#include "desktop/InputFilter.h"

#include "desktop/FileDialogs.h"
#include "storage/Text.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace {

// Longer than the gaps within a word, and too short to read a question in.
constexpr qint64 TypingPauseMs = 700;

// A message, and a window that came unasked until it takes keys as any other, holds the time when it appeared. Before
// any input the time is not known, and the filter's watch reading then stands for it until the first key tells it.
constexpr const char* ShownAt = "shownAt";
constexpr const char* ShownOnWatch = "shownOnWatch";
constexpr qint64 UnknownTime = std::numeric_limits<qint64>::max();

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

// A dialog that offers nothing but buttons to press: a message box, or a window such as a progress report whose only
// button stops the work.
bool IsMessage(const QWidget& window)
{
    if (qobject_cast<const QMessageBox*>(&window))
        return true;
    if (!qobject_cast<const QDialog*>(&window))
        return false;
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    return std::ranges::any_of(controls,
                               [](const QWidget* control) { return qobject_cast<const QPushButton*>(control); }) &&
           std::ranges::all_of(controls, [](const QWidget* control) {
               return control->focusPolicy() == Qt::NoFocus || qobject_cast<const QPushButton*>(control);
           });
}

// A message takes a click, Alt with a button's letter, and Enter or Escape once the keyboard has been still for a
// moment: so it takes no key meant for the window behind it, and no second press of the key that brought it.
// Anything else, a blank, an arrow or Tab, would choose or move the focus to a button that the user never saw.
bool MessageTakes(const QKeyEvent& key, bool afterPause)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return afterPause;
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

bool TakesText(const QWidget* widget)
{
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled) && !QApplication::activePopupWidget();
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
            filter->DropTypingAfter(filter->Now() - ago.count());
    }
}

void TInputFilter::ComesUnasked(QWidget& window)
{
    window.setProperty(ShownAt, UnknownTime);
}

qint64 TInputFilter::Now() const
{
    return WatchOffset ? Watch.elapsed() + *WatchOffset : UnknownTime;
}

// Keys pressed later than `from` are dropped until the typist pauses.
void TInputFilter::DropTypingAfter(qint64 from)
{
    const qint64 now = Now();
    const qint64 pauseEnd = LastKeyTime ? *LastKeyTime + TypingPauseMs : now;
    if (Late && now <= Late->Until)
        from = std::min(from, Late->From);
    Late = {from, std::max(now, pauseEnd)};
}

// A window that comes or goes holds or ends the time of its keys.
void TInputFilter::WindowShown(QWidget& window, bool shown)
{
    if (!window.isWindow())
        return;
    if (shown && (window.property(ShownAt).isValid() || IsMessage(window))) {
        window.setProperty(ShownAt, Now());
        window.setProperty(ShownOnWatch, Watch.elapsed());
    }
    // A key pressed again after the one that answered a message is no answer for the window behind it.
    if (!shown && LastKeyTime && *LastKeyTime > LastClick.Time && IsMessage(window))
        DropTypingAfter(*LastKeyTime);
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
    if (IsLate(TimeOf(key)) || IsMeantForAnother(key))
        return true;
    // X repeats a key as a release and a press of the same time. Qt tells that by peeking ahead, and misses when busy.
    if (key.isAutoRepeat() || LastRelease == TKeyStroke{key.key(), TimeOf(key)})
        return !MayRepeat(key, Typed);
    Typed = QApplication::focusWidget();
    return false;
}

bool TInputFilter::IsLate(qint64 time)
{
    LastKeyTime = time;
    if (Late && time > Late->Until)
        Late.reset();
    if (!Late)
        return false;
    Late->Until = std::max(Late->Until, time + TypingPauseMs);
    return time > Late->From;
}

// Whether the key, pressed in a message or in a window that came unasked, was meant for something else.
bool TInputFilter::IsMeantForAnother(const QKeyEvent& key)
{
    QWidget* window = QApplication::activeModalWidget();
    const QVariant since = window ? window->property(ShownAt) : QVariant();
    if (!since.isValid())
        return false;
    if (since.toLongLong() == UnknownTime)
        window->setProperty(ShownAt, window->property(ShownOnWatch).toLongLong() + *WatchOffset);
    const qint64 shown = window->property(ShownAt).toLongLong();
    const bool afterPause = TimeOf(key) - std::max(shown, LastPressTime) >= TypingPauseMs;
    if (IsMessage(*window))
        return !MessageTakes(key, afterPause);
    // What is typed from now on is typed for it.
    if (afterPause)
        window->setProperty(ShownAt, QVariant());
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
    Late.reset();
    MessageClosedOnWatch.reset();
    LastClick = click;
    return false;
}

// Alt+F4 pressed twice, or held, where once was meant: the window manager closes the message, then the window behind
// it, whose work may go with it. A message answered otherwise leaves the next close to the window. A close through the
// frame reaches the window as a spontaneous event; one that the program asks for does not, and always goes through.
bool TInputFilter::DropsClose(const QWidget& window, const QCloseEvent& close)
{
    if (!window.isWindow() || !close.spontaneous())
        return false;
    const qint64 now = Watch.elapsed();
    const bool again = MessageClosedOnWatch && now - *MessageClosedOnWatch < TypingPauseMs;
    if (again || IsMessage(window))
        MessageClosedOnWatch = now;
    return again && !IsMessage(window);
}

// No event arrives before it happens, so the one that came soonest tells the time best.
void TInputFilter::SetWatch(const QInputEvent& event)
{
    const qint64 offset = TimeOf(event) - Watch.elapsed();
    WatchOffset = std::max(offset, WatchOffset.value_or(offset));
}
