/*
 * Tests where a bank places its questions, which IDs it gives out and what a rewrite keeps, and
 * also how answer keys match and picture regions are read. The bank tests write questions as short
 * group names, which Of and AddAll turn into records. Order reads them back by position with their
 * IDs, so one string shows both the place and the identity of each question.
 */
#include "bank/QuestionBank.h"

#include "bank/Layouts.h"
#include "support/Fixtures.h"

namespace {

class QuestionBank : public TBankTest
{
protected:
    // "Аx" is a question of subject А and topic x.
    static TQuestion Of(const QString& group)
    {
        return {.Subject = group.left(1), .Topic = group.mid(1), .Text = u"?"_s};
    }

    void AddAll(const QString& groups)
    {
        for (const QString& group : groups.split(u' '))
            Questions.Add(Of(group), Settings);
    }

    QString Order()
    {
        QStringList order;
        for (int i = 0; i < Questions.Count(); ++i) {
            const TQuestion question = Questions.Read(i);
            order << question.Subject + question.Topic + QString::number(question.ID);
        }
        return order.join(u' ');
    }

    TQuestionBank& Questions = Bank.Questions();
};

TEST_F(QuestionBank, ANewQuestionEndsItsTopicOrItsSubjectOrTheBank)
{
    AddAll(u"Бx Аy Бy Бx Аx Вx"_s);
    // "Бy3" went behind "Бx1" as the end of its subject, and "Бx4" then behind "Бx1" as the end of
    // its topic. The new question follows "Бy3", at position 3.
    EXPECT_EQ(Questions.Add(Of(u"Бy"_s), Settings), 3);
    EXPECT_EQ(Order(), u"Бx1 Бx4 Бy3 Бy7 Аy2 Аx5 Вx6"_s);
}

TEST_F(QuestionBank, AnIDIsNeverHandedOutTwice)
{
    AddAll(u"Аx Аx Аx"_s);
    // The counter is set back below the IDs in use; the next question still gets 4, not 2.
    Settings.SetLastID(1);
    AddAll(u"Аx"_s);
    Settings.SetLastID(MaxQuestionID - 1);
    AddAll(u"Аx"_s);
    EXPECT_THROW(AddAll(u"Аx"_s), TError);
    // The refused question leaves the counter one past the maximum, and the bank unchanged.
    EXPECT_EQ(Settings.LastID(0), MaxQuestionID + 1);
    EXPECT_EQ(Order(), u"Аx1 Аx2 Аx3 Аx4 Аx32767"_s);
}

TEST_F(QuestionBank, ARewriteMovesAQuestionOnlyToAnotherGroup)
{
    AddAll(u"Аx Аx Аy Бx"_s);
    EXPECT_EQ(Questions.Rewrite(0, Of(u"Аx"_s)), 0);
    // The question leaves position 0 and ends the group "Бx", which has moved up by one: position
    // 3. The next line takes ID 4 from position 2 to the end of "Аx".
    EXPECT_EQ(Questions.Rewrite(0, Of(u"Бx"_s)), 3);
    EXPECT_EQ(Questions.Rewrite(2, Of(u"Аx"_s)), 1);
    EXPECT_THROW(Questions.Rewrite(4, Of(u"Аx"_s)), TError);
    EXPECT_THROW(Questions.Rewrite(-1, Of(u"Аx"_s)), TError);
    TQuestion toItself = Of(u"Бx"_s);
    // Position 0 now holds ID 2, so this would link the question to itself.
    toItself.IDNext = 2;
    EXPECT_THROW(Questions.Rewrite(0, toItself), TError);
    EXPECT_EQ(Order(), u"Аx2 Аx4 Аy3 Бx1"_s);
}

TEST_F(QuestionBank, ListsThatAKindDoesNotUseAreNeitherStoredNorCleared)
{
    TQuestion typed = Of(u"Аx"_s);
    typed.Kind = QuestionKind::Closed;
    typed.Picture = "BM";
    typed.CorrectLines = QStringList{u"да"_s};
    typed.WrongLines = QStringList{u"нет"_s};
    typed.FeedbackLines = QStringList{u"лишнее"_s};
    typed.IDNext = 7;
    Questions.Add(typed, Settings);
    EXPECT_TRUE(Questions.Table().IsNull(QuestionFields::Feedback));

    // A slide uses neither the answer lists nor the link, so the stored ones outlive the rewrite.
    // It does use the picture, and an empty one clears it.
    TQuestion slide = Of(u"Бx"_s);
    slide.Kind = QuestionKind::Slide;
    const TQuestion asSlide = Questions.Read(Questions.Rewrite(0, slide));
    EXPECT_EQ(asSlide.CorrectLines + asSlide.WrongLines, typed.CorrectLines + typed.WrongLines);
    EXPECT_EQ(asSlide.IDNext, 7);
    EXPECT_TRUE(asSlide.Picture.isEmpty());

    // Here the correct lines and the link are in use, so the empty values replace the stored ones;
    // only the wrong lines stay.
    const TQuestion asOpen = Questions.Read(Questions.Rewrite(0, Of(u"Бx"_s)));
    EXPECT_EQ(asOpen.CorrectLines + asOpen.WrongLines, typed.WrongLines);
    EXPECT_EQ(asOpen.IDNext, NoLink);
}

TEST(Codes, KeyLinesMatchGroupForGroupInAnyOrder)
{
    // A dot ends a group. Groups may come in any order but must occur equally often, so "0.0.1."
    // does not match "0.1.1.". Within a group the order counts, the last dot is required, and an
    // empty line does not match even itself.
    const struct
    {
        QStringView Answer, Key;
        bool Matches;
    } cases[] = {{u"1;0.0;1.", u"0;1.1;0.", true}, {u"0;1.", u"0;1.1;0.", false}, {u"0.0.1.", u"0.1.1.", false},
                 {u"2,0.", u"0,2.", false},        {u"0,2.", u"0,2", false},      {u"", u"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(AnswerKeyLine(c.Answer).Matches(AnswerKeyLine(c.Key)), c.Matches) << c.Answer.toUtf8().data();
}

TEST(Codes, ARegionIsExactlyFourIntegersAndIsLaidWithinThePicture)
{
    for (const QStringView line : {u"", u"10,20,30", u"10,20,30,40,50", u"10,,30,40", u"1,2,3,x;", u"1,2,3,4;;"})
        EXPECT_FALSE(PictureRegion::Parse(line)) << line.toUtf8().data();
    const auto region = PictureRegion::Parse(u"300;200;100;50");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Text(), u"300,200,100,50;"_s);
    // The corners are given in reverse and get sorted: x runs from 100 to 300, y from 50 to 200.
    // The picture is 200 wide, which leaves x from 100 to 199, a width of 100; both end rows
    // count, which makes the height 151.
    EXPECT_EQ(region->Within({200, 400}), QRect(100, 50, 100, 151));
    // The region starts at x = 100, outside a picture 50 wide.
    EXPECT_TRUE(region->Within({50, 400}).isNull());
}

} // namespace
