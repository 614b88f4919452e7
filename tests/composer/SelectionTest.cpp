/*
 * Checks which questions a run takes for each row, in which order, and what a draw then picks from
 * them. TSlowSelection restates the rules as plain loops, and the random test compares it with
 * TQuestionSet on generated banks. The other tests use the sample bank or one built for the
 * purpose to check speed, progress calls, failed runs, and how rows keep or lose their part of the
 * pool. Rows share one pool, so a question goes to the first row that takes it and later rows must
 * do without it.
 */
#include "bank/Layouts.h"
#include "composer/Fixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

namespace composer {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The rules of selection at their plainest: every step walks the bank.
class TSlowSelection
{
public:
    // The bank is held by reference and must outlive this object; the subject names are copied.
    TSlowSelection(const std::vector<TQuestion>& bank, const QStringList& subjects) : Bank(bank), Subjects(subjects) {}

    // Returns how many questions the row took.
    int Take(const TSetRow& row)
    {
        const size_t before = Pool.size();
        const auto ofTopic = [&](const TQuestion& q) {
            return q.Subject == row.Source.SubjectName && q.Topic == row.Source.TopicName;
        };
        // Takes just the first unbroken block of the topic: the walk stops at the first question
        // of another topic, and later blocks of the same topic are not visited.
        for (auto q = std::ranges::find_if(Bank, ofTopic); q != Bank.end() && ofTopic(*q); ++q)
            TakeWithChain(*q, row.Filter);
        if (row.Filter.Links == LinksMode::Subjects) {
            // The dominant subjects come before the dependent ones, and each walks the whole bank.
            // A position past the last subject gives an empty name, which matches no question.
            for (const int subject : row.Filter.DominantList + row.Filter.DependentList) {
                for (const TQuestion& q : Bank) {
                    if (q.Subject == Subjects.value(subject))
                        TakeWithChain(q, row.Filter);
                }
            }
        }
        return static_cast<int>(Pool.size() - before);
    }

    std::vector<TQuestion> Pool;

private:
    static bool Passes(const TQuestion& q, const TRowFilter& f)
    {
        const int kind = static_cast<int>(q.Kind);
        const int d = q.Difficulty.Value;
        const int low = f.DifficultyLow.Value;
        const int high = f.DifficultyHigh.Value;
        // The kind is checked before it is used as an index. Difficulty 0 has no levels and passes
        // only if the filter admits frames.
        if (kind > 5 || !f.Kinds[kind] || (d == 0 && !f.Frame))
            return false;
        // The two digits are separate levels and are compared one by one: between 12 and 34 the
        // value 21 is refused, since its second level 1 is below 2.
        if (d != 0 && (d / 10 < low / 10 || d % 10 < low % 10 || d / 10 > high / 10 || d % 10 > high % 10))
            return false;
        return q.Course >= f.CourseLow && q.Course <= f.CourseHigh && q.Seconds >= f.TimeLow && q.Seconds <= f.TimeHigh;
    }

    bool Add(const TQuestion& question)
    {
        // The ID decides what counts as a repeat, so of two questions with the same ID the first
        // one taken stays.
        if (std::ranges::count(Pool, question.ID, &TQuestion::ID) > 0)
            return false;
        Pool.push_back(question);
        return true;
    }

    // A starting question that fails the filter ends the matter, but one already in the pool still
    // has its links followed. Further on, a linked question that fails is stepped over without
    // being taken, while one that passes and is already in the pool ends the chain. The step limit
    // stops circles made up of failing questions.
    void TakeWithChain(const TQuestion& question, const TRowFilter& filter)
    {
        if (!Passes(question, filter))
            return;
        Add(question);
        int next = question.IDNext;
        for (size_t steps = 0; next != NoLink && steps <= Bank.size(); ++steps) {
            const auto linked = std::ranges::find(Bank, next, &TQuestion::ID);
            if (linked == Bank.end() || (Passes(*linked, filter) && !Add(*linked)))
                return;
            next = linked->IDNext;
        }
    }

    const std::vector<TQuestion>& Bank;
    QStringList Subjects;
};

class Selection : public TSampleTest
{
protected:
    void ReplaceBank(const std::vector<TQuestion>& questions)
    {
        Transact({&Bank.Questions().Table()}, [&] {
            Bank.Questions().Table().Empty();
            for (const TQuestion& question : questions)
                Bank.Questions().Append(question);
        });
    }

    // Both ends are included; bounded leaves out its upper one, hence the 1 added.
    int Any(int low, int high) { return Context.Random.bounded(low, high + 1); }
    TTopicChoice AnyTopic() { return std::array{Numbers, Algebra, Geometry, Mechanics, Optics}[Any(0, 4)]; }

    // Topics come in scattered blocks, IDs repeat now and then, and links lead anywhere: nowhere, or round in circles.
    std::vector<TQuestion> RandomBank()
    {
        std::vector<TQuestion> questions;
        const int size = Any(0, 60);
        TTopicChoice topic = AnyTopic();
        for (int i = 1; i <= size; ++i) {
            if (Any(0, 5) == 0)
                topic = AnyTopic();
            // About one ID in 16 is drawn anew and may repeat another. A link to size + 1 usually
            // leads to no question, and kind 6 is one that no filter admits.
            questions.push_back({.Subject = topic.SubjectName,
                                 .Course = Any(1, 4),
                                 .Topic = topic.TopicName,
                                 .Difficulty = {Any(0, 5) == 0 ? 0 : 10 * Any(1, 4) + Any(1, 4)},
                                 .Seconds = 30 * Any(0, 4),
                                 .Text = QString::number(i),
                                 .Picture = QByteArray(Any(0, 2), 'x'),
                                 .CorrectLines = {u"да"_s},
                                 .Kind = static_cast<QuestionKind>(Any(0, 6)),
                                 .ID = Any(0, 15) == 0 ? Any(1, size) : i,
                                 .IDNext = Any(0, 4) == 0 ? NoLink : Any(1, size + 1)});
        }
        return questions;
    }

    // The lower bounds stay within 1 to 2 and the upper ones within 3 to 4, so no interval is
    // reversed. Subject 3 may be listed though the sample bank stops at 2.
    TRowFilter RandomFilter()
    {
        TRowFilter filter{.Frame = Any(0, 1) == 1,
                          .DifficultyLow = DifficultyCode::FromLevels(Any(1, 2), Any(1, 2)),
                          .DifficultyHigh = DifficultyCode::FromLevels(Any(3, 4), Any(3, 4)),
                          .CourseLow = Any(1, 2),
                          .CourseHigh = Any(3, 4),
                          .TimeLow = 30 * Any(0, 1),
                          .TimeHigh = 30 * Any(3, 4),
                          .Links = static_cast<LinksMode>(Any(0, 2)),
                          .DominantList = QList{Any(0, 3), Any(0, 3)}.first(Any(0, 2)),
                          .DependentList = QList{Any(0, 3)}.first(Any(0, 1))};
        filter.Kinds[Any(0, 5)] = false;
        return filter;
    }

    QList<int> DrawnIDs()
    {
        TQuestionTable pool(Set.SetFileName());
        QList<int> ids;
        // A draw gives bookmarks into the pool, in the order of the rows, and they are turned into
        // IDs here.
        for (const Bookmark record : Set.Draw(Context.Random))
            ids << pool.Read(record).ID;
        return ids;
    }

    TQuestionSet Set{Bank};
};

TEST_F(Selection, AgreesWithAPlainReadingOfTheRulesOnRandomBanks)
{
    size_t taken = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const std::vector<TQuestion> questions = RandomBank();
        ReplaceBank(questions);
        TQuestionSet set(Bank);
        TSlowSelection slow(questions, Bank.Subjects().Names());
        QList<int> counts;
        for (int rows = Any(1, 6); rows > 0; --rows) {
            set.Add(AnyTopic(), RandomFilter());
            // The rows must be taken in the order they were added, because what one row takes is
            // no longer there for the next.
            counts << slow.Take(set.Rows().back());
        }
        ASSERT_TRUE(set.Select(GoOn));
        ASSERT_EQ(Counts(set), counts);
        ASSERT_EQ(QuestionsIn(set.SetFileName()), slow.Pool);
        taken += slow.Pool.size();
    }
    // Guards against agreement over banks and filters that yield next to nothing.
    EXPECT_GT(taken, 500U);
}

// Walking the shared tail anew for each question would take a quarter of a billion steps.
TEST_F(Selection, StaysLinearWhenAFullBankLinksIntoOneLongCycleOfUnwantedQuestions)
{
    ReplaceBank({});
    // Questions 1 to 16000 are wanted and all link to 16001. From there each links to the next and
    // 32767 leads back to 16001, a circle of 16767 unwanted questions. Walking it for each start
    // would take 16000 times 16767 steps, about 268 million.
    RunSql(Bank.PathOf(BankFiles::Questions), uR"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)
        INSERT INTO records (position, Предмет, Тема, Курс, Сложность, Метка, ID, IDNext)
        SELECT i, 'Физика', 'Оптика', 1, '11', i > 16000, i, iif(i > 16000 AND i < 32767, i + 1, 16001) FROM n)"_s);
    Set.Add(Optics, OnlyKind(QuestionKind::Open));

    QElapsedTimer time;
    time.start();
    ASSERT_TRUE(Set.Select(GoOn));
    EXPECT_EQ(Set.TotalFound(), 16000);
    EXPECT_LT(time.elapsed(), 20'000);
}

// Deleting writes over every byte of the old pool, and the window must stay alive meanwhile.
TEST_F(Selection, TheWatcherIsHeardWhileTheOldPoolIsEmptied)
{
    std::vector<TQuestion> questions(3000, {.Subject = Optics.SubjectName, .Topic = Optics.TopicName, .Text = u"?"_s});
    // Distinct IDs are needed, or the run would take one question and drop the rest as repeats.
    for (int i = 0; i < std::ssize(questions); ++i)
        questions[i].ID = i + 1;
    ReplaceBank(questions);
    Set.Add(Optics);
    ASSERT_TRUE(Set.Select(GoOn));
    Set.SetFilter(0, OnlyKind(QuestionKind::Slide));

    int calls = 0;
    // No question is a slide, so the second run takes nothing while 3000 old ones are deleted. The
    // watcher must be called at least once per hundred of them.
    ASSERT_TRUE(Set.Select([&](TSelectionProgress) { return ++calls > 0; }));
    EXPECT_GE(calls, 3000 / 100);
    EXPECT_THAT(IDsIn(Set.SetFileName()), testing::IsEmpty());
}

TEST_F(Selection, ACancelledOrFailedRunLeavesThePoolAsItWasAndNoRowARun)
{
    Set.Add(Algebra);
    ASSERT_TRUE(Set.Select(GoOn));
    Set.Add(Mechanics);
    // The watcher stops the run once two rows are done. The pool keeps the three questions of the
    // earlier run, but neither row has a count any more, not even the one counted before.
    EXPECT_FALSE(Set.Select([](TSelectionProgress progress) { return progress.RowsDone < 2; }));
    EXPECT_THAT(Counts(Set), ElementsAre(-1, -1));
    EXPECT_THAT(IDsIn(Set.SetFileName()), ElementsAre(8, 9, 10));

    ASSERT_TRUE(Set.Select(GoOn));
    // An unreadable difficulty makes the run fail partway. The 9 questions of the run before must
    // still be in the pool, though the set can no longer draw from them.
    RunSql(Bank.PathOf(BankFiles::Questions), u"UPDATE records SET Сложность = '?' WHERE ID = 3"_s);
    EXPECT_EQ(ErrorOf([&] { Set.Select(GoOn); }), u"Error5\r "_s + Set.SetFileName());
    EXPECT_FALSE(Set.CanDraw());
    EXPECT_EQ(IDsIn(Set.SetFileName()).size(), 9);

    QFile::remove(Set.SetFileName());
    EXPECT_EQ(ErrorOf([&] { Set.Select(GoOn); }), u"Error1\r "_s + Set.SetFileName());
}

TEST_F(Selection, EachRowDrawsFromExactlyWhatItTookHoweverTheRowsAreRearranged)
{
    // Question 2 now leads to 12, so the third row takes 2 and 12. The fourth then finds 5 of the
    // 6 questions of Механика, as 2 is already taken.
    RunSql(Bank.PathOf(BankFiles::Questions), u"UPDATE records SET IDNext = 12 WHERE ID = 2"_s);
    TRowFilter onlyLinked = OnlyKind(QuestionKind::Open);
    onlyLinked.Links = LinksMode::Subjects;
    onlyLinked.DominantList = {Algebra.Subject};
    Set.Add(Geometry, OnlyKind(QuestionKind::Slide));
    Set.Add(Optics, onlyLinked);
    Set.Add(Mechanics, OnlyKind(QuestionKind::Open));
    Set.Add(Mechanics);
    ASSERT_TRUE(Set.Select(GoOn));
    EXPECT_THAT(Counts(Set), ElementsAre(0, 3, 2, 5));

    // The pool keeps the order of the run while the rows now stand as 5, 0, 3 and 2. Deleting 9
    // must shorten the run of Оптика alone, and each row must still draw its own questions.
    Set.Move(3, 0);
    TQuestionTable pool(Set.SetFileName());
    ASSERT_TRUE(pool.FindID(9));
    pool.Table().Delete();
    Set.Recount();
    EXPECT_THAT(Counts(Set), ElementsAre(5, 0, 2, 2));
    ASSERT_TRUE(Set.CanDraw());
    const QList<int> ids = DrawnIDs();
    EXPECT_THAT(ids.mid(0, 5), UnorderedElementsAre(1, 3, 4, 5, 6));
    EXPECT_THAT(ids.mid(5, 2), UnorderedElementsAre(8, 10));
    EXPECT_THAT(ids.mid(7), UnorderedElementsAre(2, 12));

    Set.Remove(0);
    EXPECT_TRUE(Set.CanDraw());
    // A new filter costs this row its run, and a recount does not bring it back. One row without a
    // count is enough to forbid drawing.
    Set.SetFilter(1, {});
    Set.Recount();
    EXPECT_THAT(Counts(Set), ElementsAre(0, -1, 2));
    EXPECT_FALSE(Set.CanDraw());
}

TEST_F(Selection, TheDrawKeepsToTheRowsLimitAndReachesEveryQuestion)
{
    Set.Add(Mechanics, {.MaxCount = 2});
    // The limit 12 is above the 3 questions available, so all of them are drawn.
    Set.Add(Algebra, {.MaxCount = 12});
    ASSERT_TRUE(Set.Select(GoOn));
    QSet<int> firsts;
    for (int student = 0; student < 100; ++student) {
        const QList<int> ids = DrawnIDs();
        ASSERT_THAT(ids.mid(2), UnorderedElementsAre(8, 9, 10));
        ASSERT_NE(ids[0], ids[1]);
        firsts << ids[0];
    }
    // If each of the six is equally likely to come first, 100 draws miss one of them less than
    // once in ten million runs of this test.
    EXPECT_THAT(firsts, UnorderedElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(Selection, OnlyASetLoadedWithItsPoolAndUnchangedFindsItsRunsBySearching)
{
    Set.Add(Optics, OnlyKind(QuestionKind::Slide));
    Set.Add(Mechanics);
    Set.Add(Algebra);
    ASSERT_TRUE(Set.Select(GoOn));
    const QStringList lines = Set.RowLines();
    const QString pool = Set.SetFileName();

    Set.Load(lines, pool);
    EXPECT_FALSE(Set.CanDraw());
    // Loading brings back the rows without counts; the recount finds their runs in the pool,
    // including the empty one of the first row.
    Set.Recount();
    EXPECT_THAT(Counts(Set), ElementsAre(0, 6, 3));
    EXPECT_THAT(DrawnIDs(), UnorderedElementsAre(1, 2, 3, 4, 5, 6, 8, 9, 10));

    Set.Load(lines, pool);
    // The search relies on the rows standing in the order in which the pool was filled, so moving
    // a row before the recount leaves them all without counts.
    Set.Move(1, 2);
    Set.Recount();
    EXPECT_THAT(Counts(Set), ElementsAre(-1, -1, -1));

    // The named pool does not exist, so no counts can be found and the set stays with the pool
    // file it had.
    Set.Load(lines, PathOf(u"gone.db"_s));
    Set.Recount();
    EXPECT_THAT(Counts(Set), ElementsAre(-1, -1, -1));
    EXPECT_EQ(Set.SetFileName(), pool);
}

} // namespace
} // namespace composer
