/*
 * Measures a question's time as SpentBefore plus whatever has passed since Start, so pauses cost
 * nothing.
 */
#include "player/rules/Countdown.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace player {

// Without a limit, or with one that had already expired, the earlier fraction is dropped.
TCountdown::TCountdown(const TClock& clock, int seconds, std::chrono::milliseconds spent)
    : Clock(clock), Limit(std::max(seconds, 0)), SpentBefore(seconds > ExpiredTime ? spent : 0ms)
{}

void TCountdown::Start()
{
    if (Limit > 0s && !Since)
        Since = Clock.Steady();
}

void TCountdown::Stop()
{
    SpentBefore = Spent();
    Since.reset();
}

int TCountdown::RemainingTime() const
{
    // Whole seconds are subtracted: with a limit of 10 s and 3.4 s spent, 7 remain.
    return Limit == 0s ? 0 : static_cast<int>(std::max<qint64>(Limit.count() - Spent() / 1s, ExpiredTime));
}

bool TCountdown::RanOut() const
{
    return Limit > 0s && Spent() >= Limit;
}

std::chrono::milliseconds TCountdown::Fraction() const
{
    return Spent() % 1s;
}

std::chrono::milliseconds TCountdown::Spent() const
{
    return Since ? SpentBefore + std::chrono::floor<std::chrono::milliseconds>(Clock.Steady() - *Since) : SpentBefore;
}

} // namespace player
