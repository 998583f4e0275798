#pragma once
// Builders of icon-library fixtures from field values: SHP and S16 sprites, PNG pictures and
// .dat archives, written byte by byte as the game lays them out (independently of the readers
// under test).
#include <cstdint>
#include <string>
#include <vector>

namespace tktest {

// One 8-bit frame: top-down rows of palette indexes.
struct ShpFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
// A frame of width x height filled with one index, with index mark at (markX, markY).
ShpFrame SolidShpFrame(int width, int height, uint8_t fill, int markX = -1, int markY = -1, uint8_t mark = 0);
// "1.10", the frame count, the frame table and every frame (header, then rows coded as
// literal runs, each row ended by 0).
std::vector<uint8_t> MakeShp(const std::vector<ShpFrame>& frames);

// One 16-bit frame: top-down 5-6-5 pixels of width x height, centred in a box of
// boxWidth x boxHeight; rle codes it as (count, low, high) runs.
struct S16Frame {
    int width = 0;
    int height = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    bool rle = false;
    std::vector<uint16_t> pixels;
};
std::vector<uint8_t> MakeS16(const std::vector<S16Frame>& frames);

// An 8-bit RGB PNG of top-down rows (3 bytes a pixel).
std::vector<uint8_t> MakePngRgb(int width, int height, const std::vector<uint8_t>& rgb);
// A picture filled with one colour, with its top-left pixel set to key (the icon's see-through
// colour) and pixel (x, y) set to mark.
std::vector<uint8_t> MakePngMarked(int width, int height, uint32_t fillRgb, uint32_t keyRgb, int x, int y,
                                   uint32_t markRgb);

struct DatEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};
// N = entries + 1 records, the end record last, the data right behind the directory.
std::vector<uint8_t> MakeDat(const std::vector<DatEntry>& entries);

std::string AsString(const std::vector<uint8_t>& bytes);

} // namespace tktest
