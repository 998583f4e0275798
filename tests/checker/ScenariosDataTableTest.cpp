#include "tests/checker/CheckerFixture.h"
#include "tests/data/ScenarioFixture.h"

#include "checker/ScenariosDataTable.h"
#include "data/FileChoice.h"
#include "data/FileEQP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using checkertest::CheckerTest;

TEST(ScenariosDataTable, PathIsNamedByTheCheckFoldersParent)
{
    EXPECT_EQ(std::string(ScenariosDataTablePath("/games/G/SCENARIO/", "/logs/")),
              "/logs/G_ScenariosDataTable.csv");
    EXPECT_EQ(std::string(ScenariosDataTablePath("C:\\G\\SCENARIO\\", "/logs/")),
              "/logs/G_ScenariosDataTable.csv");
}

namespace {

class ScenariosDataTableTest : public CheckerTest {
protected:
    void SetUp() override
    {
        CheckerTest::SetUp();
        theFileEQP.loaded = 0;
        theFileEQP.path.Empty();
        Put("Nations.txt",
            "Axis\nAllies\nNone\nGermany\nItaly\nRomania\nHungary\nFinland\nSlovakia\nCroatia\n"
            "Bulgaria\nJapan\n");
        // a: a scenario on a picture; b: a tiled one, aggressive; c: a choice; d: damaged; e: read at
        // the scan, gone before the report.
        auto a = std::make_unique<CScenFile>();
        tktest::BuildScenario(*a);
        Write("a.xscn", *a);
        auto b = std::make_unique<CScenFile>();
        tktest::BuildScenario(*b);
        b->title = "Tiled steppe";
        b->m_PictureName[0] = 0;
        b->player[0].country = 2;
        b->player[0].aiStance = 1;
        b->frontsMask[0] = 3;
        b->factionsMask[0] = 4;
        b->startYear = 44;
        b->latitude = 5;
        b->ground = 2;
        b->useAi = 0;
        Write("b.xscn", *b);
        Write("e.xscn", *b);
        FileChoice c;
        SChoice pick;
        pick.inUse = 1;
        c.AddChoice(pick);
        c.AddChoice(pick);
        std::strcpy(c.picture, "crossroads");
        ASSERT_TRUE(c.Save(Scen() + "c.xsch", FALSE));
        Put("SCENARIO/d.xscn", "Halvard 0027-2 cut short");
        checker.SetFolders(Scen(), game + "MAP/", game + "MAP/");
        plat::ForgetFolderListings();
    }
    void Write(const char* file, CGame& g) const { ASSERT_TRUE(g.WriteXscnFile(Scen() + file)); }
    std::string Table()
    {
        FileGUI texts;
        EXPECT_TRUE(LoadScenariosTableTexts(Scen(), &texts));
        return ScenariosDataTableText(checker, texts);
    }

    CamChecker checker;
};

} // namespace

TEST_F(ScenariosDataTableTest, CampaignScanGivesOneLinePerScenarioOnDisk)
{
    WriteCampaign("river.xcam", "", "", "", {{"a"}, {"c", "", "", "", true}, {"ghost"}, {"b"}, {"d"}, {"e"}});
    ASSERT_EQ(checker.ScanCampaigns(Scen() + "river.xcam"), 1);
    ASSERT_TRUE(plat::DeleteFile(Scen() + "e.xscn"));
    plat::ForgetFolderListings();
    EXPECT_EQ(Table(),
              "CamFile; CamTitle; ScenFile ; ScenTitle; CountryID; Country; Front; Faction; Year; Latitude; "
              "GroundCond.; Aiver; Stance; Map\n"
              "river.xcam ; ; a.xscn; Operation Citadel;8; Bulgaria; 17; 0; 1943; 0; 0; 2; Defensive; map17\n"
              "river.xcam ; ; c.xsch; Choice scenario;; 2 Choices; ; ; ; ; ; ; ; crossroads\n"
              "river.xcam ; ; b.xscn; Tiled steppe;2; Italy; 3; 4; 1944; 5; 2; 0; Aggressive; Tiled\n"
              "river.xcam ; ; d.xscn; ;\n"); // unreadable: the leading fields only
    // The country names came from the folder's tables; the equipment file was not loaded.
    EXPECT_FALSE(theFileEQP.loaded);

    const CString out = tmp.Path() + "/logs/game_ScenariosDataTable.csv";
    ASSERT_TRUE(WriteScenariosDataTable(out, "A; B\nC\n"));
    EXPECT_EQ(tmp.Read("logs/game_ScenariosDataTable.csv"), "A; B\r\nC\r\n");
    EXPECT_FALSE(WriteScenariosDataTable(tmp.Path() + "/no/such/folder/t.csv", "A\n"));
}

TEST_F(ScenariosDataTableTest, FolderScanHasNoCampaignColumns)
{
    ASSERT_TRUE(checker.ScanScenarioFolder(Scen() + "*.xscn"));
    ASSERT_TRUE(plat::DeleteFile(Scen() + "e.xscn"));
    plat::ForgetFolderListings();
    EXPECT_EQ(Table(),
              "ScenFile ; ScenTitle; CountryID; Country; Front; Faction; Year; Latitude; GroundCond.; "
              "AiVer; Stance; Map\n"
              "a.xscn; Operation Citadel;8; Bulgaria; 17; 0; 1943; 0; 0; 2; Defensive; map17\n"
              "b.xscn; Tiled steppe;2; Italy; 3; 4; 1944; 5; 2; 0; Aggressive; Tiled\n"
              "d.xscn; ;\n");
}

// The table has a blank before every field, so a spreadsheet takes no quoted one: a title that
// holds the separator keeps its row's columns with the separator written as ','.
TEST_F(ScenariosDataTableTest, ATitleHoldingTheSeparatorKeepsItsRowsColumns)
{
    auto b = std::make_unique<CScenFile>();
    tktest::BuildScenario(*b);
    b->title = "Steppe; the eastern bank";
    b->m_PictureName[0] = 0;
    b->player[0].country = 2;
    Write("b.xscn", *b);
    ASSERT_TRUE(plat::DeleteFile(Scen() + "e.xscn"));
    ASSERT_TRUE(checker.ScanScenarioFolder(Scen() + "*.xscn"));
    plat::ForgetFolderListings();
    const std::string table = Table();
    const size_t at = table.find("\nb.xscn;");
    ASSERT_NE(at, std::string::npos) << table;
    const std::string row = table.substr(at + 1, table.find('\n', at + 1) - at - 1);
    const std::string header = table.substr(0, table.find('\n'));
    EXPECT_EQ(std::count(row.begin(), row.end(), ';'), std::count(header.begin(), header.end(), ';')) << row;
    EXPECT_EQ(row.rfind("b.xscn; Steppe, the eastern bank;2; Italy;", 0), 0u) << row;
}

// The country names come from the text tables of the equipment file the checked folder's parent
// would load, read apart, or from the loaded equipment file when it is that folder's.
TEST_F(ScenariosDataTableTest, CountryNamesFollowTheFoldersEquipmentFile)
{
    tmp.Write("efiles/Nations.txt", "Axis\nAllies\nNone\nElsewhere\n");
    const CString efiles = tmp.Path() + "/efiles/";
    Put("EQUIP.xeqp", "");
    struct Case {
        bool local;
        bool loadedHere;
        const char* efileFolder;
        const char* country1;
    } cases[] = {
        {false, false, "efiles", "Elsewhere"}, // the settings' e-file folder
        {true, false, "efiles", "Germany"},    // the folder's own equipment file
        {true, true, "efiles", "Loaded"},      // the loaded one, when it is the folder's
        {false, false, "none", ""},            // no Nations.txt anywhere
    };
    const WORD options = theSettings.OptionsLow;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country1);
        theSettings.OptionsLow =
            static_cast<WORD>(c.local ? (options | kOptLocalEFile) : (options & ~kOptLocalEFile));
        theSettings.EFileFolder = tmp.Path() + "/" + c.efileFolder + "/";
        theFileEQP.loaded = c.loadedHere ? 1 : 0;
        theFileEQP.path = c.loadedHere ? game + "EQUIP.xeqp" : CString();
        std::strcpy(theFileEQP.texts.countries[1], "Loaded");
        FileGUI texts;
        EXPECT_EQ(LoadScenariosTableTexts(Scen(), &texts) != FALSE, *c.country1 != 0);
        if (*c.country1) {
            EXPECT_EQ(std::string(texts.GetCountryName(1)), c.country1);
        }
    }
    theFileEQP.loaded = 0;
    theFileEQP.path.Empty();
    theFileEQP.texts.SetDefaults();
}

// The start year is stored as a signed offset from the base year, as the scenario view reads it:
// a scenario of 1805 (offset -95) is a scenario of 1805 in the table too.
TEST_F(ScenariosDataTableTest, AYearBeforeTheBaseYearIsThatYear)
{
    theSettings.BaseYear = 1900;
    auto n = std::make_unique<CScenFile>();
    tktest::BuildScenario(*n);
    n->title = "Austerlitz";
    n->startYear = static_cast<uint16_t>(-95);
    Write("n.xscn", *n);
    plat::ForgetFolderListings();
    ASSERT_TRUE(checker.ScanScenarioFolder(Scen() + "n.xscn"));
    const std::string table = Table();
    EXPECT_NE(table.find("n.xscn; Austerlitz;8; Bulgaria; 17; 0; 1805;"), std::string::npos) << table;
}
