// The question set being composed: its rows, its pool, and which records of the pool each row stands for.
#pragma once

#include "composer/rules/Selection.h"

#include <QRandomGenerator>

namespace composer {

// Rows are counted from 0.
class TQuestionSet
{
public:
    explicit TQuestionSet(TBank& bank);

    const std::vector<TSetRow>& Rows() const { return SetRows; }
    int RowCount() const { return static_cast<int>(SetRows.size()); }
    // The path of the current pool.
    const QString& SetFileName() const { return PoolFile; }
    // How many questions the last selection run took.
    int TotalFound() const { return LastTotal; }

    // A row that is added, filtered or given another topic has no run until the next selection.
    void Add(const TTopicChoice& source, const TRowFilter& filter = {});
    void SetSource(int row, const TTopicChoice& source);
    void SetFilter(int row, const TRowFilter& filter);
    void Remove(int row);
    void Move(int from, int to);

    // The first row that cannot be run, for want of a kind of question.
    std::optional<int> FirstIncompleteRow() const;
    // No row has a run or a count afterwards.
    void ForgetRuns();
    // Runs FillPool and returns false if it was cancelled. Unless it succeeds, no row has a run afterwards.
    bool Select(const TSelectionWatcher& watcher);

    // Whether every row has a count and some row has a question.
    bool CanBrowse() const;
    // Takes the questions that were deleted from the pool out of the runs, and counts these anew. A set that was loaded
    // with its own pool and has not changed since gets its runs here, by SearchRuns.
    void Recount();

    // Whether every row has a run and some run has a question.
    bool CanDraw() const;
    // One student's records of the pool: row after row, each row's in random order and no more than it allows.
    std::vector<Bookmark> Draw(QRandomGenerator& random) const;

    QStringList RowLines() const;
    // The set has been saved, and its pool is now this empty one.
    void UseSavedPool(const QString& poolFile);
    void UseDefaultPool();
    // Takes a saved set's rows, and its pool if that still exists. A malformed set throws and leaves no rows.
    void Load(const QStringList& rowLines, const QString& poolFile);

private:
    TSetRow& Changed(int row);
    void SetRuns(std::vector<TRun> runs);
    TSetRow ReadRow(const QString& line);

    TBank& Bank;
    std::vector<TSetRow> SetRows;
    QString PoolFile;
    int LastTotal = 0;
    bool AsLoaded = false; // with its own pool, and neither changed nor recounted since
};

} // namespace composer
