/*
 * Turns presses on two buttons into requests for a position. The event filter acts on the press
 * itself, works out the target from the last SetPlace and emits Moved, but leaves Position alone.
 * The receiver must answer with SetPlace, or the next press starts from the old place.
 */
#include "controls/ArrowButtons.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QMouseEvent>

namespace {

constexpr int LongStep = 10;

// Modifiers are tested before the button, so Shift wins over Ctrl and either works with any mouse
// button. Without them a press other than the left gives 0, which emits nothing.
int Distance(const QMouseEvent& press, int count)
{
    if (press.modifiers() & Qt::ShiftModifier)
        return LongStep;
    if (press.modifiers() & Qt::ControlModifier)
        return count;
    return press.button() == Qt::LeftButton ? 1 : 0;
}

} // namespace

TArrowButtons::TArrowButtons(const char* backName, const char* forwardName)
    : Back(Button(backName, u"<<"_s, u"Предыдущий вопрос"_s)),
      Forward(Button(forwardName, u">>"_s, u"Следующий вопрос"_s))
{
    setLayout(Row({Back, Forward}));
    layout()->setContentsMargins({});
    for (QPushButton* button : {Back, Forward}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    SetPlace(0, 0);
}

void TArrowButtons::SetPlace(int position, int count)
{
    Position = position;
    Count = count;
    Back->setEnabled(position > 0 && position < count);
    Forward->setEnabled(position >= 0 && position + 1 < count);
}

bool TArrowButtons::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = static_cast<QPushButton*>(watched);
    // If the move shows a message, the release goes to that.
    if (event->type() == QEvent::WindowDeactivate)
        button->setDown(false);
    const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!pressed || !button->isEnabled())
        return false;
    // The button takes the press first, so that it is not left down if the move disables it.
    watched->event(event);
    // At position 3 of 8, Shift with Back gives -7, clamped to 0. An enabled arrow implies a Count
    // of at least 2, so the clamp's bounds are in order.
    if (const int distance = Distance(*static_cast<QMouseEvent*>(event), Count); distance > 0)
        Q_EMIT Moved(std::clamp(Position + (watched == Forward ? distance : -distance), 0, Count - 1));
    event->accept();
    return true;
}
