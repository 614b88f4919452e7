/*
 * Sets the colours, window type and position of widgets handed in by the panels and windows.
 */
#include "player/Look.h"

#include "desktop/Widgets.h"

#include <QScreen>

namespace player {

void SetBackground(QWidget* widget, QColor color)
{
    QPalette palette;
    // Focus tells the two sorts apart: lists and text boxes accept it and paint their background
    // from Base.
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

} // namespace player
