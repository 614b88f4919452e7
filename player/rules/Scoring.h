// What an answer is worth, for every kind of question. Texts are compared whole and letter case counts.
#pragma once

#include "bank/Question.h"

namespace player {

inline constexpr int FullScore = 100;
inline constexpr int PartialScore = 50;
inline constexpr int UncheckedScore = 1; // stored, but only the teacher has the key
inline constexpr int ZeroScore = 0;

// The extra row of a closed question's list.
inline constexpr QStringView NotKnowAnswer = u"Не знаю";

// False where the composer's control mode has removed or hidden the key.
bool HasCheckableKey(const TQuestion& question);

// A blank key line matches nothing.
int ScoreAnswer(const TQuestion& question, const QString& answer);
// For a click on the picture of a closed question, whichever separators the key's line uses.
int ScoreRegion(const TQuestion& question, const PictureRegion& region);

// The lines that this answer adds to the log of a question with feedback.
QStringList FeedbackFor(const TQuestion& question, const QString& answer, bool withHints);

} // namespace player
