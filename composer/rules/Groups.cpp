/*
 * Reduces the faculty and student records to the lists that the composer offers, and parses the
 * positions by which a caller picks students from such a list.
 */
#include "composer/rules/Groups.h"

#include "storage/Text.h"

#include <algorithm>

namespace composer {

QStringList ListedGroups(TFaculties& faculties)
{
    QStringList groups;
    for (const TFacultyRecord& record : faculties.All()) {
        // Records with an empty group or the group "0" are passed over; of names that FindListText
        // takes for the same, the first stays.
        if (!record.Group.isEmpty() && record.Group != u"0" && FindListText(groups, record.Group) < 0)
            groups << record.Group;
    }
    return SortedNames(groups);
}

std::vector<TStudentRecord> ListedStudents(TStudents& students, const QString& group)
{
    std::vector<TStudentRecord> listed = students.OfGroup(group);
    std::erase_if(listed,
                  [](const TStudentRecord& record) { return record.Student.FullName() == TStudent().FullName(); });
    std::ranges::stable_sort(listed, NameLess, [](const TStudentRecord& record) { return record.Student.FullName(); });
    return listed;
}

std::optional<QStringList> SubjectsOfGroup(TFaculties& faculties, const QString& group)
{
    for (const TFacultyRecord& record : faculties.All()) {
        if (record.Group == group)
            return record.Subjects;
    }
    return std::nullopt;
}

QList<int> ParsePositions(const QString& text)
{
    QStringList pieces = text.split(u',');
    // "0,3,4," splits into "0", "3", "4" and an empty piece, which is dropped here. Empty text
    // still splits into one empty piece, so there is a last one to remove, and the result is
    // empty.
    pieces.removeLast();
    QList<int> positions;
    for (const QString& piece : std::as_const(pieces))
        positions << piece.toInt();
    return positions;
}

} // namespace composer
