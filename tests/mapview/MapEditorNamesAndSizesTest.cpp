// Names the map editor keeps in fixed fields or takes from files (the overlay picture, the
// picture of a map imported from the older games, the batch converter's input files) and the
// size of the full-map window.
#include "tests/mapview/MapViewFixture.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "graphics/CDibPic.h"
#include "map/CGameMap.h"
#include "map/MapPicture.h"
#include "map/CTileSpriteImport.h"
#include "mapview/CMapEditData.h"
#include "mapview/MapEditCommands.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/MapPictureTools.h"
#include "mapview/OldMapImport.h"
#include "platform/base/FileSys.h"
#include "tests/support/IconArchive.h"
#include "tests/support/OldGameMapFixtures.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TileSpriteFixtures.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using tktest::ScriptedUiHost;

void WritePng(tktest::TempDir& dir, const char* rel, int width, int height)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 120;
    const auto png = tktest::MakePngRgb(width, height, rgb);
    dir.Write(rel, std::string(png.begin(), png.end()));
    plat::ForgetFolderListings();
}

class MapEditorNames : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        m_saved = theSettings;
        theSettings.EFileFolder = dir.Path() + "/efile/";
        theSettings.GameFolder = dir.Path() + "/game/";
        theSettings.MapFolder = dir.Path() + "/game/MAP/";
        dir.Write("efile/MAP/.keep", "");
        dir.Write("game/MAP/.keep", "");
        RemoveOverlay(theGame);
    }
    void TearDown() override
    {
        RemoveOverlay(theGame);
        const CString logs = theSettings.LogFolder;
        theSettings = m_saved;
        theSettings.LogFolder = logs;
        plat::ForgetFolderListings();
        MapViewTest::TearDown();
    }
    CSet m_saved;
};

} // namespace

// The overlay picked for Alt+M is kept by name in the map's field of 20 bytes. A picture whose
// name does not fit must not be kept cut: the map (and the .mapx it is saved to) would name an
// overlay that does not exist, and the next refill of the view already loses it.
TEST_F(MapEditorNames, AnOverlayWhoseNameDoesNotFitItsFieldIsNotKeptCut)
{
    WritePng(dir, "efile/MAP/FrontLineOverlayOfJune44.png", 30, 20);
    ScriptedUiHost ui;
    int shown = 0;
    const BOOL took = ToggleOverlay(theGame, shown, [&](const CString&, const CString&) {
        return CString(dir / "efile/MAP/FrontLineOverlayOfJune44.png");
    });
    if (took) {
        // What the view does after any refill, and what a reopened map does.
        RefreshOverlay(theGame, shown);
        FileIMG again;
        EXPECT_EQ(LoadMapOverlay(theGame, again), 1)
            << "the map names the overlay \"" << std::string(theGame.m_OverlayName, strnlen(theGame.m_OverlayName, 20))
            << "\", which is no file";
        EXPECT_EQ(MapOverlay(theGame).m_Loaded, 1) << "the overlay went away at the refill";
    } else {
        EXPECT_EQ(theGame.m_OverlayName[0], 0) << "refused, the map keeps no name";
        EXPECT_FALSE(ui.boxes.empty()) << "refused without a word";
    }
}

// "Full Map View" sizes its window to the reduced picture. The window must fit the work area:
// a map of 121 x 110 hexes is wider than a 1024 x 768 or 1280 x 1024 screen at the strategic
// scale, and reduced to the width its height still passed the screen's bottom.
TEST(MapEditorFullView, TheReducedPictureFitsTheWorkAreaBothWays)
{
    const struct {
        int picW, picH;
        CSize work;
    } kCases[] = {
        {120 * 45 + 15, 110 * 50, CSize(1024, 768)},
        {120 * 45 + 15, 110 * 50, CSize(1280, 1024)},
        {120 * 45 + 15, 110 * 50, CSize(1366, 738)},
        {60 * 45 + 15, 109 * 50, CSize(1024, 768)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.picW << " x " << c.picH << " on " << c.work.cx << " x " << c.work.cy);
        const CSize s = CalcFullMapSize(c.picW, c.picH, 45.0 / 12, 50.0 / 10, c.work);
        EXPECT_LE(s.cx, c.work.cx - 32);
        EXPECT_LE(s.cy, c.work.cy - 42) << "the window reaches " << s.cy << " pixels down";
        EXPECT_GT(s.cx, 0);
        EXPECT_GT(s.cy, 0);
    }
}

// A map imported from Allied General takes its picture's name from the scenario's name (18
// characters at most) after "ag_": the map's picture field keeps 19 characters. Cut, the saved
// map names a picture other than the one written beside it, and reopens without it.
TEST_F(MapEditorNames, AnImportedMapNamesThePictureItIsSavedWith)
{
    const std::vector<uint8_t> shp = tktest::TacmapShpFile(13);
    dir.Write("ag/SCENARIO/tacmap.shp", std::string(shp.begin(), shp.end()));
    {
        ScriptedUiHost quiet;
        ASSERT_TRUE(ConvertTacmapShp(dir / "ag/SCENARIO/tacmap.shp"));
    }
    auto none = [](int, int) { return 0; };
    const std::string set = tktest::OldMapSetBlock(4, 3, none, none, none, "MAP12.SET", "Operation Overlord");
    dir.Write("ag/SCENARIO/GAME012.SCN", "SetFile" + set + "MapFile" + tktest::OldMapTerrainLayer(4, 3, none));
    plat::ForgetFolderListings();

    CMapPG1Data pick;
    pick.mode = CMapPG1Data::kAlliedGeneral;
    pick.dataFolder = dir.Path() + "/ag/SCENARIO/";
    ASSERT_TRUE(pick.FillSourceList());
    ASSERT_STREQ(pick.outName.GetString(), "AG_Operation Overlord.map");
    pick.sourcePath = pick.dataFolder + "GAME012.SCN";

    auto map = std::make_unique<CGameMap>();
    CGameMap* ptr = map.get();
    CMapEditData ed(ptr, *map, theGame);
    ScriptedUiHost ui;
    if (ImportAgMap(ed, pick) != EOldMapImport::Imported) {
        EXPECT_FALSE(ui.boxes.empty()) << "refused without a word";
        return;
    }
    // The picture is offered under its own file name; the map must name that picture.
    EXPECT_STREQ(map->GetPictureName().GetString(), SplitPath(ed.picture.m_fileName, 1).GetString());
    EXPECT_STREQ(map->GetPictureName().GetString(), SplitPath(map->m_FilePath, 1).GetString());
}

namespace {

class MapConvertFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = theSettings;
        c.inFolder = m_dir / "in/";
        c.outFolder = m_dir / "out/";
        plat::CreateFolderTree(c.inFolder);
        plat::CreateFolderTree(c.outFolder);
    }
    void TearDown() override
    {
        theSettings = m_saved;
        plat::ForgetFolderListings();
    }
    void Picture(const char* name, int width)
    {
        CDibPic pic;
        ASSERT_TRUE(pic.Create(width, 8, 8, TRUE, 1));
        std::memset(pic.GetBits(), 7, static_cast<size_t>(pic.GetImageSize()));
        ASSERT_TRUE(pic.Save(c.inFolder + name));
        plat::ForgetFolderListings();
    }

    tktest::TempDir m_dir;
    CSet m_saved;
    CMapConvertData c;
};

} // namespace

// The batch converter lists each input picture by its own name, but converts "<number>.png":
// a listed "012.png" cannot be opened as "12.png", and a listed "12b.png" converts "12.png"
// in its place (both writing the one output). Each listed picture converts the file listed.
TEST_F(MapConvertFiles, EachListedPictureConvertsTheFileListed)
{
    Picture("012.png", 24);
    Picture("12.png", 16);
    Picture("7b.png", 40);
    c.inType = 0, c.outType = 3, c.prefix = "m";
    c.overwrite = 1;
    ASSERT_EQ(c.Scan(), 3);
    for (const auto& item : std::vector<CMapConvertData::SItem>(c.items)) {
        SCOPED_TRACE(item.listName.GetString());
        CDibPic listed;
        ASSERT_TRUE(listed.Load(c.inFolder + item.listName));
        CString text;
        const auto step = c.Convert(item, FALSE, text, 0, nullptr);
        plat::ForgetFolderListings();
        CDibPic out;
        if (step != CMapConvertData::EStep::Converted || !out.Load(c.SavePath(item.n))) {
            ADD_FAILURE() << "not converted: " << text.GetString();
            continue;
        }
        EXPECT_EQ(out.GetWidth(), listed.GetWidth()) << "another picture than the one listed was converted";
    }
}
