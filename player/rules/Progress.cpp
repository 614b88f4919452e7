/*
 * Keeps one entry per question along with two running counts, so WorkDone and AllFinal need not
 * walk through the entries. Tally is the one place that changes the counts, and each change to an
 * entry is framed by two calls to it.
 */
#include "player/rules/Progress.h"

#include "player/rules/Countdown.h"
#include "player/rules/Scoring.h"

namespace player {
namespace {

QString CaptionOf(const TQuestion& question)
{
    if (question.Difficulty.IsLearningFrame())
        return u"Кадр"_s;
    return question.Kind == QuestionKind::Slide ? KindCaption(question.Kind) : QString();
}

// Gives the first key line that is not blank, and nothing for a feedback question or one that
// cannot be checked.
QString KeyOf(const TQuestion& question)
{
    if (question.Kind == QuestionKind::Feedback || !HasCheckableKey(question))
        return {};
    const auto first = std::ranges::find_if_not(question.CorrectLines, IsBlank);
    return first == question.CorrectLines.end() ? QString() : *first;
}

} // namespace

void TProgress::Add(const TQuestion& question, const TAnswer& answer)
{
    const QString caption = CaptionOf(question);
    Entries.push_back({.Line = {.Answer = caption,
                                .Key = caption.isEmpty() ? KeyOf(question) : caption,
                                .Subject = question.Subject,
                                .Topic = question.Topic},
                       .HasOwnCaption = !caption.isEmpty(),
                       .IsAnswerable = IsKnownKind(question.Kind),
                       .Seconds = question.Seconds,
                       .Answer = answer});
    Tally(Entries.back(), +1);
}

void TProgress::SetAnswer(int position, const TAnswer& answer)
{
    TEntry& entry = Entries.at(position);
    // The entry must be taken out of the counts in its old state and put back in its new one, or
    // they would drift. A bad position throws in at(), before either count is touched.
    Tally(entry, -1);
    entry.Answer = answer;
    Tally(entry, +1);
}

void TProgress::SetSeconds(int position, int seconds)
{
    TEntry& entry = Entries.at(position);
    Tally(entry, -1);
    entry.Seconds = seconds;
    Tally(entry, +1);
}

TResult TProgress::Result(int position, bool withKey) const
{
    const TEntry& entry = Entries.at(position);
    TResult result = entry.Line;
    if (!entry.HasOwnCaption)
        result.Answer = entry.Answer.Text;
    if (!withKey)
        result.Key.clear();
    else if (entry.HasOwnCaption || entry.Answer.Score == FullScore)
        result.Mark = Grade::Right;
    else if (!result.Key.isEmpty())
        result.Mark = Grade::Wrong;
    return result;
}

// An entry counts as changeable until it is scored or expired, and as unanswered while its text is
// empty too. Storing a text without a score lowers Unanswered by one and leaves Changeable; a
// score lowers both.
void TProgress::Tally(const TEntry& entry, int sign)
{
    if (!entry.IsAnswerable || entry.Seconds == ExpiredTime || entry.Answer.Score)
        return;
    Changeable += sign;
    if (entry.Answer.Text.isEmpty())
        Unanswered += sign;
}

} // namespace player
