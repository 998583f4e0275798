#include "mapview/MapEditCommands.h"

#include "core/AppServices.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "mapview/CMapEditData.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>

void SAskData2::OnFirstColumn()
{
    firstCol = std::clamp(firstCol, 0, kMapMaxCols - 1);
}

void SAskData2::OnCheckLimits()
{
    firstRow = std::clamp(firstRow, 0, kMapMaxRows - 1);
    if (lastCol < firstCol)
        lastCol = firstCol + 1;
    lastCol = std::min(lastCol, kMapMaxCols - 1);
    if (lastRow < firstRow)
        lastRow = firstRow + 1;
    lastRow = std::min(lastRow, kMapMaxRows - 1);
}

SMergedSize CalcMergedSize(int curRows, int curCols, int appRows, int appCols, int side)
{
    SMergedSize m;
    if (side == 1) {
        m.cols = curCols;
        m.firstCol = 0;
        m.rows = std::min(curRows + appRows, kMapMaxRows);
        return m;
    }
    m.rows = curRows;
    // Columns alternate in height: the appended map's column 0 goes only where it continues
    // the stagger, after a map whose last column is odd.
    if ((curCols - 1) & 1) {
        m.firstCol = 0;
        m.cols = curCols + appCols;
    } else {
        m.firstCol = 1;
        m.cols = curCols + appCols - 1;
    }
    m.cols = std::min(m.cols, kMapMaxCols);
    return m;
}

SPasteResult2 CalcPasteResult(int curRows, int curCols, int pasteRows, int pasteCols, int startRow,
                              int startCol)
{
    SPasteResult2 r;
    const int needRows = startRow + pasteRows;
    int needCols = startCol + pasteCols;
    if (startCol & 1) {
        --needCols;
        r.copyFrom = "Will copy from (1,0) not (0,0)";
    } else {
        r.copyFrom = "Will copy from (0,0)";
    }
    bool adjusted = false;
    if (curRows > kMapMaxRows) {
        r.message += FormatString("Map Rows = %d adjusted to %d \n", curRows, kMapMaxRows);
        curRows = kMapMaxRows;
        adjusted = true;
    }
    if (curCols > kMapMaxCols) {
        r.message += FormatString("Map Cols = %d adjusted to %d \n", curCols, kMapMaxCols);
        curCols = kMapMaxCols;
        adjusted = true;
    }
    r.sizeTitle = adjusted ? "Adjusted Size is (Cols x Rows )" : "Current Size is (Cols x Rows )";
    r.enlarged = curRows < needRows || curCols < needCols ? "Map will be enlarged" : "Map won't be enlarged";
    r.curRows = curRows;
    r.curCols = curCols;
    r.rows = std::max(needRows, curRows);
    r.cols = std::max(needCols, curCols);
    if (r.rows > kMapMaxRows || r.cols > kMapMaxCols) {
        const int extraCols = std::max(0, r.cols - kMapMaxCols);
        const int extraRows = std::max(0, r.rows - kMapMaxRows);
        r.message += "Cannot expand current map as to copy all hexes: \n";
        if (extraCols && extraRows)
            r.message += FormatString("%d Cols and %d Rows, won't be copied", extraCols, extraRows);
        else if (extraCols)
            r.message += FormatString("%d Cols won't be copied", extraCols);
        else
            r.message += FormatString("%d Rows won't be copied", extraRows);
        r.message += "\n";
        r.cols = std::min(r.cols, kMapMaxCols);
        r.rows = std::min(r.rows, kMapMaxRows);
    }
    return r;
}

CSize CalcFullMapSize(int picWidth, int picHeight, double scaleX, double scaleY, CSize workArea)
{
    const int maxW = workArea.cx - 32;
    const int maxH = workArea.cy - 42;
    if (picWidth <= 0 || picHeight <= 0 || scaleX <= 0 || scaleY <= 0)
        return CSize(0, 0);
    int w = static_cast<int>(picWidth / scaleX);
    int h = static_cast<int>(picHeight / scaleY);
    const double ratio = static_cast<double>(picWidth) / picHeight;
    // Both sides are checked: a map wider than the screen, reduced to the width, may still be
    // taller than it (the window sizes itself to the picture and does not scroll).
    if (w > maxW) {
        w = maxW;
        h = static_cast<int>(w / ratio);
    }
    if (h > maxH) {
        h = maxH;
        w = static_cast<int>(h * ratio);
    }
    return CSize(w, h);
}

CString FullMapTitle(int picWidth, int picHeight)
{
    return FormatString("Strategic view of Map %d x %d", picWidth, picHeight);
}

CString SizeFilePath(const CGameMap& map)
{
    CString name = map.GetPictureName();
    name.TrimRight();
    // Only a plain picture name names a size file: one that leads elsewhere names none.
    if (!name.IsEmpty() && !plat::IsPlainFileName(name))
        return CString();
    // A tiled map has no picture name: the size file goes by the map file's name rather than
    // by an empty one that every tiled map would share.
    if (name.IsEmpty())
        name = SplitPath(map.m_FilePath, 1);
    if (name.IsEmpty())
        return CString();
    return FormatString("%sMAP%c%s_size.txt", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep,
                        name.GetString());
}

BOOL WriteSizeFile(const CGameMap& map, const CString& path)
{
    const CString line = FormatString("%d,%d\n", int(map.m_Cols), int(map.m_Rows));
    if (path.IsEmpty() ||
        !plat::WriteWholeFile(path, line.GetString(), static_cast<size_t>(line.GetLength()))) {
        MsgErrorCreating(path);
        return FALSE;
    }
    return TRUE;
}

namespace {

int RemoveSides(CGameMap& map, BOOL onlyMarks, BOOL rails)
{
    int count = 0;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            SHex& h = map.GetCellRC(r, c);
            uint8_t& b = rails ? h.railSides : h.roadSides;
            const bool station = rails && (h.hexFlags & kHexRailStation);
            if (!b && !station)
                continue;
            if (onlyMarks && !(b & kAutoMark))
                continue;
            b = 0;
            if (rails)
                h.hexFlags &= static_cast<uint16_t>(~kHexRailStation);
            ++count;
        }
    return count;
}

} // namespace

int RemoveRoads(CGameMap& map, BOOL onlyMarks)
{
    return RemoveSides(map, onlyMarks, FALSE);
}

int RemoveRails(CGameMap& map, BOOL onlyMarks)
{
    return RemoveSides(map, onlyMarks, TRUE);
}

void ToggleNamedHexMarks(CMapEditData& data)
{
    data.nameMarks = data.nameMarks == 1 ? 0 : 1;
    data.nameMarkIndex = 0;
}

void ToggleSameNameMarks(CMapEditData& data, int comboIndex)
{
    if (data.nameMarks == 2) {
        data.nameMarks = 0;
        data.nameMarkIndex = 0;
    } else {
        data.nameMarks = 2;
        data.nameMarkIndex = comboIndex;
    }
}

void MakeTiledMap(CGameMap& map, const SAskData2& size)
{
    map.ZeroCells(0, kGridRows - 1, 0, kGridStride - 1);
    map.m_Rows = static_cast<uint8_t>(std::clamp(size.lastRow + 1, 1, kMapMaxRows));
    map.m_Cols = static_cast<uint8_t>(std::clamp(size.lastCol + 1, 1, kMapMaxCols));
    map.SetTiledMarker();
    map.m_Picture.fileName.Empty();
    map.m_Picture.valid = 0;
    map.m_MapDefined = 1;
    // A new map, never written: its first save asks for a name rather than going over the file
    // of the map it replaced.
    map.m_NeverWritten = 1;
}

CString SelectBlockTip(const CGameMap& map)
{
    const CString overlay(map.m_OverlayName,
                          static_cast<int>(strnlen(map.m_OverlayName, sizeof map.m_OverlayName)));
    return FormatString(
        "To select a block:\r\n1.<Shift+L-Click> on initial hex\r\n2.<Shift+R-Click> on opposite "
        "corner\r\n<Alt+M> toggles: %s\r\nSize stored: %d cols / %d rows\n",
        overlay.GetString(), map.m_FileCols, map.m_FileRows);
}

BOOL SaveMapBeforeReplacing(CGameMap& map, bool documentMap)
{
    // The document's own map is saved by the document (one save path for Ctrl+S, the close
    // question and this); any other map by the same rule on its own.
    if (IDocHost* doc = GetDocHost(); doc && documentMap)
        return doc->SaveDocument(kSaveDocMap, false);
    return map.SaveMapxAsked(FALSE);
}
