/*
 * Registers the checks that follow a game load: hangars are rebuilt first, then leaders are
 * checked.
 */
#include "units/UnitEditorServices.h"

#include "data/CGameUnits.h"
#include "data/GameLinks.h"
#include "data/CarrierHangars.h"
#include "units/LeaderCheck.h"

void RunUnitChecksAfterLoad()
{
    RebuildAllHangars();
    CheckUnitLeaders();
}

void InstallUnitEditor()
{
    InstallGameLoadChecks(RunUnitChecksAfterLoad);
}
