// The hex data panel: what it shows of a hex and what each control writes.
#include "tests/mapview/MapViewFixture.h"

#include "data/SNacInfo.h"
#include "mapview/HexPanel.h"

namespace {

class HexPanel : public MapViewTest {
protected:
    BOOL Change(int id, int value)
    {
        warning = CString();
        return ApplyHexPanelChange(theGame, hex, id, value, warning);
    }
    SHex hex{};
    CString warning;
};

} // namespace

TEST_F(HexPanel, DirtOnAnOwnedClearHexMakesAnAirfield)
{
    hex.owner = 1;
    ASSERT_TRUE(Change(IDC_HP_DIRT, 1));
    EXPECT_EQ(hex.terrain, 2);
    EXPECT_EQ(hex.hexState, kStateDirt | 0x0100);
    ASSERT_TRUE(Change(IDC_HP_DIRT, 0));
    EXPECT_EQ(hex.terrain, 2);
    EXPECT_EQ(hex.hexState, 0);
    hex = SHex{};
    EXPECT_FALSE(Change(IDC_HP_DIRT, 1)) << "no owner, no airfield";

    // An airfield turned back to Clear keeps its dirt bit, and the box shows it ticked on the
    // owned hex: unticking clears it and leaves the terrain as it is.
    hex.owner = 1;
    hex.terrain = 1;
    hex.hexState = kStateDirt | 0x0100;
    ASSERT_EQ(ReadHexPanel(theGame, hex).dirt, 1);
    ASSERT_TRUE(Change(IDC_HP_DIRT, 0));
    EXPECT_EQ(hex.terrain, 1);
    EXPECT_EQ(hex.hexState & kStateDirt, 0);
    EXPECT_EQ(ReadHexPanel(theGame, hex).dirt, 0);
}

TEST_F(HexPanel, VictoryBoxesFollowTheGradedRuleAndWarnWithoutAnOwner)
{
    ASSERT_TRUE(Change(IDC_HP_BV1, 1));
    EXPECT_EQ(hex.victory, 0x0007) << "without graded victory hexes BV is all three";
    EXPECT_EQ(warning, CString("You should set owner and player too"));
    const SHexPanel p = ReadHexPanel(theGame, hex);
    EXPECT_EQ(p.victory[0] + p.victory[1] + p.victory[2], 3);
    EXPECT_EQ(p.gradedVictory, 0);
    ASSERT_TRUE(Change(IDC_HP_BV1, 0));
    EXPECT_EQ(hex.victory, 0);
    theGame.options1 |= kOpt1TypedVictoryHexes;
    hex.flag = 3;
    hex.owner = 1;
    ASSERT_TRUE(Change(IDC_HP_V2, 1));
    EXPECT_EQ(hex.victory, 0x0020);
    EXPECT_TRUE(warning.IsEmpty());
}

TEST_F(HexPanel, MinesModifierOwnerAndEscapeHexes)
{
    hex.mineBits = 0x06;
    hex.hexFlags = kHexMined;
    ASSERT_TRUE(Change(IDC_HP_MINE_AXIS, 0));
    EXPECT_EQ(hex.mineBits, 0x04);
    EXPECT_EQ(hex.hexFlags & kHexMined, kHexMined) << "the other side's mines keep the hex mined";
    ASSERT_TRUE(Change(IDC_HP_MINE_ALLIED, 0));
    EXPECT_EQ(hex.hexFlags & kHexMined, 0);

    ASSERT_TRUE(Change(IDC_HP_MODIFIER, 3));
    EXPECT_EQ((hex.hexFlags >> 9) & 3, 2);
    EXPECT_EQ(ReadHexPanel(theGame, hex).modifier, 3);
    EXPECT_FALSE(Change(IDC_HP_MODIFIER, 3)) << "the same value";
    EXPECT_FALSE(Change(IDC_HP_MODIFIER, 5)) << "above 4";
    ASSERT_TRUE(Change(IDC_HP_MODIFIER, 0));
    EXPECT_EQ(hex.hexFlags & 0x0700, 0x0100);

    ASSERT_TRUE(Change(IDC_HP_OWNER, 2));
    EXPECT_EQ(hex.owner, 2);
    EXPECT_EQ(hex.flag, 4) << "player 2's country";

    // An escape hex that is also a supply hex: reported, unchanged.
    SHex esc{};
    esc.hexFlags = 0x0010;
    esc.victory = 0x0100;
    theGame.victoryFlags |= kVictRetreat;
    const SHex before = esc;
    const SHexPanel p = ReadHexPanel(theGame, esc);
    EXPECT_EQ(p.escapeConflict, 1);
    EXPECT_EQ(p.marksEnabled, 0);
    EXPECT_EQ(std::memcmp(&before, &esc, sizeof esc), 0);
    EXPECT_FALSE(CanBeEscapeHex(theGame, esc));
    esc.victory = 0;
    EXPECT_TRUE(CanBeEscapeHex(theGame, esc));
}

TEST_F(HexPanel, WithTheNationsSideFileTheOwnerComboKeepsTheHexsFlag)
{
    const struct {
        BOOL nations;
        int flag;
    } cases[] = {{FALSE, 4}, {TRUE, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nations);
        NationsLoaded = c.nations;
        hex.owner = 1;
        hex.flag = 9; // a nation of its own, not player 2's country
        ASSERT_TRUE(Change(IDC_HP_OWNER, 2));
        EXPECT_EQ(hex.owner, 2);
        EXPECT_EQ(hex.flag, c.flag);
    }
}

TEST_F(HexPanel, EveryChangeOfWhatTilesDrawRedrawsThemAndNoOtherDoes)
{
    hex.owner = 1;
    hex.terrain = 0;
    const struct {
        const char* what;
        int id, value;
        bool redraws;
    } cases[] = {
        {"Dirt on an owned plain hex makes an airfield", IDC_HP_DIRT, 1, true},
        {"a road side", IDC_HP_ROAD_N, 1, true},
        {"a rail side", IDC_HP_RAIL_N + 2, 1, true},
        {"a name", IDC_HP_NAME, 1, false},
        {"the owner", IDC_HP_OWNER, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SHex before = hex;
        ASSERT_TRUE(Change(c.id, c.value));
        EXPECT_EQ(ChangeRedrawsTiles(before, hex) != FALSE, c.redraws);
    }
}

// A hex whose escape mark the rules no longer allow (it is also a supply or deploy hex, or the
// scenario has no escape hexes) has its mark boxes locked: the ticked escape box stays usable,
// so that the user can take the mark off the hex the panel complains about.
TEST_F(HexPanel, AnEscapeMarkTheRulesRefuseCanBeUntickedFromThePanel)
{
    const struct {
        const char* what;
        uint32_t escapeRule;
        uint16_t victory, hexFlags;
        int box;
    } cases[] = {
        {"air escape on a supply hex", kVictRetreat, 0x0100, 0x0010, IDC_HP_ESC_AIR},
        {"ground escape on a deploy hex", kVictRetreat, 0x0000, 0x0801, IDC_HP_ESC_GND},
        {"air escape in a scenario without escape hexes", 0, 0x0000, 0x0010, IDC_HP_ESC_AIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        theGame.victoryFlags = c.escapeRule;
        hex = SHex{};
        hex.victory = c.victory;
        hex.hexFlags = c.hexFlags;
        const SHexPanel p = ReadHexPanel(theGame, hex);
        ASSERT_EQ(p.escapeConflict, 1);
        ASSERT_EQ(p.marksEnabled, 0) << "the supply, BV and deploy boxes are locked";
        EXPECT_EQ(p.escEnabled, 1) << "the escape box is locked as well: nothing on the panel clears the mark";
        ASSERT_TRUE(Change(c.box, 0));
        EXPECT_EQ(hex.hexFlags & 0x0810, 0);
    }
}
