/*
 * Keeps the rows of a question set together with the pool records that were found for them. Select
 * fills the pool and gives each row its run; Recount brings the runs in line with a pool that has
 * since lost records; Draw picks one student's questions from them. Changing a row drops its run
 * and count, so that they never describe an older filter. AsLoaded marks a set whose pool still
 * fits its rows although no runs are known yet, and changes to the rows clear it.
 */
#include "composer/rules/QuestionSet.h"

#include "bank/Layouts.h"
#include "composer/rules/SetRowLine.h"
#include "storage/Files.h"

#include <algorithm>
#include <iterator>

namespace composer {

TQuestionSet::TQuestionSet(TBank& bank) : Bank(bank)
{
    UseDefaultPool();
}

void TQuestionSet::Add(const TTopicChoice& source, const TRowFilter& filter)
{
    SetRows.push_back({source, filter});
    AsLoaded = false;
}

void TQuestionSet::SetSource(int row, const TTopicChoice& source)
{
    TSetRow& changed = Changed(row);
    changed.Source = source;
    // The two lists go with the former topic; the rest of the filter stays.
    changed.Filter.DominantList.clear();
    changed.Filter.DependentList.clear();
}

void TQuestionSet::SetFilter(int row, const TRowFilter& filter)
{
    TSetRow& changed = Changed(row);
    changed.Filter = filter;
    changed.FilterIsLoaded = false;
}

void TQuestionSet::Remove(int row)
{
    SetRows.erase(SetRows.begin() + row);
    AsLoaded = false;
}

void TQuestionSet::Move(int from, int to)
{
    // Swaps neighbours until the row arrives, so the others keep their order: moving 0 to 2 turns
    // A, B, C into B, A, C and then B, C, A. Runs travel with their rows. Equal positions change
    // nothing, not even AsLoaded.
    for (const int step = from < to ? 1 : -1; from != to; from += step) {
        std::swap(SetRows.at(from), SetRows.at(from + step));
        AsLoaded = false;
    }
}

std::optional<int> TQuestionSet::FirstIncompleteRow() const
{
    for (int row = 0; row < RowCount(); ++row) {
        if (!SetRows[row].Filter.HasKinds())
            return row;
    }
    return std::nullopt;
}

void TQuestionSet::ForgetRuns()
{
    for (TSetRow& row : SetRows) {
        row.Run.reset();
        row.Found.reset();
    }
    AsLoaded = false;
}

bool TQuestionSet::Select(const TSelectionWatcher& watcher)
{
    // Comes before the pool is filled, so that neither a cancelled nor a failed selection leaves
    // runs that point into the former pool.
    ForgetRuns();
    LastTotal = 0;
    auto runs = FillPool(Bank, PoolFile, SetRows, watcher);
    if (!runs)
        return false;
    for (const TRun& run : *runs)
        LastTotal += static_cast<int>(run.size());
    SetRuns(std::move(*runs));
    return true;
}

bool TQuestionSet::CanBrowse() const
{
    // The first condition holds for a set without rows; the second is what rejects it.
    return std::ranges::all_of(SetRows, [](const TSetRow& row) { return row.Found.has_value(); }) &&
           std::ranges::any_of(SetRows, [](const TSetRow& row) { return row.Found > 0; });
}

void TQuestionSet::Recount()
{
    TTable pool(PoolFile, QuestionFields::Layout, OpenMode::ReadOnly);
    // The rows have no runs to correct yet, so they are searched for in the pool. This happens
    // once; later calls take the way below.
    if (AsLoaded) {
        SetRuns(SearchRuns(pool, SetRows));
        AsLoaded = false;
        return;
    }
    std::vector<Bookmark> present = pool.FindAll({});
    // The binary search below needs the bookmarks in order.
    std::ranges::sort(present);
    for (TSetRow& row : SetRows) {
        // A row without a run ends up without a count, even if it had one before.
        row.Found.reset();
        if (row.Run) {
            std::erase_if(*row.Run, [&](Bookmark record) { return !std::ranges::binary_search(present, record); });
            row.Found = static_cast<int>(row.Run->size());
        }
    }
}

bool TQuestionSet::CanDraw() const
{
    return std::ranges::all_of(SetRows, [](const TSetRow& row) { return row.Run.has_value(); }) && CanBrowse();
}

std::vector<Bookmark> TQuestionSet::Draw(QRandomGenerator& random) const
{
    std::vector<Bookmark> drawn;
    for (const TSetRow& row : SetRows) {
        // Works on a copy, so each student draws from the full run.
        TRun left = row.Run.value_or(TRun());
        for (int count = 0; !left.empty() && (!row.Filter.HasLimit() || count < row.Filter.MaxCount); ++count) {
            Bookmark& pick = left[random.bounded(static_cast<int>(left.size()))];
            // The last record fills the gap of the one drawn, so none comes twice: drawing a from
            // a, b, c leaves c, b. The loop ends at the row's limit or when the run is used up, so
            // a limit of 5 on a run of 3 gives 3.
            drawn.push_back(std::exchange(pick, left.back()));
            left.pop_back();
        }
    }
    return drawn;
}

QStringList TQuestionSet::RowLines() const
{
    QStringList lines;
    std::ranges::transform(SetRows, std::back_inserter(lines), SetRowLine);
    return lines;
}

void TQuestionSet::UseSavedPool(const QString& poolFile)
{
    PoolFile = poolFile;
    AsLoaded = false;
    // The runs point into the former pool and must go. The counts stay, so CanBrowse can still
    // hold while CanDraw does not.
    for (TSetRow& row : SetRows)
        row.Run.reset();
}

void TQuestionSet::UseDefaultPool()
{
    PoolFile = Bank.PathOf(BankFiles::DefaultPool);
    ForgetRuns();
}

void TQuestionSet::Load(const QStringList& rowLines, const QString& poolFile)
{
    // If the saved pool is gone, the current one stays in use and AsLoaded stays false, so Recount
    // will not search it for these rows.
    const bool hasPool = FindFile(poolFile).has_value();
    if (hasPool)
        PoolFile = poolFile;
    try {
        SetRows.clear();
        for (const QString& line : rowLines.mid(0, MaxSetRows))
            SetRows.push_back(ReadRow(line));
    } catch (const TError&) {
        // One bad line discards all the rows, and the check below then reports it just like a set
        // without lines. Lines beyond MaxSetRows are not read.
        SetRows.clear();
    }
    AsLoaded = hasPool;
    if (SetRows.empty())
        throw TError(u"Неверные параметры"_s);
}

TSetRow& TQuestionSet::Changed(int row)
{
    TSetRow& changed = SetRows.at(row);
    changed.Run.reset();
    changed.Found.reset();
    AsLoaded = false;
    return changed;
}

// Expects one run for each row, in row order. The size is read before the run is moved away.
void TQuestionSet::SetRuns(std::vector<TRun> runs)
{
    for (size_t row = 0; row < SetRows.size(); ++row) {
        SetRows[row].Found = static_cast<int>(runs[row].size());
        SetRows[row].Run = std::move(runs[row]);
    }
}

TSetRow TQuestionSet::ReadRow(const QString& line)
{
    TSetRow row = ParseSetRowLine(line);
    TTopicChoice& source = row.Source;
    if (const auto subject = Bank.Subjects().At(source.Subject)) {
        source.SubjectName = subject->Name;
        // value() gives an empty name for a topic number out of range, which the check below turns
        // into an error.
        source.TopicName = Bank.Topics(subject->Name).Names().value(source.Topic);
    }
    if (source.TopicName.isEmpty())
        throw TError(u"Нет такого предмета или темы"_s);
    return row;
}

} // namespace composer
