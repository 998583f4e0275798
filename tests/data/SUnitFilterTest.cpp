/*
 * Checks how the unit list filter selects units, adapts to a given unit and fills its combo boxes.
 * A criterion of 0 is off, and a unit has to pass all the others at once. The fixture's six units
 * are told apart by their numbers, which the expected lists repeat, so adding or reordering units
 * changes nearly every table here. The view kind is a shared setting that alters both matching and
 * combo filling, so tests set it before the calls that depend on it.
 */
#include "data/SUnitFilter.h"
#include "UnitGameFixture.h"

#include <map>
#include <vector>

using namespace unitfix;

namespace {

// Six units, one for each thing the filter tells apart.
class SUnitFilterTest : public UnitGameTest {
protected:
    void SetUp() override
    {
        UnitGameTest::SetUp();
        game->Add(kTiger, 0);                   // 1 deployed tank, country 1
        const int g = game->Add(kGrenadier, 1); // 2 reinforcement of country 2
        game->units[g].deploy = kDeployHQ;
        // Units 2 and 5 both have the HQ deploy state. The reinforcement turn is what puts this
        // one under deploy criterion 1 and leaves unit 5 alone under criterion 3.
        game->units[g].reinfTurn = 4;
        const int f = game->Add(kBf109, 0); // 3 fighter in the carrier's hangar
        // The carrier does not exist yet: 4 is the number the next Add will give it. Its hangar
        // entry below names unit 3 in return, so the two must be added in this order.
        game->units[f].carrierLink = 4;
        game->units[f].flagsB |= kUnitB_InHangar;
        const int c = game->Add(kCarrier, 0); // 4 carrier that must survive
        game->units[c].flagsA |= kUnitA_MustSurvive;
        game->units[c].hangar[0] = 3;
        game->units[game->Add(kTiger, 0)].deploy = kDeployHQ;       // 5 waiting in the HQ
        game->units[game->Add(kGrenadier, 0)].carrierCode = kBarge; // 6 at sea
    }
    static SUnitFilter Make(int deploy, int country, int cls, int kind)
    {
        SUnitFilter f;
        f.deploy = deploy;
        // Like the others, this is a combo item index and not a country number. Items 0 and 1 are
        // No Filter and All Countries, so country n is item n + 1.
        f.country = country;
        f.unitClass = cls;
        f.kind = kind;
        return f;
    }
    std::vector<int> Passing(const SUnitFilter& f) const
    {
        std::vector<int> pass;
        for (int i = 1; i <= game->unitCount; ++i)
            if (f.Match(i))
                pass.push_back(i);
        return pass;
    }
};

struct FakeCombos final : IFilterCombos {
    std::map<int, StringComboList> combos;
    std::map<int, int> widths;
    // An unknown id gets an empty list on first use, and the pointer stays valid because a map
    // does not move its elements.
    IComboList* GetCombo(int id) override { return &combos[id]; }
    void SetDroppedWidth(int id, int width) override { widths[id] = width; }
};

using V = std::vector<int>;

} // namespace

TEST_F(SUnitFilterTest, ResetState)
{
    SUnitFilter f = Make(1, 2, 3, 4);
    f.shown = 9;
    f.reserved = 5;
    f.Reset();
    EXPECT_EQ(f.shown, 0);
    EXPECT_EQ(f.country + f.unitClass + f.deploy + f.kind + f.reserved, 0);
    EXPECT_EQ(f.reserved2, -1);
    EXPECT_EQ(MapViewFilter.reserved2, -1);
}

TEST_F(SUnitFilterTest, Match)
{
    // The last row shows the criteria combined: deploy 2 leaves 1, 3, 4 and 6, country item 2
    // removes none of these, and class 1 with kind 5 leaves only unit 6.
    const struct {
        SUnitFilter filter;
        int viewKind;
        V pass;
    } cases[] = {
        {Make(0, 0, 0, 0), 4, V{1, 2, 3, 4, 5, 6}},
        {Make(1, 0, 0, 0), 4, V{2}},
        {Make(2, 0, 0, 0), 4, V{1, 3, 4, 6}},
        {Make(3, 0, 0, 0), 4, V{5}},
        {Make(4, 0, 0, 0), 4, V{1, 2, 3, 4, 5, 6}},
        {Make(4, 0, 0, 0), kViewKindMapSettings, V{1, 2, 3, 4, 6}}, // the map leaves out units in the HQ
        {Make(0, 2, 0, 0), 4, V{1, 3, 4, 5, 6}},                    // country byte 1
        {Make(0, 3, 0, 0), 4, V{2}},
        {Make(0, 0, 2, 0), 4, V{1, 5}},
        {Make(0, 0, 0, 1), 4, V{3}},
        {Make(0, 0, 0, 2), 4, V{1, 2, 4, 5, 6}},
        {Make(0, 0, 0, 3), 4, V{4}},
        {Make(0, 0, 0, 4), 4, V{1, 2, 5}}, // the unit at sea answers for its transport
        {Make(0, 0, 0, 5), 4, V{6}},
        {Make(0, 0, 0, 6), 4, V{3}},
        {Make(0, 0, 0, 7), 4, V{4}},
        {Make(0, 0, 0, 8), 4, V{4}},
        {Make(2, 2, 1, 5), 4, V{6}},
    };
    int row = 0;
    for (const auto& c : cases) {
        s_viewKind = c.viewKind;
        EXPECT_EQ(Passing(c.filter), c.pass) << "row " << row++;
    }
    const SUnitFilter all;
    EXPECT_EQ(all.Match(-1), 0);
    EXPECT_EQ(all.Match(game->unitCount + 1), 0);
    // With no units even slot 0 has to be refused, as are the numbers below and above the range.
    game->unitCount = 0;
    EXPECT_EQ(all.Match(0), 0);
}

TEST_F(SUnitFilterTest, FitToUnit)
{
    // Every criterion the tank fails is switched off.
    SUnitFilter f = Make(1, 3, 11, 1);
    f.FitToUnit(1);
    EXPECT_EQ(f.deploy, 0);
    EXPECT_EQ(f.country, 0);
    EXPECT_EQ(f.unitClass, 0);
    EXPECT_EQ(f.kind, 0);

    // Criteria it passes stay; deploy 4 and kinds 6 and 7 always stay.
    f = Make(2, 2, 2, 4);
    f.FitToUnit(1);
    EXPECT_EQ(f.deploy, 2);
    EXPECT_EQ(f.country, 2);
    EXPECT_EQ(f.unitClass, 2);
    EXPECT_EQ(f.kind, 4);
    // Unit 1 is neither in a hangar nor a carrier, so Match would reject it under both kinds, yet
    // fitting leaves them set.
    for (int kind : {6, 7}) {
        f = Make(4, 0, 0, kind);
        f.FitToUnit(1);
        EXPECT_EQ(f.deploy, 4);
        EXPECT_EQ(f.kind, kind);
    }

    // The country test is the equipment's: a unit of country 1 keeps the criterion of
    // country 3 when its equipment may be used by country 3.
    theFileEQP.entries[kTiger].CountryMask = (1u << 1) | (1u << 3);
    // Item 4 means country 3, so bit 3 of the equipment's mask 0x0A is tested and found set.
    f = Make(0, 4, 0, 0);
    f.FitToUnit(1);
    EXPECT_EQ(f.country, 4);
    EXPECT_EQ(f.Match(1), 0); // while the list itself tests the unit's country byte

    f = Make(0, 0, 0, 8);
    f.FitToUnit(1);
    EXPECT_EQ(f.kind, 0);
    f = Make(0, 0, 0, 8);
    f.FitToUnit(4);
    EXPECT_EQ(f.kind, 8);

    // Unit 99 does not exist, so a filter that would otherwise be cleared is left as it was.
    f = Make(1, 3, 11, 1);
    f.FitToUnit(99);
    EXPECT_EQ(f.deploy, 1);
}

TEST_F(SUnitFilterTest, FollowDeployState)
{
    SUnitFilter f = Make(2, 0, 0, 8);
    // An active deploy criterion moves to the unit's own state, here from 2 to 1 for a
    // reinforcement. The same filter is then carried on from unit to unit, so each step starts
    // from the previous result.
    f.FollowDeployState(2);
    EXPECT_EQ(f.deploy, 1);
    EXPECT_EQ(f.kind, 8);
    f.FollowDeployState(4); // must survive: the kind criterion goes
    EXPECT_EQ(f.deploy, 2);
    EXPECT_EQ(f.kind, 0);
    f.FollowDeployState(5);
    EXPECT_EQ(f.deploy, 3);
    for (int deploy : {0, 4}) {
        f = Make(deploy, 0, 0, 8);
        f.FollowDeployState(4);
        EXPECT_EQ(f.deploy, deploy);
        EXPECT_EQ(f.kind, 8);
    }
}

TEST_F(SUnitFilterTest, KindAndClassStayConsistent)
{
    const struct {
        int kind, cls;
        bool consistent;
    } cases[] = {
        {3, 17, true},  {3, 5, false}, {4, 5, true},  {4, 16, false}, {3, 0, false},
        {1, 11, true},  {1, 14, true}, {1, 2, false}, {2, 2, true},   {2, 20, true},
        {2, 12, false}, {5, 3, true},  {8, 20, true}, {0, 9, true},
    };
    for (const auto& c : cases) {
        // The two checks settle a conflict in opposite ways. For kind 3 with class 5,
        // CheckKindForClass keeps class 5 and clears the kind, while CheckClassForKind keeps kind
        // 3 and clears the class. The filter is rebuilt between them because the first may have
        // changed it.
        SUnitFilter f = Make(0, 0, c.cls, c.kind);
        f.CheckKindForClass();
        EXPECT_EQ(f.kind, c.consistent ? c.kind : 0) << c.kind << "/" << c.cls;
        EXPECT_EQ(f.unitClass, c.cls);
        f = Make(0, 0, c.cls, c.kind);
        f.CheckClassForKind();
        EXPECT_EQ(f.unitClass, c.consistent ? c.cls : 0) << c.kind << "/" << c.cls;
        EXPECT_EQ(f.kind, c.kind);
    }
}

TEST_F(SUnitFilterTest, FillCombos)
{
    FakeCombos d;
    // This leftover line must be gone after the fill, which shows that the lists are emptied
    // first.
    d.combos[1].AddString("old");
    const SUnitFilter f;
    f.FillCombos(d, 1, 2, 3, 4);
    EXPECT_EQ(d.combos[1].lines, (std::vector<CString>{"No Filter", "All Countries", "1  Germany",
                                                       "2  France", "3  Italy", "No Country"}));
    ASSERT_EQ(d.combos[2].lines.size(), 24u);
    EXPECT_EQ(d.combos[2].lines[0], "No Filter");
    EXPECT_EQ(d.combos[2].lines[11].Left(3), "11 "); // the item index is the class
    EXPECT_EQ(d.combos[3].lines, (std::vector<CString>{"No Filter", "Reinforces", "Deployed",
                                                       "On HQ - undeployed", "Deployed & Reinforces"}));
    EXPECT_EQ(d.combos[4].lines, (std::vector<CString>{"No Filter", "Air Units", "Ground/Sea Units",
                                                       "Naval Units", "On Ground Units", "Embarqued Air/Sea",
                                                       "In hangar", "Carriers", "MSU units"}));
    EXPECT_TRUE(d.widths.empty());

    s_viewKind = kViewKindMapSettings;
    // Filling the same combos again must not double the lines. Only the map settings view sets
    // dropped widths, and only for the deploy and kind combos.
    f.FillCombos(d, 1, 2, 3, 4);
    EXPECT_EQ(d.widths, (std::map<int, int>{{3, 130}, {4, 130}}));
    EXPECT_EQ(d.combos[1].lines.size(), 6u);
}
