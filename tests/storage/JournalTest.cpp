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
            EXPECT_FALSE(QFileInfo::exists(file + u"-journal"_s));
        }
    }
}

TEST_F(Journal, OneThatIsNoFileOfItsOwnGivesAClearError)
{
    const QString journal = MemoPath + u"-journal"_s;
    PlantJournal(PathOf(u"outside"_s), "");
    const QString outside = PathOf(u"outside-journal"_s);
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
        ASSERT_TRUE(QFile::remove(journal) || QDir().rmdir(journal));
    }
}

} // namespace
