// The students, and the record of the tests that were sent to them.
#pragma once

#include "storage/Table.h"

struct TStudent
{
    QString Surname;
    QString GivenName;
    QString Patronymic;
    QString Group;
    int Course = 0;

    QString FullName() const { return Surname + u' ' + GivenName + u' ' + Patronymic; }
    bool operator==(const TStudent&) const = default;
};

// Namesakes are told apart by their records.
struct TStudentRecord
{
    Bookmark Record;
    TStudent Student;
};

class TStudents
{
public:
    explicit TStudents(const QString& path);

    TTable& Table() { return Records; }

    // In record order.
    std::vector<TStudentRecord> OfGroup(const QString& group);
    // Nothing when the record has gone.
    std::optional<TStudent> Find(Bookmark record);

    // Adds, in one transaction, those who are not there yet, and returns how many. A name that stands in `students`
    // twice is two namesakes.
    int AddMissing(const std::vector<TStudent>& students);

    void DeleteGroup(const QString& group);

    // Notes a sending as the student's latest. `returnName` is the ReturnFile's name without its extension.
    // Throws when the record has gone.
    void RecordSending(Bookmark record, const QString& returnName, const QList<int>& ids, const QString& dateText);

private:
    TTable Records;
};
