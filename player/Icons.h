// The icons that no Qt style has.
#pragma once

#include <QIcon>

namespace player {

enum class Icon { Program, Print, Cut, Copy, Paste, Calculator, Hint, Help, Clock };

QIcon DrawIcon(Icon icon);

} // namespace player
