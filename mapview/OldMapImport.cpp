#include "mapview/OldMapImport.h"

#include "core/CAppState.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "graphics/CTile.h"
#include "map/CGameMap.h"
#include "map/CTileSpriteImport.h"
#include "mapview/CMapEditData.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Source terrain codes 0..38; 39 and above are Clear.
constexpr uint8_t kTerrainTable[39] = {
    0,  0,  0,  0,          // 0-3 clear
    9,  9,  9,  9,          // 4-7 ocean
    12,                     // 8 port
    10, 10, 10,             // 9-11 river
    6,  6,  6,  6, 6, 6, 6, // 12-18 mountain
    2,                      // 19 airfield
    8,                      // 20 swamp
    1,                      // 21 city
    16,                     // 22 rough
    3,                      // 23 forest
    17,                     // 24 custom
    11, 11,                 // 25-26 fortification
    4,  4,                  // 27-28 bocage
    12,                     // 29 port
    7,                      // 30 sand
    6,  6,                  // 31-32 mountain
    11,                     // 33 fortification
    16,                     // 34 rough
    14, 14,                 // 35-36 escarpment
    12,                     // 37 port
    7,                      // 38 sand
};

constexpr size_t kSetHeader = 123; // the first layer of a set block
constexpr size_t kColsAt = 101;
constexpr size_t kRowsAt = 103;
constexpr int kNameFirst = 23; // name numbers 22 and below are the game's own, never place names

bool ReadBytes(const CString& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    return !path.IsEmpty() && plat::FileExists(path) && plat::ReadWholeFile(path, bytes);
}

// The map area the import writes: 110 rows and 121 columns at most.
int LastRow(int rows)
{
    return std::min(rows - 1, kGridRows - 2);
}
int LastCol(int cols)
{
    return std::min(cols - 1, kGridStride - 2);
}

// Copies n bytes of src over dst except where src holds the background index.
inline void CopyOpaque(BYTE* dst, const BYTE* src, int n, BYTE bg)
{
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i key = _mm_set1_epi8(static_cast<char>(bg));
        auto load = [](const BYTE* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        auto blend = [&key](__m128i s, __m128i d) {
            const __m128i keep = _mm_cmpeq_epi8(s, key);
            return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s));
        };
        // The last 16 bytes are read before anything is written: the blocks overlap when n is
        // not a multiple of 16, and each byte's result depends only on its own two old values,
        // so writing the overlap twice gives the same bytes (and no load waits on a store).
        const __m128i tail = blend(load(src + n - 16), load(dst + n - 16));
        for (int j = 0; j + 16 <= n; j += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), blend(load(src + j), load(dst + j)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 16), tail);
        return;
    }
#endif
    for (int j = 0; j < n; ++j)
        if (src[j] != bg)
            dst[j] = src[j];
}

// Draws a map picture from cells of an 8-bit tile sheet: the hexes stamped in order (row by
// row, left to right; a later hex covers an earlier one where both have pixels), each clipped to
// the picture and leaving the sheet's background out; pixels no cell covers are index 0.
//
// An import stamps up to 13,310 cells of 60 x 50 into a picture of up to 5,400 x 5,475 pixels.
// Clearing the picture first and stamping after sends it through the caches twice; here each
// piece of the picture is cleared just before the first cells go over it: a hex row is taken a
// few columns at a time, and the band of picture rows that the row reaches first is cleared
// as far right as those columns reach. Each cell's lines are measured once: only the part
// from a line's first to its last non-background pixel is blended (a hex leaves the corners of
// its cell empty), 16 pixels at a time.
class CHexPictureComposer {
public:
    CHexPictureComposer(CDibPic& pic, const CTile* sheet) : m_pic(pic), m_sheet(sheet)
    {
        if (sheet)
            m_extents.resize(static_cast<size_t>(std::max<int>(sheet->m_cellCount, 0)) + 1);
    }

    // Starts a hex row whose cells reach down to picture row bottom (exclusive).
    void BeginRow(int bottom)
    {
        FinishRow();
        m_bandTop = m_cleared;
        m_bandBottom = std::min(std::max(bottom, m_cleared), m_pic.GetHeight());
        m_clearedRight = 0;
    }

    // Stamps the next hex in order: cell `cell` of the sheet with its top left at (x, y).
    void Stamp(int cell, int x, int y)
    {
        if (!m_sheet || cell <= 0 || cell > m_sheet->m_cellCount)
            return;
        const int cw = static_cast<int>(m_sheet->m_cellWidth), ch = static_cast<int>(m_sheet->m_cellHeight);
        const int sx0 = m_sheet->CellX(cell), sy0 = m_sheet->CellY(cell);
        const int x0 = std::max(0, -x), x1 = std::min({cw, m_pic.GetWidth() - x, m_sheet->GetWidth() - sx0});
        const int y0 = std::max(0, -y),
                  y1 = std::min({ch, m_pic.GetHeight() - y, m_sheet->GetHeight() - sy0});
        if (x0 >= x1 || y0 >= y1)
            return;
        // Cells are stamped left to right: the band is cleared a stretch ahead of them.
        if (x + x1 > m_clearedRight)
            ClearBand(std::min(m_pic.GetWidth(), std::max(x + x1, m_clearedRight + kClearAhead)));
        const std::vector<SLineExtent>& lines = Extents(cell, sx0, sy0, cw, ch);
        const BYTE bg = m_sheet->m_background;
        const int64_t sheetStride = m_sheet->GetStride();
        // Both pictures may lie bottom-up: each row pointer steps by a signed stride.
        const BYTE* src = SheetRow(sy0 + y0) + sx0;
        const int64_t srcStep = m_sheet->IsTopDown() ? sheetStride : -sheetStride;
        // The first stamped pixel of the first line: x0 skips the columns left of the picture.
        BYTE* dst = m_pic.GetBits() + m_pic.PixelOffset(x + x0, y + y0);
        const int64_t dstStep = -static_cast<int64_t>(m_pic.GetStride());
        for (int i = y0; i < y1; ++i, src += srcStep, dst += dstStep) {
            const SLineExtent& e = lines[static_cast<size_t>(i)];
            const int from = std::max<int>(x0, e.first), to = std::min<int>(x1, e.last);
            if (from < to)
                CopyOpaque(dst + (from - x0), src + from, to - from, bg);
        }
    }

    // Clears whatever no hex row reached.
    void Finish()
    {
        FinishRow();
        BeginRow(m_pic.GetHeight());
        FinishRow();
    }

private:
    static constexpr int kClearAhead = 512;

    struct SLineExtent {
        uint16_t first = 0, last = 0; // the first non-background pixel and one past the last
    };

    void FinishRow()
    {
        ClearBand(m_pic.GetWidth());
        m_cleared = std::max(m_cleared, m_bandBottom);
    }

    // Clears the band's rows from m_clearedRight to right (the row padding with the last part).
    void ClearBand(int right)
    {
        if (right <= m_clearedRight || m_bandTop >= m_bandBottom)
            return;
        const size_t end =
            right >= m_pic.GetWidth() ? static_cast<size_t>(m_pic.GetStride()) : static_cast<size_t>(right);
        for (int y = m_bandTop; y < m_bandBottom; ++y)
            std::memset(m_pic.GetBits() + m_pic.PixelOffset(m_clearedRight, y), 0,
                        end - static_cast<size_t>(m_clearedRight));
        m_clearedRight = right;
    }

    const BYTE* SheetRow(int sy) const
    {
        const int row = m_sheet->IsTopDown() ? sy : static_cast<int>(m_sheet->GetHeight()) - 1 - sy;
        return m_sheet->GetBuffer() + static_cast<int64_t>(row) * m_sheet->GetStride();
    }

    const std::vector<SLineExtent>& Extents(int cell, int sx0, int sy0, int cw, int ch)
    {
        std::vector<SLineExtent>& lines = m_extents[static_cast<size_t>(cell)];
        if (!lines.empty())
            return lines;
        lines.resize(static_cast<size_t>(ch));
        const int w = std::min(cw, static_cast<int>(m_sheet->GetWidth()) - sx0);
        const int h = std::min(ch, static_cast<int>(m_sheet->GetHeight()) - sy0);
        for (int i = 0; i < h; ++i) {
            const BYTE* p = SheetRow(sy0 + i) + sx0;
            int first = 0, last = std::max(w, 0);
            while (first < last && p[first] == m_sheet->m_background)
                ++first;
            while (last > first && p[last - 1] == m_sheet->m_background)
                --last;
            lines[static_cast<size_t>(i)] = {static_cast<uint16_t>(first), static_cast<uint16_t>(last)};
        }
        return lines;
    }

    CDibPic& m_pic;
    const CTile* m_sheet;
    std::vector<std::vector<SLineExtent>> m_extents;
    int m_cleared = 0;                   // rows above this are cleared
    int m_bandTop = 0, m_bandBottom = 0; // the rows the current hex row clears
    int m_clearedRight = 0;              // the band is cleared left of this column
};

EOldMapImport Import(CMapEditData& data, const CMapPG1Data& pick, bool ag)
{
    if (!pick.MapNameFits())
        return EOldMapImport::Refused;
    const CString& path = pick.sourcePath;
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes)) {
        MsgError("I could not open:   \n%s   \nImposible to create map  \n", path.GetString());
        return EOldMapImport::Refused;
    }
    SOldMapLayers layers;
    CString error;
    size_t base = 0, terrainAt = 0;
    if (ag) {
        base = FindMarker(bytes, 0, "SetFile");
        terrainAt = base ? FindMarker(bytes, base + 81 + 18, "MapFile") : 0;
        if (!base || !terrainAt) {
            MsgError("I could not find the %s marker in:   \n%s   \nImposible to create map  \n",
                     base ? "\"MapFile\"" : "\"SetFile\"", path.GetString());
            return EOldMapImport::Refused;
        }
    }
    if (!ReadSetLayers(bytes, base, layers, error)) {
        MsgError("I could not read:   \n%s   \n%s\nImposible to create map  \n", path.GetString(),
                 error.GetString());
        return EOldMapImport::Refused;
    }
    if (ag && !ReadTerrainLayer(bytes, terrainAt, layers, error)) {
        MsgError("I could not read:   \n%s   \n%s\nImposible to create map  \n", path.GetString(),
                 error.GetString());
        return EOldMapImport::Refused;
    }
    // Panzer General keeps the terrain in a file of its own; without it the rest still comes in.
    CString stmPath, stmError;
    if (!ag) {
        stmPath = FormatStr("%sMAP%02d.stm", pick.dataFolder.GetString(), SourceNumber(path, 3, 2));
        std::vector<uint8_t> stm;
        if (!ReadBytes(stmPath, stm))
            stmError = "-";
        else if (!ReadTerrainLayer(stm, 0, layers, stmError) && stmError.IsEmpty())
            stmError = "-";
    }
    SMapNamesTable names;
    {
        const CString namesPath = ag ? GetParentFolder(pick.dataFolder) + "DATA" + kPathSep + "MAPNAMES.STR"
                                     : pick.dataFolder + "MAPNAMES.STR";
        std::vector<uint8_t> nb;
        if (ReadBytes(namesPath, nb))
            names.Read(nb);
    }

    // The source is whole: from here on the edited map is replaced.
    CGameMap& m = data.Map();
    m.Clear(FALSE, TRUE);
    // Nothing of the map layer it replaces comes with the import: the river connections, water
    // sides, Dirt and Paint marks and the connection switch would be saved into the new map.
    m.ClearMapLayerLeftovers();
    m.m_HasConex = 0;
    data.picture.Free();
    m.m_Picture.valid = 0;
    const CString base_ = pick.MapBaseName();
    m.m_FilePath =
        FormatStr("%sMAP%c%s.mapx", theSettings.GameFolder.GetString(), kPathSep, base_.GetString());
    // Only a proposal: a second import of one scenario, or the game's own map of that name,
    // must not be replaced by the first Save without a question.
    m.m_NeverWritten = 1;
    m.m_MapNumber = static_cast<uint16_t>(pick.mapNumber);

    const int lastRow = LastRow(layers.rows);
    const int lastCol = LastCol(layers.cols);
    const int width = std::max(lastCol * 45, 1);
    const int height = lastRow * 50 + 25;
    const BOOL pictureMade = data.picture.Create(width, height, 8, TRUE, 1);
    if (pictureMade) {
        data.picture.m_valid = 1;
        data.picture.m_assembled = 1;
        data.picture.m_fileName = Lower(SplitPath(m.m_FilePath, 4));
        m.m_Picture.fileName = data.picture.m_fileName;
        m.m_Picture.valid = 1;
        m.m_Picture.assembled = 1;
    }
    // The map is drawn from this picture (not from tiles) until it is saved under that name.
    m.SetPictureName(base_);
    m.m_MapDefined = 1;
    m.SetHexMetrics(45, 50, 60, 0);
    const CSize size(width, height);
    m.SetPictureSize(&size, TRUE, FALSE);
    data.tiled = 0;

    const size_t cols = static_cast<size_t>(layers.cols);
    for (int r = 0; r <= lastRow; ++r)
        for (int c = 0; c <= lastCol; ++c)
            m.GetCellRC(r, c).roadSides = layers.roads[r * cols + c];

    if (pictureMade) {
        CTile sheet;
        const CString sheetFolder = ag ? SplitPath(pick.tacmapPath, 0) : pick.dataFolder;
        const bool haveSheet = EnsureTacmapBitmap(sheetFolder, &sheet) && sheet.GetBuffer();
        if (haveSheet && sheet.GetBpp() != 8) {
            MsgError("Only 256 colors tiles allowed");
            sheet.m_cellCount = 0;
        }
        // Without a sheet every pixel stays index 0.
        CHexPictureComposer composer(data.picture, haveSheet ? &sheet : nullptr);
        if (haveSheet)
            for (int r = 0; r <= lastRow; ++r) {
                int bottom = 0;
                for (int c = 0; c <= std::min(lastCol, 1); ++c) {
                    CPos pos;
                    CHexMap::HexToPosWithSteps(pos, r, c, 45, 50);
                    bottom = std::max(bottom, pos.y + static_cast<int>(sheet.m_cellHeight));
                }
                composer.BeginRow(bottom);
                for (int c = 0; c <= lastCol; ++c) {
                    CPos pos;
                    CHexMap::HexToPosWithSteps(pos, r, c, 45, 50);
                    // A tile number past the sheet has no picture to give.
                    composer.Stamp(layers.tiles[r * cols + c] + 1, pos.x, pos.y);
                }
            }
        composer.Finish();
    }

    for (int r = 0; r <= lastRow; ++r)
        for (int c = 0; c <= lastCol; ++c) {
            const int j = layers.names[r * cols + c];
            if (j < kNameFirst || j >= names.count)
                continue;
            const uint16_t index = m.AddName(names.names[static_cast<size_t>(j)]);
            if (index)
                m.GetCellRC(r, c).nameIndex = index;
        }

    if (!layers.terrain.empty())
        for (int r = 0; r <= lastRow; ++r)
            for (int c = 0; c <= lastCol; ++c)
                m.GetCellRC(r, c).terrain = OldGameTerrain(layers.terrain[r * cols + c]);
    data.SetMapModified();
    if (!ag && layers.terrain.empty())
        MsgError("I could not open:   \n%s   \nNo map data imported  \n", stmPath.GetString());
    return EOldMapImport::Imported;
}

} // namespace

uint8_t OldGameTerrain(unsigned code)
{
    return code < std::size(kTerrainTable) ? kTerrainTable[code] : 0;
}

CString BareFileName(const CString& name)
{
    std::string s = name.GetString();
    for (char& ch : s) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (u < 32 || ch == '\\' || ch == '/' || ch == ':' || ch == '*' || ch == '?' || ch == '"' ||
            ch == '<' || ch == '>' || ch == '|')
            ch = '_';
    }
    for (size_t at = s.find(".."); at != std::string::npos; at = s.find(".."))
        s[at] = '_';
    return CString(s.c_str());
}

CString FixedText(const uint8_t* p, size_t size)
{
    size_t n = 0;
    while (n < size && p[n])
        ++n;
    return CString(reinterpret_cast<const char*>(p), static_cast<int>(n));
}

size_t FindMarker(const std::vector<uint8_t>& bytes, size_t from, const char* marker)
{
    const size_t len = std::strlen(marker);
    if (from >= bytes.size())
        return 0;
    const auto it =
        std::search(bytes.begin() + static_cast<ptrdiff_t>(from), bytes.end(), marker, marker + len);
    return it == bytes.end() ? 0 : static_cast<size_t>(it - bytes.begin()) + len;
}

BOOL ReadSetSize(const std::vector<uint8_t>& bytes, size_t base, int& cols, int& rows)
{
    if (base > bytes.size() || bytes.size() - base < kRowsAt + 2)
        return FALSE;
    cols = LoadLE16(&bytes[base + kColsAt]) + 1;
    rows = LoadLE16(&bytes[base + kRowsAt]) + 1;
    return TRUE;
}

BOOL ReadSetLayers(const std::vector<uint8_t>& bytes, size_t base, SOldMapLayers& out, CString& error)
{
    if (!ReadSetSize(bytes, base, out.cols, out.rows)) {
        error = FormatStr("the file ends before the map size (offset %zu)", base + kColsAt);
        return FALSE;
    }
    // 65,536 x 65,536 hexes still fit 64 bits: the test against the length cannot wrap.
    const uint64_t n = static_cast<uint64_t>(out.cols) * static_cast<uint64_t>(out.rows);
    const uint64_t need = base + kSetHeader + 7 * n;
    if (need > bytes.size()) {
        error = FormatStr("a map of %d x %d needs %llu bytes, the file has %zu", out.cols, out.rows,
                          static_cast<unsigned long long>(need), bytes.size());
        return FALSE;
    }
    const size_t count = static_cast<size_t>(n);
    const uint8_t* p = bytes.data() + base + kSetHeader;
    out.names.resize(count);
    out.roads.assign(p + 2 * count, p + 3 * count);
    out.tiles.resize(count);
    for (size_t i = 0; i < count; ++i) {
        out.names[i] = LoadLE16(p + 2 * i);
        out.tiles[i] = LoadLE16(p + 5 * count + 2 * i);
    }
    return TRUE;
}

BOOL ReadTerrainLayer(const std::vector<uint8_t>& bytes, size_t at, SOldMapLayers& out, CString& error)
{
    const size_t count = out.Count();
    if (at > bytes.size() || (bytes.size() - at) / 2 < count) {
        error = FormatStr("the terrain of %zu hexes does not fit the file (offset %zu)", count, at);
        out.terrain.clear();
        return FALSE;
    }
    out.terrain.resize(count);
    for (size_t i = 0; i < count; ++i)
        out.terrain[i] = LoadLE16(&bytes[at + 2 * i]);
    return TRUE;
}

BOOL SMapNamesTable::Read(const std::vector<uint8_t>& bytes)
{
    names.clear();
    count = 0;
    if (bytes.size() < 2)
        return FALSE;
    const int stored = LoadLE16(bytes.data());
    const int present = static_cast<int>((bytes.size() - 2) / 20);
    count = std::min(stored, present);
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back(FixedText(bytes.data() + 2 + 20 * static_cast<size_t>(i), 20));
    return TRUE;
}

BOOL ReadScenStat(const std::vector<uint8_t>& bytes, int k, CString& name, CString& description)
{
    name.Empty();
    description.Empty();
    if (k < 0 || k > 38)
        return FALSE;
    const size_t nameAt = 40 + 14 * static_cast<size_t>(k);
    const size_t descAt = 600 + 160 * static_cast<size_t>(k);
    if (bytes.size() < nameAt + 14 || bytes.size() < descAt + 160)
        return FALSE;
    name = FixedText(&bytes[nameAt], 14);
    description = FixedText(&bytes[descAt], 160);
    return TRUE;
}

int SourceNumber(const CString& path, int first, int count)
{
    const CString base = SplitPath(path, 1);
    if (base.GetLength() <= first)
        return 0;
    return std::atoi(base.Mid(first, count).GetString());
}

CString CMapPG1Data::SizeText(int c, int r, const char* tacmap)
{
    // The import keeps 121 columns and 110 rows at most and leaves the rest out.
    if (c > kGridStride - 1 || r > kGridRows - 1)
        return FormatStr("Map size is %d,%d >>> Will be cut to %d x %d\n%s", c, r, kGridStride - 1,
                         kGridRows - 1, tacmap);
    return FormatStr("Map size is %d,%d\n%s", c, r, tacmap);
}

void CMapPG1Data::Init()
{
    outFolder = WithTrailingSep(theSettings.GetScenarioFolder(TRUE));
    const CString parent = GetParentFolder(WithTrailingSep(theSettings.GameFolder));
    if (mode == kPanzerGeneral) {
        dataFolder = theAppState.GetProfileString(
            "Settings", "PG1 Folder", FormatStr("%sPG%cDAT%c", parent.GetString(), kPathSep, kPathSep));
        dataFolder = WithTrailingSep(dataFolder);
        sourcePath = dataFolder + "MAP00.SET";
    } else {
        dataFolder = theAppState.GetProfileString(
            "Settings", "AG Folder", FormatStr("%sAG%cSCENARIO%c", parent.GetString(), kPathSep, kPathSep));
        dataFolder = WithTrailingSep(dataFolder);
        sourcePath = dataFolder + "GAME000.SCN";
    }
}

BOOL CMapPG1Data::FillSourceList()
{
    sources.clear();
    CFileFind ff;
    bool more = ff.FindFile(dataFolder + (mode == kPanzerGeneral ? "*.set" : "*.scn"));
    while (more) {
        more = ff.FindNextFile();
        if (!ff.IsDirectory())
            sources.push_back(ff.GetFileName());
    }
    std::sort(sources.begin(), sources.end(),
              [](const CString& a, const CString& b) { return Lower(a).Compare(Lower(b)) < 0; });
    const CString mapFolder =
        WithTrailingSep(theSettings.MapFolder.IsEmpty() ? theSettings.GetMapFolder() : theSettings.MapFolder);
    found = 0;
    for (const CString& candidate :
         {mapFolder + "tacmap.bmp", dataFolder + "tacmap.bmp", dataFolder + "tacmap.shp"})
        if (plat::FileExists(candidate)) {
            found = 1;
            tacmapPath = candidate;
            break;
        }
    return ReadSelected(0);
}

BOOL CMapPG1Data::ReadSelected(int index)
{
    if (sources.empty() || index < 0 || index >= static_cast<int>(sources.size())) {
        info = "No data on current folder\nselect another one";
        return FALSE;
    }
    return mode == kPanzerGeneral ? ReadPgSet(sources[static_cast<size_t>(index)])
                                  : ReadAgScn(sources[static_cast<size_t>(index)]);
}

BOOL CMapPG1Data::ReadPgSet(const CString& name)
{
    const CString path = dataFolder + name;
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes)) {
        info = FormatStr("I could not open:\n%s", path.GetString());
        return FALSE;
    }
    int c = 0, r = 0;
    if (!ReadSetSize(bytes, 0, c, r)) {
        info = FormatStr("Not a map set file (too short):\n%s", path.GetString());
        return FALSE;
    }
    cols = c, rows = r;
    info = SizeText(c, r, found ? "TACMAP.shp found\n" : "Not found TACMAP.shp\n");
    const int n = SourceNumber(path, 3, 2);
    mapNumber = 2000 + n;
    std::vector<uint8_t> stat;
    if (ReadBytes(dataFolder + "SCENSTAT.BIN", stat)) {
        CString scen, description;
        int k = n;
        if (n < 40) {
            k = n > 0 ? n - 1 : 0;
            ReadScenStat(stat, k, scen, description);
            info += scen + "\n" + description + "\n";
        }
        scen = BareFileName(scen);
        outName = scen.IsEmpty() ? FormatStr("PG_map%d.map", k) : FormatStr("PG_%s.map", scen.GetString());
    }
    return TRUE;
}

BOOL CMapPG1Data::ReadAgScn(const CString& name)
{
    const CString path = dataFolder + name;
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes)) {
        info = FormatStr("I could not open:\n%s", path.GetString());
        return FALSE;
    }
    const size_t p = FindMarker(bytes, 0, "SetFile");
    const size_t q = p ? FindMarker(bytes, p + 81 + 18, "MapFile") : 0;
    int c = 0, r = 0;
    if (!p || !q || !ReadSetSize(bytes, p, c, r)) {
        info = FormatStr("No %s marker found in:\n%s", p ? "MapFile" : "SetFile", path.GetString());
        return FALSE;
    }
    posP = p, posQ = q;
    cols = c, rows = r;
    const CString mapFile = FixedText(&bytes[p + 48], 12);
    const CString scen = BareFileName(FixedText(&bytes[p + 81], 18));
    info = SizeText(c, r, found ? "TACMAP found\n" : "Not found TACMAP\n");
    const int n = SourceNumber(path, 4, 3);
    mapNumber = 3000 + n;
    const CString mapBase = BareFileName(SplitPath(mapFile, 1));
    if (!scen.IsEmpty())
        outName = FormatStr("AG_%s.map", scen.GetString());
    else if (!mapBase.IsEmpty())
        outName = FormatStr("AG_%s.map", mapBase.GetString());
    else
        outName = FormatStr("AG_scen%d.map", n);
    return TRUE;
}

void CMapPG1Data::StoreFolder() const
{
    theAppState.WriteProfileString("Settings", mode == kPanzerGeneral ? "PG1 Folder" : "AG Folder",
                                   dataFolder.GetString());
}

CString CMapPG1Data::MapBaseName() const
{
    return Lower(SplitPath(BareFileName(outName), 1));
}

BOOL CMapPG1Data::MapNameFits() const
{
    return FileNameFitsField(MapBaseName(), sizeof CGameMap::m_PictureName, "picture", "a map");
}

EOldMapImport ImportPgMap(CMapEditData& data, const CMapPG1Data& pick)
{
    return Import(data, pick, false);
}

EOldMapImport ImportAgMap(CMapEditData& data, const CMapPG1Data& pick)
{
    return Import(data, pick, true);
}
