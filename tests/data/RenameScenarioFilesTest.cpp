// Renaming a scenario with its side files; the new-scenario command.
#include "GameFileFixture.h"

#include "data/GameFileHost.h"
#include "data/ScenarioSideFiles.h"
#include "platform/base/AtomicFile.h"


#include <gtest/gtest.h>

namespace {

struct FakeHost final : IGameFileHost {
    FakeHost() : prev(InstallGameFileHost(this)) {}
    ~FakeHost() override { InstallGameFileHost(prev); }
    std::vector<std::string> calls;
    BOOL saveAnswer = TRUE;
    SNewScenarioChoice choice;
    BOOL dialogAnswer = FALSE;
    BOOL AskSaveGame() override { return calls.push_back("AskSaveGame"), saveAnswer; }
    void UpdateAllViews(int hint) override { calls.push_back("UpdateAllViews " + std::to_string(hint)); }
    BOOL RunNewScenarioDialog(SNewScenarioChoice& c) override
    {
        calls.push_back("RunNewScenarioDialog");
        c = choice;
        return dialogAnswer;
    }
    void DetachMapViews(CGameMap* map) override
    {
        calls.push_back(map == &theGame ? "DetachMapViews current" : "DetachMapViews other");
    }
    IGameFileHost* prev;
};

std::vector<uint8_t> ProgramUnitImages()
{
    std::vector<uint8_t> out(kUnitSlots * kUnitImageSize);
    for (int i = 0; i < kUnitSlots; ++i)
        theUnitArray[i].GetImage(out.data() + i * kUnitImageSize);
    return out;
}

} // namespace

class ScenarioFileCommands : public GameFileTest {};

TEST_F(ScenarioFileCommands, RenamesEverySideFileAndLeavesTheCurrentGameAlone)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s, 6, "old");
    s.SetTriggerLineCount(-1);
    s.GetCellRC(2, 2).trigType = 1;
    s.GetCellRC(2, 2).trigText = 3;
    const CString oldFile = WriteScenario(s, "old.xscn");
    dir.Write("SCENARIO/old.tmsg", "turn messages");
    dir.Write("SCENARIO/old.xtrig", "trigger 1\ntrigger 2\ntrigger 3\n");

    // The current game is another scenario with units of its own.
    CScenFile other;
    gamefile::BuildSmallScenario(other, 3, "current");
    const CString current = WriteScenario(other, "current.xscn");
    // Its trigger list knows a single line: were the renamed file judged by it, its trigger
    // index would be cleared.
    dir.Write("SCENARIO/current.xtrig", "None\n");
    LoadEFile();
    ASSERT_EQ(theGame.LoadXscn(current, TRUE), 0);
    const std::vector<uint8_t> units = ProgramUnitImages();
    const auto names = theGame.unitNames;
    FakeHost host;
    ui.promptAnswers = {"new"};
    ui.boxAnswers = {IDYES};
    ui.boxes.clear();

    EXPECT_EQ(::RenameScenarioFiles("old", CString()), 1);

    EXPECT_EQ(host.calls, (std::vector<std::string>{"AskSaveGame"}));
    EXPECT_EQ(ui.prompts, (std::vector<CString>{"Select new filename"}));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{
                  "Please confirm to rename the scenario:\n*** old (and 2 aux files)\nwith new scenario "
                  "filename:\n*** new\n",
                  "Renamed scenario old.xscn and 2 aux files as new.xscn"}));
    plat::ForgetFolderListings();
    EXPECT_FALSE(plat::FileExists(oldFile));
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/old.tmsg"));
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/old.xtrig"));
    EXPECT_EQ(dir.Read("SCENARIO/new.tmsg"), "turn messages");
    EXPECT_EQ(dir.Read("SCENARIO/new.xtrig"), "trigger 1\ntrigger 2\ntrigger 3\n");

    CScenFile renamed;
    ASSERT_EQ(renamed.BatchLoad(dir / "SCENARIO/new.xscn"), 1);
    EXPECT_STREQ(renamed.scenarioName, "new");
    EXPECT_EQ(renamed.unitCount, 6);
    EXPECT_EQ(renamed.GetCellRC(2, 2).trigText, 3);

    EXPECT_EQ(ProgramUnitImages(), units);
    EXPECT_EQ(theGame.unitNames, names);
    EXPECT_EQ(theGame.unitCount, 3);
}

TEST_F(ScenarioFileCommands, RefusesTheSameNameAndExistingNames)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s, 2, "keep");
    const CString file = WriteScenario(s, "keep.xscn");
    WriteScenario(s, "taken.xscn");
    const std::string before = dir.Read("SCENARIO/keep.xscn");

    ui.promptAnswers = {"KEEP", "taken", CString()};
    EXPECT_EQ(::RenameScenarioFiles("keep", CString()), 0);
    EXPECT_EQ(ui.prompts, (std::vector<CString>{"Select new filename", "Select a different new filename",
                                                "Selecta different new filename"}));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Must choose a different new filename .. or make empty to cancel",
                                        std::string((dir / "SCENARIO/taken.xscn").GetString()) +
                                            " already exists...\nChoose a different new filename"}));
    EXPECT_EQ(dir.Read("SCENARIO/keep.xscn"), before);

    ui.boxes.clear();
    EXPECT_EQ(::RenameScenarioFiles("nothing", "x"), 0);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"File: " + std::string((dir / "SCENARIO/nothing.xscn").GetString()) +
                                        "\n doesn't exist..."}));
    EXPECT_EQ(::RenameScenarioFiles(CString(), "x"), 0);
}

// The loaded scenario renamed is offered for saving first (the document unloads it after the
// rename); a side file the new name already has stays as it was, and so does the old one.
TEST_F(ScenarioFileCommands, AsksToSaveTheLoadedScenarioAndReplacesNoFileOfTheNewName)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s, 2, "old");
    const CString oldFile = WriteScenario(s, "old.xscn");
    dir.Write("SCENARIO/old.cfg", "old rules");
    dir.Write("SCENARIO/old.tmsg", "old messages");
    dir.Write("SCENARIO/new.cfg", "rules of another new");
    LoadEFile();
    ASSERT_EQ(theGame.LoadXscn(oldFile, TRUE), 0);
    const std::string before = dir.Read("SCENARIO/old.xscn");
    FakeHost host;

    // Cancel at the save question: nothing is renamed.
    host.saveAnswer = FALSE;
    EXPECT_EQ(::RenameScenarioFiles("old", "new"), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"AskSaveGame"}));
    EXPECT_EQ(dir.Read("SCENARIO/old.xscn"), before);

    host.saveAnswer = TRUE;
    ui.boxAnswers = {IDYES};
    ui.boxes.clear();
    EXPECT_EQ(::RenameScenarioFiles("old", "new"), 1);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{
                  "Please confirm to rename the scenario:\n*** old (and 1 aux files)\nwith new scenario "
                  "filename:\n*** new\n",
                  "Renamed scenario old.xscn and 1 aux files as new.xscn"}));
    plat::ForgetFolderListings();
    EXPECT_EQ(dir.Read("SCENARIO/new.tmsg"), "old messages");
    EXPECT_EQ(dir.Read("SCENARIO/new.cfg"), "rules of another new");
    EXPECT_EQ(dir.Read("SCENARIO/old.cfg"), "old rules");
    EXPECT_FALSE(plat::FileExists(oldFile));
}

// The Scenario menu's rename acts on the loaded file itself: a scenario opened from another
// folder of the game is renamed there, and the SCENARIO folder's scenario of that name stays.
TEST_F(ScenarioFileCommands, TheLoadedScenarioIsRenamedInItsOwnFolder)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s, 2, "old");
    const CString original = WriteScenario(s, "old.xscn");
    const std::string originalBytes = dir.Read("SCENARIO/old.xscn");
    dir.Write("USERSCEN/old.xscn", gamefile::AsString(gamefile::ScenarioBytes(s)));
    dir.Write("USERSCEN/old.tmsg", "copy's messages");
    LoadEFile();
    ASSERT_EQ(theGame.LoadXscn(dir / "USERSCEN/old.xscn", TRUE), 0);
    FakeHost host;
    ui.promptAnswers = {"new"};
    ui.boxAnswers = {IDYES};

    EXPECT_EQ(theGame.RenameScenario(), 1);

    plat::ForgetFolderListings();
    EXPECT_TRUE(plat::FileExists(dir / "USERSCEN/new.xscn"));
    EXPECT_FALSE(plat::FileExists(dir / "USERSCEN/old.xscn"));
    EXPECT_EQ(dir.Read("USERSCEN/new.tmsg"), "copy's messages");
    EXPECT_EQ(dir.Read("SCENARIO/old.xscn"), originalBytes);
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/new.xscn"));
}

// A rename that cannot be finished changes nothing: the old file stays under its name with its
// side files, no file of the new name is left, and the loaded game still names a file that exists.
TEST_F(ScenarioFileCommands, ARenameThatFailsLeavesTheOldFileAndTheLoadedGame)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s, 2, "old");
    const CString oldFile = WriteScenario(s, "old.xscn");
    dir.Write("SCENARIO/old.tmsg", "old messages");
    LoadEFile();
    ASSERT_EQ(theGame.LoadXscn(oldFile, TRUE), 0);
    // The file on disk was damaged since it was loaded: its renamed copy cannot be read.
    dir.Write("SCENARIO/old.xscn", "damaged");
    FakeHost host;
    ui.boxAnswers = {IDYES};

    EXPECT_EQ(::RenameScenarioFiles("old", "new"), 0);

    plat::ForgetFolderListings();
    EXPECT_EQ(dir.Read("SCENARIO/old.xscn"), "damaged");
    EXPECT_EQ(dir.Read("SCENARIO/old.tmsg"), "old messages");
    EXPECT_FALSE(plat::PathExists(dir / "SCENARIO/new.xscn"));
    EXPECT_FALSE(plat::PathExists(dir / "SCENARIO/new.tmsg"));
    EXPECT_EQ(theGame.path, oldFile);
    EXPECT_TRUE(plat::FileExists(theGame.path));
}

TEST_F(ScenarioFileCommands, NewScenarioBuildsATiledMapScenario)
{
    FakeHost host;
    theGame.path = "previous";
    theGame.unitCount = 2;
    EXPECT_EQ((theGame.NewScenario(), host.calls), (std::vector<std::string>{"RunNewScenarioDialog"}));
    EXPECT_EQ(theGame.path, "previous");

    host.calls.clear();
    host.dialogAnswer = TRUE;
    host.choice.folder = dir / "SCENARIO";
    host.choice.scenarioFile = "Fresh.xscn";
    host.choice.introFile = "FreshIntro.txt";
    host.choice.title = "A fresh start";
    host.choice.mapMode = 2;
    host.choice.cols = 30;
    host.choice.rows = 20;
    dir.Write("SCENARIO/Kept.ply", "my own intro");
    theGame.NewScenario();

    EXPECT_EQ(host.calls, (std::vector<std::string>{"RunNewScenarioDialog", "AskSaveGame",
                                                    "DetachMapViews current", "UpdateAllViews 1"}));
    EXPECT_EQ(theGame.path, dir / "SCENARIO/Fresh.xscn");
    EXPECT_STREQ(theGame.introName, "FreshIntro");
    EXPECT_EQ(dir.Read("SCENARIO/FreshIntro.ply"), "Intro for A fresh start\r\n* Intro text *\r\n");
    EXPECT_EQ(theGame.unitCount, 0);
    EXPECT_EQ(theGame.saveType, kSaveScenario);
    EXPECT_EQ(theGame.loaded + theGame.modified, 2);
    EXPECT_EQ(theGame.title, "A fresh start");
    EXPECT_EQ(theGame.m_Rows, 20);
    EXPECT_EQ(theGame.m_Cols, 30);
    EXPECT_TRUE(theGame.HasNoPicture());
    EXPECT_EQ(theGame.m_MapDefined, 1);
    EXPECT_EQ(theGame.unitsPerPlayer, 800);
    EXPECT_EQ(theGame.player[0].country, 8);
    EXPECT_EQ(theGame.player[1].side, 1);
    EXPECT_EQ(theGame.startYear, 36);
    EXPECT_EQ(theGame.victoryTurns[3], 20);
    EXPECT_STREQ(theGame.music1, " ");
    EXPECT_EQ(theGame.options3 & 0x08009000u, 0x08009000u);
    EXPECT_EQ(theGame.options1 & 0x0040, 0x0040);

    // An intro file that is already there is kept.
    host.choice.introFile = "Kept.ply";
    theGame.NewScenario();
    EXPECT_EQ(dir.Read("SCENARIO/Kept.ply"), "my own intro");

    // An intro file that cannot be written is named, not passed over.
    host.choice.introFile = "Lost.ply";
    ui.boxes.clear();
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    theGame.NewScenario();
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_FALSE(plat::PathExists(dir / "SCENARIO/Lost.ply"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error on creating [" + std::string((dir / "SCENARIO/Lost.ply").GetString()) + "]"}));
}

// The turn messages and the trigger list are the loaded scenario's: a new scenario starts without
// them, so that its first save does not write them as its own.
TEST_F(ScenarioFileCommands, ANewScenarioTakesNoTurnMessagesOrTriggersOfThePreviousOne)
{
    theTurnMessages[0] = "Alpha turn one";
    theTurnMessagesModified = 1;
    theTriggerMessages = {CString("None"), CString("Bridge at Arnhem")};
    FakeHost host;
    host.dialogAnswer = TRUE;
    host.choice.folder = dir / "SCENARIO";
    host.choice.scenarioFile = "Beta.xscn";
    host.choice.mapMode = 2;
    host.choice.cols = 6;
    host.choice.rows = 6;
    theGame.NewScenario();
    ASSERT_EQ(theGame.path, dir / "SCENARIO/Beta.xscn");
    EXPECT_FALSE(AnyTurnMessage());
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{CString("None")}));
    EXPECT_FALSE(TurnMessagesNeedSaving()) << "no messages and no Beta.tmsg: nothing to write";
    EXPECT_EQ(ScenarioTriggerLineCount(), -1);

    // The same after a reset of the game (Clear Scenario/SaveGame).
    theTurnMessages[3] = "Operation Citadel begins";
    theTriggerMessages.push_back("SS Panzer Corps arrives");
    theGame.Reset();
    EXPECT_FALSE(AnyTurnMessage());
    EXPECT_EQ(theTriggerMessages.size(), 1u);
}

namespace {

struct CampaignHost final : IGameFileHost {
    CampaignHost() : prev(InstallGameFileHost(this)) {}
    ~CampaignHost() override { InstallGameFileHost(prev); }
    CString askedCampaign;
    int askedIndex = -1;
    BOOL ReadCampaignScenarioName(const CString& campaignPath, int index, CString& scenarioName) override
    {
        askedCampaign = campaignPath;
        askedIndex = index;
        scenarioName = "Kiev.scn";
        return TRUE;
    }
    IGameFileHost* prev;
};

} // namespace

TEST_F(ScenarioFileCommands, ReloadScenarioDataReplacesOnlyTheScenarioPart)
{
    // The campaign saved game.
    CScenFile saved;
    gamefile::BuildSmallScenario(saved, 4, "kiev");
    saved.kind = 1;
    saved.campaign = 1;
    std::strcpy(saved.campaignName, "Barbarossa");
    saved.campaignIndex = 3;
    saved.dossierCount = 1;
    std::strcpy(saved.dossierText[0], "dossier kept");
    CByteWriter w;
    saved.WriteXscnHeader(w);
    w.Bytes(saved.comment, sizeof saved.comment);
    saved.WriteGameData(w);
    saved.WriteMapSection(w);
    saved.WriteUnitSection(w);
    saved.WriteStatusBlock(w);
    saved.WriteNamesSection(w);
    dir.Write("SAVE/game.xcsv", gamefile::AsString(w.Data()));
    dir.Write("NamesEx.txt", "Rommel\n");
    LoadEFile();
    ASSERT_EQ(theGame.LoadXsav(dir / "SAVE/game.xcsv", TRUE), 0);

    // Its scenario, changed since, at an older version.
    CScenFile scen;
    gamefile::BuildSmallScenario(scen, 2, "Kiev");
    scen.startYear = 41;
    scen.player[0].prestige = 999;
    std::vector<uint8_t> bytes = gamefile::ScenarioBytes(scen);
    std::memcpy(bytes.data(), "Halvard 0024-2", 14);
    dir.Write("SCENARIO/Kiev.xscn", gamefile::AsString(bytes));
    dir.Write("SCENARIO/Barbarossa.xcam", "campaign");
    CampaignHost host;
    ui.pickAnswers = {dir / "SCENARIO/Kiev.xscn"}; // there is no Kiev.scn beside the campaign

    const int units = theGame.unitCount;
    const uint16_t x = theGame.units[1].x;
    ASSERT_EQ(theGame.modified, 0);
    EXPECT_TRUE(theGame.ReloadScenarioData());
    // The new part is not on disk yet: the game is marked for the exit's question.
    EXPECT_NE(theGame.modified, 0);

    EXPECT_EQ(host.askedCampaign, dir / "SCENARIO/Barbarossa.xcam");
    EXPECT_EQ(host.askedIndex, 3);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].path, dir / "SCENARIO/Kiev.scn");
    EXPECT_EQ(theGame.startYear, 41);
    EXPECT_EQ(theGame.player[0].prestige, 999);
    EXPECT_STREQ(theGame.scenarioName, "Kiev");
    // The saved game stays a campaign saved game with its units and dossier.
    EXPECT_EQ(theGame.campaign, 1);
    EXPECT_EQ(theGame.kind, 1);
    EXPECT_EQ(theGame.version, 27);
    EXPECT_STREQ(theGame.dossierText[0], "dossier kept");
    EXPECT_EQ(theGame.unitCount, units);
    EXPECT_EQ(theGame.units[1].x, x);
}
