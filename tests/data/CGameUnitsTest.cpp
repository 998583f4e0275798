/*
 * Checks how a game keeps its unit records when they are appended, split, removed, renumbered and
 * named. Records count from 1 and a record's unitNumber equals its index, so a removal that shifts
 * records must also rewrite the links other units hold by index. Tests mainly build a scratch Game
 * with its own array, with a ScriptedUiHost answering and recording the message boxes. Two tests
 * work on theGame, the shared current game, and clear its units at the end.
 */
#include "data/CGameUnits.h"

#include "data/CScenFile.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/SNacInfo.h"
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A scratch game with its own units: nothing here touches the current game.
struct Game : CScenFile {
    Game()
    {
        UseOwnUnits();
        // Both countries are set before CountPlayers runs, so two players share the unit limit:
        // 1600 / 2 = 800 each.
        player[0].country = 1;
        player[1].country = 2;
        CountPlayers();
        loaded = 1;
    }
    // n units of player p, valid, in the HQ.
    void Add(int n, int p = 0)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_GT(AppendUnit(p), 0);
    }
};

} // namespace

TEST(CGameUnits, AppendToAnEmptyGame)
{
    Game g;
    tktest::ScriptedUiHost ui;
    EXPECT_EQ(g.AppendUnit(0), 1);
    const CUnit& u = g.units[1];
    EXPECT_EQ(u.unitNumber, 1);
    EXPECT_EQ(u.playerNumber, 1);
    EXPECT_EQ(u.deploy, kDeployHQ);
    EXPECT_TRUE(u.IsValid());
    EXPECT_EQ(u.face, 0);
    EXPECT_EQ(g.player[0].hqCount, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(CGameUnits, AppendAtTheLimit)
{
    Game g;
    tktest::ScriptedUiHost ui;
    // Only the count is set, so the next append lands on the last record without filling the
    // others. The 99 stands for old data that the append has to wipe.
    g.unitCount = kMaxUnits - 1;
    g.units[kMaxUnits].eqpCode = 99;
    ui.boxAnswers.push_back(IDYES);
    EXPECT_EQ(g.AppendUnit(0), kMaxUnits); // the 1600th clears record 1600
    EXPECT_EQ(g.units[kMaxUnits].eqpCode, 0);
    EXPECT_EQ(g.AppendUnit(0), -1);
    EXPECT_EQ(g.unitCount, kMaxUnits);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "Cannot append unit\nThere are already 1600 units total\n");
}

TEST(CGameUnits, AppendOverThePlayerLimitAsks)
{
    Game g;
    tktest::ScriptedUiHost ui;
    // The check reads the player's own count, so no records are needed. It already asks at 800,
    // not first at 801.
    g.player[0].unitCount = 800; // two players: 800 each
    ui.boxAnswers.push_back(IDNO);
    EXPECT_EQ(g.AppendUnit(0), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "This player has already 800 >800 units\nDo you really want to add more units ?");
    // The No is used up, so this answer goes to the second question. The game's total is still 0,
    // hence the new unit is record 1.
    ui.boxAnswers.push_back(IDYES);
    EXPECT_EQ(g.AppendUnit(0), 1);
}

TEST(CGameUnits, SplitHalvesBothStrengths)
{
    Game g;
    tktest::ScriptedUiHost ui;
    g.Add(1);
    // An odd strength shows who gets the spare point: 7 becomes 4 for the original and 3 for the
    // new half. The total does not change.
    g.units[1].strength = 7;
    g.units[1].baseStrength = 10;
    g.SplitUnit(1);
    ASSERT_EQ(g.unitCount, 2);
    EXPECT_EQ(g.units[1].strength, 4);
    EXPECT_EQ(g.units[2].strength, 3);
    EXPECT_EQ(g.units[1].baseStrength, 5);
    EXPECT_EQ(g.units[2].baseStrength, 5);
    EXPECT_TRUE(g.units[1].splitFlags & kUnitSplit);
    EXPECT_TRUE(g.units[2].splitFlags & kUnitSplit);
    EXPECT_EQ(g.units[2].unitNumber, 2);
    EXPECT_EQ(g.units[2].playerNumber, 2);
}

// Removing a unit keeps every link between units pointing at the same unit as before; a link
// to the removed unit goes.
TEST(CGameUnits, RemoveKeepsLinksOnTheRightUnits)
{
    struct Case {
        const char* what;
        int remove;
    };
    // The cases shift different records: removing 1 moves all the others down, removing 5 moves
    // only unit 6, and removing 6 moves none but leaves links to 6 that must be cleared.
    const Case cases[] = {{"the carrier", 3},
                          {"a unit in the hangar", 4},
                          {"a unit before both", 1},
                          {"the last unit", 6},
                          {"a unit between", 5}};
    for (const auto& c : cases) {
        Game g;
        g.Add(6);
        // Unit 3 carries units 4 and 6; unit 2 follows unit 6; unit 5 names 3 as carrier
        // without being in its slots.
        auto tag = [&](int i) { g.units[i].eqpCode = static_cast<uint16_t>(100 + i); };
        // Tags 101 to 106 travel with the records, so a unit can still be found after its number
        // has changed.
        for (int i = 1; i <= 6; ++i)
            tag(i);
        g.units[3].hangar[0] = 4;
        g.units[3].hangar[1] = 6;
        g.units[3].hangarCount = 2;
        g.units[4].carrierLink = 3;
        g.units[4].flagsB |= kUnitB_InHangar;
        g.units[6].carrierLink = 3;
        g.units[6].flagsB |= kUnitB_InHangar;
        g.units[5].carrierLink = 3;
        g.units[2].aiFollowUnit = 6;

        g.RemoveUnit(c.remove);
        ASSERT_EQ(g.unitCount, 5) << c.what;
        auto byTag = [&](int t) -> CUnit* {
            for (int i = 1; i <= g.unitCount; ++i)
                if (g.units[i].eqpCode == 100 + t)
                    return &g.units[i];
            return nullptr;
        };
        // The 0 for a removed unit is also the value of an empty link, so the checks below need no
        // special case. After removing 1, links to the carrier must read 2; after removing 3, they
        // must read 0.
        auto numberOf = [&](int t) { return byTag(t) ? byTag(t)->unitNumber : 0; };
        for (int t = 1; t <= 6; ++t) {
            if (t == c.remove)
                continue;
            CUnit* u = byTag(t);
            ASSERT_NE(u, nullptr) << c.what;
            EXPECT_EQ(u->unitNumber, u - g.units) << c.what;
        }
        for (int t : {4, 5, 6}) {
            if (t == c.remove)
                continue;
            EXPECT_EQ(byTag(t)->carrierLink, numberOf(3)) << c.what << " unit " << t;
            // Unit 5 named the carrier without having the flag and must not gain it; 4 and 6 keep
            // theirs only while the carrier exists.
            EXPECT_EQ((byTag(t)->flagsB & kUnitB_InHangar) != 0, numberOf(3) != 0 && t != 5)
                << c.what << " " << t;
        }
        if (c.remove != 3) {
            // Zero slots are skipped, so the order of the carried units is compared but not their
            // position. Removing 4 leaves one entry, 5, for the former unit 6.
            std::vector<int> slots;
            for (auto s : byTag(3)->hangar)
                if (s)
                    slots.push_back(s);
            std::vector<int> want;
            for (int t : {4, 6})
                if (t != c.remove)
                    want.push_back(numberOf(t));
            EXPECT_EQ(slots, want) << c.what;
            EXPECT_EQ(byTag(3)->hangarCount, want.size()) << c.what;
        }
        if (c.remove != 2) {
            EXPECT_EQ(byTag(2)->aiFollowUnit, numberOf(6)) << c.what;
        }
        EXPECT_TRUE(g.units[6].eqpCode == 0) << c.what; // the old last record is cleared
    }
}

TEST(CGameUnits, RemoveKilledUnitsCompactsAndRemapsLinks)
{
    Game g;
    g.Add(5);
    for (int i = 1; i <= 5; ++i)
        g.units[i].eqpCode = static_cast<uint16_t>(i);
    g.units[2].deploy = kDeployKilled;
    g.units[4].deploy = kDeployKilled;
    g.units[5].carrierLink = 3;
    g.units[3].hangar[0] = 5;
    g.units[3].hangar[1] = 4; // a killed unit in the hangar
    g.units[3].hangarCount = 2;
    g.units[1].carrierLink = 2; // carried by a killed unit
    g.units[1].flagsB |= kUnitB_InHangar;
    g.RemoveKilledUnits();
    ASSERT_EQ(g.unitCount, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(g.units[i].unitNumber, i);
    EXPECT_EQ(g.units[1].eqpCode, 1);
    EXPECT_EQ(g.units[2].eqpCode, 3);
    EXPECT_EQ(g.units[3].eqpCode, 5);
    // With 2 and 4 gone, units 1, 3 and 5 become 1, 2 and 3. The carrier's slots held 5 and 4: 5
    // turns into 3, the killed 4 drops out, and the count falls to 1.
    EXPECT_EQ(g.units[3].carrierLink, 2);
    EXPECT_EQ(g.units[2].hangar[0], 3);
    EXPECT_EQ(g.units[2].hangar[1], 0);
    EXPECT_EQ(g.units[2].hangarCount, 1);
    EXPECT_EQ(g.units[1].carrierLink, 0);
    EXPECT_FALSE(g.units[1].flagsB & kUnitB_InHangar);
}

TEST(CGameUnits, RenumberCountsPerPlayer)
{
    Game g;
    g.Add(2, 0);
    g.Add(1, 1);
    g.Add(1, 0);
    g.units[1].deploy = kDeployDeployed;
    // An invalid unit takes up no number and is not counted, so record 4 becomes number 2 of the
    // first player, whose two units are one deployed and one in the HQ.
    g.units[2].flagsB &= static_cast<uint16_t>(~kUnitB_Valid);
    g.Renumber();
    EXPECT_EQ(g.units[3].playerNumber, 1); // first valid unit of player 2
    EXPECT_EQ(g.units[1].playerNumber, 1);
    EXPECT_EQ(g.units[4].playerNumber, 2);
    EXPECT_EQ(g.player[0].unitCount, 2);
    EXPECT_EQ(g.player[0].deployedCount, 1);
    EXPECT_EQ(g.player[0].hqCount, 1);
    EXPECT_EQ(g.player[1].unitCount, 1);
}

TEST(CGameUnits, NamesTable)
{
    Game g;
    g.Add(2);
    // AddName reuses an entry with the same text, and the empty name maps to entry 0. AddUnitName
    // adds a second Tiger at index 2 instead, which makes three entries.
    EXPECT_EQ(g.CGameUnits::AddName(""), 0);
    EXPECT_EQ(g.CGameUnits::AddName("Tiger"), 1);
    EXPECT_EQ(g.CGameUnits::AddName("Tiger"), 1);
    EXPECT_EQ(g.AddUnitName("Tiger", &g.units[1]), 2);
    EXPECT_EQ(g.unitNames[0], "No name");
    EXPECT_EQ(g.nameCount, 3);
    EXPECT_EQ(g.SetUnitName("x", 3), 0); // past the unit count

    g.AddUnitName("A/B/C", &g.units[2]);
    CString s;
    g.GetUnitNameReversed(s, 2);
    EXPECT_EQ(s, "C/B/A [3]");
    // An empty part in the middle keeps its slash when the order is reversed, while the leading
    // slash leaves nothing at the end. The number in brackets is the name's table index, not the
    // unit's.
    g.unitNames[3] = "/B//D";
    g.GetUnitNameReversed(s, 2);
    EXPECT_EQ(s, "D//B [3]");
    g.GetUnitNameWithIndex(s, 1);
    EXPECT_EQ(s, "Tiger [2]");
    g.units[1].nameIndex = 40;
    g.GetUnitNameWithIndex(s, 1);
    EXPECT_EQ(s, "NameError [40]");
    EXPECT_FALSE(g.UnitHasName(1));
}

TEST(CGameUnits, ScratchGameNeverTouchesTheCurrentUnits)
{
    theGame.ClearUnits(-1);
    theGame.units[1].eqpCode = 7;
    {
        // The inner block ends before the check, so the destructors of both scratch objects are
        // covered as well.
        Game g;
        tktest::ScriptedUiHost ui;
        g.Add(3);
        g.ClearUnits(-1);
        FileGAM temp;
        EXPECT_FALSE(temp.UsesProgramArray());
        temp.Reset();
    }
    EXPECT_EQ(theGame.units[1].eqpCode, 7);
    EXPECT_TRUE(theGame.UsesProgramArray());
    theGame.ClearUnits(-1);
}

TEST(CGameUnits, GetUnitOfABatchGame)
{
    CScenFile s;
    // Record 0 of the program-wide array is the fallback when the game has no own array, or the
    // index is past its count or negative.
    EXPECT_EQ(&s.GetUnit(1), &theUnitArray[0]);
    s.UseOwnUnits();
    s.unitCount = 3;
    EXPECT_EQ(&s.GetUnit(3), &s.units[3]);
    EXPECT_EQ(&s.GetUnit(4), &theUnitArray[0]);
    EXPECT_EQ(&s.GetUnit(-1), &theUnitArray[0]);
    s.Reset();
    EXPECT_EQ(s.units, nullptr);
    EXPECT_EQ(s.unitCount, 0);
}

namespace {
std::vector<int> g_droppedIcons;
} // namespace

// The map keeps one prepared icon per unit slot of the current game: a slot that a removal
// leaves empty drops its icon, so a unit later put there never shows the removed unit's.
TEST(CGameUnits, RemovalsDropTheIconOfTheSlotTheyEmpty)
{
    const DeleteUnitIconFn old = InstallDeleteUnitIcon([](int i) { g_droppedIcons.push_back(i); });
    struct Case {
        const char* what;
        std::vector<int> killed; // remove the killed units; else remove unit 2
        std::vector<int> dropped;
    };
    // Removing 2 of four shifts 3 and 4 down, so slot 4 empties. With 1 and 3 killed, 2 and 4 move
    // to slots 1 and 2, and slots 3 and 4 empty.
    const Case cases[] = {{"a unit between", {}, {4}}, {"two killed units", {1, 3}, {3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tktest::ScriptedUiHost ui;
        theGame.ClearUnits(-1);
        ASSERT_TRUE(theGame.UsesProgramArray());
        theGame.player[0].country = 1;
        theGame.player[1].country = 2;
        theGame.CountPlayers();
        theGame.loaded = 1;
        for (int i = 0; i < 4; ++i)
            ASSERT_GT(theGame.AppendUnit(0), 0);
        g_droppedIcons.clear();
        if (c.killed.empty()) {
            theGame.RemoveUnit(2);
        } else {
            for (int k : c.killed)
                theGame.units[k].deploy = kDeployKilled;
            theGame.RemoveKilledUnits();
        }
        EXPECT_EQ(g_droppedIcons, c.dropped);
    }
    InstallDeleteUnitIcon(old);
    theGame.ClearUnits(-1);
}
