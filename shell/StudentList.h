// Loading students from a text file of lines "Фамилия;Имя;Отчество;Группа;Курс".
#pragma once

#include "bank/Bank.h"

namespace shell {

// The lines may come as spreadsheets save them, with cells in double quotes. Lines without a value are passed over. A
// bad line throws TError with its number.
std::vector<TStudent> ParseStudentList(const QString& text);

// Loads the whole file or nobody, and returns a report for the teacher that names the groups the bank lacks.
QString LoadStudents(TBank& bank, const QString& path);

} // namespace shell
