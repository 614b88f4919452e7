/*
 * Fills two lists with the dominant and dependent subjects of one subject when the form is shown.
 * OK simply accepts, while a double click in either list turns the clicked name into its position
 * in the bank's list of names and closes with a result of its own.
 */
#include "editor/Unviewpr.h"

#include "desktop/Layout.h"
#include "desktop/Widgets.h"

namespace editor {

TFormViewPred::TFormViewPred(TLibraryContext& context, QWidget* parent, const QString& subject)
    : TForm(context, parent, subject, {635, 358}), Subject(subject), Dominants(Named<QListWidget>("ListBox3")),
      Dependents(Named<QListWidget>("ListBox4"))
{
    auto* ok = Bold(Button("OKBtn", u"OK"_s));
    setLayout(Column({
        Grow(Row({Column({Bold(Label(u"Доминирующие предметы"_s)), Dominants}),
                  Column({Bold(Label(u"Зависимые предметы"_s)), Dependents})})),
        Row({Stretch, ok, Stretch}),
    }));
    ok->setDefault(true);
    ok->setFocus();

    On(ok, &QPushButton::clicked, [this] { accept(); });
    for (const QListWidget* list : {Dominants, Dependents})
        On(list, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) { Choose(item->text()); });
}

void TFormViewPred::FormShow()
{
    // A subject that the bank doesn't find becomes an empty TSubject, so both lists stay empty.
    const TSubject subject = Bank.Subjects().Find(Subject).value_or(TSubject());
    SetItems(Dominants, subject.Dominants);
    SetItems(Dependents, subject.Dependents);
}

void TFormViewPred::Choose(const QString& subject)
{
    const QStringList names = Bank.Subjects().Names();
    ChosenPosition = static_cast<int>(std::ranges::find(names, subject) - names.begin());
    // SubjectChosen is 4, apart from Qt's 0 for rejected and 1 for accepted, so OK isn't taken for
    // a choice.
    done(SubjectChosen);
}

} // namespace editor
