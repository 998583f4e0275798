// The terrain paste tool of the map settings view (Ctrl+Click with a captured terrain) against
// the terrain combo of the hex panel: both change the same byte, and what the new terrain cannot
// carry must go the same way on both paths.
#include "tests/mapview/MapViewFixture.h"

#include "mapview/MapSideCommands.h"
#include "mapview/MapUnitMoves.h"

namespace {

class MapPasteTerrain : public MapViewTest {
protected:
    CMapMouse mouse{view};
};

} // namespace

// A painted airfield, fortification or port turned into another terrain: the painted mark is
// taken off (the panel's "Paint" box is disabled for other terrains, so it could not be taken
// off later), whether the terrain came from the combo or from the paste tool.
TEST_F(MapPasteTerrain, APastedTerrainDropsThePaintedMarkAsTheComboDoes)
{
    struct Case {
        int from;
        int to;
        bool keepsPaint;
    };
    const Case cases[] = {
        {2, 0, false},  // painted airfield becomes Clear
        {12, 5, false}, // painted port becomes Hill
        {11, 2, true},  // painted fortification becomes an Airfield: it may carry the mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "terrain " << c.from << " -> " << c.to);
        // The source hex whose terrain is captured.
        theGame.GetCellRC(1, 1).terrain = static_cast<uint8_t>(c.to);
        SHex& painted = theGame.GetCellRC(4, 4);
        painted = SHex{};
        painted.terrain = static_cast<uint8_t>(c.from);
        painted.hexState = kStatePaint;
        SHex& combo = theGame.GetCellRC(5, 5);
        combo = painted;

        ASSERT_TRUE(ChangeHexTerrain(theGame, 5, 5, c.to));
        EXPECT_EQ((combo.hexState & kStatePaint) != 0, c.keepsPaint) << "through the terrain combo";

        view.curRow = view.curCol = 1;
        ASSERT_TRUE(mouse.Capture(kPasteTerrain));
        view.curRow = view.curCol = 4;
        ASSERT_TRUE(mouse.PasteAtCurrentHex().changed);
        EXPECT_EQ(painted.terrain, c.to);
        EXPECT_EQ((painted.hexState & kStatePaint) != 0, c.keepsPaint) << "through the paste tool";
    }
}

namespace {

class HiddenUnitMoves : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        view.embarkOnDrag = 0;
        view.stacksAllowed = 0;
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
};

} // namespace

// The view may hide the units of a hex (a player switch off, "Select" on, a filter): a unit
// dropped there still meets them in the game. The rules of a move hold against the units that
// stand on the hex, not only against the one the view happens to draw.
TEST_F(HiddenUnitMoves, ADropOntoAHexWhoseUnitsAreHiddenKeepsTheMoveRules)
{
    struct Case {
        const char* what;
        int otherPlayer;
        int otherSide;
        void (*hide)(CMapViewData&);
    };
    const Case cases[] = {
        {"enemy hidden by its player switch", 1, 1, [](CMapViewData& v) { v.playersShown[1] = 0; }},
        {"enemy hidden by Select", 1, 1,
         [](CMapViewData& v) {
             v.selection[1] = 1;
             v.select = 1;
         }},
        {"own unit hidden by Select, stacks not allowed", 0, 0,
         [](CMapViewData& v) {
             v.selection[1] = 1;
             v.select = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theGame.unitCount = 0;
        view.selection.clear();
        view.select = 0;
        for (int& shown : view.playersShown)
            shown = 1;
        theGame.modified = 0;
        Place(1, kInfantry, 2, 2, 0).side = 0;
        Place(2, kInfantry, 3, 3, c.otherPlayer).side = static_cast<uint8_t>(c.otherSide);
        c.hide(view);
        view.RebuildUnitIndex();
        ASSERT_EQ(view.HexUnitsAt(3, 3).shownUnit, 0) << "the unit on the target hex is hidden";
        ASSERT_FALSE(theGame.CanPlaceAt(&Unit(1), 3, 3, nullptr));

        Drop(1, 3, 3);
        EXPECT_EQ(Unit(1).y, 2) << "the unit stays where it was";
        EXPECT_EQ(Unit(1).x, 2);
        EXPECT_FALSE(theGame.modified);
    }
}
