// A commit over two files that a crash broke off, recovered after its folder has moved.
#include "faults/FailingDisk.h"
#include "faults/Site.h"
#include "storage/Files.h"
#include "storage/Table.h"
#include "storage/TableFiles.h"
#include "support/Journals.h"
#include "support/OtherProcess.h"

#include <QDir>
#include <array>

using testing::AnyOf;

namespace {

// Sixty records are committed to a table and its two files are kept as bytes. One transaction that
// rewrites every record is then replayed from those bytes, once for each disk call it makes, with
// the writing process killed in that call. After each kill the folder is renamed and the table is
// opened there, which has to bring both files back to the same side of the commit.
constexpr TField Name{u"Имя", FieldType::Text, 40};
constexpr TField Note{u"Заметка", FieldType::Memo};
constexpr std::array Layout{Name, Note};

class MovedFolder : public TFolderTest
{
protected:
    MovedFolder()
    {
        CreateTable(Path(), Layout);
        TTable table(Path(), Layout);
        Transact({&table}, [&] {
            for (int i = 0; i < 60; ++i)
                table.Append({{Name, u"старое %1"_s.arg(i)}, {Note, u"старая заметка %1 "_s.arg(i).repeated(20)}});
        });
        Start = ReadFile(Path());
        StartMemos = ReadFile(MemoPath());
    }

    QString Path() const { return JoinPath(Here, u"Questions.db"_s); }
    QString MemoPath() const { return JoinPath(Here, u"Questions.mb"_s); }

    // Changes every record in both files at once, in a process that may be killed in any call to the disk.
    std::optional<int> Change(DiskFault fault, int call)
    {
        TOtherProcess writer([&](const TOtherProcess::TSay& say) {
            TTable table(Path(), Layout);
            // Armed once the table is open, so the opening itself is never the call that fails.
            ArmDisk(fault, call);
            Transact({&table}, [&] {
                for (table.First(); !table.Eof(); table.Next())
                    table.Update({{Name, u"новое"_s}, {Note, u"новая заметка "_s.repeated(30)}});
            });
            say(QString::number(DiskCalls()));
        });
        const QString calls = writer.Listen();
        // A killed process says nothing, so an empty answer stands for the kill and a number for a
        // run that reached its end.
        return calls.isEmpty() ? std::nullopt : std::optional(calls.toInt());
    }

    // "старое" before the change, "новое" after it.
    QString State()
    {
        TTable table(Path(), Layout);
        table.Verify();
        QStringList states;
        table.Scan({Name, Note}, [&](const TRow& row) {
            const bool before = row.Text(0).startsWith(u"старое");
            // A name and a memo of the same age give the first word of the name: "старое 7" with
            // "старая заметка 7" gives "старое". An old one beside a new one gives "смесь".
            states << (before == row.Text(1).startsWith(u"старая") ? row.Text(0).section(u' ', 0, 0) : u"смесь"_s);
        });
        // Sixty equal states shrink to one word. Records that disagree leave several, such as
        // "старое новое", which matches neither expected answer.
        states.removeDuplicates();
        return states.join(u' ');
    }

    void MoveTo(const QString& name)
    {
        const QString there = PathOf(name);
        // The first round starts with the folder already in place, so there is nothing to rename.
        ASSERT_TRUE(there == Here || QDir().rename(Here, there));
        Here = there;
    }

    QString Here = MakeDirectory(u"stick"_s);
    QByteArray Start;
    QByteArray StartMemos;
};

TEST_F(MovedFolder, ComesBackAsItWasBeforeOrAfterTheCommit)
{
    // A run without a fault counts the calls. It also changes the files, so each round writes the
    // first ones back.
    const auto calls = Change(DiskFault::None, 0);
    ASSERT_TRUE(calls);
    int kills = 0;
    for (int call = 0; call < *calls && !HasFailure(); ++call, ++kills) {
        SCOPED_TRACE(testing::Message() << "Killed in call " << call);
        MoveTo(u"stick"_s);
        WriteFile(Path(), Start);
        WriteFile(MemoPath(), StartMemos);
        EXPECT_FALSE(Change(DiskFault::Kill, call));
        MoveTo(u"elsewhere"_s);
        // As a journal written on another system would name it.
        for (const QString& journal : QDir(Here).entryList({u"*-journal"_s})) {
            const QString path = JoinPath(Here, journal);
            // Odd calls keep the name that the writer stored, which leads to the folder's former
            // place. Even calls keep only what follows the last slash and put a Windows folder
            // before it.
            if (const auto superJournal = call % 2 == 0 ? SuperJournalOf(path) : std::nullopt)
                SetSuperJournal(path, "D:\\stick\\" + superJournal->mid(superJournal->lastIndexOf('/') + 1));
        }
        EXPECT_THAT(State(), AnyOf(u"старое"_s, u"новое"_s));
    }
    Count("kills", kills);
}

} // namespace
