// The prestige report of a campaign of 40 scenarios (each scenario read whole, its turn
// prestige summed and its 110 x 121 hex grid weighed), beside reading the same scenario files
// raw.
#include "bench/BenchGameFolder.h"
#include "campaign/CampPrestigeReport.h"
#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 40;

struct Tree : BenchGameFolder {
    std::unique_ptr<FileCAM> cam = std::make_unique<FileCAM>();

    Tree()
    {
        // A full-size map, owned half by each side, with victory and supply hexes and ports,
        // and 300 units.
        auto s = std::make_unique<CScenFile>();
        s->UseOwnUnits();
        s->version = 27;
        s->kind = 2;
        s->player[0].country = 3;
        s->player[1].country = 4;
        s->player[1].side = 1;
        s->CountPlayers();
        s->baseHexPrestige = 20;
        s->victoryTurns[1] = 12;
        s->victoryTurns[2] = 16;
        s->victoryTurns[3] = 20;
        for (int t = 0; t < 40; ++t)
            s->player[0].turnPrestige[t] = static_cast<uint16_t>(100 + t);
        s->m_Rows = 110;
        s->m_Cols = 121;
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c) {
                SHex& h = s->GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>((r * 7 + c) % 19);
                h.owner = static_cast<uint8_t>(c < 60 ? 1 : 2);
                if ((r + c) % 23 == 0)
                    h.victory = 0x0011;
                if ((r * c) % 31 == 0)
                    h.victory |= 0x0200;
                h.hexFlags = static_cast<uint16_t>(((r + c) % 4) << 9);
            }
        s->unitCount = 300;
        for (int i = 1; i <= 300; ++i) {
            CUnit& u = s->units[i];
            u.Clear();
            u.unitNumber = static_cast<uint16_t>(i);
            u.eqpCode = static_cast<uint16_t>(1 + i % 50);
            u.player = static_cast<uint8_t>(i % 2);
            u.x = static_cast<int16_t>(i % 121);
            u.y = static_cast<int16_t>(i % 110);
            u.strength = 10;
            u.flagsB = kUnitB_Valid;
        }
        s->title = "A scenario of the campaign";
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "s" + std::to_string(i);
            AddScenario(*s, name);
            SCamScenario& e = cam->scenario[i];
            std::strcpy(e.name, name.c_str());
            for (SCamBranch& b : e.branch)
                b.next = static_cast<uint16_t>((i + 1) % kEntries);
        }
        SaveCampaign(*cam, kEntries); // ends the run when the fixture could not be written
    }
};

Tree& TheTree()
{
    static Tree t;
    return t;
}

void BM_CampaignPrestigeReport(benchmark::State& state)
{
    Tree& t = TheTree();
    for (auto _ : state) {
        std::string text = CampaignPrestigeReportText(*t.cam);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_CampaignPrestigeReport);

// The physical baseline: the campaign's scenario files read whole.
void BM_ReadScenariosRaw(benchmark::State& state)
{
    TheTree().ReadRaw(state);
}
BENCHMARK(BM_ReadScenariosRaw);

} // namespace
