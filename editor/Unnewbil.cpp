/*
 * Joins the pages of the question editor into one window and carries questions between them and
 * the bank. On the way out TypedQuestion gathers what the pages hold, CheckComplete looks at the
 * result, and SaveQuestion or RewriteQuestion stores it. On the way in FillFromCurrent reads the
 * current question and hands it to the pages. MakeCurrent and FillFromCurrent both set Origin,
 * from which LossWarning tells whether a rewrite would replace some other question. ChangeKind and
 * ChangePage keep the key page and the symbol picker in step with the tabs.
 */
#include "editor/Unnewbil.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/AnswerPage.h"
#include "editor/DifficultyPage.h"
#include "editor/KeyPage.h"
#include "editor/LinkPanel.h"
#include "editor/MediaPage.h"
#include "editor/TopicPage.h"
#include "editor/UnView.h"
#include "editor/Unbigpic.h"
#include "editor/Unmath.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <algorithm>

namespace editor {
namespace {

const QString KeyPageCaption = u"Установка"_s;
constexpr int QuotedLength = 120;

// A change of kind can empty the key, so a stray turn of the wheel must not make one.
class TKindTabs : public QTabBar
{
protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

QTabBar* MakeKindTabs()
{
    auto* tabs = Hinted(Named<TKindTabs>("TabSet1"), u"Выберите тип вопроса"_s);
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(false);
    // The tabs are added in the order of the kind numbers, so a tab's index is its kind.
    // ChangeKind and FillFromCurrent convert between the two on that ground.
    for (int kind = 0; kind < QuestionKindCount; ++kind)
        tabs->addTab(KindCaption(QuestionKind{kind}));
    return KeepingItsPlace(tabs);
}

} // namespace

// Members are initialised in the order of their declaration in the class, not of this list.
// MemoFont must stay declared before the windows and pages that take it, Links before
// DifficultyPage, and AnswerPage before KeyPage, which is given its key memo.
TFormNewBilet::TFormNewBilet(TLibraryContext& context)
    : TForm(context, nullptr, u"Создание нового вопроса"_s, {640, 480}),
      MemoFont(FontNamed(Settings.FontName(u"System"_s))), FormMath(new TFormMath(Guard, MemoFont, this)),
      FormBigPicture(new TFormBigPicture(this)), FormView(new TFormView(context, this)),
      AnswerPage(new TAnswerPage(Guard, MemoFont)), MediaPage(new TMediaPage(context)),
      Links(new TLinkPanel(context, this)), DifficultyPage(new TDifficultyPage(Guard, Links)),
      TopicPage(new TTopicPage(context)), KeyPage(new TKeyPage(context, MemoFont, AnswerPage->KeyMemo())),
      MainPages(Named<QTabWidget>("MainPages")), KindTabs(MakeKindTabs()),
      SubjectLabel(Clipped(Colored(Label("Label16"), Colors::Navy))),
      TopicLabel(Clipped(Colored(Label("Label27"), Colors::Navy))),
      SaveButton(Button("OKBtn", u"Записать"_s, u"Записать новый вопрос"_s))
{
    MainPages->addTab(AnswerPage, u"Вопрос"_s);
    MainPages->addTab(MediaPage, u"Рисунок и Анимация"_s);
    MainPages->addTab(DifficultyPage, u"Сложность и Курс"_s);
    MainPages->addTab(TopicPage, u"Общие"_s);
    // ChangeKind, called below, may take this page out again at once. removeTab deletes nothing
    // and the page remains a child within the tab widget, so it can be added back later.
    MainPages->addTab(KeyPage, KeyPageCaption);
    QWidget* bottomBar = Panel(BuildBottomBar());
    bottomBar->setObjectName("Panel1");
    setLayout(Column({Grow(MainPages), bottomBar}));
    SaveButton->setDefault(true); // it holds only once the button is in the window
    // This comes before ConnectPages, so that setting up the first kind does not run ChangePage
    // while the window is still being built.
    ChangeKind(KindTabs->currentIndex());
    ConnectPages();
}

QLayout* TFormNewBilet::BuildBottomBar()
{
    auto* rewrite = Button("Button5", u"Перезаписать"_s, u"Перезаписать текущий вопрос"_s);
    auto* browse = Button("Button8", u"Просмотр..."_s, u"Просмотр предметов, тем, вопросов"_s);
    auto* exit = Button("CancelBtn", u"Выход"_s);
    On(SaveButton, &QPushButton::clicked, &TFormNewBilet::SaveQuestion);
    On(rewrite, &QPushButton::clicked, &TFormNewBilet::RewriteQuestion);
    On(browse, &QPushButton::clicked, &TFormNewBilet::Browse);
    On(exit, &QPushButton::clicked, &TFormNewBilet::reject);

    const QString subjectHint = u"Текущий предмет"_s;
    const QString topicHint = u"Текущая тема"_s;
    return Column({
        KindTabs,
        Row({Hinted(Label("Label11", u"Предмет :"_s), subjectHint), Grow(Hinted(SubjectLabel, subjectHint)),
             Hinted(Label("Label12", u"Тема :"_s), topicHint), Grow(Hinted(TopicLabel, topicHint))}),
        Row({SaveButton, rewrite, browse, Stretch, exit}),
    });
}

void TFormNewBilet::ConnectPages()
{
    On(KindTabs, &QTabBar::currentChanged, &TFormNewBilet::ChangeKind);
    On(MainPages, &QTabWidget::currentChanged, &TFormNewBilet::ChangePage);
    On(TopicPage, &TTopicPage::FillRequested, &TFormNewBilet::FillFromCurrent);
    On(TopicPage, &TTopicPage::ChoiceChanged, [this] {
        SubjectLabel->setText(TopicPage->Subject());
        TopicLabel->setText(TopicPage->Topic());
    });

    Guard.Connect(AnswerPage, &TAnswerPage::TextDoubleClicked, FormMath, &TFormMath::Show);
    // The picker only reports the character. The memo then gets the focus and this window is
    // activated again, so that typing can go on after the click.
    On(FormMath, &TFormMath::SymbolPicked, [this](QChar symbol) {
        AnswerPage->InsertSymbol(symbol);
        AnswerPage->FocusMemo();
        activateWindow();
    });

    Guard.Connect(MediaPage, &TMediaPage::PictureDoubleClicked, FormBigPicture, &TFormBigPicture::ShowForMarking);
    Guard.Connect(FormBigPicture, &TFormBigPicture::RegionMarked, AnswerPage, &TAnswerPage::WriteRegion);
    Guard.Connect(AnswerPage, &TAnswerPage::RegionDoubleClicked, FormBigPicture, &TFormBigPicture::ToggleRegion);
    // A region marked on the former picture would mean nothing on the new one.
    On(MediaPage, &TMediaPage::PictureChanged, [this] { FormBigPicture->hide(); });
    On(Links, &TLinkPanel::AboutToPick, [this] { FormBigPicture->hide(); });
}

// The keyboard stays with the editor while these two windows show, but Esc is meant for them.
void TFormNewBilet::keyPressEvent(QKeyEvent* event)
{
    // One press closes one window: the picker first, then the picture, and only with both gone
    // does Esc reach TForm. A rolled-up picker still counts as visible.
    const bool escape = event->matches(QKeySequence::Cancel);
    if (escape && FormMath->isVisible())
        FormMath->close();
    else if (escape && FormBigPicture->isVisible())
        FormBigPicture->close();
    else
        TForm::keyPressEvent(event);
}

void TFormNewBilet::FormShow()
{
    AnswerPage->FocusMemo();
    TopicPage->RestoreChoice();
    Bank.Questions(); // if it cannot be opened, the teacher should know before typing a question
    if (Settings.Request() == WhatToDo::FilledQuestion)
        FillFromCurrent();
}

void TFormNewBilet::FormClose()
{
    MediaPage->ClosePlayer();
    FormMath->close();
    FormBigPicture->close();
    TopicPage->RememberChoice();
}

void TFormNewBilet::ChangeKind(int tab)
{
    const QuestionKind kind{tab};
    // The answer page comes forward before the key page goes, so the tab widget does not have to
    // pick a page itself.
    MainPages->setCurrentWidget(AnswerPage);
    // If the key page is not among the tabs, indexOf gives -1, which removeTab ignores.
    MainPages->removeTab(MainPages->indexOf(KeyPage));
    AnswerPage->Arrange(kind);
    if (HasKeyLines(kind)) {
        MainPages->addTab(KeyPage, KeyPageCaption);
        KeyPage->BeginKey(kind);
    }
}

void TFormNewBilet::ChangePage()
{
    const QWidget* page = MainPages->currentWidget();
    // The picker's state is noted only if the answer page was the one shown before. With the
    // picker open, going from the first page to the second stores true and rolls it up. Going on
    // to the third must not store that rolled-up state, or the return to the first page would not
    // roll it down again.
    if (std::exchange(OnAnswerPage, page == AnswerPage))
        PickerWasOpen = FormMath->IsRolledDown();
    KindTabs->setVisible(OnAnswerPage);
    if (!OnAnswerPage || PickerWasOpen)
        FormMath->SetRolledDown(OnAnswerPage);

    // These two pages list what the other pages hold at this moment, so their lists are made anew
    // at each visit.
    if (page == DifficultyPage)
        Links->ListAnswers(TypedQuestion().CorrectLines);
    else if (page == KeyPage)
        KeyPage->ListOptions(TypedQuestion());
}

// The pages write their parts into one question in turn. KeyPage is not asked, as it was built
// with the answer page's key memo.
TQuestion TFormNewBilet::TypedQuestion() const
{
    TQuestion question{.Subject = TopicPage->Subject(), .Topic = TopicPage->Topic()};
    AnswerPage->Store(question);
    MediaPage->Store(question);
    DifficultyPage->Store(question);
    return question;
}

bool TFormNewBilet::CheckComplete(const TQuestion& question)
{
    if (question.Text.isEmpty())
        Dialogs.Warn(u"Необходимо задать\rтекст вопроса!"_s);
    else if (question.Subject.isEmpty() || question.Topic.isEmpty())
        Dialogs.Warn(u"Необходимо указать\rпредмет и тему!"_s);
    else
        return true;
    return false;
}

void TFormNewBilet::SaveQuestion()
{
    const TQuestion question = TypedQuestion();
    if (!CheckComplete(question))
        return;
    // Add returns the position of the new question. Once that is current and in Origin, a rewrite
    // straight afterwards applies to the same question and brings no warning of loss.
    MakeCurrent(Bank.Questions().Add(question, Settings));
    Dialogs.Inform(u"Вопрос записан"_s);
}

void TFormNewBilet::RewriteQuestion()
{
    const TQuestion question = TypedQuestion();
    if (!CheckComplete(question))
        return;
    // This number comes from the settings and may fit no question in the bank, so it is checked
    // before LossWarning reads at it.
    const int current = Settings.CurrentQuestion();
    if (!Bank.Questions().Has(current)) {
        Dialogs.Warn(u"Нет текущего вопроса.\rВыберите его в окне просмотра."_s);
        return;
    }
    if (!Dialogs.Confirm(u"Перезаписать текущий\rвопрос?"_s + LossWarning(current)))
        return;
    // Rewrite returns a position too, and the current question is set from that rather than from
    // the number used before.
    MakeCurrent(Bank.Questions().Rewrite(current, question));
    Dialogs.Inform(u"Текущий вопрос перезаписан"_s);
}

// The question replaced is named unless the fields came from it or were saved as it. The current question may be one
// that the window never showed: one left by an earlier session, or one that a look into the browser made current.
QString TFormNewBilet::LossWarning(int position)
{
    TQuestionBank& questions = Bank.Questions();
    // Bookmarks are compared, not positions. Origin is empty until a question has been loaded or
    // saved, and until then the warning is given.
    if (Origin && *Origin == questions.BookmarkAt(position))
        return {};
    const QString text = questions.Read(position, WithPicture::No).Text.simplified();
    const QString beginning = CutToWidth(text, QuotedLength);
    // The dots appear only if CutToWidth shortened the text; a beginning equal to the whole text
    // is quoted as it is.
    return u"\r\rБудет потерян другой вопрос:\r"_s + beginning + (beginning == text ? u""_s : u"..."_s);
}

void TFormNewBilet::MakeCurrent(int savedPosition)
{
    Origin = Bank.Questions().BookmarkAt(savedPosition);
    Settings.SetCurrentQuestion(savedPosition);
}

// For reading only, a stale position stops at the first or last question. An empty bank gives nothing.
std::optional<int> TFormNewBilet::NearestToCurrent()
{
    const int count = Bank.Questions().Count();
    // With 5 questions, 9 becomes 4 and -2 becomes 0. The count is tested first because std::clamp
    // needs a lower bound that is not above the upper one, and an empty bank would give it 0 and
    // -1.
    return count > 0 ? std::optional(std::clamp(Settings.CurrentQuestion(), 0, count - 1)) : std::nullopt;
}

void TFormNewBilet::FillFromCurrent()
{
    const TCursorScope hourglass;
    const auto position = NearestToCurrent();
    if (!position)
        return;
    const TQuestion question = Bank.Questions().Read(*position);
    Origin = Bank.Questions().BookmarkAt(*position);
    const bool knownKind = IsKnownKind(question.Kind);
    // The kind is set before the pages load. A new index runs ChangeKind, which arranges the
    // answer page and begins a key, and could empty one already loaded. If the index stays the
    // same, no signal comes and ChangeKind does not run.
    KindTabs->setCurrentIndex(static_cast<int>(knownKind ? question.Kind : QuestionKind::Open));
    AnswerPage->Load(question);
    KeyPage->ContinueKey();
    MediaPage->Load(question);
    DifficultyPage->Load(question);

    if (!knownKind)
        Dialogs.Warn(u"Тип вопроса неизвестен.\rОн загружен как открытый."_s);
    MediaPage->OpenPlayer();
}

void TFormNewBilet::Browse()
{
    Settings.SetDisableAdd(true);
    const auto position = NearestToCurrent();
    // With an empty bank there is no position and nothing is read. Unless the place of the
    // question is found, the choice on the topic page is remembered instead, and ShowBilet is set
    // to false.
    const bool located = position && TopicPage->RememberPlaceOf(Bank.Questions().Read(*position, WithPicture::No));
    if (!located)
        TopicPage->RememberChoice();
    Settings.SetShowBilet(located);

    MediaPage->ClosePlayer();
    FormBigPicture->hide();
    FormView->ShowModal();

    Guard.Run([this] { TopicPage->RestoreChoice(); });
    MediaPage->OpenPlayer();
    // Cleared after the visit, so that the setting does not outlast it.
    Settings.SetShowBilet(false);
}

void RunNewBilet(TLibraryContext& context)
{
    // The window is a temporary: it lives until ShowModal returns, and then its pages and child
    // windows are deleted with it.
    TFormNewBilet(context).ShowModal();
}

} // namespace editor
