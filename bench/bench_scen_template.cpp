// The scenario defaults file: writing and reading its 823 bytes against a copy of the same bytes,
// and the victory-hex and unit summary of the victory dialog over a full grid and 1,600 units
// against a plain pass over the same cells.
#include "data/CScenFile.h"
#include "scenario/CDlgVictoryConditionsEx.h"
#include "scenario/ScenTemplate.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

CScenFile& Game()
{
    static std::unique_ptr<CScenFile> g = [] {
        auto s = std::make_unique<CScenFile>();
        s->UseOwnUnits();
        s->startDay = 1;
        s->startMonth = 6;
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c) {
                SHex& h = s->GetCellRC(r, c);
                h.owner = static_cast<uint8_t>(1 + (r + c) % 4);
                h.victory = static_cast<uint16_t>((r * c) % 7 == 0 ? 0x11 : 0);
            }
        s->unitCount = kMaxUnits;
        for (int i = 1; i <= kMaxUnits; ++i) {
            s->units[i].side = static_cast<uint8_t>(i % 3);
            s->units[i].flagsB = kUnitB_Valid;
        }
        return s;
    }();
    return *g;
}

void BM_XdefWrite(benchmark::State& state)
{
    CScenFile& g = Game();
    for (auto _ : state) {
        CByteWriter out;
        WriteScenTemplate(g, out);
        benchmark::DoNotOptimize(out.Data().data());
    }
    state.SetBytesProcessed(state.iterations() * kXdefSize);
}
BENCHMARK(BM_XdefWrite);

void BM_XdefRead(benchmark::State& state)
{
    CScenFile& g = Game();
    CByteWriter out;
    WriteScenTemplate(g, out);
    const std::vector<uint8_t> bytes = out.Data();
    DlgScnTemplateOptions opt{1, 1, 1, 1, 1, 1};
    CString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadScenTemplate(g, bytes, opt, "b.xdef", error));
    state.SetBytesProcessed(state.iterations() * kXdefSize);
}
BENCHMARK(BM_XdefRead);

// Baseline: the same 823 bytes copied.
void BM_XdefCopyBaseline(benchmark::State& state)
{
    std::vector<uint8_t> src(kXdefSize, 7), dst(kXdefSize);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kXdefSize);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kXdefSize);
}
BENCHMARK(BM_XdefCopyBaseline);

void BM_VictorySummary(benchmark::State& state)
{
    CScenFile& g = Game();
    for (auto _ : state) {
        CDlgVictoryConditionsEx d;
        d.LoadFromGame(g);
        d.OnInitDialog(g);
        benchmark::DoNotOptimize(d.vhTotal);
    }
}
BENCHMARK(BM_VictorySummary);

// Baseline: one pass over the same cells and unit records, summing a byte of each.
void BM_VictorySummaryBaseline(benchmark::State& state)
{
    CScenFile& g = Game();
    for (auto _ : state) {
        unsigned sum = 0;
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c)
                sum += g.GetCellRC(r, c).owner;
        for (int i = 1; i <= g.unitCount; ++i)
            sum += g.units[i].side;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_VictorySummaryBaseline);

} // namespace
