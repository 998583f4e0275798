// The file checker's data table of every scanned scenario over a folder scan of 200 scenarios
// (country names read from the folder's Nations.txt, the table written to the log folder),
// beside reading the same scenario files raw. Both run on a warm page cache.
#include "tests/data/ScenarioFixture.h"

#include "checker/CamChecker.h"
#include "checker/ScenariosDataTable.h"
#include "core/CSet.h"
#include "data/CGame.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScenarios = 200;

struct SFolder {
    std::string root;
    std::vector<std::string> files;
    CamChecker checker;
};

std::unique_ptr<SFolder> MakeFolder()
{
    char tmpl[] = "/tmp/tkbench-XXXXXX";
    auto f = std::make_unique<SFolder>();
    f->root = ::mkdtemp(tmpl);
    const std::string game = f->root + "/";
    std::filesystem::create_directories(game + "SCENARIO");
    std::filesystem::create_directories(game + "LOG");
    if (FILE* fp = std::fopen((game + "Nations.txt").c_str(), "wb")) {
        std::fputs(
            "Axis\nAllies\nNone\nGermany\nItaly\nRomania\nHungary\nFinland\nSlovakia\nCroatia\nBulgaria\n",
            fp);
        std::fclose(fp);
    }
    auto g = std::make_unique<CGame>();
    tktest::BuildScenario(*g);
    for (int i = 0; i < kScenarios; ++i) {
        g->player[0].country = static_cast<uint8_t>(1 + i % 9);
        const std::string path = game + "SCENARIO/s" + std::to_string(1000 + i) + ".xscn";
        g->WriteXscnFile(CString(path.c_str()));
        f->files.push_back(path);
    }
    theSettings.GameFolder = game.c_str();
    theSettings.EFileFolder = game.c_str();
    theSettings.LogFolder = (game + "LOG/").c_str();
    theSettings.Options2 |= kOpt2SkipOKs;
    plat::ForgetFolderListings();
    f->checker.SetFolders((game + "SCENARIO/").c_str(), (game + "MAP/").c_str(), (game + "MAP/").c_str());
    f->checker.ScanScenarioFolder((game + "SCENARIO/*.xscn").c_str());
    return f;
}

void BM_ScenariosDataTable(benchmark::State& state)
{
    const auto f = MakeFolder();
    const CString check = (f->root + "/SCENARIO/").c_str();
    const CString path = ScenariosDataTablePath(check, theSettings.LogFolder);
    for (auto _ : state) {
        FileGUI texts;
        LoadScenariosTableTexts(check, &texts);
        benchmark::DoNotOptimize(WriteScenariosDataTable(path, ScenariosDataTableText(f->checker, texts)));
    }
    state.SetItemsProcessed(state.iterations() * kScenarios);
    std::filesystem::remove_all(f->root);
}
BENCHMARK(BM_ScenariosDataTable)->Unit(benchmark::kMillisecond);

// The same table without the file: what the reading and formatting cost alone (the write above
// waits for the disk, as every file this program replaces does).
void BM_ScenariosDataTableText(benchmark::State& state)
{
    const auto f = MakeFolder();
    const CString check = (f->root + "/SCENARIO/").c_str();
    size_t size = 0;
    for (auto _ : state) {
        FileGUI texts;
        LoadScenariosTableTexts(check, &texts);
        size = ScenariosDataTableText(f->checker, texts).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["table_bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * kScenarios);
    std::filesystem::remove_all(f->root);
}
BENCHMARK(BM_ScenariosDataTableText)->Unit(benchmark::kMillisecond);

void BM_ReadScenariosRaw(benchmark::State& state)
{
    const auto f = MakeFolder();
    std::vector<uint8_t> bytes;
    for (auto _ : state)
        for (const std::string& file : f->files) {
            plat::ReadWholeFile(file.c_str(), bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
    state.SetItemsProcessed(state.iterations() * kScenarios);
    std::filesystem::remove_all(f->root);
}
BENCHMARK(BM_ReadScenariosRaw)->Unit(benchmark::kMillisecond);

} // namespace
