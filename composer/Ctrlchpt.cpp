/*
 * Lets the user pick a subject and one of its topics, and returns both by position and by name.
 * Choose and Change note what the dialog is for, and Run shows it. FormShow then fills the subject
 * list, and ListTopics opens the table of the selected subject, which feeds the topic list and the
 * description. The settings carry the starting topic into FormShow and take the new choice on OK.
 */
#include "composer/Ctrlchpt.h"

#include "composer/DialogButtons.h"
#include "composer/rules/Groups.h"
#include "desktop/Layout.h"

namespace composer {

TFormChPredTem::TFormChPredTem(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, u"Укажите предмет и тему"_s, {640, 461}), SubjectList(Named<QComboBox>("ComboBox1")),
      TopicList(Hinted(Named<QListWidget>("ListBox1"), u"Темы для данного предмета"_s)),
      Description(Hinted(Named<QPlainTextEdit>("DBMemo1"), u"Описание данной темы"_s)), SubjectCount(Label("Label6")),
      TopicCount(Label("Label7"))
{
    SubjectList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Description->setReadOnly(true);
    Description->setLineWrapMode(QPlainTextEdit::NoWrap);
    const TDialogButtons buttons(*this);
    setLayout(Column({
        Label("Label1", u"Предметы :"_s),
        SubjectList,
        Label("Label2", u"Темы :"_s),
        Grow(TopicList, 3),
        Label("Label3", u"Описание :"_s),
        Grow(Description, 2),
        Row({Label("Label4", u"Всего предметов :"_s), SubjectCount, Stretch, Label("Label5", u"Всего тем :"_s),
             TopicCount, Stretch, buttons.Ok, buttons.Cancel}),
    }));
    buttons.Ok->setDefault(true);

    // A subject picked by hand starts at its first topic.
    On(SubjectList, &QComboBox::currentIndexChanged, [this] { ListTopics(0); });
    On(TopicList, &QListWidget::itemSelectionChanged, &TFormChPredTem::ShowDescription);
    On(buttons.Ok, &QPushButton::clicked, &TFormChPredTem::TakeChoice);
}

std::optional<TTopicChoice> TFormChPredTem::Choose(const QString& group)
{
    DialogGroup = group;
    // An empty name makes FormShow start from the saved position instead of looking for a row's
    // subject.
    RowSubject.clear();
    return Run();
}

std::optional<TTopicChoice> TFormChPredTem::Change(const TTopicChoice& current)
{
    Settings.SetLastSubject(current.Subject);
    // FormShow reads the topic from the settings, so it must be stored before Run. It stays there
    // even if the dialog is cancelled.
    Settings.SetLastTopic(current.Topic);
    RowSubject = current.SubjectName;
    return Run();
}

std::optional<TTopicChoice> TFormChPredTem::Run()
{
    const bool chosen = ShowModal() == Accepted;
    // The table is needed only while the dialog is open. Chosen keeps an older choice after a
    // cancel, hence the test of the result.
    Topics.reset();
    return chosen ? std::optional(Chosen) : std::nullopt;
}

void TFormChPredTem::FormShow()
{
    SubjectList->setFocus();
    QStringList subjects;
    Guard.Run([&] { subjects = OfferedSubjects(); });
    SetItems(SubjectList, subjects);
    SubjectCount->setNum(SubjectList->count());

    // The row's subject is sought by name, since its position counts all subjects while the list
    // may hold one group's: number 7 of all may be at 2 here. A position outside the list becomes
    // 0.
    const qsizetype subject = RowSubject.isEmpty() ? Settings.LastSubject() : subjects.indexOf(RowSubject);
    SelectItem(SubjectList, subject >= 0 && subject < subjects.size() ? static_cast<int>(subject) : 0);
    // This must follow SelectItem, whose change signal may already have listed the topics from 0.
    ListTopics(Settings.LastTopic());
}

QStringList TFormChPredTem::OfferedSubjects()
{
    if (!DialogGroup.isEmpty()) {
        const auto subjects = SubjectsOfGroup(Bank.Faculties(), DialogGroup);
        if (!subjects)
            throw TError(u"Не найдена группа - "_s + DialogGroup);
        if (RowSubject.isEmpty() || subjects->contains(RowSubject))
            return *subjects;
    }
    return Bank.Subjects().Names();
}

void TFormChPredTem::ListTopics(int topic)
{
    QStringList names;
    try {
        // If the table can't be opened, the previous subject's table is still in Topics; the
        // handler drops it so that ShowDescription can't read from it.
        Topics = std::make_unique<TopicTable>(Bank.Subjects(), SubjectList->currentText());
        names = Topics->Names();
    } catch (const TTableError&) {
        // A subject that has gone, or has lost its table, offers no topic.
        Topics.reset();
    }
    SetItems(TopicList, names);
    SelectItem(TopicList, topic);
    TopicCount->setNum(TopicList->count());
    ShowDescription();
}

void TFormChPredTem::ShowDescription()
{
    SetMemoLines(Description, Topics ? Topics->Description(SelectedPosition(TopicList)) : QStringList());
}

void TFormChPredTem::TakeChoice()
{
    const QString subject = SubjectList->currentText();
    // The position is looked up among all subjects, because the list's own index counts only those
    // on offer.
    const TTopicChoice choice{static_cast<int>(Bank.Subjects().Names().indexOf(subject)), SelectedPosition(TopicList),
                              subject, SelectedItem(TopicList)};
    // Both checks come before anything is stored, so a refused choice leaves the settings and
    // Chosen as they were.
    if (choice.Topic < 0)
        return Dialogs.Warn(u"Необходимо указать тему"_s);
    if (choice.Subject < 0)
        return Dialogs.Warn(u"Необходимо указать предмет"_s);
    Settings.SetLastSubject(SubjectList->currentIndex());
    Settings.SetLastTopic(choice.Topic);
    Chosen = choice;
    accept();
}

} // namespace composer
