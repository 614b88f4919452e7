#include "composer/rules/KeyStripping.h"

#include "bank/Layouts.h"

#include <algorithm>

namespace composer {
namespace {

// The steps stay, for the hints that they bring; the final answer goes.
void RemoveFinalAnswer(TQuestion& question)
{
    const auto removeLastStep = [&question] {
        QStringList steps = TSolution(question).Steps;
        if (!steps.isEmpty())
            steps.removeLast();
        question.CorrectLines = steps;
    };
    removeLastStep();
    // With a hint for each step left, the player would take the last of them for the final answer. The steps are
    // counted as the player counts them: a blank step that now ends the list is none.
    if (TSolution(question).HasFinalAnswer())
        removeLastStep();
}

// Correct and wrong answers become one list, in an order that tells nothing, which the player answers as it would
// have answered the two. It makes spots of the regions in the first lines only: the regions that it takes from the two
// lists come first, and no other answer joins them there.
void MergeAnswers(TQuestion& question, QRandomGenerator& random)
{
    const auto regions = PictureAnswers(question);
    QStringList offered;
    for (const TRegionLine& region : regions.value_or(std::vector<TRegionLine>())) {
        QString& line = (region.List == 0 ? question.CorrectLines : question.WrongLines)[region.Line];
        offered << std::exchange(line, {});
    }
    QStringList others = question.CorrectLines + std::exchange(question.WrongLines, {});
    others.removeIf(IsBlank);
    std::shuffle(offered.begin(), offered.end(), random);
    std::shuffle(others.begin(), others.end(), random);

    if (regions && !others.isEmpty()) {
        while (offered.size() < MaxHotSpots)
            offered << QString();
    }
    // Answers other than regions keep the question off its picture.
    const auto isText = [](const QString& line) { return !PictureRegion::Parse(line); };
    const auto text = std::ranges::find_if(others, isText);
    if (!regions && text != others.end() && text - others.begin() >= MaxHotSpots)
        std::swap(*text, others[random.bounded(MaxHotSpots)]);
    question.CorrectLines = offered + others;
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
        MergeAnswers(question, random);
        break;
    case QuestionKind::Feedback:
        RemoveFinalAnswer(question);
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
