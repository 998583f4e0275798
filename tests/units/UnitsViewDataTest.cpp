// The units view's list, filters and panel edits, on the program-wide game.
#include "core/TextFormat.h"
#include "data/CarrierHangars.h"
#include "data/GameTexts.h"
#include "data/SUnitFilter.h"
#include "data/UnitSelection.h"
#include "tests/units/UnitsFixture.h"
#include "units/CUnitsViewData.h"
#include "mapview/DeployList.h"
#include "app/EditorLinks.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Drives a CUnitsViewData directly over the global theGame and checks its list, panel texts and
// edits. A test plants units with FiveUnits or AddUnit, sets the view's public members, calls
// FillList or an edit method, then reads back the view's lines and the unit records. The game, the
// settings, UnitsViewFilter and theUnitSelection are globals shared between tests, so SetUp gives
// them a known state. Tests of edits go through Select first, which makes the unit current and
// clears the modified mark, so a mark seen afterwards comes from the edit.
class UnitsViewDataTest : public UnitsTest {
protected:
    // Runs after the base SetUp, so the values given here are the ones the tests start from.
    void SetUp() override
    {
        UnitsTest::SetUp();
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        // The map has to hold the coordinates the tests use: panel edits move a unit to x 13 and y
        // 9, and the core test reads cells at the units' own positions.
        theGame.m_Rows = 20;
        theGame.m_Cols = 20;
        // The filter state and the selection array outlive a test. Marks left by the stack test
        // would otherwise leak into the next list.
        UnitsViewFilter.Reset();
        std::memset(theUnitSelection, 0, sizeof theUnitSelection);
        // The whole word is saved before the bit is set, so TearDown can put back exactly what was
        // there.
        m_options2 = theSettings.Options2;
        // Refusals and questions still reach ui.boxes with this bit set; the edit tests count on
        // that.
        theSettings.Options2 |= kOpt2SkipOKs;
    }
    void TearDown() override
    {
        theSettings.Options2 = m_options2;
        UnitsViewFilter.Reset();
        UnitsTest::TearDown();
    }
    // Five units: two of player 1 on one hex, one of player 2, one of player 3, one of player 1.
    void FiveUnits()
    {
        // The last argument is the zero-based player, so 0 here is the player 1 of the comment
        // above, and 2 is player 3.
        AddUnit(1, kInfantry, kDeployDeployed, 0);
        AddUnit(2, kFighter, kDeployDeployed, 0);
        Unit(2).x = 1, Unit(2).y = 2; // on unit 1's hex
        AddUnit(3, kCarrier, kDeployDeployed, 1);
        AddUnit(4, kRailGun, kDeployDeployed, 2);
        AddUnit(5, kInfantry, kDeployHQ, 0);
        theGame.Renumber();
        // Only unit 3 belongs to player index 1, so it stands alone on side 1 and the other four
        // are on side 0. The side filter test relies on this 1 to 4 split.
        for (int i = 1; i <= 5; ++i)
            Unit(i).side = uint8_t(Unit(i).player == 1 ? 1 : 0);
    }
    // Unit numbers in display order, so comparing with a literal vector checks both which units
    // are listed and how they are sorted.
    std::vector<int> Listed() const
    {
        std::vector<int> out;
        for (const SUnitLine& l : view.lines)
            out.push_back(l.index);
        return out;
    }
    // The record images of all units, to see exactly which bytes an edit changed.
    static std::vector<uint8_t> Images()
    {
        // Six records: index 0, which holds no planted unit, and units 1 to 5. A byte of unit n at
        // field offset k therefore sits at n * kUnitImageSize + k.
        std::vector<uint8_t> out(kUnitImageSize * 6);
        for (int i = 0; i < 6; ++i)
            theGame.units[i].GetImage(out.data() + i * kUnitImageSize);
        return out;
    }
    // Returns absolute offsets into the joined images. Both vectors must have the same length,
    // since b is read up to the size of a; two results of Images() meet that.
    static std::vector<int> ChangedBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        std::vector<int> out;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                out.push_back(int(i));
        return out;
    }
    // The modified mark is cleared last, after the list and panel have been filled, so that only
    // the edit that follows can set it.
    void Select(int unit)
    {
        view.currentUnit = unit;
        view.FillList(FALSE);
        view.ShowCurrentUnit();
        theGame.modified = 0;
    }

    // Constructed before SetUp runs, so its list knows nothing of the planted units until a test
    // calls FillList.
    CUnitsViewData view{theGame};
    DWORD m_options2 = 0;
};

TEST_F(UnitsViewDataTest, ListIsOrderedByTheModeKeyWithoutCase)
{
    FiveUnits();
    // A plain byte comparison would give the opposite sign, because 'a' (97) is above 'A' (65).
    // Ignoring case, the third letters decide: c comes before d.
    EXPECT_LT(CompareListText("abc", "ABD"), 0);
    EXPECT_EQ(CompareListText("\xC9t\xE9", "\xE9T\xC9"), 0); // windows-1252 accented letters
    for (int mode = 0; mode < 15; ++mode) {
        view.sortMode = mode;
        view.currentUnit = 1;
        view.FillList(FALSE);
        // Mode 9 narrows the list to the hex of the current unit, which units 1 and 2 share, so
        // the checks for five lines below do not apply to it.
        if (mode == 9) {
            EXPECT_EQ(Listed(), (std::vector<int>{1, 2})) << "stacked here";
            continue;
        }
        ASSERT_EQ(view.lines.size(), 5u) << mode;
        // Neighbours may compare equal, as with two infantry units, so the test asks for "not
        // greater" and leaves the order of ties open.
        for (size_t i = 1; i < view.lines.size(); ++i)
            EXPECT_LE(CompareListText(view.lines[i - 1].text, view.lines[i].text), 0) << mode;
        EXPECT_EQ(view.PanelText(IDC_UV_SHOWN), "Shown: 5 / 5");
        // Sorting moves the current unit's line about, and listPos has to follow it. It is a
        // position in lines, not a unit number.
        EXPECT_EQ(view.lines[view.listPos].index, 1) << "the current unit stays selected in mode " << mode;
    }
    // Mode 14 gives plain unit number order. Later tests pick it so that their expected lists can
    // be written down as fixed sequences.
    view.sortMode = 14;
    view.FillList(FALSE);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5}));
    view.sortMode = 9;
    // Without a current unit, mode 9 has no hex to list. The list is empty, but the second number
    // of the panel text still counts all five units.
    view.currentUnit = -1;
    view.FillList(FALSE);
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(view.PanelText(IDC_UV_SHOWN), "Shown: 0 / 5");
}

// Gives the units distinct marks, then turns on one filter at a time and expects exactly the units
// that carry the matching mark.
TEST_F(UnitsViewDataTest, FiltersListExactlyTheMatchingUnits)
{
    FiveUnits();
    Unit(3).leader = 2;
    Unit(4).flagsA |= kUnitA_MustSurvive;
    Unit(5).aiHoldTurn = 3;
    Unit(1).turnPrestige = 9;
    Unit(2).attach2 = 1;
    Unit(4).aiFollowUnit = 1;
    Unit(3).aiFlags |= kUnitAI_SupplyOnZoc | kUnitAI_Fearless;
    Unit(2).flagsB |= kUnitB_Anchored;
    Unit(5).aiStance = 2;
    const struct {
        // A pointer to member lets one loop set a different filter of the view for each row.
        int CUnitsViewData::*member;
        // Filters that choose a value are one-based, with 0 for no filter: filterPlayer 1 matches
        // the stored player 0 (units 1, 2 and 5), and filterStance 3 matches the stored aiStance
        // 2.
        int value;
        std::vector<int> listed;
    } cases[] = {
        {&CUnitsViewData::onlyLeaders, 1, {3}},  {&CUnitsViewData::onlyMsu, 1, {4}},
        {&CUnitsViewData::holding, 1, {5}},      {&CUnitsViewData::turnPrestigeFilter, 1, {1}},
        {&CUnitsViewData::onlyAttach, 1, {2}},   {&CUnitsViewData::ohSet, 1, {4}},
        {&CUnitsViewData::depot, 1, {3}},        {&CUnitsViewData::fearless, 1, {3}},
        {&CUnitsViewData::anchored, 1, {2}},     {&CUnitsViewData::filterPlayer, 1, {1, 2, 5}},
        {&CUnitsViewData::filterStance, 3, {5}},
    };
    view.sortMode = 14;
    for (const auto& c : cases) {
        view.*c.member = c.value;
        view.FillList(FALSE);
        EXPECT_EQ(Listed(), c.listed) << c.value;
        // FillList also publishes the number of listed units in the shared filter state, which
        // must agree with the list.
        EXPECT_EQ(UnitsViewFilter.shown, int(c.listed.size()));
        // Back to 0 before the next row, or the filters would combine and the later lists would
        // come out too short.
        view.*c.member = 0;
    }
    // The search text is in capitals and the item is named "Rail Gun", so a match shows that the
    // search ignores case. Unit 4 matches by the name of its equipment, not by a name of its own.
    view.nameSearch = "RAIL";
    theFileEQP.entries[kRailGun].SetName("Rail Gun");
    view.FillList(FALSE);
    EXPECT_EQ(Listed(), (std::vector<int>{4}));
}

TEST_F(UnitsViewDataTest, OnlyCoreTakesTheHexOfTheUnitsOwnPlayer)
{
    FiveUnits();
    view.sortMode = 14;
    view.onlyCore = 1;
    // Unit 4 (player 3) on a hex deployable for player 3 only; unit 3 (player 2) on a hex of
    // players 1 and 2 only is listed, unit 1 (player 1) on a hex of player 2 only is not.
    theGame.GetCellRC(Unit(4).y, Unit(4).x).hexFlags = 0x0004;
    // Bit n of hexFlags stands for the zero-based player n. 0x0003 has bits 0 and 1, so it covers
    // unit 3, whose player index is 1. GetCellRC takes the row first, hence y before x.
    theGame.GetCellRC(Unit(3).y, Unit(3).x).hexFlags = 0x0003;
    // Bit 1 alone leaves out player index 0. Unit 2 has the same player and stands on the same
    // hex, so it drops out together with unit 1.
    theGame.GetCellRC(Unit(1).y, Unit(1).x).hexFlags = 0x0002;
    // Unit 5 gets in by its own flag. It stays listed in both fills below while the hex flags
    // change around it.
    Unit(5).flagsB |= kUnitB_MadeCore;
    view.FillList(FALSE);
    EXPECT_EQ(Listed(), (std::vector<int>{3, 4, 5}));
    // Going from 0x0004 to 0x0003 clears bit 2, the one for unit 4's player index 2, so unit 4
    // alone leaves the list.
    theGame.GetCellRC(Unit(4).y, Unit(4).x).hexFlags = 0x0003;
    view.FillList(FALSE);
    EXPECT_EQ(Listed(), (std::vector<int>{3, 5}));
}

TEST_F(UnitsViewDataTest, StrengthZeroIsHiddenOnlyInCsvSavedGames)
{
    FiveUnits();
    Unit(2).strength = 0;
    // The other units get a strength above 0, so unit 2 is the only one that the option can hide.
    for (int i : {1, 3, 4, 5})
        Unit(i).strength = 10;
    theSettings.OptionsHigh |= kOptHiHideStrength0;
    view.sortMode = 14;
    view.FillList(FALSE);
    EXPECT_EQ(view.lines.size(), 5u);
    // Units and option stay as they are from here on and only the save type changes, so a
    // difference in the list can come from nothing else.
    theGame.saveType = kSaveSav;
    view.FillList(FALSE);
    EXPECT_EQ(view.lines.size(), 5u);
    theGame.saveType = kSaveCsv;
    view.FillList(FALSE);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(UnitsViewDataTest, SortFilterOnSideListsTheCurrentUnitsSide)
{
    FiveUnits();
    view.sortMode = 4;
    view.currentUnit = 3;
    // The sort filter keeps the units whose sort key equals that of the current unit. In mode 4
    // the key is the side: unit 3 is alone on side 1, while unit 1 shares side 0 with units 2, 4
    // and 5.
    view.sortFilter = 1;
    view.ApplyListSwitch();
    EXPECT_EQ(Listed(), (std::vector<int>{3}));
    view.currentUnit = 1;
    // The switch is applied again because the list was built from the side of the earlier current
    // unit.
    view.ApplyListSwitch();
    EXPECT_EQ(view.lines.size(), 4u);
}

TEST_F(UnitsViewDataTest, StackViewMarksTheUnitsOfTheHexUntilTheFilterIsCleared)
{
    FiveUnits();
    // Unit 2 shares its hex with unit 1, so the stack must count 2 although only one of them is
    // current.
    Select(2);
    view.StackView();
    EXPECT_EQ(view.stackCount, 2);
    EXPECT_EQ(Listed().size(), 2u);
    EXPECT_NE(view.StatusHint().Find("STACK-VIEW"), -1);
    view.ClearFilter();
    EXPECT_EQ(view.lines.size(), 5u);
    // Taking over the map view's selection marks the units it counts.
    view.SyncWithMapView(TRUE, 1, 2);
    EXPECT_EQ(view.stackCount, 2);
    EXPECT_NE(theUnitSelection[2], 0);
    // Unit 3 is not on the hex of units 1 and 2, so these marks follow the selection that was
    // taken over and not a stack. The array is indexed by unit number, and a non-zero entry means
    // marked.
    EXPECT_NE(theUnitSelection[3], 0);
    EXPECT_EQ(view.lines.size(), 2u);
}

// Compares the raw record images before and after each edit, so a write to a neighbouring field,
// or to another unit, shows up as an extra changed byte.
TEST_F(UnitsViewDataTest, PanelEditsChangeExactlyTheirBytesAndMarkTheGame)
{
    FiveUnits();
    const struct {
        int id;
        const char* text;
        // Byte offset of the field within one record image. The values stay below 256, so in a
        // two-byte field such as x (offset 30) just the low byte changes and one offset is enough.
        int offset;
    } cases[] = {
        {IDC_UV_MOVES_LEFT, "7", 41},
        {IDC_UV_AMMO, "9", 43},
        {IDC_UV_BARS, "3", 36},
        {IDC_UV_FUEL, "44", 42},
        {IDC_UV_BASE_STRENGTH, "12", 37},
        {IDC_UV_STRENGTH, "11", 38},
        {IDC_UV_ENTRENCH, "2", 52},
        {IDC_UV_HITS, "4", 39},
        {IDC_UV_SUPPRESSION, "1", 40},
        {IDC_UV_TURN_PRESTIGE, "30", 128},
        {IDC_UV_HEALER, "5", 107},
        {IDC_UV_X, "13", 30},
        {IDC_UV_Y, "9", 32},
        {IDC_UV_FACE, "6", 47},
        {IDC_UV_RAND_BONUS, "8", 29},
        {IDC_UV_REINFORCE, "3", 45},
        {IDC_UV_DISBAND, "9", 46},
    };
    for (const auto& c : cases) {
        Select(3);
        // Edits pile up on unit 3 from row to row, so the reference image is taken anew each time.
        // A new row needs a value different from the one stored, or no byte would change.
        const auto before = Images();
        EXPECT_TRUE(view.EditNumber(c.id, c.text)) << c.id;
        const auto changed = ChangedBytes(before, Images());
        // Has to be an ASSERT: with an empty vector the next line would read past its end.
        ASSERT_EQ(changed.size(), 1u) << c.id;
        EXPECT_EQ(changed[0], 3 * kUnitImageSize + c.offset) << c.id;
        EXPECT_EQ(theGame.modified, 1) << c.id;
        EXPECT_EQ(view.PanelValue(c.id), std::atoi(c.text)) << c.id;
    }
    // Numbers beyond their field, or no number at all, are refused and nothing changes. The
    // reinforcement turn is an unsigned byte like the rest (a unit leaves on its Disband turn):
    // a negative turn is refused, not stored as 254.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{IDC_UV_STRENGTH, "300"},
                                                                           {IDC_UV_X, "40000"},
                                                                           {IDC_UV_EXPERIENCE, "70000"},
                                                                           {IDC_UV_REINFORCE, "-2"},
                                                                           {IDC_UV_REINFORCE, "-128"},
                                                                           {IDC_UV_STRENGTH, "-1"},
                                                                           {IDC_UV_FUEL, "x1"}}) {
        // The refused numbers lie just outside what the fields can hold: 300 passes the 255 of a
        // byte, 40000 passes the 32767 of a signed 16-bit coordinate, and 70000 passes even an
        // unsigned 16-bit 65535.
        Select(3);
        const auto before = Images();
        // Emptied in each round, so the count of one below belongs to this refusal alone.
        ui.boxes.clear();
        EXPECT_FALSE(view.EditNumber(id, text));
        EXPECT_EQ(Images(), before);
        EXPECT_EQ(theGame.modified, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.Find("Please enter an integer between"), -1);
    }
    const struct {
        int id;
        int offset;
        // Mask within a 16-bit flag word that starts at offset. The word is stored low byte first.
        uint16_t bit;
    } checks[] = {{IDC_UV_SUPPLY_ZOC, 64, 0x0002},   {IDC_UV_NO_REASSIGN, 64, 0x0004},
                  {IDC_UV_REINF_AT_HQ, 64, 0x0040},  {IDC_UV_BLOW_HEX, 64, 0x2000},
                  {IDC_UV_MUST_SURVIVE, 56, 0x0100}, {IDC_UV_MAKE_CORE, 58, 0x0004}};
    for (const auto& c : checks) {
        Select(3);
        const auto before = Images();
        view.EditCheck(c.id, TRUE);
        const auto after = Images();
        const auto changed = ChangedBytes(before, after);
        ASSERT_EQ(changed.size(), 1u) << c.id;
        // A mask above 0xFF lies in the second byte of the word. For Must Survive, offset 56 with
        // mask 0x0100, byte 57 changes by 0x01.
        const int at = 3 * kUnitImageSize + c.offset + (c.bit > 0xFF ? 1 : 0);
        EXPECT_EQ(changed[0], at);
        // The XOR of old and new byte leaves exactly the bits that were flipped, so a neighbouring
        // flag disturbed by the edit would fail here.
        EXPECT_EQ(after[at] ^ before[at], c.bit > 0xFF ? c.bit >> 8 : c.bit);
        EXPECT_EQ(theGame.modified, 1);
    }
    // Make Core is a scenario's switch only.
    theGame.saveType = kSaveSav;
    // Unit 3 already got the flag in the loop above, so an unchanged image would prove nothing for
    // it. Unit 4 has not been given it.
    Select(4);
    const auto before = Images();
    view.EditCheck(IDC_UV_MAKE_CORE, TRUE);
    EXPECT_EQ(Images(), before);
}

TEST_F(UnitsViewDataTest, TurnsStrengthAndExperienceRules)
{
    FiveUnits();
    Select(1);
    // Written straight into the record, past the panel, to set up the clash: a disband turn has to
    // be later than the reinforcement turn, and 5 is not later than 5.
    Unit(1).disbandTurn = 5;
    // Answers are queued before the call that asks. On "no", the edit fails and leaves both turns
    // and the modified mark alone.
    ui.boxAnswers.push_back(IDNO);
    EXPECT_FALSE(view.EditNumber(IDC_UV_REINFORCE, "5"));
    EXPECT_EQ(Unit(1).reinfTurn, 0);
    EXPECT_EQ(Unit(1).disbandTurn, 5);
    EXPECT_EQ(theGame.modified, 0);
    // On "yes", the new turn wins and the clashing disband turn is cleared to 0.
    ui.boxAnswers.push_back(IDYES);
    EXPECT_TRUE(view.EditNumber(IDC_UV_REINFORCE, "5"));
    EXPECT_EQ(Unit(1).reinfTurn, 5);
    EXPECT_EQ(Unit(1).disbandTurn, 0);
    ui.boxes.clear();
    // The other direction gets no question: turn 4 is before the reinforcement turn 5 just stored,
    // so the edit is refused with a message.
    EXPECT_FALSE(view.EditNumber(IDC_UV_DISBAND, "4"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Disband turn should be higher than Reinforce turn");

    // With autoBar on, editing the experience also sets the bars. The results fit one bar per full
    // hundred and a ceiling of 5: 420 gives 4, and 780 stops at 5.
    view.autoBar = 1;
    EXPECT_TRUE(view.EditNumber(IDC_UV_EXPERIENCE, "780"));
    EXPECT_EQ(Unit(1).bars, 5);
    EXPECT_TRUE(view.EditNumber(IDC_UV_EXPERIENCE, "420"));
    EXPECT_EQ(Unit(1).bars, 4);

    // The 4 bars left by the edit above go into the limits below, so these steps depend on their
    // order.
    Unit(1).baseStrength = 15;
    Unit(1).strength = 10;
    view.FullStrength();
    EXPECT_EQ(Unit(1).strength, 15); // capped at 15 though base + bars is 19
    Unit(1).strength = 19;
    view.IncreaseStrength();
    EXPECT_EQ(Unit(1).strength, 19); // base + bars reached
    // Base plus bars is now 18 + 4 = 22, yet the strength stays at 20: a fixed ceiling applies
    // besides the sum.
    Unit(1).baseStrength = 18;
    Unit(1).strength = 20;
    view.IncreaseStrength();
    EXPECT_EQ(Unit(1).strength, 20);
    // Already above the 15 that FullStrength fills up to, so it must neither raise the strength
    // nor cut it back to 15.
    Unit(1).strength = 16;
    view.FullStrength();
    EXPECT_EQ(Unit(1).strength, 16);

    // The face runs from 0 to 15 and wraps both ways: one step down from 0 gives 15, one step up
    // from 15 gives 0.
    view.SpinFace(-1);
    EXPECT_EQ(Unit(1).face, 15);
    view.SpinFace(1);
    EXPECT_EQ(Unit(1).face, 0);
}

TEST_F(UnitsViewDataTest, CountryPlayerAndNames)
{
    FiveUnits();
    theGame.player[0].country = 3;
    theGame.player[1].country = 7;
    // An allied country leads to its player too. The search returns the zero-based player, here 2.
    theGame.player[2].allies[1] = 9;
    EXPECT_EQ(view.FindPlayerOfCountry(7), 1);
    EXPECT_EQ(view.FindPlayerOfCountry(9), 2);
    EXPECT_EQ(view.FindPlayerOfCountry(0), -1); // empty slots name no player
    EXPECT_EQ(view.FindPlayerOfCountry(50), -1);

    Select(1);
    // "No" turns down only the change of player. The unit still takes country 7 and stays with
    // player 0. The question says P2 because player index 1 is shown one-based.
    ui.boxAnswers.push_back(IDNO);
    view.EditCombo(IDC_UV_COUNTRY, 7);
    EXPECT_EQ(Unit(1).country, 7);
    EXPECT_EQ(Unit(1).player, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.Find("Do you want to set unit as P2"), 0);
    ui.boxes.clear();
    // Country 0 belongs to no player, so there is nobody to offer the unit to and no question
    // comes up.
    view.EditCombo(IDC_UV_COUNTRY, 0);
    EXPECT_TRUE(ui.boxes.empty());

    // Names: a new one, one renamed past index 999, "default NAME" clears.
    Select(1);
    view.EditNameText("Bravo");
    ASSERT_TRUE(Unit(1).HasCustomName());
    const int bravo = Unit(1).nameIndex;
    EXPECT_EQ(theGame.NameEntry(bravo), "Bravo");
    // Grows the table until index 1000 exists, that is, to 1001 names. Four digits test that the
    // bracketed index is read at its full length.
    while (theGame.unitNames.size() <= 1000)
        theGame.unitNames.push_back("x");
    // The game keeps the count beside the vector, so it has to be brought in line after names are
    // pushed directly.
    theGame.nameCount = uint16_t(theGame.unitNames.size());
    Unit(1).SetNameIndex(1000);
    view.ShowCurrentUnit();
    EXPECT_EQ(view.name, "[1000]  x");
    ui.boxAnswers.push_back(IDYES);
    // The "[1000]  " in front is the index as the panel shows it, not part of the name. Entry 1000
    // is rewritten in place, and the unit does not move to the earlier entry that already reads
    // "Bravo".
    view.EditNameText("[1000]  Bravo");
    EXPECT_EQ(theGame.unitNames[1000], "Bravo");
    EXPECT_EQ(Unit(1).nameIndex, 1000);
    theGame.modified = 0;
    view.EditNameText("default NAME");
    EXPECT_FALSE(Unit(1).HasCustomName());
    EXPECT_EQ(view.name, "Default name");
    EXPECT_EQ(theGame.modified, 1);
}

TEST_F(UnitsViewDataTest, MovementCostRowsFollowTheSettings)
{
    // A copy of the whole settings object, put back at the end because the move cost table is
    // shared by the program.
    const auto saved = theSettings;
    // The indices are terrain, movement type and cost column. 254 and 255 are shown as words and
    // not as numbers, while an ordinary cost such as 4 is padded to three characters.
    theSettings.MoveCost[0][15][0] = 254;
    theSettings.MoveCost[0][15][1] = 255;
    theSettings.MoveCost[0][15][2] = 4;
    const auto rows = MoveCostRows(15);
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0].cost[0], "Stop mov");
    EXPECT_EQ(rows[0].cost[1], "No enter");
    EXPECT_EQ(rows[0].cost[2], "  4");
    EXPECT_EQ(rows[20].terrain, TerrainTypeNames[20]);
    for (int t = 1; t < 21; ++t)
        EXPECT_EQ(rows[t].cost[0], MoveCostText(theSettings.MoveCost[t][15][0]));
    // 15 is the last movement type accepted. The number after it yields no rows.
    EXPECT_TRUE(MoveCostRows(16).empty());
    theSettings = saved;
}

} // namespace

namespace {

TEST_F(UnitsViewDataTest, ValueModeSumsExactlyTheListedUnitsAndCarrierShowsEmbarked)
{
    FiveUnits();
    // Each item costs as much as its code, so the entries differ and none is free.
    for (int code = 1; code < kFixtureEntries; ++code)
        theFileEQP.entries[code].Cost = uint16_t(code);
    Unit(5).flagsA |= kUnitA_Aux; // auxiliary units count too
    for (int i = 1; i <= 5; ++i)
        Unit(i).strength = 10;
    view.sortMode = 14;
    view.valueMode = 1;
    view.filterPlayer = 1; // units 1, 2, 5
    view.currentUnit = 1;
    view.FillList(FALSE);
    // The expected sum uses the game's own unit values, so the test checks which units are added
    // up and not how a single one is priced.
    const int expected =
        theGame.GetUnitValue(1, FALSE) + theGame.GetUnitValue(2, FALSE) + theGame.GetUnitValue(5, FALSE);
    // Guards the next comparison: if both sums were 0, it would pass without showing anything.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(view.value, expected);
    EXPECT_EQ(view.PanelText(IDC_UV_VALUE_TEXT), FormatStr("Filter: %d pp", expected));
    // Both are switched off before Select fills the list again for the next part.
    view.filterPlayer = 0;
    view.valueMode = 0;

    Select(1);
    // The appearance code stays the unit's own, yet the carrier code alone is enough for radio 2.
    Unit(1).carrierCode = kCarrier;
    Unit(1).appearanceCode = kInfantry;
    EXPECT_EQ(view.AppearanceRadio(), 2);
    Unit(1).carrierCode = 0;
    Unit(1).transportCode = kRailGun;
    // With no carrier set, the radio follows the appearance code: it equals the transport code,
    // which gives 1.
    Unit(1).appearanceCode = kRailGun;
    EXPECT_EQ(view.AppearanceRadio(), 1);

    // Supply on zoc: ground units of the fortification and transport classes only.
    Select(4); // rail transport class 8
    EXPECT_TRUE(view.CanSupplyOnZoc());
    Select(1); // infantry
    EXPECT_FALSE(view.CanSupplyOnZoc());
}

} // namespace

namespace {

// Answers the equipment question with kCarrier whatever it is passed, so the test can go through
// the picker without a dialog.
int PickCarrier(int, CUnit*, int, wxWindow*)
{
    return kCarrier;
}

TEST_F(UnitsViewDataTest, EmbarkPickerChangesMovementButKeepsFuel)
{
    FiveUnits();
    theFileEQP.entries[kCarrier].MovRange = 9;
    theFileEQP.entries[kCarrier].Fuel = 70;
    Select(1);
    // A value unlike the carrier's 70, so it can be told whether an embark step touched the fuel.
    Unit(1).fuel = 5;
    view.PickCode(2); // no picker installed: nothing
    EXPECT_EQ(Unit(1).carrierCode, 0);
    // The link is global, so the earlier picker is kept and put back right after the call, before
    // a failing check could matter.
    const auto prev = std::exchange(EditorLinks().askUnitEquipment, &PickCarrier);
    view.PickCode(2);
    EditorLinks().askUnitEquipment = prev;
    EXPECT_EQ(Unit(1).carrierCode, kCarrier);
    EXPECT_EQ(Unit(1).movesLeft, 9);
    EXPECT_EQ(Unit(1).fuel, 5);
    EXPECT_EQ(theGame.modified, 1);
    // The same carrier chosen in the combo sets both.
    view.EditCombo(IDC_UV_CARRIER, kCarrier);
    // The picker left the fuel at 5, while the combo path fills it to the carrier's 70.
    EXPECT_EQ(Unit(1).fuel, 70);
}

} // namespace

// "Turn &Prestige ..." from the units view: the scenario editor's dialog on the current unit's
// player; only a change marks the game.
TEST_F(UnitsViewDataTest, TurnPrestigeRunsOnTheCurrentUnitsPlayer)
{
    FiveUnits();
    // Static, so that the lambda below can use both without a capture.
    static int asked;
    static BOOL answer;
    // No player has this number, so a dialog that was never run cannot look like one run for
    // player 0. A static keeps its value between runs, hence the explicit reset.
    asked = -1;
    EditorLinks().turnPrestige = nullptr;
    EXPECT_FALSE(view.CanRunTurnPrestige()) << "no dialog to run";
    EditorLinks().turnPrestige = [](int player) {
        asked = player;
        return answer;
    };
    view.currentUnit = 3;
    theGame.modified = 0;
    answer = FALSE;
    EXPECT_TRUE(view.CanRunTurnPrestige());
    EXPECT_FALSE(view.RunTurnPrestige());
    // Unit 3 belongs to player index 1. The dialog is handed that player, not the unit number.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(theGame.modified);
    answer = TRUE;
    view.currentUnit = 4;
    EXPECT_TRUE(view.RunTurnPrestige());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(theGame.modified);
}

// The deploy list's sort combo is a shorter copy of the units view's: each of its entries must
// produce the lines of the units view's entry of the same name, whatever their positions.
TEST(DeployListSort, EachEntryUsesTheUnitsViewsLinesOfTheSameName)
{
    // Needs no game or units, only the two lists of names, so it does without the fixture.
    const std::vector<CString> modes = CUnitsViewData::SortModeItems();
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(kDeploySortNames[i]);
        int same = -1;
        for (int m = 0; m < static_cast<int>(modes.size()); ++m)
            if (modes[m] == CString(kDeploySortNames[i]))
                same = m;
        // Stops before the comparison if the name was not found, as -1 is no mode to compare with.
        ASSERT_GE(same, 0) << "the units view has an entry of that name";
        EXPECT_EQ(DeploySortMode(i), same);
    }
}

// The deploy combo moves a carrier with the units aboard: sent to the HQ, they go along rather
// than stay deployed inside a carrier that is off the map.
TEST_F(UnitsViewDataTest, TheDeployComboTakesTheUnitsAboardACarrierAlong)
{
    AddUnit(1, kCarrier, kDeployDeployed, 0);
    AddUnit(2, kNavalFighter, kDeployDeployed, 0);
    AddUnit(3, kNavalFighter, kDeployDeployed, 0);
    // Carrier and aircraft share one hex before the aircraft are taken aboard.
    for (int n : {1, 2, 3})
        Unit(n).x = 4, Unit(n).y = 3;
    // Asserted, because the checks on the units aboard mean nothing if loading them failed.
    ASSERT_TRUE(MoveToCarrier(theGame, Unit(2), Unit(1)));
    ASSERT_TRUE(MoveToCarrier(theGame, Unit(3), Unit(1)));
    Select(1);
    view.EditCombo(IDC_UV_DEPLOY, kDeployHQ);
    ASSERT_EQ(Unit(1).deploy, kDeployHQ);
    for (int n : {2, 3}) {
        EXPECT_EQ(Unit(n).deploy, kDeployHQ) << "unit " << n << " aboard";
        // The link holds the unit number of the carrier, so 1 means the unit is still aboard unit
        // 1 after the move.
        EXPECT_EQ(Unit(n).carrierLink, 1) << "unit " << n << " stays aboard";
    }
    EXPECT_EQ(Unit(1).hangarCount, 2) << "the carrier lists the units aboard";
}
