// Decoding a full-size map picture (1920 x 1440: SHP tiles of the old game, a PNG file as a
// map picture, a PNG through the program's own DIB loader) beside what the same work costs at
// the least: a plain memory copy of the same pixel count, a bare walk over the same SHP bytes,
// libpng's own decode of the same PNG file into a plain buffer; and the largest map picture, a
// 5,400 x 5,500 JPEG, loaded as the map views load it, beside libjpeg's own decode of it and the
// way it was read before (the platform image, then a copy of its rows).
#include "graphics/CDibPic.h"
#include "graphics/PngLoader.h"
#include "platform/base/AtomicFile.h"
#include "platform/image/CImage.h"

#include <benchmark/benchmark.h>
#include <png.h>
// jpeglib.h needs FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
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
        if (!pic8.Save((root + "/map01.shp").c_str()))
            std::abort(); // the fixture could not be written
        if (!pic24.Save((root + "/map.png").c_str()))
            std::abort(); // the fixture could not be written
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

// The same tile files read raw, and their bytes walked by a bare loop that only adds them up:
// what the file reading and the pass over the coded bytes cost without any decoding.
std::vector<std::string> ShpTileFiles()
{
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(Pics().root))
        if (e.path().extension() == ".shp")
            files.push_back(e.path().string());
    return files;
}

void BM_ReadShpTilesRaw(benchmark::State& state)
{
    const std::vector<std::string> files = ShpTileFiles();
    std::vector<uint8_t> buf;
    for (auto _ : state)
        for (const auto& f : files)
            benchmark::DoNotOptimize(plat::ReadWholeFile(f.c_str(), buf));
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_ReadShpTilesRaw)->Unit(benchmark::kMillisecond);

void BM_WalkShpBytes(benchmark::State& state)
{
    std::vector<std::vector<uint8_t>> tiles;
    for (const auto& f : ShpTileFiles()) {
        tiles.emplace_back();
        plat::ReadWholeFile(f.c_str(), tiles.back());
    }
    for (auto _ : state) {
        unsigned sum = 0;
        for (const auto& t : tiles)
            for (uint8_t b : t)
                sum += b;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_WalkShpBytes)->Unit(benchmark::kMillisecond);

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

// libpng alone: the same file decoded into one plain buffer of top-down RGB rows.
void BM_LibpngDecode(benchmark::State& state)
{
    const std::string path = Pics().root + "/map.png";
    std::vector<png_byte> pixels;
    std::vector<png_bytep> rows;
    for (auto _ : state) {
        FILE* fp = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_read_struct(&png, &info, nullptr);
            std::fclose(fp);
            state.SkipWithError("libpng failed");
            break;
        }
        png_init_io(png, fp);
        png_read_info(png, info);
        const png_uint_32 w = png_get_image_width(png, info);
        const png_uint_32 h = png_get_image_height(png, info);
        const size_t rowBytes = png_get_rowbytes(png, info);
        pixels.resize(rowBytes * h);
        rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y)
            rows[y] = pixels.data() + y * rowBytes;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(fp);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::DoNotOptimize(w);
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond);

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


// The largest map picture: 5,400 x 5,500, fields of colour with noise, as a JPEG (quality 75,
// chroma halved, as picture tools write them).
constexpr int kBigW = 5400;
constexpr int kBigH = 5500;

struct BigJpeg {
    std::string root, path;
    BigJpeg()
    {
        char tmpl[] = "/tmp/tkbench-XXXXXX";
        root = ::mkdtemp(tmpl);
        path = root + "/big.jpg";
        CDibPic pic;
        pic.Create(kBigW, kBigH, 24, FALSE, 1);
        unsigned seed = 7;
        for (int y = 0; y < kBigH; ++y)
            for (int x = 0; x < kBigW; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int field = ((x / 90) * 7 + (y / 70) * 13) % 200;
                const BYTE v = static_cast<BYTE>(field + (seed >> 16) % 24);
                BYTE* p = pic.PixelAddress(x, y);
                p[0] = v;
                p[1] = static_cast<BYTE>(v * 3);
                p[2] = static_cast<BYTE>(255 - v);
            }
        if (!pic.Save(path.c_str()))
            std::abort(); // the fixture could not be written
    }
    ~BigJpeg() { std::filesystem::remove_all(root); }
};

BigJpeg& Big()
{
    static BigJpeg b;
    return b;
}

// What the map views wait for: the picture file to the picture's own rows.
void BM_LoadBigJpegPicture(benchmark::State& state)
{
    const std::string& path = Big().path;
    for (auto _ : state) {
        CDibPic pic;
        if (!pic.Load(path.c_str()))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(pic.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * kBigW * kBigH);
}
BENCHMARK(BM_LoadBigJpegPicture)->Unit(benchmark::kMillisecond);

// The way it was read before: the platform image (the file copied twice, the decoder's rows,
// then a colour swap pixel by pixel into its own rows), then the picture's copy of those rows.
void BM_LoadBigJpegThroughPlatformImage(benchmark::State& state)
{
    const std::string& path = Big().path;
    for (auto _ : state) {
        CImage img;
        if (!img.Load(path.c_str()))
            state.SkipWithError("load failed");
        CDibPic pic;
        pic.Create(img.GetWidth(), img.GetHeight(), 24, FALSE, 1);
        const auto* top = static_cast<const BYTE*>(img.GetBits());
        for (int y = 0; y < img.GetHeight(); ++y)
            std::memcpy(pic.PixelAddress(0, y), top + static_cast<ptrdiff_t>(y) * img.GetPitch(),
                        static_cast<size_t>(img.GetWidth()) * 3);
        benchmark::DoNotOptimize(pic.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * kBigW * kBigH);
}
BENCHMARK(BM_LoadBigJpegThroughPlatformImage)->Unit(benchmark::kMillisecond);

// The floor: libjpeg alone, the same file decoded into one plain buffer of RGB rows; with
// argument 1 the buffer is new at each load (as a loaded picture's rows are: the pages are
// mapped as they are first written), with 0 it is kept from the last load.
void BM_LibjpegDecode(benchmark::State& state)
{
    const std::string& path = Big().path;
    const size_t size = static_cast<size_t>(kBigW) * kBigH * 3;
    std::unique_ptr<unsigned char[]> kept(new unsigned char[size]);
    std::memset(kept.get(), 0, size);
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> fresh(state.range(0) ? new unsigned char[size] : nullptr);
        unsigned char* pixels = fresh ? fresh.get() : kept.get();
        FILE* fp = std::fopen(path.c_str(), "rb");
        jpeg_decompress_struct c;
        jpeg_error_mgr err;
        c.err = jpeg_std_error(&err);
        jpeg_create_decompress(&c);
        jpeg_stdio_src(&c, fp);
        jpeg_read_header(&c, TRUE);
        jpeg_start_decompress(&c);
        while (c.output_scanline < c.output_height) {
            JSAMPROW row = pixels + static_cast<size_t>(c.output_scanline) * c.output_width * 3;
            jpeg_read_scanlines(&c, &row, 1);
        }
        jpeg_finish_decompress(&c);
        jpeg_destroy_decompress(&c);
        std::fclose(fp);
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * kBigW * kBigH);
}
BENCHMARK(BM_LibjpegDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
