/*
 * Runs a page of two notebooks whose tabs are dealt out anew from the same four memos for each
 * kind of question. Arrange sets the kind, and Load and Store follow it when they match memos to
 * the question's lists, so it has to come first. An event filter on the memos and their viewports
 * keeps ActiveMemo at the one used last, which is where symbols and regions go. While the keys
 * that switch the keyboard layout are held, the focus waits on an invisible widget, which passes
 * key presses on to that memo.
 */
#include "editor/AnswerPage.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace editor {
namespace {

constexpr int MaxCoordinate = 32767;

std::optional<PictureRegion> RegionOf(const QString& line)
{
    const auto region = PictureRegion::Parse(line);
    const QRect plane(QPoint(0, 0), QPoint(MaxCoordinate, MaxCoordinate));
    // Both corners must lie within 0 to 32767, ends included; a line that parses but goes beyond
    // counts as ordinary text.
    return region && plane.contains(region->First) && plane.contains(region->Second) ? region : std::nullopt;
}

Qt::KeyboardModifiers HeldKeys(const QKeyEvent& event)
{
    // Other flags, such as the one for the keypad, are masked out so that the callers can compare
    // for equality.
    return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool SwitchesLayout(Qt::KeyboardModifiers held)
{
    return held == (Qt::ShiftModifier | Qt::ControlModifier) || held == (Qt::ShiftModifier | Qt::AltModifier);
}

bool IsOneKey(Qt::KeyboardModifiers held)
{
    return held == Qt::ShiftModifier || held == Qt::ControlModifier || held == Qt::AltModifier;
}

bool IsCharacterOrFunctionKey(int key)
{
    // Qt numbers printable keys below Key_Escape, and the modifiers, arrows, Tab and Enter between
    // Key_Escape and Key_F1. Those are left out, as are the space bar and Escape.
    return (key > Qt::Key_Space && key < Qt::Key_Escape) || key >= Qt::Key_F1;
}

} // namespace

TAnswerPage::TAnswerPage(TGuard& guard, const QFont& memoFont)
    : Guard(guard), LeftBook(MakeNotebook("TabbedNotebook1")), RightBook(MakeNotebook("TabbedNotebook2")),
      QuestionMemo(MakeMemo("Memo5", memoFont)), AnswerMemo(MakeMemo("Memo3", memoFont)),
      WrongMemo(MakeMemo("Memo6", memoFont)), FeedbackMemo(MakeMemo("Memo1", memoFont)),
      Parking(Named<QWidget>("Edit1", this)), ActiveMemo(QuestionMemo)
{
    setLayout(Row({Grow(LeftBook), Grow(RightBook)}));
    // The question's memo is page 0 of the left notebook for good; Arrange changes just what comes
    // after it.
    LeftBook->addTab(QuestionMemo, u"Вопрос"_s);
    Parking->setFixedSize(0, 0);
    Parking->installEventFilter(this);
}

TExtMemo* TAnswerPage::MakeMemo(const char* name, const QFont& font)
{
    auto* memo = Named<TExtMemo>(name, this);
    // A memo that is in no notebook would otherwise show on top of the page.
    memo->hide();
    memo->setFont(font);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->installEventFilter(this);
    // Keys and focus come to the memo itself, but the mouse comes to its viewport, so both are
    // watched.
    memo->viewport()->installEventFilter(this);
    return memo;
}

QTabWidget* TAnswerPage::MakeNotebook(const char* name)
{
    auto* book = Named<QTabWidget>(name, this);
    // Side by side, each takes half of the page whatever its captions are.
    book->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // Unlike a change of page, this signal also comes for a click on the current tab, which then
    // brings the focus back to its memo.
    Guard.Connect(book, &QTabWidget::tabBarClicked, this, [book](int page) {
        book->setCurrentIndex(page);
        if (QWidget* memo = book->currentWidget())
            memo->setFocus();
    });
    return book;
}

void TAnswerPage::Arrange(QuestionKind kind)
{
    Kind = kind;
    TExtMemo* const lastUsed = ActiveMemo;
    // Asked before the tabs go, because a memo that is taken out of its notebook is hidden and
    // loses the focus.
    const bool wasTyping = lastUsed->hasFocus();
    const int leftPage = LeftBook->currentIndex();
    // Removing a tab does not delete its memo, and there is no harm if page 1 does not exist.
    LeftBook->removeTab(1);
    RightBook->clear();

    switch (kind) {
    case QuestionKind::Open:
        LeftBook->addTab(AnswerMemo, u"Верные ответы"_s);
        break;
    case QuestionKind::Closed:
        RightBook->addTab(AnswerMemo, u"Верные ответы"_s);
        RightBook->addTab(WrongMemo, u"Ложные ответы"_s);
        break;
    case QuestionKind::Feedback:
        LeftBook->addTab(AnswerMemo, u"Верные ответы"_s);
        RightBook->addTab(FeedbackMemo, u"Отзыв"_s);
        break;
    case QuestionKind::Slide:
        break;
    case QuestionKind::Choice:
        LeftBook->addTab(AnswerMemo, u"Список"_s);
        break;
    case QuestionKind::Matching:
        LeftBook->addTab(AnswerMemo, u"Список"_s);
        RightBook->addTab(FeedbackMemo, u"Список №2"_s);
        break;
    }
    // If page 1 was open and the new kind has none, Qt ignores the number and the question's page
    // stays in front.
    LeftBook->setCurrentIndex(leftPage);
    RightBook->setVisible(RightBook->count() > 0);

    // The Tab key's order is chained anew because the pages have changed: left tab bar, its memos,
    // right tab bar, its memos.
    QWidget* previous = LeftBook->tabBar();
    for (const QTabWidget* book : {LeftBook, RightBook}) {
        for (int page = -1; page < book->count(); ++page) {
            QWidget* next = page < 0 ? book->tabBar() : book->widget(page);
            setTabOrder(std::exchange(previous, next), next);
        }
    }

    // A memo that the kind does not show must not go on taking symbols and regions.
    const bool stays = LeftBook->indexOf(lastUsed) >= 0 || RightBook->indexOf(lastUsed) >= 0;
    Activate(stays ? lastUsed : QuestionMemo);
    if (wasTyping)
        FocusMemo();
}

void TAnswerPage::Load(const TQuestion& question)
{
    // For kinds with key lines the two answer lists change places: the correct lines go to
    // WrongMemo, which serves as the key memo, and the wrong lines to AnswerMemo. Store makes the
    // same exchange, so the two must be changed together.
    const bool keyed = HasKeyLines(Kind);
    SetMemoLines(QuestionMemo, SplitLines(question.Text));
    if (UsesCorrectLines(Kind))
        SetMemoLines(keyed ? WrongMemo : AnswerMemo, question.CorrectLines);
    if (UsesWrongLines(Kind))
        SetMemoLines(keyed ? AnswerMemo : WrongMemo, question.WrongLines);
    if (UsesFeedbackLines(Kind) || keyed)
        SetMemoLines(FeedbackMemo, question.FeedbackLines);
    // The column belonged to the text that has just been replaced.
    CaretColumn.reset();
}

void TAnswerPage::Store(TQuestion& question) const
{
    const bool keyed = HasKeyLines(Kind);
    question.Kind = Kind;
    question.Text = JoinLines(MemoLines(QuestionMemo));
    // All lists are written whatever the kind uses, so a memo that Load passed over gives the text
    // it still holds.
    question.CorrectLines = MemoLines(keyed ? WrongMemo : AnswerMemo);
    question.WrongLines = MemoLines(keyed ? AnswerMemo : WrongMemo);
    question.FeedbackLines = MemoLines(FeedbackMemo);
}

void TAnswerPage::FocusMemo()
{
    // Measured against the window, this is false for a memo on a page that is not in front, and it
    // works before the window is shown.
    if (ActiveMemo->isVisibleTo(window()))
        ActiveMemo->setFocus();
}

void TAnswerPage::InsertSymbol(QChar symbol)
{
    // The place of the last click serves for one symbol; the next goes where the caret then
    // stands.
    ActiveMemo->InsertInCaretLine(CaretColumn.value_or(ActiveMemo->GetCaretColumn()), symbol);
    CaretColumn.reset();
}

// A region takes the place of an empty line or of another region, never of typed text.
void TAnswerPage::WriteRegion(const PictureRegion& region)
{
    const QString line = ActiveMemo->CaretLineText();
    if (IsBlank(line) || RegionOf(line))
        ActiveMemo->ReplaceCaretLine(region.Text());
    else
        ActiveMemo->InsertLineAfterCaretLine(region.Text());
}

void TAnswerPage::Activate(TExtMemo* memo)
{
    // A column counts in one memo alone, so it is dropped when another becomes active and kept
    // when the same one is reported again.
    if (std::exchange(ActiveMemo, memo) != memo)
        CaretColumn.reset();
}

bool TAnswerPage::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (auto* memo = qobject_cast<TExtMemo*>(watched)) {
            WatchMemo(memo, *event);
        } else if (watched == Parking && event->type() != QEvent::FocusIn) {
            WatchParkedKey(static_cast<QKeyEvent&>(*event));
            // The event ends here, since WatchParkedKey itself hands a key press to the memo.
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A viewport's parent is its memo.
        if (auto* memo = qobject_cast<TExtMemo*>(watched->parent()))
            WatchMouse(memo, static_cast<QMouseEvent&>(*event));
        break;
    default:
        break;
    }
    return false;
}

void TAnswerPage::WatchMemo(TExtMemo* memo, const QEvent& event)
{
    Activate(memo);
    if (event.type() != QEvent::KeyPress)
        return;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Arrows and bare modifier keys carry no text and leave the column alone.
    if (!key.text().isEmpty())
        CaretColumn.reset();
    if (SwitchesLayout(HeldKeys(key)))
        Parking->setFocus();
}

void TAnswerPage::WatchMouse(TExtMemo* memo, const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    Activate(memo);
    // The release that ends a double click is no click.
    const bool wasClicking = std::exchange(Clicking, event.type() == QEvent::MouseButtonPress);
    // A double click arrives as press, release, double click, release. The first release notes the
    // column; the double click clears Clicking, so the last release leaves that column as it is.
    if (event.type() == QEvent::MouseButtonDblClick)
        ReportDoubleClick();
    else if (event.type() == QEvent::MouseButtonRelease && wasClicking)
        CaretColumn = memo->GetCaretColumn();
}

void TAnswerPage::ReportDoubleClick()
{
    if (const auto region = RegionOf(ActiveMemo->CaretLineText()))
        Q_EMIT RegionDoubleClicked(*region);
    else
        Q_EMIT TextDoubleClicked();
}

void TAnswerPage::WatchParkedKey(QKeyEvent& event)
{
    // After Ctrl+Shift, letting go of Ctrl leaves Shift held and the focus stays parked; letting
    // go of Shift too sends it back. If a letter is pressed while Shift alone is still down, the
    // focus returns at once, before the letter is passed on.
    const bool oneKeyHeld = IsOneKey(HeldKeys(event));
    const bool pressed = event.type() == QEvent::KeyPress;
    if (pressed ? oneKeyHeld && IsCharacterOrFunctionKey(event.key()) : !oneKeyHeld)
        FocusMemo();
    // What is typed meanwhile is still meant for the memo.
    if (pressed)
        QApplication::sendEvent(ActiveMemo, &event);
}

} // namespace editor
