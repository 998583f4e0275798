/*
 * Pins down the path helpers: splitting and joining names, shortening for display, rewriting fixed
 * character fields, and looking up or copying files. The string tests need no disk and mix
 * backslash and slash paths, since both separators count. The tests that create files do so in a
 * TempDir of their own. Much of what is checked is the edge behaviour callers lean on, such as
 * whether a folder must already end in a separator and what an empty path gives.
 */
#include "core/Paths.h"

#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct SplitCase {
    const char* path;
    // 0 is the folder with its separator, 1 the name, 2 the extension with its dot, 3 name and
    // extension, 4 folder and name, 7 the whole path; -1 gives an empty string.
    int part;
    const char* expected;
};

TEST(SplitPath, TableOfParts)
{
    // The extension starts at the last dot after the last separator, so "C:\dir.new\file" has
    // none. Part 1 drops a dot left at the end of the name, while part 4 keeps it: "a..txt" gives
    // "a" for 1 but "a." for 4.
    const SplitCase cases[] = {
        {"C:\\Games\\SCENARIO\\Kursk.xscn", -1, ""},
        {"C:\\Games\\SCENARIO\\Kursk.xscn", 0, "C:\\Games\\SCENARIO\\"},
        {"C:\\Games\\SCENARIO\\Kursk.xscn", 1, "Kursk"},
        {"C:\\Games\\SCENARIO\\Kursk.xscn", 2, ".xscn"},
        {"C:\\Games\\SCENARIO\\Kursk.xscn", 3, "Kursk.xscn"},
        {"C:\\Games\\SCENARIO\\Kursk.xscn", 4, "C:\\Games\\SCENARIO\\Kursk"},
        {"C:\\Games\\SCENARIO\\Kursk.xscn", 7, "C:\\Games\\SCENARIO\\Kursk.xscn"},
        {"Kursk", 0, ""},
        {"Kursk", 1, "Kursk"},
        {"Kursk", 2, ""},
        {"Kursk", 3, "Kursk"},
        {"C:\\Games\\SCENARIO\\", 0, "C:\\Games\\SCENARIO\\"},
        {"C:\\Games\\SCENARIO\\", 1, ""},
        {"C:\\Games\\SCENARIO\\", 2, ""},
        {"C:\\Games\\SCENARIO\\", 3, ""},
        {"a.b.c", 1, "a.b"},
        {"a.b.c", 2, ".c"},
        {"a..txt", 1, "a"},
        {"a..txt", 2, ".txt"},
        {"a..txt", 4, "a."},
        {"map.", 1, "map"},
        {"map.", 2, "."},
        {"C:\\dir.new\\file", 1, "file"},
        {"C:\\dir.new\\file", 2, ""},
        {"C:\\dir.new\\file", 0, "C:\\dir.new\\"},
        {"C:x.txt", 0, "C:"},
        {"/home/u/Halvard/SCENARIO/Kursk.xscn", 0, "/home/u/Halvard/SCENARIO/"},
        {"/home/u/Halvard/SCENARIO/Kursk.xscn", 1, "Kursk"},
        {"/home/u/Halvard/SCENARIO/Kursk.xscn", 4, "/home/u/Halvard/SCENARIO/Kursk"},
        {"/home/u/dir.d/file", 2, ""},
        {"C:\\Games/mixed\\x.y", 0, "C:\\Games/mixed\\"},
        {"", 0, ""},
        {"", 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPath(c.path, c.part), CString(c.expected)) << c.path << " part " << c.part;
}

TEST(SplitPath, PartsRecordAndEmptyPath)
{
    SPathParts parts;
    EXPECT_TRUE(parts.folder.IsEmpty() && parts.name.IsEmpty() && parts.extension.IsEmpty());
    // The record receives the raw pieces whichever part is asked for, so joining them gives back
    // the exact path even where the returned name is trimmed.
    SplitPath("C:\\x\\a..txt", 1, &parts);
    EXPECT_EQ(parts.folder, "C:\\x\\");
    EXPECT_EQ(parts.name, "a."); // untrimmed
    EXPECT_EQ(parts.extension, ".txt");
    EXPECT_EQ(parts.folder + parts.name + parts.extension, "C:\\x\\a..txt");

    // An empty path returns before the record is touched, so a caller reusing one sees the pieces
    // of the previous path.
    EXPECT_EQ(SplitPath("", 3, &parts), "");
    EXPECT_EQ(parts.folder, "C:\\x\\"); // kept what it held
    EXPECT_EQ(parts.name, "a.");
}

TEST(Paths, FoldersAndNames)
{
    struct Case {
        const char* path;
        const char* parent;
        const char* folderName;
        const char* lastItem;
    };
    // The parent is one level above the folder that holds the item: "C:\a\b\c.txt" lies in
    // "C:\a\b\", whose parent is "C:\a\". A trailing separator makes the path itself the folder,
    // so "C:\a\b\" has the same parent.
    const Case cases[] = {
        {"C:\\a\\b\\c.txt", "C:\\a\\", "b", "c.txt"},
        {"C:\\a\\b\\", "C:\\a\\", "b", "b"},
        {"C:\\x.txt", "C:", "C:", "x.txt"},
        {"bare", "", "", "bare"},
        {"/srv/game/MAP/", "/srv/game/", "MAP", "MAP"},
        {"/srv/game/MAP/x.png", "/srv/game/", "MAP", "x.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetParentFolder(c.path), c.parent) << c.path;
        EXPECT_EQ(GetUpperFolder(c.path), c.parent) << c.path;
        EXPECT_EQ(GetFolderName(c.path), c.folderName) << c.path;
        EXPECT_EQ(GetLastPathItem(c.path, 0), c.lastItem) << c.path;
    }
    // A nonzero second argument is a separator added after the item; 0 adds nothing.
    EXPECT_EQ(GetLastPathItem("C:\\a\\b\\", '\\'), "b\\");
    EXPECT_EQ(GetLastPathItem("C:\\a\\name  ", 0), "name");
}

TEST(Paths, ExtensionsAndBaseNames)
{
    EXPECT_EQ(GetExtUpper("C:\\x\\Kursk.xScn"), ".XSCN");
    EXPECT_EQ(GetExtLower("C:\\x\\Kursk.xScn"), ".xscn");
    EXPECT_EQ(AddDefaultExt("C:\\x\\Kursk", ".xscn"), "C:\\x\\Kursk.xscn");
    EXPECT_EQ(AddDefaultExt("C:\\x\\Kursk.scn", ".xscn"), "C:\\x\\Kursk.scn");
    // The old extension and the trailing blanks go first, then "Kursk.xscn" is cut to 8
    // characters.
    EXPECT_EQ(BaseNameWithExt("C:\\x\\Kursk.scn  ", ".xscn", 8), "Kursk.xs");
    EXPECT_EQ(BaseNameWithExt("C:\\x\\", ".xscn", 20), "");
}

TEST(Paths, ShortenPath)
{
    CString thirty = "C:\\Games\\Halvard\\SCENARIO\\a.xs"; // 30 characters
    ASSERT_EQ(thirty.GetLength(), 30);
    EXPECT_EQ(ShortenPath(thirty, 36), thirty);

    CString longPath = "C:\\Games\\Halvard\\SCENARIO\\Kursk_1943_long.xscn";
    // The result is 35 characters, one below the budget of 36: "C:.." takes 4 and the tail 31.
    EXPECT_EQ(ShortenPath(longPath, 36), "C:.." + longPath.Right(31));
    // A name longer than the budget: the name alone.
    CString longName = "C:\\x\\" + CString('n', 40) + ".xscn";
    EXPECT_EQ(ShortenPath(longName, 36), CString('n', 40) + ".xscn");
    CString folder = "/a/very/long/native/folder/path/without/a/name/";
    // With no drive the prefix is only "..", so 2 + 17 = 19 for a budget of 20.
    EXPECT_EQ(ShortenPath(folder, 20), ".." + folder.Right(17));
}

TEST(Paths, FixedNameFields)
{
    char field[20] = "Kursk";
    EXPECT_TRUE(FixFileNameBuf(field, ".xscn", 19));
    EXPECT_STREQ(field, "Kursk.xscn");
    // The extension is already there, so the field is left alone and the result is FALSE.
    EXPECT_FALSE(FixFileNameBuf(field, ".xscn", 19));
    EXPECT_STREQ(field, "Kursk.xscn");

    char folder[20] = "C:\\x\\";
    EXPECT_TRUE(FixFileNameBuf(folder, ".xscn", 19));
    EXPECT_STREQ(folder, "");

    char empty[20] = {};
    EXPECT_FALSE(FixFileNameBuf(empty, ".xscn", 19));

    // The name plus extension is cut to the field.
    char longName[11] = "Stalingrad";
    // TRUE does not prove that the text differs: "Stalingrad.xscn" cut to 10 characters is
    // "Stalingrad" again. The limit leaves the eleventh byte for the terminator.
    EXPECT_TRUE(FixFileNameBuf(longName, ".xscn", 10));
    EXPECT_STREQ(longName, "Stalingrad");

    char keep[20];
    // The filler makes stale bytes visible: after the copy, positions 11 to 19 still hold 'x', and
    // the loop below proves that the whole rest of the field is zeroed, not just terminated.
    std::memset(keep, 'x', sizeof keep);
    std::strcpy(keep, "Kursk.xscn");
    KeepBaseNameInBuf(keep, 20);
    EXPECT_STREQ(keep, "Kursk");
    for (int i = 5; i < 20; ++i)
        EXPECT_EQ(keep[i], 0) << i;

    char t[4] = "abc";
    TerminateAt(t, 1);
    EXPECT_STREQ(t, "a");
}

TEST(Paths, ExistenceAndLookup)
{
    tktest::TempDir dir;
    dir.Write("start_x.png", "p");
    dir.Write("Camp.LOG", "l");
    dir.Write("sub/inner.txt", "i");
    CString folder = dir.Path() + "/";

    EXPECT_TRUE(FileExists(dir / "Camp.LOG"));
    EXPECT_TRUE(FileExists(dir / "sub"));
    EXPECT_FALSE(FileExists(dir / "none"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FileExistsIn("Camp.LOG", folder));
    EXPECT_FALSE(FileExistsIn("Camp.LOG", dir.Path())); // no separator is inserted

    EXPECT_TRUE(FolderExistsIn("sub", dir.Path()));
    EXPECT_FALSE(FolderExistsIn("Camp.LOG", dir.Path()));
    EXPECT_FALSE(FolderExistsIn("missing", folder));

    // A name that carries its own folder is looked up there, and the folder argument is ignored.
    EXPECT_EQ(FindFileIn(dir / "Camp.LOG", "/nowhere/"), dir / "Camp.LOG");
    EXPECT_EQ(FindFileIn(dir / "Gone.LOG", "/nowhere/"), "");
    // Unlike FileExistsIn, this lookup supplies the missing separator itself.
    EXPECT_EQ(FindFileIn("Camp.LOG", dir.Path()), dir / "Camp.LOG");
    EXPECT_EQ(FindFileIn("start*.png", folder), dir / "start_x.png");
    EXPECT_EQ(FindFileIn("*.png", folder), dir / "start_x.png");
    EXPECT_EQ(FindFileIn("end*.png", folder), "");
}

TEST(Paths, BackupAndSize)
{
    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    dir.Write("Icons.dat", "12345");
    // TRUE appends the suffix to the full name; FALSE puts it in place of the extension.
    EXPECT_TRUE(CopyToBackup(dir / "Icons.dat", TRUE, ".back"));
    EXPECT_EQ(dir.Read("Icons.dat.back"), "12345");
    EXPECT_TRUE(CopyToBackup(dir / "Icons.dat", FALSE, ".bak"));
    EXPECT_EQ(dir.Read("Icons.bak"), "12345");

    // Three files match by now, the original and both copies, but all hold 5 bytes, so the result
    // does not depend on which one is found first.
    EXPECT_EQ(GetFileSizeFF(dir / "Icons.*"), 5);
    EXPECT_TRUE(ui.boxes.empty());
    // A missing file gives 0, as an empty one would; the message box tells them apart.
    EXPECT_EQ(GetFileSizeFF(dir / "none.dat"), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "File not found");
}

TEST(Paths, WindowsFormFolderKeepsItsSeparator)
{
    // The added separator follows the style of the path, and an empty path stays empty instead of
    // turning into the root.
    EXPECT_EQ(WithTrailingSep("C:\\y"), "C:\\y\\");
    EXPECT_EQ(WithTrailingSep("/y"), "/y/");
    EXPECT_EQ(WithTrailingSep("/y/"), "/y/");
    EXPECT_EQ(WithTrailingSep(""), "");
    EXPECT_EQ(GetProgramFolder().Right(1), "/");
    EXPECT_EQ(GetCurrentFolder().Right(1), "/");
}

} // namespace
