// The campaign tools that walk every scenario of a campaign of 40 scenarios of 300 units: the
// campaign-specific e-file's Calculate (each scenario read whole, every unit's codes collected)
// beside reading the same files raw, and the global changes to the scenarios (each read, changed
// and written back through a temporary file) beside reading and rewriting the same bytes raw.
#include "bench/BenchGameFolder.h"
#include "campaign/CCamGlobalScnData.h"
#include "campaign/CCampExportData.h"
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

constexpr int kEntries = 40;
constexpr int kItems = 60;

struct Tree : BenchGameFolder {
    std::unique_ptr<FileCAM> cam = std::make_unique<FileCAM>();

    Tree()
    {
        theFileEQP.SetSize(kItems);
        for (int i = 0; i < kItems; ++i) {
            SEqp* e = theFileEQP.GetEqpAt(i);
            e->ECode = static_cast<uint16_t>(i);
            e->Class = static_cast<uint8_t>(i % 24);
            e->Country = static_cast<uint8_t>(3 + i % 2);
            std::snprintf(e->Denomination, sizeof e->Denomination, "Item %d", i);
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
        s->unitCount = 300;
        for (int i = 1; i <= 300; ++i) {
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

void BM_CampaignEFileCalculate(benchmark::State& state)
{
    Tree& t = TheTree();
    CCampExportData d(*t.cam, theFileEQP);
    d.OnInitDialog(theSettings.EFileFolder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Calculate());
        benchmark::DoNotOptimize(d.scan.items);
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_CampaignEFileCalculate)->Unit(benchmark::kMillisecond);

// The physical baseline: the campaign's scenario files read whole.
void BM_ReadScenariosRaw(benchmark::State& state)
{
    TheTree().ReadRaw(state);
}
BENCHMARK(BM_ReadScenariosRaw)->Unit(benchmark::kMillisecond);

void BM_GlobalScenarioChanges(benchmark::State& state)
{
    Tree& t = TheTree();
    CCamGlobalScnData d(*t.cam);
    d.airRange = "3";
    d.airTp[0] = "+1";
    CBenchBatchWriter batch(CampSlotScenarioFiles(*t.cam));
    for (auto _ : state) {
        int sum = 0;
        for (int slot = 0; slot < t.cam->EntryCount(); ++slot)
            sum += d.ChangeScenario(batch, slot);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_GlobalScenarioChanges)->Unit(benchmark::kMillisecond);

// The physical baseline: each file read whole and written back through a temporary file that
// replaces it, as a safe save does.
void BM_ReadWriteScenariosRaw(benchmark::State& state)
{
    TheTree().ReadWriteRaw(state);
}
BENCHMARK(BM_ReadWriteScenariosRaw)->Unit(benchmark::kMillisecond);

} // namespace
