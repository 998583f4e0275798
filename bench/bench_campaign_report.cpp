// The detailed report of a campaign of 100 scenarios (with its missing-files summary), beside
// reading the same scenario files raw.
#include "bench/BenchGameFolder.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/CampaignReports.h"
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

// Times the campaign report together with the file check, against a raw read of the scenario
// files. The Tree fixture adds one scenario under 100 names to the game folder, gives each name a
// campaign slot and saves the campaign last, once the slots are filled. It is built on first use
// and shared by both benchmarks.
constexpr int kEntries = 100;

struct Tree : BenchGameFolder {
    std::unique_ptr<FileCAM> cam = std::make_unique<FileCAM>();

    Tree()
    {
        Write(root + "/Fronts.txt", "3\n#West\n#East\n@Army\n");
        auto s = std::make_unique<CScenFile>();
        s->UseOwnUnits();
        s->version = 27;
        s->kind = 2;
        s->player[0].country = 3;
        s->player[1].country = 4;
        s->player[1].side = 1;
        s->startMonth = 6;
        s->startYear = 40;
        s->options1 = 0x0100;
        s->options3 = 0x0006;
        s->frontsMask[0] = 3;
        s->m_Rows = 40;
        s->m_Cols = 45;
        s->title = "A scenario of the campaign";
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "s" + std::to_string(i);
            AddScenario(*s, name);
            SCamScenario& e = cam->scenario[i];
            std::strcpy(e.name, name.c_str());
            // All slots share these names. Of the brief, music, video and intro named here, this
            // constructor writes only the brief.
            std::strcpy(e.text, "brief");
            std::strcpy(e.music, "theme");
            std::strcpy(e.outcome[0].video, "won");
            e.options = 0x0101;
            // Every branch leads to the following slot, and the modulo closes the ring: slot 99
            // gives (99 + 1) % 100 = 0, so no branch points past the last slot.
            for (SCamBranch& b : e.branch)
                b.next = static_cast<uint16_t>((i + 1) % kEntries);
        }
        Write(root + "/SCENARIO/brief.txt", "Brief\n");
        std::strcpy(cam->introName, "intro");
        SaveCampaign(*cam, kEntries); // ends the run when the fixture could not be written
    }
};

Tree& TheTree()
{
    static Tree t;
    return t;
}

void BM_CampaignReport(benchmark::State& state)
{
    Tree& t = TheTree();
    const CString logPath = (t.root + "/logs/report.log").c_str();
    for (auto _ : state) {
        // Opening and closing the log is part of the measured time. The path must be set before
        // Open, and both report steps write to the same log before it is closed.
        CFileLog log;
        log.SetPath(logPath, TRUE);
        log.Open();
        ReportCampaign(t.cam.get(), &log, 1);
        t.cam->CheckFiles(&log);
        log.Close(FALSE);
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
}
BENCHMARK(BM_CampaignReport);

// The physical baseline: the campaign's scenario files read whole.
void BM_ReadScenariosRaw(benchmark::State& state)
{
    TheTree().ReadRaw(state);
}
BENCHMARK(BM_ReadScenariosRaw);

} // namespace
