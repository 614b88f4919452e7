/*
 * Shows the bank's subjects in a combo box, the chosen subject's topics in a list, and the chosen
 * topic's description. A change runs downwards: choosing a subject lists its topics and chooses
 * one, and choosing a topic emits TopicChosen and loads the description. An event filter notes
 * which of the two lists lost the focus last, and DeleteSelected goes by that. Load has to run
 * before there is anything to choose.
 */
#include "editor/ViewSubjectsPage.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/NameWidgets.h"
#include "editor/Undelete.h"
#include "editor/Unviewpr.h"

#include <QEvent>

namespace editor {

TViewSubjectsPage::TViewSubjectsPage(TLibraryContext& context)
    : Context(context), Subjects(Named<QComboBox>("ComboBox1")),
      Topics(Hinted(Named<QListWidget>("ListBox1"), u"Темы для данного предмета"_s)),
      Description(Hinted(Named<QPlainTextEdit>("DBMemo5"), u"Описание данной темы"_s)),
      SubjectCount(Label("Label11", u"0"_s)), TopicCount(Label("Label12", u"0"_s))
{
    auto* related = Button("Button5", u"Просмотр связанных предметов"_s);
    Subjects->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Description->setReadOnly(true);
    setLayout(Column({
        Label(u"Предметы :"_s),
        Row({Grow(Subjects), related}),
        Grow(Row({Column({Label(u"Темы :"_s), Topics}), Column({Label(u"Описание :"_s), Description})})),
        Row({Grow(Row({Label(u"Всего предметов :"_s), Grow(SubjectCount)})),
             Grow(Row({Label(u"Всего тем :"_s), Grow(TopicCount)}))}),
    }));
    setFocusProxy(Subjects);

    TGuard& guard = Context.Guard;
    // The lambda leaves the topic at its default, so a subject picked in the box starts at its
    // first topic.
    guard.Connect(Subjects, &QComboBox::currentIndexChanged, this, [this](int position) { ChooseSubject(position); });
    guard.Connect(Topics, &QListWidget::itemSelectionChanged, this, &TViewSubjectsPage::ShowDescription);
    // A click on the chosen topic changes no selection, and still positions the questions anew.
    guard.Connect(Topics, &QListWidget::itemClicked, this, &TViewSubjectsPage::ShowDescription);
    guard.Connect(related, &QPushButton::clicked, this, &TViewSubjectsPage::ShowRelatedSubjects);
    // Both lists are watched: leaving the topics sets the flag, leaving the subjects clears it.
    Subjects->installEventFilter(this);
    Topics->installEventFilter(this);
}

void TViewSubjectsPage::Load(int subject, int topic)
{
    TopicsLeftLast = false;
    ListSubjects();
    ChooseSubject(subject, topic);
}

int TViewSubjectsPage::SubjectPosition() const
{
    return Subjects->currentIndex();
}

int TViewSubjectsPage::TopicPosition() const
{
    return SelectedPosition(Topics);
}

QString TViewSubjectsPage::SubjectName() const
{
    return Subjects->currentText();
}

QString TViewSubjectsPage::TopicName() const
{
    // value() gives an empty string for -1, so no selection needs no check of its own.
    return TopicNames.value(TopicPosition());
}

bool TViewSubjectsPage::HasSubjects() const
{
    return Subjects->count() > 0;
}

void TViewSubjectsPage::DeleteSelected()
{
    // Without topics there is nothing to delete in that list, so the deletion turns to the subject
    // even if the topics had the focus last.
    if (TopicNames.isEmpty())
        TopicsLeftLast = false;
    // Both positions are taken before the deletion, as listing anew changes the selection.
    const int subject = SubjectPosition();
    const int topic = TopicPosition();
    if (TopicsLeftLast) {
        if (topic < 0 || !TFormDelete(Context).Topic(SubjectName(), TopicName()))
            return;
        ListTopics();
        // The same position now holds the next topic. After deleting index 4 of 5, min(4, 3)
        // selects the new last one; after the sole topic, min(0, -1) gives -1, which selects
        // nothing.
        ChooseTopic(std::min(topic, Topics->count() - 1));
    } else if (subject >= 0 && TFormDelete(Context).Subject(SubjectName())) {
        ListSubjects();
        ChooseSubject(std::min(subject, Subjects->count() - 1));
    }
}

bool TViewSubjectsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        TopicsLeftLast = watched == Topics;
    // The filter just watches; returning true would keep the event from the list.
    return false;
}

void TViewSubjectsPage::ListSubjects()
{
    SetItems(Subjects, Context.Bank.Subjects().Names());
    SubjectCount->setNum(Subjects->count());
}

void TViewSubjectsPage::ChooseSubject(int position, int topic)
{
    SelectItem(Subjects, position);
    ListTopics();
    ChooseTopic(topic);
}

void TViewSubjectsPage::ListTopics()
{
    // The old topics and their count go first, so they don't stand under the new subject while its
    // topics are fetched.
    SetItems(Topics, {});
    TopicCount->setNum(0);
    // The plain names are kept apart from the list's rows, which get their text from AddNombers;
    // TopicName and the deletion need the plain ones.
    TopicNames = SubjectPosition() >= 0 ? TopicsOrWarn(Context, SubjectName()).value_or(QStringList()) : QStringList();
    SetItems(Topics, AddNombers(TopicNames));
    TopicCount->setNum(Topics->count());
}

void TViewSubjectsPage::ChooseTopic(int position)
{
    SelectItem(Topics, position);
    ShowDescription();
}

// Runs twice when a click selects another topic, once for the selection and once for the click, so
// it must stay repeatable. TopicChosen goes out first, also with no topic selected.
void TViewSubjectsPage::ShowDescription()
{
    Q_EMIT TopicChosen();
    Description->clear();
    if (TopicPosition() >= 0)
        SetMemoLines(Description, Context.Bank.Topics(SubjectName()).Description(TopicPosition()));
}

void TViewSubjectsPage::ShowRelatedSubjects()
{
    TFormViewPred viewer(Context, window(), SubjectName());
    // An unknown name gives the number of subjects, say 5 of 5, and fails this test. Otherwise the
    // box's own change signal lists the topics; choosing the subject that is already current sends
    // none.
    if (viewer.ShowModal() == TFormViewPred::SubjectChosen && viewer.RelatedPos() < Subjects->count())
        Subjects->setCurrentIndex(viewer.RelatedPos());
}

} // namespace editor
