/*
 * Checks how a map's picture and overlay are looked up, loaded and, when missing, downloaded or
 * picked by the user. Each test gets its own game and equipment-file folders inside a temporary
 * folder, creates just the files a lookup may find, and compares the path that comes back. The
 * downloader and the picture picker are program-wide hooks: a test installs a fake, keeps the
 * previous hook that the install call returns, and puts that back afterwards. The load functions
 * are judged by what they leave in the map or image as well as by their result of 1 or 0.
 */
#include "map/MapPicture.h"
#include "core/CSet.h"
#include "map/RepoLink.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Game folder and equipment-file folder in a temporary folder for one test.
class MapPictureTest : public ::testing::Test {
protected:
    // The lookups take their folders from theSettings, so the old values are kept for TearDown.
    // Only the two base folders are made here; MAP and SCENARIO below them do not exist until a
    // test creates them.
    void SetUp() override
    {
        m_oldGame = theSettings.GameFolder;
        m_oldEFile = theSettings.EFileFolder;
        theSettings.GameFolder = m_dir / "game/";
        theSettings.EFileFolder = m_dir / "efile/";
        plat::CreateFolderTree(theSettings.GameFolder);
        plat::CreateFolderTree(theSettings.EFileFolder);
    }
    void TearDown() override
    {
        theSettings.GameFolder = m_oldGame;
        theSettings.EFileFolder = m_oldEFile;
        // The folders just used go away with m_dir, so listings remembered for them must not reach
        // the next test.
        plat::ForgetFolderListings();
    }
    void Put(const char* rel) { m_dir.Write(rel, "x"); }
    CString P(const char* rel) const { return m_dir / rel; }

    tktest::TempDir m_dir;
    CString m_oldGame, m_oldEFile;
};

// Logs every name asked for, then "downloads" it only if it equals an entry of available. The
// download is an empty file with a lower-case name, which is enough for lookups that go by file
// name. The map folder must exist and end in a slash, since the name is appended to it directly;
// if the file cannot be opened the answer is 0, as for an unknown name.
class FakeRepo final : public IRepoDownloads {
public:
    explicit FakeRepo(const CString& mapFolder) : m_folder(mapFolder) {}
    std::vector<CString> asked;
    std::vector<CString> available; // names the repository has
    int DownloadRepoText(const CString&) override { return 0; }
    int DownloadMapJpg(const CString& name) override
    {
        asked.push_back(name);
        for (const CString& a : available)
            if (a == name) {
                CString lower = name;
                lower.MakeLower();
                std::FILE* f = plat::FOpen(m_folder + lower + ".jpg", "wb");
                if (!f)
                    return 0;
                std::fclose(f);
                return 1;
            }
        return 0;
    }

private:
    CString m_folder;
};

// The picker is installed as a plain function with no object behind it, so its title and answer
// pass through globals. They outlast a test: set g_pickAnswer before each use. An empty answer
// means that nothing was picked.
CString g_pickTitle;
CString g_pickAnswer;
CString FakePicker(const CString& title, const CString&)
{
    g_pickTitle = title;
    return g_pickAnswer;
}

} // namespace

// Folder and extension of the name asked for do not count: "C:\x\normandy.shp" finds normandy.jpg.
// With both 12.jpg and 12.png present, the .png wins.
TEST_F(MapPictureTest, FolderLookupByNameThenNumber)
{
    Put("game/MAP/12.jpg");
    EXPECT_EQ(FindMapPictureInFolder("Normandy.xscn", P("game/MAP/")), "");
    EXPECT_EQ(FindMapPictureInFolder("12", P("game/MAP/")), P("game/MAP/12.jpg"));
    Put("game/MAP/12.png");
    EXPECT_EQ(FindMapPictureInFolder("12", P("game/MAP/")), P("game/MAP/12.png"));
    Put("game/MAP/normandy.jpg");
    EXPECT_EQ(FindMapPictureInFolder("C:\\x\\normandy.shp", P("game/MAP/")), P("game/MAP/normandy.jpg"));
}

// "map0100" leads to picture 1, in either letter case and with or without an extension. Each file
// is put into a folder that is searched before the previous one, so the result has to move from
// game/MAP to efile/MAP to efile/SCENARIO. The last call shows that SCENARIO counts only when the
// third argument is TRUE.
TEST_F(MapPictureTest, OldGameTitleIsLookedForByNumberAndFolderOrder)
{
    Put("game/MAP/1.jpg");
    EXPECT_EQ(FindMapPicture("map0100", FALSE, FALSE), P("game/MAP/1.jpg"));
    Put("efile/MAP/1.png");
    EXPECT_EQ(FindMapPicture("map0100", FALSE, FALSE), P("efile/MAP/1.png"));
    Put("efile/SCENARIO/1.jpg");
    EXPECT_EQ(FindMapPicture("MAP0100.SHP", FALSE, TRUE), P("efile/SCENARIO/1.jpg"));
    EXPECT_EQ(FindMapPicture("map0100", FALSE, FALSE), P("efile/MAP/1.png"));
}

TEST_F(MapPictureTest, MissingMapFolderIsMadeAndDownloadsAreAsked)
{
    // The lookup creates game/MAP even though it finds nothing, so a later download has a folder
    // to go to.
    EXPECT_EQ(FindMapPicture("77", FALSE, FALSE), "");
    EXPECT_TRUE(plat::FolderExists(P("game/MAP")));

    // no downloader installed: nothing is fetched
    EXPECT_EQ(FindMapPicture("77", TRUE, FALSE), "");

    // The repository lives on this test's stack, so the old hook has to be back before it goes out
    // of scope. "Stalingrad" is asked for but not available and gives an empty path; "77" is found
    // through the file that the fake writes.
    FakeRepo repo(P("game/MAP/"));
    repo.available = {"77"};
    IRepoDownloads* old = InstallRepoDownloads(&repo);
    EXPECT_EQ(FindMapPicture("Stalingrad", TRUE, FALSE), "");
    EXPECT_EQ(repo.asked, (std::vector<CString>{"Stalingrad"}));
    EXPECT_EQ(FindMapPicture("77", TRUE, FALSE), P("game/MAP/77.jpg"));
    InstallRepoDownloads(old);
}

// With an empty name the map number decides: 12 leads to 12.png. The valid mark starts at 1 so
// that the 0 afterwards proves the load cleared it. A name of the form MAP0500 is shortened to
// "05", the first two of its four digits.
TEST_F(MapPictureTest, LoadPictureRecordsThePathAndName)
{
    CGameMap map;
    map.m_MapNumber = 12;
    map.m_Picture.valid = 1;
    Put("game/MAP/12.png");
    EXPECT_EQ(LoadMapPicture(map, ""), 1);
    EXPECT_EQ(map.m_Picture.fileName, P("game/MAP/12.png"));
    EXPECT_EQ(map.m_Picture.valid, 0);
    EXPECT_EQ(map.GetPictureName(), "12");
    EXPECT_EQ(GetMapPictureTitle(map), "12");

    // an existing path is taken as it is
    Put("elsewhere/MAP0500.jpg");
    EXPECT_EQ(LoadMapPicture(map, P("elsewhere/MAP0500.jpg")), 1);
    EXPECT_EQ(map.GetPictureName(), "05");
}

TEST_F(MapPictureTest, PictureNotFoundAsksAndKeepsTheName)
{
    CGameMap map;
    map.SetPictureName("Ardennes");
    map.m_Picture.valid = 1;
    PicturePickerFn old = InstallPicturePicker(&FakePicker);
    // Nothing picked: the load fails and clears the valid mark, but the wanted name stays in both
    // the picture record and the map, so it is not lost for a later save.
    g_pickAnswer = "";
    EXPECT_EQ(LoadMapPicture(map, "Ardennes"), 0);
    EXPECT_EQ(g_pickTitle, "Map not found. Select picture map file");
    EXPECT_EQ(map.m_Picture.fileName, "Ardennes");
    EXPECT_EQ(map.m_Picture.valid, 0);
    EXPECT_EQ(map.GetPictureName(), "Ardennes");

    Put("chosen/ardennes_b.png");
    g_pickAnswer = P("chosen/ardennes_b.png");
    EXPECT_EQ(LoadMapPicture(map, "Ardennes"), 1);
    EXPECT_EQ(map.GetPictureName(), "ardennes_b");
    InstallPicturePicker(old);

    CGameMap none;
    none.m_Picture.valid = 1;
    EXPECT_EQ(LoadMapPicture(none, ""), 0);
    EXPECT_EQ(none.m_Picture.valid, 0);
}

// The map keeps its picture's name in a field of 20 bytes: a picture picked for a missing one
// whose name does not fit is refused with a box naming the limit, and the map keeps its name.
TEST_F(MapPictureTest, APickedPictureWhoseNameDoesNotFitIsRefused)
{
    tktest::ScriptedUiHost ui;
    CGameMap map;
    map.SetPictureName("Ardennes");
    PicturePickerFn old = InstallPicturePicker(&FakePicker);
    Put("chosen/ardennes_winter_offensive.png");
    // This name has 25 characters. The field takes 19 and the closing zero, hence the 19 looked
    // for in the box.
    g_pickAnswer = P("chosen/ardennes_winter_offensive.png");
    EXPECT_EQ(LoadMapPicture(map, "Ardennes"), 0);
    InstallPicturePicker(old);
    EXPECT_EQ(map.GetPictureName(), "Ardennes");
    EXPECT_EQ(map.m_Picture.valid, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("ardennes_winter_offensive"), -1) << ui.boxes[0].text.GetString();
    EXPECT_NE(ui.boxes[0].text.Find("19"), -1) << ui.boxes[0].text.GetString();
}

TEST_F(MapPictureTest, OverlayTakesItsCornerColourAsTransparent)
{
    CImage img;
    ASSERT_TRUE(img.Create(3, 2, 24));
    // The first pixel in memory is the top left one, stored as blue, green, red. It is the corner
    // whose colour the overlay must take.
    BYTE* top = static_cast<BYTE*>(img.GetBits());
    top[0] = 255; // blue
    top[1] = 0;
    top[2] = 255; // red: magenta at (0, 0)
    // SetUp made only efile itself, and the picture needs its SCENARIO folder before it can be
    // saved there.
    ASSERT_TRUE(plat::CreateFolder(P("efile/SCENARIO")));
    ASSERT_TRUE(img.Save(P("efile/SCENARIO/over.png")));
    CGameMap map;
    std::strcpy(map.m_OverlayName, "over");
    FileIMG overlay;
    EXPECT_EQ(LoadMapOverlay(map, overlay), 1);
    EXPECT_EQ(overlay.m_Loaded, 1);
    EXPECT_EQ(overlay.m_TransparentColor, RGB(255, 0, 255));

    std::strcpy(map.m_OverlayName, "missing");
    FileIMG none;
    EXPECT_EQ(LoadMapOverlay(map, none), 0);
    EXPECT_EQ(none.m_Loaded, 0);
}
