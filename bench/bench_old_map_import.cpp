// Importing a Panzer General map of the largest size the editor keeps (121 x 110) with its
// terrain, names and tile sheet, beside reading the same bytes raw; parsing the set's layers
// beside a copy of the same bytes; and the picture the tiles are stamped into beside a copy of
// its pixels.
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "mapview/CMapEditData.h"
#include "mapview/OldMapImport.h"
#include "platform/base/AtomicFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The synthetic map takes these sizes, and the pixel count of the last benchmark in this file is
// written out by hand from the same two numbers, so the two have to change together.
constexpr int kCols = 121;
constexpr int kRows = 110;

// Stores the low 16 bits of v, low byte first, over two bytes already in the string. There is no
// bounds check, so the caller sizes s to at least at + 2 beforehand.
void Put16(std::string& s, size_t at, int v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Write(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, destroyed at the end of this statement, so the file is closed
    // before any benchmark opens it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An 8-bit sheet of 24 cells of 60 x 50: background 159 with a solid hex-like block per cell.
std::string Sheet()
{
    // 12 cells across and 2 down make the 24. A width of 720 is a multiple of 4, so the bitmap
    // rows need no padding bytes.
    const int w = 720, h = 100;
    // Pixels follow 14 + 40 bytes of headers and a palette of 256 entries of 4 bytes.
    const size_t bitsAt = 54 + 1024;
    std::string s(bitsAt + static_cast<size_t>(w) * h, '\0');
    auto put32 = [&s](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    s[0] = 'B', s[1] = 'M';
    put32(2, static_cast<uint32_t>(s.size()));
    put32(10, static_cast<uint32_t>(bitsAt));
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    s[26] = 1;
    s[28] = 8;
    put32(46, 256);
    // Palette entry i is the grey (i, i, i); its fourth byte stays zero from the string's initial
    // fill.
    for (int i = 0; i < 256; ++i)
        s[54 + 4 * i] = s[55 + 4 * i] = s[56 + 4 * i] = static_cast<char>(i);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = x % 60, cy = y % 50;
            // The block is a union of two bands: columns 15 to 44 at full height, and columns 6 to
            // 54 in rows 10 to 39.
            const bool inside = cx >= 15 && cx < 45 ? true : (cy >= 10 && cy < 40 && cx > 5 && cx < 55);
            // Bitmap rows are stored bottom first, hence h - 1 - y. Block values run from 1 to 19,
            // so none collides with the background 159: x = 80, y = 60 lies in cell column 1, row
            // 1 and gets 1 + 7 + 1 = 9.
            s[bitsAt + static_cast<size_t>(h - 1 - y) * w + x] =
                static_cast<char>(inside && !(x == 0 && y == 0) ? (x / 60 + 7 * (y / 50)) % 150 + 1 : 159);
        }
    return s;
}

// Owns the temporary game folder for as long as it lives and keeps the SET and STM bytes in memory
// too, so the parsing and copying benchmarks work on exactly what the import reads from disk.
struct PgData {
    std::string root, folder;
    std::vector<uint8_t> set, stm;
    PgData()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        folder = root + "/";
        const size_t n = static_cast<size_t>(kCols) * kRows;
        // 123 header bytes, then 7 bytes per cell stored layer after layer, not cell by cell: for
        // 13,310 cells that is 93,293 bytes.
        std::string s(123 + 7 * n, '\0');
        // The header holds the last column and row index, 120 and 109, not the counts.
        Put16(s, 101, kCols - 1);
        Put16(s, 103, kRows - 1);
        std::string t(2 * n, '\0');
        for (size_t i = 0; i < n; ++i) {
            // Nonzero values run from 23 to 62, which stays below the 64 records written to
            // MAPNAMES.STR.
            Put16(s, 123 + 2 * i, i % 7 == 0 ? 23 + static_cast<int>(i % 40) : 0);
            s[123 + 2 * n + i] = static_cast<char>(i % 5 == 0 ? 0x11 : 0);
            // The two bytes per cell before this layer, from 123 + 3 * n, stay zero. Values here
            // run from 0 to 23, matching the sheet's 24 cells.
            Put16(s, 123 + 5 * n + 2 * i, static_cast<int>(i % 24));
            Put16(t, 2 * i, static_cast<int>(i % 40));
        }
        Write(folder + "MAP12.SET", s);
        Write(folder + "MAP12.stm", t);
        // A 16-bit count, then 20-byte records. Record 0 stays blank, and the longest name, 8
        // characters, leaves zero bytes behind it as a terminator.
        std::string names(2 + 20 * 64, '\0');
        Put16(names, 0, 64);
        for (int i = 1; i < 64; ++i) {
            const std::string name = "Place " + std::to_string(i);
            std::memcpy(&names[2 + 20 * static_cast<size_t>(i)], name.data(), name.size());
        }
        Write(folder + "MAPNAMES.STR", names);
        Write(folder + "tacmap.bmp", Sheet());
        set.assign(s.begin(), s.end());
        stm.assign(t.begin(), t.end());
    }
    ~PgData()
    {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

PgData& Data()
{
    // Built on the first call and shared by the benchmarks, which fetch it before their timed
    // loops so that writing the files is not measured.
    static PgData d;
    return d;
}

void BM_ImportPgMap(benchmark::State& state)
{
    PgData& d = Data();
    CMapPG1Data pick;
    pick.dataFolder = d.folder.c_str();
    pick.sourcePath = (d.folder + "MAP12.SET").c_str();
    pick.outName = "PG_bench.map";
    auto own = std::make_unique<CGameMap>();
    CGameMap* ptr = own.get();
    // Declared after own and ptr, so it is destroyed before the map it was given. Successive
    // iterations import into this same object.
    CMapEditData data(ptr, *own, theGame);
    for (auto _ : state) {
        if (ImportPgMap(data, pick) != EOldMapImport::Imported)
            state.SkipWithError("import refused");
        benchmark::DoNotOptimize(data.picture.GetBits());
    }
    // Counts only the SET and STM files, 93,293 + 26,620 bytes; the names and the tile sheet are
    // read as well but not included in the rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(d.set.size() + d.stm.size()));
}
BENCHMARK(BM_ImportPgMap)->Unit(benchmark::kMillisecond);

// The physical baseline of the import's reading: the same two files read whole.
void BM_ReadSameBytesRaw(benchmark::State& state)
{
    PgData& d = Data();
    std::vector<uint8_t> a, b;
    for (auto _ : state) {
        plat::ReadWholeFile((d.folder + "MAP12.SET").c_str(), a);
        plat::ReadWholeFile((d.folder + "MAP12.stm").c_str(), b);
        // Summing touches each byte that was read; the unsigned start value makes wrap-around well
        // defined.
        benchmark::DoNotOptimize(std::accumulate(a.begin(), a.end(), 0u) + std::accumulate(b.begin(), b.end(), 0u));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(d.set.size() + d.stm.size()));
}
BENCHMARK(BM_ReadSameBytesRaw)->Unit(benchmark::kMillisecond);

// The record parsing alone, beside a copy of the same bytes.
void BM_ReadSetLayers(benchmark::State& state)
{
    PgData& d = Data();
    for (auto _ : state) {
        // A fresh object per pass, so its allocations are part of the measured time and no pass
        // starts from layers already filled.
        SOldMapLayers layers;
        CString error;
        ReadSetLayers(d.set, 0, layers, error);
        ReadTerrainLayer(d.stm, 0, layers, error);
        benchmark::DoNotOptimize(layers.tiles.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(d.set.size() + d.stm.size()));
}
BENCHMARK(BM_ReadSetLayers);

void BM_CopySetBytes(benchmark::State& state)
{
    PgData& d = Data();
    // Allocated once outside the loop, so only the two copies, laid end to end, are timed.
    std::vector<uint8_t> out(d.set.size() + d.stm.size());
    for (auto _ : state) {
        std::memcpy(out.data(), d.set.data(), d.set.size());
        std::memcpy(out.data() + d.set.size(), d.stm.data(), d.stm.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_CopySetBytes);

// The stamped picture's pixels (5,400 x 5,475) copied once: the floor of any drawing into it.
void BM_CopyPicturePixels(benchmark::State& state)
{
    // 121 columns at a 45-pixel step give 120 * 45 = 5,400, and 110 rows at 50 plus a half-cell
    // shift give 109 * 50 + 25 = 5,475, at one byte per pixel.
    const size_t size = static_cast<size_t>(120 * 45) * (109 * 50 + 25);
    std::vector<uint8_t> a(size, 3), b(size);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), size);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_CopyPicturePixels)->Unit(benchmark::kMillisecond);

} // namespace
