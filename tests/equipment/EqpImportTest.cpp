// The import from another equipment file: the actions the three commands make, the refusal of a
// repeated action, and what "OK, Import" does to the current file in the action list's order.
#include "EqpDialogsFixture.h"

#include "equipment/EqpImport.h"

#include <string>

namespace {

class EqpImportTest : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        theFileEQP.path = Folder() + "equip.xeqp";
        // The source: entry 0 and four items whose e-codes are 2, 30, 4 and 40.
        std::vector<SEqp> src = {MakeEqp(0, "SrcZero", 0, 0), MakeEqp(2, "Alpha", 2, 2),
                                 MakeEqp(30, "Bravo", 3, 3), MakeEqp(4, "Charlie", 1, 4),
                                 MakeEqp(40, "Delta", 2, 5)};
        src[1].CustomName[0] = 'A';
        std::memcpy(src[1].DefIcon, "ALPHA", 5);
        src[1].SA = 77;
        dir.Write("src.xeqp", XeqpBytes(src));
        dir.Write("src.txt", "SrcZero\nAlpha\nBravo\nCharlie\nDelta\n");
        dir.Write("src.txt2", "\nA\n\n\n\n");
    }
    // The source list row of a source code.
    static int Row(const CEqpImport& x, int code)
    {
        for (size_t i = 0; i < x.sourceList.size(); ++i)
            if (x.sourceList[i].code == code)
                return static_cast<int>(i);
        return -1;
    }
    static int CurrentRow(const CEqpImport& x, int code)
    {
        for (size_t i = 0; i < x.currentList.size(); ++i)
            if (x.currentList[i].code == code)
                return static_cast<int>(i);
        return -1;
    }
    static std::vector<uint32_t> Words(const CEqpImport& x)
    {
        std::vector<uint32_t> out;
        for (const auto& a : x.actions)
            out.push_back(a.word);
        return out;
    }
};

TEST_F(EqpImportTest, ReplacementKeepsCodeTakesEverythingElseAndASetCountryOverrides)
{
    CEqpImport x(theFileEQP);
    x.Start();
    ASSERT_TRUE(x.ChooseSource(Folder() + "src.xeqp"));
    ASSERT_EQ(x.source.count, 5);
    EXPECT_EQ(x.SourceCountText(), " 4 / 5 items"); // entry 0 is no item

    x.SetCountry({Row(x, 1)}, 4); // country 3
    EXPECT_NE(x.sourceList[static_cast<size_t>(Row(x, 1))].text.Find("  >3"), -1);
    x.ReplaceActions({Row(x, 1)}, CurrentRow(x, 6), 0);
    ASSERT_EQ(x.actions.size(), 1u);
    EXPECT_EQ(x.actions[0].word, 1u + (7u << 16));
    EXPECT_EQ(x.actions[0].text.Find("-  E:00006  OldTank -  TK Germany >> E:00002  Alpha"), 0);
    EXPECT_EQ(x.TotalText(), " + 1 items >> 11 total");

    EXPECT_EQ(x.Execute(), 1);
    const SEqp& e = theFileEQP.entries[6];
    EXPECT_EQ(e.ECode, 6);
    EXPECT_STREQ(e.Denomination, "Alpha");
    EXPECT_EQ(e.CustomName[0], 'A');
    EXPECT_STREQ(e.DefIcon, "ALPHA");
    EXPECT_EQ(e.SA, 77);
    EXPECT_EQ(e.Class, 2);
    EXPECT_EQ(e.Country, 3);
    EXPECT_EQ(theFileEQP.count, 11);
    EXPECT_TRUE(theFileEQP.modified);
}

TEST_F(EqpImportTest, RulesZeroAndOneAndAppendsNumberedInActionLineOrder)
{
    CEqpImport x(theFileEQP);
    x.Start();
    ASSERT_TRUE(x.ChooseSource(Folder() + "src.xeqp"));
    // Rule 0 from current item 9: sources go to 9, 10, then past the end as appends.
    std::vector<int> rows = {Row(x, 1), Row(x, 2), Row(x, 3)};
    std::sort(rows.begin(), rows.end());
    x.ReplaceActions(rows, CurrentRow(x, 9), 0);
    std::vector<int> order;
    for (int r : rows)
        order.push_back(x.sourceList[static_cast<size_t>(r)].code);
    std::vector<uint32_t> words = Words(x);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<uint32_t>{static_cast<uint32_t>(order[2]), order[0] + (10u << 16),
                                            order[1] + (11u << 16)}));
    EXPECT_EQ(x.expectedTotal, 12);

    // Rule 1: e-codes 2 and 4 are valid slots, 30 and 40 are appended.
    x.ClearActions();
    x.ReplaceActions({Row(x, 1), Row(x, 2), Row(x, 3), Row(x, 4)}, -1, 1);
    words = Words(x);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<uint32_t>{2, 4, 1 + (3u << 16), 3 + (5u << 16)}));
    EXPECT_EQ(x.expectedTotal, 13);
    // The same action again is refused with its message.
    x.ReplaceActions({Row(x, 1)}, -1, 1);
    EXPECT_EQ(x.actions.size(), 4u);
    EXPECT_TRUE(ui.boxes.back().text.str().ends_with("is already in the list\nCannot be replaced twice"));
    x.AppendActions({Row(x, 2)});
    EXPECT_EQ(x.actions.size(), 4u);

    // Appends are numbered in the order of their lines: "Bravo" before "Delta".
    EXPECT_EQ(x.Execute(), 4);
    ASSERT_EQ(theFileEQP.count, 13);
    EXPECT_STREQ(theFileEQP.entries[11].Denomination, "Bravo");
    EXPECT_EQ(theFileEQP.entries[11].ECode, 11);
    EXPECT_STREQ(theFileEQP.entries[12].Denomination, "Delta");
    EXPECT_STREQ(theFileEQP.entries[2].Denomination, "Alpha");
    EXPECT_STREQ(theFileEQP.entries[4].Denomination, "Charlie");
}

// Entry 0 holds a file's description with its base year: the source's is never offered, the
// current one's never replaced, by rule 0 from it nor by rule 1 from an item whose e-code is 0.
TEST_F(EqpImportTest, EntryZeroIsNeverASourceNorATarget)
{
    std::vector<SEqp> src = {MakeEqp(0, "Other file BYEAR:1900", 0, 0), MakeEqp(0, "Lost", 2, 2),
                             MakeEqp(3, "Echo", 2, 3)};
    dir.Write("zero.xeqp", XeqpBytes(src));
    dir.Write("zero.txt", "Other file BYEAR:1900\nLost\nEcho\n");
    theFileEQP.entries[0].SetName("My efile BYEAR:1920 SPBASE");
    CEqpImport x(theFileEQP);
    x.Start();
    ASSERT_TRUE(x.ChooseSource(Folder() + "zero.xeqp"));
    EXPECT_EQ(Row(x, 0), -1);
    ASSERT_GE(Row(x, 1), 0);
    ASSERT_GE(CurrentRow(x, 0), 0);

    x.ReplaceActions({Row(x, 2)}, CurrentRow(x, 0), 0);
    EXPECT_TRUE(x.actions.empty());
    EXPECT_EQ(ui.boxes.back().text, "You must select at least 1 source item\n and 1 existing code to replace");
    x.ReplaceActions({Row(x, 1), Row(x, 2)}, -1, 1);
    ASSERT_EQ(x.actions.size(), 1u);
    EXPECT_EQ(x.actions[0].word, 2u + (4u << 16));
    x.Execute();
    EXPECT_STREQ(theFileEQP.entries[0].Denomination, "My efile BYEAR:1920 SPBASE");
    EXPECT_STREQ(theFileEQP.entries[3].Denomination, "Echo");
}

TEST_F(EqpImportTest, ListsAndActionsAroundTheSource)
{
    CEqpImport x(theFileEQP);
    x.Start();
    // Nothing selected: the three messages; no source: appends do nothing.
    x.ReplaceActions({}, 0, 0);
    EXPECT_EQ(ui.boxes.back().text,
              "You must select at least 1 source item\n and 1 existing code to replace");
    ASSERT_TRUE(x.ChooseSource(Folder() + "src.xeqp"));
    x.ReplaceActions({}, -1, 1);
    EXPECT_EQ(ui.boxes.back().text, "You must select something\nto be added as replacement");
    x.AppendActions({});
    EXPECT_EQ(ui.boxes.back().text, "You must select a code\nto be added to the list");

    x.AppendActions({Row(x, 4)});
    EXPECT_EQ(x.actions[0].text, "+ NEW >> E:00040  Delta - FlaK Italy  (> Italy)");
    x.ReplaceActions({Row(x, 3)}, CurrentRow(x, 1), 0);
    EXPECT_EQ(x.expectedTotal, 12);
    // Removing an append lowers the total, removing a replacement does not.
    int append = x.actions[0].IsAppend() ? 0 : 1;
    x.RemoveAction(1 - append);
    EXPECT_EQ(x.expectedTotal, 12);
    x.RemoveAction(0);
    EXPECT_EQ(x.expectedTotal, 11);

    // A new source empties the list; choosing the current file warns and still loads it.
    x.AppendActions({Row(x, 4)});
    EXPECT_TRUE(theFileEQP.Save(theFileEQP.path));
    ASSERT_TRUE(x.ChooseSource(theFileEQP.path));
    EXPECT_TRUE(x.actions.empty());
    EXPECT_EQ(x.expectedTotal, 11);
    EXPECT_EQ(ui.boxes.back().text, "Warning you have selected the same E-File on both panels !\n");
    EXPECT_EQ(x.source.count, 11);

    // The source list matches its own country only; the current list also the mask.
    theFileEQP.entries[2].CountryMask = 1u << 1;
    x.countryFilter2 = 2;
    x.FillCurrentList();
    EXPECT_NE(CurrentRow(x, 2), -1);
    x.source.entries[2].CountryMask = 1u << 1;
    x.countryFilter1 = 2;
    x.FillSourceList();
    EXPECT_EQ(Row(x, 2), -1);
    EXPECT_NE(Row(x, 1), -1);

    // An empty list changes nothing.
    x.ClearActions();
    theFileEQP.modified = 0;
    EXPECT_EQ(x.Execute(), 0);
    EXPECT_FALSE(theFileEQP.modified);
}

TEST_F(EqpImportTest, LinesOfTheDisplayModesAndBytesOutsideTheTables)
{
    theFileEQP.entries[1].Target = 9;
    theFileEQP.entries[1].Cost = 10;
    const char* expected[9] = {
        "E:00001  Panzer -  TK Germany",          "Panzer E:00001 -  TK Germany",
        " E:00001  Panzer -  TK Germany",         "Germany  E:00001  Panzer -  TK",
        " TK  E:00001  Panzer - Germany",         "1939-09  E:00001  Panzer -  TK Germany",
        "1945-05  E:00001  Panzer -  TK Germany", "$:00120  E:00001  Panzer -  TK Germany",
        "9 E:00001  Panzer -  TK Germany"};
    for (int mode = 0; mode < 9; ++mode)
        EXPECT_EQ(EqpFileToolLine(theFileEQP, 1, mode), expected[mode]) << mode;
    // A code outside the file shows entry 0.
    EXPECT_EQ(EqpFileToolLine(theFileEQP, 99, 0), EqpFileToolLine(theFileEQP, 0, 0));
}

// The source's dates count from its own entry 0's base year: an item of a "BYEAR:1920" file
// available in 1939 is available in 1939 in a file counting from 1900, replaced or appended.
TEST_F(EqpImportTest, DatesKeepTheirYearsAcrossBaseYears)
{
    std::vector<SEqp> src = {MakeEqp(0, "Src BYEAR:1920", 0, 0), MakeEqp(1, "Alpha", 2, 2)};
    src[1].YearAvail = 19;
    src[1].YearExpired = 25;
    dir.Write("by.xeqp", XeqpBytes(src));
    dir.Write("by.txt", "Src BYEAR:1920\nAlpha\n");
    CEqpImport x(theFileEQP);
    x.Start();
    ASSERT_TRUE(x.ChooseSource(Folder() + "by.xeqp"));
    x.ReplaceActions({Row(x, 1)}, CurrentRow(x, 6), 0);
    x.AppendActions({Row(x, 1)});
    ASSERT_EQ(x.actions.size(), 2u);
    EXPECT_EQ(x.Execute(), 2);
    for (int code : {6, 11}) {
        SCOPED_TRACE(code);
        EXPECT_STREQ(theFileEQP.entries[code].Denomination, "Alpha");
        EXPECT_EQ(theFileEQP.entries[code].YearAvail, 39);
        EXPECT_EQ(theFileEQP.entries[code].YearExpired, 45);
    }
}

// A source that does not load (here format version 0) leaves the dialog on the old source: its
// path, its list and the actions made from it.
TEST_F(EqpImportTest, ASourceThatDoesNotLoadKeepsTheOldSourceAndItsActions)
{
    dir.Write("bad.xeqp", std::string("\0\0\1\0", 4));
    CEqpImport x(theFileEQP);
    x.Start();
    ASSERT_TRUE(x.ChooseSource(Folder() + "src.xeqp"));
    x.AppendActions({Row(x, 1)});
    ASSERT_EQ(x.actions.size(), 1u);
    const size_t lines = x.sourceList.size();
    EXPECT_FALSE(x.ChooseSource(Folder() + "bad.xeqp"));
    EXPECT_EQ(x.sourcePath, Folder() + "src.xeqp");
    EXPECT_EQ(x.source.count, 5);
    EXPECT_EQ(x.sourceList.size(), lines);
    EXPECT_EQ(x.actions.size(), 1u);
}

} // namespace
