// The movement, fire and sight ranges of one selected unit on a full 110 x 121 map with 1,600
// deployed units, beside the one memory fill of the grid that every computation starts with.
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "analysis/MoveGrid.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

CUnit* SetUpGame()
{
    static bool done = false;
    if (!done) {
        done = true;
        for (auto& t : theSettings.MoveCost)
            for (auto& m : t)
                for (auto& g : m)
                    g = 2;
        theFileEQP.SetSize(3);
        SEqp& inf = theFileEQP.entries[1];
        inf.Class = 1;
        inf.MovMethod = 3;
        inf.MovRange = 40; // a long walk over most of the map
        inf.Range = 3;
        inf.Spot = 4;
        SEqp& truck = theFileEQP.entries[2];
        truck.Class = 9;
        truck.MovMethod = 1;
        truck.MovRange = 60;
        theGame.Reset();
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        theGame.player[1].side = 1;
        theGame.m_Rows = 110;
        theGame.m_Cols = 121;
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c) {
                SHex& h = theGame.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>((r * 7 + c * 3) % 17);
                if (c % 9 == 0)
                    h.roadSides = 0x11;
            }
        for (int i = 1; i <= 1600; ++i) {
            CUnit& u = theGame.units[i];
            u.Clear();
            u.unitNumber = static_cast<uint16_t>(i);
            u.eqpCode = u.appearanceCode = 1;
            u.transportCode = 2;
            u.side = u.player = static_cast<uint8_t>(i % 2);
            u.strength = 10;
            u.deploy = kDeployDeployed;
            // Spread over the map, leaving room around the middle.
            u.x = static_cast<int16_t>((i * 37) % 121);
            u.y = static_cast<int16_t>((i * 53) % 110);
            u.CacheEqp();
        }
        theGame.unitCount = 1600;
        CUnit& me = theGame.units[1];
        me.x = 60;
        me.y = 55;
        me.side = me.player = 0;
    }
    return &theGame.units[1];
}

void BM_CalcUnitMoveRange(benchmark::State& state)
{
    CUnit* unit = SetUpGame();
    for (auto _ : state) {
        theMoveUnit = nullptr;
        CalcUnitMoveRange(unit, TRUE);
        benchmark::DoNotOptimize(theMoveGrid[0].flags);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof(theMoveGrid)));
}
BENCHMARK(BM_CalcUnitMoveRange)->Unit(benchmark::kMicrosecond);

// The physical floor: one fill of the grid's bytes.
void BM_MoveGridFill(benchmark::State& state)
{
    for (auto _ : state) {
        std::memset(static_cast<void*>(theMoveGrid), 0, sizeof(theMoveGrid));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof(theMoveGrid)));
}
BENCHMARK(BM_MoveGridFill)->Unit(benchmark::kMicrosecond);

} // namespace
