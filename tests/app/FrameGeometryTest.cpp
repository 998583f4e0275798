// The frame's window-state bits and margins, and the status-pane progress bar's arithmetic.
#include "app/FrameGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameGeometry, WindowStateFieldKeepsOtherBits)
{
    WORD flags = 0x0084;
    SetWindowStateField(flags, kWindowStateMaximised);
    EXPECT_EQ(flags, 0x009C);
    SetWindowStateField(flags, kWindowStateMinimised);
    EXPECT_EQ(GetWindowStateField(flags), kWindowStateMinimised);
    EXPECT_EQ(flags & 0x0084, 0x0084);
}

TEST(FrameGeometry, SizeAndMoveMargins)
{
    EXPECT_EQ(ShrinkAfterSize(CRect(0, 0, 1280, 1000)), CRect(4, 8, 1274, 992));
    EXPECT_EQ(ShrinkAfterMove(CRect(100, 50, 1035, 750)), CRect(106, 54, 1031, 742));
}

TEST(FrameGeometry, ProgressBarSharesThePaneAfterTheMessage)
{
    // A pane 400 wide, a message 100 wide, a blank 4 wide: the border is 8, the text takes 116
    // and the bar starts half-way through the remaining 284.
    CRect r = ProgressBarRect(CRect(0, 0, 400, 20), "Checking", 100, 4, 50);
    EXPECT_EQ(r.left, 258);
    EXPECT_EQ(r.right, 400);
    CRect none = ProgressBarRect(CRect(10, 0, 410, 20), "Scanning", 100, 4, 0);
    EXPECT_EQ(none.left, 410);
    EXPECT_EQ(none.Width(), 0);
    CRect tall = ProgressBarRect(CRect(0, 0, 400, 19), "", 0, 4, 100);
    EXPECT_EQ(tall.top, 1);
    EXPECT_EQ(tall.bottom, 18);
    EXPECT_EQ(tall.left, 0); // no message: no room kept for it
}

TEST(FrameGeometry, BusyDotsGrowToTwentyOneThenStartAgain)
{
    int steps = 0;
    std::vector<int> dots;
    for (int i = 0; i < 22; ++i) {
        CString t = ProgressStepText("", "Scan", steps);
        ASSERT_EQ(t.Left(4), "Scan");
        dots.push_back(t.GetLength() - 4);
    }
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(dots[i], i + 1);
    EXPECT_EQ(dots[21], 1);
    // A new bar starts at one dot, whatever the counter held.
    int fresh = 0;
    ProgressStepText("x", "base", steps);
    EXPECT_EQ(ProgressStepText("Other", "base", fresh), "Other.");
}

TEST(FrameGeometry, TheMapViewRestoresOnlyAWindowItMaximisedItself)
{
    // The user maximised the window: the map view leaves it so.
    CMapMaximise user;
    EXPECT_FALSE(user.Maximise(true));
    EXPECT_FALSE(user.Restore(true));
    // A window the user maximised after the map view's own was restored stays maximised too.
    CMapMaximise map;
    EXPECT_TRUE(map.Maximise(false));
    EXPECT_TRUE(map.Restore(true));
    EXPECT_FALSE(map.Restore(true));
    // Restored by the user in between: nothing to put back.
    CMapMaximise gone;
    EXPECT_TRUE(gone.Maximise(false));
    EXPECT_FALSE(gone.Restore(false));
    EXPECT_FALSE(gone.Restore(true));
}

} // namespace
