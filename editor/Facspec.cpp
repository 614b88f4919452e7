/*
 * The window shows one faculty's specialties as two parallel lists, names and codes, and edits
 * them through the fields above. Picking a faculty reloads `Shown` and both lists from the bank;
 * picking a row in either list selects it in the other and copies it into the fields. Recording
 * has ChangeFor compare the typed texts with `Shown`, and Apply then confirms and carries out that
 * one change. Row numbers mean the same in `Shown` and in both lists, so the three are refilled
 * together, and each change to the bank is followed by such a refill.
 */
#include "editor/Facspec.h"

#include "bank/Layouts.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"

#include <QScrollBar>

namespace editor {

TFormFacSpec::TFormFacSpec(TLibraryContext& context)
    : TForm(context, nullptr, u"Создание факультетов и специальностей"_s, {648, 488}),
      FacultyEdit(NameEdit("Edit1", FacultyFields::Faculty.Width)), FacultyList(Named<TPickList>("ListBox1")),
      FacultyCount(Label("Label2", u"0"_s)), SpecialtyEdit(NameEdit("Edit2", FacultyFields::Specialty.Width)),
      CodeEdit(DigitsEdit("Edit3", FacultyFields::Code.Width)), SpecialtyList(Named<TPickList>("ListBox2")),
      CodeList(Named<TPickList>("ListBox3")), SpecialtyCount(Label("Label6", u"0"_s))
{
    // The two lists are the columns of one table.
    SpecialtyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The codes' scroll bar stands at the right edge of the table and moves both lists.
    SpecialtyList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CodeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column is as wide as the code field plus a scroll bar, so that the bar takes no room
    // from the digits. The field's own limit has to be read before the next line widens the field:
    // a limit of 60 and a bar of 15 make both 75 wide.
    CodeList->setFixedWidth(CodeEdit->maximumWidth() + CodeList->verticalScrollBar()->sizeHint().width());
    CodeEdit->setFixedWidth(CodeList->maximumWidth());
    // The two connections do not chase each other: a scroll bar that is set to the value it
    // already has emits nothing.
    connect(SpecialtyList->verticalScrollBar(), &QScrollBar::valueChanged, CodeList->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(CodeList->verticalScrollBar(), &QScrollBar::valueChanged, SpecialtyList->verticalScrollBar(),
            &QScrollBar::setValue);
    QPushButton* record = RecordButton(u"Записать факультет/специальность/код"_s);
    QPushButton* remove = Button("Button1", u"Удалить"_s, u"Удалить текущие специальность/факультет"_s);

    setLayout(Column({
        Row({
            Grow(Column({Label(u"Факультет :"_s), FacultyEdit})),
            Grow(Column({Label(u"Специальность :"_s), SpecialtyEdit})),
            Column({Label(u"Код :"_s), CodeEdit}),
        }),
        Grow(Row({
            Grow(Column({Headed(u"Существующие факультеты"_s, FacultyList),
                         Row({Label(u"Всего факультетов :"_s), Grow(FacultyCount)})})),
            Grow(Column({Headed(u"Существующие специальности"_s, SpecialtyList),
                         Row({Label(u"Всего специальностей :"_s), Grow(SpecialtyCount)})})),
            Column({Headed(u"Код"_s, CodeList), Label(QString())}),
        })),
        Row({Stretch, record, remove, ExitButton(this, u"Выход"_s)}),
    }));

    On(FacultyList, &TPickList::Picked, &TFormFacSpec::FacultyPicked);
    On(SpecialtyList, &TPickList::Picked, [this] {
        DeletesSpecialty = true;
        SpecialtyPicked(SelectedPosition(SpecialtyList));
    });
    On(CodeList, &TPickList::Picked, [this] { SpecialtyPicked(SelectedPosition(CodeList)); });
    On(record, &QPushButton::clicked, &TFormFacSpec::Record);
    // The flag is read at the click, so the button follows whatever was picked last before it.
    On(remove, &QPushButton::clicked, [this] { DeletesSpecialty ? DeleteSpecialty() : DeleteFaculty(); });
}

// Also serves as the full reload after a faculty is deleted. The specialty fields are emptied
// first, because SpecialtyPicked leaves them alone when there is no row to show.
void TFormFacSpec::FormShow()
{
    SpecialtyEdit->clear();
    CodeEdit->clear();
    SetItems(FacultyList, Bank.Faculties().Names());
    FacultyCount->setNum(FacultyList->count());
    SelectItem(FacultyList, 0);
    FacultyPicked();
}

// Works from the selection in FacultyList, so callers select the row first. It turns "Удалить"
// back to the faculty, and it fills the lists before SpecialtyPicked reads row 0 from them.
void TFormFacSpec::FacultyPicked()
{
    DeletesSpecialty = false;
    FacultyEdit->setText(SelectedItem(FacultyList));
    ShowSpecialties();
    SpecialtyPicked(0);
}

void TFormFacSpec::ShowSpecialties()
{
    // Record and Apply judge the typed specialty against this copy, so it must belong to the
    // faculty that is selected.
    Shown = Bank.Faculties().SpecialtiesOf(SelectedItem(FacultyList));
    QStringList names;
    QStringList codes;
    for (const TSpecialty& specialty : Shown) {
        names << specialty.Name;
        codes << specialty.Code;
    }
    SetItems(SpecialtyList, names);
    SetItems(CodeList, codes);
    SpecialtyCount->setNum(SpecialtyList->count());
}

// Moves the selection only; the fields keep what was typed.
void TFormFacSpec::SelectSpecialty(int row)
{
    SelectItem(SpecialtyList, row);
    SelectItem(CodeList, row);
}

void TFormFacSpec::SpecialtyPicked(int row)
{
    // Row 0 is out of range for a faculty without specialties, and a negative row stands for no
    // selection.
    if (row < 0 || row >= SpecialtyList->count())
        return;
    SelectSpecialty(row);
    SpecialtyEdit->setText(SelectedItem(SpecialtyList));
    CodeEdit->setText(SelectedItem(CodeList));
}

// Checks the code and the faculty name here; a missing specialty name is left to ChangeFor, since
// a faculty can also be made alone.
void TFormFacSpec::Record()
{
    const TSpecialty typed{SpecialtyEdit->text(), RemoveBlanks(CodeEdit)};
    if (typed.Code.isEmpty())
        return Dialogs.ShowError(u"Неверный код специальности !"_s);
    if (FacultyEdit->text().trimmed().isEmpty())
        return Dialogs.Warn(u"Необходимо указать\rназвание факультета"_s);

    const int listed = FindListText(Items(FacultyList), FacultyEdit->text());
    // The typed faculty may be another one than the selected. With row 0 selected and the typed
    // name found in row 2, row 2 is selected and its specialties are loaded, or else ChangeFor
    // would compare with those of row 0.
    if (listed >= 0 && listed != SelectedPosition(FacultyList)) {
        DeletesSpecialty = false;
        SelectItem(FacultyList, listed);
        ShowSpecialties();
    }
    // A listed faculty is passed on as the list spells it, a new one as typed.
    Apply(ChangeFor(listed >= 0, Shown, typed), listed >= 0 ? SelectedItem(FacultyList) : FacultyEdit->text(), typed);
}

// A refusal or a declined question returns at once and leaves the bank and the fields as they
// were. The two new-faculty cases end in ShowNewFaculty; only NewSpecialty and NewCode reach the
// reload at the end.
void TFormFacSpec::Apply(FacultyChange change, const QString& faculty, const TSpecialty& typed)
{
    switch (change) {
    case FacultyChange::NoSpecialtyName:
        return Dialogs.Warn(u"Необходимо указать\rназвание специальности"_s);
    case FacultyChange::NewSpecialtyCodeTaken:
        return Dialogs.Inform(u"Для создания новой специальности\rнеобходимо указать уникальный код"_s);
    case FacultyChange::NewCodeTaken:
        return Dialogs.Inform(u"Для изменения кода у специальности\rнеобходимо указать новый уникальный код"_s);
    case FacultyChange::NewFacultyWithSpecialty:
        if (!Dialogs.Confirm(u"Создать новый факультет и\rновую специальность для него?"_s))
            return;
        Bank.Faculties().AddSpecialty(faculty, typed);
        return ShowNewFaculty(faculty);
    case FacultyChange::NewFaculty:
        if (!Dialogs.Confirm(u"Создать новый факультет?"_s))
            return;
        Bank.Faculties().AddFaculty(faculty);
        return ShowNewFaculty(faculty);
    case FacultyChange::NewSpecialty:
        if (!Dialogs.Confirm(u"Создать новую специальность\rдля текущего факультета?"_s))
            return;
        Bank.Faculties().AddSpecialty(faculty, typed);
        break;
    case FacultyChange::NewCode:
        if (!Dialogs.Confirm(u"Изменить код для\rтекущей специальности?"_s))
            return;
        // The specialty is named to the bank as it is stored, not as typed. `at` throws if the
        // index is out of range.
        Bank.Faculties().SetCode(Shown.at(FindSpecialty(Shown, typed.Name)).Name, typed.Code);
        break;
    }
    ShowSpecialties();
    // The row is looked up again by name, because the reload may have moved it.
    SelectSpecialty(FindSpecialty(Shown, typed.Name));
}

void TFormFacSpec::ShowNewFaculty(const QString& faculty)
{
    AddSorted(FacultyList, {faculty});
    FacultyCount->setNum(FacultyList->count());
    // The new row's place depends on the names around it, so it is searched for instead of
    // assumed.
    SelectItem(FacultyList, FindListText(Items(FacultyList), faculty));
    FacultyPicked();
}

void TFormFacSpec::DeleteFaculty()
{
    const QString faculty = SelectedItem(FacultyList);
    // Without a selection the condition ends before the question is asked.
    if (SelectedPosition(FacultyList) < 0 ||
        !Dialogs.Confirm(u"Удалить факультет %1\rи его специальности?"_s.arg(faculty)))
        return;
    Bank.Faculties().DeleteFaculty(faculty);
    FormShow();
}

void TFormFacSpec::DeleteSpecialty()
{
    if (SelectedPosition(SpecialtyList) < 0)
        return;
    const QString specialty = SelectedItem(SpecialtyList);
    if (specialty.isEmpty())
        return Dialogs.Warn(ChooseSpecialty);
    if (!Dialogs.Confirm(u"Удалить специальность\r%1?"_s.arg(specialty)))
        return;
    Bank.Faculties().DeleteSpecialty(specialty);
    // The faculty stays selected, but the flag is reset: a second click on "Удалить" asks about
    // the faculty.
    FacultyPicked();
}

void RunFacSpec(TLibraryContext& context)
{
    TFormFacSpec(context).ShowModal();
}

} // namespace editor
