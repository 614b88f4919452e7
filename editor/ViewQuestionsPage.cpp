/*
 * Finds the run of questions that share a subject and topic, and lets the arrows step through it.
 * Run holds the record numbers and Shown the index among them; an empty Shown means that no
 * question is on the page, whatever Run still holds. Showing a question sets the index, both
 * numbers, the arrows and the view together, and Clear empties them again. SetTablePos has to fill
 * Run before a question can be shown.
 */
#include "editor/ViewQuestionsPage.h"

#include "controls/ArrowButtons.h"
#include "controls/PictureWindow.h"
#include "controls/QuestionView.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/Undelete.h"

namespace editor {
namespace {

constexpr TQuestionViewNames ViewNames{.TextLabel = "",
                                       .Notebook = "TabbedNotebook2",
                                       .CorrectMemo = "DBMemo3",
                                       .WrongMemo = "DBMemo2",
                                       .FeedbackLabel = "Label14",
                                       .KindLabel = "Label9",
                                       .MediaPlayer = "MediaPlayer2"};

} // namespace

// View is made in the body, not in the initialiser list, because it takes the panel of labels and
// arrows that is put together first.
TViewQuestionsPage::TViewQuestionsPage(TLibraryContext& context)
    : Context(context), Count(Colored(Label("Label16", u"0"_s), Colors::Green)),
      Number(Colored(Label("Label19", u"0"_s), Colors::Green)), Arrows(new TArrowButtons("Button1", "Button2")),
      BigPicture(new TPictureWindow(this))
{
    Count->setAlignment(Qt::AlignBottom);
    auto* controls = Column({
        Row({Label(u"Всего вопросов для данных \nпредмета и темы :"_s), Stretch, Count}),
        Row({Label(u"Текущий вопрос :"_s), Stretch, Number}),
        Arrows,
    });
    controls->setSpacing(2);
    View = new TQuestionView(Context.Guard, FontNamed(Context.Settings.FontName(u"System"_s)), controls, ViewNames);
    setLayout(Column({View}));

    Context.Guard.Connect(Arrows, &TArrowButtons::Moved, this, &TViewQuestionsPage::ShowQuestion);
    Context.Guard.Connect(View, &TQuestionView::EnlargeRequested, BigPicture, &TPictureWindow::ShowPicture);
}

void TViewQuestionsPage::SetTablePos(const QString& subject, const QString& topic)
{
    // Cleared before the search, so a topic without questions can simply return and leaves nothing
    // of the previous one behind.
    Clear();
    Run = Context.Bank.Questions().FindRun(subject, topic);
    if (Run.Count() == 0)
        return;
    const int current = Context.Settings.CurrentQuestion();
    // The settings hold a position in the bank, the page an index in the run. With a run of 5 from
    // position 40, 43 gives index 3, while 45 lies just past the end and gives 0.
    ShowQuestion(current >= Run.Start && current - Run.Start < Run.Count() ? current - Run.Start : 0);
}

void TViewQuestionsPage::Clear()
{
    Shown.reset();
    Count->setNum(0);
    Number->setNum(0);
    Arrows->SetPlace(0, 0);
    View->CloseMedia();
    BigPicture->hide();
}

int TViewQuestionsPage::BankPosition() const
{
    // The run keeps record numbers, so the bank has to turn the shown one into a position.
    return Shown ? Context.Bank.Questions().PositionOf(Run.Records.at(*Shown)).value_or(-1) : -1;
}

void TViewQuestionsPage::DeleteShown()
{
    if (!Shown || !TFormDelete(Context).Question(Run.Records.at(*Shown)))
        return;
    // Copied because Clear empties Shown.
    const int index = *Shown;
    Clear();
    // The old run still lists the deleted record, so it is searched anew. Clear leaves the view's
    // question alone, which is why its subject and topic can still be asked for here.
    Run = Context.Bank.Questions().FindRun(View->Question().Subject, View->Question().Topic);
    // The same index now holds the question that followed. After deleting index 2 of 3, two are
    // left and min(2, 1) shows the new last one.
    if (Run.Count() > 0)
        ShowQuestion(std::min(index, Run.Count() - 1));
    else
        Context.Dialogs.Inform(u"На данные предмет и тему\rвопросов больше нет"_s);
}

void TViewQuestionsPage::ShowQuestion(int index)
{
    // Needs an index within the run. The question is read before anything on the page changes.
    const TQuestion question = Context.Bank.Questions().Read(Run.Records.at(index));
    Shown = index;
    Count->setNum(Run.Count());
    Number->setNum(index + 1);
    Arrows->SetPlace(index, Run.Count());
    View->ShowQuestion(question);
}

} // namespace editor
