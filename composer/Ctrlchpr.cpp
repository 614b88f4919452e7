/*
 * Shows two check lists side by side and translates between ticked items and positions of
 * subjects. Edit fills both lists from the record of the row's subject, runs the dialog and, on
 * acceptance, turns the ticks back into positions for the caller. Each list keeps an array
 * parallel to its items, so Fill must run before ticks can be read as subjects. The ticks stay
 * after the dialog has closed, and AnyChecked counts those.
 */
#include "composer/Ctrlchpr.h"

#include "composer/DialogButtons.h"
#include "controls/ChkList.h"
#include "desktop/Layout.h"

namespace composer {

// One half of the dialog: a check list with its count and its two buttons.
class TFormChoicePreds::TRelatedList : public QWidget
{
public:
    struct TNames
    {
        const char *Header, *List, *CountCaption, *Count, *CheckAll, *UncheckAll;
    };

    TRelatedList(TGuard& guard, const TNames& names, const QString& header)
        : List(Named<TCheckListBox>(names.List)), Count(Label(names.Count, u"0"_s))
    {
        QPushButton* checkAll = Button(names.CheckAll, u"Выделить все"_s);
        QPushButton* uncheckAll = Button(names.UncheckAll, u"Очистить все"_s);
        setLayout(Column({Bold(Label(names.Header, header)), Grow(List),
                          Row({Label(names.CountCaption, u"Всего выбрано :"_s), Count, Stretch}),
                          Row({checkAll, uncheckAll})}));
        layout()->setContentsMargins({});

        // This covers ticks set by the user; CheckWhere refreshes the count itself once its loop
        // is done.
        guard.Connect(List, &TCheckListBox::OnStateChanged, this, &TRelatedList::ShowCount);
        guard.Connect(checkAll, &QPushButton::clicked, this, [this] { CheckWhere([](int) { return true; }); });
        guard.Connect(uncheckAll, &QPushButton::clicked, this, [this] { CheckWhere([](int) { return false; }); });
    }

    void Fill(const QStringList& related, const QStringList& allSubjects, const QList<int>& checked)
    {
        // Positions must follow the order of the items, because an item's index is used for both.
        // With all subjects A, B, C and related ones B, X, it becomes 1, -1.
        Positions.clear();
        for (const QString& name : related)
            Positions << static_cast<int>(allSubjects.indexOf(name));
        // The items have to be in place before CheckWhere sets their states by index.
        List->SetPlainItems(related);
        CheckWhere([&](int subject) { return checked.contains(subject); });
    }

    int CountCheck() const { return static_cast<int>(List->CheckedPositions().size()); }

    QList<int> CheckedSubjects() const
    {
        QList<int> subjects;
        for (const int item : List->CheckedPositions())
            subjects << Positions.at(item);
        // An item without a record can be ticked, but it has no position to hand back.
        subjects.removeAll(-1);
        return subjects;
    }

private:
    void CheckWhere(const std::function<bool(int subject)>& wanted)
    {
        // Each item is set one way or the other, so no tick from an earlier state survives.
        for (int item = 0; item < Positions.size(); ++item)
            List->SetItemState(item, wanted(Positions[item]) ? csChecked : csUnchecked);
        ShowCount();
    }

    void ShowCount() { Count->setNum(CountCheck()); }

    TCheckListBox* List;
    QLabel* Count;
    QList<int> Positions; // of each item's subject; -1 when it has no record
};

TFormChoicePreds::TFormChoicePreds(TLibraryContext& context, QWidget* parent)
    : TForm(context, parent, u"Выберите предметы"_s, {640, 461}),
      Dominants(new TRelatedList(Guard, {"Header1", "CheckListBox1", "Label1", "Label2", "Button1", "Button2"},
                                 u"Доминирующие предметы"_s)),
      Dependents(new TRelatedList(Guard, {"Header2", "CheckListBox2", "Label3", "Label4", "Button3", "Button4"},
                                  u"Зависимые предметы"_s))
{
    const TDialogButtons buttons(*this);
    setLayout(Column({Grow(Row({Grow(Dominants), Grow(Dependents)})), Row({Stretch, buttons.Ok, buttons.Cancel})}));
    buttons.Ok->setDefault(true);
    On(buttons.Ok, &QPushButton::clicked, [this] { accept(); });
}

void TFormChoicePreds::Edit(const QString& subject, TLinkedSubjects& lists)
{
    const QStringList allSubjects = Bank.Subjects().Names();
    // A subject that is not found counts as an empty record.
    const TSubject record = Bank.Subjects().Find(subject).value_or(TSubject());
    Dominants->Fill(record.Dominants, allSubjects, lists.Dominants);
    Dependents->Fill(record.Dependents, allSubjects, lists.Dependents);
    // The lists are replaced, not merged: with 1 and 7 given and only 1 among the related
    // subjects, an unchanged dialog gives back 1 alone.
    if (ShowModal() == Accepted)
        lists = {Dominants->CheckedSubjects(), Dependents->CheckedSubjects()};
}

bool TFormChoicePreds::AnyChecked() const
{
    return Dominants->CountCheck() + Dependents->CountCheck() > 0;
}

} // namespace composer
