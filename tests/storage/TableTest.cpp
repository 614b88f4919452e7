/*
 * Runs tables through their whole life on real files: moving, editing, sharing between cursors and
 * processes, transactions, passwords, damage, full disks and copying. The fixture makes t.db, with
 * the records, and t.mb, with the memos. Tests change it through TTable, or behind its back with
 * RunSql, WriteFile and a second process, and then check it through a cursor, often a newly opened
 * one, or with plain SQL.
 */
#include "storage/Table.h"

#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/Fixtures.h"
#include "support/FullDisk.h"
#include "support/OtherClient.h"
#include "support/OtherProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <array>
#include <sys/stat.h>
#include <unistd.h>

using testing::AllOf;
using testing::ElementsAre;

namespace {

constexpr TField Name{u"Имя", FieldType::Text, 8};
constexpr TField Number{u"Число", FieldType::Integer};
constexpr TField Note{u"Заметка", FieldType::Memo};
constexpr TField Picture{u"Рисунок", FieldType::Graphic};
constexpr std::array Layout{Name, Number, Note, Picture};
// The last value makes the name a key, so the records sort by it instead of keeping the order in
// which they were added.
constexpr std::array KeyedLayout{TField{u"Имя", FieldType::Text, 8, true}, Number};

// Puts the names in table order on one line, such as "а б в", so that one comparison checks both
// the records and their order.
QString Content(TTable& table)
{
    return table.Texts(Name).join(u' ');
}

class Table : public TFolderTest
{
protected:
    // A table with a record for each word, which is its name and its note.
    QString Make(const QString& file, const QString& words)
    {
        CreateTable(PathOf(file), Layout);
        TTable table(PathOf(file), Layout);
        for (const QString& word : words.split(u' ', Qt::SkipEmptyParts))
            table.Append({{Name, word}, {Note, word}});
        return PathOf(file);
    }

    // The initialiser itself creates the table, so each test finds three records on disk and no
    // cursor open on them.
    const QString Path = Make(u"t.db"_s, u"а б в"_s);
    const QString MemoPath = PathOf(u"t.mb"_s);
};

TEST_F(Table, MovesStayOnTheEndRecordAndRaiseItsFlag)
{
    TTable table(Path, Layout);
    EXPECT_TRUE(table.Bof());
    // Standing on the last record does not raise Eof. MoveBy(2) goes from record 1 to record 3
    // with both flags down, and it takes the failed Next() to raise it.
    table.MoveBy(2);
    EXPECT_FALSE(table.Eof() || table.Bof());
    table.Next();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.GetRecNo(), 3);
    table.Prior();
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.Text(Name), u"б"_s);
    // The smallest int has no positive counterpart, so a move that negates its distance would
    // overflow here.
    table.MoveBy(std::numeric_limits<int>::min());
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.GetRecNo(), 1);
    table.Last();
    // A refused GoTo leaves the cursor where it was, on record 3.
    EXPECT_FALSE(table.GoTo(3) || table.GoTo(-1));
    EXPECT_EQ(table.GetRecNo(), 3);

    table.Empty();
    // With no records left a move is harmless, both flags are up, fields read as null and the
    // record number is 0, while a change has nothing to act on and throws.
    table.Next();
    EXPECT_TRUE(table.Eof() && table.Bof() && table.IsNull(Name));
    EXPECT_EQ(table.GetRecNo(), 0);
    EXPECT_THROW(table.Delete(), TTableError);
    EXPECT_THROW(table.Update({{Number, 1}}), TTableError);
}

TEST_F(Table, InsertGoesBeforeTheCurrentRecordAndDeleteMovesOn)
{
    TTable table(Path, Layout);
    table.Insert({{Name, u"1"_s}});
    // Seek counts from 0 and GetRecNo from 1. In "1 а б в" Seek(2) lands on б, and the inserted
    // record takes its place as number 3.
    table.Seek(2);
    table.Insert({{Name, u"2"_s}});
    EXPECT_EQ(table.GetRecNo(), 3);
    EXPECT_EQ(Content(table), u"1 а 2 б в"_s);

    table.Delete();
    // The inserted records have no note, so reading the note also tells them apart from the
    // original ones.
    EXPECT_EQ(table.Text(Note), u"б"_s);
    table.Last();
    // Nothing follows the last record, so deleting в moves the cursor back to б.
    table.Delete();
    EXPECT_EQ(table.Text(Note), u"б"_s);
    // Deleting other records by list keeps the cursor on its own record, though б moves up by one.
    table.Delete(table.FindAll({{Name, u"1"_s}}));
    EXPECT_EQ(table.Text(Note), u"б"_s);
    // The notes of а and б remain. The note of в went with its record, and the records without a
    // note left no row.
    EXPECT_EQ(RunSql(MemoPath, u"SELECT count(*) FROM memos"_s), u"2"_s);
}

TEST_F(Table, KeepsItsOrderWhenInsertsUseUpAGap)
{
    TTable table(Path, Layout);
    QStringList expected = table.Texts(Name);
    for (int i = 0; i < 40; ++i) {
        // Each insert lands between а and the record inserted just before, so the room between two
        // neighbours keeps shrinking. The expected order is а 39 38 and so on down to 0, then б в.
        table.Seek(1);
        table.Insert({{Name, QString::number(i)}});
        expected.insert(1, QString::number(i));
    }
    // A new cursor reads the order from the file, not from what the first one remembers.
    EXPECT_EQ(TTable(Path, Layout).Texts(Name), expected);
}

TEST_F(Table, KeyedTableKeepsRussianOrderAndRefusesADuplicate)
{
    const QString path = PathOf(u"k.db"_s);
    CreateTable(path, KeyedLayout);
    TTable table(path, KeyedLayout);
    for (const QString& name : {u"Жук"_s, u"ель"_s, u"Яма"_s, u"Ёж"_s, u"арка"_s})
        table.Append({{Name, name}});
    // The cursor follows the record to its sorted place: арка was added last but comes first.
    EXPECT_EQ(table.GetRecNo(), 1);
    // Changing a key moves the record too. The order becomes ель Ёж Жук Юла Яма, so the cursor is
    // on record 4. Case is ignored and Ё stands next to е, which plain code order would not give.
    table.Update({{Name, u"Юла"_s}});
    EXPECT_EQ(table.GetRecNo(), 4);

    EXPECT_THROW(table.Append({{Name, u"Жук"_s}}), TTableError);
    EXPECT_THROW(table.Update({{Name, u"Жук"_s}}), TTableError);
    // A keyed record without its key is refused like a duplicate.
    EXPECT_THROW(table.Append({{Number, 1}}), TTableError);
    EXPECT_EQ(Content(table), u"ель Ёж Жук Юла Яма"_s);
    // The stored positions have to follow the same order, as this query sorts by them and knows
    // nothing of the key.
    EXPECT_EQ(RunSql(path, u"SELECT Имя FROM records ORDER BY position"_s), Content(table));
}

TEST_F(Table, TellsNullFromEmptyAndLeavesOmittedFieldsAlone)
{
    TTable table(Path, Layout);
    // The length is given because the bytes hold a zero, at which a C string would end.
    const QByteArray bytes("BM\0\xff", 4);
    // A default QString is stored as empty text and 0 as a number, and neither counts as null.
    // Note is left out and does.
    table.Append({{Name, QString()}, {Number, 0}, {Picture, bytes}});
    EXPECT_FALSE(table.IsNull(Name) || table.IsNull(Number));
    EXPECT_TRUE(table.IsNull(Note));

    // Fields are matched by name without regard to case. The size of 8 still applies, although
    // this description gives none.
    const TField inCapitals{u"ИМЯ", FieldType::Text};
    table.Update({{inCapitals, u"длинное😀имя"_s}, {Number, Null}, {Note, MemoValue({u"а"_s, QString()})}});
    // The size counts characters, not UTF-16 units: seven letters and one emoji make 8, so the
    // emoji stays whole and the rest is cut.
    EXPECT_EQ(table.Text(Name), u"длинное😀"_s);
    EXPECT_TRUE(table.IsNull(Number));
    // The empty last line of a memo survives being stored.
    EXPECT_THAT(table.Lines(Note), ElementsAre(u"а"_s, QString()));
    EXPECT_EQ(table.Bytes(Picture), bytes);
    EXPECT_THAT(ErrorOf([&] { table.Text({u"Иное", FieldType::Text}); }), Mentions(Path));
}

TEST_F(Table, CursorsSeeEachOtherAndBookmarksSurvive)
{
    TTable mine(Path, Layout);
    TTable other(Path, Layout);
    mine.Last();
    const Bookmark last = mine.GetBookmark();
    mine.Prior();
    other.Insert({{Name, u"1"_s}});
    // The record inserted in front moves б from number 2 to 3, and the cursor stays with the
    // record, not with the number.
    EXPECT_EQ(mine.GetRecNo(), 3);
    EXPECT_EQ(mine.Text(Name), u"б"_s);

    // A change meant for a record that has gone must not hit its neighbour.
    other.Seek(2);
    other.Delete();
    EXPECT_THROW(mine.Update({{Name, u"чужое"_s}}), TTableError);
    // After the refused change the cursor stands on в, the record that followed the deleted one.
    EXPECT_EQ(mine.Text(Name), u"в"_s);

    EXPECT_TRUE(mine.GoTo(last));
    other.Delete();
    other.Append({{Name, u"2"_s}});
    // The new record takes the place of в at the end, but a bookmark to the deleted record must
    // not lead to it.
    EXPECT_FALSE(mine.GoTo(last));
    EXPECT_EQ(Content(mine), u"1 а 2"_s);
}

TEST_F(Table, TransactionOverTwoTablesIsAllOrNothing)
{
    TTable first(Path, Layout);
    TTable second(Make(u"u.db"_s, u"г"_s), Layout);
    const auto move = [&] {
        const auto records = first.FindAll({});
        // The list is deliberately out of table order: в is appended before а, and the result must
        // keep the order of the list.
        second.AppendFrom(first, std::array{records[2], records[0]});
        first.Empty();
        second.SetMark(1);
    };
    const auto moveAndFail = [&] {
        move();
        throw TError(u"сбой"_s);
    };
    const auto moveAndIgnoreAFailure = [&] {
        move();
        // ErrorOf swallows the error, so the work seems to succeed. Transact must still undo
        // everything and throw, since one of its tables failed inside it.
        ErrorOf([&] { first.Delete(); });
    };
    EXPECT_THROW(Transact({&first, &second}, moveAndFail), TError);
    EXPECT_THROW(Transact({&first, &second}, moveAndIgnoreAFailure), TTableError);
    EXPECT_EQ(Content(first) + u'|' + Content(second), u"а б в|г"_s);
    // The mark is rolled back along with the records.
    EXPECT_EQ(second.Mark(), 0);

    Transact({&first, &second}, move);
    EXPECT_EQ(first.RecordCount(), 0);
    EXPECT_THAT(second.Texts(Note), ElementsAre(u"г"_s, u"в"_s, u"а"_s));
    // The mark is kept in the user_version field of the database header, where plain SQL can read
    // it.
    EXPECT_EQ(RunSql(second.Path(), u"PRAGMA user_version"_s), u"1"_s);
}

TEST_F(Table, ReadsRowsThatAnotherClientAdded)
{
    // SQLite sorts NULL first, so the rows read 0 1 2 а б в я. The positions are fractional,
    // missing or huge, unlike whole ones counted up from the start, and inserting and appending
    // must still find room around them.
    RunSql(Path, u"PRAGMA journal_mode = WAL;"
                 "INSERT INTO records (position, Имя) VALUES (-0.5, '1'), (-0.25, '2'), (NULL, '0'), (1e300, 'я')"_s);
    {
        // The file on disk is t.db, so the name is found in another case too.
        TTable table(PathOf(u"T.DB"_s), Layout);
        table.Seek(2);
        EXPECT_TRUE(table.IsNull(Note));
        // The added rows have no row in the memo file, so writing the first note has to create
        // one.
        table.Update({{Note, u"новая"_s}});
        EXPECT_EQ(table.Text(Note), u"новая"_s);
        table.Insert({{Name, u"+"_s}});
        table.Append({{Name, u"конец"_s}});
    }
    EXPECT_EQ(RunSql(Path, u"SELECT Имя FROM records ORDER BY position"_s), u"0 1 + 2 а б в я конец"_s);
    // Opening the table has turned the write-ahead log off again, so the setting left by the other
    // client does not last.
    EXPECT_EQ(RunSql(Path, u"PRAGMA journal_mode"_s), u"delete"_s);
}

TEST_F(Table, LeavesNoTraceOfARemovedValueAndRunsNoTrigger)
{
    // If this trigger ran, the first change to a record would empty the table.
    RunSql(Path, u"CREATE TRIGGER spoil AFTER UPDATE ON records BEGIN DELETE FROM records; END"_s);
    TTable table(Path, Layout);
    // 7 bytes times 2000 is 14,000, more than one 4096-byte page, so the overflow pages have to be
    // wiped as well. Setting Number changes the records table itself, which is what the trigger
    // watches.
    table.Update({{Note, u"secret "_s.repeated(2000)}, {Number, 1}});
    table.Update({{Note, Null}});
    // Reads the raw bytes, since SQL would no longer show a value left behind in freed space.
    EXPECT_FALSE(ReadFile(MemoPath).contains("secret"));
    EXPECT_EQ(TTable(Path, Layout).RecordCount(), 3);
}

TEST_F(Table, ReadOnlyOpeningRefusesChanges)
{
    TTable table(Path, Layout, OpenMode::ReadOnly);
    EXPECT_FALSE(table.CanModify());
    EXPECT_THAT(ErrorOf([&] { table.Append({}); }), Mentions(Path));
    EXPECT_EQ(table.RecordCount(), 3);
}

TEST_F(Table, ExclusiveOpeningAndAnotherProcessKeepEachOtherOut)
{
    // Both orders are tried, because either the exclusive opening or the plain one may come second
    // and must then be refused.
    for (const auto& modes :
         {std::pair{OpenMode::ReadOnly, OpenMode::Exclusive}, std::pair{OpenMode::Exclusive, OpenMode::ReadOnly}}) {
        TOtherProcess holder([&](const auto& say) {
            const TTable table(Path, Layout, modes.first);
            // The parent waits for this word, so it does not try to open the file before the
            // holder has it. The pause then keeps the table open until the process is killed.
            say(u"open"_s);
            ::pause();
        });
        ASSERT_EQ(holder.Listen(), u"open"_s);
        const auto open = [&] { TTable(Path, Layout, modes.second); };
        EXPECT_THAT(ErrorOf(open), AllOf(Mentions(u"занята"_s), Mentions(Path)));
        holder.Kill();
        // A killed holder leaves nothing behind that still blocks the table.
        EXPECT_NO_THROW(open());
    }
}

TEST_F(Table, TwoProcessesLoseNoneOfEachOthersChanges)
{
    const auto count = [&] {
        TTable table(Path, Layout);
        for (int i = 0; i < 50; ++i)
            Transact({&table}, [&] { table.Update({{Number, table.Integer(Number) + 1}}); });
    };
    TOtherProcess other([&](const auto&) { count(); });
    count();
    // Nothing was said, so the other process reported no error either.
    EXPECT_EQ(other.Listen(), QString());
    // The number starts as null, which counts as 0, and 50 steps from each process make 100.
    EXPECT_EQ(TTable(Path, Layout).Integer(Number), 100);
}

TEST_F(Table, AReaderRollsBackWhatAKilledWriterLeft)
{
    TOtherProcess writer([&](const auto& say) {
        TTable table(Path, Layout);
        Transact({&table}, [&] {
            // More than the cache holds, so that part of it reaches the file.
            table.Update({{Name, u"новое"_s}, {Picture, QByteArray(8'000'000, 'x')}});
            say(u"half done"_s);
            ::pause();
        });
    });
    ASSERT_EQ(writer.Listen(), u"half done"_s);
    writer.Kill();
    // Makes sure that part of the unfinished change really reached the file. Without that the test
    // would pass with nothing to roll back.
    ASSERT_GT(QFileInfo(MemoPath).size(), 1'000'000);

    // Even a reader that may not change the table has to undo the dead writer's work before it
    // reads.
    TTable table(Path, Layout, OpenMode::ReadOnly);
    EXPECT_EQ(Content(table), u"а б в"_s);
    EXPECT_TRUE(table.IsNull(Picture));
}

TEST_F(Table, OpensWithAPasswordOnlyOnceItIsRegistered)
{
    const QString path = PathOf(u"p.db"_s);
    CreateTable(path, Layout, u"Open_42abc"_s);
    EXPECT_FALSE(ReadFile(path).contains("Open_42abc"));
    // A password that differs in case does not open the table, and having registered it does not
    // hinder the right one later.
    AddSessionPassword(u"open_42abc"_s);
    EXPECT_THAT(ErrorOf([&] { TTable(path, Layout); }), Mentions(u"паролем"_s));
    AddSessionPassword(u"Open_42abc"_s);
    EXPECT_NO_THROW(TTable(path, Layout));
}

TEST_F(Table, DamagedFilesGiveAnErrorThatNamesThem)
{
    const QByteArray whole = ReadFile(Path);
    const QByteArray memos = ReadFile(MemoPath);
    // Named is the file that the error has to mention, so damage to the memos must not be blamed
    // on the main file.
    const struct
    {
        const char* What;
        QString Named;
        std::function<void()> Damage;
    } cases[] = {
        {"missing", Path, [&] { QFile::remove(Path); }},
        {"missing memos", MemoPath, [&] { QFile::remove(MemoPath); }},
        {"empty", Path, [&] { WriteFile(Path, {}); }},
        {"empty memos", MemoPath, [&] { WriteFile(MemoPath, {}); }},
        {"foreign", Path, [&] { WriteFile(Path, QByteArray(5000, 'x')); }},
        {"foreign memos", MemoPath, [&] { WriteFile(MemoPath, QByteArray(5000, 'x')); }},
        {"a page short", Path, [&] { WriteFile(Path, whole.chopped(4096)); }},
        {"a few bytes short", MemoPath, [&] { WriteFile(MemoPath, memos.chopped(10)); }},
        {"overwritten page", MemoPath, [&] { WriteFile(MemoPath, memos.left(4096) + QByteArray(4096, 'x')); }},
        {"another layout", Path, [&] { RunSql(Path, u"UPDATE fields SET name = 'Иное' WHERE rowid = 2"_s); }},
        {"missing column", Path, [&] { RunSql(Path, u"ALTER TABLE records DROP COLUMN Число"_s); }},
        {"endless view", Path,
         [&] {
             // The view offers the expected column names, but its rows never end, so a check that
             // counts or reads them before looking at what kind of object this is would hang.
             RunSql(Path, u"DROP TABLE records; CREATE VIEW records (key, position, Имя, Число) AS "
                          "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n, n, n, n FROM r"_s);
         }},
        {"computed column", Path,
         [&] {
             // A virtual column is worked out at each reading, here by building a text of
             // 100,000,000 characters for every row, while its name and type look right.
             RunSql(Path, u"ALTER TABLE records DROP COLUMN Число; ALTER TABLE records ADD COLUMN Число INTEGER "
                          "GENERATED ALWAYS AS (length(printf('%.*c', 100000000, 'x'))) VIRTUAL"_s);
         }},
        {"computed field", Path,
         [&] { RunSql(Path, u"ALTER TABLE fields ADD COLUMN more GENERATED ALWAYS AS (zeroblob(1e8))"_s); }},
        {"repeated keys", Path,
         [&] {
             // CREATE TABLE AS copies the rows but not the primary key. Adding the table to itself
             // then turns 3 rows into 6, with each key twice.
             RunSql(Path, u"CREATE TABLE copy AS SELECT * FROM records; DROP TABLE records;"
                          "ALTER TABLE copy RENAME TO records; INSERT INTO records SELECT * FROM records"_s);
         }},
        {"key of its own", MemoPath,
         [&] {
             // In SQLite, INTEGER PRIMARY KEY DESC is not another name for the rowid, unlike the
             // same words without DESC, so the key becomes a separate column.
             RunSql(MemoPath,
                    u"CREATE TABLE copy (key INTEGER PRIMARY KEY DESC, Заметка TEXT, Рисунок BLOB);"
                    "INSERT INTO copy SELECT * FROM memos; DROP TABLE memos; ALTER TABLE copy RENAME TO memos"_s);
         }},
        {"pipe", Path, [&] { ASSERT_TRUE(QFile::remove(Path) && ::mkfifo(qUtf8Printable(Path), 0600) == 0); }},
    };
    // The pipe has to stay the last case: the restoring writes below would otherwise go to it, and
    // opening a pipe that nobody reads can block.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFile(Path, whole);
        WriteFile(MemoPath, memos);
        c.Damage();
        // Listed after the damage, so a failed opening may neither recreate a missing file nor
        // leave a new one behind.
        const QStringList before = QDir(Folder.path()).entryList();
        // The error may come from the opening or from Verify; either will do.
        EXPECT_THAT(ErrorOf([&] { TTable(Path, Layout).Verify(); }), Mentions(c.Named));
        EXPECT_EQ(QDir(Folder.path()).entryList(), before);
    }
}

TEST_F(Table, AFullDiskOrAProtectedDirectoryFailsTheChangeAndLosesNothing)
{
    // TFullDisk can be neither copied nor moved, so it is built in place, and it has to outlive
    // the function that sets it up.
    std::optional<TFullDisk> full;
    const auto fillDisk = [&] { full.emplace(50'000); };
    const auto protectDirectory = [&] {
        // The writer may go on as another user, so the files are opened to everyone. What is left
        // to refuse is the directory, in which no new file, such as a journal, can be made.
        for (const QString& file : {Path, MemoPath})
            ::chmod(qUtf8Printable(file), 0666);
        ::chmod(qUtf8Printable(Folder.path()), 0555);
        // Permissions do not bind root.
        if (::getuid() == 0 && ::setuid(65534) != 0)
            throw std::runtime_error("setuid failed");
    };
    for (const auto& hinder : std::initializer_list<std::function<void()>>{fillDisk, protectDirectory}) {
        // The size limit and the change of user apply to a whole process and the latter cannot be
        // taken back, so both happen in a process of their own.
        TOtherProcess writer([&](const auto& say) {
            hinder();
            TTable table(Path, Layout);
            say(Content(table));
            // The picture of 100,000 bytes does not fit under the limit of 50,000.
            table.Append({{Name, u"г"_s}, {Picture, QByteArray(100'000, 'x')}});
        });
        EXPECT_EQ(writer.Listen(), u"а б в"_s);
        // The name stops at the dot because the error may concern t.db or t.mb.
        EXPECT_THAT(writer.Listen(), Mentions(PathOf(u"t."_s)));
        writer.Kill();
        ::chmod(qUtf8Printable(Folder.path()), 0700);
        EXPECT_EQ(TTable(Path, Layout).RecordCount(), 3);
    }
}

TEST_F(Table, IsCopiedAndRemovedWithItsMemoFile)
{
    const QString copy = PathOf(u"copy.db"_s);
    // Names that differ only in case count as the same table, so this one already exists.
    EXPECT_THROW(CreateTable(PathOf(u"T.DB"_s), Layout), TTableError);
    CopyTable(Path, copy, Layout);
    EXPECT_EQ(TTable(copy, Layout).Text(Note), u"а"_s);
    EXPECT_TRUE(RemoveTable(PathOf(u"COPY.DB"_s)));

    QFile::remove(Path);
    EXPECT_THROW(CopyTable(Path, copy, Layout), TCopyError);
    // Just the source's own memo file is left: the failed copy made no files, and the removal
    // before it took both of its own.
    EXPECT_THAT(QDir(Folder.path()).entryList(QDir::Files), ElementsAre(u"t.mb"_s));
}

// A record of a copy comes with its folder from anywhere: one that names a file other than the table's own, or than a
// hidden draft or kept entry, settles nothing and removes nothing.
TEST_F(Table, ARecordOfACopyRemovesNothingButWhatACopyKept)
{
    const QString other = PathOf(u"важное.txt"_s);
    WriteFile(other, "ответы");
    const std::pair<QByteArray, bool> records[] = {
        {".~gone - %D0%B2%D0%B0%D0%B6%D0%BD%D0%BE%D0%B5.txt\n", false}, // the copy "took a name that nothing had"
        {"%D0%B2%D0%B0%D0%B6%D0%BD%D0%BE%D0%B5.txt - t.db\n", true},    // a "draft" that is the file itself
        {".~a %D0%B2%D0%B0%D0%B6%D0%BD%D0%BE%D0%B5.txt t.db\n", true},  // a "kept" entry that is the file itself
    };
    for (const auto& [record, stands] : records) {
        // The second value of each pair is passed on as the flag that tells whether the copy
        // stands, so the refusal is checked both ways.
        SCOPED_TRACE(record.toStdString());
        WriteFile(Path + u"-kept"_s, record);
        EXPECT_THROW(SettleTableCopy(Path, stands), TCopyError);
        EXPECT_EQ(ReadFile(other), "ответы");
        // A record that was refused does not keep the table itself from being read.
        TTable table(Path, Layout);
        EXPECT_EQ(Content(table), u"а б в"_s);
    }
}

// A table's two files belong together by a number in their headers, which a byte copy elsewhere, later commits and a
// rebuilt memo file keep. Files of tables made before carry none, and read as they did.
TEST_F(Table, ReadsItsTwoFilesAsOneOnlyWhereTheyWereMadeTogether)
{
    const QString other = Make(u"other.db"_s, u"г д"_s);
    const QString copy = JoinPath(MakeDirectory(u"copied"_s), u"t.db"_s);
    ASSERT_TRUE(QFile::copy(Path, copy) && QFile::copy(MemoPath, MemoPathOf(copy)));
    {
        TTable table(copy, Layout);
        table.Append({{Name, u"е"_s}, {Note, u"е"_s}});
        // Appending and rebuilding the memo file are the changes after which the two files must
        // still match.
        table.EraseFormerMemos();
    }
    TTable copied(copy, Layout, OpenMode::ReadOnly);
    EXPECT_EQ(Content(copied), u"а б в е"_s);

    ASSERT_TRUE(QFile::remove(MemoPath) && QFile::copy(MemoPathOf(other), MemoPath));
    EXPECT_THAT(ErrorOf([&] { TTable(Path, Layout); }), Mentions(u"Файлы таблицы заменены не до конца"_s));
    ASSERT_TRUE(QFile::remove(MemoPath));
    // A missing memo file gives the same message as one from another table.
    EXPECT_THAT(ErrorOf([&] { TTable(Path, Layout); }), Mentions(u"Файлы таблицы заменены не до конца"_s));

    // The shared number is the application_id in each header. Setting it to 0 gives files like the
    // older ones, whose mismatch cannot be noticed.
    for (const QString& file : {Path, MemoPathOf(other)})
        RunSql(file, u"PRAGMA application_id = 0"_s);
    ASSERT_TRUE(QFile::copy(MemoPathOf(other), MemoPath));
    TTable mixedBefore(Path, Layout, OpenMode::ReadOnly);
    EXPECT_EQ(Content(mixedBefore), u"а б в"_s);
}

// A table opened while another process copies other tables over it, again and again, reads as one of them or says that
// its files were replaced; never as the records of one beside the memos of another.
TEST_F(Table, ReadsAsOneTableWhileAnotherProcessCopiesOverIt)
{
    const QString one = Make(u"one.db"_s, u"а б в"_s);
    const QString other = Make(u"other.db"_s, u"г д е"_s);
    TOtherProcess copier([&](const TOtherProcess::TSay&) {
        // Even turns copy one table and odd turns the other, so almost each copy changes the
        // contents.
        for (int copies = 0;; ++copies)
            CopyTable(copies % 2 == 0 ? other : one, Path, Layout);
    });
    int whole = 0;
    int mixed = 0;
    QElapsedTimer timer;
    timer.start();
    // Runs for at least 1.5 seconds and until 20 readings came out whole, but for no more than 30
    // seconds on a slow machine.
    while ((timer.elapsed() < 1500 || whole < 20) && timer.elapsed() < 30000) {
        try {
            TTable table(Path, Layout, OpenMode::ReadOnly);
            const QStringList names = table.Texts(Name);
            const QStringList notes = table.Texts(Note);
            // In both tables the name of a record equals its note, so a difference means that
            // records and memos came from different tables.
            ++(names == notes ? whole : mixed);
        } catch (const TTableError&) {
            // replaced meanwhile
        }
    }
    EXPECT_EQ(mixed, 0) << whole << " read whole";
    // Without this the test would also pass if every opening had failed.
    EXPECT_GE(whole, 20);
}

} // namespace
