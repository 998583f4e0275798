// The map picker's preview of a highlighted .mapx: the picture looked up from the map file's
// header and decoded (beside the plain decode of the same picture), then fitted into the
// 240 x 240 box (beside a memory copy of the box's pixels).
#include "app/MapFileSelect.h"
#include "graphics/CDibPic.h"
#include "platform/base/Dib.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1920;
constexpr int kH = 1440;

struct Game {
    std::string root;
    Game()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/MAP");
        CDibPic pic;
        pic.Create(kW, kH, 24, FALSE, 1);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                BYTE* p = pic.PixelAddress(x, y);
                p[0] = static_cast<BYTE>(x / 8), p[1] = static_cast<BYTE>(y / 6),
                p[2] = static_cast<BYTE>(x ^ y);
            }
        if (!pic.Save((root + "/MAP/012.png").c_str()))
            std::abort(); // the fixture could not be written
        std::string mapx("HV-XMap 10\0\0", 12);
        std::string name = "map012.png";
        name.resize(20, '\0');
        FILE* f = std::fopen((root + "/k.mapx").c_str(), "wb");
        std::fwrite(mapx.data(), 1, mapx.size(), f);
        std::fwrite(name.data(), 1, name.size(), f);
        std::fclose(f);
    }
    ~Game() { std::filesystem::remove_all(root); }
};

Game& TheGame()
{
    static Game g;
    return g;
}

void BM_DescribeMapFile(benchmark::State& state)
{
    const CString map = (TheGame().root + "/k.mapx").c_str();
    const CString game = (TheGame().root + "/").c_str();
    for (auto _ : state) {
        CDibPic pic;
        benchmark::DoNotOptimize(DescribeMapFile(map, game, pic));
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_DescribeMapFile)->Unit(benchmark::kMillisecond);

void BM_DecodePictureOnly(benchmark::State& state)
{
    const CString path = (TheGame().root + "/MAP/012.png").c_str();
    for (auto _ : state) {
        CDibPic pic;
        benchmark::DoNotOptimize(pic.Load(path));
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_DecodePictureOnly)->Unit(benchmark::kMillisecond);

// The 240 x 180 box drawn from the whole picture, as the preview panel paints it.
void BM_FitIntoPreviewBox(benchmark::State& state)
{
    CDibPic pic;
    pic.Load((TheGame().root + "/MAP/012.png").c_str());
    const CSize box = PreviewFitSize(pic.GetWidth(), pic.GetHeight());
    std::vector<uint8_t> out(static_cast<size_t>(box.cx) * box.cy * 3);
    for (auto _ : state) {
        plat::StretchDibToBgr(out.data(), box.cx, box.cy, box.cx * 3, 3, 0, 0, box.cx, box.cy, 0, 0,
                              pic.GetWidth(), pic.GetHeight(), pic.GetBits(), pic.GetInfo());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * box.cx * box.cy);
}
BENCHMARK(BM_FitIntoPreviewBox)->Unit(benchmark::kMicrosecond);

void BM_CopyPreviewBox(benchmark::State& state)
{
    std::vector<uint8_t> a(240 * 180 * 3, 5), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 240 * 180);
}
BENCHMARK(BM_CopyPreviewBox)->Unit(benchmark::kMicrosecond);

} // namespace
