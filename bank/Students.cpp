/*
 * Looks up students, adds and deletes them, and notes the tests sent to them. Students are found
 * by group or by bookmark, and a bookmark from a group listing is what later identifies the
 * receiver of a test. Each change runs in its own transaction.
 */
#include "bank/Students.h"

#include "bank/Layouts.h"

namespace Field = StudentFields;

TStudents::TStudents(const QString& path) : Records(path, Field::Layout) {}

std::vector<TStudentRecord> TStudents::OfGroup(const QString& group)
{
    std::vector<TStudentRecord> students;
    const auto collect = [&](const TRow& row) {
        // The group comes from the argument, since the scan is already filtered by it. The
        // bookmark tells namesakes apart.
        students.push_back({row.GetBookmark(), {row.Text(0), row.Text(1), row.Text(2), group, row.Integer(3)}});
    };
    Records.Scan({Field::Surname, Field::GivenName, Field::Patronymic, Field::Course}, collect,
                 {{Field::Group, group}});
    return students;
}

std::optional<TStudent> TStudents::Find(Bookmark record)
{
    std::optional<TStudent> student;
    const auto fill = [&](const TRow& row) {
        student = {row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Integer(4)};
    };
    if (Records.GoTo(record))
        Records.Read({Field::Surname, Field::GivenName, Field::Patronymic, Field::Group, Field::Course}, fill);
    return student;
}

int TStudents::AddMissing(const std::vector<TStudent>& students)
{
    int added = 0;
    Transact({&Records}, [&] {
        // Counts the records for each name and group that no listed student has claimed yet. The
        // course is not part of the key, so a student listed with another course counts as present
        // and the stored course stays.
        QHash<QStringList, int> unclaimed;
        Records.Scan({Field::Surname, Field::GivenName, Field::Patronymic, Field::Group}, [&](const TRow& row) {
            ++unclaimed[{row.Text(0), row.Text(1), row.Text(2), row.Text(3)}];
        });
        for (const TStudent& student : students) {
            // Each listed student uses up one record. With one record and the same name listed
            // twice, the count goes from 1 to 0 and the first is skipped; the second finds 0 and
            // is added. A missing key starts at 0, so that student is added too.
            if (unclaimed[{student.Surname, student.GivenName, student.Patronymic, student.Group}]-- > 0)
                continue;
            Records.Append({{Field::Surname, student.Surname},
                            {Field::GivenName, student.GivenName},
                            {Field::Patronymic, student.Patronymic},
                            {Field::Group, student.Group},
                            {Field::Course, student.Course}});
            ++added;
        }
    });
    return added;
}

void TStudents::DeleteGroup(const QString& group)
{
    Transact({&Records}, [&] { Records.Delete(Records.FindAll({{Field::Group, group}})); });
}

void TStudents::RecordSending(Bookmark record, const QString& returnName, const QList<int>& ids,
                              const QString& dateText)
{
    QStringList idLines;
    for (const int id : ids)
        idLines << QString::number(id);
    // With no IDs the list still gets one line, a blank one.
    if (idLines.isEmpty())
        idLines << QString();

    Transact({&Records}, [&] {
        Records.Seek(record);
        // Reads the memo of the current record and adds a line, so it must run after the Seek
        // above.
        const auto withLine = [&](const TField& memo, const QString& line) {
            return TFieldValue{memo, MemoValue(Records.Lines(memo) << line)};
        };
        // The file, IDs, answers and scores describe just the latest sending and are replaced. The
        // dates and mean scores are histories: each gains one line, blank where the result is not
        // known yet, so that they grow in step.
        Records.Update({{Field::File, returnName},
                        {Field::IDs, MemoValue(idLines)},
                        {Field::Answers, Null},
                        {Field::Scores, Null},
                        withLine(Field::SentDates, dateText),
                        withLine(Field::ReturnDates, {}),
                        withLine(Field::MeanScores, {})});
    });
}
