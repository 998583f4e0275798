// Decoding every icon of a 3,000-icon library (SHP sprites of 9 frames, S16 sprites, PNG
// facing sheets), each for one facing, beside reading the same entries' bytes raw from the
// archive and, for the PNG icons, libpng's own decode of the same bytes.
#include "core/CSet.h"
#include "graphics/PngLoader.h"
#include "graphics/S16.h"
#include "graphics/ShpCodec.h"
#include "icons/CDat2.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Builds an archive of generated icons once, loads it into the global theIconLib, and times that
// library against raw reads and the bare codecs. Lib() makes the fixture on its first call; each
// benchmark reaches it before its timed loop and takes name lists, the archive path or PNG bytes
// from it. Decode() and ReadRaw() hold the loops for a given name list, so a decode and its raw
// read cover the same entries. Lookups share the library's work entry, which has to be read right
// after FindIcon.
constexpr int kShpIcons = 2000;
constexpr int kS16Icons = 600;
constexpr int kPngIcons = 400;

// Nine 60 x 40 frames with the look of a unit: a see-through surround and a body of a few
// colours with noise.
std::vector<uint8_t> MakeShpIcon(unsigned seed)
{
    CByteWriter out;
    out.Bytes("1.10", 4);
    out.U32(9);
    std::vector<std::vector<uint8_t>> frames;
    for (int f = 0; f < 9; ++f) {
        // 159 fills the surround. Body values run from 23 (row 6: 20 + 1 * 3) to 45 (row 33: 20 +
        // 8 * 3 + 1), so no body pixel takes the surround's value.
        std::vector<BYTE> px(60 * 40, 159);
        for (int y = 6; y < 34; ++y)
            for (int x = 8 + f; x < 52 - f; ++x) {
                // Unsigned wrap-around is well defined, so an icon number gives the same pixels on
                // every run. Bits from 16 up are used because the low bits of such a generator
                // repeat quickly.
                seed = seed * 1103515245u + 12345u;
                px[y * 60 + x] = static_cast<BYTE>(20 + (y / 4) * 3 + ((seed >> 16) % 5 == 0 ? 1 : 0));
            }
        frames.push_back(EncodeShpRows(px.data(), 60, 40));
    }
    // Frames begin after 8 bytes of text and count and nine 8-byte directory records, so the first
    // offset is 80. The step of 24 header bytes plus packed rows must match what the second loop
    // writes.
    uint32_t offset = 8 + 9 * 8;
    for (const auto& fr : frames) {
        out.U32(offset);
        out.U32(0);
        offset += 24 + static_cast<uint32_t>(fr.size());
    }
    for (const auto& fr : frames) {
        SShpFrameHeader h;
        h.lastRow = 39;
        h.lastColumn = 59;
        h.xEnd = 59;
        h.yEnd = 39;
        WriteShpFrameHeader(out, h);
        out.Bytes(fr.data(), fr.size());
    }
    return out.Data();
}

// A frame count, nine frame records, then the packed data in the same order. Each run is three
// bytes, a length of 1 to 12 and a 16-bit colour, so the packed size differs from frame to frame.
std::vector<uint8_t> MakeS16Icon(unsigned seed)
{
    CByteWriter out;
    out.U32(9);
    std::vector<std::vector<uint8_t>> data;
    for (int f = 0; f < 9; ++f) {
        CByteWriter d;
        for (int i = 0; i < 60 * 40;) {
            seed = seed * 1103515245u + 12345u;
            const int run = 1 + (seed >> 16) % 12;
            d.U8(static_cast<uint8_t>(run));
            d.U16(static_cast<uint16_t>(seed >> 8));
            i += run;
        }
        data.push_back(d.Data());
    }
    // Offsets count from the end of the nine records: the first frame gets 0, and if its runs take
    // 1,110 bytes the second gets 1110. dataSize is 4,800 for every frame, 2,400 pixels of two
    // bytes, whatever the packed length.
    uint32_t offset = 0;
    for (const auto& d : data) {
        SS16Frame fr;
        fr.width = 60;
        fr.height = 40;
        fr.pictureWidth = 60;
        fr.pictureHeight = 40;
        fr.dataOffset = static_cast<int32_t>(offset);
        fr.dataSize = 60 * 40 * 2;
        fr.coding = 1;
        WriteS16Frame(out, fr);
        offset += static_cast<uint32_t>(d.size());
    }
    for (const auto& d : data)
        out.Bytes(d.data(), d.size());
    return out.Data();
}

// libpng's write callback. It is called many times for one image, so each piece is appended to the
// vector given to png_set_write_fn.
void ToVector(png_structp png, png_bytep data, png_size_t n)
{
    auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    v->insert(v->end(), data, data + n);
}

// A 240 x 150 facing sheet: nine 80 x 50 cells.
std::vector<uint8_t> MakePngIcon(unsigned seed)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, ToVector, nullptr);
    png_set_IHDR(png, info, 240, 150, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(240 * 3);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 240; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Each cell has a pure green surround and a body at columns 11 to 69 and rows 9 to 41.
            // Body red is 60 to 67 and blue 40, so no body pixel equals the surround.
            const bool body = (x % 80) > 10 && (x % 80) < 70 && (y % 50) > 8 && (y % 50) < 42;
            row[x * 3] = body ? static_cast<uint8_t>(60 + (seed >> 20) % 8) : 0;
            row[x * 3 + 1] = body ? static_cast<uint8_t>(90 + y % 50) : 255;
            row[x * 3 + 2] = body ? 40 : 0;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Owns the temporary folder and keeps the icon names by kind, without extension, as the lookups
// take them. pngBytes holds copies of the PNG entries, so libpng can be timed without the archive.
struct Library {
    std::string root;
    std::vector<CString> shp, s16, pngs;
    std::vector<std::vector<uint8_t>> pngBytes;
    Library()
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        std::vector<SDatEntry> entries;
        char name[16];
        for (int i = 0; i < kShpIcons; ++i) {
            std::snprintf(name, sizeof name, "U%05d", i);
            shp.push_back(name);
            entries.push_back({CString(name) + ".SHP", MakeShpIcon(static_cast<unsigned>(i))});
        }
        for (int i = 0; i < kS16Icons; ++i) {
            std::snprintf(name, sizeof name, "S%05d", i);
            s16.push_back(name);
            entries.push_back({CString(name) + ".S16", MakeS16Icon(static_cast<unsigned>(i))});
        }
        for (int i = 0; i < kPngIcons; ++i) {
            std::snprintf(name, sizeof name, "P%05d", i);
            pngs.push_back(name);
            entries.push_back({CString(name) + ".PNG", MakePngIcon(static_cast<unsigned>(i))});
            pngBytes.push_back(entries.back().bytes);
        }
        if (!plat::WriteWholeFile((root + "/HalvIconsLoc.dat").c_str(), BuildDatArchive(entries)))
            std::abort(); // the fixture could not be written
        // The archive must be written and both folders set before Load runs.
        theSettings.GameFolder = CString(root.c_str()) + "/";
        theSettings.EFileFolder = theSettings.GameFolder;
        theIconLib.Load(CString(), TRUE);
    }
    ~Library()
    {
        theIconLib.Close();
        std::filesystem::remove_all(root);
    }
};

// Google Benchmark may call a benchmark function several times to settle its iteration count; the
// static keeps one library for all those calls.
Library& Lib()
{
    static Library l;
    return l;
}

// Sums whole entries, all nine frames of a sprite, though Decode() asks for one facing. A name
// that is not found adds nothing.
int64_t EntryBytes(const std::vector<CString>& names)
{
    int64_t n = 0;
    for (const CString& name : names) {
        CString key = name;
        if (theIconLib.FindIcon(key, FALSE))
            n += theIconLib.GetWorkEntry().size;
    }
    return n;
}

// Needs theIconLib loaded; callers see to that by passing a list taken from Lib().
void Decode(benchmark::State& state, const std::vector<CString>& names)
{
    int facing = 1;
    for (auto _ : state) {
        theIconLib.m_facing = facing;
        // The facing changes with each pass: 1 to 9, then -8 to -2, then 1 again, 16 values in
        // all. The step from -2 gives -1, which is turned into 1, so -1 and 0 are never asked for.
        facing = facing == 9 ? -8 : facing + 1;
        if (facing == 0 || facing == -1)
            facing = 1;
        for (const CString& name : names)
            benchmark::DoNotOptimize(theIconLib.LoadIcon(name, TRUE));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
    state.SetBytesProcessed(state.iterations() * EntryBytes(names));
}

// The physical baseline: the same entries' bytes read from the archive, one seek and one read
// each.
void ReadRaw(benchmark::State& state, const std::vector<CString>& names)
{
    FILE* f = std::fopen((Lib().root + "/HalvIconsLoc.dat").c_str(), "rb");
    // Lookups are done ahead of the timed loop, and each work entry is copied before the next
    // FindIcon.
    std::vector<TDat2> entries;
    for (const CString& name : names) {
        CString key = name;
        if (theIconLib.FindIcon(key, FALSE))
            entries.push_back(theIconLib.GetWorkEntry());
    }
    std::vector<uint8_t> buf;
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const TDat2& e : entries) {
            // One buffer serves all entries: a vector keeps its capacity when it shrinks, so later
            // passes time no allocation.
            buf.resize(e.size);
            std::fseek(f, static_cast<long>(e.offset), SEEK_SET);
            benchmark::DoNotOptimize(std::fread(buf.data(), 1, e.size, f));
            bytes += e.size;
        }
    }
    std::fclose(f);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
    state.SetBytesProcessed(bytes);
}

void BM_DecodeAllIcons(benchmark::State& state)
{
    // A copy, so appending the other kinds leaves the shared SHP list as it was.
    std::vector<CString> all = Lib().shp;
    all.insert(all.end(), Lib().s16.begin(), Lib().s16.end());
    all.insert(all.end(), Lib().pngs.begin(), Lib().pngs.end());
    Decode(state, all);
}
void BM_ReadAllIconsRaw(benchmark::State& state)
{
    std::vector<CString> all = Lib().shp;
    all.insert(all.end(), Lib().s16.begin(), Lib().s16.end());
    all.insert(all.end(), Lib().pngs.begin(), Lib().pngs.end());
    ReadRaw(state, all);
}
void BM_DecodeShpIcons(benchmark::State& state)
{
    Decode(state, Lib().shp);
}
void BM_ReadShpIconsRaw(benchmark::State& state)
{
    ReadRaw(state, Lib().shp);
}
// The SHP row codec's own time on the same icons' frames (the frame of facing 1 of each), into
// a plain 60 x 40 buffer.
void BM_ShpCodecOnly(benchmark::State& state)
{
    // Entries are read whole beforehand, so the timed loop touches no file. An entry read short is
    // left out and not counted as an item.
    std::vector<std::vector<uint8_t>> entries;
    FILE* f = std::fopen((Lib().root + "/HalvIconsLoc.dat").c_str(), "rb");
    for (const CString& name : Lib().shp) {
        CString key = name;
        theIconLib.FindIcon(key, FALSE);
        const TDat2 e = theIconLib.GetWorkEntry();
        std::vector<uint8_t> b(e.size);
        std::fseek(f, static_cast<long>(e.offset), SEEK_SET);
        if (std::fread(b.data(), 1, e.size, f) == e.size)
            entries.push_back(std::move(b));
    }
    std::fclose(f);
    std::vector<BYTE> px(60 * 40);
    for (auto _ : state) {
        for (const auto& b : entries) {
            CByteReader in(b);
            // Skips text and count to the first directory record, whose offset is 80 in these
            // icons. After the 24-byte header the reader stands at 104, where the packed rows
            // start.
            in.Seek(8);
            const uint32_t frame = in.U32();
            in.Seek(frame);
            SShpFrameHeader h;
            ReadShpFrameHeader(in, h);
            size_t pos = in.Offset();
            DecodeShpRows(b.data(), b.size(), pos, h.xStart, h.yStart, h.yEnd,
                          [&](int* x, int row, int v, bool) {
                              // The callback moves x itself; a pixel outside the buffer is neither
                              // stored nor advances x.
                              if (*x < 60 && row < 40) {
                                  px[static_cast<size_t>(row) * 60 + *x] = static_cast<BYTE>(v);
                                  ++*x;
                              }
                          });
            benchmark::DoNotOptimize(px.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
void BM_DecodeS16Icons(benchmark::State& state)
{
    Decode(state, Lib().s16);
}
void BM_ReadS16IconsRaw(benchmark::State& state)
{
    ReadRaw(state, Lib().s16);
}
void BM_DecodePngIcons(benchmark::State& state)
{
    Decode(state, Lib().pngs);
}
// libpng's own decode of the same PNG bytes, from memory.
void BM_PngCodecOnly(benchmark::State& state)
{
    const auto& all = Lib().pngBytes;
    for (auto _ : state) {
        for (const auto& bytes : all) {
            // fmemopen wants a non-const pointer, but mode "rb" only reads, so the shared bytes
            // stay the same for the next pass.
            FILE* mem = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
            BYTE* px = nullptr;
            int w = 0, h = 0, ch = 0;
            PngReadImage(mem, &px, &w, &h, &ch);
            std::fclose(mem);
            std::free(px);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}

// Opening the library: its directory of 3,001 records, each sprite's frame count, beside a
// raw read of the directory's bytes.
void BM_LoadLibrary(benchmark::State& state)
{
    Lib();
    for (auto _ : state)
        benchmark::DoNotOptimize(theIconLib.Load(CString(), TRUE));
    state.SetItemsProcessed(state.iterations() * (kShpIcons + kS16Icons + kPngIcons));
    // 4 bytes and 3,001 records of 17 make 51,021 a pass, the same figure as in
    // BM_ReadDirectoryRaw; the sprites' frame counts are in neither.
    state.SetBytesProcessed(state.iterations() * (4 + 17 * (kShpIcons + kS16Icons + kPngIcons + 1)));
}
// The same bytes read raw: the directory in one read, then the frame count of every sprite
// entry, one positioned read each.
void BM_ReadDirectoryRaw(benchmark::State& state)
{
    const size_t n = 4 + 17 * (kShpIcons + kS16Icons + kPngIcons + 1);
    std::vector<uint64_t> counts;
    for (const auto* names : {&Lib().shp, &Lib().s16})
        for (const CString& name : *names) {
            CString key = name;
            theIconLib.FindIcon(key, FALSE);
            // An SHP entry's count follows its four text bytes, while an S16 entry starts with it.
            // The list's address tells which kind is being walked.
            counts.push_back(theIconLib.GetWorkEntry().offset + (names == &Lib().shp ? 4 : 0));
        }
    std::vector<uint8_t> buf(n);
    for (auto _ : state) {
        FILE* f = std::fopen((Lib().root + "/HalvIconsLoc.dat").c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buf.data(), 1, n, f));
        uint8_t b[4];
        // pread neither uses nor moves the stream's position and bypasses its buffer, so this is
        // 2,600 system calls a pass.
        for (uint64_t at : counts)
            benchmark::DoNotOptimize(::pread(::fileno(f), b, 4, static_cast<off_t>(at)));
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * (kShpIcons + kS16Icons + kPngIcons));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n));
}

// Each library timing is followed by its floors, which puts them side by side in the report.
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDirectoryRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAllIcons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllIconsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeShpIcons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadShpIconsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShpCodecOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeS16Icons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadS16IconsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngIcons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngCodecOnly)->Unit(benchmark::kMillisecond);

} // namespace
