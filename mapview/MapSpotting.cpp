#include "mapview/MapSpotting.h"

#include "data/FileGAM.h"
#include "data/SUnitFilter.h"
#include "analysis/MoveGrid.h"
#include "mapview/CMapViewData.h"

void MarkSpottedHexes(const CMapViewData& v)
{
    FileGAM& g = v.Game();
    if (!g.loaded || !g.units)
        return;
    EnterDeployedUnits();
    const SUnitFilter& f = v.Filter();
    for (int n = 1; n <= g.unitCount; ++n) {
        CUnit& u = g.units[n];
        // Only units the map shows on a hex see: not a killed or retreated one, nor a record not
        // in use, nor one inside a carrier (the carrier sees for it).
        if (!CMapViewData::StandsOnMap(u) || u.carrierLink != 0)
            continue;
        if (u.player > 3 || !v.playersShown[u.player])
            continue;
        if (!f.Match(n))
            continue;
        if (f.deploy == kFilterReinforcements && v.reinfTurnFilter > 0 && u.reinfTurn != v.reinfTurnFilter)
            continue;
        MarkSpotRange(&u);
    }
    MarkOwnedHexSpotting();
}
