// The font of the question text and the lists, as "Kavnor.ini" keeps it.
#pragma once

#include "player/rules/PlayerSettings.h"

#include <QFont>

namespace player {

QFont LoadTextFont(const TPlayerSettings& settings);
void SaveTextFont(TPlayerSettings& settings, const QFont& font);

} // namespace player
