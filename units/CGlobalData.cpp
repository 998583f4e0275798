/*
 * Filters the units of a game, lists the ones that match as lines of text, and applies one set of
 * edits to those matches. Open rebuilds the objective hexes and the matches. Several builders of
 * picker lists also fill a parallel vector of codes or unit indexes, so a selected index has
 * meaning only against the list built last. MakeChanges has the typed conditions and numbers
 * checked before it touches a unit, runs ChangeUnit over the matches, and then rebuilds the
 * equipment filter and the match list. The edits go straight into the referenced game.
 */
#include "units/CGlobalData.h"

#include "app/EditorLinks.h"
#include "core/CRandom.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/CarrierHangars.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SGameData.h"
#include "data/UnitSelection.h"
#include "data/UnitLinks.h"
#include "platform/base/NumberText.h"
#include "units/UnitPageLists.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Largest values of the one-byte and two-byte unit fields. Results are fitted to them before the
// narrowing casts, which would otherwise wrap: 300 cast to a byte would be stored as 44.
constexpr int kByteMax = 255;
constexpr int kWordMax = 65535;
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A result is kept within its field: never below 0, never past the field's largest value.
int Fit(int value, int max)
{
    return std::clamp(value, 0, max);
}

// Evaluates the text against the field's present value, so an operator works relative to each
// unit, and then fits the result. With 250 in a byte field, "+10" gives 260, which is stored as
// 255.
int Expr(const CString& text, int value, int max)
{
    return Fit(ApplyValueExpr(text, value), max);
}

// Accepts the bounds in either order, so 80 and 20 draw between 20 and 80.
int Random(int a, int b, int max)
{
    return Fit(a <= b ? RandomBetween(a, b) : RandomBetween(b, a), max);
}

// TRUE only when the condition is switched on and the value does not meet it; a condition that is
// off never blocks its step.
BOOL CondFails(int on, const CString& cond, int value)
{
    return on && !TestValueCond(cond, value);
}

// A text the expression reader takes as a plain new value (not +n, -n, *n, %n, /n or #a,b).
BOOL IsPlainNumber(const CString& text)
{
    // Only the first character decides. "12" is a plain value, while "-5" means subtract 5 and so
    // is not treated as a negative number.
    return !text.IsEmpty() && !std::strchr("+-*%/#", text.GetString()[0]);
}

// Folds "no e-file" and "e-file without entries" into one null result, so callers need a single
// test.
EFile* Eqp()
{
    EFile* e = CurrentEFile();
    return e && e->HasEntries() ? e : nullptr;
}

// Without a usable e-file this hands out a shared default entry, so callers can read its fields
// without a null test.
const SEqp& EntryOf(int code)
{
    static const SEqp none;
    EFile* e = Eqp();
    return e ? *e->GetEqpAt(code) : none;
}

// Receives what the shared list fillers add. Text and data value stay at the same index, so the
// lines can be shown and the data looked up from the selected position.
class CItems final : public IItemList {
public:
    std::vector<CString> lines;
    std::vector<int> data;
    void ResetContent() override
    {
        lines.clear();
        data.clear();
    }
    void AddItem(const CString& line, int d) override
    {
        lines.push_back(line);
        data.push_back(d);
    }
};

} // namespace

// The game is held by reference and must outlive this object.
CGlobalData::CGlobalData(FileGAM& g) : game(g)
{
}

std::vector<CString> CGlobalData::PlayerFilterItems()
{
    // Item n stands for the stored player n - 1; item 0 filters nothing.
    return {"All Players", "Player  1", "Player  2", "Player  3", "Player  4"};
}

// Serves both as filter and as edit list. Users of the selected index subtract one, so item 1
// stands for country value 0 and country 1 sits at item 2. With a count of 30, the last country is
// item 30 and "No Country" is item 31, value 30.
std::vector<CString> CGlobalData::CountryItems(BOOL change)
{
    std::vector<CString> out;
    out.push_back(change ? "No change" : "No Filter");
    out.push_back("All Countries");
    // Capped at kCountrySlots whatever count was loaded. Without texts it is 0, which leaves only
    // the fixed items.
    const int count = CurrentTexts ? std::min(CurrentTexts->countryCount, kCountrySlots) : 0;
    for (int c = 1; c < count; ++c)
        out.push_back(FormatStr("%-2d %s", c, CurrentTexts->countries[c]));
    out.push_back("No Country");
    return out;
}

std::vector<CString> CGlobalData::ClassItems()
{
    std::vector<CString> out{"No Filter"};
    // Class numbers start at 1, so each lands at its own index and the filter compares it without
    // an offset. Without texts the number stands alone.
    for (int c = 1; c <= 23; ++c)
        out.push_back(FormatStr("%-2d %s", c, CurrentTexts ? CurrentTexts->unitClasses[c] : ""));
    return out;
}

// Only stores the values; Open must follow so that the matches are rebuilt from them and the
// preset unit is looked up. A deploy index outside the list, such as -1 or 5, becomes 0, no
// filter.
void CGlobalData::TakePreset(const SGlobalPreset& preset)
{
    scope = preset.scope;
    filterPlayer = preset.player;
    presetUnit = preset.unit;
    filterCountry = preset.country;
    filterClass = preset.unitClass;
    const int deployItems = static_cast<int>(DeployItems().size());
    filterDeploy = preset.deploy >= 0 && preset.deploy < deployItems ? preset.deploy : 0;
    nameFilter = preset.name;
}

std::vector<CString> CGlobalData::DeployItems()
{
    // Items 1 to 3 stand at the deploy state Matches compares them with, so their order must not
    // change. Item 4 is no state of its own but accepts states 1 and 2.
    return {"No Filter", "Reinforces", "Deployed", "On HQ - undeployed", "Deployed & Reinforces"};
}

std::vector<CString> CGlobalData::MoveItems()
{
    // Movement methods count from 0, so method 0 is item 1 and Matches subtracts one.
    std::vector<CString> out{"No Filter"};
    for (int m = 0; m < kMoveMethodNameCount; ++m)
        out.push_back(FormatStr("%-2d %s", m, MoveMethodNames[m]));
    return out;
}

std::vector<CString> CGlobalData::StanceItems()
{
    // Apart from "Keep", ChangeUnit stores the index less one: "Defensive", item 2, is written as
    // stance 1.
    return {"Keep", "None", "Defensive", "Aggresive"};
}

std::vector<CString> CGlobalData::FollowItems()
{
    // Item 1 clears the follow flag in ChangeUnit, item 2 sets it.
    return {"Keep", "No", "Inherit"};
}

// Item p + 1 stands for player p, the offset ChangeUnit takes off again. A side at or past
// kSideCount shows as "Not set" instead of indexing past the names.
std::vector<CString> CGlobalData::SetPlayerItems() const
{
    std::vector<CString> out{"No change"};
    for (int p = 0; p < kPlayers; ++p) {
        const SPlayer& pl = game.player[p];
        CString side = "Not set";
        if (pl.country > 0 && CurrentTexts && pl.side < kSideCount)
            side = CString(CurrentTexts->sides[pl.side]);
        out.push_back(FormatStr("Player %d  [%s]", p + 1, side.GetString()));
    }
    return out;
}

// Lists each distinct description once, in the order the units first show it, and puts a code at
// the same index of eqpFilterCodes. It depends on the units' present codes, so it has to run again
// after they change.
std::vector<CString> CGlobalData::EqpFilterItems()
{
    std::vector<CString> out{"All Units (no filter)"};
    eqpFilterCodes.assign(1, 0);
    std::set<std::string> seen;
    for (int u = 1; u <= game.unitCount; ++u) {
        const int code = game.units[u].eqpCode;
        const CString text = EntryOf(code).GetDescription();
        if (!seen.insert(text.GetString()).second)
            continue;
        out.push_back(text);
        eqpFilterCodes.push_back(code);
    }
    return out;
}

std::vector<CString> CGlobalData::CodeItems() const
{
    std::vector<CString> out{"No change"};
    EFile* e = Eqp();
    // Starting at code 1 makes the list index equal to the equipment code, so setCode needs no
    // parallel vector.
    for (int code = 1; e && code < e->count; ++code)
        out.push_back(e->GetEqpShortText(code));
    return out;
}

std::vector<CString> CGlobalData::TransportItems()
{
    std::vector<CString> out{"No change", "0 -> None"};
    // The two leading zeros keep the codes in step with "No change" and "None". ChangeUnit tests
    // the index before the code, so index 0 leaves the unit alone while index 1 stores code 0.
    transportCodes = {0, 0};
    EFile* e = Eqp();
    for (int code = 1; e && code < e->count; ++code)
        if (e->GetEqpAt(code)->Class == 7) {
            out.push_back(e->GetEqpShortText(code));
            transportCodes.push_back(code);
        }
    return out;
}

std::vector<CString> CGlobalData::AppearanceItems()
{
    std::vector<CString> out{"No change", "None"};
    // Paired in the same way as transportCodes. The codes listed here are stored by ChangeUnit
    // both as carrier and as appearance.
    appearanceCodes = {0, 0};
    EFile* e = Eqp();
    for (int code = 1; e && code < e->count; ++code) {
        const int c = e->GetEqpAt(code)->Class;
        if (c == 14 || c == 20) {
            out.push_back(e->GetEqpShortText(code));
            appearanceCodes.push_back(code);
        }
    }
    return out;
}

// Keeps the data values so that ChangeUnit can turn the selected line into a unit index.
std::vector<CString> CGlobalData::ObjectiveUnitItems()
{
    CItems items;
    FillObjectiveUnitList(game, items, 0);
    objUnitData = items.data;
    return items.lines;
}

// A preset has to be taken before this call, since its filters decide the matches and its unit
// decides the starting line.
void CGlobalData::Open()
{
    changed = FALSE;
    CItems hexes;
    FillObjectiveHexList(game, hexes, TRUE);
    objHexItems = hexes.lines;
    objHex = objUnit = stance = follow = 0;
    RefreshMatches();
    // The preview and the pickers start on the unit the caller was looking at.
    for (size_t i = 0; presetUnit > 0 && i < matches.size(); ++i)
        if (matches[i].unit == presetUnit) {
            // If the filter drops the preset unit, matchPos stays as RefreshMatches left it: 0, or
            // -1 for an empty list.
            matchPos = int(i);
            break;
        }
}

CString CGlobalData::Caption() const
{
    const int month = game.startMonth;
    // A month outside 1 to 12 gives an empty name instead of reading past the table.
    const char* name = month >= 1 && month <= 12 ? kMonths[month - 1] : "";
    return FormatStr("Global Editing * Scenario date is: %s %d, %d", name, int(game.startDay),
                     StartCalendarYear(game.startYear));
}

// The text is a snapshot of the unit, so the matches must be rebuilt for an edit to show. The
// player is stored from 0 but shown from 1.
CString CGlobalData::LineOf(int unit) const
{
    const CUnit& u = game.units[unit];
    const CString side = CurrentTexts ? CurrentTexts->GetSideName(u.side, 6) : CString();
    CString name, eqpName, cls;
    u.GetName(name, TRUE);
    if (u.HasCustomName())
        eqpName = CString(EntryOf(u.eqpCode).Denomination);
    u.GetClassAbbrev(cls, kEqpKindEquipment);
    const CString country = CurrentTexts ? CurrentTexts->GetCountryName(u.country) : CString();
    return FormatStr("P%d:%02d %s %s %s * E:%d %s - %s %s", u.player + 1, int(u.playerNumber),
                     side.GetString(), u.leader ? "+L " : "--  ", name.GetString(), int(u.eqpCode),
                     eqpName.GetString(), cls.GetString(), country.GetString());
}

// The filters add up: the first one that fails rejects the unit, and an index of 0 lets it pass.
// Player, country and movement indexes are one above the stored value; the class index is the
// value itself.
BOOL CGlobalData::Matches(int unit) const
{
    const CUnit& u = game.units[unit];
    const SEqp& e = EntryOf(u.eqpCode);
    if (filterPlayer && u.player != filterPlayer - 1)
        return FALSE;
    if (filterCountry && u.country != filterCountry - 1)
        return FALSE;
    if (filterClass && game.GetUnitClass(unit, kEqpKindEquipment) != filterClass)
        return FALSE;
    if (coreOnly && !u.IsCore())
        return FALSE;
    if (filterEqp > 0 && filterEqp < int(eqpFilterCodes.size()) && u.eqpCode != eqpFilterCodes[filterEqp])
        return FALSE;
    if (filterMove && e.MovMethod != filterMove - 1)
        return FALSE;
    // Tests the range of the equipment entry, not the moves the unit has left.
    if (!TestValueCond(moveCond, e.MovRange))
        return FALSE;
    // 4, "Deployed & Reinforces" (the units view's fifth filter): units on the map and those
    // still to come.
    if (filterDeploy == 4) {
        if (u.GetDeployState() != 1 && u.GetDeployState() != 2)
            return FALSE;
    } else if (filterDeploy && u.GetDeployState() != filterDeploy) {
        return FALSE;
    }
    // The turn condition counts only under the "Reinforces" filter; with other deploy choices its
    // text has no effect.
    if (filterDeploy == 1 && !TestValueCond(reinfCond, u.reinfTurn))
        return FALSE;
    if (!nameFilter.IsEmpty()) {
        CString name;
        u.GetName(name, TRUE);
        // Both sides are raised to upper case, so the search ignores case and finds any part of
        // the name: "art" matches "3rd Artillery".
        name.MakeUpper();
        CString wanted = nameFilter;
        wanted.MakeUpper();
        if (name.Find(wanted.GetString()) < 0)
            return FALSE;
    }
    return TRUE;
}

// A scope above 0 is the number of units selected elsewhere, kept in theUnitSelection from slot 1
// on; otherwise units 1 to unitCount are tried. Selected indexes that are not valid in this game
// are dropped. The position returns to the first match, or to -1 when there is none.
void CGlobalData::RefreshMatches()
{
    matches.clear();
    std::vector<int> units;
    if (scope > 0) {
        for (int i = 1; i <= scope && i < kUnitSelectionSize; ++i)
            if (game.IsValidIndex(theUnitSelection[i]))
                units.push_back(theUnitSelection[i]);
    } else {
        for (int u = 1; u <= game.unitCount; ++u)
            units.push_back(u);
    }
    for (int u : units)
        if (Matches(u))
            matches.push_back({u, LineOf(u)});
    matchPos = matches.empty() ? -1 : 0;
}

CString CGlobalData::MatchCountText() const
{
    return FormatStr("%d / %d units match filter", int(matches.size()), int(game.unitCount));
}

CString CGlobalData::ScopeText() const
{
    if (scope > 0)
        return FormatStr("  Filters will apply only to %d / %d units selected from Units/Map View", scope,
                         int(game.unitCount));
    return FormatStr("  Filters will apply to all %d units. No units selected from Units/Map View",
                     int(game.unitCount));
}

void CGlobalData::ClearFilter()
{
    filterPlayer = filterCountry = filterClass = filterEqp = filterDeploy = filterMove = 0;
    coreOnly = 0;
    moveCond.Empty();
    RefreshMatches();
}

// Takes the coordinates from the list text itself: three characters of column, one separator,
// three of row, so a line starting with 012, a separator and 034 gives 12 and 34. Positions 0 and
// 1 are choices without a hex and return FALSE, with column and row left as they were.
BOOL CGlobalData::ObjectiveHexOf(int pos, int& column, int& row) const
{
    if (pos < 2 || pos >= int(objHexItems.size()))
        return FALSE;
    const std::string text = objHexItems[pos].GetString();
    // A shorter text cannot hold both numbers, and substr throws when its start lies past the end.
    if (text.size() < 7)
        return FALSE;
    column = std::atoi(text.substr(0, 3).c_str());
    row = std::atoi(text.substr(4, 3).c_str());
    return TRUE;
}

// Selects the hex if it is listed, otherwise appends and selects it. Only the leading part is
// compared, since a listed line may carry more than the coordinate text. An empty text leaves the
// selection as it was.
void CGlobalData::ObjectiveHexTyped(int column, int row)
{
    const CString text = ObjectiveHexText(game, row, column);
    if (text.IsEmpty())
        return;
    for (size_t i = 1; i < objHexItems.size(); ++i)
        if (std::strncmp(objHexItems[i].GetString(), text.GetString(), text.GetLength()) == 0) {
            objHex = int(i);
            return;
        }
    objHexItems.push_back(text);
    objHex = int(objHexItems.size()) - 1;
}

// Kind 0 picks the equipment, 1 the transport, any other the appearance. The selected index is
// first turned into a code, because the picker works with codes; an answer equal to that code
// changes nothing. It needs a current match, whose unit is handed to the picker.
void CGlobalData::Pick(int kind)
{
    const auto& ask = EditorLinks().askUnitEquipment;
    if (!ask || matchPos < 0 || matchPos >= int(matches.size()))
        return;
    CUnit* unit = &game.units[matches[matchPos].unit];
    std::vector<int>& codes = kind == 1 ? transportCodes : appearanceCodes;
    int& sel = kind == 1 ? setTransport : setAppearance;
    const int start = kind == 0 ? setCode : (sel >= 0 && sel < int(codes.size()) ? codes[sel] : 0);
    const int answer = ask(start, unit, kind, nullptr);
    if (answer == start)
        return;
    EFile* e = Eqp();
    if (kind == 0) {
        if (e && answer > 0 && answer < e->count)
            setCode = answer;
        return;
    }
    // Both code lists start with two zeros, so searching from 1 makes the answer 0 select "None"
    // rather than "No change". A code not yet present is appended to the vector so that the
    // selection still leads to it.
    for (size_t i = 1; i < codes.size(); ++i)
        if (codes[i] == answer) {
            sel = int(i);
            return;
        }
    codes.push_back(answer);
    sel = int(codes.size()) - 1;
}

// Returns the first malformed condition in table order, or null. Conditions that are switched off
// are passed over, so text left behind in them does not block a run.
const CString* CGlobalData::BadCondition() const
{
    const struct {
        BOOL used;
        const CString* text;
    } conds[] = {{TRUE, &moveCond},
                 {ReinfCondEnabled(), &reinfCond},
                 {reinfCondOn, &reinfCondText},
                 {entrenchCondOn, &entrenchCondText},
                 {baseCondOn, &baseCondText},
                 {curCondOn, &curCondText},
                 {barsCondOn, &barsCondText},
                 {expCondOn, &expCondText}};
    for (const auto& c : conds)
        if (c.used && !IsValueCond(*c.text))
            return c.text;
    return nullptr;
}

CString CGlobalData::ConditionRefusal()
{
    return ValueCondRefusal();
}

// Runs before any unit is touched, so a refusal leaves the whole game unchanged.
BOOL CGlobalData::CheckValues() const
{
    // A condition the reader would take as another ("abc" as = 0, "1o" as = 1) changes nothing.
    if (BadCondition()) {
        plat::NoteRefusal();
        MsgErrorStr(ConditionRefusal());
        return FALSE;
    }
    const struct {
        const CString* text;
        int max;
    } typed[] = {{&reinf, kByteMax},    {&entrench, kByteMax}, {&fuel, kByteMax},      {&facing, kByteMax},
                 {&ammo, kByteMax},     {&bars, kByteMax},     {&randPlus, kByteMax},  {&hold, kByteMax},
                 {&freeDist, kWordMax}, {&expValue, kWordMax}, {&baseValue, kByteMax}, {&curValue, kByteMax}};
    for (const auto& t : typed) {
        // Text that is neither a number nor an expression is refused, never read as 0.
        if (!t.text->IsEmpty() && !IsValueExpr(*t.text)) {
            MsgError("Please enter an integer between 0 and %d.", t.max);
            return FALSE;
        }
        // Only plain numbers can be judged by range here. "300" is refused for a byte field, but
        // "+300" passes, since its result depends on each unit and is fitted when applied.
        if (IsPlainNumber(*t.text)) {
            const int v = ReadDecimal(t.text->GetString());
            if (v < 0 || v > t.max) {
                MsgError("Please enter an integer between 0 and %d.", t.max);
                return FALSE;
            }
        }
    }
    const struct {
        int value;
        int max;
    } bounds[] = {{expLow, kWordMax},   {expHigh, kWordMax}, {baseLow, kByteMax},
                  {baseHigh, kByteMax}, {curLow, kByteMax},  {curHigh, kByteMax}};
    // The random bounds are checked whichever mode is chosen, so a value out of range blocks the
    // run even when random is off.
    for (const auto& b : bounds)
        if (b.value < 0 || b.value > b.max) {
            MsgError("Please enter an integer between 0 and %d.", b.max);
            return FALSE;
        }
    return TRUE;
}

// Runs the steps in a fixed order, each seeing what the earlier ones wrote; where two write the
// same field the later one wins, so a new equipment code refills the ammo set in step 13. Returns
// the number of steps applied, or 0 when they left the unit and the name table as they were. The
// index must be valid.
int CGlobalData::ChangeUnit(int index, std::vector<int>& renamedEntries)
{
    CUnit& u = game.units[index];
    // Only a real change counts: a step that sets what the unit already holds leaves it as it was.
    uint8_t before[offsetof(CUnit, mapMark)];
    // Only the bytes ahead of mapMark are compared, so mapMark and the members after it cannot
    // make a unit count as changed.
    std::memcpy(before, &u, sizeof before);
    bool renamed = false;
    int changes = 0;
    // 1. Objective unit: never the unit itself.
    if (objUnit > 0 && objUnit < int(objUnitData.size())) {
        const int target = objUnitData[objUnit];
        if (target != index && game.IsValidIndex(target)) {
            // The link stores the target's unitNumber, not its index in game.units.
            u.aiFollowUnit = game.units[target].unitNumber;
            ++changes;
        }
    }
    // 2. Objective hex.
    int column = 0, row = 0;
    if (objHex == 1) {
        u.aiObjective = 0;
        ++changes;
    } else if (ObjectiveHexOf(objHex, column, row) && row * 65536 + column > 0) {
        // The row goes in the high 16 bits and the column in the low ones: row 3, column 5 gives
        // 196613. Zero is what the clearing choice stores, so a hex that packs to 0 is not
        // accepted.
        u.aiObjective = row * 65536 + column;
        ++changes;
    }
    // 3.-5. Stance, follow, free distance.
    if (stance > 0) {
        u.aiStance = uint8_t(stance - 1);
        ++changes;
    }
    if (follow == 1) {
        u.aiFlags &= uint16_t(~kUnitAI_FollowPosition);
        ++changes;
    } else if (follow == 2) {
        u.aiFlags |= kUnitAI_FollowPosition;
        ++changes;
    }
    if (!freeDist.IsEmpty()) {
        u.aiReleaseDist = uint16_t(Expr(freeDist, u.aiReleaseDist, kWordMax));
        ++changes;
    }
    // 6. Experience.
    if (!CondFails(expCondOn, expCondText, u.experience)) {
        BOOL set = FALSE;
        if (expMode == kGlobalSet && !expValue.IsEmpty()) {
            u.experience = uint16_t(Expr(expValue, u.experience, kWordMax));
            set = TRUE;
        } else if (expMode == kGlobalByBars) {
            // Draws within the hundred of the present bars: 3 bars give a value between 300 and
            // 399. The bars would come out the same again, so the step leaves set at FALSE.
            u.experience = uint16_t(Fit(RandomBetween(u.bars * 100, u.bars * 100 + 99), kWordMax));
            ++changes;
        } else if (expMode == kGlobalRandom) {
            u.experience = uint16_t(Random(expLow, expHigh, kWordMax));
            set = TRUE;
        }
        if (set) {
            ++changes;
            if (expBarsToo) {
                // Whole hundreds count, so 350 gives 3. The condition on bars below then tests
                // this new value.
                u.bars = uint8_t(Fit(u.experience / 100, kByteMax));
                ++changes;
            }
        }
    }
    // 7.-8. Bars, Rand+.
    if (!bars.IsEmpty() && !CondFails(barsCondOn, barsCondText, u.bars)) {
        u.bars = uint8_t(Expr(bars, u.bars, kByteMax));
        ++changes;
    }
    if (!randPlus.IsEmpty()) {
        u.randBonus = uint8_t(Expr(randPlus, u.randBonus, kByteMax));
        ++changes;
    }
    // 9.-10. Strengths.
    if (!CondFails(baseCondOn, baseCondText, u.baseStrength)) {
        if (baseMode == kGlobalSet && !baseValue.IsEmpty()) {
            u.baseStrength = uint8_t(Expr(baseValue, u.baseStrength, kByteMax));
            ++changes;
        } else if (baseMode == kGlobalRandom) {
            u.baseStrength = uint8_t(Random(baseLow, baseHigh, kByteMax));
            ++changes;
        }
    }
    if (!CondFails(curCondOn, curCondText, u.strength)) {
        if (curMode == kGlobalSet && !curValue.IsEmpty()) {
            u.strength = uint8_t(Expr(curValue, u.strength, kByteMax));
            ++changes;
        } else if (curMode == kGlobalRandom) {
            u.strength = uint8_t(Random(curLow, curHigh, kByteMax));
            ++changes;
        }
    }
    // 11. Entrenchment.
    if (!entrench.IsEmpty() && !CondFails(entrenchCondOn, entrenchCondText, u.entrench)) {
        u.entrench = uint8_t(Expr(entrench, u.entrench, kByteMax));
        ++changes;
    }
    // 12. Reinforcement turn, and the deploy state that follows it.
    if (!reinf.IsEmpty() && !CondFails(reinfCondOn, reinfCondText, u.reinfTurn)) {
        u.reinfTurn = uint8_t(Expr(reinf, u.reinfTurn, kByteMax));
        ++changes;
        // A turn above 0 takes the unit to the HQ state. Turn 0 deploys it only when both
        // coordinates are above 0; a unit without a place on the map keeps its state.
        if (u.reinfTurn > 0)
            SetDeployWithRiders(game, u, kDeployHQ);
        else if (u.x > 0 && u.y > 0)
            SetDeployWithRiders(game, u, kDeployDeployed);
    }
    // 13. Ammo, fuel, facing, hold.
    const struct {
        const CString* text;
        uint8_t* field;
    } bytes[] = {{&ammo, &u.ammo}, {&fuel, &u.fuel}, {&facing, &u.face}, {&hold, &u.aiHoldTurn}};
    for (const auto& b : bytes)
        if (!b.text->IsEmpty()) {
            *b.field = uint8_t(Expr(*b.text, *b.field, kByteMax));
            ++changes;
        }
    // 14. Flags.
    const struct {
        int radio;
        uint16_t* word;
        uint16_t bit;
    } flags[] = {{fearless, &u.aiFlags, kUnitAI_Fearless},
                 {anchored, &u.flagsB, kUnitB_Anchored},
                 {noAutoHold, &u.aiFlags, kUnitAI_NoAutoHold}};
    // The bits lie in two different words, hence the pointer in the table. A radio value other
    // than enable or disable leaves the bit alone.
    for (const auto& f : flags)
        if (f.radio == kGlobalEnable) {
            *f.word |= f.bit;
            ++changes;
        } else if (f.radio == kGlobalDisable) {
            *f.word &= uint16_t(~f.bit);
            ++changes;
        }
    // 15.-16. Country, player.
    if (setCountry > 0) {
        u.country = uint8_t(setCountry - 1);
        ++changes;
    }
    if (setPlayer > 0 && setPlayer <= kPlayers) {
        u.player = uint8_t(setPlayer - 1);
        // The side comes from the new player's record, so the unit does not keep the side of its
        // former player.
        u.side = game.player[setPlayer - 1].side;
        ++changes;
    }
    // 17. Equipment code.
    if (setCode > 0) {
        const SEqp& e = EntryOf(setCode);
        // Must be tested before eqpCode is overwritten. A unit shown as its own equipment follows
        // the new code, while one shown as something else keeps that look.
        if (u.appearanceCode == u.eqpCode)
            u.appearanceCode = uint16_t(setCode);
        u.eqpCode = uint16_t(setCode);
        FollowEqpCodeWithNameIndex(u);
        // A unit with a transport or carrier keeps its moves and fuel here; steps 18 and 19 take
        // them anew when those codes are set.
        if (u.transportCode == 0 && u.carrierCode == 0) {
            u.movesLeft = e.MovRange;
            u.fuel = e.Fuel;
        }
        // The unit's ammunition byte holds twice the item's.
        u.ammo = FullUnitAmmo(e);
        ++changes;
    }
    // 18. Organic transport.
    if (setTransport > 0 && setTransport < int(transportCodes.size())) {
        const int t = transportCodes[setTransport];
        // A unit that showed as its transport shows as itself when the transport goes.
        if (u.appearanceCode == u.transportCode)
            u.appearanceCode = uint16_t(t > 0 ? t : u.eqpCode);
        u.transportCode = uint16_t(t);
        // The transport supplies moves and fuel only if the unit is shown as it. Unit 40 shown as
        // transport 90 and given 95 now shows 95 and takes its values; shown as 40, it keeps that
        // look and takes the values of 40.
        const SEqp& from = EntryOf(t > 0 && u.appearanceCode == t ? t : u.eqpCode);
        u.movesLeft = from.MovRange;
        u.fuel = from.Fuel;
        ++changes;
    }
    // 19. Carrier. "None" shows the unit as its own equipment again rather than as entry 0.
    if (setAppearance > 0 && setAppearance < int(appearanceCodes.size())) {
        const int k = appearanceCodes[setAppearance];
        u.carrierCode = uint16_t(k);
        u.appearanceCode = uint16_t(k > 0 ? k : u.eqpCode);
        // A chosen carrier becomes the appearance at once, so its moves and fuel apply without the
        // test made for transports.
        const SEqp& from = EntryOf(k > 0 ? k : u.eqpCode);
        u.movesLeft = from.MovRange;
        u.fuel = from.Fuel;
        ++changes;
    }
    // 20. Name: an entry used only by the listed units is renamed; a unit sharing its entry
    // with units outside the list, or without a name, gets an entry of its own.
    // A name of blanks only is a field left empty: no name is set.
    CString trimmedName = name;
    trimmedName.Trim();
    // The trimmed copy only decides whether a name was given; the name is stored as typed, with
    // any blanks around it.
    if (!trimmedName.IsEmpty()) {
        const int entry = u.HasCustomName() ? int(u.nameIndex) : 0;
        BOOL own = entry > 0 && entry < int(game.unitNames.size());
        // Matched units sharing the entry do no harm, as they are to get the same name. If units 3
        // and 8 share entry 5 and both match, the entry is rewritten in place; if 8 is not
        // matched, 3 gets a new entry and 8 keeps its name.
        for (int other = 1; own && other <= game.unitCount; ++other) {
            const CUnit& o = game.units[other];
            if (other != index && o.HasCustomName() && o.nameIndex == entry &&
                std::none_of(matches.begin(), matches.end(),
                             [other](const SGlobalLine& l) { return l.unit == other; }))
                own = FALSE;
        }
        if (own) {
            // Compared before the assignment and tracked apart from the unit's bytes, because the
            // text lives in game.unitNames and a rename in place leaves the unit itself unaltered.
            renamed = game.unitNames[entry] != name;
            game.unitNames[entry] = name;
            renamedEntries.push_back(entry);
        } else {
            game.AddUnitName(name, &u);
            renamed = true;
        }
        ++changes;
    }
    // 21. Show as.
    if (showAs) {
        // Works on the codes as steps 17 to 19 left them. A unit without the chosen transport or
        // carrier keeps its present appearance.
        int shown = u.appearanceCode;
        if (showAsMode == kShowAsEquipment)
            shown = u.eqpCode;
        else if (showAsMode == kShowAsTransport && u.transportCode)
            shown = u.transportCode;
        else if (showAsMode == kShowAsCarrier && u.carrierCode)
            shown = u.carrierCode;
        if (shown != u.appearanceCode) {
            u.appearanceCode = uint16_t(shown);
            ++changes;
        }
    }
    // Comes after the last step that can write a code, so that the cache is built from the final
    // ones.
    u.CacheEqp();
    return renamed || std::memcmp(before, &u, sizeof before) != 0 ? changes : 0;
}

// Returns the number of units changed, or -1 when a typed value was refused and nothing was
// touched.
int CGlobalData::MakeChanges()
{
    if (!CheckValues())
        return -1;
    int changedUnits = 0;
    std::vector<int> renamed;
    for (const SGlobalLine& l : matches)
        if (game.IsValidIndex(l.unit) && ChangeUnit(l.unit, renamed) > 0)
            ++changedUnits;
    // Runs once after the loop, when the matched units all have their new player.
    if (setPlayer > 0)
        game.Renumber();
    if (changedUnits > 0)
        changed = TRUE;
    // The counts must be reported before RefreshMatches, which drops units whose new values no
    // longer pass the filter.
    MsgInfoStr(
        FormatStr("%d Units Checked \n%d Units Changed some data\n\n", int(matches.size()), changedUnits));
    const int keep = filterEqp;
    EqpFilterItems();
    // The rebuilt list can be shorter than before; a position past its end falls back to 0, no
    // filter.
    filterEqp = keep < int(eqpFilterCodes.size()) ? keep : 0;
    // The three code choices return to "No change", so a second run does not apply them again; the
    // other inputs stay as entered.
    setCode = setTransport = setAppearance = 0;
    RefreshMatches();
    return changedUnits;
}
