// Scenarios into and out of the current game: loading with the e-file, side files and unit
// checks; saving with warnings, side files and the safe replace; the sides check.
#include "GameFileFixture.h"

#include "data/ScenarioSideFiles.h"
#include "data/SNacInfo.h"
#include "tests/support/FakeDocHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

std::vector<uint8_t> FileBytes(const CString& path)
{
    std::vector<uint8_t> b;
    plat::ReadWholeFile(path, b);
    return b;
}

} // namespace

class FileGAMLoad : public GameFileTest {};

TEST_F(FileGAMLoad, LoadsTheEFileOfItsFolderTheSideFilesAndLogsBadUnits)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    s.units[2].eqpCode = 9; // past the 6 entries
    s.units[2].nameIndex = 9;
    s.units[3].x = 121; // off the map
    const CString file = WriteScenario(s, "alpha.xscn");
    dir.Write("SCENARIO/alpha.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3 ,1 ,120, 2, 0, Italy\n");
    dir.Write("SCENARIO/alpha.tmsg", "first turn\n");
    dir.Write("SCENARIO/alpha.xtrig", "None\nbridge taken\n");

    ASSERT_EQ(theGame.LoadXscn(file, FALSE), 1);

    EXPECT_EQ(theFileEQP.count, gamefile::kEqpEntries);
    EXPECT_EQ(SplitPath(theFileEQP.path, 3), "EQUIP.xeqp");
    EXPECT_TRUE(NationsLoaded);
    EXPECT_EQ(NacInfo[3].prestige, 120);
    EXPECT_EQ(theTurnMessages[0], "first turn");
    EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None", "bridge taken"}));
    EXPECT_EQ(theGame.path, file);
    EXPECT_EQ(theGame.saveType, kSaveScenario);
    EXPECT_EQ(theGame.loaded, 1);
    EXPECT_EQ(theGame.modified, 0);
    EXPECT_STREQ(theGame.scenarioName, "alpha");
    EXPECT_EQ(theGame.units, theUnitArray);
    EXPECT_EQ(theGame.units[3].x, 1);
    EXPECT_EQ(theGame.units[3].y, 1);

    const std::string log = LogText();
    const std::string path = file.GetString();
    CString relocated;
    relocated.Format("U:3 P2-001 Guns [ TK - %s] had bad coordinates (3,121) * Deployed:2 Reinforce:0\n\t"
                     "Relocated on (1,1)\n",
                     CurrentTexts->GetCountryName(4).GetString());
    EXPECT_NE(log.find("Loading  " + path + ": P1-002 e-code=9 out of range\n"), std::string::npos) << log;
    EXPECT_NE(log.find(relocated.GetString()), std::string::npos) << log;
    EXPECT_NE(log.find("Loading  " + path + ":Found 1 Units that doesn't match with EQUIP97.EQP\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("transp="), std::string::npos);
}

// A scenario or saved game that does not read (cut in half) changes nothing but the log: the
// game, the e-file, the nations and the trigger list stay those of before.
TEST_F(FileGAMLoad, AFileThatDoesNotReadChangesNothing)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const CString loadedFile = WriteScenario(s, "alpha.xscn");
    dir.Write("SCENARIO/alpha.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3 ,1 ,120, 2, 0, Italy\n");
    ASSERT_EQ(theGame.LoadXscn(loadedFile, FALSE), 0);
    const CString eqp = theFileEQP.path;
    ASSERT_FALSE(eqp.IsEmpty());

    // Another game folder: its own e-file, and a broken scenario and saved game with side files.
    dir.Write("B/EQUIP.xeqp", dir.Read("EQUIP.xeqp"));
    const std::string whole = gamefile::AsString(gamefile::ScenarioBytes(s));
    dir.Write("B/SCENARIO/Broken.xscn", whole.substr(0, whole.size() / 2));
    dir.Write("B/SCENARIO/Broken.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n4 ,1 ,7, 0, 0, x\n");
    dir.Write("B/SCENARIO/Broken.xtrig", "line 1\nline 2\n");
    std::string save = whole;
    std::memcpy(save.data(), "Halvard 0027-2", 14);
    save.insert(14, std::string(200, '\0'));
    dir.Write("B/SAVE/Broken.xsav", save.substr(0, save.size() / 2));
    dir.Write("B/SAVE/Broken.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n4 ,1 ,7, 0, 0, x\n");

    for (const char* rel : {"B/SCENARIO/Broken.xscn", "B/SAVE/Broken.xsav"}) {
        SCOPED_TRACE(rel);
        theTriggerMessages = {"None", "the loaded game's trigger"};
        theTurnMessages[0] = "the loaded game's first turn";
        const CString file = dir / rel;
        const int result = GetExtLower(file) == ".xscn" ? theGame.LoadXscn(file, FALSE) : theGame.LoadXsav(file, FALSE);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(theFileEQP.path, eqp);
        // The side files of a game that did not load are not read over the loaded game's.
        EXPECT_EQ(theTriggerMessages, (std::vector<CString>{"None", "the loaded game's trigger"}));
        EXPECT_EQ(theTurnMessages[0], "the loaded game's first turn");
        EXPECT_EQ(NationPlayerLists[0], std::vector<int>({3}));
        EXPECT_EQ(theGame.path, loadedFile);
        EXPECT_EQ(theGame.loaded, 1);
        EXPECT_NE(LogText().find("Error loading " + std::string(file.GetString())), std::string::npos);
    }
}

TEST_F(FileGAMLoad, EveryOutOfRangeCodeCountsAndHiddenUnitsAreOffered)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    s.units[1].transportCode = 7;
    s.units[1].carrierCode = 8;
    s.units[4].deploy = kDeployRemoveIfCampaign;
    const CString file = WriteScenario(s, "beta.xscn");
    LoadEFile();
    ui.boxAnswers = {IDYES};

    EXPECT_EQ(theGame.LoadXscn(file, TRUE), 2);
    EXPECT_TRUE(BoxShown(
        " I've found 1 units that \nyou'll see on the Tesselkit but not in game \nDo you want to make "
        "it visible also in game ? "));
    EXPECT_EQ(theGame.units[4].deploy, kDeployHQ);
    const std::string log = LogText();
    EXPECT_NE(log.find(": P1-001 transp=7 out of range"), std::string::npos) << log;
    EXPECT_NE(log.find(": P1-001 appearance=8 out of range"), std::string::npos) << log;
}

TEST_F(FileGAMLoad, ScenarioNameIsCutTo49Characters)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const std::string name(60, 'n');
    const CString file = WriteScenario(s, (name + ".xscn").c_str());
    LoadEFile();
    ASSERT_GE(theGame.LoadXscn(file, TRUE), 0);
    EXPECT_EQ(std::string(theGame.scenarioName), name.substr(0, 49));
}

TEST_F(FileGAMLoad, CancelledDialogAndDamagedFileLeaveOrLogTheGame)
{
    theGame.path = "kept";
    theGame.unitCount = 3;
    EXPECT_EQ(theGame.LoadXscn(dir / "SCENARIO/missing.xscn", TRUE), -1);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select Scenario file");
    EXPECT_EQ(theGame.path, "kept");
    EXPECT_EQ(theGame.unitCount, 3);

    dir.Write("SCENARIO/cut.xscn", "Halvard 0027-2\x01\x02");
    EXPECT_EQ(theGame.LoadXscn(dir / "SCENARIO/cut.xscn", TRUE), -1);
    const std::string log = LogText();
    EXPECT_NE(log.find("Error loading " + std::string((dir / "SCENARIO/cut.xscn").GetString())),
              std::string::npos);
}

TEST_F(FileGAMLoad, SaveWritesTheScenarioAndItsSideFilesUnderTheXscnName)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const CString file = WriteScenario(s, "abc.xscn");
    LoadEFile();
    dir.Write("SCENARIO/abc.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3 ,1 ,120, 2, 0, Italy\n");
    ASSERT_EQ(theGame.LoadXscn(file, TRUE), 0);
    const std::vector<uint8_t> first = FileBytes(file);

    theTurnMessages[1] = "second turn";
    theTurnMessagesModified = 1;
    theTriggerMessages = {"None", "bridge taken"};
    theGame.modified = 1;
    EXPECT_FALSE(theGame.SaveXscn(dir / "SCENARIO/copy.scn", TRUE)); // never another name than given
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/copy.xscn"));
    EXPECT_TRUE(theGame.SaveXscn(dir / "SCENARIO/copy.xscn", TRUE));

    const CString saved = dir / "SCENARIO/copy.xscn";
    EXPECT_EQ(theGame.path, saved);
    EXPECT_EQ(theGame.modified, 0);
    EXPECT_STREQ(theGame.scenarioName, "copy");
    EXPECT_TRUE(plat::FileExists(dir / "SCENARIO/copy.nax"));
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/copy.scn"));
    EXPECT_NE(dir.Read("SCENARIO/copy.tmsg").find("second turn"), std::string::npos);
    EXPECT_EQ(dir.Read("SCENARIO/copy.xtrig"), "None\r\nbridge taken\r\n");
    EXPECT_TRUE(BoxShown("File " + std::string(saved.GetString()) + " saved"));

    // Read back and written again, the file is the same byte for byte.
    const std::vector<uint8_t> second = FileBytes(saved);
    ASSERT_EQ(second.size(), first.size());
    ASSERT_EQ(theGame.LoadXscn(saved, TRUE), 0);
    EXPECT_TRUE(theGame.SaveXscn(CString(), FALSE));
    EXPECT_EQ(FileBytes(saved), second);
}

TEST_F(FileGAMLoad, SaveWarnsOfMissingUnitsFullPlayersAndUnitsWithoutCode)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const CString file = WriteScenario(s, "warn.xscn");
    LoadEFile();
    ASSERT_EQ(theGame.LoadXscn(file, TRUE), 0);
    theGame.unitsPerPlayer = 2; // player 1 and 2 each have exactly 2
    theGame.units[3].eqpCode = 0;
    ui.boxes.clear();
    EXPECT_TRUE(theGame.SaveXscn(CString(), FALSE));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Player 1 has: 2/2 units, units in excess will be removed in game... \n"
                              "Player 2 has: 2/2 units, units in excess will be removed in game... \n",
                              "You are saving 1 units with no equipment code!"}));

    // No units: a No keeps the file as it was.
    const std::vector<uint8_t> before = FileBytes(file);
    theGame.unitCount = 0;
    ui.boxes.clear();
    EXPECT_FALSE(theGame.SaveXscn(CString(), TRUE));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"There are no units defined\nAre you sure you do want to save ?\n"}));
    EXPECT_EQ(FileBytes(file), before);
}

// New Scenario and Clear reset the game: the nation lists of the game before go with it, and
// the first save of the new game writes no nations file from them.
TEST_F(FileGAMLoad, AResetGameSavesNoNationsOfTheGameBefore)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const CString file = WriteScenario(s, "alpha.xscn");
    LoadEFile();
    dir.Write("SCENARIO/alpha.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3 ,1 ,120, 2, 0, Italy\n"
                                    "4 ,2 ,80, 1, 0, France\n");
    ASSERT_EQ(theGame.LoadXscn(file, TRUE), 0);
    ASSERT_TRUE(NationsLoaded);

    theGame.Reset();
    EXPECT_FALSE(NationsLoaded);
    for (const auto& list : NationPlayerLists)
        EXPECT_TRUE(list.empty());

    theGame.saveType = kSaveScenario;
    theGame.loaded = 1;
    ui.boxAnswers = {IDYES}; // yes, save it without units
    EXPECT_TRUE(theGame.SaveXscn(dir / "SCENARIO/fresh.xscn", FALSE));
    ASSERT_TRUE(plat::FileExists(dir / "SCENARIO/fresh.xscn"));
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/fresh.nax"));
}

TEST_F(FileGAMLoad, FailedSaveKeepsTheOldFileAndSaysSo)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const CString file = WriteScenario(s, "keep.xscn");
    LoadEFile();
    dir.Write("SCENARIO/keep.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3 ,1 ,120, 2, 0, Italy\n");
    ASSERT_EQ(theGame.LoadXscn(file, TRUE), 0);
    const std::vector<uint8_t> before = FileBytes(file);
    const std::string naxBefore = dir.Read("SCENARIO/keep.nax");
    theGame.units[1].strength = 3;
    theGame.modified = 1;

    // A full disk: the write fails at the end; the scenario and its side files stay.
    plat::SetAtomicCommitFailHook(FailEveryCommit);
    ui.boxes.clear();
    EXPECT_FALSE(theGame.SaveXscn(CString(), TRUE));
    plat::SetAtomicCommitFailHook(nullptr);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"error saving scenario file\n" + std::string(file.GetString())}));
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(dir.Read("SCENARIO/keep.nax"), naxBefore);
    EXPECT_EQ(theGame.modified, 1);

    // A target that cannot be made (its folder is a file).
    dir.Write("blocker", "x");
    ui.boxes.clear();
    EXPECT_FALSE(theGame.SaveXscn(dir / "blocker/keep.xscn", TRUE));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Error on creating [" +
                                        std::string((dir / "blocker/keep.xscn").GetString()) + "]"}));
    EXPECT_EQ(dir.Read("blocker"), "x");
    EXPECT_EQ(theGame.modified, 1);
}

TEST_F(FileGAMLoad, SidesCheck)
{
    tktest::FakeDocHost doc;
    EXPECT_EQ(theGame.CheckPlayerSides(), 1); // nothing loaded
    theGame.loaded = 1;
    EXPECT_EQ(theGame.CheckPlayerSides(), 1); // no player defined
    theGame.player[0].country = 3;
    theGame.player[1].country = 4;
    theGame.player[1].side = 1;
    EXPECT_EQ(theGame.CheckPlayerSides(), 1); // both sides
    EXPECT_TRUE(ui.boxes.empty());

    theGame.player[1].country = 0; // one player is on one side only
    ui.boxAnswers = {IDNO};
    EXPECT_EQ(theGame.CheckPlayerSides(), IDNO);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(std::string(ui.boxes[0].text.GetString())
                  .rfind("1 players defined, but all same side !  \nPress:", 0),
              0u);

    theGame.player[1].country = 4;
    theGame.player[1].side = 0;
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(theGame.CheckPlayerSides(), IDYES);
    EXPECT_EQ(theGame.player[1].side, 1);
    EXPECT_EQ(theGame.modified, 1);
    EXPECT_TRUE(doc.modified);
    CString expected;
    expected.Format(
        "2 players defined, but all same side !  \nPress:                            \n\tYES    \tto set "
        "player 2 as %s  \n\tNO     \tto exit as it is       \n\tCANCEL \tto abort exiting       \n",
        CurrentTexts->GetSideName(1, 60).GetString());
    EXPECT_EQ(ui.boxes.back().text, expected);
}

TEST_F(FileGAMLoad, FileDialogs)
{
    CString out = "unchanged";
    ui.pickAnswers = {"/picked.xscn"};
    EXPECT_EQ(theGame.AskScenarioFile(out, TRUE, CString(), "ignored"), "/picked.xscn");
    EXPECT_EQ(out, "/picked.xscn");
    theGame.path = "/games/Kursk.xscn";
    theGame.AskScenarioFile(out, FALSE, CString(), CString());
    EXPECT_EQ(out, "");
    theGame.AskChoiceScenarioFile(out, TRUE, CString(), CString());
    theGame.AskSavedGameFile(CString(), TRUE, CString());
    theGame.path = "/games/SAVE/Game1.XCSV";
    theGame.AskSavedGameFile(CString(), FALSE, "Save as new format");

    ASSERT_EQ(ui.filePicks.size(), 5u);
    const auto& open = ui.filePicks[0];
    EXPECT_EQ(open.path, dir / "SCENARIO/new_xscn.xscn");
    EXPECT_EQ(open.title, "Select Scenario file");
    EXPECT_EQ(open.filter,
              "Halv scenario Files (*.XScn)|*.xscn|Pg2 Scenario Files (*.SCN)|*.scn|All Files (*.*)|*.*|");
    EXPECT_TRUE(open.open);
    const auto& save = ui.filePicks[1];
    EXPECT_EQ(save.path, dir / "SCENARIO/Kursk.xscn");
    EXPECT_EQ(save.title, "Save scenario as new format");
    EXPECT_EQ(save.filter, "Halv scenario Files (*.XSCN)|*.xscn|");
    EXPECT_FALSE(save.open);
    const auto& choice = ui.filePicks[2];
    EXPECT_EQ(choice.path, dir / "SCENARIO/*.xsch");
    EXPECT_EQ(choice.title, "Select Choice-Scenario");
    EXPECT_EQ(ui.filePicks[3].path, dir / "SAVE/*.x*");
    EXPECT_EQ(ui.filePicks[3].filter, "Halv Saved Games (XCsv,XSav) |*.xcsv;*.xsav|Pg2 Saved Games (CSV,SAV) "
                                      "|*.csv;*.sav|All Files (*.*)|*.*|");
    EXPECT_EQ(ui.filePicks[4].path, "/games/SAVE/Game1.xcsv");
    EXPECT_EQ(ui.filePicks[4].defExt, "xcsv");
    EXPECT_EQ(ui.filePicks[4].filter, "Halv Saved Games (XCSV,XSAV) |*.xcsv;*.xsav|");
    EXPECT_FALSE(ui.filePicks[4].open);
}

// A reset after a loaded game leaves the map as a new game has it: no size, no picture and
// overlay names (every byte of the 20: the bytes behind a name's zero mark a tiled map and are
// written with the name), no map number, path or connections. A New after a loaded game must
// not carry any of them into the new file.
TEST_F(FileGAMLoad, ResetLeavesEveryByteOfTheMapHeaderAsANewGameHasIt)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const char picture[20] = {'p', 'i', 'c', 0, 'e', 'd'};
    std::memcpy(s.m_PictureName, picture, sizeof picture);
    std::strcpy(s.m_OverlayName, "ovl");
    const CString file = WriteScenario(s, "alpha.xscn");
    ASSERT_GE(theGame.LoadXscn(file, TRUE), 0);
    ASSERT_EQ(std::memcmp(theGame.m_PictureName, picture, sizeof picture), 0);
    ASSERT_EQ(theGame.m_Rows, 10);
    ASSERT_EQ(theGame.m_Cols, 12);
    ASSERT_STREQ(theGame.m_OverlayName, "ovl");
    // What the map file and picture code set on a game besides.
    theGame.m_MapNumber = 12;
    theGame.m_FileRows = 10;
    theGame.m_FileCols = 12;
    theGame.m_MapDefined = 1;
    theGame.m_Modified = 1;
    theGame.m_HasConex = 1;
    theGame.m_FilePath = "/maps/map12.mapx";
    theGame.m_Picture.fileName = "/maps/map12.png";
    theGame.m_Picture.valid = 1;
    theGame.m_Picture.assembled = 1;

    theGame.Reset();

    const FileGAM fresh;
    EXPECT_EQ(std::memcmp(theGame.m_PictureName, fresh.m_PictureName, sizeof fresh.m_PictureName), 0);
    EXPECT_EQ(std::memcmp(theGame.m_OverlayName, fresh.m_OverlayName, sizeof fresh.m_OverlayName), 0);
    const struct {
        const char* field;
        long long value, fresh;
    } header[] = {
        {"rows", theGame.m_Rows, fresh.m_Rows},
        {"columns", theGame.m_Cols, fresh.m_Cols},
        {"map number", theGame.m_MapNumber, fresh.m_MapNumber},
        {"file rows", theGame.m_FileRows, fresh.m_FileRows},
        {"file columns", theGame.m_FileCols, fresh.m_FileCols},
        {"map defined", theGame.m_MapDefined, fresh.m_MapDefined},
        {"map modified", theGame.m_Modified, fresh.m_Modified},
        {"connections", theGame.m_HasConex, fresh.m_HasConex},
        {"picture valid", theGame.m_Picture.valid, fresh.m_Picture.valid},
        {"picture assembled", theGame.m_Picture.assembled, fresh.m_Picture.assembled},
        {"name count", theGame.GetNameCount(), fresh.GetNameCount()},
    };
    for (const auto& h : header)
        EXPECT_EQ(h.value, h.fresh) << h.field;
    EXPECT_EQ(theGame.m_FilePath, fresh.m_FilePath);
    EXPECT_EQ(theGame.m_Picture.fileName, fresh.m_Picture.fileName);

    // And so the data block the game writes: byte for byte that of a new game.
    FileGAM blank;
    CByteWriter after, fromNew;
    theGame.WriteGameData(after);
    blank.WriteGameData(fromNew);
    const std::vector<uint8_t>& a = after.Data();
    const std::vector<uint8_t>& b = fromNew.Data();
    ASSERT_EQ(a.size(), b.size());
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin());
    EXPECT_TRUE(differ.first == a.end()) << "first differing byte at offset " << (differ.first - a.begin());
}

// The Yes to "make it visible also in game" changes units of the game just loaded: an edit like
// any other, which the title shows and a Save or the close question must not lose.
TEST_F(FileGAMLoad, HiddenUnitsMadeVisibleAtLoadMarkTheGameModified)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    s.units[4].deploy = kDeployRemoveIfCampaign;
    const CString file = WriteScenario(s, "gamma.xscn");
    LoadEFile();
    ui.boxAnswers = {IDYES};

    ASSERT_GE(theGame.LoadXscn(file, TRUE), 0);
    ASSERT_EQ(theGame.units[4].deploy, kDeployHQ);
    EXPECT_NE(theGame.modified, 0) << "the units made visible are in memory only, and nothing says so";
}

// The exit's fix of two players on one side moves player 2's units with their player: a unit left
// on the old side would fight for the enemy.
TEST_F(FileGAMLoad, TheSidesFixMovesPlayerTwosUnitsToTheNewSide)
{
    tktest::FakeDocHost doc;
    theGame.loaded = 1;
    theGame.player[0].country = 3;
    theGame.player[1].country = 4;
    theGame.player[0].side = theGame.player[1].side = 0;
    theGame.unitsPerPlayer = 800;
    const int first = theGame.AppendUnit(0);
    const int second = theGame.AppendUnit(1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    theGame.units[first].side = theGame.units[second].side = 0;
    ui.boxAnswers = {IDYES};
    ASSERT_EQ(theGame.CheckPlayerSides(), IDYES);
    ASSERT_EQ(theGame.player[1].side, 1);
    EXPECT_EQ(theGame.units[first].side, 0) << "player 1's unit";
    EXPECT_EQ(theGame.units[second].side, 1) << "player 2's unit";
}
