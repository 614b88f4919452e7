// What a program, or one call of a library, hands to its windows.
#pragma once

#include "bank/Bank.h"
#include "bank/MainSettings.h"
#include "desktop/Dialogs.h"
#include "desktop/Guard.h"
#include "storage/Clock.h"

#include <QRandomGenerator>

struct TContext
{
    TContext(TDialogs& dialogs, const TClock& clock, quint32 seed) : Dialogs(dialogs), Clock(clock), Random(seed) {}

    TDialogs& Dialogs;
    const TClock& Clock;
    QRandomGenerator Random;
    TGuard Guard{Dialogs};
};

// The editor's and the composer's windows also share the settings and the bank that these name.
struct TLibraryContext : TContext
{
    using TContext::TContext;

    TMainSettings Settings;
    TBank Bank{Settings.BasePath()};
};
