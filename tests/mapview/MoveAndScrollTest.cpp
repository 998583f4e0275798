// The current hex's moves and the scrolling of the map settings view: every step stays on the
// map, every offset stays within 0..maximum.
#include "tests/mapview/MapViewFixture.h"

#include "core/CSet.h"

namespace {

// Gives the tests a 110 x 121 map at real size with room to scroll both ways. theSettings is
// global, so its OptionsLow and RunFlags are saved before the changes and put back in TearDown.
class MoveAndScroll : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        m_options = theSettings.OptionsLow;
        m_run = theSettings.RunFlags;
        theSettings.SetScrollStep(20); // key step 10
        // Clears kRunNoTimerScroll with the rest, as the edge scrolling checks need it off.
        theSettings.RunFlags = 0;
        // A 5,400 x 5,500 picture in a 600 x 400 area at real size.
        theGame.m_Rows = 110;
        theGame.m_Cols = 121;
        theGame.SetHexMetrics(45, 50, 60, 0);
        const CSize pic(5400, 5500);
        theGame.SetPictureSize(&pic, 0, 0);
        view.strategic = 0;
        // Comes after the metrics and the picture size, since the ranges follow from them: 5400 -
        // 600 = 4800 across and 5500 - 400 = 5100 down.
        view.LayoutGeometry(CRect{0, 0, 600, 400});
    }
    void TearDown() override
    {
        theSettings.OptionsLow = m_options;
        theSettings.RunFlags = m_run;
        MapViewTest::TearDown();
    }
    CViewScale& Scale() { return theGame.m_Scale; }
    WORD m_options = 0;
    WORD m_run = 0;
};

} // namespace

TEST_F(MoveAndScroll, CtrlEndGivesTheLastRowAndColumnAndSpinsStopThere)
{
    theGame.m_Rows = 10;
    theGame.m_Cols = 12;
    ASSERT_TRUE(view.MoveByCommand(ID_MV_END));
    EXPECT_EQ(view.curRow, 9);
    EXPECT_EQ(view.curCol, 11);
    EXPECT_FALSE(view.SpinRow(1)) << "row 10 is off the map";
    EXPECT_FALSE(view.SpinCol(1));
    EXPECT_FALSE(view.MoveByCommand(ID_MV_ROW_DOWN));
    EXPECT_FALSE(view.MoveByCommand(ID_MV_COL_RIGHT));
    EXPECT_TRUE(view.SpinRow(-1));
    EXPECT_EQ(view.curRow, 8);
    // Home goes to column 1, not column 0, while End went to the last column.
    ASSERT_TRUE(view.MoveByCommand(ID_MV_HOME));
    EXPECT_EQ(view.curRow, 0);
    EXPECT_EQ(view.curCol, 1);
    EXPECT_FALSE(view.MoveByCommand(ID_MV_ROW_UP));
    EXPECT_FALSE(view.SpinRow(-1));
    // Typed values are held within the 110 x 121 grid, not the 10 x 12 map set above: 500 becomes
    // 109 and -3 becomes 0.
    view.SetRowFromEdit(500);
    view.SetColFromEdit(-3);
    EXPECT_EQ(view.curRow, 109);
    EXPECT_EQ(view.curCol, 0);
    EXPECT_EQ(view.prevPos.row, 109) << "the previous position follows";
}

TEST_F(MoveAndScroll, KeysWheelAndEdgeKeepTheOffsetsWithinTheirRange)
{
    ASSERT_EQ(Scale().maxScrollX, 5400 - 600);
    ASSERT_EQ(Scale().maxScrollY, 5500 - 400);
    Scale().area.y = Scale().maxScrollY - 3;
    // The command names run against the offsets: SCROLL_UP raises area.y and SCROLL_RIGHT lowers
    // area.x. From 3 below the maximum a step of 10 would overshoot by 7, and from x = 4 it would
    // reach -6.
    EXPECT_TRUE(view.ScrollByKey(ID_MV_SCROLL_UP));
    EXPECT_EQ(Scale().area.y, Scale().maxScrollY) << "one step clamped at the maximum";
    EXPECT_FALSE(view.ScrollByKey(ID_MV_SCROLL_UP)) << "already at the bottom";
    Scale().area.x = 4;
    EXPECT_TRUE(view.ScrollByKey(ID_MV_SCROLL_RIGHT));
    EXPECT_EQ(Scale().area.x, 0);
    EXPECT_TRUE(view.ScrollByKey(ID_MV_SCROLL_END));
    EXPECT_EQ(Scale().area.x, Scale().maxScrollX);
    EXPECT_TRUE(view.ScrollByKey(ID_MV_SCROLL_HOME));
    EXPECT_EQ(Scale().area.x + Scale().area.y, 0);

    const CRect map{0, 0, 600, 400};
    EXPECT_FALSE(view.ScrollByWheel(-120, 700, 100, map)) << "outside the map rectangle";
    EXPECT_FALSE(view.ScrollByWheel(-120, 10, 10, map)) << "already at the top";
    // A positive delta moves down by the full scroll step of 20, twice the key step.
    EXPECT_TRUE(view.ScrollByWheel(120, 10, 10, map));
    EXPECT_EQ(Scale().area.y, 20);

    const CRect frame{-8, -8, 1000, 800};
    Scale().area.x = 5;
    EXPECT_TRUE(view.EdgeScroll(1, 300, frame, TRUE)) << "left band of a frame moved to 0";
    EXPECT_EQ(Scale().area.x, 0);
    // Row 799 is the last one inside the frame, so the bottom band adds 20 to the 20 left by the
    // wheel.
    EXPECT_TRUE(view.EdgeScroll(300, 799, frame, FALSE));
    EXPECT_EQ(Scale().area.y, 40);
    EXPECT_FALSE(view.EdgeScroll(500, 400, frame, FALSE)) << "inside, away from the edges";
    // The point is the one that scrolled before and y = 40 is far from 5100, so only the flag can
    // stop it.
    theSettings.RunFlags = kRunNoTimerScroll;
    EXPECT_FALSE(view.EdgeScroll(300, 799, frame, FALSE)) << "edge scrolling switched off";

    view.strategic = 1;
    view.LayoutGeometry(map);
    EXPECT_FALSE(view.ScrollByKey(ID_MV_SCROLL_END)) << "no key scrolling in the strategic view";
    EXPECT_GE(Scale().area.x, 0);
    EXPECT_LE(Scale().area.x, Scale().maxScrollX);
}

TEST_F(MoveAndScroll, LayoutPicksTheMetricsAndTheOwnedSwitchOfEachView)
{
    view.strategic = 1;
    view.LayoutGeometry(CRect{0, 0, 600, 400});
    // Strategic comes first, so the second layout also proves that the real-size step of 45
    // returns.
    EXPECT_EQ(theGame.colStep, 12);
    EXPECT_EQ(view.owned, 0);
    view.strategic = 0;
    view.LayoutGeometry(CRect{0, 0, 600, 400});
    EXPECT_EQ(theGame.colStep, 45);
    EXPECT_EQ(view.owned, 1);
    // owned is set to 0, the opposite of what the layout just chose for this view, so an overwrite
    // would show.
    view.ownedTouched = 1;
    view.owned = 0;
    view.LayoutGeometry(CRect{0, 0, 600, 400});
    EXPECT_EQ(view.owned, 0) << "the user's choice stays";
    EXPECT_EQ(view.keyStep, 10);
}
