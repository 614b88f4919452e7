// A set saved while any one call to the disk fails, or the process is killed in it, and read once the composer starts
// again. Each round starts from a copy of the site, as a folder copied elsewhere is: its files' numbers on the disk are
// new.
#include "bank/Layouts.h"
#include "composer/rules/SavedSets.h"
#include "faults/CutCopy.h"
#include "faults/FailingDisk.h"
#include "faults/Site.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/Journals.h"
#include "support/OtherProcess.h"

using testing::AnyOf;
using testing::Eq;
using testing::IsSubsetOf;

namespace composer {
namespace {

// What lies where the set is saved, before the save.
enum class Start {
    Sound,
    HalfChanged,             // a writer killed in a change of the pool left it with a hot journal
    Mixed,                   // a copy killed between the pool's two files left them mixed
    WithWhatAKilledCopyKept, // a copy killed after both files took their places left what they replaced beside them
};

// Paths are the site's.
struct TSaving
{
    const char* Name;
    const char* FirstPool; // of the set that is stored at first, with questions in it
    const char* Pool;      // of the set that is saved
    bool OverTheFirst;     // the saved set takes the first one's place
    bool HoldsQuestions;   // a pool other than the first one's is a table of questions that no set names
    bool OneCommit;        // the list and the pool change in one commit
    Start Before = Start::Sound;
};

const TSaving Savings[] = {
    {"OverItselfBesideTheList", "bank/first.db", "bank/first.db", true, false, true},
    {"OverItselfElsewhere", "work/first.db", "work/first.db", true, false, false},
    {"OverATableOfQuestions", "work/first.db", "bank/other.db", false, true, false},
    {"OverItselfIntoANewFile", "bank/first.db", "out/new.db", true, false, false},
    {"OverAHalfChangedPoolElsewhere", "work/first.db", "work/first.db", true, false, false, Start::HalfChanged},
    {"OverAMixedPoolElsewhere", "work/first.db", "work/first.db", true, false, false, Start::Mixed},
    {"OverAMixedPoolBesideTheList", "bank/first.db", "bank/first.db", true, false, false, Start::Mixed},
    {"OverAPoolWithWhatAKilledCopyKept", "work/first.db", "work/first.db", true, false, false,
     Start::WithWhatAKilledCopyKept},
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

QStringList Visible(QStringList names)
{
    names.removeIf([](const QString& name) { return FileNameOf(name).startsWith(u'.'); });
    return names;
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
        const QString questions = State().Pool;
        const QString otherPool = SitePath(u"out/other.db"_s);
        switch (GetParam().Before) {
        case Start::Sound:
            break;
        case Start::HalfChanged:
            LeaveHalfChanged(Pool, u"UPDATE main.records SET \"Предмет\" = hex(randomblob(3000));"
                                   "UPDATE memos.memos SET \"Вопрос\" = hex(randomblob(3000))"_s);
            ASSERT_TRUE(QFileInfo::exists(Pool + u"-journal"_s));
            break;
        case Start::Mixed:
            ASSERT_TRUE(LeaveCopyCutShort(SitePath(u"bank/choice.db"_s), Pool, QuestionFields::Layout, false,
                                          [&] { return State().Pool == Damaged; }));
            break;
        case Start::WithWhatAKilledCopyKept:
            CopyTable(Pool, otherPool, QuestionFields::Layout);
            const qsizetype entries = Names().size();
            ASSERT_TRUE(LeaveCopyCutShort(otherPool, Pool, QuestionFields::Layout, true,
                                          [&] { return State().Pool == questions && Names().size() > entries; }));
            ASSERT_TRUE(RemoveTable(otherPool));
            break;
        }
        KeepAsStart();
        Before = State();
        NamesBefore = Names(QDir::Hidden);
        for (const QString& file : {Pool, MemoPathOf(Pool)}) {
            if (QFileInfo::exists(file))
                OldPool << ReadFile(file);
        }
        ASSERT_THAT(Before.Pool, testing::Not(Eq(Empty)));
        const auto whole = Save(DiskFault::None, 0);
        ASSERT_TRUE(whole.has_value() && *whole > 0);
        Calls = *whole;
        After = State();
        NamesAfter = Names();
        ASSERT_EQ(After.Pool, Empty);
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

    // The files of the folders of the list and of the pool, but journals, which a reader plays back, and hidden ones.
    QStringList Names(QDir::Filters hidden = {}) const
    {
        QStringList names;
        for (const QString& folder : {Bank, DirectoryOf(Pool)}) {
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | hidden)) {
                if (!name.contains(u"-journal"_s) && !name.contains(u"-mj"_s))
                    names << JoinPath(folder, name);
            }
        }
        names.removeDuplicates();
        names.sort();
        return names;
    }

    // Whether a file that was not there at the start holds one of the pool's files as they were then. A draft that a
    // dead disk could not remove may stay under a hidden name, but nothing that was kept.
    bool KeepsTheOldPool() const
    {
        return std::ranges::any_of(Names(QDir::Hidden), [&](const QString& name) {
            return !NamesBefore.contains(name) && OldPool.contains(ReadFile(name));
        });
    }

    // What the composer finds once it starts again.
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
    QStringList NamesBefore; // with hidden ones
    QStringList NamesAfter;
    QList<QByteArray> OldPool;
    int Calls = 0;
};

// A failure leaves everything as it was. After a kill, or on a disk that fails from then on, the set reads as before or
// as after once the composer starts again, with its pool's folder there or once it is back, and nothing that the save
// kept or wrote for itself is left.
TEST_P(SavedSetFaults, LeaveTheListAndItsPoolsAsBeforeOrAsAfter)
{
    const int stride = IsLongRun() ? 1 : 4;
    for (const DiskFault fault : {DiskFault::Once, DiskFault::FromThen, DiskFault::Kill}) {
        for (int call = Below(stride); call < Calls && !HasFailure(); call += stride) {
            constexpr std::array names{"", "Only call ", "From call ", "Killed in call "};
            SCOPED_TRACE(testing::Message() << names.at(static_cast<size_t>(fault)) << call);
            const auto saved = Save(fault, call);
            EXPECT_EQ(saved.has_value(), fault != DiskFault::Kill);
            // The pool lies on a stick that is not plugged in when the composer starts again, and comes back later.
            if (const QString folder = DirectoryOf(Pool); fault == DiskFault::Kill && folder != Bank) {
                ASSERT_TRUE(QDir().rename(folder, folder + u"-away"_s));
                TBank bank(Bank);
                EXPECT_NO_THROW(TSavedSets{bank});
                ASSERT_TRUE(QDir().rename(folder + u"-away"_s, folder));
            }
            const TState state = State();
            if (fault == DiskFault::Once)
                EXPECT_EQ(state, saved == -1 ? Before : After);
            else
                EXPECT_THAT(state, AnyOf(Before, After));
            // The replaced set's own pool may stay where a failing disk could not remove it: no set names it.
            QStringList left = Names();
            if (state == After && GetParam().Pool != GetParam().FirstPool)
                left.removeIf([&](const QString& name) { return WithExtension(name, u".db"_s) == FirstPool; });
            EXPECT_THAT(left, IsSubsetOf(state == Before ? Visible(NamesBefore) : NamesAfter));
            EXPECT_FALSE(KeepsTheOldPool());
        }
    }
    Count("calls", Calls);
}

INSTANTIATE_TEST_SUITE_P(, SavedSetFaults, testing::ValuesIn(Savings),
                         [](const testing::TestParamInfo<TSaving>& saving) { return saving.param.Name; });

} // namespace
} // namespace composer
