/*
 * Checks how a set's rows are written as text lines and how named sets are saved, overwritten and
 * removed together with their pool files. The fixture saves one set with the pool first.DB and
 * then fills it by a run, so tests start from a pool holding 8, 9 and 10. Many of them compare
 * directory listings, where a lost file or a leftover shows at once.
 */
#include "composer/rules/SavedSets.h"
#include "bank/Layouts.h"
#include "composer/Fixtures.h"
#include "composer/rules/SetRowLine.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "support/FullDisk.h"
#include "support/OtherProcess.h"

#include <QFile>

namespace composer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(SetRowLines, AreWrittenAndReadInTheStoredForm)
{
    TRowFilter many{.Links = LinksMode::Subjects};
    QStringList manyTexts;
    for (int subject = 0; subject < 200; ++subject) {
        many.DependentList << subject;
        manyTexts << QString::number(subject);
    }
    // The fields are subject, topic, kinds, lowest and highest difficulty with the frame flag,
    // courses, time, limit and links mode, ended by a full stop. Mode 1 adds the two subject
    // lists, even when they are empty; modes 0 and 2 add nothing.
    const QString start = u"3;1;0,1,2,3,4,5;11,44,0;1,10;0,360;-1;"_s;
    const std::pair<TRowFilter, QString> cases[] = {
        {{}, start + u"0;."_s},
        {{{true, false, false, false, true}, true, {21}, {33}, 2, 4, 30, 120, LinksMode::Subjects, {0, 6}, {4}, 5},
         u"3;1;0,4;21,33,1;2,4;30,120;5;1;0,6;4;."_s},
        {{.Links = LinksMode::Subjects}, start + u"1;;;."_s},
        {{.Links = LinksMode::Topics}, start + u"2;."_s},
        {many, start + u"1;;%1;."_s.arg(manyTexts.join(u','))},
    };
    for (const auto& [filter, line] : cases) {
        EXPECT_EQ(SetRowLine({{3, 1}, filter}), line);
        EXPECT_EQ(ParseSetRowLine(line).Source, (TTopicChoice{3, 1}));
        EXPECT_EQ(ParseSetRowLine(line).Filter, filter) << line.toStdString();
    }
}

class SavedSets : public TSampleTest
{
protected:
    SavedSets()
    {
        Set.Add(Algebra);
        Sets.Save(Set, u"Первый"_s, First);
        // The run comes after saving because a save leaves the pool empty.
        Set.Select(GoOn);
    }

    QStringList Names()
    {
        QStringList names;
        for (const TSavedSet& saved : Sets.All())
            names << saved.Name;
        return names;
    }

    QString Directory = MakeDirectory(u"sets"_s);
    QString First = JoinPath(Directory, u"first.DB"_s);
    QString Second = JoinPath(Directory, u"second.db"_s);
    TQuestionSet Set{Bank};
    TSavedSets Sets{Bank};
};

TEST_F(SavedSets, AMalformedSetIsRefusedWhole)
{
    const QString good = Set.RowLines().first();
    const QString rest = u"0;11,44,0;1,10;0,360;-1;"_s;
    // Three subjects exist, so 3 and -1 are out of range, as is topic 2 of subject 1. The others
    // have a topic that is no number, an unknown links mode 7, a line cut short and an empty line.
    // The good line before each must not survive: the set ends with 0 rows, not 1.
    for (const QString& bad : {u"3;0;%1 0;."_s.arg(rest),
                               u"-1;0;%1 0;."_s.arg(rest),
                               u"1;2;%1 0;."_s.arg(rest),
                               u"1;x;%1 0;."_s.arg(rest),
                               u"1;0;%1 7;."_s.arg(rest),
                               u"1;0;%1 1;2"_s.arg(rest),
                               {}}) {
        EXPECT_EQ(ErrorOf([&] { Set.Load({good, bad}, First); }), u"Неверные параметры"_s) << bad.toStdString();
        EXPECT_EQ(Set.RowCount(), 0);
    }
    EXPECT_EQ(ErrorOf([&] { Set.Load({}, First); }), u"Неверные параметры"_s);

    // Too many rows are no error: those beyond MaxSetRows are dropped.
    Set.Load(QStringList(40, u"1;0;%1 0;."_s.arg(rest)), First);
    EXPECT_EQ(Set.RowCount(), MaxSetRows);
    EXPECT_EQ(Set.Rows().back().Source, Algebra);
}

TEST_F(SavedSets, AnOverwrittenSetGoesLastWithAnEmptyPoolAndItsOldPoolIsRemoved)
{
    // Saving a set over itself with the same file is allowed, but it empties the pool, so the set
    // can no longer draw.
    Sets.Save(Set, u"Тот же"_s, First, Sets.All()[0]);
    EXPECT_THAT(IDsIn(First), IsEmpty());
    EXPECT_FALSE(Set.CanDraw());

    Sets.Save(Set, u"Второй"_s, Second);
    WriteFile(JoinPath(Directory, u"first.val"_s), "");
    // The replaced record pointed to first.DB. That table, its memo file and the first.val beside
    // them all go, and the new record moves behind Второй.
    Sets.Save(Set, u"Третий"_s, JoinPath(Directory, u"third.db"_s), Sets.All()[0]);
    EXPECT_THAT(Names(), ElementsAre(u"Второй"_s, u"Третий"_s));
    EXPECT_THAT(FilesIn(Directory), ElementsAre(u"second.db"_s, u"second.mb"_s, u"third.db"_s, u"third.mb"_s));
}

TEST_F(SavedSets, AFailedSaveLosesNothing)
{
    // The constraint makes the table refuse the name "!", so the first two saves fail at the
    // record, once with the old pool file and once with a new one. The third fails earlier, when
    // the pool is to be copied from a template that is gone.
    RunSql(Bank.PathOf(BankFiles::SavedSets), u"ALTER TABLE records ADD refuse CHECK (\"Название набора\" != '!')"_s);
    EXPECT_THROW(Sets.Save(Set, u"!"_s, First, Sets.All()[0]), TTableError);
    EXPECT_THROW(Sets.Save(Set, u"!"_s, Second, Sets.All()[0]), TTableError);
    QFile::remove(Bank.PathOf(BankFiles::QuestionTemplate));
    EXPECT_THROW(Sets.Save(Set, u"Второй"_s, Second, Sets.All()[0]), TCopyError);

    EXPECT_THAT(Names(), ElementsAre(u"Первый"_s));
    EXPECT_THAT(FilesIn(Directory), ElementsAre(u"first.DB"_s, u"first.mb"_s));
    EXPECT_THAT(IDsIn(First), ElementsAre(8, 9, 10));
    EXPECT_TRUE(Set.CanDraw());
}

TEST_F(SavedSets, APoolPairThatCannotBeReplacedWholeStaysAsItWas)
{
    // A pair that no saved set names, with questions in both of its files.
    const QString old = JoinPath(Directory, u"old.db"_s);
    CopyTable(First, old, QuestionFields::Layout);
    const QString oldMemos = MemoPathOf(old);
    const QByteArray tables = ReadFile(old);
    const QByteArray memos = ReadFile(oldMemos);
    // Room for the template's memo file, but not for its table.
    const qint64 room = QFileInfo(MemoPathOf(Bank.PathOf(BankFiles::QuestionTemplate))).size();
    ASSERT_LT(room, QFileInfo(Bank.PathOf(BankFiles::QuestionTemplate)).size());

    // The saver runs in a process of its own with its own bank and set. The disk is limited last,
    // so that the save alone runs out of room.
    TOtherProcess saver([&](const auto&) {
        TBank bank(Bank.Directory());
        TQuestionSet set(bank);
        set.Add(Algebra);
        TSavedSets sets(bank);
        const TFullDisk full(room);
        sets.Save(set, u"Второй"_s, old);
    });
    EXPECT_THAT(saver.Listen(), Mentions(Directory));
    EXPECT_EQ(ReadFile(old), tables);
    EXPECT_EQ(ReadFile(oldMemos), memos);
    // Reading a text checks that the table and its memo file still belong together.
    EXPECT_FALSE(QuestionsIn(old).front().Text.isEmpty());
    EXPECT_THAT(Names(), ElementsAre(u"Первый"_s));
    EXPECT_THAT(FilesIn(Directory), ElementsAre(u"first.DB"_s, u"first.mb"_s, u"old.db"_s, u"old.mb"_s));
}

TEST_F(SavedSets, APoolTakesThePlaceOfLinksAndIsNeverMadeWhereTheyLead)
{
    const QString elsewhere = MakeDirectory(u"elsewhere"_s);
    // Both links dangle, since nothing exists in the other directory. Writing through them would
    // create the files there.
    for (const QString& name : {u"linked.db"_s, u"linked.mb"_s})
        QFile::link(JoinPath(elsewhere, name), JoinPath(Directory, name));
    const QString pool = JoinPath(Directory, u"linked.db"_s);
    Sets.Save(Set, u"Второй"_s, pool);
    EXPECT_TRUE(IsPlainFile(pool));
    EXPECT_TRUE(IsPlainFile(JoinPath(Directory, u"linked.mb"_s)));
    EXPECT_THAT(IDsIn(pool), IsEmpty());
    EXPECT_THAT(FilesIn(elsewhere), IsEmpty());
}

TEST_F(SavedSets, NeverReplaceOrDeleteATableThatHasAnotherUse)
{
    // The bank's tables are also named in other ways: in other letter case, through a linked
    // directory and through a linked file. The last entry differs from the pool of Первый in case
    // alone.
    QFile::link(Bank.Directory(), PathOf(u"alias"_s));
    QFile::link(Bank.PathOf(BankFiles::Students), PathOf(u"link.db"_s));
    const QStringList files = {Bank.PathOf(u"bilets.db"),           Bank.PathOf(u"CHOICE.DB"),
                               Bank.PathOf(BankFiles::DefaultPool), Bank.Topics(Algebra.SubjectName).Table().Path(),
                               PathOf(u"alias/Return.db"_s),        PathOf(u"link.db"_s),
                               JoinPath(Directory, u"FIRST.db"_s)};
    const QStringList before = FilesIn(Bank.Directory());
    TTable list(Bank.PathOf(BankFiles::SavedSets), SavedSetFields::Layout);
    for (const QString& file : files) {
        EXPECT_THAT(ErrorOf([&] { Sets.Save(Set, u"Чужой"_s, file); }), Mentions(u"занят"_s));
        // Save has refused the file, so the record is appended directly. Removing it must drop the
        // record and leave the file alone.
        list.Append({{SavedSetFields::Name, u"Чужой"_s}, {SavedSetFields::PoolFile, file}});
        Sets.Remove(Sets.All().back(), Set);
        EXPECT_TRUE(FindFile(file)) << file.toStdString();
    }
    EXPECT_EQ(FilesIn(Bank.Directory()), before);
    EXPECT_THAT(Names(), ElementsAre(u"Первый"_s));
}

} // namespace
} // namespace composer
