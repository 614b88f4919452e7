// A set saved while any one call to the disk fails, or the process is killed in it.
#include "bank/Layouts.h"
#include "composer/rules/SavedSets.h"
#include "faults/FailingDisk.h"
#include "faults/Site.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/Journals.h"
#include "support/OtherProcess.h"

using testing::AnyOf;
using testing::Eq;

namespace composer {
namespace {

// Paths are the site's.
struct TSaving
{
    const char* Name;
    const char* FirstPool;    // of the set that is stored at first, with questions in it
    const char* Pool;         // of the set that is saved
    bool OverTheFirst;        // the saved set takes the first one's place
    bool HoldsQuestions;      // a pool other than the first one's is a table of questions that no set names
    bool OneCommit;           // the list and the pool change in one commit
    bool HalfChanged = false; // a writer killed in a change of the pool being replaced left it with a hot journal
};

const TSaving Savings[] = {
    {"OverItselfBesideTheList", "bank/first.db", "bank/first.db", true, false, true},
    {"OverItselfElsewhere", "work/first.db", "work/first.db", true, false, false},
    {"OverATableOfQuestions", "work/first.db", "bank/other.db", false, true, false},
    {"OverItselfIntoANewFile", "bank/first.db", "out/new.db", true, false, false},
    {"OverAHalfChangedPoolElsewhere", "work/first.db", "work/first.db", true, false, false, true},
};

// The sets in the list, what their pools hold, and what lies in the pool being saved.
struct TState
{
    QStringList Sets;
    QString Pool;
    bool operator==(const TState&) const = default;
};

void PrintTo(const TSaving& saving, std::ostream* out)
{
    *out << saving.Name;
}

void PrintTo(const TState& state, std::ostream* out)
{
    *out << state.Sets.join(u" | "_s).toStdString() << " || " << state.Pool.toStdString();
}

class SavedSetFaults : public TSiteTest, public testing::WithParamInterface<TSaving>
{
protected:
    void SetUp() override
    {
        TOtherProcess first([&](const TOtherProcess::TSay&) {
            TBank bank(Bank);
            TQuestionSet set(bank);
            set.Add(Algebra);
            TSavedSets(bank).Save(set, u"Первый"_s, FirstPool);
            set.Select(GoOn);
            if (GetParam().HoldsQuestions)
                CopyTable(FirstPool, Pool, QuestionFields::Layout);
        });
        ASSERT_EQ(first.Listen(), QString());
        if (GetParam().HalfChanged) {
            LeaveHalfChanged(Pool, u"UPDATE main.records SET \"Предмет\" = hex(randomblob(3000));"
                                   "UPDATE memos.memos SET \"Вопрос\" = hex(randomblob(3000))"_s);
            ASSERT_TRUE(QFileInfo::exists(Pool + u"-journal"_s));
        }
        KeepAsStart();
        Before = State();
        ASSERT_THAT(Before.Pool, testing::Not(Eq(Empty)));
        const auto whole = Save(DiskFault::None, 0);
        ASSERT_TRUE(whole.has_value() && *whole > 0);
        Calls = *whole;
        After = State();
        ASSERT_EQ(After.Pool, Empty);
        // The list as it was, beside the saved set's new pool.
        Between = {Before.Sets, Empty};
        BesideDamaged = {Before.Sets, Damaged};
        if (FirstPool == Pool) {
            Between.Sets.back() = u"Первый first.db "_s + Empty;
            BesideDamaged.Sets.back() = u"Первый first.db "_s + Damaged;
        }
    }

    // The number of calls to the disk when the save went through, -1 when it failed, nothing when it was killed.
    std::optional<int> Save(DiskFault fault, int call)
    {
        Restore();
        TOtherProcess saver([&](const TOtherProcess::TSay& say) {
            TBank bank(Bank);
            TQuestionSet set(bank);
            set.Add(Mechanics);
            TSavedSets sets(bank);
            const auto replaced = GetParam().OverTheFirst ? std::optional(sets.All().front()) : std::nullopt;
            ArmDisk(fault, call);
            try {
                sets.Save(set, u"Второй"_s, Pool, replaced);
                say(QString::number(DiskCalls()));
            } catch (const TError&) {
                say(u"-1"_s);
            }
        });
        const QString said = saver.Listen();
        return said.isEmpty() ? std::nullopt : std::optional(said.toInt());
    }

    TState State()
    {
        const auto holds = [this](const QString& pool) {
            if (!FindFile(pool))
                return u"none"_s;
            try {
                QStringList ids;
                for (const int id : IDsIn(pool))
                    ids << QString::number(id);
                return u"["_s + ids.join(u',') + u"]"_s;
            } catch (const TError& error) {
                // A pool whose two files were being replaced when the disk died says so, with its path.
                const QString message = error.Message();
                return message.startsWith(u"Файлы таблицы заменены не до конца"_s) ? Damaged : message;
            }
        };
        TBank bank(Bank);
        TState state;
        for (const TSavedSet& saved : TSavedSets(bank).All())
            state.Sets << saved.Name + u' ' + FileNameOf(saved.PoolFile) + u' ' + holds(saved.PoolFile);
        state.Pool = holds(Pool);
        return state;
    }

    const QString Bank = SitePath(u"bank"_s);
    const QString FirstPool = SitePath(QString::fromUtf8(GetParam().FirstPool));
    const QString Pool = SitePath(QString::fromUtf8(GetParam().Pool));
    const QString Empty = u"[]"_s;
    const QString Damaged = u"damaged"_s;
    TState Before;
    TState After;
    TState Between;
    TState BesideDamaged; // the list as it was, beside a pool that reads as damaged
    int Calls = 0;
};

// A failure leaves everything as it was; a kill, or a disk that fails from then on, may also leave the list as it was
// beside an empty pool, where the two are not one commit, or beside a pool that says it is damaged. Never does a set
// lie beside another set's questions.
TEST_P(SavedSetFaults, LeaveTheListAndItsPoolsAsBeforeOrAsAfter)
{
    const int stride = IsLongRun() ? 1 : 4;
    for (const DiskFault fault : {DiskFault::Once, DiskFault::FromThen, DiskFault::Kill}) {
        for (int call = Below(stride); call < Calls && !HasFailure(); call += stride) {
            constexpr std::array names{"", "Only call ", "From call ", "Killed in call "};
            SCOPED_TRACE(testing::Message() << names.at(static_cast<size_t>(fault)) << call);
            const auto saved = Save(fault, call);
            EXPECT_EQ(saved.has_value(), fault != DiskFault::Kill);
            const TState state = State();
            if (fault == DiskFault::Once)
                EXPECT_EQ(state, saved == -1 ? Before : After);
            else if (GetParam().OneCommit)
                EXPECT_THAT(state, AnyOf(Before, After));
            else
                EXPECT_THAT(state, AnyOf(Before, After, Between, BesideDamaged));
        }
    }
    Count("calls", Calls);
}

INSTANTIATE_TEST_SUITE_P(, SavedSetFaults, testing::ValuesIn(Savings),
                         [](const testing::TestParamInfo<TSaving>& saving) { return saving.param.Name; });

} // namespace
} // namespace composer
