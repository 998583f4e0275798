// The file checker's map-file list over a folder of 2,000 .mapx files (each needing one of 50
// pictures, half of them present), beside opening the same files and reading the same bytes
// raw.
#include "checker/MapFileList.h"
#include "core/CSet.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times CMapFileList::Scan over a folder of generated map files against a plain open, seek and
// read of the same files. TheFolder() makes the files once and its static object removes them at
// exit. Both benchmarks share it, and the scan also has the two folder settings pointed there
// before its loop.
constexpr int kFiles = 2000;

struct Folder {
    std::string root;
    std::vector<std::string> files;
    Folder()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/MAP");
        std::filesystem::create_directories(root + "/MAPFILES");
        // Even numbers 0 to 48 get a file, 25 of the 50. The files are empty, so they show
        // presence but hold no pixels.
        for (int p = 0; p < 50; p += 2) {
            FILE* fp = std::fopen((root + "/MAP/" + std::to_string(p) + ".png").c_str(), "wb");
            std::fclose(fp);
        }
        std::vector<char> b(4096, 0);
        for (int i = 0; i < kFiles; ++i) {
            // The buffer is reused, so the name bytes are cleared first: after "49_map.png" the
            // shorter "0_map.png" would otherwise end in a stray g.
            std::memset(&b[12], 0, 20);
            const std::string pic = std::to_string(i % 50) + "_map.png";
            std::memcpy(&b[12], pic.c_str(), pic.size());
            const std::string f = root + "/MAPFILES/m" + std::to_string(i) + ".mapx";
            FILE* fp = std::fopen(f.c_str(), "wb");
            std::fwrite(b.data(), 1, b.size(), fp);
            std::fclose(fp);
            files.push_back(f);
        }
    }
    ~Folder() { std::filesystem::remove_all(root); }
};

Folder& TheFolder()
{
    static Folder f;
    return f;
}

void BM_ScanMapFiles(benchmark::State& state)
{
    Folder& f = TheFolder();
    theSettings.GameFolder = (f.root + "/").c_str();
    theSettings.EFileFolder = (f.root + "/").c_str();
    for (auto _ : state) {
        // A new list each pass, so no result carries over; making and destroying it is timed too.
        CMapFileList list;
        benchmark::DoNotOptimize(list.Scan((f.root + "/MAPFILES/").c_str(), 1, (f.root + "/MAP/").c_str()));
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ScanMapFiles)->Unit(benchmark::kMillisecond);

// The physical baseline: each file opened and its 20 name bytes read.
void BM_ReadRaw(benchmark::State& state)
{
    Folder& f = TheFolder();
    char buf[20];
    for (auto _ : state) {
        for (const std::string& file : f.files) {
            FILE* fp = std::fopen(file.c_str(), "rb");
            // Byte 12 is where Folder placed the picture name.
            std::fseek(fp, 12, SEEK_SET);
            benchmark::DoNotOptimize(std::fread(buf, 1, sizeof buf, fp));
            std::fclose(fp);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond);

} // namespace
