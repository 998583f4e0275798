// Whole text files of the text viewer and the cleaning tool.
#include "core/TextFiles.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Goes through the C string, so the result ends at the first zero byte. A zero byte left inside a
// text would cut it short here and make a comparison fail.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

TEST(TextFilesTest, LineEndsBecomeCrLfAndGoBackThroughTheTextStream)
{
    tktest::TempDir tmp;
    tmp.Write("a.txt", "one\ntwo\r\nthree");
    // The lone LF gains a CR, the existing CR LF is not doubled, and the unfinished last line gets
    // no line end.
    EXPECT_EQ(S(LoadTextCRLF(tmp / "a.txt")), "one\r\ntwo\r\nthree");
    EXPECT_TRUE(LoadTextCRLF(tmp / "missing.txt").IsEmpty());

    // A line longer than one read piece stays one line.
    std::string longLine(3000, 'x');
    tmp.Write("long.txt", longLine + "\n");
    EXPECT_EQ(S(LoadTextCRLF(tmp / "long.txt")), longLine + "\r\n");

    // Saving writes no carriage return of its own: the text stream writes CR LF once.
    ASSERT_TRUE(SaveTextFile(tmp / "b.txt", "one\r\ntwo\r\n"));
    EXPECT_EQ(tmp.Read("b.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(S(LoadTextCRLF(tmp / "b.txt")), "one\r\ntwo\r\n");
}

TEST(TextFilesTest, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    EXPECT_FALSE(SaveTextFile(tmp / "no/such/folder/x.txt", "text"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(S(ui.boxes[0].text).find("Error on creating ["), std::string::npos);

    tmp.Write("keep.txt", "old");
    // Makes each commit fail, whatever the path, so the new text never replaces "old".
    auto failAll = [](const CString&) { return true; };
    plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook(failAll);
    EXPECT_FALSE(SaveTextFile(tmp / "keep.txt", "new"));
    // The hook outlives this test, so it must be put back. The check above is an EXPECT so that
    // this line is reached even when it fails.
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_EQ(tmp.Read("keep.txt"), "old");
}

TEST(TextFilesTest, CleaningRemovesHighBytesAndLeavesCleanFilesUntouched)
{
    tktest::TempDir tmp;
    // 0x7F is 127, the highest byte that is kept.
    tmp.Write("clean.txt", "plain\r\nrest~\x7F\r\n");
    // A time far in the past: a rewrite would give the file a current time, even with identical
    // bytes.
    utimbuf old{1000000, 1000000};
    ASSERT_EQ(::utime(plat::ResolvePath((tmp / "clean.txt").GetString()).c_str(), &old), 0);
    tmp.Write("dirty.txt", std::string("Caf\xE9 na\xEFve\0after\xFF", 17));

    // A file without a zero byte or a byte above 127 is not rewritten.
    EXPECT_EQ(CleanTextFile(tmp / "clean.txt", FALSE), 0);
    EXPECT_EQ(plat::FileTime((tmp / "clean.txt").GetString()), 1000000);

    // The zero byte goes with the high bytes; the text after it stays.
    EXPECT_EQ(CleanTextFile(tmp / "dirty.txt", FALSE), 4);
    EXPECT_EQ(tmp.Read("dirty.txt"), "Caf naveafter");

    EXPECT_EQ(S(CleanText("Caf\xE9\r\n")), "Caf\r\n");
    EXPECT_EQ(S(CleanText(CString("one\0two\xE9", 8))), "onetwo");
}

TEST(TextFilesTest, CleaningAMissingFileReportsWhereAsked)
{
    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
    // A missing file also gives 0, so only the message tells it from a clean one.
    EXPECT_EQ(CleanTextFile(tmp / "none.txt", FALSE), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(S(ui.boxes[0].text).find("Cannot open ["), std::string::npos);

    CSet saved = theSettings;
    // The folder is set before the log gets its name, and the log is closed before the old
    // settings return, so clean.log lands in the temporary folder.
    theSettings.LogFolder = tmp.Path() + "/";
    theMainLog.SetName("clean");
    EXPECT_EQ(CleanTextFile(tmp / "none.txt", TRUE), 0);
    theMainLog.Close(FALSE);
    theSettings = saved;
    // Still the one box from the first call: with TRUE the message goes to the log instead.
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(tmp.Read("clean.log").find("Cannot open " + S(tmp / "none.txt")), std::string::npos);
}

TEST(TextFilesTest, LoadStatusSaysWhichOfLoadedEmptyOrMissing)
{
    tktest::TempDir tmp;
    tmp.Write("empty.txt", "");
    // No a.txt is made here: a non-empty text is enough for "Loaded", and only an empty one
    // depends on whether the file exists.
    EXPECT_EQ(S(TextLoadStatus("a.txt", "x")), " a.txt   Loaded");
    EXPECT_EQ(S(TextLoadStatus(tmp / "empty.txt", "")), " " + S(tmp / "empty.txt") + "   No data found");
    EXPECT_EQ(S(TextLoadStatus(tmp / "none.txt", "")), " " + S(tmp / "none.txt") + "   Not found");
}

} // namespace
