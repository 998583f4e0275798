/*
 * Builds each fixture in a byte vector of its own, low byte first for every number outside the
 * PNGs. The formats differ in how a directory learns its offsets: the SHP table is written as
 * zeros and patched as frames land, S16 frames are encoded before their headers, and the .dat
 * directory size is worked out up front. PNG bytes come from libpng, which writes through a
 * callback into the vector. The builders share no state.
 */
#include "IconArchive.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace tktest {

namespace {

// Low byte first, and bits above 16 are dropped: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
// Overwrites four bytes already there and never grows the vector, so at + 4 must not pass its end.
void Patch32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// libpng calls this many times for one picture, so each piece is appended. The io pointer is the
// vector given to png_set_write_fn.
void WriteToVector(png_structp png, png_bytep data, png_size_t n)
{
    auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    v->insert(v->end(), data, data + n);
}
// Given so that libpng does not fall back on its default flush, which would take the vector for a
// FILE.
void NoFlush(png_structp)
{
}

} // namespace

// A mark outside the frame, such as the default -1, leaves it plain.
ShpFrame SolidShpFrame(int width, int height, uint8_t fill, int markX, int markY, uint8_t mark)
{
    ShpFrame f{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, fill)};
    if (markX >= 0 && markY >= 0 && markX < width && markY < height)
        f.pixels[static_cast<size_t>(markY) * width + markX] = mark;
    return f;
}

std::vector<uint8_t> MakeShp(const std::vector<ShpFrame>& frames)
{
    std::vector<uint8_t> out{'1', '.', '1', '0'};
    Put32(out, static_cast<uint32_t>(frames.size()));
    const size_t table = out.size();
    // Eight bytes a frame, of which only the first four are patched later. With two frames the
    // first offset is 8 + 16 = 24, counted from the start of the file.
    for (size_t i = 0; i < frames.size(); ++i) {
        Put32(out, 0);
        Put32(out, 0);
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const ShpFrame& f = frames[i];
        Patch32(out, table + 8 * i, static_cast<uint32_t>(out.size()));
        Put16(out, static_cast<uint32_t>(f.height - 1));
        Put16(out, static_cast<uint32_t>(f.width - 1));
        Put16(out, 0);
        Put16(out, 0);
        Put32(out, 0);                                   // x start
        Put32(out, 0);                                   // y start
        Put32(out, static_cast<uint32_t>(f.width - 1));  // x end
        Put32(out, static_cast<uint32_t>(f.height - 1)); // y end
        for (int y = 0; y < f.height; ++y) {
            int x = 0;
            while (x < f.width) {
                // The count is kept above a set low bit, so 127 pixels give 255, the most a byte
                // holds. A row of 130 becomes runs of 127 and 3, coded 255 and 7; being odd, a
                // count is never mistaken for the 0 that ends the row.
                const int run = std::min(127, f.width - x);
                out.push_back(static_cast<uint8_t>(2 * run + 1));
                for (int k = 0; k < run; ++k)
                    out.push_back(f.pixels[static_cast<size_t>(y) * f.width + x + k]);
                x += run;
            }
            out.push_back(0);
        }
    }
    return out;
}

std::vector<uint8_t> MakeS16(const std::vector<S16Frame>& frames)
{
    std::vector<uint8_t> out;
    Put32(out, static_cast<uint32_t>(frames.size()));
    std::vector<std::vector<uint8_t>> data;
    for (const S16Frame& f : frames) {
        std::vector<uint8_t> d;
        if (f.rle) {
            size_t i = 0;
            while (i < f.pixels.size()) {
                size_t j = i;
                // Runs ignore row ends and stop at 255 to fit the count byte: 300 equal pixels
                // become 255 and 45, six bytes in all.
                while (j < f.pixels.size() && f.pixels[j] == f.pixels[i] && j - i < 255)
                    ++j;
                d.push_back(static_cast<uint8_t>(j - i));
                Put16(d, f.pixels[i]);
                i = j;
            }
        } else {
            for (uint16_t p : f.pixels)
                Put16(d, p);
        }
        data.push_back(std::move(d));
    }
    uint32_t offset = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const S16Frame& f = frames[i];
        Put32(out, static_cast<uint32_t>(f.width));
        Put32(out, static_cast<uint32_t>(f.height));
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, static_cast<uint32_t>(f.boxWidth));
        Put32(out, static_cast<uint32_t>(f.boxHeight));
        // Counted from the start of the pixel data, not of the file, so the first frame has 0.
        Put32(out, offset);
        // The unpacked size even for an rle frame, while offset moves on by the encoded bytes: 10
        // x 2 pixels of one colour store 40 here but advance it by 3.
        Put32(out, static_cast<uint32_t>(f.width * f.height * 2));
        Put32(out, f.rle ? 1 : 0);
        Put32(out, 0);
        offset += static_cast<uint32_t>(data[i].size());
    }
    for (const auto& d : data)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}

std::vector<uint8_t> MakePngRgb(int width, int height, const std::vector<uint8_t>& rgb)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back here, and the caller gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, WriteToVector, NoFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> MakePngMarked(int width, int height, uint32_t fillRgb, uint32_t keyRgb, int x, int y,
                                   uint32_t markRgb)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    // Colours are 0xRRGGBB, split into red, green, blue order.
    auto set = [&](int px, int py, uint32_t c) {
        uint8_t* p = rgb.data() + (static_cast<size_t>(py) * width + px) * 3;
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
    };
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            set(px, py, fillRgb);
    set(0, 0, keyRgb);
    // Set after the key, so a mark at (0, 0) replaces it.
    if (x >= 0 && y >= 0 && x < width && y < height)
        set(x, y, markRgb);
    return MakePngRgb(width, height, rgb);
}

std::vector<uint8_t> MakeDat(const std::vector<DatEntry>& entries)
{
    std::vector<uint8_t> out;
    const uint32_t n = static_cast<uint32_t>(entries.size() + 1);
    Put32(out, n);
    // A record is 4 bytes of offset and 13 of name. Two entries make n = 3, so the data starts at
    // 4 + 51 = 55.
    uint32_t offset = 4 + 17 * n;
    auto record = [&](uint32_t off, const std::string& name) {
        Put32(out, off);
        char buf[13] = {};
        // Shorter names are padded with zeros; one of 13 or more fills the field and has no ending
        // zero.
        std::memcpy(buf, name.data(), std::min<size_t>(name.size(), 13));
        out.insert(out.end(), buf, buf + 13);
    };
    for (const DatEntry& e : entries) {
        record(offset, e.name);
        offset += static_cast<uint32_t>(e.bytes.size());
    }
    // Its offset is the file's total length, so the last entry's size can also be found by
    // subtracting neighbouring offsets.
    record(offset, std::string());
    for (const DatEntry& e : entries)
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

std::string AsString(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace tktest
