/*
 * Turns the victory rules packed in the game's flag words and count arrays into plain members,
 * derives from them which controls are enabled and what the summary texts say, and packs the
 * members again on OK. LoadFromGame has to run before OnInitDialog, which reads pg2, the switches
 * and the counts from the members. The click handlers work on members the window has just filled
 * and change only members, enabled states and texts. The game itself stays untouched until
 * StoreToGame, which compares before it writes.
 */
#include "scenario/CDlgVictoryConditionsEx.h"

#include "core/TextFormat.h"
#include "data/CGame.h"
#include "data/CUnit.h"

const int kVcHexIds[2][3] = {{2257, 2258, 2259}, {2263, 2264, 2265}};

namespace {

// Bits of victoryFlags. The bits not named here, such as 0x20, have no member and keep their
// value, because Put changes one mask at a time.
constexpr uint32_t kVcCaptureAll = 0x01, kVcControl = 0x02, kVcRetreat = 0x04, kVcSurvive = 0x08,
                   kVcKill = 0x10, kVcKillAll = 0x40;
constexpr uint16_t kTypedVH = 0x0200;
constexpr uint32_t kOnlyMsu = 1u << 30;
constexpr uint32_t kPg2Mode = 1u;

// Gives exactly 0 or 1, whatever the position of the bit, so that StoreToGame can compare a member
// with it directly: mask 0x40 on a word of 0x41 gives 1, not 64.
int Bit(uint32_t word, uint32_t mask)
{
    return (word & mask) ? 1 : 0;
}

void Put(uint32_t& word, uint32_t mask, int on)
{
    word = on ? (word | mask) : (word & ~mask);
}

} // namespace

void CDlgVictoryConditionsEx::LoadFromGame(const CGame& g)
{
    captureAll = Bit(g.victoryFlags, kVcCaptureAll);
    killAll = Bit(g.victoryFlags, kVcKillAll);
    control = Bit(g.victoryFlags, kVcControl);
    retreat = Bit(g.victoryFlags, kVcRetreat);
    survive = Bit(g.victoryFlags, kVcSurvive);
    kill = Bit(g.victoryFlags, kVcKill);
    typedVH = Bit(g.options1, kTypedVH);
    onlyMsu = Bit(g.options3, kOnlyMsu);
    for (int s = 0; s < 2; ++s) {
        // Slot 0 of each side's victoryHexes row is skipped: hexes[s][0] comes from slot 1 and
        // hexes[s][2] from slot 3. StoreToGame uses the same shift.
        for (int i = 0; i < 3; ++i)
            hexes[s][i] = g.victoryHexes[s][i + 1];
        surviveCount[s] = g.msuUnits[s];
        killCount[s] = g.killUnits[s];
    }
    // With both counts 0 the Allied side is shown.
    retreatSide = g.retreatUnits[0] > 0 ? 0 : 1;
    // Only one side's count is held. Stored counts of 0 and 7 show side 1 with 7; if both are
    // above 0, side 0 is chosen.
    retreatCount = g.retreatUnits[retreatSide];
    pg2 = Bit(g.options3, kPg2Mode);
}

// Picks one of the counts made by OnInitDialog, so it means something only after the units are
// counted. With 12 units of the side in use and 3 of them marked as must survive, the total is 3
// when onlyMsu is set and 12 otherwise.
void CDlgVictoryConditionsEx::UpdateTotal()
{
    const int side = retreatSide ? 1 : 0;
    total = onlyMsu ? unitsMsu[side] : unitsInUse[side];
    m_text[IDC_VC_TOTAL] = FormatStr("%d", total);
}

void CDlgVictoryConditionsEx::OnInitDialog(const CGame& g)
{
    const int inputs[] = {IDC_VC_CAPTURE_ALL,   IDC_VC_KILL_ALL, IDC_VC_CONTROL,    IDC_VC_RETREAT,
                          IDC_VC_RETREAT_COUNT, IDC_VC_FOR_AXIS, IDC_VC_FOR_ALLIED, IDC_VC_ONLY_MSU,
                          IDC_VC_SURVIVE,       IDC_VC_SURVIVE0, IDC_VC_SURVIVE1,   IDC_VC_KILL,
                          IDC_VC_KILL0,         IDC_VC_KILL1,    IDC_VC_COUNT_MSU};
    // In PG2 mode only the choice between normal and typed victory hexes stays open. The units are
    // not counted, so the unit texts stay unset and the must-survive texts are emptied; the
    // victory hexes below are summed in both modes.
    if (pg2) {
        for (int id : inputs)
            SetEnabled(id, FALSE);
        for (const auto& side : kVcHexIds)
            for (int id : side)
                SetEnabled(id, FALSE);
        SetEnabled(IDC_VC_NORMAL_VH, TRUE);
        SetEnabled(IDC_VC_TYPED_VH, TRUE);
        m_text[IDC_VC_MSU0] = m_text[IDC_VC_MSU1] = CString();
    } else {
        // These two boxes are closed in this mode as well. captureAll follows the control switch
        // through OnControl, and no handler here changes killAll after loading.
        SetEnabled(IDC_VC_CAPTURE_ALL, FALSE);
        SetEnabled(IDC_VC_KILL_ALL, FALSE);
        SetEnabled(IDC_VC_NORMAL_VH, captureAll);
        SetEnabled(IDC_VC_TYPED_VH, captureAll);
        SetEnabled(IDC_VC_CONTROL, TRUE);
        for (const auto& side : kVcHexIds)
            for (int id : side)
                SetEnabled(id, control);
        SetEnabled(IDC_VC_RETREAT, TRUE);
        for (int id :
             {IDC_VC_RETREAT_COUNT, IDC_VC_FOR_AXIS, IDC_VC_FOR_ALLIED, IDC_VC_ONLY_MSU, IDC_VC_TOTAL})
            SetEnabled(id, retreat);
        SetEnabled(IDC_VC_SURVIVE, TRUE);
        // On opening, a count box follows its own count rather than the switch, so one side's box
        // can be open while the other is closed. After a click, OnSurvive makes both follow the
        // switch; the kill boxes work the same way.
        SetEnabled(IDC_VC_SURVIVE0, surviveCount[0] > 0);
        SetEnabled(IDC_VC_SURVIVE1, surviveCount[1] > 0);
        SetEnabled(IDC_VC_KILL, TRUE);
        SetEnabled(IDC_VC_KILL0, killCount[0] > 0);
        SetEnabled(IDC_VC_KILL1, killCount[1] > 0);
        SetEnabled(IDC_VC_COUNT_MSU, kill);
        // Units of a side other than 0 and 1 (the neutral fourth player) count for neither side.
        unitsInUse[0] = unitsInUse[1] = unitsMsu[0] = unitsMsu[1] = 0;
        // Units are numbered from 1, so the loop includes unitCount and leaves out slot 0.
        if (g.units)
            for (int i = 1; i <= g.unitCount; ++i) {
                const CUnit& u = g.units[i];
                // The side test also keeps the index inside the two-element count arrays.
                if (!(u.flagsB & kUnitB_Valid) || u.side > 1)
                    continue;
                ++unitsInUse[u.side];
                if (u.flagsA & kUnitA_MustSurvive)
                    ++unitsMsu[u.side];
            }
        m_text[IDC_VC_UNITS0] = FormatStr("%d", unitsInUse[0]);
        m_text[IDC_VC_UNITS1] = FormatStr("%d", unitsInUse[1]);
        m_text[IDC_VC_MSU0] = FormatStr("%d", unitsMsu[0]);
        m_text[IDC_VC_MSU1] = FormatStr("%d", unitsMsu[1]);
        // Has to follow the counting loop, whose results it shows.
        UpdateTotal();
    }
    // Victory hexes over the whole grid, whatever the map's size; only owned hexes count, and
    // an owner of the neutral side holds for neither side.
    vhSide[0] = vhSide[1] = vhTotal = vhHeld[0] = vhHeld[1] = 0;
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c) {
            const SHex& h = g.GetCellRC(r, c);
            // A hex can be a victory hex of both sides: a value of 0x11 adds 1 to vhTotal and 1 to
            // each vhSide, so the two sides may add up to more than the total.
            const BOOL side0 = (h.victory & 0x1) != 0, side1 = (h.victory & 0x10) != 0;
            // Owners are stored from 1, with 0 for none. This test must come before player[h.owner
            // - 1] is read.
            if (h.owner < 1 || h.owner > 4 || !(side0 || side1))
                continue;
            ++vhTotal;
            vhSide[0] += side0;
            vhSide[1] += side1;
            // The hex is credited to the side of its owner, whichever side it is a victory hex
            // for.
            const int ownerSide = g.player[h.owner - 1].side;
            if (ownerSide == 0 || ownerSide == 1)
                ++vhHeld[ownerSide];
        }
    m_text[IDC_VC_VH_TOTAL] = FormatStr("%d", vhTotal);
    m_text[IDC_VC_VH0] = FormatStr("%d", vhSide[0]);
    m_text[IDC_VC_VH1] = FormatStr("%d", vhSide[1]);
    m_text[IDC_VC_HOLD0] = FormatStr("%d", vhHeld[0]);
    m_text[IDC_VC_HOLD1] = FormatStr("%d", vhHeld[1]);
    // Overrides the retreat group above, which may have enabled this box, and therefore comes
    // after it.
    SetEnabled(IDC_VC_TOTAL, FALSE);
}

// Control and capture all exclude each other here. Switching control on clears captureAll and
// closes the two victory hex radios; switching it off sets captureAll again. typedVH keeps its
// value while its radios are closed.
void CDlgVictoryConditionsEx::OnControl()
{
    for (const auto& side : kVcHexIds)
        for (int id : side)
            SetEnabled(id, control);
    captureAll = control ? 0 : 1;
    SetEnabled(IDC_VC_NORMAL_VH, captureAll);
    SetEnabled(IDC_VC_TYPED_VH, captureAll);
}

// Only opens or closes the group. The side and count stay in the members, so a count entered
// before retreat was switched off is still there for StoreToGame.
void CDlgVictoryConditionsEx::OnRetreat()
{
    for (int id : {IDC_VC_RETREAT_COUNT, IDC_VC_FOR_AXIS, IDC_VC_FOR_ALLIED, IDC_VC_ONLY_MSU, IDC_VC_TOTAL})
        SetEnabled(id, retreat);
}

void CDlgVictoryConditionsEx::OnRetreatSideOrMsu()
{
    UpdateTotal();
}

void CDlgVictoryConditionsEx::OnSurvive()
{
    SetEnabled(IDC_VC_SURVIVE0, survive);
    SetEnabled(IDC_VC_SURVIVE1, survive);
}

void CDlgVictoryConditionsEx::OnKill()
{
    SetEnabled(IDC_VC_KILL0, kill);
    SetEnabled(IDC_VC_KILL1, kill);
}

// The retreat count is compared and written apart from everything else, so that either result can
// be TRUE without the other. Moving a count of 5 from side 0 to side 1 is seen as a change because
// side 1 still holds 0.
void CDlgVictoryConditionsEx::StoreToGame(CGame& g, BOOL& retreatChanged, BOOL& othersChanged) const
{
    const int side = retreatSide ? 1 : 0;
    retreatChanged = retreatCount != g.retreatUnits[side];
    if (retreatChanged) {
        g.retreatUnits[side] = static_cast<uint8_t>(retreatCount);
        // Clearing the other side keeps the count with one side, as LoadFromGame can show only
        // one.
        g.retreatUnits[1 - side] = 0;
    }
    othersChanged =
        captureAll != Bit(g.victoryFlags, kVcCaptureAll) || control != Bit(g.victoryFlags, kVcControl) ||
        retreat != Bit(g.victoryFlags, kVcRetreat) || survive != Bit(g.victoryFlags, kVcSurvive) ||
        kill != Bit(g.victoryFlags, kVcKill) || killAll != Bit(g.victoryFlags, kVcKillAll) ||
        typedVH != Bit(g.options1, kTypedVH) || onlyMsu != Bit(g.options3, kOnlyMsu);
    // Stops at the first difference, since one is enough to have the whole group written.
    for (int s = 0; s < 2 && !othersChanged; ++s) {
        for (int i = 0; i < 3; ++i)
            othersChanged = othersChanged || hexes[s][i] != g.victoryHexes[s][i + 1];
        othersChanged = othersChanged || surviveCount[s] != g.msuUnits[s] || killCount[s] != g.killUnits[s];
    }
    if (!othersChanged)
        return;
    Put(g.victoryFlags, kVcCaptureAll, captureAll);
    Put(g.victoryFlags, kVcControl, control);
    Put(g.victoryFlags, kVcRetreat, retreat);
    Put(g.victoryFlags, kVcSurvive, survive);
    Put(g.victoryFlags, kVcKill, kill);
    Put(g.victoryFlags, kVcKillAll, killAll);
    // The bit operations are done in int, hence the cast back to 16 bits. The other bits of
    // options1 are kept.
    g.options1 = static_cast<uint16_t>(typedVH ? (g.options1 | kTypedVH) : (g.options1 & ~kTypedVH));
    Put(g.options3, kOnlyMsu, onlyMsu);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 3; ++i)
            g.victoryHexes[s][i + 1] = static_cast<uint8_t>(hexes[s][i]);
        // Counts are cut to 8 bits, so the members must lie in 0..255: 300 would be stored as 44.
        g.msuUnits[s] = static_cast<uint8_t>(surviveCount[s]);
        g.killUnits[s] = static_cast<uint8_t>(killCount[s]);
    }
}

// Uses find because the map is const here; a control that never got a text gives an empty string
// and adds no entry.
CString CDlgVictoryConditionsEx::Text(int id) const
{
    auto it = m_text.find(id);
    return it == m_text.end() ? CString() : it->second;
}
