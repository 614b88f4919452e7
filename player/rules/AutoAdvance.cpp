/*
 * Forces auto-advance on while linked questions follow one another, and settles it afterwards.
 */
#include "player/rules/AutoAdvance.h"

#include <utility>

namespace player {

bool TAutoAdvance::Follow(bool linked)
{
    const bool inChain = std::exchange(LinkedRun, linked);
    if (linked) {
        const bool chosen = std::exchange(On, true);
        // From the second link on, inChain makes this write false.
        Settings.Switch(Setting::AutoAdvance, chosen && !inChain);
    } else if (inChain) {
        On = Settings.Number(Setting::AutoAdvance) == 1;
    }
    return On && (linked || inChain);
}

} // namespace player
