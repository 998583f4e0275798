#pragma once
// A tiled map from a small palettised picture, one pixel per hex, without windows: the
// picture's palette indexes, the fields of the template dialog and the fill of the map.
//
// Palette index -> what the hex gets:
//   0 road AutoMark (joined into roads afterwards)   7 Hill         12 Mountain
//   1 Fortification  2 Forest  3 Bocage  4 Airfield   8 Escarpment   13 River
//   5 nothing (Clear)  6 Rough                         9 Ocean        14 City
//   10 Swamp  11 Sand  15 and above nothing (Clear)
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CGameMap;

// A picture's palette indexes, top row first, one byte a pixel (8-bit pictures only; for
// others only the size and depth are known).
struct STemplatePicture {
    int width = 0, height = 0;
    int bpp = 0;
    bool palette = false; // the pixels are indexes into a colour table
    std::vector<uint8_t> index;
    std::vector<uint32_t> colours; // the colour table as 0xRRGGBB
    bool Loaded() const { return width > 0 && height > 0; }
};

// Reads a PNG or BMP file (by content). FALSE when it cannot be read; an 8-bit palettised
// picture also gets its indexes.
BOOL LoadTemplatePicture(const CString& path, STemplatePicture& out);

// Map value of a palette index: a terrain code, kTemplateRoad, or kTemplateNothing.
constexpr int kTemplateRoad = -2;
constexpr int kTemplateNothing = -1;
int TemplateValue(int index);

// The template dialog's fields.
struct SImportMapTemplate {
    std::array<uint8_t, 19> exclude{}; // terrain codes not to write
    int firstCol = 0, firstRow = 0;
    int lastCol = 0, lastRow = 0; // the pixel column and row after the last ones read
    CString path;
    STemplatePicture picture;

    // Leaving the first column or row: the last ones follow from the picture's size.
    void ClampRange();
    // After ClampRange: no pixel to read (the first column or row lies at or beyond the
    // picture's edge). Such a range would wipe the map for a map of no columns or rows.
    bool RangeEmpty() const { return lastCol <= firstCol || lastRow <= firstRow; }
    // Takes a loaded picture as the template; FALSE (the user told, the template as it was) when
    // it is not 8-bit palettised: each byte of a smaller depth holds several pixels.
    BOOL TakePicture(const STemplatePicture& pic, const CString& file);
    // "File: %s  (%d x %d)".
    CString FileLabel() const;
};

// Where the template picker starts: the stored "MapTemplate" path when its folder exists,
// else the game folder.
CString TemplateStartPath();

// Clears every cell of the grid and fills the map from the template: terrain by the table,
// AutoMarks for index 0; rows and columns from the pixels read; no picture; defined. The
// caller joins the AutoMarks into roads.
void FillMapFromTemplate(CGameMap& map, const SImportMapTemplate& t);
