// The selection run: it fills a question pool (a SetFile) with the bank's questions that the rows of a set select.
#pragma once

#include "bank/Bank.h"
#include "composer/rules/SetRow.h"

namespace composer {

struct TSelectionProgress
{
    int RowsDone = 0;
    int TotalFound = 0;
};

// Called often while the run works. It returns false to cancel the run.
using TSelectionWatcher = std::function<bool(TSelectionProgress)>;

// Replaces the pool's content with one run of records for each row, and returns the runs. A row takes the questions
// of its topic and then those of its linked subjects, each followed by its chain; none is taken twice.
//
// A cancelled run returns nothing, and a failed one throws a TError that names its stage. Both leave the pool as it
// was.
std::optional<std::vector<TRun>> FillPool(TBank& bank, const QString& poolFile, const std::vector<TSetRow>& rows,
                                          const TSelectionWatcher& watcher);

// Guesses the runs of a pool that was filled in an earlier session, from the rows' topics and filters. A run so found
// ends at the first question of another topic, and a row that is not found gets an empty one.
std::vector<TRun> SearchRuns(TTable& pool, const std::vector<TSetRow>& rows);

} // namespace composer
