// Choice pseudo-scenarios: the file written and read back, the refused files, the file name a
// save takes, the current choice after a delete.
#include "GameFileFixture.h"

#include "data/FileChoice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a choice with values that a wrong sign or offset would spoil on the way through the file:
// column -2 and prestige -150 need signed fields, and 0x7E in spare shows that this byte is kept
// as well. Only slot, title and text vary between calls.
SChoice Choice(uint16_t slot, const char* title, const char* text)
{
    SChoice c;
    c.Clear();
    c.inUse = 1;
    c.flag = 3;
    c.hideIfPlayed = 1;
    c.spare = 0x7E;
    c.slot = slot;
    c.column = -2;
    c.row = 11;
    c.prestige = -150;
    std::strcpy(c.title, title);
    std::strcpy(c.textA, "keepA");
    std::strcpy(c.textB, "keepB");
    c.text = text;
    return c;
}

} // namespace

class FileChoiceTest : public GameFileTest {};

// A saved file is a 24-byte header and then, per choice, 118 fixed bytes followed by the text
// without a terminator. Here that gives 24 + (118 + 10) + (118 + 0) = 270.
TEST_F(FileChoiceTest, TwoChoicesRoundTripIn270Bytes)
{
    FileChoice f;
    std::strcpy(f.picture, "coast");
    f.AddChoice(Choice(4, "North", "0123456789"));
    f.AddChoice(Choice(7, "South", ""));
    ASSERT_TRUE(f.Save(dir / "SCENARIO/pick.xsch", FALSE));
    const std::string bytes = dir.Read("SCENARIO/pick.xsch");
    ASSERT_EQ(bytes.size(), 270u);
    // Version 1 and count 2, low byte first. The length 4 is passed because the literal holds zero
    // bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\1\0\2\0", 4));

    FileChoice back;
    ASSERT_TRUE(back.Load(dir / "SCENARIO/pick.xsch"));
    EXPECT_EQ(back.loaded, 1);
    EXPECT_EQ(back.count, 2);
    EXPECT_STREQ(back.picture, "coast");
    SChoice c;
    ASSERT_TRUE(back.GetChoice(0, c, TRUE));
    EXPECT_EQ(c.slot, 4);
    EXPECT_EQ(c.column, -2);
    EXPECT_EQ(c.prestige, -150);
    EXPECT_EQ(c.spare, 0x7E);
    EXPECT_STREQ(c.textB, "keepB");
    EXPECT_EQ(c.text, "0123456789");
    EXPECT_EQ(back.current, 0);
    // Saving what was read must give the same bytes, which also covers the fields not compared
    // above, such as row and flag.
    ASSERT_TRUE(back.Save(dir / "SCENARIO/again.xsch", FALSE));
    EXPECT_EQ(dir.Read("SCENARIO/again.xsch"), bytes);

    // Deleting the last choice selects none.
    back.DeleteChoice(1);
    // The deleted index 1 becomes current and now equals the number of choices left, so it points
    // past the last one.
    EXPECT_EQ(back.current, 1);
    EXPECT_FALSE(back.GetCurrentChoice(c));
    EXPECT_FALSE(back.GetChoice(5, c, FALSE));
}

TEST_F(FileChoiceTest, RefusedFilesAppendNothing)
{
    FileChoice f;
    std::strcpy(f.picture, "coast");
    f.AddChoice(Choice(1, "A", "first"));
    f.AddChoice(Choice(2, "B", "second"));
    f.AddChoice(Choice(3, "C", "third"));
    ASSERT_TRUE(f.Save(dir / "SCENARIO/three.xsch", FALSE));
    const std::string whole = dir.Read("SCENARIO/three.xsch");

    struct Case {
        const char* what;
        std::string bytes;
        const char* message; // empty: no message
    };
    // Bytes 0 and 2 are the low bytes of version and count. Both numbers are below 256, so
    // changing that one byte changes the whole value.
    std::string v0 = whole, c0 = whole, v2 = whole;
    v0[0] = 0;
    c0[2] = 0;
    v2[0] = 2;
    // The cuts follow from the text lengths: "first" makes choice 1 118 + 5 = 123 bytes long,
    // "second" makes choice 2 124. The third case stops exactly where choice 3 would begin, the
    // fourth after two of the five characters of "first".
    const Case cases[] = {
        {"version 0", v0, "Invalid choice scenario:\n%s\nCannot continue ... \n"},
        {"count 0", c0, "Invalid choice scenario:\n%s\nNo choices defined, aborting ... \n"},
        {"ends after the second choice", whole.substr(0, 24 + 123 + 124),
         "The file ends inside choice 3 of 3"},
        {"ends inside the first text", whole.substr(0, 24 + 118 + 2), "The file ends inside choice 1 of 3"},
    };
    for (const Case& k : cases) {
        dir.Write("SCENARIO/bad.xsch", k.bytes);
        ui.boxes.clear();
        FileChoice g;
        EXPECT_FALSE(g.Load(dir / "SCENARIO/bad.xsch")) << k.what;
        EXPECT_TRUE(g.choices.empty()) << k.what;
        EXPECT_EQ(g.loaded, 0) << k.what;
        ASSERT_EQ(ui.boxes.size(), 1u) << k.what;
        std::string expected = k.message;
        const size_t at = expected.find("%s");
        if (at != std::string::npos)
            expected.replace(at, 2, (dir / "SCENARIO/bad.xsch").GetString());
        EXPECT_NE(std::string(ui.boxes[0].text.GetString()).find(expected), std::string::npos) << k.what;
    }
    // Version 2 reads as version 1; a missing file is FALSE without a message.
    dir.Write("SCENARIO/v2.xsch", v2);
    FileChoice g;
    EXPECT_TRUE(g.Load(dir / "SCENARIO/v2.xsch"));
    EXPECT_EQ(g.count, 3);
    ui.boxes.clear();
    EXPECT_FALSE(g.Load(dir / "SCENARIO/none.xsch"));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileChoiceTest, SaveTakesTheXschNameAndACancelledQuestionEndsIt)
{
    dir.Write("C/.keep", "");
    FileChoice f;
    f.AddChoice(Choice(1, "A", "x"));
    f.SetModified(1);
    EXPECT_FALSE(f.Save(dir.Path() + "\\C\\MyChoice.txt", FALSE)); // never another name than given
    EXPECT_FALSE(plat::FileExists(dir / "C/MyChoice.xsch"));
    ASSERT_TRUE(f.Save(dir.Path() + "\\C\\MyChoice.xsch", FALSE));
    EXPECT_TRUE(plat::FileExists(dir / "C/MyChoice.xsch"));
    EXPECT_FALSE(plat::FileExists(dir / "C/MyChoice.txt"));
    EXPECT_EQ(f.modified, 0);

    f.SetModified(1);
    // With no path of its own and no name given, Save has to ask. No answer is queued, so the
    // question counts as cancelled and the choice must stay modified.
    f.path.Empty();
    EXPECT_FALSE(f.Save(CString(), TRUE));
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select scenario choice file (xsch)");
    EXPECT_FALSE(ui.filePicks[0].open);
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/.xsch"));
    EXPECT_EQ(f.modified, 1);

    ui.pickAnswers = {dir / "C/asked.xsch"};
    EXPECT_TRUE(f.Save(CString(), TRUE));
    EXPECT_TRUE(plat::FileExists(dir / "C/asked.xsch"));
}
