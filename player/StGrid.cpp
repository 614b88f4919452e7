/*
 * Shows the results of an open test as a table that holds no copy of them: the model asks the test
 * for a row each time a cell is drawn, so a repaint is enough to show a changed answer. Present
 * points the model at the test, fits the rows to the font and decides whether the keys are shown.
 * Clear detaches the model again. A click on a row leaves the window as Picked, with the row
 * counted from zero.
 */
#include "player/StGrid.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "player/Look.h"
#include "player/rules/Scoring.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace player {
namespace {

// The order is shared with the headings and the values in data(), which are picked by index, and
// the colouring relies on the number and answer coming first.
enum GridColumn { NumberColumn, AnswerColumn, KeyColumn, SubjectColumn, TopicColumn, ColumnCount };

constexpr int NumberWidth = 30;
constexpr int FirstColumnWidth = 64;
constexpr int SpareWidth = 30; // for the frame and the scroll bar
constexpr int RowHeight = 14;
constexpr int FontPixels = 12;

// In the selected row a cell keeps its grade's colour, inverted.
class TCellPainter : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class must run first: it puts the colour from ForegroundRole into the palette's
        // Text, which is inverted below. Black text turns white; the flipped alpha bits do no
        // harm, as QColor ignores them in a QRgb.
        QStyledItemDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Highlight, Colors::Navy);
        option->palette.setColor(QPalette::HighlightedText, QColor(~option->palette.color(QPalette::Text).rgb()));
    }
};

} // namespace

class TFormGrid::TModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Follow(const TOpenTest* test)
    {
        // Presenting the same test again skips the reset, which would drop the selected row.
        if (test == Test)
            return;
        beginResetModel();
        Test = test;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // Without a test there are no rows, so data() is not asked for a cell and can use Test
        // unchecked. A valid parent is a cell, and cells have no children.
        return Test && !parent.isValid() ? Test->ResultCount() : 0;
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList headings = {u"N"_s, u"Ответ"_s, u"Правильный"_s, u"Предмет"_s, u"Тема"_s};
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? headings.value(section) : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ForegroundRole))
            return {};
        const TResult result = Test->Result(index.row());
        if (role == Qt::DisplayRole) {
            return QStringList{QString::number(index.row() + 1), result.Answer, result.Key, result.Subject,
                               result.Topic}
                .value(index.column());
        }
        // Only the number and the answer carry the grade's colour. An unknown grade stays black,
        // and any grade other than Right is red.
        if (index.column() > AnswerColumn || result.Mark == Grade::Unknown)
            return QColor(Qt::black);
        return result.Mark == Grade::Right ? Colors::Green : Colors::Red;
    }

private:
    const TOpenTest* Test = nullptr;
};

TFormGrid::TFormGrid(QWidget* parent) : QWidget(parent), Model(new TModel(this)), Grid(Named<QTableView>("StringGrid1"))
{
    setObjectName(u"FormGrid"_s);
    setWindowTitle(u"Результаты"_s);
    setLayout(Column({Grid}));
    layout()->setContentsMargins({});

    QFont font = Grid->font();
    font.setPixelSize(FontPixels);
    Grid->setFont(font);
    Grid->setModel(Model);
    Grid->setItemDelegate(new TCellPainter(Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setFocusPolicy(Qt::ClickFocus);
    Grid->setWordWrap(false);
    ShowCutTextsAsTips(Grid);
    Grid->verticalHeader()->hide();
    // A style's own minimum may be taller than RowHeight and would keep the rows from being that
    // low.
    Grid->verticalHeader()->setMinimumSectionSize(RowHeight);

    QHeaderView& header = *Grid->horizontalHeader();
    header.setHighlightSections(false);
    header.setSectionsClickable(false);
    header.setMinimumSectionSize(NumberWidth);
    header.resizeSection(NumberColumn, NumberWidth);
    // Every column after the number starts equally wide, with room for the key column's heading.
    for (int column = AnswerColumn; column < ColumnCount; ++column)
        header.resizeSection(column, std::max(FirstColumnWidth, header.sectionSizeHint(KeyColumn)));
    // With four columns of 64 the header is 30 + 256 = 286 long, and 316 with the spare, so 373
    // wins. Columns of 90 need 420 and widen the window.
    MakeFloating(this, {std::max(373, header.length() + SpareWidth), 146});

    connect(Grid, &QTableView::clicked, this, [this](const QModelIndex& index) { Q_EMIT Picked(index.row()); });
}

void TFormGrid::Present(TOpenTest& test, const QFont& textFont)
{
    QFont font = Grid->font();
    // Only the family follows the question text; the size stays at FontPixels. The row height is
    // then measured anew, since another family may be taller.
    font.setFamilies(textFont.families());
    Grid->setFont(font);
    Grid->verticalHeader()->setDefaultSectionSize(std::max(RowHeight, Grid->fontMetrics().height()));
    Model->Follow(&test);

    // The question on display tells whether the test has keys to show.
    if (const TAttempt* attempt = test.Attempt()) {
        const TQuestion& question = attempt->Question();
        // Other kinds of question, or no attempt at all, leave the key column as it stands.
        if (question.Kind == QuestionKind::Open || question.Kind == QuestionKind::Closed) {
            Grid->setColumnHidden(KeyColumn, !HasCheckableKey(question));
            // WidenColumns passes over a hidden column, so one that comes back takes the width its
            // neighbour has now.
            if (HasCheckableKey(question))
                Grid->setColumnWidth(KeyColumn, Grid->columnWidth(AnswerColumn));
        }
    }
    show();
    raise();
}

void TFormGrid::Clear()
{
    hide();
    Model->Follow(nullptr);
    // The next test starts with the key column visible, even if its first question does not settle
    // the matter.
    Grid->showColumn(KeyColumn);
}

void TFormGrid::resizeEvent(QResizeEvent*)
{
    WidenColumns();
}

void TFormGrid::WidenColumns()
{
    // Both sums are taken before the loop, so that all columns grow by the same factor. A hidden
    // column adds nothing to the header's length. With four columns of 64 in a window 580 wide,
    // used is 256 and room is 580 - 30 - 30 = 520, so each becomes 64 * 520 / 256 = 130. Columns
    // are never narrowed here: when room is not larger than used, they keep their widths.
    const int used = Grid->horizontalHeader()->length() - Grid->columnWidth(NumberColumn);
    const int room = width() - Grid->columnWidth(NumberColumn) - SpareWidth;
    for (int column = AnswerColumn; column < ColumnCount && room > used; ++column) {
        if (!Grid->isColumnHidden(column))
            Grid->setColumnWidth(column, Grid->columnWidth(column) * room / used);
    }
}

} // namespace player
