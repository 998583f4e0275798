// The medals window's data: the medal list, a unit's slots and titles, and what an edit writes.
#include "UnitsFixture.h"

#include "units/CMedalsData.h"

#include <cstring>

namespace {

class Medals : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        theGame.loaded = 1;
        theGame.saveType = kSaveSav;
        theGame.player[0].country = 1;
        theGame.player[1].country = 2;
        theGame.CountPlayers();
        // Entries 1 to 3 are the ones the list must skip: empty, starting with a blank, and
        // starting with a byte above 0x7F.
        const char* names[] = {"Poland", "", " Blank", "\x90Odd", "Norway", "France", "Crete"};
        for (int n = 0; n < 7; ++n)
            std::strcpy(theGame.dossierText[n], names[n]);
        std::strcpy(theGame.dossierText[49], "Berlin");
        // Counts from 0, so 5 is "France", the sixth name.
        theGame.campaignIndex = 5;
        // 1 and 2 core units of player 1, 3 an auxiliary unit.
        for (int i = 1; i <= 3; ++i) {
            CUnit& u = AddUnit(i, kInfantry);
            u.flagsA = uint16_t(i == 3 ? kUnitA_Aux : 0);
            u.kills[0] = uint16_t(10 * i);
        }
        // Assigns the playerNumber by which oldMedals is indexed, so it follows the setting of the
        // flags.
        theGame.Renumber();
        // Medal numbers count from 1: 7 is "Crete" and 50 "Berlin", while 51 and 200 lie past the
        // fifty names.
        Unit(2).medals[0] = 7;
        Unit(2).medals[1] = 50;
        Unit(2).medals[2] = 51;
        Unit(2).medals[3] = 200;
    }
};

} // namespace

TEST_F(Medals, ListLeavesOutEmptyBlankAndHighByteNames)
{
    const SMedalList list = MedalListOf(theGame);
    ASSERT_EQ(list.lines.size(), 5u);
    // Numbers are those of the entries, not of the lines, so 05 follows 01 when three names are
    // left out.
    EXPECT_EQ(list.lines[0], "01 Poland");
    EXPECT_EQ(list.lines[1], "05 Norway");
    EXPECT_EQ(list.lines[2], "06 France");
    EXPECT_EQ(list.lines[3], "07 Crete");
    EXPECT_EQ(list.lines[4], "50 Berlin");
    EXPECT_EQ(list.selected, 2); // campaign scenario number 5: the sixth name
    theGame.campaignIndex = 3;   // a name without a line
    EXPECT_EQ(MedalListOf(theGame).selected, 0);
}

TEST_F(Medals, TitlesOnlyForTheFiftyNames)
{
    const SMedalsShown s = ShowMedalsOf(theGame, 2);
    EXPECT_TRUE(s.slotsEnabled);
    const char* titles[5] = {"Crete", "Berlin", "", "", ""};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(s.titles[k], titles[k]) << k;
    EXPECT_EQ(s.slots[3], 200);
    // The window orders the counters differently from the unit: its position 3 shows kills[0],
    // here 10 * 2.
    EXPECT_EQ(s.kills[3], 20); // the fourth counter is bytes 80-81
}

TEST_F(Medals, AnEditWritesTheRightUnitAndAnAuxiliaryUnitOnlyItsCounters)
{
    SMedalsShown s = ShowMedalsOf(theGame, 1);
    EXPECT_FALSE(StoreMedals(theGame, s)); // nothing changed
    s.slots[4] = 9;
    s.kills[0] = 300; // bytes 96-97
    s.kills[7] = 4;   // bytes 100-101
    ASSERT_TRUE(StoreMedals(theGame, s));
    EXPECT_EQ(Unit(1).medals[4], 9);
    // Each unit has five entries, starting at five times its playerNumber, and the edit must reach
    // this copy as well as the unit.
    EXPECT_EQ(theGame.oldMedals[5 * Unit(1).playerNumber + 4], 9);
    EXPECT_EQ(Unit(1).kills[8], 300);
    EXPECT_EQ(Unit(1).kills[10], 4);
    EXPECT_EQ(Unit(2).medals[4], 0);
    EXPECT_EQ(Unit(2).kills[8], 0);

    SMedalsShown aux = ShowMedalsOf(theGame, 3);
    EXPECT_FALSE(aux.slotsEnabled);
    EXPECT_TRUE(aux.countersEnabled);
    // The slot edit is dropped for an auxiliary unit, but the counter edit still makes the store
    // succeed.
    aux.slots[0] = 4;
    aux.kills[1] = 12; // bytes 86-87
    ASSERT_TRUE(StoreMedals(theGame, aux));
    EXPECT_EQ(Unit(3).medals[0], 0);
    EXPECT_EQ(Unit(3).kills[3], 12);

    // No unit: nothing shown, nothing read or written.
    EXPECT_EQ(ShowMedalsOf(theGame, 0).unit, 0);
    EXPECT_FALSE(ShowMedalsOf(theGame, 9).countersEnabled);
    SMedalsShown none;
    EXPECT_FALSE(StoreMedals(theGame, none));
}
