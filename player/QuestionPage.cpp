/*
 * Shows one question of an attempt and turns clicks, keys and typing into its answer. The answer
 * itself lives in the attempt: handlers change it there, and Refresh then copies its state back to
 * the controls. Attempt is null while no question is on display, from Clear until the next
 * Present. Typed or picked text reaches the attempt at once as a draft and is saved by a queued
 * call, so many keys can share one save. Commit asks the attempt for a verdict, reports it by
 * message or media, and emits Answered when the student moves on.
 */
#include "player/QuestionPage.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "player/rules/Scoring.h"

#include <QScopeGuard>

namespace player {
namespace {

const QString TooManyGroups = u"Превышено допустимое количество вариантов ответа!"_s;

} // namespace

TQuestionPage::TQuestionPage(TContext& context, const TCommands& commands)
    : Context(context), Commands(commands), Question(new TQuestionArea), StatusArea(new TStatusArea(context.Guard)),
      Answer(new TAnswerArea(StatusArea)),
      QuestionMedia(context.Dialogs, commands, *StatusArea->MediaPlayer2, *Question, this)
{
    setLayout(Column({Grow(Question), Answer}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    ConnectAnswering();
    ConnectCommands();
    Clear();
}

void TQuestionPage::Present(TAttempt& attempt)
{
    const TQuestion& question = attempt.Question();
    // Only the address is kept, so the attempt must stay alive until Clear or the next Present.
    Attempt = &attempt;

    // A question answered on its picture brings the picture back even if the student had switched
    // it off. The toggled signal reaches SwitchPicture, so the area has its picture switched on
    // before the question is laid out.
    if (IsPictAns(question))
        Commands.Picture->setChecked(true);
    Question->Present(question);
    const bool closed = Kind() == QuestionKind::Closed;
    const bool pictMode = Question->Picture->PictMode();
    if (pictMode)
        Commands.VideoInWindow->setChecked(true);
    if (closed && attempt.IsSealed())
        Question->Picture->HideSpots();
    Answer->Present(Kind(), pictMode,
                    closed ? ShuffledAnswers(question, Commands.NotKnow->isChecked(), Context.Random) : QStringList(),
                    ItemTexts(question, Side::Left) + ItemTexts(question, Side::Right));
    Commands.Hints->setVisible(Kind() == QuestionKind::Feedback);
    Commands.Hints->setChecked(true);
    Answer->Edit1->setEnabled(true);
    Refresh();
    FitHeight();
    FocusAnswer();
}

// Every answer control is hidden or disabled here, so a double click ends with its question.
void TQuestionPage::Clear()
{
    // This goes first, while Attempt still points to the question that the draft belongs to. The
    // call still waiting in the event queue then finds HasDraft false and does nothing.
    SaveDraft();
    Attempt = nullptr;
    QuestionMedia.Suspend();
    Question->Present({});
    Answer->Present(QuestionKind::Open, false, {});
    // Unlike clear, this also forgets what could be undone.
    Answer->Edit1->setText({});
    Answer->Edit1->setEnabled(false);
    Commands.Hints->setVisible(false);
    StatusArea->ShowConfirmed(false);
    StatusArea->ShowTime(nullptr);
}

void TQuestionPage::Refresh()
{
    if (!Attempt)
        return;
    // setText would move the cursor to the end and drop the undo history, so a field that already
    // holds the text is left alone. Otherwise each key typed in the middle of a word would throw
    // the cursor out of it.
    if (Answer->Edit1->text() != Attempt->Text())
        Answer->Edit1->setText(Attempt->Text());
    Answer->Edit1->setReadOnly(!Attempt->Takes(Input::Typing));
    // The log of hints shows where the next one goes.
    Answer->List->SetMarkable(Attempt->Takes(Input::Row) || Kind() == QuestionKind::Feedback);
    Question->Choice->Refresh(*Attempt, Attempt->Takes(Input::Mark));
    Question->Picture->Refresh(*Attempt, Attempt->Takes(Input::Spot));
    StatusArea->ShowConfirmed(Attempt->IsConfirmed());
    StatusArea->ShowTime(&Attempt->Countdown());
    Q_EMIT AnswerChanged();
}

void TQuestionPage::SaveDraft()
{
    // The flag is cleared before the save, so a second call returns here until a new draft is
    // made.
    if (!std::exchange(HasDraft, false))
        return;
    Context.Guard.RunUnasked([this] {
        // The hints are taken out before the save and listed after it: if Save throws, they are
        // dropped and do not turn up with a later draft.
        const QStringList feedback = std::exchange(DraftFeedback, {});
        Attempt->Save();
        if (!feedback.isEmpty())
            Answer->AddFeedback(feedback);
    });
    Refresh();
}

QStringList TQuestionPage::ListedAnswers() const
{
    return Items(Answer->List);
}

void TQuestionPage::SetFonts(const QFont& textFont, const QFont& fieldFont)
{
    Question->DBMemo1->setFont(textFont);
    Question->Choice->SetListFont(textFont);
    Answer->SetFonts(textFont, fieldFont);
    FitHeight();
}

bool TQuestionPage::focusNextPrevChild(bool next)
{
    return CatchDroppedFocus(this) || QWidget::focusNextPrevChild(next);
}

void TQuestionPage::resizeEvent(QResizeEvent*)
{
    FitHeight();
}

// The handler runs only while a question is on display, and the controls follow it even if it throws.
template <class Sender, class Signal, class... Arguments>
void TQuestionPage::OnAnswer(const Sender* sender, Signal signal, void (TQuestionPage::*handler)(Arguments...))
{
    // The lambda has the handler's parameters, and further signal arguments are dropped:
    // textEdited carries a text, yet Type takes none and reads the field itself.
    Context.Guard.Connect(sender, signal, this, [this, handler](Arguments... arguments) {
        const auto refresh = qScopeGuard([this] { Refresh(); });
        // Because of this test the handlers connected here use Attempt without checking it.
        if (Attempt)
            (this->*handler)(arguments...);
    });
}

void TQuestionPage::ConnectAnswering()
{
    // textEdited reports the user's edits but not setText, so the text that Refresh puts into the
    // field does not come back as a new draft.
    OnAnswer(Answer->Edit1, &QLineEdit::textEdited, &TQuestionPage::Type);
    // Switching the hints runs Type as well, so text already in the field gets its feedback again
    // under the new setting.
    OnAnswer(Commands.Hints, &QAction::triggered, &TQuestionPage::Type);
    OnAnswer(Answer, &TAnswerArea::Entered, &TQuestionPage::Enter);
    OnAnswer(Answer->List, &TAnswerList::Clicked, &TQuestionPage::PickRow);
    OnAnswer(Answer->List, &TAnswerList::MovedByKey, &TQuestionPage::PickRow);
    OnAnswer(Answer->List, &TAnswerList::DoubleClicked, &TQuestionPage::Enter);
    OnAnswer(Answer->List, &TAnswerList::EnterPressed, &TQuestionPage::Enter);
    OnAnswer(Question->Picture, &TPictureArea::SpotClicked, &TQuestionPage::ClickSpot);
    OnAnswer(Question->Choice, &TChoicePanel::Toggled, &TQuestionPage::Toggle);
    OnAnswer(Question->Choice, &TChoicePanel::AddClicked, &TQuestionPage::AddGroup);
    OnAnswer(Question->Choice, &TChoicePanel::ClearClicked, &TQuestionPage::ClearGroups);
    OnAnswer(Question->Choice, &TChoicePanel::DoneClicked, &TQuestionPage::Commit);
    connect(Question, &TQuestionArea::EnterPressed, this, &TQuestionPage::Skipped);
    connect(Question->Choice, &TChoicePanel::Hovered, Answer, &TAnswerArea::ShowHovered);
    connect(Question, &TQuestionArea::ChoiceSplitterHeld, this, [this](bool held) { Answer->SetHoverShown(!held); });
}

void TQuestionPage::ConnectCommands()
{
    TGuard& guard = Context.Guard;
    // Makes a slot for one editing operation. The inner lambda copies the member pointer, since it
    // is called long after this function has returned.
    const auto editField = [this](void (QLineEdit::*edit)()) {
        return [this, edit] {
            if (QLineEdit* field = Answer->Edit1; Attempt && !field->isReadOnly())
                (field->*edit)();
        };
    };
    guard.Connect(Commands.Cut, &QAction::triggered, this, editField(&QLineEdit::cut));
    guard.Connect(Commands.Paste, &QAction::triggered, this, editField(&QLineEdit::paste));
    guard.Connect(Commands.Copy, &QAction::triggered, this, &TQuestionPage::Copy);
    // Picture is connected by toggled, so setChecked in Present also switches the picture. The two
    // video commands use triggered, which setChecked does not emit: there it moves the mark but
    // not the video.
    guard.Connect(Commands.Picture, &QAction::toggled, Question, &TQuestionArea::SwitchPicture);
    guard.Connect(Commands.VideoInWindow, &QAction::triggered, this, [this] { QuestionMedia.PlaceInWindow(); });
    guard.Connect(Commands.VideoInPicture, &QAction::triggered, this, [this] { QuestionMedia.PlaceInPicture(); });
    guard.Connect(Question->Picture, &TPictureArea::PictureClicked, this,
                  [this] { QuestionMedia.Enlarge(Question->Picture->Picture()); });
}

// A commit for each key would fall ever further behind on a slow disk.
void TQuestionPage::Draft(const QString& text)
{
    Attempt->Draft(text);
    // The first draft queues a save and the following ones find the flag set. Three keys handled
    // before the event loop reaches that call give one save, with the text of the third.
    if (!std::exchange(HasDraft, true))
        QMetaObject::invokeMethod(this, &TQuestionPage::SaveDraft, Qt::QueuedConnection);
}

void TQuestionPage::Type()
{
    const QString text = Answer->Edit1->text();
    Draft(text);
    if (Kind() == QuestionKind::Feedback && !text.isEmpty() && Attempt->Takes(Input::Typing)) {
        // The save that Draft queued runs after this handler has returned, so a hint added here is
        // still in time to be listed with it.
        DraftFeedback << FeedbackFor(Attempt->Question(), text, Commands.Hints->isChecked());
        Answer->Edit1->setFocus();
    }
}

void TQuestionPage::PickRow()
{
    if (Attempt->Takes(Input::Row))
        Draft(Answer->List->CurrentText());
}

void TQuestionPage::Enter()
{
    // In questions with key lines Enter marks or unmarks the current left row; committing is left
    // to the Done button.
    if (HasKeyLines(Kind()))
        return Toggle({Side::Left, Question->Choice->CurrentRow()});
    // With no answer yet, the list's current row is taken as the answer if the question accepts
    // rows. Text that is already there stands.
    if (Attempt->Text().isEmpty())
        PickRow();
    Commit();
}

void TQuestionPage::ClickSpot(const THotSpot& spot)
{
    // A spot is either an item to mark, with the commit left for later, or the whole answer, which
    // is committed at once.
    if (HasKeyLines(Kind()))
        return Toggle(Attempt->ItemOf(spot));
    Attempt->PickRegion(spot.Region);
    Commit();
}

void TQuestionPage::Toggle(TItem item)
{
    // The marks on screen do not change here; they follow in the Refresh that OnAnswer runs after
    // the handler.
    Attempt->Toggle(item);
}

void TQuestionPage::AddGroup()
{
    const GroupOutcome outcome = Attempt->AddGroup();
    if (outcome == GroupOutcome::TooLong)
        Context.Dialogs.Warn(TooManyGroups);
    // The verdict is on all groups so far, not on the new one: in a learning frame the media plays
    // once they make a right answer and rewinds after any other addition.
    if (outcome != GroupOutcome::NothingMarked && HasCheckableKey(Attempt->Question()))
        QuestionMedia.PlayVerdict(Attempt->IsRight());
}

void TQuestionPage::ClearGroups()
{
    Attempt->Clear();
    QuestionMedia.Rewind();
    FocusAnswer();
}

void TQuestionPage::Commit()
{
    const Verdict verdict = Attempt->Commit();
    // The messages below hold up this method until they are dismissed, and OnAnswer refreshes only
    // after it. Without this call the student would read them over the old state.
    Refresh();
    if (verdict == Verdict::HalfPair)
        return Context.Dialogs.Warn(u"Отметьте строки в обоих списках\rили снимите отметки"_s);
    if (verdict == Verdict::TooLong)
        return Context.Dialogs.Warn(TooManyGroups);
    if (TellVerdict(verdict))
        Q_EMIT Answered();
}

// Returns whether the student moves on.
bool TQuestionPage::TellVerdict(Verdict verdict)
{
    // PlayVerdict has an effect here, so the order of the tests matters: None and Accepted never
    // reach it. When it returns true, the media has replaced the message and the student stays,
    // even after a right answer.
    if (verdict == Verdict::None ||
        (verdict != Verdict::Accepted && QuestionMedia.PlayVerdict(verdict == Verdict::Right)))
        return false;
    if (verdict == Verdict::Wrong && HasKeyLines(Kind())) {
        Context.Dialogs.ShowError(u"Ответ не верен!"_s);
        Question->Choice->FocusDone();
        return false;
    }
    if (verdict == Verdict::Wrong) {
        Context.Dialogs.Warn(u"Ответ не верен"_s);
        FocusAnswer();
        return false;
    }
    if (verdict == Verdict::Right)
        Context.Dialogs.Inform(u"Правильно!"_s);
    // Accepted gets here without a message, Right after one. HalfPair and TooLong do not come this
    // far, as Commit returns on them.
    return true;
}

void TQuestionPage::Copy()
{
    // A selection in the question text wins over one in the answer field.
    if (Question->DBMemo1->textCursor().hasSelection())
        Question->DBMemo1->copy();
    else
        Answer->Edit1->copy();
}

void TQuestionPage::FitHeight()
{
    // Attempt is tested first because Clear and a resize also lead here with no question on
    // display. A closed question gives true below, but false if it is answered on its picture.
    const bool listed = Attempt && (Kind() == QuestionKind::Closed || Kind() == QuestionKind::Feedback);
    Answer->FitHeight(!Attempt || (listed && !Question->Picture->PictMode()), window()->height());
}

// The focus goes to what takes the answer; else it stays in the question text, where Enter leads on.
void TQuestionPage::FocusAnswer()
{
    // Needs a question on display. The text gets the focus first, so that it stays there when no
    // branch below applies, such as a picture question that takes no more spots.
    Question->DBMemo1->setFocus();
    if (Question->Picture->PictMode()) {
        if (Attempt->Takes(Input::Spot))
            Question->Picture->FocusSpots();
    } else if (Attempt->Takes(Input::Mark)) {
        Question->Choice->FocusList();
    } else if (Attempt->Takes(Input::Row)) {
        Answer->List->setFocus();
    } else if (!UsesWrongLines(Kind()) && !Attempt->IsLocked()) {
        // A sealed answer stays in its field, where Enter leads on.
        Answer->Edit1->setFocus();
    }
}

} // namespace player
