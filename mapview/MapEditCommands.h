#pragma once
// The map editor's commands on the map as a whole, without their windows: the numbers of the
// map-size dialogs (which columns and rows a new or resized map keeps, the size after appending
// or pasting a second map), the size of the full-map picture, the size text file, removing
// roads or railways, the name-mark switches and a new tiled map.
#include "map/CGameMap.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMapEditData;

// The fields of the map-size dialog: the columns and rows of the old map a new one keeps.
struct SAskData2 {
    int firstCol = 0, firstRow = 0;
    int lastCol = 70, lastRow = 59;
    int fixedStart = 0; // the first column and row are 0 and cannot be edited
    CString caption;

    // Leaving the first-column field: kept within 0..120.
    void OnFirstColumn();
    // Leaving the other fields: the first row within 0..109, the last column and row after the
    // first ones and within the map's limits.
    void OnCheckLimits();
    int NewCols() const { return lastCol - firstCol + 1; }
    int NewRows() const { return lastRow - firstRow + 1; }
};

// The size after appending a map of appRows x appCols at the right (side 0) or at the bottom
// (side 1) of a map of curRows x curCols, and the first column of the appended map it keeps.
struct SMergedSize {
    int rows = 0, cols = 0;
    int firstRow = 0, firstCol = 0;
};
SMergedSize CalcMergedSize(int curRows, int curCols, int appRows, int appCols, int side);

// The size after pasting a map of pasteRows x pasteCols at (startRow, startCol) of a map of
// curRows x curCols, with the dialog's texts and the message about what cannot be copied.
struct SPasteResult2 {
    int rows = 0, cols = 0;
    int curRows = 0, curCols = 0; // as adjusted to the map's limits
    CString copyFrom;             // label 1400
    CString sizeTitle;            // label 1399
    CString enlarged;             // label 2871
    CString message;              // empty when nothing is worth telling
};
SPasteResult2 CalcPasteResult(int curRows, int curCols, int pasteRows, int pasteCols, int startRow,
                              int startCol);

// The full-map picture: the strategic size of the map picture, reduced to the work area less a
// margin, keeping its aspect (the height follows the width when the width had to shrink).
CSize CalcFullMapSize(int picWidth, int picHeight, double scaleX, double scaleY, CSize workArea);
// "Strategic view of Map %d x %d" with the full picture's size.
CString FullMapTitle(int picWidth, int picHeight);

// The size text file of a map: <game folder>MAP/<picture name>_size.txt; a map without a
// picture name takes its file's base name.
CString SizeFilePath(const CGameMap& map);
// The single line "cols,rows\n". FALSE (the user told) when it cannot be written.
BOOL WriteSizeFile(const CGameMap& map, const CString& path);

// Road (or railway) bytes of every hex of the grid removed; only the AutoMarked ones when
// onlyMarks. Railways lose their station too. Returns the hexes changed.
int RemoveRoads(CGameMap& map, BOOL onlyMarks);
int RemoveRails(CGameMap& map, BOOL onlyMarks);

// The two name-mark switches: "Show all Named hexes" (33018) and "Show hexes with same name
// than current name-combo" (33019).
void ToggleNamedHexMarks(CMapEditData& data);
void ToggleSameNameMarks(CMapEditData& data, int comboIndex);

// A new tiled map of the dialog's size: every cell zeroed, no picture, defined.
void MakeTiledMap(CGameMap& map, const SAskData2& size);
// The "save your map data now ?" Yes of a command that replaces the map: the document's map
// (documentMap) goes through the document's one save path, any other map through the same rule
// (a map never written under its .mapx name has one asked for first). FALSE when nothing was
// saved (cancelled or failed): the command stops and the map stays.
BOOL SaveMapBeforeReplacing(CGameMap& map, bool documentMap);

// The tip on how to select a block, with the map's overlay name and its stored size.
CString SelectBlockTip(const CGameMap& map);
