// The custom purchase list: "Reset to default items" over an equipment file of 4,000 entries,
// beside a plain pass over the same entries' bytes; reading a .buy4 list of 4,000 lines beside
// reading the same file's bytes raw.
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "scenario/CAiBuy.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Measures the throughput of resetting a CAiBuy list and of reading one from disk, each beside a
// baseline that reports the same byte count, so the rates compare directly. FillEquipment puts
// made-up items and a start date into the globals theFileEQP and theGame, and ListFile writes one
// list file and remembers its path. Both fixtures are prepared before the timed loops and then
// reused, so the benchmarks can run in any order or alone.
constexpr int kEntries = 4000;

void FillEquipment()
{
    // The entry count doubles as the "already filled" mark, so a later call leaves both the items
    // and the theGame fields below untouched.
    if (theFileEQP.count == kEntries)
        return;
    theFileEQP.SetSize(kEntries);
    // Index 0 gets no values here. Item 1, for example, gets class 2, country 2, cost 1 and
    // availability from month 2 of year 36.
    for (int c = 1; c < kEntries; ++c) {
        SEqp& e = theFileEQP.entries[c];
        e.SetName(("Item " + std::to_string(c)).c_str());
        e.Class = static_cast<uint8_t>(1 + c % 23);
        e.Country = static_cast<uint8_t>(1 + c % 3);
        e.Cost = static_cast<uint16_t>(c % 50);
        e.YearAvail = static_cast<uint8_t>(35 + c % 10);
        e.MonthAvail = static_cast<uint8_t>(1 + c % 12);
        e.YearExpired = 50;
        e.MonthExpired = 12;
        e.Fronts = 1u << (c % 4);
    }
    theGame.loaded = 1;
    // Availability years run from 35 to 44, so this start has items on both sides of it.
    theGame.startYear = 42;
    theGame.startMonth = 6;
    theGame.player[0].country = 1;
    theGame.player[0].allies[0] = 2;
    theGame.frontsMask[0] = 3;
}

void BM_ResetToDefaultItems(benchmark::State& state)
{
    FillEquipment();
    CAiBuy buy;
    buy.defined[0] = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(buy.ResetToDefaultItems(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kEntries * sizeof(SEqp)));
}
BENCHMARK(BM_ResetToDefaultItems);

// Baseline: one pass over the same entries' bytes.
void BM_PlainPassOverEntries(benchmark::State& state)
{
    FillEquipment();
    const auto* bytes = reinterpret_cast<const unsigned char*>(theFileEQP.entries);
    const size_t size = kEntries * sizeof(SEqp);
    for (auto _ : state) {
        unsigned sum = 0;
        for (size_t i = 0; i < size; ++i)
            sum += bytes[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_PlainPassOverEntries);

std::string ListFile()
{
    static std::string path;
    if (!path.empty())
        return path;
    FillEquipment();
    path = (std::filesystem::temp_directory_path() / "tk_bench_list.buy4").string();
    // Binary mode writes each \r\n unchanged and empties a list left by an earlier run.
    FILE* fp = std::fopen(path.c_str(), "wb");
    std::fputs("'---\r\n$buy_refit=60 \r\n#0\r\n", fp);
    for (int c = 1; c < kEntries; ++c)
        std::fprintf(fp, "%4d  '  Item %d  [INF  Ctry1]  Cost: %d\r\n", c, c, c % 600);
    std::fclose(fp);
    return path;
}

void BM_ReadBuyFile(benchmark::State& state)
{
    const std::string path = ListFile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        // A new object per iteration keeps earlier lines out of the next read; its construction is
        // timed too.
        CAiBuy buy;
        benchmark::DoNotOptimize(buy.ReadBuyFile(CString(path.c_str()), -1));
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadBuyFile);

// Baseline: the same file's bytes read raw.
void BM_ReadBuyFileRaw(benchmark::State& state)
{
    const std::string path = ListFile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    std::vector<char> buffer(static_cast<size_t>(size));
    for (auto _ : state) {
        FILE* fp = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), fp));
        std::fclose(fp);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadBuyFileRaw);

} // namespace
