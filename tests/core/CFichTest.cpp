/*
 * Runs CFich against real files in a temporary folder: failed opens, reading by lines, and
 * reopening one object. A scripted UI host records message boxes, so their text can be compared.
 */
#include "core/CFich.h"

#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CFich, OpenFailureMessages)
{
    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    CFich f;
    EXPECT_FALSE(f.OpenFile(dir / "missing.txt", "rt", TRUE));
    EXPECT_FALSE(f.OpenFile(dir / "nofolder/out.txt", "wt", TRUE));
    EXPECT_FALSE(f.OpenFile(dir / "missing.txt", "rb", FALSE));
    EXPECT_FALSE(f.OpenFile(dir / "nofolder/out.txt", "wb", FALSE));
    // Four opens fail but only the two passing TRUE show a box, so boxes[0] belongs to the read
    // and boxes[1] to the write.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot open [" + (dir / "missing.txt") + "]");
    EXPECT_EQ(ui.boxes[1].text, "Error on creating [" + (dir / "nofolder/out.txt") + "]");
    EXPECT_EQ(ui.boxes[1].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(f.GetFileName(), dir / "nofolder/out.txt");
}

TEST(CFich, ReadsLinesInTextMode)
{
    tktest::TempDir dir;
    dir.Write("t.txt", "one\r\ntwo\r\nlast");
    CFich f;
    ASSERT_TRUE(f.OpenFile(dir / "t.txt", "rt", TRUE));
    std::vector<std::string> lines;
    char buf[256];
    while (!f.Eof()) {
        // Stops the loop when no text is left though Eof was still false; otherwise the old buffer
        // would be pushed again.
        if (!f.GetLine(buf, sizeof buf))
            break;
        lines.push_back(buf);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "last"}));
    EXPECT_TRUE(f.Eof());
}

TEST(CFich, LongLineComesInPiecesAndReopenCloses)
{
    tktest::TempDir dir;
    dir.Write("a.txt", "abcdefgh\n");
    dir.Write("b.txt", "second\n");
    CFich f;
    ASSERT_TRUE(f.OpenFile(dir / "a.txt", "rt", FALSE));
    char buf[4];
    // Four bytes hold three characters and the terminator, so "gh\n" is still unread when b.txt
    // replaces this file.
    EXPECT_STREQ(f.GetLine(buf, 4), "abc");
    EXPECT_STREQ(f.GetLine(buf, 4), "def");
    ASSERT_TRUE(f.OpenFile(dir / "b.txt", "rt", FALSE));
    EXPECT_NE(f.GetStream(), nullptr);
    char line[32];
    EXPECT_STREQ(f.GetLine(line, 32), "second\n");
    f.Close();
    EXPECT_EQ(f.GetStream(), nullptr);
    f.Close(); // twice is harmless
}

} // namespace
