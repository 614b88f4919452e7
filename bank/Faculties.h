// The faculties with their specialties and groups.
#pragma once

#include "bank/Students.h"

// A faculty alone, a specialty without a group, or a group, which repeats everything of its specialty.
struct TFacultyRecord
{
    QString Faculty;
    QString Specialty;
    QString Code;
    QString Group;
    QStringList Subjects;
    QStringList Levels; // the DifficultyCode of the subject on the same line

    bool operator==(const TFacultyRecord&) const = default;
};

struct TSpecialty
{
    QString Name; // empty for the record of a faculty alone
    QString Code;

    bool operator==(const TSpecialty&) const = default;
};

// What it means to record a faculty, a specialty and a code.
enum class FacultyChange {
    NewFacultyWithSpecialty,
    NewFaculty,
    NewSpecialty,
    NewCode,
    NoSpecialtyName,
    NewSpecialtyCodeTaken,
    NewCodeTaken,
};

// `shown` are the specialties of the faculty, or for a new faculty those of the one that was shown last: a specialty or
// a code among them is taken to be left over from it.
FacultyChange ChangeFor(bool facultyExists, const std::vector<TSpecialty>& shown, const TSpecialty& typed);
// The position of the first specialty whose name is the SameListText, or -1.
int FindSpecialty(const std::vector<TSpecialty>& specialties, const QString& name);

// A specialty's name is its key in all faculties alike. Every change is one transaction, and one that names a specialty
// throws TError for the empty name, which would mean the faculties' own records.
class TFaculties
{
public:
    explicit TFaculties(const QString& path);

    TTable& Table() { return Records; }

    // In record order.
    std::vector<TFacultyRecord> All();
    void Append(const TFacultyRecord& record);

    // Each name once, in alphabetical order. The records of faculties alone give one empty specialty.
    QStringList Names();
    QStringList SpecialtyNames();
    QStringList GroupNames();

    // In record order.
    std::vector<TSpecialty> SpecialtiesOf(const QString& faculty);
    QStringList GroupsOf(const QString& specialty);
    std::optional<TFacultyRecord> FirstOfSpecialty(const QString& specialty);
    // The record of the group that is the SameListText, an exact match first.
    std::optional<TFacultyRecord> FindGroup(const QString& group);

    void AddFaculty(const QString& faculty);
    // Makes the faculty too if it is new.
    void AddSpecialty(const QString& faculty, const TSpecialty& specialty);
    void SetCode(const QString& specialty, const QString& code);
    void SetSubjects(const QString& specialty, const QStringList& subjects, const QStringList& levels);
    // The groups go too, but their students stay.
    void DeleteFaculty(const QString& faculty);
    void DeleteSpecialty(const QString& specialty);

    // Gives the specialty this group. One that FindGroup finds leaves its specialty and keeps its spelling, by which
    // its students name it. Returns the name as it is stored.
    QString RecordGroup(const QString& specialty, QString group);
    // With its students. Its record stays, as one of its specialty without a group.
    void DeleteGroup(const QString& group, TStudents& students);

private:
    std::vector<TFacultyRecord> Select(const TFieldValues& wanted);
    QStringList Distinct(const TField& field);
    std::vector<Bookmark> RecordsOf(const QString& specialty);
    void UpdateSpecialty(const QString& specialty, const TFieldValues& values);
    void EmptyGroup(const QString& group);

    TTable Records;
};
