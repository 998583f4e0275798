#pragma once
// The map file and map shape commands of the map settings view without their windows: the
// import of another map file into the loaded game, the file a .mapx export proposes, a map
// turned into a tiled map, and the rows and columns "Add rows/cols" adds for the current hex.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CGameMap;
class FileGAM;

// Loads a .mapx or .map into the game's map. A map with names asks first whether the file's
// names replace them (Cancel ends; Yes writes the current names to a file of the user's choice
// first). TRUE when the map was loaded.
BOOL ImportMapFileCommand(FileGAM& game, const CString& path);
// "%sMAP\%s.mapx" (game folder, the scenario's map file name) for a map without number, else
// the map number's file name with ".mapx" in the MAP folder.
CString MapxExportProposal(const FileGAM& game);
// The map no longer has a picture: it is drawn from tiles from now on. The picture name field
// keeps " Tiled" behind a zero first byte, as the game's own editor leaves it.
void MakeMapTiled(CGameMap& map);

// "Add rows/cols": the rows and (even) columns the current hex asks for and the question to
// confirm them; ok FALSE with the notice when the hex cannot define them.
struct SAddRowsCols {
    BOOL ok = FALSE;
    int rows = 0, cols = 0;
    CString text; // the question, or the notice when not ok
};
// The map editor words its question on an even column in the past tense (editor TRUE).
SAddRowsCols AddRowsColsQuestion(int row, int col, BOOL editor = FALSE);
