#pragma once
// What the map settings view paints over the map picture, hex by hex: terrain marks, painted
// installations, roads and railways, stations, fortresses, movement ranges, escape hexes,
// mines, blown hexes, owners, victory, supply and deploy hexes, reinforcement and selection
// marks, names, grid, triggers, objective hexes, spotting and stacks, then the units. The
// routines decide what goes where; a painter puts the pictures down (the window's memory
// bitmap, or a recorder in tests).
#include "mapview/CMapViewData.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The view's picture strips (each a row of equal cells; the first column of the table is the
// normal view's strip, the strategic view uses the 18-pixel ones).
enum EMapStrip {
    kStripMarks = 0,     // bitmap 198: 61 px, 30 cells
    kStripMarksSmall,    // bitmap 343: 18 px, 38 cells
    kStripRoads,         // bitmap 339: 60 px, 9 cells
    kStripRoadsSmall,    // bitmap 345
    kStripRails,         // bitmap 524: 60 px, 10 cells
    kStripRailsSmall,    // bitmap 525
    kStripFrames,        // bitmap 370: 61 px, 4 cells (supply, victory, both, escape)
    kStripTerrainLabels, // bitmap 415: 58 px, 19 cells
    kStripRoadRose,      // bitmap 393: 24 px, 12 cells
    kStripRailRose,      // bitmap 523
    kStripRange,         // bitmap 514: 61 px, 10 cells
    kStripBorders,       // bitmap 513: 61 px, 7 cells
    kStripFortress,      // bitmap 585: 66 px, 2 cells
    kMapStripCount
};

// Resource id, cell width and mask colour of each strip, in EMapStrip order.
struct SMapStripDef {
    UINT resourceId;
    int cellWidth;
    COLORREF mask;
};
const SMapStripDef& MapStripDef(int strip);

class IMapPainter {
public:
    virtual ~IMapPainter() = default;
    // What follows until the next call belongs to this hex; pass 0 is the hexes' layers, pass 1
    // the names drawn over all of them.
    virtual void BeginHex(int pass, int row, int col) {}
    // A cell of one of the view's strips, transparent.
    virtual void Strip(int strip, int cell, int x, int y) = 0;
    // A cell of the shared terrain-mark strip (one cell per terrain code).
    virtual void TerrainMark(int cell, int x, int y) = 0;
    // Country flag number flag (from 0), large size.
    virtual void Flag(int flag, int x, int y) = 0;
    // Number n from the strength-digit list of player 0..3, opaque.
    virtual void Digit(int player, int n, int x, int y) = 0;
    // Cells of a player's digit list.
    virtual int DigitCount(int player) const = 0;
    virtual int TextWidth(const CString& text) = 0;
    // A line of text on an opaque background.
    virtual void Text(int x, int y, const CString& text, COLORREF fg, COLORREF bg) = 0;
    // One unit, its icon, strength box and marks.
    virtual void Unit(int unit, int x, int y) = 0;
};

// What the drawing reads besides the view's state.
struct SMapDrawEnv {
    BOOL extendedRules = FALSE;     // "SMode.cfg" in the equipment-file folder
    BOOL hideStrength0 = FALSE;     // option "Hide strength 0 units"
    const void* moveUnit = nullptr; // unit of the last movement-range computation
};
SMapDrawEnv CurrentMapDrawEnv();

// All per-hex layers, then the names. With wholeMap set hexes sit at their pixel position in
// the whole picture and none is skipped; else at their screen position relative to the map
// area, skipping those that cannot be seen.
void DrawMapLayers(IMapPainter& p, CMapViewData& v, const SMapDrawEnv& env, BOOL wholeMap);
void DrawMapNames(IMapPainter& p, CMapViewData& v, int cols, int rows, BOOL wholeMap);
void DrawUnits(IMapPainter& p, CMapViewData& v, const SMapDrawEnv& env, BOOL wholeMap);
