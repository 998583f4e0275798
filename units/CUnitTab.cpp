/*
 * Moves the fields of one unit between the game and the controls of five pages: status,
 * miscellaneous, AI, attachments and leader. A page's FillFromUnit copies the unit into the
 * control values and ShowControls brings them up; OnControl takes a changed control, writes it
 * back and calls SetModified when the game differs. After that the page is refilled or the owner
 * refreshed, so the controls again show what is stored. The pages share the index m_unit, counted
 * from 1, and PageUnit checks it before a unit is touched. Passing -1 to a fill asks for the
 * current unit instead of a given one.
 */
#include "units/CUnitTab.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "data/SNacInfo.h"
#include "data/CarrierHangars.h"
#include "units/LeaderAttr.h"
#include "units/LeaderCheck.h"
#include "units/UnitPageLists.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Both stay null until InstallUnitTabContext is called. They are read through UnitTabViewKind and
// UnitTabMapViewUnit, which supply a default for null.
UnitTabIntFn theViewKindFn = nullptr;
UnitTabIntFn theMapViewUnitFn = nullptr;

// A combo of a page as an item list.
class CPageItems final : public IItemList {
public:
    // Lets the list-filling functions that take an IItemList write straight into one combo. It
    // keeps a reference to the control states, so it must not outlive them; the AI page uses it as
    // a local.
    CPageItems(CCtrlStates& states, int id) : m_states(states), m_id(id) {}
    void ResetContent() override { m_states.ResetItems(m_id); }
    void AddItem(const CString& line, int data) override { m_states.AddItem(m_id, line, data); }

private:
    CCtrlStates& m_states;
    int m_id;
};

void SetBit(uint16_t& word, uint16_t bit, BOOL on)
{
    word = on ? uint16_t(word | bit) : uint16_t(word & ~bit);
}

// Writes a flag from a check box; TRUE when it changed.
BOOL WriteBit(uint16_t& word, uint16_t bit, int checked)
{
    const uint16_t before = word;
    SetBit(word, bit, checked != 0);
    return word != before;
}

// The comparison is made after conversion to the field's type, so what counts is whether the
// stored value would differ. A narrow field keeps only the low bits, 256 becoming 0 in a byte, so
// callers check the range first.
template <typename T> BOOL WriteValue(T& field, int value)
{
    if (field == T(value))
        return FALSE;
    field = T(value);
    return TRUE;
}

// The status page uses this range to decide whether the in-hangar box and the list of carriers
// apply.
BOOL IsAirClass(int cls)
{
    return cls >= 11 && cls <= 13;
}

} // namespace

// Entry i - 1 is the box of attachment i. The same number i is stored in attach1 and attach2 and
// picks the bit in the item's Attachs.
const int kAttachBoxIds[12] = {2647, 2649, 2650, 2651, 2652, 2653, 2654, 2655, 2656, 2660, 2661, 3018};

// Indexed by the attachment number itself, with 0 for an empty slot, so there is one entry more
// than there are boxes.
const char* const kAttachLabels[13] = {
    "none selected",
    "Recon: Spot increased.",
    "Air Defense: increase AA/AD.",
    "Bridging: same than Bridge special.",
    "Antitank: increase HA.",
    "Support: increase Max Ammo.",
    "Forward Observer: Increase Attack to  guns firing adjacent targets",
    "Special Ammo: increase Dice to hit.",
    "Fast Entrench: increase base entrench.",
    "BunkerBuster: reduce defense of bunkers and avoid fortif terrain bonus.",
    "FastBuilder: Reduces time to build.",
    "FuelPods: Adds extra Fuel",
    "FastSpeed: Adds extra movement",
};

// Adjacent string literals are joined when compiled, so this tail becomes part of each tip that
// names it. It is undefined again after the table.
#define TK_ATTACH_END                                                                                        \
    " The bonus value, the malus values/type and the cost, are defined in the CFG files used"
// Uses the numbering of kAttachLabels, so the two tables have to stay in the same order.
const char* const kAttachTips[13] = {
    "",
    "Recon: Spot increased." TK_ATTACH_END,
    "Air Defense: increase AirAttack and AirDefense." TK_ATTACH_END,
    "Bridging: same than Bridge special." TK_ATTACH_END,
    "Antitank: increase HardAttack." TK_ATTACH_END,
    "Support: increase Max Ammo." TK_ATTACH_END,
    "Forward Observer: Increase Attack to  guns firing adjacent targets." TK_ATTACH_END,
    "Special Ammo: increase Dice to hit." TK_ATTACH_END,
    "Fast Entrench: increase base entrench." TK_ATTACH_END,
    "BunkerBuster: reduce defense of bunkers and avoid fortif terrain bonus." TK_ATTACH_END,
    "Fast Builder: Reduces time to build & repair." TK_ATTACH_END,
    "FuelPods: Adds extra Fuel.  The bonus value, the malus values/type and the cost, are defined in the CFG "
    "files used",
    "FastSpeeds: Adds extra movement.  The bonus value, the malus values/type and the cost, are defined in "
    "the "
    "CFG files used",
};
#undef TK_ATTACH_END

void InstallUnitTabContext(UnitTabIntFn viewKind, UnitTabIntFn mapViewUnit)
{
    theViewKindFn = viewKind;
    theMapViewUnitFn = mapViewUnit;
}

// The default 0 is neither 4 nor 5, the two kinds the pages test for, so without a context they
// keep the unit they have.
int UnitTabViewKind()
{
    return theViewKindFn ? theViewKindFn() : 0;
}

// The default -1 is below the first unit index, and PageUnit turns it down.
int UnitTabMapViewUnit()
{
    return theMapViewUnitFn ? theMapViewUnitFn() : -1;
}

// ---------------------------------------------------------------------------------------------
// CUnitTab

CUnitTab::CUnitTab(FileGAM& game) : m_game(game)
{
}

// Either pointer may be null; the pages test them before each use.
void CUnitTab::SetOwners(IUnitTabOwner* owner, IUnitTabNotify* notify)
{
    m_owner = owner;
    m_notify = notify;
}

void CUnitTab::SetModified()
{
    // The mark is set only for a loaded game that has units. The qualified name calls the FileZrv
    // version directly, whatever FileGAM may declare under the same name.
    if (m_game.loaded && m_game.unitCount > 0)
        m_game.FileZrv::SetModified(1);
}

// Without an owner this does nothing, so handlers that need their own controls brought up to date
// also call FillFromUnit.
void CUnitTab::RefreshView()
{
    if (m_owner) {
        m_owner->RefreshCurrentLine();
        m_owner->ShowCurrentUnit();
    }
}

void CUnitTab::OnKillActive()
{
    // The page gets its chance to store a pending edit before the notice goes out, so the unit is
    // not shown with the old value. The leader page relies on this for its chance field.
    OnLeaving();
    if (m_notify)
        m_notify->PostShowUnit();
}

BOOL CUnitTab::HasGameUnits() const
{
    return m_game.loaded && m_game.units && m_game.unitCount > 0;
}

// Units are numbered from 1 up to and including unitCount, so 0 and anything above the count give
// null. The pointer leads into the game's own array, so writing through it changes the game at
// once.
CUnit* CUnitTab::PageUnit()
{
    if (!HasGameUnits() || m_unit < 1 || m_unit > m_game.unitCount)
        return nullptr;
    return &m_game.units[m_unit];
}

BOOL CUnitTab::IsScenario() const
{
    return m_game.IsScenario();
}

// ---------------------------------------------------------------------------------------------
// Status

const int CUnitTabStatus::kCheckIds[14] = {
    IDC_ST_VALID,        IDC_ST_AUX,         IDC_ST_FREE_CORE, IDC_ST_CAN_MOVE,   IDC_ST_CAN_FIRE,
    IDC_ST_CAN_RESUPPLY, IDC_ST_BUILDING,    IDC_ST_MOVED,     IDC_ST_RESUPPLIED, IDC_ST_FIRED,
    IDC_ST_FIRE_SUPPORT, IDC_ST_INTERCEPTED, IDC_ST_IN_HANGAR, IDC_ST_RETREATED,
};

CUnitTabStatus::CUnitTabStatus(FileGAM& game) : CUnitTab(game)
{
}

// With -1 and no owner the page keeps the unit it already had.
void CUnitTabStatus::ResolveUnit(int unit)
{
    if (unit == -1) {
        if (m_owner)
            m_unit = m_owner->CurrentUnit();
        return;
    }
    m_unit = unit;
}

// Filling is not purely a display step: it can set the in-hangar flag in a scenario, and it can
// release a unit from a carrier that is not found once the user agrees.
void CUnitTabStatus::FillFromUnit(int unit)
{
    if (!HasGameUnits())
        return;
    const BOOL scenario = IsScenario();
    // Done at the first fill only: the auxiliary and free-core boxes are open to change in a saved
    // game but not in a scenario.
    if (!m_filled) {
        m_filled = 1;
        Enable(IDC_ST_AUX, !scenario);
        Enable(IDC_ST_FREE_CORE, !scenario);
    }
    ResolveUnit(unit);
    CUnit* pu = PageUnit();
    if (!pu)
        return;
    CUnit& u = *pu;
    // The class and hangar capacity are read from the cached item, so the cache is built first
    // when it is empty.
    if (!u.CachedEqp(kEqpKindEquipment))
        u.CacheEqp();
    const SEqp* item = u.CachedEqp(kEqpKindEquipment);
    const BOOL air = item && IsAirClass(item->Class);
    const int hangars = HangarCapacity(item);
    // A carrier link without the in-hangar flag is completed here, so the two agree before the
    // page uses them.
    if (scenario && u.carrierLink && !(u.flagsB & kUnitB_InHangar))
        u.flagsB |= kUnitB_InHangar;
    Show(IDC_ST_IN_HANGAR, air && !scenario);

    // The list of carriers is offered to aircraft, and to other units only if they have no hangars
    // themselves. A ship with 4 hangars is not asked which carrier it starts in.
    const BOOL listShown = air || hangars == 0;
    Show(IDC_ST_START_IN, listShown);
    Show(IDC_ST_START_LABEL, listShown);
    ResetItems(IDC_ST_START_IN);
    // The -1 stands for "no carrier found yet"; it is tested again after the loop.
    SetValue(IDC_ST_START_IN, -1);
    if (listShown) {
        AddItem(IDC_ST_START_IN, "None", 0);
        CString line;
        for (int i = 1; i <= m_game.unitCount; ++i) {
            if (i == m_unit)
                continue;
            const CUnit& c = m_game.units[i];
            // A candidate must be on the same side and have hangars, and CanBoardCarrier must
            // accept the pair.
            if (c.side != u.side || HangarCapacity(c.CachedEqp(kEqpKindEquipment)) == 0)
                continue;
            if (!CanBoardCarrier(&u, &c, FALSE))
                continue;
            m_game.GetUnitListLine(line, i, 14);
            AddItem(IDC_ST_START_IN, line, i);
            // The line just added is the last one, so its position is the item count less one. The
            // link holds the carrier's unitNumber, not its index in the array.
            if (u.carrierLink != 0 && c.unitNumber == u.carrierLink)
                SetValue(IDC_ST_START_IN, int(Ctrl(IDC_ST_START_IN).items.size()) - 1);
        }
        // The unit is linked, but none of the listed carriers has that number. Agreeing clears the
        // link and the flag together, as they describe one state. Refusing leaves both, and the
        // question returns at the next fill.
        if (u.carrierLink != 0 && Value(IDC_ST_START_IN) < 0) {
            if (MsgYesNo(
                    "  It looks this unit is set in hangar, but not valid carrrier (U:%d) is found  \n  Do "
                    "you want to release in-hangar status ?\n",
                    int(u.carrierLink))) {
                u.carrierLink = 0;
                u.flagsB &= uint16_t(~kUnitB_InHangar);
                SetModified();
            }
        }
    }

    if (!scenario) {
        SetValue(IDC_ST_VALID, (u.flagsB & kUnitB_Valid) != 0);
        SetValue(IDC_ST_AUX, (u.flagsA & kUnitA_Aux) != 0);
        SetValue(IDC_ST_FREE_CORE, (u.flagsA & kUnitA_FreeCore) != 0);
        SetValue(IDC_ST_CAN_MOVE, (u.flagsA & kUnitA_CanMove) != 0);
        SetValue(IDC_ST_CAN_FIRE, (u.flagsA & kUnitA_CanFire) != 0);
        SetValue(IDC_ST_CAN_RESUPPLY, (u.flagsB & kUnitB_CanResupply) != 0);
        SetValue(IDC_ST_BUILDING, (u.flagsB & kUnitB_Building) != 0);
        SetValue(IDC_ST_MOVED, (u.flagsA & kUnitA_Moved) != 0);
        SetValue(IDC_ST_RESUPPLIED, (u.flagsA & kUnitA_Resupplied) != 0);
        SetValue(IDC_ST_FIRED, (u.flagsA & kUnitA_Fired) != 0);
        SetValue(IDC_ST_FIRE_SUPPORT, (u.flagsA & kUnitA_FireSupport) != 0);
        SetValue(IDC_ST_INTERCEPTED, (u.flagsB & kUnitB_Intercepted) != 0);
        SetValue(IDC_ST_IN_HANGAR, (u.flagsB & kUnitB_InHangar) != 0);
        SetValue(IDC_ST_RETREATED, u.deploy == kDeployRetreated);
        // The box is open only while it is ticked: the user may take a unit out of the hangar
        // state here but not put it in.
        Enable(IDC_ST_IN_HANGAR, Value(IDC_ST_IN_HANGAR) != 0);
    }
    // The two buttons appear only for a unit with hangars and are usable only while something is
    // inside. Two of four places taken reads "Hangars: 2 /4".
    if (hangars > 0) {
        Show(IDC_ST_RESET, TRUE);
        Show(IDC_ST_VIEW, TRUE);
        Enable(IDC_ST_RESET, u.hangarCount > 0);
        Enable(IDC_ST_VIEW, u.hangarCount > 0);
        SetText(IDC_ST_HANGARS, FormatStr("Hangars: %d /%d", int(u.hangarCount), hangars));
    } else {
        Show(IDC_ST_RESET, FALSE);
        Show(IDC_ST_VIEW, FALSE);
        SetText(IDC_ST_HANGARS, "");
    }
    ShowControls();
}

void CUnitTabStatus::OnSetActive()
{
    // The owner takes its current unit from the list first, because the fill with -1 below asks it
    // for that unit.
    if (m_owner)
        m_owner->SyncCurrentFromList();
    // In a scenario the fill does not load these boxes, so they are closed to input. The in-hangar
    // box is left out because the fill hides it there.
    if (IsScenario())
        for (int id : {IDC_ST_VALID, IDC_ST_AUX, IDC_ST_FREE_CORE, IDC_ST_CAN_MOVE, IDC_ST_CAN_FIRE,
                       IDC_ST_CAN_RESUPPLY, IDC_ST_BUILDING, IDC_ST_MOVED, IDC_ST_RESUPPLIED, IDC_ST_FIRED,
                       IDC_ST_FIRE_SUPPORT, IDC_ST_INTERCEPTED, IDC_ST_RETREATED})
            Enable(id, FALSE);
    FillFromUnit(-1);
}

// Writes ten boxes at once, whichever of them was clicked. The auxiliary, free-core, in-hangar and
// retreated boxes are handled in OnControl and must not be added here, as each follows its own
// rule.
void CUnitTabStatus::CommonChecks()
{
    CUnit* u = PageUnit();
    if (!u)
        return;
    // The |= operator does not stop at the first TRUE, so every write below is carried out; ||
    // would skip the rest.
    BOOL changed = FALSE;
    changed |= WriteBit(u->flagsB, kUnitB_Valid, Value(IDC_ST_VALID));
    changed |= WriteBit(u->flagsA, kUnitA_CanMove, Value(IDC_ST_CAN_MOVE));
    changed |= WriteBit(u->flagsA, kUnitA_CanFire, Value(IDC_ST_CAN_FIRE));
    changed |= WriteBit(u->flagsB, kUnitB_CanResupply, Value(IDC_ST_CAN_RESUPPLY));
    changed |= WriteBit(u->flagsB, kUnitB_Building, Value(IDC_ST_BUILDING));
    changed |= WriteBit(u->flagsA, kUnitA_Moved, Value(IDC_ST_MOVED));
    changed |= WriteBit(u->flagsA, kUnitA_Resupplied, Value(IDC_ST_RESUPPLIED));
    changed |= WriteBit(u->flagsA, kUnitA_Fired, Value(IDC_ST_FIRED));
    changed |= WriteBit(u->flagsA, kUnitA_FireSupport, Value(IDC_ST_FIRE_SUPPORT));
    changed |= WriteBit(u->flagsB, kUnitB_Intercepted, Value(IDC_ST_INTERCEPTED));
    if (changed) {
        SetModified();
        RefreshView();
    } else {
        FillFromUnit(-1);
    }
}

// Auxiliary and free core exclude each other, though both may be off. Ticking one clears the other
// in the control and in the unit, so the two never drift apart.
void CUnitTabStatus::OnAuxOrFreeCore(int id)
{
    CUnit* u = PageUnit();
    if (!u)
        return;
    BOOL changed = FALSE;
    if (id == IDC_ST_AUX) {
        changed |= WriteBit(u->flagsA, kUnitA_Aux, Value(IDC_ST_AUX));
        if (Value(IDC_ST_AUX)) {
            SetValue(IDC_ST_FREE_CORE, 0);
            changed |= WriteBit(u->flagsA, kUnitA_FreeCore, 0);
        }
    } else {
        changed |= WriteBit(u->flagsA, kUnitA_FreeCore, Value(IDC_ST_FREE_CORE));
        if (Value(IDC_ST_AUX)) {
            SetValue(IDC_ST_AUX, 0);
            changed |= WriteBit(u->flagsA, kUnitA_Aux, 0);
        }
    }
    if (changed) {
        SetModified();
        RefreshView();
        ShowControls();
    } else {
        FillFromUnit(-1);
    }
}

// Finds the units by their link to the carrier's number, not by its hangar slots. A link of 0
// means no carrier, so a carrier numbered 0 must match nothing; otherwise every free unit would be
// returned.
std::vector<uint16_t> CUnitTabStatus::LinkedUnits(int carrier) const
{
    std::vector<uint16_t> out;
    if (carrier < 1 || carrier > m_game.unitCount)
        return out;
    const int number = m_game.units[carrier].unitNumber;
    for (int i = 1; i <= m_game.unitCount; ++i)
        if (number != 0 && m_game.units[i].carrierLink == number)
            out.push_back(uint16_t(i));
    return out;
}

void CUnitTabStatus::OnStartIn()
{
    CUnit* u = PageUnit();
    if (!u)
        return;
    // Position -1 is no selection and 0 is "None"; the other entries stand for carriers.
    const int pos = Value(IDC_ST_START_IN);
    if (pos < 0)
        return;
    if (pos == 0) {
        // Released: the carrier it was in no longer lists it.
        if (LeaveCarrier(m_game, *u)) {
            SetModified();
            FillFromUnit(m_unit);
        }
        return;
    }
    // The list leaves out unsuitable units, so a position says nothing about the array index. The
    // index was stored as the entry's data when the list was filled.
    const int carrier = SelectedData(IDC_ST_START_IN);
    if (carrier >= 1 && carrier <= m_game.unitCount) {
        CUnit& c = m_game.units[carrier];
        const SEqp* item = c.CachedEqp(kEqpKindEquipment);
        // This test comes before the capacity test, or a full carrier would be reported as having
        // no room for a unit that is already in it.
        if (u->carrierLink == c.unitNumber && c.unitNumber != 0) {
            // Already in it.
        } else if (!item || c.hangarCount >= HangarCapacity(item)) {
            MsgNotice("No available hangars in this carrier/container");
        } else if (MoveToCarrier(m_game, *u, c)) {
            // Out of the carrier it was in, into this one.
            SetModified();
        } else {
            MsgNotice("This unit cannot start in this carrier/container");
        }
    }
    // The refill also serves the refused cases: it puts the combo back on the carrier the unit is
    // really linked to.
    FillFromUnit(m_unit);
}

void CUnitTabStatus::OnReset()
{
    CUnit* u = PageUnit();
    if (!u)
        return;
    if (!MsgYesNo(" Warning!\n  This will empty hangars for this carrier and reset any unit linked to it \n "
                  "Are you "
                  "sure you want to continue ? \n"))
        return;
    // Two counters are kept because the slots and the links are cleared in separate passes and may
    // disagree.
    int cleared = 0, unlinked = 0;
    // The slot is taken by reference, so setting it to 0 empties the unit's own hangar.
    for (uint16_t& slot : u->hangar) {
        if (slot == 0)
            continue;
        // A slot read from a file may name a unit past the array's units: it is only emptied.
        if (slot <= m_game.unitCount) {
            CUnit& in = m_game.units[slot];
            in.carrierLink = 0;
            in.flagsB &= uint16_t(~kUnitB_InHangar);
        }
        slot = 0;
        ++cleared;
    }
    u->hangarCount = 0;
    // The second pass catches units that name this carrier but stood in none of its slots. Those
    // released above already have a link of 0 and are not counted twice. Three filled slots and
    // one stray link report 3 hangars cleared and 4 planes unlinked.
    for (int i = 1; i <= m_game.unitCount; ++i) {
        CUnit& in = m_game.units[i];
        if (u->unitNumber != 0 && in.carrierLink == u->unitNumber) {
            in.carrierLink = 0;
            in.flagsB &= uint16_t(~kUnitB_InHangar);
            ++unlinked;
        }
    }
    // The old state is noted before the word is zeroed, so that clearing it alone still marks the
    // game as modified.
    const BOOL wordSet = u->word124 != 0;
    u->word124 = 0;
    MsgNotice("  Done! \n %d hangars cleared \n %d planes unlinked (removed from air base) \n", cleared,
              cleared + unlinked);
    // Units unlinked without a listed hangar changed too: they must reach the file.
    if (cleared > 0 || unlinked > 0 || wordSet)
        SetModified();
    FillFromUnit(m_unit);
}

void CUnitTabStatus::OnView(int carrier)
{
    // Index 0 is what the caller passes when its search found no carrier, and it is turned down
    // here with other invalid indexes.
    if (carrier < 1 || carrier > m_game.unitCount || m_game.units[carrier].hangarCount == 0)
        return;
    const std::vector<uint16_t> units = LinkedUnits(carrier);
    if (!units.empty())
        ShowHangarUnits(carrier, units);
}

void CUnitTabStatus::OnControl(int id)
{
    if (!HasGameUnits() || !PageUnit())
        return;
    CUnit& u = *PageUnit();
    switch (id) {
    case IDC_ST_AUX:
    case IDC_ST_FREE_CORE: OnAuxOrFreeCore(id); return;
    case IDC_ST_IN_HANGAR:
        // Only unticking has an effect. The refill that follows puts back a tick the unit's flag
        // does not support.
        if (Value(id) == 0 && (u.flagsB & kUnitB_InHangar)) {
            u.flagsB &= uint16_t(~kUnitB_InHangar);
            SetModified();
            RefreshView();
        }
        FillFromUnit(m_unit);
        return;
    // This box only reflects the unit's deploy state, so a click is undone by filling the page
    // again.
    case IDC_ST_RETREATED: FillFromUnit(m_unit); return;
    case IDC_ST_START_IN: OnStartIn(); return;
    case IDC_ST_RESET: OnReset(); return;
    case IDC_ST_VIEW: OnView(m_unit); return;
    case IDC_ST_START_LABEL:
        if (u.carrierLink != 0) {
            int carrier = 0;
            // The link is a unit number, so the array is searched for the unit that bears it; the
            // search stops at the first match and leaves 0 when there is none.
            for (int i = 1; i <= m_game.unitCount && !carrier; ++i)
                if (m_game.units[i].unitNumber == u.carrierLink)
                    carrier = i;
            OnView(carrier);
            FillFromUnit(m_unit);
        }
        return;
    default:
        // The boxes with their own case above never get here, so this reaches the ten that
        // CommonChecks writes, and ids of no check box are ignored.
        for (int c : kCheckIds)
            if (c == id) {
                CommonChecks();
                return;
            }
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Misc.

CUnitTabMisc::CUnitTabMisc(FileGAM& game) : CUnitTab(game)
{
}

void CUnitTabMisc::OnInitPage()
{
    ResetItems(IDC_MI_AIR_MISSION);
    // The position of an entry is the value stored in airMission, so the order must not change.
    for (const char* s : {"No Filter", "Change Base", "Move/Attck", "Recon Fly", "WildWeasel", "Supply"})
        AddItem(IDC_MI_AIR_MISSION, s);
    Enable(IDC_MI_AIR_MISSION, !IsScenario());
    m_filled = 1;
}

void CUnitTabMisc::FillFromUnit(int unit)
{
    if (!HasGameUnits())
        return;
    // An explicit index is taken as it is; only -1 asks the owner, and without an owner the page's
    // unit stays.
    if (unit == -1) {
        if (m_owner)
            m_unit = m_owner->CurrentUnit();
    } else {
        m_unit = unit;
    }
    CUnit* u = PageUnit();
    if (!u)
        return;
    m_filled = 1;
    const SEqp* item = u->CachedEqp(kEqpKindEquipment);
    const int cls = item ? item->Class : -1;
    // The box is open only to items whose Air is 0 and whose class is 6, 7, 8 or 20, and with
    // SModeActive to classes above 16 as well. No item at all gives class -1 and a closed box.
    const BOOL zoc = item && item->Air == 0 &&
                     (cls == 20 || cls == 8 || cls == 7 || cls == 6 || (SModeActive && cls > 16));
    Enable(IDC_MI_SUPPLY_ZOC, zoc);
    Enable(IDC_MI_AIR_MISSION, !IsScenario());
    SetValue(IDC_MI_SUPPLY_ZOC, (u->aiFlags & kUnitAI_SupplyOnZoc) != 0);
    SetValue(IDC_MI_NO_REASSIGN, (u->aiFlags & kUnitAI_NoReassign) != 0);
    SetValue(IDC_MI_REINF_AT_HQ, (u->aiFlags & kUnitAI_ReinfAtHQ) != 0);
    SetValue(IDC_MI_BLOW_HEX, (u->aiFlags & kUnitAI_BlowHex) != 0);
    SetText(IDC_MI_TURN_PRESTIGE, FormatStr("%d", int(u->turnPrestige)));
    SetText(IDC_MI_HEALER, FormatStr("%d", int(u->healer)));
    // A stored value above 5 has no entry, so the combo shows no selection.
    SetValue(IDC_MI_AIR_MISSION, u->airMission <= 5 ? int(u->airMission) : -1);
    ShowControls();
}

// The unit comes from the list owner in view kind 4 and from the map view in kind 5. The fill is
// given that index and not -1, which would ask the owner again and lose the map's choice.
void CUnitTabMisc::OnSetActive()
{
    const int kind = UnitTabViewKind();
    if (kind == 4 && m_owner) {
        m_owner->SyncCurrentFromList();
        m_unit = m_owner->CurrentUnit();
    } else if (kind == 5) {
        m_unit = UnitTabMapViewUnit();
    }
    FillFromUnit(m_unit);
}

void CUnitTabMisc::OnControl(int id)
{
    CUnit* u = HasGameUnits() ? PageUnit() : nullptr;
    if (!u)
        return;
    // The mission is stored on its own, so choosing one does not depend on the number fields being
    // valid.
    if (id == IDC_MI_AIR_MISSION) {
        const int pos = Value(id);
        if (!m_filled || pos < 0 || pos > 5)
            return;
        // Choosing the mission already stored does not mark the game as modified.
        if (u->airMission != pos) {
            u->airMission = uint8_t(pos);
            SetModified();
        }
        FillFromUnit(-1);
        return;
    }
    if (id != IDC_MI_SUPPLY_ZOC && id != IDC_MI_NO_REASSIGN && id != IDC_MI_REINF_AT_HQ &&
        id != IDC_MI_BLOW_HEX && id != IDC_MI_TURN_PRESTIGE && id != IDC_MI_HEALER)
        return;
    // The blow-hex flag is stored and marked at once, apart from the pattern.
    if (WriteBit(u->aiFlags, kUnitAI_BlowHex, Value(IDC_MI_BLOW_HEX)))
        SetModified();
    // Both numbers have to read as 0 to 255 before the remaining fields are written. If one fails,
    // the refill puts the stored values back in the controls, and the other pending edits of this
    // group are dropped with it.
    int prestige = u->turnPrestige, healer = u->healer;
    if (!ReadFieldNumber(Text(IDC_MI_TURN_PRESTIGE), 0, 255, prestige) ||
        !ReadFieldNumber(Text(IDC_MI_HEALER), 0, 255, healer)) {
        FillFromUnit(-1);
        return;
    }
    BOOL changed = FALSE;
    changed |= WriteBit(u->aiFlags, kUnitAI_SupplyOnZoc, Value(IDC_MI_SUPPLY_ZOC));
    changed |= WriteBit(u->aiFlags, kUnitAI_NoReassign, Value(IDC_MI_NO_REASSIGN));
    changed |= WriteBit(u->aiFlags, kUnitAI_ReinfAtHQ, Value(IDC_MI_REINF_AT_HQ));
    changed |= WriteValue(u->turnPrestige, prestige);
    changed |= WriteValue(u->healer, healer);
    if (changed) {
        SetModified();
        RefreshView();
    } else {
        FillFromUnit(-1);
    }
}

// ---------------------------------------------------------------------------------------------
// AI

CUnitTabAI::CUnitTabAI(FileGAM& game) : CUnitTab(game)
{
}

void CUnitTabAI::OnInitPage()
{
    ResetItems(IDC_AI_STANCE);
    // The positions 0 to 2 are the values stored in aiStance.
    for (const char* s : {"None", "Defensive", "Aggressive"})
        AddItem(IDC_AI_STANCE, s);
    Show(IDC_AI_ADD, FALSE);
    Enable(IDC_AI_ADD, FALSE);
    m_filled = 1;
}

void CUnitTabAI::FillFromUnit(int unit)
{
    if (!HasGameUnits())
        return;
    m_filled = 1;
    // A request for the current unit is resolved first; a result of 0 or less then leaves m_unit
    // alone, so without an owner the page refreshes the unit it has.
    if (unit == -1 && m_owner)
        unit = m_owner->CurrentUnit();
    if (unit > 0)
        m_unit = unit;
    CUnit* u = PageUnit();
    if (!u)
        return;
    // Both combos are rebuilt at every fill, and this has to happen before the lines are looked up
    // further down, since their positions come from the fresh lists.
    CPageItems hexes(*this, IDC_AI_OBJECTIVE);
    FillObjectiveHexList(m_game, hexes, FALSE);
    CPageItems leads(*this, IDC_AI_LEAD);
    FillObjectiveUnitList(m_game, leads, m_unit);
    SetValue(IDC_AI_FEARLESS, (u->aiFlags & kUnitAI_Fearless) != 0);
    SetValue(IDC_AI_ANCHORED, (u->flagsB & kUnitB_Anchored) != 0);
    SetText(IDC_AI_HOLD, FormatStr("%d", int(u->aiHoldTurn)));
    SetValue(IDC_AI_NO_AUTO_HOLD, (u->aiFlags & kUnitAI_NoAutoHold) != 0);
    // A stance above 2 has no entry and shows as no selection; CommonEdits then leaves the stored
    // one alone.
    SetValue(IDC_AI_STANCE, u->aiStance <= 2 ? int(u->aiStance) : -1);
    // One number holds the hex, with the row in the high 16 bits and the column in the low 16. A
    // stored 327692 is 5 * 65536 + 12, which is column 12, row 5. The unsigned type keeps the
    // shift from spreading a sign bit.
    const uint32_t objective = uint32_t(u->aiObjective);
    const int col = int(objective & 0xFFFF), row = int(objective >> 16);
    SetText(IDC_AI_COLUMN, FormatStr("%d", col));
    SetText(IDC_AI_ROW, FormatStr("%d", row));
    // The lookup uses the three-digit form the lines begin with, so column 12, row 5 is sought as
    // "012,005". A hex that is not listed selects the first line.
    const int hexLine = FindPrefix(IDC_AI_OBJECTIVE, FormatStr("%03d,%03d", col, row));
    SetValue(IDC_AI_OBJECTIVE, hexLine >= 0 ? hexLine : 0);
    int leadLine = 0;
    if (u->aiFollowUnit >= 1 && u->aiFollowUnit <= m_game.unitCount) {
        CString line;
        m_game.GetUnitListLine(line, u->aiFollowUnit, 16);
        leadLine = std::max(0, FindPrefix(IDC_AI_LEAD, line));
    }
    SetValue(IDC_AI_LEAD, leadLine);
    SetText(IDC_AI_FREE_DIST, FormatStr("%d", int(u->aiReleaseDist)));
    SetValue(IDC_AI_FOLLOW, (u->aiFlags & kUnitAI_FollowPosition) != 0);
    ShowControls();
}

void CUnitTabAI::OnSetActive()
{
    const int kind = UnitTabViewKind();
    if (kind == 4 && m_owner) {
        m_owner->SyncCurrentFromList();
        m_unit = m_owner->CurrentUnit();
    } else if (kind == 5) {
        m_unit = UnitTabMapViewUnit();
    }
    FillFromUnit(-1);
}

void CUnitTabAI::CommonEdits()
{
    CUnit* u = PageUnit();
    if (!u)
        return;
    // All four numbers are read before anything is written, so one bad field leaves the whole unit
    // as it was. Column and row stop at 32767, which keeps row * 65536 + column within a signed
    // 32-bit int: the largest result is 2147450879.
    int hold = 0, col = 0, row = 0, dist = 0;
    if (!ReadFieldNumber(Text(IDC_AI_HOLD), 0, 255, hold) ||
        !ReadFieldNumber(Text(IDC_AI_COLUMN), 0, 32767, col) ||
        !ReadFieldNumber(Text(IDC_AI_ROW), 0, 32767, row) ||
        !ReadFieldNumber(Text(IDC_AI_FREE_DIST), 0, 65535, dist)) {
        FillFromUnit(-1);
        return;
    }
    BOOL changed = FALSE;
    changed |= WriteBit(u->aiFlags, kUnitAI_Fearless, Value(IDC_AI_FEARLESS));
    changed |= WriteBit(u->flagsB, kUnitB_Anchored, Value(IDC_AI_ANCHORED));
    changed |= WriteValue(u->aiHoldTurn, hold);
    changed |= WriteBit(u->aiFlags, kUnitAI_NoAutoHold, Value(IDC_AI_NO_AUTO_HOLD));
    // No selection is skipped, so a stance the combo cannot show survives an edit of another
    // field.
    if (Value(IDC_AI_STANCE) >= 0)
        changed |= WriteValue(u->aiStance, Value(IDC_AI_STANCE));
    changed |= WriteValue(u->aiObjective, row * 65536 + col);
    changed |= WriteValue(u->aiReleaseDist, dist);
    changed |= WriteBit(u->aiFlags, kUnitAI_FollowPosition, Value(IDC_AI_FOLLOW));
    if (changed) {
        SetModified();
        RefreshView();
        FillFromUnit(m_unit);
    } else {
        FillFromUnit(-1);
    }
}

void CUnitTabAI::OnControl(int id)
{
    if (!HasGameUnits())
        return;
    CUnit* u = PageUnit();
    switch (id) {
    case IDC_AI_OBJECTIVE: {
        // The hex is taken from the text of the line. "012,005" gives column 12 and row 5, and a
        // line of four characters or fewer gives row 0.
        const CString line = SelectedText(id);
        if (!u || m_unit <= 0 || line.IsEmpty())
            return;
        // The line begins "ccc,rrr": column, then row, three digits each.
        const int col = std::atoi(line.Left(3).GetString());
        const int row = line.GetLength() > 4 ? std::atoi(line.Mid(4, 3).GetString()) : 0;
        if (WriteValue(u->aiObjective, row * 65536 + col))
            SetModified();
        FillFromUnit(m_unit);
        return;
    }
    case IDC_AI_LEAD:
        if (!u || m_unit < 1 || Value(id) < 0)
            return;
        // The value stored is the data of the entry, not its position in the list.
        if (WriteValue(u->aiFollowUnit, SelectedData(id)))
            SetModified();
        FillFromUnit(-1);
        return;
    case IDC_AI_FEARLESS:
    case IDC_AI_ANCHORED:
    case IDC_AI_HOLD:
    case IDC_AI_NO_AUTO_HOLD:
    case IDC_AI_STANCE:
    case IDC_AI_COLUMN:
    case IDC_AI_ROW:
    case IDC_AI_FREE_DIST:
    case IDC_AI_FOLLOW: CommonEdits(); return;
    default: return;
    }
}

// ---------------------------------------------------------------------------------------------
// Attach

CUnitTabAttach::CUnitTabAttach(FileGAM& game) : CUnitTab(game)
{
}

void CUnitTabAttach::OnInitPage()
{
    SetText(IDC_AT_LABEL1, kAttachLabels[0]);
    SetText(IDC_AT_LABEL2, kAttachLabels[0]);
    m_filled = 1;
}

// With -1 the unit depends on the view: the owner's in kind 4, the map's in kind 5, and in other
// kinds the one the page has.
void CUnitTabAttach::FillFromUnit(int unit)
{
    if (!HasGameUnits())
        return;
    m_filled = 1;
    if (unit == -1) {
        const int kind = UnitTabViewKind();
        if (kind == 4 && m_owner)
            m_unit = m_owner->CurrentUnit();
        else if (kind == 5)
            m_unit = UnitTabMapViewUnit();
    } else {
        m_unit = unit;
    }
    CUnit* u = PageUnit();
    if (!u)
        return;
    const int a1 = u->attach1, a2 = u->attach2;
    // While attachments are disabled every box is shown empty, but the labels still follow the
    // stored numbers.
    const BOOL disabled = (u->aiFlags & kUnitAI_NoAttachments) != 0;
    SetValue(IDC_AT_DISABLE, disabled);
    m_count = 0;
    for (int i = 1; i <= 12; ++i) {
        const BOOL on = !disabled && (a1 == i || a2 == i);
        SetValue(kAttachBoxIds[i - 1], on);
        m_count += on;
    }
    // A stored number above 12 would run past the labels, so it is shown as "none selected".
    SetText(IDC_AT_LABEL1, kAttachLabels[a1 <= 12 ? a1 : 0]);
    SetText(IDC_AT_LABEL2, kAttachLabels[a2 <= 12 ? a2 : 0]);
    const SEqp* item = u->CachedEqp(kEqpKindEquipment);
    // This needs a second loop because whether a box is open depends on the final count of ticked
    // boxes.
    for (int i = 1; i <= 12; ++i) {
        const int id = kAttachBoxIds[i - 1];
        // Attachment i is bit i of the item's mask, so attachment 3 is allowed by the value 8; bit
        // 0 is not used here.
        const BOOL allowed = item && (item->Attachs & (1u << i)) != 0;
        // After two ticks the remaining boxes close, while the ticked ones stay open so that one
        // can be taken off again.
        Enable(id, allowed && !disabled && (m_count < 2 || Value(id) != 0));
    }
    ShowControls();
}

void CUnitTabAttach::OnSetActive()
{
    const int kind = UnitTabViewKind();
    if (kind == 4 && m_owner) {
        m_owner->SyncCurrentFromList();
        m_unit = m_owner->CurrentUnit();
    } else if (kind == 5) {
        m_unit = UnitTabMapViewUnit();
    }
    FillFromUnit(m_unit);
}

void CUnitTabAttach::OnControl(int id)
{
    if (!HasGameUnits())
        return;
    bool box = id == IDC_AT_DISABLE;
    for (int b : kAttachBoxIds)
        box = box || b == id;
    if (!box)
        return;
    if (m_unit < 1)
        FillFromUnit(-1);
    CUnit* u = PageUnit();
    if (!u)
        return;
    const BOOL disable = Value(IDC_AT_DISABLE) != 0;
    BOOL changed = WriteBit(u->aiFlags, kUnitAI_NoAttachments, disable);
    int first = 0, second = 0;
    m_count = 0;
    // Disabling does more than hide the attachments: first and second stay 0 and are written
    // below, so both stored numbers are erased.
    if (disable) {
        for (int b : kAttachBoxIds)
            SetValue(b, 0);
    } else {
        // The lowest two checked boxes win; a third is cleared by the fill below.
        for (int i = 1; i <= 12 && m_count < 2; ++i) {
            if (!Value(kAttachBoxIds[i - 1]))
                continue;
            if (first == 0)
                first = i;
            else
                second = i;
            ++m_count;
        }
    }
    // The numbers are stored in ascending order. A unit read with 7 and 3 is written as 3 and 7 at
    // the next click, and that counts as a change.
    changed |= WriteValue(u->attach1, first);
    changed |= WriteValue(u->attach2, second);
    if (changed)
        SetModified();
    SetText(IDC_AT_LABEL1, kAttachLabels[first]);
    SetText(IDC_AT_LABEL2, kAttachLabels[second]);
    FillFromUnit(-1);
}

// ---------------------------------------------------------------------------------------------
// Leader

CUnitTabLeader::CUnitTabLeader(FileGAM& game) : CUnitTab(game)
{
}

// With nations loaded a unit simply has a leader or not, so the combo gets two entries and the
// buttons for records and random or custom skills are hidden. Clearing the two marks makes the
// next fill build the attribute lists.
void CUnitTabLeader::OnInitPage()
{
    const BOOL nations = NationsLoaded;
    if (nations) {
        ResetItems(IDC_LD_LEADER);
        AddItem(IDC_LD_LEADER, "No Leader");
        AddItem(IDC_LD_LEADER, "Has Leader");
        Enable(IDC_LD_CLASS, TRUE);
        Enable(IDC_LD_OWN, TRUE);
        Show(IDC_LD_BUTTON, FALSE);
        Show(IDC_LD_RANDOM, FALSE);
        Show(IDC_LD_CUSTOM, FALSE);
        Show(IDC_LD_CLASS_TEXT, FALSE);
        Show(IDC_LD_CLASS, TRUE);
    }
    m_filled = 0;
    m_listsBuilt = 0;
}

// The lists depend on whether a scenario is open and nations are loaded, so they are built at the
// first fill and not when the page is set up. With nations the leader combo is left as OnInitPage
// made it.
void CUnitTabLeader::BuildAttributeLists()
{
    m_scenario = IsScenario();
    const BOOL nations = NationsLoaded;
    ResetItems(IDC_LD_CLASS);
    AddItem(IDC_LD_CLASS, nations ? "0 - No leader" : "00 - According unit's class");
    for (int a = 1; a < kLeaderAttrCount; ++a) {
        // Own attributes have a combo of their own. Leaving them out here makes positions differ
        // from attribute numbers, which ClassAttrPosition and OnAttributeCombo convert between.
        if (a >= kFirstOwnAttr && a <= kLastOwnAttr)
            continue;
        const SLeaderAttr& at = GetLeaderAttr(a);
        AddItem(IDC_LD_CLASS, FormatStr("%02d - %s (%s) : %s", a, at.name, at.code, at.description), a);
    }
    ResetItems(IDC_LD_OWN);
    AddItem(IDC_LD_OWN, nations ? "0 - No leader" : "00 - According list of leaders");
    for (int a = kFirstOwnAttr; a <= kLastOwnAttr; ++a) {
        const SLeaderAttr& at = GetLeaderAttr(a);
        AddItem(IDC_LD_OWN, FormatStr("%02d - %s : %s", a, at.name, at.description), a);
    }
    if (!nations) {
        ResetItems(IDC_LD_LEADER);
        if (m_scenario) {
            AddItem(IDC_LD_LEADER, "0  None");
            for (int i = 1; i <= 15; ++i)
                AddItem(IDC_LD_LEADER, FormatStr("%02d  Leader", i), i);
        }
        Enable(IDC_LD_BUTTON, !m_scenario);
    }
    m_listsBuilt = 1;
}

// Combo position of a class attribute: 0..8 as they are, 35..42 at 9..16.
static int ClassAttrPosition(int attr)
{
    if (attr >= 0 && attr <= 8)
        return attr;
    if (attr >= 35 && attr < kLeaderAttrCount)
        return attr - 26;
    return 0;
}

// Own attributes start right after the heading at position 0, so attribute 12 stands at position
// 4. OnAttributeCombo adds the 8 back, and the two must be changed together.
static int OwnAttrPosition(int attr)
{
    return attr >= kFirstOwnAttr && attr <= kLastOwnAttr ? attr - 8 : 0;
}

// The counter is worked out from the units each time and not stepped up or down, so it cannot
// drift. Only valid units with a leader count, and a country outside the table is ignored before
// it is used as an index.
void CUnitTabLeader::RecountNationLeaders(int country)
{
    if (country < 0 || country >= kNacInfoCount)
        return;
    int count = 0;
    for (int i = 1; i <= m_game.unitCount; ++i) {
        const CUnit& u = m_game.units[i];
        if (u.country == country && u.IsValid() && u.leader > 0)
            ++count;
    }
    NacInfo[country].leaders = int16_t(count);
}

void CUnitTabLeader::FillNations(CUnit& u)
{
    RecountNationLeaders(u.country);
    // Skills without a leader number also show as "Has Leader".
    SetValue(IDC_LD_LEADER, (u.leader > 0 || u.leaderSkill1 || u.leaderSkill2) ? 1 : 0);
    m_ownValue = u.leaderSkill1;
    m_classValue = u.leaderSkill2;
    SetValue(IDC_LD_OWN, OwnAttrPosition(m_ownValue));
    SetValue(IDC_LD_CLASS, ClassAttrPosition(m_classValue));
    SetText(IDC_LD_CHANCE, FormatStr("%d", int(u.leaderChance)));
    ShowControls();
}

void CUnitTabLeader::FillFromUnit(int unit)
{
    if (!HasGameUnits())
        return;
    // Setting up the page clears both marks, so its first fill is the one that builds the lists.
    if (!m_listsBuilt || !m_filled) {
        BuildAttributeLists();
        m_filled = 1;
    }
    if (unit == -1) {
        if (m_owner)
            unit = m_owner->CurrentUnit();
        else
            unit = m_unit;
    }
    // The custom state is derived from the skills only when the page moves to another unit.
    // Working it out at every fill would undo the Custom button at once for a leader whose two
    // skills are still 0.
    if (unit != m_unit) {
        m_unit = unit;
        if (const CUnit* nu = PageUnit())
            m_custom = (nu->leaderSkill1 || nu->leaderSkill2) ? 1 : 0;
    }
    CUnit* pu = PageUnit();
    if (!pu)
        return;
    CUnit& u = *pu;
    if (NationsLoaded) {
        FillNations(u);
        return;
    }
    const int leader = u.leader;
    SetValue(IDC_LD_LEADER, leader);
    SetText(IDC_LD_CHANCE, FormatStr("%d", int(u.leaderChance)));
    // The skills come from the unit in a scenario or when it has no leader. Otherwise the player's
    // leader record supplies them; a record not in use shows no own attribute and the default
    // class one. If there is no record, the unit's values are shown.
    if (m_scenario || leader == 0) {
        m_ownValue = u.leaderSkill1;
        m_classValue = u.leaderSkill2;
    } else if (SLeader* rec = m_game.GetLeader(u.player, leader)) {
        if (rec->unitsWith) {
            m_ownValue = rec->skill1;
            m_classValue = rec->skill2;
        } else {
            m_ownValue = 0;
            m_classValue = DefaultLeaderAttribute(&u);
        }
    } else {
        m_ownValue = u.leaderSkill1;
        m_classValue = u.leaderSkill2;
    }
    // Skills can be edited here only for a scenario leader in the custom state; in a saved game
    // they belong to the leader records.
    const BOOL scenarioLeader = m_scenario && leader > 0;
    Enable(IDC_LD_CLASS, scenarioLeader && m_custom);
    Enable(IDC_LD_OWN, scenarioLeader && m_custom);
    Enable(IDC_LD_RANDOM, scenarioLeader);
    Enable(IDC_LD_CUSTOM, scenarioLeader);
    SetValue(IDC_LD_RANDOM, !m_custom);
    SetValue(IDC_LD_CUSTOM, m_custom);
    // The class combo has no line for an attribute of the own range, so such a value is shown as
    // text in its place.
    if (m_classValue >= kFirstOwnAttr && m_classValue <= kLastOwnAttr) {
        const SLeaderAttr& at = GetLeaderAttr(m_classValue);
        SetText(IDC_LD_CLASS_TEXT, FormatStr("%02d - %s (CUS) : %s", m_classValue, at.name, at.description));
        Show(IDC_LD_CLASS_TEXT, TRUE);
        Show(IDC_LD_CLASS, FALSE);
    } else {
        Show(IDC_LD_CLASS_TEXT, FALSE);
        Show(IDC_LD_CLASS, TRUE);
        SetValue(IDC_LD_CLASS, ClassAttrPosition(m_classValue));
    }
    SetValue(IDC_LD_OWN, OwnAttrPosition(m_ownValue));
    // The list is rebuilt at each fill because its lines quote the records, which the leaders
    // dialog can change. The selection is set once the new lines are in.
    if (!m_scenario) {
        ResetItems(IDC_LD_LEADER);
        AddItem(IDC_LD_LEADER, FormatStr("%3d  None", 0));
        for (int i = 1; i <= 15; ++i) {
            const SLeader* rec = m_game.GetLeader(u.player, i);
            if (rec && rec->unitsWith) {
                const SLeaderAttr& cls = GetLeaderAttr(rec->skill2);
                const SLeaderAttr& own = GetLeaderAttr(rec->skill1);
                AddItem(IDC_LD_LEADER, FormatStr("%3d (%3s) %s , %s", i, cls.code, cls.name, own.name), i);
            } else {
                AddItem(IDC_LD_LEADER, FormatStr("%3d ... click to add leader", i), i);
            }
        }
        SetValue(IDC_LD_LEADER, leader <= 15 ? leader : -1);
    }
    ShowControls();
}

// Stores a chance that was typed but not yet handled when the page is left. The text is compared
// with the stored value, so an untouched field causes no write.
void CUnitTabLeader::OnLeaving()
{
    const CUnit* u = PageUnit();
    if (u && Find(IDC_LD_CHANCE) && Text(IDC_LD_CHANCE) != FormatStr("%d", int(u->leaderChance)))
        OnControl(IDC_LD_CHANCE);
}

void CUnitTabLeader::OnSetActive()
{
    if (m_owner)
        m_owner->SyncCurrentFromList();
    FillFromUnit(-1);
}

// Units carry their own copies of the skills in their leader's record, so the copies are renewed
// after a record was edited. Units without a leader or a matching record keep what they have.
void CUnitTabLeader::ApplyRecordsToUnits()
{
    for (int i = 1; i <= m_game.unitCount; ++i) {
        CUnit& u = m_game.units[i];
        if (u.leader < 1)
            continue;
        if (const SLeader* rec = m_game.GetLeader(u.player, u.leader)) {
            u.leaderSkill1 = rec->skill1;
            u.leaderSkill2 = rec->skill2;
        }
    }
}

void CUnitTabLeader::OnLeaderChoiceNations()
{
    CUnit& u = *PageUnit();
    const int choice = Value(IDC_LD_LEADER);
    if (choice == 0) {
        if (u.leader == 0 && u.leaderSkill1 == 0 && u.leaderSkill2 == 0)
            return;
        u.leader = 0;
        u.leaderSkill1 = 0;
        u.leaderSkill2 = 0;
    } else if (choice == 1) {
        if (u.leader > 0)
            return;
        // A country has at most 15 leaders: the counter is taken afresh from the country's units.
        RecountNationLeaders(u.country);
        // When the country is full the combo goes back to "No Leader" and the unit is not changed.
        if (u.country < kNacInfoCount && NacInfo[u.country].leaders >= 15) {
            SetValue(IDC_LD_LEADER, 0);
            ShowControls();
            return;
        }
        // The number is just a mark of having a leader here, so each one gets 1. A class attribute
        // is filled in only when the unit has none.
        u.leader = 1;
        if (u.leaderSkill2 == 0)
            u.leaderSkill2 = uint8_t(DefaultLeaderAttribute(&u));
        m_ownValue = u.leaderSkill1;
        m_classValue = u.leaderSkill2;
    } else {
        return;
    }
    // Counted again after the change, so the country's total includes this unit's gain or loss.
    RecountNationLeaders(u.country);
    SetModified();
    RefreshView();
    FillFromUnit(m_unit);
}

void CUnitTabLeader::OnLeaderChoice()
{
    CUnit& u = *PageUnit();
    int choice = Value(IDC_LD_LEADER);
    // Choosing the leader the unit already has changes nothing, so the skills are not reset.
    if (choice < 0 || choice > 15 || choice == u.leader)
        return;
    // Scenario leaders are not taken from the records. Unless the custom state is on, the skills
    // are set to 0; custom ones are carried over to the new number.
    if (m_scenario) {
        if (!m_custom) {
            u.leaderSkill1 = 0;
            u.leaderSkill2 = 0;
        }
    } else if (choice == 0) {
        u.leaderSkill1 = 0;
        u.leaderSkill2 = 0;
    } else {
        SLeader* rec = m_game.GetLeader(u.player, choice);
        if (!rec)
            return;
        int modified = 0;
        // An unused record is given a default class attribute and marked as used before the dialog
        // opens on it. The dialog counts records from 0, so leader 1 is record 0.
        if (!rec->unitsWith) {
            rec->skill2 = uint8_t(DefaultLeaderAttribute(&u));
            rec->skill1 = 0;
            rec->unitsWith = 1;
            SetLeaderNameIndex(*rec, 0);
            int classSel = -1;
            RunLeadersDialog(u.player, choice - 1, modified, classSel);
            if (rec->skill2 == 0) {
                // Left without a class attribute: the record is released and the unit keeps
                // no leader.
                rec->unitsWith = 0;
                SetValue(IDC_LD_LEADER, 0);
                ShowControls();
                return;
            }
        }
        // Copied after the dialog has closed, so the unit gets the skills as they were left there.
        u.leaderSkill1 = rec->skill1;
        u.leaderSkill2 = rec->skill2;
        if (modified)
            ApplyRecordsToUnits();
    }
    u.leader = uint8_t(choice);
    CheckUnitLeaders(m_game);
    SetModified();
    RefreshView();
    FillFromUnit(m_unit);
}

void CUnitTabLeader::OnLeaderButton()
{
    CUnit* u = PageUnit();
    if (!u || !m_game.loaded)
        return;
    int modified = 0, classSel = -1;
    // Leader numbers start at 1 and the dialog's records at 0; a unit without a leader opens the
    // first record.
    const int record = u->leader > 0 ? u->leader - 1 : 0;
    if (!RunLeadersDialog(u->player, record, modified, classSel))
        return;
    // The value stays at -1 unless the dialog sets it, so only an explicit 0 takes the leader
    // away.
    if (classSel == 0 && u->leader != 0) {
        u->leader = 0;
        SetModified();
        RefreshView();
    }
    if (modified) {
        ApplyRecordsToUnits();
        SetModified();
    }
    FillFromUnit(m_unit);
}

void CUnitTabLeader::OnAttributeCombo(int id)
{
    CUnit& u = *PageUnit();
    const int pos = Value(id);
    if (pos < 0)
        return;
    if (id == IDC_LD_OWN) {
        // Position 0 is the heading and means no own attribute; position 4 gives attribute 12, the
        // reverse of OwnAttrPosition.
        const int own = pos == 0 ? 0 : pos + 8;
        u.leaderSkill1 = uint8_t(own);
        // A leader given an own attribute also needs a class one, so an empty one is filled with
        // the default.
        if (u.leaderSkill2 == 0)
            u.leaderSkill2 = uint8_t(DefaultLeaderAttribute(&u));
    } else {
        // Positions 9 and up stand for the ship and SMode class attributes 35..42.
        u.leaderSkill2 = uint8_t(pos <= 8 ? pos : pos + 26);
    }
    SetModified();
    RefreshView();
    FillFromUnit(m_unit);
}

void CUnitTabLeader::OnControl(int id)
{
    if (!HasGameUnits() || !PageUnit())
        return;
    CUnit& u = *PageUnit();
    switch (id) {
    case IDC_LD_LEADER:
        if (NationsLoaded)
            OnLeaderChoiceNations();
        else
            OnLeaderChoice();
        return;
    case IDC_LD_RANDOM:
        if (u.leader == 0)
            return;
        // The game is marked only if there were skills to erase; the test has to come before they
        // are zeroed.
        if (u.leaderSkill1 || u.leaderSkill2)
            SetModified();
        u.leaderSkill1 = 0;
        u.leaderSkill2 = 0;
        m_ownValue = m_classValue = 0;
        // Leaving the custom state closes the attribute combos at the refill below.
        m_custom = 0;
        RefreshView();
        FillFromUnit(m_unit);
        return;
    case IDC_LD_CUSTOM:
        if (u.leader == 0)
            return;
        // This only opens the attribute combos; the unit itself changes when one of them is used.
        m_custom = 1;
        m_ownValue = u.leaderSkill1;
        m_classValue = u.leaderSkill2;
        FillFromUnit(m_unit);
        return;
    case IDC_LD_OWN:
    case IDC_LD_CLASS: OnAttributeCombo(id); return;
    case IDC_LD_CHANCE: {
        // A text that is no number from 0 to 255 is dropped, and the refill shows the stored
        // chance again.
        int chance = u.leaderChance;
        if (!ReadFieldNumber(Text(id), 0, 255, chance)) {
            FillFromUnit(-1);
            return;
        }
        if (WriteValue(u.leaderChance, chance)) {
            SetModified();
            RefreshView();
        } else {
            FillFromUnit(-1);
        }
        return;
    }
    case IDC_LD_BUTTON: OnLeaderButton(); return;
    default: return;
    }
}
