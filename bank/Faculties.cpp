/*
 * Keeps faculties, specialties and groups in a single table and answers questions about them from
 * its records. Reads go through Select, which turns rows into TFacultyRecord, or through Distinct,
 * which gathers one column. Changes to a specialty collect bookmarks with RecordsOf, which throws
 * if there are none, and then visit or delete those records. RecordGroup also depends on where
 * EmptyGroup leaves the table's cursor, so the order of its calls matters.
 */
#include "bank/Faculties.h"

#include "bank/Layouts.h"
#include "storage/Text.h"

#include <algorithm>

namespace Field = FacultyFields;

// Names compare through SameListText, codes exactly. In an existing faculty that shows A with code
// 01, typing A with 02 gives NewCode, and B with 01 gives NewSpecialtyCodeTaken.
FacultyChange ChangeFor(bool facultyExists, const std::vector<TSpecialty>& shown, const TSpecialty& typed)
{
    using enum FacultyChange;
    const bool nameListed = FindSpecialty(shown, typed.Name) >= 0;
    const bool codeListed = std::ranges::find(shown, typed.Code, &TSpecialty::Code) != shown.end();
    // Tested before the empty name, so for a new faculty a listed code is enough even when no
    // specialty is typed.
    if (!facultyExists && (nameListed || codeListed))
        return NewFaculty;
    if (typed.Name.trimmed().isEmpty())
        return NoSpecialtyName;
    if (!facultyExists)
        return NewFacultyWithSpecialty;
    if (nameListed)
        return codeListed ? NewCodeTaken : NewCode;
    return codeListed ? NewSpecialtyCodeTaken : NewSpecialty;
}

int FindSpecialty(const std::vector<TSpecialty>& specialties, const QString& name)
{
    const auto found =
        std::ranges::find_if(specialties, [&](const TSpecialty& listed) { return SameListText(listed.Name, name); });
    return found == specialties.end() ? -1 : static_cast<int>(found - specialties.begin());
}

TFaculties::TFaculties(const QString& path) : Records(path, Field::Layout) {}

std::vector<TFacultyRecord> TFaculties::All()
{
    return Select({});
}

void TFaculties::Append(const TFacultyRecord& record)
{
    Records.Append({{Field::Faculty, TextOrNull(record.Faculty)},
                    {Field::Specialty, TextOrNull(record.Specialty)},
                    {Field::Code, TextOrNull(record.Code)},
                    {Field::Group, TextOrNull(record.Group)},
                    {Field::Subjects, MemoValue(record.Subjects)},
                    {Field::Levels, MemoValue(record.Levels)}});
}

QStringList TFaculties::Names()
{
    return Distinct(Field::Faculty);
}

QStringList TFaculties::SpecialtyNames()
{
    return Distinct(Field::Specialty);
}

QStringList TFaculties::GroupNames()
{
    QStringList groups = Distinct(Field::Group);
    groups.removeAll(QString());
    return groups;
}

std::vector<TSpecialty> TFaculties::SpecialtiesOf(const QString& faculty)
{
    std::vector<TSpecialty> specialties;
    for (const TFacultyRecord& record : Select({{Field::Faculty, faculty}})) {
        // Each group repeats its specialty, so only the first record of a name counts, and its
        // code is the one shown.
        if (FindSpecialty(specialties, record.Specialty) < 0)
            specialties.push_back({record.Specialty, record.Code});
    }
    return specialties;
}

QStringList TFaculties::GroupsOf(const QString& specialty)
{
    QStringList groups;
    for (const TFacultyRecord& record : Select({{Field::Specialty, specialty}})) {
        if (!record.Group.isEmpty())
            groups << record.Group;
    }
    return groups;
}

std::optional<TFacultyRecord> TFaculties::FirstOfSpecialty(const QString& specialty)
{
    const auto records = Select({{Field::Specialty, specialty}});
    return records.empty() ? std::nullopt : std::optional(records.front());
}

std::optional<TFacultyRecord> TFaculties::FindGroup(const QString& group)
{
    // Records without a group would otherwise match the empty name.
    if (group.isEmpty())
        return std::nullopt;
    const auto records = All();
    auto found = std::ranges::find(records, group, &TFacultyRecord::Group);
    // A second pass, so that an exact match further down wins over a looser one above it.
    if (found == records.end())
        found = std::ranges::find_if(records,
                                     [&](const TFacultyRecord& record) { return SameListText(record.Group, group); });
    return found == records.end() ? std::nullopt : std::optional(*found);
}

void TFaculties::AddFaculty(const QString& faculty)
{
    Append({faculty});
}

void TFaculties::AddSpecialty(const QString& faculty, const TSpecialty& specialty)
{
    if (specialty.Name.isEmpty())
        throw TError(u"Не указана специальность"_s);
    // Group, Subjects and Levels stay empty, which makes this the record of a specialty without a
    // group.
    Append({faculty, specialty.Name, specialty.Code});
}

void TFaculties::SetCode(const QString& specialty, const QString& code)
{
    UpdateSpecialty(specialty, {{Field::Code, code}});
}

void TFaculties::SetSubjects(const QString& specialty, const QStringList& subjects, const QStringList& levels)
{
    UpdateSpecialty(specialty, {{Field::Subjects, MemoValue(subjects)}, {Field::Levels, MemoValue(levels)}});
}

void TFaculties::DeleteFaculty(const QString& faculty)
{
    Transact({&Records}, [&] { Records.Delete(Records.FindAll({{Field::Faculty, faculty}})); });
}

void TFaculties::DeleteSpecialty(const QString& specialty)
{
    Transact({&Records}, [&] { Records.Delete(RecordsOf(specialty)); });
}

// Moves or creates a group. If 12 is the only group of T, T keeps one record without a group; if T
// also has 11, the emptied record goes. The new specialty then gets a record with 12 and loses its
// own records without a group.
QString TFaculties::RecordGroup(const QString& specialty, QString group)
{
    if (group.isEmpty())
        throw TError(u"Не указана группа"_s);
    Transact({&Records}, [&] {
        if (const auto stored = FindGroup(group)) {
            // EmptyGroup looks for the stored text, so the typed spelling must be replaced first.
            group = stored->Group;
            EmptyGroup(group);
            // The emptied record still counts here, so a size of 1 means that it is the last one
            // and must stay, or the specialty would vanish. Delete takes the record under the
            // cursor, where EmptyGroup left it.
            if (Records.FindAll({{Field::Specialty, stored->Specialty}}).size() > 1)
                Records.Delete();
        }
        // Taken before Append, so the new record is not among them. It throws for an unknown
        // specialty, so the value() below has a record to read.
        const std::vector<Bookmark> earlier = RecordsOf(specialty);
        TFacultyRecord record = FirstOfSpecialty(specialty).value();
        record.Group = group;
        Append(record);
        // The new record now carries the specialty, so those without a group are no longer needed;
        // records of other groups stay.
        for (const Bookmark other : earlier) {
            Records.Seek(other);
            if (Records.Text(Field::Group).isEmpty())
                Records.Delete();
        }
    });
    return group;
}

void TFaculties::DeleteGroup(const QString& group, TStudents& students)
{
    // Both tables are in one transaction, so a group is not emptied while its students remain. An
    // unknown group throws before any student is deleted.
    Transact({&Records, &students.Table()}, [&] {
        EmptyGroup(group);
        students.DeleteGroup(group);
    });
}

std::vector<TFacultyRecord> TFaculties::Select(const TFieldValues& wanted)
{
    std::vector<TFacultyRecord> records;
    const auto collect = [&](const TRow& row) {
        // The numbers are positions in FacultyFields::Layout, so both must change together.
        records.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Lines(4), row.Lines(5)});
    };
    Records.Scan({Field::Layout.begin(), Field::Layout.end()}, collect, wanted);
    return records;
}

QStringList TFaculties::Distinct(const TField& field)
{
    QStringList texts = Records.Texts(field);
    texts.removeDuplicates();
    return SortedNames(texts);
}

std::vector<Bookmark> TFaculties::RecordsOf(const QString& specialty)
{
    auto records = Records.FindAll({{Field::Specialty, specialty}});
    if (specialty.isEmpty() || records.empty())
        throw TError(u"Не найдена специальность\r"_s + specialty);
    return records;
}

void TFaculties::UpdateSpecialty(const QString& specialty, const TFieldValues& values)
{
    Transact({&Records}, [&] {
        // A group's record is a full copy of its specialty, so the values go into all of them;
        // otherwise FirstOfSpecialty and FindGroup could disagree.
        for (const Bookmark record : RecordsOf(specialty)) {
            Records.Seek(record);
            Records.Update(values);
        }
    });
}

// Leaves the cursor on the record that had the group.
void TFaculties::EmptyGroup(const QString& group)
{
    if (group.isEmpty() || !Records.Locate({{Field::Group, group}}))
        throw TError(u"Не найдена группа\r"_s + group);
    Records.Update({{Field::Group, Null}});
}
