#include "AnalysisFixture.h"

#include "analysis/MapDataReport.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"
#include "tests/support/TestData.h"

#include <algorithm>

using namespace afix;

namespace {

class MapDataReportTest : public AnalysisTest {
protected:
    void SetUp() override
    {
        AnalysisTest::SetUp();
        // The whole text set is copied before the names are overwritten, since it is shared by the
        // program and TearDown has to put it back.
        m_texts = *CurrentTexts;
        std::strcpy(CurrentTexts->countries[1], "Germany");
        std::strcpy(CurrentTexts->countries[2], "France");
        std::strcpy(CurrentTexts->sides[0], "Axis");
        std::strcpy(CurrentTexts->sides[1], "Allies");
        // Gives neighbouring hexes different, non-zero values, so that a swapped row and column
        // would show in the report: row 1, column 2 is worth 22, but row 2, column 1 is worth 31.
        m_prev = InstallHexPrestigeForSide([](int row, int col, int side) { return (row + 1) * 10 + col; });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the base fixture last.
        InstallHexPrestigeForSide(m_prev);
        *CurrentTexts = m_texts;
        AnalysisTest::TearDown();
    }
    static std::string WithoutCR(std::string s)
    {
        // Lets text with CR LF line ends be compared with expected text that has LF alone.
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
        return s;
    }

private:
    FileGUI m_texts;
    HexPrestigeFn m_prev = nullptr;
};

} // namespace

TEST_F(MapDataReportTest, FixtureScenarioGivesTheGoldenReport)
{
    theGame.path = dir / "SCENARIO/test.xscn";
    theGame.title = "Fixture";
    theGame.m_Picture.fileName = dir / "MAP/map07.png";
    theGame.m_PicWidth = 315;
    theGame.m_PicHeight = 350;
    theGame.baseHexPrestige = 5;
    auto own = [](int col, int row, int owner, int flag) -> SHex& {
        SHex& h = Cell(col, row);
        h.owner = static_cast<uint8_t>(owner);
        h.flag = static_cast<uint8_t>(flag);
        return h;
    };
    SHex& city = own(1, 1, 1, 1);
    city.terrain = tCity;
    city.victory = 0x0101;
    city.hexFlags = 0x0001;
    SHex& port = own(2, 1, 2, 2);
    port.terrain = 12;
    port.victory = 0x0010;
    port.hexFlags = kHexRailStation;
    port.fortStrength = 3;
    own(3, 1, 0, 5);                   // a flag without a player
    own(4, 1, 1, 0).hexFlags = 0x0110; // hidden, no prestige, air escape
    SHex& field = own(5, 1, 2, 2);
    field.terrain = 2;
    field.hexFlags = 0x0800 | 0x0200; // ground escape, prestige modifier
    Cell(1, 3).hexFlags = kHexRailStation;
    Cell(3, 3).trigType = 2;
    Cell(4, 3).trigType = 12; // no name for it: "Unknown"
    Cell(0, 5).roadSides = 0x11;
    // The blown bit 0x0200 is set on three kinds of hex in this row: one with a road, a city and a
    // forest.
    Cell(0, 5).hexState = 0x0200;
    Cell(1, 5).terrain = tCity;
    Cell(1, 5).hexState = 0x0200;
    Cell(2, 5).terrain = tForest;
    Cell(2, 5).hexState = 0x0200;
    Cell(6, 6).terrain = 17; // counted, not listed
    // Beyond the 7 x 7 map: terrain not counted, a trigger and a blown hex listed as outside.
    Cell(20, 30).terrain = tForest;
    Cell(8, 2).trigType = 3;
    Cell(7, 9).terrain = tCity;
    Cell(7, 9).hexState = 0x0200;

    // One line before and one after the report frame it: if the report redirected the main log or
    // wrote into it, the final comparison would fail.
    theMainLog.Log("before the report");
    const CString mainLog = theMainLog.GetFileName();
    const CString written = ReportMapData(theGame, theGame.path);
    // The report lies beside the scenario, with the extension replaced by _map_data.txt.
    EXPECT_EQ(written, dir / "SCENARIO/test_map_data.txt");
    EXPECT_EQ(WithoutCR(tktest::ReadFileBytes(written)),
              tktest::ReadDataFile("analysis/fixture_map_data.txt"));
    // The main log neither moved nor got the report's lines.
    EXPECT_EQ(theMainLog.GetFileName(), mainLog);
    theMainLog.Log("after the report");
    EXPECT_EQ(WithoutCR(MainLogText()), "before the report\nafter the report\n");
    // The report is written but not opened for the user.
    EXPECT_TRUE(ui.opened.empty());
}

TEST_F(MapDataReportTest, ProperFlagsAndNothingElse)
{
    theGame.path = dir / "plain.xscn";
    Cell(1, 1).owner = 1;
    // Flag 1 is the country of player 1, the owner, so this hex passes the flag check.
    Cell(1, 1).flag = 1;
    const std::string text = WithoutCR(tktest::ReadFileBytes(ReportMapData(theGame, theGame.path)));
    EXPECT_NE(text.find("\n\n\nAll hexes has proper Player/Flag settings\n"), std::string::npos) << text;
    // Triggers and forts get no section at all when there are none, whereas missing railway
    // stations are stated in words.
    EXPECT_EQ(text.find("* Triggers *"), std::string::npos);
    EXPECT_EQ(text.find("Forts:"), std::string::npos);
    EXPECT_NE(text.find("No RailStations\n"), std::string::npos);
    EXPECT_NE(
        text.find("No hexes have prestige modifier\nAll owned hexes give prestige\n1 hexes give prestige\n"),
        std::string::npos);
}

// A scenario without a file has no folder for its report: nothing is written anywhere (least
// of all in the working folder) and the user is told why.
TEST_F(MapDataReportTest, AScenarioWithoutAFileGetsNoReport)
{
    const CString here = plat::GetCurrentFolder();
    // Makes the temporary folder the working folder, so that a report written to a bare relative
    // name would land where the check below looks for it.
    ASSERT_TRUE(plat::SetCurrentFolder(dir.Path()));
    theGame.path.Empty();
    const CString written = ReportMapData(theGame, theGame.path);
    // Put back before the checks, so that a failing assertion cannot leave later tests in a folder
    // that is about to vanish.
    plat::SetCurrentFolder(here);
    EXPECT_EQ(written, CString());
    EXPECT_FALSE(plat::PathExists(dir / "_map_data.txt"));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "The scenario has no file yet.\nSave it first: the report is written beside it.");
}
