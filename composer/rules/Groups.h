// Who can be sent a test: the groups, their students and their subjects, as the composer lists them.
#pragma once

#include "bank/Bank.h"

namespace composer {

// Each once, in alphabetical order.
QStringList ListedGroups(TFaculties& faculties);

// Those who have a name, in alphabetical order; namesakes in the order of their records.
std::vector<TStudentRecord> ListedStudents(TStudents& students, const QString& group);

// In the order of the group's own list. Nothing when there is no such group.
std::optional<QStringList> SubjectsOfGroup(TFaculties& faculties, const QString& group);

// A caller's student positions, each followed by a comma: "0,3,4,". A piece that is no number is position 0.
QList<int> ParsePositions(const QString& text);

} // namespace composer
