// The paste tool and the unit moves of the map settings view: enemy hexes, stacking with
// record swaps, the stack order, selection, objective hexes and the hit test.
#include "tests/mapview/MapViewFixture.h"

#include "core/CSet.h"
#include "mapview/MapUnitMoves.h"

namespace {

class UnitMoves : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        m_high = theSettings.OptionsHigh;
        theSettings.OptionsHigh &= static_cast<WORD>(~kOptHiStackNoSwaps);
        view.embarkOnDrag = 0;
    }
    void TearDown() override
    {
        theSettings.OptionsHigh = m_high;
        MapViewTest::TearDown();
    }
    SPasteResult Drop(int unit, int row, int col)
    {
        view.RebuildUnitIndex();
        mouse.SetPasteMode(kPasteUnit);
        mouse.tool.unit = static_cast<uint16_t>(unit);
        view.curRow = row;
        view.curCol = col;
        return mouse.PasteAtCurrentHex();
    }
    CMapMouse mouse{view};
    WORD m_high = 0;
};

} // namespace

TEST_F(UnitMoves, ADeployedUnitIsRefusedOnAnEnemyHexAReinforcementIsNot)
{
    Place(1, kInfantry, 2, 2, 0).side = 0;
    Place(2, kInfantry, 3, 3, 1).side = 1;
    SPasteResult r = Drop(1, 3, 3);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.message, CString("Cannot move into enemy hex"));
    EXPECT_EQ(Unit(1).x, 2);
    EXPECT_FALSE(theGame.modified);

    Place(3, kInfantry, 4, 4, 0, kDeployHQ).reinfTurn = 2;
    r = Drop(3, 3, 3);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(Unit(3).y, 3);
    EXPECT_EQ(Unit(3).deploy, kDeployHQ) << "a moved unit keeps its deploy state";
    EXPECT_TRUE(theGame.modified);
}

TEST_F(UnitMoves, StacksAllowedSwapsTheRecordsAndCarriedUnitsKeepTheirCarriers)
{
    Place(1, kInfantry, 2, 2);
    Place(2, kInfantry, 3, 3);
    // Unit 3 rides in unit 1, unit 4 in unit 2.
    Place(3, kInfantry, 2, 2).carrierLink = 1;
    Place(4, kInfantry, 3, 3).carrierLink = 2;
    EXPECT_FALSE(Drop(1, 3, 3).changed) << "without stacks nothing moves";

    view.stacksAllowed = 1;
    const SPasteResult r = Drop(1, 3, 3);
    ASSERT_TRUE(r.changed);
    EXPECT_EQ(r.movedUnit, 2) << "the moved unit now stands at the other's index";
    EXPECT_EQ(Unit(2).y, 3);
    EXPECT_EQ(Unit(1).y, 3);
    EXPECT_EQ(Unit(3).carrierLink, 2) << "its rider followed it";
    EXPECT_EQ(Unit(4).carrierLink, 1);
    EXPECT_EQ(Unit(1).unitNumber, 1) << "renumbered";

    theSettings.OptionsHigh |= kOptHiStackNoSwaps;
    Place(5, kInfantry, 6, 6);
    Place(6, kInfantry, 7, 7);
    ASSERT_TRUE(Drop(5, 7, 7).changed);
    EXPECT_EQ(Unit(5).y, 7) << "no swap: the unit keeps its record";
}

TEST_F(UnitMoves, InsertPutsTheSecondUnitOfTheStackOnTop)
{
    Place(5, kInfantry, 4, 4);
    Place(9, kInfantry, 4, 4);
    Place(12, kInfantry, 4, 4);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 10, 11})
        Place(n, kInfantry, 8, 8);
    Unit(5).entrench = 5;
    Unit(9).entrench = 9;
    Unit(12).entrench = 12;
    view.RebuildUnitIndex();
    view.selectedUnit = 12;
    view.curRow = 4;
    view.curCol = 4;
    ASSERT_TRUE(mouse.RotateStack());
    EXPECT_EQ(Unit(5).entrench, 12);
    EXPECT_EQ(Unit(9).entrench, 5);
    EXPECT_EQ(Unit(12).entrench, 9) << "the former 9 is on top";
    EXPECT_EQ(view.HexUnitsAt(4, 4).shownUnit, 12);
}

// A swap on a drop and the Insert key move records inside the array: whatever named a moved
// unit by its number (a unit following it, the selection set) must name it where it now is.
TEST_F(UnitMoves, RecordMovesTakeTheFollowersAndTheSelectionAlong)
{
    view.stacksAllowed = 1;
    Place(1, kInfantry, 2, 2);
    Place(2, kInfantry, 3, 3);
    Place(3, kInfantry, 5, 5).aiFollowUnit = 1;
    Place(4, kInfantry, 5, 5).aiFollowUnit = 2;
    Unit(1).entrench = 1;
    Unit(2).entrench = 2;
    view.selection[1] = 1; // in the set, with "Select" off: every unit is shown
    const SPasteResult r = Drop(1, 3, 3);
    ASSERT_TRUE(r.changed);
    ASSERT_EQ(Unit(2).entrench, 1) << "the dragged unit now stands at index 2";
    EXPECT_EQ(Unit(3).aiFollowUnit, 2) << "unit 3 still follows the dragged unit";
    EXPECT_EQ(Unit(4).aiFollowUnit, 1);
    EXPECT_EQ(view.selection.count(1), 0u);
    EXPECT_EQ(view.selection.count(2), 1u) << "the selection still holds the dragged unit";
    EXPECT_EQ(view.HexUnitsAt(3, 3).selected, 1) << "the mark follows the selected unit";

    // Insert: 5, 9, 12 on one hex; 12 goes to 5, 5 to 9, 9 to 12. Unit 5 carries unit 6.
    view.selection.clear();
    Place(5, kInfantry, 4, 4).hangar[0] = 6;
    Unit(5).hangarCount = 1;
    Place(6, kInfantry, 4, 4, 0, kDeployDeployed).carrierLink = 5;
    Place(9, kInfantry, 4, 4);
    Place(12, kInfantry, 4, 4);
    Place(7, kInfantry, 8, 8).aiFollowUnit = 12;
    Place(8, kInfantry, 8, 8).aiFollowUnit = 9;
    for (int n : {10, 11})
        Place(n, kInfantry, 8, 8);
    Unit(5).entrench = 5;
    Unit(9).entrench = 9;
    Unit(12).entrench = 12;
    view.selection[9] = 1;
    view.RebuildUnitIndex();
    view.selectedUnit = 12;
    view.curRow = 4;
    view.curCol = 4;
    ASSERT_TRUE(mouse.RotateStack());
    ASSERT_EQ(Unit(5).entrench, 12);
    EXPECT_EQ(Unit(7).aiFollowUnit, 5) << "the follower of the former top unit";
    EXPECT_EQ(Unit(8).aiFollowUnit, 12);
    EXPECT_EQ(Unit(6).carrierLink, 9) << "the rider follows its carrier";
    EXPECT_EQ(Unit(9).hangar[0], 6) << "the carrier still holds its rider";
    EXPECT_EQ(view.selection.count(12), 1u);
    EXPECT_EQ(view.selection.count(9), 0u);
}

TEST_F(UnitMoves, PasteModesWriteTheirFieldsAndANameOfZeroClearsIt)
{
    SHex& src = theGame.GetCellRC(1, 1);
    src.victory = 0x0001 | 0x0020 | 0x0300;
    src.hexFlags = 0x0002 | kHexEscapeGround;
    src.flag = 7;
    src.owner = 2;
    src.nameIndex = 0;
    view.curRow = view.curCol = 1;
    ASSERT_TRUE(mouse.Capture(kPasteAllMarks));
    EXPECT_EQ(mouse.PasteToolText(), CString(" All Hex data(Owner,VH,SH,DH)"));
    view.curRow = view.curCol = 5;
    ASSERT_TRUE(mouse.PasteAtCurrentHex().changed);
    const SHex& dst = theGame.GetCellRC(5, 5);
    EXPECT_EQ(dst.victory, src.victory);
    EXPECT_EQ(dst.hexFlags, src.hexFlags);
    EXPECT_EQ(dst.flag, 7);
    EXPECT_EQ(dst.owner, 2);
    EXPECT_FALSE(mouse.PasteAtCurrentHex().changed) << "the same value again changes nothing";

    view.curRow = view.curCol = 1;
    mouse.Capture(kPasteVictory);
    EXPECT_EQ(mouse.PasteToolText(), CString("Side1-BV +V"));
    mouse.Capture(kPasteSupply);
    EXPECT_EQ(mouse.PasteToolText(), CString("SH P1P2"));

    theGame.GetCellRC(6, 6).nameIndex = 3;
    mouse.Capture(kPasteName);
    EXPECT_EQ(mouse.tool.name, 0);
    view.curRow = view.curCol = 6;
    ASSERT_TRUE(mouse.PasteAtCurrentHex().changed);
    EXPECT_EQ(theGame.GetCellRC(6, 6).nameIndex, 0);
}

TEST_F(UnitMoves, SelectionObjectiveHexesAndTheHitTest)
{
    Place(1, kInfantry, 2, 2);
    Place(2, kInfantry, 3, 3);
    Place(3, kInfantry, 4, 4);
    view.RebuildUnitIndex();
    mouse.ToggleSelection(2);
    EXPECT_EQ(view.HexUnitsAt(3, 3).selected, 1);
    mouse.ToggleSelection(2);
    EXPECT_TRUE(view.selection.empty());

    view.selectedUnit = 1;
    BOOL changed = FALSE;
    EXPECT_EQ(mouse.SetObjectiveHex(6, 7, changed), 1);
    EXPECT_EQ(Unit(1).aiObjective, CPos(6, 7).GetKey());
    mouse.SetObjectiveHex(6, 7, changed);
    EXPECT_EQ(Unit(1).aiObjective, 0) << "twice on the same hex clears it";
    for (int n : {1, 2, 3})
        view.selection[n] = 1;
    EXPECT_EQ(mouse.SetObjectiveHex(5, 5, changed), 3);

    theGame.m_Rows = 10;
    theGame.m_Cols = 12;
    view.strategic = 0;
    view.LayoutGeometry(CRect{0, 0, 2000, 2000});
    CPos at;
    CPos last;
    theGame.HexToPos(last, 9, 11, 1);
    EXPECT_TRUE(mouse.HitTest(last.sx + 30, last.sy + 25, at));
    EXPECT_EQ(at.row, 9);
    CPos below;
    theGame.HexToPos(below, 10, 11, 1);
    EXPECT_FALSE(mouse.HitTest(below.sx + 30, below.sy + 25, at)) << "row 10 of a 10-row map";
}

// The paste tool of mode 5 names its unit by number, and stays set after a drop so that
// Ctrl+Click moves the same unit again. A drop that swaps records and the Insert key move the
// unit to another index: the tool must go on naming the unit the user picked, not the one now
// standing at its old index.
TEST_F(UnitMoves, ThePasteToolsUnitFollowsItsRecordWhenRecordsMove)
{
    {
        SCOPED_TRACE("a drop that swaps records");
        view.stacksAllowed = 1;
        Place(1, kInfantry, 2, 2).entrench = 1;
        Place(2, kInfantry, 3, 3).entrench = 2;
        const SPasteResult r = Drop(1, 3, 3);
        ASSERT_TRUE(r.changed);
        ASSERT_EQ(Unit(2).entrench, 1) << "the dragged unit now stands at index 2";
        EXPECT_EQ(mouse.tool.mode, kPasteUnit) << "the tool stays set for the next Ctrl+Click";
        EXPECT_EQ(mouse.tool.unit, 2) << "the tool still names the dragged unit";
    }
    {
        SCOPED_TRACE("Insert on a stack of 5, 9 and 12");
        view.stacksAllowed = 0;
        for (int n = 1; n <= 12; ++n)
            Place(n, kInfantry, 8, 8).entrench = 0;
        for (int n : {5, 9, 12})
            Place(n, kInfantry, 4, 4).entrench = static_cast<uint8_t>(n);
        view.RebuildUnitIndex();
        view.curRow = view.curCol = 4;
        view.selectedUnit = 12;
        ASSERT_TRUE(mouse.Capture(kPasteUnit));
        ASSERT_EQ(mouse.tool.unit, 12);
        ASSERT_TRUE(mouse.RotateStack());
        ASSERT_EQ(Unit(5).entrench, 12) << "the former top unit is now at index 5";
        EXPECT_EQ(mouse.tool.unit, 5) << "the tool still names the unit it took";
    }
}

// The paste tool keeps a unit by its number (the "Unit" button, or the unit of the last drag,
// which Ctrl+Click puts on other hexes). A record move renumbers units: the tool must still
// hold the unit it was given, not the one that now sits at its old number.
TEST_F(UnitMoves, ThePasteToolsUnitFollowsItsRecordWhenRecordsMoveToo)
{
    // Insert: 5, 9, 12 on one hex; 12 goes to 5, 5 to 9, 9 to 12. The tool holds unit 9.
    Place(5, kInfantry, 4, 4);
    Place(9, kInfantry, 4, 4);
    Place(12, kInfantry, 4, 4);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 10, 11})
        Place(n, kInfantry, 8, 8);
    Unit(5).entrench = 5;
    Unit(9).entrench = 9;
    Unit(12).entrench = 12;
    view.RebuildUnitIndex();
    view.curRow = 4;
    view.curCol = 4;
    view.selectedUnit = 9;
    ASSERT_TRUE(mouse.Capture(kPasteUnit));
    ASSERT_EQ(mouse.tool.unit, 9);
    view.selectedUnit = 12;
    ASSERT_TRUE(mouse.RotateStack());
    ASSERT_EQ(Unit(12).entrench, 9) << "the captured unit now stands at index 12";
    EXPECT_EQ(mouse.tool.unit, 12);
    // Ctrl+Click on (6, 6) moves the unit the tool was given.
    view.curRow = 6;
    view.curCol = 6;
    ASSERT_TRUE(mouse.PasteAtCurrentHex().changed);
    EXPECT_EQ(Unit(12).y, 6) << "the captured unit moved";
    EXPECT_EQ(Unit(9).y, 4) << "the unit now numbered 9 (the former 5) stays";

    // A drop that swaps records: the mode stays set for further Ctrl+Clicks, on the dragged unit.
    view.stacksAllowed = 1;
    Place(20, kInfantry, 2, 2).entrench = 20;
    Place(21, kInfantry, 3, 3).entrench = 21;
    ASSERT_TRUE(Drop(20, 3, 3).changed);
    ASSERT_EQ(Unit(21).entrench, 20) << "the dragged unit now stands at index 21";
    EXPECT_EQ(mouse.tool.mode, kPasteUnit);
    EXPECT_EQ(mouse.tool.unit, 21) << "the tool still names the dragged unit";
}
