// The unit checker: its options in the settings store, the log of a game's units, and the
// replacement search's choice.
#include "core/CAppState.h"
#include "core/CSet.h"
#include "data/FileCAM.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/TestData.h"
#include "tests/units/UnitsFixture.h"
#include "units/CGlobalCodesData.h"
#include "units/CGlobalData.h"
#include "units/CUnitCheckerData.h"

namespace {

// Items of the checker's equipment file.
enum : int {
    kCkInfantry = 1,
    kCkTank = 2,
    kCkFighter = 3,
    kCkTruck = 4,
    kCkAlliedTank = 5,
    kCkDestroyer = 6,
    kCkNewTank = 7,
    kCkEntries = 8,
};

class UnitCheckerTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        m_costs = std::make_unique<CSet>();
        std::memcpy(m_costs->MoveCost, theSettings.MoveCost, sizeof theSettings.MoveCost);
        for (auto& t : theSettings.MoveCost)
            for (auto& m : t)
                for (int& g : m)
                    g = 1;
        for (int m = 0; m < kMoveMethods; ++m)
            for (int g = 0; g < kGroundConditions; ++g) {
                theSettings.MoveCost[9][m][g] = m == 10 ? 1 : 255; // only ships sail the ocean
                theSettings.MoveCost[1][m][g] = m == 10 ? 255 : 1; // and never go on land
            }
        ASSERT_TRUE(theFileEQP.SetSize(kCkEntries));
        theFileEQP.texts.countryCount = 10;
        auto item = [](int code, int cls, int country, int method) -> SEqp& {
            SEqp& e = theFileEQP.entries[code];
            e = SEqp();
            e.ECode = uint16_t(code);
            e.Class = uint8_t(cls);
            e.Country = uint8_t(country);
            e.MovMethod = uint8_t(method);
            e.MovRange = 3;
            e.YearAvail = 40;
            e.MonthAvail = 1;
            e.YearExpired = 50;
            e.MonthExpired = 12;
            return e;
        };
        item(kCkInfantry, 1, 3, 3).Ammo = 5;
        theFileEQP.entries[kCkInfantry].Attachs = 1u << 3;
        SEqp& tank = item(kCkTank, 2, 3, 0);
        tank.Fuel = 40;
        tank.Ammo = 6;
        SEqp& fighter = item(kCkFighter, 11, 3, 5);
        fighter.Air = 1;
        fighter.Fuel = 50;
        item(kCkTruck, 7, 3, 2).Fuel = 30;
        item(kCkAlliedTank, 2, 4, 0);
        item(kCkDestroyer, 17, 3, 10);
        item(kCkNewTank, 2, 3, 0).YearAvail = 45;

        FileGAM& g = theGame;
        g.saveType = kSaveScenario;
        g.loaded = 1;
        g.startYear = 44;
        g.startMonth = 6;
        g.player[0].country = 3;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.m_Rows = 6;
        g.m_Cols = 6;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                g.GetCellRC(r, c).terrain = 1;
        g.GetCellRC(2, 2).terrain = 9;
        checker.options = kChkOptionMask;
    }
    void TearDown() override
    {
        std::memcpy(theSettings.MoveCost, m_costs->MoveCost, sizeof theSettings.MoveCost);
        UnitsTest::TearDown();
    }
    CUnit& Add(int n, int code, int player = 0)
    {
        CUnit& u = AddUnit(n, code, kDeployDeployed, player);
        u.playerNumber = uint16_t(n);
        u.side = theGame.player[player].side;
        u.country = theGame.player[player].country;
        u.x = 1;
        u.y = 1;
        u.ammo = 20;
        u.fuel = 20;
        u.experience = 100;
        u.bars = 1;
        return u;
    }
    std::string RunLog()
    {
        theUnitLog.SetPath(dir / "logs/check.log", TRUE);
        checker.CheckGameUnits(theGame, theUnitLog);
        theUnitLog.Close(FALSE);
        return LogFile("check.log");
    }

    CUnitCheckerData checker;
    std::unique_ptr<CSet> m_costs;
};

std::string Golden(const char* name)
{
    return tktest::ReadDataFile(std::string("units/") + name);
}

TEST_F(UnitCheckerTest, LogOfEveryCheckEqualsTheGoldenFile)
{
    CUnit& bars = Add(1, kCkInfantry);
    bars.experience = 450;
    bars.bars = 3;
    CUnit& leader = Add(2, kCkTank);
    leader.experience = 520;
    leader.bars = 5;
    leader.leader = 1;
    leader.leaderSkill2 = 1; // the Infantry attribute on a tank
    CUnit& dry = Add(3, kCkTank);
    dry.experience = 520;
    dry.bars = 4;
    dry.fuel = 0;
    Add(4, kCkFighter).fuel = 0;
    CUnit& truck = Add(5, kCkTruck);
    truck.leader = 2;
    CUnit& attach = Add(6, kCkInfantry);
    attach.attach1 = 3;
    attach.attach2 = 5;
    CUnit& farAway = Add(7, kCkInfantry);
    farAway.x = 500; // beyond the map: off the map, its terrain never read
    CUnit& wet = Add(8, kCkInfantry);
    wet.x = 2;
    wet.y = 2;
    Add(9, kCkTank, 1).country = 4; // an item of country 3 with the other side
    CUnit& lost = Add(10, 50);      // a code past the file
    lost.country = 9;
    Add(11, kCkNewTank);
    CUnit& junk = Add(12, kCkInfantry);
    junk.attach1 = 13;                            // no such attachment
    Add(13, kCkInfantry).transportCode = kCkTank; // a tank is no ground transport
    Add(14, kCkTank).transportCode = kCkTruck;    // tracked units take no transport
    Add(15, kCkDestroyer);                        // a ship on land
    const std::string log = RunLog();
    EXPECT_EQ(log, Golden("unit_checker.log")) << log;
}

// A campaign of three scenarios, the second a choice entry, one of them only in the older form
// that does not exist, and a name leading out of the campaign's folder: each scenario is
// loaded in turn as the current game and checked, and no game is left loaded.
TEST_F(UnitCheckerTest, CampaignRunChecksEveryScenarioOfItsSlotsInOrder)
{
    dir.Write("cam/.keep", "");
    auto save = [&](const char* name, const char* title, int bars) {
        Add(1, kCkInfantry).bars = uint8_t(bars);
        theGame.title = title;
        theGame.version = 27;
        theGame.kind = 2;
        theGame.CountPlayers();
        ASSERT_TRUE(theGame.SaveXscn(dir / (std::string("cam/") + name).c_str(), FALSE));
        dir.Write((std::string(name) + ".copy").c_str(), dir.Read((std::string("cam/") + name).c_str()));
    };
    save("first.xscn", "Opening", 3);
    save("second.xscn", "Closing", 1);
    dir.Write("evil.xscn", dir.Read("cam/first.xscn"));
    FileCAM cam;
    cam.path = dir / "cam/camp.xcam";
    const char* names[] = {"first", "pick.xsch", "second", "../evil", "gone"};
    cam.scenarioCount = uint16_t(std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        std::strcpy(cam.scenario[i].name, names[i]);
    cam.scenario[1].options = kCamOptChoice;
    theGame.Reset();

    theUnitLog.SetPath(dir / "logs/camp.log", TRUE);
    EXPECT_EQ(checker.CheckCampaign(cam, theGame, theUnitLog), 2);
    theUnitLog.Close(FALSE);
    EXPECT_EQ(LogFile("camp.log"),
              "* Checking Scenario: first - Opening\n"
              "Unit: P1-01 has 3 bars and 100 exp.level\n"
              "* Checking Scenario: second - Closing\n"
              "Scenario entry [../evil] is not a file name of the campaign folder: passed over\n");
    EXPECT_FALSE(theGame.loaded);
    // The files are only read.
    EXPECT_EQ(dir.Read("cam/first.xscn"), dir.Read("first.xscn.copy"));
}

TEST_F(UnitCheckerTest, PlayerFilterAndSideColumns)
{
    Add(1, kCkNewTank);
    Add(2, kCkNewTank, 1).country = 4;
    checker.playerFilter = 1;
    checker.sides[1].unitClass = kChkAnyClass;
    checker.options &= ~uint32_t(kChkCountry);
    const std::string log = RunLog();
    EXPECT_EQ(log, "Unit: P2-02 too new unit, might change code from 7 to 5\n");
}

TEST_F(UnitCheckerTest, DateSearchPrefersTheLatestItemAndTheHigherCodeOnATie)
{
    theGame.startYear = 42;
    theGame.startMonth = 3;
    SEqp* e = theFileEQP.entries;
    e[kCkTank].YearAvail = 41;
    e[kCkTank].MonthAvail = 5;
    e[kCkNewTank].YearAvail = 42;
    e[kCkNewTank].MonthAvail = 1;
    e[kCkAlliedTank].Country = 3;
    e[kCkAlliedTank].YearAvail = 41;
    e[kCkAlliedTank].MonthAvail = 5;
    CUnit& u = Add(1, kCkTank);
    checker.game = &theGame;
    checker.dateKey = 42 * 100 + 3;
    EXPECT_EQ(checker.FindReplacement(u, 1), kCkNewTank);
    e[kCkNewTank].YearAvail = 45;
    EXPECT_EQ(checker.FindReplacement(u, 1), kCkAlliedTank); // 2 and 5 tie: the higher code
    checker.options &= ~uint32_t(kChkMatchDate);
    e[kCkTank].Cost = 8; // 96 prestige, the target
    e[kCkAlliedTank].Cost = 20;
    EXPECT_EQ(checker.FindReplacement(u, 1), kCkTank);
}

// An expiry without a month ("44-00") lasts the whole year: in June 1944 the units of such an
// item are not obsolete.
TEST_F(UnitCheckerTest, AnExpiryWithoutAMonthLastsTheWholeYear)
{
    const struct {
        int year, month;
        bool available;
    } cases[] = {{44, 0, true}, {44, 6, true}, {44, 5, false}, {43, 0, false}, {45, 0, true}};
    Add(1, kCkTank);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        SEqp& tank = theFileEQP.entries[kCkTank];
        tank.YearExpired = uint8_t(c.year);
        tank.MonthExpired = uint8_t(c.month);
        const std::string log = RunLog();
        EXPECT_EQ(log.find("obsolete unit") == std::string::npos, c.available) << log;
    }
}

// The start year is stored as a signed offset from the base year: a scenario of 1805 (base
// 1900) comes before every item of the 1940s, for the unit checker, for an e-code pair that
// replaces only expired items and in the global editing caption, where one of 1944 is in their
// time.
TEST_F(UnitCheckerTest, AStartYearBeforeTheBaseYearComesBeforeTheItems)
{
    theSettings.BaseYear = 1900;
    theGame.startDay = 4;
    Add(1, kCkTank);
    CGlobalCodesData codes;
    codes.current = &theFileEQP;
    codes.second = &theFileEQP;
    ASSERT_TRUE(codes.AddPair(kCkTank, kCkAlliedTank));
    codes.pairs[0].expired = TRUE;
    const struct {
        int year;
        const char* checker;
        const char* pair;
    } years[] = {
        {1805, "too new unit", "kept"}, {1944, "in time", "kept"}, {1951, "obsolete unit", "replaced"}};
    for (const auto& c : years) {
        SCOPED_TRACE(c.year);
        theGame.startYear = static_cast<uint16_t>(c.year - 1900);
        CUnit u = theGame.units[1];
        const bool replaced = codes.ReplaceUnitCodes(u, ScenarioDateKey(theGame)) > 0;
        const std::string log = RunLog();
        const char* verdict = log.find("too new unit") != std::string::npos    ? "too new unit"
                              : log.find("obsolete unit") != std::string::npos ? "obsolete unit"
                                                                               : "in time";
        const struct {
            const char* place;
            std::string text, want;
        } places[] = {
            {"unit checker", verdict, c.checker},
            {"e-code pair for expired items", replaced ? "replaced" : "kept", c.pair},
            {"global editing caption", CGlobalData(theGame).Caption().GetString(),
             "Scenario date is: Jun 4, " + std::to_string(c.year)},
        };
        for (const auto& p : places)
            EXPECT_NE(p.text.find(p.want), std::string::npos) << p.place << ": " << p.text;
    }
}

TEST_F(UnitCheckerTest, OptionsKeepTheHighBitsTheyWereReadWith)
{
    struct Case {
        bool stored;
        int value;
        uint32_t wantOptions;
    } cases[] = {
        {false, 0, kChkOptionMask},
        {true, 0, kChkBuiltInDefaults},
        {true, 0x12340000 | 0x5, 0x5},
    };
    for (const Case& c : cases) {
        plat::ProfileDeleteEntry("Settings", "CheckUnitDefs");
        if (c.stored)
            theAppState.WriteProfileInt("Settings", "CheckUnitDefs", c.value);
        CUnitCheckerData d;
        d.ReadProfile();
        EXPECT_EQ(d.options, c.wantOptions);
        d.options ^= kChkWeight;
        d.WriteProfile();
        const uint32_t written = uint32_t(theAppState.GetProfileInt("Settings", "CheckUnitDefs", 0));
        EXPECT_EQ(written & 0xFFFE0000u, (c.stored ? uint32_t(c.value) : 0xFFFFFFFFu) & 0xFFFE0000u);
        EXPECT_EQ(written & kChkOptionMask, d.options);
    }
    EXPECT_EQ(std::string(theAppState.GetProfileString("Settings", "CheckUnitCond", "").GetString()), "<1");
}

} // namespace
