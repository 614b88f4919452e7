/*
 * Shows the topics of a subject and stores a topic with its description at a chosen place.
 * ShowTopics fills TopicList with numbered names and PredecessorBox with the plain ones in the
 * same order, so one position serves both. A click on AtStart or AtEnd drops the choice in
 * PredecessorBox, a choice there turns both buttons off, and Place makes a position of whichever
 * is in force. StoreTopic opens the topic table, stores, and then reads the lists again, because a
 * new topic shifts those after it.
 */
#include "editor/Unnewtem.h"

#include "bank/Layouts.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/UnView.h"

namespace editor {
namespace {

const QString NoTopicFile = u"Нет файла с темами"_s;

QComboBox* DropDownList(const char* name)
{
    auto* list = Named<QComboBox>(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

QPushButton* ClearButton()
{
    QPushButton* button = Bold(Button("Button1", u"X"_s, u"Очистить описание"_s));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Colors::Red);
    button->setPalette(palette);
    // This makes the button square. The size hint is taken after Bold, since the font can change
    // it.
    button->setFixedWidth(button->sizeHint().height());
    return button;
}

} // namespace

TFormNewTema::TFormNewTema(TLibraryContext& context)
    : TForm(context, nullptr, u"Создание новой темы"_s, {640, 461}), SubjectBox(DropDownList("ComboBox1")),
      TopicList(Named<TPickList>("ListBox1")),
      TopicCount(Hinted(Label("DBText1"), u"Количество тем для данного предмета"_s)),
      NumberEdit(Hinted(DigitsEdit("MaskEdit1", 3), u"Укажите номер темы"_s)),
      TopicEdit(NameEdit("Edit1", TopicFields::Name.Width)),
      PredecessorBox(Hinted(DropDownList("ComboBox2"), u"Укажите после какой темы поместить новую"_s)),
      AtStart(Named<QRadioButton>("RadioButton1", u" Поместить в начало"_s)),
      AtEnd(Named<QRadioButton>("RadioButton2", u" Поместить в конец"_s)), Ends(new QButtonGroup(this)),
      Description(Named<QPlainTextEdit>("Memo1"))
{
    Ends->addButton(AtStart);
    Ends->addButton(AtEnd);
    AtEnd->setChecked(true);
    // Without wrapping, the teacher sees where the lines of the description really end.
    Description->setLineWrapMode(QPlainTextEdit::NoWrap);
    Description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of entering a tab character in the description.
    Description->setTabChangesFocus(true);
    QPushButton* clear = ClearButton();
    QPushButton* store = RecordButton(u"Записать тему"_s);
    QPushButton* browse = Button("Button3", u"Просмотр..."_s, u"Просмотр предметов, тем, вопросов"_s);

    setLayout(Column({
        Grow(Row({
            Grow(Column({
                Label(u"Выберите предмет :"_s),
                SubjectBox,
                Grow(Headed(u"Существующие темы"_s, TopicList)),
                Row({Label(u"Всего тем :"_s), TopicCount, Stretch, Label(u"Текущая тема :"_s), NumberEdit}),
            })),
            Grow(Column({
                Label(u"Название новой темы :"_s),
                TopicEdit,
                Label(u"Поместить после :"_s),
                PredecessorBox,
                AtStart,
                AtEnd,
                Row({Label(u"Описание :"_s), Stretch, clear}),
                Grow(Description),
            })),
        })),
        Row({Stretch, store, browse, ExitButton(this)}),
    }));

    On(SubjectBox, &QComboBox::currentIndexChanged, &TFormNewTema::SubjectChosen);
    On(TopicList, &TPickList::Picked, &TFormNewTema::TopicPicked);
    // textEdited comes from typing and not from setText, so the numbers written by SelectTopic and
    // TopicPicked do not lead back here.
    On(NumberEdit, &QLineEdit::textEdited, &TFormNewTema::NumberTyped);
    On(PredecessorBox, &QComboBox::currentIndexChanged, &TFormNewTema::PredecessorChosen);
    // buttonClicked comes from a click and not from setChecked, so code that checks AtEnd does not
    // run this.
    On(Ends, &QButtonGroup::buttonClicked, [this] { SelectItem(PredecessorBox, -1); });
    On(clear, &QPushButton::clicked, [this] { Description->clear(); });
    On(store, &QPushButton::clicked, &TFormNewTema::StoreTopic);
    On(browse, &QPushButton::clicked, &TFormNewTema::Browse);
}

void TFormNewTema::FormShow()
{
    ShowSubjects(Settings.LastSubject(), Settings.LastTopic());
    TopicPicked();
}

void TFormNewTema::RememberPosition()
{
    Settings.SetLastSubject(SubjectBox->currentIndex());
    // No selection, -1, is remembered as the first topic.
    Settings.SetLastTopic(std::max(SelectedPosition(TopicList), 0));
}

void TFormNewTema::ShowSubjects(int subject, int topic)
{
    SetItems(SubjectBox, Bank.Subjects().Names());
    SelectItem(SubjectBox, subject);
    // Called directly, so that the topics are read even when the selected subject gives no signal
    // of a change.
    ShowTopics();
    SelectTopic(topic);
}

void TFormNewTema::SubjectChosen()
{
    NumberEdit->clear();
    AtEnd->setChecked(true);
    ShowTopics();
}

void TFormNewTema::ShowTopics()
{
    // Everything is emptied first, so that no topics of the former subject remain if none is
    // selected or its topics cannot be read.
    SetItems(TopicList, {});
    SetItems(PredecessorBox, {});
    TopicCount->clear();
    // The choice in PredecessorBox has just gone with its items. If that was in force, neither
    // button is on, and AtEnd takes over.
    if (!Ends->checkedButton())
        AtEnd->setChecked(true);
    if (SubjectBox->currentIndex() < 0)
        return;
    const QString name = SubjectBox->currentText();
    // The count comes from the subject's record and the names from a separate read of its topics,
    // so the count can be shown even when the names cannot.
    if (const auto subject = Bank.Subjects().Find(name))
        TopicCount->setNum(subject->TopicCount);
    if (const auto topics = TopicsOrWarn(Context, name)) {
        SetItems(TopicList, AddNombers(*topics));
        SetItems(PredecessorBox, *topics);
    }
}

void TFormNewTema::SelectTopic(int position)
{
    SelectItem(TopicList, position);
    // Positions count from 0 and the numbers shown from 1: position 2 shows 3, and no selection,
    // -1, shows 0.
    NumberEdit->setText(QString::number(SelectedPosition(TopicList) + 1));
}

void TFormNewTema::TopicPicked()
{
    const int selected = SelectedPosition(TopicList);
    NumberEdit->setText(QString::number(selected + 1));
    if (TopicList->count() == 0)
        return;
    // With topics in the list but none selected, -1 becomes 0, so that no description is asked for
    // at a negative position.
    const int position = std::max(selected, 0);
    SetMemoLines(Description, Bank.Topics(SubjectBox->currentText()).Description(position));
    // The text in TopicList carries a number, so the plain name is taken from the same position in
    // PredecessorBox.
    TopicEdit->setText(PredecessorBox->itemText(position));
}

void TFormNewTema::NumberTyped()
{
    bool isNumber = false;
    // text() returns a copy, so the field keeps its spaces. With 12 topics, 5 selects position 4,
    // while 13 or an empty field leaves the selection alone.
    const int number = NumberEdit->text().remove(u' ').toInt(&isNumber);
    if (isNumber && number <= TopicList->count())
        SelectItem(TopicList, number - 1);
}

void TFormNewTema::PredecessorChosen()
{
    // An exclusive group lets no button go off.
    Ends->setExclusive(false);
    AtStart->setChecked(false);
    AtEnd->setChecked(false);
    Ends->setExclusive(true);
}

// Gives the position meant for the topic. With 6 topics, AtStart gives 0, AtEnd gives 6, and the
// third topic as predecessor, index 2, gives 3.
int TFormNewTema::Place() const
{
    if (AtStart->isChecked())
        return 0;
    return AtEnd->isChecked() ? TopicList->count() : PredecessorBox->currentIndex() + 1;
}

void TFormNewTema::StoreTopic()
{
    const QString name = UpperFirst(TopicEdit->text());
    if (name.isEmpty())
        return Dialogs.Warn(u"Необходимо указать\rназвание новой темы"_s);
    if (SubjectBox->currentIndex() < 0)
        return Dialogs.Warn(u"Необходимо выбрать предмет"_s);
    // The optional lets the table outlive the try block. That block covers the opening alone, so
    // an error while storing is not reported as a missing file.
    std::optional<TopicTable> topics;
    try {
        topics.emplace(Bank.Subjects(), SubjectBox->currentText());
    } catch (const TTableError&) {
        return Dialogs.Warn(NoTopicFile);
    }
    if (FindListText(topics->Names(), name) >= 0 && !Dialogs.Confirm(u"Перезаписать тему?"_s))
        return;

    // Place must be asked before AtEnd is checked below, which would change its answer. Store
    // returns the position of the topic, and that fits the lists only after ShowTopics has read
    // them again.
    const int position = topics->Store(name, MemoLines(Description), Place());
    AtEnd->setChecked(true);
    ShowTopics();
    SelectTopic(position);
    TopicEdit->setText(PredecessorBox->itemText(position));
    Settings.SetLastTopic(position);
    Dialogs.Inform(u"Тема записана"_s);
}

void TFormNewTema::Browse()
{
    Settings.SetDisableAdd(true);
    RememberPosition();
    RunView(Context, this);
    // TopicPicked is not called here as it is in FormShow, for it would overwrite the name and
    // description being typed.
    ShowSubjects(Settings.LastSubject(SubjectBox->currentIndex()), Settings.LastTopic());
}

void RunNewTem(TLibraryContext& context)
{
    TFormNewTema(context).ShowModal();
}

} // namespace editor
