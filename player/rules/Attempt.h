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
    Wrong,
    // The marks could not be added, and nothing is confirmed.
    HalfPair,
    TooLong
};

enum class GroupOutcome { NothingMarked, Added, TooLong };

// The ways in which a student changes an answer.
enum class Input {
    Typing, // into the answer field
    Row,    // a row of the closed list
    Mark,   // an option or item of the choice panel
    Spot    // a region of the picture
};

// A call that changes the answer has stored it when it returns, Draft apart. If storing fails it throws, and the answer
// is not confirmed. A confirmed answer is still checked anew where there is a key, but its row never changes again.
class TAttempt
{
public:
    using TStore = std::function<void(const TAnswer&)>;

    // `store` is empty when the return file has no row for the question. `workDone` is as the visit begins.
    TAttempt(TQuestion question, TAnswer stored, TCountdown countdown, TStore store, bool workDone);

    // The student sees the question from now on: its time starts to run, and a slide is scored.
    void Begin();
    // A dialog that is not about the question costs it no time. Returns whether the time was running; only time held
    // so runs on again.
    bool HoldTime()
    {
        const bool running = Time.IsRunning();
        Time.Stop();
        Held = Held || running;
        return running;
    }
    void ResumeTime()
    {
        if (std::exchange(Held, false))
            Time.Start();
    }
    // Locks the question if its time has run out. That is not left to the clock alone, because keys that were pressed
    // in time may still be on their way.
    void CheckTime() { Expired = Expired || Time.RanOut(); }

    const TQuestion& Question() const { return Asked; }
    const TCountdown& Countdown() const { return Time; }
    const QString& Text() const { return Field; }
    bool IsConfirmed() const { return Confirmed; }
    // Whether the latest check gave the full score.
    bool IsRight() const;
    // Nothing is taken any more: the time has run out, or there is no kind or no row to take it.
    bool IsLocked() const;
    // The answer is final, and there is no key to try another one against.
    bool IsSealed() const;
    // Whether the question takes a text or a region.
    bool CanAnswer() const { return !IsLocked() && !IsSealed(); }
    // Whether it takes a row or a mark; these also end once the work is done.
    bool CanPick() const { return CanAnswer() && !WorkDone; }
    // Whether the answer may still change in this way. What takes nothing can still be read: a lock stops marking,
    // not reading.
    bool Takes(Input input) const;

    // A typed text, or the picked row of a closed question. The empty text stores nothing.
    void SetText(const QString& text);
    // The same, but several changes in a row are stored at once, by Save or Commit.
    void Draft(const QString& text);
    void Save() { Keep(Given); }
    void PickRegion(const PictureRegion& region);

    // Choice and matching. The marks start as the first group of the stored answer.
    bool IsMarked(TItem item) const { return Marks.contains(item); }
    bool IsMarked(const THotSpot& spot) const;
    void Toggle(TItem item);
    // A spot that stands in both lists marks in the first until that has a mark, and then in the second.
    TItem ItemOf(const THotSpot& spot) const;
    // Turns the marks into one more group of the answer.
    GroupOutcome AddGroup();
    // Empties the field and the marks; the row keeps its answer until the next group is added.
    void Clear();

    // Confirms the answer, with the marks that were made on this visit and not yet added.
    Verdict Commit();

private:
    void Check(const QString& text, int score);
    void Keep(const TAnswer& answer);
    Verdict Judge() const;
    void MarkFirstGroup();
    QList<int> MarkedRows(Side side) const;

    TQuestion Asked;
    TAnswer Stored;
    TAnswer Given; // what the row is to hold
    TCountdown Time;
    TStore Store;
    QString Field;
    int LastScore;
    bool Confirmed;
    bool Expired;
    bool WorkDone;
    std::set<TItem> Marks;
    bool MarksChanged = false;
    bool Held = false;
};

} // namespace player
