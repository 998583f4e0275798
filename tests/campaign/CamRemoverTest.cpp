// The campaign backup and remover over a folder of two campaigns and an older game's .cam: what
// is collected, what counts as shared, the rename rule, the run and the evaluation report.
#include "campaign/CCamRemoverData.h"
#include "platform/base/AtomicFile.h"
#include "tests/campaign/CamHousekeepingFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

std::vector<std::string> Names(const std::vector<SCamSetFile>& files)
{
    std::vector<std::string> out;
    for (const SCamSetFile& f : files)
        out.push_back(f.name.str());
    return out;
}

// Every file under root with its size, by relative path.
std::map<std::string, uintmax_t> Snapshot(const CString& root)
{
    std::map<std::string, uintmax_t> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root.GetString()))
        if (e.is_regular_file())
            out[std::filesystem::relative(e.path(), root.GetString()).string()] = e.file_size();
    return out;
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

class CamRemoverTest : public CamHousekeepingTest {
protected:
    void SetUp() override
    {
        CamHousekeepingTest::SetUp();
        WriteFolder();
    }
    // The remover with camp1.xcam chosen and a backup folder BK.
    void Choose(CCamRemoverData& r)
    {
        ASSERT_TRUE(r.SelectCampaign(Scn("camp1.xcam")));
        ASSERT_TRUE(r.SetBackupFolder(dir / "BK"));
    }
};

TEST_F(CamRemoverTest, CollectsOwnFilesAndTellsSharedOnesApart)
{
    CCamRemoverData r;
    ASSERT_TRUE(r.SelectCampaign(Scn("camp1.xcam")));
    EXPECT_TRUE(r.okEnabled);
    const CamFileSet& s = r.fileSet;
    // The campaign file first, with its case; the others in lower case. Outcome texts another
    // campaign shows (shout) and files the .cam beside it uses (scen00) are shared.
    EXPECT_EQ(Names(s.campaignFiles),
              (std::vector<std::string>{"camp1.xcam", "camp1.txt", "alpha.xscn", "alpha.tmsg",
                                        "alphaintro.txt", "a_brief.txt", "shout.txt", "own_out.txt",
                                        "common.xscn", "common.cfg", "scen00.xscn"}));
    EXPECT_EQ(Names(s.removable),
              (std::vector<std::string>{"camp1.xcam", "camp1.txt", "alpha.xscn", "alpha.tmsg",
                                        "alphaintro.txt", "a_brief.txt", "own_out.txt"}));
    EXPECT_EQ(Names(s.shared),
              (std::vector<std::string>{"shout.txt", "common.xscn", "common.cfg", "scen00.xscn"}));
    // Media and pictures are listed apart and never removable.
    ASSERT_EQ(s.otherFiles.size(), 4u);
    EXPECT_EQ(s.videoCount, 3);
    EXPECT_EQ(s.musicCount, 1);
    EXPECT_EQ(s.mapCount, 0);
    EXPECT_EQ(Names(s.mapPictures), (std::vector<std::string>{"rome.png"}));
    EXPECT_TRUE(r.videoEnabled && r.musicEnabled);
    EXPECT_FALSE(r.mapEnabled);
    EXPECT_EQ(r.backupFolder, dir / "SCENARIO/camp1_CAM/");
    // The count of files that stay is told after the scan.
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find("  4 files from"), -1);
}

TEST_F(CamRemoverTest, LoadedCampaignOrScenarioStopsTheWork)
{
    theCampaign.loaded = 1;
    theCampaign.path = Scn("CAMP1.xcam");
    CCamRemoverData r;
    EXPECT_FALSE(r.SelectCampaign(Scn("camp1.xcam")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot remove a campaign while loaded\nClear campaign and try again\n");
    EXPECT_TRUE(r.campaignPath.IsEmpty());

    theCampaign.loaded = 0;
    theGame.loaded = 1;
    theGame.path = Scn("Alpha.xscn");
    r.SelectCampaign(Scn("camp1.xcam"));
    EXPECT_FALSE(r.okEnabled);
    bool told = false;
    for (const auto& b : ui.boxes)
        told =
            told || b.text == "Cannot remove any scenario if loaded\nUnload scenario: Alpha\nand try again\n";
    EXPECT_TRUE(told);
    // What was gathered before that scenario stays listed.
    EXPECT_EQ(Names(r.fileSet.campaignFiles), (std::vector<std::string>{"camp1.xcam", "camp1.txt"}));
}

TEST_F(CamRemoverTest, RenameRule)
{
    struct Case {
        const char* s1;
        const char* s2;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"", "new_", "Alpha.xscn", "new_Alpha.xscn"}, {"alpha", "beta", "Alpha.xscn", "beta.xscn"},
        {"alpha", "beta", "ALPHA2.TXT", "beta2.txt"}, {"alpha", "beta", "Other.Txt", "other.txt"},
        {"", "", "Alpha.xscn", "Alpha.xscn"},         {"", "new_", "", ""},
    };
    for (const Case& c : cases) {
        CCamRemoverData r;
        r.string1 = c.s1;
        r.string2 = c.s2;
        r.renameFlag = !r.string2.IsEmpty();
        r.prefixFlag = r.string1.IsEmpty();
        EXPECT_EQ(r.RenameForCopy(c.name), c.expected) << c.s1 << " " << c.s2 << " " << c.name;
    }
}

TEST_F(CamRemoverTest, PrefixRunCopiesRenamesAndRemovesOnlyWhatIsNotShared)
{
    CCamRemoverData r;
    Choose(r);
    r.removeFlag = TRUE;
    r.videoFlag = TRUE;
    r.picturesFlag = TRUE;
    r.string2 = "new_";
    ASSERT_TRUE(r.OnOK());
    const CString bk = dir / "BK/";
    for (const char* f : {"new_camp1.xcam", "new_alpha.xscn", "new_common.xscn", "new_shout.txt",
                          "new_v1.avi", "MAP/rome.png"})
        EXPECT_TRUE(plat::FileExists((bk + f).GetString())) << f;
    EXPECT_FALSE(plat::FileExists((bk + "new_m1.ogg").GetString())); // music not asked for
    // The copied campaign names the renamed files.
    FileCAM copy;
    CString p = bk + "new_camp1.xcam";
    ASSERT_TRUE(copy.Load(p, TRUE));
    EXPECT_STREQ(copy.scenario[0].name, "new_Alpha");
    EXPECT_STREQ(copy.scenario[0].outcome[1].text, "new_own_out.TXT");
    EXPECT_STREQ(copy.introName, "new_camp1");
    // Removed: the campaign's own files; kept: the shared ones and every medium.
    for (const char* f : {"camp1.xcam", "Alpha.xscn", "own_out.txt", "a_brief.txt"})
        EXPECT_FALSE(plat::FileExists(Scn(f).GetString())) << f;
    for (const char* f : {"shout.txt", "Common.xscn", "scen00.xscn", "camp2.xcam", "camp1.cam"})
        EXPECT_TRUE(plat::FileExists(Scn(f).GetString())) << f;
    EXPECT_TRUE(plat::FileExists((dir / "SMACK/v1.avi").GetString()));
    EXPECT_TRUE(plat::FileExists((dir / "MAP/rome.png").GetString()));
    EXPECT_EQ(r.copied, 11);
    EXPECT_EQ(r.removed, 7);
    EXPECT_EQ(r.failures, 0);
}

TEST_F(CamRemoverTest, FailedCopyKeepsItsOriginalAndTheLogSaysSo)
{
    CCamRemoverData r;
    Choose(r);
    r.removeFlag = TRUE;
    r.string1 = "alpha";
    r.string2 = "beta";
    // The copy of own_out.txt cannot be written: that copy fails.
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook(
        [](const CString& path) { return path.Right(11) == "own_out.txt"; });
    const BOOL ran = r.OnOK();
    plat::SetAtomicCommitFailHook(previous);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(plat::FileExists((dir / "BK/beta.xscn").GetString()));
    EXPECT_TRUE(plat::FileExists((dir / "BK/betaintro.txt").GetString()));
    EXPECT_TRUE(plat::FileExists(Scn("own_out.txt").GetString()));
    EXPECT_FALSE(plat::FileExists(Scn("Alpha.xscn").GetString()));
    EXPECT_EQ(r.failures, 1);
    FileCAM copy;
    CString p = dir / "BK/camp1.xcam";
    ASSERT_TRUE(copy.Load(p, TRUE));
    EXPECT_STREQ(copy.scenario[0].name, "beta");

    const std::string log =
        Replace(tktest::ReadFileBytes(Scn("CAMFILES_camp1.log").GetString()), dir.Path().str(), "<GAME>");
    std::ifstream in(TK_CAMPAIGN_GOLDEN "/camfiles_failed_copy.log", std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    if (std::getenv("TK_UPDATE_GOLDEN"))
        std::ofstream(TK_CAMPAIGN_GOLDEN "/camfiles_failed_copy.log", std::ios::binary) << log;
    EXPECT_EQ(log, golden.str());
}

// The copied campaign is rewritten to name the renamed copies; when that rewrite cannot be saved,
// the backup's campaign still names the old files: the failure is counted and no original goes.
TEST_F(CamRemoverTest, AFailedRewriteOfTheCopiedCampaignRemovesNothing)
{
    CCamRemoverData r;
    Choose(r);
    r.removeFlag = TRUE;
    r.string1 = "alpha";
    r.string2 = "beta";
    static int commits = 0;
    commits = 0;
    // The copy of the campaign is written; its rewrite after it is not.
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook(
        [](const CString& path) { return path.Right(10) == "camp1.xcam" && commits++ == 1; });
    const BOOL ran = r.OnOK();
    plat::SetAtomicCommitFailHook(previous);
    ASSERT_TRUE(ran);
    ASSERT_EQ(commits, 2) << "the campaign copy and its rewrite";
    EXPECT_EQ(r.removed, 0);
    EXPECT_GE(r.failures, 1);
    for (const char* f : {"camp1.xcam", "Alpha.xscn", "own_out.txt", "a_brief.txt"})
        EXPECT_TRUE(plat::FileExists(Scn(f).GetString())) << f;
}

TEST_F(CamRemoverTest, NamesThatNoLongerFitRefuseTheRun)
{
    CCamRemoverData r;
    Choose(r);
    r.removeFlag = TRUE;
    r.string2 = "a_much_longer_prefix_";
    const auto before = Snapshot(dir.Path());
    EXPECT_FALSE(r.OnOK());
    EXPECT_EQ(Snapshot(dir.Path()), before);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find("a_much_longer_prefix_Alpha"), -1);
}

// A rename rule that maps two files onto one name, or a target already in the backup folder,
// refuses the run before any file is copied or removed: no original is lost without its copy.
TEST_F(CamRemoverTest, TwoFilesOnOneNameOrATakenTargetRefuseTheRun)
{
    CCamRemoverData r;
    Choose(r);
    r.removeFlag = TRUE;
    r.string1 = "alpha";
    r.string2 = "scen00";
    const auto before = Snapshot(dir.Path());
    EXPECT_FALSE(r.OnOK());
    EXPECT_EQ(Snapshot(dir.Path()), before);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find("would both be copied as scen00.xscn"), -1) << ui.boxes.back().text;

    CCamRemoverData again;
    Choose(again);
    again.removeFlag = TRUE;
    dir.Write("BK/alpha.xscn", "an earlier copy");
    const auto withCopy = Snapshot(dir.Path());
    EXPECT_FALSE(again.OnOK());
    EXPECT_EQ(Snapshot(dir.Path()), withCopy);
    EXPECT_EQ(dir.Read("BK/alpha.xscn"), "an earlier copy");

    // A folder, or a link that names nothing, takes a target's name as much as a file does.
    ASSERT_TRUE(plat::DeleteFile(dir / "BK/alpha.xscn"));
    ASSERT_TRUE(plat::CreateFolder(dir / "BK/camp1.xcam"));
    ASSERT_EQ(::symlink((dir / "elsewhere/intro.txt").GetString(), (dir / "BK/shout.txt").GetString()), 0);
    for (const char* taken : {"camp1.xcam", "shout.txt"}) {
        CCamRemoverData third;
        Choose(third);
        third.removeFlag = TRUE;
        const auto taken0 = Snapshot(dir.Path());
        ui.boxes.clear();
        EXPECT_FALSE(third.OnOK()) << taken;
        EXPECT_EQ(Snapshot(dir.Path()), taken0) << taken;
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_NE(ui.boxes.back().text.Find(CString(taken) + " is already in"), -1) << ui.boxes.back().text;
        if (std::string(taken) == "camp1.xcam")
            plat::RemoveFolder(dir / "BK/camp1.xcam");
    }
    EXPECT_FALSE(plat::PathExists(dir / "elsewhere/intro.txt"));
}

TEST_F(CamRemoverTest, EvaluationReportChangesNoFile)
{
    CCamRemoverData r;
    Choose(r);
    r.removeFlag = TRUE;
    r.videoFlag = TRUE;
    r.picturesFlag = TRUE;
    r.logFlag = FALSE; // the report is written all the same
    auto before = Snapshot(dir.Path());
    r.OnEvalReport();
    auto after = Snapshot(dir.Path());
    ASSERT_EQ(after.erase("SCENARIO/CAMFILES_camp1.log"), 1u);
    EXPECT_EQ(after, before);
    const std::string log = tktest::ReadFileBytes(Scn("CAMFILES_camp1.log").GetString());
    EXPECT_EQ(log.find("*** Modo evaluaci\xf3n ***\r\n"), 0u);
    EXPECT_NE(log.find("\r\nThese files will be removed from "), std::string::npos);
    EXPECT_NE(log.find("SMACK/v1.avi"), std::string::npos);
    EXPECT_NE(log.find("BK/MAP/rome.png"), std::string::npos);
}

TEST_F(CamRemoverTest, BackupFolderCannotBeTheGameOrCampaignFolder)
{
    CCamRemoverData r;
    ASSERT_TRUE(r.SelectCampaign(Scn("camp1.xcam")));
    const CString before = r.backupFolder;
    for (const CString& f : {dir.Path(), dir / "scenario/"}) {
        ui.boxes.clear();
        EXPECT_FALSE(r.SetBackupFolder(f));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Cannot select main game folder\nneither campaign folder");
    }
    EXPECT_EQ(r.backupFolder, before);
}

// A renamed copy is a campaign that plays from the backup folder: every file a copied scenario
// names by its own fields (its intro texts) is found there under the name the copy was given.
TEST_F(CamRemoverTest, RenamedCopyOfAScenarioStillFindsItsIntroFiles)
{
    for (const auto& [s1, s2] : {std::pair<const char*, const char*>{"", "new_"}, {"alpha", "beta"}}) {
        CCamRemoverData r;
        Choose(r);
        r.string1 = s1;
        r.string2 = s2;
        ASSERT_TRUE(r.OnOK()) << s2;
        const CString bk = dir / "BK/";
        const CString scn = bk + r.RenameForCopy("alpha.xscn");
        ASSERT_TRUE(plat::FileExists(scn.GetString())) << scn.GetString();
        const std::string bytes = tktest::ReadFileBytes(scn.GetString());
        ASSERT_GE(bytes.size(), 127u);
        const std::string intro(bytes.c_str() + 107, strnlen(bytes.c_str() + 107, 20));
        // The original intro file was copied under its new name; the copied scenario must name it.
        EXPECT_TRUE(plat::FileExists((bk + r.RenameForCopy("alphaintro.txt")).GetString())) << s2;
        EXPECT_TRUE(plat::FileExists((bk + intro.c_str() + ".txt").GetString()))
            << s2 << ": the copied scenario names intro \"" << intro << "\", which is not in the backup folder";
        std::filesystem::remove_all((dir / "BK").GetString());
        plat::ForgetFolderListings();
    }
}

// The videos, music and map pictures a run copies are checked with the campaign's files before
// anything moves: a backup folder that already holds one of their names (the game's own SOUND
// folder picked as the backup, an earlier backup's MAP folder) refuses the run instead of having
// that file replaced unasked.
TEST_F(CamRemoverTest, AMediumOrPictureAlreadyInTheBackupRefusesTheRun)
{
    struct Case {
        const char* taken;
        const char* shown;
    };
    for (const Case& c : {Case{"BK/v1.avi", "v1.avi"}, Case{"BK/m1.ogg", "m1.ogg"}, Case{"BK/MAP/rome.png", "rome.png"}}) {
        dir.Write(c.taken, "the user's own file");
        CCamRemoverData r;
        Choose(r);
        r.removeFlag = TRUE;
        r.videoFlag = TRUE;
        r.musicFlag = TRUE;
        r.picturesFlag = TRUE;
        const auto before = Snapshot(dir.Path());
        ui.boxes.clear();
        EXPECT_FALSE(r.OnOK()) << c.taken;
        EXPECT_EQ(Snapshot(dir.Path()), before) << c.taken;
        EXPECT_EQ(dir.Read(c.taken), "the user's own file");
        ASSERT_FALSE(ui.boxes.empty()) << c.taken;
        EXPECT_NE(ui.boxes.back().text.Find(CString(c.shown) + " is already in"), -1) << ui.boxes.back().text;
        std::filesystem::remove_all((dir / "BK").GetString());
        plat::ForgetFolderListings();
    }
}
