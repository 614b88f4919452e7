/*
 * Lets the teacher choose a subject in a box and a topic in the list under it. The choice is kept
 * apart from the widgets, and SetChoice alone changes it and announces it with ChoiceChanged.
 * ListTopics refills the topic list, after which its callers set the choice anew. RestoreChoice
 * and RememberChoice exchange it with the settings as positions, not names, so a stored choice
 * depends on the order of the bank's lists.
 */
#include "editor/TopicPage.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/NameWidgets.h"

#include <algorithm>

namespace editor {

TTopicPage::TTopicPage(TLibraryContext& context)
    : Context(context), Subjects(Named<QComboBox>("ComboBox1")),
      Topics(Hinted(Named<QListWidget>("ListBox1"), u"Темы для данного предмета"_s))
{
    auto* fill = Button("Button9", u"Заполнить поля"_s, u"Заполнить поля значениями текущего вопроса"_s);
    Subjects->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setLayout(Column(
        {Label(u"Выберите предмет :"_s), Subjects, Label(u"Выберите тему :"_s), Grow(Topics), Row({Stretch, fill})}));

    TGuard& guard = context.Guard;
    guard.Connect(Subjects, &QComboBox::activated, this, &TTopicPage::ChooseSubject);
    // Replaces the topic and keeps the chosen subject. It may also run while ListTopics refills
    // the list; the SetChoice that follows a successful refill settles the pair.
    guard.Connect(Topics, &QListWidget::itemSelectionChanged, this,
                  [this] { SetChoice(ChosenSubject, SelectedItem(Topics)); });
    guard.Connect(fill, &QPushButton::clicked, this, [this] { Q_EMIT FillRequested(); });
}

void TTopicPage::RestoreChoice()
{
    // The current row must be read before the box is emptied below. An empty box reports -1, which
    // becomes 0.
    const int subject = Context.Settings.LastSubject(std::max(Subjects->currentIndex(), 0));
    // The former choice may have been deleted, so it must not outlast a failure below.
    SetChoice({}, {});
    SetItems(Subjects, {});
    SetItems(Topics, {});

    SetItems(Subjects, Context.Bank.Subjects().Names());
    SelectItem(Subjects, subject);
    // If the topics cannot be read, the choice stays empty although the box shows a subject.
    if (ListTopics(Context.Settings.LastTopic()))
        SetChoice(Subjects->currentText(), SelectedItem(Topics));
}

void TTopicPage::RememberChoice()
{
    Context.Settings.SetLastSubject(Subjects->currentIndex());
    // Without a selected topic the position is -1, and 0 is stored.
    Context.Settings.SetLastTopic(std::max(SelectedPosition(Topics), 0));
}

// Changes the settings alone; the widgets follow at the next RestoreChoice.
bool TTopicPage::RememberPlaceOf(const TQuestion& question)
{
    try {
        const auto subject = Context.Bank.Subjects().Names().indexOf(question.Subject);
        const auto topic = Context.Bank.Topics(question.Subject).Names().indexOf(question.Topic);
        // The subject's position needs no test of its own, since Topics throws TTableError for a
        // subject without a record. Both positions are written together or not at all.
        if (topic < 0)
            return false;
        Context.Settings.SetLastSubject(static_cast<int>(subject));
        Context.Settings.SetLastTopic(static_cast<int>(topic));
        return true;
    } catch (const TTableError&) {
        return false;
    }
}

void TTopicPage::ChooseSubject()
{
    // The signal also comes when the same subject is picked again. The list is then left alone,
    // which keeps the selected topic.
    if (Subjects->currentText() != ListedSubject)
        ListTopics(0);
    SetChoice(Subjects->currentText(), SelectedItem(Topics));
}

bool TTopicPage::ListTopics(int selected)
{
    // Set before the read that may fail, so picking the same subject again does not repeat the
    // warning.
    ListedSubject = Subjects->currentText();
    SetItems(Topics, {});
    const auto topics = TopicsOrWarn(Context, ListedSubject);
    if (!topics)
        return false;
    SetItems(Topics, *topics);
    SelectItem(Topics, selected);
    return true;
}

void TTopicPage::SetChoice(const QString& subject, const QString& topic)
{
    ChosenSubject = subject;
    ChosenTopic = topic;
    Q_EMIT ChoiceChanged();
}

} // namespace editor
