#include "core/CSet.h"
#include "data/CGameUnits.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "graphics/Pg2Palette.h"
#include "icons/CDat2.h"
#include "icons/CFakefile.h"
#include "icons/ui/IcoUd.h"
#include "icons/ui/IconExpand.h"
#include "map/CHexMap.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CWxDC.h"
#include "tests/support/IconArchive.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

using namespace tktest;

namespace {

COLORREF Palette(int i)
{
    return RgbToColorref(Pg2DefaultPalette + 3 * i);
}

// A memory bitmap filled with one colour, drawn on through the program's surface.
struct Canvas {
    Canvas(int w, int h, COLORREF fill) : bitmap(w, h, 24), mem(bitmap), dc(mem)
    {
        mem.SetBackground(wxBrush(wxColour(GetRValue(fill), GetGValue(fill), GetBValue(fill))));
        mem.Clear();
    }
    COLORREF Pixel(int x, int y)
    {
        mem.SelectObject(wxNullBitmap);
        wxImage img = bitmap.ConvertToImage();
        mem.SelectObject(bitmap);
        return RGB(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
    }
    wxBitmap bitmap;
    wxMemoryDC mem;
    plat::CWxDC dc;
};

// Nine frames of w x h: frame f filled with index 10 + f, a border of see-through 159 one pixel
// wide, and index 200 at (2, 1).
std::vector<uint8_t> BorderedShp(int w, int h)
{
    std::vector<ShpFrame> v;
    for (int f = 1; f <= 9; ++f) {
        ShpFrame fr = SolidShpFrame(w, h, static_cast<uint8_t>(10 + f), 2, 1, 200);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                    fr.pixels[static_cast<size_t>(y) * w + x] = 159;
        v.push_back(fr);
    }
    return MakeShp(v);
}

class IconDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_game = theSettings.GameFolder;
        m_efile = theSettings.EFileFolder;
        theSettings.GameFolder = m_dir / "game/";
        theSettings.EFileFolder = m_dir / "game/";
        std::vector<ShpFrame> flags;
        for (int i = 0; i < 26; ++i)
            flags.push_back(SolidShpFrame(21, 14, static_cast<uint8_t>(60 + i)));
        m_dir.Write("game/HalvIconsLoc.dat", AsString(MakeDat({{"ICON60.SHP", BorderedShp(60, 40)},
                                                               {"ICON40.SHP", BorderedShp(40, 30)},
                                                               {"ICON100.SHP", BorderedShp(100, 60)},
                                                               {"FLAGS1.SHP", MakeShp(flags)}})));
        m_dir.Write("game/EquipIcons.dat", AsString(MakeDat({{"FLAGS1.SHP", MakeShp(flags)}})));
        theIconLib.Close();
        theIconLib.SetBackground(kIconBackground);
        ASSERT_EQ(1, theIconLib.Load(CString(), TRUE));
        theIconLib.m_facing = 3;
    }
    void TearDown() override
    {
        theIconLib.Close();
        DeleteAllUnitIcons();
        theSettings.GameFolder = m_game;
        theSettings.EFileFolder = m_efile;
    }
    TempDir m_dir;
    ScriptedUiHost m_host;
    CString m_game, m_efile;
};

TEST_F(IconDrawing, PreviewBoxIconAndFlag)
{
    Canvas c(240, 120, RGB(0, 0, 0));
    theIconLib.SetPreviewPos(10, 5);
    theIconLib.DrawIcon(&c.dc, "icon60", 2, 0);
    // The box: a sunken edge, then the background inside it; the 60 x 40 icon lands at
    // (22, 12) of the box, its see-through border in the background colour.
    EXPECT_NE(kIconBackground, c.Pixel(10, 5));
    EXPECT_EQ(kIconBackground, c.Pixel(12, 7));
    EXPECT_EQ(kIconBackground, c.Pixel(10 + 22, 5 + 12));
    EXPECT_EQ(Palette(13), c.Pixel(10 + 23, 5 + 13));
    EXPECT_EQ(Palette(200), c.Pixel(10 + 24, 5 + 13));
    EXPECT_EQ(Palette(13), c.Pixel(10 + 22 + 58, 5 + 12 + 38));
    EXPECT_EQ(kIconBackground, c.Pixel(10 + 22 + 60, 5 + 12 + 20));
    // Flag 1 of set 0 (country 2) at (79, 3), over the icon's corner.
    EXPECT_EQ(Palette(61), c.Pixel(10 + 79, 5 + 3));
    EXPECT_EQ(Palette(61), c.Pixel(10 + 79 + 20, 5 + 3 + 13));
    int ox = 0, oy = 0;
    c.dc.GetViewportOrg(&ox, &oy);
    EXPECT_EQ(10, ox);
    EXPECT_EQ(5, oy);

    // An unknown icon leaves the box empty; the flag is still drawn.
    Canvas e(240, 120, RGB(0, 0, 0));
    theIconLib.SetPreviewPos(0, 0);
    theIconLib.DrawIcon(&e.dc, "NOSUCH", 1, 0);
    EXPECT_EQ(kIconBackground, e.Pixel(30, 30));
    EXPECT_EQ(Palette(60), e.Pixel(80, 4));
}

TEST_F(IconDrawing, FittedIconKeepsItsAspectInsideABorder)
{
    Canvas c(120, 80, RGB(0, 0, 0));
    theIconLib.DrawIconFitted(&c.dc, "ICON100", CRect(10, 20, 60, 50));
    // 100 x 60 into 50 x 30: 46 x 28 from (11, 21).
    EXPECT_EQ(kIconBackground, c.Pixel(10, 20));
    EXPECT_EQ(Palette(13), c.Pixel(11 + 10, 21 + 10));
    EXPECT_EQ(Palette(159), c.Pixel(11, 21));          // the sprite's see-through border, scaled
    EXPECT_EQ(Palette(13), c.Pixel(11 + 45, 21 + 27)); // source pixel (97, 57)
    EXPECT_EQ(kIconBackground, c.Pixel(11 + 46, 21 + 27));
    EXPECT_EQ(kIconBackground, c.Pixel(11 + 45, 21 + 28));
    EXPECT_EQ(RGB(0, 0, 0), c.Pixel(60, 50));
}

TEST_F(IconDrawing, FlagTextsForFlagsTheSetLacks)
{
    Canvas c(200, 60, RGB(255, 255, 255));
    theIconLib.DrawFlag(&c.dc, 26, 0, 0, FALSE);
    theIconLib.DrawFlag(&c.dc, 26, 100, 0, TRUE);
    theIconLib.DrawFlag(&c.dc, 0, 40, 0, TRUE);
    // Some text pixel in each text's place; the large flag lands at (40 + 19, 17).
    auto inked = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (c.Pixel(x, y) != RGB(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 0, 20, 15));
    EXPECT_TRUE(inked(103, 3, 40, 15));
    EXPECT_EQ(Palette(60), c.Pixel(59, 17));
    EXPECT_EQ(RGB(255, 255, 255), c.Pixel(58, 16));
}

constexpr COLORREF kDigitBack = RGB(30, 60, 160);

class UnitIcons : public IconDrawing {
protected:
    void SetUp() override
    {
        IconDrawing::SetUp();
        ASSERT_TRUE(theFileEQP.SetSize(3));
        std::snprintf(theFileEQP.entries[1].IconField(0), kEqpIconChars, "ICON40");
        std::snprintf(theFileEQP.entries[2].IconField(0), kEqpIconChars, "ICON60");
        theFileEQP.entries[2].HangarCap = 2;
        m_prevGate = InstallUnitIconGate([]() -> BOOL { return TRUE; });
        theGame.unitCount = 1;
        CUnit& u = theUnitArray[1];
        u.unitNumber = 1;
        u.appearanceCode = 1;
        u.eqpCode = 1;
        u.face = 2; // facing 3
        u.player = 0;
        u.strength = 5;
        // Digits of player 1 as the program's lists are made: 21 cells of 11 x 7 on one
        // background. Cell d < 10 holds d's glyph: columns 3 .. 3 + d % 3 of rows 1..5 in
        // (200 + d, 200, 200); cell i >= 10 columns 3..6 in (100 + i, 0, 0).
        std::vector<uint8_t> rgb(static_cast<size_t>(231) * 7 * 3);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 231; ++x) {
                uint8_t* p = rgb.data() + (static_cast<size_t>(y) * 231 + x) * 3;
                const int cell = x / 11, cx = x % 11;
                COLORREF c = kDigitBack;
                if (cell < 10 && y >= 1 && y <= 5 && cx >= 3 && cx <= 3 + cell % 3)
                    c = RGB(200 + cell, 200, 200);
                else if (cell >= 10 && y >= 1 && y <= 5 && cx >= 3 && cx <= 6)
                    c = RGB(100 + cell, 0, 0);
                p[0] = GetRValue(c);
                p[1] = GetGValue(c);
                p[2] = GetBValue(c);
            }
        const std::vector<uint8_t> png = MakePngRgb(231, 7, rgb);
        ASSERT_TRUE(m_digits.Create(png.data(), png.size(), 11, 1, RGB(255, 255, 255)));
        SUnitMarkLists lists;
        lists.strength[0] = &m_digits;
        InstallUnitMarkLists(lists);
    }
    void TearDown() override
    {
        InstallUnitMarkLists(SUnitMarkLists{});
        InstallUnitIconGate(m_prevGate);
        theUnitArray[1].Clear();
        theGame.unitCount = 0;
        theFileEQP.FreeEqps();
        m_digits.DeleteImageList();
        IconDrawing::TearDown();
    }
    UnitIconGateFn m_prevGate = nullptr;
    plat::CImageList m_digits;
};

TEST_F(UnitIcons, PreparedIconLeavesItsBackgroundUntouched)
{
    RebuildUnitIcons();
    const IcoUd& icon = theUnitIcons[1];
    ASSERT_TRUE(icon.IsCreated());
    EXPECT_EQ(40, icon.GetWidth());
    EXPECT_EQ(30, icon.GetHeight());
    const COLORREF green = RGB(0, 200, 0);
    Canvas c(80, 70, green);
    icon.Draw(&c.dc, 5, 6);            // a 40 x 30 icon in a 60 x 50 cell: at (15, 16)
    EXPECT_EQ(green, c.Pixel(15, 16)); // the see-through border
    EXPECT_EQ(green, c.Pixel(15 + 39, 16 + 29));
    EXPECT_EQ(Palette(13), c.Pixel(16, 17)); // frame 3
    EXPECT_EQ(Palette(200), c.Pixel(17, 17));
    EXPECT_EQ(Palette(13), c.Pixel(15 + 38, 16 + 28));
    EXPECT_EQ(green, c.Pixel(14, 16));

    // No valid appearance code: nothing built, the previous icon kept.
    theUnitArray[1].appearanceCode = 7;
    EXPECT_EQ(0, theUnitIcons[1].Build(&theUnitArray[1]));
    EXPECT_TRUE(theUnitIcons[1].IsCreated());
    // Turned to facing index 12 (facing -5): rebuilt from frame 5 mirrored.
    theUnitArray[1].appearanceCode = 1;
    theUnitArray[1].face = 12;
    RefreshUnitIcon(&theUnitArray[1]);
    Canvas m(80, 70, green);
    theUnitIcons[1].Draw(&m.dc, 0, 0);
    EXPECT_EQ(Palette(15), m.Pixel(11, 11));
    EXPECT_EQ(Palette(200), m.Pixel(10 + 37, 11));
}

// Row 2 of the digits (y + h - 8 + 2) from x0 for n pixels, one letter a pixel: 'b' the
// digits' background, '0'..'9' a glyph pixel of that digit's cell, 'A' + k a pixel of image
// 10 + k, '.' anything else (the canvas).
std::string DigitRow(Canvas& c, int x0, int n)
{
    std::string row;
    for (int x = x0; x < x0 + n; ++x) {
        const COLORREF p = c.Pixel(x, 42 + 2);
        if (p == kDigitBack)
            row += 'b';
        else if (GetGValue(p) == 200 && GetRValue(p) >= 200 && GetRValue(p) <= 209)
            row += static_cast<char>('0' + GetRValue(p) - 200);
        else if (GetGValue(p) == 0 && GetRValue(p) >= 110 && GetRValue(p) <= 120)
            row += static_cast<char>('A' + GetRValue(p) - 110);
        else
            row += '.';
    }
    return row;
}

TEST_F(UnitIcons, MapUnitStrengthsUpTo20AreDigitImagesAndAboveAreNumbers)
{
    RebuildUnitIcons();
    CHexCell metrics;
    metrics.hexHeight = 50;
    const WORD savedHigh = theSettings.OptionsHigh;
    struct Case {
        int strength, base;
        bool two;
        int from;        // first column of the row compared
        const char* row; // what the row shows there
    };
    // The digit column is x + 24 (one digit) or x + 22 (two digits, the base strength 12 further).
    const Case cases[] = {
        {5, 0, false, 22,
         ".."
         "bbb555bbbbb"
         ".."},
        {0, 0, false, 22,
         ".."
         "bbb0bbbbbbb"
         ".."},
        {20, 9, false, 22,
         ".."
         "bbbKKKKbbbb"
         ".."},
        {5, 7, true, 20,
         ".."
         "bbb555bbbbb"
         "."
         "bbb77bbbbbb"
         ".."},
        {20, 12, true, 20,
         ".."
         "bbbKKKKbbbb"
         "."
         "bbbCCCCbbbb"
         ".."},
        // Above 20: the number from the digits' glyphs on one box of the background.
        {21, 0, false, 22,
         ".."
         "bb222b11bbb"
         ".."},
        {25, 0, false, 22,
         ".."
         "bb222b555bb"
         ".."},
        {21, 25, true, 20,
         ".."
         "bb222b11bbb"
         "."
         "bb222b555bb"
         ".."},
        {7, 25, true, 20,
         ".."
         "bbb77bbbbbb"
         "."
         "bb222b555bb"
         ".."},
        // Wider than a cell: the strength grows to the left, the base strength to the right.
        {255, 255, true, 18,
         ".."
         "b222b555b555b"
         "."
         "b222b555b555b"
         ".."},
        {100, 0, false, 22,
         ".."
         "bb11b0b0bbb"
         ".."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.strength << "/" << k.base << (k.two ? " two" : ""));
        theSettings.OptionsHigh =
            static_cast<WORD>(k.two ? (savedHigh | kOptHiBothStrength) : (savedHigh & ~kOptHiBothStrength));
        theUnitArray[1].strength = static_cast<uint8_t>(k.strength);
        theUnitArray[1].baseStrength = static_cast<uint8_t>(k.base);
        Canvas c(80, 70, RGB(0, 0, 0));
        theIconLib.DrawMapUnit(&c.dc, 0, 0, 1, &metrics, nullptr);
        const std::string want = k.row;
        EXPECT_EQ(want, DigitRow(c, k.from, static_cast<int>(want.size())));
        EXPECT_EQ(Palette(13), c.Pixel(11, 11)); // the icon under them
    }
    theSettings.OptionsHigh = savedHigh;

    // A unit of player 4 or above shows no digits.
    theUnitArray[1].strength = 5;
    theUnitArray[1].player = 4;
    Canvas e(80, 70, RGB(0, 0, 0));
    theIconLib.DrawMapUnit(&e.dc, 0, 0, 1, &metrics, nullptr);
    EXPECT_EQ(std::string(11, '.'), DigitRow(e, 24, 11));
}

TEST_F(IconDrawing, ZoomWindowShowsTheNineFramesAndRestoresTheFacing)
{
    theIconLib.m_facing = -5;
    IconExpand dlg;
    dlg.m_name = "ICON40";
    Canvas c(3 * 126, 3 * 76, RGB(0, 0, 0));
    dlg.Paint(&c.dc);
    // 40 x 30 zoomed to 50 x 37, centred in each 126 x 76 cell: from (38, 19).
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(r * 3 + col + 1);
            EXPECT_EQ(Palette(10 + r * 3 + col + 1), c.Pixel(col * 126 + 38 + 25, r * 76 + 19 + 18));
            EXPECT_EQ(kIconBackground, c.Pixel(col * 126 + 5, r * 76 + 5));
        }
    EXPECT_EQ(-5, theIconLib.m_facing);
    EXPECT_EQ(5, theIconLib.m_currentFrame);
    EXPECT_EQ(Palette(200), theIconLib.GetIconPixel(37, 1)); // frame 5, mirrored, as before

    // Opened on a frame, the window sits below the parent's corner with the icon's caption.
    wxFrame parent(nullptr, wxID_ANY, "p", wxPoint(40, 50), wxSize(300, 200));
    IconExpand win(&parent);
    win.m_name = "ICON40";
    ASSERT_TRUE(win.CreateModeless(&parent));
    EXPECT_EQ(wxString("Icon: ICON40"), win.GetTitle());
    EXPECT_EQ(wxSize(378, 228), win.GetClientSize());
    win.DestroyWindow();
}

} // namespace
