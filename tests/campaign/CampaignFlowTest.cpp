// The campaign's slot list and flow report over a fixture campaign: scenarios of both formats,
// a choice slot leading to 4, 7 and 9, a missing scenario, a month outside the year; the report
// in its three formats, escaped in HTML; the hiding of a campaign's scenarios.
#include "CampaignFixture.h"

#include "campaign/CShowCamData.h"
#include "campaign/CampaignFlow.h"
#include "data/FileChoice.h"

namespace {

std::string Bytes(std::initializer_list<std::pair<size_t, std::string>> parts, size_t size)
{
    std::string b(size, '\0');
    for (const auto& [at, s] : parts)
        b.replace(at, s.size(), s);
    return b;
}

std::string Date(int day, int month, int year)
{
    std::string s(6, '\0');
    const int v[3] = {day, month, year};
    for (int i = 0; i < 3; ++i) {
        s[2 * i] = static_cast<char>(v[i] & 0xFF);
        s[2 * i + 1] = static_cast<char>((v[i] >> 8) & 0xFF);
    }
    return s;
}

class CampaignFlow : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        // alpha.xscn on map 17 (its title from alpha.txt), bravo.scn whose map file gives the
        // number 17 too, delta.xscn dated in month 13, a choice file on riverA.
        dir.Write("SCENARIO/alpha.xscn", Bytes({{67, "17"}, {819, Date(6, 6, 44)}}, 900));
        dir.Write("SCENARIO/alpha.txt", "Alpha <b>& co\n");
        dir.Write("SCENARIO/bravo.scn", Bytes({{8, Date(1, 12, 43)}, {11210, "bravomap"}}, 11300));
        dir.Write("SCENARIO/bravo.txt", "Bravo\n");
        dir.Write("SCENARIO/bravomap.map", std::string("\x11\x00", 2));
        dir.Write("SCENARIO/delta.xscn", Bytes({{67, "nomap"}, {819, Date(2, 13, 45)}}, 900));
        dir.Write("MAP/17.png", "png");
        dir.Write("MAP/riverA.png", "png");
        FileChoice choice;
        std::strcpy(choice.picture, "riverA");
        for (int target : {4, 7, 9}) {
            SChoice c;
            c.inUse = 1;
            c.slot = static_cast<uint16_t>(target);
            std::strcpy(c.title, "way");
            choice.AddChoice(c);
        }
        choice.UpdateCount();
        EXPECT_TRUE(choice.Save(dir / "SCENARIO/pick.xsch", FALSE));

        FileCAM& c = theCampaign;
        c.path = dir / "SCENARIO/flow.xcam";
        c.loaded = 1;
        c.scenarioCount = 5;
        const char* names[5] = {"alpha", "bravo", "pick", "ghost", "delta"};
        const uint16_t links[5][4] = {
            {1, 2, 2, 255}, {2, 3, 254, 255}, {}, {254, 254, 254, 255}, {254, 254, 254, 255}};
        for (int i = 0; i < 5; ++i) {
            std::strcpy(c.scenario[i].name, names[i]);
            std::snprintf(c.scenario[i].text, sizeof c.scenario[i].text, "%si", names[i]);
            for (int k = 0; k < 4; ++k)
                c.scenario[i].branch[k].next = links[i][k];
        }
        c.scenario[2].options = kCamOptChoice;
        BuildCampaignScenarioList(&c, nullptr, &rows);
    }
    std::vector<SCampListRow> rows;
};

} // namespace

TEST_F(CampaignFlow, SlotListReadsEachScenarioAndNothingCarriesOver)
{
    ASSERT_EQ(CampaignScenarioList.size(), 5u);
    const camScnInfo& a = CampaignScenarioList[0];
    EXPECT_EQ(a.file, "alpha.xscn");
    EXPECT_EQ(a.text, "alphai.txt");
    EXPECT_EQ(a.title, "Alpha <b>& co");
    EXPECT_EQ(a.date, "Jun  6, 1944");
    EXPECT_EQ(a.map, "17");
    EXPECT_EQ(a.picture, dir.Path() + "/MAP/17.png");
    const camScnInfo& b = CampaignScenarioList[1];
    EXPECT_EQ(b.file, "bravo.scn");
    EXPECT_EQ(b.date, "Dec  1, 1943");
    EXPECT_EQ(b.map, "bravomap");
    EXPECT_EQ(b.picture, dir.Path() + "/MAP/17.png");
    const camScnInfo& ch = CampaignScenarioList[2];
    EXPECT_TRUE(ch.isChoice);
    EXPECT_EQ(ch.file, "pick.xsch");
    EXPECT_EQ(ch.title, "3 Choices  ");
    EXPECT_EQ(ch.date, "Goto: #4, #7, #9, ");
    EXPECT_EQ(ch.text, "01 : ... goto #004\r\n02 : ... goto #007\r\n03 : ... goto #009\r\n");
    EXPECT_EQ(ch.map, "riverA.png");
    // A missing scenario after a complete one: its own record, nothing of alpha's or bravo's.
    const camScnInfo& g = CampaignScenarioList[3];
    EXPECT_EQ(g.title, "Scenario not found");
    EXPECT_EQ(g.file, dir.Path() + "/SCENARIO/ghost.scn");
    EXPECT_TRUE(g.date.IsEmpty());
    EXPECT_TRUE(g.picture.IsEmpty());
    EXPECT_EQ(g.nextBV, 254);
    const camScnInfo& d = CampaignScenarioList[4];
    EXPECT_EQ(d.date, "???  2, 1945");
    EXPECT_EQ(d.picture, "");
    // The dialog's rows.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].cells[5], "Win");
    EXPECT_EQ(rows[1].cells[6], "Ls");
    EXPECT_EQ(rows[2].cells[1], "pick.xsch");
    EXPECT_TRUE(rows[2].cells[2].IsEmpty());
    EXPECT_EQ(OutcomeText(17), "17");

    // The choice file not there: its fixed title; a .scn whose map file is missing.
    dir.Write("SCENARIO/bravomap.map", "");
    std::remove((dir / "SCENARIO/pick.xsch").GetString());
    BuildCampaignScenarioList(&theCampaign, nullptr, nullptr);
    EXPECT_EQ(CampaignScenarioList[2].title, "Choice scenario");
    EXPECT_EQ(CampaignScenarioList[1].map, "Mapfile not found");
    EXPECT_FALSE(CampaignScenarioList[1].hasPicture);
}

TEST_F(CampaignFlow, ReportInItsThreeFormats)
{
    const std::string csv = CampaignFlowReportText(EFlowReportKind::Csv, "Road east", &theCampaign);
    EXPECT_EQ(csv, "Campaign: flow * Road east\r\n"
                   "#;File;Scenario;Date;BV;V;TV;L;Map\r\n"
                   " 0;alpha.xscn;Alpha <b>& co;Jun  6, 1944;1;2;2;Ls;17.png\r\n"
                   " 1;bravo.scn;Bravo;Dec  1, 1943;2;3;Win;Ls;17.png\r\n"
                   " 2 pick.xsch            3 Choices  Goto: #4, #7, #9, " +
                       std::string(52, ' ') +
                       "  riverA.png\r\n"
                       " 3;" +
                       std::string((dir / "SCENARIO/ghost.scn").GetString()) +
                       ";Scenario not found;;Win;Win;Win;Ls;\r\n"
                       " 4;delta.xscn;Title not found!;???  2, 1945;Win;Win;Win;Ls;\r\n"
                       "\r\nSummary of maps needed:\r\n"
                       "17.png                used 2   times\r\n"
                       "riverA.png            used 1   times\r\n"
                       "                      used 2   times\r\n");
    const std::string text = CampaignFlowReportText(EFlowReportKind::Text, "Road east", &theCampaign);
    // Columns of 2, 20, 50 and 12 characters, the links right-aligned in 3, 3, 3 and 4.
    const std::string head = "Campaign: flow * Road east\r\n"
                             " # File                 Scenario" +
                             std::string(43, ' ') + "Date        " + "   BV   V  TV    L  Map\r\n";
    const std::string row0 = " 0 alpha.xscn           Alpha <b>& co" + std::string(38, ' ') + "Jun  6, 1944" +
                             "    1   2   2   Ls  17.png\r\n";
    EXPECT_EQ(text.substr(0, head.size() + row0.size()), head + row0);
    const std::string html =
        CampaignFlowReportText(EFlowReportKind::Html, "Road <east> & west", &theCampaign);
    EXPECT_NE(html.find("<H3 align= CENTER>Campaign: flow * Road &lt;east&gt; &amp; west</H3>\r\n"),
              std::string::npos);
    EXPECT_NE(html.find(" <td height=\"31\">Alpha &lt;b&gt;&amp; co</td>"), std::string::npos);
    EXPECT_EQ(html.find("<b>&"), std::string::npos);
    EXPECT_NE(html.find(" <td height=\"31\" colspan=\"6\">3 Choices   Goto: #4, #7, #9, </td>"),
              std::string::npos);
    EXPECT_NE(html.find(" <td height=\"31\" align=center>Win</td>"), std::string::npos);
    EXPECT_NE(html.find("width=\"99%\""), std::string::npos);
    EXPECT_NE(html.find("17.png               (2 times)<br>"), std::string::npos);
    // The kind goes by the extension, ".htm" being text.
    EXPECT_EQ(FlowReportKindOf("a/flow.htm"), EFlowReportKind::Text);
    EXPECT_EQ(FlowReportKindOf("a/flow.HTML"), EFlowReportKind::Html);
    EXPECT_EQ(FlowReportKindOf("a/flow.Csv"), EFlowReportKind::Csv);

    // Through the file question, written and handed to the desktop.
    ui.pickAnswers.push_back(dir / "logs/flow.htm");
    ASSERT_TRUE(ReportCurrentCampaignFlow());
    EXPECT_EQ(tktest::ReadFileBytes((dir / "logs/flow.htm").GetString()),
              CampaignFlowReportText(EFlowReportKind::Text, theCampaign.titleText, &theCampaign));
    ASSERT_EQ(ui.opened.size(), 1u);
}

TEST_F(CampaignFlow, AnEmptyCampaignHasAHeadAndNoRows)
{
    theCampaign.scenarioCount = 0;
    BuildCampaignScenarioList(&theCampaign, nullptr, nullptr);
    EXPECT_TRUE(CampaignScenarioList.empty());
    EXPECT_EQ(CampaignFlowReportText(EFlowReportKind::Csv, "", &theCampaign),
              "Campaign: flow * \r\n#;File;Scenario;Date;BV;V;TV;L;Map\r\n\r\nSummary of maps needed:\r\n");
}

TEST_F(CampaignFlow, HidingSetsOnlyTheHiddenByteOnce)
{
    const std::string alpha = dir.Read("SCENARIO/alpha.xscn");
    const std::string bravo = dir.Read("SCENARIO/bravo.scn");
    EXPECT_EQ(HideCampaignScenarios(&theCampaign), 3);
    std::string a = alpha, b = bravo;
    a[15] = 1;
    b[1] = 1;
    EXPECT_EQ(dir.Read("SCENARIO/alpha.xscn"), a);
    EXPECT_EQ(dir.Read("SCENARIO/bravo.scn"), b);
    // The missing one was reported and skipped.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[0].text.Find("ghost.scn\nIs it loaded into the Tesselkit ?"), -1);
    // The count is of the files hidden now: not the choice slot, not the missing file.
    EXPECT_EQ(ui.boxes[1].text, "Done, 3 scenarios changed\nAll 3 scenarios are now hidden on game\n");
    EXPECT_EQ(HideCampaignScenarios(&theCampaign), 0);
    EXPECT_EQ(ui.boxes.back().text, "Done, 0 scenarios changed\nAll 3 scenarios are now hidden on game\n");
}

// A slot named "sub\x" names no file of the campaign's folder: "x.xscn" there is left alone.
TEST_F(CampaignFlow, HidingNeverReachesAFileTheCampaignDoesNotName)
{
    std::string x(900, '\0');
    dir.Write("SCENARIO/x.xscn", x);
    theCampaign.scenarioCount = 1;
    std::memset(theCampaign.scenario[0].name, 0, sizeof theCampaign.scenario[0].name);
    std::strcpy(theCampaign.scenario[0].name, "sub\\x");
    theCampaign.scenario[0].options &= ~kCamOptChoice;
    EXPECT_EQ(HideCampaignScenarios(&theCampaign), 0);
    EXPECT_EQ(dir.Read("SCENARIO/x.xscn"), x);
}

// The details dialog hides the scenarios of the slots it shows (an unsaved slot change
// included), not those of the campaign file on disk.
TEST_F(CampaignFlow, HidingFromTheDetailsDialogUsesTheCampaignShown)
{
    const std::string bravo = dir.Read("SCENARIO/bravo.scn");
    ASSERT_TRUE(theCampaign.Save(dir / "SCENARIO/road.xcam", TRUE));
    theCampaign.scenarioCount = 1; // only alpha's slot is left, not yet saved
    CShowCamData d;
    d.campaign = &theCampaign;
    d.campaignFolder = dir / "SCENARIO/";
    d.campaignFile = "road.xcam";
    d.OnHideAllScenarios();
    EXPECT_EQ(dir.Read("SCENARIO/alpha.xscn")[15], 1);
    EXPECT_EQ(dir.Read("SCENARIO/bravo.scn"), bravo);
}

// A scenario title holding the CSV's own separator keeps its row at nine fields: the field is
// quoted (or the separator kept out of it), so the columns after it stay in place.
TEST_F(CampaignFlow, ACsvRowKeepsItsColumnsWhenATitleHoldsASemicolon)
{
    dir.Write("SCENARIO/alpha.txt", "Kursk; the southern pincer\n");
    BuildCampaignScenarioList(&theCampaign, nullptr, &rows);
    const std::string csv = CampaignFlowReportText(EFlowReportKind::Csv, "T", &theCampaign);
    const size_t at = csv.find("\r\n 0;");
    ASSERT_NE(at, std::string::npos) << csv;
    const std::string row = csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
    int fields = 1;
    bool quoted = false;
    for (char c : row) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            ++fields;
    }
    EXPECT_EQ(fields, 9) << row;
    EXPECT_NE(row.find(";\"Kursk; the southern pincer\";"), std::string::npos) << row;
}

// A scenario played by two slots is one file: hidden once and counted once among the files now
// hidden.
TEST_F(CampaignFlow, AScenarioOfTwoSlotsIsCountedOnceWhenHidden)
{
    int alphaSlot = -1;
    for (int i = 0; i < theCampaign.EntryCount(); ++i)
        if (std::string(theCampaign.scenario[i].name).rfind("alpha", 0) == 0)
            alphaSlot = i;
    ASSERT_GE(alphaSlot, 0);
    const int n = theCampaign.EntryCount();
    theCampaign.scenario[n] = theCampaign.scenario[alphaSlot];
    theCampaign.scenarioCount = static_cast<uint16_t>(n + 1);
    EXPECT_EQ(HideCampaignScenarios(&theCampaign), 3);
    EXPECT_EQ(ui.boxes.back().text, "Done, 3 scenarios changed\nAll 3 scenarios are now hidden on game\n");
}
