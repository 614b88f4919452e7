/*
 * Takes typed text, picked regions and marks, scores them, and writes the answer to the return
 * file through Store. Text and regions pass through Check, which updates the field, the latest
 * score and Given; Keep then writes Given if it differs from Stored. Marks reach the answer only
 * as text, when AddGroup appends them as a group. Once Confirmed is set, Check still scores but
 * leaves Given alone.
 */
#include "player/rules/Attempt.h"

#include "player/rules/Scoring.h"

namespace player {

// Members are initialized in the order the class declares them, so Asked, Stored and Field must
// stay ahead of LastScore, which is computed from them.
TAttempt::TAttempt(TQuestion question, TAnswer stored, TCountdown countdown, TStore store, bool workDone)
    : Asked(std::move(question)), Stored(std::move(stored)), Given(Stored), Time(countdown), Store(std::move(store)),
      Field(Stored.Text), LastScore(Stored.Score.value_or(ScoreAnswer(Asked, Field))),
      Confirmed(Stored.Score.has_value()), Expired(Time.WasExpired()), WorkDone(workDone)
{
    MarkFirstGroup();
}

void TAttempt::Begin()
{
    // A row that already holds a text or a score starts no countdown here.
    if (Stored == TAnswer() && !Asked.Difficulty.IsLearningFrame())
        Time.Start();
    if (Asked.Kind == QuestionKind::Slide && Store) {
        Keep({Stored.Text, ZeroScore});
        Confirmed = true;
    }
}

bool TAttempt::IsRight() const
{
    return LastScore == FullScore;
}

bool TAttempt::IsLocked() const
{
    return Expired || !UsesCorrectLines(Asked.Kind) || !Store;
}

bool TAttempt::IsSealed() const
{
    return (Confirmed || WorkDone) && !HasCheckableKey(Asked) && !Asked.Difficulty.IsLearningFrame();
}

bool TAttempt::Takes(Input input) const
{
    switch (input) {
    case Input::Typing:
        return CanAnswer() && !UsesWrongLines(Asked.Kind);
    case Input::Row:
        return Asked.Kind == QuestionKind::Closed && CanPick();
    case Input::Mark:
        return HasKeyLines(Asked.Kind) && CanPick();
    case Input::Spot:
        // A closed question's spots give its answer even once the work is done.
        return UsesWrongLines(Asked.Kind) && (Asked.Kind == QuestionKind::Closed ? CanAnswer() : CanPick());
    }
    return false;
}

void TAttempt::SetText(const QString& text)
{
    Draft(text);
    Save();
}

void TAttempt::Draft(const QString& text)
{
    Check(text, ScoreAnswer(Asked, text));
}

void TAttempt::PickRegion(const PictureRegion& region)
{
    Check(region.Text(), ScoreRegion(Asked, region));
    Save();
}

bool TAttempt::IsMarked(const THotSpot& spot) const
{
    return IsMarked(spot.Item) || (spot.Partner && IsMarked(*spot.Partner));
}

TItem TAttempt::ItemOf(const THotSpot& spot) const
{
    const bool firstMarked = std::ranges::any_of(Marks, [](TItem item) { return item.List == Side::Left; });
    return spot.Partner && firstMarked ? *spot.Partner : spot.Item;
}

void TAttempt::Toggle(TItem item)
{
    if (!CanPick() || item.Row < 0 || item.Row >= ItemTexts(Asked, item.List).size())
        return;
    // The list's old mark goes first, so in a learning frame a click on a marked row leaves it
    // marked.
    if (Asked.Difficulty.IsLearningFrame())
        std::erase_if(Marks, [&](TItem marked) { return marked.List == item.List; });
    if (Marks.erase(item) == 0)
        Marks.insert(item);
    MarksChanged = true;
}

GroupOutcome TAttempt::AddGroup()
{
    const bool matching = Asked.Kind == QuestionKind::Matching;
    const QList<int> left = MarkedRows(Side::Left);
    const QList<int> right = MarkedRows(Side::Right);
    if (!CanPick() || left.isEmpty() || (matching && right.isEmpty()))
        return GroupOutcome::NothingMarked;

    // The marks are gone even if the group proves too long; the field and the row then stay as
    // they were.
    Marks.clear();
    const QString longer =
        Field + (matching ? AnswerKeyLine::MatchingGroup(left, right) : AnswerKeyLine::ChoiceGroup(left));
    if (longer.size() > AnswerKeyLine::MaxLength)
        return GroupOutcome::TooLong;
    SetText(longer);
    return GroupOutcome::Added;
}

void TAttempt::Clear()
{
    if (!CanPick())
        return;
    Field.clear();
    Marks.clear();
}

Verdict TAttempt::Commit()
{
    if (IsLocked() || Asked.Kind == QuestionKind::Feedback)
        return Verdict::None;
    // Marks restored by MarkFirstGroup leave MarksChanged false; otherwise committing an untouched
    // answer would append its first group again.
    if (MarksChanged && !Marks.empty()) {
        if (const GroupOutcome outcome = AddGroup(); outcome != GroupOutcome::Added)
            return outcome == GroupOutcome::TooLong ? Verdict::TooLong : Verdict::HalfPair;
    }
    Save();
    // An open question without a key is not confirmed here. For the rest, a row without a score
    // gets zero, and Confirmed is set last, so a Store that throws leaves it as it was.
    if (Asked.Kind != QuestionKind::Open || HasCheckableKey(Asked)) {
        if (!Stored.Score)
            Keep({Stored.Text, ZeroScore});
        Confirmed = true;
    }
    const Verdict verdict = Judge();
    if (verdict == Verdict::Right || verdict == Verdict::Accepted)
        Time.Stop();
    return verdict;
}

void TAttempt::Check(const QString& text, int score)
{
    if (!CanAnswer())
        return;
    Field = text;
    // An empty text clears the field only; LastScore and Given keep their values.
    if (text.isEmpty())
        return;
    LastScore = score;
    if (!Confirmed)
        Given = {text, score};
}

void TAttempt::Keep(const TAnswer& answer)
{
    if (answer == Stored)
        return;
    // Store runs first: if it throws, Stored keeps the old answer and a later Save tries again.
    Store(answer);
    Given = Stored = answer;
}

Verdict TAttempt::Judge() const
{
    if (HasKeyLines(Asked.Kind) && Field.isEmpty())
        return Verdict::None;
    if (!HasCheckableKey(Asked) || (HasKeyLines(Asked.Kind) && Asked.Difficulty.IsLearningFrame()))
        return Verdict::Accepted;
    return IsRight() ? Verdict::Right : Verdict::Wrong;
}

// Reads the text up to the first full stop: "0,2;1.3;2" marks rows 0 and 2 on the left and row 1
// on the right. Pieces that are no number or lie outside the list are skipped.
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

// The set orders items by list and then by row, so the rows come out ascending, whatever the order
// of the clicks.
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
