// Global editing: the filter, the change steps and their order, the expressions held within
// their fields, the names, the player change with its renumbering, and the result counts.
#include "UnitsFixture.h"

#include "app/EditorLinks.h"
#include "core/CRandom.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/SUnitFilter.h"
#include "data/UnitSelection.h"
#include "units/CGlobalData.h"

#include <functional>

namespace {

enum : int { kRifles = 1, kTanks = 2, kTruck = 3, kPlane = 4, kEntries = 5 };

SEqp Item(int code)
{
    SEqp e;
    e.ECode = uint16_t(code);
    e.Country = 1;
    const struct {
        int cls, move, fuel, ammo;
    } rows[kEntries] = {{0, 0, 0, 0}, {1, 3, 0, 5}, {2, 6, 50, 8}, {7, 8, 40, 0}, {14, 12, 60, 0}};
    e.Class = uint8_t(rows[code].cls);
    e.MovRange = uint8_t(rows[code].move);
    e.Fuel = uint8_t(rows[code].fuel);
    e.Ammo = uint8_t(rows[code].ammo);
    e.MovMethod = code == kTanks ? 0 : 3;
    return e;
}

class GlobalEdit : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        ASSERT_TRUE(theFileEQP.SetSize(kEntries));
        for (int code = 0; code < kEntries; ++code)
            theFileEQP.entries[code] = Item(code);
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        theGame.player[0].country = 1;
        theGame.player[1].country = 2;
        theGame.player[1].side = 1;
        theGame.CountPlayers();
        BuildUnits();
    }
    static void BuildUnits()
    {
        // 1 rifles of P1 (3 bars), 2 rifles of P1 riding a truck, 3 tanks of P2, 4 rifles of P2.
        const struct {
            int code, player, base, strength;
        } units[] = {{kRifles, 0, 10, 10}, {kRifles, 0, 11, 11}, {kTanks, 1, 10, 4}, {kRifles, 1, 12, 12}};
        for (int i = 0; i < 4; ++i) {
            CUnit& u = AddUnit(i + 1, units[i].code, kDeployDeployed, units[i].player);
            u.baseStrength = uint8_t(units[i].base);
            u.strength = uint8_t(units[i].strength);
            u.experience = 1000;
            u.bars = 3;
            u.flagsA &= uint16_t(~kUnitA_Aux);
        }
        Unit(2).transportCode = kTruck;
        Unit(2).appearanceCode = kTruck;
        theGame.Renumber();
    }
    void TearDown() override
    {
        theUnitSelection[1] = theUnitSelection[2] = theUnitSelection[3] = 0;
        UnitsTest::TearDown();
    }
};

} // namespace

TEST_F(GlobalEdit, ExpressionsConditionsAndFieldLimits)
{
    struct Case {
        const char* what;
        std::function<void(CGlobalData&)> set;
        int changed;
        std::function<int(const CUnit&)> field;
        std::vector<int> want; // units 1..4
    };
    auto base = [](const CUnit& u) { return int(u.baseStrength); };
    auto current = [](const CUnit& u) { return int(u.strength); };
    auto exp = [](const CUnit& u) { return int(u.experience); };
    const Case cases[] = {
        {"+5", [](CGlobalData& g) { g.baseValue = "+5"; }, 4, base, {15, 16, 15, 17}},
        {"-20", [](CGlobalData& g) { g.baseValue = "-20"; }, 4, base, {0, 0, 0, 0}},
        {"%50", [](CGlobalData& g) { g.baseValue = "%50"; }, 4, base, {5, 5, 5, 6}},
        {"+250 held at 255", [](CGlobalData& g) { g.baseValue = "+250"; }, 4, base, {255, 255, 255, 255}},
        {"*100 on experience held at 65535",
         [](CGlobalData& g) { g.expValue = "*100"; },
         4,
         exp,
         {65535, 65535, 65535, 65535}},
        {"condition <11",
         [](CGlobalData& g) {
             g.curValue = "9";
             g.curCondOn = 1;
             g.curCondText = "<11";
         },
         2,
         current,
         {9, 11, 9, 12}},
        {"empty condition holds",
         [](CGlobalData& g) {
             g.curValue = "7";
             g.curCondOn = 1;
             g.curCondText = "";
         },
         4,
         current,
         {7, 7, 7, 7}},
        {"player filter",
         [](CGlobalData& g) {
             g.filterPlayer = 2;
             g.curValue = "1";
         },
         2,
         current,
         {10, 11, 1, 1}},
        {"class filter",
         [](CGlobalData& g) {
             g.filterClass = 2;
             g.curValue = "1";
         },
         1,
         current,
         {10, 11, 1, 12}},
    };
    for (const Case& c : cases) {
        BuildUnits();
        CGlobalData g(theGame);
        g.EqpFilterItems();
        c.set(g);
        g.Open();
        ui.boxes.clear();
        EXPECT_EQ(g.MakeChanges(), c.changed) << c.what;
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(c.field(Unit(i)), c.want[i - 1]) << c.what << " unit " << i;
        EXPECT_EQ(g.changed, TRUE) << c.what;
    }
}

// A step that gives a unit what it already holds changes no byte of it: such a unit is not
// counted, and a pass that changes no unit leaves the scenario unmodified.
TEST_F(GlobalEdit, ValuesAlreadyHeldCountNoUnit)
{
    struct Case {
        const char* what;
        std::function<void(CGlobalData&)> set;
        int changed;
    };
    const Case cases[] = {
        {"base strength 10, held by units 1 and 3", [](CGlobalData& g) { g.baseValue = "10"; }, 2},
        {"experience 1000, held by all", [](CGlobalData& g) { g.expValue = "1000"; }, 0},
        {"bars 3, held by all", [](CGlobalData& g) { g.bars = "3"; }, 0},
        {"strength +0", [](CGlobalData& g) { g.curValue = "+0"; }, 0},
    };
    for (const Case& c : cases) {
        BuildUnits();
        CGlobalData g(theGame);
        g.EqpFilterItems();
        c.set(g);
        g.Open();
        ui.boxes.clear();
        EXPECT_EQ(g.MakeChanges(), c.changed) << c.what;
        EXPECT_EQ(g.changed, c.changed > 0 ? TRUE : FALSE) << c.what;
        EXPECT_EQ(ui.boxes.back().text, FormatStr("4 Units Checked \n%d Units Changed some data\n\n", c.changed))
            << c.what;
    }
}

TEST_F(GlobalEdit, PlainNumberBeyondItsFieldIsRefusedAndNothingChanges)
{
    CGlobalData g(theGame);
    g.Open();
    g.curValue = "5";
    g.baseValue = "300";
    EXPECT_EQ(g.MakeChanges(), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 255.");
    EXPECT_EQ(Unit(1).strength, 10);
    EXPECT_EQ(Unit(1).baseStrength, 10);
    EXPECT_FALSE(g.changed);
}

TEST_F(GlobalEdit, RandomRangesStayWithinTheirBounds)
{
    SeedRandomBetween(7);
    CGlobalData g(theGame);
    g.Open();
    g.baseValue = "#2,4";
    g.expMode = kGlobalByBars;
    g.MakeChanges();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GE(Unit(i).baseStrength, 2);
        EXPECT_LE(Unit(i).baseStrength, 4);
        EXPECT_GE(Unit(i).experience, 300); // 3 bars
        EXPECT_LE(Unit(i).experience, 399);
    }
}

TEST_F(GlobalEdit, ReinforcementTurnDecidesTheDeployState)
{
    Unit(1).x = 5;
    Unit(1).y = 7;
    Unit(1).reinfTurn = 2;
    Unit(1).deploy = kDeployHQ;
    CGlobalData g(theGame);
    g.Open();
    g.reinf = "0";
    g.MakeChanges();
    EXPECT_EQ(Unit(1).deploy, kDeployDeployed);
    g.reinf = "3";
    g.MakeChanges();
    EXPECT_EQ(Unit(1).reinfTurn, 3);
    EXPECT_EQ(Unit(1).deploy, kDeployHQ);
}

TEST_F(GlobalEdit, CodesTransportsAndCarriersTakeTheAppearanceAlong)
{
    CGlobalData g(theGame);
    g.Open();
    g.TransportItems();
    g.AppearanceItems();
    g.filterPlayer = 1;
    g.RefreshMatches();
    Unit(1).nameIndex = kRifles; // no name of its own: the index is the code
    Unit(2).nameIndex = 1;       // its own name, entry 1 of the table
    Unit(2).flagsA |= kUnitA_Named;
    g.setCode = kTanks;
    g.MakeChanges();
    // Unit 1 showed as its equipment and follows it; unit 2 shows as its truck and keeps it.
    EXPECT_EQ(Unit(1).eqpCode, kTanks);
    EXPECT_EQ(Unit(1).nameIndex, kTanks) << "the name index follows the code";
    EXPECT_EQ(Unit(1).CheckName(FALSE), 0);
    EXPECT_EQ(Unit(2).nameIndex, 1) << "a unit's own name stays";
    EXPECT_EQ(Unit(1).appearanceCode, kTanks);
    EXPECT_EQ(Unit(1).movesLeft, 6);
    EXPECT_EQ(Unit(1).fuel, 50);
    EXPECT_EQ(Unit(1).ammo, 16);
    EXPECT_EQ(Unit(2).eqpCode, kTanks);
    EXPECT_EQ(Unit(2).appearanceCode, kTruck);
    // "0 -> None": the truck goes and moves and fuel come from the unit's own equipment.
    g.setTransport = 1;
    g.MakeChanges();
    EXPECT_EQ(Unit(2).transportCode, 0);
    EXPECT_EQ(Unit(2).appearanceCode, kTanks); // shown as itself, not as the blank entry 0
    EXPECT_EQ(Unit(2).movesLeft, 6);
    EXPECT_EQ(Unit(2).fuel, 50);
    // Embarked on the plane: carrier and appearance; "None" shows the unit as itself again.
    g.setAppearance = 2;
    ASSERT_EQ(g.appearanceCodes[2], kPlane);
    g.MakeChanges();
    EXPECT_EQ(Unit(1).carrierCode, kPlane);
    EXPECT_EQ(Unit(1).appearanceCode, kPlane);
    EXPECT_EQ(Unit(1).fuel, 60);
    g.setAppearance = 1;
    g.MakeChanges();
    EXPECT_EQ(Unit(1).carrierCode, 0);
    EXPECT_EQ(Unit(1).appearanceCode, kTanks);
}

TEST_F(GlobalEdit, PlayerChangeRenumbersAndObjectiveUnitIsNeverItself)
{
    CGlobalData g(theGame);
    g.Open();
    g.ObjectiveUnitItems();
    int pos = -1;
    for (size_t i = 0; i < g.objUnitData.size(); ++i)
        if (g.objUnitData[i] == 3)
            pos = int(i);
    ASSERT_GT(pos, 0);
    g.objUnit = pos;
    g.MakeChanges();
    EXPECT_EQ(Unit(1).aiFollowUnit, 3);
    EXPECT_EQ(Unit(4).aiFollowUnit, 3);
    EXPECT_EQ(Unit(3).aiFollowUnit, 0);
    EXPECT_EQ(Unit(3).playerNumber, 1);
    // Unit 3 is not given itself: it is checked but not changed.
    EXPECT_EQ(ui.boxes.back().text, "4 Units Checked \n3 Units Changed some data\n\n");

    // Changes that do not set the player leave the numbers alone; setting one renumbers.
    g.objUnit = 0;
    g.filterPlayer = 1;
    g.RefreshMatches();
    g.setPlayer = 2;
    g.MakeChanges();
    EXPECT_EQ(Unit(1).player, 1);
    EXPECT_EQ(Unit(1).side, 1);
    EXPECT_EQ(Unit(1).playerNumber, 1);
    EXPECT_EQ(Unit(3).playerNumber, 3);
    EXPECT_EQ(theGame.player[1].unitCount, 4);
}

TEST_F(GlobalEdit, ScopeOfThePassedUnitsAndTheNamesTheyGet)
{
    // Units 1 and 4 share a name; unit 2 has one of its own.
    const int shared = theGame.AddUnitName("Guards", &Unit(1));
    Unit(4).SetNameIndex(shared);
    theGame.AddUnitName("Lone", &Unit(2));
    theUnitSelection[1] = 1;
    theUnitSelection[2] = 2;
    theUnitSelection[3] = 3;
    CGlobalData g(theGame);
    g.scope = 3;
    g.Open();
    EXPECT_EQ(g.ScopeText(), "  Filters will apply only to 3 / 4 units selected from Units/Map View");
    g.name = "Rangers";
    g.MakeChanges();
    EXPECT_EQ(ui.boxes.back().text, "3 Units Checked \n3 Units Changed some data\n\n");
    // Unit 4, outside the scope, keeps "Guards"; the others are "Rangers".
    CString n1, n2, n3, n4;
    Unit(1).GetName(n1, TRUE);
    Unit(2).GetName(n2, TRUE);
    Unit(3).GetName(n3, TRUE);
    Unit(4).GetName(n4, TRUE);
    EXPECT_EQ(n1, "Rangers");
    EXPECT_EQ(n2, "Rangers");
    EXPECT_EQ(n3, "Rangers");
    EXPECT_EQ(n4, "Guards");
    // A name of blanks only is a field left empty: nobody is renamed.
    g.name = "   ";
    g.MakeChanges();
    Unit(1).GetName(n1, TRUE);
    Unit(2).GetName(n2, TRUE);
    EXPECT_EQ(n1, "Rangers");
    EXPECT_EQ(n2, "Rangers");
    g.name = "";
    // A name filter finds them; "Clear Filter" keeps it.
    g.nameFilter = "rang";
    g.filterPlayer = 1;
    g.ClearFilter();
    EXPECT_EQ(g.nameFilter, "rang");
    EXPECT_EQ(g.matches.size(), 3u);
}

TEST_F(GlobalEdit, CallersPlayerFilterAndUnitChooseTheOpeningLine)
{
    // Units 1 and 2 belong to player 1, units 3 and 4 to player 2.
    const struct {
        int player, unit;
        size_t listed;
        int line;
    } cases[] = {
        {0, 0, 4, 0}, // no preset: every unit, the first line
        {0, 3, 4, 2}, // all players, on unit 3
        {2, 4, 2, 1}, // player 2's units, on unit 4
        {2, 1, 2, 0}, // a unit the filter leaves out: the first line
        {1, 9, 2, 0}, // no such unit
    };
    for (const auto& c : cases) {
        CGlobalData g(theGame);
        g.filterPlayer = c.player;
        g.presetUnit = c.unit;
        g.Open();
        SCOPED_TRACE(testing::Message() << "player " << c.player << " unit " << c.unit);
        ASSERT_EQ(g.matches.size(), c.listed);
        EXPECT_EQ(g.matchPos, c.line);
        for (const SGlobalLine& l : g.matches)
            EXPECT_TRUE(c.player == 0 || Unit(l.unit).player == c.player - 1);
    }
}

TEST_F(GlobalEdit, TextThatIsNoNumberNorExpressionIsRefusedAndNothingChanges)
{
    for (const char* bad : {"abc", " ", "1o0", "+", "5x", "#1,2,3"}) {
        ui.boxes.clear();
        CGlobalData g(theGame);
        g.Open();
        g.baseValue = bad;
        EXPECT_EQ(g.MakeChanges(), -1) << bad;
        ASSERT_EQ(ui.boxes.size(), 1u) << bad;
        EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 255.");
        EXPECT_EQ(Unit(1).baseStrength, 10) << bad;
        EXPECT_FALSE(g.changed) << bad;
    }
}

TEST_F(GlobalEdit, TheDeployedAndReinforcesFilterOfTheUnitsViewIsOneOfTheDialogs)
{
    Unit(1).deploy = kDeployHQ;
    Unit(1).reinfTurn = 3; // a reinforcement
    Unit(2).deploy = kDeployHQ;
    Unit(2).reinfTurn = 0; // waiting in the HQ
    CGlobalData g(theGame);
    g.Open();
    EXPECT_EQ(CGlobalData::DeployItems().size(), 5u);
    g.filterDeploy = 4;
    g.RefreshMatches();
    EXPECT_EQ(g.matches.size(), 3u) << "units 1, 3 and 4; not 2, in the HQ";
}

// Opened from the units view with its deploy filter on "Deployed & Reinforces": the dialog
// offers that filter too and keeps it, listing the units on the map and those still to come. A
// filter value the dialog does not offer opens it without a deploy filter.
TEST_F(GlobalEdit, TheUnitsViewsDeployedAndReinforcesPresetKeepsItsFilter)
{
    Unit(2).deploy = kDeployHQ;
    Unit(2).reinfTurn = 0; // waiting in the HQ
    CGlobalData g(theGame);
    SGlobalPreset preset;
    preset.deploy = kFilterDeployedAndReinf;
    g.TakePreset(preset);
    g.Open();
    EXPECT_EQ(g.filterDeploy, kFilterDeployedAndReinf);
    EXPECT_EQ(g.matches.size(), 3u) << "units 1, 3 and 4; not 2, in the HQ";
    preset.deploy = kFilterDeployed;
    g.TakePreset(preset);
    EXPECT_EQ(g.filterDeploy, kFilterDeployed) << "a filter the dialog offers is taken";
    preset.deploy = static_cast<int>(CGlobalData::DeployItems().size());
    g.TakePreset(preset);
    EXPECT_EQ(g.filterDeploy, 0) << "a value beyond the dialog's list is no filter";
}

// A condition in use that is no condition is refused before any unit changes: "1o" (meant 10)
// is not "= 1", "abc" not "= 0". An unchecked condition and a reinforcement-turn filter that
// cannot be typed are not in use.
TEST_F(GlobalEdit, AConditionInUseThatIsNoneIsRefusedAndNothingChanges)
{
    const struct {
        const char* what;
        std::function<void(CGlobalData&)> set;
        bool refused;
    } cases[] = {
        {"base condition \"1o\"", [](CGlobalData& g) { g.baseCondOn = 1, g.baseCondText = "1o"; }, true},
        {"current condition \"abc\"", [](CGlobalData& g) { g.curCondOn = 1, g.curCondText = "abc"; }, true},
        {"experience condition \"<<3\"", [](CGlobalData& g) { g.expCondOn = 1, g.expCondText = "<<3"; }, true},
        {"bars condition \"!\"", [](CGlobalData& g) { g.barsCondOn = 1, g.barsCondText = "!"; }, true},
        {"entrench condition \"3<\"", [](CGlobalData& g) { g.entrenchCondOn = 1, g.entrenchCondText = "3<"; }, true},
        {"reinf condition \"=x\"", [](CGlobalData& g) { g.reinfCondOn = 1, g.reinfCondText = "=x"; }, true},
        {"movement filter \"abc\"", [](CGlobalData& g) { g.moveCond = "abc"; }, true},
        {"reinforce filter \"1o\"", [](CGlobalData& g) { g.reinfCond = "1o"; }, true},
        {"unchecked condition", [](CGlobalData& g) { g.baseCondText = "1o"; }, false},
        {"reinforce filter not typeable", [](CGlobalData& g) { g.filterDeploy = 2, g.reinfCond = "1o"; }, false},
    };
    for (const auto& c : cases) {
        BuildUnits();
        ui.boxes.clear();
        CGlobalData g(theGame);
        g.Open();
        g.baseValue = "+2";
        c.set(g);
        EXPECT_EQ(g.BadCondition() != nullptr, c.refused) << c.what;
        const int result = g.MakeChanges();
        if (!c.refused) {
            EXPECT_GE(result, 0) << c.what;
            continue;
        }
        EXPECT_EQ(result, -1) << c.what;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
        EXPECT_EQ(ui.boxes[0].text, CGlobalData::ConditionRefusal()) << c.what;
        const int bases[] = {10, 11, 10, 12}; // as built
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Unit(i).baseStrength, bases[i - 1]) << c.what << " unit " << i;
        EXPECT_FALSE(g.changed) << c.what;
    }
}
