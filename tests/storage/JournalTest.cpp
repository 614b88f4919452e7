/*
 * Puts rollback journals, or things posing as them, beside the two files of a table and checks
 * what opening or copying does with them. The fixture makes a one-record table and closes it. A
 * test then plants a journal beside the .db or .mb file, opens the table or copies another over
 * it, and looks at the records and at the neighbouring files.
 */
#include "storage/Files.h"
#include "storage/Table.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"
#include "support/Journals.h"

#include <QDir>
#include <array>
#include <sys/stat.h>
#include <unistd.h>

using testing::AllOf;

namespace {

constexpr TField Name{u"Имя", FieldType::Text, 8};
constexpr TField Note{u"Заметка", FieldType::Memo};
constexpr std::array Layout{Name, Note};

// Path and MemoPath are declared below the constructor but set before its body runs, so the body
// can use them. The table object goes at the end of the body, so no test starts with it still
// open.
class Journal : public TFolderTest
{
protected:
    Journal()
    {
        CreateTable(Path, Layout);
        TTable table(Path, Layout);
        table.Append({{Name, u"а"_s}, {Note, u"заметка"_s}});
    }

    const QString Path = PathOf(u"Ret0000.db"_s);
    const QString MemoPath = PathOf(u"Ret0000.mb"_s);
};

TEST_F(Journal, AReceivedOneRemovesAndReadsNothingButItself)
{
    const QString beside = PathOf(u"BILETS.DB"_s);
    // The -mj name has the form SQLite gives a super-journal, which playback may delete, but this
    // one lies in another directory.
    const QString elsewhere = JoinPath(MakeDirectory(u"other"_s), u"Ret0000.db-mj0123456789"_s);
    for (const QString& victim : {beside, elsewhere}) {
        for (const QString& file : {Path, MemoPath}) {
            SCOPED_TRACE((victim + u" named by the journal of "_s + file).toStdString());
            WriteFile(victim, "чужой файл");
            PlantJournal(file, QFile::encodeName(victim));
            TTable table(Path, Layout);
            EXPECT_EQ(table.Text(Note), u"заметка"_s);
            table.Verify();
            EXPECT_EQ(ReadFile(victim), "чужой файл");
            // The journal has to be gone as well, which shows that it was dealt with and not just
            // passed over.
            EXPECT_FALSE(QFileInfo::exists(file + u"-journal"_s));
        }
    }
}

TEST_F(Journal, OneThatIsNoFileOfItsOwnGivesAClearError)
{
    const QString journal = MemoPath + u"-journal"_s;
    PlantJournal(PathOf(u"outside"_s), "");
    const QString outside = PathOf(u"outside-journal"_s);
    // Read once before the cases: the two links lead to this file, so playing back, cutting or
    // deleting through them would change these bytes.
    const QByteArray bytes = ReadFile(outside);
    const struct
    {
        const char* What;
        std::function<bool()> Make;
    } cases[] = {
        {"pipe", [&] { return ::mkfifo(qUtf8Printable(journal), 0600) == 0; }},
        {"directory", [&] { return QDir().mkdir(journal); }},
        {"link", [&] { return QFile::link(outside, journal); }},
        {"second name", [&] { return ::link(qUtf8Printable(outside), qUtf8Printable(journal)) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(c.Make());
        EXPECT_THAT(ErrorOf([&] { TTable(Path, Layout); }), AllOf(Mentions(u"Журнал"_s), Mentions(journal)));
        EXPECT_EQ(ReadFile(outside), bytes);
        // remove() takes the pipe and both links but not a directory, hence rmdir(). A leftover
        // would make the next case fail to create its own, so this is an assertion.
        ASSERT_TRUE(QFile::remove(journal) || QDir().rmdir(journal));
    }
}

// Played back or not, such a file can never be read as a table, so its journal means nothing to the copy.
TEST_F(Journal, BesideAnOlderFileThatHoldsNoTableGoesWithTheCopyOverIt)
{
    const QString source = PathOf(u"new.db"_s);
    CreateTable(source, Layout);
    TTable(source, Layout).Append({{Name, u"новое"_s}, {Note, u"новая заметка"_s}});
    const QByteArray whole = ReadFile(Path);
    const QByteArray garbage(5000, 'x');
    // 100 + 3996 = 4096: the SQLite header and the later pages stay, and the rest of the first
    // page is overwritten without a change in length.
    const QByteArray firstPageDamaged = whole.left(100) + QByteArray(3996, 'q') + whole.sliced(4096);
    const struct
    {
        const char* What;
        QString Older;
        QByteArray Bytes;
        std::function<void()> Journal;
    } cases[] = {
        {"no SQLite file, a journal that is none either", Path, garbage,
         [&] { WriteFile(Path + u"-journal"_s, QByteArray(3000, 'y')); }},
        {"no SQLite file, a journal never begun", Path, garbage,
         [&] { WriteFile(Path + u"-journal"_s, QByteArray(3000, '\0')); }},
        {"a damaged first page, a journal that restores nothing", Path, firstPageDamaged,
         [&] { PlantJournal(Path, "Ret0000.db-mj0123456789"); }},
        {"no SQLite memo file, a journal that is none either", MemoPath, garbage,
         [&] { WriteFile(MemoPath + u"-journal"_s, QByteArray(3000, 'y')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFile(c.Older, c.Bytes);
        c.Journal();
        try {
            CopyTable(source, Path, Layout);
        } catch (const TCopyError& error) {
            ADD_FAILURE() << error.Message().toStdString();
            // Without a copy there is nothing to open, but the remaining cases still run.
            continue;
        }
        EXPECT_THAT(QDir(Folder.path()).entryList({u"*-journal"_s}), testing::IsEmpty());
        TTable copy(Path, Layout);
        EXPECT_EQ(copy.Text(Name), u"новое"_s);
        EXPECT_EQ(copy.Text(Note), u"новая заметка"_s);
    }
}

} // namespace
