/*
 * Checks the one-line texts and sort keys EFile makes for an entry in each list mode, and the
 * sounds list that goes out as a .csv and comes back in. The fixture fills thirteen entries, the
 * last with a distinct value for nearly every mode. The text tests compare whole strings, so
 * padding and separators count as much as the values. The sounds tests edit or re-read the .csv
 * and then look at the entries, the modified flag and the log written beside it.
 */
#include "data/EFile.h"
#include "core/DelimitedText.h"

#include "EqpFixture.h"

#include <gtest/gtest.h>

class EqpListTexts : public EqpTest {
protected:
    void SetUp() override
    {
        EqpTest::SetUp();
        ASSERT_TRUE(f.SetSize(13));
        f.texts.countryCount = 3;
        std::strcpy(f.texts.countries[0], "All Countries");
        std::strcpy(f.texts.countries[2], "Germany");
        for (int i = 0; i < 13; ++i)
            f.entries[i] = MakeEqp(i, ("Item" + std::to_string(i)).c_str(), 2, 2);
        SEqp& e = f.entries[12];
        // The code is 13 but the index is 12, so each text shows which of the two it uses. Mode 0
        // prints both with a "!" here, while entry 3, whose code and index agree, gets neither.
        e = MakeEqp(13, "Tiger", 2, 2);
        // Shown as 0300 in mode 6: the cost is multiplied by 12.
        e.Cost = 25;
        e.MovRange = 4;
        e.HangarCap = 2;
        // Bits 0 and 2 are set; mode 18 writes the lowest bit first, hence 1010000000000000.
        e.GtpW = 0x0005;
        e.movMel = 1005; // sounds SFX/1005.mp3, 2010.mp3 and 3003.mp3
        e.atkMel = 2010;
        e.dieMel = 3003;
        e.UsedCount = 7;
        e.Target = 1;
        e.SetCustomName("T");
        std::memcpy(e.SnowIcon, "SNOW", 4);
    }
    EFile f;
};

TEST_F(EqpListTexts, LinesOfEveryMode)
{
    // Mode 5 shows the service time in months, counting both the first and the last: (45 - 39) *
    // 12 + (5 - 9) + 1 = 69.
    struct Case {
        int mode;
        const char* text;
    } cases[] = {
        {0, "E:00013 <>Idx:0012 !   Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {-3, "E:00013 <>Idx:0012 !   Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {1, "Tiger  E:13   TK  Germany  A:1939-09 > 1945-05"},
        {2, "  T  E:13  Tiger -  TK  Germany"},
        {3, "1939-09 --> 1945-05  E:13  Tiger -  TK  Germany"},
        {4, "1945-05 <-- 1939-09  E:13  Tiger -  TK  Germany"},
        {5, "+069  E:13  Tiger -  TK  Germany"},
        {6, "$:0300  E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {7, "ICO     E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {8, "Hard  E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {9, "-       E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {10, "-       E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {11, "Mv:004  E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {12, "Germany  TK  Tiger  E:13  A:1939-09 > 1945-05"},
        {13, " TK Germany  Tiger  E:13  A:1939-09 > 1945-05"},
        {14, "1005.mp3  E:13 -  TK  Germany"},
        {15, "2010.mp3  E:13 -  TK  Germany"},
        {16, "3003.mp3  E:13 -  TK  Germany"},
        {17, "H:02 > E:00013  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {18, "1010000000000000  [1939-09<>1945-05]  E:13 Tiger -  TK  Germany"},
        {19, "Used:007  E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05"},
        {21, "E:13 -  TK Germany"},
        {22, "E:00013  Tiger [  TK Germany ]"},
        {23, ""},
        {24, "002 Germany  TK  Tiger  E:13  A:1939-09 > 1945-05"},
        {25, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.GetEqpListText(12, c.mode, 0), c.text) << c.mode;
    // The last argument picks the icon set: 0 gave the default icon ICO above, 1 gives the snow
    // icon.
    EXPECT_EQ(f.GetEqpListText(12, 7, 1), "SNOW    E:13  Tiger -  TK  Germany  A:1939-09 > 1945-05");
    EXPECT_EQ(f.GetEqpListText(3, 0, 0), "E:00003  Item3 -  TK  Germany  A:1939-09 > 1945-05");
    // Index 13 is one past the last entry. The list and short texts answer "Err", while the
    // description falls back to the text of a blank record.
    EXPECT_EQ(f.GetEqpListText(13, 0, 0), "Err");
    EXPECT_EQ(f.GetEqpShortText(13), "Err");
    EXPECT_EQ(f.GetEqpShortText(12), "13  Tiger -  TK Germany");
    EXPECT_EQ(f.GetEqpDescription(13), "E:00000   -  -- All Countries");

    FakeGameLink game;
    // An icon set of -1 means the one the game link reports, so this makes the next call pick the
    // snow icon.
    game.iconSet = 1;
    EXPECT_EQ(f.GetEqpListText(12, 7, -1).Left(4), "SNOW");

    BaseValuesMode = TRUE;
    f.entries[12].BaseStrength = 8;
    // Mode 23 has no text of its own, so only the base strength suffix is left.
    EXPECT_EQ(f.GetEqpListText(12, 23, 0), "  [base=8]");
    EXPECT_EQ(f.GetEqpListText(12, 21, 0), "E:13 -  TK Germany  [base=8]");
    EXPECT_EQ(f.GetEqpListText(12, 1, 0), "Tiger  E:13   TK  Germany  A:1939-09 > 1945-05  [base=8]");
    BaseValuesMode = FALSE;

    // The two most used sorts at the edges of their fields: a class outside the table, five-digit
    // and negative years, an unnamed country.
    f.entries[3].Class = 30;
    f.entries[3].Country = 200;
    // The year shown is BaseYear plus the stored year: 10000 + 39 = 10039 takes five digits, and
    // -100 + 39 = -61 is padded to four characters with its sign, -061.
    theSettings.BaseYear = 10000;
    EXPECT_EQ(f.GetEqpListText(3, 0, 0), "E:00003  Item3 -  ??    A:10039-09 > 10045-05");
    theSettings.BaseYear = -100;
    EXPECT_EQ(f.GetEqpListText(3, 1, 0), "Item3  E:3   ??    A:-061-09 > -055-05");
}

TEST_F(EqpListTexts, SortKeys)
{
    // Keys are in capitals so that sorting ignores case, and they need not match the text shown:
    // mode 0 sorts by index 12 instead of code 13, and mode 11 gives the range without padding.
    struct Case {
        int mode;
        const char* key;
    } cases[] = {
        {0, "0012"},    {1, "TIGER"},
        {2, "T"},       {3, "1939-09 > 1945-05"},
        {4, "1945-05"}, {5, "+069"},
        {6, "0300"},    {7, "   ICO"},
        {8, "HARD"},    {9, "-"},
        {11, "MV:4"},   {12, "GERMANY"},
        {13, " TK"},    {14, "1005"},
        {15, "2010"},   {16, "3003"},
        {17, "H:02"},   {18, "1010000000000000"},
        {20, "007"},    {21, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.GetEqpModeValue(12, c.mode, 0), c.key) << c.mode;
    EXPECT_EQ(f.GetEqpModeValue(-1, 0, 0), "Err");
}

TEST_F(EqpListTexts, SoundsListOutAndBackIn)
{
    f.path = Folder() + "EQUIP.xeqp";
    // With no path given the export asks for one, proposing the equipment file's name with
    // _Mels.csv; an explicit path, as below, skips the dialog.
    EXPECT_FALSE(f.ExportSoundsList("")); // the dialog is cancelled
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].path, Folder() + "EQUIP_Mels.csv");
    EXPECT_EQ(ui.filePicks[0].title, "Save E-File sounds as ...");
    ASSERT_TRUE(f.ExportSoundsList(Folder() + "s.csv"));
    std::string csv = dir.Read("s.csv");
    // rfind from position 0 finds the text only at the very start of the file, so this checks the
    // heading and the first row.
    EXPECT_EQ(
        csv.rfind(
            "#Unit;MovMel ;AtkMel ;DieMel ;UnitName                 ; Class      ; Country          \r\n"
            "0;   0;   0;   0;Item0; TK;Germany\r\n",
            0),
        0u)
        << csv;
    // Rows start with the entry's index, 12, and not its code, 13; the import finds the entry by
    // that number.
    EXPECT_NE(csv.find("\r\n12;1005;2010;3003;Tiger; TK;Germany\r\n"), std::string::npos);
    ASSERT_EQ(ui.opened.size(), 1u);

    // Reading it back changes nothing and logs nothing.
    ASSERT_TRUE(f.ImportSoundsList(Folder() + "s.csv"));
    EXPECT_EQ(f.modified, 0);
    EXPECT_EQ(tktest::ReadFileBytes(Folder() + "s.log"), "");
}

// A ';' typed into a unit name is quoted in the sounds list: a spreadsheet keeps the class and
// country in their columns, and reading the list back changes nothing.
TEST_F(EqpListTexts, SoundsListKeepsItsColumnsWhenANameHoldsASemicolon)
{
    std::strcpy(f.entries[12].Denomination, "Tiger;E");
    ASSERT_TRUE(f.ExportSoundsList(Folder() + "s.csv"));
    const std::string csv = dir.Read("s.csv");
    // The line break in the search keeps it from matching a 12 inside another row.
    const size_t at = csv.find("\n12;");
    ASSERT_NE(std::string::npos, at) << csv;
    std::string line = csv.substr(at + 1, csv.find('\n', at + 1) - at - 1);
    // Rows end in \r\n, and the \r would otherwise stay attached to the country field.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::vector<CString> fields = SplitCsvLine(line);
    // Splitting at every ';' would give eight fields; seven means the one in the name was quoted.
    ASSERT_EQ(7u, fields.size()) << line;
    EXPECT_EQ(CString("Tiger;E"), fields[4]);
    EXPECT_EQ(CString(" TK"), fields[5]);
    ASSERT_TRUE(f.ImportSoundsList(Folder() + "s.csv"));
    EXPECT_EQ(f.modified, 0);
}

TEST_F(EqpListTexts, SoundsListNumbersBeyondIntChangeNothing)
{
    // The first number is the smallest 32-bit int, from which nothing can be subtracted without
    // overflow; the other two do not fit an int at all. None may be wrapped or clamped into a
    // sound number.
    dir.Write("in.csv", "12;-2147483648;99999999999;-99999999999\n");
    const uint16_t before[3] = {f.entries[12].movMel, f.entries[12].atkMel, f.entries[12].dieMel};
    ASSERT_TRUE(f.ImportSoundsList(Folder() + "in.csv"));
    EXPECT_EQ(f.entries[12].movMel, before[0]);
    EXPECT_EQ(f.entries[12].atkMel, before[1]);
    EXPECT_EQ(f.entries[12].dieMel, before[2]);
    EXPECT_EQ(f.modified, 0);
}

TEST_F(EqpListTexts, SoundsListChangesAndReports)
{
    // The numbers are the sounds' own: 2001 is attack sound 2001. A list written with the row's
    // thousand added once more (4007 for attack sound 2007) is read back as the sound it named.
    dir.Write("in.csv", "# comment\n12;1006\n9999;1000;2000;3000\n5;999;2001\n11;;;3004;Name;TK;Land\n"
                        "3;2001;4007;6003\n");
    ASSERT_TRUE(f.ImportSoundsList(Folder() + "in.csv"));
    EXPECT_EQ(f.entries[12].movMel, 1006);
    // The row "12;1006" has no attack or death sound, and a missing field leaves the entry's value
    // alone.
    EXPECT_EQ(f.entries[12].atkMel, 2010);
    EXPECT_EQ(f.entries[5].movMel, 0); // 999 is no move sound: unchanged
    // Each field is judged by itself: the refused 999 does not stop the 2001 in the same row.
    EXPECT_EQ(f.entries[5].atkMel, 2001);
    EXPECT_EQ(f.entries[11].dieMel, 3004);
    // The surplus is the row's own thousand: 2001 - 1000 = 1001 for move, 4007 - 2000 = 2007 for
    // attack and 6003 - 3000 = 3003 for death.
    EXPECT_EQ(f.entries[3].movMel, 1001);
    EXPECT_EQ(f.entries[3].atkMel, 2007);
    EXPECT_EQ(f.entries[3].dieMel, 3003);
    EXPECT_EQ(f.modified, 1);
    std::string log = tktest::ReadFileBytes(Folder() + "in.log");
    // The closing count is 13 entries less the four rows that named one (12, 5, 11 and 3), which
    // gives 9; the row for 9999 matches no entry and does not count. The refused 999 leaves no
    // line in the log.
    EXPECT_EQ(log, "Replaced [ 1005 with 1006 ] on item E0012 -   \r\n"
                   "Out of range entry [9999 - 1000 2000 3000] (    )\r\n"
                   "Replaced [ 0 with 2001 ] on item E0005 -   \r\n"
                   "Replaced [ 0 with 3004 ] on item E0011 - Name TK Land\r\n"
                   "Read 2001 as 1001 on item E0003 (a list that added 1000)\r\n"
                   "Replaced [ 0 with 1001 ] on item E0003 -   \r\n"
                   "Read 4007 as 2007 on item E0003 (a list that added 2000)\r\n"
                   "Replaced [ 0 with 2007 ] on item E0003 -   \r\n"
                   "Read 6003 as 3003 on item E0003 (a list that added 3000)\r\n"
                   "Replaced [ 0 with 3003 ] on item E0003 -   \r\n"
                   "----------------------------------\r\n"
                   "9 items NOT checked on current E-File (not found on text file)\r\n");
    ASSERT_EQ(ui.opened.size(), 1u);
}
