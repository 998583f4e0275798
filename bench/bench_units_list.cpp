// Filling the units view's list from 1,600 units with every filter switched on, beside a plain
// pass over the same unit record bytes.
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SUnitFilter.h"
#include "units/CUnitsViewData.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// Fills the global equipment file and game once, then times the units view's list filling and a
// raw read of the same records. Both benchmarks call BuildGame, whose guard makes the second call
// return at once, so they share one set of units. The unit fields set here and the filter values
// set on the view belong together: changing one side alone can drop units from the list.
void BuildGame()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    theFileEQP.SetSize(3);
    for (int code = 1; code < 3; ++code) {
        SEqp& e = theFileEQP.entries[code];
        e.ECode = static_cast<uint16_t>(code);
        e.Class = 1;
        e.MovMethod = 3;
        e.SetName(code == 1 ? "Rifles" : "Mortars");
    }
    theGame.Reset();
    theGame.units = theUnitArray;
    theGame.loaded = 1;
    theGame.saveType = kSaveScenario;
    theGame.player[0].country = 1;
    theGame.m_Rows = 110;
    theGame.m_Cols = 121;
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c)
            theGame.GetCellRC(r, c).hexFlags = 0x000F;
    for (int i = 1; i <= kMaxUnits; ++i) {
        CUnit& u = theGame.units[i];
        // Clear comes first because flagsA is only added to below, not assigned.
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(i);
        u.eqpCode = static_cast<uint16_t>(1 + i % 2);
        u.appearanceCode = u.eqpCode;
        u.country = 0;
        u.x = static_cast<int16_t>(i % 121);
        u.y = static_cast<int16_t>(i % 110);
        u.strength = 10;
        u.deploy = kDeployDeployed;
        // Every switch of the filter row passes, so each unit walks every test and is listed.
        u.flagsB = kUnitB_Valid | kUnitB_Anchored;
        u.flagsA |= kUnitA_MustSurvive;
        u.aiFlags = kUnitAI_Fearless | kUnitAI_SupplyOnZoc;
        u.aiHoldTurn = 1;
        u.turnPrestige = 1;
        u.attach1 = 1;
        u.aiFollowUnit = 1;
        u.leader = 1;
        u.aiStance = 1;
        // Has to follow the eqpCode assignment and the filling of theFileEQP above, the two things
        // an equipment lookup depends on.
        u.CacheEqp();
        if (i % 4 == 0)
            theGame.AddUnitName(CString(("Unit " + std::to_string(i)).c_str()), &u);
    }
    theGame.unitCount = kMaxUnits;
    // Read after the loop, which names every fourth unit: 4, 8 and so on up to the last.
    theGame.nameCount = static_cast<uint16_t>(theGame.unitNames.size());
}

void BM_UnitsListAllFilters(benchmark::State& state)
{
    BuildGame();
    CUnitsViewData view(theGame);
    view.onlyCore = view.onlyLeaders = view.onlyMsu = view.depot = view.fearless = view.anchored = 1;
    view.holding = view.turnPrestigeFilter = view.onlyAttach = view.ohSet = 1;
    view.filterPlayer = 1;
    // Stance and movement filters are one above the values on the records: 2 for aiStance 1, and 4
    // for MovMethod 3.
    view.filterStance = 2;
    view.filterMove = 4;
    view.nameSearch = "r";
    view.sortFilter = 1;
    view.sortFilterText = "P1";
    view.valueMode = 1;
    view.currentUnit = 800;
    // This filter is a global outside the view, so settings left in it would otherwise carry into
    // the run.
    UnitsViewFilter.Reset();
    for (auto _ : state) {
        view.FillList(FALSE);
        benchmark::DoNotOptimize(view.lines.data());
    }
    // Shows how many lines the last fill produced, so units lost to a filter show up beside the
    // time.
    state.counters["listed"] = static_cast<double>(view.lines.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * kMaxUnits * kUnitImageSize);
}
BENCHMARK(BM_UnitsListAllFilters)->Unit(benchmark::kMicrosecond);

// The same 1,600 records' bytes read once each.
void BM_UnitsRecordPass(benchmark::State& state)
{
    BuildGame();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int i = 1; i <= kMaxUnits; ++i) {
            const auto* b = reinterpret_cast<const uint8_t*>(&theGame.units[i]);
            // Copying into words avoids alignment and aliasing trouble. The division rounds down,
            // so a tail shorter than 8 bytes would not be read.
            uint64_t w[kUnitImageSize / 8];
            std::memcpy(w, b, sizeof w);
            for (uint64_t x : w)
                sum += x;
        }
        // Keeps the sum alive; otherwise the compiler could drop the reads being timed.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kMaxUnits * kUnitImageSize);
}
BENCHMARK(BM_UnitsRecordPass)->Unit(benchmark::kMicrosecond);

} // namespace
