#include "composer/rules/Selection.h"

#include "bank/Layouts.h"

#include <QHash>
#include <algorithm>

namespace composer {
namespace {

// How many records are read, and how many copied, between two calls of the watcher.
constexpr size_t ScanBatch = 4096;
constexpr size_t CopyBatch = 64;

// The bank in memory, indexed so that no row, linked subject or step of a chain has to walk it.
class TSelector
{
public:
    TSelector(std::vector<TQuestionFacts> questions, QStringList subjects)
        : Questions(std::move(questions)), Subjects(std::move(subjects)), Taken(Questions.size()),
          PassedOverBy(Questions.size())
    {
        FirstWithID.reserve(std::ssize(Questions));
        for (int i = static_cast<int>(Questions.size()) - 1; i >= 0; --i)
            FirstWithID[Questions[i].ID] = i;
        for (int i = 0; i < std::ssize(Questions); ++i) {
            if (i == 0 || Questions[i].Topic != Questions[i - 1].Topic ||
                Questions[i].Subject != Questions[i - 1].Subject)
                Blocks.push_back({i, i});
            ++Blocks.back().End;
        }
    }

    // The bank's records that the row takes and no earlier one has, in the pool's order.
    std::vector<Bookmark> Take(const TSetRow& row)
    {
        Filter = &row.Filter;
        const auto own = std::ranges::find_if(Blocks, [&](const TBlock& block) {
            const TQuestionFacts& first = Questions[block.Begin];
            return first.Subject == row.Source.SubjectName && first.Topic == row.Source.TopicName;
        });
        if (own != Blocks.end())
            TakeBlock(*own);
        if (Filter->Links == LinksMode::Subjects) {
            for (const int subject : Filter->DominantList + Filter->DependentList)
                TakeSubject(subject);
        }
        return std::exchange(RowRecords, {});
    }

private:
    // Neighbouring questions of one subject and topic.
    struct TBlock
    {
        int Begin;
        int End;
    };

    void TakeSubject(int position)
    {
        if (position < 0 || position >= Subjects.size())
            return;
        for (const TBlock& block : Blocks) {
            if (Questions[block.Begin].Subject == Subjects.at(position))
                TakeBlock(block);
        }
    }

    void TakeBlock(TBlock block)
    {
        for (int i = block.Begin; i < block.End; ++i) {
            if (Passes(i)) {
                AddQuestion(i);
                AddChainedQuestions(i);
            }
        }
    }

    bool Passes(int index) const
    {
        if (Questions[index].Difficulty.Value < 0)
            throw TError(u"Неверная сложность вопроса"_s);
        return QuestionMatches(Questions[index], *Filter);
    }

    // False when its ID is in the pool already.
    bool AddQuestion(int index)
    {
        const int first = LocateQuestionById(Questions[index].ID);
        if (Taken[first])
            return false;
        Taken[first] = true;
        RowRecords.push_back(Questions[index].Record);
        return true;
    }

    // The chain runs on through questions that fail the filter. Beyond one that this row has passed over before there
    // is nothing left to take; stopping there ends every cycle and keeps the run linear.
    void AddChainedQuestions(int index)
    {
        while (Questions[index].IDNext != NoLink) {
            index = LocateQuestionById(Questions[index].IDNext);
            if (index < 0)
                return;
            if (Passes(index)) {
                if (!AddQuestion(index))
                    return;
            } else {
                if (PassedOverBy[index] == Filter)
                    return;
                PassedOverBy[index] = Filter;
            }
        }
    }

    int LocateQuestionById(int id) const { return FirstWithID.value(id, -1); }

    std::vector<TQuestionFacts> Questions;
    QStringList Subjects;
    std::vector<TBlock> Blocks;
    QHash<int, int> FirstWithID;
    std::vector<bool> Taken; // marked at the first question of each ID
    std::vector<const TRowFilter*> PassedOverBy;

    const TRowFilter* Filter = nullptr;
    std::vector<Bookmark> RowRecords;
};

// Leaves the transaction, which rolls it back.
struct TCancelled : std::exception
{
};

class TSelectionRun
{
public:
    TSelectionRun(TBank& bank, const std::vector<TSetRow>& rows, const TSelectionWatcher& watcher)
        : Bank(bank), Rows(rows), Watcher(watcher)
    {}

    std::vector<TRun> Fill(const QString& poolFile)
    {
        TTable pool(poolFile, QuestionFields::Layout, OpenMode::Exclusive);
        Stage = ReadingSubjects;
        const QStringList subjects = Bank.Subjects().Names();
        Stage = ReadingBank;
        // Opened apart from the bank's own cursor: a table that is only read takes no part in the commit.
        TTable source(Bank.PathOf(BankFiles::Questions), QuestionFields::Layout, OpenMode::ReadOnly);

        std::vector<TRun> runs;
        Stage = PreparingPool;
        Transact({&pool, &source}, [&] {
            // The window shows before the old pool goes, which takes a while when that is large.
            Report();
            pool.Empty([this] { Report(); });
            // A student may have been given this very file; what comes into it now has its keys.
            pool.SetMark(0);
            Stage = ReadingBank;
            TSelector selector(ReadBank(source), subjects);
            Stage = TakingRows;
            runs = TakeRows(selector, source, pool);
        });
        return runs;
    }

    QString StageText() const { return u"Error%1\r"_s.arg(Stage); }

private:
    enum TStage { PreparingPool = 1, ReadingSubjects = 2, ReadingBank = 3, TakingRows = 5 };

    void Report()
    {
        if (!Watcher(Progress))
            throw TCancelled();
    }

    std::vector<TQuestionFacts> ReadBank(TTable& source)
    {
        std::vector<TQuestionFacts> questions;
        ScanFacts(source, [&](TQuestionFacts question) {
            if (questions.size() % ScanBatch == 0)
                Report();
            questions.push_back(std::move(question));
        });
        return questions;
    }

    std::vector<TRun> TakeRows(TSelector& selector, TTable& source, TTable& pool)
    {
        std::vector<int> counts;
        for (const TSetRow& row : Rows) {
            const std::vector<Bookmark> records = selector.Take(row);
            for (std::span rest(records); !rest.empty();) {
                const auto batch = rest.first(std::min(rest.size(), CopyBatch));
                pool.AppendFrom(source, batch);
                rest = rest.subspan(batch.size());
                Progress.TotalFound += static_cast<int>(batch.size());
                Report();
            }
            counts.push_back(static_cast<int>(records.size()));
            ++Progress.RowsDone;
            Report();
        }

        const std::vector<Bookmark> copies = pool.FindAll({});
        std::vector<TRun> runs;
        auto start = copies.begin();
        for (const int count : counts) {
            runs.emplace_back(start, start + count);
            start += count;
        }
        return runs;
    }

    TBank& Bank;
    const std::vector<TSetRow>& Rows;
    const TSelectionWatcher& Watcher;
    TSelectionProgress Progress;
    int Stage = PreparingPool;
};

} // namespace

std::optional<std::vector<TRun>> FillPool(TBank& bank, const QString& poolFile, const std::vector<TSetRow>& rows,
                                          const TSelectionWatcher& watcher)
{
    TSelectionRun run(bank, rows, watcher);
    try {
        return run.Fill(poolFile);
    } catch (const TCancelled&) {
        return std::nullopt;
    } catch (const TError&) {
        throw TError(run.StageText() + u' ' + poolFile);
    }
}

std::vector<TRun> SearchRuns(TTable& pool, const std::vector<TSetRow>& rows)
{
    std::vector<TQuestionFacts> questions;
    ScanFacts(pool, [&](TQuestionFacts question) { questions.push_back(std::move(question)); });

    std::vector<TRun> runs;
    auto start = questions.cbegin();
    const auto end = questions.cend();
    for (const TSetRow& row : rows) {
        const auto ofSubject = [&](const TQuestionFacts& q) { return q.Subject == row.Source.SubjectName; };
        const auto belongs = [&](const TQuestionFacts& q) {
            return q.Topic == row.Source.TopicName && QuestionMatches(q, row.Filter);
        };
        TRun& run = runs.emplace_back();
        const auto first = std::find_if(std::find_if(start, end, ofSubject), end, belongs);
        if (first == end || !ofSubject(*first))
            continue;
        for (start = first; start != end && belongs(*start); ++start)
            run.push_back(start->Record);
    }
    return runs;
}

} // namespace composer
