// Where and how one student's pair of files is written: its directory, its number and its empty tables.
#pragma once

#include "bank/Bank.h"

namespace composer {

struct TTarget
{
    QString Directory;
    int Number = 0;
    QString ReusedFile; // the name of a question file of the directory; empty when a new one is drawn
    bool Control = true;
    bool CopyMedia = true;

    bool IsReused() const { return !ReusedFile.isEmpty(); }
    QString ReturnName() const; // without its extension
    QString DataName() const;   // with its extension
    QString ReturnPath() const;
    QString DataPath() const;
};

// The lowest number that no return file or question file of the directory has, in any letter case.
std::optional<int> FreePairNumber(const QString& directory);

// These make the empty tables, or throw TCopyError.
void CopyReturnTemplate(const TBank& bank, const TTarget& target);
void CopyQuestionTemplate(const TBank& bank, const TTarget& target);
// Whether the target's number has an unfilled return file and nothing else, as after a failed attempt to make its
// tables.
bool HasOnlyBlankReturnFile(const TBank& bank, const TTarget& target);
// Throws TFileError when the question file that the target reuses is one of the bank's tables: a student's file is
// changed and handed out, and a pool is refilled with the keys.
void CheckReusable(TBank& bank, const TTarget& target);
// Removes the tables again. A reused question file stays.
void RemoveNewFiles(const TTarget& target);

// The names of the directory's question files, in alphabetical order.
QStringList QuestionFilesIn(const QString& directory);

} // namespace composer
