#include "player/Look.h"

#include "desktop/Widgets.h"

#include <QKeyEvent>
#include <QScreen>

namespace player {

void SetBackground(QWidget* widget, QColor color)
{
    QPalette palette;
    palette.setColor(widget->focusPolicy() == Qt::NoFocus ? QPalette::Window : QPalette::Base, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void CenterOnScreen(QWidget* window)
{
    window->move(window->screen()->availableGeometry().center() - window->rect().center());
}

void MakeFloating(QWidget* window, QSize size)
{
    window->setWindowFlags(Qt::Tool);
    UseLightPalette(window);
    window->resize(size);
    CenterOnScreen(window);
}

bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsFreshEnter(const QEvent* event)
{
    return IsEnter(event) && !static_cast<const QKeyEvent*>(event)->isAutoRepeat();
}

} // namespace player
