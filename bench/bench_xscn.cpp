// Reading and writing a scenario of the largest size the format allows (1,600 units, a full
// 110 x 121 map with names), beside reading and writing the same bytes raw.
#include "data/CScenFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Both the write benchmark and MaximalBytes fill their scenario here, so the size used for the
// throughput figure belongs to the same content that is timed.
void BuildMaximal(CScenFile& g)
{
    g.UseOwnUnits();
    g.kind = 2;
    g.player[0].country = 1;
    g.player[1].country = 2;
    g.player[1].side = 1;
    for (auto& p : g.player)
        p.defaultStrength = 10;
    g.CountPlayers();
    g.title = "Largest scenario";
    g.m_Rows = 110;
    g.m_Cols = 121;
    // Adds 399 names. The nameIndex formula below wraps at 400, so the two limits have to change
    // together.
    for (int n = 1; n < 400; ++n)
        g.CGameMap::AddName(CString(("Place " + std::to_string(n)).c_str()));
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c) {
            SHex& h = g.GetCellRC(r, c);
            // Terrain cycles through 1 to 18 and is never 0: at row 0, column 18 the remainder is
            // 0 and the value is 1 again.
            h.terrain = static_cast<uint8_t>(1 + (r + c) % 18);
            h.roadSides = static_cast<uint8_t>(r % 3 ? 0x12 : 0);
            h.owner = static_cast<uint8_t>(c < 60 ? 1 : 2);
            // Numbers the cells row by row and wraps at 400: row 3, column 37 is cell 400 and gets
            // index 0.
            h.nameIndex = static_cast<uint16_t>((r * 121 + c) % 400);
        }
    g.unitCount = kMaxUnits;
    // Units are filled from index 1 up to and including kMaxUnits, so index 0 is left alone.
    for (int i = 1; i <= kMaxUnits; ++i) {
        CUnit& u = g.units[i];
        u.unitNumber = static_cast<uint16_t>(i);
        u.eqpCode = static_cast<uint16_t>(i % 900 + 1);
        u.player = static_cast<uint8_t>(i % 2);
        // The x and y pairs repeat after 1210 units, the least common multiple of 121 and 110, so
        // units 1 and 1211 share a hex.
        u.x = static_cast<int16_t>(i % 121);
        u.y = static_cast<int16_t>(i % 110);
        u.strength = 10;
        u.deploy = kDeployDeployed;
        u.flagsB = kUnitB_Valid;
        if (i % 4 == 0)
            g.AddUnitName(CString(("Unit " + std::to_string(i)).c_str()), &u);
    }
}

const std::vector<uint8_t>& MaximalBytes()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<uint8_t> bytes = [] {
        CScenFile g;
        BuildMaximal(g);
        CByteWriter w;
        g.WriteXscnBody(w);
        return w.Data();
    }();
    return bytes;
}

void BM_WriteXscn(benchmark::State& state)
{
    CScenFile g;
    BuildMaximal(g);
    for (auto _ : state) {
        // A new writer each pass makes the buffer's growth part of the time, as in BM_RawWrite.
        CByteWriter w;
        g.WriteXscnBody(w);
        benchmark::DoNotOptimize(w.Data().data());
    }
    // Called after the timed loop, so building the bytes is not measured.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(MaximalBytes().size()));
}
BENCHMARK(BM_WriteXscn)->Unit(benchmark::kMillisecond);

void BM_ReadXscn(benchmark::State& state)
{
    const auto& bytes = MaximalBytes();
    // One scenario serves every pass, so each read after the first goes into an object that is
    // already filled.
    CScenFile g;
    for (auto _ : state) {
        CByteReader in(bytes, "max.xscn");
        if (!g.ReadXscnSections(in, "max.xscn", FALSE))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(g.unitCount);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadXscn)->Unit(benchmark::kMillisecond);

// The same bytes moved without any format: what reading and writing cost at the least.
void BM_RawWrite(benchmark::State& state)
{
    const auto& bytes = MaximalBytes();
    for (auto _ : state) {
        CByteWriter w;
        w.Bytes(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(w.Data().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state)
{
    const auto& bytes = MaximalBytes();
    // Allocated once outside the loop, which leaves only the reader and the copying in the time.
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        CByteReader in(bytes, "max.xscn");
        in.Bytes(copy.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

} // namespace
