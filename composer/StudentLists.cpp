/*
 * Lets the user choose who gets the tests: groups in one list, the students of a single group in
 * the other. A change in the group selection runs ListStudents, which refills the second list and
 * Students in the same order, so a position in that list is also an index into Students. Fill
 * presets both lists, and Recipients turns the selection into records.
 */
#include "composer/StudentLists.h"

#include "composer/rules/Groups.h"
#include "desktop/Layout.h"
#include "desktop/Widgets.h"

namespace composer {

TStudentLists::TStudentLists(TLibraryContext& context)
    : Context(context), GroupList(Named<QListWidget>("ListBox1")), StudentList(Named<QListWidget>("ListBox2"))
{
    GroupList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StudentList->setSelectionMode(QAbstractItemView::MultiSelection);
    setLayout(Row({Grow(Column({Label("Label1", u"Группы :"_s), GroupList})),
                   Grow(Column({Label("Label2", u"Студенты :"_s), StudentList}), 3)}));
    layout()->setContentsMargins({});

    Context.Guard.Connect(GroupList, &QListWidget::itemSelectionChanged, this, &TStudentLists::ListStudents);
    // A click on a group that is already selected may change no selection; this signal still lists
    // the students anew, which clears the choice among them.
    Context.Guard.Connect(GroupList, &QListWidget::clicked, this, &TStudentLists::ListStudents);
}

void TStudentLists::Fill(const QString& presetGroup, const QList<int>& presetStudents)
{
    const QStringList groups = ListedGroups(Context.Bank.Faculties());
    SetItems(GroupList, groups);
    SelectItem(GroupList, presetGroup.isEmpty() ? 0 : FindListText(groups, presetGroup));
    // The positions below are rows of the student list, so it has to be filled first.
    ListStudents();
    for (const int position : presetStudents) {
        // item() gives null for a position outside the list, which is how such a position is
        // skipped.
        if (QListWidgetItem* item = StudentList->item(position))
            item->setSelected(true);
    }
}

QString TStudentLists::SingleGroup() const
{
    const QStringList groups = SelectedItems(GroupList);
    return groups.size() == 1 ? groups.first() : QString();
}

std::optional<std::vector<TStudentRecord>> TStudentLists::Recipients()
{
    const QStringList groups = SelectedItems(GroupList);
    const QList<int> positions = SelectedPositions(StudentList);
    if (groups.size() <= 1 && positions.isEmpty()) {
        Context.Dialogs.Warn(groups.isEmpty() ? u"Необходимо выбрать хотя бы одну группу"_s
                                              : u"Необходимо выбрать хотя бы одного студента"_s);
        return std::nullopt;
    }

    std::vector<TStudentRecord> recipients;
    // With several groups selected the student list is empty, so this adds nothing and the records
    // come from the whole groups below.
    for (const int position : positions)
        recipients.push_back(Students.at(position));
    if (groups.size() > 1) {
        for (const QString& group : groups)
            std::ranges::copy(Context.Bank.Students().OfGroup(group), std::back_inserter(recipients));
    }
    return recipients;
}

void TStudentLists::ListStudents()
{
    StudentList->clear();
    const QString group = SingleGroup();
    // Students keeps its former records here, but the emptied list has no position that could
    // refer to them.
    if (group.isEmpty())
        return;
    Students = ListedStudents(Context.Bank.Students(), group);
    for (const TStudentRecord& record : Students)
        StudentList->addItem(record.Student.FullName());
}

} // namespace composer
