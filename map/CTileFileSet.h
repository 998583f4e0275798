#pragma once
// The terrain tile set that paints maps without a picture of their own (tiled maps): the tile
// sheet, the layer sheet of river, road, railway, port and coast pieces and, for the older
// layout, the side-piece sheet, with the painting rules of CTileConfig.
//
// Where the tiles come from: with the "HalvguiTiles" option, the HALVGUI folder of the
// equipment-file folder (else of the game folder): hex_tiledecors[n].png with its .cfg and
// hex_layers[n].png, else the older hex_tiles, hex_layers and hex_tiles_sides; n is the loaded
// scenario's tile-set number. Without the option, or when nothing is found, the two sheets
// built into the program.
//
// Tile sheet layout of hex_tiledecors and the built-in sheet (60 x 50 cells): three rows per
// terrain, row = terrain * 3 + ground condition; column 0 the plain tile, 1 and 2 the variants
// with one to three and with four or more like neighbours, 3, 4, 5 the blending pieces toward
// the NE, SE and S neighbour (+3 per neighbour variant, up to 11), random variants from column
// 6 (random terrains) or 12 (terrains with neighbour variants). Layer sheet: rows River,
// Stream, Impassable River, roads, railways, port basin, water sides, and last the shore
// pieces; column = direction, or ground condition * 6 + direction in a sheet of 18 columns.
// The older layout: tile row = terrain, column = ground condition when the sheet has one.
#include "graphics/CDibPic.h"
#include "map/CPos.h"
#include "map/CTileConfig.h"
#include "map/CTileFile.h"
#include "platform/base/Geom.h"
#include "platform/image/CImage.h"

#include <cstdint>
#include <vector>

class CGameMap;
struct SHex;

// What a painting needs of the loaded game: its tile-set number (-1 when no game is loaded)
// and its ground condition (0 dry, 1 frozen, 2 mud). The game data layer installs it; without
// it no game counts as loaded.
struct STileGameInfo {
    int tileSetNumber = -1;
    int ground = 0;
};
using TileGameQuery = STileGameInfo (*)();
TileGameQuery InstallTileGameQuery(TileGameQuery query);
STileGameInfo CurrentTileGameInfo();

class CTileFileSet : public CTileConfig {
public:
    CTileFileSet();
    virtual ~CTileFileSet() = default;
    CTileFileSet(const CTileFileSet&) = delete;
    CTileFileSet& operator=(const CTileFileSet&) = delete;

    // Chooses and loads the tile set; returns the loaded flag. The argument is not used: the
    // tile-set number is the loaded game's at this moment.
    int LoadTiles(int unused = 0);
    int LoadTilesV2(int number);
    int LoadTilesV1(int number);
    int LoadBuiltInTiles();
    // folder + name + number + ".png" when number >= 0 and that exists, else folder + name +
    // ".png"; when neither exists and folder is not the game folder's HALVGUI folder, the same
    // names there. Empty when none exists.
    CString FindTilePicture(const CString& folder, const CString& name, int number) const;

    // Full painting of map (null: the map painted last) into its picture pic (null: that of
    // the map painted last). 1 when a picture was produced. The set keeps both pointers for
    // the partial repaints: the caller keeps the picture alive as long as it edits the map.
    int RenderMap(CGameMap* map, CDibPic* pic);
    // After the cell at pos changed (with its neighbours, when it is a river or port hex whose
    // change moved their river connections), paints again every pixel that change can reach in
    // the map painted last and copies them into pic: the picture then equals a whole painting
    // of the map as it is now, with the random variants of the last whole painting. 0 when map
    // is null, not defined or not the map painted last, or pic is not the picture painted last
    // (two views may each keep a picture of one map): the caller then paints pic in full.
    int RedrawAround(CGameMap* map, CDibPic* pic, const CPos& pos);
    // The same after any cells of rows first.row..last.row and columns first.col..last.col
    // changed, in one painting.
    int RedrawHexes(CGameMap* map, CDibPic* pic, const CPos& first, const CPos& last);
    // The picture's rectangle (real size) the last partial painting painted again.
    const CRect& RepaintedRect() const { return m_clip; }
    // The rendered picture into the current map picture (24 bits); 0 when there is nothing.
    int CopyToMapPicture();

    // The two painters; partial limits them to the block around the stored position.
    int SetUpTiles2(int partial);
    int SetUpTiles1(int partial);

    // The pieces of one hex.
    void DrawBaseTile(const CPos& hex, int after);
    void DrawSides(const CPos& hex);
    void DrawRoads(const CPos& hex);
    void DrawRails(const CPos& hex);
    void DrawRiverShore(const CPos& hex);
    // 0 when no neighbour has terrain t, 1 for one to three, 2 for four or more.
    int CountSameNeighbours(int t, const CPos& hex) const;

    CGameMap* GetCurrentMap() const { return m_curMap; }
    const CImage& GetRendered() const { return m_rendered; }

    CTileFile m_tiles{60, 50};
    CTileFile m_layers{60, 50};
    CTileFile m_sideTiles{30, 25};
    CImage m_rendered;
    int m_loaded = 0;
    int m_bpp = 8;
    int m_redrawNeeded = 0;
    CPos m_lastPos;

private:
    // Paints again what a change of the cells lo..hi (clamped to the map) can reach and copies
    // it into the picture.
    int RedrawBlock(const CPos& lo, const CPos& hi);
    CPos m_blockLo, m_blockHi; // the hexes a partial painting draws (clipped to m_clip)
    // Visits the hexes a painting covers, row by row.
    template <class Fn> void ForEachHex(int partial, Fn fn);
    const SHex& Cell(const CPos& p) const;
    // The neighbour in direction d, or false when it lies outside the largest grid.
    bool Neighbour(const CPos& hex, int d, CPos& out) const;
    static CPos Corner(int row, int col);
    void DrawTile(int row, int column, int x, int y);
    void DrawLayer(int row, int column, int x, int y);
    int LayerColumn(int direction) const;
    // The random draws of one hex come from the hex's place and the variant seed of the last
    // whole painting, not from a running generator: a partial painting then draws every hex
    // it touches, the changed ones and those whose pieces reach into them, with the variants
    // it showed. A value between a and b as RandomInRange gives it; salt tells the draws of
    // one hex apart.
    int HexRandom(const CPos& hex, int salt, int a, int b) const;
    // A random tile column from HexRandom(low, high) - 1, kept inside the sheet; equal bounds
    // give high - 1.
    int RandomColumn(const CPos& hex, int salt, int low, int high) const;
    void BeginPainting(int partial);
    // Whether tile (row, column) hides every pixel of the background tile (cached per painting).
    bool CoversBackground(int row, int column);

    CGameMap* m_curMap = nullptr;
    CDibPic* m_curPicture = nullptr;
    int m_ground = 0;
    bool m_clipped = false;
    CRect m_clip;
    uint32_t m_variantSeed = 0; // drawn by each whole painting
    std::vector<int8_t> m_coverCache; // by tile cell: -1 unknown, 0, 1
};

// The program's tile set.
extern CTileFileSet theTileSet;
