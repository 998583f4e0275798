#pragma once
// The size tools of tiled maps (maps without a picture, defined by their grid alone): clear
// what lies outside the map, cut or enlarge it to a window, add rows and columns at the top
// and left, append or paste a second .mapx, and draw an empty hex grid as a picture.
//
// The map views own the dialogs of these tools; the tools take the dialogs' values as plain
// records. The map size question is asked through a function the views install.
#include "map/CGameMap.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The map size dialog's values: its text line and the window to keep.
struct SMapSizeRequest {
    CString text;
    int firstCol = 0;
    int firstRow = 0;
    int lastCol = 70;
    int lastRow = 59;
};
// Shows the map size dialog on req; FALSE when cancelled.
using MapSizeAskFn = BOOL (*)(SMapSizeRequest& req);
MapSizeAskFn InstallMapSizeAsk(MapSizeAskFn fn);

// The append dialog's values: the second map (read map-only with its names), the part of it
// to take, the side and the new size it worked out.
struct SAppendMapx {
    CGameMap* second = nullptr;
    int firstRow = 0;
    int firstCol = 0; // 0, or 1 to keep the column parity
    int bottom = 1;   // 1 at the bottom, 0 at the right
    int newRows = 0;
    int newCols = 0;
};

// The paste dialog's values: the second map and where its top-left lands.
struct SPasteMapx {
    CGameMap* second = nullptr;
    int pasteCol = 0;
    int pasteRow = 0;
};

int ClearOutOfBoundsHexes(CGameMap* map);
// lastRow, lastCol: the dialog's defaults (the selected hex).
int ResizeTiledMap(CGameMap* map, int lastRow, int lastCol);
// The work of a resize once the dialog gave its window.
int ResizeTiledMapTo(CGameMap* map, const SMapSizeRequest& req);
int ExpandMapTopLeft(CGameMap* map, int addRows, int addCols);
// A quarter turn of the map (CGameMap::Rotate) with the current game's units, when it is the
// game's map: each unit moves with its hex. A deployed unit outside the hexes the turn keeps
// (the hidden column 0, or beyond the map) would be pushed off: the user is asked first, and
// on Yes such units go to the HQ at the nearest hex of the turned map. 1 when rotated.
int RotateTiledMap(CGameMap* map, BOOL clockwise);
int AppendMapx(CGameMap* map, const SAppendMapx& dlg);
int PasteMapx(CGameMap* map, const SPasteMapx& dlg);
class CImage;
// The empty grid of rows x cols hexes (rows 0..rows, columns 1..cols outlined) in a new 24-bit
// picture of cols * 45 by rows * 50 pixels; FALSE when the picture cannot be made.
BOOL DrawGridTemplate(CImage& pic, int rows, int cols);
// rows or cols below 1 mean 110 and 121. 1 when a picture was saved.
int CreateGridTemplate(int rows, int cols);
