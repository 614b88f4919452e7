// A table copied over another, over one whose last change a killed writer left half made, over one that a killed copy
// left mixed or left whole with what it kept beside it, and over no table, while any one call to the disk fails or
// kills the process, on a disk that gives a file a second name and on one that does not, also in a folder copied
// elsewhere or on an exFAT stick mounted again; and the composer's save of a set over its own line, killed in any call.
#include "bank/Layouts.h"
#include "composer/Fixtures.h"
#include "composer/rules/SavedSets.h"
#include "faults/CutCopy.h"
#include "faults/FailingDisk.h"
#include "storage/Files.h"
#include "storage/Table.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"
#include "support/Journals.h"
#include "support/OtherProcess.h"

#include <QDir>
#include <array>
#include <map>

using testing::AnyOf;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace {

constexpr TField Name{u"Имя", FieldType::Text, 40};
constexpr TField Note{u"Заметка", FieldType::Memo};
constexpr std::array Layout{Name, Note};

enum class Before { Table, HalfChangedTable, NoTable, MixedTable, TableWithWhatACopyKept };

// Where the folder has been since the target was left so.
enum class Since { Stayed, CopiedElsewhere, OnAStickMountedAgain };

struct TCase
{
    Before Target;
    bool Links;
    Since Moved = Since::Stayed;
};

class ReplacedPair : public TFolderTest, public testing::WithParamInterface<TCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().Moved == Since::OnAStickMountedAgain) {
            Stick.emplace(PathOf(u"stick.img"_s), PathOf(u"stick"_s));
            if (!Stick->Why().isEmpty())
                GTEST_SKIP() << "No exFAT stick through FUSE: " << Stick->Why().toStdString();
            Here = MakeDirectory(u"stick/tables"_s);
            Template = JoinPath(Here, u"template.db"_s);
            Target = JoinPath(Here, u"target.db"_s);
        }
        RefuseLinks(!GetParam().Links);
        CreateTable(Template, Layout);
        New = Outcome(Template);
        if (GetParam().Target != Before::NoTable)
            MakeTarget();
        if (GetParam().Moved == Since::CopiedElsewhere)
            CopyFolderInPlace(Here);
        if (Stick)
            Stick->MountAgain();
        for (const QFileInfo& file : QDir(Here).entryInfoList(QDir::Files | QDir::Hidden))
            Files[file.fileName()] = ReadFile(file.filePath());
        Old = Outcome(Target);
        // Both files of a table were placed, wherever the folder has been copied since.
        if (GetParam().Target == Before::TableWithWhatACopyKept) {
            ASSERT_EQ(Old, New);
        }
        Restore();
    }

    void TearDown() override { RefuseLinks(false); }

    void MakeTarget()
    {
        CreateTable(Target, Layout);
        {
            TTable table(Target, Layout);
            Transact({&table}, [&] {
                for (int i = 0; i < 20; ++i)
                    table.Append({{Name, u"старое %1"_s.arg(i)}, {Note, u"старая заметка %1 "_s.arg(i).repeated(40)}});
            });
        }
        const Before start = GetParam().Target;
        // Killed after one of the two files took its place, or after both, with what they replaced still kept.
        if (start == Before::MixedTable) {
            ASSERT_TRUE(LeaveCopyCutShort(Template, Target, Layout, false, [&] { return Outcome(Target) == Damaged; }));
        }
        if (start == Before::TableWithWhatACopyKept) {
            ASSERT_TRUE(LeaveCopyCutShort(Template, Target, Layout, true, [&] {
                return Outcome(Target) == New && QDir(Here).entryList(QDir::Files | QDir::Hidden).size() > 4;
            }));
        }
        if (start != Before::HalfChangedTable)
            return;
        const std::array<QByteArray, 2> whole = {ReadFile(Target), ReadFile(MemoPathOf(Target))};
        LeaveHalfChanged(Target, u"UPDATE main.records SET \"Имя\" = hex(randomblob(3000));"
                                 "UPDATE memos.memos SET \"Заметка\" = hex(randomblob(3000))"_s);
        ASSERT_NE(ReadFile(Target), whole[0]);
        ASSERT_NE(ReadFile(MemoPathOf(Target)), whole[1]);
    }

    // Puts every file back as it was at first.
    void Restore()
    {
        for (const QFileInfo& file : QDir(Here).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            ASSERT_TRUE(QFile::remove(file.filePath()));
        for (const auto& [name, content] : Files) {
            QFile file(JoinPath(Here, name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        ArmDisk(DiskFault::None, 0);
    }

    // What a reader finds there: the records, or the first line of the error.
    QString Outcome(const QString& path)
    {
        try {
            TTable table(path, Layout, OpenMode::ReadOnly);
            QString records;
            for (table.First(); !table.Eof(); table.Next())
                records += table.Text(Name) + u':' + table.Text(Note) + u'\n';
            return records;
        } catch (const TError& error) {
            return error.Message().section(u'\r', 0, 0);
        }
    }

    // Whether it was copied: nothing when the process was killed in the copy.
    std::optional<bool> Copy(DiskFault fault, int call)
    {
        if (fault == DiskFault::Kill) {
            TOtherProcess copier([&](const TOtherProcess::TSay& say) {
                ArmDisk(fault, call);
                try {
                    CopyTable(Template, Target, Layout);
                    say(u"copied"_s);
                } catch (const TCopyError&) {
                    say(u"failed"_s);
                }
            });
            const QString said = copier.Listen();
            return said.isEmpty() ? std::nullopt : std::optional(said == u"copied");
        }
        ArmDisk(fault, call);
        bool copied = true;
        try {
            CopyTable(Template, Target, Layout);
        } catch (const TCopyError&) {
            copied = false;
        }
        // What a kill spares, a power cut need not.
        EXPECT_THAT(copied ? UnsyncedFiles() : QStringList(), IsEmpty());
        ArmDisk(DiskFault::None, 0);
        return copied;
    }

    std::optional<TExfatStick> Stick;
    QString Here = MakeDirectory(u"tables"_s);
    QString Template = JoinPath(Here, u"template.db"_s);
    QString Target = JoinPath(Here, u"target.db"_s);
    std::map<QString, QByteArray> Files; // as they lie before the copy
    QString New;                         // what reads from a whole copy
    QString Old;                         // and from the target before it
    const QString Damaged = u"Файлы таблицы заменены не до конца"_s;
};

TEST_P(ReplacedPair, ReadsBackOldOrNewOrSaysItIsDamaged)
{
    CopyTable(Template, Target, Layout);
    const int calls = DiskCalls();
    ASSERT_GT(calls, 4);
    ASSERT_EQ(Outcome(Target), New);
    // The files at the start, but a journal, which the copy plays back.
    QStringList entries;
    for (const auto& [name, content] : Files) {
        if (!name.startsWith(u'.') && !name.contains(u"-journal"_s) && !name.contains(u"-mj"_s))
            entries << name;
    }
    for (const DiskFault fault : {DiskFault::Once, DiskFault::FromThen, DiskFault::Kill}) {
        for (int call = 0; call <= calls && !HasFailure(); ++call) {
            SCOPED_TRACE(testing::Message() << "Fault " << static_cast<int>(fault) << " in call " << call);
            Restore();
            const std::optional<bool> copied = Copy(fault, call);
            const QString found = Outcome(Target);
            if (copied.value_or(false)) {
                EXPECT_EQ(found, New);
            } else {
                EXPECT_THAT(found, AnyOf(Old, New, Damaged));
            }
            // After one failed call, only what could not be tidied away may stay, under a hidden name; beside no table,
            // a mark misleads no one.
            if (fault == DiskFault::Once && found == Old) {
                EXPECT_THAT(QDir(Here).entryList(QDir::Files), UnorderedElementsAreArray(entries));
            }
            // The next whole copy leaves nothing of this one.
            CopyTable(Template, Target, Layout);
            EXPECT_EQ(Outcome(Target), New);
        }
    }
}

std::string NameOf(const testing::TestParamInfo<TCase>& info)
{
    constexpr std::array names{"OverATable", "OverAHalfChangedTable", "OverNoTable", "OverAMixedTable",
                               "OverATableWithWhatACopyKept"};
    constexpr std::array moves{"", "CopiedElsewhere", "OnAStickMountedAgain"};
    return std::string(names.at(static_cast<size_t>(info.param.Target))) + (info.param.Links ? "" : "WithoutLinks") +
           moves.at(static_cast<size_t>(info.param.Moved));
}

INSTANTIATE_TEST_SUITE_P(, ReplacedPair,
                         testing::Values(TCase{Before::Table, true}, TCase{Before::Table, false},
                                         TCase{Before::HalfChangedTable, true}, TCase{Before::HalfChangedTable, false},
                                         TCase{Before::NoTable, true}, TCase{Before::NoTable, false},
                                         TCase{Before::MixedTable, true}, TCase{Before::MixedTable, false},
                                         TCase{Before::MixedTable, true, Since::CopiedElsewhere},
                                         TCase{Before::MixedTable, false, Since::OnAStickMountedAgain},
                                         TCase{Before::TableWithWhatACopyKept, true},
                                         TCase{Before::TableWithWhatACopyKept, false},
                                         TCase{Before::TableWithWhatACopyKept, true, Since::CopiedElsewhere},
                                         TCase{Before::TableWithWhatACopyKept, false, Since::CopiedElsewhere},
                                         TCase{Before::TableWithWhatACopyKept, false, Since::OnAStickMountedAgain},
                                         TCase{Before::Table, false, Since::OnAStickMountedAgain}),
                         NameOf);

// The composer's save of a set over its own line, killed in any call, over a pool whose memo file was lost or not.
class SavedPool : public TSampleTest
{
protected:
    SavedPool()
    {
        composer::TQuestionSet set(Bank);
        set.Add(composer::Algebra);
        composer::TSavedSets(Bank).Save(set, u"Первый"_s, Pool);
        set.Select(composer::GoOn);
    }

    void Keep()
    {
        for (const QString& folder : {Bank.Directory(), DirectoryOf(Pool)}) {
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
                Files[file.filePath()] = ReadFile(file.filePath());
        }
    }

    void Restore()
    {
        for (const QFileInfo& file : QDir(DirectoryOf(Pool)).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(file.filePath());
        for (const auto& [path, content] : Files) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
    }

    // Saves the set again over its line; false when killed.
    bool SaveKilledIn(int call)
    {
        TOtherProcess saver([&](const TOtherProcess::TSay& say) {
            TBank bank(Bank.Directory());
            composer::TQuestionSet set(bank);
            set.Add(composer::Geometry);
            composer::TSavedSets sets(bank);
            ArmDisk(DiskFault::Kill, call);
            sets.Save(set, u"Первый"_s, Pool, sets.All().at(0));
            say(u"saved"_s);
        });
        return !saver.Listen().isEmpty();
    }

    QString Pool = JoinPath(MakeDirectory(u"sets"_s), u"pool.db"_s);
    std::map<QString, QByteArray> Files;
};

TEST_F(SavedPool, NeverReadsAsQuestionsWithoutTheirTexts)
{
    ASSERT_FALSE(composer::QuestionsIn(Pool).empty());
    Keep();
    for (const bool memosLost : {false, true}) {
        if (memosLost) {
            Restore();
            ASSERT_TRUE(QFile::remove(MemoPathOf(Pool)));
            Files.clear();
            Keep();
        }
        bool killed = true;
        for (int call = 0; killed && !HasFailure(); ++call) {
            SCOPED_TRACE(testing::Message()
                         << (memosLost ? "Without memos, killed in call " : "Killed in call ") << call);
            Restore();
            killed = !SaveKilledIn(call);
            try {
                TTable pool(Pool, QuestionFields::Layout, OpenMode::ReadOnly);
                for (pool.First(); !pool.Eof(); pool.Next()) {
                    EXPECT_FALSE(pool.Text(QuestionFields::Text).isEmpty()) << pool.GetRecNo();
                }
            } catch (const TTableError& error) {
                EXPECT_TRUE(killed) << error.Message().toStdString();
            }
        }
    }
}

// A step that follows the copy finds its files in place; when the step fails, the target reads as before, and nothing
// is left beside it.
TEST_P(ReplacedPair, IsWhatItWasAgainWhenTheStepThatFollowsFails)
{
    const auto step = [&] {
        EXPECT_EQ(Outcome(Target), New);
        throw TError(u"Шаг не удался"_s);
    };
    EXPECT_THROW(CopyTable(Template, Target, Layout, step), TError);
    EXPECT_EQ(Outcome(Target), Old);
    for (const QString& name : QDir(Here).entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_TRUE(Files.contains(name) && !name.endsWith(u"-journal"_s)) << name.toStdString();
}

// A copy that a step builds on, killed in any call before the step ran, and undone as the next start undoes it: the
// target reads as before, and nothing that the copy kept or wrote is left beside it.
TEST_P(ReplacedPair, IsWhatItWasAgainWhenAKilledCopyIsUndone)
{
    int calls = 0;
    {
        TOtherProcess counter([&](const TOtherProcess::TSay& say) {
            SettleTableCopy(Target, true);
            ArmDisk(DiskFault::None, 0);
            CopyTable(Template, Target, Layout, [&] { say(QString::number(DiskCalls())); });
        });
        calls = counter.Listen().toInt();
    }
    ASSERT_GT(calls, 4);
    for (int call = 0; call < calls && !HasFailure(); ++call) {
        SCOPED_TRACE(testing::Message() << "Killed in call " << call);
        Restore();
        TOtherProcess copier([&](const TOtherProcess::TSay& say) {
            // As a save does, over what a copy killed before left.
            SettleTableCopy(Target, true);
            ArmDisk(DiskFault::Kill, call);
            CopyTable(Template, Target, Layout, [] {});
            say(u"copied"_s);
        });
        ASSERT_TRUE(copier.Listen().isEmpty());
        SettleTableCopy(Target, false);
        const QString found = Outcome(Target);
        EXPECT_TRUE(found == Old) << found.left(80).toStdString();
        // A draft that the kill left may stay under a hidden name, but nothing that was kept.
        for (const QFileInfo& file : QDir(Here).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!Files.contains(file.fileName()) && !file.fileName().endsWith(u"-journal"_s)) {
                EXPECT_TRUE(file.fileName().startsWith(u".~"_s)) << file.fileName().toStdString();
                for (const QString& kept : {Target, MemoPathOf(Target)}) {
                    const auto before = Files.find(FileNameOf(kept));
                    EXPECT_TRUE(before == Files.end() || ReadFile(file.filePath()) != before->second)
                        << file.fileName().toStdString();
                }
            }
        }
    }
}

} // namespace
