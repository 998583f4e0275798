// The equipment usage flagging over a folder of 200 scenarios (each file read once and only its
// unit codes taken out and counted), beside reading the same files raw.
#include "bench/BenchGameFolder.h"
#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/FileEQP.h"
#include "equipment/EqpUsage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times CEqpUsage::FlagFolder over generated scenarios against reading the same files raw. A
// single static Tree writes them when first asked for, and both benchmarks take their input from
// it. The global item table is sized there too, so the tree must exist before a CEqpUsage is made
// from that table.
constexpr int kScenarios = 200;
constexpr int kUnits = 300;
constexpr int kItems = 2000;

struct Tree : BenchGameFolder {
    Tree()
    {
        theFileEQP.SetSize(kItems);
        auto s = std::make_unique<CScenFile>();
        s->UseOwnUnits();
        s->version = 27;
        s->kind = 2;
        s->player[0].country = 3;
        s->player[1].country = 4;
        s->player[1].side = 1;
        s->startMonth = 6;
        s->startYear = 40;
        s->m_Rows = 40;
        s->m_Cols = 45;
        s->title = "A scenario";
        s->unitCount = kUnits;
        for (int i = 0; i < kScenarios; ++i) {
            // Units are numbered from 1, so slot 0 is left alone and the last one filled is
            // units[300].
            for (int u = 1; u <= kUnits; ++u) {
                CUnit& unit = s->units[u];
                unit.Clear();
                unit.unitNumber = static_cast<uint16_t>(u);
                // Scenario 2, unit 3 gives 14 + 39 = 53. As 13 and 2000 share no factor, the 300
                // units of one scenario have 300 different codes.
                unit.eqpCode = static_cast<uint16_t>((i * 7 + u * 13) % kItems);
                // Every third unit has a transport: unit 3 gets 15, unit 4 gets 0.
                unit.transportCode = static_cast<uint16_t>(u % 3 ? 0 : (u * 5) % kItems);
                // Stays within the 45 columns and 40 rows; the pair would first repeat after 360
                // units, so no two share a hex.
                unit.x = static_cast<int16_t>(u % 45);
                unit.y = static_cast<int16_t>(u % 40);
            }
            AddScenario(*s, "s" + std::to_string(i));
        }
    }
};

Tree& TheTree()
{
    static Tree t;
    return t;
}

void BM_FlagUsedInFolder(benchmark::State& state)
{
    Tree& t = TheTree();
    const CString folder = (t.root + "/SCENARIO/").c_str();
    CEqpUsage usage(theFileEQP);
    for (auto _ : state) {
        // Drops the flags of the previous pass, so each iteration starts from the same state.
        usage.Clear();
        benchmark::DoNotOptimize(usage.FlagFolder(folder));
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_FlagUsedInFolder)->Unit(benchmark::kMillisecond);

// The physical baseline: the same scenario files read whole.
void BM_ReadScenariosRaw(benchmark::State& state)
{
    TheTree().ReadRaw(state);
}
BENCHMARK(BM_ReadScenariosRaw)->Unit(benchmark::kMillisecond);

} // namespace
