// The prestige calculator over a whole 110 x 121 map, beside the work it cannot avoid: one plain
// pass over the same cells reading the bytes the calculator tests (owner, victory and hex flags,
// terrain, hex state).
#include "tests/data/ScenarioFixture.h"

#include "data/CGame.h"
#include "scenario/CPrestige.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace {

constexpr int kRows = 110;
constexpr int kCols = 121;

// A full map with every kind of hex the calculator counts: owners of both sides, victory and
// supply hexes, ports, airfields, laid airfields, prestige levels and no-prestige hexes.
const CGame& FullMap()
{
    static const std::unique_ptr<CGame> game = [] {
        auto g = std::make_unique<CGame>();
        tktest::BuildScenario(*g);
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                SHex& h = g->GetCellRC(r, c);
                const uint32_t v = next();
                h.owner = static_cast<uint8_t>(v % 5);
                h.terrain = static_cast<uint8_t>((v >> 3) % 40);
                h.victory = static_cast<uint16_t>((v >> 8) & 0x0F77);
                h.hexFlags = static_cast<uint16_t>((v >> 4) & 0x0E00);
                h.hexState = static_cast<uint16_t>((v >> 12) & 0x0003);
            }
        return g;
    }();
    return *game;
}

void BM_PrestigeCalculator(benchmark::State& state)
{
    const CGame& g = FullMap();
    for (auto _ : state) {
        SPresCalcResult r = EvaluatePrestige(g, 0, 120, 40);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_PrestigeCalculator);

// Baseline: the same cells, each tested field read once and folded into a sum.
void BM_PlainPassOverCells(benchmark::State& state)
{
    const CGame& g = FullMap();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const SHex& h = g.GetCellRC(r, c);
                sum += h.owner + h.terrain + h.victory + h.hexFlags + h.hexState;
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_PlainPassOverCells);

} // namespace
