// What the map settings view paints on a hex, recorded: the pictures, their cells and places
// in the order they are put down, for the switches and hex data that choose them.
#include "tests/mapview/MapViewFixture.h"

#include "data/FileEQP.h"
#include "mapview/MapDrawing.h"

#include <string>
#include <vector>

namespace {

// One recorded paint call. Each kind fills only the fields it needs and leaves the rest at zero or
// empty. The defaulted comparison covers all the fields, so an expected list has to match in
// order, cell, pixel position and text.
struct SOp {
    std::string kind; // "strip", "terrain", "flag", "digit", "text", "unit"
    int a = 0;        // strip, flag, player or unit
    int cell = 0;
    int x = 0, y = 0;
    std::string text;
    bool operator==(const SOp&) const = default;
};

// Stands in for the real painter: each drawing call is appended to ops in the order it arrives,
// while the two queries, DigitCount and TextWidth, answer without leaving a record. Text colours
// are dropped, so no test here can notice a change in them.
class Recorder final : public IMapPainter {
public:
    std::vector<SOp> ops;
    // The number of digit cells reported for whichever player is asked about; a fortress level of
    // 200 lies past it, a level of 3 does not.
    int digits = 21;
    void Strip(int strip, int cell, int x, int y) override
    {
        ops.push_back({"strip", strip, cell, x, y, ""});
    }
    void TerrainMark(int cell, int x, int y) override { ops.push_back({"terrain", 0, cell, x, y, ""}); }
    void Flag(int flag, int x, int y) override { ops.push_back({"flag", flag, 0, x, y, ""}); }
    void Digit(int player, int n, int x, int y) override { ops.push_back({"digit", player, n, x, y, ""}); }
    int DigitCount(int) const override { return digits; }
    // A fixed 6 pixels per character keeps centred positions computable without a font: "Caen" is
    // 24 wide.
    int TextWidth(const CString& t) override { return 6 * t.GetLength(); }
    void Text(int x, int y, const CString& t, COLORREF, COLORREF) override
    {
        ops.push_back({"text", 0, 0, x, y, t.GetString()});
    }
    void Unit(int unit, int x, int y) override { ops.push_back({"unit", unit, 0, x, y, ""}); }

    std::vector<SOp> Of(const std::string& kind) const
    {
        std::vector<SOp> out;
        for (const SOp& o : ops)
            if (o.kind == kind)
                out.push_back(o);
        return out;
    }
};

class MapDrawing : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        // Only the marks a test asks for.
        view.showUnits = view.deploy = view.supply = view.victory = 0;
        // This flag is a global that Draw copies into the drawing settings, so a test that wants
        // the extended rules has to switch them on itself.
        SModeActive = FALSE;
    }
    void TearDown() override
    {
        // Runs even when a failed ASSERT has left the test early, so the flag can't leak into the
        // next test.
        SModeActive = FALSE;
        MapViewTest::TearDown();
    }
    // Sets the view mode and the hex metrics, then draws into a new Recorder, so each call returns
    // only its own operations and can be compared with an earlier one. The metrics stay set on
    // theGame afterwards.
    std::vector<SOp> Draw(BOOL strategic)
    {
        view.strategic = strategic;
        // At() repeats the step and height values given here; change both together, or the
        // expected positions no longer match the drawn ones.
        const int step = strategic ? 12 : 45, h = strategic ? 10 : 50, w = strategic ? 17 : 60;
        theGame.SetHexMetrics(step, h, w, 0);
        Recorder r;
        SMapDrawEnv env;
        env.extendedRules = SModeActive;
        DrawMapLayers(r, view, env, TRUE);
        return r.ops;
    }
    static SHex& Hex(int row, int col) { return theGame.GetCellRC(row, col); }
    static CPos At(int row, int col, BOOL strategic)
    {
        CPos p;
        CHexMap::HexToPosWithSteps(p, row, col, strategic ? 12 : 45, strategic ? 10 : 50);
        return p;
    }
};

} // namespace

TEST_F(MapDrawing, VictoryAndSupplyHexGivesFrameCellsOneThenTwoInTheNormalViewAndSideCellsStrategic)
{
    // One victory bit and two supply bits on the same hex: the normal view merges the two players'
    // supply into a single frame, while the strategic view paints a cell for each.
    Hex(2, 3).victory = 0x0001 | 0x0100 | 0x0200; // side 1 victory, supply of players 1 and 2
    view.victory = view.supply = 1;
    const CPos p = At(2, 3, FALSE);
    EXPECT_EQ(Draw(FALSE), (std::vector<SOp>{{"strip", kStripFrames, 1, p.x, p.y, ""},
                                             {"strip", kStripFrames, 2, p.x, p.y, ""}}));
    const CPos s = At(2, 3, TRUE);
    EXPECT_EQ(Draw(TRUE), (std::vector<SOp>{{"strip", kStripMarksSmall, 1, s.x, s.y, ""},
                                            {"strip", kStripMarksSmall, 4, s.x, s.y, ""},
                                            {"strip", kStripMarksSmall, 5, s.x, s.y, ""}}))
        << "the victory cell of side 1, then one supply cell per player by its side";
}

TEST_F(MapDrawing, PortSupplyFollowsTheScenarioRuleAndTheOwnersSide)
{
    // Neither port has a supply bit set, so the frames can come only from the terrain. Only the
    // second port gets an owner, which is what separates the two views below.
    Hex(1, 1).terrain = kTerPort;
    Hex(1, 2).terrain = kTerPort;
    Hex(1, 2).owner = 2;
    view.supply = 1;
    auto normal = Draw(FALSE);
    ASSERT_EQ(normal.size(), 2u) << "both ports show the supply frame";
    EXPECT_EQ(normal[0].cell, 0);
    auto strategic = Draw(TRUE);
    ASSERT_EQ(strategic.size(), 1u) << "without an owner no strategic supply mark";
    EXPECT_EQ(strategic[0].cell, 5) << "owner player 2 is on the second side";
    theGame.options3 |= 1u << 25; // "Ports dont behave as Supply Hexes"
    EXPECT_TRUE(Draw(FALSE).empty());
}

TEST_F(MapDrawing, GridSkipsColumnZeroAndNamesAreOnlyOnTownsAndRoughTerrain)
{
    // With one row of three columns, only columns 1 and 2 give a grid record, and the first one
    // lies at column 1.
    theGame.m_Rows = 1;
    theGame.m_Cols = 3;
    view.drawGrid = 1;
    auto grid = Draw(FALSE);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].x, At(0, 1, FALSE).x);

    view.drawGrid = 0;
    view.showNames = 1;
    theGame.m_Cols = 6;
    const int terrains[6] = {1, 12, 5, 0, 9, 16}; // City, Port, Hill, Clear, Ocean, Rough
    const char* names[6] = {"Caen", "Cherbourg", "Hill", "Field", "Sea", "Rocks"};
    for (int c = 0; c < 6; ++c) {
        Hex(0, c).terrain = static_cast<uint8_t>(terrains[c]);
        // The hex stores the index that AddName returns, not the text itself, and all six hexes
        // are named so that only the terrain decides which names appear.
        Hex(0, c).nameIndex = theGame.CGameMap::AddName(names[c]);
    }
    std::vector<std::string> shown;
    for (const SOp& o : Draw(FALSE))
        shown.push_back(o.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Caen", "Cherbourg", "Hill", "Rocks"}));
    shown.clear();
    for (const SOp& o : Draw(TRUE))
        shown.push_back(o.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Hill", "Rocks"})) << "the strategic view names rough hexes";
    // Centred on the hex, 4 pixels up.
    const auto ops = Draw(FALSE);
    // "Caen" measures 4 * 6 = 24 on a hex 60 wide, so the text starts 18 pixels in from the hex's
    // left.
    EXPECT_EQ(ops[0].x, At(0, 0, FALSE).x + (60 - 24) / 2);
    EXPECT_EQ(ops[0].y, At(0, 0, FALSE).y - 4);
}

TEST_F(MapDrawing, AMapWithOnlyTheNoNameEntryPaintsNoNames)
{
    view.showNames = 1;
    // A city would show its name, so the zero index alone is what keeps this hex blank.
    Hex(0, 1).terrain = 1;
    Hex(0, 1).nameIndex = 0;
    EXPECT_TRUE(Draw(FALSE).empty());
}

TEST_F(MapDrawing, FortressDefenceIsADigitOfTheOwnersListAndADefencePastTheDigitsDrawsNone)
{
    SModeActive = TRUE;
    Hex(3, 4).fortLevel = 3;
    Hex(3, 4).owner = 2;
    const CPos p = At(3, 4, FALSE);
    // The owner is stored from 1 but the digit lists count from 0, so owner 2 is recorded as list
    // 1; the cell is the fortress level itself, 3.
    EXPECT_EQ(Draw(FALSE), (std::vector<SOp>{{"strip", kStripFortress, 0, p.x - 3, p.y + 1, ""},
                                             {"digit", 1, 3, p.x + 25, p.y + 5, ""}}));
    Hex(3, 4).fortLevel = 200;
    auto ops = Draw(FALSE);
    ASSERT_EQ(ops.size(), 1u) << "the fortress, and no digit past the list's cells";
    // The level goes back within the digit range, leaving the owner as the only reason for a
    // missing digit.
    Hex(3, 4).owner = 7;
    Hex(3, 4).fortLevel = 2;
    EXPECT_EQ(Draw(FALSE).size(), 1u) << "an owner above 4 draws no digit";
    EXPECT_TRUE(Draw(TRUE).empty()) << "no fortress in the strategic view";
    SModeActive = FALSE;
    EXPECT_TRUE(Draw(FALSE).empty()) << "nor without the extended rules";
}

TEST_F(MapDrawing, RoadsTerrainFilterAndOwnerFlagsUseTheirCells)
{
    Hex(0, 1).roadSides = 0x01 | 0x10 | 0x80; // N, S, NW
    view.roads = 1;
    std::vector<int> cells;
    for (const SOp& o : Draw(FALSE))
        cells.push_back(o.cell);
    // The cell is the number of the side's bit: 0x01 gives 0, 0x10 gives 4 and 0x80 gives 7,
    // painted in rising order.
    EXPECT_EQ(cells, (std::vector<int>{0, 4, 7}));
    view.roads = 0;

    Hex(1, 1).terrain = 9;
    view.terrFilterShown = 1;
    // Clearing the whole filter first leaves terrain 9 as the only one marked, so the rest of the
    // map adds no records.
    view.terrainFilter.fill(0);
    view.terrainFilter[9] = 1;
    const CPos p = At(1, 1, FALSE);
    EXPECT_EQ(Draw(FALSE), (std::vector<SOp>{{"terrain", 0, 9, p.x + 21, p.y + 3, ""}}));
    // Labels replace the terrain mark rather than joining it, and sit at the hex's own position
    // without the mark's offset.
    view.terrainLabels = 1;
    EXPECT_EQ(Draw(FALSE), (std::vector<SOp>{{"strip", kStripTerrainLabels, 9, p.x, p.y, ""}}));
    view.terrFilterShown = 0;

    Hex(2, 2).flag = 5;
    Hex(2, 2).owner = 2;
    view.owned = 1;
    // The hex's flag value counts from 1 and the painter's from 0, so 5 is recorded as 4.
    EXPECT_EQ(Draw(FALSE), (std::vector<SOp>{{"flag", 4, 0, At(2, 2, FALSE).x, At(2, 2, FALSE).y, ""}}));
    EXPECT_EQ(Draw(TRUE)[0].cell, 13) << "owner on the second side";
}

TEST_F(MapDrawing, UnitsDrawInNumberOrderAndStrengthZeroHidesOnlyInCsvSaves)
{
    Place(1, kInfantry, 2, 2);
    Place(2, kFighter, 2, 2);
    Place(3, kInfantry, 4, 4).strength = 0;
    // DrawUnits is called directly here, so the index, view mode and metrics that it draws from
    // are prepared by hand.
    view.RebuildUnitIndex();
    view.strategic = 0;
    theGame.SetHexMetrics(45, 50, 60, 0);
    // Returns the unit numbers in drawing order, with only the hide switch varying between calls.
    auto units = [this](BOOL hide) {
        Recorder r;
        SMapDrawEnv env;
        env.hideStrength0 = hide;
        DrawUnits(r, view, env, TRUE);
        std::vector<int> n;
        for (const SOp& o : r.ops)
            n.push_back(o.a);
        return n;
    };
    // The switch is on, yet unit 3 with strength 0 is still drawn, because hiding also needs the
    // CSV save type set next.
    EXPECT_EQ(units(TRUE), (std::vector<int>{1, 2, 3}));
    theGame.saveType = kSaveCsv;
    EXPECT_EQ(units(TRUE), (std::vector<int>{1, 2}));
    EXPECT_EQ(units(FALSE), (std::vector<int>{1, 2, 3}));
}

TEST_F(MapDrawing, ARecordNotInUseIsNeitherIndexedCountedNorDrawn)
{
    Place(1, kInfantry, 2, 2);
    // Clearing the valid bit leaves the record and its position in place, so only the bit can
    // explain why unit 2 is passed over.
    Place(2, kInfantry, 4, 4).flagsB &= static_cast<uint16_t>(~kUnitB_Valid);
    view.RebuildUnitIndex();
    EXPECT_EQ(view.HexUnitsAt(4, 4).shownUnit, 0);
    EXPECT_EQ(view.unitShown[2], 0);
    EXPECT_STREQ(view.UnitsLabel().GetString(), " 1/1 units");
    // Drawn from a stale index the record is still passed over.
    view.unitShown[2] = 1;
    view.strategic = 0;
    theGame.SetHexMetrics(45, 50, 60, 0);
    Recorder r;
    SMapDrawEnv env;
    DrawUnits(r, view, env, TRUE);
    std::vector<int> drawn;
    for (const SOp& o : r.ops)
        drawn.push_back(o.a);
    // The index now claims that unit 2 is shown, so its absence proves that DrawUnits checks the
    // record itself.
    EXPECT_EQ(drawn, (std::vector<int>{1}));
}
