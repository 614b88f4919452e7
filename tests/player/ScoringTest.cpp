/*
 * Checks the rules for scoring, feedback and offered answers on plain question values, without a
 * window or files. The sample questions are altered by small helpers that replace a key, pad a
 * list with blanks or take the key away, and the results are compared with exact scores and lines.
 * The tests of offers cover the shuffled order of options and the regions that can be clicked on a
 * picture.
 */
#include "player/rules/Scoring.h"

#include "Papers.h"
#include "player/rules/Offers.h"

#include <map>

using namespace player;
using testing::ElementsAre;

namespace {

TQuestion WithKey(TQuestion question, const QStringList& key)
{
    question.CorrectLines = key;
    return question;
}

// What the teacher cannot see.
TQuestion WithBlankEnd(TQuestion question, QStringList TQuestion::*list)
{
    (question.*list) << u""_s << u" "_s;
    // Blank lines must not count as steps: with its key padded from three lines to five, Steps
    // still gives 100 for "3", not 60.
    return question;
}

TEST(Scoring, GivesEachAnswerItsWorth)
{
    // A step earns its share of the key, rounded down: the second of three gives 66, and of two
    // equal steps the later one counts. A full match with any line beats a partial match with an
    // earlier one. Pairs may come in any order but not twice. Without a key, most answers here
    // earn 1, though "Не знаю" in a closed question stays at 0.
    const struct
    {
        TQuestion Question;
        const char* Answer;
        int Score;
    } cases[] = {
        {Ask::Open(), "ньютон", 100},
        {Ask::Open(), "ньют", 50},
        {Ask::Open(), "один ньютон", 50},
        {WithKey(Ask::Open(), {u"ньютон"_s}), "НЬЮТОН", 0},
        {WithKey(Ask::Open(), {u"сила тока"_s, u"сила"_s}), "сила", 100},
        {WithKey(Ask::Open(), {u""_s, u" "_s, u"ом"_s}), "не тот", 0},
        {WithKey(Ask::Open(), {u"Не знаю"_s}), "Не знаю", 100},
        {Ask::Keyless(Ask::Open()), "ньютон", 1},

        {Ask::Closed(), "Скорость", 100},
        {Ask::Closed(), "Скор", 0},
        {Ask::Keyless(Ask::Closed()), "Скорость", 1},
        {Ask::Keyless(Ask::Closed()), "Не знаю", 0},

        {Ask::Steps(), "F/m", 33},
        {Ask::Steps(), "6/2", 66},
        {Ask::Steps(), "3", 100},
        {Ask::Steps(), "a=F/m", 0},
        {WithKey(Ask::Steps(), {u"x"_s, u"x"_s, u"y"_s}), "x", 66},
        {WithBlankEnd(Ask::Steps(), &TQuestion::CorrectLines), "3", 100},
        {WithBlankEnd(Ask::Steps(), &TQuestion::FeedbackLines), "3", 100},
        {WithBlankEnd(Ask::Steps(), &TQuestion::FeedbackLines), "F/m", 33},
        {Ask::Keyless(Ask::Steps()), "6/2", 1},
        {{.Kind = QuestionKind::Feedback}, "x", 1},

        {Ask::Choice(), "0,2.", 100},
        {Ask::Choice(), "0.2.", 0},
        {WithKey(Ask::Choice(), {u""_s, u"мусор"_s, u"1."_s}), "1.", 100},
        {Ask::Matching(), "1;0.0;1.", 100},
        {Ask::Matching(), "0;1.", 0},
        {Ask::Matching(), "0;1.1;0.0;1.", 0},
        {WithKey(Ask::Matching(), {u"0;1.1;0."_s, u"0;1.1;2."_s}), "0;1.1;2.", 100},
        {Ask::Keyless(Ask::Matching()), "0;1.1;0.", 1},
    };
    // The loop takes a reference because the case number, counted from 0, is worked out from the
    // address of the element; a copy would have an unrelated address.
    for (const auto& c : cases)
        EXPECT_EQ(ScoreAnswer(c.Question, QString::fromUtf8(c.Answer)), c.Score) << "case " << &c - cases;
}

TEST(Scoring, FeedbackLeadsFromStepToStep)
{
    // With true, an answer gets the line after its own step: "F/m" is the first step and brings
    // the second line. An unknown answer brings the first line. With false, only the last step is
    // answered, by "Верно".
    EXPECT_THAT(FeedbackFor(Ask::Steps(), u"?"_s, true), ElementsAre(u"Формула"_s));
    EXPECT_THAT(FeedbackFor(Ask::Steps(), u"F/m"_s, true), ElementsAre(u"Подставьте"_s));
    EXPECT_THAT(FeedbackFor(Ask::Steps(), u"F/m"_s, false), ElementsAre());
    EXPECT_THAT(FeedbackFor(Ask::Steps(), u"3"_s, false), ElementsAre(u"Верно"_s));
    const TQuestion padded =
        WithBlankEnd(WithBlankEnd(Ask::Steps(), &TQuestion::CorrectLines), &TQuestion::FeedbackLines);
    EXPECT_THAT(FeedbackFor(padded, u"3"_s, true), ElementsAre(u"Верно"_s));
    EXPECT_THAT(FeedbackFor(padded, u"6/2"_s, true), ElementsAre(u"Разделите"_s));

    const TQuestion keyless = Ask::Keyless(Ask::Steps());
    // The key still holds "F/m" and "6/2", so "6/2" leads on as before. "3" is no longer in it and
    // brings nothing, not even the first line.
    EXPECT_THAT(FeedbackFor(keyless, u"6/2"_s, true), ElementsAre(u"Разделите"_s));
    EXPECT_THAT(FeedbackFor(keyless, u"3"_s, true), ElementsAre());
}

TEST(Offers, EveryOrderOfAClosedListIsEquallyLikely)
{
    // A fixed seed gives the same draws on every run, so the tolerance below cannot fail by
    // chance.
    QRandomGenerator random(7);
    TQuestion pair = Ask::Closed();
    // The blank option is not offered, which leaves two options and 2 orders; the full question
    // has three options and 6 orders.
    pair.WrongLines = QStringList{u"Масса"_s, u""_s};
    for (const auto& [question, orderCount] : {std::pair(pair, 2), std::pair(Ask::Closed(), 6)}) {
        std::map<QString, int> orders;
        // Each order is expected 2000 times, in 4000 draws or in 12000, and may differ by 150.
        for (int i = 0; i < 2000 * orderCount; ++i)
            ++orders[ShuffledAnswers(question, false, random).join(u' ')];
        EXPECT_EQ(std::ssize(orders), orderCount);
        for (const auto& order : orders)
            EXPECT_NEAR(order.second, 2000, 150);
    }
    // "Не знаю" follows the three shuffled options, at index 3. A learning frame does not get it,
    // even when asked.
    EXPECT_EQ(ShuffledAnswers(Ask::Closed(), true, random).value(3), u"Не знаю"_s);
    EXPECT_EQ(ShuffledAnswers(Ask::Frame(Ask::Closed()), true, random).size(), 3);
}

TEST(Offers, HotSpotsLieWithinThePictureInTheOrderOfTheirPlaces)
{
    TQuestion question = Ask::Figure();
    // Neither the blanks nor the region beyond the picture yields a spot, so three remain.
    question.WrongLines << u""_s << u" "_s << u"900,900,950,950;"_s;
    const auto spots = HotSpotsOf(question, {300, 160}).value();
    ASSERT_EQ(spots.size(), 3U);
    // Both corners belong to the spot: 15 to 105 is 91 pixels. The right spot reaches 305 but is
    // cut at the edge of a picture 300 wide, so 215 to 299 leaves 85.
    EXPECT_EQ(spots[0].Place, QRect(15, 35, 91, 91));
    EXPECT_EQ(spots[2].Place, QRect(215, 35, 85, 91));
    EXPECT_EQ(ScoreRegion(question, spots[2].Region), 100);
    EXPECT_EQ(ScoreRegion(question, spots[1].Region), 0);

    EXPECT_FALSE(HotSpotsOf(question, {}));
    EXPECT_FALSE(HotSpotsOf(question, {10, 10}));
    // One line that is neither blank nor a region rules out the spots altogether, unlike a region
    // that merely lies outside.
    question.WrongLines << u"круг"_s;
    EXPECT_FALSE(HotSpotsOf(question, {300, 160}));
    // With the key there are 31 regions, of which 25 are kept.
    question.WrongLines = QStringList(30, u"1,1,5,5;"_s);
    EXPECT_EQ(HotSpotsOf(question, {300, 160}).value().size(), 25U);

    // Without a region, the lists take the answer.
    question.CorrectLines = QStringList{u""_s};
    question.WrongLines.clear();
    EXPECT_FALSE(HotSpotsOf(question, {300, 160}));
    question.Kind = QuestionKind::Matching;
    question.FeedbackLines = QStringList(2, u""_s);
    EXPECT_FALSE(HotSpotsOf(question, {300, 160}));
}

} // namespace
