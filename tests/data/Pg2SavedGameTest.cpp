// The older game's saved games (.sav, .csv) and this program's saved games of header versions
// 1..9, opened as the current game.
#include "GameFileFixture.h"
#include "tests/support/Pg2Fixtures.h"

#include "data/CGameFileFormats.h"
#include "data/Pg2Formats.h"

#include <gtest/gtest.h>

namespace pg2 = tktest::pg2;

class Pg2SavedGame : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        InstallPg2Readers(InstallGameFileLoaders());
        dir.Write("MAP/ardennes.map", pg2::AsString(pg2::MapBytes(7, [](int, int) { return 2; })));
    }
    void TearDown() override
    {
        InstallGameFileFormats(nullptr);
        InstallPg2ScenarioReader(nullptr);
        InstallPg2EqpRecordReader(nullptr);
        GameFileTest::TearDown();
    }
    CString WriteSave(const char* name, const pg2::Bytes& bytes)
    {
        const std::string rel = std::string("SAVE/") + name;
        dir.Write(rel.c_str(), pg2::AsString(bytes));
        return dir / rel.c_str();
    }
    static std::vector<pg2::Unit> NamedUnits()
    {
        std::vector<pg2::Unit> units = pg2::ThreeUnits();
        units[0].flagsA = 0x4000 | 0x0200; // own name: entry 0 of the second list
        units[0].name = 0;
        units[2].flagsA = 0x4000 | 0x0004; // auxiliary
        units[1].playerNumber = 1;
        units[1].entrench = 9;
        return units;
    }
};

// The music names of an older saved game hold 20 bytes with no zero at the end: all of them
// are kept (only the picture and intro names are cut at their last byte).
TEST_F(Pg2SavedGame, MusicNamesKeepAllTwentyBytes)
{
    pg2::Bytes b = pg2::SavBytes(NamedUnits(), 3, 1, false);
    for (size_t i = 0; i < 20; ++i) {
        b[11543 + i] = static_cast<uint8_t>(0x80 + i);
        b[11563 + i] = static_cast<uint8_t>(0x60 + i);
    }
    ASSERT_EQ(theGame.LoadGameFile(WriteSave("music.sav", b), FALSE), 0);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(static_cast<uint8_t>(theGame.music1[i]), 0x80 + i) << i;
        EXPECT_EQ(static_cast<uint8_t>(theGame.music2[i]), 0x60 + i) << i;
    }
}

TEST_F(Pg2SavedGame, SavAndCsvFilesLoadWithTheirKindPlayersAndCampaignPart)
{
    const CString sav = WriteSave("one.sav", pg2::SavBytes(NamedUnits(), 3, 1, false));
    ASSERT_EQ(theGame.LoadGameFile(sav, FALSE), 0);
    FileGAM& g = theGame;
    EXPECT_EQ(g.saveType, kSaveSav);
    EXPECT_EQ(g.path, sav);
    EXPECT_EQ(g.loaded, 1);
    EXPECT_STREQ(g.comment, "A saved game");
    EXPECT_EQ(g.word662 & 0xFF, 0x55);
    EXPECT_EQ(g.player[0].carried6[0], 0x10);
    EXPECT_EQ(g.player[0].aiPlayer, 0); // the player at the keyboard
    EXPECT_EQ(g.player[1].aiPlayer, 1); // as the file has it
    EXPECT_EQ(g.player[0].country, 8);
    EXPECT_EQ(g.player[0].transports[1], 3); // the saved game's order
    EXPECT_EQ(g.player[0].transports[0], 4);
    EXPECT_EQ(g.player[0].carried16[1], 21);
    EXPECT_EQ(g.player[0].carried16[0], 22);
    EXPECT_EQ(+(g.player[0].defaultStrength), 10); // 0 in the file
    EXPECT_EQ(+(g.player[1].defaultStrength), 12);
    EXPECT_EQ(+(g.player[0].defaultExperience), 0);
    EXPECT_EQ(+(g.player[0].prestige), 1500);
    EXPECT_EQ(g.currentTurn, 6);
    EXPECT_EQ(g.turnsPerDay, 3);
    EXPECT_EQ(g.ground, 2);
    EXPECT_EQ(g.protoTimeFrame, 4);
    EXPECT_STREQ(g.music2, "music2");
    EXPECT_STREQ(g.playerStatus[0].generalName, "General");
    EXPECT_EQ(+(g.playerStatus[0].killed[7]), 100);
    EXPECT_EQ(+(g.playerStatus[0].killed[3]), 101);
    EXPECT_EQ(+(g.playerStatus[0].losses[7]), 108);
    EXPECT_EQ(+(g.playerStatus[0].battles[0]), 3);
    EXPECT_EQ(g.options2 & kOpt2InHQ, kOpt2InHQ);
    EXPECT_EQ(g.baseHexPrestige, 40);
    EXPECT_EQ(g.baseHexTurnPrestige, 0);
    EXPECT_EQ(g.GetCellRC(2, 3).owner, 2);
    EXPECT_EQ(g.GetCellRC(2, 3).terrain, 2); // from the map file
    EXPECT_EQ(g.campaignName[0], 0);
    // Names: the title, and the own name of unit 1 from the second list.
    EXPECT_EQ(g.title, "Old title");
    ASSERT_EQ(g.unitCount, 3);
    CString name;
    g.GetUnitName(name, 1, FALSE);
    EXPECT_EQ(name, "Own0");
    EXPECT_EQ(g.units[1].leader, 4); // a saved game keeps its leader numbers
    // A computer player's entrenched unit holds its position.
    g.player[0].aiPlayer = 0;

    // A .csv: computer player 2, its campaign part and medals.
    pg2::Bytes csvBytes = pg2::SavBytes(NamedUnits(), 3, 1, true);
    csvBytes[270 + 6] = 0; // player 2 human in the file
    const CString csv = WriteSave("camp.csv", csvBytes);
    ASSERT_EQ(theGame.LoadGameFile(csv, FALSE), 0);
    EXPECT_EQ(g.saveType, kSaveCsv);
    EXPECT_EQ(g.player[0].aiPlayer, 0);
    EXPECT_EQ(g.player[1].aiPlayer, 1);
    EXPECT_EQ(+(g.campaignIndex), 4);
    EXPECT_STREQ(g.campaignName, "Barbarossa");
    EXPECT_EQ(g.dossierFlag[1], 1);
    EXPECT_EQ(g.dossierRecord[3][0], 5);
    EXPECT_EQ(+(g.protoChance), 33);
    EXPECT_STREQ(g.dossierText[2], "Dossier 2");
    // Medals of number b are b + 1: unit 2 (player 1, number 1) wears 2s; unit 3 is
    // auxiliary and of player 2.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.units[2].medals), 5), std::string(5, '\2'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.units[3].medals), 5), std::string(5, '\0'));
    EXPECT_EQ(g.campaignFile.title, "Not found");
}

TEST_F(Pg2SavedGame, UnitChecksOnLoading)
{
    std::vector<pg2::Unit> units = pg2::ThreeUnits();
    units[0].eqp = gamefile::kEqpEntries; // equal to the entry count: out of range
    units[1].transport = 9;
    units[0].deploy = 0;
    units[2].deploy = 0;
    units[2].entrench = 9; // player 2, a computer player in the file, turn 6
    ui.boxAnswers = {IDYES};
    const CString sav = WriteSave("checks.sav", pg2::SavBytes(units, 1, 0, false));
    EXPECT_EQ(theGame.LoadGameFile(sav, FALSE), 2);
    const std::string log = LogText();
    EXPECT_NE(log.find("Loading  " + std::string(sav.GetString()) + ": P1-001 e-code=6 out of range"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(": P1-002 transp=9 out of range"), std::string::npos) << log;
    // One question for both units to deploy, and on Yes both are in the HQ.
    int questions = 0;
    for (const auto& b : ui.boxes)
        questions += std::string(b.text.GetString()).find("scenario-deploy") != std::string::npos;
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(
        std::string(ui.boxes[0].text.GetString()),
        " There are 2 units marked as 'scenario-deploy' - so should not be in a save-game\nYou can see on "
        "the Tesselkit but not in game \nDo you want to move to HQ ? - otherwise will be removed by HV at "
        "start ");
    EXPECT_EQ(theGame.units[1].deploy, kDeployHQ);
    EXPECT_EQ(theGame.units[3].deploy, kDeployHQ);
    // The Yes changed the game just read: the title and the close question must show it.
    EXPECT_NE(theGame.modified, 0);
    EXPECT_EQ(theGame.units[3].aiHoldTurn, 9 - 6 + 1);
    EXPECT_EQ(theGame.units[2].aiHoldTurn, 0); // a human player's unit

    // 2,202 names in the first list: refused, the game reset.
    const CString many = WriteSave("many.sav", pg2::SavBytes(units, 2202, 0, false));
    EXPECT_EQ(theGame.LoadGameFile(many, FALSE), -1);
    EXPECT_EQ(theGame.loaded, 0);
    EXPECT_EQ(theGame.unitCount, 0);
    EXPECT_NE(LogText().find("Loading  " + std::string(many.GetString()) +
                             ": Read 2202 items !\nNo room for more than 2201 names"),
              std::string::npos);
    // 2,201 are taken.
    EXPECT_GE(theGame.LoadGameFile(WriteSave("full.sav", pg2::SavBytes({}, 2201, 0, false)), TRUE), 0);
}

TEST_F(Pg2SavedGame, SavedGamesCutAtEveryOffsetFailWithFileAndOffset)
{
    for (bool campaign : {false, true}) {
        const pg2::Bytes whole = pg2::SavBytes(NamedUnits(), 3, 1, campaign);
        const CString name = dir / (campaign ? "SAVE/cut.csv" : "SAVE/cut.sav");
        FileGAM g;
        g.saveType = campaign ? kSaveCsv : kSaveSav;
        std::vector<CString> names;
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            CByteReader in(whole.data(), cut, name);
            ASSERT_FALSE(g.ReadPg2SaveBody(in, names)) << cut;
            ASSERT_NE(in.Error().Find(name), -1) << cut;
            ASSERT_NE(in.Error().Find("offset"), -1) << cut;
        }
        CByteReader in(whole, name);
        EXPECT_TRUE(g.ReadPg2SaveBody(in, names));
    }
    // Through the loader: the game is reset and the reason logged.
    pg2::Bytes cut = pg2::SavBytes(NamedUnits(), 3, 1, false);
    cut.resize(cut.size() - 10);
    EXPECT_EQ(theGame.LoadGameFile(WriteSave("short.sav", cut), TRUE), -1);
    EXPECT_EQ(theGame.loaded, 0);
    EXPECT_NE(LogText().find("short.sav] ends early"), std::string::npos);
}

class Pg2OldBody : public Pg2SavedGame {
protected:
    CString WriteOld(const char* name, const pg2::OldSave& s)
    {
        return WriteSave(name, pg2::OldSaveBytes(s));
    }
};

TEST_F(Pg2OldBody, LeaderRecordsBySizeAndTheBodyFields)
{
    for (int v : {5, 6}) {
        pg2::OldSave s;
        s.version = v;
        s.units = pg2::ThreeUnits();
        ASSERT_EQ(theGame.LoadGameFile(WriteOld("old.xsav", s), FALSE), 0) << v;
        FileGAM& g = theGame;
        EXPECT_EQ(g.version, v);
        EXPECT_STREQ(g.comment, "Old comment");
        EXPECT_EQ(g.player[1].country, 20);
        EXPECT_EQ(g.player[1].side, 1);
        EXPECT_EQ(+(g.player[1].prestige), 1001);
        EXPECT_STREQ(g.playerStatus[3].generalName, "Gen");
        // Leader 15 of player 4: its number and its first skill, whatever the record size.
        const SLeader& last = g.leaders[4 * kLeadersPerPlayer - 1];
        EXPECT_EQ(last.unitsWith, 15) << v;
        EXPECT_EQ(last.skill1, 9) << v;
        EXPECT_EQ(+(g.startMonth), 7);
        EXPECT_EQ(+(g.startYear), 42);
        EXPECT_EQ(+(g.options3), 0x0010u); // 0x4000 cleared
        EXPECT_EQ(+(g.victoryFlags & 0x7F), 0x62u);
        EXPECT_EQ(g.currentTurn, 4);
        EXPECT_EQ(g.title, "Old game title");
        EXPECT_EQ(g.unitCount, 3);
        EXPECT_EQ(g.units[3].unitNumber, 3);
        EXPECT_EQ(g.campaign, 0);
        EXPECT_EQ(g.m_MapNumber, 7); // the older game's map file was read
        for (int p = 0; p < kPlayers; ++p) // 0 in the body: the game's own 10
            EXPECT_EQ(+(g.player[p].defaultStrength), 10) << v;
        EXPECT_EQ(g.modified, 0);
    }
    // A masks byte of 0 leaves the masks alone; 1 reads them.
    pg2::OldSave s;
    s.masks = true;
    ASSERT_EQ(theGame.LoadGameFile(WriteOld("masks.xsav", s), FALSE), 0);
    EXPECT_EQ(+(theGame.frontsMask[0]), 1u);
    EXPECT_EQ(+(theGame.factionsMask[19]), 40u);
}

TEST_F(Pg2OldBody, DossierScoresMedalsAndBadCoordinates)
{
    pg2::OldSave s;
    s.version = 2;
    s.kind = 1;
    s.campaign = true;
    s.dossier = {{{4, 0, 0, 50}}, {{6, 0, 0, 130}}, {{8, 0, 0, 20}}};
    s.units = pg2::ThreeUnits();
    s.units[1].y = 112;
    s.units[1].x = 7;
    ASSERT_EQ(theGame.LoadGameFile(WriteOld("camp.xcsv", s), FALSE), 0);
    FileGAM& g = theGame;
    EXPECT_EQ(g.dossierCount, 3);
    EXPECT_EQ(g.dossierRecord[0][4] | (g.dossierRecord[0][5] << 8), 50);
    EXPECT_EQ(g.dossierRecord[1][4] | (g.dossierRecord[1][5] << 8), 120);
    EXPECT_EQ(g.dossierRecord[2][4] | (g.dossierRecord[2][5] << 8), 20);
    EXPECT_EQ(+(g.dossierScore), 190);
    EXPECT_EQ(g.dossierRecord[1][0], 6);
    EXPECT_STREQ(g.campaignName, "Oldcamp");
    EXPECT_EQ(+(g.protoChance), 44);

    // The unit at row 112: logged as it was and moved to (1,1).
    EXPECT_EQ(g.units[2].x, 1);
    EXPECT_EQ(g.units[2].y, 1);
    const std::string country = CurrentTexts->GetCountryName(8).GetString();
    EXPECT_NE(LogText().find("U:2 P1-002 Tanks [" + std::string(EqpClassAbbrev[1]) + " - " + country +
                             "] had bad coordinates (112,7) * Deployed:2 Reinforce:0\n\tRelocated on (1,1)"),
              std::string::npos)
        << LogText();
}

TEST_F(Pg2OldBody, OldBodiesCutAtEveryOffsetFail)
{
    for (int v : {1, 9}) {
        pg2::OldSave s;
        s.version = v;
        s.units = pg2::ThreeUnits();
        s.campaign = v == 9;
        s.dossier = {{{1, 0, 0, 10}}};
        const pg2::Bytes whole = pg2::OldSaveBytes(s);
        const CString name = dir / "SAVE/cut.xsav";
        FileGAM g;
        for (size_t cut = kXscnHeaderSize; cut < whole.size(); ++cut) {
            g.version = static_cast<uint16_t>(v);
            CByteReader in(whole.data(), cut, name);
            in.Seek(kXscnHeaderSize);
            ASSERT_FALSE(g.ReadOldSaveBody(in)) << v << " " << cut;
            ASSERT_NE(g.readError.Find(name), -1) << cut;
            ASSERT_NE(g.readError.Find("offset"), -1) << cut;
        }
        g.version = static_cast<uint16_t>(v);
        CByteReader in(whole, name);
        in.Seek(kXscnHeaderSize);
        EXPECT_TRUE(g.ReadOldSaveBody(in)) << v;
    }
}
