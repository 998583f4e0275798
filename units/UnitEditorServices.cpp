#include "units/UnitEditorServices.h"

#include "data/CGameUnits.h"
#include "data/GameLinks.h"
#include "units/CarrierHangars.h"
#include "units/LeaderCheck.h"

void RunUnitChecksAfterLoad()
{
    RebuildAllHangars();
    CheckUnitLeaders();
}

void InstallUnitEditor()
{
    InstallRebuildCarrierHangars([](int unit) { RebuildCarrierHangarsOf(*GetUnitsInUse(), unit); });
    InstallGameLoadChecks(RunUnitChecksAfterLoad);
}
