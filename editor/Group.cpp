/*
 * The window sets all groups beside all specialties and ties the two by selection: picking a group
 * selects its specialty, and picking a specialty highlights its groups. Recording assigns the
 * typed group to the selected specialty, whether the group is new or moves from another one. After
 * a change ShowGroups reloads the groups from the bank and ends in GroupPicked, which brings the
 * field and the specialty in line with the selected group.
 */
#include "editor/Group.h"

#include "bank/Layouts.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"

namespace editor {

TFormGroup::TFormGroup(TLibraryContext& context)
    : TForm(context, nullptr, u"Создание новых групп"_s, {640, 461}),
      GroupEdit(NameEdit("Edit1", FacultyFields::Group.Width)), GroupList(Named<TPickList>("ListBox1")),
      GroupCount(Label("Label2", u"0"_s)), SpecialtyList(Named<TPickList>("ListBox2")),
      SpecialtyCount(Label("Label6", u"0"_s))
{
    QPushButton* record = RecordButton(u"Записать группу для текущей специальности"_s);
    QPushButton* remove = Button("Button1", u"Удалить"_s, u"Удалить у специальности текущюю группу"_s);

    setLayout(Column({
        Grow(Row({
            Grow(Column({
                Row({Label(u"Группа :"_s), GroupEdit}),
                Grow(Headed(u"Существующие группы"_s, GroupList)),
                Row({Label(u"Всего групп :"_s), Grow(GroupCount)}),
            })),
            Grow(Column({
                     Grow(Headed(u"Специальности"_s, SpecialtyList)),
                     Row({Label(u"Всего специальностей :"_s), Grow(SpecialtyCount)}),
                 }),
                 2),
        })),
        Row({Stretch, record, remove, ExitButton(this, u"Выход"_s)}),
    }));

    On(GroupList, &TPickList::Picked, &TFormGroup::GroupPicked);
    // Only the highlighting changes here; the group field keeps its text, so a typed group can
    // still be given to the specialty just picked.
    On(SpecialtyList, &TPickList::Picked,
       [this] { GroupList->Highlight(Bank.Faculties().GroupsOf(SelectedItem(SpecialtyList))); });
    On(record, &QPushButton::clicked, &TFormGroup::RecordGroup);
    On(remove, &QPushButton::clicked, &TFormGroup::DeleteGroup);
}

// The specialties have to be listed before ShowGroups, because GroupPicked looks for the group's
// specialty among them.
void TFormGroup::FormShow()
{
    SetItems(SpecialtyList, Bank.Faculties().SpecialtyNames());
    SpecialtyCount->setNum(SpecialtyList->count());
    SelectItem(SpecialtyList, 0);
    ShowGroups({});
}

// Selects that group, or else the first.
void TFormGroup::ShowGroups(const QString& selected)
{
    const QStringList groups = Bank.Faculties().GroupNames();
    SetItems(GroupList, groups);
    GroupCount->setNum(GroupList->count());
    // A name that is not listed gives -1, which becomes row 0.
    SelectItem(GroupList, std::max(static_cast<int>(groups.indexOf(selected)), 0));
    GroupPicked();
}

void TFormGroup::GroupPicked()
{
    // Nothing is found when the list is empty, and then the field and the specialty stay as they
    // are.
    const auto record = Bank.Faculties().FindGroup(SelectedItem(GroupList));
    if (!record)
        return;
    GroupEdit->setText(record->Group);
    SelectItem(SpecialtyList, static_cast<int>(Items(SpecialtyList).indexOf(record->Specialty)));
}

void TFormGroup::RecordGroup()
{
    const QString group = RemoveBlanks(GroupEdit);
    if (SelectedPosition(SpecialtyList) < 0)
        return;
    const QString specialty = SelectedItem(SpecialtyList);
    if (specialty.isEmpty())
        return Dialogs.Warn(ChooseSpecialty);
    if (group.isEmpty())
        return Dialogs.Warn(u"Необходимо указать\rназвание группы"_s);
    if (!Dialogs.Confirm(u"Записать для специальности\r%1    группу \"%2\"  ?"_s.arg(specialty, group)))
        return;

    // A group belongs to one specialty, so recording a stored one moves it. This second question
    // names its present specialty, and a refusal leaves the bank untouched.
    if (const auto stored = Bank.Faculties().FindGroup(group)) {
        const QString question = u"Группа \"%1\" уже записана для\rспециальности - %2\r       Изменить?"_s;
        if (!Dialogs.Confirm(question.arg(group, stored->Specialty), MessageKind::Warning))
            return;
    }
    // The name to select is the one that RecordGroup returns.
    ShowGroups(Bank.Faculties().RecordGroup(specialty, group));
}

void TFormGroup::DeleteGroup()
{
    if (SelectedPosition(GroupList) < 0 || SelectedPosition(SpecialtyList) < 0)
        return;
    // Among the highlighted groups of a specialty, the one that was picked last goes first.
    const QListWidgetItem* current = GroupList->currentItem();
    // The current item may lie outside the highlighted groups after a specialty was picked, so it
    // counts only while it is selected.
    const QString group = current && current->isSelected() ? current->text() : SelectedItem(GroupList);
    const QString question = u"Удалить у специальности %1\rгруппу \"%2\" \rи всех аттестуемых в ней?"_s;
    if (!Dialogs.Confirm(question.arg(SelectedItem(SpecialtyList), group)))
        return;
    // The students are handed over because those of the group are deleted with it.
    Bank.Faculties().DeleteGroup(group, Bank.Students());
    ShowGroups({});
}

void RunGroup(TLibraryContext& context)
{
    TFormGroup(context).ShowModal();
}

} // namespace editor
