// The time limit of the question on display. It is read off the clock, so a late or missed tick gives no time back.
#pragma once

#include "storage/Clock.h"

#include <optional>

namespace player {

// The seconds that a question has left once its time has run out; 0 would mean that it has no limit.
inline constexpr int ExpiredTime = 1;

class TCountdown
{
public:
    // `spent` is the part of a second that earlier visits have used up.
    TCountdown(const TClock& clock, int seconds, std::chrono::milliseconds spent = {});

    void Start();
    void Stop();
    bool IsRunning() const { return Since.has_value(); }

    // 0 without a limit; otherwise never less than ExpiredTime.
    int RemainingTime() const;
    // Whether it is time to leave the question. One that had expired before may be looked at for a second.
    bool RanOut() const;
    // How long ago it ran out.
    std::chrono::milliseconds Overdue() const { return Spent() - Limit; }
    // Whether it had run out before this visit.
    bool WasExpired() const { return Limit.count() == ExpiredTime; }

    // How much of the current second has gone.
    std::chrono::milliseconds Fraction() const;

private:
    std::chrono::milliseconds Spent() const;

    const TClock& Clock;
    std::chrono::seconds Limit;
    std::chrono::milliseconds SpentBefore;
    std::optional<std::chrono::steady_clock::time_point> Since;
};

} // namespace player
