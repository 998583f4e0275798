/*
 * Runs the item commands on the fixture's equipment table and checks the entries, the messages and
 * the files that result. Delete and insert move entries to other slots but leave their ECode alone
 * and set ToFix; EqpMakePlayable then logs old and new codes, sets each ECode to its slot and
 * clears ToFix. CScenFile::ReadCodeTable reads that log back, so its text layout is an input
 * format as well as a report. The log path is asked for before each run, because a log that
 * already exists must survive. Two tests swap a global, the icon list or the clipboard, and put
 * the old one back at their end.
 */
#include "EqpDialogsFixture.h"

#include "data/CScenFile.h"
#include "data/tagEqpTbl.h"
#include "equipment/EqpItemCommands.h"
#include "equipment/EqpItemFile.h"
#include "core/TextFormat.h"
#include "icons/CFakefile.h"
#include "platform/base/Clipboard.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Reads in binary so that the CR LF line ends reach the comparison unchanged. A file that cannot
// be opened gives an empty string, so callers that compare two reads first check that the text
// they expect is there.
std::string ReadAll(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

using EqpItemCommands = EqpDialogsTest;

TEST(EqpStripSpecialCodes, TrailingCodesAfterABlank)
{
    const struct {
        const char* name;
        const char* stripped;
    } cases[] = {
        {"Panzer IV [PAM]", "Panzer IV"},
        {"Bf 109 @PE", "Bf 109"},
        {"Tiger (late)", "Tiger (late)"},  // letters that are no codes
        {"[PA]", "[PA]"},                  // the mark opens the name
        {"Ju 87{BE}", "Ju 87{BE}"},        // no blank before the mark
        {"Sherman [PA] extra", "Sherman"}, // what follows the closing mark is not checked
        {"M4 (SsGHYTLm#)", "M4"},
        {"Flak @", "Flak"},
        {"Plain name", "Plain name"},
        // "@" is looked for before the brackets: its codes decide.
        {"Zero [PA] @xy", "Zero [PA] @xy"},
    };
    // In the last case the "@" is found first and "xy" are no codes, so the whole name stays, even
    // though " [PA]" would be cut if the brackets were tried next, as they are in "Sherman [PA]
    // extra".
    for (const auto& c : cases)
        EXPECT_EQ(StripSpecialCodes(c.name), CString(c.stripped)) << c.name;
}

TEST_F(EqpItemCommands, DeleteThenMakePlayableWritesAConversionTable)
{
    // The slots and codes expected below count on the fixture's eleven entries, coded 0 to 10.
    ASSERT_EQ(theFileEQP.count, 11);
    CString error;
    EXPECT_FALSE(EqpDelete(theFileEQP, 0, &error));
    EXPECT_EQ(error, "Error, you cannot erase delete item 0, sorry !");
    // An empty question is the answer for entry 0, which cannot be deleted; for another item the
    // question quotes its name.
    EXPECT_TRUE(EqpDeleteQuestion(theFileEQP, 0).IsEmpty());
    EXPECT_NE(EqpDeleteQuestion(theFileEQP, 5).Find("Ship"), -1);

    // The entries behind slot 5 close up by one, so slot 5 now holds the item coded 6 and slot 9
    // the one coded 10.
    ASSERT_TRUE(EqpDelete(theFileEQP, 5, &error));
    EXPECT_EQ(theFileEQP.count, 10);
    EXPECT_EQ(theFileEQP.ToFix, 1);
    // Not renumbered: the entry after the gap keeps its old code.
    EXPECT_EQ(theFileEQP.entries[5].ECode, 6);
    std::memset(theFileEQP.entries[9].Denomination, 0, 128); // an unnamed entry gets "." once renumbered

    // The log takes its name from the file's path: Halv.xeqp gives Halv.log in the log folder.
    theFileEQP.path = Folder() + "Halv.xeqp";
    const CString log = EqpPlayableLogPath(theSettings.LogFolder, theFileEQP.path);
    EXPECT_EQ(log, theSettings.LogFolder + "Halv.log");
    ASSERT_TRUE(EqpMakePlayable(theFileEQP, log));
    EXPECT_EQ(theFileEQP.ToFix, 0);
    for (int i = 0; i < theFileEQP.count; ++i)
        EXPECT_EQ(theFileEQP.entries[i].ECode, i);
    EXPECT_STREQ(theFileEQP.entries[9].Denomination, ".");

    // Written in text mode: each line ends CR LF.
    const std::string expected = "Data changed report.\r\nBase EQP: " + std::string(Folder().GetString()) +
                                 "Halv.xeqp\r\n[10] items\r\n#Old, #New  Equip\r\n"
                                 "   0,    0  D: Zero\r\n"
                                 "   1,    1  D: Panzer\r\n"
                                 "   2,    2  D: Fiat\r\n"
                                 "   3,    3  D: Truck\r\n"
                                 "   4,    4  D: Train\r\n"
                                 "   6,    5  D: OldTank\r\n"
                                 "   7,    6  D: NoBuy\r\n"
                                 "   8,    7  D: FrontX\r\n"
                                 "   9,    8  D: Future\r\n"
                                 "  10,    9  D: \r\n";
    // Unmoved items are listed too, and the deleted code 5 has no row. The last row has an empty
    // name although the entry now reads ".", so the log shows the names as they were before the
    // renumbering filled them in.
    EXPECT_EQ(ReadAll(log), expected);

    // The log reads back as a code table.
    CScenFile game;
    EqpCodeMap map;
    ASSERT_TRUE(game.ReadCodeTable(log, map));
    // Codes 6 to 10 each moved down one slot, so a unit holding 6 must now be sent to 5.
    for (int old = 6; old <= 10; ++old)
        EXPECT_EQ(map.at(old).destination, old - 1) << old;
}

TEST_F(EqpItemCommands, MakePlayableChangesNothingWhenTheLogCannotBeWritten)
{
    ASSERT_TRUE(EqpDelete(theFileEQP, 2, nullptr));
    // Cleared after the delete, so that the check below sees only what the failed renumbering
    // does.
    theFileEQP.modified = 0;
    ASSERT_FALSE(EqpMakePlayable(theFileEQP, Folder() + "no-such-folder/Halv.log"));
    // Slot 2 holds the item coded 3. If the codes were changed without a log, the old ones would
    // be lost; with them and ToFix left as they are, the command can be run again.
    EXPECT_EQ(theFileEQP.entries[2].ECode, 3);
    EXPECT_EQ(theFileEQP.ToFix, 1);
    EXPECT_EQ(theFileEQP.modified, 0);
}

// The log of an earlier renumbering is the only table that converts the scenarios made before
// it: a second run must not write over it.
TEST_F(EqpItemCommands, MakePlayableKeepsTheLogOfAnEarlierRun)
{
    theFileEQP.path = Folder() + "Halv.xeqp";
    const CString log = EqpPlayableLogPath(theSettings.LogFolder, theFileEQP.path);
    ASSERT_TRUE(EqpDelete(theFileEQP, 5, nullptr));
    ASSERT_TRUE(EqpMakePlayable(theFileEQP, log));
    const std::string first = ReadAll(log);
    // Proves that the first log was written; otherwise two empty reads would compare equal below.
    ASSERT_NE(first.find("   6,    5  D: OldTank"), std::string::npos);

    ASSERT_TRUE(EqpDelete(theFileEQP, 2, nullptr));
    // Passes the old log path again on purpose and leaves the result unchecked: whatever the
    // command answers, the bytes of the first log must not change.
    EqpMakePlayable(theFileEQP, log);
    EXPECT_EQ(ReadAll(log), first);
}

TEST_F(EqpItemCommands, AppendInsertAndTheItemLimit)
{
    ASSERT_TRUE(theFileEQP.SetSize(100));
    for (int i = 0; i < 100; ++i)
        theFileEQP.entries[i] = MakeEqp(i, "Item", 1, 2);
    // A value the other entries are not given, so a clone can be told from a plain new entry.
    theFileEQP.entries[12].SA = 7;
    // A copy rather than a pointer into the table, so the model stays valid if the append moves
    // the entries.
    SEqp model = theFileEQP.entries[12];
    CString error;
    ASSERT_TRUE(EqpAppend(theFileEQP, 3, &model, &error));
    ASSERT_EQ(theFileEQP.count, 103);
    for (int i = 100; i < 103; ++i) {
        // A clone takes its new slot as its code, not the 12 of its model.
        EXPECT_EQ(theFileEQP.entries[i].ECode, i);
        EXPECT_EQ(theFileEQP.entries[i].SA, 7);
    }
    // Without a model the new entries are blank and named ".".
    ASSERT_TRUE(EqpAppend(theFileEQP, 2, nullptr, &error));
    EXPECT_STREQ(theFileEQP.entries[104].Denomination, ".");
    EXPECT_EQ(theFileEQP.entries[104].ECode, 104);

    // The limit applies to the sum, 105 + 70000 = 70105, and a refused append adds nothing, not
    // even the part that would fit. An append of 0 items is refused as well.
    EXPECT_FALSE(EqpAppend(theFileEQP, 70000, nullptr, &error));
    EXPECT_EQ(error, "An e-file holds at most 65535 items: 70000 more cannot be appended to 105.");
    EXPECT_FALSE(EqpAppend(theFileEQP, 0, nullptr, &error));
    EXPECT_EQ(theFileEQP.count, 105);
    // Fills the table to exactly 65535, which is still allowed; the insert after it would be one
    // too many.
    EXPECT_TRUE(EqpAppend(theFileEQP, 65535 - 105, nullptr, &error));
    EXPECT_FALSE(EqpInsert(theFileEQP, 5, FALSE, &error));
    EXPECT_EQ(theFileEQP.count, 65535);

    ASSERT_TRUE(theFileEQP.SetSize(10));
    for (int i = 0; i < 10; ++i)
        theFileEQP.entries[i] = MakeEqp(i, "Item", 1, 2);
    // The new entry takes slot 5 itself and the old item 5 moves to slot 6.
    ASSERT_TRUE(EqpInsert(theFileEQP, 5, FALSE, &error));
    EXPECT_STREQ(theFileEQP.entries[5].Denomination, ".");
    EXPECT_STREQ(theFileEQP.entries[6].Denomination, "Item");
    // The item to clone is the one now in slot 6, coded 5. Its copy goes into slot 6 and the
    // original moves on to slot 7.
    ASSERT_TRUE(EqpInsert(theFileEQP, 6, TRUE, &error));
    EXPECT_STREQ(theFileEQP.entries[7].Denomination, "Item");
    // The moved entries keep their codes for the conversion table; each new one gets a code
    // that no entry held.
    const int codes[] = {0, 1, 2, 3, 4, 10, 11, 5, 6, 7, 8, 9};
    // The blank entry got 10, the next code after 0 to 9, and the clone got 11. Reusing 5 or 6
    // would give the conversion table two rows for one old code.
    ASSERT_EQ(theFileEQP.count, 12);
    for (int i = 0; i < theFileEQP.count; ++i)
        EXPECT_EQ(theFileEQP.entries[i].ECode, codes[i]) << i;
    EXPECT_EQ(theFileEQP.ToFix, 1);

    EXPECT_EQ(EqpAppendPrompt(TRUE, 100),
              "Number of clones to append to 100 existing\nMax: 2000 => 102G\t4000 => 2.x\t>4000 =>Halvard");
    EXPECT_EQ(EqpNewEFileText("16.12.2026"), "New EQP created on 16.12.2026 VERSION:0 BYEAR:1900");
}

TEST_F(EqpItemCommands, InvalidateKeepsTheCodeAndRefusesEntryZero)
{
    // All eight bytes are filled, with no terminator, to show how much of entry 0's icon name is
    // taken over.
    std::memcpy(theFileEQP.entries[0].DefIcon, "ABCDEFGH", 8);
    std::memcpy(theFileEQP.entries[3].SnowIcon, "SNOW", 4);
    // Differs from the slot number, so a kept code can be told from a renumbered one.
    theFileEQP.entries[3].ECode = 33;
    CString error;
    ASSERT_TRUE(EqpInvalidate(theFileEQP, 3, &error));
    const SEqp& e = theFileEQP.entries[3];
    EXPECT_STREQ(e.Denomination, "..None");
    EXPECT_EQ(e.ECode, 33);
    // The invalidated item shows the first six characters of entry 0's icon. Comparing all eight
    // bytes also proves that the last two are zero.
    EXPECT_EQ(std::memcmp(e.DefIcon, "ABCDEF\0\0", 8), 0);
    EXPECT_EQ(e.GetIcon(1), "");
    EXPECT_EQ(e.Class, 0);

    // A copy of the whole record, compared byte by byte after the refusal to show that nothing in
    // it changed.
    const SEqp zero = theFileEQP.entries[0];
    EXPECT_FALSE(EqpInvalidate(theFileEQP, 0, &error));
    EXPECT_EQ(error, "Item 0 describes the e-file and cannot be invalidated.");
    EXPECT_EQ(std::memcmp(&zero, &theFileEQP.entries[0], sizeof zero), 0);
}

TEST_F(EqpItemCommands, NameCodesExtendedCostAndLocate)
{
    theFileEQP.entries[1].SetName("Panzer IV [PAM]");
    theFileEQP.entries[2].SetName("Tiger (late)");
    theFileEQP.modified = 0;
    // Returns the number of names changed: "(late)" holds letters that are no codes, so just one
    // of the two counts.
    EXPECT_EQ(EqpRemoveNameCodes(theFileEQP), 1);
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Panzer IV");
    EXPECT_STREQ(theFileEQP.entries[2].Denomination, "Tiger (late)");
    EXPECT_EQ(theFileEQP.modified, 1);

    theFileEQP.entries[4].Cost = 300; // 3600 prestige
    theFileEQP.entries[5].Cost = 200;
    // 300 becomes 300 - 256 = 44, at 12 prestige a unit; 200 lies below 256, so it stays and is
    // not counted.
    EXPECT_EQ(EqpResetExtendedCost(theFileEQP), 1);
    EXPECT_EQ(theFileEQP.entries[4].Cost, 44); // 528 prestige
    EXPECT_EQ(theFileEQP.entries[5].Cost, 200);

    // Rows are found by their item: two items reading alike keep their own rows.
    const std::vector<SEqpListLine> lines = {{"A", 1}, {"B", 7}, {"B", 3}};
    EXPECT_EQ(EqpFindListRow(lines, 1), 0);
    EXPECT_EQ(EqpFindListRow(lines, 3), 2);
    EXPECT_EQ(EqpFindListRow(lines, 7), 1);
    EXPECT_EQ(EqpFindListRow(lines, 4), -1);
    // The prompts' answers: a whole number or nothing; never the digits before a typo.
    for (const auto& [text, code] : std::vector<std::pair<const char*, int>>{{"12", 12},
                                                                             {" 7 ", 7},
                                                                             {"0", 0},
                                                                             {"65535", 65535},
                                                                             {"x", -1},
                                                                             {"", -1},
                                                                             {"1o0", -1},
                                                                             {"12abc", -1},
                                                                             {"-3", -1},
                                                                             {"+3", -1},
                                                                             {"65536", -1},
                                                                             {"99999999", -1}}) {
        // Starts at -1 and must still be -1 after a refusal: in the table a negative code means
        // both that the text is refused and that the output is left alone.
        int got = -1;
        EXPECT_EQ(EqpParseCode(text, got), code >= 0) << text;
        EXPECT_EQ(got, code) << text;
    }
    EXPECT_EQ(EqpCodeRefusal(), "Please enter an integer between 0 and 65535.");

    EXPECT_EQ(EqpClearBlockedText(FALSE, FALSE), "");
    // The first flag blocks the unloading; the second chooses between the save-game and the
    // scenario wording.
    EXPECT_EQ(EqpClearBlockedText(TRUE, FALSE), "Cannot unload efile while a save-game is loaded\n");
    EXPECT_EQ(EqpClearBlockedText(TRUE, TRUE), "Cannot unload efile while a scenario is loaded\n");
}

TEST_F(EqpItemCommands, FakeIconsFromAnySetButRepeats)
{
    // The icon list is global, so it is saved here and put back at the end for the tests that
    // follow.
    CFakefile saved = theIconKeep;
    theIconKeep = CFakefile();
    const char keep[] = "KEPT ; TANK\n";
    // The length leaves out the string's terminating zero.
    ASSERT_TRUE(theIconKeep.Parse(keep, sizeof keep - 1));
    // Clears the icon names first, so nothing from the fixture can match. strncpy then pads a
    // short name with zeros up to eight bytes.
    auto set = [](int i, const char* d, const char* s, const char* de, const char* j) {
        SEqp& e = theFileEQP.entries[i];
        std::memset(e.IconNames, 0, sizeof e.IconNames);
        std::strncpy(e.DefIcon, d, 8);
        std::strncpy(e.SnowIcon, s, 8);
        std::strncpy(e.DesertIcon, de, 8);
        std::strncpy(e.JungleIcon, j, 8);
    };
    set(1, "kept", "", "", "");
    set(2, "OTHER", "", "KEPT", "");
    set(3, "OTHER", "OTHER", "", "");
    // Item 1 matches although its name is in lower case, and item 2 matches through its desert
    // icon alone. Item 3 has no listed name, and an index outside the table gives false.
    EXPECT_TRUE(UsesFakeIcon(theFileEQP, 1));
    EXPECT_TRUE(UsesFakeIcon(theFileEQP, 2));
    EXPECT_FALSE(UsesFakeIcon(theFileEQP, 3));
    EXPECT_FALSE(UsesFakeIcon(theFileEQP, 99));
    EXPECT_FALSE(UsesFakeIcon(theFileEQP, -1));
    theIconKeep = saved;
}

TEST_F(EqpItemCommands, PasteNameTakesAnItemBeforePlainText)
{
    // A clipboard in memory takes the place of the current one, which is put back at the end.
    plat::CMemClipboard clipboard;
    plat::IClipboard* prev = plat::SetClipboard(&clipboard);
    RegisterEqpClipboardFormat();
    // Empties the clipboard first, so an item or text from an earlier step cannot decide the next
    // paste.
    auto putText = [&](const std::string& text) {
        ASSERT_TRUE(clipboard.Open());
        clipboard.Empty();
        ASSERT_TRUE(clipboard.SetData(plat::kClipboardText, std::vector<uint8_t>(text.begin(), text.end())));
        clipboard.Close();
    };
    SEqp* e = theFileEQP.entries;
    EXPECT_FALSE(HasEqpNameOnClipboard());
    EXPECT_FALSE(PasteEqpNameFromClipboard(theFileEQP, 3));

    // Just the first line may become the name, and plain text must not count as a copied item.
    putText("Sd.Kfz. 251\r\nsecond line");
    EXPECT_TRUE(HasEqpNameOnClipboard());
    EXPECT_FALSE(HasEqpOnClipboard());
    const SEqp before = e[3];
    ASSERT_TRUE(PasteEqpNameFromClipboard(theFileEQP, 3));
    EXPECT_STREQ(e[3].Denomination, "Sd.Kfz. 251");
    // The name fills the first 128 bytes of the record; the 256 bytes behind it must stay as they
    // were.
    EXPECT_EQ(std::memcmp(e[3].Bytes() + 128, before.Bytes() + 128, 256), 0);

    // A text longer than the field keeps the name terminated.
    putText(std::string(300, 'x'));
    ASSERT_TRUE(PasteEqpNameFromClipboard(theFileEQP, 3));
    EXPECT_EQ(std::strlen(e[3].Denomination), 127u);
    // An empty text is a valid name and clears the field, unlike the empty clipboard above, which
    // is refused.
    putText("");
    ASSERT_TRUE(PasteEqpNameFromClipboard(theFileEQP, 3));
    EXPECT_STREQ(e[3].Denomination, "");

    // An item copied after the text: its name wins.
    putText("Text name");
    // Opened without Empty, so "Text name" stays beside the item and the paste has to choose
    // between the two.
    ASSERT_TRUE(clipboard.Open());
    ASSERT_TRUE(clipboard.SetData(RegisterEqpClipboardFormat(), EqpBlock(e[2])));
    clipboard.Close();
    ASSERT_TRUE(PasteEqpNameFromClipboard(theFileEQP, 3));
    EXPECT_STREQ(e[3].Denomination, "Fiat");
    plat::SetClipboard(prev);
}

// Scenarios hold items by e-code. An insert moves every later item one slot on: like a delete,
// it must leave the old codes for "Make playable", whose log is the only table that converts
// the scenarios; the table must send each moved item's old code to its new slot.
TEST_F(EqpItemCommands, InsertLeavesAConversionTableForTheItemsItMoved)
{
    theFileEQP.path = Folder() + "Halv.xeqp";
    for (BOOL clone : {FALSE, TRUE}) {
        // Each pass starts from a fresh table whose codes equal their slots, so the blank insert
        // leaves no trace in the clone pass.
        ASSERT_TRUE(theFileEQP.SetSize(11));
        for (int i = 0; i < 11; ++i)
            theFileEQP.entries[i] = MakeEqp(i, FormatStr("Item%d", i).GetString(), 1, 2);
        ASSERT_TRUE(EqpInsert(theFileEQP, 2, clone, nullptr));
        ASSERT_EQ(theFileEQP.count, 12);
        ASSERT_STREQ(theFileEQP.entries[3].Denomination, "Item2");
        const CString log = EqpPlayableLogPath(theSettings.LogFolder, theFileEQP.path);
        ASSERT_TRUE(EqpMakePlayable(theFileEQP, log));
        CScenFile game;
        EqpCodeMap map;
        ASSERT_TRUE(game.ReadCodeTable(log, map));
        // The first moved item, one in the middle and the last. Item 10 goes to slot 11, so the
        // new entry in slot 2 must not carry code 10, or its row could redirect the units of the
        // old item.
        for (int old : {2, 5, 10}) {
            ASSERT_TRUE(map.count(old)) << old;
            EXPECT_EQ(map.at(old).destination, old + 1)
                << "clone " << clone << ": a unit of item " << old << " is sent to another item";
        }
        // Removes the log so that the second pass also starts without one and reads its own table.
        std::remove(log.GetString());
    }
}

// "Make playable" writes the table that converts the scenarios made with the old codes. A second
// run (after another delete) must not put its table over the first one, which may not have
// been applied to every scenario yet.
TEST_F(EqpItemCommands, ASecondRenumberingKeepsTheFirstConversionTable)
{
    theFileEQP.path = Folder() + "Halv.xeqp";
    ASSERT_TRUE(EqpDelete(theFileEQP, 5, nullptr));
    const CString first = EqpPlayableLogPath(theSettings.LogFolder, theFileEQP.path);
    ASSERT_TRUE(EqpMakePlayable(theFileEQP, first));
    const std::string firstTable = ReadAll(first);
    ASSERT_NE(firstTable.find("   6,    5"), std::string::npos);

    ASSERT_TRUE(EqpDelete(theFileEQP, 2, nullptr));
    // Asked for again after the first run: Halv.log now exists, so the answer must be another
    // path.
    const CString second = EqpPlayableLogPath(theSettings.LogFolder, theFileEQP.path);
    ASSERT_TRUE(EqpMakePlayable(theFileEQP, second));
    EXPECT_EQ(ReadAll(first), firstTable) << "the first conversion table was replaced by the second";
    // The first run left the codes equal to the slots. Deleting item 2 then puts code 3 into slot
    // 2, which gives this row.
    EXPECT_NE(ReadAll(second).find("   3,    2"), std::string::npos);
}
