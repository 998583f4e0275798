/*
 * Shows one unit of the open scenario in a dialog and writes the user's changes back into the
 * game's unit array. Init fills the lists and stored fields, while ShowUnit selects the combo
 * entries and fills the equipment and transport panels, so it has to run before those show
 * anything. OnControl applies picks from lists and buttons to the unit at once, but typed numbers
 * stay in their edits until OnSave checks and stores them. Code that changes fuel, ammo or moves
 * on the unit therefore has to refresh the matching edit too, or a later save would put the old
 * number back. The methods share m_nUnit, which the stack command can switch to another unit while
 * the dialog is open, and they find the unit through Unit().
 */
#include "units/CDlgUnitData.h"

#include "core/CRandom.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "data/CarrierHangars.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "units/CUnitsViewData.h"
#include "app/EditorLinks.h"
#include "units/UnitPageLists.h"

#include <algorithm>
#include <cstring>

// The row number is the stat number that UnitStatValue takes, so rows here and cases there must
// keep the same order. Both panels walk the table: equipment values go to valueRight and transport
// values to valueLeft.
const SUnitStat kUnitStats[16] = {
    {"cost", 3037, 3053, 173, "eq_COST", 1110, 1938},
    {"fuel", 3039, 3055, 157, "eq_FUEL", 2128, 1942},
    {"ammunition", 3038, 3054, 153, "eq_AMMO", 2127, 1944},
    {"movement", 3040, 3056, 174, "eq_MOV", 1105, 1943},
    {"range", 3041, 3057, 162, "eq_RANGE", 1102, 1946},
    {"initiative", 3042, 3058, 160, "eq_INI", 1103, 1947},
    {"spotting", 3043, 3059, 165, "eq_SPOT", 1104, 1945},
    {"bomber size", 3044, 3060, 229, "eq_BMBSIZE", 1130, 1143},
    {"hard attack", 3046, 3062, 159, "eq_HA", 1106, 1949},
    {"soft attack", 3047, 3063, 164, "eq_SA", 1107, 1950},
    {"air attack", 3048, 3064, 151, "eq_AA", 1108, 1951},
    {"naval attack", 3049, 3065, 161, "eq_NA", 1109, 1952},
    {"ground defence", 3045, 3061, 158, "eq_GD", 1096, 1937},
    {"air defence", 3050, 3066, 152, "eq_AD", 1097, 1939},
    {"close defence", 3051, 3067, 155, "eq_CD", 1098, 1940},
    {"range defence modifier", 3052, 3068, 163, "eq_RDM", 1099, 1941},
};

// Each row gives the control, its label and the highest number accepted. The limits match the
// width of the stored field, 65535 for the 16-bit experience and 255 for the byte fields. OnSave
// reads the rows by position and takes the reinforcement turn from values[11], so that row must
// stay last.
const SUnitEdit kUnitDialogEdits[12] = {
    {IDC_DU_EXPERIENCE, "Experience", 65535},
    {IDC_DU_BARS, "Exp. bars", 255},
    {IDC_DU_BASE_STRENGTH, "Base str.", 255},
    {IDC_DU_STRENGTH, "Strength", 255},
    {IDC_DU_ENTRENCH, "Entrench", 255},
    {IDC_DU_AMMO, "Ammo x 2", 255},
    {IDC_DU_FUEL, "Fuel", 255},
    {IDC_DU_MOVES_LEFT, "Moves left", 255},
    {IDC_DU_DISBAND, "Disband", 255},
    {IDC_DU_HITS, "Hits", 255},
    {IDC_DU_SUPPRESSION, "Suppression", 255},
    {IDC_DU_REINFORCE, "Reinforce", 255},
};

namespace {

// Entry 0 is empty so that a month number from 1 to 12 indexes the table directly and an unset
// month prints as nothing.
const char* const kMonths[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* MonthName(int m)
{
    return m >= 0 && m <= 12 ? kMonths[m] : "";
}

// The stored name is a fixed field that may use all its characters, so it is copied into a buffer
// one byte longer whose last zero ends the string. A set number out of range falls back to set 0.
CString IconNameOf(const SEqp& e, int set)
{
    char name[kEqpIconChars + 1] = {};
    std::memcpy(name, e.IconNames[set >= 0 && set < kEqpIconSets ? set : 0], kEqpIconChars);
    return CString(name);
}

// Reads and writes the field behind a numeric edit of the dialog.
int GetUnitEditField(const CUnit& u, int id)
{
    switch (id) {
    case IDC_DU_EXPERIENCE: return u.experience;
    case IDC_DU_BARS: return u.bars;
    case IDC_DU_BASE_STRENGTH: return u.baseStrength;
    case IDC_DU_STRENGTH: return u.strength;
    case IDC_DU_ENTRENCH: return u.entrench;
    case IDC_DU_AMMO: return u.ammo;
    case IDC_DU_FUEL: return u.fuel;
    case IDC_DU_MOVES_LEFT: return u.movesLeft;
    case IDC_DU_DISBAND: return u.disbandTurn;
    case IDC_DU_HITS: return u.hits;
    case IDC_DU_SUPPRESSION: return u.suppression;
    case IDC_DU_REINFORCE: return u.reinfTurn;
    default: return 0;
    }
}

// The casts cut a value that is too large instead of refusing it: 300 written to a byte field
// would become 44. Callers must check the range first, as OnSave does with the limits of
// kUnitDialogEdits.
void SetUnitEditField(CUnit& u, int id, int v)
{
    switch (id) {
    case IDC_DU_EXPERIENCE: u.experience = uint16_t(v); break;
    case IDC_DU_BARS: u.bars = uint8_t(v); break;
    case IDC_DU_BASE_STRENGTH: u.baseStrength = uint8_t(v); break;
    case IDC_DU_STRENGTH: u.strength = uint8_t(v); break;
    case IDC_DU_ENTRENCH: u.entrench = uint8_t(v); break;
    case IDC_DU_AMMO: u.ammo = uint8_t(v); break;
    case IDC_DU_FUEL: u.fuel = uint8_t(v); break;
    case IDC_DU_MOVES_LEFT: u.movesLeft = uint8_t(v); break;
    case IDC_DU_DISBAND: u.disbandTurn = uint8_t(v); break;
    case IDC_DU_HITS: u.hits = uint8_t(v); break;
    case IDC_DU_SUPPRESSION: u.suppression = uint8_t(v); break;
    case IDC_DU_REINFORCE: u.reinfTurn = uint8_t(v); break;
    default: break;
    }
}

} // namespace

// The case numbers are the row numbers of kUnitStats. Cost is the one stat that is worked out by a
// call; the others are read straight from the entry. An unknown number gives 0.
int UnitStatValue(int stat, SEqp& e)
{
    switch (stat) {
    case 0: return e.PrestigeCost(nullptr);
    case 1: return e.Fuel;
    case 2: return e.Ammo;
    case 3: return e.MovRange;
    case 4: return e.Range;
    case 5: return e.Ini;
    case 6: return e.Spot;
    case 7: return e.BombCode;
    case 8: return e.HA;
    case 9: return e.SA;
    case 10: return e.AA;
    case 11: return e.NA;
    case 12: return e.GD;
    case 13: return e.AD;
    case 14: return e.CD;
    case 15: return e.RDM;
    default: return 0;
    }
}

CDlgUnitData::CDlgUnitData(FileGAM& game) : m_game(game)
{
    // Automatic bars start switched on, so typing an experience value refreshes the bars edit
    // until the user turns this off.
    SetValue(IDC_DU_AUTOB, 1);
}

// Units are numbered from 1 up to and including unitCount, so 0 is refused like a number past the
// end. The result points into the game's own array: writing through it changes the scenario
// directly, and it has to be fetched again once m_nUnit changes.
CUnit* CDlgUnitData::Unit()
{
    if (!m_game.units || m_nUnit < 1 || m_nUnit > m_game.unitCount)
        return nullptr;
    return &m_game.units[m_nUnit];
}

// Faces 0 to 8 give 1 to 9, and later faces give negative numbers whose size runs back down: face
// 9 gives -8 and face 15 gives -2. So face 9 has the same size as face 7, which gives 8, with the
// opposite sign.
int CDlgUnitData::IconFacing(int face)
{
    return face < 9 ? face + 1 : face - 17;
}

// With no game loaded there is nothing to save, so the mark is left alone.
void CDlgUnitData::MarkModified()
{
    if (m_game.loaded)
        m_game.FileZrv::SetModified(1);
}

// Returns FALSE when the dialog has nothing to show. Only a missing equipment file brings up a
// message; a bad unit number fails silently, and a negative one is refused before the equipment
// file is even looked at.
BOOL CDlgUnitData::Init()
{
    if (m_nUnit < 0)
        return FALSE;
    EFile* eqp = CurrentEFile();
    if (!eqp || !eqp->HasEntries() || eqp->count <= 0) {
        MsgError("\nCannot show unit details if no efile is loaded\n");
        return FALSE;
    }
    CUnit* u = Unit();
    if (!u)
        return FALSE;
    m_caption = FormatStr("Unit:%3d * P:%d-%02d", int(u->unitNumber), u->player + 1, int(u->playerNumber));

    // An item's position has to equal its name index, because ShowUnit selects by nameIndex and
    // OnNameEdit overwrites the item at that index. "Default name" takes position 0, which is why
    // the loop starts at 1.
    ResetItems(IDC_DU_NAME_COMBO);
    AddItem(IDC_DU_NAME_COMBO, "Default name");
    for (size_t i = 1; i < m_game.unitNames.size(); ++i)
        AddItem(IDC_DU_NAME_COMBO, FormatStr("[%03d]  %s", int(i), m_game.unitNames[i].GetString()), int(i));

    for (int id : {int(IDC_DU_EQUIPMENT), int(IDC_DU_TRANSPORT), int(IDC_DU_CARRIER)})
        ResetItems(id);
    // Code 0 is no item: the equipment combo says so as the units view's does.
    AddItem(IDC_DU_EQUIPMENT, "0 -> Err");
    AddItem(IDC_DU_TRANSPORT, "0 -> None");
    AddItem(IDC_DU_CARRIER, "None");
    // Each code is added to all three combos in the same pass, so in each of them the position is
    // the equipment code. OnControl uses the selected position as a code without looking it up, so
    // no entry may be skipped or sorted.
    for (int c = 1; c < eqp->count; ++c) {
        const CString line = eqp->GetEqpShortText(c);
        for (int id : {int(IDC_DU_EQUIPMENT), int(IDC_DU_TRANSPORT), int(IDC_DU_CARRIER)})
            AddItem(id, line, c);
    }
    // The position is the country number here as well. Without loaded texts only entry 0 exists,
    // and LoadUnitFields then shows no selection for a unit of any other country.
    ResetItems(IDC_DU_COUNTRY);
    AddItem(IDC_DU_COUNTRY, "All Countries");
    const int countries = CurrentTexts ? CurrentTexts->countryCount : 0;
    for (int i = 1; i < countries; ++i)
        AddItem(IDC_DU_COUNTRY, FormatStr("%-2d %s", i, CurrentTexts->GetCountryName(i).GetString()), i);
    // A player without a country still gets a line, so that the position remains the player
    // number.
    ResetItems(IDC_DU_PLAYER);
    for (int p = 0; p < kPlayers; ++p) {
        if (m_game.player[p].country > 0 && CurrentTexts)
            AddItem(
                IDC_DU_PLAYER,
                FormatStr("P%d %s", p + 1, CurrentTexts->GetSideName(m_game.player[p].side, 6).GetString()),
                p);
        else
            AddItem(IDC_DU_PLAYER, FormatStr("P%d No", p + 1), p);
    }
    LoadUnitFields();
    // The core box cannot be clicked here, yet OnSave still reads its value, so LoadUnitFields has
    // to set it from the unit.
    Enable(IDC_DU_CORE, FALSE);
    // The stack button is hidden when the dialog was not opened from the map, usable when a stack
    // list was handed over, and shown greyed out when there is none.
    if (!m_bFromMap) {
        Show(IDC_DU_STACK, FALSE);
    } else if (m_pStackList) {
        Show(IDC_DU_STACK, TRUE);
        Enable(IDC_DU_STACK, TRUE);
        SetText(IDC_DU_STACK, FormatStr("%d units stacked", int(m_pStackList->size())));
    } else {
        Show(IDC_DU_STACK, TRUE);
        Enable(IDC_DU_STACK, FALSE);
        SetText(IDC_DU_STACK, "No units stacked");
    }
    return TRUE;
}

void CDlgUnitData::EditText(int id, int value)
{
    SetText(id, FormatStr("%d", value));
}

// Copies the unit's stored numbers into the edits and so discards anything typed but not saved.
// ShowUnit does not call it, which lets typed numbers survive a change of equipment or name.
void CDlgUnitData::LoadUnitFields()
{
    CUnit* u = Unit();
    if (!u)
        return;
    SetValue(IDC_DU_PLAYER, u->player < kPlayers ? int(u->player) : -1);
    // The test uses the items already in the combo, so the country list must be filled first. With
    // 7 items, country 6 is selected and country 7 gives -1, no selection.
    SetValue(IDC_DU_COUNTRY, u->country < int(Ctrl(IDC_DU_COUNTRY).items.size()) ? int(u->country) : -1);
    for (const SUnitEdit& e : kUnitDialogEdits)
        EditText(e.id, GetUnitEditField(*u, e.id));
    SetValue(IDC_DU_CORE, u->IsCore());
    SetValue(IDC_DU_MUST_SURVIVE, (u->flagsA & kUnitA_MustSurvive) != 0);
    static const char* const kDeploy[5] = {"Remove if campaign", "Not deployed (HQ)", "Deployed",
                                           "Retreated from map", "Unit killed"};
    if (u->deploy <= kDeployKilled)
        SetText(IDC_DU_DEPLOY_TEXT, kDeploy[u->deploy]);
}

// The code is used without a check, so the caller must have tested it against the equipment count,
// as ShowUnit does.
void CDlgUnitData::FillEquipmentPanel(int code)
{
    EFile* eqp = CurrentEFile();
    SEqp& e = *eqp->GetEqpAt(code);
    for (int s = 0; s < 16; ++s)
        EditText(kUnitStats[s].valueRight, UnitStatValue(s, e));
    // A line is added only for the kinds of transport the entry allows, so the text stays empty
    // for equipment that cannot be carried at all.
    CString weights;
    if (e.IsGroundTransportable())
        weights += GroundFlagChars16(e.GtpW, '1', '0');
    if (e.TransportFlags & 0x02)
        weights += FormatStr("Air   \t %s\r\n", FlagChars8(e.AtpW, '1', '0').GetString());
    if (e.TransportFlags & 0x01)
        weights += FormatStr("Naval \t %s\r\n", FlagChars8(e.NtpW, '1', '0').GetString());
    if (e.TransportFlags & 0x08)
        weights += FormatStr("Rail  \t %s\r\n", FlagChars8(e.RtpW, '1', '0').GetString());
    if (e.TransportFlags & 0x10)
        weights += FormatStr("Helo  \t %s\r\n", FlagChars8(e.HtpW, '1', '0').GetString());
    SetText(IDC_DU_WEIGHTS, weights);
    SetText(IDC_DU_SPECIALS, EqpSpecialsText(e));
    SetText(IDC_DU_ICON, IconNameOf(e, GameIconSet()));
    // Stored target and movement numbers beyond the name tables show the name at index 0 instead
    // of reading past the end.
    SetText(IDC_DU_TARGET,
            FormatStr("Target: %s", TargetTypeNames[e.Target < kTargetTypeNameCount ? e.Target : 0]));
    SetText(IDC_DU_MOVE,
            FormatStr("Mov: %s", MoveMethodNames[e.MovMethod < kMoveMethodNameCount ? e.MovMethod : 0]));
    SetText(IDC_DU_LAYER,
            FormatStr("%s unit - %s", SpaceNames[e.Air ? 1 : 0], e.GetClassAbbrev().GetString()));
    // Years are stored as an offset from the base year of the settings: with a base of 1900, a
    // stored 41 shows as 1941.
    SetText(IDC_DU_FROM,
            FormatStr("From:  %s , %d", MonthName(e.MonthAvail), e.YearAvail + theSettings.BaseYear));
    SetText(IDC_DU_UNTIL,
            FormatStr("Until:  %s , %d", MonthName(e.MonthExpired), e.YearExpired + theSettings.BaseYear));
}

// Unlike the equipment panel, this one checks the code itself, since ShowUnit passes it on
// untested. Code 0, meaning no transport, and codes out of range clear the panel and set the stats
// to 0.
void CDlgUnitData::FillTransportPanel(int code)
{
    EFile* eqp = CurrentEFile();
    if (code < 1 || code >= eqp->count) {
        for (int s = 0; s < 16; ++s)
            EditText(kUnitStats[s].valueLeft, 0);
        for (int id : {int(IDC_DU_T_ICON), int(IDC_DU_T_TARGET), int(IDC_DU_T_LAYER), int(IDC_DU_T_MOVE),
                       int(IDC_DU_T_SPECIALS)})
            SetText(id, "");
        SetText(IDC_DU_T_WEIGHT, " ");
        return;
    }
    SEqp& t = *eqp->GetEqpAt(code);
    for (int s = 0; s < 16; ++s)
        EditText(kUnitStats[s].valueLeft, UnitStatValue(s, t));
    SetText(IDC_DU_T_ICON, IconNameOf(t, GameIconSet()));
    SetText(IDC_DU_T_TARGET,
            FormatStr("Target: %s", TargetTypeNames[t.Target < kTargetTypeNameCount ? t.Target : 0]));
    SetText(IDC_DU_T_LAYER,
            FormatStr("%s unit - %s", SpaceNames[t.Air ? 1 : 0], t.GetClassAbbrev().GetString()));
    SetText(IDC_DU_T_MOVE,
            FormatStr("Mov: %s", MoveMethodNames[t.MovMethod < kMoveMethodNameCount ? t.MovMethod : 0]));
    SetText(IDC_DU_T_SPECIALS, EqpSpecialsText(t));
    // What a transport can carry is held in a different field for each transport class, so the
    // class picks both label and mask. The ground mask is 16 flags wide and is split over two
    // lines; the others have 8.
    switch (t.Class) {
    case 7:
        SetText(IDC_DU_T_WEIGHT_LABEL, "Ground Weight");
        SetText(IDC_DU_T_WEIGHT, FlagChars16TwoLines(t.GtpW, '1', '0'));
        break;
    case 14:
        SetText(IDC_DU_T_WEIGHT_LABEL, "Air weight");
        SetText(IDC_DU_T_WEIGHT, FlagChars8(t.AtpW, '1', '0'));
        break;
    case 20:
        SetText(IDC_DU_T_WEIGHT_LABEL, "Naval weight");
        SetText(IDC_DU_T_WEIGHT, FlagChars8(t.NtpW, '1', '0'));
        break;
    case 8:
        SetText(IDC_DU_T_WEIGHT_LABEL, "Rail weight");
        SetText(IDC_DU_T_WEIGHT, FlagChars8(t.RtpW, '1', '0'));
        break;
    case 15:
        SetText(IDC_DU_T_WEIGHT_LABEL, "Helo weight");
        SetText(IDC_DU_T_WEIGHT, FlagChars8(t.HtpW, '1', '0'));
        break;
    default: break;
    }
}

// Redraws everything that depends on the unit's codes and name, and is called after each change to
// them. It returns without touching the controls if the equipment code is not in the loaded file.
void CDlgUnitData::ShowUnit()
{
    CUnit* u = Unit();
    EFile* eqp = CurrentEFile();
    if (!u || !eqp || !eqp->HasEntries())
        return;
    const int code = m_game.GetUnitCode(m_nUnit, kEqpKindEquipment);
    if (code < 0 || code >= eqp->count)
        return;
    FillEquipmentPanel(code);
    FillTransportPanel(m_game.GetUnitCode(m_nUnit, kEqpKindTransport));
    FillActivePage();
    // m_name keeps exactly the text put into the name edit, for example "[007]  " and the name for
    // index 7. OnNameEdit compares against it to tell whether the user typed anything.
    if (u->HasCustomName())
        m_name = FormatStr("[%03d]  %s", int(u->nameIndex), m_game.NameEntry(u->nameIndex).GetString());
    else
        m_name = "Default name";
    SetText(IDC_DU_NAME_EDIT, m_name);
    // A name index with no item in the combo selects position 0 rather than a position that does
    // not exist.
    SetValue(IDC_DU_NAME_COMBO, u->HasCustomName() && u->nameIndex < Ctrl(IDC_DU_NAME_COMBO).items.size()
                                    ? int(u->nameIndex)
                                    : 0);
    SetValue(IDC_DU_EQUIPMENT, u->GetEqpCode());
    SetValue(IDC_DU_TRANSPORT, u->GetCode(kEqpKindTransport));
    SetValue(IDC_DU_CARRIER, u->GetCode(kEqpKindCarrier));
    ShowControls();
}

// Refreshes only these two edits, so other numbers the user has typed are kept. Without it OnSave
// would see the old fuel and ammo as changes and write them over the new supplies.
void CDlgUnitData::SetSupplyEdits()
{
    if (const CUnit* u = Unit()) {
        EditText(IDC_DU_FUEL, u->fuel);
        EditText(IDC_DU_AMMO, u->ammo);
    }
}

// Expects the new equipment code to be in the unit already. The refit and the supply step change
// the unit first, and only then are the edits refreshed from it. The notice appears only if the
// equipment does not belong to the unit's country and the option to skip such messages is off.
void CDlgUnitData::AfterEquipmentChange(const char* notice)
{
    CUnit& u = *Unit();
    CUnitsViewData rules(m_game);
    rules.RefitUnit(m_nUnit);
    rules.ApplyTransportSupplies(m_nUnit);
    SetSupplyEdits();
    MarkModified();
    EFile* eqp = CurrentEFile();
    if (!eqp->IsEqpOfCountry(u.eqpCode, u.country) && !(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("%s", notice);
}

// Moves left come from the carrier, or from the unit's own equipment when code 0 removes the
// carrier. The unit's value changes here but the edit does not, so the caller has to refresh the
// moves edit before a save.
void CDlgUnitData::SetCarrier(int code)
{
    CUnit& u = *Unit();
    EFile* eqp = CurrentEFile();
    u.carrierCode = uint16_t(code);
    const int moveCode = code != 0 ? code : Value(IDC_DU_EQUIPMENT);
    if (moveCode >= 0 && moveCode < eqp->count)
        u.movesLeft = eqp->GetEqpAt(moveCode)->MovRange;
    u.UpdateAppearance();
    MarkModified();
}

// Text equal to m_name, ignoring case, means nothing was edited. Typing "Default name" clears the
// name. Text that starts with an index can rename that entry of the scenario's list, and anything
// else is added as a new name for this unit.
void CDlgUnitData::OnNameEdit()
{
    CUnit& u = *Unit();
    const CString text = Text(IDC_DU_NAME_EDIT);
    if (text.CompareNoCase(m_name.GetString()) == 0)
        return;
    if (text.CompareNoCase("Default name") == 0) {
        u.ClearName();
        MarkModified();
        ShowUnit();
        return;
    }
    CString newName = text;
    int start = 0;
    const int index = UnitNameIndexOf(text, start);
    // UnitNameIndexOf also reports in start where the name begins, so the index prefix is not
    // stored as part of the name. Renaming changes the shared entry, so another unit with the same
    // name index shows the new text too.
    if (index >= 0) {
        newName = text.Mid(start);
        if (MsgYesNo(
                " Press Ok to change current name#%d (edit it)\n Press NO if you want to add a new name ",
                index)) {
            // Index 0 stands for the default name and has no entry to rename. For it, or for an
            // index past the end, nothing is stored and ShowUnit puts the unit's current name
            // back.
            if (index >= 1 && index < int(m_game.unitNames.size())) {
                m_game.unitNames[index] = newName;
                MarkModified();
                m_name = FormatStr("[%03d]  %s", index, newName.GetString());
                SCtrlState& combo = Ctrl(IDC_DU_NAME_COMBO);
                if (index < int(combo.items.size())) {
                    combo.items[index] = m_name;
                    // The item was overwritten in place without going through AddItem, so the
                    // version is raised by hand to show that the list has changed.
                    ++combo.itemsVersion;
                }
            }
            ShowUnit();
            return;
        }
    }
    // A result of 0 or less means no name was added; the list is then left alone and ShowUnit
    // restores the old text. Otherwise the new item is appended under its index, in step with the
    // name list.
    const int added = m_game.AddUnitName(newName, &u);
    if (added > 0) {
        m_name = FormatStr("[%03d]  %s", added, m_game.NameEntry(added).GetString());
        AddItem(IDC_DU_NAME_COMBO, m_name, added);
        MarkModified();
    }
    ShowUnit();
}

// Handles one control event. Cases that change the unit first drop a selection equal to the stored
// value, so setting a combo to what the unit already holds causes no refit, resupply or modified
// mark.
void CDlgUnitData::OnControl(int id, wxWindow* anchor)
{
    CUnit* pu = Unit();
    EFile* eqp = CurrentEFile();
    if (!pu || !eqp || !eqp->HasEntries())
        return;
    CUnit& u = *pu;
    const auto& ask = EditorLinks().askUnitEquipment;
    switch (id) {
    case IDC_DU_PICK_EQP: {
        if (!ask || u.eqpCode > eqp->count)
            return;
        // The third argument tells the picker which code is being chosen: 0 for equipment, 1 for
        // transport and 2 for carrier.
        const int code = ask(u.eqpCode, &u, 0, anchor);
        // A picker cancelled, or closed on the unit's own code, changes nothing.
        if (code == u.eqpCode || code < 0 || code >= eqp->count)
            return;
        u.eqpCode = uint16_t(code);
        RefreshMapIcon();
        AfterEquipmentChange("Remember to check if unit's country is OK after changing");
        ShowUnit();
        return;
    }
    case IDC_DU_EQUIPMENT: {
        const int pos = Value(id);
        if (pos < 0 || pos >= eqp->count || pos == u.eqpCode)
            return;
        u.eqpCode = uint16_t(pos);
        AfterEquipmentChange("Remember to check if unit's country and side is OK after changing");
        ShowUnit();
        return;
    }
    case IDC_DU_PICK_TRANSPORT: {
        if (!ask || u.transportCode > eqp->count)
            return;
        const int code = ask(u.transportCode, &u, 1, anchor);
        if (code == u.transportCode || code < 0 || code >= eqp->count)
            return; // cancelled or unchanged: no resupply, no mark
        u.transportCode = uint16_t(code);
        // The new transport code must be stored before this call, which works on the unit by its
        // number. The edits are refreshed afterwards because the supplies may have changed.
        CUnitsViewData(m_game).ApplyTransportSupplies(m_nUnit);
        SetSupplyEdits();
        MarkModified();
        ShowUnit();
        return;
    }
    case IDC_DU_TRANSPORT: {
        const int pos = Value(id);
        if (pos < 0 || pos >= eqp->count || pos == u.transportCode)
            return;
        u.transportCode = uint16_t(pos);
        MarkModified();
        CUnitsViewData(m_game).ApplyTransportSupplies(m_nUnit);
        SetSupplyEdits();
        ShowUnit();
        return;
    }
    case IDC_DU_PICK_CARRIER: {
        if (!ask || u.carrierCode > eqp->count)
            return;
        const int code = ask(u.carrierCode, &u, 2, nullptr);
        if (code != u.carrierCode && code >= 0 && code < eqp->count) {
            SetCarrier(code);
            EditText(IDC_DU_FUEL, u.fuel);
            EditText(IDC_DU_MOVES_LEFT, u.movesLeft);
            RefreshMapIcon();
        }
        // Runs after a cancelled pick as well; the unit is unchanged then, so the dialog simply
        // shows the same values again.
        ShowUnit();
        return;
    }
    case IDC_DU_CARRIER: {
        const int pos = Value(id);
        if (pos < 0 || pos >= eqp->count || pos == u.carrierCode)
            return;
        SetCarrier(pos);
        EditText(IDC_DU_MOVES_LEFT, u.movesLeft);
        ShowUnit();
        return;
    }
    case IDC_DU_PLAYER: {
        const int pos = Value(id);
        if (!m_game.loaded || pos < 0 || pos >= kPlayers || pos == u.player)
            return;
        // The side follows the player, so both are set together. Renumber has to run before the
        // caption is built, because the caption shows the unit's number within its player.
        u.player = uint8_t(pos);
        u.side = uint8_t(m_game.GetPlayerSide(pos));
        MarkModified();
        m_game.Renumber();
        // A player without a country only brings a warning; the unit keeps the new player.
        if (m_game.player[pos].country == 0)
            MsgError("Player %d has no country assigned\nset any or this unit will no show up in game\n",
                     pos + 1);
        m_caption = FormatStr("Unit:%3d * P:%d-%02d", int(u.unitNumber), u.player + 1, int(u.playerNumber));
        ShowUnit();
        return;
    }
    case IDC_DU_COUNTRY: {
        const int pos = Value(id);
        if (pos < 0 || pos > 255 || pos == u.country)
            return;
        u.country = uint8_t(pos);
        MarkModified();
        // If another player has the chosen country, the user is asked whether the unit should move
        // to that player. Answering no keeps the new country with the old player, side and
        // numbering.
        const int p = CUnitsViewData(m_game).FindPlayerOfCountry(pos);
        if (p >= 0 && p != u.player) {
            const CString side =
                CurrentTexts ? CurrentTexts->GetSideName(m_game.player[p].side, 6) : CString();
            if (MsgYesNo("Do you want to set unit as P%d (%s) ?\n", p + 1, side.GetString())) {
                u.player = uint8_t(p);
                u.side = uint8_t(m_game.GetPlayerSide(p));
                m_game.Renumber();
                SetValue(IDC_DU_PLAYER, p);
                m_caption =
                    FormatStr("Unit:%3d * P:%d-%02d", int(u.unitNumber), u.player + 1, int(u.playerNumber));
            }
        }
        ShowUnit();
        return;
    }
    case IDC_DU_CLEAR_NAME:
        u.ClearName();
        MarkModified();
        ShowUnit();
        return;
    case IDC_DU_NAME_COMBO: {
        const int pos = Value(id);
        if (pos < 0)
            return;
        if (pos == 0) {
            u.ClearName();
            MarkModified();
        } else {
            // The index is read from the text of the line, and a line without a usable index
            // leaves the unit's name as it was.
            const CString line = SelectedText(id);
            int start = 0;
            const int index = UnitNameIndexOf(line, start);
            if (index > 0) {
                u.SetNameIndex(index);
                m_name = line;
                MarkModified();
            }
        }
        ShowUnit();
        return;
    }
    case IDC_DU_NAME_EDIT: OnNameEdit(); return;
    // Picks a random experience that fits the typed bars: 3 bars ask for a number from 300 to 399.
    // Only the edit changes; the unit gets the value on saving.
    case IDC_DU_RAND: {
        int bars = 0;
        if (!ReadFieldNumber(Text(IDC_DU_BARS), 0, 255, bars)) {
            FocusRefusedEdit(IDC_DU_BARS);
            return;
        }
        EditText(IDC_DU_EXPERIENCE, RandomBetween(bars * 100, bars * 100 + 99));
        ShowControls();
        return;
    }
    case IDC_DU_EXPERIENCE: {
        if (!Value(IDC_DU_AUTOB))
            return;
        CString t = Text(id);
        t.Trim();
        char* end = nullptr;
        // The end pointer must reach the end of the text, so "12x" is ignored, as are empty text
        // and negative numbers. No message is shown, since the user may still be typing; OnSave
        // does the real check.
        const long exp = std::strtol(t.GetString(), &end, 10);
        if (t.IsEmpty() || !end || *end || exp < 0 || exp == u.experience)
            return;
        // One bar stands for 100 points, with at most 5 bars: 250 gives 2, and 720 gives 5 rather
        // than 7.
        EditText(IDC_DU_BARS, int(std::min<long>(exp / 100, 5)));
        ShowControls();
        return;
    }
    case IDC_DU_ICON:
    case IDC_DU_T_ICON: {
        const int code = id == IDC_DU_ICON ? u.eqpCode : u.transportCode;
        // Code 0 means no item, so there is no icon to show. The zoom takes the name from icon set
        // 0, whereas the panels use the game's current set.
        if (code != 0 && code < eqp->count)
            ShowIconZoom(IconNameOf(*eqp->GetEqpAt(code), 0));
        return;
    }
    case IDC_DU_MOVE:
    case IDC_DU_T_MOVE: {
        const int code = id == IDC_DU_MOVE ? u.eqpCode : u.transportCode;
        if (code >= 1 && code < eqp->count)
            ShowMovementCost(eqp->GetEqpAt(code)->MovMethod);
        return;
    }
    case IDC_DU_STACK:
        if (!m_pStackList)
            return;
        // The numbers typed for the unit shown are stored before the stack shows another (a
        // refused one keeps this unit shown, the edit to mend).
        if (!OnSave())
            return;
        // RunStack returns the number of the unit to show next. The edits must be reloaded because
        // ShowUnit leaves them alone, and the unit is fetched again because u still refers to the
        // previous one.
        m_nUnit = RunStack(m_nUnit, *m_pStackList);
        LoadUnitFields();
        if (CUnit* now = Unit())
            m_caption = FormatStr("Unit:%3d * P:%d-%02d", int(now->unitNumber), now->player + 1,
                                  int(now->playerNumber));
        ShowUnit();
        return;
    default: return;
    }
}

// Returns FALSE only when a number is refused, with the focus moved to that edit so the caller can
// keep the dialog open. Having no unit counts as success, since there is nothing to store.
BOOL CDlgUnitData::OnSave()
{
    CUnit* pu = Unit();
    if (!pu)
        return TRUE;
    CUnit& u = *pu;
    // Every edit is read before anything is stored: one refused number stores none.
    int values[12] = {};
    for (int i = 0; i < 12; ++i)
        if (!ReadFieldNumber(Text(kUnitDialogEdits[i].id), 0, kUnitDialogEdits[i].high, values[i])) {
            FocusRefusedEdit(kUnitDialogEdits[i].id);
            return FALSE;
        }
    BOOL changed = FALSE;
    for (int i = 0; i < 12; ++i) {
        const int id = kUnitDialogEdits[i].id;
        // The reinforcement turn is left for its own step below, because changing it also changes
        // how the unit is deployed.
        if (id == IDC_DU_REINFORCE || GetUnitEditField(u, id) == values[i])
            continue;
        SetUnitEditField(u, id, values[i]);
        changed = TRUE;
    }
    // The box shows core while the unit stores the opposite flag, auxiliary, so the value is
    // inverted before the comparison.
    const BOOL aux = !Value(IDC_DU_CORE);
    if (((u.flagsA & kUnitA_Aux) != 0) != (aux != 0)) {
        u.flagsA = aux ? uint16_t(u.flagsA | kUnitA_Aux) : uint16_t(u.flagsA & ~kUnitA_Aux);
        changed = TRUE;
    }
    // A turn above 0 puts the unit and its riders in HQ. Going back to 0 deploys them only if the
    // unit has a place on the map: at x 3, y 4 it becomes deployed, while at 0, 0 its state is
    // left as it is. An unchanged turn never touches the deployment.
    const int reinf = values[11];
    if (reinf != u.reinfTurn) {
        u.reinfTurn = uint8_t(reinf);
        if (reinf > 0)
            SetDeployWithRiders(m_game, u, kDeployHQ);
        else if (u.x > 0 || u.y > 0)
            SetDeployWithRiders(m_game, u, kDeployDeployed);
        changed = TRUE;
    }
    const BOOL msu = Value(IDC_DU_MUST_SURVIVE) != 0;
    if (((u.flagsA & kUnitA_MustSurvive) != 0) != (msu != 0)) {
        u.flagsA = msu ? uint16_t(u.flagsA | kUnitA_MustSurvive) : uint16_t(u.flagsA & ~kUnitA_MustSurvive);
        changed = TRUE;
    }
    // Saving without having altered anything leaves the scenario unmarked.
    if (changed)
        MarkModified();
    return TRUE;
}
