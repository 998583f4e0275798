/*
 * Translates between the packed bits of a map hex and the plain values of an edit panel.
 * ReadHexPanel unpacks a hex and works out which boxes are usable, without changing anything.
 * ApplyHexPanelChange takes one control's id and new value, edits the hex and tells whether it
 * differs afterwards. One edit can alter several fields, as when a dirt tick changes the terrain,
 * so the panel values have to be read again after it. ChangeRedrawsTiles compares the hex before
 * and after to tell whether its terrain, roads, rails or station changed.
 */
#include "mapview/HexPanel.h"

#include "data/CGame.h"
#include "data/SGameData.h"
#include "data/SNacInfo.h"

#include <cstring>

namespace {

// The air mark is 0x0010 and the ground mark 0x0800, both in hexFlags.
constexpr uint16_t kEscapeBits = 0x0010 | 0x0800;

BOOL GradedVictory(const CGame& g)
{
    return (g.options1 & kOpt1TypedVictoryHexes) ? TRUE : FALSE;
}

// Gives the box's place in SHexPanel::victory, or -1 for other controls. Places 0 to 2 are bits 0
// to 2 of the victory word, places 3 to 5 are bits 4 to 6, and the remainder by 3 is the kind.
int SideIndex(int id)
{
    switch (id) {
    case IDC_HP_BV1: return 0;
    case IDC_HP_V1: return 1;
    case IDC_HP_TV1: return 2;
    case IDC_HP_BV2: return 3;
    case IDC_HP_V2: return 4;
    case IDC_HP_TV2: return 5;
    default: return -1;
    }
}

int IndexOf(const int (&ids)[4], int id)
{
    for (int i = 0; i < 4; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

void SetBit(uint16_t& word, uint16_t bit, int on)
{
    word = static_cast<uint16_t>(on ? (word | bit) : (word & ~bit));
}

} // namespace

BOOL CanBeEscapeHex(const CGame& g, const SHex& h)
{
    if (!(g.victoryFlags & kVictRetreat))
        return FALSE;
    // The low 12 bits of victory hold the victory and supply marks, the low four of hexFlags the
    // deploy marks. The top four bits of victory do not count here.
    return (h.victory & 0x0FFF) == 0 && (h.hexFlags & 0x000F) == 0 ? TRUE : FALSE;
}

SHexPanel ReadHexPanel(const CGame& g, const SHex& h)
{
    SHexPanel p;
    p.terrain = h.terrain;
    for (int d = 0; d < 6; ++d) {
        p.roads[d] = (h.roadSides & kSideBits[d]) ? 1 : 0;
        p.rails[d] = (h.railSides & kSideBits[d]) ? 1 : 0;
    }
    p.blown = (h.hexState & 0x0200) ? 1 : 0;
    p.dirtEnabled = h.terrain == 12 || h.terrain == 2 || h.owner != 0;
    // A bit left in the hex shows as unticked while its box is disabled; paint and station below
    // work the same way.
    p.dirt = p.dirtEnabled && (h.hexState & kStateDirt) ? 1 : 0;
    p.paintEnabled = CarriesPaintMark(h.terrain);
    p.paint = p.paintEnabled && (h.hexState & kStatePaint) ? 1 : 0;
    p.stationEnabled = h.railSides != 0;
    p.station = p.stationEnabled && (h.hexFlags & kHexRailStation) ? 1 : 0;
    p.flag = h.flag;
    p.owner = h.owner;
    p.nameIndex = h.nameIndex;
    p.escAir = (h.hexFlags & 0x0010) ? 1 : 0;
    p.escGround = (h.hexFlags & 0x0800) ? 1 : 0;
    // Reported, never changed by a look at the hex: only a user's edit changes data.
    p.escapeConflict = (h.hexFlags & kEscapeBits) && !CanBeEscapeHex(g, h);
    // A mark the rules refuse keeps its boxes usable: the panel is the user's only way to take
    // it off again (the supply, BV and deploy boxes stay locked while it is on).
    p.escEnabled = CanBeEscapeHex(g, h) || p.escapeConflict;
    p.marksEnabled = !p.escAir && !p.escGround;
    p.gradedVictory = GradedVictory(g);
    for (int i = 0; i < 4; ++i) {
        // Player i + 1 has deploy bit i of hexFlags and supply bit 8 + i of victory, so player 3's
        // marks are 0x0004 and 0x0400.
        p.deploy[i] = (h.hexFlags & (1 << i)) ? 1 : 0;
        p.supply[i] = (h.victory & (0x0100 << i)) ? 1 : 0;
    }
    for (int i = 0; i < 3; ++i) {
        p.victory[i] = (h.victory & (1 << i)) ? 1 : 0;
        p.victory[3 + i] = (h.victory & (0x10 << i)) ? 1 : 0;
    }
    // Needs both the general mined flag and the side's own bit, which is why the edit code keeps
    // the two in step.
    p.mineAxis = (h.hexFlags & kHexMined) && (h.mineBits & 0x02) ? 1 : 0;
    p.mineAllied = (h.hexFlags & kHexMined) && (h.mineBits & 0x04) ? 1 : 0;
    p.turnEnabled = h.owner != 0;
    p.turnPrestige = (h.hexFlags & 0x4000) ? 1 : 0;
    // Bit 0x0100 means no prestige and wins over the grade in bits 9 and 10. Without it, 0x0400
    // gives grade 2 and so modifier 3.
    p.modifier = (h.hexFlags & 0x0100) ? 0 : ((h.hexFlags >> 9) & 3) + 1;
    p.prestigeBase = g.baseHexPrestige;
    p.turnBase = g.baseHexTurnPrestige;
    p.turnHex = p.turnPrestige ? g.baseHexTurnPrestige : 0;
    return p;
}

BOOL ApplyHexPanelChange(CGame& g, SHex& h, int id, int value, CString& warning)
{
    // Copied so that the end can compare the whole hex; setting a box to what it already was
    // returns FALSE.
    const SHex before = h;
    const int on = value ? 1 : 0;
    // Only a hint when a mark is switched on: the edit goes ahead, and warning is left untouched
    // otherwise. "Owner" in the text is the flag, "player" the owner field.
    auto warnOwner = [&] {
        if (on && (h.flag == 0 || h.owner == 0))
            warning = "You should set owner and player too";
    };
    if (id == IDC_HP_TERRAIN) {
        if (value >= 0 && value < 19) {
            h.terrain = static_cast<uint8_t>(value);
            DropPaintTheTerrainCannotCarry(h);
        }
    } else if (id >= IDC_HP_ROAD_N && id < IDC_HP_ROAD_N + 6) {
        // The six road ids must be consecutive and in the order of kSideBits, and the rail ids
        // likewise.
        const uint8_t bit = kSideBits[id - IDC_HP_ROAD_N];
        h.roadSides = static_cast<uint8_t>(on ? (h.roadSides | bit) : (h.roadSides & ~bit));
    } else if (id >= IDC_HP_RAIL_N && id < IDC_HP_RAIL_N + 6) {
        const uint8_t bit = kSideBits[id - IDC_HP_RAIL_N];
        h.SetRails(static_cast<uint8_t>(on ? (h.railSides | bit) : (h.railSides & ~bit)));
    } else if (id == IDC_HP_STATION) {
        if (h.railSides)
            SetBit(h.hexFlags, kHexRailStation, on);
    } else if (id == IDC_HP_FLAG) {
        if (value >= 0 && value <= 255)
            h.flag = static_cast<uint8_t>(value);
    } else if (id == IDC_HP_OWNER) {
        if (value >= 0 && value <= 4) {
            h.owner = static_cast<uint8_t>(value);
            // With the scenario's nations side file a hex keeps its own nation's flag (an
            // Italian town taken by the Axis player stays Italian); without it the flag is the
            // new owner's country.
            if (!NationsLoaded)
                h.flag = value ? g.player[value - 1].country : 0;
        }
    } else if (id == IDC_HP_NAME) {
        if (value >= 0)
            h.nameIndex = static_cast<uint16_t>(value);
    } else if (id == IDC_HP_BLOWN) {
        SetBit(h.hexState, 0x0200, on);
    } else if (id == IDC_HP_MINE_AXIS || id == IDC_HP_MINE_ALLIED) {
        const uint8_t mine = id == IDC_HP_MINE_AXIS ? 0x02 : 0x04;
        const uint8_t otherMine = id == IDC_HP_MINE_AXIS ? 0x04 : 0x02;
        if (on) {
            h.hexFlags |= kHexMined;
            h.mineBits |= mine;
        } else {
            h.mineBits &= static_cast<uint8_t>(~mine);
            // The other side's mines keep the hex mined.
            if (!(h.mineBits & otherMine))
                h.hexFlags &= static_cast<uint16_t>(~kHexMined);
        }
    } else if (id == IDC_HP_ESC_AIR) {
        SetBit(h.hexFlags, 0x0010, on);
    } else if (id == IDC_HP_ESC_GND) {
        SetBit(h.hexFlags, 0x0800, on);
    } else if (id == IDC_HP_TURN_ENABLE) {
        if (h.owner)
            SetBit(h.hexFlags, 0x4000, on);
    } else if (IndexOf(kSupplyIds, id) >= 0) {
        warnOwner();
        SetBit(h.victory, static_cast<uint16_t>(0x0100 << IndexOf(kSupplyIds, id)), on);
    } else if (IndexOf(kDeployIds, id) >= 0) {
        SetBit(h.hexFlags, static_cast<uint16_t>(1 << IndexOf(kDeployIds, id)), on);
    } else if (SideIndex(id) >= 0) {
        warnOwner();
        const int k = SideIndex(id);
        const int shift = k < 3 ? 0 : 4;
        // The second group sits four bits higher. IDC_HP_TV2 gives k 5, so shift 4 plus kind 2
        // sets 0x0040.
        if (GradedVictory(g)) {
            // The graded case touches one bit. Otherwise IDC_HP_BV2 writes all of 0x0070 at once
            // and the V and TV boxes do nothing.
            SetBit(h.victory, static_cast<uint16_t>(1 << (shift + k % 3)), on);
        } else if (k % 3 == 0) {
            // Without graded victory hexes a victory hex is all three kinds at once.
            SetBit(h.victory, static_cast<uint16_t>(0x07 << shift), on);
        }
    } else if (id == IDC_HP_PAINT) {
        if (CarriesPaintMark(h.terrain)) {
            warnOwner();
            SetBit(h.hexState, kStatePaint, on);
        }
    } else if (id == IDC_HP_DIRT) {
        if (h.terrain == 12) {
            SetBit(h.hexState, kStateDirt, on);
        } else if (h.terrain == 2) {
            // Bit 0x0100 of hexState goes on ticking as well as unticking; it is a different word
            // from the no-prestige bit of hexFlags.
            h.hexState &= static_cast<uint16_t>(~0x0100);
            SetBit(h.hexState, kStateDirt, on);
        } else if (h.owner && on) {
            // Ticking the box on an owned hex of another terrain turns it into terrain 2, so the
            // next click on it takes the branch above.
            h.hexState |= kStateDirt | 0x0100;
            h.terrain = 2;
        } else if (h.owner) {
            // A hex that was an airfield keeps its dirt bit when its terrain changes, and the box
            // shows it on an owned hex: unticking takes it off, the terrain stays.
            h.hexState &= static_cast<uint16_t>(~kStateDirt);
        }
    } else if (id == IDC_HP_MODIFIER) {
        const int old = (h.hexFlags & 0x0100) ? 0 : ((h.hexFlags >> 9) & 3) + 1;
        // An unchanged modifier leaves early, so its bits are not rewritten.
        if (value < 0 || value > 4 || value == old)
            return FALSE;
        if (value == 0) {
            // Clears the grade bits too, so no old grade comes back when 0x0100 is removed.
            h.hexFlags = static_cast<uint16_t>((h.hexFlags | 0x0100) & ~0x0600);
        } else {
            // The shift binds before the OR. Value 3 clears 0x0700 and sets 0x0400, which reads
            // back as 3.
            h.hexFlags = static_cast<uint16_t>((h.hexFlags & ~0x0700) | (value - 1) << 9);
        }
    }
    return std::memcmp(&before, &h, sizeof h) != 0 ? TRUE : FALSE;
}

BOOL ChangeRedrawsTiles(const SHex& before, const SHex& after)
{
    // Dirt, paint, owner, flag and names do not count here. The XOR leaves only differing flag
    // bits, of which the station bit is kept.
    return before.terrain != after.terrain || before.roadSides != after.roadSides ||
                   before.railSides != after.railSides ||
                   ((before.hexFlags ^ after.hexFlags) & kHexRailStation) != 0
               ? TRUE
               : FALSE;
}
