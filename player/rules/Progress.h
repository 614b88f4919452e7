// How far the student has come, and the results. Kept in memory, so that no step costs more in a long test.
#pragma once

#include "bank/Question.h"
#include "bank/ReturnFile.h"

#include <vector>

namespace player {

enum class Grade { Unknown, Right, Wrong };

struct TResult
{
    QString Answer;
    QString Key;
    QString Subject;
    QString Topic;
    Grade Mark = Grade::Unknown;
};

// One entry for each question that has a row in the return file.
class TProgress
{
public:
    void Add(const TQuestion& question, const TAnswer& answer);
    void SetAnswer(int position, const TAnswer& answer);
    void SetSeconds(int position, int seconds);

    int Count() const { return static_cast<int>(Entries.size()); }
    // Every row has an answer or a score, or its question can no longer be answered.
    bool WorkDone() const { return !Entries.empty() && Unanswered == 0; }
    // No question will take another answer when it is next shown.
    bool AllFinal() const { return Changeable == 0; }

    TResult Result(int position, bool withKey) const;

private:
    struct TEntry
    {
        TResult Line;
        bool HasOwnCaption; // a slide or a learning frame is named in place of its answer
        bool IsAnswerable;
        int Seconds;
        TAnswer Answer;
    };

    void Tally(const TEntry& entry, int sign);

    std::vector<TEntry> Entries;
    int Unanswered = 0;
    int Changeable = 0;
};

} // namespace player
