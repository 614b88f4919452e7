// The control window's two lists: the groups, and the students of the one group that is selected.
#pragma once

#include "desktop/Context.h"

#include <QListWidget>

namespace composer {

class TStudentLists : public QWidget
{
public:
    explicit TStudentLists(TLibraryContext& context);

    // Selects that group, or the first when none is named, and the students at the positions. What is not in the lists
    // is ignored.
    void Fill(const QString& presetGroup, const QList<int>& presetStudents);

    // Empty unless exactly one group is selected.
    QString SingleGroup() const;

    // The selected students of one group, or all students of several. When a choice is still to be made it says so
    // and gives nothing.
    std::optional<std::vector<TStudentRecord>> Recipients();

private:
    void ListStudents();

    TLibraryContext& Context;
    QListWidget* GroupList;
    QListWidget* StudentList;
    std::vector<TStudentRecord> Students; // as listed
};

} // namespace composer
