/*
 * Checks the reading, writing and clearing of the .nax side file, which gives each nation a
 * player, prestige, units to buy and leaders. The data sits in process-wide tables: NacInfo has
 * one record for each nation, NationPlayerLists the nations of each of the four players, and
 * NationsLoaded tells whether they count. The FileGUI object only adds the country count and
 * names. Reading fills records and lists together, while writing goes by the lists, so the two
 * must agree.
 */
#include "data/FileGUI.h"

#include "TextTablesFixture.h"
#include "data/SNacInfo.h"
#include "platform/base/FileSys.h"

#include <gtest/gtest.h>

namespace {

// The hook is a plain function without an argument, so it can only count in a global.
int g_viewResets = 0;
void CountViewReset()
{
    ++g_viewResets;
}

} // namespace

class NationsSideFile : public TextTablesTest {
protected:
    void SetUp() override
    {
        // The base class must be set up first, as the file is written into its folder. Eight lines
        // less two sides leave six countries, which is also the limit on the lines ReadNax takes.
        TextTablesTest::SetUp();
        dir.Write("Nations.txt", "Axis\nAllies\nAll Countries\nGermany\nItaly\nFran\xE7"
                                 "e\nR\xE9publique\nSpain\n");
        ASSERT_TRUE(texts.ReadNations(Folder() + "Nations.txt"));
        ASSERT_EQ(texts.countryCount, 6);
    }
    FileGUI texts;
};

TEST_F(NationsSideFile, LinesStoreNationsPlayersAndNumbers)
{
    // The file counts players from 1 and NacInfo from 0. The bare "3" gets the first player and
    // zeros, and player 0 in the line for nation 5 becomes the fourth, index 3. Nation 0 enters no
    // list.
    dir.Write("s.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3\n  5,0,100,2,1,Spain\n2,,,3\n0,1,1\n");
    ASSERT_TRUE(texts.ReadNax(Folder() + "s.nax"));
    EXPECT_TRUE(NationsLoaded);
    EXPECT_EQ(NacInfo[3].nation, 3);
    EXPECT_EQ(NacInfo[3].player, 0);
    EXPECT_EQ(NacInfo[3].prestige, 0);
    EXPECT_EQ(NacInfo[5].player, 3);
    EXPECT_EQ(NacInfo[5].prestige, 100);
    EXPECT_EQ(NacInfo[5].unitsToBuy, 2);
    EXPECT_EQ(NacInfo[5].leaders, 1);
    // A run of commas is one separator: "2,,,3" is nation 2, player 3 - 1.
    EXPECT_EQ(NacInfo[2].player, 2);
    EXPECT_EQ(NationPlayerLists[0], std::vector<int>({3}));
    EXPECT_EQ(NationPlayerLists[2], std::vector<int>({2}));
    EXPECT_EQ(NationPlayerLists[3], std::vector<int>({5}));
}

TEST_F(NationsSideFile, WriteThenReadKeepsPlayersPrestigeAndBuys)
{
    NationsLoaded = TRUE;
    // The 7 is not written to the file, so it is not compared after reading. Player 0 is written
    // as 1.
    NacInfo[1] = {1, 0, 250, 4, 7, 2};
    NacInfo[2] = {2, 1, 60000, 0, 0, -1};
    NacInfo[4] = {4, 2, 5, 1, 0, 0};
    NationPlayerLists[0] = {1};
    NationPlayerLists[1] = {2};
    NationPlayerLists[2] = {4};
    NationPlayerLists[3] = {};
    ASSERT_TRUE(texts.WriteNax(Folder() + "s.nax"));
    std::string bytes = dir.Read("s.nax");
    // Nation 3 stands in no list: it is no nation of the scenario and is not written.
    EXPECT_EQ(bytes, "*IdNac, Player, pp, buy, ldrs, Nation\r\n1 ,1 ,250, 4, 2, Germany\r\n"
                     "2 ,2 ,60000, 0, -1, Italy\r\n4 ,3 ,5, 1, 0, R\xE9publique\r\n");

    SNacInfo saved[kNacInfoCount];
    std::copy(std::begin(NacInfo), std::end(NacInfo), saved);
    // Records and lists are emptied, so the values compared below can only come from the file.
    for (auto& r : NacInfo)
        r = SNacInfo();
    for (auto& l : NationPlayerLists)
        l.clear();
    ASSERT_TRUE(texts.ReadNax(Folder() + "s.nax"));
    for (int n = 1; n < texts.countryCount; ++n) {
        EXPECT_EQ(NacInfo[n].player, saved[n].player) << n;
        EXPECT_EQ(NacInfo[n].prestige, saved[n].prestige) << n;
        EXPECT_EQ(NacInfo[n].unitsToBuy, saved[n].unitsToBuy) << n;
        EXPECT_EQ(NacInfo[n].leaders, saved[n].leaders) << n;
    }
    ASSERT_TRUE(texts.WriteNax(Folder() + "again.nax"));
    EXPECT_EQ(dir.Read("again.nax"), bytes);
}

// After a load every record is zeroed (player 1): a save then reload keeps the four lists as
// they were, and a listed nation past the country count of the current text tables survives.
TEST_F(NationsSideFile, SaveThenReloadKeepsTheFourLists)
{
    dir.Write("alpha.nax", "*IdNac, Player, pp, buy, ldrs, Nation\n3 ,1 ,120, 2, 0, x\n4 ,2 ,50, 1, 0, y\n"
                           "7 ,2 ,30, 5, 0, z\n");
    for (auto& r : NacInfo)
        std::memset(static_cast<void*>(&r), 0, sizeof r); // as a game load leaves them
    ASSERT_TRUE(texts.ReadNax(Folder() + "alpha.nax"));
    ASSERT_EQ(NationPlayerLists[0], std::vector<int>({3}));
    // Nation 7 is kept although the text tables have only six countries.
    ASSERT_EQ(NationPlayerLists[1], std::vector<int>({4, 7}));
    std::vector<int> lists[kNationPlayers];
    std::copy(std::begin(NationPlayerLists), std::end(NationPlayerLists), lists);
    // All records not in the file still say player 1, so a writer that went by the records instead
    // of the lists would add them to the first list.
    ASSERT_TRUE(texts.WriteNax(Folder() + "back.nax"));
    for (auto& r : NacInfo)
        std::memset(static_cast<void*>(&r), 0, sizeof r);
    ASSERT_TRUE(texts.ReadNax(Folder() + "back.nax"));
    for (int p = 0; p < kNationPlayers; ++p)
        EXPECT_EQ(NationPlayerLists[p], lists[p]) << p;
    EXPECT_EQ(NacInfo[7].prestige, 30);
    EXPECT_EQ(NacInfo[7].unitsToBuy, 5);
}

TEST_F(NationsSideFile, NoWriteWhileNoSideFileIsLoaded)
{
    NationsLoaded = FALSE;
    EXPECT_FALSE(texts.WriteNax(Folder() + "s.nax"));
    EXPECT_FALSE(plat::FileExists(Folder() + "s.nax"));
}

TEST_F(NationsSideFile, OutOfRangeLinesGoToTheLogAndAreSkipped)
{
    dir.Write("s.nax", "300,1,5\n4,6,5\n1,1,9\n");
    // A refused line does not fail the read: the third line still gives the first player a nation.
    ASSERT_TRUE(texts.ReadNax(Folder() + "s.nax"));
    EXPECT_EQ(NationPlayerLists[0], std::vector<int>({1}));
    EXPECT_EQ(NacInfo[1].prestige, 9);
    EXPECT_EQ(NacInfo[4].nation, 0);
    std::string log = MainLogText();
    EXPECT_NE(log.find("nation 300, player 1 out of range"), std::string::npos) << log;
    EXPECT_NE(log.find("nation 4, player 6 out of range"), std::string::npos) << log;
}

// Numbers past the range of int are held at its ends: such lines are refused or read as the
// largest values, never computed past the end of an int.
TEST_F(NationsSideFile, NumbersBeyondIntAreHeldToItsRange)
{
    // The first line's nation is held at the largest int and so is out of range. The second has
    // the smallest int as its player, from which 1 can't be subtracted without overflow. The
    // prestige in the third ends at 65535.
    dir.Write("s.nax", "99999999999,1,5\n2,-2147483648,5\n1,1,99999999999,-99999999999\n");
    ASSERT_TRUE(texts.ReadNax(Folder() + "s.nax"));
    EXPECT_EQ(NationPlayerLists[0], std::vector<int>({1}));
    EXPECT_EQ(NacInfo[1].prestige, 0xFFFF);
    EXPECT_EQ(NationPlayerLists[3], std::vector<int>({2})); // a player below 1 is the fourth
}

TEST_F(NationsSideFile, NoNationForTheFirstPlayerCountsAsNotLoaded)
{
    dir.Write("s.nax", "2,2,10\n");
    // The line itself is valid, but it leaves the first player's list empty, and that alone makes
    // the read fail. A missing file gives the same result without a message box.
    EXPECT_FALSE(texts.ReadNax(Folder() + "s.nax"));
    EXPECT_FALSE(NationsLoaded);
    EXPECT_FALSE(texts.ReadNax(Folder() + "missing.nax"));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(NationsSideFile, ReadStopsAfterAsManyLinesAsCountries)
{
    std::string nax;
    for (int n = 1; n <= 8; ++n)
        nax += std::to_string(n) + ",1\n";
    dir.Write("s.nax", nax);
    ASSERT_TRUE(texts.ReadNax(Folder() + "s.nax"));
    // Of the eight lines only the first six are read, one for each country in the tables.
    EXPECT_EQ(NationPlayerLists[0].size(), 6u);
}

TEST_F(NationsSideFile, ClearingRunsTheViewHook)
{
    g_viewResets = 0;
    NationsViewResetFn old = InstallNationsViewReset(CountViewReset);
    NationsLoaded = TRUE;
    NationPlayerLists[1].push_back(3);
    texts.ClearNations();
    // The earlier hook goes back before the checks, so a failing one can't leave the counter
    // installed.
    InstallNationsViewReset(old);
    EXPECT_EQ(g_viewResets, 1);
    EXPECT_FALSE(NationsLoaded);
    EXPECT_TRUE(NationPlayerLists[1].empty());
}
