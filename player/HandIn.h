// Offering and saving the copy of the return file that the student hands in.
#pragma once

#include "desktop/Dialogs.h"
#include "player/rules/OpenTest.h"

namespace player {

Reply OfferCopy(TDialogs& dialogs, const TOpenTest& test, Buttons buttons);

// Asks for a directory and copies the return file there, under its own name. Returns false, having said so, only if
// the copy has failed.
bool SaveCopy(TDialogs& dialogs, const TOpenTest& test);

} // namespace player
