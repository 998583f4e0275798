// The turn-message (.tmsg) and trigger-message (.xtrig) side files: reading, writing, deleting,
// the names they may be built from, and their place in the load and save of a scenario.
#include "SideFilesFixture.h"

#include "data/FileEQP.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

std::vector<std::string> Lines(int first, int count, const char* prefix)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + std::to_string(first + i));
    return out;
}

bool FailEveryCommit(const CString&)
{
    return true;
}

// While it lives the process has no file descriptor left: a file that is there cannot be opened,
// as one locked on a share or without read permission (which the tests, run as root, cannot make).
class NoFreeDescriptors {
public:
    NoFreeDescriptors()
    {
        getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit low = m_old;
        low.rlim_cur = 64;
        setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = dup(2)) >= 0;)
            m_taken.push_back(fd);
    }
    ~NoFreeDescriptors()
    {
        for (int fd : m_taken)
            close(fd);
        setrlimit(RLIMIT_NOFILE, &m_old);
    }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit m_old{};
    std::vector<int> m_taken;
};

} // namespace

class TurnMessageFile : public SideFilesTest {};

TEST_F(TurnMessageFile, AnEmptyLineKeepsItsTurnAndSavingWritesFortyLines)
{
    WriteScenarioFile("alpha.tmsg", "First\r\n\r\nThird\r\n");
    theTurnMessagesModified = 1;
    LoadTurnMessages();

    EXPECT_EQ(theTurnMessages[0], "First");
    EXPECT_EQ(theTurnMessages[1], "");
    EXPECT_EQ(theTurnMessages[2], "Third");
    for (int t = 3; t < kTurnMessageSlots; ++t)
        EXPECT_TRUE(theTurnMessages[t].IsEmpty()) << t;
    EXPECT_EQ(theTurnMessagesModified, 0);

    theTurnMessagesModified = 1;
    SaveTurnMessages();
    std::vector<std::string> expected(40);
    expected[0] = "First";
    expected[2] = "Third";
    EXPECT_EQ(ReadScenarioFile("alpha.tmsg"), CrLfLines(expected));
    EXPECT_EQ(theTurnMessagesModified, 0);
    const std::string path = ScenarioFile("alpha.tmsg").GetString();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{path + "\n.. Succesfully saved\n"}));
}

TEST_F(TurnMessageFile, LinesPastTheFortiethAreIgnoredAndNotWrittenBack)
{
    WriteScenarioFile("alpha.tmsg", CrLfLines(Lines(1, 45, "Turn ")));
    LoadTurnMessages();
    EXPECT_EQ(theTurnMessages[39], "Turn 40");
    EXPECT_TRUE(theTurnMessages[40].IsEmpty());

    SaveTurnMessages();
    EXPECT_EQ(ReadScenarioFile("alpha.tmsg"), CrLfLines(Lines(1, 40, "Turn ")));
}

TEST_F(TurnMessageFile, SpacesAtTheEndsOfALineAreKept)
{
    WriteScenarioFile("alpha.tmsg", "  Hold the bridge \r\n");
    LoadTurnMessages();
    EXPECT_EQ(theTurnMessages[0], "  Hold the bridge ");
}

TEST_F(TurnMessageFile, AScenarioWithoutAFileHasNoMessagesAndKeepsTheFlag)
{
    WriteScenarioFile("alpha.tmsg", "Old news\r\n");
    LoadTurnMessages();
    ASSERT_EQ(theTurnMessages[0], "Old news");

    SetScenarioName("beta");
    theTurnMessagesModified = 1;
    LoadTurnMessages();
    EXPECT_TRUE(theTurnMessages[0].IsEmpty());
    EXPECT_EQ(theTurnMessagesModified, 1);
}

TEST_F(TurnMessageFile, SkipOKsShowsNoSuccessBox)
{
    theSettings.Options2 |= kOpt2SkipOKs;
    theTurnMessages[0] = "x";
    SaveTurnMessages();
    theTriggerMessages = {"None", "Bridge blown"};
    SaveScenarioTriggers();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(plat::FileExists(ScenarioFile("alpha.tmsg")));
    EXPECT_TRUE(plat::FileExists(ScenarioFile("alpha.xtrig")));
}

TEST_F(TurnMessageFile, AFileThatCannotBeWrittenIsReportedNotSaidSaved)
{
    WriteScenarioFile("alpha.tmsg", "Old\r\n");
    theTurnMessages[0] = "New";
    theTurnMessagesModified = 1;
    plat::SetAtomicCommitFailHook(FailEveryCommit);
    SaveTurnMessages();
    plat::SetAtomicCommitFailHook(nullptr);

    const std::string path = ScenarioFile("alpha.tmsg").GetString();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error on creating [" + path + "]"}));
    EXPECT_EQ(ReadScenarioFile("alpha.tmsg"), "Old\r\n");
    EXPECT_EQ(theTurnMessagesModified, 1);
}

class TriggerFile : public SideFilesTest {};

TEST_F(TriggerFile, AnEmptyLineKeepsItsIndexSoLaterEntriesStayWhereCellsPoint)
{
    WriteScenarioFile("alpha.xtrig", "None\r\n\r\nBridge blown\r\n  Reinforcements \r\n");
    LoadScenarioTriggers();
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None", "", "Bridge blown", "  Reinforcements "}));

    SaveScenarioTriggers();
    EXPECT_EQ(ReadScenarioFile("alpha.xtrig"), "None\r\n\r\nBridge blown\r\n  Reinforcements \r\n");
}

TEST_F(TriggerFile, TheOnlyEntryNoneMakesTheNextSaveDeleteTheFile)
{
    WriteScenarioFile("alpha.xtrig", "None\r\n");
    LoadScenarioTriggers();
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None"}));
    SaveScenarioTriggers();
    EXPECT_FALSE(plat::FileExists(ScenarioFile("alpha.xtrig")));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TriggerFile, NoFileGivesNoneAndTheSaveWritesNothing)
{
    theTriggerMessages = {"Stale", "x"};
    LoadScenarioTriggers();
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None"}));
    SaveScenarioTriggers();
    EXPECT_FALSE(plat::FileExists(ScenarioFile("alpha.xtrig")));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TriggerFile, AnEmptyFileStillHasItsNoMessageEntry)
{
    WriteScenarioFile("alpha.xtrig", "");
    LoadScenarioTriggers();
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None"}));
}

TEST_F(TriggerFile, EntryZeroIsWhatTheFileSays)
{
    WriteScenarioFile("alpha.xtrig", "Nothing\nA\n");
    LoadScenarioTriggers();
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"Nothing", "A"}));
    EXPECT_EQ(ScenarioTriggerLineCount(), 2);
}

class SideFileNames : public SideFilesTest {};

TEST_F(SideFileNames, OnlyPlainNamesNameSideFiles)
{
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"alpha", true},      {"Kursk 43 (v2)", true}, {"", false},       {"..\\..\\evil", false},
        {"../evil", false},   {"sub/evil", false},     {"C:evil", false}, {"a..b", false},
        {"tab\there", false}, {"x\x7F", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainScenarioName(c.name) != 0, c.plain) << c.name;
    EXPECT_TRUE(IsPlainScenarioName(CString('n', 49)));
    EXPECT_FALSE(IsPlainScenarioName(CString('n', 50)));
}

TEST_F(SideFileNames, ASavedGameNamePointingOutsideTheFolderIsRefusedAndLogged)
{
    dir.Write("outside.tmsg", "Secret\r\n");
    dir.Write("outside.xtrig", "None\r\nSecret\r\n");
    SetScenarioName("../outside");
    theTurnMessages[0] = "Keep";

    LoadTurnMessages();
    LoadScenarioTriggers();
    EXPECT_TRUE(theTurnMessages[0].IsEmpty());
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None"}));

    theTurnMessages[0] = "Overwrite";
    theTriggerMessages = {"None"};
    SaveTurnMessages();
    SaveScenarioTriggers();
    EXPECT_EQ(dir.Read("outside.tmsg"), "Secret\r\n");
    EXPECT_EQ(dir.Read("outside.xtrig"), "None\r\nSecret\r\n");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_NE(
        MainLogText().find("Scenario name [../outside] is not a plain file name: its .xtrig file is neither "
                           "read nor written\n"),
        std::string::npos);
}

// The side files on the road of a real scenario load and save.
class ScenarioRoad : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        theSettings.Options2 |= kOpt2SkipOKs;
        BuildScenario();
    }
    // Scenario "alpha" in the current game: two players, a 6 x 5 map, one unit.
    static void BuildScenario()
    {
        theGame.units = theUnitArray;
        theGame.saveType = kSaveScenario;
        theGame.version = 27;
        theGame.kind = 2;
        for (auto& p : theGame.player)
            p.defaultStrength = 10;
        theGame.player[0].country = 3;
        theGame.player[1].country = 4;
        theGame.player[1].side = 1;
        theGame.CountPlayers();
        theGame.title = "Alpha";
        theGame.m_Rows = 5;
        theGame.m_Cols = 6;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c)
                theGame.GetCellRC(r, c).terrain = 1;
        theGame.unitCount = 1;
        CUnit& u = theGame.units[1];
        u.Clear();
        u.unitNumber = 1;
        u.eqpCode = 1;
        u.nameIndex = 1;
        u.x = 1;
        u.y = 1;
        u.strength = 10;
        u.deploy = kDeployDeployed;
        u.flagsB = kUnitB_Valid;
        theGame.loaded = 1;
    }
};

TEST_F(ScenarioRoad, SavingUnderAnotherNameWritesBothSideFilesUnderTheNewName)
{
    WriteScenarioFile("alpha.tmsg", "Turn one\r\n");
    WriteScenarioFile("alpha.xtrig", "None\r\nBridge blown\r\n");
    LoadTurnMessages();
    LoadScenarioTriggers();

    EXPECT_TRUE(theGame.SaveXscn(ScenarioFile("beta.xscn"), FALSE));

    ASSERT_TRUE(plat::FileExists(ScenarioFile("beta.xscn")));
    EXPECT_EQ(ReadScenarioFile("beta.xtrig"), "None\r\nBridge blown\r\n");
    ASSERT_TRUE(plat::FileExists(ScenarioFile("beta.tmsg")));
    EXPECT_EQ(ReadScenarioFile("beta.tmsg").substr(0, 10), "Turn one\r\n");
    // Saved again under its own name, unchanged messages are not written again.
    EXPECT_FALSE(TurnMessagesNeedSaving());
}

// The same name in another folder is another file: the copy gets both side files, and back in
// the first folder the messages go there again (a stale file there must not come back).
TEST_F(ScenarioRoad, SavingUnderItsNameIntoAnotherFolderWritesBothSideFilesThere)
{
    WriteScenarioFile("alpha.tmsg", "Turn one\r\n");
    WriteScenarioFile("alpha.xtrig", "None\r\nBridge blown\r\n");
    theGame.path = ScenarioFile("alpha.xscn");
    LoadTurnMessages();
    LoadScenarioTriggers();
    dir.Write("copy/.keep", "");

    EXPECT_TRUE(theGame.SaveXscn(dir / "copy/alpha.xscn", FALSE));
    ASSERT_TRUE(plat::FileExists(dir / "copy/alpha.xscn"));
    EXPECT_EQ(dir.Read("copy/alpha.xtrig"), "None\r\nBridge blown\r\n");
    ASSERT_TRUE(plat::FileExists(dir / "copy/alpha.tmsg"));
    EXPECT_EQ(dir.Read("copy/alpha.tmsg").substr(0, 10), "Turn one\r\n");
    EXPECT_FALSE(TurnMessagesNeedSaving());

    WriteScenarioFile("alpha.tmsg", "Stale\r\n");
    EXPECT_TRUE(TurnMessagesNeedSaving() == FALSE); // the game is the copy now
    EXPECT_TRUE(theGame.SaveXscn(ScenarioFile("alpha.xscn"), FALSE));
    EXPECT_EQ(ReadScenarioFile("alpha.tmsg").substr(0, 10), "Turn one\r\n");
}

namespace {

// The save dialog as the program shows it: the name picked, then the program's own end of the
// dialog (extension, replace question). Boxes are answered in order, No once they run out; the
// dialog shown again after a No is cancelled.
class SaveDialogHost final : public plat::IUiHost {
public:
    SaveDialogHost() : m_previous(plat::SetUiHost(this)) {}
    ~SaveDialogHost() override { plat::SetUiHost(m_previous); }
    int MessageBox(const CString& text, const CString&, UINT) override
    {
        boxes.push_back(text.GetString());
        if (answers.empty())
            return IDNO;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    bool PromptText(const CString&, const CString&, CString&) override { return false; }
    CString PickFile(const plat::FilePickRequest& req) override
    {
        shown = 0;
        return plat::FinishSavePick(*this, req, [](void* self, const plat::FilePickRequest&) {
            auto* host = static_cast<SaveDialogHost*>(self);
            return host->shown++ == 0 ? host->pick : CString();
        }, this);
    }
    CString PickFolder(const CString&, const CString&) override { return CString(); }
    bool ShellOpen(const CString&) override { return true; }

    CString pick;
    int shown = 0;
    std::vector<int> answers;
    std::vector<std::string> boxes;

private:
    plat::IUiHost* m_previous;
};

} // namespace

// Save As under a name whose side files exist (the .xscn itself not there): the one replace
// question names those the save would write over; No writes nothing, Yes writes them all.
TEST_F(ScenarioRoad, SaveAsAsksAboutTheSideFilesOfTheNewName)
{
    theGame.path = ScenarioFile("alpha.xscn");
    theTurnMessages[0] = "Alpha turn one";
    theTriggerMessages = {"None", "Alpha trigger"};
    WriteScenarioFile("beta.tmsg", "Beta's own turn one\r\n");
    WriteScenarioFile("beta.xtrig", "None\r\nBeta's trigger\r\n");
    SaveDialogHost host;
    host.pick = ScenarioFile("beta");

    CString out;
    EXPECT_TRUE(theGame.AskScenarioFile(out, FALSE, CString(), CString()).IsEmpty());
    EXPECT_EQ(host.boxes, (std::vector<std::string>{"beta.tmsg\nbeta.xtrig\nalready exist.\nDo you want to replace them?"}));
    EXPECT_EQ(ReadScenarioFile("beta.tmsg"), "Beta's own turn one\r\n");

    // With the .xscn there too, it is named first in the same question.
    WriteScenarioFile("beta.xscn", "old");
    host.boxes.clear();
    host.answers = {IDYES};
    EXPECT_EQ(theGame.AskScenarioFile(out, FALSE, CString(), CString()), ScenarioFile("beta.xscn"));
    EXPECT_EQ(host.boxes, (std::vector<std::string>{"beta.xscn\nbeta.tmsg\nbeta.xtrig\nalready exist.\nDo you "
                                                    "want to replace them?"}));
    EXPECT_TRUE(theGame.SaveXscn(out, FALSE));
    EXPECT_EQ(ReadScenarioFile("beta.tmsg").substr(0, 16), "Alpha turn one\r\n");
    EXPECT_EQ(ReadScenarioFile("beta.xtrig"), "None\r\nAlpha trigger\r\n");

    // A name with no file of its own and none beside it asks nothing.
    host.boxes.clear();
    host.pick = ScenarioFile("gamma");
    EXPECT_EQ(theGame.AskScenarioFile(out, FALSE, CString(), CString()), ScenarioFile("gamma.xscn"));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ScenarioRoad, SavingWithoutMessagesUnderAnotherNameWritesNoMessageFile)
{
    LoadTurnMessages();
    LoadScenarioTriggers();
    EXPECT_TRUE(theGame.SaveXscn(ScenarioFile("beta.xscn"), FALSE));
    ASSERT_TRUE(plat::FileExists(ScenarioFile("beta.xscn")));
    EXPECT_FALSE(plat::FileExists(ScenarioFile("beta.tmsg")));
    EXPECT_FALSE(plat::FileExists(ScenarioFile("beta.xtrig")));
}

TEST_F(ScenarioRoad, LoadingReadsTheSideFilesBeforeTheMapSoCellsKeepTheirTriggerText)
{
    theTriggerMessages = {"None", "", "Bridge blown", "Reinforcements"};
    theGame.GetCellRC(1, 1).trigText = 3;
    theGame.GetCellRC(2, 2).trigText = 5; // beyond the list
    theTurnMessages[4] = "Turn five";
    theTurnMessagesModified = 1;
    EXPECT_TRUE(theGame.SaveXscn(ScenarioFile("alpha.xscn"), FALSE));
    ASSERT_TRUE(plat::FileExists(ScenarioFile("alpha.xscn")));
    ASSERT_TRUE(plat::FileExists(ScenarioFile("alpha.tmsg")));

    ResetStores();
    ASSERT_GE(theGame.LoadXscn(ScenarioFile("alpha.xscn"), TRUE), 0);

    EXPECT_EQ(theTurnMessages[4], "Turn five");
    EXPECT_EQ(theTriggerMessages.size(), 4u);
    EXPECT_EQ(theGame.GetCellRC(1, 1).trigText, 3);
    EXPECT_EQ(theGame.GetCellRC(2, 2).trigText, 0);
}

// A scenario copied alone to another game folder has no trigger text file there: its cells keep
// their links through a load and a save, byte for byte; a shorter list read beside it does not
// cut them on the load either.
TEST_F(ScenarioRoad, AScenarioAwayFromItsTriggerTextKeepsEveryCellsLink)
{
    theTriggerMessages = {"None", "Bridge blown", "Reinforcements", "Retreat"};
    theGame.GetCellRC(1, 1).trigText = 3;
    theGame.GetCellRC(2, 2).trigText = 2;
    EXPECT_TRUE(theGame.SaveXscn(ScenarioFile("alpha.xscn"), FALSE));
    // Once through a load and a save at home, so that the counts a load derives are settled.
    ResetStores();
    theGame.Reset();
    ASSERT_GE(theGame.LoadXscn(ScenarioFile("alpha.xscn"), TRUE), 0);
    ASSERT_TRUE(theGame.SaveXscn(ScenarioFile("alpha.xscn"), FALSE));
    const std::string original = ReadScenarioFile("alpha.xscn");

    tktest::TempDir other;
    other.Write("SCENARIO/alpha.xscn", original);
    theSettings.EFileFolder = other.Path() + "/";
    const CString copy = other / "SCENARIO/alpha.xscn";
    ResetStores();
    theGame.Reset();
    ASSERT_GE(theGame.LoadXscn(copy, TRUE), 0);
    EXPECT_EQ(theGame.GetCellRC(1, 1).trigText, 3);
    EXPECT_EQ(theGame.GetCellRC(2, 2).trigText, 2);
    ASSERT_TRUE(theGame.SaveXscn(copy, FALSE));
    EXPECT_TRUE(tktest::ReadFileBytes(copy) == original);
    EXPECT_FALSE(plat::FileExists(other / "SCENARIO/alpha.xtrig"));

    other.Write("SCENARIO/alpha.xtrig", "None\r\nBridge blown\r\n");
    ResetStores();
    theGame.Reset();
    ASSERT_GE(theGame.LoadXscn(copy, TRUE), 0);
    EXPECT_EQ(theGame.GetCellRC(1, 1).trigText, 3);
    EXPECT_EQ(theGame.GetCellRC(2, 2).trigText, 2);
}

// A save under a new name that fails leaves the game under its old path and name, and writes
// none of the side files under the new one.
TEST_F(ScenarioRoad, AFailedSaveAsKeepsTheGamesPathAndName)
{
    theGame.path = ScenarioFile("alpha.xscn");
    WriteScenarioFile("beta.xscn", "old");
    ::chmod(ScenarioFile("beta.xscn").GetString(), 0444);
    theTriggerMessages = {"None", "Bridge blown"};
    EXPECT_FALSE(theGame.SaveXscn(ScenarioFile("beta.xscn"), FALSE));
    EXPECT_EQ(theGame.path, ScenarioFile("alpha.xscn"));
    EXPECT_STREQ(theGame.scenarioName, "alpha");
    EXPECT_EQ(ReadScenarioFile("beta.xscn"), "old");
    EXPECT_FALSE(plat::FileExists(ScenarioFile("beta.xtrig")));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find(ScenarioFile("beta.xscn")), -1);
}

// The side files belong to the scenario's own file. Opening an e-file of another game folder
// while a scenario is loaded moves the e-file folder; a save afterwards must neither delete nor
// replace that other game's trigger file of the same scenario name.
TEST_F(ScenarioRoad, SideFilesStayBesideTheScenarioWhenTheEFileFolderMoves)
{
    EXPECT_TRUE(theGame.SaveXscn(ScenarioFile("alpha.xscn"), FALSE));
    ASSERT_GE(theGame.LoadXscn(ScenarioFile("alpha.xscn"), TRUE), 0);

    tktest::TempDir other;
    other.Write("SCENARIO/alpha.xtrig", "None\r\nTheir bridge\r\n");
    theSettings.EFileFolder = other.Path() + "/";

    theGame.modified = 1;
    EXPECT_TRUE(theGame.SaveXscn(theGame.path, FALSE));
    EXPECT_EQ(other.Read("SCENARIO/alpha.xtrig"), "None\r\nTheir bridge\r\n");

    theTriggerMessages.push_back("Bridge blown");
    EXPECT_TRUE(theGame.SaveXscn(theGame.path, FALSE));
    EXPECT_EQ(ReadScenarioFile("alpha.xtrig"), "None\r\nBridge blown\r\n");
    EXPECT_EQ(other.Read("SCENARIO/alpha.xtrig"), "None\r\nTheir bridge\r\n");
}

// A copy of a scenario kept in another folder of the game (USERSCEN) reads and writes its own
// side files, never those of the original in SCENARIO.
TEST_F(ScenarioRoad, AScenarioCopyInAnotherFolderLeavesTheOriginalsSideFilesAlone)
{
    dir.Write("USERSCEN/.keep", "");
    const CString copy = dir / "USERSCEN/alpha.xscn";
    EXPECT_TRUE(theGame.SaveXscn(copy, FALSE));
    WriteScenarioFile("alpha.xtrig", "None\r\nOriginal\r\n");

    ASSERT_GE(theGame.LoadXscn(copy, TRUE), 0);
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None"}));

    theTriggerMessages.push_back("Copy's own");
    EXPECT_TRUE(theGame.SaveXscn(theGame.path, FALSE));
    EXPECT_EQ(dir.Read("USERSCEN/alpha.xtrig"), "None\r\nCopy's own\r\n");
    EXPECT_EQ(ReadScenarioFile("alpha.xtrig"), "None\r\nOriginal\r\n");
}

// A side file that is there but cannot be read leaves nothing of itself in memory: the next save
// would replace it with the little the user typed since, or delete it (the trigger list holds
// only "None", the connections none). It is left as it is, and the save says it cannot open it.
TEST_F(SideFileNames, ASideFileThatCouldNotBeReadIsNeitherReplacedNorDeleted)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::function<void()> load, edit, save;
    };
    const CString xscn = ScenarioFile("alpha.xscn");
    const std::vector<Case> cases = {
        {"alpha.xtrig", "None\nBridge blown\n", [] { LoadScenarioTriggers(); }, [] {}, [] { SaveScenarioTriggers(); }},
        {"alpha.xtrig", "None\nBridge blown\n", [] { LoadScenarioTriggers(); },
         [] { theTriggerMessages.push_back("Typed since"); }, [] { SaveScenarioTriggers(); }},
        {"alpha.tmsg", "Hold the bridge\n", [] { LoadTurnMessages(); },
         [] {
             theTurnMessages[1] = "Typed since";
             theTurnMessagesModified = 1;
         },
         [] { SaveTurnMessages(); }},
        {"alpha.conex", std::string("CONEX:0001\x01\x00\x03\x04\x08", 15), [&] { theGame.LoadConex(xscn); }, [] {},
         [&] { static_cast<void>(theGame.SaveConex(xscn)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStores();
        WriteScenarioFile(c.name, c.bytes);
        {
            NoFreeDescriptors none;
            c.load();
        }
        c.edit();
        ui.boxes.clear();
        c.save();
        EXPECT_EQ(ReadScenarioFile(c.name), c.bytes);
        const std::string path = ScenarioFile(c.name).GetString();
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot open [" + path + "]"}));
        std::remove(ScenarioFile(c.name).GetString());
    }
}
