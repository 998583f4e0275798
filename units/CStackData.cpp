/*
 * Runs a window over a list of unit indexes, which are units stacked on a hex, units in a
 * carrier's hangars, or units sharing an objective hex. Open picks the caption and buttons for the
 * case, FillList writes the lines and ShowSelected shows the details of the selected one. Move
 * reorders a stack by exchanging unit records, as the order follows the unit slots, while Launch
 * takes a unit out of its carrier. Both then refill the list and show the selection again.
 */
#include "units/CStackData.h"

#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/UnitLinks.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "data/CarrierHangars.h"
#include "units/UnitPageLists.h"

#include <cstring>
#include <utility>

// The order must match the cases of StackStatValue, which takes a position in this table.
const SStackStat kStackStats[13] = {
    {1110, "Coste"}, {1102, "Range"}, {1103, "Ini"},  {1104, "Spot"}, {1130, "Bomber"},
    {1106, "HAtk"},  {1107, "SAtk"},  {1108, "AAtk"}, {1109, "NAtk"}, {1096, "GDef"},
    {1097, "ADef"},  {1098, "CDef"},  {1099, "RMod"},
};

namespace {

int StackStatValue(int stat, const SEqp& e)
{
    switch (stat) {
    case 0: return e.Cost;
    case 1: return e.Range;
    case 2: return e.Ini;
    case 3: return e.Spot;
    case 4: return e.BombCode;
    case 5: return e.HA;
    case 6: return e.SA;
    case 7: return e.AA;
    case 8: return e.NA;
    case 9: return e.GD;
    case 10: return e.AD;
    case 11: return e.CD;
    default: return e.RDM;
    }
}

// The name field may have no terminator, so it is copied into a zeroed buffer one character
// longer.
CString IconOf(const SEqp& e)
{
    const int set = GameIconSet();
    char name[kEqpIconChars + 1] = {};
    std::memcpy(name, e.IconNames[set], kEqpIconChars);
    return CString(name);
}

} // namespace

CStackData::CStackData(FileGAM& game) : m_game(game)
{
    // Hidden from the start; Open shows it only for a carrier's hangars.
    Show(IDC_SK_LAUNCH, FALSE);
    SetText(IDC_SK_HINT, "  Move to bottom of list, the unit you want on top of stack  ");
}

// Returns FALSE when there is nothing to show: silently without a current unit, with a message
// when the efile or the list is missing.
BOOL CStackData::Open()
{
    if (m_currentUnit < 0)
        return FALSE;
    EFile* eqp = CurrentEFile();
    if (!eqp || !eqp->HasEntries()) {
        MsgError("\nNo efile loaded\n");
        return FALSE;
    }
    if (!m_hasList) {
        MsgError("\nNo units are stacked\n");
        return FALSE;
    }
    const int count = int(m_list.size());
    if (m_ohMode) {
        for (int id : {int(IDC_SK_UP), int(IDC_SK_DOWN), int(IDC_SK_LAUNCH), int(IDC_SK_HINT)})
            Show(id, FALSE);
        m_caption = FormatStr("%d units using Hex (%d,%d) as OH", count, m_ohColumn, m_ohRow);
    } else if (m_carrier == 0) {
        const CUnit& u = m_game.UnitAt(m_currentUnit);
        m_caption = FormatStr("%d units stacked at Hex(%d,%d)", count, int(u.x), int(u.y));
    } else {
        const CUnit& c = m_game.UnitAt(m_carrier);
        CString name, cls;
        c.GetName(name, TRUE);
        c.GetClassAbbrev(cls, kEqpKindEquipment);
        m_caption = FormatStr("%d units in hangars of U:%03d P%d  %s %s %s", count, int(c.unitNumber),
                              c.player + 1, name.GetString(), c.leader > 0 ? "+L" : "", cls.GetString());
        SetText(IDC_SK_HINT, m_caption);
        Show(IDC_SK_UP, FALSE);
        Show(IDC_SK_DOWN, FALSE);
        Show(IDC_SK_LAUNCH, TRUE);
    }
    // Starts on the last line, which the hint calls the top of the stack. An empty list gives -1,
    // no selection.
    FillList(count - 1);
    ShowSelected();
    return TRUE;
}

// Each line carries its unit index as item data. A position outside the list selects nothing.
void CStackData::FillList(int select)
{
    ResetItems(IDC_SK_LIST);
    CString line;
    for (uint16_t index : m_list) {
        m_game.GetUnitListLine(line, index, 14);
        AddItem(IDC_SK_LIST, line, index);
    }
    SetValue(IDC_SK_LIST, select >= 0 && select < int(m_list.size()) ? select : -1);
}

void CStackData::ShowSelected()
{
    const int pos = Value(IDC_SK_LIST);
    if (pos < 0 || pos >= int(m_list.size()))
        return;
    // The selected unit becomes the current one, which the item buttons in OnControl act on.
    m_currentUnit = m_list[pos];
    EFile* eqp = CurrentEFile();
    if (!eqp || !eqp->HasEntries() || !m_game.IsValidIndex(m_currentUnit))
        return;
    const CUnit& u = m_game.units[m_currentUnit];
    // Codes past the efile's entries are treated as no equipment, and their fields are left empty
    // or 0. A transport code of 0 means no transport.
    const BOOL hasEqp = u.eqpCode < eqp->count;
    const BOOL hasTransport = u.transportCode > 0 && u.transportCode < eqp->count;
    const SEqp* e = hasEqp ? eqp->GetEqpAt(u.eqpCode) : nullptr;
    const SEqp* t = hasTransport ? eqp->GetEqpAt(u.transportCode) : nullptr;
    SetText(IDC_SK_ICON, e ? IconOf(*e) : CString());
    SetText(IDC_SK_T_ICON, t ? IconOf(*t) : CString());
    CString layer, cls;
    m_game.GetUnitLayerName(layer, m_currentUnit, kEqpKindEquipment);
    u.GetClassAbbrev(cls, kEqpKindEquipment);
    SetText(IDC_SK_CLASS, FormatStr("%s unit - %s", layer.GetString(), cls.GetString()));
    // A movement method past the name table shows the first name.
    SetText(IDC_SK_MOVE,
            e ? CString(MoveMethodNames[e->MovMethod < kMoveMethodNameCount ? e->MovMethod : 0]) : CString());
    SetText(IDC_SK_CORE, u.IsCore() ? "Core unit" : "Aux unit");
    SetText(IDC_SK_MSU, (u.flagsA & kUnitA_MustSurvive) ? "MSU" : "NO msu");
    SetText(IDC_SK_DEPOT, (u.aiFlags & kUnitAI_SupplyOnZoc) ? "Depot" : "NO depot");
    SetText(IDC_SK_HEALER, u.healer ? "Healer" : "NO healer");
    SetText(IDC_SK_EXPERIENCE, u.bars ? FormatStr("%d - %db", int(u.experience), int(u.bars))
                                      : FormatStr("%d", int(u.experience)));
    SetText(IDC_SK_STRENGTH, u.strength == u.baseStrength
                                 ? FormatStr("%d", int(u.strength))
                                 : FormatStr("%d / %d", int(u.strength), int(u.baseStrength)));
    SetText(IDC_SK_ENTRENCH, FormatStr("%d", int(u.entrench)));
    const int eMove = e ? e->MovRange : 0;
    SetText(IDC_SK_MOVEMENT, t ? FormatStr("%d .. %d", eMove, int(t->MovRange)) : FormatStr("%d", eMove));
    // The unit's ammo is counted in halves and rounded up: 7 shows as (7 + 1) / 2 = 4, and as "4 /
    // 5" when the equipment holds 5.
    const int ammo = (u.ammo + 1) / 2, eAmmo = e ? e->Ammo : 0;
    SetText(IDC_SK_AMMO, ammo == eAmmo ? FormatStr("%d", ammo) : FormatStr("%d / %d", ammo, eAmmo));
    // The equipment's own fuel is the reference, else its transport's: with equipment fuel 0,
    // transport fuel 40 and 30 left, the text is "30 / 40". The dash appears only when the
    // equipment has no fuel and there is no transport.
    const int fuelRef = e && e->Fuel ? e->Fuel : (t ? t->Fuel : 0);
    if (fuelRef == 0 && (!e || e->Fuel == 0) && !t)
        SetText(IDC_SK_FUEL, "-");
    else
        SetText(IDC_SK_FUEL, u.fuel == fuelRef ? FormatStr("%d", int(u.fuel))
                                               : FormatStr("%d / %d", int(u.fuel), fuelRef));
    for (int s = 0; s < 13; ++s)
        SetText(kStackStats[s].id, e ? FormatStr("%d", StackStatValue(s, *e)) : CString());
    SetText(IDC_SK_SPECIALS, e ? EqpSpecialsText(*e) : CString());
    Enable(IDC_SK_UP, pos > 0);
    Enable(IDC_SK_DOWN, pos + 1 < int(m_list.size()));
    ShowControls();
    RedrawIcons();
}

// Moves the selected unit by step lines. Only a stack can be reordered; a step past either end
// does nothing.
void CStackData::Move(int step)
{
    if (m_carrier != 0 || m_ohMode)
        return;
    const int pos = Value(IDC_SK_LIST);
    const int other = pos + step;
    if (pos < 0 || pos >= int(m_list.size()) || other < 0 || other >= int(m_list.size()))
        return;
    const int a = m_list[pos], b = m_list[other];
    if (!m_game.IsValidIndex(a) || !m_game.IsValidIndex(b) || a == b)
        return;
    CUnit& ua = m_game.units[a];
    CUnit& ub = m_game.units[b];
    // The whole records change places, so m_list keeps its indexes. With list {4, 9}, moving the
    // first line down puts the record of unit 4 into slot 9, which is still the second line.
    std::swap(ua, ub);
    // Each slot keeps its number: the record that arrives at a is unit a.
    std::swap(ua.unitNumber, ub.unitNumber);
    ua.CacheEqp();
    ub.CacheEqp();
    // Whatever named either unit by its number (riders, hangar slots, units following it) follows
    // the record to its new slot.
    RemapUnitLinks(m_game, SUnitMoves::Exchange(m_game.unitCount, a, b));
    m_game.Renumber();
    m_game.RefreshIconsAt(ub.y, ub.x);
    m_game.FileZrv::SetModified(1);
    // The moved unit now stands at the other position, so the selection follows it.
    FillList(other);
    ShowSelected();
}

// Works only on a hangar list, and only for a unit linked to a valid carrier that has hangar
// capacity.
void CStackData::Launch()
{
    if (m_carrier == 0 || m_ohMode)
        return;
    const int pos = Value(IDC_SK_LIST);
    if (pos < 0 || pos >= int(m_list.size()))
        return;
    const int index = m_list[pos];
    if (!m_game.IsValidIndex(index))
        return;
    CUnit& u = m_game.units[index];
    if (u.carrierLink == 0 || !m_game.IsValidIndex(u.carrierLink))
        return;
    // Kept aside because the link is cleared before the carrier's hangars are rebuilt.
    const int carrier = u.carrierLink;
    if (HangarCapacity(m_game.units[carrier].CachedEqp(kEqpKindEquipment)) == 0)
        return;
    u.flagsB &= uint16_t(~kUnitB_InHangar);
    u.carrierLink = 0;
    RebuildCarrierHangarsOf(m_game, carrier);
    m_list.erase(m_list.begin() + pos);
    m_game.FileZrv::SetModified(1);
    // The next unit moves up into the freed position and is selected; after the last line was
    // launched, the new last one is.
    FillList(pos < int(m_list.size()) ? pos : int(m_list.size()) - 1);
    // ShowSelected returns early without a selection, so an emptied list has to refresh the
    // controls itself.
    if (m_list.empty())
        ShowControls();
    else
        ShowSelected();
}

void CStackData::OnControl(int id)
{
    EFile* eqp = CurrentEFile();
    switch (id) {
    case IDC_SK_LIST: ShowSelected(); return;
    case IDC_SK_UP: MoveUp(); return;
    case IDC_SK_DOWN: MoveDown(); return;
    case IDC_SK_LAUNCH: Launch(); return;
    case IDC_SK_EQP_ITEM:
    case IDC_SK_TRANSPORT_ITEM:
        if (eqp && m_game.IsValidIndex(m_currentUnit)) {
            // The transport button falls back to the unit's equipment when it has no transport.
            const CUnit& u = m_game.units[m_currentUnit];
            ShowItemDialog(u.transportCode && id == IDC_SK_TRANSPORT_ITEM ? u.transportCode : u.eqpCode);
        }
        return;
    default: return;
    }
}
