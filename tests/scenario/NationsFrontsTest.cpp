// The fronts file, the fronts dialog's decisions in its modes and the bit editor, and the
// nations panel's decisions: lists built from the players, nations moved, boxes stored.
#include "tests/scenario/SideFilesFixture.h"

#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "scenario/DlgFronts.h"
#include "scenario/DlgNacEx.h"

#include <string>

namespace {

// Country ids are the array indexes, so id 3 reads "Land3" in every label the tests expect.
// Entries past the count keep their old text, and the count must not exceed the size of the
// countries array because nothing here checks it.
void SetTexts(int countries)
{
    FileGUI& t = theFileEQP.texts;
    t.countryCount = countries;
    for (int i = 0; i < countries; ++i)
        CopyTextField(t.countries[i], sizeof t.countries[i], FormatStr("Land%d", i), 29);
    CopyTextField(t.sides[0], sizeof t.sides[0], "Axis", 19);
    CopyTextField(t.sides[1], sizeof t.sides[1], "Allies", 19);
}

// Starts from a fresh SFrontsNames on each call, so no name from an earlier text can show up in a
// later check.
SFrontsNames Read(const std::string& text)
{
    SFrontsNames n;
    ReadFrontsText(text.data(), text.size(), n);
    return n;
}

} // namespace

// The tests give the current text tables a few countries and two sides, and leave the nation
// records as they found them.
class TextsTest : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        // The copy has to be taken before SetTexts writes into the same global tables; otherwise
        // TearDown would put the test names back instead of the original ones.
        m_texts.CopyFrom(theFileEQP.texts);
    }
    void TearDown() override
    {
        theFileEQP.texts.CopyFrom(m_texts);
        // The lists, the flag and the records are globals that Fill and the panel's commands
        // change, so values left here would reach the next test.
        for (auto& list : NationPlayerLists)
            list.clear();
        NationsLoaded = FALSE;
        for (SNacInfo& r : NacInfo)
            r = SNacInfo{};
        SideFilesTest::TearDown();
    }

private:
    FileGUI m_texts;
};

class FrontsFile : public TextsTest {};

TEST_F(FrontsFile, CountryLinesNameFrontsFactionsAndInformation)
{
    // A bare number selects the country for the lines after it. Each "#" line takes the next front
    // index, so Eastern is 0 and Western is 1, while ">" lines are joined into one text with CR LF
    // after each.
    const SFrontsNames n = Read("* fronts\n12\n#Eastern\n  #Western\n@Comintern\n>First line\n>Second\n");
    EXPECT_EQ(n.Front(12, 0), "Eastern");
    EXPECT_EQ(n.Front(12, 1), "Western") << "leading blanks are skipped";
    EXPECT_EQ(n.Faction(12, 0), "Comintern");
    EXPECT_EQ(n.Info(12), "First line\r\nSecond\r\n");

    // F0 to F33 are two names more than fit. Index 31 must still hold F31, which shows that the
    // surplus names do not overwrite the last entry.
    std::string many = "7\n";
    for (int i = 0; i < 34; ++i)
        many += "#F" + std::to_string(i) + "\n";
    const SFrontsNames m = Read(many);
    EXPECT_EQ(m.Front(7, 31), "F31");
    EXPECT_EQ(m.Front(7, 32), "") << "names past 32 are dropped";

    const SFrontsNames zero = Read("0\n#NoFront\n@Faction\n>Info\n300\n#Lost\n@Lost\n");
    EXPECT_EQ(zero.Front(0, 0), "") << "country 0 has no fronts";
    EXPECT_EQ(zero.Faction(0, 0), "Faction");
    EXPECT_EQ(zero.Info(0), "Info\r\n");
    // All countries are searched, not just 0: cut to one byte, 300 would turn into 44, and the
    // names would land on a country nobody looks at.
    for (int c = 0; c < kFrontCountries; ++c)
        EXPECT_NE(zero.Faction(c, 0), "Lost") << "\"300\" sets no country";

    EXPECT_EQ(Read("12\r\n#East").Front(12, 0), "East")
        << "a last line without line end keeps its last letter";
    EXPECT_EQ(Read("12\r\n#East\r\n").Front(12, 0), "East");
}

TEST_F(FrontsFile, MaskListsAndTheBitEditor)
{
    SFrontsNames n = Read("3\n#North\n");
    // Mask 5 is 1 + 4, bit indexes 0 and 2, and the labels count from one, hence Bit01 and Bit03.
    // Country 3 has a single front, so the name of Bit03 stays blank.
    EXPECT_EQ(MaskLines(5, n, 3, TRUE), (std::vector<CString>{"Bit01> North (1)", "Bit03>  (4)"}));
    // The value in parentheses is printed as a signed 32-bit number, so the top bit appears
    // negative.
    EXPECT_EQ(MaskLines(0x80000000u, n, 3, TRUE), (std::vector<CString>{"Bit32>  (-2147483648)"}));

    uint32_t mask = 0;
    // This is 2^32 - 1, the largest mask accepted, with all 32 bits set; the first bad text below
    // is one higher.
    EXPECT_TRUE(ParseMask("4294967295", mask));
    DlgFrontEdit edit;
    edit.Mask = mask;
    for (int b = 0; b < kFrontBits; ++b)
        EXPECT_TRUE(edit.BitSet(b)) << b;
    for (const char* bad : {"4294967296", "-1", "12a", ""})
        EXPECT_FALSE(ParseMask(bad, mask)) << bad;
    bool checks[kFrontBits] = {};
    // The editor still holds the full mask at this point. The result 0x80000001 shows that
    // SetFromChecks replaces the mask and clears unticked bits, rather than only adding ticked
    // ones.
    checks[0] = checks[31] = true;
    edit.SetFromChecks(checks);
    EXPECT_EQ(edit.Mask, 0x80000001u);
    // The check box ids are not one unbroken run: between bits 26 and 27 they jump from 1558 to
    // 1561, so an id cannot be reckoned as a base plus the bit.
    EXPECT_EQ(FrontEditCheckId(26), 1558);
    EXPECT_EQ(FrontEditCheckId(27), 1561);
}

TEST_F(FrontsFile, ScenarioModeMapsCountryItemsToSlotsAndStoresOnOK)
{
    SetTexts(10);
    dir.Write("Fronts.txt", "7\n#Seven\n");
    theGame.loaded = 1;
    theGame.player[0].country = 3;
    // Slot 0 is the player's own country and allies[n] is slot n + 1.
    theGame.player[0].allies[1] = 7; // slot 2; slot 1 is empty
    theGame.frontsMask[2] = 1;
    DlgFronts dlg;
    dlg.Mode = DlgFronts::ModeScenario;
    dlg.PlayerIndex = 0;
    dlg.SlotIndex = 0;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.countryItems, (std::vector<CString>{"Land3", "Land7"}));
    EXPECT_EQ(dlg.Title(), "P1  Axis -- Land3");
    // The argument is a position in countryItems, not a slot. The empty slot has no item, so item
    // 1 leads to slot 2.
    dlg.OnCountry(1);
    EXPECT_EQ(dlg.SlotIndex, 2);
    EXPECT_EQ(dlg.CountryId, 7);
    EXPECT_EQ(dlg.FrontLines(), (std::vector<CString>{"Bit01> Seven (1)"}));
    EXPECT_FALSE(dlg.OnPlayer(2)) << "an undefined player is refused";
    EXPECT_EQ(dlg.PlayerIndex, 0);
    // The new mask has bits 1 and 2 and lacks the stored bit 0, so the 6 found after OK proves the
    // old value was replaced.
    dlg.FrontsMask = 6;
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(theGame.frontsMask[2], 6u);
    EXPECT_EQ(theGame.frontsMask[1], 0u) << "the empty slot is left alone";
    EXPECT_TRUE(theGame.modified);
}

TEST_F(FrontsFile, GivenModesWriteNothingAndAMissingFileIsAskedFor)
{
    SetTexts(5);
    theGame.loaded = 1;
    DlgFronts dlg;
    dlg.Mode = DlgFronts::ModeGivenWithCountries;
    dlg.SlotIndex = 9; // outside: back to "All Countries"
    dlg.FrontsMask = 3;
    dlg.OnInitDialog(); // no Fronts.txt: asked for, cancelled
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select FRONTS file");
    EXPECT_EQ(dlg.countrySel, 0);
    // Item 0 stands for all countries and takes the place of Land0. Five texts therefore give five
    // items, and here an item's position equals its country id.
    EXPECT_EQ(dlg.countryItems.size(), 5u);
    EXPECT_EQ(dlg.countryItems[1], "1  Land1");
    dlg.OnCountry(4);
    EXPECT_EQ(dlg.CountryId, 4);
    // In this mode the result stays in the dialog's FrontsMask, and the game is neither written
    // nor marked as modified.
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(dlg.FrontsMask, 3u);
    EXPECT_FALSE(theGame.modified);
}

class NationsPanel : public TextsTest {
protected:
    void SetUp() override
    {
        TextsTest::SetUp();
        SetTexts(6);
        // The loop below writes through this pointer, so it must be set first. Units are numbered
        // from 1.
        theGame.units = theUnitArray;
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        theGame.player[0].country = 2;
        theGame.player[1].country = 4;
        theGame.player[1].side = 1;
        for (int i = 1; i <= 3; ++i) {
            CUnit& u = theGame.units[i];
            u.Clear();
            u.flagsB = kUnitB_Valid;
            // Units 1 and 2 belong to country 2 and unit 3 to country 4, with unit 1 the only
            // leader; the unit and leader counts expected by the tests come from this.
            u.country = i == 3 ? 4 : 2;
            u.leader = i == 1 ? 1 : 0;
        }
        theGame.unitCount = 3;
        for (SNacInfo& r : NacInfo)
            r = SNacInfo{};
    }
};

TEST_F(NationsPanel, ListsAreBuiltFromThePlayersAndCountUnitsAndLeaders)
{
    // A side file that gives player 1 no nation leaves the lists empty.
    NationPlayerLists[3] = {1, 2, 3};
    DlgNacEx panel;
    panel.Fill();
    EXPECT_EQ(NationPlayerLists[0], (std::vector<int>{2}));
    EXPECT_EQ(NationPlayerLists[1], (std::vector<int>{4}));
    // The preset list is replaced, not extended: of the ids 1 to 5, the players take 2 and 4, and
    // the rest go to the pool at index 3. Id 0 is never listed.
    EXPECT_EQ(NationPlayerLists[3], (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(NacInfo[2].units, 2);
    EXPECT_EQ(NacInfo[2].leaders, 1);
    EXPECT_EQ(NacInfo[4].units, 1);
    EXPECT_EQ(panel.SelectedText(), "Selected: P1 - Land2");
    EXPECT_EQ(panel.LeadersText(), "Leaders: 1");
    ASSERT_EQ(panel.Rows(0).size(), 1u);
    EXPECT_EQ(panel.Rows(0)[0].text[0], " 2");
    EXPECT_EQ(panel.Rows(0)[0].text[2], "P1");
    EXPECT_FALSE(theGame.modified) << "building the lists changes nothing";
}

// The panel is made again whenever the main window moves: after the user removed player 1's only
// nation (to give the player another), the panel made again shows the same lists and records.
TEST_F(NationsPanel, APanelMadeAgainKeepsTheListsAfterPlayerOnesLastNationWasRemoved)
{
    // These lists differ on purpose from the game's players, whose countries are 2 and 4, so lists
    // rebuilt from the players would be noticed at once.
    const std::vector<int> lists[kNationPlayers] = {{1}, {2, 3}, {4}, {5}};
    for (int p = 0; p < kNationPlayers; ++p)
        for (int id : lists[p]) {
            NationPlayerLists[p].push_back(id);
            NacInfo[id].nation = uint8_t(id);
            NacInfo[id].player = uint8_t(p);
            NacInfo[id].prestige = uint16_t(100 * id);
        }
    {
        DlgNacEx panel;
        panel.Fill();
        // The first argument picks the list, 1 for player 1's and 2 for the other player's; the
        // second is the row counted from 0.
        ASSERT_TRUE(panel.OnRemove(1, 0));
    }
    DlgNacEx again;
    again.Fill();
    EXPECT_TRUE(NationPlayerLists[0].empty());
    EXPECT_EQ(NationPlayerLists[1], (std::vector<int>{2, 3}));
    EXPECT_EQ(NationPlayerLists[2], (std::vector<int>{4}));
    // A removed nation is appended to the pool, so 1 comes after 5.
    EXPECT_EQ(NationPlayerLists[3], (std::vector<int>{5, 1}));
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(NacInfo[id].prestige, 100 * id) << id;
    EXPECT_EQ(NacInfo[3].player, 1);

    // A game loaded afterwards gets its lists built from its players again.
    theFileEQP.texts.ClearNations();
    DlgNacEx next;
    next.Fill();
    EXPECT_EQ(NationPlayerLists[0], (std::vector<int>{2}));
}

TEST_F(NationsPanel, NationsMoveBetweenPlayersAndThePoolAndSaveAsPlayerFour)
{
    DlgNacEx panel;
    panel.Fill();
    auto items = panel.AddItems();
    // The four items are "0 none" and the pool's nations 1, 3 and 5. OnAddCountry takes the
    // position in this list, so 2 means nation 3.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].first, "0 none");
    EXPECT_EQ(items[2].first, "03 Land3");
    EXPECT_FALSE(panel.OnAddCountry(0)) << "\"0 none\" adds nothing";
    EXPECT_EQ(NationPlayerLists[0].size(), 1u);

    panel.target = 1; // the other player, P2
    EXPECT_TRUE(panel.OnAddCountry(2));
    EXPECT_EQ(NationPlayerLists[1], (std::vector<int>{4, 3}));
    EXPECT_EQ(NacInfo[3].player, 1);
    EXPECT_EQ(panel.SelectedText(), "Selected: P2 - Land3");
    EXPECT_TRUE(NationsLoaded) << "the panel's nations are saved with the scenario";
    EXPECT_TRUE(theGame.modified);

    // Row 2 of the right list is nation 3, not the record with id 2.
    panel.OnRowClick(2, 1);
    panel.prestige = 250;
    panel.buy = 7;
    EXPECT_TRUE(panel.OnBoxesLeft());
    EXPECT_EQ(NacInfo[3].prestige, 250);
    EXPECT_EQ(NacInfo[2].prestige, 0);

    // Row 1 of {4, 3} is nation 3, which goes to the end of the pool with 3 as its player.
    EXPECT_TRUE(panel.OnRemove(2, 1));
    EXPECT_EQ(NationPlayerLists[3].back(), 3);
    EXPECT_EQ(NacInfo[3].player, 3);

    ui.boxes.clear();
    // The selector starts at P2, so position 2 is the player with index 3, whose list is the pool.
    panel.OnOtherPlayer(2); // P4
    EXPECT_FALSE(panel.OnRemove(2, 0));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot remove neutral"}));

    const CString nax = dir / "alpha.nax";
    ASSERT_TRUE(theFileEQP.texts.WriteNax(nax));
    const std::string text = tktest::ReadFileBytes(nax);
    // The player is written counting from one, so index 3 becomes 4. Prestige 250 and buy 7 were
    // entered while P2 owned the nation and stay with its record after the move.
    EXPECT_NE(text.find("3 ,4 ,250, 7, 0, Land3"), std::string::npos) << text;
}

TEST_F(NationsPanel, PlayerControlsStoreSidesAndAiButNeverAiOfPlayerFour)
{
    DlgNacEx panel;
    panel.Fill();
    EXPECT_EQ(panel.Side1Items().size(), 2u) << "no \"Neutral\" for player 1";
    EXPECT_EQ(panel.SideOtherItems().size(), 2u) << "no \"Neutral\" for player 2";
    // These controls act on the other player chosen, which is P2 after Fill, hence player[1]
    // below.
    panel.aiCheck = 1;
    panel.attitude = 1;
    EXPECT_TRUE(panel.StorePlayerControls());
    EXPECT_EQ(theGame.player[1].aiPlayer, 1);
    EXPECT_EQ(theGame.player[1].aiStance, 1);

    theGame.player[3].aiStance = 0;
    panel.OnOtherPlayer(2);
    EXPECT_EQ(panel.SideOtherItems().back(), "Neutral");
    EXPECT_FALSE(panel.TargetEnabled());
    panel.aiVersion = 3;
    panel.attitude = 1;
    // The box and the attitude are both set to 1 for the fourth player, so the zeros checked below
    // show they were ignored, while the AI version is still stored for the game.
    panel.aiCheck = 1;
    EXPECT_TRUE(panel.StorePlayerControls());
    EXPECT_EQ(theGame.useAi, 3);
    EXPECT_EQ(theGame.player[3].side, 2);
    EXPECT_EQ(theGame.player[3].aiStance, 0);
    EXPECT_EQ(theGame.player[3].aiPlayer, 0);
}
