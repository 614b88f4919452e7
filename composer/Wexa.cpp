// The library Wexa, the test-set composer: its exports. Each opens the control window and returns when it closes.
#include "composer/Ctrlmain.h"
#include "desktop/Application.h"
#include "desktop/EntryPoint.h"
#include "storage/Text.h"

namespace {

// One length byte, then that many characters in code page 1251.
QString ReadArgument(const unsigned char* text)
{
    return text ? FromCp1251(QByteArrayView(text + 1, text[0])) : QString();
}

} // namespace

// The exit procedure. Every call releases all that it made, so nothing is left to do.
KAVNOR_EXPORT void WEP() {}
KAVNOR_ORDINAL(1, WEP);

KAVNOR_EXPORT void RUNCONTROL()
{
    RunEntryPoint([](TLibraryContext& context) { composer::RunControl(context, {}, {}); });
}
KAVNOR_ORDINAL(2, RUNCONTROL);

// Preselects a group and, in its sorted list, the students at the positions "0,3,4,".
KAVNOR_EXPORT void RUNCONTROLWITH(const unsigned char* group, const unsigned char* positions)
{
    RunEntryPoint(
        [&](TLibraryContext& context) { composer::RunControl(context, ReadArgument(group), ReadArgument(positions)); });
}
KAVNOR_ORDINAL(3, RUNCONTROLWITH);
