/*
 * Fills the choice lists for a unit's AI objective and supplies two small defaults, a leader
 * attribute and an icon set. Each list is emptied first, gets its fixed entries, and then the
 * lines drawn from the map or the units. The versions without a game argument pass the current
 * game on to those that take one. Hexes that cannot be described come back as empty text, and the
 * list code leaves them out.
 */
#include "units/UnitPageLists.h"

#include "data/CGame.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameTexts.h"
#include "data/SEqp.h"

#include <vector>

namespace {

constexpr int kScanRows = 110;
constexpr int kScanCols = 121;
constexpr uint16_t kHexEH = 0x0010 | 0x0800;

// Whether a hex is worth listing as an objective: victory or supply, "EH", city, airfield, port.
bool IsObjectiveCandidate(const SHex& h)
{
    return (h.victory & 0x00FF) != 0 || (h.victory & 0xFF00) != 0 || (h.hexFlags & kHexEH) != 0 ||
           h.terrain == 1 || h.terrain == 2 || h.terrain == 12;
}

} // namespace

CString ObjectiveHexText(const CGame& game, int row, int column)
{
    // The bounds are tested before the cell is fetched, so a position off the map gives empty
    // text.
    if (row < 0 || row >= kScanRows || column < 0 || column >= kScanCols)
        return CString();
    const SHex& h = game.GetCellRC(row, column);
    const char* marks = "";
    if (h.victory & 0x00FF)
        marks = " VH";
    // Later marks replace earlier ones: a hex with both bytes of victory set shows " SH", and "
    // EH" wins over both.
    if (h.victory & 0xFF00)
        marks = " SH";
    if (h.hexFlags & kHexEH)
        marks = " EH";
    // Index 0 is "no map name": a map without a name list still lists its hexes.
    if (h.terrain >= 20 || (h.nameIndex != 0 && h.nameIndex >= game.GetNameListSize()))
        return CString();
    CString out;
    // Column comes before row: row 5, column 12 starts with "012,005".
    if (h.nameIndex == 0)
        out.Format("%03d,%03d%s - %s", column, row, marks, TerrainTypeNames[h.terrain]);
    else
        out.Format("%03d,%03d%s - %s * %s", column, row, marks, TerrainTypeNames[h.terrain],
                   game.m_Names[h.nameIndex].GetString());
    return out;
}

CString ObjectiveHexText(int row, int column)
{
    return ObjectiveHexText(theGame, row, column);
}

void FillObjectiveHexList(const CGame& game, IItemList& combo, BOOL withNoChange)
{
    combo.ResetContent();
    if (withNoChange)
        combo.AddItem(" No change", 0);
    combo.AddItem(" None", 0);
    // Each hex gives one line: a hex already listed is known by its position, which is what the
    // line begins with.
    std::vector<bool> listed(size_t(kScanRows) * kScanCols, false);
    for (int col = 0; col < kScanCols; ++col)
        for (int row = 0; row < kScanRows; ++row) {
            // Row 0, column 0 packs to objective 0, the same value as no objective, so that hex is
            // never offered.
            if (row == 0 && col == 0)
                continue;
            if (!IsObjectiveCandidate(game.GetCellRC(row, col)))
                continue;
            const CString text = ObjectiveHexText(game, row, col);
            if (text.IsEmpty())
                continue;
            combo.AddItem(text, 0);
            // One flag per hex at row * 121 + column, so row 2, column 5 is flag 247.
            listed[size_t(row) * kScanCols + col] = true;
        }
    if (!game.units)
        return;
    for (int i = 1; i <= game.unitCount; ++i) {
        const CUnit& u = game.units[i];
        // Besides skipping units without an objective, the test for values above 0 keeps the row
        // taken from the upper bits from being negative.
        if (!(u.flagsB & kUnitB_Valid) || u.deploy >= kDeployRetreated || u.aiObjective <= 0)
            continue;
        // The objective holds the row in the upper 16 bits and the column in the lower 16: 196615
        // is row 3, column 7. The range check must come before the flag is looked up.
        const int row = u.aiObjective >> 16, col = u.aiObjective & 0xFFFF;
        if (row >= kScanRows || col >= kScanCols || listed[size_t(row) * kScanCols + col])
            continue;
        const CString text = ObjectiveHexText(game, row, col);
        if (text.IsEmpty())
            continue;
        combo.AddItem(text, 0);
        listed[size_t(row) * kScanCols + col] = true;
    }
}

void FillObjectiveHexList(IItemList& combo, BOOL withNoChange)
{
    FillObjectiveHexList(theGame, combo, withNoChange);
}

void FillObjectiveUnitList(const CGame& game, IItemList& combo, int unit)
{
    combo.ResetContent();
    combo.AddItem("None", 0);
    if (!game.units)
        return;
    // A unit index outside the array gives -1, which turns the player filter off.
    const int player = unit >= 1 && unit <= game.unitCount ? game.units[unit].player : -1;
    CString line;
    for (int i = 1; i <= game.unitCount; ++i) {
        const CUnit& u = game.units[i];
        if (!(u.flagsB & kUnitB_Valid) || u.deploy >= kDeployRetreated)
            continue;
        if (player >= 0 && u.player != player)
            continue;
        game.GetUnitListLine(line, i, 16);
        // The item data is the unit's index, not its line number, because the filters above leave
        // gaps.
        combo.AddItem(line, i);
    }
}

void FillObjectiveUnitList(IItemList& combo, int unit)
{
    FillObjectiveUnitList(theGame, combo, unit);
}

// Some classes depend on smode: class 16 gives 36 without it and 42 with it. Classes not listed
// give 0.
int DefaultLeaderAttributeOfClass(int unitClass, BOOL smode)
{
    switch (unitClass) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return smode ? 28 : 35;
    case 9: return 5;
    case 10: return smode ? 28 : 6;
    case 11: return 7;
    case 12:
    case 13: return 8;
    case 16: return smode ? 42 : 36;
    case 17: return smode ? 42 : 37;
    case 18: return smode ? 42 : 38;
    case 19: return smode ? 42 : 39;
    case 22: return smode ? 42 : 41;
    case 23: return 42;
    default: return 0;
    }
}

int DefaultLeaderAttribute(const CUnit* unit)
{
    if (!unit)
        return 0;
    return DefaultLeaderAttributeOfClass(unit->GetClass(kEqpKindEquipment), SModeActive);
}

int GameIconSet()
{
    if (!theGame.loaded)
        return 0;
    // An icon set number outside the known range falls back to 0.
    return theGame.iconSet < kEqpIconSets ? theGame.iconSet : 0;
}
