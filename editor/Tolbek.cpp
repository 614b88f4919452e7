// The library Tolbek, the question-bank editor: its exports. Each opens a modal window and returns when it closes.
#include "desktop/Application.h"
#include "desktop/EntryPoint.h"
#include "editor/Facspec.h"
#include "editor/Group.h"
#include "editor/Specpred.h"
#include "editor/UnView.h"
#include "editor/Unnewbil.h"
#include "editor/Unnewprd.h"
#include "editor/Unnewtem.h"

// The exit procedure. Every call releases all that it made, so nothing is left to do.
KAVNOR_EXPORT void WEP() {}
KAVNOR_ORDINAL(1, WEP);

KAVNOR_EXPORT void RUNSPECPRED()
{
    RunEntryPoint(editor::RunSpecPred);
}
KAVNOR_ORDINAL(2, RUNSPECPRED);

KAVNOR_EXPORT void RUNNEWTEM()
{
    RunEntryPoint(editor::RunNewTem);
}
KAVNOR_ORDINAL(3, RUNNEWTEM);

KAVNOR_EXPORT void RUNNEWPRED()
{
    RunEntryPoint(editor::RunNewPred);
}
KAVNOR_ORDINAL(4, RUNNEWPRED);

KAVNOR_EXPORT void RUNGROUP()
{
    RunEntryPoint(editor::RunGroup);
}
KAVNOR_ORDINAL(5, RUNGROUP);

KAVNOR_EXPORT void RUNFACSPEC()
{
    RunEntryPoint(editor::RunFacSpec);
}
KAVNOR_ORDINAL(6, RUNFACSPEC);

KAVNOR_EXPORT void RUNVIEW()
{
    RunEntryPoint([](TLibraryContext& context) { editor::RunView(context); });
}
KAVNOR_ORDINAL(7, RUNVIEW);

KAVNOR_EXPORT void RUNNEWBILET()
{
    RunEntryPoint(editor::RunNewBilet);
}
KAVNOR_ORDINAL(8, RUNNEWBILET);
