#include "EqpDialogsFixture.h"

#include "core/ValueExpr.h"
#include "equipment/EqpGlobal.h"

#include <algorithm>
#include <functional>
#include <cstring>
#include <vector>

namespace {

std::vector<SEqp> Records()
{
    return {theFileEQP.entries, theFileEQP.entries + theFileEQP.count};
}

int ChangedRecords(const std::vector<SEqp>& before)
{
    int n = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (std::memcmp(&before[i], &theFileEQP.entries[i], sizeof(SEqp)) != 0)
            ++n;
    return n;
}

} // namespace

class EqpGlobal : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        data.Start();
    }
    // Only the items of these codes match.
    void OnlyCodes(int from, int to)
    {
        data.codeFrom = from;
        data.codeTo = to;
    }
    CEqpGlobalData data{theFileEQP};
};

TEST_F(EqpGlobal, APassWithNothingSetChangesNoByte)
{
    for (int i = 0; i < theFileEQP.count; ++i) {
        theFileEQP.entries[i].FaceOffset = static_cast<uint8_t>(i * 20);
        theFileEQP.entries[i].MaxUnits = static_cast<uint8_t>(i * 7);
    }
    const std::vector<SEqp> before = Records();
    // Every item, entry 0 (the file's description) not among them.
    EXPECT_EQ(data.CountMatches(), theFileEQP.count - 1);
    EXPECT_EQ(data.MakeChanges(), 0);
    EXPECT_EQ(data.checked, theFileEQP.count - 1);
    EXPECT_EQ(ChangedRecords(before), 0);
    EXPECT_FALSE(data.changedFlag);
    EXPECT_EQ(theFileEQP.modified, 0);
    EXPECT_EQ(ui.boxes.back().text, "10 Units Checked \n0 Units Changed settings\n\n");
}

// The dialog's start range leaves entry 0, the file's description with its base year, alone:
// a new name or an empty item over every match renames the items only.
TEST_F(EqpGlobal, TheStartRangeLeavesEntryZeroAlone)
{
    theFileEQP.entries[0].SetName("My efile BYEAR:1920 SPBASE");
    const SEqp zero = theFileEQP.entries[0];
    for (int empty : {0, 1}) {
        CEqpGlobalData d(theFileEQP);
        d.Start();
        EXPECT_EQ(d.codeFrom, 1);
        d.newName = "Renamed";
        d.emptyItem = empty;
        std::vector<int> list;
        d.CountMatches(&list);
        EXPECT_EQ(std::count(list.begin(), list.end(), 0), 0) << empty;
        d.MakeChanges();
        EXPECT_EQ(std::memcmp(&theFileEQP.entries[0], &zero, sizeof(SEqp)), 0) << empty;
        EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Renamed") << empty;
    }
}

TEST_F(EqpGlobal, CostExpressionsWorkOnThePrestigeCostAndClamp)
{
    theFileEQP.entries[1].Cost = 10;
    theFileEQP.entries[1].HA = 200;
    OnlyCodes(1, 1);
    const struct {
        int stat;
        const char* expr;
        int cost, ha;
    } cases[] = {
        {kGsCost, "+12", 11, 200},                                      // one word up
        {kGsCost, "+5", 11, 200},                                       // (132 + 5) / 12 leaves the word
        {kGsCost, "-9999", 0, 200},                                     // never below 0
        {kGsCost, "900000", 0xFFFF, 200}, {kGsHA, "+100", 0xFFFF, 255}, // 300 does not wrap to 44
    };
    for (const auto& c : cases) {
        for (auto& x : data.expressions)
            x.Empty();
        data.expressions[c.stat] = c.expr;
        data.MakeChanges();
        EXPECT_EQ(theFileEQP.entries[1].Cost, c.cost) << c.expr;
        EXPECT_EQ(theFileEQP.entries[1].HA, c.ha) << c.expr;
    }
    EXPECT_EQ(theFileEQP.entries[2].Cost, 0);
}

TEST_F(EqpGlobal, FrontsAndSpecialFilters)
{
    // Item 8 has fronts 0x4, all others 0.
    data.frontsFilter = "0";
    EXPECT_EQ(data.CountMatches(), 0);
    data.exactFronts = TRUE;
    EXPECT_EQ(data.CountMatches(), theFileEQP.count - 2);
    data.frontsFilter = "4";
    std::vector<int> list;
    data.CountMatches(&list);
    EXPECT_EQ(list, std::vector<int>{8});
    data.exactFronts = FALSE;
    data.frontsFilter = "12";
    EXPECT_EQ(data.CountMatches(), 1);
    data.frontsFilter.Empty();

    // "Without any attribute": item 7 has Can't Buy, item 2 only its intercept range.
    theFileEQP.entries[2].SetInterceptRange(2);
    data.specialFilter = 1;
    list.clear();
    data.CountMatches(&list);
    EXPECT_EQ(std::count(list.begin(), list.end(), 2), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), 7), 0);
    EXPECT_EQ(static_cast<int>(list.size()), theFileEQP.count - 3);
    data.specialFilter = 2 + kSpCantBuy;
    list.clear();
    data.CountMatches(&list);
    EXPECT_EQ(list, std::vector<int>{7});
}

TEST_F(EqpGlobal, OtherFilterTests)
{
    const struct {
        const char* what;
        void (*set)(CEqpGlobalData&);
        std::vector<int> codes;
    } cases[] = {
        {"class filter k tests class k - 1", [](CEqpGlobalData& d) { d.classFilter = 8; }, {3}},
        {"country list", [](CEqpGlobalData& d) { d.countryList = {2}; }, {2}},
        {"class list",
         [](CEqpGlobalData& d) {
             d.classList = {20, 8};
         },
         {4, 5}},
        {"name, any case", [](CEqpGlobalData& d) { d.nameFilter = "TRAIN"; }, {4}},
        {"cost condition", [](CEqpGlobalData& d) { d.conditions[kGsCost] = ">0"; }, {}},
        {"code range", [](CEqpGlobalData& d) { d.codeFrom = 9; }, {9, 10}},
        {"availability from 1940", [](CEqpGlobalData& d) { d.availFrom = "1940-00"; }, {9}},
        {"expiry until 1938-12", [](CEqpGlobalData& d) { d.expireTo = "1938-12"; }, {6}},
    };
    for (const auto& c : cases) {
        CEqpGlobalData d(theFileEQP);
        d.Start();
        c.set(d);
        std::vector<int> list;
        d.CountMatches(&list);
        EXPECT_EQ(list, c.codes) << c.what;
        EXPECT_EQ(d.matchCount, static_cast<int>(c.codes.size())) << c.what;
    }
    data.CountMatches();
    EXPECT_EQ(data.MatchText(), "Match: 10 * Total 11");
}

TEST_F(EqpGlobal, SpecialAndAttachmentBoxesCountOnlyWhenTheBitChanges)
{
    OnlyCodes(7, 8); // item 7 already has Can't Buy, item 8 not
    data.specialBoxes = uint64_t{1} << kSpCantBuy;
    EXPECT_EQ(data.MakeChanges(), 1);
    EXPECT_TRUE(theFileEQP.entries[8].HasSpecial(kSpCantBuy));
    EXPECT_TRUE(data.changedFlag);
    EXPECT_EQ(theFileEQP.modified, 1);

    data.specialBoxes = 0;
    theFileEQP.entries[7].Attachs = 0x0002;
    data.attachBoxes = 0x0002;
    EXPECT_EQ(data.MakeChanges(), 1);
    EXPECT_EQ(theFileEQP.entries[8].Attachs, 0x0002);
    // A later pass that changes nothing keeps the flag the opener reads.
    EXPECT_EQ(data.MakeChanges(), 0);
    EXPECT_TRUE(data.changedFlag);
    data.enable = 0;
    EXPECT_EQ(data.MakeChanges(), 2);
    EXPECT_EQ(theFileEQP.entries[7].Attachs, 0);
}

TEST_F(EqpGlobal, PagesCombosIconsAndNames)
{
    SEqp& e = theFileEQP.entries[3]; // a truck: class 7, ground transportable
    std::memcpy(e.SnowIcon, "XYZWVUTS", 8);
    OnlyCodes(3, 3);
    data.classChange = 9;
    data.targetChange = 2;
    data.monthTo = 1; // "not set"
    data.misc.faceOffset = 3;
    data.misc.hangars = 2;
    data.transports.air = 0x01; // class 9 after the class change takes air weights
    data.transports.naval = 0x01;
    data.transports.airborne = TRUE;
    data.defaultIcon = "ABCDEFGH";
    data.setAllIcons = TRUE;
    data.newName = "Lorry";
    EXPECT_EQ(data.MakeChanges(), 1);
    EXPECT_EQ(e.Class, 9);
    EXPECT_EQ(e.Target, 1);
    EXPECT_EQ(e.MonthExpired, 0);
    EXPECT_EQ(e.FaceOffset, 3);
    EXPECT_EQ(e.MaxUnits, 0); // 255: no change
    EXPECT_EQ(e.HangarCap, 2);
    EXPECT_EQ(e.AtpW, 0x01);
    EXPECT_EQ(e.NtpW, 0x01);
    EXPECT_EQ(e.TransportFlags, kTrAirborne);
    // The whole 8-byte fields: nothing of "XYZWVUTS" is left behind the copied six characters.
    EXPECT_EQ(std::memcmp(e.DefIcon, "ABCDEF\0\0", 8), 0);
    EXPECT_EQ(std::memcmp(e.SnowIcon, "ABCDEF\0\0", 8), 0);
    EXPECT_STREQ(e.Denomination, "Lorry");

    CEqpGlobalData d(theFileEQP);
    d.Start();
    d.codeFrom = d.codeTo = 2;
    d.emptyItem = TRUE;
    d.MakeChanges();
    const SEqp& x = theFileEQP.entries[2];
    EXPECT_STREQ(x.Denomination, "..None");
    EXPECT_EQ(x.Class, 0);
    EXPECT_EQ(std::memcmp(x.DefIcon, "ICO\0\0\0\0\0", 8), 0);
    EXPECT_EQ(x.SnowIcon[0], 0);
}

TEST_F(EqpGlobal, YearsAndMasks)
{
    OnlyCodes(1, 1);
    data.yearFrom = "1941";
    data.yearTo = "+300";
    data.frontsChange = "6";
    data.MakeChanges();
    const SEqp& e = theFileEQP.entries[1];
    EXPECT_EQ(e.YearAvail, 41);
    EXPECT_EQ(e.YearExpired, 255);
    EXPECT_EQ(e.Fronts, 6u);
    data.yearFrom = "1800";
    data.MakeChanges();
    EXPECT_EQ(e.YearAvail, 0);
}

TEST_F(EqpGlobal, NoRecordsNothingMatches)
{
    theFileEQP.FreeEqps();
    data.Start();
    EXPECT_EQ(data.CountMatches(), 0);
    EXPECT_EQ(data.MakeChanges(), 0);
    EXPECT_TRUE(ui.boxes.empty());
}

// A change box holding text that is neither a number nor an expression stops the whole pass
// before any item changes: "abc" would be written as 0 and "1o0" as 1 into every match. Blanks
// around a change are dropped, so " +5" adds 5 instead of setting 5.
TEST_F(EqpGlobal, ChangeBoxesThatAreNoExpressionStopThePass)
{
    const struct {
        int box;
        const char* text;
        const char* name;
    } cases[] = {
        {kGsFuel, "abc", "Fuel"},          {kGsSA, "1o0", "Soft Atk"},      {kGcYearFrom, "abc", "From year"},
        {kGcYearTo, "19 41", "Until year"}, {kGsMovSound, "x1", "Mov Sound"}, {kGsDieSound, "-", "Die Sound"},
        {kGcFronts, "abc", "Fronts"},      {kGcFactions, "+", "Factions"},  {kGsCost, "*2x", "Cost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CEqpGlobalData d(theFileEQP);
        d.Start();
        d.expressions[kGsAmmo] = "+1"; // a good change beside the bad one
        d.ChangeText(c.box) = CString(" ") + c.text + " ";
        const std::vector<SEqp> before = Records();
        ui.boxes.clear();
        EXPECT_EQ(d.FirstBadChange(), c.box);
        EXPECT_EQ(d.BadChangeText(c.box),
                  CString(c.name) + ": \"" + c.text +
                      "\"\nPlease enter a number, or + - * / % followed by a number, or #low high.");
        EXPECT_EQ(d.MakeChanges(), 0);
        EXPECT_EQ(ChangedRecords(before), 0);
        EXPECT_EQ(theFileEQP.modified, 0);
        EXPECT_TRUE(ui.boxes.empty());
    }
    OnlyCodes(1, 1);
    SEqp& e = theFileEQP.entries[1];
    e.Fuel = 40;
    e.Fronts = 0x10;
    data.expressions[kGsFuel] = " +5 ";
    data.frontsChange = "\t+1";
    data.yearFrom = "  ";
    EXPECT_EQ(data.FirstBadChange(), -1);
    EXPECT_EQ(data.expressions[kGsFuel], "+5");
    const uint8_t year = e.YearAvail;
    EXPECT_EQ(data.MakeChanges(), 1);
    EXPECT_EQ(e.Fuel, 45);
    EXPECT_EQ(e.Fronts, 0x11u);
    EXPECT_EQ(e.YearAvail, year); // blanks only: no change
}

// A filter box that tests by nothing it can hold ("abc" tested as = 0, "<1o0" as < 1, a mask
// that is no unsigned number) stops the pass and is named with what it may hold; blanks around
// a condition or a mask are dropped, so " = 40 " tests for 40, not for 0.
TEST_F(EqpGlobal, FilterBoxesThatTestByNothingStopThePass)
{
    const std::string condition = ValueCondRefusal().GetString();
    const std::string mask = "Please enter an unsigned integer.";
    const struct {
        int box;
        const char* text;
        const char* name;
        const std::string& refusal;
    } cases[] = {
        {kGsFuel, "abc", "Fuel", condition},     {kGsSA, "<1o0", "Soft Atk", condition},
        {kGsMov, "<<3", "Movement", condition},  {kGsDieSound, "1 0", "Die Sound", condition},
        {kGfFronts, "abc", "Fronts", mask},      {kGfFactions, "-1", "Factions", mask},
        {kGfFronts, "4294967296", "Fronts", mask},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CEqpGlobalData d(theFileEQP);
        d.Start();
        d.expressions[kGsAmmo] = "+1"; // a change that would be made
        CString& box = c.box == kGfFronts ? d.frontsFilter : c.box == kGfFactions ? d.factionsFilter : d.conditions[c.box];
        box = CString(" ") + c.text + " ";
        const std::vector<SEqp> before = Records();
        ui.boxes.clear();
        EXPECT_EQ(d.FirstBadFilter(), c.box);
        EXPECT_EQ(d.BadFilterText(c.box), CString(c.name) + ": \"" + c.text + "\"\n" + c.refusal.c_str());
        EXPECT_EQ(d.MakeChanges(), 0);
        EXPECT_EQ(ChangedRecords(before), 0);
        EXPECT_EQ(theFileEQP.modified, 0);
        EXPECT_TRUE(ui.boxes.empty());
    }
    OnlyCodes(1, 2);
    theFileEQP.entries[1].Fuel = 40;
    theFileEQP.entries[2].Fuel = 0;
    theFileEQP.entries[1].Fronts = theFileEQP.entries[2].Fronts = 0x10;
    data.conditions[kGsFuel] = " = 40 ";
    data.frontsFilter = " 16 ";
    data.expressions[kGsAmmo] = "+1";
    EXPECT_EQ(data.FirstBadFilter(), -1);
    theFileEQP.entries[1].Ammo = theFileEQP.entries[2].Ammo = 5;
    EXPECT_EQ(data.MakeChanges(), 1);
    EXPECT_EQ(theFileEQP.entries[1].Ammo, 6);
    EXPECT_EQ(theFileEQP.entries[2].Ammo, 5);
}

// A pass whose changes give every matching item the values it already holds changes no byte:
// it reports no item changed and leaves the e-file unmodified, whichever box or combo asked for it.
TEST_F(EqpGlobal, ChangesToTheValuesAlreadyHeldCountNoItemAndMarkNothing)
{
    struct Case {
        const char* what;
        std::function<void(CEqpGlobalData&, SEqp&)> set; // the change, and the item made to hold it
    } cases[] = {
        {"target combo", [](CEqpGlobalData& d, SEqp& e) { e.Target = 1, d.targetChange = 2; }},
        {"ground/air combo", [](CEqpGlobalData& d, SEqp& e) { e.Air = 0, d.airChange = 1; }},
        {"movement combo", [](CEqpGlobalData& d, SEqp& e) { e.MovMethod = 3, d.movementChange = 4; }},
        {"class combo", [](CEqpGlobalData& d, SEqp& e) { e.Class = 2, d.classChange = 2; }},
        {"from month", [](CEqpGlobalData& d, SEqp& e) { e.MonthAvail = 9, d.monthFrom = 10; }},
        {"special box", [](CEqpGlobalData& d, SEqp& e) {
             e.SetSpecial(kSpCantBuy, TRUE);
             d.specialBoxes = uint64_t{1} << kSpCantBuy;
         }},
        {"hangars", [](CEqpGlobalData& d, SEqp& e) { e.HangarCap = 2, d.misc.hangars = 2; }},
        {"transported-by box", [](CEqpGlobalData& d, SEqp& e) {
             e.TransportFlags = kTrRail;
             d.transports.railTp = TRUE;
         }},
        {"fuel expression", [](CEqpGlobalData& d, SEqp& e) { e.Fuel = 40, d.expressions[kGsFuel] = "40"; }},
        {"default icon", [](CEqpGlobalData& d, SEqp& e) {
             std::memset(e.DefIcon, 0, sizeof e.DefIcon);
             std::memcpy(e.DefIcon, "TIGER", 5);
             d.defaultIcon = "TIGER";
         }},
        {"new name", [](CEqpGlobalData& d, SEqp& e) {
             e.SetName("Panzer");
             d.newName = "Panzer";
         }},
    };
    for (const Case& c : cases) {
        CEqpGlobalData d{theFileEQP};
        d.Start();
        d.codeFrom = d.codeTo = 1;
        c.set(d, theFileEQP.entries[1]);
        theFileEQP.modified = 0;
        const std::vector<SEqp> before = Records();
        d.MakeChanges();
        ASSERT_EQ(ChangedRecords(before), 0) << c.what;
        EXPECT_EQ(d.changed, 0) << c.what;
        EXPECT_EQ(theFileEQP.modified, 0) << c.what;
        EXPECT_EQ(ui.boxes.back().text, "1 Units Checked \n0 Units Changed settings\n\n") << c.what;
    }
}
