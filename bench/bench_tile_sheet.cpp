// Turning a 240-frame tacmap.shp into its tile sheet, beside reading the same file raw and a
// plain copy of the sheet's pixels.
#include "graphics/CPg2Shp.h"
#include "graphics/OldGamePalettes.h"
#include "graphics/ShpCodec.h"
#include "map/CTileSpriteImport.h"
#include "platform/base/AtomicFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds a synthetic 240-frame sprite file once in a temporary folder and times several ways of
// consuming it. Tacmap() hands that one file to the import, sprite reader and raw read benchmarks,
// while the memcpy one needs no file. The two import runs differ in whether the sheet is saved, so
// the gap between them is roughly the cost of saving. The raw read reports encoded bytes and the
// others report pixels, so compare it by time, not by rate.
constexpr int kFrames = 240;
constexpr int kW = 60;
constexpr int kH = 50;
constexpr int kSheetW = 720;
// Twelve 60-pixel frames fill a row of 720, and 240 / 12 = 20 rows give a height of 1,000. These
// 720,000 pixels equal 240 frames of 60 x 50, so the frame decoder can report the same item count.
constexpr int kSheetH = 50 * (kFrames / 12);

// Appends x low byte first whatever the host's byte order: 240 becomes F0 00 00 00.
void PutU32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

struct TacmapFile {
    std::string root;
    std::string shp;
    TacmapFile()
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array.
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        shp = root + "/tacmap.shp";
        // Hex tiles with the texture of terrain: fields of one colour with noise.
        std::vector<uint8_t> file = {'1', '.', '1', '0'};
        PutU32(file, kFrames);
        const size_t table = file.size();
        // Reserves 8 zeroed bytes a frame, because offsets are known only as frames are appended.
        // The first frame lands at 8 + 1,920 = 1,928.
        file.resize(table + 8 * kFrames, 0);
        unsigned seed = 7;
        std::vector<BYTE> pixels(kW * kH);
        for (int f = 0; f < kFrames; ++f) {
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    seed = seed * 1103515245u + 12345u;
                    // Yields 1 to 250, and noise adds 2, so a pixel is at most 252 and never 0.
                    // Frame 1 at x 20, y 30 gives 11 + 3 + 10 + 1 = 25, or 27 with noise.
                    const int field = (f * 11 + (x / 15) * 3 + (y / 12) * 5) % 250 + 1;
                    pixels[static_cast<size_t>(y * kW + x)] =
                        static_cast<BYTE>((seed >> 16) % 6 == 0 ? field + 2 : field);
                }
            // Taken before the header is appended, so the table entry points at the frame's
            // header, not its rows.
            const uint32_t at = static_cast<uint32_t>(file.size());
            std::memcpy(file.data() + table + 8 * static_cast<size_t>(f), &at, 4);
            SShpFrameHeader h;
            h.lastRow = kH - 1;
            h.lastColumn = kW - 1;
            h.xEnd = kW - 1;
            h.yEnd = kH - 1;
            const auto* hb = reinterpret_cast<const uint8_t*>(&h);
            file.insert(file.end(), hb, hb + sizeof h);
            std::vector<uint8_t> rows = EncodeShpRows(pixels.data(), kW, kH);
            file.insert(file.end(), rows.begin(), rows.end());
            file.push_back(0); // the game's frames end their last row
        }
        if (!plat::WriteWholeFile(shp.c_str(), file))
            std::abort(); // the fixture could not be written
    }
    ~TacmapFile() { std::filesystem::remove_all(root); }
};

TacmapFile& Tacmap()
{
    // Built on first use and kept until exit, since the library may call a benchmark function
    // several times while it settles the iteration count.
    static TacmapFile t;
    return t;
}

// Decoding and placing every frame; the sheet file exists, so nothing is written.
void BM_TacmapBuildSheet(benchmark::State& state)
{
    const CString path = Tacmap().shp.c_str();
    const CString sheetName = (Tacmap().root + "/kept.bmp").c_str();
    if (!plat::WriteWholeFile(sheetName, std::vector<uint8_t>(1, 0)))
        std::abort(); // the fixture could not be written
    for (auto _ : state) {
        // Importer and sheet are new on each pass, so opening the file and reading its frame table
        // are timed too.
        CTileSpriteImport import(TacmapPalette);
        import.OpenFile(path);
        import.ReadFrameTable(0);
        CTile sheet;
        sheet.SetFileName(sheetName);
        benchmark::DoNotOptimize(import.BuildTileSheet(&sheet, FALSE));
    }
    state.SetItemsProcessed(state.iterations() * kSheetW * kSheetH);
}
BENCHMARK(BM_TacmapBuildSheet)->Unit(benchmark::kMicrosecond);

// The same with the sheet written to disk (temporary file, sync, rename).
void BM_TacmapBuildAndSaveSheet(benchmark::State& state)
{
    const CString path = Tacmap().shp.c_str();
    const CString sheetName = (Tacmap().root + "/tacmap.bmp").c_str();
    for (auto _ : state) {
        CTileSpriteImport import(TacmapPalette);
        import.OpenFile(path);
        import.ReadFrameTable(0);
        CTile sheet;
        sheet.SetFileName(sheetName);
        benchmark::DoNotOptimize(import.BuildTileSheet(&sheet, TRUE));
    }
    state.SetItemsProcessed(state.iterations() * kSheetW * kSheetH);
}
BENCHMARK(BM_TacmapBuildAndSaveSheet)->Unit(benchmark::kMicrosecond);

// The game's own sprite reader decoding the same frames, one picture each.
void BM_TacmapFramesPg2ShpDecode(benchmark::State& state)
{
    const CString path = Tacmap().shp.c_str();
    for (auto _ : state) {
        CPg2Shp shp;
        shp.OpenFile(path);
        shp.ReadFrameTable();
        for (int i = 0; i < shp.m_frameCount; ++i) {
            // DecodeFrame takes no index: the header read just before it selects the frame.
            shp.ReadFrameHeader(i);
            benchmark::DoNotOptimize(shp.DecodeFrame());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSheetW * kSheetH);
}
BENCHMARK(BM_TacmapFramesPg2ShpDecode)->Unit(benchmark::kMicrosecond);

void BM_TacmapReadRaw(benchmark::State& state)
{
    const std::string path = Tacmap().shp;
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> data;
        plat::ReadWholeFile(path.c_str(), data);
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TacmapReadRaw)->Unit(benchmark::kMicrosecond);

void BM_SheetPixelsMemcpy(benchmark::State& state)
{
    std::vector<BYTE> a(static_cast<size_t>(kSheetW) * kSheetH, 159), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSheetW * kSheetH);
}
BENCHMARK(BM_SheetPixelsMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace
