// The player's colours, and small helpers that its panels and windows share.
#pragma once

#include <QColor>
#include <QSize>

class QWidget;

namespace player {

inline constexpr QColor Aqua(0, 255, 255);
inline constexpr QColor Lime(0, 255, 0);
inline constexpr QColor Olive(128, 128, 0);

// Of the main window, as it starts.
inline constexpr QSize StartSize(641, 486);

// Fills a panel, a list or a text box with the colour, enabled or not.
void SetBackground(QWidget* widget, QColor color);
void CenterOnScreen(QWidget* window);
// Makes it a window that stays above its parent, centred on the screen.
void MakeFloating(QWidget* window, QSize size);

} // namespace player
