/*
 * Checks the operations that reshape a map: resizing, clearing cells beyond the edge, adding,
 * appending and pasting cells, quarter turns, and the grid template picture. Every cell of a test
 * map is stamped with its original place, so after an operation the stamp tells which cell arrived
 * where. Operations on the current game must also carry units and their objectives along, while
 * those on a separate CGameMap concern cells alone. Questions and messages pass through the
 * scripted UI host, so answers have to be queued before the call.
 */
#include "AnalysisFixture.h"

#include "analysis/MapSizeTools.h"
#include "platform/image/CImage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace afix;

namespace {

// Every cell carries its own place in the reserved word, so that a test sees where it went.
uint16_t Id(int row, int col)
{
    // The factor 128 exceeds the largest column count, so no two cells share a stamp, and the + 1
    // keeps 0 free for "empty". Row 2, column 3 gives 2 x 128 + 3 + 1 = 260.
    return static_cast<uint16_t>(row * 128 + col + 1);
}

class SizeToolsTest : public AnalysisTest {
protected:
    void SetUp() override
    {
        AnalysisTest::SetUp();
        // Has to follow the base SetUp, which resets the game and sets a 7 x 7 map. This one has
        // 40 rows and 45 columns.
        MakeMap(theGame, 40, 45);
    }
    static void MakeMap(CGameMap& m, int rows, int cols)
    {
        // Cells beyond the new size are emptied too, so a stamp found there later can only have
        // been put there by the operation under test.
        m.m_Grid.fill(SHex{});
        m.m_MapDefined = 1;
        // The picture name must be empty, since a map with a picture is refused for resizing.
        m.m_PictureName[0] = 0;
        // Size and last index are stored separately and have to be set together, with last always
        // one less than the size.
        m.m_Rows = static_cast<uint8_t>(rows);
        m.m_Cols = static_cast<uint8_t>(cols);
        m.m_LastRow = rows - 1;
        m.m_LastCol = cols - 1;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m.GetCellRC(r, c).reserved = Id(r, c);
    }
    // Hides the base fixture's At: this one takes the row first and returns the stamp of a game
    // cell instead of a movement record.
    static uint16_t At(int row, int col) { return theGame.GetCellRC(row, col).reserved; }
    // Columns come before rows here, and the last column and row belong to the window.
    static SMapSizeRequest Window(int fc, int fr, int lc, int lr)
    {
        SMapSizeRequest q;
        q.firstCol = fc;
        q.firstRow = fr;
        q.lastCol = lc;
        q.lastRow = lr;
        return q;
    }
};

} // namespace

TEST_F(SizeToolsTest, ResizeMovesCellsAndUnits)
{
    struct Case {
        const char* what;
        SMapSizeRequest window;
        // An odd first column goes to column 1 instead of 0, because moving a column by an odd
        // number would change its half-hex offset. Window columns 3 to 30 are 28 columns, and with
        // column 0 in front they make 29. An even first column goes to column 0, so 2 to 30 gives
        // 29 as well.
        int rows, cols;
        int unitRow, unitCol;                  // a deployed unit before
        int wantRow, wantCol, deploy;          // and after
        // In the first case everything moves by 2 rows and 2 columns, so (2,3) lands on (0,1).
        // Column 0 is not filled from the window and keeps its old stamp, as (5,0) shows.
        std::vector<std::array<int, 4>> moved; // from (row, col) to (row, col)
    } cases[] = {
        {"odd first column",
         Window(3, 2, 30, 20),
         19,
         29,
         1,
         10,
         1,
         8,
         kDeployHQ,
         {{2, 3, 0, 1}, {20, 30, 18, 28}, {5, 0, 5, 0}}},
        {"inside the odd window", Window(3, 2, 30, 20), 19, 29, 5, 10, 3, 8, kDeployDeployed, {}},
        {"even first column",
         Window(2, 0, 30, 39),
         40,
         29,
         10,
         2,
         10,
         0,
         kDeployDeployed,
         {{7, 2, 7, 0}, {39, 30, 39, 28}}},
        {"enlarged in place",
         Window(0, 0, 59, 69),
         70,
         60,
         10,
         10,
         10,
         10,
         kDeployDeployed,
         {{39, 44, 39, 44}}},
        {"cut in place", Window(0, 0, 19, 9), 10, 20, 15, 5, 15, 5, kDeployHQ, {{9, 19, 9, 19}}},
    };
    for (const Case& k : cases) {
        SetUp();
        // In the enlarging case these two cells become part of the 70 x 60 map, so anything left
        // in them would appear as real terrain.
        theGame.GetCellRC(50, 10).terrain = 5; // stale data beyond the map
        theGame.GetCellRC(10, 50).terrain = 5;
        CUnit& u = Add(kInfantry, 0, k.unitCol, k.unitRow);
        ASSERT_EQ(ResizeTiledMapTo(&theGame, k.window), 1) << k.what;
        EXPECT_EQ(theGame.m_Rows, k.rows) << k.what;
        EXPECT_EQ(theGame.m_Cols, k.cols) << k.what;
        EXPECT_EQ(theGame.m_LastRow, k.rows - 1) << k.what;
        EXPECT_EQ(theGame.m_LastCol, k.cols - 1) << k.what;
        EXPECT_EQ(u.y, k.wantRow) << k.what;
        EXPECT_EQ(u.x, k.wantCol) << k.what;
        EXPECT_EQ(u.deploy, k.deploy) << k.what;
        for (const auto& m : k.moved)
            EXPECT_EQ(At(m[2], m[3]), Id(m[0], m[1])) << k.what << " to " << m[2] << "," << m[3];
        // Nothing is left beyond the new size.
        EXPECT_EQ(theGame.GetCellRC(k.rows, 0).reserved, 0) << k.what;
        EXPECT_EQ(theGame.GetCellRC(0, k.cols).reserved, 0) << k.what;
        EXPECT_EQ(theGame.GetCellRC(50, 10).terrain, 0) << k.what;
        EXPECT_EQ(theGame.GetCellRC(10, 50).terrain, 0) << k.what;
        ASSERT_FALSE(ui.boxes.empty());
        // The message mentions the HQ exactly in the cases where the unit fell outside the window.
        EXPECT_EQ(ui.boxes.back().text.Find("units outside the new map were sent to the HQ") >= 0,
                  k.deploy == kDeployHQ)
            << k.what;
        TearDown();
    }
}

TEST_F(SizeToolsTest, ResizeRefusalsLeaveTheMap)
{
    struct Case {
        // Two windows miss the limits by one: last row 110 means 111 rows where 110 are allowed,
        // and last column 121 means 122 columns where 121 are. The others are a single cell, a
        // reversed window and a negative start.
        SMapSizeRequest window;
        const char* message;
    } cases[] = {
        {Window(5, 5, 5, 5), "Nothing to do ..."},        {Window(0, 0, 60, 110), "Cannot resize the map"},
        {Window(0, 0, 121, 50), "Cannot resize the map"}, {Window(10, 0, 5, 30), "Cannot resize the map"},
        {Window(-2, 0, 20, 30), "Cannot resize the map"},
    };
    for (const Case& k : cases) {
        // Emptied for each case, so that exactly one message per refusal can be checked.
        ui.boxes.clear();
        EXPECT_EQ(ResizeTiledMapTo(&theGame, k.window), 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text.Find(k.message), 0) << ui.boxes[0].text.GetString();
        EXPECT_EQ(theGame.m_Rows, 40);
        EXPECT_EQ(At(2, 3), Id(2, 3));
    }
    // The dialog is the map view's: without it, or cancelled, nothing happens.
    EXPECT_EQ(ResizeTiledMap(&theGame, 20, 30), 0);
    // Static, so that the lambda can write to it without a capture.
    static SMapSizeRequest seen;
    auto prev = InstallMapSizeAsk([](SMapSizeRequest& q) -> BOOL {
        seen = q;
        // The request is changed in place and the changed values are used: last row 19 leaves 20
        // rows.
        q.lastRow = 19;
        return TRUE;
    });
    EXPECT_EQ(ResizeTiledMap(&theGame, 20, 30), 1);
    InstallMapSizeAsk(prev);
    EXPECT_EQ(seen.text, "Current size is 45 x 40 (Cols x Rows)");
    // The 30 passed to ResizeTiledMap comes back as the proposed last column, so the call takes
    // the row before the column.
    EXPECT_EQ(seen.lastCol, 30);
    EXPECT_EQ(theGame.m_Rows, 20);
    // A map with a picture is not resized.
    std::strcpy(theGame.m_PictureName, "map01");
    EXPECT_EQ(ResizeTiledMapTo(&theGame, Window(0, 0, 10, 10)), 0);
}

TEST_F(SizeToolsTest, ClearOutsideTheMap)
{
    // Row 50 lies below the 40 rows and column 60 to the right of the 45 columns, so each edge has
    // one leftover cell.
    theGame.GetCellRC(50, 3).terrain = 4;
    theGame.GetCellRC(3, 60).owner = 2;
    ui.boxAnswers.push_back(IDNO);
    EXPECT_EQ(ClearOutOfBoundsHexes(&theGame), 0);
    EXPECT_EQ(theGame.GetCellRC(50, 3).terrain, 4);
    ui.boxAnswers.push_back(IDYES);
    EXPECT_EQ(ClearOutOfBoundsHexes(&theGame), 1);
    EXPECT_EQ(theGame.GetCellRC(50, 3).terrain, 0);
    EXPECT_EQ(theGame.GetCellRC(3, 60).owner, 0);
    // The last cell inside the map guards against clearing one row or column too many.
    EXPECT_EQ(At(39, 44), Id(39, 44));
    EXPECT_EQ(ui.boxes.back().text, " Done! ... Review map data before saving\n");
}

TEST_F(SizeToolsTest, AddRowsAndColumnsAtTopLeft)
{
    // Column 7, row 9. It moves by the 4 added columns and 2 added rows to column 11, row 11.
    CUnit& u = Add(kInfantry, 0, 7, 9);
    EXPECT_EQ(ExpandMapTopLeft(&theGame, 2, 4), 1);
    EXPECT_EQ(At(2, 5), Id(0, 1));
    EXPECT_EQ(At(41, 48), Id(39, 44));
    // Four columns are added but five are empty: the old hidden column 0 is not carried to column
    // 4.
    for (int r = 0; r <= 41; ++r)
        for (int c = 0; c <= 4; ++c)
            ASSERT_EQ(At(r, c), 0) << r << "," << c;
    for (int c = 5; c <= 48; ++c)
        ASSERT_EQ(At(0, c) | At(1, c), 0) << c;
    EXPECT_EQ(theGame.m_Rows, 42);
    EXPECT_EQ(theGame.m_Cols, 49);
    EXPECT_EQ(u.y, 11);
    EXPECT_EQ(u.x, 11);
    EXPECT_EQ(ui.boxes.back().text, "Map resized to 49 x 42 (Cols x Rows");

    // 49 + 80 = 129 columns would exceed the limit of 121. This refusal and the next must leave
    // the size as it was.
    EXPECT_EQ(ExpandMapTopLeft(&theGame, 0, 80), 0);
    EXPECT_EQ(ui.boxes.back().text, "Cannot expand current map so much...");
    EXPECT_EQ(ExpandMapTopLeft(&theGame, 0, 0), 0);
    EXPECT_EQ(ui.boxes.back().text, "Nothing to do ...");
    EXPECT_EQ(theGame.m_Cols, 49);
}

TEST_F(SizeToolsTest, AppendAndPasteASecondMap)
{
    CGameMap map, second;
    MakeMap(map, 10, 10);
    MakeMap(second, 5, 6);
    second.AddName("Alpha");
    // Name indexes count from 1, and 0 means no name. This cell therefore refers to Alpha.
    second.GetCellRC(0, 1).nameIndex = 1;
    second.GetCellRC(0, 2).nameIndex = 9; // names nothing in the second map's list
    // Takes index 1 in the target map, so Alpha needs a new number there and the pasted cell's
    // index has to be changed to match.
    map.AddName("Zulu");

    // The current game's map is refused.
    EXPECT_EQ(PasteMapx(&theGame, SPasteMapx{&second, 2, 2}), 0);
    EXPECT_EQ(ui.boxes.back().text,
              "Only can be used if no picture image is loaded and the map is not loaded in Map View.\n");

    // Pasted at an odd column: column 0 of the second map stays out, columns keep their parity.
    EXPECT_EQ(PasteMapx(&map, SPasteMapx{&second, 3, 8}), 1);
    // The paste position is column 3, row 8. Column 1 of the second map lands there, so cells move
    // by 2 columns and 8 rows, and (4,5) ends up at (12,7).
    EXPECT_EQ(map.GetCellRC(8, 3).reserved, Id(0, 1));
    EXPECT_EQ(map.GetCellRC(8, 4).reserved, Id(0, 2));
    EXPECT_EQ(map.GetCellRC(12, 7).reserved, Id(4, 5));
    // The pasted rows end at 8 + 5 = 13 and enlarge the map, while the pasted columns end at 7 and
    // fit into the existing 10.
    EXPECT_EQ(map.m_Rows, 13);
    EXPECT_EQ(map.m_Cols, 10);
    EXPECT_EQ(map.GetName(map.GetCellRC(8, 3).nameIndex), "Alpha");
    // An index without a name behind it becomes 0; copied as it was, it could later point to some
    // unrelated name of the target map.
    EXPECT_EQ(map.GetCellRC(8, 4).nameIndex, 0);

    // Appended at the bottom and at the right.
    CGameMap below;
    MakeMap(below, 10, 10);
    // The last two values are the rows and columns of the result: 10 + 5 rows here, with the
    // second map's column 0 included.
    EXPECT_EQ(AppendMapx(&below, SAppendMapx{&second, 0, 0, 1, 15, 10}), 1);
    EXPECT_EQ(below.GetCellRC(10, 0).reserved, Id(0, 0));
    EXPECT_EQ(below.GetCellRC(14, 5).reserved, Id(4, 5));
    EXPECT_EQ(below.m_Rows, 15);
    CGameMap right;
    MakeMap(right, 10, 10);
    // Here the second map's column 0 is left out: its column 1 lands on column 10, which gives 10
    // + 6 - 1 = 15 columns.
    EXPECT_EQ(AppendMapx(&right, SAppendMapx{&second, 0, 1, 0, 10, 15}), 1);
    EXPECT_EQ(right.GetCellRC(0, 10).reserved, Id(0, 1));
    EXPECT_EQ(right.GetCellRC(0, 9).reserved, Id(0, 9));
    EXPECT_EQ(right.m_Cols, 15);
    // A size past the largest map is refused.
    EXPECT_EQ(AppendMapx(&right, SAppendMapx{&second, 0, 0, 1, 111, 10}), 0);

    // Past the edge only a part is taken, after asking.
    CGameMap edge;
    MakeMap(edge, 10, 10);
    ui.boxAnswers.push_back(IDNO);
    // Pasting six columns at column 118 would need 124, so only columns 118 to 120 fit. They take
    // columns 0 to 2 of the second map.
    EXPECT_EQ(PasteMapx(&edge, SPasteMapx{&second, 118, 0}), 0);
    EXPECT_EQ(edge.m_Cols, 10);
    ui.boxAnswers.push_back(IDYES);
    EXPECT_EQ(PasteMapx(&edge, SPasteMapx{&second, 118, 0}), 1);
    EXPECT_EQ(edge.m_Cols, 121);
    EXPECT_EQ(edge.GetCellRC(0, 120).reserved, Id(0, 2));
}

TEST_F(SizeToolsTest, AnAppendPastTheLimitAsksBeforeItCutsTheSecondMap)
{
    struct Case {
        const char* what;
        int rows, cols, secondRows, secondCols, bottom;
        int askedSize[2];   // the size the append dialog works out (never past the limit)
        // With 80 rows in the first map, 110 - 80 = 30 rows of the second one fit. Its row 29 is
        // therefore the last to arrive, in row 109.
        int corner[4];      // the map's last cell on Yes and the second map's cell it holds
    } cases[] = {
        {"80 + 50 rows at the bottom", 80, 10, 50, 10, 1, {110, 10}, {109, 9, 29, 9}},
        {"100 + 30 columns at the right", 10, 100, 10, 30, 0, {10, 121}, {9, 120, 9, 20}},
    };
    for (const Case& k : cases) {
        CGameMap map, second;
        MakeMap(map, k.rows, k.cols);
        MakeMap(second, k.secondRows, k.secondCols);
        const SAppendMapx dlg{&second, 0, 0, k.bottom, k.askedSize[0], k.askedSize[1]};
        ui.boxes.clear();
        // Assigning replaces the whole list, so no answer left from an earlier call can be used up
        // here.
        ui.boxAnswers = {IDNO};
        EXPECT_EQ(AppendMapx(&map, dlg), 0) << k.what;
        ASSERT_EQ(ui.boxes.size(), 1u) << k.what;
        EXPECT_EQ(ui.boxes[0].text.Find("Cannot expand current map as to copy all hexes"), 0) << k.what;
        EXPECT_EQ(map.m_Rows, k.rows) << k.what;
        EXPECT_EQ(map.m_Cols, k.cols) << k.what;
        // The first cell past the old edge, where the second map would have begun, must still be
        // empty after No.
        EXPECT_EQ(map.GetCellRC(k.bottom ? k.rows : 0, k.bottom ? 0 : k.cols).reserved, 0) << k.what;

        ui.boxAnswers = {IDYES};
        EXPECT_EQ(AppendMapx(&map, dlg), 1) << k.what;
        EXPECT_EQ(map.m_Rows, k.askedSize[0]) << k.what;
        EXPECT_EQ(map.m_Cols, k.askedSize[1]) << k.what;
        EXPECT_EQ(map.GetCellRC(k.corner[0], k.corner[1]).reserved, Id(k.corner[2], k.corner[3])) << k.what;
    }
    // A second map that fits is appended without a question.
    CGameMap fits, second;
    // 60 + 50 = 110 rows is exactly the limit, so nothing is cut and no question is due.
    MakeMap(fits, 60, 10);
    MakeMap(second, 50, 10);
    ui.boxes.clear();
    EXPECT_EQ(AppendMapx(&fits, SAppendMapx{&second, 0, 0, 1, 110, 10}), 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(fits.GetCellRC(109, 3).reserved, Id(49, 3));
}

TEST_F(SizeToolsTest, QuarterTurns)
{
    CGameMap m;
    MakeMap(m, 10, 12);
    EXPECT_EQ(m.Rotate(TRUE), 1);
    // The eleven visible columns become eleven rows, the ten rows columns 1..10.
    EXPECT_EQ(m.m_Rows, 11);
    EXPECT_EQ(m.m_Cols, 11);
    EXPECT_EQ(m.m_LastRow, 10);
    EXPECT_EQ(m.m_LastCol, 10);
    // Clockwise, the new row is the old column - 1 and the new column is the old row count minus
    // the old row. So (0,1) goes to row 0, column 10, and (9,11) goes to row 10, column 1.
    EXPECT_EQ(m.GetCellRC(0, 10).reserved, Id(0, 1));
    // The old last row lands on column 1, not on the hidden column 0.
    EXPECT_EQ(m.GetCellRC(10, 1).reserved, Id(9, 11));
    for (int r = 0; r <= m.m_LastRow; ++r)
        EXPECT_EQ(m.GetCellRC(r, 0).reserved, 0) << r;

    CGameMap ccw;
    MakeMap(ccw, 10, 12);
    EXPECT_EQ(ccw.Rotate(FALSE), 1);
    // Counter-clockwise, the new column is the old row + 1 and the new row counts down from the
    // last column: 11 - 1 = 10 for column 1.
    EXPECT_EQ(ccw.GetCellRC(10, 1).reserved, Id(0, 1));
    EXPECT_EQ(ccw.GetCellRC(0, 10).reserved, Id(9, 11)); // the old last row stays on the map
    EXPECT_EQ(ccw.m_Rows, 11);
    EXPECT_EQ(ccw.m_Cols, 11);

    CGameMap wide;
    // The limit is compared with the full column count, hidden column included, so 111 is refused
    // and 110 below is accepted.
    MakeMap(wide, 10, 111);
    EXPECT_EQ(wide.Rotate(TRUE), 0);
    EXPECT_EQ(ui.boxes.back().text, "Cannot rotate map, current columns (111) bigger than max rows (110)");
    CGameMap just;
    MakeMap(just, 10, 110);
    EXPECT_EQ(just.Rotate(TRUE), 1);
    CGameMap empty;
    MakeMap(empty, 10, 1); // only the hidden column
    EXPECT_EQ(empty.Rotate(TRUE), 0);

    CGameMap roads;
    MakeMap(roads, 10, 12);
    roads.GetCellRC(4, 5).roadSides = 0x11;
    EXPECT_EQ(roads.Rotate(TRUE), 0);
    // The check for roads comes before any cell is moved, so a refused map is unchanged.
    EXPECT_EQ(roads.GetCellRC(4, 5).reserved, Id(4, 5));
    // The message names the hex as column, row, the reverse of GetCellRC.
    EXPECT_EQ(ui.boxes.back().text.Find("Cannot rotate map: hex (5,4) has roads"), 0);
    CGameMap links;
    MakeMap(links, 10, 12);
    // River links in riverConex block a turn just as roads do, unlike the river sides that are
    // worked out from terrain.
    links.GetCellRC(4, 5).riverConex = 0x04;
    EXPECT_EQ(links.Rotate(TRUE), 0);
}

TEST_F(SizeToolsTest, RiverSidesAreWorkedOutAgainAfterATurn)
{
    // Two neighbouring river hexes get river sides from their terrain: nothing of the
    // designer's, so the map turns, and the sides are those of the turned map.
    CGameMap m;
    MakeMap(m, 10, 12);
    m.GetCellRC(4, 5).terrain = afix::tRiver;
    m.GetCellRC(5, 5).terrain = afix::tRiver;
    m.CalcRiverConnections();
    // Without river sides before the turn, the comparison below would hold trivially.
    ASSERT_NE(m.GetCellRC(4, 5).riverSides, 0);
    ASSERT_EQ(m.Rotate(TRUE), 1);
    CGameMap fresh;
    fresh.m_Rows = m.m_Rows;
    fresh.m_Cols = m.m_Cols;
    fresh.m_LastRow = m.m_LastRow;
    fresh.m_LastCol = m.m_LastCol;
    // Working the sides out once more on a copy must change nothing; a side still pointing in its
    // old direction would show up as a difference.
    fresh.m_Grid = m.m_Grid;
    fresh.CalcRiverConnections();
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            ASSERT_EQ(m.GetCellRC(r, c).riverSides, fresh.GetCellRC(r, c).riverSides) << r << "," << c;
            ASSERT_EQ(m.GetCellRC(r, c).waterSides, fresh.GetCellRC(r, c).waterSides) << r << "," << c;
        }
    // The arguments 9 and 11 are the last row and column of the map before the turn. Row 4, column
    // 5 goes to row 4, column 6.
    const SRotatedPlace a = CGameMap::RotatedPlace(4, 5, 9, 11, TRUE);
    EXPECT_EQ(m.GetCellRC(a.row, a.col).terrain, afix::tRiver);
    EXPECT_NE(m.GetCellRC(a.row, a.col).riverSides, 0);
}

TEST_F(SizeToolsTest, TheGamesUnitsTurnWithTheirHexes)
{
    SetMapSize(10, 30);
    MakeMap(theGame, 10, 30);
    CUnit& u = Add(afix::kInfantry, 0, 25, 4);
    CUnit& hq = Add(afix::kTank, 1, 0, 0);
    // Not deployed, so its place on the hidden column raises no question, although a deployed unit
    // there would.
    hq.deploy = kDeployHQ;
    ASSERT_EQ(RotateTiledMap(&theGame, TRUE), 1);
    EXPECT_TRUE(ui.boxes.empty()); // nothing to ask
    EXPECT_EQ(theGame.m_Rows, 29);
    EXPECT_EQ(theGame.m_Cols, 11);
    // The unit stands on the hex it stood on before.
    EXPECT_EQ(At(u.y, u.x), Id(4, 25));
    EXPECT_EQ(u.deploy, kDeployDeployed);
    // 10 rows - row 4 = column 6, and column 25 - 1 = row 24.
    EXPECT_EQ(u.x, 6);
    EXPECT_EQ(u.y, 24);
    // A unit in the HQ that stands on no hex keeps its place.
    EXPECT_EQ(hq.x, 0);
    EXPECT_EQ(hq.y, 0);
    // The opposite turn has to bring the unit back to exactly where it began.
    ASSERT_EQ(RotateTiledMap(&theGame, FALSE), 1);
    EXPECT_EQ(u.x, 25);
    EXPECT_EQ(u.y, 4);
    EXPECT_EQ(At(4, 25), Id(4, 25));
}

// A unit's AI objective is a hex (row * 65536 + column): when the hexes move, the objective
// moves with its hex as the unit does, so that the AI still heads for the same place.
TEST_F(SizeToolsTest, AnAiObjectiveMovesWithItsHex)
{
    // The row sits in the upper 16 bits: row 9, column 7 is 9 x 65536 + 7 = 589831. After adding 2
    // rows and 4 columns it must be row 11, column 11, which is 720907.
    auto key = [](int row, int col) { return row * 65536 + col; };
    struct Case {
        const char* what;
        std::function<int()> reshape;
        int objRow, objCol; // the objective hex before
    } cases[] = {
        {"rows and columns added at the top-left", [] { return ExpandMapTopLeft(&theGame, 2, 4); }, 9, 7},
        {"resized from an odd first column", [this] { return ResizeTiledMapTo(&theGame, Window(3, 2, 30, 20)); },
         6, 10},
        {"turned clockwise", [] { return RotateTiledMap(&theGame, TRUE); }, 4, 25},
    };
    for (const Case& k : cases) {
        SetUp();
        if (std::string(k.what) == "turned clockwise") {
            SetMapSize(10, 30);
            MakeMap(theGame, 10, 30);
        }
        CUnit& u = Add(kInfantry, 0, k.objCol, k.objRow); // the unit stands on its objective
        u.aiObjective = key(k.objRow, k.objCol);
        // The unit starts on its objective, so both must still agree afterwards, whichever way the
        // hexes moved.
        ASSERT_EQ(k.reshape(), 1) << k.what;
        // The objective names the hex the unit now stands on, which holds the cell it held.
        EXPECT_EQ(At(u.y, u.x), Id(k.objRow, k.objCol)) << k.what;
        EXPECT_EQ(u.aiObjective, key(u.y, u.x)) << k.what << ": objective row " << (u.aiObjective >> 16)
                                                << " column " << (u.aiObjective & 0xFFFF) << ", unit at row "
                                                << u.y << " column " << u.x;
        TearDown();
    }
}

TEST_F(SizeToolsTest, ATurnThatWouldPushADeployedUnitOffAsksFirst)
{
    SetMapSize(10, 30);
    MakeMap(theGame, 10, 30);
    CUnit& off = Add(afix::kInfantry, 0, 0, 3); // on the hidden column
    CUnit& on = Add(afix::kInfantry, 0, 7, 3);
    ui.boxAnswers = {IDNO};
    EXPECT_EQ(RotateTiledMap(&theGame, TRUE), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Only the unit on the hidden column is counted, since the other one has a place on the turned
    // map.
    EXPECT_EQ(ui.boxes[0].text.Find("1 deployed units"), 0);
    EXPECT_EQ(theGame.m_Rows, 10);
    EXPECT_EQ(theGame.m_Cols, 30);
    // After No, neither the cells nor the size nor the units may have changed, so the question has
    // to come before the turn.
    EXPECT_EQ(At(3, 7), Id(3, 7));
    EXPECT_EQ(off.x, 0);
    EXPECT_EQ(off.deploy, kDeployDeployed);

    ui.boxAnswers = {IDYES};
    EXPECT_EQ(RotateTiledMap(&theGame, TRUE), 1);
    EXPECT_EQ(off.deploy, kDeployHQ);
    // The unit goes to the HQ, but its coordinates still have to name a visible hex: column 1 or
    // more, and within the turned map.
    EXPECT_GE(off.x, 1);
    EXPECT_LE(off.x, theGame.m_LastCol);
    EXPECT_GE(off.y, 0);
    EXPECT_LE(off.y, theGame.m_LastRow);
    EXPECT_EQ(on.deploy, kDeployDeployed);
    EXPECT_EQ(At(on.y, on.x), Id(3, 7));
}

TEST_F(SizeToolsTest, FourTurnsEitherWayGiveBackTheMapAndItsUnits)
{
    // The fixed seed makes a failing trial come back when the test is run again.
    std::mt19937 rng(69);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 200; ++trial) {
        SetUp();
        // At least two columns, because a map with only the hidden column cannot be turned.
        const int rows = pick(1, 12), cols = pick(2, 14);
        const BOOL clockwise = trial % 2 == 0 ? TRUE : FALSE;
        SetMapSize(rows, cols);
        MakeMap(theGame, rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c < cols; ++c)
                theGame.GetCellRC(r, c).terrain = static_cast<uint8_t>(pick(0, 8) == 0 ? afix::tRiver : pick(0, 6));
        for (int r = 0; r < rows; ++r)
            theGame.GetCellRC(r, 0) = SHex{}; // the hidden column is not kept by a turn
        // Worked out before the snapshot, because a turn works them out again and the byte
        // comparison at the end would otherwise find differences.
        theGame.CalcRiverConnections();
        const int unitCount = pick(0, 5);
        // Units are placed on visible columns only, so no turn has to ask about sending one to the
        // HQ.
        for (int i = 0; i < unitCount; ++i)
            Add(afix::kInfantry, pick(0, 1), pick(1, cols - 1), pick(0, rows - 1));
        std::vector<SHex> cells(theGame.m_Grid.begin(), theGame.m_Grid.end());
        std::vector<std::pair<int, int>> places;
        // Units are numbered from 1 but this list starts at 0, hence the i - 1 in the checks
        // below.
        for (int i = 1; i <= theGame.unitCount; ++i)
            places.emplace_back(theGame.units[i].y, theGame.units[i].x);

        const std::string what = std::to_string(rows) + " x " + std::to_string(cols) +
                                 (clockwise ? " clockwise" : " counter-clockwise");
        // Two turns already restore the size, for example 10 x 12 to 11 x 11 and back, but the
        // cells are then upside down. Only four turns restore both.
        for (int turn = 0; turn < 4; ++turn) {
            ASSERT_EQ(RotateTiledMap(&theGame, clockwise), 1) << what;
            // Every unit stays on the hex it stood on.
            for (int i = 1; i <= theGame.unitCount; ++i) {
                const CUnit& u = theGame.units[i];
                ASSERT_EQ(At(u.y, u.x), Id(places[i - 1].first, places[i - 1].second)) << what << " turn " << turn;
                ASSERT_EQ(u.deploy, kDeployDeployed) << what;
            }
        }
        EXPECT_EQ(theGame.m_Rows, rows) << what;
        EXPECT_EQ(theGame.m_Cols, cols) << what;
        EXPECT_EQ(theGame.m_LastRow, rows - 1) << what;
        EXPECT_EQ(theGame.m_LastCol, cols - 1) << what;
        // Compares the raw bytes of the entire grid, so leftovers outside the map are found as
        // well as changes inside it.
        EXPECT_TRUE(std::equal(cells.begin(), cells.end(), theGame.m_Grid.begin(),
                               [](const SHex& a, const SHex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }))
            << what;
        for (int i = 1; i <= theGame.unitCount; ++i) {
            EXPECT_EQ(theGame.units[i].y, places[i - 1].first) << what;
            EXPECT_EQ(theGame.units[i].x, places[i - 1].second) << what;
        }
        EXPECT_TRUE(ui.boxes.empty()) << what;
        TearDown();
    }
}

TEST_F(SizeToolsTest, GridTemplate)
{
    // The path suggested in the file dialog is built from this folder.
    theSettings.GameFolder = dir.Path() + "/";
    const CString out = dir / "grid.png";
    // The size is typed as columns x rows, the reverse of the order used for cells.
    ui.promptAnswers.push_back("60x70");
    ui.pickAnswers.push_back(out);
    EXPECT_EQ(CreateGridTemplate(0, 0), 1);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select file to save grid template");
    // False means that the dialog was asked for a file to save.
    EXPECT_FALSE(ui.filePicks[0].open);
    EXPECT_EQ(ui.filePicks[0].path, dir.Path() + "/MAP/GridTemplate.png");
    CImage pic;
    ASSERT_TRUE(pic.Load(out.GetString()));
    // 60 columns give 2700 pixels and 70 rows give 3500, which is 45 pixels per column and 50 per
    // row.
    EXPECT_EQ(pic.GetWidth(), 2700);
    EXPECT_EQ(pic.GetHeight(), 3500);
    // The top edge of hex (0, 1) is drawn, the middle of it is not.
    EXPECT_EQ(pic.GetPixel(20, 0), RGB(255, 255, 255));
    EXPECT_EQ(pic.GetPixel(30, 25), RGB(0, 0, 0));

    // 9x9 and 1x100 are well formed but still refused, 60x111 is one row past the limit, and the
    // other two lack the x between the numbers or the column count before it.
    for (const char* bad : {"9x9", "1x100", "60 70", "x6070", "60x111"}) {
        ui.promptAnswers.push_back(bad);
        EXPECT_EQ(CreateGridTemplate(0, 0), 0) << bad;
        EXPECT_EQ(ui.boxes.back().text, "Invalid request, need to be in format COLS x ROWS ") << bad;
    }
    // Its own default answer is taken (here the save is cancelled).
    const size_t boxes = ui.boxes.size();
    // The largest size, with a trailing blank that must be tolerated. No file answer is queued, so
    // the result is 0 without an error message, and the second file dialog proves that the size
    // was accepted.
    ui.promptAnswers.push_back("121x110 ");
    EXPECT_EQ(CreateGridTemplate(0, 0), 0);
    EXPECT_EQ(ui.boxes.size(), boxes);
    EXPECT_EQ(ui.filePicks.size(), 2u);
    // Cancel at the prompt.
    EXPECT_EQ(CreateGridTemplate(0, 0), 0);
    EXPECT_EQ(ui.filePicks.size(), 2u);
}
