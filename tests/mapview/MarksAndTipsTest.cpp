// The shared mark strip and where it is found, the terrain filter setting and its dialog's
// buttons, the fortress values, the tips, and names from data reduced to bare file names.
#include "tests/mapview/MapViewFixture.h"

#include "map/MapPicture.h"
#include "graphics/CMapImgList.h"
#include "mapview/MapMarks.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/MapTips.h"
#include "platform/image/CImage.h"
#include "tests/support/IconArchive.h"

#include <cstring>

namespace {

// A surface that records the copies made onto it.
class RecordingDC final : public CDC {
public:
    struct SCopy {
        int xDst, yDst, w, xSrc;
    };
    std::vector<SCopy> copies;
    int SetStretchBltMode(int) override { return 0; }
    int StretchDIBits(int xDst, int yDst, int wDst, int, int xSrc, int, int, int, const void*,
                      const BITMAPINFOHEADER*, UINT, DWORD) override
    {
        copies.push_back({xDst, yDst, wDst, xSrc});
        return 1;
    }
};

// A strip picture of width x height, background magenta, with one black pixel per cell at
// (cell * cellWidth + 1, 1).
void WriteStrip(tktest::TempDir& dir, const char* rel, int width, int height, int cells)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 255;
        rgb[i + 1] = 0;
        rgb[i + 2] = 255;
    }
    for (int c = 0; c < cells; ++c) {
        const size_t at = (static_cast<size_t>(width) * 1 + c * (width / cells) + 1) * 3;
        rgb[at] = rgb[at + 1] = rgb[at + 2] = 0;
    }
    const auto png = tktest::MakePngRgb(width, height, rgb);
    dir.Write(rel, std::string(png.begin(), png.end()));
}

class MarksTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        m_eFolder = theSettings.EFileFolder;
        m_game = theSettings.GameFolder;
        theSettings.EFileFolder = dir.Path() + "/efile/";
        theSettings.GameFolder = dir.Path() + "/game/";
        dir.Write("efile/.keep", "");
        dir.Write("game/.keep", "");
        theMapImgList.Reset();
    }
    void TearDown() override
    {
        theMapImgList.Reset();
        theSettings.EFileFolder = m_eFolder;
        theSettings.GameFolder = m_game;
        MapViewTest::TearDown();
    }
    CString m_eFolder, m_game;
};

} // namespace

TEST_F(MarksTest, StripCellsAreCutFromTheLeftAndDrawnWithoutTheirBackground)
{
    RecordingDC dc;
    theMapImgList.Draw(&dc, 0, 0, 0);
    EXPECT_TRUE(dc.copies.empty()) << "nothing before a load";

    WriteStrip(dir, "strip.png", 380, 20, 19);
    ASSERT_TRUE(theMapImgList.LoadFile(dir / "strip.png", 19, 340));
    EXPECT_EQ(theMapImgList.GetCellWidth(), 20);
    EXPECT_EQ(theMapImgList.GetCellHeight(), 20);
    EXPECT_EQ(theMapImgList.GetTransparentColor(), RGB(255, 0, 255));
    theMapImgList.Draw(&dc, 5, 30, 40);
    ASSERT_EQ(dc.copies.size(), 1u) << "only the one non-background pixel";
    EXPECT_EQ(dc.copies[0].xSrc, 100 + 1);
    EXPECT_EQ(dc.copies[0].xDst, 31);
    EXPECT_EQ(dc.copies[0].yDst, 41);
    EXPECT_FALSE(theMapImgList.LoadFile(dir / "strip.png", 0, 340));
}

TEST_F(MarksTest, MarkStripComesFromTheEquipmentFolderThenTheGameFolderThenTheProgram)
{
    EnsureMapMarksLoaded();
    ASSERT_TRUE(theMapImgList.IsLoaded());
    EXPECT_EQ(theMapImgList.GetCellWidth(), 18) << "the built-in strip";

    theMapImgList.Reset();
    WriteStrip(dir, "game/TESSELKIT_UI/imaTerrMarks.png", 190, 10, 19);
    EXPECT_TRUE(CMapImgList::FindUiPicture("imaTerrMarks", CString()).IsEmpty());
    EXPECT_EQ(theMapImgList.GetCellWidth(), 10) << "loaded from the game folder at once";

    theMapImgList.Reset();
    WriteStrip(dir, "efile/TESSELKIT_UI/imaTerrMarks.bmp.png", 190, 10, 19); // not a .bmp
    WriteStrip(dir, "efile/TESSELKIT_UI/imaTerrMarks.png", 570, 30, 19);
    EnsureMapMarksLoaded();
    EXPECT_EQ(theMapImgList.GetCellWidth(), 30) << "the equipment folder first";
}

TEST_F(MarksTest, TerrainFilterSettingAndDialogButtons)
{
    view.TakeTerFilt(0);
    EXPECT_EQ(view.GetTerFilt(), (1 << 1) | (1 << 2) | (1 << 9) | (1 << 10) | (1 << 15) | (1 << 17));
    view.terrainFilter.fill(0);
    view.terrainFilter[0] = 1;
    view.terrainLabels = 1;
    EXPECT_EQ(view.GetTerFilt(), 524289);
    CMapViewData other(theGame);
    other.TakeTerFilt(524289);
    EXPECT_EQ(other.terrainFilter[0], 1);
    EXPECT_EQ(other.terrainLabels, 1);

    TerrainChecks checks{};
    SetAllTerrain(checks);
    ResetAllTerrain(checks);
    SetWaterTerrain(checks);
    TerrainChecks water{};
    for (int t : {8, 9, 10, 12, 13, 15, 18})
        water[t] = 1;
    EXPECT_EQ(checks, water);
}

TEST_F(MarksTest, FortressValuesRefuseWhatABytCannotHoldAndKeepTheMineBits)
{
    SHex h{};
    h.mineBits = 0x82;
    SFortressValues v = ReadFortress(h);
    EXPECT_EQ(v.sieged, 1);
    v.sieged = 0;
    v.defence = 4;
    v.garrison = 2;
    CString error;
    ASSERT_TRUE(ApplyFortress(h, v, error));
    EXPECT_EQ(h.mineBits, 0x02);
    EXPECT_EQ(h.fortLevel, 4);
    v.defence = 256;
    EXPECT_FALSE(ApplyFortress(h, v, error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(h.fortLevel, 4) << "unchanged";
}

TEST_F(MarksTest, TipsFollowTheMapSizeTheGameFolderAndTheTriggerType)
{
    SMapTipState st;
    st.mapCols = 40;
    st.mapRows = 30;
    CString text;
    EXPECT_FALSE(MapViewTip(0, st, text));
    ASSERT_TRUE(MapViewTip(2994, st, text));
    EXPECT_NE(std::strstr(text.GetString(), "Internal stored size: 40 cols / 30 rows"), nullptr);
    ASSERT_TRUE(MapViewTip(1203, st, text));
    EXPECT_TRUE(text.IsEmpty()) << "side 2 tips need PG2UK220.EXE";
    MapViewTip(1200, st, text);
    EXPECT_EQ(text, CString("Victory hex for Axis Brilliant Victory"));
    st.hasUkExe = TRUE;
    MapViewTip(2149, st, text);
    EXPECT_NE(std::strstr(text.GetString(), "Allied Victory"), nullptr);
    st.triggerType = 6;
    MapViewTip(2514, st, text);
    EXPECT_EQ(text, CString("0 for not expiring trigger, any number turn to expire"));
    ASSERT_TRUE(MapViewTip(1304, st, text));
    EXPECT_EQ(std::strncmp(text.GetString(), "To copy road's", 14), 0);
    ASSERT_TRUE(MapViewTip(9999, st, text));
    EXPECT_TRUE(text.IsEmpty());

    dir.Write("game/PG2UK220.EXE", "x");
    EXPECT_TRUE(CurrentMapTipState(0).hasUkExe);
}

// The size tips exist for maps whose picture gives another size than the file stored: they
// name the size the file stored, not the size the map is shown at.
TEST_F(MarksTest, SizeTipsNameTheSizeStoredInTheFile)
{
    theGame.m_FileCols = 40;
    theGame.m_FileRows = 30;
    theGame.m_Cols = 45; // as the picture gives it
    theGame.m_Rows = 34;
    const SMapTipState st = CurrentMapTipState(0);
    struct Case {
        int id;
        const char* want;
    } cases[] = {
        {2009, "Size stored is: 40 cols / 30 rows"},
        {2994, "Internal stored size: 40 cols / 30 rows"},
    };
    for (const Case& k : cases) {
        CString text;
        ASSERT_TRUE(MapViewTip(k.id, st, text)) << k.id;
        EXPECT_NE(std::strstr(text.GetString(), k.want), nullptr) << k.id << ": " << text.GetString();
    }
}

// An overlay name with a folder in it names no picture: neither the one it leads to nor the
// one of its last part.
TEST_F(MarksTest, AnOverlayNameWithFoldersNamesNoPicture)
{
    WriteStrip(dir, "efile/MAP/ov.png", 40, 10, 1);
    WriteStrip(dir, "efile/evil.png", 80, 10, 1);
    std::strcpy(theGame.m_OverlayName, "../evil");
    FileIMG overlay;
    EXPECT_FALSE(LoadMapOverlay(theGame, overlay)) << "no folder of the data reaches the path";
    std::strcpy(theGame.m_OverlayName, "x/../ov");
    EXPECT_FALSE(LoadMapOverlay(theGame, overlay));
    std::strcpy(theGame.m_OverlayName, "ov");
    ASSERT_TRUE(LoadMapOverlay(theGame, overlay));
    EXPECT_EQ(overlay.GetWidth(), 40);
}

// "MapEditor" and "See +Size" name the size the scenario stores: the picture gives the map its
// own size, and "See +Size" adds a column and a row, without changing what the file holds.
TEST_F(MarksTest, SizeTipsNameTheStoredSizeWhateverTheShownSize)
{
    theGame.m_MapDefined = 1;
    theGame.m_FileCols = 40;
    theGame.m_FileRows = 30;
    theGame.SetHexMetrics(45, 50, 60, 0);
    const CSize picture(37 * 45 + 15, 28 * 50); // the picture gives 38 columns by 28 rows
    theGame.SetPictureSize(&picture, 1, 0);
    int see = 0;
    CSize saved;
    for (int step : {0, 1}) {
        SCOPED_TRACE(step ? "See +Size on" : "picture size");
        if (step)
            ASSERT_TRUE(SeeStoredSize(theGame, see, saved));
        CString text;
        ASSERT_TRUE(MapViewTip(2994, CurrentMapTipState(0), text));
        EXPECT_NE(std::strstr(text.GetString(), "Internal stored size: 40 cols / 30 rows"), nullptr)
            << text.GetString();
        ASSERT_TRUE(MapViewTip(2009, CurrentMapTipState(0), text));
        EXPECT_NE(std::strstr(text.GetString(), "Size stored is: 40 cols / 30 rows"), nullptr) << text.GetString();
    }
}

// The terrain filter is kept in the settings for the next start: a filter with no terrain
// marked (after "&Reaset All") comes back with no terrain marked, not as the first-start set.
TEST_F(MarksTest, ATerrainFilterWithNoTerrainMarkedIsKeptForTheNextStart)
{
    TerrainChecks checks{};
    ResetAllTerrain(checks);
    for (int t = 0; t < kTerrainCodes; ++t)
        view.terrainFilter[t] = static_cast<uint8_t>(checks[t]);
    view.terrainLabels = 0;
    CMapViewData next(theGame);
    next.TakeTerFilt(view.GetTerFilt());
    for (int t = 0; t < kTerrainCodes; ++t)
        EXPECT_EQ(next.terrainFilter[t], 0) << "terrain " << t;
}
