// A copy of one file, as the hand-in and the media copy make it, while one call to the disk fails or kills the process.
#include "faults/FailingDisk.h"
#include "storage/Files.h"
#include "storage/Sqlite.h"
#include "storage/Table.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"
#include "support/Journals.h"
#include "support/OtherProcess.h"

#include <QDir>
#include <array>

using testing::IsEmpty;

namespace {

// As a return file is: a table of one file.
constexpr TField Answer{u"Ответ", FieldType::Text, 40};
constexpr std::array Layout{Answer};

class SingleCopy : public TFolderTest
{
protected:
    SingleCopy()
    {
        for (const auto& [path, answer] : {std::pair{Source, u"новый"_s}, std::pair{Older, u"старый"_s}}) {
            CreateTable(path, Layout);
            TTable table(path, Layout);
            Transact({&table}, [&] {
                for (int i = 0; i < 20; ++i)
                    table.Append({{Answer, answer}});
            });
        }
    }

    // What a reader finds there.
    QString Answers(const QString& path) const { return TTable(path, Layout).Texts(Answer).join(u' '); }

    QString Here = MakeDirectory(u"stick"_s);
    QString Source = PathOf(u"Ret0000.db"_s);
    QString Older = JoinPath(Here, u"Ret0000.db"_s);
};

// A copy said to be made is on the disk, its folder's entries too, so that a power cut just after it loses nothing; and
// no journal lies beside it, which the next reader would play back into it.
TEST_F(SingleCopy, IsMadeOnlyOnceItIsOnTheDiskWithNoJournalBesideIt)
{
    const QByteArray table = ReadFile(Older);
    const QString journal = Older + u"-journal"_s;
    const QString media = JoinPath(Here, u"кадр.bmp"_s);
    const auto copyTable = [&] { CopyTable(Source, Older, Layout); };
    const struct
    {
        const char* What;
        QByteArray Older;
        QByteArray Journal; // none when empty
        std::function<void()> Copy;
    } copies[] = {
        {"a table over an older one", table, {}, copyTable},
        // As a stick may leave them: no SQLite file, and a journal that was never begun.
        {"a table over a file that holds none, with a journal", QByteArray(5000, 'x'), QByteArray(3000, '\0'),
         copyTable},
        {"a file over another", table, {}, [&] { CopyFile(Source, Older); }},
        {"a file under a new name", table, {}, [&] { CopyFile(Source, media, Placing::New); }},
    };
    for (const auto& c : copies) {
        const auto restore = [&] {
            WriteFile(Older, c.Older);
            QFile::remove(journal);
            if (!c.Journal.isEmpty())
                WriteFile(journal, c.Journal);
            QFile::remove(media);
            ArmDisk(DiskFault::None, 0);
        };
        restore();
        c.Copy();
        const int calls = DiskCalls();
        for (int call = 0; call < calls && !HasFailure(); ++call) {
            SCOPED_TRACE(testing::Message() << c.What << ", failed in call " << call);
            restore();
            ArmDisk(DiskFault::Once, call);
            bool made = true;
            try {
                c.Copy();
            } catch (const TCopyError&) {
                made = false;
            }
            EXPECT_TRUE(AnyCallFailed());
            EXPECT_THAT(made ? UnsyncedFiles() : QStringList(), IsEmpty());
            EXPECT_FALSE(made && QFileInfo::exists(journal));

            SCOPED_TRACE("killed instead");
            restore();
            TOtherProcess copier([&](const TOtherProcess::TSay&) {
                ArmDisk(DiskFault::Kill, call);
                c.Copy();
            });
            EXPECT_EQ(copier.Listen(), QString());
            EXPECT_FALSE(SameContent(Source, Older) && QFileInfo::exists(journal));
        }
    }
    ArmDisk(DiskFault::None, 0);
}

// A journal that the disk keeps from being played back may hold the only way back for the older copy: the copy fails,
// as the next call may well fail too, and the journal stays for a later reader.
TEST_F(SingleCopy, FailsWhereTheDiskStopsThePlaybackOfTheOlderCopysJournal)
{
    const QString older = Answers(Older);
    LeaveHalfChanged(Older, u"UPDATE main.records SET \"Ответ\" = hex(randomblob(3000))"_s);
    const QString journal = Older + u"-journal"_s;
    const std::array<QByteArray, 2> halfChanged = {ReadFile(Older), ReadFile(journal)};
    const auto restore = [&] {
        WriteFile(Older, halfChanged[0]);
        WriteFile(journal, halfChanged[1]);
        ArmDisk(DiskFault::None, 0);
    };
    // As any reader plays it back.
    restore();
    TConnection(Older).Execute(u"SELECT count(*) FROM sqlite_schema"_s, Older);
    const int playback = DiskCalls();
    ASSERT_GT(playback, 2);
    for (int call = 0; call < playback && !HasFailure(); ++call) {
        SCOPED_TRACE(testing::Message() << "Failed in call " << call);
        restore();
        ArmDisk(DiskFault::Once, call);
        EXPECT_THROW(CopyTable(Source, Older, Layout), TCopyError);
        ArmDisk(DiskFault::None, 0);
        EXPECT_EQ(Answers(Older), older);
    }
}

} // namespace
