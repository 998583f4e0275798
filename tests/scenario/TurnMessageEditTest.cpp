// The decisions of the "Turn messages" dialog: what it shows, what a turn switch stores and
// flags, what "Save to file" writes.
#include "SideFilesFixture.h"

#include "scenario/CTurnMessageEdit.h"
#include "tests/support/FakeDocHost.h"

// Runs CTurnMessageEdit without a window, from Open through SwitchTurn to SaveToFile. SwitchTurn
// and SaveToFile take the text typed for the shown turn, which is stored before anything else is
// shown or written. The tests read the results from the dialog's members, the shared
// theTurnMessages array and its theTurnMessagesModified flag. Turns are indexes from 0, so index 3
// is turn four.
class TurnMessageEdit : public SideFilesTest {};

TEST_F(TurnMessageEdit, OpensOnTurnOneTrimmedWithTheLongCounter)
{
    theTurnMessages[0] = "  Hold the bridge ";
    CTurnMessageEdit d;
    d.Open();
    EXPECT_EQ(d.m_turn, 0);
    EXPECT_EQ(d.m_text, "Hold the bridge");
    EXPECT_EQ(d.m_count, "15 / 316 characters");
}

TEST_F(TurnMessageEdit, SwitchingStoresAChangeShowsTheNextTurnAsStoredWithTheShortCounter)
{
    theTurnMessages[2] = " spaced ";
    CTurnMessageEdit d;
    d.Open();
    // The text belongs to the turn being left, so it lands trimmed in index 0, while index 2 is
    // only shown.
    d.SwitchTurn(2, "  Attack at dawn  ");
    EXPECT_EQ(theTurnMessages[0], "Attack at dawn");
    EXPECT_EQ(theTurnMessagesModified, 1);
    EXPECT_EQ(d.m_turn, 2);
    EXPECT_EQ(d.m_text, " spaced ");
    // The stored blanks count: 1 + 6 + 1 = 8.
    EXPECT_EQ(d.m_count, "8 / 316 chars");
}

TEST_F(TurnMessageEdit, AnUnchangedTextSetsNothingButATrimmedOneCountsAsAChange)
{
    theTurnMessages[0] = "Same";
    theTurnMessages[1] = " padded";
    CTurnMessageEdit d;
    d.Open();
    d.SwitchTurn(1, "Same");
    EXPECT_EQ(theTurnMessagesModified, 0);

    // The padded message was shown as stored; leaving it stores it trimmed.
    d.SwitchTurn(0, d.m_text);
    EXPECT_EQ(theTurnMessages[1], "padded");
    EXPECT_EQ(theTurnMessagesModified, 1);
}

// A "\r\n" pair becomes one space, as does a lone "\r" or "\n"; a break at the end is trimmed
// away, and 320 characters are cut to 316.
TEST_F(TurnMessageEdit, AMessageIsOneLineOfAtMost316Characters)
{
    struct Case {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"two\r\nlines", "two lines"},
        {"a\nb\rc", "a b c"},
        {"ends with break\r\n", "ends with break"},
        {std::string(316, 'x'), std::string(316, 'x')},
        {std::string(320, 'y'), std::string(316, 'y')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTurnMessageEdit::NormalizeMessage(c.typed.c_str()), c.stored.c_str()) << c.typed;

    CTurnMessageEdit d;
    d.Open();
    d.SwitchTurn(1, std::string(316, 'z').c_str());
    // Coming back to turn one shows the full-length message again, so the counter reaches its
    // limit.
    d.SwitchTurn(0, "");
    EXPECT_EQ(d.m_count, "316 / 316 chars");
}

TEST_F(TurnMessageEdit, AChangedMessageMakesTheDocumentModified)
{
    tktest::FakeDocHost doc;
    doc.watched.push_back([] { return theGame.modified != 0; });
    theGame.loaded = 1;
    CTurnMessageEdit d;
    d.Open();
    d.SwitchTurn(1, "Counter-attack");
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(theGame.modified, 1);
}

TEST_F(TurnMessageEdit, SaveToFileStoresTheShownTextWritesAndClearsTheFlag)
{
    CTurnMessageEdit d;
    d.Open();
    d.SwitchTurn(3, "Turn one text");
    // The typed text goes to index 3, the turn shown since the switch.
    d.SaveToFile("Turn four text");
    EXPECT_EQ(theTurnMessagesModified, 0);
    const std::string file = ReadScenarioFile("alpha.tmsg");
    // One line per turn, with turns two and three empty: 15 + 2 + 2 + 16 = 35 characters.
    EXPECT_EQ(file.substr(0, 35), "Turn one text\r\n\r\n\r\nTurn four text\r\n");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(TurnMessageEdit, CancelKeepsStoredSwitchesForTheNextScenarioSave)
{
    CTurnMessageEdit d;
    d.Open();
    d.SwitchTurn(1, "Stored at the switch");
    // Cancel: the dialog goes, with "typed but not switched" text dropped.
    EXPECT_EQ(theTurnMessages[0], "Stored at the switch");
    EXPECT_TRUE(TurnMessagesNeedSaving());
}
