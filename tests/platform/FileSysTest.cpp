/*
 * Exercises the file layer against real files, mostly in a temporary folder: text-mode streams,
 * paths matched without regard to case or slash direction, folder listings, wildcard searches and
 * atomic saves. Names are Windows-1252 in the program and UTF-8 on disk, so several tests look at
 * the disk directly to check the conversion. A search runs FindFile, then FindNextFile before each
 * entry is read. An atomic save runs Open, writes through fp() and Commit; without Commit the old
 * file stays. The commit hook is shared by the whole process, so the test that installs it puts
 * the former one back.
 */
#include "platform/base/FileSys.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FolderListing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using tktest::TempDir;

TEST(TextMode, WriteAddsCrAndReadDropsIt)
{
    TempDir dir;
    CString path = dir / "t.txt";
    FILE* f = plat::FOpen(path, "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("one\ntwo\n\nlast", f);
    std::fprintf(f, "%s\n", "-end");
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(dir.Read("t.txt"), "one\r\ntwo\r\n\r\nlast-end\r\n");

    f = plat::FOpen(path, "rt");
    ASSERT_NE(f, nullptr);
    char line[64];
    std::string got;
    while (std::fgets(line, sizeof line, f))
        got += line;
    std::fclose(f);
    EXPECT_EQ(got, "one\ntwo\n\nlast-end\n");

    // Append mode translates line ends as well, and the pairs already in the file gain no second
    // CR.
    f = plat::FOpen(path, "at");
    std::fputs("more\n", f);
    std::fclose(f);
    EXPECT_EQ(dir.Read("t.txt"), "one\r\ntwo\r\n\r\nlast-end\r\nmore\r\n");
}

TEST(TextMode, ReadKeepsLoneCrAndStopsAtCtrlZ)
{
    TempDir dir;
    // A CR not followed by LF stays; CR LF split across the stream's buffer refills is still one
    // line end; Ctrl-Z ends the text.
    std::string body(8191, 'a');
    // With 8191 letters before it, the CR is byte 8191 and its LF byte 8192, on either side of an
    // 8 KiB boundary. A reader that decides about a CR without seeing the next byte would leave it
    // in the text here.
    body += "\r\nb\rc\r\n\x1A"
            "ignored";
    dir.Write("z.txt", body);
    FILE* f = plat::FOpen(dir / "z.txt", "rt");
    ASSERT_NE(f, nullptr);
    std::string got;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        got += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(got, std::string(8191, 'a') + "\nb\rc\n");
}

TEST(Paths, CaseInsensitiveAndBackslashResolution)
{
    TempDir dir;
    dir.Write("Game/SCENARIO/Kursk.xscn", "scenario");
    CString root = dir.Path();
    // Every part below the root differs from the disk in case, and the separators are backslashes,
    // so the folders and the file name all have to be matched to their real spelling.
    CString asked = root + "\\game\\scenario\\KURSK.XSCN";
    EXPECT_TRUE(plat::FileExists(asked));
    FILE* f = plat::FOpen(asked, "rb");
    ASSERT_NE(f, nullptr);
    // Zero filled and larger than the eight bytes read, so the text is terminated for the string
    // comparison below.
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 8u);
    std::fclose(f);
    EXPECT_STREQ(buf, "scenario");
    EXPECT_TRUE(plat::FolderExists(root + "/GAME/scenario/"));
    EXPECT_FALSE(plat::FileExists(root + "/game/scenario/Orel.xscn"));

    // A new file in an existing folder spelled in another case lands in that folder, named as asked.
    f = plat::FOpen(root + "\\GAME\\Scenario\\New.TXT", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(dir.Read("Game/SCENARIO/New.TXT"), "");
    // A folder created behind the cache's back is found.
    dir.Write("Game/Later/x.bin", "x");
    EXPECT_TRUE(plat::FileExists(root + "/game/LATER/X.BIN"));
}

// A listing read once answers every name as the per-path functions do: the same files found,
// the same path on disk (its case included), links followed, folders and dangling links refused.
TEST(FolderListing, AgreesWithThePerPathFunctions)
{
    TempDir dir;
    dir.Write("Game/SCENARIO/Kursk.xscn", "k");
    dir.Write("Game/SCENARIO/brief.TXT", "b");
    dir.Write("Game/SCENARIO/Caf\xC3\xA9.txt", "c"); // UTF-8 on disk
    dir.Write("Game/SCENARIO/Sub/inner.txt", "s");
    dir.Write("Game/SCENARIO/Twin.txt", "1"); // two names differing only in case
    dir.Write("Game/SCENARIO/TWIN.txt", "2");
    const std::string scn = (dir.Path() + "/Game/SCENARIO/").str();
    // One link leads to a file that exists. The other names gone.xscn, which is never created, so
    // it must count as missing although the folder has an entry for it.
    ASSERT_EQ(::symlink((scn + "Kursk.xscn").c_str(), (scn + "link.xscn").c_str()), 0);
    ASSERT_EQ(::symlink((scn + "gone.xscn").c_str(), (scn + "dangling.xscn").c_str()), 0);

    // The same folder as spelled on disk, with backslashes in lower case, and without a closing
    // separator; the last one does not exist, so every lookup in it must come back empty.
    for (const char* folder : {"/Game/SCENARIO/", "\\game\\scenario\\", "/GAME/Scenario", "/Game/Missing/"}) {
        plat::FolderListing listing(dir.Path() + folder);
        CString prefix = dir.Path() + folder;
        // The per-path functions get one joined string, so the separator the third spelling lacks
        // is added here; the listing is given the folder without it.
        if (prefix.Right(1) != "/" && prefix.Right(1) != "\\")
            prefix += "/";
        // "twin.TXT" fits both Twin.txt and TWIN.txt but equals neither. The test does not say
        // which one is right, only that the listing and ResolvePath settle on the same one.
        for (const char* name : {"Kursk.xscn", "KURSK.XSCN", "kursk.xscn", "BRIEF.txt", "CAF\xC9.TXT", "Sub",
                                 "sub", "link.xscn", "LINK.XSCN", "Twin.txt", "TWIN.txt", "twin.TXT",
                                 "dangling.xscn", "gone.xscn", "Orel.xscn", ""}) {
            SCOPED_TRACE(std::string(folder) + name);
            const CString path = prefix + name;
            // An empty name would leave just the folder's own path, so it is counted as not found
            // without asking FileExists.
            const bool exists = *name && plat::FileExists(path);
            const std::string found = listing.FindFile(name);
            EXPECT_EQ(!found.empty(), exists);
            if (exists) {
                EXPECT_EQ(found, plat::ResolvePath(path));
            }
        }
    }
}

TEST(Paths, NonAsciiNamesGoToTheDiskAsUtf8)
{
    TempDir dir;
    CString name = dir.Path() + "/Caf\xE9.txt";
    FILE* f = plat::FOpen(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Goes past the platform layer with the raw bytes: the single byte E9 of the program's name
    // must have become C3 A9 on disk.
    EXPECT_EQ(::access((dir.Path().str() + "/Caf\xC3\xA9.txt").c_str(), F_OK), 0); // the OS sees UTF-8
    EXPECT_TRUE(plat::FileExists(dir.Path() + "/CAF\xC9.TXT"));
    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(dir.Path() + "/*.txt") || ff.GetRoot() == dir.Path());
    // The search has to step onto its first entry before the name can be read; the name then comes
    // back in Windows-1252.
    ff.FindNextFile();
    EXPECT_EQ(ff.GetFileName(), "Caf\xE9.txt");
}

TEST(Paths, CopyMoveDeleteAndFolders)
{
    TempDir dir;
    dir.Write("a.bin", "abc");
    CString root = dir.Path();
    EXPECT_TRUE(plat::CopyFile(root + "/A.BIN", root + "/b.bin", true));
    // The last argument forbids replacing: the first copy made b.bin, so the same call now fails.
    EXPECT_FALSE(plat::CopyFile(root + "/a.bin", root + "/b.bin", true));
    EXPECT_TRUE(plat::MoveFile(root + "/b.bin", root + "/c.bin", false));
    EXPECT_FALSE(plat::FileExists(root + "/b.bin"));
    EXPECT_EQ(plat::FileSize(root + "/c.bin"), 3);
    // The batch rename never replaces a file and takes both names as spelled.
    dir.Write("d.bin", "de");
    EXPECT_FALSE(plat::RenameNoReplace(root + "/c.bin", root + "/d.bin"));
    EXPECT_EQ(plat::FileSize(root + "/d.bin"), 2);
    // Only c.bin exists. The functions above would accept C.BIN for it, but this rename does not
    // look for another case.
    EXPECT_FALSE(plat::RenameNoReplace(root + "/C.BIN", root + "/e.bin"));
    EXPECT_TRUE(plat::RenameNoReplace(root + "/d.bin", root + "/e.bin"));
    EXPECT_EQ(plat::FileSize(root + "/e.bin"), 2);
    EXPECT_TRUE(plat::DeleteFile(root + "/e.bin"));
    // Creates all three levels in one call, with backslashes and a closing separator.
    EXPECT_TRUE(plat::CreateFolderTree(root + "\\x\\y\\z\\"));
    EXPECT_TRUE(plat::FolderExists(root + "/X/Y/Z"));
    EXPECT_TRUE(plat::DeleteFile(root + "/c.bin"));
    EXPECT_FALSE(plat::DeleteFile(root + "/c.bin"));
    EXPECT_TRUE(plat::RemoveFolder(root + "/x/y/z"));
}

// The match ignores case and must cover the whole name, so "*.xscn" refuses "Kursk.xscn.bak". A
// dot before a final star may be absent: "*.*" takes "noext" and "abc.*" takes "abc".
TEST(FileFind, WildcardsTable)
{
    struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "noext", true},
        {"*.xscn", "Kursk.XSCN", true},
        {"*.xscn", "Kursk.xscn.bak", false},
        {"start*.png", "start01.png", true},
        {"start*.png", "xstart.png", false},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"map*", "MAP07.shp", true},
        {"abc.*", "abc", true},
    };
    for (auto& c : cases)
        EXPECT_EQ(CFileFind::MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileFind, ScansInNameOrderWithTheFrameworksLoop)
{
    TempDir dir;
    dir.Write("b.xscn", "");
    dir.Write("A.xscn", "12");
    dir.Write("c.txt", "");
    dir.Write("sub.xscn/x", "");
    CFileFind ff;
    std::vector<std::string> seen;
    bool more = ff.FindFile(dir.Path() + "\\*.XSCN");
    // FindFile tells whether there is a first match; each FindNextFile moves onto a match and
    // tells whether another follows. The entry is therefore read after the call, and the last one
    // is still handled when more has turned false.
    while (more) {
        more = ff.FindNextFile();
        seen.push_back(std::string(ff.GetFileName()) + (ff.IsDirectory() ? "/" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A.xscn", "b.xscn", "sub.xscn/"}));
    // The search object still stands on its last entry, and the path keeps the backslash the
    // pattern was given with.
    EXPECT_EQ(ff.GetFilePath(), dir.Path() + "\\sub.xscn");
    EXPECT_FALSE(ff.FindFile(dir.Path() + "/*.none"));
}

TEST(AtomicFile, ReplacesOnlyAfterCommit)
{
    TempDir dir;
    dir.Write("save.xscn", "old contents");
    CString path = dir / "save.xscn";
    {
        // The inner scope makes the destructor run without a Commit, which must drop the new text
        // and leave the old file alone.
        plat::CAtomicFile f;
        ASSERT_TRUE(f.Open(path, "wb"));
        std::fputs("new", f.fp());
        // Abandoned before the rename, as a crash or a failed writer would leave it.
    }
    EXPECT_EQ(dir.Read("save.xscn"), "old contents");
    CFileFind ff;
    int files = 0;
    for (bool more = ff.FindFile(dir.Path() + "/*.*"); more;) {
        more = ff.FindNextFile();
        ++files;
    }
    EXPECT_EQ(files, 1) << "the temporary file must be removed";

    plat::CAtomicFile g;
    ASSERT_TRUE(g.Open(path, "wt"));
    std::fputs("line\n", g.fp());
    ASSERT_TRUE(g.Commit());
    EXPECT_EQ(dir.Read("save.xscn"), "line\r\n");
}

// Mode 0555 on the folder is the obstacle here, not the file's own mode: the temporary has to be
// created beside the target. Root is not held back by such modes, hence the skip.
TEST(AtomicFile, UnwritableFolderFailsAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    dir.Write("ro/f.bin", "keep");
    ::chmod((dir / "ro").GetString(), 0555);
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_FALSE(plat::WriteWholeFile(dir / "ro/f.bin", bytes));
    ::chmod((dir / "ro").GetString(), 0755);
    EXPECT_EQ(dir.Read("ro/f.bin"), "keep");
}

// A rename over a file asks for write permission on the folder, not on the file, so a read-only
// target would be replaced unless its own mode is looked at. The refusal comes from Open, before
// anything is written.
TEST(AtomicFile, ReadOnlyTargetIsRefusedAndKept)
{
    TempDir dir;
    dir.Write("ro.xscn", "old");
    ::chmod((dir / "ro.xscn").GetString(), 0444);
    plat::CAtomicFile f;
    EXPECT_FALSE(f.Open(dir / "ro.xscn", "wb"));
    EXPECT_FALSE(plat::WriteWholeFile(dir / "ro.xscn", std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(dir.Read("ro.xscn"), "old");
    // A folder of that name is no save target either.
    dir.Write("sub/x", "");
    EXPECT_FALSE(plat::WriteWholeFile(dir / "sub", std::vector<uint8_t>{1}));
}

// Renaming the temporary onto the link's own path would put a plain file in its place and leave
// the real file old. The save must go to the file the link leads to; lstat is used because stat
// would follow the link and could not show the difference.
TEST(AtomicFile, SymbolicLinkIsWrittenThrough)
{
    TempDir dir;
    dir.Write("real/game.xeqp", "old");
    ASSERT_EQ(::symlink("real/game.xeqp", (dir / "link.xeqp").GetString()), 0);
    ASSERT_TRUE(plat::WriteWholeFile(dir / "link.xeqp", std::vector<uint8_t>{'n', 'e', 'w'}));
    struct stat st;
    ASSERT_EQ(::lstat((dir / "link.xeqp").GetString(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link must stay a link";
    EXPECT_EQ(dir.Read("real/game.xeqp"), "new");
}

namespace {
// Carries the temporary's bytes out of the hook, whose result is only a bool.
std::string g_seenAtCommit;
// Runs inside Commit, while the temporary still exists under its own name, and copies what the
// disk holds at that moment. Returning false lets the commit go on.
bool PeekAtTemporary(const CString& target)
{
    // The temporary sits beside the target as ".<name>.tmp-XXXXXX".
    CString folder = target;
    int slash = folder.ReverseFind('/');
    CString name = folder.Mid(slash + 1);
    folder = folder.Left(slash);
    CFileFind ff;
    for (bool more = ff.FindFile(folder + "/.*"); more;) {
        more = ff.FindNextFile();
        // Position 0 means the entry's name begins with this text; the random ending is left open.
        if (ff.GetFileName().Find("." + name + ".tmp-") == 0)
            g_seenAtCommit = tktest::ReadFileBytes(ff.GetFilePath());
    }
    return false;
}
} // namespace

// Text still waiting in the stream's buffer would be missing from the file when the hook reads it.
// Finding both lines there, with CR LF, shows that the stream was flushed before the hook ran.
TEST(AtomicFile, TextModeBytesAreOnDiskBeforeTheSync)
{
    TempDir dir;
    // Emptied first so that bytes from an earlier run cannot satisfy the check.
    g_seenAtCommit.clear();
    auto prev = plat::SetAtomicCommitFailHook(PeekAtTemporary);
    plat::CAtomicFile f;
    ASSERT_TRUE(f.Open(dir / "names.txt", "wt"));
    std::fputs("one\ntwo\n", f.fp());
    EXPECT_TRUE(f.Commit());
    plat::SetAtomicCommitFailHook(prev);
    EXPECT_EQ(g_seenAtCommit, "one\r\ntwo\r\n");
    EXPECT_EQ(dir.Read("names.txt"), "one\r\ntwo\r\n");
}

// Reading in text mode ends at Ctrl-Z, so a written one would hide the rest of the file. The
// writer leaves out that byte alone: "Pan", 1A, "zer" becomes "Panzer" and the next line stays
// readable.
TEST(TextMode, CtrlZIsNeverWrittenSoLaterLinesSurvive)
{
    TempDir dir;
    FILE* f = plat::FOpen(dir / "t.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("Pan\x1Azer\nnext\n", f);
    std::fclose(f);
    EXPECT_EQ(dir.Read("t.txt"), "Panzer\r\nnext\r\n");
}
