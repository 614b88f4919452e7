// What a question offers to pick from: the rows of its list, or the spots on its picture. Neither tells the key.
#pragma once

#include "bank/Question.h"

#include <QRandomGenerator>
#include <vector>

namespace player {

// A choice question has the left list only.
enum class Side { Left, Right };

// An option, or an item to match, by its line in the list.
struct TItem
{
    Side List = Side::Left;
    int Row = 0;

    auto operator<=>(const TItem&) const = default;
};

// The list of a choice or matching question; empty for the other kinds.
QStringList ItemTexts(const TQuestion& question, Side side);

// The answers of a closed question, every order as likely as any other. "Не знаю" comes last, but never in a learning
// frame.
QStringList ShuffledAnswers(const TQuestion& question, bool withNotKnow, QRandomGenerator& random);

struct THotSpot
{
    PictureRegion Region;
    QRect Place; // within the picture
    TItem Item;  // what a click marks in a choice or matching question
    // The item of the second list to match that lies in the same place, if any.
    std::optional<TItem> Partner;
};

// Whether every answer that the question lists is a region.
bool IsPictAns(const TQuestion& question);
// The spots from top to bottom and from left to right, or nothing when the question is not answered on its picture.
// Where a place stands in both lists to match, one spot serves both.
std::optional<std::vector<THotSpot>> HotSpotsOf(const TQuestion& question, QSize picture);

} // namespace player
