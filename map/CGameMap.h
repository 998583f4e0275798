#pragma once
// A hex map: the grid of map cells with the map's size, picture name, place names, file path
// and state flags. Every game holds one; the map editor has its own.
//
// The grid has 111 rows of 122 cells; rows 0..109 and columns 0..120 are the usable map, the
// spare row and column stay zero. "The whole map" is always visited row by row and, within a
// row, column by column: the order of cells in every map file.
#include "map/CHexMap.h"
#include "map/CPos.h"
#include "map/SHex.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int kGridRows = 111;
constexpr int kGridStride = 122;
constexpr uint16_t kNoMapNumber = 0xFFFF;
constexpr int kMapxVersion = 10;
constexpr int kPg2Rows = 40;
constexpr int kPg2Cols = 45;
constexpr int kMaxMapNameLength = 1024;

// A hex's row and column after a quarter turn of the map.
struct SRotatedPlace {
    int row;
    int col;
};

// Checks a whole .mapx file in memory before anything of it is stored: the version, or -1
// with error set.
int CheckMapx(const std::vector<uint8_t>& bytes, const CString& fileName, CString& error);

class CGameMap : public CHexMap {
public:
    // What a map keeps of its picture until the picture classes take it over: the picture
    // file's path, whether the pixels are loaded, and whether the editor assembled the picture
    // itself.
    struct SPictureRef {
        CString fileName;
        int valid = 0;
        int assembled = 0;
    };

    CGameMap();
    virtual ~CGameMap();
    CGameMap(const CGameMap&) = delete;
    CGameMap& operator=(const CGameMap&) = delete;

    void ResetHeader();
    // Back to a new map's header: what ResetHeader clears and, besides it, the size, both
    // 20-byte names (every byte: the bytes behind a name's zero mark a tiled map and are
    // written with the name), the picture reference, the map file's path and the connections
    // flag. The grid and the names list are Clear's.
    void ResetWholeHeader();
    void Clear(BOOL all, BOOL names);
    // What a map-only read must not leave of the previous map in cells its file does not
    // list: river connections, water sides, and the Dirt and Paint marks. The scenario layer
    // stays.
    void ClearMapLayerLeftovers();

    SHex& GetCell(CPos pos) { return m_Grid[pos.row * kGridStride + pos.col]; }
    SHex& GetCellData(CPos pos) { return GetCell(pos); }
    SHex& GetCellRC(int row, int col) { return m_Grid[row * kGridStride + col]; }
    const SHex& GetCellRC(int row, int col) const { return m_Grid[row * kGridStride + col]; }
    // Outside the loaded map's size (not the grid limit).
    int IsOutside(CPos pos) const;
    int HasNoPicture() const { return m_PictureName[0] == 0; }
    CString GetPictureName() const;
    // The picture name as given, at most 19 characters. A name that is not a plain file name is
    // kept as it stands (a save writes it back) and names no picture: every lookup refuses it.
    void SetPictureName(const CString& name);
    void SetTiledMarker();
    // A picture named by the file but not found on this machine: the map is drawn from its
    // tiles (the name field reads empty), while a save writes the field back as it was read.
    // Any later choice of a picture, or of tiles, forgets it.
    void KeepUnfoundPicture(const char (&field)[20]);
    // The 20 bytes a save writes for the picture name.
    const char* PictureFieldToWrite() const;
    void SetModified();

    // --- .mapx files ---
    // TRUE when written; FALSE (the user told, the map unchanged) when not.
    [[nodiscard]] BOOL SaveMapx(CString path);
    // 1 when a file was read; 0 when none was found or it could not be opened (no message);
    // -1 when a file was found but refused (the user was told; the map is unchanged).
    int LoadMapx(CString path, BOOL withNames, BOOL mapOnly);
    // For loading, the map picker with preview the application installs (below) opens on the
    // default; without one, and for saving, the plain file dialog.
    CString AskMapxFile(CString& path, BOOL forLoading);
    // The save path of a map that is no document of its own (the game's map, exported): its
    // .mapx name decided first; saveAs, or a map never written under that name, asks for the
    // name (starting at proposal, else the map's own) and about a file of that name. FALSE
    // when nothing was written.
    [[nodiscard]] BOOL SaveMapxAsked(BOOL saveAs, const CString& proposal = CString());
    // The whole file in memory. ReadMapx leaves the map unchanged and returns 0 with error
    // set when the data are refused.
    void WriteMapx(CByteWriter& out);
    int ReadMapx(const std::vector<uint8_t>& bytes, const CString& fileName, BOOL withNames, BOOL mapOnly,
                 CString& error);
    void WriteNamesBlock(CByteWriter& out) const;
    void ReadNamesBlock(CByteReader& in);

    // --- Panzer General 2 maps ---
    // 1 when the map was read; 0 when the file was not found or refused (the user told; a
    // refused file leaves the map as it was).
    int LoadMap(CString path, BOOL withNames, BOOL mapOnly);
    // Reads and checks a map file (.mapx, or the older game's .map) without touching the map:
    // 1 when LoadMap would take it, else 0 with error set.
    static int CheckMapFile(const CString& path, CString& error);
    void ExportPg2Map(CString path);
    // The 12,610-byte file in memory; terrain converted for the old game.
    void WritePg2Map(CByteWriter& out, uint16_t number) const;
    // Reads the cells of a file into the map (map must be cleared by the caller); 0 when the
    // data are too short (the map is unchanged then).
    int ReadPg2Map(const std::vector<uint8_t>& bytes, const CString& fileName, uint16_t& number);

    // --- reshaping (CGameMapRotate.cpp) ---
    // A quarter turn of a tiled map: 1 when rotated. The visible columns 1..last become rows
    // 0..last - 1 and the rows columns 1..rows, so the map of R rows and C columns becomes one of
    // C - 1 rows and R + 1 columns with the same visible hexes. Refused (with a message) when
    // the map is too wide to turn or carries hex-side data of the designer (roads, railways,
    // river connections), which a quarter turn of the grid cannot keep pointing the right way;
    // river and water sides are worked out anew. Units are not the map's: see RotateTiledMap.
    int Rotate(BOOL clockwise);
    // Where the hex (row, col) of a map with these last indices lands after a quarter turn.
    static SRotatedPlace RotatedPlace(int row, int col, int lastRow, int lastCol, BOOL clockwise);
    // Zeroes the cells of rows r0..r1 and columns c0..c1 (bounds included, kept inside the grid).
    void ZeroCells(int r0, int r1, int c0, int c1);

    // --- river connections ---
    void CalcRiverConnections();
    // The same for the sides a change of hex pos's terrain touches: its own and its neighbours'.
    void CalcRiverConnectionsAround(const CPos& pos);
    // The side file beside a scenario file: <folder><name>.conex.
    static CString ConexPathFor(const CString& scenarioFile);
    int LoadConex(const CString& scenarioFile);
    [[nodiscard]] int SaveConex(const CString& scenarioFile);
    void WriteConex(CByteWriter& out) const;
    int ReadConex(const std::vector<uint8_t>& bytes, const CString& fileName, CString& error);

    // --- names ---
    void ClearNames();
    // The index of a name in the list (compared without case), added at the end when new.
    uint16_t AddName(const CString& name);
    // To be called when entries of m_Names were replaced or the list was rebuilt other than
    // through ClearNames and AddName, so that AddName's lookup does not trust stale entries.
    void NameListChanged();
    const CString& GetName(uint16_t index);
    void LoadNamesForMap(uint16_t number, CString folder);
    CString DefaultNamesPath();
    // 1 when the file's names replaced the map's; a file without a name line changes nothing.
    int ImportNames(CString path);
    // number: the map number for the file's heading (the map's own when none is given).
    CString ExportNames(CString path, BOOL ask, uint16_t number = kNoMapNumber);
    uint16_t AskNewName();
    int EditName(int index);
    // The entries of a name combo box: first (or "None"), then "[%d]  %s" for each name, so
    // that an entry's position is its name index.
    std::vector<CString> NameComboEntries(const CString& first) const;
    // Drops the names no hex uses, keeping the others in their order, and zeroes indexes
    // outside the list. changed is set when any name or index changed; remap (when given) gets
    // each old index's new one (0 for a name dropped). Returns the count removed.
    int CleanMapNames(int* changed, std::vector<uint16_t>* remap = nullptr);
    int GetNameCount() const { return m_NameCount; }
    // The list's own size (the count is the size as last taken).
    int GetNameListSize() const { return static_cast<int>(m_Names.size()); }

    // Reads a name text file's lines into the map; used by ImportNames after the file is open.
    int ImportNamesFromFile(const CString& path);

    int m_FileCols = 0;
    int m_FileRows = 0;
    int m_MapDefined = 0;
    int m_Modified = 0;
    CString m_FilePath;
    // The map was never written under m_FilePath (a new map, an import from the older game):
    // the name is only a proposal, and the first save asks for one.
    int m_NeverWritten = 0;
    SPictureRef m_Picture;
    uint16_t m_MapNumber = kNoMapNumber;
    int m_HasConex = 0; // the map carries designer river connections
    // The connections' file of the last load when it was there but could not be read: saves leave
    // it as it is rather than empty it.
    CString m_UnreadableConex;
    char m_OverlayName[20] = {};
    char m_PictureName[20] = {}; // without folder and extension; empty: drawn from tiles
    char m_UnfoundPicture[20] = {}; // see KeepUnfoundPicture; empty when none is kept
    std::array<SHex, kGridRows * kGridStride> m_Grid{};
    std::vector<CString> m_Names;
    int m_NameCount = 0;
    // AddName's lookup: the case-folded names of m_Names[1 .. m_NameIndexed - 1] and their
    // first index. Entries appended to the list are taken in lazily.
    std::unordered_map<std::string, uint16_t> m_NameIndex;
    size_t m_NameIndexed = 0;
    // Set by the owning game: its trigger line count and first player's side, and the
    // map-only name switch of map-only reads.
    SHexRecordCtx m_RecCtx;
};

// The path of the current game's file, which the old-map search looks beside. The game data
// layer installs it; without it those places are not searched.
using CurrentGamePathFn = CString (*)();
CurrentGamePathFn InstallCurrentGamePath(CurrentGamePathFn fn);

// The first existing of the game folder's name files of a map number, else the path of the
// MAP folder's MAP_nnn.txt.
CString FindStandardNamesFile(uint16_t number);

// The map-file picker with preview of the application (start path, title) -> the chosen path,
// empty when cancelled; CGameMap::AskMapxFile uses it for loading once it is installed.
using MapxPickerFn = CString (*)(const CString& path, const CString& title);
MapxPickerFn InstallMapxPicker(MapxPickerFn picker);

// After a map was written: a picture the map editor assembled for it (it has no file yet) is
// offered to be saved as well. The editor holds that picture and installs this.
using AssembledPictureSaverFn = void (*)(CGameMap& map);
AssembledPictureSaverFn InstallAssembledPictureSaver(AssembledPictureSaverFn saver);
