/*
 * Edits the subjects of one specialty at a time. LoadSpecialty reads them into Curriculum and
 * splits the bank's subjects between the two lists; adding, removing and setting levels then
 * change Curriculum and, where needed, the lists. Nothing reaches the bank until Record stores
 * Curriculum under the selected specialty. The rows of OwnSubjects must stay in step with the
 * entries of Curriculum, because ChooseLevels uses a row as an index.
 */
#include "editor/Specpred.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"
#include "editor/Predcomp.h"

namespace editor {

TFormSpecPred::TFormSpecPred(TLibraryContext& context)
    : TForm(context, nullptr, u"Задание предметов для специальностей"_s, {640, 461}),
      SpecialtyList(Named<TPickList>("ListBox1")), OtherSubjects(MultiList("ListBox2")),
      OwnSubjects(MultiList("ListBox3"))
{
    QPushButton* add = Button("BitBtn1", u">>"_s, u"Добавить предметы"_s);
    QPushButton* remove = Button("BitBtn2", u"<<"_s, u"Удалить предметы"_s);
    QPushButton* record = RecordButton(u"Записать предметы для текущей специальности"_s);
    QPushButton* levels = Button("Button1", u"Сложность"_s, u"Задание сложности для выбранных предметов"_s);

    setLayout(Column({
        Label(u"Специальности :"_s),
        Grow(SpecialtyList),
        Grow(Row({
                 Grow(Headed(u"Существующие предметы"_s, OtherSubjects)),
                 Column({Stretch, add, remove, Stretch}),
                 Grow(Headed(u"Предметы для данной специальности"_s, OwnSubjects)),
             }),
             2),
        Row({Stretch, record, levels, ExitButton(this, u"Выход"_s)}),
    }));

    // Picked also comes when the selected specialty is clicked again, which reloads it and drops
    // changes not yet recorded.
    On(SpecialtyList, &TPickList::Picked, &TFormSpecPred::LoadSpecialty);
    On(add, &QPushButton::clicked, &TFormSpecPred::AddSubjects);
    On(remove, &QPushButton::clicked, &TFormSpecPred::RemoveSubjects);
    On(levels, &QPushButton::clicked, &TFormSpecPred::ChooseLevels);
    On(record, &QPushButton::clicked, &TFormSpecPred::Record);
}

void TFormSpecPred::FormShow()
{
    SetItems(SpecialtyList, Bank.Faculties().SpecialtyNames());
    SelectItem(SpecialtyList, 0);
    LoadSpecialty();
}

void TFormSpecPred::LoadSpecialty()
{
    // Emptied first: if a read below throws, the button handlers find no Curriculum and do
    // nothing, instead of changing the former specialty's subjects.
    Curriculum.reset();
    SetItems(OwnSubjects, {});
    SetItems(OtherSubjects, Bank.Subjects().Names());
    // A specialty that is not found starts from a blank record.
    Curriculum.emplace(Bank.Faculties().FirstOfSpecialty(SelectedItem(SpecialtyList)).value_or(TFacultyRecord()));
    SetItems(OwnSubjects, Curriculum->Subjects());
    // The left list was filled with all subjects of the bank; those already given are taken out,
    // so a subject is not offered twice.
    RemoveItems(OtherSubjects, Curriculum->Subjects());
    if (!Curriculum->RangeErrors().isEmpty())
        Dialogs.ShowError(u"Сложность вне допустимого диапазона:\r"_s + Curriculum->RangeErrors().join(u", "));
}

void TFormSpecPred::AddSubjects()
{
    if (!Curriculum)
        return;
    // Subjects move one at a time, so a refusal keeps what was done before it: with three selected
    // and room for two, two move and the third stays on the left. Curriculum goes first, as it
    // decides whether the lists may change.
    for (const QString& subject : SelectedItems(OtherSubjects)) {
        if (!Curriculum->Add(subject))
            return Dialogs.ShowError(
                u"Для специальности можно задать\rне более %1 предметов"_s.arg(TCurriculum::MaxEntries));
        AddSorted(OwnSubjects, {subject});
        RemoveItems(OtherSubjects, {subject});
    }
}

void TFormSpecPred::RemoveSubjects()
{
    if (!Curriculum)
        return;
    // Taken once before the lists change, since removing the rows also removes their selection.
    const QStringList subjects = SelectedItems(OwnSubjects);
    for (const QString& subject : subjects)
        Curriculum->Remove(subject);
    AddSorted(OtherSubjects, subjects);
    RemoveItems(OwnSubjects, subjects);
}

void TFormSpecPred::ChooseLevels()
{
    if (!Curriculum)
        return;
    // Opens one dialog after another, in the order of the selected rows. Cancelling one keeps that
    // subject's level and goes on to the next.
    for (const int position : SelectedPositions(OwnSubjects)) {
        const TComplic entry = Curriculum->At(position);
        TFormPredComp dialog(Context, this, entry.Subject, entry.Code);
        if (dialog.ShowModal() == Accepted)
            Curriculum->At(position).Code = dialog.PredCode();
    }
}

void TFormSpecPred::Record()
{
    const QString specialty = SelectedItem(SpecialtyList);
    // A blank row can be selected in the list; it names no specialty to store under.
    if (specialty.isEmpty() || !Curriculum)
        return Dialogs.Warn(ChooseSpecialty);
    try {
        // A failed write leaves the window open and both lists as they were, so the teacher can
        // try again.
        Curriculum->Store(Bank.Faculties(), specialty);
    } catch (const TError&) {
        return Dialogs.ShowError(u"Ошибка записи"_s);
    }
    Dialogs.Inform(u"Предметы для специальности\r%1 записаны"_s.arg(specialty));
}

void RunSpecPred(TLibraryContext& context)
{
    TFormSpecPred(context).ShowModal();
}

} // namespace editor
