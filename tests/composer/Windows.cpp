/*
 * Works the composer's windows as a user does, with clicks on named widgets and on cells of a
 * grid. A call that opens a modal window does not return until that window closes, so it goes to
 * InModal as the first callable and the steps inside the window as the second. AddRow and Filter
 * are such steps, built on Open and ended by OKBtn.
 */
#include "composer/Windows.h"

#include "composer/Ctrlmain.h"

namespace composer {
namespace {

QTableWidget& GridOf(QWidget& window)
{
    return Find<QTableWidget>(window, "StringGrid1");
}

QPoint CentreOfCell(QTableWidget& grid, int row, int column)
{
    const QModelIndex cell = grid.model()->index(row, column);
    // visualRect() is in viewport coordinates, so a cell scrolled out of view would give a point
    // outside the viewport, and the click would miss it.
    grid.scrollTo(cell);
    return grid.visualRect(cell).center();
}

} // namespace

void Open(QWidget& window, const char* button, const TUse& use)
{
    InModal([&] { Click(window, button); }, use);
}

void ClickCell(QWidget& window, int row, int column)
{
    QTableWidget& grid = GridOf(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOfCell(grid, row, column));
}

void DoubleClickCell(QWidget& window, int row, int column)
{
    ClickCell(window, row, column);
    QTableWidget& grid = GridOf(window);
    // The cell's place is worked out again, since the first click may have scrolled the grid.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CentreOfCell(grid, row, column));
}

void OpenCell(QWidget& window, int row, int column, const TUse& use)
{
    InModal([&] { DoubleClickCell(window, row, column); }, use);
}

QStringList ColumnOf(QWidget& window, int column)
{
    QStringList texts;
    for (int row = 0; row < GridOf(window).rowCount(); ++row)
        texts << RowOf(window, row).at(column);
    return texts;
}

QStringList RowOf(QWidget& window, int row)
{
    const QTableWidget& grid = GridOf(window);
    QStringList texts;
    // Read through the model: QTableWidget::item() is null for a cell that was never filled, while
    // an index gives an empty text, so the list has one entry for each column.
    for (int column = 0; column < grid.columnCount(); ++column)
        texts << grid.model()->index(row, column).data().toString();
    return texts;
}

void AddRow(QWidget& control, const TTopicChoice& source)
{
    Open(control, "BtnAdd", [&](QWidget& dialog) {
        Choose(dialog, "ComboBox1", source.SubjectName);
        ClickItem(dialog, "ListBox1", source.Topic);
        Click(dialog, "OKBtn");
    });
}

void Filter(QWidget& control, const TUse& change)
{
    // `change` has to leave the dialog open, as OKBtn is still to be pressed in it.
    Open(control, "BtnFilter", [&](QWidget& dialog) {
        change(dialog);
        Click(dialog, "OKBtn");
    });
}

void TComposerTest::InControl(const TUse& use, const QString& group, const QString& students)
{
    InModal([&] { RunControl(Context, group, students); }, use);
}

} // namespace composer
