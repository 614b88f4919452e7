/*
 * Shows the rows of a choice or matching question with three buttons below, and turns clicks and
 * keys into signals without changing the attempt itself. Present fills the lists for a question;
 * Refresh then copies marks and locks from the attempt by row number, so it needs the rows of that
 * same question. Width is settled in two steps: PreferredWidth says how wide the panel would like
 * to be, and SplitLists divides the width it really gets.
 */
#include "player/ChoicePanel.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "player/Look.h"

#include <QKeyEvent>

namespace player {
namespace {

constexpr int ChoiceWidth = 210;
constexpr int MatchingWidth = 280;
constexpr int ListMargins = 8;

// The left list's part of `both` pixels, where the columns would take `columns` and the rows are `rows` wide. Each list
// gets its share by its column, but never less than its rows or a third of both, whichever is less.
int LeftListWidth(int both, std::pair<int, int> columns, std::pair<int, int> rows)
{
    const auto [left, right] = columns;
    // The product is taken in 64 bits so that it cannot overflow, and columns without any width
    // split the room in half. With 300 pixels, columns of 40 and 260 and rows of 80 and 250, the
    // share is 40, the least widths are 80 and 100, and the left list gets 80.
    const int share = left + right > 0 ? static_cast<int>(qint64{both} * left / (left + right)) : both / 2;
    const int leastLeft = std::min(rows.first, both / 3);
    const int leastRight = std::min(rows.second, both / 3);
    // std::clamp is undefined if its upper bound is below its lower one, which the inner max rules
    // out.
    return std::clamp(share, leastLeft, std::max(both - leastRight, leastLeft));
}

} // namespace

TChoicePanel::TChoicePanel()
    : Caption(Bold(Label("Panel10"))), LeftList(new TAnswerList("StringGrid1", TAnswerList::Highlight::Marks)),
      RightList(new TAnswerList("StringGrid3", TAnswerList::Highlight::Marks)),
      PlusBtn(Button("PlusBtn", u"Добавить"_s, u"Добавить вариант ответа"_s)),
      AddBtn(Button("AddBtn", u"Готово"_s, u"Принять варианты ответа"_s)),
      ClrBtn(Button("ClrBtn", u"Очистить"_s, u"Удалить введенные варианты ответа"_s)),
      Lists(Row({LeftList, RightList})), UpperButtons(Row({PlusBtn, AddBtn}))
{
    setObjectName(u"Panel9"_s);
    Caption->setAlignment(Qt::AlignHCenter);
    setLayout(Column({Caption, Grow(Lists), UpperButtons, ClrBtn}));
    layout()->setContentsMargins(2, 2, 2, 2);
    layout()->setSpacing(3);

    Connect(LeftList, Side::Left, RightList);
    Connect(RightList, Side::Right, LeftList);
    connect(PlusBtn, &QPushButton::clicked, this, &TChoicePanel::AddClicked);
    connect(AddBtn, &QPushButton::clicked, this, &TChoicePanel::DoneClicked);
    connect(ClrBtn, &QPushButton::clicked, this, &TChoicePanel::ClearClicked);
    for (QPushButton* button : {PlusBtn, AddBtn, ClrBtn})
        button->installEventFilter(this);
}

void TChoicePanel::Present(const TQuestion& question, bool onPicture)
{
    Caption->setText(KindCaption(question.Kind));
    LeftList->SetRows(ItemTexts(question, Side::Left));
    RightList->SetRows(ItemTexts(question, Side::Right));
    LeftList->setVisible(!onPicture);
    RightList->setVisible(!onPicture && question.Kind == QuestionKind::Matching);
    UpperButtons->setDirection(onPicture ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // New rows change the widths wanted even where the panel keeps its size and gets no resize
    // event.
    SplitLists();
}

void TChoicePanel::Refresh(const TAttempt& attempt, bool canMark)
{
    for (const auto& [list, side] : {std::pair(LeftList, Side::Left), std::pair(RightList, Side::Right)}) {
        list->SetMarkable(canMark);
        for (int row = 0; row < list->count(); ++row)
            list->SetMarked(row, attempt.IsMarked({side, row}));
    }
    PlusBtn->setEnabled(canMark);
    ClrBtn->setEnabled(canMark);
    // This depends on the lock alone, so an answer can still be finished while marking is off.
    AddBtn->setEnabled(!attempt.IsLocked());
}

void TChoicePanel::SetListFont(const QFont& font)
{
    LeftList->setFont(font);
    RightList->setFont(font);
}

int TChoicePanel::PreferredWidth(int extra) const
{
    // isHidden tells what Present has set even before the panel itself is on screen, when
    // isVisible would be false for every child.
    if (LeftList->isHidden())
        return minimumSizeHint().width();
    const int snug = ColumnsWidth() + ListMargins;
    const int start = RightList->isHidden() ? ChoiceWidth
                      : snug > ChoiceWidth  ? std::min(snug, MatchingWidth)
                                            : MatchingWidth;
    // The extra room is taken only up to the width at which no row is cut. From a start of 210
    // with 100 extra, rows needing 260 give 260, and rows needing 180 leave it at 210.
    return std::max(start, std::min(start + extra, WholeWidth()));
}

bool TChoicePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The cast holds because the constructor installs this filter on the three push buttons only.
    if (IsEnter(event))
        static_cast<QPushButton*>(watched)->click();
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt numbers the four arrow keys in one run from Left to Down, so the range test covers just
    // them. Enter is reported as handled, since the click has been made above.
    if (key < Qt::Key_Left || key > Qt::Key_Down)
        return IsEnter(event);
    QWidget* neighbour = NeighbourOf(watched, key);
    // With the lists hidden, Up has nowhere to go, and the key is left to the button.
    if (!neighbour->isVisible())
        return false;
    neighbour->setFocus();
    return true;
}

void TChoicePanel::Connect(TAnswerList* list, Side side, TAnswerList* other)
{
    // The row is read when the signal arrives, so the list must have made it current by then.
    // Nothing is marked here: that waits for Refresh.
    const auto toggle = [this, list, side] { Q_EMIT Toggled({side, list->currentRow()}); };
    connect(list, &TAnswerList::Clicked, this, toggle);
    connect(list, &TAnswerList::DoubleClicked, this, toggle);
    connect(list, &TAnswerList::EnterPressed, this, toggle);
    connect(list, &TAnswerList::DownPressedAtEnd, this, [this] { ClrBtn->setFocus(); });
    list->SetNeighbour(other);
    connect(list, &TAnswerList::SidewaysPressed, other, qOverload<>(&QWidget::setFocus));
    // The label names the row that a click would mark, or else Enter.
    const auto show = [this, list](int row) { Q_EMIT Hovered(list->IsCut(row) ? list->item(row)->text() : QString()); };
    connect(list, &TAnswerList::Hovered, this, show);
    connect(list, &TAnswerList::MovedByKey, this, [list, show] { show(list->currentRow()); });
}

void TChoicePanel::resizeEvent(QResizeEvent* event)
{
    // The least widths depend on the room, so the stretch factors do not hold for another size.
    QFrame::resizeEvent(event);
    SplitLists();
}

QWidget* TChoicePanel::NeighbourOf(const QObject* button, int key) const
{
    // Right on ClrBtn names the button itself, so the focus stays and the key is used up.
    if (button == ClrBtn)
        return key == Qt::Key_Right ? ClrBtn : PlusBtn;
    if (key == Qt::Key_Up)
        return button == AddBtn && RightList->isVisible() ? RightList : LeftList;
    if (key == Qt::Key_Down)
        return ClrBtn;
    return button == AddBtn ? PlusBtn : AddBtn;
}

int TChoicePanel::ColumnsWidth() const
{
    return LeftList->ColumnWidth() + (RightList->isHidden() ? 0 : RightList->ColumnWidth());
}

int TChoicePanel::WholeWidth() const
{
    const QMargins margins = layout()->contentsMargins();
    const int lists = RightList->isHidden() ? LeftList->WholeWidth()
                                            : LeftList->WholeWidth() + Lists->spacing() + RightList->WholeWidth();
    return lists + margins.left() + margins.right();
}

// The layout shares the room by the stretch factors, which are set to the widths wanted.
void TChoicePanel::SplitLists()
{
    const int both = std::max(contentsRect().width() - layout()->contentsMargins().left() -
                                  layout()->contentsMargins().right() - Lists->spacing(),
                              0);
    const int left = LeftListWidth(both, {LeftList->ColumnWidth(), RightList->ColumnWidth()},
                                   {LeftList->WholeWidth(), RightList->WholeWidth()});
    // Factors of at least 1 keep the split in force, as Qt treats a stretch of 0 as no stretch at
    // all.
    Lists->setStretchFactor(LeftList, std::max(left, 1));
    Lists->setStretchFactor(RightList, std::max(both - left, 1));
}

} // namespace player
