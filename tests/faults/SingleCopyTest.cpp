// A copy of one file, as the hand-in and the media copy make it, while one call to the disk fails.
#include "faults/FailingDisk.h"
#include "storage/Files.h"
#include "storage/Sqlite.h"
#include "storage/Table.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"
#include "support/Journals.h"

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

// A copy said to be made is on the disk, its folder's entries too, so a power cut just after it loses nothing.
TEST_F(SingleCopy, IsMadeOnlyOnceItsFolderIsSynced)
{
    const QByteArray older = ReadFile(Older);
    const QString media = JoinPath(Here, u"кадр.bmp"_s);
    const struct
    {
        const char* What;
        std::function<void()> Copy;
    } copies[] = {
        {"a table over an older one", [&] { CopyTable(Source, Older, Layout); }},
        {"a file over another", [&] { CopyFile(Source, Older); }},
        {"a file under a new name", [&] { CopyFile(Source, media, Placing::New); }},
    };
    for (const auto& [what, copy] : copies) {
        const auto restore = [&] {
            WriteFile(Older, older);
            QFile::remove(media);
            ArmDisk(DiskFault::None, 0);
        };
        restore();
        copy();
        const int calls = DiskCalls();
        for (int call = 0; call < calls && !HasFailure(); ++call) {
            SCOPED_TRACE(testing::Message() << what << ", failed in call " << call);
            restore();
            ArmDisk(DiskFault::Once, call);
            bool made = true;
            try {
                copy();
            } catch (const TCopyError&) {
                made = false;
            }
            EXPECT_TRUE(AnyCallFailed());
            EXPECT_THAT(made ? UnsyncedFiles() : QStringList(), IsEmpty());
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
