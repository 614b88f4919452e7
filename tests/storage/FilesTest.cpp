/*
 * Tests finding and copying files, the settings file, and the splitting, joining and sorting of
 * text, on real files in a folder made for each test. Copying is tried against links, pipes,
 * directories, missing permissions and a full disk; a failed copy must leave the old target whole
 * and nothing half-made beside it. Steps that limit or change the whole process run in a second
 * one, whose Listen returns what it said, the text of its error, or an empty string if it ended
 * quietly. The settings tests compare the bytes of the file as well as the values read back.
 */
#include "storage/Files.h"

#include "storage/SettingsFile.h"
#include "storage/Text.h"
#include "support/Fixtures.h"
#include "support/FullDisk.h"
#include "support/OtherProcess.h"

#include <QDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using testing::ElementsAre;

namespace {

using Files = TFolderTest;

// Needs a file system that tells upper from lower case, since two of the names differ in nothing
// else.
TEST_F(Files, AreFoundInAnyCaseWithAnExactMatchFirst)
{
    WriteFile(PathOf(u"ФАЙЛ.DB"_s), {});
    WriteFile(PathOf(u"файл.db"_s), {});
    MakeDirectory(u"папка.db"_s);
    EXPECT_EQ(FindFile(PathOf(u"файл.db"_s)), PathOf(u"файл.db"_s));
    // Neither name matches exactly, so this one falls back on a match without case.
    EXPECT_EQ(FindFile(PathOf(u"Файл.db"_s)), PathOf(u"ФАЙЛ.DB"_s));
    // A directory of the right name does not count as a file.
    EXPECT_FALSE(FindFile(PathOf(u"папка.db"_s)));
    for (const QString& name : {QString(), u".."_s, u"../a"_s, u"a/b"_s, u"C:\\a"_s})
        EXPECT_FALSE(IsBareName(name)) << name.toStdString();
}

TEST_F(Files, ACopyOntoItselfLeavesItIntact)
{
    const QString path = PathOf(u"a"_s);
    WriteFile(path, "content");
    ASSERT_TRUE(QFile::link(path, PathOf(u"soft"_s)));
    // A hard link has a path of its own and does not point to the other, so comparing or resolving
    // paths would not show that both are one file.
    ASSERT_EQ(::link(qUtf8Printable(path), qUtf8Printable(PathOf(u"hard"_s))), 0);
    for (const QString& name : {u"a"_s, u"soft"_s, u"hard"_s}) {
        // Opening the target for writing would empty the source as well.
        CopyFile(path, PathOf(name));
        // The link must still be the same file, not replaced by a separate copy.
        EXPECT_TRUE(SameFile(path, PathOf(name)));
    }
    EXPECT_EQ(ReadFile(path), "content");
}

TEST_F(Files, AShortWriteFailsTheCopyAndSparesTheTarget)
{
    // The small one fails only when it is flushed.
    for (const int size : {2'000, 1'000'000}) {
        WriteFile(PathOf(u"source"_s), QByteArray(size, 'x'));
        WriteFile(PathOf(u"old"_s), "old");
        for (const QString& target : {PathOf(u"old"_s), PathOf(u"new"_s)}) {
            // The limit applies to a process of its own, so the test can go on writing files.
            TOtherProcess copier([&](const auto&) {
                const TFullDisk full(1'000);
                CopyFile(PathOf(u"source"_s), target);
            });
            EXPECT_THAT(copier.Listen(), Mentions(target));
        }
        EXPECT_EQ(ReadFile(PathOf(u"old"_s)), "old");
        // Hidden files are listed too, so a temporary file left behind would show. "new" must not
        // exist even in part.
        EXPECT_THAT(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), ElementsAre(u"old"_s, u"source"_s));
    }
}

TEST_F(Files, ACopyNeverWritesWhereALinkLeadsAndANewOneFindsItsNameFree)
{
    const QString source = PathOf(u"source"_s);
    WriteFile(source, "content");
    const QString elsewhere = MakeDirectory(u"elsewhere"_s);
    WriteFile(JoinPath(elsewhere, u"kept"_s), "kept");
    const QString folder = MakeDirectory(u"folder"_s);
    const QString target = JoinPath(folder, u"target"_s);
    // Things that may already stand under the target's name. Each round makes one, tries both ways
    // of copying, and clears it away.
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"a link that leads nowhere", [&] { QFile::link(JoinPath(elsewhere, u"none"_s), target); }},
        {"a link to a file", [&] { QFile::link(JoinPath(elsewhere, u"kept"_s), target); }},
        {"a pipe", [&] { ::mkfifo(qPrintable(target), 0600); }},
        {"a directory", [&] { QDir().mkdir(target); }},
        {"a file", [&] { WriteFile(target, "old"); }},
    };
    for (const auto& [kind, make] : entries) {
        make();
        // Gives nothing if the copy was made, otherwise whether it had started when it failed.
        const auto error = [&](Placing placing) -> std::optional<bool> {
            try {
                CopyFile(source, target, placing);
                return std::nullopt;
            } catch (const TCopyError& copy) {
                return copy.Started;
            }
        };
        // A taken name is refused before anything starts. That includes a link to nowhere, which a
        // check that follows links would take for a free name.
        EXPECT_EQ(error(Placing::New), false) << kind;
        EXPECT_EQ(IsPlainFile(target), std::string_view(kind) == "a file") << kind;
        const bool isDirectory = std::string_view(kind) == "a directory";
        // Replacing puts a plain file in place of the link, the pipe or the old file. A directory
        // cannot be replaced, and that shows after the copy has started.
        EXPECT_EQ(error(Placing::Replace), isDirectory ? std::optional(true) : std::nullopt) << kind;
        if (!isDirectory) {
            EXPECT_EQ(ReadFile(target), "content") << kind;
        }
        // System is needed to list pipes and links that lead nowhere; without it a leftover of
        // that kind would be missed.
        EXPECT_THAT(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                    ElementsAre(u"target"_s))
            << kind;
        // Writing through the first link would have made "none" here.
        EXPECT_THAT(QDir(elsewhere).entryList(QDir::Files), ElementsAre(u"kept"_s)) << kind;
        EXPECT_EQ(ReadFile(JoinPath(elsewhere, u"kept"_s)), "kept") << kind;
        isDirectory ? QDir().rmdir(target) : QFile::remove(target);
    }
    CopyFile(source, target, Placing::New);
    EXPECT_EQ(ReadFile(target), "content");
}

TEST_F(Files, AFileThatMayNotBeWrittenIsNotReplaced)
{
    const QString source = PathOf(u"source"_s);
    const QString target = PathOf(u"protected"_s);
    WriteFile(source, "content");
    WriteFile(target, "old");
    ::chmod(qUtf8Printable(target), 0444);
    ::chmod(qUtf8Printable(Folder.path()), 0777);
    // The folder is open to all, so a new file could be renamed over the target whatever the
    // target's own mode. The copy has to look at that mode itself and refuse.
    TOtherProcess copier([&](const auto&) {
        // Permissions do not bind root.
        if (::getuid() == 0 && ::setuid(65534) != 0)
            throw std::runtime_error("setuid failed");
        CopyFile(source, target);
    });
    EXPECT_THAT(copier.Listen(), Mentions(target));
    EXPECT_EQ(ReadFile(target), "old");
}

// A box for hand-ins: its folder can be written but not read, and so cannot be opened to be synced.
TEST_F(Files, ACopyIntoAFolderThatMayBeWrittenButNotReadIsMade)
{
    const QString source = PathOf(u"source"_s);
    WriteFile(source, "content");
    const QString box = MakeDirectory(u"box"_s);
    const QString target = JoinPath(box, u"copy"_s);
    ::chmod(qUtf8Printable(Folder.path()), 0777);
    ::chmod(qUtf8Printable(box), 0333);
    TOtherProcess copier([&](const TOtherProcess::TSay& say) {
        // Permissions do not bind root.
        if (::getuid() == 0 && ::setuid(65534) != 0)
            throw std::runtime_error("setuid failed");
        CopyFile(source, target);
        // Reached after CopyFile has returned; had it thrown, Listen would give the error instead.
        say(u"copied"_s);
    });
    EXPECT_EQ(copier.Listen(), u"copied"_s);
    ::chmod(qUtf8Printable(box), 0700);
    EXPECT_EQ(ReadFile(target), "content");
}

using SettingsFile = TFolderTest;

TEST_F(SettingsFile, ReadsCodePage1251AndKeepsOrderAndUnknownKeys)
{
    // The name on disk differs in case from the one asked for, and the text is not UTF-8.
    WriteFile(PathOf(u"TEST.INI"_s), ToCp1251(u"[Last use]\r\nZeta=C:\\База\r\nDir=x\r\nAlpha=12x\r\n"_s));
    TSettingsFile settings(u"Test.ini"_s);
    // Opened before the writes below and reads them afterwards, so values must come from the file
    // and not from a copy made at the start.
    const TSettingsFile other(u"Test.ini"_s);
    EXPECT_EQ(other.ReadText({"LAST USE", "zeta"}), u"C:\\База"_s);
    // "12x" is not a whole number, so the default is returned and not 12.
    EXPECT_EQ(other.ReadInteger({"Last use", "Alpha"}, 7), 7);

    // The line break becomes a blank, as otherwise the rest of the value would read as a new
    // section.
    settings.WriteText({"Last use", "dir"}, u"/дом\n[Font]"_s);
    settings.WriteInteger({"Last use", "ID"}, -1);
    EXPECT_EQ(other.ReadInteger({"Last use", "ID"}, 0), -1);
    // The write turns the whole file into UTF-8 with plain line feeds. "Dir" keeps its place and
    // spelling though it was written as "dir", and the new key goes to the end of its section.
    EXPECT_EQ(QString::fromUtf8(ReadFile(PathOf(u"TEST.INI"_s))),
              u"[Last use]\nZeta=C:\\База\nDir=/дом [Font]\nAlpha=12x\nID=-1\n"_s);
}

TEST_F(SettingsFile, TextReadsBackAsWrittenAndOnlyWhatWouldNotIsQuoted)
{
    // A value is quoted if it begins or ends with a blank or a tab, or if it has quotes of its own
    // with such a blank just inside them. Reading takes off one pair of quotes when a blank lies
    // at the edge within. So a plain quoted word is stored as it is, while one with blanks inside
    // its quotes gets a second pair, of which reading removes the outer one.
    const struct
    {
        QString Value;
        const char* Stored;
    } cases[] = {
        {u"/дом/тест "_s, "\"/дом/тест \""},
        {u" ведущий"_s, "\" ведущий\""},
        {u"\tтаб"_s, "\"\tтаб\""},
        {u"   "_s, "\"   \""},
        {u""_s, ""},
        {u"а  б"_s, "а  б"},
        {u"\"в кавычках\""_s, "\"в кавычках\""},
        {u"\" в кавычках \""_s, "\"\" в кавычках \"\""},
        {u"\"\" \""_s, "\"\"\" \"\""},
        {u"\"\""_s, "\"\""},
        {u"\""_s, "\""},
    };
    TSettingsFile settings(u"Test.ini"_s);
    for (const auto& [value, stored] : cases) {
        settings.WriteText({"Last use", "Dir"}, value);
        EXPECT_EQ(settings.ReadText({"Last use", "Dir"}), value) << value.toStdString();
        EXPECT_EQ(ReadFile(PathOf(u"Test.ini"_s)), "[Last use]\nDir=" + QByteArray(stored) + "\n") << stored;
    }
}

TEST_F(SettingsFile, OldFilesReadAsBeforeAndSurviveBeingWrittenBack)
{
    WriteFile(PathOf(u"Test.ini"_s),
              "[Last use]\nDir = /дом/тест \t\nFont=\"Arial\"\nBilet=\"/дом/тест \"\nid=  3  \n");
    TSettingsFile settings(u"Test.ini"_s);
    EXPECT_EQ(settings.ReadText({"Last use", "Dir"}), u"/дом/тест"_s);
    // These quotes hold no blank at either edge, so they belong to the value and are kept.
    EXPECT_EQ(settings.ReadText({"Last use", "Font"}), u"\"Arial\""_s);
    EXPECT_EQ(settings.ReadInteger({"Last use", "ID"}, 0), 3);

    // As the player writes every key back at shutdown, and a new one.
    for (const char* name : {"Dir", "Font", "Bilet", "ID"})
        settings.WriteText({"Last use", name}, settings.ReadText({"Last use", name}));
    settings.WriteInteger({"Last use", "State"}, 0);
    // The blanks around names and bare values are gone, "id" keeps its spelling though it was
    // written as "ID", and the quoted value has not gained a second pair of quotes.
    EXPECT_EQ(ReadFile(PathOf(u"Test.ini"_s)),
              "[Last use]\nDir=/дом/тест\nFont=\"Arial\"\nBilet=\"/дом/тест \"\nid=3\nState=0\n");
    // Blanks kept in quotes, as a write leaves them, stay so.
    EXPECT_EQ(settings.ReadText({"Last use", "Bilet"}), u"/дом/тест "_s);
}

// A write changes one key but puts back the whole file. Unless reading and writing are one locked
// step, a process would write over the keys that the other had just added.
TEST_F(SettingsFile, TwoProcessesLoseNoneOfEachOthersKeys)
{
    constexpr int Keys = 30;
    TSettingsFile settings(u"Test.ini"_s);
    const auto write = [&](const char* section) {
        for (int i = 0; i < Keys; ++i)
            settings.WriteInteger({section, QByteArray::number(i).constData()}, i);
    };
    TOtherProcess other([&](const auto&) { write("Other"); });
    write("Mine");
    // Waits for the other process to finish without an error before the file is counted.
    EXPECT_EQ(other.Listen(), QString());
    // Each key has one equals sign, so two sections of 30 make 60; a lost key would lower the
    // count.
    EXPECT_EQ(ReadFile(PathOf(u"Test.ini"_s)).count('='), 2 * Keys);
}

TEST(Text, LinesSurviveJoiningAndSplitting)
{
    const QString empty;
    // A list without lines and a list with one empty line must join to different texts, or they
    // could not be told apart again.
    for (const QStringList& lines : {QStringList(), {empty}, {u"а"_s}, {u"а"_s, empty}, {empty, u"б"_s, empty, empty}})
        EXPECT_EQ(SplitLines(JoinLines(lines)), lines);
    // All three kinds of line end are accepted, and the one at the very end adds no empty line.
    EXPECT_THAT(SplitLines(u"а\nб\rв\r\n"), ElementsAre(u"а"_s, u"б"_s, u"в"_s));
}

TEST(Text, NamesSortWithoutCaseButListsFoldOnlyLatin)
{
    // Digits sort as text, so "10" comes before "2". Names that differ in case alone put the
    // capitals first, and "ё" stands between "е" and "ж", not at its place in Unicode.
    const QStringList sorted = {u""_s,    u"10"_s,    u"2"_s,   u"abc"_s, u"ABD"_s, u"ДОМ"_s,
                                u"Дом"_s, u"дом а"_s, u"Ель"_s, u"ёж"_s,  u"Жук"_s};
    // The names go in backwards, so an order left as it came would fail.
    EXPECT_EQ(SortedNames({sorted.rbegin(), sorted.rend()}), sorted);
    // Counting from 0, "ABD" is at 4. The next search finds nothing, since "Ель" differs in the
    // case of a Cyrillic letter, which is not folded.
    EXPECT_EQ(FindListText(sorted, u"abd"), 4);
    EXPECT_EQ(FindListText(sorted, u"ель"), -1);
}

} // namespace
