// Loading students from a text file of lines "Фамилия;Имя;Отчество;Группа;Курс".
#pragma once

#include "bank/Students.h"

namespace shell {

// Blank lines are passed over. A bad line throws TError with its number.
std::vector<TStudent> ParseStudentList(const QString& text);

// Loads the whole file or nobody, and returns a report for the teacher.
QString LoadStudents(TStudents& students, const QString& path);

} // namespace shell
