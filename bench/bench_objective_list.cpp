// The AI page's objective-hex list on a full 110 x 121 map with 1,600 units (a quarter of the
// hexes worth listing, every unit aiming somewhere), beside a plain pass over the cell bytes.
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "units/UnitPageLists.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void BuildGame()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    theGame.Reset();
    theGame.units = theUnitArray;
    theGame.loaded = 1;
    theGame.m_Rows = 110;
    theGame.m_Cols = 121;
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c) {
            SHex& h = theGame.GetCellRC(r, c);
            h.terrain = uint8_t((r * 7 + c) % 4 == 0 ? 1 : (r + c) % 17);
            if ((r + c) % 29 == 0)
                h.victory = 0x0001;
        }
    for (int i = 1; i <= kMaxUnits; ++i) {
        CUnit& u = theGame.units[i];
        u.Clear();
        u.unitNumber = uint16_t(i);
        u.flagsB = kUnitB_Valid;
        u.deploy = kDeployDeployed;
        u.aiObjective = (i % 110) * 65536 + (i * 13) % 121;
    }
    theGame.unitCount = kMaxUnits;
}

class CCountItems final : public IItemList {
public:
    size_t lines = 0, bytes = 0;
    void ResetContent() override { lines = bytes = 0; }
    void AddItem(const CString& line, int) override
    {
        ++lines;
        bytes += size_t(line.GetLength());
    }
};

void BM_FillObjectiveHexList(benchmark::State& state)
{
    BuildGame();
    CCountItems items;
    for (auto _ : state) {
        FillObjectiveHexList(theGame, items, TRUE);
        benchmark::DoNotOptimize(items.lines);
    }
    state.counters["lines"] = double(items.lines);
}
BENCHMARK(BM_FillObjectiveHexList);

// The physical baseline: every cell's bytes and every unit's objective read once.
void BM_CellBytesPass(benchmark::State& state)
{
    BuildGame();
    for (auto _ : state) {
        unsigned sum = 0;
        for (int c = 0; c < 121; ++c)
            for (int r = 0; r < 110; ++r) {
                const SHex& h = theGame.GetCellRC(r, c);
                sum += h.terrain + h.victory + h.hexFlags + h.nameIndex;
            }
        for (int i = 1; i <= kMaxUnits; ++i)
            sum += unsigned(theGame.units[i].aiObjective);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 110 * 121 * int64_t(sizeof(SHex)));
}
BENCHMARK(BM_CellBytesPass);

} // namespace
