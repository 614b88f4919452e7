/*
 * Draws a scrollable list row by row and turns keys and clicks into moves and state changes. Two
 * positions are kept: GridRow follows the moves, while Highlighted is the current item and passes
 * over disabled rows where it can, unless SelectDisabled is set. Input handlers move GridRow
 * first, which emits OnClick, and then set Highlighted. The scroll bar counts rows, not pixels,
 * and drawing and hit tests combine its value with RowHeight. Changes of Strings come back through
 * the callbacks set in the constructor.
 */
#include "controls/ChkList.h"

#include "controls/CheckGlyph.h"
#include "desktop/Widgets.h"

#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr QSize InitialSize(121, 97);

// coCheckUncheckGray runs unchecked, grayed, checked, unchecked; coCheckGrayUncheck runs
// unchecked, checked, grayed, unchecked. Any other order switches between unchecked and checked,
// and takes a grayed item to unchecked.
TCheckState NextState(TCheckState state, TCheckOrder order)
{
    switch (state) {
    case csUnchecked:
        return order == coCheckUncheckGray ? csGrayed : csChecked;
    case csChecked:
        return order == coCheckGrayUncheck ? csGrayed : csUnchecked;
    default:
        return order == coCheckUncheckGray ? csChecked : csUnchecked;
    }
}

} // namespace

TCheckListBox::TCheckListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UpdateItemHeight();
    UpdateFrame();
    resize(InitialSize);
    Strings.OnItemsChanged = [this] { SyncRowCount(); };
    Strings.OnChanged = [this] { UpdateScrollRange(); };
}

void TCheckListBox::SetItems(const QStringList& texts)
{
    Strings.Assign(texts);
    // An empty list raises no OnItemsChanged, so the rows are synchronised here too.
    SyncRowCount();
}

void TCheckListBox::SetPlainItems(QStringList texts)
{
    // Text with "|" would be taken for an item string, so a similar character replaces it and is
    // what Strings then returns.
    SetItems(texts.replaceInStrings(u"|", u"\u2223"));
}

QList<int> TCheckListBox::CheckedPositions() const
{
    QList<int> positions;
    for (int i = 0; i < Strings.Count(); ++i) {
        if (ItemState(i) == csChecked)
            positions << i;
    }
    return positions;
}

QRect TCheckListBox::ItemRect(int index) const
{
    return {0, (index - verticalScrollBar()->value()) * RowHeight, viewport()->width(), RowHeight};
}

void TCheckListBox::SetBorderStyle(TBorderStyle style)
{
    Border = style;
    UpdateFrame();
}

void TCheckListBox::SetCtl3D(bool on)
{
    SunkenBorder = on;
    UpdateFrame();
}

QColor TCheckListBox::Color() const
{
    // The active group keeps the background the same when the window becomes inactive.
    return Background.value_or(palette().color(QPalette::Active, QPalette::Base));
}

void TCheckListBox::SetColor(const QColor& color)
{
    SetLook(Background, std::optional(color));
}

void TCheckListBox::SetIntegralHeight(bool on)
{
    WholeRows = on;
    AdjustIntegralHeight();
}

QSize TCheckListBox::sizeHint() const
{
    return InitialSize;
}

void TCheckListBox::UpdateFrame()
{
    setFrameStyle(Border == bsNone ? int{NoFrame} : SunkenBorder ? int{WinPanel} | Sunken : int{Box} | Plain);
}

void TCheckListBox::UpdateItemHeight()
{
    // pointSizeF is not positive for a font sized in pixels. A 9-point font at 96 dpi gives 12
    // pixels and a row of 14 + 3 = 17.
    const qreal points = font().pointSizeF();
    const int pixels = points > 0 ? qRound(points * logicalDpiY() / 72) : font().pixelSize();
    RowHeight = std::max(TCheckGlyph::Size, qRound(pixels * 1.2) + 3);
}

void TCheckListBox::AdjustIntegralHeight()
{
    if (!WholeRows)
        return;
    const int frame = 2 * frameWidth();
    // Rows are counted from the full height, so the widget can grow: with rows of 17 and a frame
    // of 4, a height of 87 gives 5 rows and 89. If the parent has no room for that, 4 rows and 72
    // remain.
    int rows = height() / RowHeight;
    // The frame comes on top of the rows, and the parent would cut it off.
    if (!isWindow() && y() + rows * RowHeight + frame > std::max(parentWidget()->height(), y() + height()))
        --rows;
    resize(width(), std::max(rows, 1) * RowHeight + frame);
}

void TCheckListBox::UpdateScrollRange()
{
    verticalScrollBar()->setPageStep(VisibleRows());
    verticalScrollBar()->setRange(0, std::max(Strings.Count() - VisibleRows(), 0));
    viewport()->update();
}

void TCheckListBox::SyncRowCount()
{
    // After an insertion or deletion the old index may mean another item, so the highlight is
    // dropped.
    Highlighted = -1;
    GridRow = std::clamp(GridRow, 0, std::max(Strings.Count() - 1, 0));
}

int TCheckListBox::VisibleRows() const
{
    return std::max(viewport()->height() / RowHeight, 1);
}

void TCheckListBox::ScrollTo(int row)
{
    // This scrolls no further than needed: with 4 visible rows and row 0 on top, row 6 gives the
    // bounds 3 and 6, hence 3.
    verticalScrollBar()->setValue(std::clamp(verticalScrollBar()->value(), row - VisibleRows() + 1, row));
}

void TCheckListBox::SetGridRow(int row)
{
    GridRow = std::clamp(row, 0, std::max(Strings.Count() - 1, 0));
    ScrollTo(GridRow);
    Q_EMIT OnClick();
}

bool TCheckListBox::MoveGridRow(int key)
{
    // End adds the whole count and relies on SetGridRow to clamp it to the last row.
    const QHash<int, int> distances{{Qt::Key_Up, -1},
                                    {Qt::Key_Down, 1},
                                    {Qt::Key_PageUp, -VisibleRows()},
                                    {Qt::Key_PageDown, VisibleRows()},
                                    {Qt::Key_Home, -GridRow},
                                    {Qt::Key_End, Strings.Count()}};
    if (!distances.contains(key))
        return false;
    SetGridRow(GridRow + distances[key]);
    return true;
}

// Walks from `from` to `end`, which is left out.
int TCheckListBox::FirstSelectable(int from, int end, int fallback) const
{
    // The direction follows from which bound is larger. The fallback is returned when no row
    // qualifies or the range is empty.
    for (int i = from; i != end; i += from < end ? 1 : -1) {
        if (SelectDisabled || ItemEnabled(i))
            return i;
    }
    return fallback;
}

int TCheckListBox::KeyTarget(int key) const
{
    const int last = Strings.Count() - 1;
    const int current = std::min(Highlighted, last);
    // The search runs from the top towards the current row: with row 4 current and rows 0 and 1
    // disabled, Home gives 2. Down without a highlight starts at the top in the same way.
    if (key == Qt::Key_Home || (key == Qt::Key_Down && current < 0)) {
        const int end = current < 0 ? last : current;
        return FirstSelectable(0, end, end);
    }
    if (key == Qt::Key_End) {
        const int end = std::max(current, 0);
        return FirstSelectable(last, end, end);
    }
    if (key == Qt::Key_Up && current > 0)
        return FirstSelectable(current - 1, -1, current);
    if (key == Qt::Key_Down)
        return FirstSelectable(current + 1, last + 1, current);
    // Page keys end here: they move GridRow and the view but leave the highlight.
    return current;
}

void TCheckListBox::SetCurrentItem(int index)
{
    SetLook(Highlighted, Strings.Count() > 0 ? index : -1);
}

void TCheckListBox::ToggleItemState(int index)
{
    if (index < 0 || index >= Strings.Count() || !ItemEnabled(index))
        return;
    // OnStateChange comes while the old state is still stored, OnStateChanged once the new one is
    // set.
    TCheckState state = NextState(ItemState(index), CheckOrder);
    Q_EMIT OnStateChange(index, state);
    if (index >= Strings.Count()) // the handler has removed it
        return;
    SetItemState(index, state);
    Q_EMIT OnStateChanged(index, state);
}

void TCheckListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        ToggleItemState(Highlighted);
    } else if (!MoveGridRow(event->key())) {
        event->ignore();
    } else if (Strings.Count() > 0) {
        const int target = KeyTarget(event->key());
        if (target != Highlighted)
            ScrollTo(target);
        SetCurrentItem(target);
    }
}

void TCheckListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int pressed = verticalScrollBar()->value() + point.y() / RowHeight;
    if (event->button() == Qt::LeftButton && pressed < Strings.Count())
        SetGridRow(pressed);
    if (!SelectDisabled && !ItemEnabled(GridRow))
        return;
    SetCurrentItem(GridRow);
    // The box takes a square of RowHeight at the left edge. With cmDoubleClick a single press
    // there toggles nothing.
    if (point.x() <= RowHeight && CheckMode != cmDoubleClick)
        ToggleItemState(GridRow);
}

void TCheckListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // In cmCheckboxClick the second click counts as another press, so it toggles at the box alone.
    // In other modes a left double click toggles the row wherever it lands, provided that row is
    // the highlighted one.
    if (event->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
    // Qt sends this in place of the second press.
    if (event->button() != Qt::LeftButton || CheckMode == cmCheckboxClick)
        mousePressEvent(event);
    else if (Highlighted == GridRow)
        ToggleItemState(Highlighted);
}

void TCheckListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The height may change here, so the scroll range is computed afterwards.
    AdjustIntegralHeight();
    UpdateScrollRange();
}

void TCheckListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateItemHeight();
        AdjustIntegralHeight();
        UpdateScrollRange();
    }
}

void TCheckListBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.fillRect(viewport()->rect(), Color());
    const int top = verticalScrollBar()->value();
    // VisibleRows counts whole rows; the extra one is the row cut off at the bottom.
    for (int row = top; row < std::min(top + VisibleRows() + 1, Strings.Count()); ++row)
        DrawCell(painter, row);

    if (hasFocus() && FocusShown) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        // Without a highlight the focus frame goes to row 0. drawRect paints one pixel beyond the
        // width and height, hence the -1.
        painter.drawRect(ItemRect(std::max(Highlighted, 0)).adjusted(0, 0, -1, -1));
    }
}

bool TCheckListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = verticalScrollBar()->value() + help->pos().y() / RowHeight;
        if (row < Strings.Count() &&
            fontMetrics().horizontalAdvance(Strings.Get(row)) > viewport()->width() - RowHeight) {
            ShowTextTip(help->globalPos(), Strings.Get(row), viewport(), ItemRect(row));
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TCheckListBox::DrawCell(QPainter& painter, int row)
{
    QPalette colors = palette();
    colors.setCurrentColorGroup(QPalette::Active);
    const QRect cell = ItemRect(row);
    if (row == Highlighted)
        painter.fillRect(cell, colors.highlight());

    // Centres the box in the row's height: a row of 17 leaves a margin of 2.
    const int margin = (RowHeight - TCheckGlyph::Size) / 2;
    const TCheckGlyph glyph{ItemState(row), MarkStyle != csWin31, SunkenBoxes, GrayMark};
    glyph.Draw(painter, cell.topLeft() + QPoint(margin, margin), colors);

    const auto normal = row == Highlighted ? QPalette::HighlightedText : QPalette::Text;
    // A disabled row's text is dark even when the row is highlighted.
    painter.setPen(colors.color(isEnabled() && ItemEnabled(row) ? normal : QPalette::Dark));
    painter.drawText(cell.adjusted(RowHeight, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, Strings.Get(row));
}
