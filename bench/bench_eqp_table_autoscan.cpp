// Pairing two 4,000-item equipment files automatically (names and the 17 compared fields),
// beside a bare loop that compares the 17 fields of every candidate pair once.
#include "data/EFile.h"
#include "equipment/EqpTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 4000;

// Items of a few dozen kinds (class, target, air, country) whose fields take few values, so that
// many candidates score in the range the scan searches; the second file is the first with some
// fields and names changed, as a revised file would be.
void Fill(EFile& f, unsigned seed, bool revised)
{
    f.SetSize(kItems);
    std::mt19937 rng(seed);
    std::mt19937 same(1234);
    for (int i = 0; i < kItems; ++i) {
        SEqp& e = f.entries[i];
        e.ECode = static_cast<uint16_t>(i);
        e.Class = static_cast<uint8_t>(1 + same() % 12);
        e.Target = static_cast<uint8_t>(same() % 4);
        e.Air = static_cast<uint8_t>(e.Class >= 9);
        e.Country = static_cast<uint8_t>(same() % 8);
        uint8_t* bytes[] = {&e.SA,   &e.HA,   &e.AA,       &e.NA,       &e.GD,  &e.AD,
                            &e.CD,   &e.Ini,  &e.Range,    &e.Spot,     &e.RDM, &e.MovRange,
                            &e.Fuel, &e.Ammo, &e.BombCode, &e.MovMethod};
        for (uint8_t* b : bytes)
            *b = static_cast<uint8_t>(same() % 4);
        e.TransportFlags = static_cast<uint16_t>(same() % 2);
        if (revised)
            for (int k = 0; k < 3; ++k)
                *bytes[rng() % 16] = static_cast<uint8_t>(rng() % 4);
        std::string name = "Panzer " + std::to_string(i) + (revised && rng() % 3 == 0 ? " @PAM" : "");
        e.SetName(name.c_str());
        e.LinkCode = -1;
    }
}

struct Files {
    EFile one{0};
    Files() { Fill(one, 1, false); }
};

void BM_EqpTableAutoScan(benchmark::State& state)
{
    Files files;
    CEqpTableData tbl(files.one);
    tbl.Open();
    Fill(tbl.file2, 2, true);
    tbl.count2 = kItems;
    size_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tbl.RemoveAll();
        state.ResumeTiming();
        tbl.AutoScan();
        pairs = tbl.table.size();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_EqpTableAutoScan)->Unit(benchmark::kMillisecond);

// The physical floor: every pair of items tested as candidates and, when they are, the 17
// fields compared once.
void BM_BareCandidateCompare(benchmark::State& state)
{
    Files files;
    EFile two(0);
    Fill(two, 2, true);
    for (auto _ : state) {
        long sum = 0;
        for (int a = 1; a < kItems; ++a) {
            const SEqp& ea = files.one.entries[a];
            for (int b = 0; b < kItems; ++b) {
                const SEqp& eb = two.entries[b];
                if (EqpScanCandidate(ea, eb))
                    sum += EqpSimilarity(ea, eb);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareCandidateCompare)->Unit(benchmark::kMillisecond);

// The same comparisons with the candidates of each source found beforehand (outside the timing):
// only the 17 fields of every candidate pair, once.
void BM_BareCandidatePairsOnly(benchmark::State& state)
{
    Files files;
    EFile two(0);
    Fill(two, 2, true);
    std::vector<std::vector<int>> candidates(kItems);
    for (int a = 1; a < kItems; ++a)
        for (int b = 0; b < kItems; ++b)
            if (EqpScanCandidate(files.one.entries[a], two.entries[b]))
                candidates[static_cast<size_t>(a)].push_back(b);
    for (auto _ : state) {
        long sum = 0;
        for (int a = 1; a < kItems; ++a)
            for (int b : candidates[static_cast<size_t>(a)])
                sum += EqpSimilarity(files.one.entries[a], two.entries[b]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareCandidatePairsOnly)->Unit(benchmark::kMillisecond);

} // namespace
