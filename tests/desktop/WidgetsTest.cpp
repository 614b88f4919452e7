/*
 * Sends tooltip events to table cells and checks that a text cut off by its column is offered
 * whole as a tip, while one that fits gets none.
 */
#include "desktop/Widgets.h"
#include "support/Gui.h"

#include <QHelpEvent>
#include <QTableWidget>
#include <QToolTip>

namespace {

TEST(CutTexts, AreShownWholeAsTipsAndWholeOnesAreNot)
{
    QTableWidget grid(1, 2);
    const QString answer = u"Работа, совершённая силой за единицу времени, <i>мощность</i>"_s;
    grid.setItem(0, 0, new QTableWidgetItem(u"5"_s));
    grid.setItem(0, 1, new QTableWidgetItem(answer));
    grid.setColumnWidth(1, 80);
    ShowCutTextsAsTips(&grid);
    grid.show();

    for (const auto& [column, tip] : {std::pair(0, QString()), {1, answer}}) {
        const QPoint point = grid.visualRect(grid.model()->index(0, column)).center();
        QHelpEvent help(QEvent::ToolTip, point, grid.viewport()->mapToGlobal(point));
        QApplication::sendEvent(grid.viewport(), &help);
        // The answer holds literal <i> marks. Reading the tip back as HTML gives the same text
        // only if they were escaped.
        EXPECT_EQ(QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString(),
                  tip)
            << column;
    }
}

} // namespace
