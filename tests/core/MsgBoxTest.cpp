/*
 * Checks the message box functions through a ScriptedUiHost that stands in for the screen. Each
 * test creates the host before its first call, queues answers in boxAnswers where the result
 * matters, then reads the recorded boxes in call order for text, caption and flags.
 */
#include "core/MsgBox.h"
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>

using tktest::ScriptedUiHost;

TEST(MsgBox, YesNoFormatsAndIsTrueOnlyForYes)
{
    ScriptedUiHost host;
    host.boxAnswers = {IDYES, IDNO, IDCANCEL};
    EXPECT_TRUE(MsgYesNo("%s\nIS modified\nSave changes ?", "a"));
    EXPECT_FALSE(MsgYesNo("%s\nIS modified\nSave changes ?", "a"));
    EXPECT_FALSE(MsgYesNo("%s\nIS modified\nSave changes ?", "a"));
    ASSERT_EQ(host.boxes.size(), 3u);
    EXPECT_EQ(host.boxes[0].text, "a\nIS modified\nSave changes ?");
    EXPECT_EQ(host.boxes[0].caption, "TesselkitHalv");
    // 0x24 is MB_YESNO (0x04) plus MB_ICONQUESTION (0x20).
    EXPECT_EQ(host.boxes[0].flags, 0x24u);
}

TEST(MsgBox, FlagsAndResultsOfEveryFunction)
{
    ScriptedUiHost host;
    host.boxAnswers = {IDCANCEL, IDNO};
    EXPECT_EQ(MsgYesNoCancel("q %d", 1), IDCANCEL);
    EXPECT_EQ(MsgYesNoCancelStr("q"), IDNO);
    // The two queued answers went to the calls above, so from here on the queue is empty and the
    // host's reply is IDOK.
    EXPECT_EQ(MsgInfo("i"), IDOK);
    EXPECT_EQ(MsgNotice("n"), IDOK);
    EXPECT_EQ(MsgInfoStr("i"), IDOK);
    EXPECT_EQ(MsgNoticeStr("n"), IDOK);
    EXPECT_EQ(MsgError("e"), IDOK);
    EXPECT_EQ(MsgErrorStr("e"), IDOK);
    MsgErrorCreating("C:\\x.txt");
    MsgNotFound("GUI97.txt");
    MsgCannotOpen("y.dat");
    MsgCannotOpenReadOnly("z.xscn");
    std::vector<std::pair<std::string, unsigned>> got;
    for (auto& b : host.boxes)
        got.emplace_back(b.text.GetString(), b.flags);
    std::vector<std::pair<std::string, unsigned>> want = {
        {"q 1", 0x23}, {"q", 0x23}, {"i", 0x20}, {"n", 0x20}, {"i", 0x20}, {"n", 0x20}, {"e", 0x10},
        {"e", 0x10}, {"Error on creating [C:\\x.txt]", 0x10}, {"[GUI97.txt] Not found", 0x10},
        {"Cannot open [y.dat]", 0x10}, {"Cannot open [z.xscn]\nCheck it is not read-only", 0x10},
    };
    EXPECT_EQ(got, want);
}

TEST(MsgBox, StrFormsShowPercentAndLongTextsArriveWhole)
{
    ScriptedUiHost host;
    // The Str form takes its text as it is: a "%s" with no argument behind it must come out
    // unformatted.
    MsgYesNoStr("%s\nIS modified");
    MsgErrorStr("100% done");
    // Long enough to show up a formatting buffer of fixed size that cuts the text.
    std::string big(5000, 'w');
    MsgInfo("%s", big.c_str());
    ASSERT_EQ(host.boxes.size(), 3u);
    EXPECT_EQ(host.boxes[0].text, "%s\nIS modified");
    EXPECT_EQ(host.boxes[1].text, "100% done");
    EXPECT_EQ(host.boxes[2].text.GetLength(), 5000);
}
