/*
 * Builds a game of four units and checks the texts of the unit list: whole lines, sort keys,
 * labels and the short names inside them. A mode number selects the layout of a line, and
 * GetColumnText takes the same number for the sort key. The tests use literal unit indices 1 to 4,
 * which hold only while SetUp adds the units in its present order. Line and key calls replace the
 * text passed in, and an index outside 1 to unitCount leaves it empty.
 */
#include "UnitGameFixture.h"

using namespace unitfix;

namespace {

// Four units that between them show every part of a list line: a plain tank, a named
// auxiliary reinforcement with a leader and an objective, a fighter in the hangar of a carrier
// and the carrier itself.
class UnitListTextTest : public UnitGameTest {
protected:
    // Add numbers units across the whole game, but the list shows a number within the player, so
    // playerNumber is set by hand: 1, 2 and 3 for the first player, 1 for the second.
    void SetUp() override
    {
        UnitGameTest::SetUp();
        game->Add(kTiger, 0);
        game->units[1].playerNumber = 1;

        const int g = game->Add(kGrenadier, 1);
        CUnit& u = game->units[g];
        u.playerNumber = 1;
        u.leader = 3;
        u.flagsA |= kUnitA_Aux;
        u.reinfTurn = 4;
        u.deploy = kDeployHQ;
        // The low half is shown first and the high half second: mode 13 prints "OH:12,05".
        u.aiObjective = (5 << 16) | 12;
        // Mode 2 swaps the parts around the slash to "SS/Das Reich". The [1] in the expected texts
        // follows the order in which names are added, not the unit's index, which is 2.
        game->AddUnitName("Das Reich/SS", &u);

        const int f = game->Add(kBf109, 0);
        game->units[f].playerNumber = 2;
        game->units[f].flagsB |= kUnitB_InHangar;
        // The carrier is added next and gets index 4; its hangar[0] holds this unit's index 3, so
        // the link is set on both sides.
        game->units[f].carrierLink = 4;
        game->units[f].aiFollowUnit = 1;

        const int c = game->Add(kCarrier, 0);
        game->units[c].playerNumber = 3;
        game->units[c].hangar[0] = 3;
        // One aircraft against the fixture's HangarCap of 3 gives "H:1/3".
        game->units[c].hangarCount = 1;
    }
};

} // namespace

TEST_F(UnitListTextTest, LinesOfANamedUnitInEveryMode)
{
    const char* const tail = "Das Reich/SS [1]  * E:3 Grenadier - INF France";
    const struct {
        int mode;
        CString line;
    } cases[] = {
        {0, CString("P2:001 Allies  +L  ") + tail},
        {-1, CString("P2:001 Allies  +L  ") + tail},
        {9, CString("P2:001 Allies  +L  ") + tail},
        {1, "P2 Das Reich/SS [1] +L   U:02 Allies   * E:3 - INF France"},
        {2, "P2 SS/Das Reich [1] +L   U:02 Allies   * E:3 - INF France"},
        {3, CString("uAUX  P2:001 Allies  +L  ") + tail},
        {4, CString("Allies P2:001  +L  ") + tail},
        {5, "E:00003 - P2:001 Allies  +L  Das Reich/SS [1] [Grenadier INF France]"},
        {6, "INF - P2:001 Allies +L  Das Reich/SS [1] * E:3 Grenadier France"},
        {7, CString("P:2 L03  U:002 Allies  ") + tail},
        {8, CString("R:04  P2:001 Allies  +L  ") + tail},
        {10, CString("Mv:Leg   P2:001 Allies  +L  ") + tail},
        {11, CString("Soft  P2:001 Allies  +L  ") + tail},
        {12, CString("NONE > U:002 P2  Allies +L  ") + tail},
        {13, " OH:12,05  U:002 P:2 Allies+L  Das Reich/SS [1] * E:3 Grenadier - INF France"},
        {14, CString("U:002 P2  Allies +L  ") + tail},
        {15, "P2:001 Allies  +L    * E:3"},
        {16, CString("U:002 P2:001 Allies  +L  ") + tail},
        {17, ""},
    };
    // Modes -1 and 9 give the same text as mode 0. The preset "x" proves that mode 17 empties the
    // line and does not just leave it alone.
    for (const auto& c : cases) {
        CString line = "x";
        game->GetUnitListLine(line, 2, c.mode);
        EXPECT_EQ(line, c.line) << "mode " << c.mode;
    }
}

TEST_F(UnitListTextTest, LinesOfOtherUnits)
{
    CString line;
    game->GetUnitListLine(line, 1, 0);
    EXPECT_EQ(line, "P1:001 Axis  --   Tiger  * E:1  -  TK Germany");
    game->GetUnitListLine(line, 3, 13);
    // Mode 13 has three forms: the objective for unit 2, the followed unit here, and "-OH no" for
    // unit 1, which has neither.
    EXPECT_EQ(line, " Follow: U:1   U:003 P:1 Axis--   Bf109 * E:2  - FTR Germany");
    game->GetUnitListLine(line, 4, 12);
    EXPECT_EQ(line, "H:1/3 > U:004 P1  Axis --   Graf Zeppelin  * E:7  - sBS Germany");
    game->GetUnitListLine(line, 1, 13);
    EXPECT_EQ(line, "-OH no    U:001 P:1 Axis--   Tiger * E:1  -  TK Germany");

    // An own-name flag on an empty table entry shows no equipment name.
    const int n = game->Add(kTiger, 0);
    game->units[n].playerNumber = 4;
    game->AddUnitName("", &game->units[n]);
    game->GetUnitListLine(line, n, 0);
    EXPECT_EQ(line, "P1:004 Axis  --    [2]  * E:1  -  TK Germany");

    for (int index : {0, -3, game->unitCount + 1}) {
        line = "x";
        game->GetUnitListLine(line, index, 0);
        EXPECT_EQ(line, "") << index;
    }
}

TEST_F(UnitListTextTest, SortKeys)
{
    // Keys are in capitals. Zero padding, as in "E:00001" and "U:004", makes text order follow
    // number order. In plain character order the space of " OH:12,05" comes before the dash of
    // "-OH NO-", so units with an objective go ahead of those without. Mode -1 has a line but no
    // key.
    const struct {
        int index, mode;
        const char* key;
    } cases[] = {
        {1, 0, "P1"},
        {1, 9, "P1"},
        {1, 1, "P1 TIGER"},
        {2, 2, "P2 SS/DAS REICH [1]"},
        {1, 3, "CORE"},
        {2, 3, "UAUX"},
        {2, 4, "ALLIES"},
        {1, 5, "E:00001"},
        {1, 6, " TK"},
        {1, 7, "P:1 NOL"},
        {2, 7, "P:2 L"},
        {2, 8, "R:04"},
        {1, 10, "MV:TRACKED"},
        {1, 11, "TRG:HARD"},
        {1, 12, "NONE"},
        {3, 12, "INTO U:4"},
        {4, 12, "H:1/3"},
        {1, 13, "-OH NO-"},
        {2, 13, " OH:12,05"},
        {3, 13, " FOLLOW: U:1"},
        {4, 14, "U:004"},
        {1, 15, ""},
        {1, -1, ""},
        {0, 0, ""},
        {5, 0, ""},
    };
    for (const auto& c : cases) {
        CString key = "x";
        game->GetColumnText(key, c.index, c.mode);
        EXPECT_EQ(key, c.key) << "unit " << c.index << " mode " << c.mode;
    }
}

TEST_F(UnitListTextTest, LabelsAndNames)
{
    CString text;
    game->GetUnitLabel(text, 1);
    EXPECT_EQ(text, "P1:001 Tiger  E:1  -  TK Germany");
    game->GetUnitLabel(text, 2);
    EXPECT_EQ(text, "P2:001+L  Das Reich/SS  E:3 Grenadier - INF France");
    game->GetUnitLabel(text, 0);
    EXPECT_EQ(text, "");

    game->GetCoreText(text, 1);
    EXPECT_EQ(text, "CORE");
    game->GetCoreText(text, 2);
    EXPECT_EQ(text, "uAUX ");

    game->GetUnitMoveMethodName(text, 3, kEqpKindEquipment);
    EXPECT_EQ(text, "Air");
    game->GetUnitLayerName(text, 3, kEqpKindEquipment);
    EXPECT_EQ(text, "Air");
    game->GetUnitLayerName(text, 1, kEqpKindEquipment);
    EXPECT_EQ(text, "Ground");
    EXPECT_EQ(game->GetUnitClass(4, kEqpKindEquipment), 18);

    // Codes beyond the file.
    game->units[1].eqpCode = 30;
    // Add cached the tank's entry, yet the class follows the changed eqpCode: 30 lies beyond the
    // nine entries.
    game->GetUnitClassAbbrev(text, 1, kEqpKindEquipment);
    EXPECT_EQ(text, CString(EqpClassAbbrev[0])); // read as code 0
    // 7 is no equipment kind: the text calls answer "Err" and the class number is 0.
    game->GetUnitClassAbbrev(text, 1, 7);
    EXPECT_EQ(text, "Err");
    game->GetUnitMoveMethodName(text, 1, 7);
    EXPECT_EQ(text, "Err");
    game->GetUnitLayerName(text, 1, 7);
    EXPECT_EQ(text, "Err");
    EXPECT_EQ(game->GetUnitClass(1, 7), 0);
}
