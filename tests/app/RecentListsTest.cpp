// The five recent-file lists: what an open adds, their menu texts and their store.
#include "app/RecentLists.h"
#include "core/CAppState.h"
#include "platform/base/ProfileStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Copies the text into a std::string, so that EXPECT_EQ against a literal compares characters and
// a failing check prints readable text.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

// One entry name pattern for each list, picked by the same index k as RecentMenuInfo. All the
// lists are created with the section "Recent File List", so only the differing patterns keep their
// stored entries apart.
const char* const kFormats[kRecentListCount] = {"File CAM %d", "File SCN %d", "File CSV %d", "File EQP %d",
                                                "File MAP %d"};

// Gives each test a store file in its own temporary folder and new, empty lists in the global
// theAppState, so no test sees the entries of another.
class RecentListsTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::SetProfileStorePath((tmp / "store.ini").GetString());
        CreateLists();
        // AddRecentFile adds nothing while this is 0. It is set again here because the first test
        // clears it.
        theAppState.m_storeRecentFiles = 1;
    }
    void TearDown() override
    {
        // The lists belong to a global object and would outlive the test, so they are dropped
        // before the store path is reset.
        theAppState.DeleteRecentLists();
        plat::SetProfileStorePath(nullptr);
    }
    // Also called in the middle of a test to imitate a restart: the old lists are destroyed and
    // empty ones take their place.
    static void CreateLists()
    {
        theAppState.DeleteRecentLists();
        for (int k = 0; k < kRecentListCount; ++k)
            theAppState.m_recentLists[k] = std::make_unique<CRecentFiles>(
                RecentMenuInfo(k).firstCommand, "Recent File List", kFormats[k], 4, 30);
    }
    CRecentFiles& List(int k) { return *theAppState.GetRecentList(k); }
    tktest::TempDir tmp;
};

TEST_F(RecentListsTest, NewestFirstNoRepeatsAndTheOldestFallsOff)
{
    // After the first four adds the order is d, c, b, a. Adding b again moves it up, giving b, d,
    // c, a, and e then pushes a out of the four places: e, b, d, c.
    for (const char* p : {"/g/a.xscn", "/g/b.xscn", "/g/c.xscn", "/g/d.xscn", "/g/b.xscn", "/g/e.xscn"})
        AddRecentFile(kRecentScn, p);
    EXPECT_EQ(S(List(kRecentScn).GetEntry(0)), "/g/e.xscn");
    EXPECT_EQ(S(List(kRecentScn).GetEntry(1)), "/g/b.xscn");
    EXPECT_EQ(S(List(kRecentScn).GetEntry(2)), "/g/d.xscn");
    EXPECT_EQ(S(List(kRecentScn).GetEntry(3)), "/g/c.xscn");

    // Any length of path is kept; only its menu text is shortened.
    const CString longPath = "/" + CString('x', 300) + "/a.mapx";
    // The path has 308 characters and must come back unchanged, while its menu text stays below
    // 110.
    AddRecentFile(kRecentMap, longPath);
    EXPECT_EQ(List(kRecentMap).GetEntry(0), longPath);
    const std::vector<SRecentMenuItem> items = RecentMenuItems(kRecentMap, "/g/");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_LT(items[0].text.GetLength(), 110);
    // Empties the list again, so that the last check can only pass if the add with storing
    // switched off was ignored.
    List(kRecentMap).Remove(0);
    theAppState.m_storeRecentFiles = 0;
    AddRecentFile(kRecentMap, "/m/a.mapx");
    EXPECT_TRUE(List(kRecentMap).GetEntry(0).IsEmpty());
}

// Two files whose names differ only in case are two files; another spelling of one existing
// file is still that file.
TEST_F(RecentListsTest, PathsAreComparedAsTheFileSystemResolvesThem)
{
    AddRecentFile(kRecentScn, "/a/Map.xscn");
    AddRecentFile(kRecentScn, "/a/map.xscn");
    EXPECT_EQ(S(List(kRecentScn).GetEntry(0)), "/a/map.xscn");
    EXPECT_EQ(S(List(kRecentScn).GetEntry(1)), "/a/Map.xscn");

    tmp.Write("g/Kursk.xscn", "x");
    const std::string folder = std::string(tmp.Path().GetString()) + "/g/";
    // Only Kursk.xscn is on the disk. If KURSK.xscn resolves to that same file, the second add
    // replaces the first entry, and the list keeps the newest spelling.
    AddRecentFile(kRecentCam, (folder + "Kursk.xscn").c_str());
    AddRecentFile(kRecentCam, (folder + "KURSK.xscn").c_str());
    EXPECT_EQ(S(List(kRecentCam).GetEntry(0)), folder + "KURSK.xscn");
    EXPECT_TRUE(List(kRecentCam).GetEntry(1).IsEmpty());
}

// The "Open Last File" item shows a path with "&" as itself.
TEST_F(RecentListsTest, PathLabelsDoubleTheirAmpersands)
{
    // In a menu text a single "&" marks the shortcut letter and is not drawn; doubling it makes it
    // visible.
    EXPECT_EQ(S(MenuLabelOfPath("/g/R&D/x.xscn")), "/g/R&&D/x.xscn");
}

TEST_F(RecentListsTest, MenuTextsAndCommands)
{
    EXPECT_TRUE(RecentMenuItems(kRecentCam, "/g/").empty()); // the placeholder stays, disabled
    AddRecentFile(kRecentCam, "/other/R&D.xcam");
    AddRecentFile(kRecentCam, "/g/war.xcam");
    std::vector<SRecentMenuItem> items = RecentMenuItems(kRecentCam, "/g/");
    ASSERT_EQ(items.size(), 2u);
    // Commands follow the order of the entries: the newest file has the list's first command, the
    // next file the command after it.
    EXPECT_EQ(items[0].command, 32623u);
    // A file directly in the folder passed in is shown by its bare name; one from elsewhere keeps
    // its full path.
    EXPECT_EQ(S(items[0].text), "&1 war.xcam");
    EXPECT_EQ(items[1].command, 32624u);
    EXPECT_EQ(S(items[1].text), "&2 /other/R&&D.xcam");
    // The index counts from 0, so 9 is the tenth entry. Its shortcut is the 0, and the twelfth
    // entry has none.
    EXPECT_EQ(S(RecentMenuText(9, "/a", "")), "1&0 /a");
    EXPECT_EQ(S(RecentMenuText(11, "/a", "")), "12 /a");

    int list = -1, index = -1;
    // The map list has the last block of four commands, 32627 to 32630, so 32630 is its index 3
    // and 32631 belongs to no list.
    EXPECT_TRUE(RecentCommandEntry(32630, list, index));
    EXPECT_EQ(list, kRecentMap);
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(RecentCommandEntry(32615, list, index));
    EXPECT_EQ(list, kRecentSav);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(RecentCommandEntry(32631, list, index));
}

TEST_F(RecentListsTest, ListsSurviveARestartThroughTheStore)
{
    AddRecentFile(kRecentScn, "/g/SCENARIO/a.xscn");
    AddRecentFile(kRecentSav, "/g/SAVE/b.xsav");
    AddRecentFile(kRecentEqp, "/g/EQUIP.xeqp");
    AddRecentFile(kRecentMap, "/m/c.mapx");
    AddRecentFile(kRecentCam, "/g/SCENARIO/d.xcam");
    ASSERT_TRUE(theAppState.SaveStdProfileSettings());

    CreateLists(); // as at the next start
    // The new lists are empty until ReadList, so whatever the checks find has come from the store.
    for (int k = 0; k < kRecentListCount; ++k)
        List(k).ReadList();
    EXPECT_EQ(S(List(kRecentScn).GetEntry(0)), "/g/SCENARIO/a.xscn");
    EXPECT_EQ(S(List(kRecentSav).GetEntry(0)), "/g/SAVE/b.xsav");
    EXPECT_EQ(S(List(kRecentEqp).GetEntry(0)), "/g/EQUIP.xeqp");
    EXPECT_EQ(S(List(kRecentMap).GetEntry(0)), "/m/c.mapx");
    EXPECT_EQ(S(List(kRecentCam).GetEntry(0)), "/g/SCENARIO/d.xcam");
    EXPECT_TRUE(List(kRecentCam).GetEntry(1).IsEmpty());
}

} // namespace
