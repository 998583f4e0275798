/*
 * Turns mouse actions on the map into changes of the loaded game and of the view data that mirrors
 * it. A capture copies one value of the current hex, or the selected unit's number, into the tool;
 * a paste writes it to whichever hex is current by then, and a unit goes through the move rules
 * instead. Units are named by their index in the record array, so whenever records trade places, a
 * table of old to new indices is passed on to the game's links, the view, the tool and the window
 * side. Edits of units and hexes set the game's modified flag, and moves also rebuild the view's
 * unit index. The status texts at the end only read this state.
 */
#include "mapview/MapUnitMoves.h"

#include "core/CSet.h"
#include "data/UnitLinks.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SUnitFilter.h"
#include "analysis/MoveGrid.h"
#include "data/CarrierHangars.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

const char* TerrainName(int t)
{
    // A terrain number outside the table gives an empty string, so callers can print the result
    // without a test of their own.
    return t >= 0 && t < kTerrainNameCount ? TerrainTypeNames[t] : "";
}

} // namespace

BOOL CMapMouse::HitTest(int x, int y, CPos& out) const
{
    CGameMap& m = m_view.Map();
    // The hex is tested against the loaded map's counts before HexToPos gets it, so a point off
    // the map returns early. When FALSE comes back, out may still hold the rejected hex.
    m.PointToHex(out, x, y);
    // The map's last row and column are the counts less one.
    if (out.row < 0 || out.row > int(m.m_Rows) - 1 || out.col < 0 || out.col > int(m.m_Cols) - 1)
        return FALSE;
    m.HexToPos(out, out.row, out.col, 1);
    return m_view.strategic || m.IsPosNearView(out) ? TRUE : FALSE;
}

void CMapMouse::SetPasteMode(int mode)
{
    tool = SPasteTool{};
    tool.mode = static_cast<uint8_t>(mode);
}

BOOL CMapMouse::Capture(int mode)
{
    // The refusals come before SetPasteMode, so a capture that fails leaves the tool as it was.
    FileGAM& g = m_view.Game();
    if (!g.loaded || m_view.curRow < 0 || m_view.curCol < 0)
        return FALSE;
    if (mode == kPasteUnit && m_view.selectedUnit < 0)
        return FALSE;
    SetPasteMode(mode);
    const SHex& h = g.GetCellRC(m_view.curRow, m_view.curCol);
    // The victory word holds side 1 in bits 0..2, side 2 in bits 4..6 and supply in bits 8..11.
    // The two sides are packed into six adjacent bits to fit the tool's marks: 0x0352 gives supply
    // 3, side 1 value 2 and side 2 value 5, so victory is 2 + 5 * 8 = 0x2A and lands in marks as
    // 0x2A00.
    const uint16_t supply = (h.victory >> 8) & 0x0F;
    const uint16_t deploy = h.hexFlags & 0x0F;
    const uint16_t victory = (h.victory & 0x07) | ((h.victory >> 4) & 0x07) << 3;
    switch (mode) {
    case kPasteTerrain: tool.terrain = h.terrain; break;
    case kPasteRoads: tool.roads = h.roadSides; break;
    case kPasteRails: tool.rails = h.railSides; break;
    // The tool keeps the index plus one because its 0 means "clear the name": a hex with name 7 is
    // held as 8, and a hex with index 0 yields the clearing tool.
    case kPasteName: tool.name = h.nameIndex ? static_cast<uint16_t>(h.nameIndex + 1) : 0; break;
    case kPasteUnit: tool.unit = static_cast<uint16_t>(m_view.selectedUnit); break;
    case kPasteTrigger:
        tool.trigType = h.trigType;
        tool.trigParam = h.trigParam;
        tool.trigEqp = static_cast<int16_t>(h.trigEqp);
        tool.trigTransport = static_cast<int16_t>(h.trigTransport);
        break;
    case kPasteOwner:
    case kPasteSupply:
    case kPasteVictory:
    case kPasteAllMarks:
        // Supply and victory marks travel with the flag and owner of their hex, so these four
        // modes all take them. The deploy mode below does not.
        tool.flag = h.flag;
        tool.owner = h.owner;
        if (mode == kPasteSupply || mode == kPasteAllMarks)
            tool.marks |= supply << kMarkSupplyShift;
        if (mode == kPasteVictory || mode == kPasteAllMarks)
            tool.marks |= victory << kMarkVictory1Shift;
        if (mode == kPasteAllMarks) {
            tool.marks |= deploy << kMarkDeployShift;
            if (h.hexFlags & kHexEscapeAir)
                tool.marks |= kMarkEscapeAir;
            if (h.hexFlags & kHexEscapeGround)
                tool.marks |= kMarkEscapeGround;
        }
        break;
    case kPasteDeploy: tool.marks = static_cast<uint16_t>(deploy << kMarkDeployShift); break;
    default: break;
    }
    return TRUE;
}

CString CMapMouse::PasteToolText() const
{
    FileGAM& g = m_view.Game();
    char buf[512] = "";
    switch (tool.mode) {
    case kPasteTerrain:
        if (tool.terrain)
            std::snprintf(buf, sizeof buf, " %s", TerrainName(tool.terrain));
        else
            std::snprintf(buf, sizeof buf, "Clear terrain");
        break;
    case kPasteRoads:
        tool.roads ? std::snprintf(buf, sizeof buf, " Road %d", tool.roads)
                   : std::snprintf(buf, sizeof buf, "Clear roads");
        break;
    case kPasteRails:
        tool.rails ? std::snprintf(buf, sizeof buf, " Rail %d", tool.rails)
                   : std::snprintf(buf, sizeof buf, "Clear rails");
        break;
    case kPasteName:
        // The tool's number is one above the name index, so both the printed number and the lookup
        // take one off.
        if (tool.name)
            std::snprintf(buf, sizeof buf, " [%d] %s", tool.name - 1, g.GetName(tool.name - 1).GetString());
        else
            std::snprintf(buf, sizeof buf, "Clear name");
        break;
    case kPasteUnit:
        // The number is checked again at display time because it is an index into an array whose
        // count may differ from that at the capture.
        if (g.units && tool.unit >= 1 && tool.unit <= g.unitCount) {
            const CUnit& u = g.units[tool.unit];
            CString name;
            if (u.HasCustomName()) {
                u.GetName(name, FALSE);
                char n[300];
                std::snprintf(n, sizeof n, "%s [%d]", name.GetString(), u.nameIndex);
                name = n;
            } else {
                u.GetEqpName(name, kEqpKindEquipment);
            }
            std::snprintf(buf, sizeof buf, "U: %-3d %s%s", tool.unit, u.leader ? "+L " : "",
                          name.GetString());
        }
        break;
    case kPasteTrigger: std::snprintf(buf, sizeof buf, "Trig. %d", tool.trigType); break;
    case kPasteOwner:
        std::snprintf(buf, sizeof buf, " Owner P%d %s", tool.owner,
                      tool.flag ? CountryName(tool.flag).GetString() : "");
        break;
    case kPasteSupply: {
        CString t = "SH ";
        // Each set bit adds its player, so marks of 0x0005 read "SH P1P3".
        for (int p = 0; p < 4; ++p)
            if (tool.marks & (1 << (kMarkSupplyShift + p))) {
                char s[4] = {'P', char('1' + p), 0, 0};
                t += s;
            }
        return t;
    }
    case kPasteVictory: {
        CString t;
        // Each side has three bits, read upwards from its shift. Marks of 0x2A00 have bits 9, 11
        // and 13 set and give "+V Side2-BV+T"; the side's label appears only with its lowest bit.
        for (int side = 0; side < 2; ++side) {
            const int shift = side ? kMarkVictory2Shift : kMarkVictory1Shift;
            if (side)
                t += " ";
            if (tool.marks & (1 << shift))
                t += side ? "Side2-BV" : "Side1-BV";
            if (tool.marks & (1 << (shift + 1)))
                t += "+V";
            if (tool.marks & (1 << (shift + 2)))
                t += "+T";
        }
        return t;
    }
    case kPasteAllMarks: return CString(" All Hex data(Owner,VH,SH,DH)");
    default: break;
    }
    return CString(buf);
}

SPasteResult CMapMouse::PasteAtCurrentHex()
{
    SPasteResult r;
    FileGAM& g = m_view.Game();
    const int row = m_view.curRow, col = m_view.curCol;
    // These limits are those of the hex array, not the loaded map's row and column counts that
    // HitTest uses.
    if (tool.mode == kPasteNone || row < 0 || row >= kMapMaxRows || col < 0 || col >= kMapMaxCols)
        return r;
    SHex& h = g.GetCellRC(row, col);
    // Kept so that the end can tell a real change from a paste of equal data. A unit paste returns
    // before that comparison, since MoveUnit reports and flags its own result.
    const SHex before = h;
    auto flagOwner = [&] {
        h.flag = tool.flag;
        h.owner = tool.owner;
    };
    auto supply = [&] {
        // Only bits 8..11 are replaced, so the victory bits of both sides in the same word survive
        // a supply paste.
        h.victory =
            static_cast<uint16_t>((h.victory & ~0x0F00) | ((tool.marks >> kMarkSupplyShift) & 0x0F) << 8);
    };
    auto victory = [&] {
        // Undoes the packing done by Capture: marks of 0x2A00 give v1 = 2 and v2 = 5, written back
        // as 0x52. The mask 0x0077 leaves the supply bits alone.
        const uint16_t v1 = (tool.marks >> kMarkVictory1Shift) & 0x07;
        const uint16_t v2 = (tool.marks >> kMarkVictory2Shift) & 0x07;
        h.victory = static_cast<uint16_t>((h.victory & ~0x0077) | v1 | v2 << 4);
    };
    auto deploy = [&] {
        h.hexFlags =
            static_cast<uint16_t>((h.hexFlags & ~0x000F) | ((tool.marks >> kMarkDeployShift) & 0x0F));
    };
    switch (tool.mode) {
    case kPasteTerrain:
        h.terrain = static_cast<uint8_t>(tool.terrain);
        // Runs after the new terrain is stored because it judges the hex by that terrain. The
        // river connections follow for the same reason, and only when the game has connection
        // data.
        DropPaintTheTerrainCannotCarry(h);
        if (IsRiverTerrain(h.terrain) && g.m_HasConex)
            g.CalcRiverConnectionsAround(CPos(row, col));
        r.redrawTiles = m_view.tiled;
        break;
    case kPasteRoads:
        h.roadSides = tool.roads;
        r.redrawTiles = m_view.tiled;
        break;
    case kPasteRails:
        h.SetRails(tool.rails);
        r.redrawTiles = m_view.tiled;
        break;
    // Takes off the one that Capture added; 0 stays 0 and clears the name.
    case kPasteName: h.nameIndex = tool.name ? static_cast<uint16_t>(tool.name - 1) : 0; break;
    case kPasteUnit: return MoveUnit(tool.unit, row, col);
    case kPasteTrigger:
        h.trigType = tool.trigType;
        h.trigParam = tool.trigParam;
        h.trigEqp = static_cast<uint16_t>(tool.trigEqp);
        h.trigTransport = static_cast<uint16_t>(tool.trigTransport);
        break;
    case kPasteOwner: flagOwner(); break;
    case kPasteSupply:
        supply();
        flagOwner();
        break;
    case kPasteDeploy: deploy(); break;
    case kPasteVictory:
        victory();
        flagOwner();
        break;
    case kPasteAllMarks:
        supply();
        victory();
        deploy();
        flagOwner();
        // The escape bits sit at different places in the two words, so they are translated one by
        // one: 0x8000 in marks becomes 0x0800 in the hex flags. Both old bits are cleared first,
        // which lets a paste remove an escape mark as well as set one.
        h.hexFlags = static_cast<uint16_t>((h.hexFlags & ~(kHexEscapeAir | kHexEscapeGround)) |
                                           ((tool.marks & kMarkEscapeAir) ? kHexEscapeAir : 0) |
                                           ((tool.marks & kMarkEscapeGround) ? kHexEscapeGround : 0));
        break;
    default: return r;
    }
    // A paste of the value the hex already holds changes nothing.
    r.changed = std::memcmp(&before, &h, sizeof h) != 0 ? TRUE : FALSE;
    if (r.changed)
        g.FileZrv::SetModified(1);
    return r;
}

SPasteResult CMapMouse::MoveUnit(int unit, int row, int col)
{
    SPasteResult r;
    FileGAM& g = m_view.Game();
    if (!g.units || unit < 1 || unit > g.unitCount)
        return r;
    CUnit* u = &g.units[unit];
    // A drop on the unit's own hex is no move: the result stays unchanged and carries no message.
    if (u->y == row && u->x == col)
        return r;
    // The rules below hold against the units standing on the hex, not against what the view
    // draws: when the filter, a player switch or "Select" hides them, the last unit standing
    // there is the one the moved unit meets.
    const SHexUnits& target = m_view.HexUnitsAt(row, col);
    const int t = target.shownUnit ? target.shownUnit : target.lastUnit;
    CUnit* other = t > 0 && t != unit && t <= g.unitCount ? &g.units[t] : nullptr;
    if (other && other->side != u->side) {
        // Sides clash only when both units are really on the map. A unit still due as a
        // reinforcement, or one with the HQ deploy state, may share the hex with the other side.
        const BOOL allowed =
            u->reinfTurn > 0 || other->reinfTurn > 0 || u->deploy == kDeployHQ || other->deploy == kDeployHQ;
        if (!allowed) {
            r.message = "Cannot move into enemy hex";
            return r;
        }
    }
    // Asked while the unit still has its old coordinates. The answer matters only when another
    // unit stands on the hex: it then leads to boarding if stacks are off, or to a record swap if
    // they are on.
    const BOOL placeable = g.CanPlaceAt(u, row, col, nullptr);
    r.oldHex = CPos(u->y, u->x);
    BOOL boarded = FALSE;
    if (!m_view.stacksAllowed && !placeable && other) {
        // BoardCarrier takes the rider first and the carrier second. The moved unit is tried as
        // the rider, and only if it cannot board is it tried as the carrier.
        if (CanBoardCarrier(u, other, TRUE)) {
            boarded = BoardCarrier(u, other);
        } else if (CanBoardCarrier(other, u, TRUE)) {
            // The carrier comes onto the hex and takes the unit standing there aboard.
            u->x = static_cast<int16_t>(col);
            u->y = static_cast<int16_t>(row);
            boarded = BoardCarrier(other, u);
            // The carrier was placed on the hex before boarding, so a failed attempt has to put it
            // back; otherwise the early return below would leave a moved unit reported as
            // unchanged.
            if (!boarded) {
                u->x = static_cast<int16_t>(r.oldHex.col);
                u->y = static_cast<int16_t>(r.oldHex.row);
            }
        }
        if (!boarded)
            return r;
    }
    // Needs stacking on, the no-swap option off and a hex that refused the unit. The moved unit
    // then takes the index of the one it met: unit 12 dropped on unit 30 ends up as 30, and the
    // other becomes 12.
    const BOOL swap = !boarded && !(theSettings.OptionsHigh & kOptHiStackNoSwaps) && m_view.stacksAllowed &&
                      !placeable && other;
    u->x = static_cast<int16_t>(col);
    u->y = static_cast<int16_t>(row);
    int moved = unit;
    if (swap) {
        // From here on, u points at the other unit's record, because the pointer stays with the
        // slot and not with the unit. Use moved for anything that concerns the dragged unit.
        SwapUnitRecords(unit, t);
        g.Renumber();
        moved = t;
    }
    m_view.selectedUnit = moved;
    if (m_view.embarkOnDrag)
        g.FitEmbarkToTerrain(moved);
    g.RefreshIconsAt(row, col);
    g.FileZrv::SetModified(1);
    m_view.RebuildUnitIndex();
    r.changed = TRUE;
    r.movedUnit = moved;
    return r;
}

void CMapMouse::SwapUnitRecords(int a, int b)
{
    FileGAM& g = m_view.Game();
    if (!g.units || a == b || a < 1 || b < 1 || a > g.unitCount || b > g.unitCount)
        return;
    // Exchanges whole records, coordinates included, so neither unit changes hex; only their
    // numbers differ. Callers still have to renumber and rebuild the view's index.
    std::swap(g.units[a], g.units[b]);
    // Whatever named either unit by its number (riders, hangar slots, units following it, the
    // selection) follows it to its new index.
    FollowMovedRecords(SUnitMoves::Exchange(g.unitCount, a, b).to);
}

void CMapMouse::FollowMovedRecords(const std::vector<int>& to)
{
    SUnitMoves moves;
    moves.to = to;
    // Expects the records to be in their new places already. The links stored in the game are
    // remapped first, then the numbers held by the view and the tool; FollowMovedUnits alone does
    // not touch the game's links.
    RemapUnitLinks(m_view.Game(), moves);
    FollowMovedUnits(moves);
}

void CMapMouse::FollowMovedUnits(const SUnitMoves& moves)
{
    m_view.FollowMovedUnits(moves);
    // A result of 0 or less means the unit is gone. In unit mode the whole tool is then reset, as
    // it has nothing left to paste; in another mode only the number is dropped and the captured
    // value stays.
    if (tool.unit > 0) {
        const int to = moves.Map(tool.unit);
        if (to > 0)
            tool.unit = static_cast<uint16_t>(to);
        else if (tool.mode == kPasteUnit)
            SetPasteMode(kPasteNone);
        else
            tool.unit = 0;
    }
    if (onUnitsMoved)
        onUnitsMoved(moves);
}

std::vector<uint16_t> CMapMouse::UnitDialogList(int row, int col) const
{
    std::vector<uint16_t> list;
    const FileGAM& g = m_view.Game();
    if (!g.units || row < 0 || row >= kMapMaxRows || col < 0 || col >= kMapMaxCols ||
        m_view.HexUnitsAt(row, col).count < 2)
        return list;
    for (int n = 1; n <= g.unitCount; ++n) {
        const CUnit& u = g.units[n];
        // The count tested above comes from the view's index, while this picks by deploy state,
        // carrier and filter, so the list can end up with one entry or none even on a stacked hex.
        if (u.y == row && u.x == col && u.deploy == kDeployDeployed && u.carrierLink == 0 &&
            m_view.Filter().Match(n))
            list.push_back(static_cast<uint16_t>(n));
    }
    return list;
}

BOOL CMapMouse::RotateStack()
{
    FileGAM& g = m_view.Game();
    const int row = m_view.curRow, col = m_view.curCol;
    if (!m_view.IsMapUsable() || m_view.selectedUnit < 1 || row < 0 || row >= kMapMaxRows || col < 0 ||
        col >= kMapMaxCols)
        return FALSE;
    const SHexUnits& hu = m_view.HexUnitsAt(row, col);
    if (hu.count < 2 || !hu.shownUnit)
        return FALSE;
    std::vector<int> stack;
    // Stops at the unit the view shows, which is the highest index that takes part. Hidden,
    // carried and retreated units keep their slots, so the rotation runs only over the units
    // collected here.
    for (int n = 1; n <= hu.shownUnit; ++n) {
        const CUnit& u = g.units[n];
        if (u.y == row && u.x == col && u.carrierLink == 0 && u.deploy < kDeployRetreated &&
            m_view.IsUnitShown(n))
            stack.push_back(n);
    }
    if (stack.size() < 2)
        return FALSE;
    // The top record goes to the bottom, every other one a place up.
    const size_t k = stack.size() - 1;
    // The top record is saved because its slot is overwritten first. The loop must run downwards:
    // going up would copy the lowest record into all the slots. With slots 3, 7 and 9, the record
    // of 7 goes to 9, that of 3 to 7, and the saved one to 3.
    const CUnit top = g.units[stack[k]];
    for (size_t j = k; j >= 1; --j)
        g.units[stack[j]] = g.units[stack[j - 1]];
    g.units[stack[0]] = top;
    // Starts as the identity so that units outside the stack map to themselves. For slots 3, 7 and
    // 9 the entries become to[3] = 7, to[7] = 9 and to[9] = 3, matching the copies above.
    std::vector<int> to(g.unitCount + 1);
    for (int i = 0; i <= g.unitCount; ++i)
        to[i] = i;
    for (size_t j = 0; j < k; ++j)
        to[stack[j]] = stack[j + 1];
    to[stack[k]] = stack[0];
    FollowMovedRecords(to);
    g.Renumber();
    g.RefreshIconsAt(row, col);
    m_view.RebuildUnitIndex();
    g.FileZrv::SetModified(1);
    return TRUE;
}

void CMapMouse::ToggleSelection(int unit)
{
    if (unit < 1)
        return;
    auto it = m_view.selection.find(unit);
    if (it != m_view.selection.end())
        m_view.selection.erase(it);
    else
        m_view.selection[unit] = 1;
    // Emptying the set also switches "Select" off. Putting a unit in does not switch it on here,
    // unlike AddToSelection.
    if (m_view.selection.empty())
        m_view.select = 0;
    m_view.RebuildUnitIndex();
}

void CMapMouse::ClearSelection()
{
    m_view.selection.clear();
    m_view.select = 0;
    m_view.RebuildUnitIndex();
}

void CMapMouse::AddToSelection(const std::vector<int>& units)
{
    // Numbers below 1 are skipped and repeats fall together in the map. There is no upper test
    // here; SetObjectiveHex checks the numbers against the unit count when it uses them.
    for (int n : units)
        if (n >= 1)
            m_view.selection[n] = 1;
    if (!m_view.selection.empty())
        m_view.select = 1;
    m_view.RebuildUnitIndex();
}

int CMapMouse::SetObjectiveHex(int row, int col, BOOL& changed)
{
    FileGAM& g = m_view.Game();
    changed = FALSE;
    const int32_t key = CPos(row, col).GetKey();
    int count = 0;
    // With fewer than two units in the set, the selected unit is used, even if the set holds a
    // different one. This branch toggles: the same hex a second time clears the objective and
    // returns 0 with changed TRUE, so callers must read changed and not the count.
    if (m_view.selection.size() < 2) {
        const int s = m_view.selectedUnit;
        if (s < 1 || !g.units || s > g.unitCount)
            return 0;
        CUnit& u = g.units[s];
        if (u.aiObjective == key) {
            u.aiObjective = 0;
            m_view.objLine[0] = CPos();
        } else {
            u.aiObjective = key;
            m_view.objLine[0] = CPos(row, col);
            count = 1;
        }
        changed = TRUE;
    } else {
        // A set of two or more is never toggled: each valid unit gets the hex, including those
        // that already had it. The objective line is left as it is.
        for (const auto& [n, on] : m_view.selection)
            if (on && n >= 1 && n <= g.unitCount) {
                g.units[n].aiObjective = key;
                ++count;
            }
        changed = count > 0;
    }
    if (changed)
        g.FileZrv::SetModified(1);
    m_view.RebuildUnitIndex();
    return count;
}

BOOL CMapMouse::SetTargetUnit(int row, int col, BOOL& changed)
{
    FileGAM& g = m_view.Game();
    changed = FALSE;
    const int s = m_view.selectedUnit;
    const int t = m_view.HexUnitsAt(row, col).shownUnit;
    if (s >= 1 && g.units && s <= g.unitCount) {
        CUnit& u = g.units[s];
        // A click on another hex with a shown unit sets the target, and a click on the unit's own
        // hex clears it. If neither applies, the click falls through to the tool below.
        const bool ownHex = u.y == row && u.x == col;
        if (!ownHex && t && t != s) {
            u.aiFollowUnit = static_cast<uint16_t>(t);
            m_view.objLine[1] = CPos(row, col);
            changed = TRUE;
        } else if (ownHex && u.aiFollowUnit) {
            u.aiFollowUnit = 0;
            m_view.objLine[1] = CPos();
            changed = TRUE;
        }
        if (changed) {
            g.FileZrv::SetModified(1);
            return TRUE;
        }
    }
    // With a tool active, the click makes the hex current and puts the tool away. It counts as
    // handled, but changed stays FALSE because the game itself is untouched.
    if (tool.mode != kPasteNone) {
        m_view.curRow = row;
        m_view.curCol = col;
        m_view.UpdateCurrentPositions();
        SetPasteMode(kPasteNone);
        return TRUE;
    }
    return FALSE;
}

void CMapMouse::ShowObjectiveLine()
{
    FileGAM& g = m_view.Game();
    const int s = m_view.selectedUnit;
    if (!g.units || s < 1 || s > g.unitCount)
        return;
    const CUnit& u = g.units[s];
    // The unit's own objective comes first. Without one, a following unit borrows the objective of
    // the unit it follows, and the second entry marks where that unit stands. Entries are only
    // written here, never cleared.
    if (u.aiObjective > 0) {
        m_view.objLine[0] = CPos(u.aiObjective);
    } else if (u.aiFollowUnit >= 1 && u.aiFollowUnit <= g.unitCount) {
        const CUnit& t = g.units[u.aiFollowUnit];
        if (t.aiObjective > 0)
            m_view.objLine[0] = CPos(t.aiObjective);
        m_view.objLine[1] = CPos(t.y, t.x);
    }
}

CMapMouse::SStatus CMapMouse::HexStatus(int row, int col, int unit, BOOL selected) const
{
    SStatus st;
    FileGAM& g = m_view.Game();
    char buf[1024];
    if (row < 0) {
        st.pane0 = "* Out of Map *";
        std::snprintf(buf, sizeof buf, "* Out of Map  *%s", selected ? "  Sel: " : "");
        st.label = buf;
    } else {
        const SHex& h = g.GetCellRC(row, col);
        // The column is printed before the row, so row 5, column 12 reads "Pos (12,5)".
        std::snprintf(buf, sizeof buf, "Pos (%d,%d) %s  [N:%d] Road:%d Rail:%d", col, row,
                      TerrainName(h.terrain), h.nameIndex, h.roadSides, h.railSides);
        st.pane0 = buf;
        std::snprintf(buf, sizeof buf, "%s (%d,%d)  %s  *  ", selected ? " Sel" : " Pos", col, row,
                      TerrainName(h.terrain));
        st.label = buf;
        // The hex's name goes into the label only when there is no valid unit, whose text would
        // otherwise take that place.
        if (!(unit >= 1 && g.units && unit <= g.unitCount)) {
            if (g.GetNameCount() > 1 && h.nameIndex >= 1 && h.nameIndex < g.GetNameCount()) {
                std::snprintf(buf, sizeof buf, "%s (%d)", g.GetName(h.nameIndex).GetString(), h.nameIndex);
                st.label += buf;
            }
        }
    }
    // Also runs for a position off the map, so the label can still describe a unit there. The
    // player is stored from 0 and shown from 1; a custom name comes first, with the equipment name
    // moved to the end.
    if (unit >= 1 && g.units && unit <= g.unitCount) {
        const CUnit& u = g.units[unit];
        CString own, eqp, abbrev;
        u.GetEqpName(eqp, kEqpKindEquipment);
        if (u.HasCustomName())
            u.GetName(own, FALSE);
        u.GetClassAbbrev(abbrev, kEqpKindEquipment);
        std::snprintf(buf, sizeof buf, "U:%d (P%d:%03d) %s %s  -  Ent:%d  - %s %s -  [E%d] %s", unit,
                      u.player + 1, u.playerNumber, u.leader ? "+L " : "",
                      u.HasCustomName() ? own.GetString() : eqp.GetString(), u.entrench, abbrev.GetString(),
                      CountryName(u.country).GetString(), u.eqpCode,
                      u.HasCustomName() ? eqp.GetString() : "");
        st.label += buf;
    }
    // A shown movement range takes priority over the tool's text, and that over the general mouse
    // help. The overlay hint is then added to whichever was chosen.
    if (theMoveUnit && row >= 0) {
        st.pane1 = HexMoveInfoText(row, col);
    } else if (tool.mode != kPasteNone) {
        st.pane1 = "Click Select, Right-Click View, Ctrl+Click Paste: " + PasteToolText();
    } else {
        st.pane1 = kMapClickHelp;
    }
    if (g.m_OverlayName[0]) {
        std::snprintf(buf, sizeof buf, "  <Alt+M> toggles: %.20s", g.m_OverlayName);
        st.pane1 += buf;
    }
    return st;
}
