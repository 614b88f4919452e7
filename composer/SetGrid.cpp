/*
 * Shows the rows of a question set as texts, one line per filter. ShowRows turns each row into
 * cells through CellTexts, whose order must match the columns that the constructor lists.
 * FitColumnsInto narrows the three widest text columns to a given width. Dragging a row changes
 * nothing here: TakeBackMove undoes it and emits RowMoved, so that the owner of the rows can
 * reorder them.
 */
#include "composer/SetGrid.h"

#include "desktop/Widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <array>

namespace composer {
namespace {

// Indexed by the value of LinksMode, so the order has to follow that enumeration.
const QStringList LinksTexts = {u"Нет"_s, u"Связанные предметы"_s, u"Связанные темы"_s};
const QString FrameMark = u" - Кадр"_s;

QFont GridFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

QString Span(int low, int high)
{
    return u"%1 - %2"_s.arg(low).arg(high);
}

QStringList CellTexts(const TSetRow& row)
{
    const TRowFilter& filter = row.Filter;
    QString kinds;
    for (int kind = 0; kind < QuestionKindCount; ++kind) {
        if (filter.Kinds[kind])
            kinds += KindCaption(static_cast<QuestionKind>(kind)) + u"  "_s;
    }
    // The mark appears only for a loaded filter, even if Frame is set.
    const QString frameMark = row.FilterIsLoaded && filter.Frame ? FrameMark : QString();
    return {row.Source.SubjectName,
            row.Source.TopicName,
            kinds,
            Span(filter.DifficultyLow.Value, filter.DifficultyHigh.Value) + frameMark,
            Span(filter.CourseLow, filter.CourseHigh),
            Span(filter.TimeLow, filter.TimeHigh),
            LinksTexts.value(static_cast<int>(filter.Links)),
            QString::number(filter.MaxCount),
            row.Found ? QString::number(*row.Found) : QString()};
}

} // namespace

TSetGrid::TSetGrid()
    : TNumberedGrid("StringGrid1", GridFont(), {20, 22},
                    {{u"Предмет"_s, 249},
                     {u"Тема"_s, 359},
                     {u"Типы вопросов"_s, 210},
                     {u"Сложность"_s, 69},
                     {u"Курс"_s, 56},
                     {u"Время решения"_s, 96},
                     {u"Связи"_s, 134},
                     {u"Всего"_s, 64},
                     {u"Итого"_s, 64}})
{
    const auto makeRoom = [this](int column, const QString& text) {
        setColumnWidth(column, std::max(columnWidth(column), fontMetrics().horizontalAdvance(text + u"   "_s)));
    };
    // The longest text expected in this column, 11 - 44 with the mark, sets its least width.
    makeRoom(Difficulty, Span(11, 44) + FrameMark);
    makeRoom(Links, LinksTexts.at(static_cast<int>(LinksMode::Subjects)));
    // Replaces the single selection of the base class, so that neighbouring rows can be selected
    // together.
    setSelectionMode(ContiguousSelection);
    verticalHeader()->setSectionsMovable(true);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TSetGrid::TakeBackMove);
    ShowRows({});
}

// A cut text shows whole as a tip, so the names and the kinds give way before the counts leave the sight.
int TSetGrid::FitColumnsInto(int width)
{
    constexpr std::array Narrowed{Subject, Topic, Kinds};
    std::array<int, Narrowed.size()> least{};
    int wide = 0;
    int spare = 0;
    for (size_t i = 0; i < Narrowed.size(); ++i) {
        const int column = Narrowed[i];
        const int header = fontMetrics().horizontalAdvance(horizontalHeaderItem(column)->text() + u"   "_s);
        // A column already narrower than its header keeps its width as the minimum and is not
        // widened.
        least[i] = std::min(header, columnWidth(column));
        wide += columnWidth(column);
        spare += columnWidth(column) - least[i];
    }
    const int room = width - (horizontalHeader()->length() - wide);
    // Columns are only ever narrowed here, and a spare of 0 would lead to a division by zero.
    if (room < wide && spare > 0) {
        // Each column gives way in proportion to its spare. With widths 249, 359 and 210, minimums
        // 60, 50 and 100 and a room of 514, given is 304 of 608 spare, so they become 154, 204 and
        // 155. Rounding down never exceeds the room.
        const int given = std::max(room - (wide - spare), 0);
        for (size_t i = 0; i < Narrowed.size(); ++i) {
            const int column = Narrowed[i];
            setColumnWidth(column, least[i] + (columnWidth(column) - least[i]) * given / spare);
        }
    }
    return std::min(width, horizontalHeader()->length());
}

void TSetGrid::ShowRows(const std::vector<TSetRow>& rows)
{
    const int count = static_cast<int>(rows.size());
    const int current = currentRow();
    // An empty set still shows one row, blank and without a number.
    setRowCount(std::max(count, 1));
    QStringList numbers;
    for (int row = 0; row < rowCount(); ++row) {
        SetRowTexts(row, row < count ? CellTexts(rows[row]) : QStringList());
        numbers << (row < count ? QString::number(row + 1) : QString());
        // The column is too narrow for all six.
        item(row, Kinds)->setToolTip(item(row, Kinds)->text());
    }
    setVerticalHeaderLabels(numbers);
    // The current cell moves only if its row is gone: row 5 of a list cut to three becomes row 2,
    // and -1 becomes 0.
    if (current < 0 || current >= rowCount())
        setCurrentCell(std::clamp(current, 0, rowCount() - 1), Subject);
}

// Qt only rearranges the view. Here the set itself is rearranged, so that a row's place is always its number.
void TSetGrid::TakeBackMove(int row, int from, int to)
{
    // Moving the section back emits sectionMoved again. Dragging row 2 to place 5 arrives as (2,
    // 2, 5), and the way back as (2, 5, 2), where row equals to. Without this test the move would
    // be undone over and over.
    const bool isTakingBack = row == to;
    if (isTakingBack)
        return;
    verticalHeader()->moveSection(to, from);
    Q_EMIT RowMoved(from, to);
}

} // namespace composer
