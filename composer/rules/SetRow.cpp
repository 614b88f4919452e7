/*
 * Decides whether a question suits a row's filter, and reads the facts on which that rests.
 * ScanFacts hands its visitor one TQuestionFacts for each table row, and QuestionMatches tests
 * such facts against a TRowFilter. Subject and topic are read too but not tested here, so callers
 * compare them on their own. No state is kept between calls.
 */
#include "composer/rules/SetRow.h"

#include "bank/Layouts.h"

#include <algorithm>

namespace composer {
namespace {

// Both ends count as inside. With low above high nothing passes.
bool Between(int low, int value, int high)
{
    return low <= value && value <= high;
}

// Knowledge and skill are bounded each on its own: 31 is not between 12 and 34.
bool DifficultyMatches(DifficultyCode code, const TRowFilter& filter)
{
    // A learning frame skips the range test: the Frame flag alone lets it in or keeps it out.
    if (code.IsLearningFrame())
        return filter.Frame;
    return Between(filter.DifficultyLow.Knowledge(), code.Knowledge(), filter.DifficultyHigh.Knowledge()) &&
           Between(filter.DifficultyLow.Skill(), code.Skill(), filter.DifficultyHigh.Skill());
}

} // namespace

bool TRowFilter::HasKinds() const
{
    return std::ranges::find(Kinds, true) != Kinds.end();
}

void ScanFacts(TTable& questions, const std::function<void(TQuestionFacts)>& visit)
{
    namespace Field = QuestionFields;
    // The numbers 0 to 7 are positions in the field list given to Scan below, so the two must
    // change together.
    const auto read = [&](const TRow& row) {
        visit({.Record = row.GetBookmark(),
               .Subject = row.Text(0),
               .Topic = row.Text(1),
               .Kind = static_cast<QuestionKind>(row.Integer(2)),
               .Difficulty = DifficultyCode::FromText(row.Text(3)),
               .Course = row.Integer(4),
               .Seconds = row.Integer(5),
               .ID = row.Integer(6),
               .IDNext = row.IsNull(7) ? NoLink : row.Integer(7)});
    };
    questions.Scan({Field::Subject, Field::Topic, Field::Kind, Field::Difficulty, Field::Course, Field::Seconds,
                    Field::ID, Field::IDNext},
                   read);
}

bool QuestionMatches(const TQuestionFacts& question, const TRowFilter& filter)
{
    // IsKnownKind has to come first, since the kind comes unchecked from the table and is then
    // used as an index into Kinds.
    return IsKnownKind(question.Kind) && filter.Kinds[static_cast<int>(question.Kind)] &&
           DifficultyMatches(question.Difficulty, filter) &&
           Between(filter.CourseLow, question.Course, filter.CourseHigh) &&
           Between(filter.TimeLow, question.Seconds, filter.TimeHigh);
}

} // namespace composer
