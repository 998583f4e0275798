/*
 * Checks the geometry of the hex map: turning a row and column into pixels and back, clamping the
 * scroll position, and finding the grid and its size from a picture or a size file. Most tests set
 * the hex metrics first, then the row and column counts, the picture size and the view mode, and
 * only then ask for positions. The scroll offset lives in m_Scale.area, and the tests set it
 * directly to see how clamping and drawing positions react.
 */
#include "map/CHexMap.h"
#include "map/RepoLink.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

CHexMap RealSize()
{
    // The metrics are column step 45, row height 50 and hex width 60. RealSize sets no counts,
    // picture or view mode, so a test that needs them adds them.
    CHexMap m;
    m.SetHexMetrics(45, 50, 60, 0);
    return m;
}

TEST(CHexMap, MetricsAndArea)
{
    CHexMap m;
    m.SetHexMetrics(45, 50, 60, 1);
    // The slanted edge covers 60 - 45 = 15 pixels across and 50 / 2 = 25 down, and the limit for
    // the corner test is 15 * 25 = 375.
    EXPECT_EQ(m.slantWidth, 15);
    EXPECT_EQ(m.halfHeight, 25);
    EXPECT_EQ(m.slantLimit, 375);
    EXPECT_EQ(m.GetSize(), CSize(1957, 1925));
}

TEST(CHexMap, HexToPosAtRealSize)
{
    // Hex 0,1 is the origin. x is (col - 1) * 45 and y is row * 50, less 25 in even columns, which
    // sit half a hex higher. Hex 3,2 thus lies at 45 and 150 - 25 = 125.
    CHexMap m = RealSize();
    CPos p;
    m.HexToPos(p, 0, 0, 0);
    EXPECT_EQ(p.x, -45);
    EXPECT_EQ(p.y, -25);
    m.HexToPos(p, 0, 1, 0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    m.HexToPos(p, 3, 2, 0);
    EXPECT_EQ(p.x, 45);
    EXPECT_EQ(p.y, 125);
}

TEST(CHexMap, PointToHexCornerTests)
{
    struct Case {
        int x, y, row, col, slant;
    };
    // The slant value is compared with 375. For 10,10 it is 10 * 25 + 10 * 15 = 400, so the point
    // stays; for 2,2 it is 80, which is left of the edge. For 2,48 it is 23 * 15 + 13 * 25 = 670,
    // and there a value above the limit means the neighbour. On the half-height line the value is
    // -1.
    const Case cases[] = {
        {10, 10, 0, 1, 400}, // right of the upper slant: stays
        {2, 2, 0, 0, 80},    // left of the upper slant: NW neighbour
        {2, 48, 1, 0, 670},  // left of the lower slant: SW neighbour
        {2, 25, 0, 1, -1},   // on the half-height line: stays in the column
    };
    for (const auto& c : cases) {
        CHexMap m = RealSize();
        m.SetViewMode(kViewReal);
        CPos p;
        m.PointToHex(p, c.x, c.y);
        EXPECT_EQ(p.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(p.col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(m.slantValue, c.slant) << c.x << "," << c.y;
        // x and y stay 0 even for hex 0,0, which HexToPos puts at -45,-25. The hit test gives its
        // position in sx and sy instead.
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

// Every hex's centre, turned into a view point and hit-tested, gives the hex back, in each view
// mode and at each metric set the views use, with an area origin and a scroll offset.
TEST(CHexMap, PixelHexPixelRoundTripInEveryMode)
{
    const int metrics[][3] = {{45, 50, 60}, {27, 30, 36}, {18, 20, 24}, {12, 10, 17}};
    for (const auto& mt : metrics)
        for (int mode : {kViewFit, kViewScaled, kViewReal}) {
            CHexMap m;
            m.SetHexMetrics(mt[0], mt[1], mt[2], 1);
            m.m_Rows = 110;
            m.m_Cols = 121;
            CSize pic(6000, 6000);
            m.SetPictureSize(&pic, 0, 1);
            m.x = 7;
            m.y = 11;
            m.SetViewMode(mode);
            m.m_Scale.area.x = 300;
            m.m_Scale.area.y = 170;
            // Clamping comes after the view mode and the offset are set, so both conversions start
            // from a legal offset. In fit mode it brings the offset back to 0.
            m.ClampScroll();
            // Column 0 is left out: at real size it starts at -45, so its centre lies at -15, left
            // of the map's origin.
            for (int r = 0; r < 110; ++r)
                for (int c = 1; c < 121; ++c) {
                    CPos p;
                    m.HexToPos(p, r, c, 1);
                    CPos hit;
                    m.PointToHex(hit, p.sx + m.hexWidth / 2, p.sy + m.rowStep / 2);
                    ASSERT_EQ(hit.row, r) << "mode " << mode << " step " << mt[0] << " col " << c;
                    ASSERT_EQ(hit.col, c) << "mode " << mode << " step " << mt[0] << " row " << r;
                    ASSERT_EQ(hit.sx, p.sx);
                    ASSERT_EQ(hit.sy, p.sy);
                }
        }
}

TEST(CHexMap, FitModeIgnoresScrollAndClampsItAway)
{
    CHexMap m = RealSize();
    m.m_Rows = 40;
    m.m_Cols = 45;
    CSize pic(1995, 2000);
    m.SetPictureSize(&pic, 0, 0);
    m.m_Scale.area.x = 500;
    m.m_Scale.area.y = 400;
    m.SetViewMode(kViewFit);
    CPos p;
    // Fit mode shows the picture unscrolled, so the screen position equals the map position
    // although area still holds 500,400. ClampScroll then removes that stale offset.
    m.HexToPos(p, 3, 4, 1);
    EXPECT_EQ(p.sx, p.x);
    EXPECT_EQ(p.sy, p.y);
    EXPECT_EQ(m.m_Scale.maxScrollX, 0);
    m.ClampScroll();
    EXPECT_EQ(m.m_Scale.area.x, 0);
    EXPECT_EQ(m.m_Scale.area.y, 0);
}

TEST(CHexMap, HexInViewOnlyWhenWhole)
{
    CHexMap m = RealSize();
    m.SetViewMode(kViewReal);
    m.m_ViewRect = CRect(0, 0, 200, 200);
    CPos p;
    // 140 + 60 and 150 + 50 both give 200, the edge of the view. One pixel further right, or a
    // start at -1, cuts the hex.
    p.sx = 140;
    p.sy = 150;
    EXPECT_TRUE(m.IsHexInView(p)); // edges touch
    p.sx = 141;
    EXPECT_FALSE(m.IsHexInView(p));
    p.sx = -1;
    EXPECT_FALSE(m.IsHexInView(p));
}

// The first six fields are the input, with rows0 and cols0 as the counts held beforehand. The want
// fields are the results.
struct PictureCase {
    int w, h, fromPicture, fitToMap, rows0, cols0;
    int wantRows, wantCols, wantW, wantH, wantValid;
};

TEST(CHexMap, PictureSizeAndDerivedGrid)
{
    // 45 columns need 44 * 45 + 15 = 1995 pixels. A width of 2000 leaves 5 over, which are cut
    // off; 2010 leaves 15 and gets a 46th column, and the picture keeps its width. A 6000 pixel
    // square stops at 110 rows and 121 columns. A 20 pixel square gives no row, so it isn't valid.
    const PictureCase cases[] = {
        {2000, 1000, 1, 0, 0, 0, 20, 45, 1995, 1000, 1},
        {2000, 1000, 1, 1, 0, 0, 20, 45, 1995, 1000, 1},
        {2010, 1030, 1, 0, 0, 0, 21, 46, 2010, 1030, 1},
        {6000, 6000, 1, 0, 0, 0, 110, 121, 5400, 5500, 1},
        {20, 20, 1, 0, 0, 0, 0, 1, 15, 0, 0},
        {3000, 3000, 0, 0, 120, 50, 110, 50, 2220, 3000, 1}, // kept grid, only bounded
    };
    for (const auto& c : cases) {
        CHexMap m;
        m.m_Rows = static_cast<uint8_t>(c.rows0);
        m.m_Cols = static_cast<uint8_t>(c.cols0);
        CSize pic(c.w, c.h);
        m.SetPictureSize(&pic, c.fromPicture, c.fitToMap);
        EXPECT_EQ(m.m_Rows, c.wantRows) << c.w << "x" << c.h;
        EXPECT_EQ(m.m_Cols, c.wantCols) << c.w << "x" << c.h;
        EXPECT_EQ(m.m_PicWidth, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(m.m_PicHeight, c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(m.m_PictureValid, c.wantValid) << c.w << "x" << c.h;
        // With no rows the last row is expected to be -1.
        EXPECT_EQ(m.m_LastRow, c.wantRows - 1);
    }
}

class CountingRepo final : public IRepoDownloads {
public:
    int texts = 0;
    // Counts the request and returns 0 without making a file, so the size file is still missing
    // afterwards.
    int DownloadRepoText(const CString&) override { return ++texts, 0; }
    int DownloadMapJpg(const CString&) override { return 0; }
};

TEST(CHexMap, SizeFiles)
{
    tktest::TempDir dir;
    struct Case {
        const char* text;
        int result, rows, cols;
    };
    // The first line holds columns and then rows, so 45;40 means 40 rows. A file that is there but
    // can't be used sets both counts to 0, and an empty first line is not skipped. The counts 7
    // and 9 set before each read tell this apart from a missing file, which changes nothing.
    const Case cases[] = {
        {"45;40\r\nrest ignored\r\n", 1, 40, 45},
        {"45\r\n", 0, 0, 0},
        {"0;40", 0, 0, 0},
        {"", 0, 0, 0},
        {"\r\n45;40\r\n", 0, 0, 0},
    };
    for (const auto& c : cases) {
        dir.Write("MAP/12_sizeCR.txt", c.text);
        CHexMap m;
        m.m_Rows = 7;
        m.m_Cols = 9;
        EXPECT_EQ(m.ReadSizeFile(dir / "MAP/12_sizeCR.txt"), c.result) << c.text;
        EXPECT_EQ(m.m_Rows, c.rows) << c.text;
        EXPECT_EQ(m.m_Cols, c.cols) << c.text;
    }
    // Missing, repository off: the counts stay.
    CHexMap m;
    m.m_Rows = 7;
    m.m_Cols = 9;
    EXPECT_EQ(m.ReadSizeFile(dir / "MAP/99_sizeCR.txt"), 0);
    EXPECT_EQ(m.m_Rows, 7);
    EXPECT_EQ(m.m_Cols, 9);
}

TEST(CHexMap, SizeFileDownloadOnlyForPlainNames)
{
    tktest::TempDir dir;
    CountingRepo repo;
    IRepoDownloads* prev = InstallRepoDownloads(&repo);
    CHexMap m;
    m.ReadSizeFile(dir / "MAP/12_sizeCR.txt");
    EXPECT_EQ(repo.texts, 1);
    // The last part of this path is no plain file name, so the count stays at 1 and no request is
    // made.
    m.ReadSizeFile(dir / "MAP/..");
    EXPECT_EQ(repo.texts, 1);
    // The earlier object goes back before repo, a local, is destroyed; otherwise the installed
    // pointer would outlive it.
    InstallRepoDownloads(prev);
}

} // namespace

namespace {

CHexMap BigRealView()
{
    // A full grid of 110 by 121 hexes at real size, far larger than the 1957 by 1925 pixel view,
    // so there is room to scroll both ways.
    CHexMap m;
    m.SetHexMetrics(45, 50, 60, 1);
    m.m_Rows = 110;
    m.m_Cols = 121;
    CSize pic(5400, 5500);
    m.SetPictureSize(&pic, 0, 0);
    m.SetViewMode(kViewReal);
    return m;
}

TEST(CHexMap, CentringIsClamped)
{
    CHexMap m = BigRealView();
    EXPECT_EQ(m.m_Scale.maxScrollX, 5400 - 1957);
    CPos p;
    m.CenterOnHex(p, 3, 10);
    EXPECT_EQ(m.m_Scale.area.x, 0);
    EXPECT_EQ(m.m_Scale.area.y, 0);
    // Column 100 starts at 99 * 45 = 4455. Less half the view this is still above the limit 3443,
    // so x is clamped. Row 60 starts at 3000 - 25 = 2975 and y comes out freely as 2975 + 50 - 962
    // = 2063.
    m.CenterOnHex(p, 60, 100);
    EXPECT_EQ(m.m_Scale.area.x, 5400 - 1957);
    EXPECT_EQ(m.m_Scale.area.y, 2975 + 50 - 1925 / 2);
}

TEST(CHexMap, ScrollIntoViewKeepsAMargin)
{
    struct Case {
        int scrollX, scrollY, x, y, wantX, wantY;
    };
    // The view starts at 1000 and ends at 2957 across and 2925 down. On the left the new offset is
    // 900 - 40, at the top 990 - 25. A hex at x 2900 ends at 2960, past the edge, so the view
    // moves to end at 3000; one at y 2900 ends at 2950, and the view moves to end at 2995.
    const Case cases[] = {
        {1000, 1000, 900, 1500, 860, 1000},   // left edge
        {1000, 1000, 1500, 990, 1000, 965},   // top edge
        {1000, 1000, 2900, 1500, 1043, 1000}, // right edge
        {1000, 1000, 1500, 2900, 1000, 1070}, // bottom edge
        {1000, 1000, 1500, 1500, 1000, 1000}, // well inside
    };
    for (const auto& c : cases) {
        CHexMap m = BigRealView();
        m.m_Scale.area.x = c.scrollX;
        m.m_Scale.area.y = c.scrollY;
        m.ScrollIntoView(c.x, c.y);
        EXPECT_EQ(m.m_Scale.area.x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(m.m_Scale.area.y, c.wantY) << c.x << "," << c.y;
    }
}

TEST(CHexMap, ScaledModeShrinksToThePicture)
{
    CHexMap m;
    m.SetHexMetrics(27, 30, 36, 0);
    m.cx = 1000;
    m.cy = 800;
    m.m_Rows = 20;
    m.m_Cols = 45;
    CSize pic(2000, 1000);
    m.SetPictureSize(&pic, 0, 0);
    m.SetViewMode(kViewScaled);
    // The metrics are three fifths of real size, so 1000 pixels of view show 1000 * 5 / 3 = 1666
    // of the picture. Its height of 1000 needs only 600, so cy shrinks from 800 and no vertical
    // scroll is left.
    EXPECT_EQ(m.m_Scale.area.cx, 1666);
    EXPECT_EQ(m.cy, 600);
    EXPECT_EQ(m.m_Scale.area.cy, 1000);
    EXPECT_EQ(m.m_Scale.maxScrollX, 1995 - 1666);
    EXPECT_EQ(m.m_Scale.maxScrollY, 0);
    EXPECT_EQ(m.CalcVisibleSize(), 0);
}

TEST(CHexMap, NearViewAndHexRect)
{
    CHexMap m = BigRealView();
    m.m_ViewRect = CRect(0, 0, 500, 400);
    CPos p(3, 0);
    p.sx = -88; // within the extra half hex of column 0
    p.sy = 10;
    EXPECT_TRUE(m.IsPosNearView(p));
    // The same sx is too far left for any column but 0 here: only the column number has changed.
    p.col = 1;
    EXPECT_FALSE(m.IsPosNearView(p));
    p.sx = 558;
    EXPECT_TRUE(m.IsPosNearView(p));
    p.sx = 559; // right edge excluded
    EXPECT_FALSE(m.IsPosNearView(p));
    CRect r;
    p.sx = 10;
    m.GetHexRect(r, p);
    // The rectangle starts at sx,sy, and its right and bottom are one more than 10 + 60 and 10 +
    // 50.
    EXPECT_EQ(r, CRect(10, 10, 71, 61));
}

} // namespace
