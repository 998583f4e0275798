/*
 * Walks the map grid hex by hex and turns hex, unit and movement data into calls on an
 * IMapPainter, which does the actual painting. PlaceHex gives each hex its pixel position and
 * decides whether it is drawn at all. DrawMapLayers then puts that hex's marks down in a fixed
 * order, later ones over earlier ones, and ends with the names. DrawUnits is a separate pass that
 * DrawMapLayers does not call. The strategic flag of the view data selects the small strips and
 * often other cell numbers. Settings outside the view come in through SMapDrawEnv.
 */
#include "mapview/MapDrawing.h"

#include "core/CSet.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SGameData.h"
#include "analysis/MoveGrid.h"

namespace {

// Indexed by EMapStrip, so the rows must stay in that order. A strip added to the enum without a
// row here would get a zeroed entry, not a compile error.
const SMapStripDef kStrips[kMapStripCount] = {
    {198, 61, RGB(248, 228, 216)}, {343, 18, RGB(248, 228, 216)}, {339, 60, RGB(255, 0, 255)},
    {345, 18, RGB(255, 0, 255)},   {524, 60, RGB(255, 0, 255)},   {525, 18, RGB(255, 0, 255)},
    {370, 61, RGB(255, 0, 255)},   {415, 58, RGB(255, 0, 255)},   {393, 24, RGB(255, 255, 255)},
    {523, 24, RGB(255, 255, 255)}, {514, 61, RGB(248, 228, 216)}, {513, 61, RGB(248, 228, 216)},
    {585, 66, RGB(255, 255, 0)},
};

// Road and railway cells of the six sides, N, NE, SE, S, SW, NW.
constexpr int kSideCells[6] = {0, 1, 3, 4, 5, 7};

// When this bit is set, a port no longer gets a supply mark merely for being a port; the hex's own
// supply bits still count.
constexpr uint32_t kRulePortsNoSupply = 1u << 25; // third option word

// Used only for the names: these terrains are labelled in both views, and in dark text on a light
// ground.
bool IsRoughTerrain(int t)
{
    return t == 3 || t == 4 || t == 5 || t == 6 || t == 16;
}

// The first side holds players whose side byte is 0; owner 0 counts with the first side.
bool OnFirstSide(const FileGAM& g, int player)
{
    // Any number outside 1..kPlayers returns here, which also keeps the index below within the
    // player array.
    if (player < 1 || player > kPlayers)
        return true;
    return g.player[player - 1].side == 0;
}

// Where a hex is drawn: FALSE when the screen pass skips it.
BOOL PlaceHex(CMapViewData& v, int row, int col, BOOL wholeMap, int& x, int& y)
{
    CGameMap& m = v.Map();
    CPos pos;
    m.HexToPos(pos, row, col, wholeMap ? 0 : 1);
    // Stored before the visibility test, so a skipped hex also replaces drawPos.
    v.drawPos = pos;
    if (wholeMap) {
        x = pos.x;
        y = pos.y;
        return TRUE;
    }
    if (!v.IsHexDrawable(pos))
        return FALSE;
    x = pos.sx - m.x;
    y = pos.sy - m.y;
    return TRUE;
}

// Bits 0-2 of the victory word are side 1's marks and bits 4-6 side 2's; 0x0021 therefore counts
// for both sides. The normal view shows one frame whichever side it is, so marks matters only in
// the strategic view. drawnVictory is only ever set, never cleared: the caller must start it at
// FALSE.
void VictoryMark(IMapPainter& p, const SHex& h, BOOL normal, int marks, int x, int y, BOOL& drawnVictory)
{
    const BOOL side1 = (h.victory & 0x0007) != 0;
    const BOOL side2 = (h.victory & 0x0070) != 0;
    if (normal && (side1 || side2)) {
        p.Strip(kStripFrames, 1, x, y);
        drawnVictory = TRUE;
    } else if (side1 && side2) {
        p.Strip(marks, 3, x, y);
    } else if (side2) {
        p.Strip(marks, 2, x, y);
    } else if (side1) {
        p.Strip(marks, 1, x, y);
    }
}

// Because zero stands for "no line", a line that ends on hex (0,0) is not marked.
bool IsLineEnd(const CPos& end, int row, int col)
{
    // The zero position is "no line".
    return (end.row != 0 || end.col != 0) && end.row == row && end.col == col;
}

} // namespace

// A strip number out of range gets the first entry, so the reference returned is valid for any
// input.
const SMapStripDef& MapStripDef(int strip)
{
    return kStrips[strip >= 0 && strip < kMapStripCount ? strip : 0];
}

// Copies the global settings once, so that the drawing routines depend only on their arguments and
// can be run with other values.
SMapDrawEnv CurrentMapDrawEnv()
{
    SMapDrawEnv env;
    env.extendedRules = SModeActive;
    env.hideStrength0 = (theSettings.OptionsHigh & kOptHiHideStrength0) ? TRUE : FALSE;
    env.moveUnit = theMoveUnit;
    return env;
}

// The step numbers are the painting order, and moving a step changes what covers what. Some steps
// also depend on earlier ones: supply picks its frame by what the victory step drew.
void DrawMapLayers(IMapPainter& p, CMapViewData& v, const SMapDrawEnv& env, BOOL wholeMap)
{
    FileGAM& g = v.Game();
    CGameMap& m = v.Map();
    const BOOL S = v.strategic ? TRUE : FALSE;
    const int marks = S ? kStripMarksSmall : kStripMarks;
    const int roadStrip = S ? kStripRoadsSmall : kStripRoads;
    const int railStrip = S ? kStripRailsSmall : kStripRails;
    const int rows = m.m_Rows;
    const int cols = m.m_Cols;
    const BOOL escapeRule = (g.victoryFlags & kVictRetreat) ? TRUE : FALSE;
    const BOOL portsSupply = (g.options3 & kRulePortsNoSupply) ? FALSE : TRUE;
    for (int row = 0; row < rows && row < kMapMaxRows; ++row) {
        for (int col = 0; col < cols && col < kMapMaxCols; ++col) {
            int x = 0, y = 0;
            if (!PlaceHex(v, row, col, wholeMap, x, y))
                continue;
            p.BeginHex(0, row, col);
            const SHex& h = m.GetCellRC(row, col);
            const int t = h.terrain;
            const SHexUnits& hu = v.HexUnitsAt(row, col);
            const SHexMove& mv = GetHexMoveRC(row, col);
            // Reset for each hex; the victory step sets it and the supply step reads it.
            BOOL drawnVictory = FALSE;
            // 1 terrain filter
            if (v.terrFilterShown && t < kTerrainCodes && v.terrainFilter[t]) {
                if (S)
                    p.TerrainMark(t, x, y);
                else if (v.terrainLabels)
                    p.Strip(kStripTerrainLabels, t, x, y);
                else
                    p.TerrainMark(t, x + 21, y + 3);
            }
            // 2 painted installation
            if ((h.hexState & kStatePaint) && !v.tiled) {
                // The strategic view has a mark for any terrain code, while the normal view has
                // pictures only for codes 2, 11 and 12 and draws nothing for others.
                if (S)
                    p.TerrainMark(t, x, y);
                else if (t == 2)
                    p.Strip(marks, 8, x, y);
                else if (t == 11)
                    p.Strip(marks, 24, x, y);
                else if (t == 12)
                    p.Strip(marks, 23, x, y);
            }
            // 3, 4 roads and railways
            if (v.roads && h.roadSides)
                for (int d = 0; d < 6; ++d)
                    if (h.roadSides & kSideBits[d])
                        p.Strip(roadStrip, kSideCells[d], x, y);
            // Each side is a separate transparent cell laid over the same spot. Sides d = 0 and d
            // = 3, for instance, draw cells 0 and 4, which together make a line from north to
            // south.
            if (v.rails && h.railSides)
                for (int d = 0; d < 6; ++d)
                    if (h.railSides & kSideBits[d])
                        p.Strip(railStrip, kSideCells[d], x, y);
            // 5 station
            if (h.hexFlags & kHexRailStation) {
                // Does not depend on the rails switch: stations stay visible when the railways are
                // hidden.
                if (S)
                    p.Strip(kStripRailsSmall, 9, x, y);
                else
                    p.Strip(kStripMarks, 25, x, y);
            }
            // 6 fortress and its defence digit
            if (env.extendedRules && h.fortLevel && !S) {
                // A fortress cell is 66 pixels wide against 61 for the normal marks, so starting
                // at x - 3 lets it stick out 3 pixels on the left and 2 on the right.
                p.Strip(kStripFortress, t == 1 ? 1 : 0, x - 3, y + 1);
                // Owners 1..3 use lists 0..2, and owner 4 shares list 3 with unowned hexes. Any
                // other owner leaves -1, and the fortress is drawn without a digit.
                int list = -1;
                if (h.owner >= 1 && h.owner <= 3)
                    list = h.owner - 1;
                else if (h.owner == 0 || h.owner == 4)
                    list = 3;
                // A defence past the list's digits has no picture.
                if (list >= 0 && h.fortLevel < p.DigitCount(list))
                    p.Digit(list, h.fortLevel, x + 25, y + 5);
            }
            // 7 movement range
            if (v.unitRange && env.moveUnit) {
                // The state is a masked field compared as a whole, not a single flag to test.
                if ((mv.flags & kMoveStateMask) == kStateReach) {
                    const BOOL transport = (mv.flags & kMoveMounted) != 0;
                    if (S)
                        p.Strip(marks, transport ? 32 : 31, x, y);
                    else
                        p.Strip(kStripRange, transport ? 7 : 6, x, y);
                }
                // One border piece per set bit. An outline of 0x09 draws cells 0 and 3 in the
                // normal view, or 25 and 28 in the strategic one.
                for (int k = 0; k < 6; ++k)
                    if (mv.outline & (1 << k))
                        p.Strip(S ? marks : kStripBorders, S ? 25 + k : k, x, y);
                // Border cell 6 follows the six side pieces and marks a hex that is in range but
                // flagged kMoveNoLof.
                if (!S && (mv.flags & kMoveInRange) && (mv.flags & kMoveNoLof))
                    p.Strip(kStripBorders, 6, x, y);
            }
            // 8 escape hex
            if ((h.hexFlags & 0x0810) && escapeRule) {
                if (S)
                    p.Strip(marks, 17, x, y);
                else
                    p.Strip(kStripFrames, 3, x, y);
            }
            // 9 mines, 10 blown
            if (h.hexFlags & kHexMined)
                p.Strip(marks, 15, x, y);
            if (h.hexState & 0x0200)
                p.Strip(marks, 16, x, y);
            // 11 owner colour (strategic)
            if (v.owned && h.flag && S)
                p.Strip(marks, OnFirstSide(g, h.owner) ? 12 : 13, x, y);
            // 12 victory
            if (v.victory)
                VictoryMark(p, h, !S, marks, x, y, drawnVictory);
            // 13 no prestige
            if (v.owned && h.flag && S && (h.hexFlags & 0x0100))
                p.Strip(marks, 9, x, y);
            // 14 supply
            if (v.supply) {
                const BOOL port = t == kTerPort && portsSupply;
                // One bit per player: a victory word of 0x0500 gives 5, that is players 1 and 3.
                const int bits = (h.victory >> 8) & 0x0F;
                // The normal view has one frame for supply whoever owns it. When a victory frame
                // is already there, the combined cell 2 is used so that both remain readable.
                if (!S) {
                    if (bits || port)
                        p.Strip(kStripFrames, drawnVictory ? 2 : 0, x, y);
                } else {
                    for (int pl = 1; pl <= kPlayers; ++pl)
                        if (bits & (1 << (pl - 1)))
                            p.Strip(marks, OnFirstSide(g, pl) ? 4 : 5, x, y);
                    // A port's strategic mark takes its side from the owner, so an unowned port
                    // gets none here, although the normal view frames it.
                    if (port && h.owner >= 1 && h.owner <= kPlayers)
                        p.Strip(marks, OnFirstSide(g, h.owner) ? 4 : 5, x, y);
                }
            }
            // 15 deploy
            if (v.deploy)
                for (int pl = 1; pl <= kPlayers; ++pl)
                    if (h.hexFlags & (1 << (pl - 1)))
                        p.Strip(marks, OnFirstSide(g, pl) ? 6 : 7, x, y);
            // 16 reinforcements
            if (v.reinfHexes && hu.reinfMark)
                p.Strip(marks, 20, x, y);
            // 17 flag (normal)
            if (v.owned && h.flag && !S)
                p.Flag(h.flag - 1, x, y);
            // 18 named hex
            if (v.namedHex && h.nameIndex > 0 && (v.nameFilter == 0 || v.nameFilter == h.nameIndex + 1))
                p.Strip(marks, 14, x, y);
            // 19 grid; column 0 has none
            if (v.drawGrid && col > 0)
                p.Strip(marks, 10, x, y);
            // 20 triggers
            if (v.showTriggers && (h.trigType > 0 || h.trigText != 0))
                p.Strip(marks, S ? 33 : 21, x, y);
            // 21 end of the objective line
            if (IsLineEnd(v.objLine[1], row, col))
                p.Strip(marks, S ? 36 : 28, x, y);
            // 22 units (strategic)
            if (v.showUnits && hu.shownUnit && S)
                p.Strip(marks, 21 + (hu.player & 3), x, y);
            // 23 spotting
            if (v.spotted) {
                // The two spotting flags are independent, and a hex with both gets both marks.
                if (mv.flags & kMoveSpotted0)
                    p.Strip(marks, 18, x, y);
                if (mv.flags & kMoveSpotted1)
                    p.Strip(marks, 19, x, y);
            }
            // 24 selection
            if (hu.selected)
                p.Strip(marks, S ? 34 : 22, x, y);
            // 25 stack
            if (hu.count > 1 && !S)
                p.Strip(marks, 26, x, y);
            // 26 objective hexes, or the start of the objective line
            if (v.drawOHs) {
                // With the objective hexes shown, the start of the objective line is not marked;
                // its end, in step 21, still is.
                if (!v.ObjectivesAt(row, col).empty())
                    p.Strip(marks, S ? 37 : 29, x, y);
            } else if (IsLineEnd(v.objLine[0], row, col)) {
                p.Strip(marks, S ? 35 : 27, x, y);
            }
        }
    }
    // Runs after the whole grid is done, since a neighbouring hex drawn later could otherwise
    // paint over a name that reaches into it.
    if (v.showNames && m.GetNameCount() > 1)
        DrawMapNames(p, v, cols, rows, wholeMap);
}

void DrawMapNames(IMapPainter& p, CMapViewData& v, int cols, int rows, BOOL wholeMap)
{
    CGameMap& m = v.Map();
    // Repeats the caller's test so the function can also be called on its own. Name index 0 means
    // "no name", so a count of 1 leaves nothing to draw.
    if (!v.showNames || m.GetNameCount() < 2)
        return;
    const BOOL S = v.strategic ? TRUE : FALSE;
    for (int row = 0; row < rows && row < kMapMaxRows; ++row) {
        for (int col = 0; col < cols && col < kMapMaxCols; ++col) {
            int x = 0, y = 0;
            if (!PlaceHex(v, row, col, wholeMap, x, y))
                continue;
            if (!wholeMap && (x > m.cx || y > m.cy))
                continue;
            const SHex& h = m.GetCellRC(row, col);
            if (h.nameIndex == 0)
                continue;
            p.BeginHex(1, row, col);
            const int t = h.terrain;
            const bool rough = IsRoughTerrain(t);
            const bool town = t == 1 || t == kTerPort;
            // Strategic view: rough terrain only. Normal view: also terrain 1 and ports. A named
            // hex of any other terrain gets no text.
            if (!(S ? rough : (rough || town)))
                continue;
            const CString& name = m.GetName(h.nameIndex);
            const int w = p.TextWidth(name);
            // Centres the name on the hex. A name wider than the hex gives a negative offset:
            // width 60 and text 100 start it 20 pixels to the left of x.
            const int tx = x + (m.hexWidth - w) / 2;
            if (rough)
                p.Text(tx, y - 4, name, RGB(10, 10, 10), RGB(250, 250, 250));
            else
                p.Text(tx, y - 4, name, RGB(230, 230, 230), RGB(125, 125, 125));
        }
    }
}

void DrawUnits(IMapPainter& p, CMapViewData& v, const SMapDrawEnv& env, BOOL wholeMap)
{
    FileGAM& g = v.Game();
    if (!g.units)
        return;
    CGameMap& m = v.Map();
    const BOOL S = v.strategic ? TRUE : FALSE;
    // Units are numbered from 1, so the loop includes count itself; the cap bounds the index into
    // the unit array and unitShown.
    const int count = std::min<int>(g.unitCount, kMaxUnits);
    for (int n = 1; n <= count; ++n) {
        const CUnit& u = g.units[n];
        if (!u.IsValid())
            continue;
        // The option hides units of strength 0 only in a CSV save; in other games they are still
        // drawn.
        if (g.IsCsvSave() && env.hideStrength0 && u.strength == 0)
            continue;
        if (u.deploy > kDeployDeployed || !v.unitShown[n])
            continue;
        // Must come before HexUnitsAt and PlaceHex, which take the unit's position as row (y) and
        // column (x).
        if (u.y < 0 || u.y >= kMapMaxRows || u.x < 0 || u.x >= kMapMaxCols)
            continue;
        if (!v.HexUnitsAt(u.y, u.x).shownUnit)
            continue;
        int x = 0, y = 0;
        if (!PlaceHex(v, u.y, u.x, wholeMap, x, y))
            continue;
        p.Unit(n, x, y);
        if (env.extendedRules && u.GetClass(kEqpKindEquipment) == 6) {
            // A fortification hides the hex's flag and victory mark: draw them again on top.
            const SHex& h = m.GetCellRC(u.y, u.x);
            if (v.owned && !S && h.flag)
                p.Flag(h.flag - 1, x, y);
            if (v.victory) {
                // Needed only to satisfy VictoryMark's parameter; no supply step follows here to
                // read it.
                BOOL drawn = FALSE;
                VictoryMark(p, h, !S, S ? kStripMarksSmall : kStripMarks, x, y, drawn);
            }
        }
    }
}
