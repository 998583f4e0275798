// The map pictures a check needs: the picture list's reports (LostShpFiles.html and
// AllMapPictures.log) with found, missing and downloaded pictures, the view's missing-map
// commands (the map files without picture, the scan's missing pictures as .jpg, one picture
// as .png) against a loopback repository.
#include "CheckerFixture.h"
#include "LoopbackServer.h"

#include "checker/CRepoClient.h"
#include "checker/MissingMapCommands.h"
#include "core/Paths.h"
#include "tests/support/TestData.h"

using checkertest::CheckerTest;
using checkertest::LoopbackServer;

namespace {

std::string Golden(const char* name)
{
    return tktest::ReadDataFile(std::string("checker/") + name);
}

const char* kJpeg = "\xFF\xD8\xFF\xE0 jpeg";

} // namespace

class MissingMapsTest : public CheckerTest {
protected:
    void SetUp() override
    {
        CheckerTest::SetUp();
        SetRepoHostAddress(server.Address().c_str());
        SetMapSearchAddress("https://maps.example.org/");
        RepoInternetState = 1;
        Put("MAP/rome.png", checkertest::kPngBytes);
    }
    LoopbackServer server;
};

TEST_F(MissingMapsTest, PictureListReportsFoundMissingAndDownloaded)
{
    CLstShp list;
    list.SetFolder(CString());
    list.UseMap("rome");
    list.UseMap("rome");
    list.UseMap("paris");
    list.UseMap("oslo");
    list.UseMap("Tiled");
    EXPECT_EQ(list.m_missing, 2);
    EXPECT_EQ(list.m_missingList, "paris,oslo");
    server.Set("/MapJpg/oslo.jpg", {200, kJpeg});
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(list.AskDownloadMissing(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              " 2 maps might be downloaded. \n Do you want Tesselkit to download now (as jpg) ? \n");
    EXPECT_EQ(tmp.Read("game/MAP/oslo.jpg"), kJpeg);
    EXPECT_EQ(list.m_missingList, "paris");
    EXPECT_EQ(list.m_downloaded, 1);

    list.WriteLostShpReport(nullptr);
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], game + "MAP/LostShpFiles.html");
    EXPECT_EQ(tktest::ReadFileBytes(ui.opened[0]), Golden("LostShpFiles.html"));

    list.WriteAllMapPicturesLog(nullptr);
    ASSERT_EQ(ui.opened.size(), 2u);
    EXPECT_EQ(ui.opened[1], theSettings.LogFolder + "AllMapPictures.log");
    EXPECT_EQ(tktest::ReadFileBytes(ui.opened[1]), Golden("AllMapPictures.log"));

    // An empty list writes nothing.
    CLstShp empty;
    empty.WriteLostShpReport(nullptr);
    empty.WriteAllMapPicturesLog(nullptr);
    EXPECT_EQ(ui.opened.size(), 2u);
    EXPECT_EQ(ui.boxes[ui.boxes.size() - 2].text, "  No missing maps!  \n");
    EXPECT_EQ(ui.boxes.back().text, "  Nothing to report!  \n");
}

TEST_F(MissingMapsTest, ViewCommandsDownloadWhatIsMissing)
{
    // Command 2229: the map files without their picture.
    CLstMap files;
    MAP_Node a;
    a.mapNumberText = "12";
    a.picturePresent = 0;
    MAP_Node b = a; // another map file needing the same picture
    MAP_Node c;
    c.mapNumberText = "7";
    c.picturePresent = 1;
    files.SetAt("a.map", a);
    files.SetAt("b.map", b);
    files.SetAt("c.map", c);
    server.Set("/MapJpg/12.jpg", {200, kJpeg});
    ui.boxAnswers = {IDNO};
    EXPECT_EQ(CheckMissingMaps(files.m_entries, game + "MAP/"), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find(" 1 maps might be downloaded."), -1);
    EXPECT_EQ(server.Count("/MapJpg/12.jpg"), 0);
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(CheckMissingMaps(files.m_entries, game + "MAP/"), 1);
    ASSERT_EQ(ui.opened.size(), 1u);
    const std::string page = tktest::ReadFileBytes(ui.opened[0]);
    EXPECT_NE(page.find("&nbsp; You have all maps needed</b></p>"), std::string::npos);
    EXPECT_NE(page.find("12.jpg &nbsp;&nbsp;"), std::string::npos);

    // Command 2528 and the double click, on a scan's pictures.
    CamChecker checker;
    checker.m_campaignCount = 1;
    checker.m_pictures.UseMap("paris");
    checker.m_pictures.UseMap("oslo");
    EXPECT_EQ(MissingMapNames(checker), (std::vector<CString>{"paris", "oslo"}));
    const size_t boxes = ui.boxes.size();
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(DownloadMissingMapsAsJpg(checker), 0); // nothing served: no message after the question
    EXPECT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_EQ(ui.boxes.back().text,
              "Do you want to download 2 missing maps from HV map repository (jpg) ?\n");

    server.Set("/MapJpg/oslo.png", {200, checkertest::kPngBytes});
    ui.boxAnswers = {IDYES};
    EXPECT_TRUE(DownloadMissingMap(checker, "oslo"));
    EXPECT_EQ(ui.boxes.back().text, "oslo\nsuccesfully downloaded!\n");
    EXPECT_EQ(tmp.Read("game/MAP/oslo.png"), checkertest::kPngBytes);
    EXPECT_EQ(checker.m_pictures.m_missing, 1);
    EXPECT_EQ(MissingMapNames(checker), (std::vector<CString>{"paris"}));
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(DownloadMissingMap(checker, "paris")); // not on the server: nothing changes
    EXPECT_EQ(checker.m_pictures.m_missing, 1);
}
