// The subjects of one specialty with their levels, while a teacher edits them.
#pragma once

#include "bank/Codes.h"
#include "bank/Faculties.h"

struct TComplic
{
    QString Subject;
    DifficultyCode Code;
};

class TCurriculum
{
public:
    static constexpr int MaxEntries = 10;

    // A level that is missing, 0, no number or out of range becomes 11.
    explicit TCurriculum(const TFacultyRecord& record);

    // The stored levels that were out of range.
    const QStringList& RangeErrors() const { return BadLevels; }

    // In alphabetical order, which gives the positions.
    QStringList Subjects() const;
    TComplic& At(int position) { return Complics.at(position); }

    // With the level 11. False while MaxEntries subjects, or more from the stored lists, are there.
    [[nodiscard]] bool Add(const QString& subject);
    void Remove(const QString& subject);

    void Store(TFaculties& faculties, const QString& specialty) const;

private:
    void Insert(const TComplic& entry);

    std::vector<TComplic> Complics;
    QStringList BadLevels;
};
