#include "mapview/MapFileCommands.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"

#include <cstring>

BOOL ImportMapFileCommand(FileGAM& g, const CString& path)
{
    if (!g.loaded || path.IsEmpty())
        return FALSE;
    // The file is read and checked first: one that is not a map leaves the game's map, its
    // header, its names and the modified flag as they were.
    CString error;
    if (!CGameMap::CheckMapFile(path, error)) {
        MsgErrorStr(error);
        return FALSE;
    }
    BOOL names = TRUE;
    const int count = g.CGameMap::GetNameCount();
    if (count > 1) {
        const int answer = MsgYesNoCancelStr(FormatStr(" Importing from mapfile:%s\n Only current map data "
                                                       "will be replaced.\n\n Map names can be kept or "
                                                       "replaced:             \n *  Do you want to import "
                                                       "also map names ?   *  \n    (otherwise current %d "
                                                       "names will be kept)   \n",
                                                       SplitPath(path, 3).GetString(), count));
        if (answer == IDCANCEL)
            return FALSE;
        names = answer == IDYES;
        // The names about to be replaced are kept in a file first, so they can come back: without
        // that copy (the file could not be written, or its dialog was cancelled) nothing is
        // replaced. A map without names has nothing to keep.
        if (names && g.m_MapDefined && !g.m_Names.empty() && g.CGameMap::ExportNames(CString(), TRUE).IsEmpty())
            return FALSE;
    }
    g.ResetHeader();
    const int read = g.LoadMap(path, names, TRUE);
    g.FileZrv::SetModified(1);
    return read ? TRUE : FALSE;
}

CString MapxExportProposal(const FileGAM& g)
{
    const CString folder = theSettings.GameFolder;
    if (g.m_MapNumber == kNoMapNumber)
        return FormatStr("%sMAP%c%s.mapx", folder.GetString(), kPathSep, SplitPath(g.path, 1).GetString());
    // The picture's file carries the map number in its name.
    CString name = SplitPath(g.m_Picture.fileName, 1);
    if (name.IsEmpty())
        name = FormatStr("MAP%02d", int(g.m_MapNumber));
    return FormatStr("%sMAP%c%s.mapx", folder.GetString(), kPathSep, name.GetString());
}

void MakeMapTiled(CGameMap& map)
{
    map.SetPictureName(" Tiled");
    map.m_PictureName[0] = 0;
    map.m_Picture.fileName.Empty();
}

SAddRowsCols AddRowsColsQuestion(int row, int col, BOOL editor)
{
    SAddRowsCols q;
    if (row <= 0 || col < 0) {
        q.text = "Selected pos defines how many Cols/Rows you want to add on top/left of map\nPlease select "
                 "another "
                 "hex having an odd column > 1 and a row > 0";
        return q;
    }
    q.ok = TRUE;
    q.rows = row;
    q.cols = (col & 1) ? col - 1 : col;
    const char* head = (col & 1) ? "Selected pos is (%d,%d)...\n"
                       : editor
                           ? "Selected pos is (%d,%d)... but must select an odd column, so I've adjusted\n"
                           : "Selected pos is (%d,%d)... but must select an odd column, so I'll adjust\n";
    q.text =
        FormatStr(head, col, row) +
        FormatStr(
            "Map will add %d Cols and %d Rows on top-left of the map\nThen data will be offset down-right, "
            "so added hexes will be empty\nDo you want to continue ?\n",
            q.cols, q.rows);
    return q;
}
