// One visit to a question: the answer field, the marks, the countdown, and what of them goes into the return file.
#pragma once

#include "bank/ReturnFile.h"
#include "player/rules/Countdown.h"
#include "player/rules/Offers.h"

#include <functional>
#include <set>

namespace player {

enum class Verdict {
    None,     // nothing to say, and the student stays
    Accepted, // nothing to say, and the student moves on
    Right,
    Wrong
};

enum class GroupOutcome { NothingMarked, Added, TooLong };

// A call that changes the answer has stored it when it returns. If storing fails it throws, and the answer is not
// confirmed. A confirmed answer is still checked anew, but its row never changes again.
class TAttempt
{
public:
    using TStore = std::function<void(const TAnswer&)>;
    static constexpr int MaxGroupsLength = 240;

    // `store` is empty when the return file has no row for the question.
    TAttempt(TQuestion question, TAnswer stored, TCountdown countdown, TStore store);

    // The student sees the question from now on: its time starts to run, and a slide is scored.
    void Begin();

    const TQuestion& Question() const { return Asked; }
    const TCountdown& Countdown() const { return Time; }
    const QString& Text() const { return Field; }
    bool IsConfirmed() const { return Confirmed; }
    // Whether the latest check gave the full score.
    bool IsRight() const;
    // Nothing is taken any more: the time has run out, or there is no kind or no row to take it.
    bool IsLocked() const;
    // Answered on an earlier visit, with no key to try another answer against.
    bool IsSealed() const { return Sealed; }

    // A typed text, or the picked row of a closed question. The empty text stores nothing.
    void SetText(const QString& text);
    void PickRegion(const PictureRegion& region);

    // Choice and matching. The marks start as the first group of the stored answer.
    bool IsMarked(TItem item) const { return Marks.contains(item); }
    void Toggle(TItem item);
    // Turns the marks into one more group of the answer.
    GroupOutcome AddGroup();
    // Empties the field and the marks; the row keeps its answer until the next group is added.
    void Clear();

    Verdict Commit();

private:
    void Check(const QString& text, int score);
    void StoreField();
    void Keep(const TAnswer& answer);
    Verdict Judge() const;
    void MarkFirstGroup();
    QList<int> MarkedRows(Side side) const;

    TQuestion Asked;
    TAnswer Stored;
    TCountdown Time;
    TStore Store;
    QString Field;
    int LastScore;
    bool Confirmed;
    bool Sealed;
    std::set<TItem> Marks;
};

} // namespace player
