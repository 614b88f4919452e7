/*
 * Lets the teacher type or pick a subject and sort the other subjects into dominant ones,
 * dependent ones and the rest. ShowRelations fills the three lists from a stored subject,
 * MoveItems shifts names between Candidates and either of the others, and SaveSubject writes both
 * relation lists under the name in the box. CurrentSubject tells which stored subject is left out
 * of Candidates because the box names it. Moves reach the bank only through SaveSubject, so
 * picking the subject again or coming back from the browser drops those not saved.
 */
#include "editor/Unnewprd.h"

#include "bank/Layouts.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/UnView.h"

#include <QStyle>

namespace editor {
namespace {

// The texts are a list of their own, not the rows themselves, so taking rows out does not disturb
// them. Each name enters one list and leaves the other, which keeps it from being offered twice.
void MoveItems(const QStringList& texts, QListWidget* from, QListWidget* to)
{
    AddSorted(to, texts);
    RemoveItems(from, texts);
}

} // namespace

TFormNewPredmet::TFormNewPredmet(TLibraryContext& context)
    : TForm(context, nullptr, u"Создание нового предмета"_s, {640, 461}), SubjectBox(Named<QComboBox>("ComboBox1")),
      Candidates(MultiList("ListBox3")), Dominants(MultiList("ListBox1")), Dependents(MultiList("ListBox2"))
{
    // This must come first: it makes the box editable and brings the default completer, which the
    // next line takes away so that a new name is not completed to an old one.
    SubjectBox->setLineEdit(NameEdit("", SubjectFields::Name.Width));
    SubjectBox->setCompleter(nullptr);
    // Enter would otherwise add the typed name to the list, where SubjectTyped and
    // RememberPosition look for stored names.
    SubjectBox->setInsertPolicy(QComboBox::NoInsert);
    SubjectBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QPushButton* save = RecordButton(u"Записать предмет"_s);
    QPushButton* browse = Button("Button6", u"Просмотр..."_s, u"Просмотр предметов, тем, вопросов"_s);
    const QString clearHint = u"Очистка списка"_s;

    setLayout(Column({
        Label("Label3", u"Введите название нового предмета :"_s),
        SubjectBox,
        Grow(Row({
            Grow(Headed(u"Существующие предметы"_s, Candidates), 4),
            Grow(Column({
                     RelationRow(u"Доминирующие предметы"_s, Dominants,
                                 Button("Button1", u"> >"_s, u"Добавить в доминирующие предметы"_s),
                                 Button("Button3", u"< <"_s, u"Удалить из доминирующих предметов"_s),
                                 Button("BitBtn1", {}, clearHint)),
                     RelationRow(u"Подчиненные предметы"_s, Dependents,
                                 Button("Button2", u"> >"_s, u"Добавить в зависимые предметы"_s),
                                 Button("Button4", u"< <"_s, u"Удалить из зависимых предметов"_s),
                                 Button("BitBtn2", {}, clearHint)),
                 }),
                 5),
        })),
        Row({Stretch, save, browse, ExitButton(this)}),
    }));

    On(SubjectBox, &QComboBox::editTextChanged, &TFormNewPredmet::SubjectTyped);
    // Picking the subject that is shown changes no text, and shows the stored relations again.
    On(SubjectBox, &QComboBox::activated, &TFormNewPredmet::SubjectTyped);
    On(save, &QPushButton::clicked, &TFormNewPredmet::SaveSubject);
    On(browse, &QPushButton::clicked, &TFormNewPredmet::Browse);
}

QLayout* TFormNewPredmet::RelationRow(const QString& heading, QListWidget* list, QPushButton* add, QPushButton* remove,
                                      QPushButton* clear)
{
    clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    On(add, &QPushButton::clicked, [this, list] { MoveItems(SelectedItems(Candidates), Candidates, list); });
    On(remove, &QPushButton::clicked, [this, list] { MoveItems(SelectedItems(list), list, Candidates); });
    // Clearing loses no names: they all go back to Candidates and can be chosen again.
    On(clear, &QPushButton::clicked, [this, list] { MoveItems(Items(list), list, Candidates); });
    return Row({Column({Stretch, add, remove, clear, Stretch}), Grow(Headed(heading, list))});
}

void TFormNewPredmet::FormShow()
{
    ShowSubject(Settings.LastSubject());
}

void TFormNewPredmet::RememberPosition()
{
    // A name that is not in the list is remembered as -1. The topic becomes 0, since this window
    // has none to remember.
    Settings.SetLastSubject(SubjectBox->findText(SubjectBox->currentText()));
    Settings.SetLastTopic(0);
}

void TFormNewPredmet::ShowSubject(int position)
{
    SetItems(SubjectBox, Bank.Subjects().Names());
    SelectItem(SubjectBox, position);
    // If no stored subject has this name, an empty TSubject clears both relation lists and makes
    // every subject a candidate.
    ShowRelations(Bank.Subjects().Find(SubjectBox->currentText()).value_or(TSubject()));
}

void TFormNewPredmet::SubjectTyped()
{
    // The list is asked first, so that a table that cannot be read does not complain at every key.
    const QString name = SubjectBox->currentText();
    // Once the text no longer matches a stored subject, the one shown before becomes a candidate,
    // because the new subject may be related to it. std::exchange empties CurrentSubject, so
    // further keys do not add it again. The relation lists stay as they are and can be saved under
    // the new name.
    if (const auto subject = SubjectBox->findText(name) >= 0 ? Bank.Subjects().Find(name) : std::nullopt)
        ShowRelations(*subject);
    else if (!CurrentSubject.isEmpty())
        AddSorted(Candidates, {std::exchange(CurrentSubject, {})});
}

void TFormNewPredmet::ShowRelations(const TSubject& subject)
{
    CurrentSubject = subject.Name;
    SetItems(Dominants, SortedNames(subject.Dominants));
    SetItems(Dependents, SortedNames(subject.Dependents));
    SetItems(Candidates, Items(SubjectBox));
    // + binds tighter than <<, so the name is appended to the joined temporary list. With subjects
    // A, B, C and D, where A has B as dominant and C as dependent, only D remains a candidate.
    RemoveItems(Candidates, subject.Dominants + subject.Dependents << subject.Name);
}

void TFormNewPredmet::SaveSubject()
{
    // The first letter is settled before the look-up, so the name asked about is the name that is
    // saved.
    const QString name = UpperFirst(SubjectBox->currentText());
    if (name.isEmpty())
        return Dialogs.Warn(u"Необходимо указать\r название предмета"_s);
    TSubjects& subjects = Bank.Subjects();
    // Asked before Save, after which the name would be found in either case; the closing message
    // needs the earlier answer.
    const bool exists = subjects.Find(name).has_value();
    if (exists && !Dialogs.Confirm(u"Перезаписать существующий\rпредмет?"_s))
        return;
    try {
        subjects.Save(name, Items(Dominants), Items(Dependents));
    } catch (const TSubjectRefused& refusal) {
        // A refusal leaves the box and the lists untouched, so the teacher can change them and try
        // again.
        return Dialogs.Warn(refusal.Message());
    }
    ShowSubject(static_cast<int>(subjects.Names().indexOf(name)));
    Dialogs.Inform(exists ? u"Предмет перезаписан"_s : u"Новый предмет записан"_s);
}

void TFormNewPredmet::Browse()
{
    RememberPosition();
    Settings.SetDisableAdd(true);
    RunView(Context, this);
    // The names, the last subject and its relations are read again, as when the window first
    // opens.
    FormShow();
}

void RunNewPred(TLibraryContext& context)
{
    TFormNewPredmet(context).ShowModal();
}

} // namespace editor
