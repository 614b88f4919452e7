// The tables of one database directory. Each opens at its first use, so a missing one stops only the work that needs
// it.
#pragma once

#include "bank/Faculties.h"
#include "bank/QuestionBank.h"
#include "bank/Students.h"
#include "bank/Subjects.h"
#include "bank/TopicTable.h"

class TBank
{
public:
    explicit TBank(const QString& directory) : BasePath(directory) {}

    const QString& Directory() const { return BasePath; }
    // Of one of the BankFiles.
    QString PathOf(QStringView file) const;

    TQuestionBank& Questions();
    TSubjects& Subjects();
    TFaculties& Faculties();
    TStudents& Students();
    // Opened afresh at each call.
    TopicTable Topics(const QString& subject) { return {Subjects(), subject}; }

private:
    template <class Table>
    Table& Opened(std::optional<Table>& table, QStringView file);

    QString BasePath;
    std::optional<TQuestionBank> OpenQuestions;
    std::optional<TSubjects> OpenSubjects;
    std::optional<TFaculties> OpenFaculties;
    std::optional<TStudents> OpenStudents;
};
