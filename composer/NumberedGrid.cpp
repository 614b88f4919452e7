/*
 * Sets up a table whose vertical header serves as the number column, and fills its rows with
 * texts. The cells get their items only when SetRowTexts first writes to them, so a row that was
 * never filled has none.
 */
#include "composer/NumberedGrid.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QHeaderView>

namespace composer {

TNumberedGrid::TNumberedGrid(const char* name, const QFont& font, QSize numberCell, const std::vector<TColumn>& columns)
    : QTableWidget(0, static_cast<int>(columns.size()))
{
    setObjectName(QLatin1StringView(name));
    setFont(font);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    ShowCutTextsAsTips(this);

    horizontalHeader()->setFont(font);
    horizontalHeader()->setSectionsClickable(false);
    for (int column = 0; column < columnCount(); ++column) {
        setHorizontalHeaderItem(column, new QTableWidgetItem(columns[column].Header));
        setColumnWidth(column, std::max(columns[column].Width, horizontalHeader()->sectionSizeHint(column)));
    }
    verticalHeader()->setFont(font);
    verticalHeader()->setMinimumWidth(numberCell.width());
    // Keeps the user from dragging rows to another height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(std::max(numberCell.height(), fontMetrics().height()));

    // Qt has no call for the table's corner, so its button is found by type and given a label.
    // Without the mouse attribute a click there would select the whole table.
    if (auto* corner = findChild<QAbstractButton*>()) {
        QLabel* header = Label(u"№"_s);
        header->setAlignment(Qt::AlignCenter);
        corner->setAttribute(Qt::WA_TransparentForMouseEvents);
        corner->setLayout(Row({header}));
        corner->layout()->setContentsMargins({});
    }
}

void TNumberedGrid::SetRowTexts(int row, const QStringList& texts)
{
    for (int column = 0; column < columnCount(); ++column) {
        // A new cell holds a null item. The table owns the one set here, and later calls only
        // change its text.
        if (!item(row, column))
            setItem(row, column, new QTableWidgetItem);
        item(row, column)->setText(texts.value(column));
    }
}

} // namespace composer
