#include "player/rules/Attempt.h"

#include "player/rules/Scoring.h"

namespace player {
namespace {

bool LacksKeyList(const TQuestion& question)
{
    return (question.Kind == QuestionKind::Closed ? question.WrongLines : question.CorrectLines).isEmpty();
}

} // namespace

TAttempt::TAttempt(TQuestion question, TAnswer stored, TCountdown countdown, TStore store)
    : Asked(std::move(question)), Stored(std::move(stored)), Time(countdown), Store(std::move(store)),
      Field(Stored.Text), LastScore(Stored.Score.value_or(ScoreAnswer(Asked, Field))),
      Confirmed(Stored.Score.has_value()),
      Sealed(Confirmed && !Field.isEmpty() && LacksKeyList(Asked) && !Asked.Difficulty.IsLearningFrame())
{
    MarkFirstGroup();
}

void TAttempt::Begin()
{
    if (Stored == TAnswer() && !Asked.Difficulty.IsLearningFrame())
        Time.Start();
    if (Asked.Kind == QuestionKind::Slide && Store) {
        Keep({Stored.Text, NoScore});
        Confirmed = true;
    }
}

bool TAttempt::IsRight() const
{
    return LastScore == FullScore;
}

bool TAttempt::IsLocked() const
{
    return Time.Expired() || !UsesCorrectLines(Asked.Kind) || !Store;
}

void TAttempt::SetText(const QString& text)
{
    Check(text, ScoreAnswer(Asked, text));
}

void TAttempt::PickRegion(const PictureRegion& region)
{
    Check(region.Text(), ScoreRegion(Asked, region));
}

void TAttempt::Toggle(TItem item)
{
    if (IsLocked() || item.Row < 0 || item.Row >= ItemTexts(Asked, item.List).size())
        return;
    if (Asked.Difficulty.IsLearningFrame())
        std::erase_if(Marks, [&](TItem marked) { return marked.List == item.List; });
    if (Marks.erase(item) == 0)
        Marks.insert(item);
}

GroupOutcome TAttempt::AddGroup()
{
    const bool matching = Asked.Kind == QuestionKind::Matching;
    const QList<int> left = MarkedRows(Side::Left);
    const QList<int> right = MarkedRows(Side::Right);
    if (IsLocked() || left.isEmpty() || (matching && right.isEmpty()))
        return GroupOutcome::NothingMarked;

    Marks.clear();
    const QString longer =
        Field + (matching ? AnswerKeyLine::MatchingGroup(left, right) : AnswerKeyLine::ChoiceGroup(left));
    if (longer.size() > MaxGroupsLength)
        return GroupOutcome::TooLong;
    SetText(longer);
    return GroupOutcome::Added;
}

void TAttempt::Clear()
{
    if (IsLocked())
        return;
    Field.clear();
    Marks.clear();
}

Verdict TAttempt::Commit()
{
    if (IsLocked() || Asked.Kind == QuestionKind::Feedback)
        return Verdict::None;
    // The write that came with the last change of the field may have failed.
    StoreField();
    if (Asked.Kind != QuestionKind::Open || HasCheckableKey(Asked)) {
        if (!Stored.Score)
            Keep({Stored.Text, NoScore});
        Confirmed = true;
    }
    const Verdict verdict = Judge();
    if (verdict == Verdict::Right || verdict == Verdict::Accepted)
        Time.Stop();
    return verdict;
}

void TAttempt::Check(const QString& text, int score)
{
    if (IsLocked())
        return;
    Field = text;
    if (!text.isEmpty())
        LastScore = score;
    StoreField();
}

void TAttempt::StoreField()
{
    if (!Confirmed && !Field.isEmpty())
        Keep({Field, LastScore});
}

void TAttempt::Keep(const TAnswer& answer)
{
    if (answer == Stored)
        return;
    Store(answer);
    Stored = answer;
}

Verdict TAttempt::Judge() const
{
    if (HasKeyLines(Asked.Kind) && Field.isEmpty())
        return Verdict::None;
    if (!HasCheckableKey(Asked) || (HasKeyLines(Asked.Kind) && Asked.Difficulty.IsLearningFrame()))
        return Verdict::Accepted;
    return IsRight() ? Verdict::Right : Verdict::Wrong;
}

void TAttempt::MarkFirstGroup()
{
    const QStringList sides = Field.section(u'.', 0, 0).split(u';');
    for (const Side side : {Side::Left, Side::Right}) {
        for (const QString& number : sides.value(static_cast<int>(side)).split(u',')) {
            bool isNumber = false;
            const int row = number.toInt(&isNumber);
            if (isNumber && row >= 0 && row < ItemTexts(Asked, side).size())
                Marks.insert({side, row});
        }
    }
}

QList<int> TAttempt::MarkedRows(Side side) const
{
    QList<int> rows;
    for (const TItem item : Marks) {
        if (item.List == side)
            rows << item.Row;
    }
    return rows;
}

} // namespace player
