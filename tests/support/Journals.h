// Journals as they may come from outside, written byte by byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Leaves a hot journal beside the table file that restores no page and names `superJournal` as the super-journal of
// its commit.
void PlantJournal(const QString& tableFile, const QByteArray& superJournal);

// The super-journal that a journal names, if it names one.
std::optional<QByteArray> SuperJournalOf(const QString& journal);
// Has the journal name another one instead.
void SetSuperJournal(const QString& journal, const QByteArray& superJournal);

// Leaves the table, and its memo file if it has one, as a writer leaves them that is killed in the middle of `change`
// (SQL, with the memo file attached as "memos"): with a hot journal. The change reaches the files long before it could
// be committed.
void LeaveHalfChanged(const QString& table, const QString& change);
