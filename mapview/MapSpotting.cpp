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
