#pragma once
// Maps from the data files of Panzer General and Allied General, without windows: the source
// formats (read only, never written), the terrain table, what the picker dialog shows and
// proposes, and the import into the map editor's map.
//
// Panzer General map set MAPnn.SET (little-endian; N = columns x rows, layers row by row):
//   offset        size    field
//   0             101     not read
//   101           u16     columns - 1
//   103           u16     rows - 1
//   105           18      not read
//   123           N u16   map-name number of each hex (into MAPNAMES.STR)
//   123 + 2N      N       road side bits (the map's own road byte layout)
//   123 + 3N      2N      not read
//   123 + 5N      N u16   tile number of each hex (frame of tacmap.shp)
// MAPnn.stm beside it: N u16 terrain codes from offset 0.
// MAPNAMES.STR: u16 count, then 20-byte names (name i at 2 + 20 i).
// SCENSTAT.BIN: record k (0..38): 14-byte name at 40 + 14 k, 160-byte description at 600 + 160 k.
// Allied General GAMEnnn.SCN: the same set block follows the seven bytes "SetFile" (P is the
// first byte after them; the map file name sits at P + 48, 12 bytes, the scenario name at
// P + 81, 18 bytes); the terrain layer (N u16) follows the seven bytes "MapFile".
//
// Every size is taken in 64 bits and checked against the file's length before a layer is read:
// a stored size of 65,535 + 1 columns cannot reach past the file.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CGameMap;
class CMapEditData;

// The map editor's commands for old-game maps and tile sheets.
enum : UINT {
    ID_ME_IMPORT_PG = 32991,
    ID_ME_PACGEN_TILES = 32992,
    ID_ME_TACMAP_TILES = 32993,
    ID_ME_IMPORT_AG = 32994,
    ID_ME_TEMPLATE_BITMAP = 33232,
};

// The program's terrain type of a source terrain code (the same table for both games).
uint8_t OldGameTerrain(unsigned code);

// A name from a file's bytes made fit to be a file name in a folder: separators, drive colons,
// control characters and wildcards become '_', and ".." cannot remain.
CString BareFileName(const CString& name);

// The text of a fixed field: up to its first zero byte, at most size characters.
CString FixedText(const uint8_t* p, size_t size);

// The offset of the first byte after the first occurrence of marker at or after from, or 0
// when there is none.
size_t FindMarker(const std::vector<uint8_t>& bytes, size_t from, const char* marker);

// The layers of one map, as read from a set block.
struct SOldMapLayers {
    int cols = 0, rows = 0; // as stored, plus one (up to 65,536)
    std::vector<uint16_t> names;
    std::vector<uint8_t> roads;
    std::vector<uint16_t> tiles;
    std::vector<uint16_t> terrain; // empty when the terrain could not be read
    size_t Count() const { return static_cast<size_t>(cols) * static_cast<size_t>(rows); }
};

// The size words of a set block at base (columns at base + 101, rows at base + 103). FALSE when
// the file ends before them.
BOOL ReadSetSize(const std::vector<uint8_t>& bytes, size_t base, int& cols, int& rows);
// The three layers of a set block at base; FALSE with the reason when the file is too short.
BOOL ReadSetLayers(const std::vector<uint8_t>& bytes, size_t base, SOldMapLayers& out, CString& error);
// N terrain codes from offset at; FALSE with the reason when the file is too short.
BOOL ReadTerrainLayer(const std::vector<uint8_t>& bytes, size_t at, SOldMapLayers& out, CString& error);

// MAPNAMES.STR: its count and names; a count that claims more names than the file holds is cut
// to the names present.
struct SMapNamesTable {
    int count = 0;
    std::vector<CString> names;
    BOOL Read(const std::vector<uint8_t>& bytes);
};

// One record of SCENSTAT.BIN; FALSE when the file does not reach it.
BOOL ReadScenStat(const std::vector<uint8_t>& bytes, int k, CString& name, CString& description);

// What the picker works with and hands to the import.
class CMapPG1Data {
public:
    enum EMode { kPanzerGeneral = 0, kAlliedGeneral = 1 };

    int mode = kPanzerGeneral;
    CString dataFolder; // ends with a separator
    CString outFolder;  // the .map files listed for reference
    CString outName = "NewMap.map";
    CString sourcePath;
    CString info;
    int mapNumber = 0;
    int cols = 0, rows = 0;
    int found = 0; // a tile sheet or sprite was found
    CString tacmapPath;
    size_t posP = 0, posQ = 0; // Allied General: after "SetFile" and "MapFile"
    std::vector<CString> sources;

    // The folders at start: the output folder, the data folder from the settings or beside the
    // game folder, the first source path.
    void Init();
    // The source files of the data folder (sorted), the tile sheet looked for, then the first
    // source read. FALSE when the list is empty or the first source cannot be read.
    BOOL FillSourceList();
    // Reads the source of that index of the list into the fields and the information text.
    BOOL ReadSelected(int index);
    BOOL ReadPgSet(const CString& name);
    BOOL ReadAgScn(const CString& name);
    // The data folder remembered once OK found the source.
    void StoreFolder() const;
    // The name the imported map and its picture take from outName (lower case, no extension).
    CString MapBaseName() const;
    // The map keeps its picture's name in a fixed field: a name that does not fit is refused
    // with a box (cut, it would name a picture that is never written). TRUE when it fits.
    BOOL MapNameFits() const;

    static CString SizeText(int cols, int rows, const char* tacmap);
};

// What the import did.
enum class EOldMapImport { Refused, Imported };

// Imports the source the picker chose into data's map: the source is read and checked first,
// and only then are the map's cells, names and picture replaced (a refused source leaves the
// map and its flags as they were, the user told). The tile sheet is made ready from
// sheetFolder (EnsureTacmapBitmap). Returns Imported when the map changed.
EOldMapImport ImportPgMap(CMapEditData& data, const CMapPG1Data& pick);
EOldMapImport ImportAgMap(CMapEditData& data, const CMapPG1Data& pick);

// The map number carried by characters first..first+count-1 of a source's base name.
int SourceNumber(const CString& path, int first, int count);
