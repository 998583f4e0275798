/*
 * Builds sprite files in memory from a formula instead of stored data. The byte expected at a
 * pixel and the byte written into the file both come from TileSpriteSource, so a test can compare
 * decoded output with the same function. The package builder joins several complete sprites made
 * by the single-sprite builder.
 */
#include "TileSpriteFixtures.h"

namespace tktest {

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 50;

void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Columns 0 .. t - 1 transparent, t .. t + 3 one repeated value, the rest literal.
int TransparentLead(int sprite, int frame, int row)
{
    return (sprite + frame + row) % 5;
}

} // namespace

int TileSpriteSource(int sprite, int frame, int row, int col)
{
    const int t = TransparentLead(sprite, frame, row);
    if (col < t)
        return -1;
    // The four columns of the run share the value of column t, which is why the writer asks for
    // that column alone.
    if (col < t + 4)
        col = t;
    return (sprite * 31 + frame * 7 + row * 3 + col * 5) & 0xFF;
}

std::vector<uint8_t> TileSpriteFile(int sprite, int frames, int codedRows, bool endLastRow)
{
    std::vector<uint8_t> out = {'1', '.', '1', '0'};
    PutU32(out, static_cast<uint32_t>(frames));
    const size_t table = out.size();
    out.resize(table + 8 * static_cast<size_t>(frames), 0);
    for (int f = 0; f < frames; ++f) {
        const uint32_t at = static_cast<uint32_t>(out.size());
        // Only the entry's first four bytes are filled, low byte first; the other four stay 0.
        // With two frames the first offset is 8 + 16 = 24.
        for (int i = 0; i < 4; ++i)
            out[table + 8 * static_cast<size_t>(f) + static_cast<size_t>(i)] =
                static_cast<uint8_t>(at >> (8 * i));
        PutU16(out, kHeight - 1);
        PutU16(out, kWidth - 1);
        PutU32(out, 0);
        PutU32(out, 0);          // x start
        PutU32(out, 0);          // y start
        PutU32(out, kWidth - 1); // x end
        PutU32(out, static_cast<uint32_t>(codedRows - 1));
        for (int r = 0; r < codedRows; ++r) {
            const int t = TransparentLead(sprite, f, r);
            if (t > 0) {
                out.push_back(1);
                out.push_back(static_cast<uint8_t>(t));
            }
            // An even code repeats the next byte code / 2 times, here 4.
            out.push_back(8);
            out.push_back(static_cast<uint8_t>(TileSpriteSource(sprite, f, r, t)));
            const int literal = kWidth - t - 4;
            // An odd code above 1 announces (code - 1) / 2 literal bytes: t = 3 leaves 53, coded
            // 107.
            out.push_back(static_cast<uint8_t>(2 * literal + 1));
            for (int c = t + 4; c < kWidth; ++c)
                out.push_back(static_cast<uint8_t>(TileSpriteSource(sprite, f, r, c)));
            const bool lastOfFile = f == frames - 1 && r == codedRows - 1;
            if (!lastOfFile || endLastRow)
                out.push_back(0);
        }
    }
    return out;
}

int PacGenFixtureFrames(int sprite)
{
    return 1 + sprite % 3;
}

std::vector<uint8_t> PacGenPfpFile(int sprites, int codedRows)
{
    std::vector<uint8_t> out;
    for (int s = 1; s <= sprites; ++s) {
        // Each sprite is built in its own vector, so its frame offsets count from its own start,
        // not the package's.
        std::vector<uint8_t> one = TileSpriteFile(s, PacGenFixtureFrames(s), codedRows, true);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

} // namespace tktest
