// The time as the rules see it, so that tests can turn it by hand.
#pragma once

#include <QDateTime>
#include <chrono>

class TClock
{
public:
    virtual ~TClock() = default;

    // The local date and time.
    virtual QDateTime Now() const { return QDateTime::currentDateTime(); }

    // For measuring spans: it only goes forward, whatever is done to the computer's date.
    virtual std::chrono::steady_clock::time_point Steady() const { return std::chrono::steady_clock::now(); }
};
