// Saved games of the game's own format: load and save of .xsav and .xcsv, the backup in
// "edited", the kind that decides the extension, and saves that fail.
#include "GameFileFixture.h"

#include "data/SNacInfo.h"
#include "tests/support/FakeDocHost.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> FileBytes(const CString& path)
{
    std::vector<uint8_t> b;
    plat::ReadWholeFile(path, b);
    return b;
}

// A saved game as the game writes it at version 27.
std::vector<uint8_t> SavedGameBytes(CGame& g)
{
    CByteWriter w;
    g.WriteXscnHeader(w);
    w.Bytes(g.comment, sizeof g.comment);
    g.WriteGameData(w);
    g.WriteMapSection(w);
    g.WriteUnitSection(w);
    g.WriteStatusBlock(w);
    g.WriteNamesSection(w);
    return w.Data();
}

void BuildSavedGame(CGame& g, int kindDigit, bool campaign)
{
    gamefile::BuildSmallScenario(g);
    g.kind = static_cast<uint8_t>(kindDigit);
    std::strcpy(g.comment, "turn 3, all is well");
    std::strcpy(g.playerStatus[1].generalName, "Grl. Second");
    g.playerStatus[0].killed[2] = 17;
    g.leaders[4].skill1 = 3;
    g.hexState[5 * 122 + 6][0] = 0x1234;
    g.hexByte[7] = 9;
    g.status948[0] = 2;
    if (campaign) {
        g.campaign = 1;
        std::strcpy(g.campaignName, "Barbarossa");
        g.campaignIndex = 4;
        g.dossierCount = 2;
        std::strcpy(g.dossierText[1], "won at Kiev");
    }
}

} // namespace

class FileGAMSavedGame : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        dir.Write("NamesEx.txt", "Rommel\nGuderian\n");
    }
    CString WriteSave(CGame& g, const char* file)
    {
        const std::string rel = std::string("SAVE/") + file;
        dir.Write(rel.c_str(), gamefile::AsString(SavedGameBytes(g)));
        return dir / rel.c_str();
    }
};

TEST_F(FileGAMSavedGame, CampaignSaveLoadsAndSavesWithItsBackup)
{
    CScenFile s;
    BuildSavedGame(s, 1, true);
    const CString file = WriteSave(s, "camp1.xcsv");
    const std::vector<uint8_t> original = FileBytes(file);
    tktest::FakeDocHost doc;

    ASSERT_EQ(theGame.LoadXsav(file, FALSE), 0);
    EXPECT_EQ(theGame.saveType, kSaveCsv);
    EXPECT_EQ(theGame.loaded, 1);
    EXPECT_EQ(theGame.path, file);
    EXPECT_EQ(theFileEQP.count, gamefile::kEqpEntries);
    EXPECT_STREQ(theGame.comment, "turn 3, all is well");
    EXPECT_STREQ(theGame.dossierText[1], "won at Kiev");
    EXPECT_EQ(theGame.hexState[5 * 122 + 6][0], 0x1234);
    EXPECT_EQ(theGame.player[1].aiPlayer, 1);
    EXPECT_EQ(theGame.GetLeaderName(1), "Rommel");
    EXPECT_TRUE(theSettings.OptionsHigh & kOptHiLastSavegameType);
    // No campaign file beside it: the campaign is recorded as not found.
    EXPECT_EQ(theGame.campaignFile.title, "Not found");
    EXPECT_EQ(theGame.campaignFile.path, dir / "SAVE/Barbarossa.cam");
    EXPECT_EQ(theGame.campaignFile.loaded, 0);

    theGame.modified = 1;
    EXPECT_TRUE(theGame.SaveXsav(CString()));
    const CString backup = dir / "SAVE/edited/camp1.xcsv.bak";
    EXPECT_EQ(FileBytes(backup), original);
    EXPECT_EQ(theGame.modified, 0);
    EXPECT_TRUE(BoxShown("File " + std::string(file.GetString()) + " saved (ver: 27)"));
    EXPECT_EQ(doc.calls.back(), "UpdateTitle");
    const std::vector<uint8_t> saved = FileBytes(file);

    // Loaded and saved again: the same bytes. The first backup, the only copy of the file as it
    // was before any edit, is kept; the second save's backup gets a name of its own.
    ASSERT_EQ(theGame.LoadXsav(file, TRUE), 0);
    EXPECT_TRUE(theGame.SaveXsav(CString()));
    EXPECT_EQ(FileBytes(file), saved);
    EXPECT_EQ(FileBytes(backup), original);
    EXPECT_EQ(FileBytes(dir / "SAVE/edited/camp1.xcsv.bak2"), saved);
}

TEST_F(FileGAMSavedGame, KindDecidesTheExtension)
{
    CScenFile s;
    BuildSavedGame(s, 1, false);
    const CString file = WriteSave(s, "game.xcsv");
    ASSERT_EQ(theGame.LoadXsav(file, FALSE), 0);
    // The kind's name is decided before the question (SaveNameFor); the writer takes that name
    // only and refuses another, before anything is written or backed up.
    EXPECT_EQ(theGame.SaveNameFor(dir / "SAVE/other.xsav"), dir / "SAVE/other.xcsv");
    ui.boxes.clear();
    EXPECT_FALSE(theGame.SaveXsav(dir / "SAVE/other.xsav"));
    EXPECT_FALSE(ui.boxes.empty());
    EXPECT_FALSE(plat::FileExists(dir / "SAVE/other.xcsv"));
    EXPECT_FALSE(plat::FileExists(dir / "SAVE/other.xsav"));
    EXPECT_FALSE(plat::FolderExists(dir / "SAVE/edited/other.xsav.bak"));
    EXPECT_EQ(theGame.path, file);
    EXPECT_TRUE(theGame.SaveXsav(dir / "SAVE/other.xcsv"));
    EXPECT_EQ(theGame.path, dir / "SAVE/other.xcsv");
    // Nothing was replaced, so nothing is backed up: never a copy of the loaded file under the
    // new file's name.
    EXPECT_FALSE(plat::FileExists(dir / "SAVE/edited/other.xcsv.bak"));
    // Saving again under its own name asks nothing.
    ui.boxes.clear();
    EXPECT_TRUE(theGame.SaveXsav(CString()));
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.text.Find("already exist"), -1) << box.text.GetString();

    // A single saved game read with a capital extension is written as .xsav.
    CScenFile single;
    BuildSavedGame(single, 2, false);
    const CString upper = WriteSave(single, "ONE.XSAV");
    ASSERT_EQ(theGame.LoadXsav(upper, FALSE), 0);
    EXPECT_EQ(theGame.saveType, kSaveSav);
    EXPECT_EQ(theGame.SaveNameFor(dir / "SAVE/two.xcsv"), dir / "SAVE/two.xsav");
    EXPECT_TRUE(theGame.SaveXsav(dir / "SAVE/two.xsav"));
    EXPECT_TRUE(plat::FileExists(dir / "SAVE/two.xsav"));

    // A kind with no extension of its own writes nothing.
    theGame.saveType = kSaveNone;
    theGame.kind = 3;
    ui.boxes.clear();
    EXPECT_FALSE(theGame.SaveXsav(dir / "SAVE/three.xsav"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unhandled save-game type\n"}));
    EXPECT_FALSE(plat::FileExists(dir / "SAVE/three.xsav"));
}

TEST_F(FileGAMSavedGame, WrongFilesAreNotLoaded)
{
    EXPECT_EQ(theGame.LoadXsav(dir / "SAVE/old.sav", FALSE), -1);
    EXPECT_TRUE(ui.filePicks.empty());

    dir.Write("SAVE/bad.xsav", std::string(300, 'x'));
    EXPECT_EQ(theGame.LoadXsav(dir / "SAVE/bad.xsav", TRUE), -1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"It is not an Halvard save-game file !"}));
    EXPECT_EQ(theGame.loaded, 0);
    EXPECT_TRUE(theGame.path.IsEmpty());

    // A body cut short: the game is reset and the reason goes to the main log.
    CScenFile s;
    BuildSavedGame(s, 2, false);
    std::vector<uint8_t> bytes = SavedGameBytes(s);
    bytes.resize(bytes.size() / 2);
    dir.Write("SAVE/cut.xsav", gamefile::AsString(bytes));
    EXPECT_EQ(theGame.LoadXsav(dir / "SAVE/cut.xsav", TRUE), -1);
    EXPECT_EQ(theGame.loaded, 0);
    EXPECT_EQ(theGame.unitCount, 0);
    EXPECT_NE(LogText().find("Error loading " + std::string((dir / "SAVE/cut.xsav").GetString())),
              std::string::npos);
}

TEST_F(FileGAMSavedGame, Version10KeepsTheCommentInTheStatusBlock)
{
    CScenFile s;
    BuildSavedGame(s, 2, false);
    CByteWriter w;
    s.WriteXscnHeader(w);
    std::vector<uint8_t> bytes = w.Data();
    std::memcpy(bytes.data(), "Halvard 0010-2", 14);
    // The data block of version 10 has neither the fourth option word nor the victory flags.
    CByteWriter data;
    s.WriteGameData(data);
    std::vector<uint8_t> block = data.Data();
    block.erase(block.begin() + 1003, block.begin() + 1011);
    ASSERT_EQ(block.size(), 1049u);
    bytes.insert(bytes.end(), block.begin(), block.end());
    CByteWriter rest;
    s.WriteMapSection(rest);
    s.WriteUnitSection(rest);
    // Status block of version 10: the comment first, the older player records, the leaders
    // and the game-state values; no per-hex state yet.
    char comment[200] = "an old comment";
    rest.Bytes(comment, sizeof comment);
    rest.Zeros(4 * 214 + 60 * 70 + 72);
    s.WriteNamesSection(rest);
    bytes.insert(bytes.end(), rest.Data().begin(), rest.Data().end());
    dir.Write("SAVE/v10.xsav", gamefile::AsString(bytes));

    ASSERT_EQ(theGame.LoadXsav(dir / "SAVE/v10.xsav", TRUE), 0);
    EXPECT_EQ(theGame.version, 10);
    EXPECT_STREQ(theGame.comment, "an old comment");
    EXPECT_EQ(theGame.unitCount, 4);
    EXPECT_EQ(theGame.title, "Alpha title");
}

TEST_F(FileGAMSavedGame, FailedSavesKeepTheOldFileAndSaySo)
{
    CScenFile s;
    BuildSavedGame(s, 2, false);
    const CString file = WriteSave(s, "keep.xsav");
    ASSERT_EQ(theGame.LoadXsav(file, TRUE), 0);
    const std::vector<uint8_t> before = FileBytes(file);
    theGame.units[1].strength = 2;
    theGame.modified = 1;

    plat::SetAtomicCommitFailHook(FailEveryCommit);
    ui.boxes.clear();
    EXPECT_FALSE(theGame.SaveXsav(CString()));
    plat::SetAtomicCommitFailHook(nullptr);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Error on creating [" + std::string(file.GetString()) + "]"}));
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(theGame.modified, 1);

    dir.Write("blocker", "x");
    ui.boxes.clear();
    EXPECT_FALSE(theGame.SaveXsav(dir / "blocker/keep.xsav"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Cannot open [" + std::string((dir / "blocker/keep.xsav").GetString()) + "]"}));
    EXPECT_EQ(dir.Read("blocker"), "x");
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(FileGAMSavedGame, FullPlayerNoticeAndNationsSideFile)
{
    CScenFile s;
    BuildSavedGame(s, 2, false);
    const CString file = WriteSave(s, "full.xsav");
    LoadEFile();
    ASSERT_EQ(theGame.LoadXsav(file, TRUE), 0);
    EXPECT_FALSE(NationsLoaded);
    theGame.unitsPerPlayer = 2;
    theGame.units[1].flagsB = 0; // not in use: killed, and not counted
    ui.boxes.clear();
    EXPECT_TRUE(theGame.SaveXsav(CString()));
    EXPECT_EQ(BoxTexts().front(),
              "Player 2 has: 2/2 units, units in excess will be removed when playing... \n");
    EXPECT_EQ(theGame.units[1].deploy, kDeployKilled);
    EXPECT_FALSE(plat::FileExists(dir / "SAVE/full.nax"));

    dir.Write("SAVE/full.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3 ,1 ,120, 2, 0, Italy\n");
    plat::ForgetFolderListings();
    ASSERT_EQ(theGame.LoadXsav(file, TRUE), 0);
    EXPECT_TRUE(NationsLoaded);
    NacInfo[3].prestige = 77;
    EXPECT_TRUE(theGame.SaveXsav(dir / "SAVE/copy.xsav"));
    EXPECT_NE(dir.Read("SAVE/copy.nax").find("3 ,1 ,77, 2, 0,"), std::string::npos);
}

// A map picture named by the file but not on this machine (the file checker exists to fetch
// such pictures later): the map is drawn from tiles, and a save writes the picture field back
// as it was read, for a scenario and for a saved game alike. A picture found later replaces it.
TEST_F(FileGAMSavedGame, UnfoundPictureNameIsWrittenBackAsRead)
{
    LoadEFile();
    for (const bool scenario : {true, false}) {
        SCOPED_TRACE(scenario ? "scenario" : "saved game");
        CScenFile g;
        BuildSavedGame(g, 2, false);
        g.SetPictureName("pic77");
        const CString file = scenario ? WriteScenario(g, "Kursk.xscn") : WriteSave(g, "game.xsav");
        const std::vector<uint8_t> before = FileBytes(file);
        const std::string text(before.begin(), before.end());
        const size_t at = text.find(std::string("pic77\0", 6));
        ASSERT_NE(at, std::string::npos);
        const std::string field = text.substr(at, 20);

        ASSERT_EQ(scenario ? theGame.LoadXscn(file, FALSE) : theGame.LoadXsav(file, TRUE), 0);
        EXPECT_TRUE(theGame.HasNoPicture()); // drawn from tiles
        EXPECT_EQ(theGame.modified, 0);
        theGame.modified = 1;
        if (scenario)
            ASSERT_TRUE(theGame.SaveXscn(CString(), FALSE));
        else
            ASSERT_TRUE(theGame.SaveXsav(CString()));
        const std::vector<uint8_t> after = FileBytes(file);
        ASSERT_GE(after.size(), at + 20);
        EXPECT_EQ(std::string(after.begin() + static_cast<std::ptrdiff_t>(at),
                              after.begin() + static_cast<std::ptrdiff_t>(at) + 20),
                  field);

        // Once the picture is there, it is the game's picture, and the next save names it.
        dir.Write("MAP/pic77.png", "png");
        ASSERT_EQ(scenario ? theGame.LoadXscn(file, FALSE) : theGame.LoadXsav(file, TRUE), 0);
        EXPECT_EQ(theGame.GetPictureName(), "pic77");
        std::remove((dir / "MAP/pic77.png").GetString());
    }
}

// Saving a game read from the older game's files proposes this program's format: its name with
// the extension of its kind, which is also the dialog's default extension.
TEST_F(FileGAMSavedGame, SaveDialogProposesTheOwnFormat)
{
    struct Case {
        const char* initial;
        const char* proposed;
        const char* defExt;
    };
    const Case cases[] = {
        {"SAVE/game.sav", "SAVE/game.xsav", "xsav"},
        {"SAVE/camp.csv", "SAVE/camp.xcsv", "xcsv"},
        {"SAVE/own.xcsv", "SAVE/own.xcsv", "xcsv"},
    };
    for (const Case& c : cases) {
        ui.filePicks.clear();
        EXPECT_TRUE(theGame.AskSavedGameFile(dir / c.initial, FALSE, "Save as new format").IsEmpty());
        ASSERT_EQ(ui.filePicks.size(), 1u);
        EXPECT_EQ(ui.filePicks[0].path, dir / c.proposed) << c.initial;
        EXPECT_EQ(ui.filePicks[0].defExt, c.defExt) << c.initial;
    }
}
