// The scenario editor's rule switches, defaults files, feature list, victory conditions and the
// summary view's file commands, on the current game without windows: what each writes into the
// game, what it refuses, and what it leaves alone.
#include "app/EditorLinks.h"
#include "tests/scenario/SideFilesFixture.h"

#include "data/CUnit.h"
#include "data/FileEQP.h"
#include "data/SNacInfo.h"
#include "map/CTileFileSet.h"
#include "map/MapPicture.h"
#include "scenario/CDlgScenOptions.h"
#include "scenario/CDlgVictoryConditionsEx.h"
#include "scenario/CScenViewData.h"
#include "scenario/ScenFeatureList.h"
#include "scenario/ScenTemplate.h"
#include "scenario/ScenViewCommands.h"

#include <cstring>
#include <functional>

namespace {

void Put16(std::vector<uint8_t>& b, size_t o, unsigned v)
{
    b[o] = static_cast<uint8_t>(v);
    b[o + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t o, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[o + i] = static_cast<uint8_t>(v >> (8 * i));
}

int g_lastRow = -1, g_lastCol = -1, g_askRow = 0, g_askCol = 0;
BOOL FakeAskMapSize(int& lastRow, int& lastCol)
{
    g_askRow = lastRow;
    g_askCol = lastCol;
    if (g_lastRow < 0)
        return FALSE;
    lastRow = g_lastRow;
    lastCol = g_lastCol;
    return TRUE;
}

DlgScnTemplateOptions g_opt;
BOOL g_optOk = TRUE;
BOOL FakeTemplateAsk(DlgScnTemplateOptions& opt, const CString&)
{
    opt = g_opt;
    return g_optOk;
}

} // namespace

class ScenOptions : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        m_game = theSettings.GameFolder;
        theSettings.GameFolder = dir.Path() + "/";
        SetUp_Game();
    }
    void SetUp_Game()
    {
        FileGAM& g = theGame;
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.version = 27;
        g.loaded = 1;
        g.player[0].country = 3;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.startMonth = 5;
        g.startDay = 2;
        g.CountPlayers();
        g.path = ScenarioFile("alpha.xscn");
        std::strcpy(g.m_PictureName, "pic");
        std::strcpy(g.introName, "intro");
        g.FileZrv::SetModified(0);
    }
    void TearDown() override
    {
        theSettings.GameFolder = m_game;
        InstallAskMapSize(nullptr);
        InstallScnTemplateAsk(nullptr);
        SideFilesTest::TearDown();
    }
    CString m_game;
};

// ---- .xdef ----

TEST_F(ScenOptions, TemplateExportIsTheHandBuiltFile)
{
    FileGAM& g = theGame;
    g.hidden = 1;
    std::strcpy(g.m_OverlayName, "ovl");
    std::strcpy(g.introName, "intro");
    std::strcpy(g.music1, "m1.mp3");
    std::strcpy(g.music2, "m2.wav");
    g.startDay = 9;
    g.startMonth = 11;
    g.startYear = 44;
    g.currentTurn = 77; // not part of the file
    g.turnsPerDay = 2;
    g.ground = 1;
    g.carried739[0] = 0xEE; // not part of the file
    g.planeMoveBonus = 15;
    g.lastTriggerTurn = 8;
    g.lastTriggerTurn2 = 8;
    g.carried750[1] = 0x51;
    g.protoTimeFrame = 6;
    g.frontsMask[0] = 0x01020304;
    g.factionsMask[19] = 0xA0B0C0D0;
    g.options1 = 0x0241;
    g.options2 = 0x7777; // not part of the file
    g.options3 = 0x40800001;
    g.options4 = 0x2;
    g.victoryFlags = 0x5E;
    g.victoryTurns[2] = 12;
    g.victoryHexes[1][3] = 4;
    g.retreatUnits[0] = 3;
    g.msuUnits[1] = 2;
    g.killUnits[0] = 9;
    g.carried952[3] = 0x11223344;
    g.dword1018 = 0x55667788;
    g.useAi = 3;
    g.word1026 = 0x1234;
    g.word1028 = 0x9999; // not part of the file
    g.player[3].side = 1;
    g.player[3].carried6[0] = 6;
    g.player[3].carried6[1] = 0x77; // block byte 7: not part of the file
    g.player[3].aiPlayer = 1;
    g.player[3].carried10[1] = 0x0B;
    g.player[3].transports[3] = 5;
    g.player[3].prestige = 999; // not part of the file
    g.player[3].unitsToBuy = 40;
    g.player[3].defaultExperience = 200;
    g.player[3].defaultStrength = 12;
    g.player[3].turnPrestige[49] = 0x4321;

    std::vector<uint8_t> want(823, 0);
    want[0] = 1;
    std::memcpy(&want[1], "pic", 3);
    std::memcpy(&want[21], "ovl", 3);
    std::memcpy(&want[41], "intro", 5);
    std::memcpy(&want[61], "m1.mp3", 6);
    std::memcpy(&want[81], "m2.wav", 6);
    Put16(want, 101, 9);
    Put16(want, 103, 11);
    Put16(want, 105, 44);
    want[107] = 2;
    want[112] = 1;
    want[113] = 15;
    want[117] = want[118] = 8;
    want[120] = 0x51;
    want[124] = 6;
    Put32(want, 125, 0x01020304);
    Put32(want, 205 + 76, 0xA0B0C0D0);
    Put16(want, 285, 0x0241);
    Put32(want, 287, 0x40800001);
    Put32(want, 291, 0x2);
    Put32(want, 295, 0x5E);
    want[301] = 12;
    want[307 + 3] = 4;
    want[311] = 3;
    want[314] = 2;
    want[315] = 9;
    Put32(want, 317 + 12, 0x11223344);
    Put32(want, 333, 0x55667788);
    want[337] = 3;
    Put16(want, 341, 0x1234);
    // Player 4 and, for every player, the countries of the fixture.
    for (int n = 0; n < 4; ++n)
        want[343 + 120 * n] = g.player[n].country, want[343 + 120 * n + 5] = g.player[n].side,
                         Put16(want, 343 + 120 * n + 18, g.player[n].defaultStrength);
    const size_t p4 = 343 + 360;
    want[p4 + 6] = 6;
    want[p4 + 7] = 1;
    want[p4 + 9] = 0x0B;
    want[p4 + 13] = 5;
    Put16(want, p4 + 14, 40);
    Put16(want, p4 + 16, 200);
    Put16(want, p4 + 18, 12);
    Put16(want, p4 + 20 + 98, 0x4321);

    CByteWriter out;
    WriteScenTemplate(g, out);
    ASSERT_EQ(out.Size(), 823u);
    EXPECT_EQ(out.Data(), want);

    // Through the command: the file chosen gets the same bytes and the user is told.
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    ui.pickAnswers.push_back(ScenarioFile("alpha.xdef"));
    ASSERT_TRUE(ScenOnExportTemplate(v));
    const std::string file = ReadScenarioFile("alpha.xdef");
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), want);
    EXPECT_EQ(ui.filePicks.at(0).title, "Select XDEF file");
    EXPECT_NE(BoxTexts().back().find("successfully created!"), std::string::npos);
}

TEST_F(ScenOptions, TemplateImportTakesTheAlwaysFieldsAndTheChosenGroups)
{
    // A file whose every byte is 0x02, but with valid day, month, sides and stances.
    std::vector<uint8_t> file(823, 0x02);
    Put16(file, 101, 3);
    Put16(file, 103, 4);
    for (int n = 0; n < 4; ++n)
        file[343 + 120 * n + 5] = 1, file[343 + 120 * n + 8] = 1;

    struct Case {
        const char* what;
        DlgScnTemplateOptions opt;
        std::function<bool(const FileGAM&)> taken;     // the group was taken
        std::function<bool(const FileGAM&)> untouched; // the group kept the game's values
    };
    auto base = [] {
        DlgScnTemplateOptions o{0, 0, 0, 0, 0, 0};
        return o;
    };
    auto with = [&](int DlgScnTemplateOptions::*m) {
        auto o = base();
        o.*m = 1;
        return o;
    };
    const std::vector<Case> cases = {
        {"music", with(&DlgScnTemplateOptions::music), [](const FileGAM& g) { return g.music1[0] == 2; },
         [](const FileGAM& g) { return g.music1[0] == 0; }},
        {"date", with(&DlgScnTemplateOptions::date), [](const FileGAM& g) { return g.startMonth == 4; },
         [](const FileGAM& g) { return g.startMonth == 5; }},
        {"countries", with(&DlgScnTemplateOptions::countries),
         [](const FileGAM& g) { return g.player[0].country == 2 && g.player[2].country == 0; },
         [](const FileGAM& g) { return g.player[0].country == 3; }},
        {"four players", with(&DlgScnTemplateOptions::fourPlayers),
         [](const FileGAM& g) { return g.player[3].aiStance == 1; },
         [](const FileGAM& g) { return g.player[3].aiStance == 0; }},
        {"victory", with(&DlgScnTemplateOptions::victory),
         [](const FileGAM& g) { return g.victoryFlags == 0x02020202u; },
         [](const FileGAM& g) { return g.victoryFlags == 0; }},
        {"turn prestige", with(&DlgScnTemplateOptions::turnPrestige),
         [](const FileGAM& g) { return g.player[1].turnPrestige[0] == 0x0202; },
         [](const FileGAM& g) { return g.player[1].turnPrestige[0] == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theGame.Reset();
        SetUp_Game();
        CString error;
        ASSERT_TRUE(ReadScenTemplate(theGame, file, c.opt, "t.xdef", error)) << error.GetString();
        EXPECT_TRUE(c.taken(theGame));
        // The fields always taken.
        EXPECT_EQ(theGame.options1, 0x0202);
        EXPECT_EQ(theGame.options3, 0x02020202u);
        EXPECT_EQ(theGame.frontsMask[7], 0x02020202u);
        EXPECT_EQ(theGame.useAi, 2);
        EXPECT_EQ(theGame.player[1].side, 1);
        EXPECT_EQ(theGame.player[0].transports[2], 2);
        // Never taken: the scenario's own names and what the file does not hold.
        EXPECT_EQ(theGame.m_PictureName[0], 'p');
        EXPECT_EQ(theGame.introName[0], 'i');
        EXPECT_EQ(theGame.currentTurn, 0);
        // Every other group kept the game's values.
        for (const Case& other : cases)
            if (&other != &c)
                EXPECT_TRUE(other.untouched(theGame)) << other.what;
    }
}

TEST_F(ScenOptions, TemplateOfAnotherSizeOrWithBadValuesIsRefusedAndChangesNothing)
{
    InstallScnTemplateAsk(&FakeTemplateAsk);
    g_opt = DlgScnTemplateOptions{};
    g_optOk = TRUE;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    std::vector<uint8_t> good(823, 0);
    Put16(good, 101, 1);
    Put16(good, 103, 1);
    std::vector<uint8_t> badMonth = good;
    Put16(badMonth, 103, 13);
    std::vector<uint8_t> badSide = good;
    badSide[343 + 5] = 7;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"822", std::string(822, '\0')},
        {"824", std::string(824, '\0')},
        {"month 13", std::string(badMonth.begin(), badMonth.end())},
        {"side 7", std::string(badSide.begin(), badSide.end())},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        WriteScenarioFile("t.xdef", bytes);
        ui.pickAnswers.push_back(ScenarioFile("t.xdef"));
        ui.boxes.clear();
        const uint16_t before = theGame.options1 = 0x0041;
        EXPECT_FALSE(ScenOnImportTemplate(v));
        EXPECT_EQ(theGame.options1, before);
        EXPECT_EQ(theGame.player[1].side, 1);
        EXPECT_FALSE(theGame.modified);
        ASSERT_EQ(ui.boxes.size(), 1u);
    }
    // The good file goes in and marks the game; Cancel in the option dialog changes nothing.
    WriteScenarioFile("t.xdef", std::string(good.begin(), good.end()));
    g_optOk = FALSE;
    ui.pickAnswers.push_back(ScenarioFile("t.xdef"));
    EXPECT_FALSE(ScenOnImportTemplate(v));
    EXPECT_FALSE(theGame.modified);
    g_optOk = TRUE;
    ui.pickAnswers.push_back(ScenarioFile("t.xdef"));
    EXPECT_TRUE(ScenOnImportTemplate(v));
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(theGame.options1, 0);
}

// ---- scenario options ----

TEST_F(ScenOptions, OptionsOkWithoutChangeKeepsTheFlagAndTheList)
{
    theGame.options1 = 0x0041;
    theGame.options3 = (1u << 27) | (1u << 23) | (1u << 30);
    theGame.options4 = 0x2;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    const std::vector<CString> before = v.features;
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(ScenOnScenarioOptions(v, [](CDlgScenOptions& d) {
        d.OnInitDialog();
        return TRUE;
    }));
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(v.features, before);

    // A box ticked: only its bit changes, bits 23 and 30 of word B keep their values.
    EXPECT_TRUE(ScenOnScenarioOptions(v, [](CDlgScenOptions& d) {
        d.Member(2250) = 1;
        return TRUE;
    }));
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(theGame.options3, (1u << 27) | (1u << 23) | (1u << 30) | (1u << 2));
    EXPECT_EQ(theGame.options1, 0x0041);
    EXPECT_EQ(theGame.options4, 0x2u);
    EXPECT_NE(v.features, before);
}

TEST_F(ScenOptions, Pg2ModeOpensWithTheExtendedRulesOffAndDisabled)
{
    theGame.options3 = 1u | (1u << 1) | (1u << 27) | (1u << 23) | (1u << 30);
    theGame.options4 = 0x3;
    CDlgScenOptions d;
    d.LoadFromGame(theGame);
    d.OnInitDialog();
    for (int id : kExtendedRuleIds) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(d.IsEnabled(id));
        EXPECT_EQ(d.Member(id), id == IDC_SO_SUBS_DLOF ? 1 : 0);
    }
    EXPECT_TRUE(d.IsEnabled(IDC_SO_SET_PG2));
    d.StoreToGame(theGame);
    EXPECT_EQ(theGame.options3, 1u | (1u << 23) | (1u << 30));
    EXPECT_EQ(theGame.options4, 0x2u);

    // Unticking PG2 enables all 24, the subs box too; a click on the naval box restores the link.
    d.Member(IDC_SO_SET_PG2) = 0;
    d.OnSetModePg2();
    for (int id : kExtendedRuleIds)
        EXPECT_TRUE(d.IsEnabled(id));
    d.OnExtendedNaval();
    EXPECT_FALSE(d.IsEnabled(IDC_SO_SUBS_DLOF));
}

// ---- feature list ----

TEST_F(ScenOptions, FeatureListFollowsTheRuleWords)
{
    struct Case {
        uint16_t a;
        uint32_t b, c, victory;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {0x0001, 0, 0, 0, {"Can set default experience for new units", "*** HV Mode *** (f27)"}},
        {0x0200,
         1 | (1u << 27) | (1u << 28),
         0x3,
         0x6,
         {"Can set VH for specific victories", "Pg2 Mode ...... (f27)"}},
        {0,
         (1u << 27),
         0x2,
         0,
         {"*** HV Mode *** (f27)", "Extended naval rules", "Exclude subs to need DLOF"}},
        {0, (1u << 28), 0x2, 0, {"*** HV Mode *** (f27)", "Purchase Cap"}},
        {0,
         (1u << 25) | (1u << 24) | 2,
         0x1,
         0x2,
         {"*** HV Mode *** (f27)", "Can blow", "Can define #VH to control", "Ports won't behave as SH",
          "Ports don't allow deploying naval units", "Airborne units can misdrop"}},
    };
    for (const Case& c : cases) {
        theGame.options1 = c.a;
        theGame.options3 = c.b;
        theGame.options4 = c.c;
        theGame.victoryFlags = c.victory;
        std::vector<std::string> got;
        for (const CString& l : ScenarioFeatureLines(theGame))
            got.emplace_back(l.GetString());
        EXPECT_EQ(got, c.lines);
    }
    CScenViewData v(theGame);
    v.FillFeatureList();
    EXPECT_TRUE(v.features.empty()) << "a view not filled lists nothing";
    EXPECT_NE(ScenViewToolTip(1170, 1).Find("can buy"), -1);
    EXPECT_EQ(ScenViewToolTip(1170, 0).Find("can buy"), -1);
}

// ---- victory conditions ----

TEST_F(ScenOptions, VictoryRetreatSideAndKillSwitch)
{
    theGame.retreatUnits[0] = 5;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    // Only the side changes: the count moves to it.
    EXPECT_TRUE(ScenOnVictoryConditions(v, [](CDlgVictoryConditionsEx& d) {
        EXPECT_EQ(d.retreatSide, 0);
        EXPECT_EQ(d.retreatCount, 5);
        d.retreatSide = 1;
        return TRUE;
    }));
    EXPECT_EQ(theGame.retreatUnits[0], 0);
    EXPECT_EQ(theGame.retreatUnits[1], 5);
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(theGame.victoryFlags, 0u);

    theGame.FileZrv::SetModified(0);
    EXPECT_TRUE(ScenOnVictoryConditions(v, [](CDlgVictoryConditionsEx& d) {
        d.kill = 1;
        d.OnKill();
        EXPECT_TRUE(d.IsEnabled(IDC_VC_KILL0));
        return TRUE;
    }));
    EXPECT_EQ(theGame.victoryFlags, 0x10u);
    EXPECT_EQ(theGame.retreatUnits[1], 5);
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(std::find(v.features.begin(), v.features.end(), CString("*** HV Mode *** (f27)")),
              v.features.end());

    // Cancel changes nothing.
    theGame.FileZrv::SetModified(0);
    EXPECT_FALSE(ScenOnVictoryConditions(v, [](CDlgVictoryConditionsEx& d) {
        d.kill = 0;
        return FALSE;
    }));
    EXPECT_EQ(theGame.victoryFlags, 0x10u);
    EXPECT_FALSE(theGame.modified);
}

TEST_F(ScenOptions, VictorySummariesSkipUnownedHexesAndTheNeutralSide)
{
    FileGAM& g = theGame;
    g.player[3].country = 9;
    g.player[3].side = 2; // the neutral fourth player
    g.GetCellRC(0, 0) = SHex{};
    auto vh = [&](int r, int c, uint16_t flags, uint8_t owner) {
        SHex& h = g.GetCellRC(r, c);
        h.victory = flags;
        h.owner = owner;
    };
    vh(0, 0, 0x1, 1);      // side 0's VH held by player 1 (side 0)
    vh(5, 7, 0x10, 2);     // side 1's VH held by player 2 (side 1)
    vh(9, 9, 0x11, 4);     // both, held by the neutral player: counted, held by nobody
    vh(3, 3, 0x1, 0);      // unowned: not counted at all
    vh(109, 120, 0x10, 1); // the grid's last cell, outside any map size
    vh(4, 4, 0x2, 1);      // another kind of VH: not counted
    auto unit = [&](int i, int side, BOOL msu, BOOL inUse) {
        CUnit& u = g.units[i];
        u.Clear();
        u.side = static_cast<uint8_t>(side);
        u.flagsB = inUse ? kUnitB_Valid : 0;
        u.flagsA = msu ? kUnitA_MustSurvive : 0;
    };
    unit(1, 0, TRUE, TRUE);
    unit(2, 0, FALSE, TRUE);
    unit(3, 1, TRUE, TRUE);
    unit(4, 2, TRUE, TRUE);
    unit(5, 1, TRUE, FALSE);
    g.unitCount = 5;
    CDlgVictoryConditionsEx d;
    d.LoadFromGame(g);
    d.onlyMsu = 1;
    d.OnInitDialog(g);
    EXPECT_EQ(d.Text(IDC_VC_VH_TOTAL), "4");
    EXPECT_EQ(d.Text(IDC_VC_VH0), "2");
    EXPECT_EQ(d.Text(IDC_VC_VH1), "3");
    EXPECT_EQ(d.Text(IDC_VC_HOLD0), "2");
    EXPECT_EQ(d.Text(IDC_VC_HOLD1), "1");
    EXPECT_EQ(d.Text(IDC_VC_UNITS0), "2");
    EXPECT_EQ(d.Text(IDC_VC_UNITS1), "1");
    EXPECT_EQ(d.Text(IDC_VC_MSU0), "1");
    EXPECT_EQ(d.Text(IDC_VC_MSU1), "1");
    EXPECT_EQ(d.Text(IDC_VC_TOTAL), "1") << "only MSU units of the Allied side (both counts 0)";
    EXPECT_FALSE(d.IsEnabled(IDC_VC_TOTAL));
}

// ---- file commands ----

TEST_F(ScenOptions, MapPictureFromAPg2MapAndARefusedMapx)
{
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    dir.Write("MAP/map12.map", std::string("\x0C\x00rest", 6));
    dir.Write("MAP/12.png", "png");
    ui.pickAnswers.push_back(dir / "MAP/map12.map");
    EXPECT_TRUE(ScenOnMapPicture(v));
    EXPECT_EQ(theGame.GetPictureName(), "12");
    EXPECT_TRUE(theGame.modified);

    // No picture for number 13: the message names the number and the picked file.
    dir.Write("MAP/map13.map", std::string("\x0D\x00", 2));
    ui.pickAnswers.push_back(dir / "MAP/map13.map");
    EXPECT_FALSE(ScenOnMapPicture(v));
    EXPECT_NE(BoxTexts().back().find("Missing picture file (#13) defined in"), std::string::npos);

    // A .mapx without its tag is refused and the picture stays.
    dir.Write("MAP/bad.mapx", std::string(40, 'x'));
    ui.pickAnswers.push_back(dir / "MAP/bad.mapx");
    EXPECT_FALSE(ScenOnMapPicture(v));
    EXPECT_NE(BoxTexts().back().find("is not a valid Mapx file)"), std::string::npos);
    EXPECT_EQ(theGame.GetPictureName(), "12");
}

TEST_F(ScenOptions, TileMapAndTiledMapCommands)
{
    std::strcpy(theGame.m_PictureName, "europe");
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    EXPECT_TRUE(v.IsEnabled(IDC_SV_TILEMAP));
    v.tileMap = 1;
    ScenOnTileMap(v);
    const char want[20] = {0, 'T', 'i', 'l', 'e', 'd'};
    EXPECT_EQ(std::memcmp(theGame.m_PictureName, want, 20), 0);
    EXPECT_FALSE(v.IsEnabled(IDC_SV_TILEMAP));
    EXPECT_TRUE(theGame.modified);

    // Without the size question the command does nothing.
    theGame.FileZrv::SetModified(0);
    EXPECT_FALSE(ScenOnTiledMap(v));
    InstallAskMapSize(&FakeAskMapSize);
    // No map: 60 and 70 proposed, 62 x 72 made, the game marked.
    g_lastRow = 60;
    g_lastCol = 70;
    theGame.GetCellRC(1, 1).terrain = 5;
    EXPECT_TRUE(ScenOnTiledMap(v));
    EXPECT_EQ(g_askRow, 60);
    EXPECT_EQ(g_askCol, 70);
    EXPECT_EQ(theGame.m_Rows, 62);
    EXPECT_EQ(theGame.m_Cols, 72);
    EXPECT_EQ(theGame.GetCellRC(1, 1).terrain, 0);
    EXPECT_TRUE(theGame.modified);
    // A size past the grid is refused.
    theGame.FileZrv::SetModified(0);
    ui.boxAnswers.push_back(IDYES);
    g_lastRow = 109;
    EXPECT_FALSE(ScenOnTiledMap(v));
    EXPECT_EQ(g_askRow, 61);
    EXPECT_EQ(theGame.m_Rows, 62);
    EXPECT_FALSE(theGame.modified);
}

TEST_F(ScenOptions, MusicKeepsItsExtensionAndNeedsTheSwitch)
{
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    EXPECT_FALSE(ScenOnSelectMusic(v, 1));
    EXPECT_EQ(BoxTexts().back(),
              "You have to set first that feature\nEnable Scn Music using Set Features button");
    EXPECT_TRUE(ui.filePicks.empty());
    theGame.options1 |= kOpt1CustomMusic;
    v.Refresh();
    ui.pickAnswers.push_back(dir / "SOUND/theme.wav");
    EXPECT_TRUE(ScenOnSelectMusic(v, 2));
    EXPECT_STREQ(theGame.music2, "theme.wav");
    EXPECT_EQ(ScenMusicPath(v, 2), theSettings.GameFolder + "SOUND\\theme.wav");
    EXPECT_EQ(ScenMusicPath(v, 1), "");
}

namespace {
int g_prestigePlayer = -1, g_calcModifier = -1;
BOOL FakeTurnPrestige(int player)
{
    g_prestigePlayer = player;
    return TRUE;
}
void FakePrestigeCalc(int modifier, int)
{
    g_calcModifier = modifier;
}
} // namespace

TEST_F(ScenOptions, PrestigeCommandsWorkOnThePlayerOfTheLowerFrame)
{
    theGame.player[1].prestigeModifier = 80;
    theGame.player[2].prestigeModifier = 120;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    EXPECT_FALSE(ScenOnTurnPrestige(v)) << "no dialog installed";
    InstallTurnPrestige(&FakeTurnPrestige);
    EditorLinks().prestigeCalc = &FakePrestigeCalc;
    v.OnPlayerSelector(1); // player 3 in the lower frame
    EXPECT_TRUE(ScenOnTurnPrestige(v));
    EXPECT_EQ(g_prestigePlayer, 2);
    EXPECT_TRUE(theGame.modified);
    ScenOnEvalPrestige(v);
    EXPECT_EQ(g_calcModifier, 100) << "a scenario is evaluated at 100%";
    theGame.saveType = kSaveSav;
    ScenOnEvalPrestige(v);
    EXPECT_EQ(g_calcModifier, 120);
    InstallTurnPrestige(nullptr);
    EditorLinks().prestigeCalc = nullptr;
}

// Every player field's tip names the field its control shows, in both player frames.
TEST_F(ScenOptions, PlayerFieldTipsNameTheirOwnFields)
{
    CScenViewData v(theGame);
    for (const SScenPlayerFields* p : {&v.p1, &v.p2}) {
        const char* const transports[3] = {"Air transports", "Naval transports", "Train transports"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ScenViewToolTip(p->transportIds[i], 0).Find(transports[i]), 0) << p->transportIds[i];
        EXPECT_EQ(ScenViewToolTip(p->experienceId, 0).Find("Default experience"), 0) << p->experienceId;
        EXPECT_EQ(ScenViewToolTip(p->strengthId, 0).Find("Default unit's strenght"), 0) << p->strengthId;
    }
}

// A template that puts a player on the other side moves the player's units with it, as a side
// chosen in the view does: a unit left on its old side fights for the enemy.
TEST_F(ScenOptions, TemplateImportMovesUnitsToTheirPlayersNewSide)
{
    FileGAM& g = theGame;
    const int first = g.AppendUnit(0);
    const int second = g.AppendUnit(1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    g.units[first].side = 0;
    g.units[second].side = 1;
    CByteWriter out;
    WriteScenTemplate(g, out);
    std::vector<uint8_t> bytes = out.Data();
    bytes[343 + 5] = 1;       // player 1 to the second side
    bytes[343 + 120 + 5] = 0; // player 2 to the first
    WriteScenarioFile("swap.xdef", std::string(bytes.begin(), bytes.end()));

    InstallScnTemplateAsk(&FakeTemplateAsk);
    g_opt = DlgScnTemplateOptions{};
    g_optOk = TRUE;
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    ui.pickAnswers.push_back(ScenarioFile("swap.xdef"));
    ASSERT_TRUE(ScenOnImportTemplate(v));
    ASSERT_EQ(g.player[0].side, 1);
    ASSERT_EQ(g.player[1].side, 0);
    EXPECT_EQ(g.units[first].side, 1) << "player 1's unit";
    EXPECT_EQ(g.units[second].side, 0) << "player 2's unit";
}

// "Show units" lists the items a player's countries can get at the scenario's date. In nations
// mode the country combos are hidden and the players' countries come from their nation lists:
// the list is still that of the player's country, not empty.
TEST_F(ScenOptions, ShowUnitsListsThePlayersItemsAlsoInNationsMode)
{
    ASSERT_TRUE(theFileEQP.SetSize(3));
    for (int c = 0; c < 3; ++c) {
        SEqp& e = theFileEQP.entries[c];
        e = SEqp();
        e.Class = 1;
        e.Country = static_cast<uint8_t>(c == 1 ? 3 : 9); // item 1 belongs to player 1's country
        e.YearAvail = 39;
        e.MonthAvail = 1;
        e.YearExpired = 45;
        e.MonthExpired = 12;
    }
    theGame.startYear = 40;
    for (const bool nations : {false, true}) {
        SCOPED_TRACE(nations ? "nations mode" : "countries in the combos");
        NationsLoaded = nations ? TRUE : FALSE;
        NationPlayerLists[0] = nations ? std::vector<int>{3} : std::vector<int>{};
        NationPlayerLists[1] = nations ? std::vector<int>{4} : std::vector<int>{};
        CScenViewData v(theGame);
        ASSERT_TRUE(v.Refresh());
        ASSERT_EQ(theGame.player[0].country, 3);
        EXPECT_EQ(ScenAvailableEquipment(v, 0), (std::vector<uint16_t>{1}));
    }
    NationsLoaded = FALSE;
    NationPlayerLists[0].clear();
    NationPlayerLists[1].clear();
    theFileEQP.FreeEqps();
}

// The map keeps its picture's name in a field of 20 bytes. A picture picked with a longer name is
// refused with a box (the map keeps its picture), never stored cut to the name of a picture that
// does not exist; 19 characters are taken whole.
TEST_F(ScenOptions, AMapPictureWhoseNameDoesNotFitIsNotStoredCut)
{
    CScenViewData v(theGame);
    ASSERT_TRUE(v.Refresh());
    dir.Write("MAP/operation_citadel_1943.png", "png"); // 26 characters
    dir.Write("MAP/operation_citadel.png", "png");      // 19 characters
    ui.pickAnswers.push_back(dir / "MAP/operation_citadel_1943.png");
    ScenOnMapPicture(v);
    const CString stored = theGame.GetPictureName();
    EXPECT_TRUE(stored == "pic" || stored == "operation_citadel_1943")
        << "stored as \"" << stored.GetString() << "\", a picture that does not exist";
    ui.pickAnswers.push_back(dir / "MAP/operation_citadel.png");
    EXPECT_TRUE(ScenOnMapPicture(v));
    EXPECT_EQ(theGame.GetPictureName(), "operation_citadel");
}

// A template carries the climate zone and the ground condition: when it changes either, the tile
// set loads the tiles of the new ones at its next painting, as after the same change in the view.
TEST_F(ScenOptions, TemplateImportOfAnotherZoneOrGroundMakesTheTilesLoadAgain)
{
    FileGAM& g = theGame;
    g.latitude = 2;
    g.ground = 0;
    CByteWriter out;
    WriteScenTemplate(g, out);
    const std::vector<uint8_t> same = out.Data();
    std::vector<uint8_t> zone = same, ground = same;
    zone[110] = 5;   // climate zone
    ground[112] = 1; // frozen
    struct Case {
        const char* what;
        const std::vector<uint8_t>& bytes;
        bool reload;
    };
    const Case cases[] = {{"climate zone", zone, true}, {"ground condition", ground, true}, {"neither", same, false}};
    InstallScnTemplateAsk(&FakeTemplateAsk);
    g_opt = DlgScnTemplateOptions{};
    g_optOk = TRUE;
    const int loadedBefore = theTileSet.m_loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.latitude = 2;
        g.ground = 0;
        WriteScenarioFile("t.xdef", std::string(c.bytes.begin(), c.bytes.end()));
        CScenViewData v(theGame);
        ASSERT_TRUE(v.Refresh());
        theTileSet.m_loaded = 1;
        ui.pickAnswers.push_back(ScenarioFile("t.xdef"));
        ASSERT_TRUE(ScenOnImportTemplate(v));
        EXPECT_EQ(theTileSet.m_loaded == 0, c.reload);
    }
    theTileSet.m_loaded = loadedBefore;
}
