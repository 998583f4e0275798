// Painting the largest tiled map (110 rows x 121 columns, 5415 x 5500 pixels at 24 bits) from
// the built-in tile sheets, beside a plain memory copy of the same pixel bytes, and the partial
// repaint around one edited hex; loading the built-in tile sheet beside libpng's own decode of
// the same bytes.
#include "core/CRandom.h"
#include "core/CSet.h"
#include "graphics/PngLoader.h"
#include "map/CGameMap.h"
#include "map/CTileFileSet.h"
#include "map/TileSheetResources.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 110;
constexpr int kCols = 121;
constexpr int kW = (kCols - 1) * 45 + 15;
constexpr int kH = kRows * 50;

// A map with the mix of a real one: fields of every terrain, rivers, roads and railways,
// coasts beside the sea.
struct TiledMap {
    std::unique_ptr<CGameMap> map = std::make_unique<CGameMap>();
    CDibPic pic;
    TiledMap()
    {
        theSettings.Options2 &= ~kOpt2HalvguiTiles;
        theRandom.SetSeed(7);
        CGameMap& m = *map;
        m.m_Rows = kRows;
        m.m_Cols = kCols;
        m.m_MapDefined = 1;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                SHex& h = m.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>(((r / 6) * 5 + (c / 7) * 3) % 19);
                if (c % 17 == 5)
                    h.roadSides = 0x11;
                if (r % 23 == 4)
                    h.railSides = 0x22;
            }
        m.CalcRiverConnections();
        pic.SetSize(kW, kH);
    }
};

TiledMap& Map()
{
    static TiledMap m;
    return m;
}

void BM_RenderMap(benchmark::State& state)
{
    TiledMap& t = Map();
    for (auto _ : state)
        benchmark::DoNotOptimize(theTileSet.RenderMap(t.map.get(), &t.pic));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.pic.GetImageSize()));
}
BENCHMARK(BM_RenderMap)->Unit(benchmark::kMillisecond);

void BM_MemcpySamePixels(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>((kW * 3 + 3) / 4 * 4) * kH;
    std::vector<unsigned char> src(bytes, 1), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpySamePixels)->Unit(benchmark::kMillisecond);

void BM_RedrawAround(benchmark::State& state)
{
    TiledMap& t = Map();
    theTileSet.RenderMap(t.map.get(), &t.pic);
    int k = 0;
    for (auto _ : state) {
        const CPos pos(k % kRows, (k * 7) % kCols);
        ++k;
        benchmark::DoNotOptimize(theTileSet.RedrawAround(t.map.get(), &t.pic, pos));
    }
}
BENCHMARK(BM_RedrawAround)->Unit(benchmark::kMicrosecond);

void BM_LoadTileSheet(benchmark::State& state)
{
    CTileFile sheet(60, 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet.LoadResource("IDB_TILEHEX1"));
    state.SetItemsProcessed(state.iterations() * 900 * 2850);
}
BENCHMARK(BM_LoadTileSheet)->Unit(benchmark::kMillisecond);

void BM_PngDecodeSameBytes(benchmark::State& state)
{
    const STileSheetBytes bytes = TileSheetResource("IDB_TILEHEX1");
    for (auto _ : state) {
        FILE* fp = fmemopen(const_cast<unsigned char*>(bytes.data), bytes.size, "rb");
        BYTE* pixels = nullptr;
        int w = 0, h = 0, channels = 0;
        benchmark::DoNotOptimize(PngReadImage(fp, &pixels, &w, &h, &channels));
        std::free(pixels);
        std::fclose(fp);
    }
    state.SetItemsProcessed(state.iterations() * 900 * 2850);
}
BENCHMARK(BM_PngDecodeSameBytes)->Unit(benchmark::kMillisecond);

} // namespace
