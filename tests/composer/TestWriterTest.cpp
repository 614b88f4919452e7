/*
 * Checks how StripKey takes the answers out of a question and how TTestWriter fills one student's
 * files, without any window. The writer tests share a path: Prepared finds a free number in Out
 * and copies the templates, WriteStudentFiles fills them, and the results are read back from the
 * files and from the student's record. The templates have to be in place before the writer runs.
 * Files stay in Out after a successful sending, so the next one within a test gets the next
 * number. Failures are provoked through table constraints, links and an over-long name, and the
 * tests then check what is left behind.
 */
#include "composer/rules/TestWriter.h"
#include "bank/Layouts.h"
#include "composer/Fixtures.h"
#include "composer/rules/KeyStripping.h"
#include "composer/rules/SavedSets.h"
#include "storage/Files.h"
#include "storage/TableFiles.h"
#include "storage/Text.h"

#include <QFile>
#include <QMap>
#include <set>
#include <sys/stat.h>

namespace composer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(KeyStripping, EveryOrderOfAClosedQuestionsAnswersIsEquallyLikely)
{
    QRandomGenerator random(1);
    QMap<QString, int> orders;
    for (int i = 0; i < 6000; ++i) {
        TQuestion question{.CorrectLines = {u"a"_s}, .WrongLines = {u"b"_s, u"c"_s}, .Kind = QuestionKind::Closed};
        StripKey(question, random);
        ASSERT_THAT(question.WrongLines, IsEmpty());
        ++orders[question.CorrectLines.join(u"")];
    }
    // Three answers have 3! = 6 orders, so each should come up about 6000 / 6 = 1000 times. The
    // standard deviation is about 29, which puts the limits some four deviations away, and the
    // fixed seed makes the result repeatable.
    EXPECT_EQ(orders.size(), 6);
    EXPECT_THAT(orders.values(), testing::Each(testing::AllOf(testing::Gt(880), testing::Lt(1120))));
}

// The student is offered the same spots as in learning mode, and their order in the file does not tell the right one.
TEST(KeyStripping, AClosedQuestionOnItsPictureKeepsItsSpots)
{
    // regions(2, 1) gives "20,0,29,9;". Each region starts ten further on, so none overlap and
    // each text names one spot.
    const auto regions = [](int first, int count) {
        QStringList lines;
        for (int i = first; i < first + count; ++i)
            lines << u"%1,0,%2,9;"_s.arg(i * 10).arg(i * 10 + 9);
        return lines;
    };
    // A set ignores the order, which stripping is meant to change. An empty optional stands for a
    // question whose answers are not spots on the picture, and that too must stay the same.
    const auto spots = [](const TQuestion& question) {
        std::optional<std::set<QString>> texts;
        if (const auto offered = PictureAnswers(question)) {
            texts.emplace();
            for (const TRegionLine& line : *offered)
                texts->insert(line.Region.Text());
        }
        return texts;
    };
    // The shapes cover one right spot among thirty, empty lines among the wrong ones, several
    // right spots, a right answer that is no region, and a blank last line.
    const struct
    {
        QStringList Right;
        QStringList Wrong;
    } shapes[] = {
        {regions(0, 1), regions(1, 29)},
        {regions(0, 1), QStringList(10, {}) + regions(1, 20)},
        {regions(0, 2), regions(2, 3)},
        {{u"круг"_s}, regions(1, 30)},
        {regions(0, 1), regions(1, 3) + QStringList{u" "_s}},
    };
    QRandomGenerator random(3);
    for (const auto& shape : shapes) {
        const TQuestion question{
            .Picture = "BM", .CorrectLines = shape.Right, .WrongLines = shape.Wrong, .Kind = QuestionKind::Closed};
        std::map<qsizetype, int> placesOfTheRightOne;
        for (int i = 0; i < 2500; ++i) {
            TQuestion stripped = question;
            StripKey(stripped, random);
            ASSERT_EQ(spots(stripped), spots(question)) << shape.Right.join(u' ').toStdString() << " " << i;
            // indexOf gives -1 for a right answer that was lost, which would count as a place of
            // its own.
            ++placesOfTheRightOne[stripped.CorrectLines.indexOf(shape.Right[0])];
        }
        // Only the first shape has 29 wrong lines. Its right answer takes 25 different places,
        // although there are 30 lines, so 2500 runs give each place about 2500 / 25 = 100.
        if (shape.Wrong.size() == 29) {
            EXPECT_EQ(placesOfTheRightOne.size(), 25U);
            for (const auto& [place, count] : placesOfTheRightOne)
                EXPECT_NEAR(count, 100, 45) << place;
        }
    }
}

TEST(KeyStripping, AQuestionWithFeedbackLosesItsFinalAnswerAndCannotBeGraded)
{
    // In these cases the steps count up to the first blank one and no further than there are hints
    // that are not blank; the last step counted is then dropped. Three steps with two hints leave
    // "a": two count and the second goes.
    struct
    {
        const char* Steps;
        const char* Hints;
        const char* Left;
    } const cases[] = {
        {"a|b|c", "1|2|3", "a|b"}, {"a|b| |", "1|2", "a"},      {"a|b|c", "1|2", "a"},   {"a", "1", ""},
        {"", "1|2", ""},           {"a|b|c", "1|2|3| ", "a|b"}, {"a|b|c", "1|2| ", "a"}, {"a|b| |d", "1|2", "a"}};
    QRandomGenerator random;
    const auto lines = [](const char* text) { return SplitLines(QString::fromUtf8(text).replace(u'|', u'\n')); };
    for (const auto& example : cases) {
        TQuestion question{.CorrectLines = lines(example.Steps),
                           .FeedbackLines = lines(example.Hints),
                           .Kind = QuestionKind::Feedback};
        StripKey(question, random);
        EXPECT_EQ(question.CorrectLines.join(u'|').toStdString(), example.Left) << example.Steps;
        EXPECT_FALSE(TSolution(question).HasFinalAnswer()) << example.Steps;
    }
}

class TestWriter : public TSampleTest
{
protected:
    TestWriter()
    {
        Set.Add(Mechanics);
        Set.Select(GoOn);
    }

    // Copying the return template takes the number, so a second call gets the next one. A reused
    // question file already exists and must keep its contents, so no question template is copied
    // for it.
    TTarget Prepared(TTarget target = {})
    {
        target.Directory = Out;
        target.Number = FreePairNumber(Out).value();
        CopyReturnTemplate(Bank, target);
        if (!target.IsReused())
            CopyQuestionTemplate(Bank, target);
        return target;
    }

    // The target is returned so that the caller can find the files. When the writer throws there
    // is nothing to return, so tests that look at a failed target call Prepared themselves.
    TTarget Write(const TTarget& choices = {})
    {
        const TTarget target = Prepared(choices);
        Writer.WriteStudentFiles(Student, target);
        return target;
    }

    // Seeks again on each call, because the writer may have moved the table's current row.
    QString StudentField(const TField& field)
    {
        Bank.Students().Table().Seek(Student.Record);
        return Bank.Students().Table().Text(field);
    }

    // The set becomes one row for each file, so that the questions come in this order.
    void UseMedia(const QStringList& files)
    {
        while (Set.RowCount() > 0)
            Set.Remove(0);
        for (const QString& file : files) {
            // LastID goes on rising over several calls, so each question has a topic to itself and
            // its row in the set can bring in no other.
            const QString topic = QString::number(++LastID);
            Bank.Questions().Append({.Subject = Optics.SubjectName, .Topic = topic, .ID = LastID, .Media = file});
            Set.Add({.SubjectName = Optics.SubjectName, .TopicName = topic});
        }
        Set.Select(GoOn);
    }

    QString MakeFile(const QString& directory, const QString& name, const QByteArray& content)
    {
        const QString path = JoinPath(MakeDirectory(directory), name);
        WriteFile(path, content);
        return path;
    }

    static QStringList MediaOf(const TTarget& target)
    {
        QStringList paths;
        for (const TQuestion& question : QuestionsIn(target.DataPath()))
            paths << question.Media;
        return paths;
    }

    QString InOut(const QString& name) const { return JoinPath(Out, name); }

    QString Out = MakeDirectory(u"out"_s);
    TStudentRecord Student = Bank.Students().OfGroup(u"101"_s).front();
    TQuestionSet Set{Bank};
    TAskAboutMedia Ask;
    // The lambda looks up Ask when it is called, so a test can assign Ask after the writer has
    // been built.
    TTestWriter Writer{Bank, Set, Clock, Context.Random,
                       [this](MediaProblem problem, const QString& path) { return Ask(problem, path); }};
    int LastID = 100;
};

TEST_F(TestWriter, NumberingSkipsWhateverHoldsANumberAndEndsAtTheLastOne)
{
    // Either half of a pair takes the number, whatever the case of its letters: 0 and 1 are gone
    // although each has one file only.
    for (const QString& name : {u"ret0000.DB"_s, u"DATA0001.db"_s, u"Data0004.db"_s, u"Ret005.db"_s})
        MakeFile(u"out"_s, name, "");
    // The link leads nowhere, so a test for existence that follows links would call Ret0002.db
    // free.
    QFile::link(PathOf(u"nowhere"_s), InOut(u"Ret0002.db"_s));
    EXPECT_EQ(FreePairNumber(Out), 3);
    for (int number = 3; number < FilePairCount; ++number) {
        // With all the others taken, the last number must still be offered; once it is used as
        // well, there is none.
        if (number == FilePairCount - 1) {
            EXPECT_EQ(FreePairNumber(Out), number);
        }
        QFile(InOut(ReturnFileName(number) + u".db"_s)).open(QIODevice::WriteOnly);
    }
    EXPECT_EQ(FreePairNumber(Out), std::nullopt);
}

TEST_F(TestWriter, AReusedFileIsStrippedOnceAndKeepsNoKeyInItsBytes)
{
    const TTarget first = Write({.Control = false});
    // A careless client leaves a copy of a key on a free page.
    RunSql(MemoPathOf(first.DataPath()), u"PRAGMA secure_delete = OFF; CREATE TABLE draft AS SELECT * FROM memos;"
                                         "INSERT INTO draft SELECT * FROM draft; DROP TABLE draft"_s);
    ASSERT_TRUE(AnyFileHolds(Out, u"ньютон"_s));

    const TTarget second = Write({.ReusedFile = first.DataName()});
    // The search goes through raw bytes, since rows of a dropped table can survive on free pages
    // where no query shows them.
    for (const QString& key : {u"ньютон"_s, u"0,2."_s, u"0;1.1;2.2;0."_s, u"6/2\r\n3"_s})
        EXPECT_FALSE(AnyFileHolds(Out, key)) << key.toStdString();
    EXPECT_EQ(ReturnFile(second.ReturnPath()).Header().DataFile, u"Data0000"_s);

    const std::vector<TQuestion> stripped = QuestionsIn(first.DataPath());
    // The file is already stripped, and doing it again would cost more: a feedback question cut
    // from three steps to two would lose another.
    Write({.ReusedFile = first.DataName()});
    EXPECT_EQ(QuestionsIn(first.DataPath()), stripped);
}

TEST_F(TestWriter, TakesNoTableOfTheBankForAStudentsFile)
{
    const QString pool = InOut(u"database.db"_s);
    TSavedSets(Bank).Save(Set, u"Механика"_s, pool);
    Set.Select(GoOn);
    const auto bytes = [&] { return ReadFile(MemoPathOf(pool)) + ReadFile(Bank.PathOf(BankFiles::DefaultPool)); };
    const QByteArray before = bytes();
    // A saved set in the students' directory and two tables in the bank's own directory are
    // offered for reuse. Stripping any of them would destroy the teacher's keys, so the refusal
    // has to come before the first change.
    for (const auto& [directory, file] :
         {std::pair(Out, u"database.db"_s), {Bank.Directory(), u"tempbase.db"_s}, {Bank.Directory(), u"CHOICE.DB"_s}}) {
        const TTarget target{directory, FreePairNumber(directory).value(), file};
        CopyReturnTemplate(Bank, target);
        EXPECT_THAT(ErrorOf([&] { Writer.WriteStudentFiles(Student, target); }), Mentions(target.DataPath()));
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(StudentField(StudentFields::File), QString());
}

TEST_F(TestWriter, AFailedStageRemovesTheNewFilesAndKeepsTheEarlierSending)
{
    const TTarget earlier = Write({.Control = false});
    const QStringList files = FilesIn(Out);
    const QString ids = StudentField(StudentFields::IDs);
    // After each failure the directory and the student's record must be as the earlier sending
    // left them. The removed files give back their number, so each new attempt is Ret0001 again.
    const auto expectFailure = [&](const TTarget& target, int stage) {
        EXPECT_EQ(ErrorOf([&] { Writer.WriteStudentFiles(Student, target); }),
                  u"Ошибка записи в базу данных\rКод WEXA%1"_s.arg(stage));
        EXPECT_EQ(FilesIn(Out), files);
        EXPECT_EQ(StudentField(StudentFields::File), u"Ret0000"_s);
        EXPECT_EQ(StudentField(StudentFields::IDs), ids);
    };
    // The added column carries a CHECK that SQLite applies to later inserts and updates, so the
    // chosen row is refused in the middle of the writer's work.
    const auto refuse = [](const QString& file, const QString& table, const QString& check) {
        RunSql(file, u"ALTER TABLE %1 ADD refuse CHECK (%2)"_s.arg(table, check));
    };

    TTarget target = Prepared();
    refuse(target.DataPath(), u"records"_s, u"ID != 4"_s);
    expectFailure(target, 803);

    target = Prepared();
    refuse(target.ReturnPath(), u"records"_s, u"ID != 4"_s);
    expectFailure(target, 811);

    // The refused text is what stripping leaves of a three-step answer, so the full answer still
    // passes and only the stripped one fails. The file must then not be marked as stripped, or a
    // later sending would hand out its keys.
    refuse(MemoPathOf(earlier.DataPath()), u"memos"_s, u"\"Правильные ответы\" IS NOT 'F/m\r\n6/2'"_s);
    expectFailure(Prepared({.ReusedFile = earlier.DataName()}), 854);
    EXPECT_FALSE(TQuestionTable(earlier.DataPath()).KeysRemoved());

    // This constraint stays in the bank and refuses the entry of Ret0001 in the student's record,
    // at a point where the new files have already been filled.
    refuse(Bank.PathOf(BankFiles::Students), u"records"_s, u"Файл IS NOT 'Ret0001'"_s);
    expectFailure(Prepared(), 816);
}

TEST_F(TestWriter, AStudentWhoseRecordHasGoneGetsNoFiles)
{
    Bank.Students().Table().Delete(std::array{Student.Record});
    EXPECT_THAT(ErrorOf([&] { Write(); }), Mentions(u"Соколова Анна Сергеевна"_s));
    // The templates were copied before the missing record was noticed, so these files too have to
    // be removed.
    EXPECT_THAT(FilesIn(Out), IsEmpty());
}

TEST_F(TestWriter, DifferentMediaFilesOfOneNameGetDifferentCopies)
{
    // The names differ only in case and count as the same name, so the second file is numbered.
    // The third question uses the first one's source and shares its copy.
    const QString one = MakeFile(u"a"_s, u"tone.wav"_s, "one");
    const QString two = MakeFile(u"b"_s, u"TONE.wav"_s, "two");
    UseMedia({one, two, one, {}});
    const TTarget first = Write();
    const QStringList copies = {InOut(u"tone.wav"_s), InOut(u"TONE_2.wav"_s), InOut(u"tone.wav"_s), {}};
    EXPECT_EQ(MediaOf(first), copies);
    EXPECT_EQ(MediaOf(Write({.ReusedFile = first.DataName()})), copies);

    // The content has three bytes like the earlier ones, so size alone cannot tell them apart. The
    // new file gets _3, while the unchanged second one finds its copy from the first sending.
    UseMedia({MakeFile(u"c"_s, u"tone.wav"_s, "six"), two});
    EXPECT_THAT(MediaOf(Write()), ElementsAre(InOut(u"tone_3.wav"_s), copies[1]));
    EXPECT_EQ(ReadFile(copies[0]) + ReadFile(copies[1]) + ReadFile(InOut(u"tone_3.wav"_s)), "onetwosix");
    EXPECT_EQ(MediaOf(Write({.CopyMedia = false})).last(), two);
}

TEST_F(TestWriter, AnyEntryOfTheMediasNameIsTakenAndNothingIsWrittenWhereALinkLeads)
{
    const QString elsewhere = MakeDirectory(u"elsewhere"_s);
    const QString tone = MakeFile(u"a"_s, u"tone.wav"_s, "one");
    const QString beep = MakeFile(u"a"_s, u"beep.wav"_s, "two");
    const QString clip = MakeFile(u"a"_s, u"clip.avi"_s, "three");
    // The link's target does not exist yet, so writing through it would create a file in the other
    // directory.
    QFile::link(JoinPath(elsewhere, u"tone.wav"_s), InOut(u"tone.wav"_s));
    QFile::link(beep, InOut(u"BEEP.wav"_s)); // the very file, but no copy that goes with the folder
    // Opening a pipe for reading waits until someone writes to it, so comparing contents with this
    // entry would hang the test.
    ASSERT_EQ(::mkfifo(qPrintable(InOut(u"clip.avi"_s)), 0600), 0);
    UseMedia({tone, beep, clip});
    EXPECT_THAT(MediaOf(Write()), ElementsAre(InOut(u"tone_2.wav"_s), InOut(u"beep_2.wav"_s), InOut(u"clip_2.avi"_s)));
    EXPECT_EQ(ReadFile(InOut(u"tone_2.wav"_s)) + ReadFile(InOut(u"beep_2.wav"_s)), "onetwo");
    EXPECT_THAT(FilesIn(elsewhere), IsEmpty());
}

TEST_F(TestWriter, TheTeacherDecidesAboutMissingAndUnreadableMedia)
{
    const QString late = PathOf(u"late.wav"_s);
    const QString missing = PathOf(u"missing.wav"_s);
    const QString unreadable = PathOf(u"bad.wav"_s);
    // On Linux this file can be opened, but reading from its start fails. That makes it a failed
    // copy and not a missing file.
    QFile::link(u"/proc/self/mem"_s, unreadable);
    UseMedia({missing, missing, late, unreadable, unreadable, MakeFile(u"a"_s, u"bad.wav"_s, "good")});

    using enum MediaChoice;
    // Read in order: the missing file is asked about twice, with Abort clearing the path and
    // Ignore keeping it. Retry finds the late file, which Ask has just written. The unreadable
    // file fails again after its Retry and is cleared by Abort; at its second question Ignore
    // keeps the path in Out, so the good file of that name becomes bad_2.wav.
    QList<MediaChoice> choices = {Abort, Ignore, Retry, Retry, Abort, Ignore};
    Ask = [&](MediaProblem problem, const QString& path) {
        EXPECT_EQ(problem, path == unreadable ? MediaProblem::CopyFailed : MediaProblem::Missing);
        if (path == late)
            WriteFile(late, "late");
        return choices.isEmpty() ? throw std::logic_error("One question too many") : choices.takeFirst();
    };
    EXPECT_THAT(MediaOf(Write()), ElementsAre(QString(), missing, InOut(u"late.wav"_s), QString(), InOut(u"bad.wav"_s),
                                              InOut(u"bad_2.wav"_s)));
    EXPECT_THAT(choices, IsEmpty());
}

TEST_F(TestWriter, AMediaCopyThatCannotStartKeepsTheSendingAndTheCopiesMade)
{
    // The name is taken, and the next one is too long to be made.
    const QString name = QString(250, u'x') + u".wav"_s;
    // The name has 254 characters. With "_2" it would have 256, one more than the 255 that common
    // Linux file systems allow.
    const QString blocked = MakeFile(u"a"_s, name, "sound");
    WriteFile(InOut(name), "another sound");
    UseMedia({MakeFile(u"a"_s, u"tone.wav"_s, "one"), blocked});
    const TTarget target = Prepared();
    EXPECT_EQ(ErrorOf([&] { Writer.WriteStudentFiles(Student, target); }),
              u"Ошибка записи в базу данных\rКод WEXA940"_s);
    // Unlike the failures at earlier stages, this one leaves the files and the student's record in
    // place: the first question points to its copy, the blocked one still to its source.
    EXPECT_THAT(MediaOf(target), ElementsAre(InOut(u"tone.wav"_s), blocked));
    EXPECT_EQ(StudentField(StudentFields::File), u"Ret0000"_s);
}

} // namespace
} // namespace composer
