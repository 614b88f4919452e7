/*
 * Builds what the student can pick from: list texts, shuffled answers, or spots on the picture.
 * Spots start as regions in list order, are then placed within the picture, merged for matching
 * questions, and sorted last.
 */
#include "player/rules/Offers.h"

#include "player/rules/Scoring.h"

#include <algorithm>
#include <tuple>

namespace player {
namespace {

std::optional<std::vector<THotSpot>> RegionsOf(const TQuestion& question)
{
    const auto regions = PictureAnswers(question);
    if (!regions)
        return std::nullopt;
    std::vector<THotSpot> spots;
    // The cast relies on Side::Left being 0 and Side::Right being 1.
    for (const TRegionLine& line : *regions)
        spots.push_back({.Region = line.Region, .Item = {static_cast<Side>(line.List), line.Line}});
    return spots;
}

// The spots of the first list come first, so each spot of the second can find its partner among those before it.
std::vector<THotSpot> MergedPlaces(const std::vector<THotSpot>& spots)
{
    std::vector<THotSpot> merged;
    for (const THotSpot& spot : spots) {
        const auto first = std::ranges::find_if(merged, [&](const THotSpot& other) {
            // A spot takes one partner at most; a second item of the right list in the same place
            // gets a spot of its own.
            return other.Item.List == Side::Left && !other.Partner && other.Place == spot.Place;
        });
        if (spot.Item.List == Side::Right && first != merged.end())
            first->Partner = spot.Item;
        else
            merged.push_back(spot);
    }
    return merged;
}

} // namespace

QStringList ItemTexts(const TQuestion& question, Side side)
{
    if (side == Side::Left)
        return HasKeyLines(question.Kind) ? question.WrongLines : QStringList();
    // The second list of a matching question is kept in its feedback lines.
    return question.Kind == QuestionKind::Matching ? question.FeedbackLines : QStringList();
}

QStringList ShuffledAnswers(const TQuestion& question, bool withNotKnow, QRandomGenerator& random)
{
    // The correct lines are joined on at the end, so without the shuffle their position would tell
    // the key. The extra answer is appended after it, to stay last.
    QStringList answers = question.WrongLines + question.CorrectLines;
    answers.removeIf(IsBlank);
    std::shuffle(answers.begin(), answers.end(), random);
    if (withNotKnow && !question.Difficulty.IsLearningFrame())
        answers << NotKnowAnswer.toString();
    return answers;
}

bool IsPictAns(const TQuestion& question)
{
    return RegionsOf(question).has_value();
}

std::optional<std::vector<THotSpot>> HotSpotsOf(const TQuestion& question, QSize picture)
{
    auto spots = RegionsOf(question);
    if (!spots || picture.isEmpty())
        return std::nullopt;
    for (THotSpot& spot : *spots)
        spot.Place = spot.Region.Within(picture);
    // If the regions all miss the picture, only a list can take the answer.
    std::erase_if(*spots, [](const THotSpot& spot) { return spot.Place.isEmpty(); });
    if (spots->empty())
        return std::nullopt;
    // Merging must come before the sort, which mixes the two lists and would break the order that
    // MergedPlaces relies on.
    if (question.Kind == QuestionKind::Matching)
        spots = MergedPlaces(*spots);
    std::ranges::sort(*spots, {}, [](const THotSpot& spot) {
        return std::tuple(spot.Place.top(), spot.Place.left(), spot.Place.bottom(), spot.Place.right());
    });
    return spots;
}

} // namespace player
