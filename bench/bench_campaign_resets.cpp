// The campaign view's resets over a campaign of 100 scenarios of 300 units: fuel and ammunition
// set from the equipment file (every scenario read, changed and written back through a
// temporary file), and the leader removal's pass over scenarios that have nothing to remove
// (every scenario read and scanned, none written), beside reading the same files raw and
// reading and rewriting them raw.
#include "bench/BenchGameFolder.h"
#include "campaign/CampaignResets.h"
#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/CampSlotScenario.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEntries = 100;
constexpr int kItems = 60;
constexpr int kUnits = 300;

struct Tree : BenchGameFolder {
    std::unique_ptr<FileCAM> cam = std::make_unique<FileCAM>();
    // The passes run so far: the files hold the values of the last one, so the next always
    // differs from them, whichever run of the benchmark it belongs to.
    int fuelPasses = 0;
    int ammoPasses = 0;

    Tree()
    {
        theFileEQP.SetSize(kItems);
        for (int i = 0; i < kItems; ++i) {
            SEqp* e = theFileEQP.GetEqpAt(i);
            e->ECode = static_cast<uint16_t>(i);
            e->Fuel = static_cast<uint8_t>(i % 4 == 0 ? 0 : 40 + i);
            e->Ammo = static_cast<uint8_t>(i % 5 == 0 ? 0 : 5 + i % 20);
        }
        auto s = std::make_unique<CScenFile>();
        s->UseOwnUnits();
        s->version = 27;
        s->kind = 2;
        s->player[0].country = 3;
        s->player[1].country = 4;
        s->player[1].side = 1;
        s->CountPlayers();
        s->m_Rows = 40;
        s->m_Cols = 45;
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 45; ++c)
                s->GetCellRC(r, c).terrain = static_cast<uint8_t>((r * 7 + c) % 19);
        s->unitCount = kUnits;
        for (int i = 1; i <= kUnits; ++i) {
            CUnit& u = s->units[i];
            u.Clear();
            u.unitNumber = static_cast<uint16_t>(i);
            u.eqpCode = static_cast<uint16_t>(1 + i % (kItems - 1));
            u.appearanceCode = u.eqpCode;
            u.nameIndex = u.eqpCode;
            u.transportCode = static_cast<uint16_t>(i % 3 == 0 ? 7 : 0);
            u.player = static_cast<uint8_t>(i % 2);
            u.x = static_cast<int16_t>(i % 45);
            u.y = static_cast<int16_t>(i % 40);
            u.strength = 10;
            u.fuel = 1;
            u.ammo = 1;
            u.flagsB = kUnitB_Valid;
        }
        s->title = "A scenario of the campaign";
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "s" + std::to_string(i);
            AddScenario(*s, name);
            std::strcpy(cam->scenario[i].name, name.c_str());
        }
        SaveCampaign(*cam, kEntries); // ends the run when the fixture could not be written
    }
};

Tree& TheTree()
{
    static Tree t;
    return t;
}

// Each pass moves every item's value by one, up and down in turn, so that the units using them
// change and every scenario is written on every pass.
void Nudge(bool fuel, int pass)
{
    const int step = pass % 2 ? -1 : 1;
    for (int i = 0; i < kItems; ++i) {
        SEqp* e = theFileEQP.GetEqpAt(i);
        uint8_t& v = fuel ? e->Fuel : e->Ammo;
        if (v)
            v = static_cast<uint8_t>(v + step);
    }
}

void RunReset(benchmark::State& state, CampReset kind)
{
    Tree& t = TheTree();
    const bool fuel = kind == CampReset::Fuel;
    int& pass = fuel ? t.fuelPasses : t.ammoPasses;
    int changed = 0;
    int notSaved = 0;
    CBenchBatchWriter batch(CampSlotScenarioFiles(*t.cam));
    for (auto _ : state) {
        Nudge(fuel, pass++);
        const CampResetResult r = ResetCampaignScenarios(batch, *t.cam, kind, theFileEQP);
        changed = r.changed;
        notSaved = static_cast<int>(r.notSaved.size());
        benchmark::DoNotOptimize(changed);
    }
    state.counters["scenarios_written"] = changed;
    state.counters["not_saved"] = notSaved;
    state.SetBytesProcessed(state.iterations() * t.bytes);
}

void BM_CampaignFuelReset(benchmark::State& state)
{
    RunReset(state, CampReset::Fuel);
}
BENCHMARK(BM_CampaignFuelReset)->Unit(benchmark::kMillisecond);

void BM_CampaignAmmoReset(benchmark::State& state)
{
    RunReset(state, CampReset::Ammo);
}
BENCHMARK(BM_CampaignAmmoReset)->Unit(benchmark::kMillisecond);

// No unit has a leader: each scenario is read and scanned, none written.
void BM_CampaignLeaderRemovalNothingToDo(benchmark::State& state)
{
    Tree& t = TheTree();
    int changed = 0;
    CBenchBatchWriter batch(CampSlotScenarioFiles(*t.cam));
    for (auto _ : state) {
        changed = ResetCampaignScenarios(batch, *t.cam, CampReset::Leaders, theFileEQP).changed;
        benchmark::DoNotOptimize(changed);
    }
    state.counters["scenarios_written"] = changed;
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_CampaignLeaderRemovalNothingToDo)->Unit(benchmark::kMillisecond);

// The physical baseline of a pass that writes nothing: the campaign's scenario files read whole.
void BM_ReadScenariosRaw(benchmark::State& state)
{
    TheTree().ReadRaw(state);
}
BENCHMARK(BM_ReadScenariosRaw)->Unit(benchmark::kMillisecond);

// The physical baseline of the resets: each file read whole and written back through a
// temporary file that replaces it, as a safe save does.
void BM_ReadWriteScenariosRaw(benchmark::State& state)
{
    TheTree().ReadWriteRaw(state);
}
BENCHMARK(BM_ReadWriteScenariosRaw)->Unit(benchmark::kMillisecond);

} // namespace
