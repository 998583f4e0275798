// E-file folders: the tree of the game folder, the information file, the campaigns listed and
// the campaigns report, on real folders.
#include "app/EFolderTools.h"
#include "core/CFileLog.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Builds small e-file folders in a temporary directory and checks what the folder tools make of
// them: the tree, the information text, the campaign list and the report. Campaign bytes come from
// a helper that places the count and the title name at fixed offsets, and the title texts lie
// beside them as plain files. Folder listings are remembered between calls, so a test writes its
// files first, forgets the listings and only then calls the tool it checks.
std::string WithoutCr(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// A campaign file: .xcam with its version word, the count byte, and the title file's base
// name where the game keeps it.
std::string Campaign(bool xcam, int version, int count, const char* titleBase)
{
    std::string b;
    if (xcam) {
        b += static_cast<char>(version);
        b += '\0';
    }
    b += static_cast<char>(count);
    // The name's offset counts from the end of the header, which is 3 bytes for .xcam and 1 for
    // .cam. A .cam name therefore starts at 31844, a version 1 .xcam name at 31846 and a version 2
    // name, 31800 further on, at 63646.
    size_t at = b.size() + 31843;
    if (xcam && version >= 2)
        at += 31800;
    // The zero fill gives the name 20 bytes to be copied into, so a longer titleBase would be
    // written past the end of the string. The zeros left over end the name.
    b.resize(at + 20, '\0');
    std::copy(titleBase, titleBase + std::char_traits<char>::length(titleBase),
              b.begin() + static_cast<long>(at));
    b.resize(b.size() + 100, '\0');
    return b;
}

class EFolderTools : public ::testing::Test {
protected:
    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    CString game;

    void SetUp() override
    {
        game = dir.Path() + "/game/";
        // Writing a placeholder file is what creates the SCENARIO folder, and that folder makes
        // the game folder itself an e-file folder in these tests.
        dir.Write("game/SCENARIO/.keep", "");
        plat::ForgetFolderListings();
    }
};

} // namespace

TEST_F(EFolderTools, TreeHoldsTheEFileFoldersSorted)
{
    dir.Write("game/b/C/SCENARIO/.keep", "");
    // Neither plain nor D/nothing holds a SCENARIO or USERSCEN folder, so both must be missing
    // from the tree.
    dir.Write("game/b/plain/.keep", "");
    dir.Write("game/A/USERSCEN/.keep", "");
    dir.Write("game/D/nothing/.keep", "");
    plat::ForgetFolderListings();
    const std::vector<SEFolderItem> tree = BuildEFolderTree(game);
    // The later checks index the items, so a wrong size has to stop the test here.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(std::string(tree[0].text), std::string(game));
    EXPECT_FALSE(tree[0].group);
    EXPECT_EQ(std::string(tree[1].text), std::string(game + "A/"));
    EXPECT_FALSE(tree[1].group);
    // b has no scenario folder of its own and is listed only because b/C has one. Such a group
    // carries no closing slash, while the e-file folders do.
    EXPECT_EQ(std::string(tree[2].text), std::string(game + "b"));
    EXPECT_TRUE(tree[2].group);
    ASSERT_EQ(tree[2].children.size(), 1u);
    EXPECT_EQ(std::string(tree[2].children[0].text), std::string(game + "b/C/"));

    struct Case {
        CString folder;
        int root, child;
    } cases[] = {
        {game + "a/", 1, -1},         // another letter case
        {game + "B/c/", 2, 0},        // inside a group
        {game + "elsewhere/", 0, -1}, // not in the tree: the first item
    };
    for (const Case& c : cases) {
        const SEFolderPick pick = FindEFolderItem(tree, c.folder);
        EXPECT_EQ(pick.root, c.root) << c.folder.GetString();
        EXPECT_EQ(pick.child, c.child) << c.folder.GetString();
    }
    // An empty tree has no first item to fall back on, so the root is -1 and not 0.
    EXPECT_EQ(FindEFolderItem({}, game).root, -1);
}

TEST_F(EFolderTools, InformationFileLines)
{
    EXPECT_EQ(std::string(ReadEFolderInfo(game)), "No efile.txt nor .xml found");
    dir.Write("game/efile.xml",
              "<?xml version=\"1.0\"?>\r\n<efile>\r\n<name>Grand Campaign</name>\r\n"
              "<description>All fronts</description>\r\n<version>2.1</version>\r\n"
              "<author>Anna</author>\r\n   <author>Ben</author>\r\n  <author>Cy</author>\r\n"
              "</efile>\r\n");
    plat::ForgetFolderListings();
    // Each value is the text between the first '>' of its line and the next '<'. Authors on
    // consecutive lines are joined with " , ", and the parts are separated by "\n\r" in that
    // order.
    EXPECT_EQ(std::string(ReadEFolderInfo(game)),
              "Efile: Grand Campaign\n\rAll fronts\n\rVersion: 2.1\n\rAuthor: Anna , Ben , Cy");
    // efile.txt wins; a value without '<' keeps its line end; a line without '>' ends the reading,
    // what was gathered stays.
    dir.Write("game/efile.txt", "x\ny\n>Short\nno value here\n>1.0\n");
    plat::ForgetFolderListings();
    // The lines x and y are passed over although they hold no '>'. "Short" then keeps its own "\n"
    // before the "\n\r" separator, and "no value here" stops the reading, so 1.0 never appears.
    EXPECT_EQ(std::string(ReadEFolderInfo(game)), "Efile: Short\n\n\r");
}

TEST_F(EFolderTools, CampaignsListedOnceAndReported)
{
    // x exists as .xcam and as .CAM with different counts, so the 7 in the results shows which one
    // was read. The title name is stored once with .txt and once without, and both forms must find
    // their text file.
    dir.Write("game/SCENARIO/x.xcam", Campaign(true, 2, 7, "xtitle.txt"));
    dir.Write("game/SCENARIO/x.CAM", Campaign(false, 0, 3, "other"));
    dir.Write("game/SCENARIO/y.cam", Campaign(false, 0, 4, "ytitle"));
    dir.Write("game/SCENARIO/z.xcam", Campaign(true, 1, 2, "missing"));
    dir.Write("game/SCENARIO/xtitle.txt", "  Road to Berlin \nFirst line of the intro\n\n  Second line  \n");
    dir.Write("game/SCENARIO/ytitle.txt", "Desert\n");
    plat::ForgetFolderListings();

    const std::vector<CString> files = EFolderCampaignFiles(game);
    ASSERT_EQ(files.size(), 3u);
    // The .xcam files come before the .cam files, which is why z precedes y. x.CAM is dropped
    // because x.xcam has the same base name.
    EXPECT_EQ(std::string(files[0]), std::string(game + "SCENARIO/x.xcam"));
    EXPECT_EQ(std::string(files[1]), std::string(game + "SCENARIO/z.xcam"));
    EXPECT_EQ(std::string(files[2]), std::string(game + "SCENARIO/y.cam"));

    const std::vector<CString> lines = EFolderCampaignLines(game);
    const std::vector<std::string> text(lines.begin(), lines.end());
    // The list strips the blanks before a title but keeps the one after it, hence "Road to Berlin
    // " with its closing space.
    EXPECT_EQ(text, (std::vector<std::string>{"Road to Berlin ", "   File: x.xcam   [7 scenarios]",
                                              "No title", "   File: z.xcam   [2 scenarios]", "Desert",
                                              "   File: y.cam   [4 scenarios]"}));

    CFileLog log;
    WriteEFolderCampaignsReport(game, TRUE, log);
    // The log is closed before its file is read back, so that everything written to it is on disk.
    log.Close(FALSE);
    // Here the title is trimmed at both ends and put in capitals, and the intro loses its empty
    // line and outer blanks. A campaign without a title file gets its one line and no ".." block,
    // while Desert, whose file has no intro, still gets the block.
    EXPECT_EQ(WithoutCr(tktest::ReadFileBytes(game + "HALVLOG/cams_for_efile.txt")),
              "[*]ROAD TO BERLIN, (7 scenarios)\n..\nFirst line of the intro\nSecond line\n\n\n"
              "[*]No title, (2 scenarios)\n"
              "[*]DESERT, (4 scenarios)\n..\n\n\n");
}

// A report that cannot be written (its HALVLOG folder cannot be made: a file stands there) says
// so once, not once for every line it would have held.
TEST_F(EFolderTools, AReportThatCannotBeWrittenSaysSoOnce)
{
    dir.Write("game/HALVLOG", "a file where the log folder would be");
    // Three campaigns would give at least three lines, so a message for each failed line would
    // show up as more than one box.
    for (const char* name : {"a", "b", "c"})
        dir.Write((std::string("game/SCENARIO/") + name + ".xcam").c_str(), Campaign(true, 1, 2, "missing"));
    plat::ForgetFolderListings();

    CFileLog log;
    WriteEFolderCampaignsReport(game, FALSE, log);
    log.Close(FALSE);
    EXPECT_EQ(ui.boxes.size(), 1u);
    // The size check above does not stop the test, so a loop is used instead of boxes[0], which
    // would be invalid if no box had been shown.
    for (const auto& box : ui.boxes)
        EXPECT_NE(std::string(box.text.GetString()).find("cams_for_efile.txt"), std::string::npos)
            << box.text.GetString();
}
