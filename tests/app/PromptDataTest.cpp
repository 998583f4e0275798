// The one-line question, the rows of the six-line prompt and the picture file choice.
#include "app/PromptData.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Checks the text question, the limit on prompt rows and the search for a picture file. S turns a
// CString into a std::string for the comparisons.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

TEST(PromptData, AskTextGivesTheEditOrTheInitialTextBack)
{
    tktest::ScriptedUiHost ui;
    ui.promptAnswers = {"Kursk"};
    EXPECT_EQ(S(AskText("Map name ?", "old")), "Kursk");
    EXPECT_EQ(S(ui.prompts.back()), "Map name ?");
    // The single queued answer was used up by the first call.
    EXPECT_EQ(S(AskText("Map name ?", "old")), "old"); // cancelled
}

TEST(PromptData, SixRowsAtMostAndNothingOutsideThem)
{
    CAskDataRows rows;
    // The seventh row, with value g, is dropped. Row 5 holds f and the check 5 % 2 = 1.
    for (int i = 0; i < 7; ++i)
        rows.AddRow("L", CString(static_cast<char>('a' + i)), i == 1 ? "x" : "", i % 2);
    EXPECT_EQ(rows.GetRowCount(), 6);
    EXPECT_EQ(S(rows.GetValue(5)), "f");
    EXPECT_EQ(rows.GetCheck(5), 1);
    EXPECT_EQ(S(rows.m_extras[1]), "x");
    EXPECT_TRUE(rows.GetValue(6).IsEmpty());
    EXPECT_TRUE(rows.GetValue(-1).IsEmpty());
    EXPECT_EQ(rows.GetCheck(6), 0);
}

TEST(PromptData, PictureFilesArePngThenJpgThenBmp)
{
    tktest::TempDir tmp;
    EXPECT_TRUE(FindPictureFile(tmp / "pic").IsEmpty());
    tmp.Write("pic.bmp", "b");
    // The given extension is replaced in the search: pic.gif leads to pic.bmp, the one picture
    // present.
    EXPECT_EQ(S(FindPictureFile(tmp / "pic.gif")), S(tmp / "pic.bmp"));
    tmp.Write("pic.jpg", "j");
    tmp.Write("pic.png", "p");
    EXPECT_EQ(S(FindPictureFile(tmp / "pic")), S(tmp / "pic.png"));
}

} // namespace
