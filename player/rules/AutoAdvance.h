// Forward-only navigation: the student's choice, which a chain of linked questions overrides while it lasts.
#pragma once

#include "player/rules/PlayerSettings.h"

namespace player {

class TAutoAdvance
{
public:
    explicit TAutoAdvance(TPlayerSettings& settings) : Settings(settings) {}

    bool IsOn() const { return On; }
    bool IsForced() const { return LinkedRun; }
    void Switch(bool on) { On = on; }

    // For each question that is shown; returns whether that has switched auto-advance on. The student's choice waits
    // in the settings meanwhile. It comes back after a single link, and a longer chain ends with auto-advance off.
    bool Follow(bool linked);

private:
    TPlayerSettings& Settings;
    bool On = false;
    bool LinkedRun = false;
};

} // namespace player
