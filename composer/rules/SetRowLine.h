// A set row as a line of a saved set, such as "2;1;0,4;21,33,1;2,4;30,120;5;1;0,6;4;.": subject; topic; kinds;
// difficulty and frame; course; time; maximum count; links; and with linked subjects, their two lists.
#pragma once

#include "composer/rules/SetRow.h"

namespace composer {

QString SetRowLine(const TSetRow& row);

// The row has positions but no names yet. Throws TError when the line is malformed.
TSetRow ParseSetRowLine(QStringView line);

} // namespace composer
