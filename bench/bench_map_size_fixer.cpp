// The map-size fixer in report mode over a folder of 200 scenarios on 4 map pictures, beside
// reading the same scenario files raw. Both run on a warm page cache; the pictures are decoded
// once per run.
#include "tests/data/ScenarioFixture.h"

#include "checker/MapSizeFixer.h"
#include "core/CSet.h"
#include "data/CGame.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"
#include "platform/image/CImage.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the map-size check on a generated game folder against plain reads of an identically built
// one. Each benchmark calls MakeFolder, which writes pictures and scenarios to disk and points the
// global settings at them, then runs its timed loop and deletes the tree. Setup and removal stay
// outside the timing.
constexpr int kScenarios = 200;

// Answers every box with its default and opens nothing.
class QuietHost final : public plat::IUiHost {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    bool PromptText(const CString&, const CString&, CString&) override { return false; }
    CString PickFile(const plat::FilePickRequest&) override { return CString(); }
    CString PickFolder(const CString&, const CString&) override { return CString(); }
    bool ShellOpen(const CString&) override { return true; }
};

struct SFolder {
    std::string root;
    std::vector<std::string> files;
};

SFolder MakeFolder()
{
    // mkdtemp writes the unique suffix into this array, so it has to be writable and not a string
    // literal.
    char tmpl[] = "/tmp/tkbench-XXXXXX";
    SFolder f;
    f.root = ::mkdtemp(tmpl);
    const std::string game = f.root + "/";
    std::filesystem::create_directories(game + "SCENARIO");
    std::filesystem::create_directories(game + "MAP");
    for (int m = 0; m < 4; ++m) {
        CImage img;
        // Each picture gets its own width, from 900 for m = 0 to 1200 for m = 3.
        img.Create(900 + m * 100, 700, 24);
        if (!img.Save(CString((game + "MAP/pic" + std::to_string(m) + ".png").c_str())))
            std::abort(); // the fixture could not be written
    }
    auto g = std::make_unique<CGame>();
    tktest::BuildScenario(*g);
    for (int i = 0; i < kScenarios; ++i) {
        // The pictures are dealt out in turn, 50 scenarios to each: i = 6 writes s1006.xscn with
        // the picture name pic2.
        g->SetPictureName(CString(("pic" + std::to_string(i % 4)).c_str()));
        const std::string path = game + "SCENARIO/s" + std::to_string(1000 + i) + ".xscn";
        g->WriteXscnFile(CString(path.c_str()));
        f.files.push_back(path);
    }
    theSettings.GameFolder = game.c_str();
    theSettings.EFileFolder = game.c_str();
    // Done last, once every picture and scenario exists, so that no listing taken of a half-filled
    // folder is relied on.
    plat::ForgetFolderListings();
    return f;
}

void BM_FixMapReport(benchmark::State& state)
{
    QuietHost host;
    // The host is a local object, so the previous one must be put back before this function
    // returns.
    plat::IUiHost* previous = plat::SetUiHost(&host);
    const SFolder f = MakeFolder();
    SFixMapOptions o;
    o.Init((f.root + "/").c_str());
    o.skipSizeReport = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunFixMap(o).counts.checked);
    // One iteration covers the whole folder, so the rate is per scenario and compares directly
    // with the raw read.
    state.SetItemsProcessed(state.iterations() * kScenarios);
    plat::SetUiHost(previous);
    std::filesystem::remove_all(f.root);
}
BENCHMARK(BM_FixMapReport)->Unit(benchmark::kMillisecond);

void BM_ReadScenariosRaw(benchmark::State& state)
{
    const SFolder f = MakeFolder();
    std::vector<uint8_t> bytes;
    for (auto _ : state)
        for (const std::string& file : f.files) {
            plat::ReadWholeFile(file.c_str(), bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
    state.SetItemsProcessed(state.iterations() * kScenarios);
    std::filesystem::remove_all(f.root);
}
BENCHMARK(BM_ReadScenariosRaw)->Unit(benchmark::kMillisecond);

} // namespace
