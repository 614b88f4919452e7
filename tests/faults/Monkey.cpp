/*
 * Works a window at random, with clicks, drags and keys, until a given number of moves is used up.
 * Use() starts a chain of timers and opens the window; Tick() runs inside the window's event loop,
 * finds what is in front and lets Move() act there through ClickIn() or PressIn(). Ask() and
 * ChooseFileToOpen() answer at random what the program asks meanwhile. Once MovesLeft is 0,
 * further ticks close the windows in front, so that the call that opened the first can return.
 */
#include "faults/Monkey.h"

#include "desktop/DirectoryLists.h"
#include "storage/Error.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <cxxabi.h>

namespace {

QString ClassOf(const QWidget& window)
{
    // typeid gives the class of the object itself, even one without a Q_OBJECT of its own. The
    // demangled name is allocated with malloc(), hence free().
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, nullptr), std::free);
    return QString::fromLatin1(name.get());
}

bool TakesClicks(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || widget.focusPolicy() != Qt::NoFocus ||
           widget.inherits("QMenuBar") || widget.inherits("QScrollBar") || widget.inherits("QHeaderView") ||
           widget.inherits("QSplitterHandle") || widget.inherits("TPictureBox");
}

} // namespace

int TMonkey::Use(const std::function<void()>& showWindow, int moves)
{
    MovesLeft = moves;
    // The context of the timers: it is destroyed when Use() returns, and a tick still waiting goes
    // with it.
    QObject session;
    QTimer::singleShot(0, &session, [&] { Tick(&session); });
    showWindow();
    return moves - MovesLeft;
}

Reply TMonkey::Ask(MessageKind, const QString& text, Buttons buttons)
{
    EXPECT_FALSE(text.startsWith(u"Внутренняя ошибка")) << text.toStdString();
    // In the order of Buttons. Mostly it agrees, so that the work goes on.
    static const std::vector<std::vector<Reply>> replies = {{Reply::Ok},
                                                            {Reply::Yes, Reply::Yes, Reply::No},
                                                            {Reply::Ok, Reply::Cancel},
                                                            {Reply::Yes, Reply::Abort, Reply::Ignore, Reply::Ignore},
                                                            {Reply::Abort, Reply::Retry, Reply::Ignore}};
    // A row repeats a reply to give it more weight: in the second, Yes comes two times in three.
    const auto& offered = replies.at(static_cast<size_t>(buttons));
    return offered[Below(std::ssize(offered))];
}

std::optional<QString> TMonkey::ChooseFileToOpen(const TFileRequest&)
{
    // The one number beyond the files stands for a dialog closed without a choice: with three
    // files, 3 gives nothing. With no files it is the sole outcome.
    const int choice = Below(Files.size() + 1);
    return choice < Files.size() ? std::optional(Files[choice]) : std::nullopt;
}

// A move that opens a modal window returns only when that closes, so the next one is arranged beforehand.
void TMonkey::Tick(QObject* session)
{
    QTimer::singleShot(0, session, [this, session] { Tick(session); });
    const int loopLevel = QThread::currentThread()->loopLevel();
    QWidget* front = QApplication::activePopupWidget();
    if (!front)
        front = QApplication::activeModalWidget();
    // A real user's input is held back under the hourglass.
    if (!front || loopLevel <= BusyLoopLevel || QApplication::overrideCursor())
        return;

    // Ticks that come during a move at the same loop level do nothing. A modal window opened by
    // the move runs a loop one level deeper, so ticks go on working there. The old value comes
    // back when this move ends.
    const QScopedValueRollback busy(BusyLoopLevel, loopLevel);
    if (MovesLeft == 0 || qobject_cast<QPrintDialog*>(front)) {
        front->close();
        // A question of loss takes no close, only a button.
        if (auto* box = qobject_cast<QMessageBox*>(front); box && box->isVisible() && box->escapeButton())
            box->escapeButton()->click();
        return;
    }
    --MovesLeft;
    Move(*front);
}

void TMonkey::Move(QWidget& front)
{
    // It must not write outside the test's directory.
    for (QWidget* widget : front.findChildren<QWidget*>()) {
        if (qobject_cast<TDriveComboBox*>(widget) || qobject_cast<TDirectoryListBox*>(widget))
            widget->setEnabled(false);
    }
    // The window in front is entered three times, so with one owned window open it is chosen in
    // three moves of four.
    QList<QWidget*> windows(3, &front);
    for (QWidget* owned : front.findChildren<QWidget*>()) {
        if (owned->isWindow() && owned->isVisible() && owned->windowType() != Qt::ToolTip)
            windows << owned;
    }
    QWidget& window = *windows[Below(windows.size())];
    Seen << ClassOf(window);
    if (Below(3) == 0)
        PressIn(window);
    else
        ClickIn(window);
}

void TMonkey::ClickIn(QWidget& window)
{
    QList<QWidget*> targets = {&window};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool closes = widget->objectName() == u"CancelBtn";
        if (widget->window() == &window && widget->isVisible() && widget->isEnabled() && !widget->size().isEmpty() &&
            TakesClicks(*widget) && (!closes || Below(4) == 0))
            targets << widget;
    }
    const QWidget& target = *targets[Below(targets.size())];
    // The rows of a list are at its top.
    const int height = target.inherits("QAbstractItemView") ? std::min(target.height(), 80) : target.height();
    const QPoint place = target.mapTo(&window, QPoint(Below(target.width()), Below(height)));
    // Two of the eight entries are set and the rest are zero, so six clicks in eight come without
    // a key held.
    constexpr std::array<Qt::KeyboardModifier, 8> held{Qt::ShiftModifier, Qt::ControlModifier};
    const Qt::KeyboardModifier keys = held[Below(held.size())];
    const QPointer<QWindow> screen = window.windowHandle();
    // Of the twelve numbers, 0 to 3 are double clicks, 4 is a right click, 5 a drag of up to 50
    // pixels along each axis, and the rest are plain left clicks.
    const int gesture = Below(12);

    if (gesture < 4)
        return QTest::mouseDClick(screen, Qt::LeftButton, keys, place);
    const Qt::MouseButton button = gesture == 4 ? Qt::RightButton : Qt::LeftButton;
    const QPoint end = gesture == 5 ? place + QPoint(Below(100) - 50, Below(100) - 50) : place;
    QTest::mousePress(screen, button, keys, place);
    // The press may have closed and destroyed the window. The QPointer is null then, so it is
    // asked again before each further event.
    if (screen && end != place)
        QTest::mouseMove(screen, end);
    if (screen)
        QTest::mouseRelease(screen, button, keys, end);
}

void TMonkey::PressIn(QWidget& window)
{
    constexpr std::array keys{Qt::Key_Return,   Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Tab,       Qt::Key_Backtab,
                              Qt::Key_Space,    Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,      Qt::Key_Right,
                              Qt::Key_Home,     Qt::Key_End,    Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert,
                              Qt::Key_PageDown, Qt::Key_Escape};
    const QString letters = u"Аяё019,.;|&<z "_s;
    QWindow* screen = window.windowHandle();
    const int kind = Below(5);
    if (kind == 0) {
        QTest::keyClick(screen, "acvxzo"[Below(6)], Qt::ControlModifier);
    } else if (kind < 3) {
        QTest::keyClick(screen, keys[Below(keys.size())]);
    } else {
        const QChar letter = letters[Below(letters.size())];
        // Cyrillic letters do not fit the char that keyClick() takes, so key and text are given
        // apart: for "я" the key code is that of "Я" and the text is "я".
        QTest::sendKeyEvent(QTest::Click, screen, Qt::Key(letter.toUpper().unicode()), QString(letter), {});
    }
}
