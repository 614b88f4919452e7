/*
 * Scores an answer against the question's key and picks the feedback for it. ScoreAnswer deals
 * with empty answers and missing keys first, then hands over to the rule for the question's kind.
 * Regions go through ScoreRegion, which compares them as regions and not as text.
 */
#include "player/rules/Scoring.h"

#include "storage/Text.h"

#include <algorithm>

namespace player {
namespace {

// Blank key lines match nothing, so a blank answer cannot score through them.
bool Equals(const QString& keyLine, const QString& answer)
{
    return !IsBlank(keyLine) && keyLine == answer;
}

template <class Match>
int ScoreIfAnyLine(const TQuestion& question, int score, Match matches)
{
    return std::ranges::any_of(question.CorrectLines, matches) ? score : ZeroScore;
}

int ScoreExact(const TQuestion& question, const QString& answer)
{
    return ScoreIfAnyLine(question, FullScore, [&](const QString& line) { return Equals(line, answer); });
}

int ScoreOpen(const TQuestion& question, const QString& answer)
{
    // Containment counts both ways: for the key line "river bank", both "river" and "the river
    // bank" overlap. An exact match overlaps as well, hence the maximum of the two scores.
    const auto overlaps = [&](const QString& line) {
        return !IsBlank(line) && (line.contains(answer) || answer.contains(line));
    };
    return std::max(ScoreExact(question, answer), ScoreIfAnyLine(question, PartialScore, overlaps));
}

// Each key line is one step of the solution, and the last is the final answer.
int ScoreSteps(const TQuestion& question, const QString& answer)
{
    const QStringList steps = TSolution(question).Steps;
    if (IsBlank(answer))
        return ZeroScore;
    // With four steps, an answer equal to the second gives (1 + 1) * FullScore / 4, half the full
    // score. One that is not found has index -1 and gives 0; of repeated steps the last counts.
    return static_cast<int>((steps.lastIndexOf(answer) + 1) * FullScore / steps.size());
}

int ScoreGroups(const TQuestion& question, const QString& answer)
{
    const AnswerKeyLine given(answer);
    return ScoreIfAnyLine(question, FullScore, [&](const QString& line) { return given.Matches(AnswerKeyLine(line)); });
}

} // namespace

bool HasCheckableKey(const TQuestion& question)
{
    switch (question.Kind) {
    case QuestionKind::Open:
    case QuestionKind::Choice:
    case QuestionKind::Matching:
        return !question.CorrectLines.isEmpty();
    // A closed question is judged checkable by its wrong lines; its correct lines play no part
    // here.
    case QuestionKind::Closed:
        return !question.WrongLines.isEmpty();
    case QuestionKind::Feedback:
        return TSolution(question).HasFinalAnswer();
    case QuestionKind::Slide:
        break;
    }
    return false;
}

int ScoreAnswer(const TQuestion& question, const QString& answer)
{
    // This comes before the key check, so an empty or "not known" answer scores zero even where
    // there is no key.
    if (answer.isEmpty() || (UsesWrongLines(question.Kind) && answer == NotKnowAnswer))
        return ZeroScore;
    if (!HasCheckableKey(question))
        return UncheckedScore;
    switch (question.Kind) {
    case QuestionKind::Open:
        return ScoreOpen(question, answer);
    case QuestionKind::Closed:
        return ScoreExact(question, answer);
    case QuestionKind::Feedback:
        return ScoreSteps(question, answer);
    // Choice and matching end up here; a slide has already returned, since it never has a
    // checkable key.
    default:
        return ScoreGroups(question, answer);
    }
}

int ScoreRegion(const TQuestion& question, const PictureRegion& region)
{
    if (!HasCheckableKey(question))
        return UncheckedScore;
    return ScoreIfAnyLine(question, FullScore,
                          [&](const QString& line) { return PictureRegion::Parse(line) == region; });
}

QStringList FeedbackFor(const TQuestion& question, const QString& answer, bool withHints)
{
    const TSolution solution(question);
    const QStringList& steps = solution.Steps;
    const QStringList& feedback = solution.Hints;
    QStringList hints;
    // The first feedback line belongs to no step, so the hints are shifted by one: an answer equal
    // to steps[1] brings feedback[2].
    for (int step = 0; step + 1 < feedback.size() && step < steps.size(); ++step) {
        if (Equals(steps[step], answer))
            hints << feedback[step + 1];
    }
    const bool solved = solution.HasFinalAnswer() && Equals(steps.last(), answer);
    // The first line is the fallback for an answer that is neither the solution nor a step with a
    // hint.
    if (solution.HasFinalAnswer() && !solved && hints.isEmpty())
        hints << feedback.first();

    QStringList lines = withHints ? hints : QStringList();
    // Added even when hints are switched off.
    if (solved)
        lines << u"Верно"_s;
    return lines;
}

} // namespace player
