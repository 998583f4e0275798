/*
 * Exercises the EFile entry container through small Google Test cases: fallback lookups, growing
 * and shrinking with renumbering, shared views, country and front filters, the item dialog and
 * new-file setup. Most cases load entries through Fill, then edit or query them and compare fields
 * directly. Some results depend on globals such as LookupTexts, NationsLoaded and the call
 * counters, so the order of assignments and checks within a case matters.
 */
#include "data/EFile.h"

#include "EqpFixture.h"

#include <gtest/gtest.h>

namespace {

// A failed ASSERT_TRUE returns from this helper only; the calling test carries on with whatever
// size the container has.
void Fill(EFile& f, int n)
{
    ASSERT_TRUE(f.SetSize(n));
    for (int i = 0; i < n; ++i)
        f.entries[i] = MakeEqp(i, ("Item" + std::to_string(i)).c_str(), 1, 1);
}

int g_dialogCalls = 0;
int FakeDialog(EFile&, int, BOOL)
{
    ++g_dialogCalls;
    return 1;
}

} // namespace

using EFileContainer = EqpTest;

TEST_F(EFileContainer, LookupsNeverFail)
{
    EFile f;
    EXPECT_EQ(f.GetEqp(0), &f.blank);
    Fill(f, 10);
    // Cleared so the next checks can tell the two lookups apart: GetEqpAt leaves this pointer
    // alone, while GetEqp sets it to the container's own texts. Index 10 of 10 entries falls back
    // to entry 0, but -1 gives the blank entry.
    LookupTexts = nullptr;
    EXPECT_EQ(f.GetEqpAt(10), &f.entries[0]);
    EXPECT_EQ(LookupTexts, nullptr);
    EXPECT_EQ(f.GetEqp(10), &f.entries[0]);
    EXPECT_EQ(LookupTexts, &f.texts);
    EXPECT_EQ(f.GetEqp(-1), &f.blank);
    EXPECT_EQ(f.GetEqp(3), &f.entries[3]);
    EXPECT_EQ(f.ValidIndex(9), 9);
    EXPECT_EQ(f.ValidIndex(10), 0);
}

TEST_F(EFileContainer, AppendInsertDeleteRenumberAndRecacheUnits)
{
    EFile f;
    Fill(f, 10);
    // Zeroed after Fill, so the count covers the append alone: three new entries cost one recache.
    s_recaches = 0;
    f.AppendEqps(3, nullptr);
    ASSERT_EQ(f.count, 13);
    for (int i = 10; i < 13; ++i) {
        EXPECT_EQ(f.entries[i].ECode, i);
        EXPECT_EQ(f.entries[i].Denomination[0], '.');
    }
    EXPECT_EQ(f.modified, 1);
    EXPECT_EQ(s_recaches, 1);

    // A model from the array itself stays valid while the array is replaced.
    f.AppendEqps(1, &f.entries[2]);
    EXPECT_STREQ(f.entries[13].Denomination, "Item2");
    EXPECT_EQ(f.entries[13].ECode, 13);

    EFile g;
    Fill(g, 10);
    g.InsertEqp(4, FALSE, TRUE);
    ASSERT_EQ(g.count, 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(g.entries[i].ECode, i);
    EXPECT_EQ(g.entries[4].Denomination[0], '.');
    EXPECT_STREQ(g.entries[5].Denomination, "Item4");
    // TRUE as second argument duplicates the entry at the index. FALSE as third skips renumbering,
    // which the next delete makes up for: codes are 0 to 10 again, so removing index 2 without
    // renumbering leaves code 3 there.
    g.InsertEqp(0, TRUE, FALSE);
    EXPECT_STREQ(g.entries[0].Denomination, "Item0");
    EXPECT_STREQ(g.entries[1].Denomination, "Item0");
    g.DeleteEqp(0, TRUE);
    g.DeleteEqp(2, FALSE);
    EXPECT_EQ(g.count, 10);
    EXPECT_EQ(g.entries[2].ECode, 3);
    g.InsertEqp(10, FALSE, FALSE); // outside: nothing
    EXPECT_EQ(g.count, 10);

    EFile one;
    Fill(one, 1);
    one.DeleteEqp(0, TRUE);
    // Deleting the last entry brings count to 0, yet HasEntries stays true, so it can't serve as
    // an emptiness test.
    EXPECT_EQ(one.count, 0);
    EXPECT_TRUE(one.HasEntries());
    EXPECT_EQ(one.GetEqp(0), &one.blank);
}

TEST_F(EFileContainer, AViewNeverChangesTheSharedArray)
{
    EFile owner;
    Fill(owner, 5);
    owner.path = "owner.xeqp";
    owner.texts.countryCount = 7;
    EFile view;
    // The view points at the owner's array, so resizing through it would disturb the owner. All
    // three edits below must therefore leave count, pointer and modified flag as they were.
    view.ShareFrom(&owner);
    EXPECT_EQ(view.entries, owner.entries);
    EXPECT_EQ(view.count, 5);
    EXPECT_EQ(view.path, "owner.xeqp");
    EXPECT_EQ(view.texts.countryCount, 7);
    view.AppendEqps(1, nullptr);
    view.DeleteEqp(0, TRUE);
    view.InsertEqp(0, FALSE, TRUE);
    EXPECT_EQ(view.count, 5);
    EXPECT_EQ(view.entries, owner.entries);
    EXPECT_EQ(view.modified, 0);
}

TEST_F(EFileContainer, CountryTestsAndCountryChange)
{
    EFile f;
    Fill(f, 2);
    f.texts.countryCount = 6;
    f.entries[0].Country = 5;
    // Bit 3 is set, so country 3 matches and 5 doesn't, although Country is 5. With a zero mask
    // the Country field decides instead.
    f.entries[0].CountryMask = 0x0008;
    EXPECT_TRUE(f.IsEqpOfCountry(0, 3));
    EXPECT_FALSE(f.IsEqpOfCountry(0, 5)); // the mask alone decides below the country count
    f.entries[0].CountryMask = 0;
    EXPECT_FALSE(f.IsEqpOfCountry(0, 3));
    EXPECT_TRUE(f.IsEqpOfCountry(0, 5));
    EXPECT_FALSE(f.IsEqpOfCountry(0, 200));
    f.entries[0].Country = 255;
    EXPECT_TRUE(f.IsEqpOfCountry(0, 200));
    NationsLoaded = TRUE;
    f.entries[0].Country = 1;
    EXPECT_TRUE(f.IsEqpOfCountry(0, 255));

    EXPECT_EQ(f.SetEqpCountry(1, 6), 6);
    EXPECT_EQ(f.entries[1].Country, 6);
    // The return value is the requested number, not what was stored: 7 exceeds the country count
    // of 6, so the entry gets 255.
    EXPECT_EQ(f.SetEqpCountry(1, 7), 7);
    EXPECT_EQ(f.entries[1].Country, 255);
}

TEST_F(EFileContainer, FrontsTest)
{
    FakeGameLink game;
    EFile f;
    Fill(f, 1);
    EXPECT_TRUE(f.IsEqpOnPlayerFronts(0, 1, 2)); // no masks on the entry
    f.entries[0].Fronts = 0x6;
    // The slot index is player * 5 + ally, here 7. 0x6 & 0x1 is zero and fails; 0x6 & 0x3 leaves
    // 0x2 and passes. Once Factions is set too, it must also overlap.
    game.fronts[1 * 5 + 2] = 0x1;
    EXPECT_FALSE(f.IsEqpOnPlayerFronts(0, 1, 2));
    game.fronts[1 * 5 + 2] = 0x3;
    EXPECT_TRUE(f.IsEqpOnPlayerFronts(0, 1, 2));
    f.entries[0].Factions = 0x10;
    game.factions[1 * 5 + 2] = 0x8;
    EXPECT_FALSE(f.IsEqpOnPlayerFronts(0, 1, 2));
    // A negative slot names a country: found as ally 2 of player 1.
    game.countries[1][2] = 9;
    game.factions[1 * 5 + 2] = 0x10;
    EXPECT_TRUE(f.IsEqpOnPlayerFronts(0, 1, -9));
    EXPECT_FALSE(f.IsEqpOnPlayerFronts(0, 1, -8));
    NationsLoaded = TRUE;
    EXPECT_TRUE(f.IsEqpOnPlayerFronts(0, 1, -8));
}

TEST_F(EFileContainer, ItemDialogRefusesIndexesOutsideTheEntries)
{
    EFile f;
    Fill(f, 3);
    g_dialogCalls = 0;
    EqpDialogFn old = InstallEqpDialog(FakeDialog);
    // A refused index returns the entry count, 3, without reaching the handler, which is why only
    // one call is counted.
    EXPECT_EQ(f.ShowEqpDialog(3, FALSE), 3);
    EXPECT_EQ(f.ShowEqpDialog(-1, FALSE), 3);
    EXPECT_EQ(f.ShowEqpDialog(2, TRUE), 1);
    InstallEqpDialog(old);
    EXPECT_EQ(g_dialogCalls, 1);
    EXPECT_EQ(f.ShowEqpDialog(2, TRUE), 0);
}

TEST_F(EFileContainer, CreateNewAndCounters)
{
    EFile f;
    f.CreateNew("");
    ASSERT_EQ(f.count, 1);
    EXPECT_EQ(CString(f.entries[0].Denomination).Left(19), "New EQP created on ");
    EXPECT_EQ(f.path, Folder() + "NEW_EQUIP.xeqp");
    EXPECT_EQ(f.loaded, 1);
    // Only a proposed name: the first save asks for it.
    EXPECT_EQ(f.neverWritten, 1);
    f.entries[0].SetName("abc");
    f.AppendEqps(1, nullptr);
    EXPECT_EQ(f.CountNameChars(), 2);
    // Each name counts with its terminator: "abc" takes 4, the appended entry's one-character name
    // 2.
    EXPECT_EQ(f.nameLength, 4 + 2);
    f.entries[1].SetCustomName("x");
    f.CountCustomNames();
    EXPECT_EQ(f.customNameCount, 1);
}
