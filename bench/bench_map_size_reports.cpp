// The file checker's two map-size CSV reports over 100 maps (and 100 scenarios on them), each
// with a picture of its own, beside the physical work they cannot avoid: reading the same map
// or scenario files raw and decoding the same pictures with the image codec directly.
#include "tests/data/ScenarioFixture.h"

#include "checker/MapSizeReports.h"
#include "core/CSet.h"
#include "data/CGame.h"
#include "map/CGameMap.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "platform/image/CImage.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times two CSV reports and a raw baseline on one generated game folder. The first benchmark to
// call Folder builds the tree and sets the global settings; later calls get the same object, so
// the files are written once per process. Each timed iteration handles the full set, and the item
// count is per map, which makes the three rates comparable. The tree is removed when the process
// exits.
constexpr int kMaps = 100;

struct SFolder {
    std::string root;
    std::vector<std::string> maps;
    std::vector<std::string> scenarios;
    std::vector<std::string> pictures;
};

const SFolder& Folder()
{
    // A static local is initialised on the first call only, so building the fixture falls before
    // the timed loop of whichever benchmark runs first.
    static const SFolder f = [] {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        SFolder s;
        s.root = ::mkdtemp(tmpl);
        const std::string game = s.root + "/";
        std::filesystem::create_directories(game + "MAP");
        std::filesystem::create_directories(game + "SCENARIO");
        auto g = std::make_unique<CGame>();
        tktest::BuildScenario(*g);
        for (int i = 0; i < kMaps; ++i) {
            const std::string name = "pic" + std::to_string(100 + i);
            CImage img;
            // Every picture has a different width, 600 for i = 0 up to 699 for i = 99, all 500
            // high.
            img.Create(600 + i, 500, 24);
            const std::string pic = game + "MAP/" + name + ".png";
            if (!img.Save(CString(pic.c_str())))
                std::abort(); // the fixture could not be written
            s.pictures.push_back(pic);

            CGameMap map;
            map.m_Cols = 14;
            map.m_Rows = 10;
            // The map names its picture without folder or extension: i = 7 gives m107.mapx the
            // name pic107, whose file is MAP/pic107.png.
            map.SetPictureName(CString(name.c_str()));
            CByteWriter out;
            map.WriteMapx(out);
            const std::string mapx = game + "MAP/m" + std::to_string(100 + i) + ".mapx";
            if (!plat::WriteWholeFile(mapx.c_str(), out.Data()))
                std::abort(); // the fixture could not be written
            s.maps.push_back(mapx);

            // The one game object is reused; only its picture name changes from one scenario file
            // to the next.
            g->SetPictureName(CString(name.c_str()));
            const std::string scn = game + "SCENARIO/s" + std::to_string(100 + i) + ".xscn";
            g->WriteXscnFile(CString(scn.c_str()));
            s.scenarios.push_back(scn);
        }
        theSettings.GameFolder = game.c_str();
        theSettings.EFileFolder = game.c_str();
        plat::ForgetFolderListings();
        return s;
    }();
    static const bool cleaned = [] {
        // Registered after f is complete, so at exit this handler runs before f is destroyed and
        // the root path is still readable.
        std::atexit([] { std::filesystem::remove_all(Folder().root); });
        return true;
    }();
    (void)cleaned;
    return f;
}

void BM_MapxSizesCsv(benchmark::State& state)
{
    const SFolder& f = Folder();
    const CString maps = (f.root + "/MAP/").c_str();
    // The report goes to the root, outside the MAP folder being measured, so the output does not
    // add to the input.
    const CString out = (f.root + "/MapSizeReport.csv").c_str();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteMapxSizesCsv(maps, maps, out));
    state.SetItemsProcessed(state.iterations() * kMaps);
}
BENCHMARK(BM_MapxSizesCsv)->Unit(benchmark::kMillisecond);

void BM_ScenarioMapSizesCsv(benchmark::State& state)
{
    const SFolder& f = Folder();
    const CString scen = (f.root + "/SCENARIO/").c_str();
    const CString maps = (f.root + "/MAP/").c_str();
    const CString out = (f.root + "/MapsSizeScens.csv").c_str();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteScenarioMapSizesCsv(scen, maps, out));
    state.SetItemsProcessed(state.iterations() * kMaps);
}
BENCHMARK(BM_ScenarioMapSizesCsv)->Unit(benchmark::kMillisecond);

// The baseline: every map or scenario file read raw, every picture decoded by the codec.
void BM_FilesRawAndPicturesDecoded(benchmark::State& state)
{
    const SFolder& f = Folder();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        for (const std::string& file : f.scenarios) {
            plat::ReadWholeFile(file.c_str(), bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
        for (const std::string& pic : f.pictures) {
            // A new image for each picture keeps allocating and freeing its pixels inside the
            // timing.
            CImage img;
            benchmark::DoNotOptimize(img.Load(CString(pic.c_str())));
        }
    }
    state.SetItemsProcessed(state.iterations() * kMaps);
}
BENCHMARK(BM_FilesRawAndPicturesDecoded)->Unit(benchmark::kMillisecond);

} // namespace
