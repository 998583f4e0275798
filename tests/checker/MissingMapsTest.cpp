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

#include <algorithm>
#include <filesystem>
#include <functional>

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
    EXPECT_EQ(DownloadMissingMapsAsJpg(checker), 0); // nothing served: the question, then why
    ASSERT_EQ(ui.boxes.size(), boxes + 2);
    EXPECT_EQ(ui.boxes[boxes].text, "Do you want to download 2 missing maps from HV map repository (jpg) ?\n");
    EXPECT_EQ(ui.boxes.back().text, "No map could be downloaded (not on the repository).\n");

    // The double click fetches the .jpg the repository keeps, as the other commands do.
    server.Set("/MapJpg/oslo.jpg", {200, kJpeg});
    ui.boxAnswers = {IDYES};
    EXPECT_TRUE(DownloadMissingMap(checker, "oslo"));
    EXPECT_EQ(ui.boxes[ui.boxes.size() - 2].text,
              "Do you want to download map oslo (jpg)\nfrom net repository into your MAP folder");
    EXPECT_EQ(ui.boxes.back().text, "oslo\nsuccesfully downloaded!\n");
    EXPECT_EQ(tmp.Read("game/MAP/oslo.jpg"), kJpeg);
    EXPECT_EQ(checker.m_pictures.m_missing, 1);
    EXPECT_EQ(MissingMapNames(checker), (std::vector<CString>{"paris"}));
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(DownloadMissingMap(checker, "paris")); // not on the server: nothing changes
    EXPECT_EQ(ui.boxes.back().text, "paris could not be downloaded: not on the repository.\n");
    EXPECT_EQ(checker.m_pictures.m_missing, 1);
}

// Without a repository address every download command says so once, before any question; an
// address that is not valid is told once, never as a missing internet connection.
TEST_F(MissingMapsTest, NoOrABadAddressIsToldOnce)
{
    CamChecker checker;
    checker.m_campaignCount = 1;
    checker.m_pictures.UseMap("paris");
    CLstMap files;
    MAP_Node a;
    a.mapNumberText = "12";
    files.SetAt("a.map", a);
    const char* unset = "No repository address is set.\nSet the \"Map repository address\" in Settings, "
                        "Folders and Files.\n";
    SetRepoHostAddress("");
    struct Command {
        const char* what;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"download missing maps", [&] { DownloadMissingMapsAsJpg(checker); }},
        {"download beside the map site", [&] { CheckMissingMaps(files.m_entries, game + "MAP/"); }},
        {"double click", [&] { DownloadMissingMap(checker, "paris"); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        ui.boxAnswers = {IDYES, IDYES};
        c.run();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, unset);
    }

    SetRepoHostAddress("maps.example.org");
    RepoInternetState = -1;
    ui.boxes.clear();
    for (const Command& c : commands) {
        ui.boxAnswers = {IDNO, IDNO, IDNO};
        c.run();
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The repository address maps.example.org is not valid.\nSet the \"Map "
                                "repository address\" in Settings, Folders and Files.\n");
    EXPECT_EQ(RepoInternetState, -1);
    EXPECT_EQ(server.Total(), 0);
}

namespace {

// A progress window that counts how often it opens, keeps its lines and cancels at a step.
class RecordingProgress : public IRepoProgress {
public:
    int begins = 0;
    int steps = 0;
    int cancelAtStep = -1;
    std::vector<CString> lines;
    void Begin(const CString& text) override
    {
        ++begins;
        lines.push_back(text);
    }
    void SetText(const CString& text) override { lines.push_back(text); }
    bool Step(int64_t, int64_t) override { return ++steps != cancelAtStep; }
    void End() override {}
};

} // namespace

// A run of downloads shows in one window, the connection check included, and its Cancel ends
// the whole run.
TEST_F(MissingMapsTest, OneWindowForTheRunAndCancelEndsIt)
{
    for (const char* name : {"/MapJpg/kursk.jpg", "/MapJpg/orel.jpg", "/MapJpg/tula.jpg"})
        server.Set(name, {200, kJpeg});
    server.Set("/MapJpg/0.png", {200, checkertest::kPngBytes});
    RecordingProgress progress;
    IRepoProgress* before = InstallRepoProgress(&progress);
    struct Restore {
        IRepoProgress* p;
        ~Restore() { InstallRepoProgress(p); }
    } restore{before};

    RepoInternetState = -1; // the connection check runs inside the window
    CLstShp list;
    list.UseMap("kursk");
    list.UseMap("orel");
    list.UseMap("tula");
    EXPECT_EQ(list.DownloadMissing(), 3);
    EXPECT_EQ(progress.begins, 1);
    EXPECT_EQ(server.Count("/MapJpg/0.png"), 1);
    EXPECT_NE(std::find(progress.lines.begin(), progress.lines.end(), "Downloading 2 of 3: orel.jpg"),
              progress.lines.end());

    // Cancel at the first step: nothing more is asked of the repository.
    for (const char* name : {"game/MAP/kursk.jpg", "game/MAP/orel.jpg", "game/MAP/tula.jpg"})
        std::filesystem::remove((tmp.Path() + "/" + name).GetString());
    plat::ForgetFolderListings();
    progress = RecordingProgress();
    progress.cancelAtStep = 1;
    CLstShp again;
    again.UseMap("kursk");
    again.UseMap("orel");
    again.UseMap("tula");
    const int total = server.Total();
    ui.boxes.clear();
    EXPECT_EQ(again.DownloadMissing(), 0);
    EXPECT_LE(server.Total(), total + 1); // at most the file being fetched when Cancel came
    EXPECT_TRUE(again.m_lastCancelled);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Downloading was cancelled: 0 of 3 maps were downloaded.\n");
}
