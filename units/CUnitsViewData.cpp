/*
 * Keeps the state behind a unit list and its edit panel: which units of the loaded game are
 * listed, which one is current, and how panel edits reach its record. FillList applies the
 * filters, sorts the lines and finds the current unit's position; ShowCurrentUnit then takes the
 * unit back from that position and refreshes the name, value and status texts. The panel edits
 * change the record in place and are refused until ShowCurrentUnit has set filled. The filter
 * UnitsViewFilter and the marks in theUnitSelection are shared state that outlives a single call.
 */
#include "units/CUnitsViewData.h"
#include "platform/base/NumberText.h"

#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/CarrierHangars.h"
#include "data/EFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"
#include "data/SUnitFilter.h"
#include "data/UnitSelection.h"
#include "platform/base/CodePage.h"
#include "platform/base/UiHost.h"
#include "app/EditorLinks.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// A plain number field of the record: byte offset and width (1 byte, 2 unsigned word,
// -2 signed word).
struct SField {
    int id;
    // Counted from the start of the CUnit object, so moving a member of CUnit makes the table read
    // and write the wrong bytes without a compile error.
    int offset;
    int width;
};

// A row here is enough for both PanelValue and EditNumber to serve a control. The extra rules for
// the reinforce turn, the disband turn and experience sit in EditNumber.
constexpr SField kFields[] = {
    {IDC_UV_MOVES_LEFT, 41, 1},    {IDC_UV_AMMO, 43, 1},        {IDC_UV_EXPERIENCE, 34, 2},
    {IDC_UV_RAND_BONUS, 29, 1},    {IDC_UV_BARS, 36, 1},        {IDC_UV_FUEL, 42, 1},
    {IDC_UV_BASE_STRENGTH, 37, 1}, {IDC_UV_STRENGTH, 38, 1},    {IDC_UV_ENTRENCH, 52, 1},
    {IDC_UV_HITS, 39, 1},          {IDC_UV_SUPPRESSION, 40, 1}, {IDC_UV_TURN_PRESTIGE, 128, 1},
    {IDC_UV_HEALER, 107, 1},       {IDC_UV_X, 30, -2},          {IDC_UV_Y, 32, -2},
    {IDC_UV_FACE, 47, 1},          {IDC_UV_REINFORCE, 45, 1},   {IDC_UV_DISBAND, 46, 1},
};

// Null means the control is not a plain number: PanelValue then goes on to the check boxes and
// combos, while EditNumber refuses the edit.
const SField* FindField(int id)
{
    for (const SField& f : kFields)
        if (f.id == id)
            return &f;
    return nullptr;
}

// A byte pointer may alias the record, so a write through it shows up in the named members at
// once.
uint8_t* Bytes(CUnit& u)
{
    return reinterpret_cast<uint8_t*>(&u);
}

int ReadField(const CUnit& u, const SField& f)
{
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&u) + f.offset;
    if (f.width == 1)
        return b[0];
    uint16_t w = 0;
    // The two bytes are copied rather than read through a uint16_t pointer, which the aliasing
    // rules would not allow. The byte order is that of the machine.
    std::memcpy(&w, b, 2);
    // The same bytes FF FF give 65535 in an unsigned field and -1 in a signed one; the map
    // position uses the signed form.
    return f.width == 2 ? int(w) : int(int16_t(w));
}

// Narrowing keeps just the low 8 or 16 bits, so the range must be checked first, as EditNumber
// does with FieldRange. Unchecked, 300 in a one-byte field would be stored as 44.
void WriteField(CUnit& u, const SField& f, int v)
{
    uint8_t* b = Bytes(u) + f.offset;
    if (f.width == 1) {
        b[0] = uint8_t(v);
        return;
    }
    const uint16_t w = uint16_t(v);
    std::memcpy(b, &w, 2);
}

// What a field takes: the numbers its bytes hold, as the other forms refuse the rest.
void FieldRange(const SField& f, int& low, int& high)
{
    if (f.width == 1) {
        low = 0;
        high = 255;
    } else if (f.width == 2) {
        low = 0;
        high = 65535;
    } else {
        low = -32768;
        high = 32767;
    }
}

// A check box that stands for one flag in one of three 16-bit words of the record.
struct SCheck {
    int id;
    int offset; // 64 AI word, 56 flags A, 58 flags B
    // A mask, not a bit number: it is combined with the word directly.
    uint16_t bit;
};
constexpr SCheck kChecks[] = {
    {IDC_UV_SUPPLY_ZOC, 64, 0x0002}, {IDC_UV_NO_REASSIGN, 64, 0x0004},  {IDC_UV_REINF_AT_HQ, 64, 0x0040},
    {IDC_UV_BLOW_HEX, 64, 0x2000},   {IDC_UV_MUST_SURVIVE, 56, 0x0100}, {IDC_UV_MAKE_CORE, 58, 0x0004},
};

// The offset is only a selector here. Whatever is not 56 or 58 ends in aiFlags, so a table row
// with a mistyped offset would change the AI flags without notice.
uint16_t& Word(CUnit& u, int offset)
{
    switch (offset) {
    case 56: return u.flagsA;
    case 58: return u.flagsB;
    default: return u.aiFlags;
    }
}

// The answer is a button id, so callers compare it with IDYES; a plain truth test would take No
// for a yes, since IDNO is not zero either.
int YesNo(const CString& text)
{
    return plat::UiHost().MessageBox(text, "Units", MB_YESNO | MB_ICONQUESTION);
}

void Tell(const CString& text)
{
    plat::UiHost().MessageBox(text, "Units", MB_OK | MB_ICONINFORMATION);
}

// The whole trimmed text must be one decimal number: "-12" passes, while "12a" fails because
// strtol stops before the end of the text. Empty text is refused first, as strtol would give 0
// with nothing left over and look like a valid zero. On failure v may still have been written.
BOOL ParseInt(const CString& in, long& v)
{
    CString text = in;
    text.Trim();
    if (text.IsEmpty())
        return FALSE;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would otherwise refuse
    // a good number.
    errno = 0;
    v = std::strtol(text.GetString(), &end, 10);
    return *end == '\0' && errno != ERANGE;
}

CString LowerText(const CString& s)
{
    CString out = s;
    out.MakeLower();
    return out;
}

// The name index of a "[%03d]  %s" text: every digit after "[" up to "]"; -1 without one.
using LowerTable = std::array<unsigned char, 256>;

// Built on the first call and kept. The index must be an unsigned char, because a plain char above
// 127 can be negative.
const LowerTable& Lower1252()
{
    static const LowerTable table = [] {
        LowerTable t{};
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = static_cast<unsigned char>(plat::ToLower1252(char(c)));
        return t;
    }();
    return table;
}

} // namespace

// Takes apart the text that the "[%03d]  %s" format makes: "[012]  Alpha" returns 12 and sets
// textStart to 7, where the name begins. On -1 textStart is left as it was.
int UnitNameIndexOf(const CString& text, int& textStart)
{
    const int open = text.Find('[');
    const int close = text.Find(']');
    // Turns away a missing bracket, the empty "[]" and a "]" that stands before the "[".
    if (open < 0 || close <= open + 1)
        return -1;
    long v = 0;
    for (int i = open + 1; i < close; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
        // Tested after each digit, so v stays small enough that even a very long run of digits
        // cannot overflow.
        if (v > 65535)
            return -1;
    }
    textStart = close + 1;
    // The format puts two blanks after the bracket, so at most two are skipped; a third one
    // belongs to the name.
    for (int k = 0; k < 2 && textStart < text.GetLength() && text[textStart] == ' '; ++k)
        ++textStart;
    return int(v);
}

// Case is ignored and letters compare by their 1252 codes as unsigned bytes. A text that is the
// beginning of the other comes first, so "abc" stands before "abcd". This is the same order that
// FillList gives its lines.
int CompareListText(const CString& a, const CString& b)
{
    const int n = std::min(a.GetLength(), b.GetLength());
    for (int i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(plat::ToLower1252(a[i]));
        const unsigned char y = static_cast<unsigned char>(plat::ToLower1252(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}

CUnitsViewData::CUnitsViewData(FileGAM& g) : game(g)
{
}

// The position in this list is the value of sortMode, and other methods test for 5 (equipment
// code), 6 (class) and 9 (stacked here), so entries must not be reordered without changing those
// tests.
std::vector<CString> CUnitsViewData::SortModeItems()
{
    return {"Player Unit number", "Unit Name", "Rev.Unit Name",   "Core/Aux",       "Side",
            "Equip.Code",         "Class",     "Leaders",         "Reinforce Turn", "Stacked here",
            "M.Method",           "Target",    "Contr / Hangars", "Objetives",      "Global Unit number"};
}

// Entry 0 switches the filter off, so the others are one higher than the stored stance: choice 3
// finds units with aiStance 2.
std::vector<CString> CUnitsViewData::StanceItems()
{
    return {"No filter by stance", "Default (scenario)", "Defensive stance", "Aggressive stance"};
}

// With "None" in front, movement method i stands at position i + 1; FillList takes the one off
// again.
std::vector<CString> CUnitsViewData::MoveMethodItems()
{
    std::vector<CString> out{"None"};
    for (int i = 0; i < kMoveMethodNameCount; ++i)
        out.push_back(FormatStr("%-2d %s", i, MoveMethodNames[i]));
    return out;
}

std::vector<CString> CUnitsViewData::FilterPlayerItems()
{
    return {"Any Player", "Player 1", "Player 2", "Player 3", "Player 4"};
}

std::vector<CString> CUnitsViewData::AirMissionItems()
{
    return {"No Filter", "Change Base", "Move/Attck", "Recon Fly", "WildWeasel", "Supply"};
}

// EditCombo stores a deploy position unchanged as the deploy code, so these entries have to stay
// in code order.
std::vector<CString> CUnitsViewData::DeployItems()
{
    return {"Remove if campaign", "Not deployed (HQ)", "Deployed", "Retreated from map", "Unit killed"};
}

// Gives the low four hex flags, which callers test with one bit for each player. A unit off the
// map gives 0, so it never looks as if it stood on a deploy hex.
int CUnitsViewData::UnitHexDeployBits(const CUnit& u) const
{
    const CPos pos(u.y, u.x);
    // A unit's position can be any signed 16-bit number, since EditNumber accepts the full range,
    // so it is tested before the cell lookup.
    if (u.x < 0 || u.y < 0 || u.x >= kGridStride || game.IsOutside(pos))
        return 0;
    return game.GetCellRC(u.y, u.x).hexFlags & 0x000F;
}

// The source of the answer depends on the kind of game. The made-core flag wins in all of them;
// after it a CSV save asks IsCore, a scenario looks for the player's deploy bit in the unit's hex,
// and other games let the unit pass.
BOOL CUnitsViewData::PassesOnlyCore(int index) const
{
    const CUnit& u = game.units[index];
    if (u.flagsB & kUnitB_MadeCore)
        return TRUE;
    if (game.IsCsvSave())
        return game.IsCore(index);
    // For player index 2 the bit is 0x4. The mask with 3 keeps the shift within the four deploy
    // bits whatever the player byte holds.
    if (game.IsScenario())
        return (UnitHexDeployBits(u) & (1 << (u.player & 3))) != 0;
    return TRUE;
}

// Rebuilds lines, the shown count and listPos from the current filters, without changing
// currentUnit. With fit set, the shared filter is first fitted to the current unit if it would
// hide it. Nothing is touched when no game or equipment file is loaded.
void CUnitsViewData::FillList(BOOL fit)
{
    const EFile* eqp = CurrentEFile();
    if (!game.loaded || !game.units || !eqp || !eqp->HasEntries())
        return;
    const CString search = LowerText(nameSearch);
    // In value mode the value is the sum over the listed units, so it starts again at zero;
    // otherwise ShowCurrentUnit sets it for the current unit alone.
    if (valueMode)
        value = 0;
    int hexRow = 0, hexCol = 0;
    BOOL hexKnown = FALSE;
    // Sort mode 9 also works as a filter: it keeps the units in the current unit's hex. Without a
    // usable current unit hexKnown stays FALSE and the list comes out empty.
    if (sortMode == 9 && currentUnit >= 0 && currentUnit <= game.unitCount) {
        hexRow = game.units[currentUnit].y;
        hexCol = game.units[currentUnit].x;
        hexKnown = TRUE;
    }
    if (fit && game.IsValidIndex(currentUnit) && !UnitsViewFilter.Match(currentUnit))
        UnitsViewFilter.FitToUnit(currentUnit);
    if (sortMode < 0)
        sortMode = 0;
    CString selectedText;
    if (listPos >= 0 && listPos < int(lines.size()) && lines[listPos].index == currentUnit)
        selectedText = lines[listPos].text;
    lines.clear();
    UnitsViewFilter.shown = 0;
    const BOOL hideZero = game.IsCsvSave() && (theSettings.OptionsHigh & kOptHiHideStrength0);
    CString text;
    // Unit records are counted from 1 up to and including unitCount, so record 0 is not listed.
    for (int i = 1; i <= game.unitCount; ++i) {
        const CUnit& u = game.units[i];
        // Marks are shifted by one against the unit index: the mark of unit 5 is entry 6. They are
        // looked at only while stackCount is above zero.
        if (stackCount > 0 && !theUnitSelection[i + 1])
            continue;
        if (depot && !(u.aiFlags & kUnitAI_SupplyOnZoc))
            continue;
        if (fearless && !(u.aiFlags & kUnitAI_Fearless))
            continue;
        if (anchored && !(u.flagsB & kUnitB_Anchored))
            continue;
        if (holding && u.aiHoldTurn == 0)
            continue;
        if (turnPrestigeFilter && u.turnPrestige == 0)
            continue;
        if (onlyAttach && u.attach1 == 0 && u.attach2 == 0)
            continue;
        // Having either an objective or a unit to follow is enough to stay in the list.
        if (ohSet && u.aiObjective == 0 && u.aiFollowUnit == 0)
            continue;
        if (sortMode == 9 && (!hexKnown || u.y != hexRow || u.x != hexCol))
            continue;
        if (hideZero && u.strength == 0)
            continue;
        if (onlyLeaders && u.leader == 0)
            continue;
        // Choice 0 means any player, so choice 1 selects player index 0.
        if (filterPlayer > 0 && u.player != filterPlayer - 1)
            continue;
        if (filterStance > 0 && u.aiStance != filterStance - 1)
            continue;
        if (filterMove > 0) {
            const SEqp* e = u.CachedEqp(kEqpKindEquipment);
            // A unit without equipment data has no known movement method, so every method choice
            // drops it.
            if (!e || e->MovMethod != filterMove - 1)
                continue;
        }
        if (!search.IsEmpty()) {
            CString nm;
            game.GetUnitName(nm, i, TRUE);
            if (LowerText(nm).Find(search.GetString()) < 0)
                continue;
        }
        if (!UnitsViewFilter.Match(i))
            continue;
        if (onlyCore && !PassesOnlyCore(i))
            continue;
        if (onlyMsu && !(u.flagsA & kUnitA_MustSurvive))
            continue;
        if (sortFilter) {
            // The column text must contain the stored filter text, which ApplyListSwitch took from
            // the current unit. Unlike the name search, this comparison heeds upper and lower
            // case.
            game.GetColumnText(text, i, sortMode);
            if (text.Find(sortFilterText.GetString()) < 0)
                continue;
        }
        game.GetUnitListLine(text, i, sortMode);
        lines.push_back(SUnitLine{text, i});
        ++UnitsViewFilter.shown;
        if (valueMode)
            value += game.GetUnitValue(i, FALSE);
    }
    // The list keeps its lines sorted; a line equal to an earlier one goes after it. Each line's
    // lower-case key is made once, so the sort compares plain bytes.
    const LowerTable& lower = Lower1252();
    std::vector<std::pair<std::string, int>> keys(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const CString& t = lines[k].text;
        keys[k].first.resize(size_t(t.GetLength()));
        for (int c = 0; c < t.GetLength(); ++c)
            keys[k].first[size_t(c)] = char(lower[static_cast<unsigned char>(t[c])]);
        // The old position travels with the key, so the matching line can be fetched once the keys
        // are in order.
        keys[k].second = int(k);
    }
    // Only the texts are compared, so the stable sort is what keeps equal lines in unit order.
    // std::string compares its characters as unsigned, which puts letters above 127 after the
    // plain ones.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SUnitLine> sorted;
    sorted.reserve(lines.size());
    // Each old position occurs once in keys, so every line can be moved out; the emptied vector is
    // replaced right after.
    for (const auto& k : keys)
        sorted.push_back(std::move(lines[size_t(k.second)]));
    lines = std::move(sorted);
    // The current unit's line: by its text first, then by its index.
    listPos = 0;
    if (game.IsValidIndex(currentUnit)) {
        CString want;
        game.GetUnitListLine(want, currentUnit, sortMode);
        auto it =
            std::find_if(lines.begin(), lines.end(), [&](const SUnitLine& l) { return l.text == want; });
        if (it == lines.end())
            it = std::find_if(lines.begin(), lines.end(),
                              [&](const SUnitLine& l) { return l.index == currentUnit; });
        // If neither search finds a line, listPos stays 0, and the next SyncCurrentFromList makes
        // the unit of the first line current.
        if (it != lines.end())
            listPos = int(it - lines.begin());
    }
    (void)selectedText;
}

// The list position decides the current unit, not the other way round. With three lines a position
// of 7 becomes 2; with an empty list the current unit becomes 0.
void CUnitsViewData::SyncCurrentFromList()
{
    // For an empty list this gives -1, which the next test lifts to 0, so the upper limit has to
    // be applied before the lower one.
    if (listPos >= int(lines.size()))
        listPos = int(lines.size()) - 1;
    if (listPos < 0)
        listPos = 0;
    currentUnit = listPos < int(lines.size()) ? lines[listPos].index : 0;
}

// Rewrites one line in place without filtering or sorting, so the selection does not jump, but the
// line may stand out of order until the next FillList. It relies on listPos and currentUnit
// belonging together, as SyncCurrentFromList leaves them.
void CUnitsViewData::RefreshCurrentLine()
{
    if (!game.IsValidIndex(currentUnit) || listPos < 0 || listPos >= int(lines.size()))
        return;
    CString text;
    game.GetUnitListLine(text, currentUnit, sortMode);
    lines[listPos] = SUnitLine{text, currentUnit};
}

// Narrows the list to the units that share the current unit's hex by marking them and setting
// stackCount. FillList heeds the marks until stackCount goes back to zero, and the other filters
// still apply on top.
void CUnitsViewData::StackView()
{
    if (!game.loaded || currentUnit < 1 || !game.IsValidIndex(currentUnit))
        return;
    // Old marks must go first, or units of an earlier stack would stay in the list. The array has
    // to be larger than unitCount + 1, because of the shifted index.
    std::fill(theUnitSelection + 1, theUnitSelection + kUnitSelectionSize, 0);
    const CUnit& cu = game.units[currentUnit];
    int count = 0;
    for (int i = 1; i <= game.unitCount; ++i)
        if (game.units[i].x == cu.x && game.units[i].y == cu.y) {
            theUnitSelection[i + 1] = 1;
            ++count;
        }
    stackCount = count;
    if (count > 0)
        FillList(TRUE);
}

// Drops the column filter, the shared filter, the stack view, the name search and the movement and
// player choices. The stance choice and switches such as depot and holding keep their state.
void CUnitsViewData::ClearFilter()
{
    sortFilter = 0;
    UnitsViewFilter.Reset();
    stackCount = 0;
    nameSearch.Empty();
    filterMove = 0;
    filterPlayer = 0;
    FillList(FALSE);
}

// Offers the search in force or, without one, the current unit's name as a starting text; with no
// unit it is empty.
CString CUnitsViewData::NameSearchPreset() const
{
    if (!nameSearch.IsEmpty())
        return nameSearch;
    CString name;
    if (game.loaded && game.units && currentUnit >= 1 && currentUnit <= game.unitCount)
        game.GetUnitName(name, currentUnit, TRUE);
    return name;
}

// Cancelling removes the search instead of keeping the previous one.
void CUnitsViewData::SetNameSearch(BOOL ok, const CString& text)
{
    if (ok)
        nameSearch = text;
    else
        nameSearch.Empty();
    FillList(TRUE);
}

// The column text is taken from the current unit before the list is rebuilt, because FillList
// compares every unit with it. It stays fixed until the next call, even if another unit becomes
// current.
void CUnitsViewData::ApplyListSwitch()
{
    if (sortFilter && game.IsValidIndex(currentUnit))
        game.GetColumnText(sortFilterText, currentUnit, sortMode);
    FillList(FALSE);
}

// Puts the view back to having no unit and an empty list. Clearing filled blocks the panel edits
// until ShowCurrentUnit has run for the next game.
void CUnitsViewData::ClearScenario()
{
    name.Empty();
    filterPlayer = filterStance = filterMove = 0;
    depot = fearless = anchored = holding = turnPrestigeFilter = ohSet = 0;
    autoBar = 1;
    sortMode = 0;
    nameSearch.Empty();
    listPos = 0;
    currentUnit = -1;
    lines.clear();
    filled = 0;
}

// Takes over the unit chosen in the map view if its index is valid, and lists its stack if the map
// view had a selection. The shared filter is fitted only when a unit was taken over, so otherwise
// the user's filter stays as set.
void CUnitsViewData::SyncWithMapView(BOOL fromMapView, int mapViewUnit, int mapViewSelectCount)
{
    BOOL taken = FALSE;
    if (fromMapView && game.IsValidIndex(mapViewUnit)) {
        currentUnit = mapViewUnit;
        taken = TRUE;
    }
    // The map view's selection count means something here only with the marks it counts: its
    // units (those of the taken unit's hex) are marked, so the stack view lists exactly them.
    stackCount = 0;
    if (taken && mapViewSelectCount > 0) {
        std::fill(theUnitSelection + 1, theUnitSelection + kUnitSelectionSize, 0);
        const CUnit& cu = game.units[currentUnit];
        int count = 0;
        for (int i = 1; i <= game.unitCount; ++i)
            if (game.units[i].x == cu.x && game.units[i].y == cu.y) {
                theUnitSelection[i + 1] = 1;
                ++count;
            }
        stackCount = count;
    }
    FillList(taken);
    // Has to follow FillList, since it reads the current unit back from the list position found
    // there.
    ShowCurrentUnit();
}

BOOL CUnitsViewData::HasUnit() const
{
    return game.loaded && game.units && game.IsValidIndex(currentUnit);
}

// Points into the game's unit array and is null without a unit. Edit methods call CanEdit first
// and then dereference it without another test.
CUnit* CUnitsViewData::Unit()
{
    return HasUnit() ? &game.units[currentUnit] : nullptr;
}

// Brings the panel texts in step with the list position. Without a game or equipment entries it
// returns early and does not set filled.
void CUnitsViewData::ShowCurrentUnit()
{
    const EFile* eqp = CurrentEFile();
    scenario = game.IsScenario();
    if (!game.loaded || !eqp || !eqp->HasEntries())
        return;
    SyncCurrentFromList();
    if (!valueMode)
        value = HasUnit() ? game.GetUnitValue(currentUnit, FALSE) : 0;
    CUnit* u = Unit();
    if (u && u->HasCustomName())
        name = FormatStr("[%03d]  %s", int(u->nameIndex), game.NameEntry(u->nameIndex).GetString());
    else
        name = "Default name";
    if (u) {
        // The name check runs on a copy, so merely showing a unit does not alter its fields.
        CUnit probe = *u;
        if (probe.CheckName(FALSE))
            status0 = FormatStr("Error:  idName=%d (<> Eqp:%d) * 1st list: %c *  2nd List: %c",
                                int(u->nameIndex), int(u->eqpCode), (u->flagsA & kUnitA_Named) ? 'Y' : 'N',
                                (u->flagsA & kUnitA_Named2) ? 'Y' : 'N');
        else if (theSettings.NameErrorCount > 0)
            status0 = FormatStr("%d Errors found on unit's names, but this one is Ok",
                                int(theSettings.NameErrorCount));
        else
            status0 = FormatStr("%s  *  idName=%d", "No errors found on unit's names", int(u->nameIndex));
    }
    filled = 1;
}

// 0 stands for the unit's own equipment, 1 for its transport and 2 for its carrier, the same
// numbers EditAppearance takes. A carrier decides the answer before the appearance code is looked
// at.
int CUnitsViewData::AppearanceRadio() const
{
    if (!HasUnit())
        return 0;
    const CUnit& u = game.units[currentUnit];
    if (u.carrierCode)
        return 2;
    return u.appearanceCode == u.transportCode ? 1 : 0;
}

// Tries the number table, then the check boxes, then the combos. An unknown id and a missing unit
// both give 0, so 0 alone does not tell them apart.
int CUnitsViewData::PanelValue(int id) const
{
    if (!HasUnit())
        return 0;
    const CUnit& u = game.units[currentUnit];
    if (const SField* f = FindField(id))
        return ReadField(u, *f);
    // Makes the same choice of word as Word does, but through member pointers. The comparison with
    // zero turns any mask into a plain 0 or 1.
    for (const SCheck& c : kChecks)
        if (c.id == id)
            return (const_cast<CUnit&>(u).*(c.offset == 56   ? &CUnit::flagsA
                                            : c.offset == 58 ? &CUnit::flagsB
                                                             : &CUnit::aiFlags) &
                    c.bit) != 0;
    switch (id) {
    case IDC_UV_PLAYER: return u.player;
    case IDC_UV_COUNTRY: return u.country;
    case IDC_UV_EQUIPMENT: return u.eqpCode;
    case IDC_UV_TRANSPORT: return u.transportCode;
    case IDC_UV_CARRIER: return u.carrierCode;
    case IDC_UV_DEPLOY: return u.deploy;
    case IDC_UV_AIR_MISSION: return u.airMission;
    default: return 0;
    }
}

CString CUnitsViewData::PanelText(int id) const
{
    switch (id) {
    case IDC_UV_SHOWN:
        return FormatStr("Shown: %d / %d", int(lines.size()), int(game.units ? game.unitCount : 0));
    case IDC_UV_VALUE_TEXT: {
        // In value mode the number is the total of the listed units, so it is shown even without a
        // current unit.
        if (valueMode)
            return FormatStr("Filter: %d pp", value);
        if (!HasUnit())
            return "";
        CString abbrev;
        game.GetUnitClassAbbrev(abbrev, currentUnit, kEqpKindEquipment);
        return FormatStr("%s - %d pp", abbrev.GetString(), value);
    }
    case IDC_UV_MOVE_METHOD_TEXT: {
        CString s;
        if (HasUnit())
            game.GetUnitMoveMethodName(s, currentUnit, kEqpKindEquipment);
        return s;
    }
    case IDC_UV_LAYER_TEXT: {
        CString s;
        if (!HasUnit())
            return s;
        game.GetUnitLayerName(s, currentUnit, kEqpKindEquipment);
        return FormatStr("%s Unit", s.GetString());
    }
    case IDC_UV_CORE_TEXT: {
        if (!HasUnit())
            return "";
        const CUnit& u = game.units[currentUnit];
        // In a scenario the text appears only for a deployed unit whose hex carries its player's
        // deploy bit. In other games the Aux flag alone decides between the two texts.
        if (game.IsScenario()) {
            if (u.deploy == kDeployDeployed && (UnitHexDeployBits(u) & (1 << (u.player & 3))))
                return "Core or Remove";
            return "";
        }
        return (u.flagsA & kUnitA_Aux) ? "Aux unit" : "Core unit";
    }
    default: return "";
    }
}

// A slot without a country still gets an entry, so that the position stays equal to the player
// index.
std::vector<CString> CUnitsViewData::PlayerItems() const
{
    std::vector<CString> out;
    for (int p = 0; p < kPlayers; ++p) {
        if (game.player[p].country > 0 && CurrentTexts)
            out.push_back(
                FormatStr("P%d %s", p + 1, CurrentTexts->GetSideName(game.player[p].side, 6).GetString()));
        else
            out.push_back(FormatStr("P%d No set", p + 1));
    }
    return out;
}

// Countries start at 1 because entry 0 is taken by "All Countries"; so the position equals the
// country number.
std::vector<CString> CUnitsViewData::CountryItems() const
{
    std::vector<CString> out{"All Countries"};
    const int count = CurrentTexts ? CurrentTexts->countryCount : 0;
    for (int i = 1; i < count; ++i)
        out.push_back(FormatStr("%-2d %s", i, CurrentTexts->GetCountryName(i).GetString()));
    return out;
}

// The position equals the name index, which EditCombo relies on; position 0 means that the unit
// has no name of its own.
std::vector<CString> CUnitsViewData::NameItems() const
{
    std::vector<CString> out{"Default name"};
    for (size_t i = 1; i < game.unitNames.size(); ++i)
        out.push_back(FormatStr("[%03d]  %s", int(i), game.unitNames[i].GetString()));
    return out;
}

// The position equals the equipment code. Entry 0 stands for no code, and only its label depends
// on the combo.
std::vector<CString> CUnitsViewData::CodeItems(int id) const
{
    std::vector<CString> out{id == IDC_UV_EQUIPMENT   ? "0 -> Err"
                             : id == IDC_UV_TRANSPORT ? "0 -> None"
                                                      : "None"};
    EFile* eqp = CurrentEFile();
    if (eqp && eqp->HasEntries())
        for (int i = 1; i < eqp->count; ++i)
            out.push_back(eqp->GetEqpShortText(i));
    return out;
}

CString CUnitsViewData::StatusHint() const
{
    if (!filled)
        return "";
    CString s = "Double Click on unit to view its Equipment";
    if (stackCount > 0)
        s += "   ** Clear filter to remove STACK-VIEW";
    return s;
}

// Only equipment with Air equal to 0 qualifies, and then by class. Class 18, for example, passes
// only while SModeActive is set, whereas class 20 passes either way.
BOOL CUnitsViewData::CanSupplyOnZoc() const
{
    if (!HasUnit())
        return FALSE;
    const SEqp* e = game.units[currentUnit].CachedEqp(kEqpKindEquipment);
    if (!e || e->Air != 0)
        return FALSE;
    const int cls = e->Class;
    return cls == 6 || cls == 7 || cls == 8 || cls == 20 || (SModeActive && cls > 16);
}

BOOL CUnitsViewData::CanEdit() const
{
    return filled && HasUnit();
}

// The link is an optional callback, so the command is available only when one has been set.
BOOL CUnitsViewData::CanRunTurnPrestige() const
{
    return game.loaded && EditorLinks().turnPrestige ? TRUE : FALSE;
}

BOOL CUnitsViewData::RunTurnPrestige()
{
    if (!CanRunTurnPrestige())
        return FALSE;
    // Without a unit, or with a player byte outside the four slots, the command starts at player
    // index 0.
    const int player = HasUnit() && game.UnitAt(currentUnit).player < kPlayers ? game.UnitAt(currentUnit).player : 0;
    if (!EditorLinks().turnPrestige(player))
        return FALSE;
    // Called on the game directly, because this class's own SetModified does nothing until the
    // panel has been filled.
    game.FileZrv::SetModified(1);
    return TRUE;
}

void CUnitsViewData::SetModified()
{
    if (filled && game.loaded)
        game.FileZrv::SetModified(1);
}

// One bar for each full 100 points of experience and five at most: 250 gives 2 and 730 gives 5.
// The count can go down as well as up, unlike in FullStrength.
void CUnitsViewData::StoreExperienceBars(CUnit& u)
{
    const int bars = std::min(u.experience / 100, 5);
    if (u.bars != bars) {
        u.bars = uint8_t(bars);
        SetModified();
    }
}

// TRUE means the field now holds the number, including when it already did. FALSE covers every
// refusal; numberRefused is set only for text that is not a number in range, which tells it apart
// from a refused turn order.
BOOL CUnitsViewData::EditNumber(int id, const CString& text)
{
    numberRefused = FALSE;
    const SField* f = FindField(id);
    if (!f || !CanEdit())
        return FALSE;
    int low = 0, high = 0;
    FieldRange(*f, low, high);
    long v = 0;
    if (!ParseInt(text, v) || v < low || v > high) {
        numberRefused = TRUE;
        plat::NoteRefusal();
        plat::UiHost().MessageBox(FormatStr("Please enter an integer between %d and %d.", low, high), "Units",
                                  MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    CUnit& u = *Unit();
    const int stored = ReadField(u, *f);
    // The new value goes through a copy of the record and is read back, so old and new are
    // compared in the form the field stores. An equal value leaves the game unmodified.
    CUnit probe = u;
    WriteField(probe, *f, int(v));
    const int wanted = ReadField(probe, *f);
    if (wanted == stored)
        return TRUE;
    if (id == IDC_UV_REINFORCE) {
        const int reinf = wanted;
        // Zero in either turn skips this test. With disband turn 8, reinforce turn 7 passes, while
        // 8 asks first; a No leaves both turns as they were.
        if (u.disbandTurn > 0 && reinf > 0 && reinf >= u.disbandTurn) {
            if (YesNo("Reinforce turn should be lower than Disband turn\nWill you reset Disband turn now "
                      "?\n") != IDYES)
                return FALSE;
            u.disbandTurn = 0;
        }
    } else if (id == IDC_UV_DISBAND) {
        // The same rule seen from the other side, but here the edit is refused outright and the
        // reinforce turn is not reset.
        if (u.reinfTurn > 0 && wanted > 0 && u.reinfTurn >= wanted) {
            Tell("Disband turn should be higher than Reinforce turn");
            return FALSE;
        }
    }
    WriteField(u, *f, int(v));
    SetModified();
    // Has to come after the write, since the bars are worked out from the stored experience.
    if (id == IDC_UV_EXPERIENCE && autoBar)
        StoreExperienceBars(u);
    return TRUE;
}

void CUnitsViewData::EditCheck(int id, BOOL on)
{
    if (!CanEdit())
        return;
    CUnit& u = *Unit();
    for (const SCheck& c : kChecks) {
        if (c.id != id)
            continue;
        // The make-core flag can be changed only in a scenario; elsewhere the click has no effect
        // on the record.
        if (id == IDC_UV_MAKE_CORE && !game.IsScenario())
            return;
        uint16_t& w = Word(u, c.offset);
        const uint16_t before = w;
        uint16_t aBefore = u.flagsA;
        w = on ? uint16_t(w | c.bit) : uint16_t(w & ~c.bit);
        // Taking the flag away also drops kUnitA_FreeCore. That bit lies in another word, which is
        // why flagsA is compared separately below.
        if (id == IDC_UV_MAKE_CORE && !on)
            u.flagsA &= uint16_t(~kUnitA_FreeCore);
        if (w != before || u.flagsA != aBefore)
            SetModified();
        return;
    }
}

// Each player's own country and allies are tested before the next player's, so the lowest player
// index wins when a country appears more than once. -1 means no player has it.
int CUnitsViewData::FindPlayerOfCountry(int country) const
{
    // Country 0 is an empty slot, not a country: it names no player.
    if (country <= 0)
        return -1;
    for (int p = 0; p < kPlayers; ++p) {
        const SPlayer& pl = game.player[p];
        if (pl.country == country)
            return p;
        for (uint8_t a : pl.allies)
            if (a == country)
                return p;
    }
    return -1;
}

// Brings the name, appearance, refill and cached equipment in step with a changed equipment code.
// The new code must already be stored; callers set the ammunition afterwards.
void CUnitsViewData::RefitUnit(int index)
{
    if (!game.IsValidIndex(index))
        return;
    CUnit& u = game.units[index];
    u.CheckName(TRUE);
    u.UpdateAppearance();
    game.RefillUnit(index);
    u.CacheEqp();
}

// Sets movement and fuel after a transport change, but not while the unit has a carrier. Movement
// comes from the transport if there is one. Fuel comes from the unit's own equipment unless that
// has none: own Fuel 0 with a transport of MovRange 8 and Fuel 50 gives 8 and 50, while own Fuel
// 30 gives 8 and 30.
void CUnitsViewData::ApplyTransportSupplies(int index)
{
    if (!game.IsValidIndex(index))
        return;
    CUnit& u = game.units[index];
    u.CacheEqp();
    u.UpdateAppearance();
    EFile* eqp = CurrentEFile();
    if (u.carrierCode == 0 && eqp && eqp->HasEntries()) {
        const SEqp* e = eqp->GetEqpAt(u.eqpCode);
        // Code 0 means no transport, and a code beyond the table must not be looked up.
        const BOOL valid = u.transportCode > 0 && u.transportCode < eqp->count;
        const SEqp* t = valid ? eqp->GetEqpAt(u.transportCode) : nullptr;
        u.movesLeft = t ? t->MovRange : (e ? e->MovRange : u.movesLeft);
        if (e)
            u.fuel = (t && e->Fuel == 0) ? t->Fuel : e->Fuel;
    }
    u.CacheEqp();
}

// For each combo the position is the value to store, which ties this method to the order of the
// item lists. A negative position means nothing is chosen.
void CUnitsViewData::EditCombo(int id, int position)
{
    if (!CanEdit() || position < 0)
        return;
    CUnit& u = *Unit();
    EFile* eqp = CurrentEFile();
    switch (id) {
    case IDC_UV_PLAYER:
        if (position >= kPlayers || position == u.player)
            return;
        u.player = uint8_t(position);
        // The side is stored in the unit too, so it has to be changed together with the player.
        u.side = uint8_t(game.GetPlayerSide(position));
        SetModified();
        game.Renumber();
        FillList(FALSE);
        return;
    case IDC_UV_COUNTRY: {
        if (position > 255 || position == u.country)
            return;
        u.country = uint8_t(position);
        SetModified();
        const int p = FindPlayerOfCountry(position);
        // The country is already stored at this point, so a No keeps the new country with the old
        // player.
        if (p >= 0 && p != u.player) {
            const CString side = CurrentTexts ? CurrentTexts->GetSideName(game.player[p].side, 6) : CString();
            if (YesNo(FormatStr("Do you want to set unit as P%d (%s) ?\n", p + 1, side.GetString())) ==
                IDYES) {
                u.player = uint8_t(p);
                u.side = uint8_t(game.GetPlayerSide(p));
                game.Renumber();
            }
        }
        return;
    }
    case IDC_UV_DEPLOY: {
        if (position > kDeployKilled || game.unitCount == 0)
            return;
        if (u.deploy != position) {
            SetDeployWithRiders(game, u, uint8_t(position));
            if (position <= kDeployDeployed)
                u.flagsB |= kUnitB_Valid;
            // Only reinforce turns 1 to 127 are cleared; values from 128 up are kept.
            if (position == kDeployRemoveIfCampaign && u.reinfTurn > 0 && u.reinfTurn < 128)
                u.reinfTurn = 0;
            SetModified();
        }
        // The question also comes when the same state is picked again. Yes only raises
        // theDeployRequest; the position in the record is not changed here.
        if ((position == kDeployRemoveIfCampaign || position == kDeployDeployed) && u.x > 0 && u.y > 0) {
            if (YesNo(FormatStr(
                    "Press YES to switch to Map View and deploy this unit on map\nPress NO  to keep "
                    "current unit position (%d,%d)\n",
                    int(u.x), int(u.y))) == IDYES)
                theDeployRequest = TRUE;
        }
        return;
    }
    case IDC_UV_EQUIPMENT:
        if (!eqp || position >= eqp->count || position == u.eqpCode)
            return;
        u.eqpCode = uint16_t(position);
        u.CacheEqp();
        RefitUnit(currentUnit);
        // Set after RefitUnit, so the full load of the new equipment is the value that remains.
        if (const SEqp* e = eqp->GetEqpAt(position))
            u.ammo = FullUnitAmmo(*e);
        SetModified();
        if (!eqp->IsEqpOfCountry(position, u.country) && !(theSettings.Options2 & kOpt2SkipOKs))
            Tell("Remember to check if unit's country and side is OK after changing");
        if (sortMode == 5)
            FillList(FALSE);
        else
            RefreshCurrentLine();
        return;
    case IDC_UV_TRANSPORT:
        if (!eqp || position >= eqp->count || position == u.transportCode)
            return;
        u.transportCode = uint16_t(position);
        ApplyTransportSupplies(currentUnit);
        SetModified();
        return;
    case IDC_UV_CARRIER: {
        if (!eqp || position >= eqp->count)
            return;
        // Choosing a carrier here sets movement and fuel from it even when it is the same one.
        u.carrierCode = uint16_t(position);
        // Position 0 takes the unit off its carrier, so movement and fuel come from its own
        // equipment again.
        const SEqp* e = eqp->GetEqpAt(position ? position : u.eqpCode);
        if (e) {
            u.movesLeft = e->MovRange;
            u.fuel = e->Fuel;
        }
        u.UpdateAppearance();
        u.CacheEqp();
        SetModified();
        return;
    }
    case IDC_UV_AIR_MISSION:
        if (position > 255 || game.unitCount == 0 || u.airMission == position)
            return;
        u.airMission = uint8_t(position);
        SetModified();
        return;
    case IDC_UV_NAME_COMBO: {
        if (position == 0) {
            ClearName();
            return;
        }
        if (position >= int(game.unitNames.size()))
            return;
        // Both parts are needed: a unit can hold this index without having a custom name, and then
        // the name still has to be set.
        if (u.HasCustomName() && u.nameIndex == position)
            return;
        u.SetNameIndex(position);
        name = FormatStr("[%03d]  %s", position, game.unitNames[position].GetString());
        SetModified();
        RefreshCurrentLine();
        return;
    }
    default: return;
    }
}

// Copies the code of the chosen source into the record. If that code is 0, as with a unit that has
// no transport, the appearance becomes 0 as well.
void CUnitsViewData::EditAppearance(int radio)
{
    if (!CanEdit())
        return;
    CUnit& u = *Unit();
    const int code = radio == 2 ? u.carrierCode : radio == 1 ? u.transportCode : u.eqpCode;
    if (u.appearanceCode == code)
        return;
    u.appearanceCode = uint16_t(code);
    u.CacheEqp();
    SetModified();
}

// Adds one point up to base strength plus bars, and not beyond 20: with base 10 and 2 bars it
// stops at 12.
void CUnitsViewData::IncreaseStrength()
{
    if (!CanEdit())
        return;
    CUnit& u = *Unit();
    if (u.strength < u.baseStrength + u.bars && u.strength < 20) {
        ++u.strength;
        SetModified();
    }
}

void CUnitsViewData::IncreaseExperienceBars()
{
    if (CanEdit())
        StoreExperienceBars(*Unit());
}

// Raises bars and strength but never lowers them. The bars come first because the target includes
// them: experience 320 and base 10 give 3 bars and strength 13. The strength set here does not
// exceed 15.
void CUnitsViewData::FullStrength()
{
    if (!CanEdit())
        return;
    CUnit& u = *Unit();
    const int bars = std::min(u.experience / 100, 5);
    if (u.bars < bars) {
        u.bars = uint8_t(bars);
        SetModified();
    }
    const int target = u.bars + u.baseStrength;
    if (u.strength < target && u.strength < 16) {
        u.strength = uint8_t(std::min(target, 15));
        SetModified();
    }
}

void CUnitsViewData::ClearName()
{
    if (!CanEdit())
        return;
    CUnit& u = *Unit();
    // Remembered so that clearing a unit that has no name does not mark the game as modified.
    const uint16_t a = u.flagsA, n = u.nameIndex;
    u.ClearName();
    name = "Default name";
    if (u.flagsA != a || u.nameIndex != n)
        SetModified();
    RefreshCurrentLine();
}

// Plain text becomes a new name for this unit. Text with an index, such as "[012]  Alpha", asks
// first: Yes rewrites entry 12 of the name table, No adds "Alpha" as a new name. Text that equals
// the shown name apart from case counts as no edit.
void CUnitsViewData::EditNameText(const CString& text)
{
    if (!CanEdit() || text.CompareNoCase(name.GetString()) == 0)
        return;
    if (text.CompareNoCase("Default name") == 0) {
        ClearName();
        return;
    }
    CUnit& u = *Unit();
    CString newName = text;
    int start = 0;
    const int index = UnitNameIndexOf(text, start);
    if (index >= 0) {
        newName = text.Mid(start);
        if (YesNo(FormatStr(
                " Press Ok to change current name#%d (edit it)\n Press NO if you want to add a new name ",
                index)) == IDYES) {
            // Entry 0 stands for the default name and cannot be edited, and an index past the
            // table names nothing.
            if (index < 1 || index >= int(game.unitNames.size()))
                return;
            // The table is shared, so every unit with this index gets the new text, though only
            // the current line is refreshed here.
            game.unitNames[index] = newName;
            SetModified();
            name = FormatStr("[%03d]  %s", index, newName.GetString());
            RefreshCurrentLine();
            return;
        }
    }
    const int added = game.AddUnitName(newName, &u);
    // Zero or less is taken as failure, and the shown name stays as it was.
    if (added <= 0)
        return;
    name = FormatStr("[%03d]  %s", added, game.NameEntry(added).GetString());
    SetModified();
    RefreshCurrentLine();
}

// Keeps the facing within 0 to 15. Passing one end lands on the other end exactly, whatever the
// step: 15 plus 1 gives 0, and so does 14 plus 3.
void CUnitsViewData::SpinFace(int step)
{
    if (!CanEdit())
        return;
    CUnit& u = *Unit();
    int f = u.face + step;
    if (f < 0)
        f = 15;
    if (f > 15)
        f = 0;
    if (f != u.face) {
        u.face = uint8_t(f);
        SetModified();
    }
}

// Lets the user pick a code through the linked dialog: kind 0 is the equipment, 1 the transport
// and any other the carrier. The same code, a negative one or one past the table changes nothing.
void CUnitsViewData::PickCode(int kind, wxWindow* anchor)
{
    const auto& ask = EditorLinks().askUnitEquipment;
    EFile* eqp = CurrentEFile();
    if (!ask || !CanEdit() || !eqp || !eqp->HasEntries())
        return;
    CUnit& u = *Unit();
    const int old = kind == 0 ? u.eqpCode : kind == 1 ? u.transportCode : u.carrierCode;
    const int code = ask(old, &u, kind, anchor);
    if (code == old || code < 0 || code >= eqp->count)
        return;
    if (kind == 0) {
        u.eqpCode = uint16_t(code);
        u.CacheEqp();
        RefitUnit(currentUnit);
        if (const SEqp* e = eqp->GetEqpAt(code))
            u.ammo = FullUnitAmmo(*e);
        // Modes 5 and 6 sort by equipment code and class, which have just changed, so the line may
        // have to move; in other modes rewriting it in place will do.
        if (sortMode == 5 || sortMode == 6)
            FillList(FALSE);
        else
            RefreshCurrentLine();
        SetModified();
        if (!eqp->IsEqpOfCountry(code, u.country) && !(theSettings.Options2 & kOpt2SkipOKs))
            Tell("Remember to check if unit's country and side is OK after changing");
    } else if (kind == 1) {
        u.transportCode = uint16_t(code);
        ApplyTransportSupplies(currentUnit);
        SetModified();
        RefreshCurrentLine();
    } else {
        // Embarking changes the movement only; the fuel stays.
        u.carrierCode = uint16_t(code);
        // Code 0 means no carrier, so the movement comes from the unit's own equipment.
        if (const SEqp* e = eqp->GetEqpAt(code ? code : u.eqpCode))
            u.movesLeft = e->MovRange;
        u.UpdateAppearance();
        u.CacheEqp();
        SetModified();
        RefreshCurrentLine();
    }
}

// 254 and 255 are markers rather than costs and are shown as words. Other costs are padded to
// three characters, so 7 takes the same width as 100.
CString MoveCostText(int cost)
{
    if (cost == 254)
        return "Stop mov";
    if (cost == 255)
        return "No enter";
    return FormatStr("%3d", cost);
}

// Builds one row for each terrain type and, within it, one cost for each ground condition, all for
// a single movement method. A method out of range gives no rows, which also keeps it from indexing
// past the cost table.
std::vector<SMoveCostRow> MoveCostRows(int method)
{
    std::vector<SMoveCostRow> rows;
    if (method < 0 || method >= kMoveMethods)
        return rows;
    for (int t = 0; t < kTerrainTypes; ++t) {
        SMoveCostRow r;
        r.terrain = TerrainTypeNames[t];
        for (int g = 0; g < kGroundConditions; ++g)
            r.cost[g] = MoveCostText(theSettings.MoveCost[t][method][g]);
        rows.push_back(r);
    }
    return rows;
}
