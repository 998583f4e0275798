// Decoding a full-size map picture (1920 x 1440: SHP tiles of the old game, a PNG file through
// the platform image, a PNG through the program's own libpng loader) beside a plain memory
// copy of the same pixel count.
#include "graphics/CDibPic.h"
#include "graphics/PngLoader.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kW = 1920;
constexpr int kH = 1440;

struct Pictures {
    std::string root;
    Pictures()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        // A picture with the texture of a map: fields of colour with noise along edges.
        CDibPic pic8;
        pic8.Create(kW, kH, 8, TRUE, 1);
        CDibPic pic24;
        pic24.Create(kW, kH, 24, FALSE, 1);
        unsigned seed = 1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int field = ((x / 90) * 7 + (y / 70) * 13) % 200;
                const BYTE v = static_cast<BYTE>((seed >> 16) % 8 == 0 ? field + 3 : field);
                *pic8.PixelAddress(x, y) = v == 159 ? 158 : v;
                BYTE* p = pic24.PixelAddress(x, y);
                p[0] = static_cast<BYTE>(v);
                p[1] = static_cast<BYTE>(v * 3);
                p[2] = static_cast<BYTE>(255 - v);
            }
        pic8.Save((root + "/map01.shp").c_str());
        pic24.Save((root + "/map.png").c_str());
    }
    ~Pictures() { std::filesystem::remove_all(root); }
};

Pictures& Pics()
{
    static Pictures p;
    return p;
}

void BM_LoadShpTiles(benchmark::State& state)
{
    const std::string path = Pics().root + "/MAP0100.shp";
    for (auto _ : state) {
        CDibPic pic;
        benchmark::DoNotOptimize(pic.Load(path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LoadShpTiles)->Unit(benchmark::kMillisecond);

void BM_CopyPixels8(benchmark::State& state)
{
    std::vector<BYTE> a(static_cast<size_t>(kW) * kH, 5), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_CopyPixels8)->Unit(benchmark::kMillisecond);

void BM_LoadPngPicture(benchmark::State& state)
{
    const std::string path = Pics().root + "/map.png";
    for (auto _ : state) {
        CDibPic pic;
        benchmark::DoNotOptimize(pic.Load(path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LoadPngPicture)->Unit(benchmark::kMillisecond);

void BM_RenderPngDib(benchmark::State& state)
{
    const std::string path = Pics().root + "/map.png";
    for (auto _ : state) {
        SPngRender rec;
        rec.fileName = path.c_str();
        benchmark::DoNotOptimize(RenderImage(&rec));
        std::free(rec.dib);
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_RenderPngDib)->Unit(benchmark::kMillisecond);

void BM_CopyPixels24(benchmark::State& state)
{
    std::vector<BYTE> a(static_cast<size_t>(kW) * kH * 3, 5), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_CopyPixels24)->Unit(benchmark::kMillisecond);

} // namespace
