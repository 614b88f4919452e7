#include "player/rules/Offers.h"

#include "player/rules/Scoring.h"

#include <algorithm>
#include <tuple>

namespace player {
namespace {

bool ParsePictureRegions(const QStringList& lines, Side side, std::vector<THotSpot>& spots)
{
    for (int row = 0; row < lines.size() && row < MaxHotSpots; ++row) {
        if (lines[row].isEmpty())
            continue;
        const auto region = PictureRegion::Parse(lines[row]);
        if (!region)
            return false;
        if (std::ssize(spots) < MaxHotSpots)
            spots.push_back({.Region = *region, .Item = {side, row}});
    }
    return true;
}

std::optional<std::vector<THotSpot>> RegionsOf(const TQuestion& question)
{
    if (!UsesWrongLines(question.Kind))
        return std::nullopt;
    const bool closed = question.Kind == QuestionKind::Closed;
    std::vector<THotSpot> spots;
    if (ParsePictureRegions(closed ? question.CorrectLines : ItemTexts(question, Side::Left), Side::Left, spots) &&
        ParsePictureRegions(closed ? question.WrongLines : ItemTexts(question, Side::Right), Side::Right, spots))
        return spots;
    return std::nullopt;
}

} // namespace

QStringList ItemTexts(const TQuestion& question, Side side)
{
    if (side == Side::Left)
        return HasKeyLines(question.Kind) ? question.WrongLines : QStringList();
    return question.Kind == QuestionKind::Matching ? question.FeedbackLines : QStringList();
}

QStringList ShuffledAnswers(const TQuestion& question, bool withNotKnow, QRandomGenerator& random)
{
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
    if (std::erase_if(*spots, [](const THotSpot& spot) { return spot.Place.isEmpty(); }) > 0 && spots->empty())
        return std::nullopt;
    std::ranges::sort(*spots, {}, [](const THotSpot& spot) {
        return std::tuple(spot.Place.top(), spot.Place.left(), spot.Place.bottom(), spot.Place.right());
    });
    return spots;
}

} // namespace player
