// Refilling the purchase dialog's equipment list from 4,000 items of the player's country (every
// item walks the class, date, country and fronts tests and is listed with its line), beside a
// plain pass over the same record bytes.
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "units/CUnitPurchaseData.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

constexpr int kItems = 4000;

void BuildFile()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    theFileEQP.texts.countryCount = 5;
    std::strcpy(theFileEQP.texts.countries[1], "Westland");
    theFileEQP.SetSize(kItems);
    for (int i = 0; i < kItems; ++i) {
        SEqp& e = theFileEQP.entries[i];
        e.ECode = static_cast<uint16_t>(i);
        e.SetName(("Rifles " + std::to_string(i)).c_str());
        e.Country = 1;
        e.Class = 1;
        e.MovMethod = 3;
        e.MonthAvail = 9;
        e.YearAvail = 39;
        e.MonthExpired = 5;
        e.YearExpired = 45;
    }
    theGame.units = theUnitArray;
    theGame.loaded = 1;
    theGame.player[0].country = 1;
    theGame.CountPlayers();
}

void BM_PurchaseListRefill(benchmark::State& state)
{
    BuildFile();
    CUnitPurchaseData d(theGame);
    d.Open(0, "1941-06");
    for (auto _ : state) {
        d.FillEquipmentList(2000);
        benchmark::DoNotOptimize(d.items.data());
    }
    state.counters["listed"] = static_cast<double>(d.items.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * kItems * int64_t(sizeof(SEqp)));
}
BENCHMARK(BM_PurchaseListRefill)->Unit(benchmark::kMicrosecond);

// The same 4,000 records' bytes read once each.
void BM_PurchaseRecordPass(benchmark::State& state)
{
    BuildFile();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int i = 0; i < kItems; ++i) {
            uint64_t w[sizeof(SEqp) / 8];
            std::memcpy(w, &theFileEQP.entries[i], sizeof w);
            for (uint64_t x : w)
                sum += x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kItems * int64_t(sizeof(SEqp)));
}
BENCHMARK(BM_PurchaseRecordPass)->Unit(benchmark::kMicrosecond);

} // namespace
