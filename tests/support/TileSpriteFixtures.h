#pragma once
// Tile sprite files of the older games built from field values: a tacmap.shp of 60 x 50 frames
// and a Pacific General package of such sprites one after the other. Every coded row holds a
// transparent run, a repeated run and literal pixels, so that both special values of the tile
// decoder (a transparent pixel, a coded 0) turn up.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tktest {

// The byte coded for pixel (col, row) of frame `frame` of sprite `sprite`, or -1 for a pixel of
// a transparent run. Rows past codedRows - 1 are not coded.
int TileSpriteSource(int sprite, int frame, int row, int col);

// One SHP sprite: "1.10", the frame count, the frame table (offsets from the "1.10") and the
// frames, each a 24-byte header (60 x 50, rows 0 .. codedRows - 1) and its coded rows. With
// endLastRow false the end code of the last frame's last row is left out, as the program's
// own sprite writer does.
std::vector<uint8_t> TileSpriteFile(int sprite, int frames, int codedRows = 50, bool endLastRow = false);

// A tacmap.shp: sprite 0 of frames frames.
inline std::vector<uint8_t> TacmapShpFile(int frames, int codedRows = 50)
{
    return TileSpriteFile(0, frames, codedRows, false);
}

// The frame count of sprite s (numbered from 1) in PacGenPfpFile.
int PacGenFixtureFrames(int sprite);
// A package of sprites 1 .. sprites back to back.
std::vector<uint8_t> PacGenPfpFile(int sprites, int codedRows = 50);

} // namespace tktest
