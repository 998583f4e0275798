// The prestige a campaign's scenarios give the first player (turn prestige up to each result's
// turn limit, what the enemy's hexes are worth) and the campaign's prestige report.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CampPrestigeReport.h"
#include "campaign/ScnPrestigeTotals.h"
#include "data/CScenFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

using namespace tktest;

namespace {

// Players 1 and 4 on the first side, 2 and 3 on the second; player 3 has no country yet.
std::unique_ptr<CScenFile> MakeScenario()
{
    auto s = std::make_unique<CScenFile>();
    s->UseOwnUnits();
    s->version = 27;
    s->kind = 2;
    s->player[0].country = 3;
    s->player[1].country = 4;
    s->player[1].side = 1;
    s->player[2].side = 1;
    s->player[3].country = 9;
    s->CountPlayers();
    s->baseHexPrestige = 10;
    s->m_Rows = 6;
    s->m_Cols = 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            s->GetCellRC(r, c).terrain = 1;
    return s;
}

void Write(CScenFile& s, const CString& path)
{
    plat::CAtomicFile out;
    ASSERT_TRUE(out.Open(path, "wb"));
    ASSERT_TRUE(s.WriteSections(out));
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(ScnPrestigeTotals, EnemyHexesAreWorthWhatTheirKindGives)
{
    struct Case {
        const char* what;
        int owner, terrain;
        uint16_t victory, hexFlags;
        bool thirdHasCountry;
        int available, noPrestige;
    } const cases[] = {
        {"plain enemy hex", 2, 1, 0, 0, false, 10, 0},
        {"prestige level 3 (stored 2)", 2, 1, 0, 0x0400, false, 30, 0},
        {"own hex", 1, 1, 0x0001, 0, false, 0, 0},
        {"hex of an ally on the first side", 4, 1, 0, 0, false, 0, 0},
        {"victory hex of the first side", 2, 1, 0x0001, 0, false, 20, 0},
        {"victory hex of the second side", 2, 1, 0x0020, 0, false, 20, 0},
        {"port", 2, 12, 0, 0, false, 20, 0},
        {"victory port", 2, 12, 0x0002, 0, false, 40, 0},
        {"airfield alone", 2, 2, 0, 0, false, 10, 0},
        {"victory airfield", 2, 2, 0x0001, 0, false, 30, 0},
        {"victory supply airfield", 2, 2, 0x0201, 0, false, 50, 0},
        {"supply hex of player 2", 2, 1, 0x0200, 0, false, 20, 0},
        {"supply hex of player 1 only", 2, 1, 0x0100, 0, false, 10, 0},
        {"supply of player 3 without country", 2, 1, 0x0400, 0, false, 10, 0},
        {"supply of player 3 with country", 2, 1, 0x0400, 0, true, 20, 0},
        {"supply of player 4 on the first side", 2, 1, 0x0800, 0, false, 10, 0},
        {"no-prestige victory hex", 2, 1, 0x0001, 0x0100, false, 0, 1},
        {"owner naming no player", 5, 1, 0x0001, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto s = MakeScenario();
        if (c.thirdHasCountry)
            s->player[2].country = 7;
        SHex& h = s->GetCellRC(109, 120); // the grid's last cell, beyond the map's size
        h.owner = static_cast<uint8_t>(c.owner);
        h.terrain = static_cast<uint8_t>(c.terrain);
        h.victory = c.victory;
        h.hexFlags = c.hexFlags;
        std::vector<CString> notes;
        ScnPrestigeTotals t;
        t.EvaluateGame(*s, &notes);
        EXPECT_EQ(t.available, c.available) << c.what;
        EXPECT_EQ(t.noPrestige, c.noPrestige) << c.what;
        EXPECT_EQ(notes.size(), c.owner > 4 ? 1u : 0u) << c.what;
    }
}

TEST(ScnPrestigeTotals, TurnPrestigeIsSummedUpToEachResultsTurnLimit)
{
    struct Case {
        int b1, b2, b3;
        uint16_t bv, v, tv, ls;
    } const cases[] = {
        {3, 5, 8, 6, 15, 36, 45},         // turn t gives t + 1
        {0, 0, 0, 0, 0, 0, 1},            // no limits: the loss adds turn 1
        {10, 20, 40, 55, 210, 820, 820},  // the 40th turn is the last counted
        {45, 46, 47, 820, 820, 820, 820}, // limits past the 40 turns
        {3, 2, 8, 6, 6, 39, 48},          // a Victory limit below the Brilliant one: TV counts from it
    };
    for (const Case& c : cases) {
        auto s = MakeScenario();
        for (int t = 0; t < 50; ++t)
            s->player[0].turnPrestige[t] = static_cast<uint16_t>(t + 1);
        s->victoryTurns[1] = static_cast<uint8_t>(c.b1);
        s->victoryTurns[2] = static_cast<uint8_t>(c.b2);
        s->victoryTurns[3] = static_cast<uint8_t>(c.b3);
        ScnPrestigeTotals t;
        t.EvaluateGame(*s);
        EXPECT_EQ(t.turnBV, c.bv) << c.b1 << " " << c.b2 << " " << c.b3;
        EXPECT_EQ(t.turnV, c.v) << c.b1 << " " << c.b2 << " " << c.b3;
        EXPECT_EQ(t.turnTV, c.tv) << c.b1 << " " << c.b2 << " " << c.b3;
        EXPECT_EQ(t.turnLS, c.ls) << c.b1 << " " << c.b2 << " " << c.b3;
    }
    // The sums are 16 bits wide, as the report has always printed them.
    auto s = MakeScenario();
    s->player[0].turnPrestige[0] = s->player[0].turnPrestige[1] = 40000;
    s->victoryTurns[1] = 2;
    ScnPrestigeTotals t;
    t.EvaluateGame(*s);
    EXPECT_EQ(t.turnBV, 14464);
}

TEST_F(CampaignTest, PrestigeOfAScenarioFileAndOfOneThatDoesNotRead)
{
    auto s = MakeScenario();
    s->player[0].turnPrestige[0] = 100;
    s->victoryTurns[1] = 1;
    s->GetCellRC(1, 1).owner = 2;
    s->GetCellRC(1, 1).victory = 0x0001;
    const CString path = dir / "SCENARIO/echo.xscn";
    Write(*s, path);
    ScnPrestigeTotals t;
    ASSERT_TRUE(t.Evaluate(path));
    EXPECT_EQ(t.turnBV, 100);
    EXPECT_EQ(t.available, 20);

    std::vector<CString> notes;
    dir.Write("SCENARIO/cut.xscn", ReadFileBytes(path.GetString()).substr(0, 500));
    EXPECT_FALSE(t.Evaluate(dir / "SCENARIO/cut.xscn", &notes));
    EXPECT_EQ(t.turnBV, 0);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].Find("cut.xscn"), -1) << notes[0].GetString();
    EXPECT_FALSE(t.Evaluate(dir / "SCENARIO/none.xscn", &notes));
    EXPECT_TRUE(ui.boxes.empty()) << "a scenario that does not read shows no box";
}

TEST_F(CampaignTest, PrestigeReportMatchesItsGoldenFile)
{
    WriteCampaign();
    // alpha: a real scenario with turn prestige and enemy hexes; bravo's older .scn does not
    // read here, charlie has no file and delta is a choice: their lines show "?".
    auto s = MakeScenario();
    s->title = "Rhine crossing";
    s->startDay = 7;
    s->startMonth = 3;
    s->startYear = 45;
    for (int t = 0; t < 40; ++t)
        s->player[0].turnPrestige[t] = 50;
    s->victoryTurns[1] = 4;
    s->victoryTurns[2] = 6;
    s->victoryTurns[3] = 9;
    s->GetCellRC(2, 2).owner = 2;
    s->GetCellRC(2, 2).victory = 0x0001;
    s->GetCellRC(2, 3).owner = 2;
    s->GetCellRC(2, 3).terrain = 12;
    s->GetCellRC(3, 3).owner = 2;
    s->GetCellRC(3, 3).hexFlags = 0x0100;
    Write(*s, dir / "SCENARIO/alpha.xscn");
    theCampaign.titleText = "Road to the Rhine";
    theCampaign.scenario[1].capDisabled = 1;
    theCampaign.scenario[2].aiPrestigeCap = 0;
    theCampaign.scenario[1].branch[2].ifNotPlayed = 2;
    theCampaign.scenario[1].branch[2].alternative = 3;

    const std::string report = Replace(CampaignPrestigeReportText(theCampaign), dir.Path().str(), "<GAME>");
    std::ifstream in(TK_CAMPAIGN_GOLDEN "/camp_prestige.txt", std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    if (std::getenv("TK_UPDATE_GOLDEN"))
        std::ofstream(TK_CAMPAIGN_GOLDEN "/camp_prestige.txt", std::ios::binary) << report;
    EXPECT_EQ(report, golden.str());
}

TEST_F(CampaignTest, PrestigeReportIsWrittenWithCrLfOrItsFailureIsNamed)
{
    WriteCampaign();
    // The file question proposes the log folder and the campaign's name.
    ui.pickAnswers.push_back(dir / "logs/out.txt");
    ASSERT_TRUE(RunCampaignPrestigeReport());
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_NE(ui.filePicks[0].path.Find("camp_prestige.txt"), -1) << ui.filePicks[0].path.GetString();
    const std::string text = ReadFileBytes((dir / "logs/out.txt").GetString());
    EXPECT_EQ(text.substr(0, 14), "CAM folder....");
    EXPECT_NE(text.find("Available on Map....: ?\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), dir / "logs/out.txt");

    // Cancelled: nothing written, nothing shown.
    const size_t opened = ui.opened.size();
    EXPECT_FALSE(RunCampaignPrestigeReport());
    EXPECT_EQ(ui.opened.size(), opened);

    // A folder in the way of the file: the failure is named and the report not shown.
    dir.Write("logs/taken.txt/x", "");
    ui.pickAnswers.push_back(dir / "logs/taken.txt");
    EXPECT_FALSE(RunCampaignPrestigeReport());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find("taken.txt"), -1) << ui.boxes.back().text.GetString();
    EXPECT_EQ(ui.opened.size(), opened);
}
