/*
 * Loads a tile set and paints a map, or a block of its hexes, into m_rendered, which is then
 * copied to the map picture. LoadTiles chooses the sheets and settings, and the resulting
 * m_version decides between the painters SetUpTiles2 and SetUpTiles1. Both walk the map once per
 * pass, because pieces of one hex overlap its neighbours and the order of the passes decides what
 * ends up on top. RenderMap remembers the map and the picture; the partial redraws accept only
 * that same pair. Random variants depend on m_variantSeed and the hex, so a partial painting picks
 * the same ones as the whole painting before it.
 */
#include "map/CTileFileSet.h"

#include "core/CRandom.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/CGameMap.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// While this is null, CurrentTileGameInfo answers with a default STileGameInfo.
TileGameQuery g_tileGameQuery = nullptr;

constexpr int kTerCity = 1;
constexpr int kTerForest = 3;
constexpr int kTerHill = 5;
constexpr int kTerMountain = 6;
constexpr int kTerFortification = 11;

// Layer sheet rows.
constexpr int kLayerRiver = 0;
constexpr int kLayerStream = 1;
constexpr int kLayerImpassable = 2;
// The painters test row < 3 to tell the river layers above from the rest, so the numbers cannot be
// reordered freely.
constexpr int kLayerRoads = 3;
constexpr int kLayerRails = 4;
constexpr int kLayerPort = 5;
constexpr int kLayerWater = 6;

// River connection values that turn a river hex into sea.
constexpr uint8_t kConexShallowSea = 254;
// DrawRiverShore takes values below kConexShallowSea as not sea, so the two sea values must stay
// the highest.
constexpr uint8_t kConexOcean = 255;
// A Port whose river sides read 0xBB shows the port basin and nothing of pass 3.
constexpr uint8_t kPortBasin = 0xBB;

bool IsSeaConex(uint8_t v)
{
    return v == kConexShallowSea || v == kConexOcean;
}

const char* kHalvgui = "HALVGUI/";

} // namespace

CTileFileSet theTileSet;

// Hands back the query that was installed before, so a caller can restore it.
TileGameQuery InstallTileGameQuery(TileGameQuery query)
{
    return std::exchange(g_tileGameQuery, query);
}

STileGameInfo CurrentTileGameInfo()
{
    return g_tileGameQuery ? g_tileGameQuery() : STileGameInfo{};
}

CTileFileSet::CTileFileSet()
{
    Reset(0);
}

// --- choosing and loading ---

CString CTileFileSet::FindTilePicture(const CString& folder, const CString& name, int number) const
{
    // Prefers the numbered picture: for hex_tiles and number 3 it tries hex_tiles3.png, then
    // hex_tiles.png. A negative number skips the first. The plain name is returned without a
    // check, which is why the result is tested again below.
    auto candidate = [&](const CString& f) {
        if (number >= 0) {
            CString numbered = FormatString("%s%s%d.png", f.GetString(), name.GetString(), number);
            if (FileExists(numbered))
                return numbered;
        }
        return FormatString("%s%s.png", f.GetString(), name.GetString());
    };
    CString found = candidate(folder);
    if (FileExists(found))
        return found;
    // The game's own folder is the fallback. The comparison works on lower-case copies and skips
    // the second search when folder already lies there, since it would look for the same files
    // again.
    CString gameHalvgui = theSettings.GameFolder + kHalvgui;
    CString f = folder, g = gameHalvgui;
    f.MakeLower();
    g.MakeLower();
    if (f.Find(g) < 0) {
        found = candidate(gameHalvgui);
        if (FileExists(found))
            return found;
    }
    // An empty string tells the loaders that no folder has the picture.
    return CString();
}

// Tries version 2 pictures, then version 1 pictures, then the built-in sheets. Without
// kOpt2HalvguiTiles the built-in sheets are taken at once. The argument has no influence.
int CTileFileSet::LoadTiles(int)
{
    Reset(0);
    m_bpp = 24;
    // LoadBuiltInTiles returns early while m_loaded is set, so it must be cleared here for a
    // reload to happen.
    m_loaded = 0;
    // A sheet of the previous set must not outlive it (a side sheet in particular).
    m_tiles.Clear();
    m_layers.Clear();
    m_sideTiles.Clear();
    if (!(theSettings.Options2 & kOpt2HalvguiTiles)) {
        m_loaded = LoadBuiltInTiles();
        return m_loaded;
    }
    const int number = CurrentTileGameInfo().tileSetNumber;
    m_loaded = LoadTilesV2(number);
    if (!m_loaded)
        m_loaded = LoadTilesV1(number);
    if (!m_loaded)
        m_loaded = LoadBuiltInTiles();
    if (!m_loaded)
        MsgInfo("Could not find any Tileset to load");
    return m_loaded;
}

int CTileFileSet::LoadTilesV2(int number)
{
    const CString folder = theSettings.EFileFolder + kHalvgui;
    const CString firstCfg = folder + "hex_tiledecors.cfg";
    CString picture = FormatString("%shex_tiledecors%d.png", folder.GetString(), number);
    if (number < 0 || !FileExists(picture))
        picture = folder + "hex_tiledecors.png";
    // With neither a settings file nor a picture in this folder, the version 2 set counts as
    // absent and the next loader is tried without a message. Past this point a failure is
    // reported.
    if (!FileExists(firstCfg) && !FileExists(picture))
        return 0;

    const CString found = FindTilePicture(folder, "hex_tiledecors", number);
    if (found.IsEmpty() || !m_tiles.LoadFile(found)) {
        MsgInfo("Could not find %s\n...loading from version 1.0", "hex_tiledecors");
        return 0;
    }
    // Settings come from the .cfg named after the picture found, then from the folder's
    // hex_tiledecors.cfg, then from the defaults. This waits until the picture has loaded, so a
    // failed attempt does not change the rules.
    const CString cfg = SplitPath(found, 4) + ".cfg";
    if (FileExists(cfg))
        Read(cfg, 2);
    else if (FileExists(firstCfg))
        Read(firstCfg, 2);
    else
        Reset(2);

    const CString layers = FindTilePicture(folder, "hex_layers", number);
    // A missing layer sheet does not fail the set: the built-in layers take its place and the
    // tiles already loaded are kept.
    if (layers.IsEmpty() || !m_layers.LoadFile(layers)) {
        MsgInfo("Could not find %s\n...loading from internal hex_layers", "hex_layers");
        m_layers.LoadResource("IDB_TILELAYER1");
    }
    return 1;
}

int CTileFileSet::LoadTilesV1(int number)
{
    const CString folder = theSettings.EFileFolder + kHalvgui;
    const CString tiles = FindTilePicture(folder, "hex_tiles", number);
    if (tiles.IsEmpty() || !m_tiles.LoadFile(tiles)) {
        MsgInfo("Could not load %s\n...loading from internal tileset", "hex_tiles");
        return 0;
    }
    const CString layers = FindTilePicture(folder, "hex_layers", number);
    if (layers.IsEmpty() || !m_layers.LoadFile(layers)) {
        MsgInfo("Could not load %s\n...loading from internal tileset", "hex_layers");
        m_layers.LoadResource("IDB_TILELAYER1");
    }
    // The side sheet is optional; without it SetUpTiles1 leaves out the blending pieces.
    const CString sides = FindTilePicture(folder, "hex_tiles_sides", number);
    if (!sides.IsEmpty())
        m_sideTiles.LoadFile(sides);
    Reset(0);
    return 1;
}

int CTileFileSet::LoadBuiltInTiles()
{
    if (m_loaded)
        return 1;
    Reset(2);
    m_bpp = 24;
    // The result depends on the tiles alone, whatever becomes of the layers.
    if (m_tiles.LoadResource("IDB_TILEHEX1"))
        m_layers.LoadResource("IDB_TILELAYER1");
    return m_tiles.IsLoaded();
}

// --- painting ---

const SHex& CTileFileSet::Cell(const CPos& p) const
{
    return m_curMap->GetCellRC(p.row, p.col);
}

// out is written in both cases. Use it for Cell only after a true result, since it may lie off the
// map.
bool CTileFileSet::Neighbour(const CPos& hex, int d, CPos& out) const
{
    out = GetNeighbourHex(hex, d, 1);
    return !out.IsOutOfMap();
}

CPos CTileFileSet::Corner(int row, int col)
{
    // Tiles are always painted at real size, whatever the views' zoom.
    CPos p;
    // The result serves twice: x and y place the pieces, while the painting passes read row and
    // col from it to find the cell and its neighbours.
    CHexMap::HexToPosWithSteps(p, row, col, 45, 50);
    return p;
}

void CTileFileSet::DrawTile(int row, int column, int x, int y)
{
    // m_clip counts only while m_clipped is set, so a whole painting ignores the rectangle left by
    // an earlier RedrawBlock.
    m_tiles.DrawTile(m_rendered, row, column, x, y, m_clipped ? &m_clip : nullptr);
}

void CTileFileSet::DrawLayer(int row, int column, int x, int y)
{
    m_layers.DrawTile(m_rendered, row, column, x, y, m_clipped ? &m_clip : nullptr);
}

int CTileFileSet::LayerColumn(int direction) const
{
    // A sheet per ground condition holds six directions for each of three grounds: ground 2 and
    // direction 4 give column 2 * 6 + 4 = 16. m_groundRow must be set before the first layer is
    // drawn.
    return m_perCondLayers ? m_groundRow * 6 + direction : direction;
}

// The same seed, hex and salt give the same number. Different salts keep the choices made for one
// hex apart, such as whether the last column is taken (2) and which other variant is shown (3).
// Row and column are cut to 16 bits so that they do not run into each other or into the seed.
int CTileFileSet::HexRandom(const CPos& hex, int salt, int a, int b) const
{
    // A 64-bit mix of the seed, the hex and the salt, cut to the generator's 0..32767.
    uint64_t z = (static_cast<uint64_t>(m_variantSeed) << 32) ^
                 (static_cast<uint64_t>(static_cast<uint16_t>(hex.row)) << 16) ^
                 static_cast<uint64_t>(static_cast<uint16_t>(hex.col)) ^ (static_cast<uint64_t>(salt) << 56);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return RandomInRangeOf(static_cast<int>(z & 0x7FFF), a, b);
}

int CTileFileSet::RandomColumn(const CPos& hex, int salt, int low, int high) const
{
    // low and high count columns from 1, the result from 0: a draw of 9 means column 8. On a sheet
    // of 4 columns the same draw is held at column 3.
    const int v = (low == high ? low : HexRandom(hex, salt, low, high)) - 1;
    return std::clamp(v, 0, std::max(m_tiles.GetColumns() - 1, 0));
}

// Gives a grade, not the count: 0 for no like neighbour, 1 for one to three, 2 for four to six.
// The grade selects columns in DrawBaseTile and DrawSides.
int CTileFileSet::CountSameNeighbours(int t, const CPos& hex) const
{
    int n = 0;
    for (int d = 0; d < 6; ++d) {
        CPos nb;
        if (Neighbour(hex, d, nb) && Cell(nb).terrain == t)
            ++n;
    }
    return n == 0 ? 0 : (n <= 3 ? 1 : 2);
}

// Calls fn row by row with the hex's corner and cell. A partial pass intersects the block with the
// map, so m_blockLo may be negative and m_blockHi may lie past the last hex.
template <class Fn> void CTileFileSet::ForEachHex(int partial, Fn fn)
{
    // The map's size never reaches past the grid, whatever a file claimed.
    int r0 = 0, r1 = std::min<int>(m_curMap->m_Rows, kMapMaxRows) - 1;
    int c0 = 0, c1 = std::min<int>(m_curMap->m_Cols, kMapMaxCols) - 1;
    if (partial) {
        r0 = std::max(r0, m_blockLo.row);
        r1 = std::min(r1, m_blockHi.row);
        c0 = std::max(c0, m_blockLo.col);
        c1 = std::min(c1, m_blockHi.col);
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            CPos p = Corner(r, c);
            fn(p, m_curMap->GetCellRC(r, c));
        }
}

void CTileFileSet::BeginPainting(int partial)
{
    // Version 2 tile rows are t * 3 + ground, so a ground outside 0..2 would select another
    // terrain's row.
    m_ground = std::clamp(CurrentTileGameInfo().ground, 0, 2);
    // Whether layers come per ground condition is the loaded layer sheet's business, judged
    // afresh by every painting.
    m_perCondLayers = m_layers.GetColumns() == 18;
    m_coverCache.clear(); // the background row may differ from the last painting's
    // A whole painting draws new variants; a partial one (its block and clip set by
    // RedrawBlock) keeps them.
    m_clipped = partial != 0;
    // Three draws of 15 bits fill the seed: they cover bits 17..31, 2..16 and 0..14. A new seed in
    // a partial painting would give the redrawn hexes other variants than the whole painting gave
    // them.
    if (!m_clipped)
        m_variantSeed = static_cast<uint32_t>(theRandom.Next()) << 17 ^ static_cast<uint32_t>(theRandom.Next()) << 2 ^
                        static_cast<uint32_t>(theRandom.Next());
}

// Chooses a column in the terrain's row and draws it, with the background tile beneath where that
// shows. after is 0 in the first pass and 1 when SetUpTiles2 comes back for the terrains drawn
// over the roads.
void CTileFileSet::DrawBaseTile(const CPos& hex, int after)
{
    const SHex& cell = Cell(hex);
    const int t = cell.terrain;
    // The rule tables have kTileTerrains entries, so a larger code must not be used as an index.
    if (t >= kTileTerrains)
        return;
    const int g = m_groundRow;
    const bool river = IsRiverTerrain(t);
    // A port counts as a river only in the later pass. With river sides it then draws nothing
    // here, which leaves its port layer from the river pass visible.
    const bool riverLike = river || (t == kTerPort && after);
    const bool adjacent = m_adjacentTer[t] && !river;
    const bool random = m_randTer[t] != 0;
    const bool road = cell.HasRoad() != 0;
    const bool rail = cell.HasRail() != 0;
    const bool roadFixed = random && ((road && m_noRandRoads) || (rail && m_noRandRails));
    bool plain = (!adjacent && !random) || riverLike || cell.riverSides != 0 ||
                 (random && !adjacent && road && m_noRandRoads) ||
                 (random && !adjacent && rail && m_noRandRails) || (m_drawAfterRoads[t] && !after);

    // The background goes under the terrain tile; it is left out where the tile covers it
    // whole, which changes no pixel.
    const bool background = !after && t != m_bkgTerCopy;
    auto drawOverBackground = [&](int row, int column) {
        if (background && !CoversBackground(row, column))
            DrawTile(m_bkgRow, 0, hex.x, hex.y);
        DrawTile(row, column, hex.x, hex.y);
    };
    // riverLike made this hex plain, but without river sides no river pieces follow, so it may
    // still show a random variant.
    if (river && cell.riverSides == 0 && random)
        plain = false;
    if ((m_drawAfterRoads[t] && !after) || (plain && riverLike && cell.riverSides != 0)) {
        // Only the background now: the terrain comes after the roads, or the river pieces
        // follow.
        if (background)
            DrawTile(m_bkgRow, 0, hex.x, hex.y);
        return;
    }
    // Each terrain has three rows, one per ground condition: terrain 5 on ground 1 is row 16.
    if (plain) {
        drawOverBackground(t * 3 + g, 0);
        return;
    }
    const int columns = m_tiles.GetColumns();
    int column = 0;
    if (adjacent) {
        // The grade is itself the column, 0 to 2. Columns 3 to 11 hold the side pieces that
        // DrawSides uses, so the variants of a hex without like neighbours begin at 12. With 15
        // columns, r runs from 0 to 3 and gives column 0, 12, 13 or 14.
        const int h = CountSameNeighbours(t, hex);
        column = h;
        if (h == 0 && random) {
            const int r = HexRandom(hex, 1, 0, columns - 12);
            column = r > 0 ? std::min(r + 11, columns - 1) : 0;
        }
    } else {
        // This holds only for river terrains, as the others with fixed roads were made plain
        // above. When m_lastRandProb is set, the last column has its own draw, and the other
        // variants get columns - 1 as their top so that they stop one column short of it.
        if (roadFixed)
            column = 0;
        else if (m_lastRandProb > 0)
            column = HexRandom(hex, 2, 1, 100) < m_lastRandProb ? columns - 1
                                                                 : RandomColumn(hex, 3, m_firstRandCol, columns - 1);
        else
            column = RandomColumn(hex, 3, m_firstRandCol, columns);
        // Like neighbours can return the hex to its plain tile, whatever variant was drawn above.
        if (IsRandomByNeighbours(*m_curMap, hex, t, HexRandom(hex, 4, 0, 100)))
            column = 0;
    }
    drawOverBackground(t * 3 + g, column);
}

// Remembers the answer per tile cell, because comparing runs for each hex would repeat the same
// work. A cell outside the sheet does not cover, so the background is still drawn for it.
bool CTileFileSet::CoversBackground(int row, int column)
{
    if (row < 0 || column < 0 || row >= m_tiles.GetRows() || column >= m_tiles.GetColumns())
        return false;
    const size_t cell = static_cast<size_t>(row) * m_tiles.GetColumns() + column;
    // -1 means not compared yet. BeginPainting empties the list, and a sheet of another size also
    // fails this test, so old answers are not reused.
    if (m_coverCache.size() != static_cast<size_t>(m_tiles.GetRows()) * m_tiles.GetColumns())
        m_coverCache.assign(static_cast<size_t>(m_tiles.GetRows()) * m_tiles.GetColumns(), -1);
    if (m_coverCache[cell] < 0)
        m_coverCache[cell] = m_tiles.CellCovers(row, column, m_bkgRow, 0) ? 1 : 0;
    return m_coverCache[cell] != 0;
}

// Looks at directions 1 to 3 only: the other three edges are visited from the neighbours that
// share them, so an edge is handled once.
void CTileFileSet::DrawSides(const CPos& hex)
{
    const int t = Cell(hex).terrain;
    if (t >= kTileTerrains)
        return;
    const int h = m_adjacentTer[t] ? CountSameNeighbours(t, hex) : 0;
    static const int kDx[4] = {0, 17, 17, 1};
    static const int kDy[4] = {0, -13, 12, 24};
    for (int d = 1; d <= 3; ++d) {
        CPos nb;
        if (!Neighbour(hex, d, nb))
            continue;
        const int u = Cell(nb).terrain;
        // The pieces stand in groups of three columns by grade: grade 0 and direction 1 give
        // column 3, grade 2 and direction 3 give column 11. Like terrains join without a pair in
        // the rules.
        if (u == t || IsSidePair(t, u))
            DrawTile(t * 3 + m_groundRow, 2 + d + h * 3, hex.x + kDx[d], hex.y + kDy[d]);
    }
}

void CTileFileSet::DrawRoads(const CPos& hex)
{
    const SHex& cell = Cell(hex);
    // A value of exactly 0x40 is treated like no road at all.
    if (cell.roadSides == 0 || cell.roadSides == 0x40)
        return;
    // A port shows its roads only when bit 0x04 of its waterSides is set.
    if (cell.terrain == kTerPort && !(cell.waterSides & 0x04))
        return;
    for (int d = 0; d < 6; ++d)
        if (cell.roadSides & SideBit(d))
            DrawLayer(kLayerRoads, LayerColumn(d), hex.x, hex.y);
}

void CTileFileSet::DrawRails(const CPos& hex)
{
    const SHex& cell = Cell(hex);
    if (cell.railSides == 0 || cell.railSides == 0x40)
        return;
    // A port shows its railways only when it has the rail station flag.
    if (cell.terrain == kTerPort && !(cell.hexFlags & kHexRailStation))
        return;
    for (int d = 0; d < 6; ++d)
        if (cell.railSides & SideBit(d))
            DrawLayer(kLayerRails, LayerColumn(d), hex.x, hex.y);
}

// Draws a shore along the edges of a river hex that was painted as sea, wherever the neighbour is
// neither water terrain nor sea by its own riverConex. A map without river connections gets none.
void CTileFileSet::DrawRiverShore(const CPos& hex)
{
    const SHex& cell = Cell(hex);
    if (!m_curMap->m_HasConex || !IsSeaConex(cell.riverConex))
        return;
    // Shore pieces are taken from the last row of the loaded sheet, so their place moves with the
    // sheet's height.
    const int last = m_layers.GetRows() - 1;
    for (int d = 0; d < 6; ++d) {
        CPos nb;
        if (!Neighbour(hex, d, nb))
            continue;
        const SHex& n = Cell(nb);
        if (!IsWaterTerrain(n.terrain) && n.riverConex < kConexShallowSea)
            DrawLayer(last, LayerColumn(d), hex.x, hex.y);
    }
}

int CTileFileSet::SetUpTiles2(int partial)
{
    // The rows used here count three per terrain, which is the version 2 layout, so a set of
    // another version is refused.
    if (m_version < 2 || !m_tiles.IsLoaded()) {
        MsgInfo("Error !\nCalling SetUpTiles2() with tiles version <2");
        return 0;
    }
    if (!m_curMap || m_curMap->m_Rows <= 1 || m_curMap->m_Cols <= 1)
        return 0;
    // This must come first: it sets the ground, the clipping and the seed, and empties the cover
    // cache before the background row may change.
    BeginPainting(partial);
    const int g = m_ground;
    m_groundRow = g;
    m_bkgTerCopy = m_bkgTer;
    m_bkgRow = m_bkgTer * 3 + g;
    const int columns = m_tiles.GetColumns();

    // 1. base tiles
    ForEachHex(partial, [&](const CPos& p, const SHex&) { DrawBaseTile(p, 0); });
    // 2. blending pieces
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        // Side pieces reach into neighbouring hexes, so they wait until the base tiles are down;
        // otherwise neighbours painted later would hide them. Terrains drawn after the roads get
        // theirs in pass 5.
        const int t = c.terrain;
        if (t < kTileTerrains && (m_sidesTer[t] || IsSideTerrain(t)) && !m_drawAfterRoads[t])
            DrawSides(p);
    });
    // 3. rivers, roads and railways
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        const int t = c.terrain;
        if ((IsRiverTerrain(t) || t == kTerPort) && c.riverSides != 0) {
            if (t == kTerPort && c.riverSides == kPortBasin)
                return; // the basin comes with the coasts; no roads or railways here
            const int row = t == kTerRiver    ? kLayerRiver
                            : t == kTerStream ? kLayerStream
                            : t == kTerPort   ? kLayerPort
                                              : kLayerImpassable;
            // Rows 0 to 2 are river, stream and impassable river. They follow riverConex when the
            // map has it, while a port, row 5, keeps to its riverSides.
            const bool conex = m_curMap->m_HasConex && row < 3;
            // Such a hex takes a sea tile and a shore instead of river pieces. The return also
            // leaves out its roads and railways.
            if (conex && IsSeaConex(c.riverConex)) {
                const int sea = c.riverConex == kConexShallowSea ? kTerShallowSea : kTerOcean;
                const int column = m_randTer[sea] ? RandomColumn(p, 5, m_firstRandCol, columns - 1) : 0;
                DrawTile(sea * 3 + g, column, p.x, p.y);
                DrawRiverShore(p);
                return;
            }
            const uint8_t sides = conex ? c.riverConex : c.riverSides;
            for (int d = 0; d < 6; ++d) {
                if (sides & SideBit(d))
                    DrawLayer(row, LayerColumn(d), p.x, p.y);
                // Coast pieces laid here come under the roads; the coast pass draws them once more
                // on top. A port takes part here only when its waterSides read 0xBB.
                if ((t != kTerPort || c.waterSides == kPortBasin) && (c.waterSides & SideBit(d)))
                    DrawLayer(kLayerWater, LayerColumn(d), p.x, p.y);
            }
        }
        DrawRoads(p);
        DrawRails(p);
    });
    // 4. terrains drawn over the roads, 5. and their blending pieces
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        // The tile now hides the road and railway pieces beneath it. No background is drawn this
        // time, as it would wipe out pass 3 around the tile.
        if (c.terrain < kTileTerrains && m_drawAfterRoads[c.terrain])
            DrawBaseTile(p, 1);
    });
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        if (c.terrain < kTileTerrains && m_drawAfterRoads[c.terrain] && m_sidesTer[c.terrain])
            DrawSides(p);
    });
    // 6. coasts
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        // A hex already painted as sea gets no coast pieces of its own.
        if (IsRiverTerrain(c.terrain) && IsSeaConex(c.riverConex))
            return;
        for (int d = 0; d < 6; ++d) {
            if (!(c.waterSides & SideBit(d)))
                continue;
            DrawLayer(kLayerWater, LayerColumn(d), p.x, p.y);
            CPos nb;
            if (!Neighbour(p, d, nb))
                continue;
            const int u = Cell(nb).terrain;
            if (IsWaterTerrain(u)) {
                // The sea hex is painted again over the coast piece's overhang, with its
                // crossing roads and railways.
                const CPos q = Corner(nb.row, nb.col);
                const int column = m_randTer[u] ? RandomColumn(q, 6, m_firstRandCol, columns) : 0;
                DrawTile(u * 3 + g, column, q.x, q.y);
                DrawRoads(q);
                DrawRails(q);
            }
        }
        // The basin goes on after the coast pieces of its own hex. With layers per ground
        // condition it stands in the first column of the ground's group: 0, 6 or 12.
        if (c.terrain == kTerPort && c.riverSides == kPortBasin)
            DrawLayer(kLayerPort, m_perCondLayers ? g * 6 : 0, p.x, p.y);
    });
    m_clipped = false;
    return m_loaded;
}

// Paints with the older layout, where a terrain has one row and the column is the ground
// condition. There are no random variants, and blending pieces come from the separate side sheet.
int CTileFileSet::SetUpTiles1(int partial)
{
    if (m_version >= 2) {
        MsgInfo("Error !\nCalling SetUpTiles1() with tiles version 2");
        return 0;
    }
    if (!m_curMap || !m_tiles.IsLoaded() || m_curMap->m_Rows <= 1 || m_curMap->m_Cols <= 1)
        return 0;
    BeginPainting(partial);
    const int g = m_ground;
    m_groundRow = g;
    // A sheet with fewer columns than grounds falls back to its first column; the side sheet is
    // judged by itself.
    const int column = g < m_tiles.GetColumns() ? g : 0;
    const int sideColumn = g < m_sideTiles.GetColumns() ? g : 0;
    const bool sides = m_sideTiles.IsLoaded() != 0;
    const int lastRow = m_curMap->m_Rows - 1;
    const int lastCol = m_curMap->m_Cols - 1;
    static const int kSx[4] = {0, 32, 32, 16};
    static const int kSy[4] = {0, 0, 25, 37};
    auto sideTile = [&](const CPos& p, int t, int d) {
        m_sideTiles.DrawTile(m_rendered, t, sideColumn, p.x + kSx[d], p.y + kSy[d],
                             m_clipped ? &m_clip : nullptr);
    };
    // Like terrains join, and forest, hill and mountain join among themselves. City is left out
    // because its side pieces are drawn in pass 4, after the roads.
    auto blendsWith = [](int t, int u) {
        auto hilly = [](int v) { return v == kTerForest || v == kTerHill || v == kTerMountain; };
        return (u == t && t != kTerCity) || (t != u && hilly(t) && hilly(u));
    };
    auto isTown = [](int t) { return t == kTerCity || t == kTerAirfield || t == kTerFortification; };

    // 1. base tiles
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        const int t = c.terrain;
        if (t > 0)
            DrawTile(m_bkgTer, column, p.x, p.y);
        // A river or town hex with river sides shows just the background for now: river pieces
        // follow in pass 3 and the town's tile in pass 4.
        if (!((IsRiverTerrain(t) || isTown(t)) && c.riverSides != 0))
            DrawTile(t, column, p.x, p.y);
    });
    // 2. side pieces
    if (sides)
        ForEachHex(partial, [&](const CPos& p, const SHex& c) {
            // Hexes of the last row and column get no side pieces of their own.
            if (p.row == lastRow || p.col == lastCol)
                return;
            for (int d = 1; d <= 3; ++d) {
                CPos nb;
                if (Neighbour(p, d, nb) && blendsWith(c.terrain, Cell(nb).terrain))
                    sideTile(p, c.terrain, d);
            }
        });
    // 3. rivers, roads and railways
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        const int t = c.terrain;
        if ((IsRiverTerrain(t) || t == kTerPort) && c.riverSides != 0) {
            // Leaving here also keeps roads and railways off the basin hex; the basin itself is
            // drawn in the coast pass.
            if (t == kTerPort && c.riverSides == kPortBasin)
                return;
            const int row = t == kTerRiver    ? kLayerRiver
                            : t == kTerStream ? kLayerStream
                            : t == kTerPort   ? kLayerPort
                                              : kLayerImpassable;
            const bool conex = m_curMap->m_HasConex && row < 3;
            if (conex && IsSeaConex(c.riverConex)) {
                DrawTile(c.riverConex == kConexShallowSea ? kTerShallowSea : kTerOcean, column, p.x, p.y);
                DrawRiverShore(p);
                return;
            }
            const uint8_t riverSides = conex ? c.riverConex : c.riverSides;
            for (int d = 0; d < 6; ++d) {
                if (riverSides & SideBit(d))
                    DrawLayer(row, LayerColumn(d), p.x, p.y);
                if ((t != kTerPort || c.waterSides == kPortBasin) && (c.waterSides & SideBit(d)))
                    DrawLayer(kLayerWater, LayerColumn(d), p.x, p.y);
            }
        }
        DrawRoads(p);
        DrawRails(p);
    });
    // 4. towns over the roads
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        if (!isTown(c.terrain))
            return;
        // Pass 3 has run rivers, roads and railways across the town, so its tile is painted over
        // them, and its side pieces must follow again.
        DrawTile(c.terrain, column, p.x, p.y);
        if (!sides || p.row == lastRow || p.col == lastCol)
            return;
        for (int d = 1; d <= 3; ++d) {
            CPos nb;
            if (Neighbour(p, d, nb) && Cell(nb).terrain == c.terrain)
                sideTile(p, c.terrain, d);
        }
    });
    // 5. coasts
    ForEachHex(partial, [&](const CPos& p, const SHex& c) {
        for (int d = 0; d < 6; ++d) {
            if (!(c.waterSides & SideBit(d)))
                continue;
            DrawLayer(kLayerWater, d, p.x, p.y);
            CPos nb;
            // Painting the sea tile again hides the part of the coast piece that reaches into the
            // sea hex.
            if (Neighbour(p, d, nb) && IsWaterTerrain(Cell(nb).terrain)) {
                const CPos q = Corner(nb.row, nb.col);
                DrawTile(Cell(nb).terrain, column, q.x, q.y);
            }
        }
        if (c.terrain == kTerPort && c.riverSides == kPortBasin)
            DrawLayer(kLayerPort, 0, p.x, p.y);
    });
    m_clipped = false;
    return m_loaded;
}

// Paints the whole map. A null map repeats the painting with the map and picture of the last call,
// and pic is then ignored. Both pointers are kept for later redraws.
int CTileFileSet::RenderMap(CGameMap* map, CDibPic* pic)
{
    if (map) {
        m_curMap = map;
        if (pic)
            m_curPicture = pic;
    }
    if (!m_curMap || !m_curPicture || !m_curMap->m_MapDefined || m_curPicture->GetWidth() <= 0 ||
        m_curPicture->GetHeight() <= 0)
        return 0;
    // Sheets are loaded on first use and kept; after that the tile set changes only through
    // another LoadTiles.
    if (!m_loaded)
        LoadTiles(0);
    if (!m_tiles.IsLoaded())
        return 0;
    // The work picture takes the size of the map picture, and is 24-bit because CTileFile draws on
    // no other depth.
    if (!m_rendered.Create(m_curPicture->GetWidth(), m_curPicture->GetHeight(), 24))
        return 0;
    if (m_version > 1)
        SetUpTiles2(0);
    else
        SetUpTiles1(0);
    CopyToMapPicture();
    return 1;
}

// Repaints what a change at pos can affect. It returns 0 and paints nothing unless map and pic are
// the pair of the last RenderMap, because m_rendered still holds that painting.
int CTileFileSet::RedrawAround(CGameMap* map, CDibPic* pic, const CPos& pos)
{
    if (!map || !map->m_MapDefined || map != m_curMap || !pic || pic != m_curPicture || m_rendered.IsNull() ||
        !m_tiles.IsLoaded())
        return 0;
    if (pos.row < 0 || pos.col < 0 || pos.row >= std::min<int>(map->m_Rows, kMapMaxRows) ||
        pos.col >= std::min<int>(map->m_Cols, kMapMaxCols))
        return 0;
    m_lastPos = pos;
    // A river or port hex's change moves its neighbours' river connections too.
    const int t = map->GetCellRC(pos.row, pos.col).terrain;
    if (IsRiverTerrain(t) || t == kTerPort)
        return RedrawBlock(CPos(pos.row - 1, pos.col - 1), CPos(pos.row + 1, pos.col + 1));
    // For other terrains the hex alone is enough, since RedrawBlock adds the ring of neighbours
    // itself.
    return RedrawBlock(pos, pos);
}

int CTileFileSet::RedrawHexes(CGameMap* map, CDibPic* pic, const CPos& first, const CPos& last)
{
    if (!map || !map->m_MapDefined || map != m_curMap || !pic || pic != m_curPicture || m_rendered.IsNull() ||
        !m_tiles.IsLoaded())
        return 0;
    const int rows = std::min<int>(map->m_Rows, kMapMaxRows), cols = std::min<int>(map->m_Cols, kMapMaxCols);
    // first and last are both part of the block and must be its low and high corners; a block that
    // is reversed or leaves the map is refused whole.
    if (first.row < 0 || first.col < 0 || last.row >= rows || last.col >= cols || first.row > last.row ||
        first.col > last.col)
        return 0;
    m_lastPos = last;
    return RedrawBlock(first, last);
}

int CTileFileSet::RedrawBlock(const CPos& lo, const CPos& hi)
{
    // What a hex draws depends on its own cell and its six neighbours' cells: the pieces that
    // can change are those of the changed hexes and the ring around them. Each hex's pieces
    // lie at its corner (x, y) within x .. x + 77 and y - 13 .. y + 74 (the tile, its layers and
    // its blending pieces toward the NE, SE and S), except the sea tile a coast redraws over
    // its overhang, which lies at a neighbour's corner: that one changes only with the coast
    // hex or the sea hex, so it lies in the boxes of the changed hexes and their ring.
    const int rows = std::min<int>(m_curMap->m_Rows, kMapMaxRows), cols = std::min<int>(m_curMap->m_Cols, kMapMaxCols);
    // For a change at (5, 5) the ring covers rows and columns 4 to 6, and the block drawn below
    // covers 2 to 8.
    const int r0 = std::max(0, lo.row - 1), r1 = std::min(rows - 1, hi.row + 1);
    const int c0 = std::max(0, lo.col - 1), c1 = std::min(cols - 1, hi.col + 1);
    // 17 and 24 are the largest offsets DrawSides adds to a hex's corner, and the 13 below is its
    // largest step upward. Changing those offsets means changing these numbers too.
    const int reachX = 17 + std::max(m_tiles.GetTileWidth(), m_layers.GetTileWidth());
    const int reachY = 24 + std::max(m_tiles.GetTileHeight(), m_layers.GetTileHeight());
    // Top and bottom start at the opposite extremes so that the first column in the loop sets
    // both. The columns are all visited because corners in one row need not have the same y.
    m_clip = CRect(Corner(0, c0).x, INT_MAX, Corner(0, c1).x + reachX, INT_MIN);
    for (int c = c0; c <= c1; ++c) {
        m_clip.top = std::min<int>(m_clip.top, Corner(r0, c).y - 13);
        m_clip.bottom = std::max<int>(m_clip.bottom, Corner(r1, c).y + reachY);
    }
    // Every hex with a piece in that rectangle is drawn again, clipped to it, in the order of
    // a whole painting. A hex's pieces, the coast's sea tile at a neighbour's corner included,
    // lie within x - 45 .. x + 105 and y - 50 .. y + 100: two rings around the ring reach it.
    m_blockLo = CPos(r0 - 2, c0 - 2);
    // The block may reach past the map here; ForEachHex cuts it.
    m_blockHi = CPos(r1 + 2, c1 + 2);
    // A whole painting starts from a black picture: so does the rectangle.
    {
        const int w = m_rendered.GetWidth(), h = m_rendered.GetHeight();
        // The rectangle can hang over the picture's edges, so it is cut before rows are addressed.
        const int top = std::clamp<int>(m_clip.top, 0, h), bottom = std::clamp<int>(m_clip.bottom, 0, h);
        const int left = std::clamp<int>(m_clip.left, 0, w), right = std::clamp<int>(m_clip.right, 0, w);
        BYTE* bits = static_cast<BYTE*>(m_rendered.GetBits());
        for (int y = top; y < bottom && right > left && m_rendered.GetBPP() == 24; ++y)
            std::memset(bits + static_cast<ptrdiff_t>(y) * m_rendered.GetPitch() + left * 3, 0,
                        static_cast<size_t>(right - left) * 3);
    }
    // The 1 makes the passes use the block and the clip set above and keep the variant seed, so
    // the painter must run after both are set.
    if (m_version > 1)
        SetUpTiles2(1);
    else
        SetUpTiles1(1);
    // Only the block's boxes changed: when the picture is already the rendered one's size,
    // copy that rectangle alone.
    CDibPic& out = *m_curPicture;
    const int w = m_rendered.GetWidth();
    const int h = m_rendered.GetHeight();
    // A picture of another size or depth cannot take single rows, so it goes through
    // CopyToMapPicture, which creates it anew where needed.
    if (out.GetBits() && out.GetBpp() == 24 && out.GetWidth() == w && out.GetHeight() == h) {
        const int top = std::clamp(m_clip.top, 0, h);
        const int bottom = std::clamp(m_clip.bottom, 0, h);
        const int left = std::clamp(m_clip.left, 0, w);
        const int right = std::clamp(m_clip.right, 0, w);
        const BYTE* src = static_cast<const BYTE*>(m_rendered.GetBits());
        const int pitch = m_rendered.GetPitch();
        const size_t bytes = right > left ? static_cast<size_t>(right - left) * 3 : 0;
        // Rows are copied one by one through each picture's own addressing, so the two need not
        // share a row order.
        for (int y = top; y < bottom && bytes; ++y)
            std::memcpy(out.PixelAddress(left, y), src + static_cast<ptrdiff_t>(y) * pitch + left * 3, bytes);
        out.m_valid = 1;
        return 1;
    }
    return CopyToMapPicture();
}

int CTileFileSet::CopyToMapPicture()
{
    if (!m_curPicture || m_rendered.IsNull())
        return 0;
    const int w = m_rendered.GetWidth();
    const int h = m_rendered.GetHeight();
    const int bpp = m_rendered.GetBPP();
    CDibPic& pic = *m_curPicture;
    // A repaint of the same map keeps the picture's pixel buffer.
    const bool same = pic.GetBits() && pic.GetWidth() == w && pic.GetHeight() == h && pic.GetBpp() == bpp &&
                      pic.GetInfo()->biHeight == h;
    // A picture of the right size that is stored top-down has a negative biHeight and is created
    // again, because the copy below needs rows that run bottom-up.
    if (!same && !pic.Create(w, h, bpp, FALSE, 1))
        return 0;
    // At these depths the pixels are indices into a colour table, so the table has to travel with
    // them.
    if (bpp <= 8) {
        RGBQUAD colours[256];
        m_rendered.GetColorTable(0, 256, colours);
        std::memcpy(pic.Palette(), colours, sizeof colours);
    }
    // Both pictures lie bottom-up with the same row stride: one copy of every byte.
    const BYTE* bottomRow = static_cast<const BYTE*>(m_rendered.GetBits()) +
                            static_cast<ptrdiff_t>(h - 1) * m_rendered.GetPitch();
    // The last picture row lies lowest in memory when the pitch is negative: with 100 rows and a
    // pitch of -192 it starts 19008 bytes before the top row. The copy runs upward from there.
    std::memcpy(pic.GetBits(), bottomRow, static_cast<size_t>(pic.GetImageSize()));
    pic.m_valid = 1;
    return 1;
}
