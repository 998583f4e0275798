// The map repository client against a loopback HTTP server: the probe made once per run, the
// remote and local names of each download, answers that must leave no file (a redirect, an
// empty or cut body, a body over the cap, a stall, text served as a picture), the internet
// switch and the disable question, and slot names that try to leave their folder.
#include "CheckerFixture.h"
#include "LoopbackServer.h"

#include "checker/CRepoClient.h"
#include "checker/CamChecker.h"
#include "map/RepoLink.h"

#include <filesystem>

#include <sys/stat.h>

using checkertest::CheckerTest;
using checkertest::LoopbackServer;
using Kind = LoopbackServer::Kind;

namespace {

// Every file under a folder (names relative to it), to see that a failure left nothing.
std::vector<std::string> FilesUnder(const CString& root)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root.GetString()))
        if (e.is_regular_file())
            out.push_back(std::filesystem::relative(e.path(), root.GetString()).string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class CRepoClientTest : public CheckerTest {
protected:
    void SetUp() override
    {
        CheckerTest::SetUp();
        SetRepoHostAddress(server.Address().c_str());
        server.Set("/MapJpg/0.png", {200, checkertest::kPngBytes});
    }

    LoopbackServer server;
};

TEST_F(CRepoClientTest, ProbesOnceAndNamesFilesInLowerCase)
{
    server.Set("/MapJpg/map12_sizecr.txt", {200, "45;20\r\n"});
    server.Set("/MapJpg/map12.jpg", {200, "\xFF\xD8\xFF\xE0 jpeg"});
    EXPECT_TRUE(RepoDownloadText(Scen() + "Map12_sizeCR.txt"));
    EXPECT_EQ(RepoInternetState, 1);
    EXPECT_EQ(tmp.Read("game/SCENARIO/map12_sizecr.txt"), "45;20\r\n");
    // The map code's link reaches the client once it is installed.
    InstallRepoClient();
    EXPECT_TRUE(DownloadMapJpg("Map12.shp"));
    InstallRepoDownloads(nullptr);
    EXPECT_EQ(tmp.Read("game/MAP/map12.jpg"), "\xFF\xD8\xFF\xE0 jpeg");
    EXPECT_EQ(server.Count("/MapJpg/0.png"), 1);
    EXPECT_EQ(server.Count("/MapJpg/map12_sizecr.txt"), 1);
    EXPECT_EQ(server.Count("/MapJpg/map12.jpg"), 1);
    EXPECT_TRUE(ui.boxes.empty());
}

// A downloaded picture is a file like any other the program writes: readable by the game and
// the user's other tools (the usual permissions), not the private mode of a temporary file.
TEST_F(CRepoClientTest, ADownloadGetsTheUsualPermissions)
{
    RepoInternetState = 1;
    server.Set("/MapJpg/m.png", {200, checkertest::kPngBytes});
    const mode_t mask = ::umask(022);
    CRepoClient client;
    const BOOL got = client.Download("/MapJpg/m.png", (Scen() + "m.png").GetString());
    ::umask(mask);
    ASSERT_TRUE(got);
    struct stat st {};
    ASSERT_EQ(::stat((Scen() + "m.png").GetString(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(CRepoClientTest, BadAnswersLeaveNoFile)
{
    RepoInternetState = 1;
    const std::string bigText(65, '1');
    struct Case {
        const char* what;
        const char* name;
        LoopbackServer::Reply reply;
    };
    const Case cases[] = {
        {"redirect", "a.png", {302, checkertest::kPngBytes, Kind::Whole, "Location: /MapJpg/b.png\r\n"}},
        {"empty body", "b.png", {200, ""}},
        {"server error", "c.png", {500, checkertest::kPngBytes}},
        {"cut body", "d.png", {200, checkertest::kPngBytes, Kind::Cut}},
        {"size text over its cap", "e_sizecr.txt", {200, bigText}},
        {"size text with letters", "f_sizecr.txt", {200, "12;x\r\n"}},
        {"text served as a picture", "g.jpg", {200, "<html>not found</html>"}},
        {"a map file of the wrong size", "h.map", {200, std::string(100, '\0')}},
        {"a scenario without its header", "i.xscn", {200, std::string(2000, 'x')}},
    };
    const std::vector<std::string> before = FilesUnder(tmp.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Set(std::string("/MapJpg/") + c.name, c.reply);
        CRepoClient client;
        EXPECT_FALSE(
            client.Download((CString("/MapJpg/") + c.name).GetString(), (Scen() + c.name).GetString()));
        EXPECT_EQ(server.Count(std::string("/MapJpg/") + c.name), 1);
    }
    EXPECT_EQ(FilesUnder(tmp.Path()), before);

    // A transfer that stalls ends after the stall time.
    server.Set("/MapJpg/s.png", {200, checkertest::kPngBytes, Kind::Stall});
    CRepoClient client;
    client.m_limits.stallTimeoutS = 1;
    client.m_limits.totalTimeoutS = 2;
    EXPECT_FALSE(client.Download("/MapJpg/s.png", (Scen() + "s.png").GetString()));
    // A body over a cap set on the client.
    server.Set("/MapJpg/big.png", {200, std::string(checkertest::kPngBytes) + std::string(100, 'x')});
    client.m_limits.maxBytes = 50;
    EXPECT_FALSE(client.Download("/MapJpg/big.png", (Scen() + "big.png").GetString()));
    EXPECT_EQ(FilesUnder(tmp.Path()), before);
}

// One client serves a whole download run (the missing map pictures, say). Answers with damaged
// header blocks, one after the other on that client, must neither leave a file nor touch
// memory a request before freed (the sanitizer build checks the second).
TEST_F(CRepoClientTest, OneClientSurvivesDamagedHeadersInARow)
{
    RepoInternetState = 1;
    const std::vector<std::string> before = FilesUnder(tmp.Path());
    server.Set("/MapJpg/a.png", {200, std::string("HTTP/20\n:\n", 10), Kind::Raw});
    server.Set("/MapJpg/b.png", {200, std::string("HTTP/h\n :\n", 10), Kind::Raw});
    server.Set("/MapJpg/c.png", {200, checkertest::kPngBytes});
    CRepoClient client;
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(client.Download("/MapJpg/a.png", (Scen() + "a.png").GetString()));
        EXPECT_FALSE(client.Download("/MapJpg/b.png", (Scen() + "b.png").GetString()));
    }
    EXPECT_EQ(FilesUnder(tmp.Path()), before);
    // The client still works for a sound answer after them.
    EXPECT_TRUE(client.Download("/MapJpg/c.png", (Scen() + "c.png").GetString()));
    EXPECT_EQ(server.Count("/MapJpg/a.png"), 2);
    EXPECT_EQ(server.Count("/MapJpg/b.png"), 2);
}

TEST_F(CRepoClientTest, NothingIsSentWithoutAddressOrWithInternetOff)
{
    server.Set("/MapJpg/m.png", {200, checkertest::kPngBytes});
    theSettings.Options2 |= kOpt2DisableInternet;
    RepoInternetState = 0;
    EXPECT_FALSE(DownloadMapPng("m"));
    theSettings.Options2 = 0;
    RepoInternetState = -1;
    SetRepoHostAddress("");
    EXPECT_FALSE(DownloadMapPng("m"));
    EXPECT_FALSE(ProbeRepository());
    EXPECT_EQ(server.Total(), 0);
    EXPECT_TRUE(ui.boxes.empty());
    // Addresses with a user name, a path or another scheme are not taken.
    for (const char* bad : {"ftp://h", "http://user:pw@h", "https://h/x", "h", "http://"})
        EXPECT_FALSE(IsValidRepoAddress(bad)) << bad;
    CString norm;
    EXPECT_TRUE(IsValidRepoAddress("https://maps.example.org:8443/", &norm));
    EXPECT_EQ(norm, "https://maps.example.org:8443");
}

TEST_F(CRepoClientTest, NoToTheDisableQuestionAsksAgainYesSilences)
{
    server.Set("/MapJpg/0.png", {404, ""});
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(DownloadMapPng("m"));
    EXPECT_EQ(RepoInternetState, -1);
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(DownloadMapPng("m"));
    EXPECT_EQ(RepoInternetState, 0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text,
              "\nIt looks like you have no internet connection\nWill you disable trying to access "
              "internet until you restart Tesselkit again ?\n");
    EXPECT_FALSE(DownloadMapPng("m"));
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(server.Count("/MapJpg/0.png"), 2);
    EXPECT_EQ(server.Total(), 2);
}

TEST_F(CRepoClientTest, SlotNamesThatLeaveTheirFolderAreNeverFetched)
{
    RepoInternetState = 1;
    WriteCampaign("camT.xcam", "", "", "", {{"x"}, {"b"}});
    PatchSlotName("camT.xcam", 0, "..\\..\\x");
    PatchSlotName("camT.xcam", 1, "a/b");
    server.Set("/MapJpg/x.xscn", {200, checkertest::XscnBytes("", "", "X")});
    server.Set("/MapJpg/b.xscn", {200, checkertest::XscnBytes("", "", "B")});
    const std::vector<std::string> before = FilesUnder(tmp.Path());
    CamChecker checker;
    checker.SetFolders(CString(), CString(), CString());
    ASSERT_EQ(checker.ScanCampaigns(CString()), 1);
    EXPECT_EQ(server.Total(), 0);
    EXPECT_EQ(checker.m_campaigns[0].rows[0].flags, kRowScenarioMissing | kRowCritical);
    EXPECT_EQ(checker.m_campaigns[0].rows[1].flags, kRowScenarioMissing | kRowCritical);
    EXPECT_FALSE(DownloadRepoFile(Scen() + "..\\..\\x.xscn"));
    EXPECT_FALSE(DownloadRepoFile(Scen() + "../x.xscn"));
    EXPECT_EQ(server.Total(), 0);
    EXPECT_EQ(FilesUnder(tmp.Path()), before);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CRepoClientTest, ScanAsksOnceThenFetchesAbsentScenarios)
{
    RepoInternetState = 1;
    WriteCampaign("camN.xcam", "", "", "", {{"Net1"}, {"net2"}});
    server.Set("/MapJpg/net1.xscn", {200, checkertest::XscnBytes("", "", "Fetched")});
    server.Set("/MapJpg/net2.xscn", {404, ""});
    ui.boxAnswers = {IDYES};
    CamChecker checker;
    checker.SetFolders(CString(), CString(), CString());
    ASSERT_EQ(checker.ScanCampaigns(CString()), 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(checker.m_campaigns[0].rows[0].title, "Fetched");
    EXPECT_EQ(checker.m_campaigns[0].rows[0].flags, kRowHasPicture);
    EXPECT_EQ(checker.m_campaigns[0].rows[1].flags, kRowScenarioMissing | kRowCritical);
    EXPECT_TRUE(plat::FileExists(Scen() + "net1.xscn"));
    // No: nothing is asked of the repository in that scan.
    ui.boxAnswers = {IDNO};
    std::filesystem::remove((Scen() + "net1.xscn").GetString());
    plat::ForgetFolderListings();
    ASSERT_EQ(checker.ScanCampaigns(CString()), 1);
    EXPECT_EQ(server.Count("/MapJpg/net1.xscn"), 1);
    EXPECT_EQ(server.Count("/MapJpg/net2.xscn"), 1);
}

namespace {

// A progress window whose Cancel is pressed at its first step.
class CancelAtOnce : public IRepoProgress {
public:
    int begins = 0;
    void Begin(const CString&) override { ++begins; }
    bool Step(int64_t, int64_t) override { return false; }
    void End() override {}
};

} // namespace

// Cancel in the window of a scan's download ends that scan's downloads: the next absent file is
// not asked for.
TEST_F(CRepoClientTest, CancelEndsTheScansDownloads)
{
    RepoInternetState = 1;
    WriteCampaign("camC.xcam", "", "", "", {{"one"}, {"two"}});
    server.Set("/MapJpg/one.xscn", {200, checkertest::XscnBytes("", "", "One")});
    server.Set("/MapJpg/two.xscn", {200, checkertest::XscnBytes("", "", "Two")});
    CancelAtOnce progress;
    IRepoProgress* before = InstallRepoProgress(&progress);
    ui.boxAnswers = {IDYES};
    CamChecker checker;
    checker.SetFolders(CString(), CString(), CString());
    const int scanned = checker.ScanCampaigns(CString());
    InstallRepoProgress(before);
    ASSERT_EQ(scanned, 1);
    EXPECT_EQ(progress.begins, 1);
    EXPECT_EQ(server.Count("/MapJpg/two.xscn"), 0);
    EXPECT_FALSE(plat::FileExists(Scen() + "one.xscn"));
    EXPECT_FALSE(plat::FileExists(Scen() + "two.xscn"));
}

TEST(MapSearchLinkTest, IdsArePercentEncoded)
{
    tktest::TempDir tmp;
    plat::SetProfileStorePath((tmp / "p.ini").GetString());
    EXPECT_EQ(MapSearchLink(CString("a,b")), "#");
    SetMapSearchAddress("javascript:alert(1)");
    EXPECT_EQ(MapSearchLink(CString("a")), "#");
    SetMapSearchAddress("https://maps.example.org/f");
    EXPECT_EQ(MapSearchLink(CString("map 1,x&y=\"<")),
              "https://maps.example.org/f/index.php?search=map%201,x%26y%3D%22%3C");
    plat::SetProfileStorePath(nullptr);
}
