// Reading the older game's files from memory: a scenario of 1,600 units, a campaign saved
// game, an equipment file of 4,000 records and a campaign, each beside a copy of the same
// bytes (what the record coding costs over touching the data once).
#include "data/CGame.h"
#include "data/FileGAM.h"
#include "data/Pg2Formats.h"
#include "tests/support/Pg2Fixtures.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>

namespace pg2 = tktest::pg2;

namespace {

// Fills the maximum number of units with repeating values: equipment codes 1 to 50, never 0, and
// alternating players. Unit 100 gets code 1, x = 10, y = 20, player 0. Positions repeat every 360
// units, so several units share a hex.
std::vector<pg2::Unit> ManyUnits()
{
    std::vector<pg2::Unit> units(kMaxUnits);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i].eqp = static_cast<uint16_t>(1 + i % 50);
        units[i].x = static_cast<int16_t>(i % 45);
        units[i].y = static_cast<int16_t>(i % 40);
        units[i].player = static_cast<uint8_t>(i % 2);
    }
    return units;
}

// Encoded once on first use and then shared, so the read and copy benchmarks handle the same bytes
// and neither times the encoding.
const pg2::Bytes& Scn()
{
    static const pg2::Bytes b = pg2::ScnBytes(ManyUnits());
    return b;
}

const pg2::Bytes& Csv()
{
    static const pg2::Bytes b = pg2::SavBytes(ManyUnits(), 200, 100, true);
    return b;
}

const pg2::Bytes& Eqp()
{
    // The lambda runs once, when the static is initialised, and appends the records one after
    // another with codes 0 to 3999.
    static const pg2::Bytes b = [] {
        pg2::Bytes out;
        for (int i = 0; i < 4000; ++i) {
            pg2::EqpRec r;
            r.code = static_cast<uint16_t>(i);
            r.cls = static_cast<uint8_t>(i % 18);
            // One slot of set is written per record, with only the low byte of i: record 257 puts
            // 1 into slot 1.
            r.set[i % 4] = static_cast<uint8_t>(i);
            // The product is unsigned and wraps modulo 2^32, which spreads varied bit patterns
            // over the records: i = 2 gives 1013904226.
            r.special = static_cast<uint32_t>(i * 2654435761u);
            pg2::Append(out, pg2::EqpRecordBytes(r));
        }
        return out;
    }();
    return b;
}

// The baseline shared by the copy benchmarks. The target is allocated before the loop, and
// ClobberMemory makes the compiler treat the copied bytes as observed, so the copy cannot be
// dropped.
void Copy(benchmark::State& state, const pg2::Bytes& bytes)
{
    std::vector<uint8_t> dst(bytes.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_Pg2ScnRead(benchmark::State& state)
{
    const pg2::Bytes& bytes = Scn();
    // Installed before the first read, outside the timing.
    InstallPg2ScenarioReader(&Pg2ScenarioReader());
    auto g = std::make_unique<CGame>();
    g->quiet = 1;
    g->UseOwnUnits();
    for (auto _ : state) {
        // The bytes come from memory and the path is only a label here. A new reader per pass
        // starts again at the first byte.
        CByteReader in(bytes, "/nonexistent/SCENARIO/bench.scn");
        // The same game object is read into repeatedly, so the count check also catches a pass
        // that adds to the units of the previous one instead of replacing them.
        if (!g->ReadXscnSections(in, "/nonexistent/SCENARIO/bench.scn", FALSE) || g->unitCount != kMaxUnits)
            state.SkipWithError("the scenario did not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Pg2ScnRead)->Unit(benchmark::kMicrosecond);

void BM_Pg2ScnCopy(benchmark::State& state)
{
    Copy(state, Scn());
}
BENCHMARK(BM_Pg2ScnCopy)->Unit(benchmark::kMicrosecond);

void BM_Pg2SaveBody(benchmark::State& state)
{
    const pg2::Bytes& bytes = Csv();
    auto g = std::make_unique<FileGAM>();
    // Set before the body is read, since this benchmark enters at the body and sets the save type
    // itself.
    g->saveType = kSaveCsv;
    std::vector<CString> names;
    for (auto _ : state) {
        CByteReader in(bytes, "bench.csv");
        benchmark::DoNotOptimize(g->ReadPg2SaveBody(in, names));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Pg2SaveBody)->Unit(benchmark::kMicrosecond);

void BM_Pg2SaveCopy(benchmark::State& state)
{
    Copy(state, Csv());
}
BENCHMARK(BM_Pg2SaveCopy)->Unit(benchmark::kMicrosecond);

void BM_Pg2EqpRecords(benchmark::State& state)
{
    const pg2::Bytes& bytes = Eqp();
    // Must equal the number of records Eqp() builds, because the loop below reads one record per
    // entry from a single advancing reader.
    std::vector<SEqp> entries(4000);
    for (auto _ : state) {
        CByteReader in(bytes, "bench.eqp");
        for (SEqp& e : entries)
            ReadPg2EqpRecord(in, e);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Pg2EqpRecords)->Unit(benchmark::kMicrosecond);

void BM_Pg2EqpCopy(benchmark::State& state)
{
    Copy(state, Eqp());
}
BENCHMARK(BM_Pg2EqpCopy)->Unit(benchmark::kMicrosecond);

void BM_Pg2Campaign(benchmark::State& state)
{
    static const pg2::Bytes bytes = pg2::CamBytes(50);
    auto cam = std::make_unique<SCamfile>();
    for (auto _ : state) {
        CByteReader in(bytes, "/nonexistent/bench.cam");
        ReadPg2Campaign(in, *cam, "/nonexistent/bench.cam");
        benchmark::DoNotOptimize(cam.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Pg2Campaign)->Unit(benchmark::kMicrosecond);

void BM_Pg2CampaignCopy(benchmark::State& state)
{
    // The temporary lives until Copy returns, and it is built before the timed loop starts.
    Copy(state, pg2::CamBytes(50));
}
BENCHMARK(BM_Pg2CampaignCopy)->Unit(benchmark::kMicrosecond);

} // namespace
