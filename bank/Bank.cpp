/*
 * Keeps one object for each table inside the bank, so the references it hands out stay valid only
 * as long as the bank does.
 */
#include "bank/Bank.h"

#include "bank/Layouts.h"
#include "storage/Files.h"

QString TBank::PathOf(QStringView file) const
{
    return JoinPath(BasePath, file.toString());
}

template <class Table>
Table& TBank::Opened(std::optional<Table>& table, QStringView file)
{
    // An exception from the constructor leaves the optional empty, so the next call tries again.
    return table ? *table : table.emplace(PathOf(file));
}

TQuestionBank& TBank::Questions()
{
    return Opened(OpenQuestions, BankFiles::Questions);
}

TSubjects& TBank::Subjects()
{
    return Opened(OpenSubjects, BankFiles::Subjects);
}

TFaculties& TBank::Faculties()
{
    return Opened(OpenFaculties, BankFiles::Faculties);
}

TStudents& TBank::Students()
{
    return Opened(OpenStudents, BankFiles::Students);
}
