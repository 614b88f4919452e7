// Working the composer's real windows in a teacher's verbs.
#pragma once

#include "composer/Fixtures.h"
#include "composer/SetGrid.h"
#include "support/Gui.h"

namespace composer {

using TUse = std::function<void(QWidget& window)>;

// Presses the button and uses the modal window that it opens.
void Open(QWidget& window, const char* button, const TUse& use);

// In the window's StringGrid1.
void ClickCell(QWidget& window, int row, int column);
void DoubleClickCell(QWidget& window, int row, int column);
void OpenCell(QWidget& window, int row, int column, const TUse& use);
QStringList ColumnOf(QWidget& window, int column);
QStringList RowOf(QWidget& window, int row);

void AddRow(QWidget& control, const TTopicChoice& source);
// Filters the current row: `change` works the dialog, and "Готово" is pressed after it.
void Filter(QWidget& control, const TUse& change);

class TComposerTest : public TSampleTest
{
protected:
    void InControl(const TUse& use, const QString& group = {}, const QString& students = {});
};

} // namespace composer
