/*
 * Loads a specialty's parallel lists of subjects and levels into entries sorted by name, and
 * writes them back as two lists in that same order. Nothing reaches the table before Store.
 */
#include "bank/Curriculum.h"

#include "storage/Text.h"

#include <algorithm>

namespace {

constexpr int HighestStoredLevel = 255;

} // namespace

TCurriculum::TCurriculum(const TFacultyRecord& record)
{
    for (int line = 0; line < record.Subjects.size(); ++line) {
        // A missing line reads as empty text and so as 0, which is in range; the index below
        // therefore exists whenever a level is reported as bad.
        const int level = record.Levels.value(line).toInt();
        const bool inRange = level >= 0 && level <= HighestStoredLevel;
        if (!inRange)
            BadLevels << record.Levels[line];
        Insert({record.Subjects[line], inRange && level != 0 ? DifficultyCode{level} : DifficultyCode()});
    }
}

QStringList TCurriculum::Subjects() const
{
    QStringList subjects;
    for (const TComplic& entry : Complics)
        subjects << entry.Subject;
    return subjects;
}

bool TCurriculum::Add(const QString& subject)
{
    if (std::ssize(Complics) >= MaxEntries)
        return false;
    Insert({subject, {}});
    return true;
}

void TCurriculum::Remove(const QString& subject)
{
    std::erase_if(Complics, [&](const TComplic& entry) { return entry.Subject == subject; });
}

void TCurriculum::Store(TFaculties& faculties, const QString& specialty) const
{
    QStringList levels;
    for (const TComplic& entry : Complics)
        levels << entry.Code.Text();
    faculties.SetSubjects(specialty, Subjects(), levels);
}

void TCurriculum::Insert(const TComplic& entry)
{
    // upper_bound needs the entries already sorted, so a Subject must not be changed through At.
    Complics.insert(std::ranges::upper_bound(Complics, entry.Subject, NameLess, &TComplic::Subject), entry);
}
