/*
 * Draws the rows through its own delegate and turns mouse and keyboard input into signals. A click
 * or a key first moves the current row and then reports it, so a receiver can already ask for
 * CurrentText. The last pointer position is remembered, so that scrolling under a resting pointer
 * also reports the row it is over. What is blue depends on the mode: the current row, or rows
 * marked from outside through SetMarked.
 */
#include "player/AnswerList.h"

#include "desktop/Widgets.h"
#include "player/Look.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace player {
namespace {

// SetMarked stores the mark in the item under this role, and the painter reads it from there.
constexpr int MarkRole = Qt::UserRole;
constexpr int RowPadding = 11;
constexpr int TextIndent = 4;
constexpr int MaxColumnWidth = 1 << 20;

} // namespace

class TAnswerList::TRowPainter : public QAbstractItemDelegate
{
public:
    explicit TRowPainter(TAnswerList& list) : QAbstractItemDelegate(&list), List(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The full text width, with the indent on both sides, lets the view scroll sideways to the
        // end of a long row.
        const int textWidth = option.fontMetrics.horizontalAdvance(index.data().toString()) + 2 * TextIndent;
        return {textWidth, std::max(List.FontHeight() + RowPadding, option.fontMetrics.height())};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool marks = List.Highlighted == Highlight::Marks;
        // A row that was never marked has no value under the role, which reads as false. In the
        // other mode the blue goes away while the list is disabled or not markable.
        const bool blue = marks ? index.data(MarkRole).toBool()
                                : List.Markable && List.isEnabled() && index.row() == List.currentRow();
        painter->save();
        painter->fillRect(option.rect, blue ? QColor(Qt::blue) : Lime);
        painter->setFont(option.font);
        painter->setPen(blue ? Qt::white : Qt::black);
        painter->drawText(option.rect.adjusted(TextIndent, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
        painter->setPen(Lime.darker(130));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        // In Marks mode blue doesn't tell the current row, so a red frame does while the list has
        // the focus.
        if (marks && option.state.testFlag(QStyle::State_HasFocus)) {
            painter->setPen(QPen(Colors::Red, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // Drawn one pixel inside, so the two-pixel line isn't painted over the neighbouring
            // rows.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

private:
    const TAnswerList& List;
};

TAnswerList::TAnswerList(const char* name, Highlight highlight) : Highlighted(highlight)
{
    setObjectName(QLatin1StringView(name));
    // The view doesn't own its delegate; the painter is made a child of the list and goes with it.
    setItemDelegate(new TRowPainter(*this));
    // Otherwise moves would arrive only while a button is held, and there would be no hovering.
    setMouseTracking(true);
    setMinimumSize(40, 40);
    setHorizontalScrollMode(ScrollPerPixel);
    SetBackground(this, Lime);
    SetSidewaysStep();
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &TAnswerList::FollowPointer);
}

void TAnswerList::SetRows(const QStringList& rows)
{
    SetItems(this, rows);
    SelectItem(this, 0);
    horizontalScrollBar()->setValue(0);
    // Counted in characters, not pixels; ColumnWidth makes a width of it.
    LongestRow = 0;
    for (const QString& row : rows)
        LongestRow = std::max(LongestRow, row.size());
}

// The row must exist, as item() gives null for one that doesn't.
void TAnswerList::SetMarked(int row, bool marked)
{
    item(row)->setData(MarkRole, marked);
}

void TAnswerList::SetMarkable(bool markable)
{
    // Just the painting depends on the flag, so a repaint on a real change is enough; clicks and
    // keys are reported either way.
    if (std::exchange(Markable, markable) != markable)
        viewport()->update();
}

bool TAnswerList::IsCut(int row) const
{
    const QListWidgetItem* shown = item(row);
    // Once the list is scrolled sideways, the start of each row is out of sight, so even a short
    // one counts as cut. Unscrolled, a text of 300 pixels needs 308 and is cut in a viewport of
    // 300.
    return shown && (horizontalScrollBar()->value() > 0 ||
                     fontMetrics().horizontalAdvance(shown->text()) + 2 * TextIndent > viewport()->width());
}

int TAnswerList::WholeWidth() const
{
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, fontMetrics().horizontalAdvance(item(row)->text()));
    // The difference of the widths is what frame and scroll bar take. A text of 300 in a list of
    // 220 with a viewport of 200 gives 300 + 8 + 20 = 328.
    return widest + 2 * TextIndent + width() - viewport()->width();
}

QString TAnswerList::CurrentText() const
{
    return currentItem() ? currentItem()->text() : QString();
}

int TAnswerList::FontHeight() const
{
    return fontInfo().pixelSize();
}

int TAnswerList::ColumnWidth() const
{
    // An estimate of 0.7 font heights a character, with one to spare: 19 characters at 16 pixels
    // give 20 * 16 * 7 / 10 = 224. The limit is applied before the cast, so the result fits an
    // int.
    return static_cast<int>(std::min<qsizetype>((LongestRow + 1) * FontHeight() * 7 / 10, MaxColumnWidth));
}

// The base class isn't called, so the view's own selecting and dragging stay out, and PickRow
// alone moves the current row.
void TAnswerList::mousePressEvent(QMouseEvent* event)
{
    if (const int row = PickRow(*event); row >= 0)
        Q_EMIT Clicked(row);
}

void TAnswerList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const int row = PickRow(*event); row >= 0)
        Q_EMIT DoubleClicked(row);
}

// Dragging must not move the current row away from the one that was clicked.
void TAnswerList::mouseMoveEvent(QMouseEvent* event)
{
    Pointer = event->position().toPoint();
    FollowPointer();
}

void TAnswerList::leaveEvent(QEvent*)
{
    // Forgotten first, so that later scrolling reports no row for a pointer that has left.
    Pointer.reset();
    Q_EMIT Hovered(-1);
}

// The order of the branches matters: Enter and the sideways keys are taken before the base class
// could act on them. A key that types text and isn't Enter ends here without effect, the space bar
// included.
void TAnswerList::keyPressEvent(QKeyEvent* event)
{
    const bool marks = Highlighted == Highlight::Marks;
    const int before = currentRow();
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (IsEnter(event)) {
        Q_EMIT EnterPressed();
    } else if (sideways && Neighbour && Neighbour->isVisible() && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        Q_EMIT SidewaysPressed();
    } else if (sideways) {
        horizontalScrollBar()->triggerAction(event->key() == Qt::Key_Left ? QScrollBar::SliderSingleStepSub
                                                                          : QScrollBar::SliderSingleStepAdd);
    } else if (marks && event->key() == Qt::Key_Down && before == count() - 1) {
        Q_EMIT DownPressedAtEnd();
    } else if (event->text().isEmpty()) { // a stray letter must not jump to a row, and so answer with it
        QListWidget::keyPressEvent(event);
        // Up on the first row changes nothing and so reports nothing.
        if (currentRow() != before)
            Q_EMIT MovedByKey();
    }
}

void TAnswerList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // The step is measured in letters, so it has to follow the font.
    if (event->type() == QEvent::FontChange)
        SetSidewaysStep();
}

int TAnswerList::PickRow(const QMouseEvent& event)
{
    // Another button, or a place below the last row, gives -1, and the current row stays.
    const int row = event.button() == Qt::LeftButton ? indexAt(event.position().toPoint()).row() : -1;
    if (row >= 0)
        SelectItem(this, row);
    return row;
}

// A few letters wide: the view would take the width of the widest row as its step.
void TAnswerList::SetSidewaysStep()
{
    horizontalScrollBar()->setSingleStep(4 * fontMetrics().averageCharWidth());
}

// The wheel and the scroll bars move the rows under a pointer that stands still.
void TAnswerList::FollowPointer()
{
    // A pointer over the empty part gives an invalid index, whose row is the -1 that Hovered
    // promises.
    if (Pointer)
        Q_EMIT Hovered(indexAt(*Pointer).row());
}

} // namespace player
