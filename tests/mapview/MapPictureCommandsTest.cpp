// The picture commands both map views share: the name a tiled picture is proposed under, a
// picture that cannot be read keeping the old one, the tiles/picture switch, the overlay switch
// with its picker, "See +Size" and the picture name a loaded file gives.
#include "tests/mapview/MapViewFixture.h"

#include "graphics/CDibPic.h"
#include "map/MapPicture.h"
#include "mapview/MapEditCommands.h"
#include "mapview/MapFileCommands.h"
#include "mapview/MapPictureCommands.h"
#include "tests/support/IconArchive.h"
#include "tests/support/ScriptedUiHost.h"

#include <cstring>

namespace {

void WritePicture(tktest::TempDir& dir, const char* rel, int width, int height)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 200;
    const auto png = tktest::MakePngRgb(width, height, rgb);
    dir.Write(rel, std::string(png.begin(), png.end()));
}

class MapPictureCommands : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        m_eFolder = theSettings.EFileFolder;
        m_game = theSettings.GameFolder;
        theSettings.EFileFolder = dir.Path() + "/efile/";
        theSettings.GameFolder = dir.Path() + "/game/";
        dir.Write("efile/MAP/.keep", "");
        dir.Write("game/MAP/.keep", "");
        RemoveOverlay(theGame);
        std::memset(theGame.m_OverlayName, 0, sizeof theGame.m_OverlayName);
    }
    void TearDown() override
    {
        RemoveOverlay(theGame);
        theSettings.EFileFolder = m_eFolder;
        theSettings.GameFolder = m_game;
        MapViewTest::TearDown();
    }
    CString m_eFolder, m_game;
};

} // namespace

TEST_F(MapPictureCommands, TheTiledPictureIsProposedUnderTheMapNumberOrAName)
{
    const CString folder = dir.Path() + "/game/MAP/";
    const struct {
        uint16_t number;
        const char* pictureFile;
        const char* expected;
    } cases[] = {
        {12, "", "MAP12_tiled.png"},
        {kNoMapNumber, "", "Unnamed_tiled.png"},
        {kNoMapNumber, "/x/MAP/map3300.png", "MAP33_tiled.png"},
        {kNoMapNumber, "/x/MAP/Europe.png", "Europe_tiled.png"},
    };
    for (const auto& c : cases) {
        theGame.m_MapNumber = c.number;
        theGame.m_Picture.fileName = c.pictureFile;
        EXPECT_EQ(TiledImageProposal(theGame, "Unnamed"), folder + c.expected) << c.expected;
    }
}

TEST_F(MapPictureCommands, APictureThatCannotBeReadKeepsTheOldOne)
{
    WritePicture(dir, "game/MAP/good.png", 90, 100);
    dir.Write("game/MAP/bad.png", "\x89PNG\r\n\x1a\n broken");
    CDibPic pic;
    ASSERT_TRUE(LoadPictureKeepingOld(pic, dir / "game/MAP/good.png"));
    EXPECT_FALSE(LoadPictureKeepingOld(pic, dir / "game/MAP/bad.png"));
    EXPECT_FALSE(LoadPictureKeepingOld(pic, dir / "game/MAP/missing.png"));
    EXPECT_EQ(pic.GetWidth(), 90);
    EXPECT_EQ(pic.GetHeight(), 100);
    ASSERT_NE(pic.GetBits(), nullptr);
    EXPECT_EQ(pic.m_fileName, dir / "game/MAP/good.png");
}

TEST_F(MapPictureCommands, OnlyAMapWithAPictureLeavesTheTiles)
{
    const struct {
        const char* pictureName;
        const char* file;
        int tiled;
        int expected;
        BOOL reload;
    } cases[] = {
        {"map07", "/g/MAP/map07.png", 1, 0, TRUE},
        {"map07", "/g/MAP/map07.png", 0, 1, FALSE},
        {"", "/g/MAP/map07.png", 1, 1, FALSE},
        {"map07", "", 1, 1, FALSE},
        {"", "", 0, 1, FALSE},
    };
    for (const auto& c : cases) {
        theGame.SetPictureName(c.pictureName);
        theGame.m_Picture.fileName = c.file;
        const STilesToggle t = ToggleTiles(theGame, c.tiled);
        EXPECT_EQ(t.tiled, c.expected) << c.pictureName << " " << c.file << " " << c.tiled;
        EXPECT_EQ(t.reload, c.reload);
    }
}

TEST_F(MapPictureCommands, TheOverlaySwitchAsksForAPictureAndKeepsItsName)
{
    WritePicture(dir, "efile/MAP/AVeryLongOverlayPict.png", 30, 20);
    int shown = 0;
    std::vector<CString> asked;
    CString answer;
    auto pick = [&](const CString& path, const CString& title) {
        asked.push_back(path);
        EXPECT_EQ(title, CString("Select overlay map picture"));
        return answer;
    };
    // No choice: the switch goes off again and the map keeps no name.
    EXPECT_FALSE(ToggleOverlay(theGame, shown, pick));
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back(), dir.Path() + "/efile/MAP/*.png");
    EXPECT_EQ(theGame.m_OverlayName[0], 0);

    answer = dir / "efile/MAP/AVeryLongOverlayPict.png";
    EXPECT_TRUE(ToggleOverlay(theGame, shown, pick)) << "a new overlay name modifies the map";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(std::string(theGame.m_OverlayName, 20), "AVeryLongOverlayPict") << "the name fills the 20-byte field";
    EXPECT_EQ(MapOverlay(theGame).m_Loaded, 1);
    EXPECT_EQ(MapOverlay(theGame).GetWidth(), 30);

    // Off and on again: the loaded overlay is shown without a question.
    EXPECT_FALSE(ToggleOverlay(theGame, shown, pick));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(ToggleOverlay(theGame, shown, pick));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(asked.size(), 2u);

    // Ctrl+M: name and picture gone; the switch on again asks where the name was.
    RemoveOverlay(theGame);
    EXPECT_EQ(theGame.m_OverlayName[0], 0);
    EXPECT_EQ(MapOverlay(theGame).m_Loaded, 0);
    shown = 0;
    answer.Empty();
    ToggleOverlay(theGame, shown, pick);
    EXPECT_EQ(asked.size(), 3u);
}

// The overlay is looked up by the name the map stores when the scenario is opened again: a
// picked picture is either stored under a name that finds it again, or refused with the map
// keeping its name (as picture names are), never stored under a name that finds nothing.
TEST_F(MapPictureCommands, AnOverlayNameTheMapTakesFindsThePictureAgain)
{
    const char* const kFiles[] = {
        "efile/MAP/EasternFront1941_overlay.png", // longer than the 20-byte field
        "efile/MAP/front.1941.png",               // a dot inside the name
    };
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        RemoveOverlay(theGame);
        WritePicture(dir, file, 30, 20);
        int shown = 0;
        const CString picked = dir / file;
        const BOOL took = ToggleOverlay(theGame, shown, [&](const CString&, const CString&) { return picked; });
        if (!took) {
            EXPECT_EQ(theGame.m_OverlayName[0], 0) << "refused: no name stored";
            continue;
        }
        // The scenario saved and opened again: the overlay comes from the stored name.
        FileIMG again;
        EXPECT_TRUE(LoadMapOverlay(theGame, again))
            << "stored \"" << std::string(theGame.m_OverlayName, strnlen(theGame.m_OverlayName, 20))
            << "\" names no picture";
        EXPECT_EQ(again.GetWidth(), 30);
    }
}

TEST_F(MapPictureCommands, AnOverlayTheMapNamesIsLoadedWithoutAQuestion)
{
    WritePicture(dir, "efile/MAP/front.png", 25, 15);
    std::strcpy(theGame.m_OverlayName, "front");
    int shown = 0;
    int asked = 0;
    EXPECT_FALSE(ToggleOverlay(theGame, shown, [&](const CString&, const CString&) {
        ++asked;
        return CString();
    }));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(MapOverlay(theGame).GetWidth(), 25);
    // A refill of another map that names none drops it.
    theGame.m_OverlayName[0] = 0;
    RefreshOverlay(theGame, shown);
    EXPECT_EQ(MapOverlay(theGame).m_Loaded, 0);
}

TEST_F(MapPictureCommands, SeeSizeShowsOneMoreColumnAndRowAndGoesBack)
{
    theGame.m_MapDefined = 1;
    theGame.SetHexMetrics(45, 50, 60, 0);
    const CSize picture(12 * 45, 10 * 50);
    theGame.SetPictureSize(&picture, 1, 0);
    const int cols = theGame.m_Cols, rows = theGame.m_Rows;
    int see = 0;
    CSize saved;
    ASSERT_TRUE(SeeStoredSize(theGame, see, saved));
    EXPECT_EQ(see, 1);
    EXPECT_EQ(theGame.m_Cols, cols + 1);
    EXPECT_EQ(theGame.m_Rows, rows + 1);
    EXPECT_EQ(theGame.m_PicWidth, cols * 45 + 15);
    EXPECT_STREQ(SeeSizeMenuText(see), "Show Map according picture size");
    ASSERT_TRUE(SeeStoredSize(theGame, see, saved));
    EXPECT_EQ(see, 0);
    EXPECT_EQ(theGame.m_Cols, cols);
    EXPECT_EQ(theGame.m_Rows, rows);

    // The menu item offers the stored size only where it differs from the map's.
    theGame.m_FileCols = cols;
    theGame.m_FileRows = rows;
    EXPECT_FALSE(SeeSizeMenuEnabled(theGame, TRUE, 0));
    theGame.m_FileCols = cols + 3;
    EXPECT_TRUE(SeeSizeMenuEnabled(theGame, TRUE, 0));
    EXPECT_FALSE(SeeSizeMenuEnabled(theGame, FALSE, 0));

    // A picture shown for a map that is not defined is left alone.
    theGame.m_MapDefined = 0;
    theGame.m_Picture.valid = 1;
    EXPECT_FALSE(SeeStoredSize(theGame, see, saved));
    EXPECT_EQ(see, 0);
}

// The map keeps its picture's name in a field of 20 bytes and is written with it: a picked picture
// whose name does not fit is refused with a box naming the limit (the map keeps its name), never
// cut to a name of a picture that does not exist. 19 characters are taken whole.
TEST_F(MapPictureCommands, APictureFileNamesTheMapOnlyWhenItsNameFits)
{
    tktest::ScriptedUiHost ui;
    SetPictureNameFromFile(theGame, "/maps/MAP/map12.jpg");
    EXPECT_EQ(theGame.GetPictureName(), CString("map12"));
    SetPictureNameFromFile(theGame, "/maps/MAP/Normandy_Summer_1944_big.png");
    EXPECT_EQ(theGame.GetPictureName(), CString("map12"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("Normandy_Summer_1944_big"), -1) << ui.boxes[0].text.GetString();
    EXPECT_NE(ui.boxes[0].text.Find("19"), -1) << ui.boxes[0].text.GetString();
    SetPictureNameFromFile(theGame, "/maps/MAP/Normandy_Summer_1944.png"); // 20 characters
    EXPECT_EQ(theGame.GetPictureName(), CString("map12"));
    EXPECT_EQ(ui.boxes.size(), 2u);
    SetPictureNameFromFile(theGame, "/maps/MAP/Normandy_Summer_194.png");
    EXPECT_EQ(theGame.GetPictureName(), CString("Normandy_Summer_194"));
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(MapPictureCommands, TheEditorAsksAboutAnEvenColumnInItsOwnWords)
{
    const SAddRowsCols q = AddRowsColsQuestion(3, 4, TRUE);
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.cols, 4);
    EXPECT_NE(std::strstr(q.text, "so I've adjusted"), nullptr);
    EXPECT_EQ(AddRowsColsQuestion(3, 5, TRUE).cols, 4);
}

TEST_F(MapPictureCommands, TheBlockTipNamesTheOverlayAndTheStoredSize)
{
    std::strcpy(theGame.m_OverlayName, "front");
    theGame.m_FileCols = 45;
    theGame.m_FileRows = 40;
    EXPECT_EQ(SelectBlockTip(theGame),
              CString("To select a block:\r\n1.<Shift+L-Click> on initial hex\r\n2.<Shift+R-"
                      "Click> on opposite corner\r\n<Alt+M> toggles: front\r\nSize "
                      "stored: 45 cols / 40 rows\n"));
}

// The overlay name the map keeps must find the picture picked again after the next refill or
// reopening (which looks the name up), or the pick is refused while the name does not fit.
TEST_F(MapPictureCommands, AnOverlayNameKeptByTheMapFindsThePickedPictureAgain)
{
    for (const char* file : {"front.png", "AVeryLongOverlayPictureName.png"}) {
        SCOPED_TRACE(file);
        RemoveOverlay(theGame);
        WritePicture(dir, (std::string("efile/MAP/") + file).c_str(), 30, 20);
        const CString picked = dir / (std::string("efile/MAP/") + file).c_str();
        int shown = 0;
        ToggleOverlay(theGame, shown, [&](const CString&, const CString&) { return picked; });
        if (!theGame.m_OverlayName[0])
            continue; // refused: nothing kept that names another file
        RefreshOverlay(theGame, 1);
        EXPECT_EQ(MapOverlay(theGame).m_Loaded, 1)
            << "the kept name " << std::string(theGame.m_OverlayName, strnlen(theGame.m_OverlayName, 20))
            << " finds no picture";
    }
}
