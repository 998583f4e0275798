// Filling the equipment view's list from 4,000 items with every filter switched on (each item
// walks all the tests and is listed), beside a plain pass over the same record bytes.
#include "data/FileEQP.h"
#include "equipment/EqpViewData.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// Times filling the equipment view's list with many filters on, against summing the raw records
// once. BuildFile() gives all items the same filtered values, chosen to pass every test, so no
// item leaves the filter chain early. Both benchmarks work on the global table and count its full
// record size as bytes, which makes the rates comparable.
constexpr int kItems = 4000;

void BuildFile()
{
    // Filled once per process, whichever benchmark comes first.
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
        e.MovMethod = 3; // Leg: ground transportable
        e.MonthAvail = 9;
        e.YearAvail = 39;
        e.MonthExpired = 5;
        e.YearExpired = 45;
        e.Fronts = 1;
        e.Factions = 2;
        e.TransportFlags = kTrAirborne;
        e.SetSpecial(kSpRecon, TRUE);
        std::memcpy(e.DefIcon, "RIF", 3);
    }
}

void BM_EqpViewListAllFilters(benchmark::State& state)
{
    BuildFile();
    CEqpViewData view(theFileEQP);
    SEqpViewFilters& f = view.f;
    f.countryList = f.classList = f.validCountry = TRUE;
    f.countries = {1};
    f.classes = {1};
    // This is one above the items' Country of 1, as movement 4 is one above their MovMethod of 3,
    // while cls equals their Class.
    f.country = 2;
    f.cls = 1;
    f.movement = 4;
    f.canBuy = TRUE;
    f.orgTransport = TRUE;
    // The items run from 1939-09 to 1945-05, so they fall inside both date ranges and are
    // available at 1941-06.
    f.availFrom = "1939-01";
    f.availTo = "1940-12";
    f.expireFrom = "1945-01";
    f.expireTo = "1945-12";
    f.availAt = "1941-06";
    f.fronts = 1;
    f.factions = 2;
    f.airborne = TRUE;
    f.bySortKey = TRUE;
    f.sortKind = 1;
    f.sortKey = "RIFLES"; // as the sort keys are: upper case
    f.special = 2 + kSpRecon;
    f.nameSearch = "rif";
    view.current = 2000;
    for (auto _ : state) {
        view.FillList();
        benchmark::DoNotOptimize(view.lines.data());
    }
    // Shows 4000 when every item got through; a lower figure means a filter turned some away and
    // the timing covers less work.
    state.counters["listed"] = static_cast<double>(view.lines.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * kItems * int64_t(sizeof(SEqp)));
}
BENCHMARK(BM_EqpViewListAllFilters)->Unit(benchmark::kMicrosecond);

// The same 4,000 records' bytes read once each.
void BM_EqpRecordPass(benchmark::State& state)
{
    BuildFile();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int i = 0; i < kItems; ++i) {
            // Whole 8-byte words; if the record size is not a multiple of 8, the last few bytes
            // are not summed.
            uint64_t w[sizeof(SEqp) / 8];
            // Copying avoids reading the record through a pointer of another type.
            std::memcpy(w, &theFileEQP.entries[i], sizeof w);
            for (uint64_t x : w)
                sum += x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kItems * int64_t(sizeof(SEqp)));
}
BENCHMARK(BM_EqpRecordPass)->Unit(benchmark::kMicrosecond);

} // namespace
