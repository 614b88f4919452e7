#include "composer/rules/KeyStripping.h"

#include "bank/Layouts.h"

#include <algorithm>

namespace composer {
namespace {

// The steps stay, for the hints that they bring; the final answer goes.
void RemoveFinalAnswer(QStringList& steps, qsizetype feedbackLines)
{
    while (!steps.isEmpty() && steps.takeLast().trimmed().isEmpty()) {
    }
    // With as many steps as feedback lines, the player would take the last step for the final answer.
    if (!steps.isEmpty() && steps.size() == feedbackLines)
        steps.removeLast();
}

} // namespace

void StripKey(TQuestion& question, QRandomGenerator& random)
{
    switch (question.Kind) {
    case QuestionKind::Open:
    case QuestionKind::Choice:
    case QuestionKind::Matching:
        question.CorrectLines.clear();
        break;
    case QuestionKind::Closed:
        question.CorrectLines += std::exchange(question.WrongLines, {});
        std::shuffle(question.CorrectLines.begin(), question.CorrectLines.end(), random);
        break;
    case QuestionKind::Feedback:
        RemoveFinalAnswer(question.CorrectLines, question.FeedbackLines.size());
        break;
    case QuestionKind::Slide:
        break;
    }
}

void StripKeys(TQuestionTable& file, QRandomGenerator& random)
{
    TTable& table = file.Table();
    Transact({&table}, [&] {
        if (file.KeysRemoved())
            return;
        for (int position = 0, count = file.Count(); position < count; ++position) {
            TQuestion question = file.Read(position, WithPicture::No);
            StripKey(question, random);
            table.Update({{QuestionFields::Correct, MemoValue(question.CorrectLines)},
                          {QuestionFields::Wrong, MemoValue(question.WrongLines)}});
        }
        file.MarkKeysRemoved();
    });
    // For a marked file too: whoever marked it may have been stopped before this.
    table.EraseFormerMemos();
}

} // namespace composer
