#include "EqpDialogsFixture.h"

#include "equipment/EqpDataCsv.h"
#include "platform/base/WinTypes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<int> AllCodes()
{
    std::vector<int> v;
    for (int i = 0; i < theFileEQP.count; ++i)
        v.push_back(i);
    return v;
}

// The data line of one code, as the export writes it.
std::string LineOf(int code)
{
    const std::string text = EqpDataCsvText(theFileEQP, {code}, "nowhere/");
    return text.substr(text.find('\n') + 1);
}

std::vector<SEqp> Records()
{
    return {theFileEQP.entries, theFileEQP.entries + theFileEQP.count};
}

} // namespace

class EqpDataCsv : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        auto& e = theFileEQP.entries;
        e[1].SetName("Pz; IV");
        e[1].SetCustomName("Mark 'IV'");
        e[2].SetName("O'Brien \"Tank\"");
        e[3].SetCustomName(" lead blank");
        std::memset(e[3].SnowIcon, 0, sizeof e[3].SnowIcon); // an empty Snow icon
        std::memcpy(e[3].DesertIcon, "DSRT", 4);
        e[3].atkMel = 2001;
        e[4].Cost = 300;
        e[4].Fronts = 0x80000001u; // shown signed
        e[4].SpecialEx = 0xE0000000u;
        // Bytes behind a name's terminating zero and an icon's stay as they are.
        std::memcpy(e[5].Denomination + 10, "stale", 5);
        std::memcpy(e[5].DefIcon, "AB\0\0\0\0TS", 8);
        e[6].TransportFlags = 0x0015;
        e[6].AirMissions = 0x0005;
        e[6].HangarCap = 4;
    }
};

TEST_F(EqpDataCsv, ExportThenReimportLeavesEveryRecordByteIdentical)
{
    const std::vector<SEqp> before = Records();
    const std::string text = EqpDataCsvText(theFileEQP, AllCodes(), Folder() + "UnitPedia/");
    EXPECT_EQ(text.rfind("'ECode;Denomination;CustomName;Country;Class;Cost;", 0), 0u);
    EXPECT_NE(text.find("1 ;\"Pz; IV\"; \"Mark 'IV'\"; 1; 2;"), std::string::npos) << text;
    EXPECT_NE(text.find("2 ;\"O'Brien \"\"Tank\"\"\"; ;"), std::string::npos);

    BOOL changed = TRUE;
    // Every line but entry 0's, the file's description.
    EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, &changed), theFileEQP.count - 1);
    EXPECT_FALSE(changed);
    const std::vector<SEqp> after = Records();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(std::memcmp(&before[i], &after[i], sizeof(SEqp)), 0) << "item " << i;
    EXPECT_EQ(EqpDataCsvText(theFileEQP, AllCodes(), Folder() + "UnitPedia/"), text);
}

TEST_F(EqpDataCsv, LineLayoutAndPediaColumns)
{
    dir.Write("UnitPedia/4.jpg", "x");
    const std::string text = EqpDataCsvText(theFileEQP, {4}, Folder() + "UnitPedia/");
    const std::string line = text.substr(text.find('\n') + 1);
    // cost word 300 is 3600 prestige; fronts and SpecialEx are written signed.
    EXPECT_EQ(
        line.rfind("4 ;Train; ; 0; 8; 3600; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 39; 9; 45; "
                   "5;  0; 0; 0; 0; 0; 0; 1; 0; 0; 0; 0; -2147483647; 0; 0; 0; 0; 0; -536870912; 0; 0; 0; 0 "
                   ";ICO;;;; 0; 0; 0; 0; 4.jpg; missing;\n",
                   0),
        0u)
        << line;
}

TEST_F(EqpDataCsv, ValuesAreClampedAndTheLaterLineWins)
{
    const std::string header = "'ECode;Denomination;CustomName;Country\n";
    // Cost 100 -> 8 (exported 96); 300 in a byte column -> 255; -4 in a byte -> 0; fronts typed
    // unsigned keep their bits; a second line for code 2 overrides the first.
    const std::string text = header + "1 ;Panzer; ; 1; 2; 100; 300; -4;\n" + "2 ;First; ; 1;\n" +
                             "2 ;Second; ; 3;\n" +
                             "5 ;Ship; ; 1; 20; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; "
                             "0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 4294967295;\n";
    BOOL changed = FALSE;
    EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, &changed), 4);
    EXPECT_TRUE(changed);
    const SEqp& e1 = theFileEQP.entries[1];
    EXPECT_EQ(e1.Cost, 8);
    EXPECT_EQ(e1.HA, 255);
    EXPECT_EQ(e1.SA, 0);
    EXPECT_NE(LineOf(1).find("; 96; 255; 0;"), std::string::npos);
    EXPECT_STREQ(theFileEQP.entries[2].Denomination, "Second");
    EXPECT_EQ(theFileEQP.entries[2].Country, 3);
    EXPECT_EQ(theFileEQP.entries[5].Fronts, 0xFFFFFFFFu);
}

TEST_F(EqpDataCsv, EmptyFieldsKeepTheirValueAndReadingGoesOn)
{
    SEqp& e = theFileEQP.entries[3];
    std::string line = LineOf(3);
    // Column 52 (the empty Snow icon) stays empty; put a new attack sound into column 55.
    const size_t at = line.find("; 2001;");
    ASSERT_NE(at, std::string::npos);
    line.replace(at, 7, "; 2100;");
    // An empty class field keeps the class.
    const size_t cls = line.find("; 7;");
    ASSERT_NE(cls, std::string::npos);
    line.replace(cls, 4, ";;");
    ImportEqpDataCsvText(theFileEQP, "'ECode;Denomination;CustomName\n" + line);
    EXPECT_EQ(e.Class, 7);
    EXPECT_EQ(e.atkMel, 2100);
    EXPECT_STREQ(e.DesertIcon, "DSRT");
    EXPECT_EQ(e.SnowIcon[0], 0);
}

TEST_F(EqpDataCsv, CommentsCodesAndTheShiftedLayout)
{
    const std::vector<SEqp> before = Records();
    // Without "CustomName" in the first line the custom-name column is absent.
    const std::string text = "'ECode;Denomination;Country;Class\n"
                             "'7 ;Commented; 3;\n"
                             "11 ;Outside; 3;\n"
                             "-1 ;Negative; 3;\n"
                             " ;NoCode; 3;\n"
                             "7 ;It's mine; 3; 9;\n";
    EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text), 1);
    EXPECT_STREQ(theFileEQP.entries[7].Denomination, "It's mine");
    EXPECT_EQ(theFileEQP.entries[7].Country, 3);
    EXPECT_EQ(theFileEQP.entries[7].Class, 9);
    for (int i = 0; i < theFileEQP.count; ++i) {
        if (i != 7)
            EXPECT_EQ(std::memcmp(&before[i], &theFileEQP.entries[i], sizeof(SEqp)), 0) << "item " << i;
    }
}

// A whole line without quotes is read by finding all its separators first; a line with a quote
// field after field. Both must give the same record, whatever the fields hold and however the
// line or the text ends.
TEST_F(EqpDataCsv, WholeLinesAndQuotedLinesReadAlike)
{
    // Item 4's line holds no quote; its fields split at every separator. Field 3 + i is
    // numeric column i (Country first), 50..53 the icons, 54..57 the sounds.
    std::string line = LineOf(4);
    line.pop_back(); // the line feed
    std::vector<std::string> fields;
    for (size_t at = 0, next; (next = line.find(';', at)) != std::string::npos; at = next + 1)
        fields.push_back(line.substr(at, next - at));
    ASSERT_EQ(fields.size(), 60u);
    ASSERT_EQ(fields[3], " 0"); // Country
    const auto join = [](const std::vector<std::string>& f, size_t count) {
        std::string out;
        for (size_t i = 0; i < count; ++i)
            out += f[i] + (i + 1 < count ? ";" : "");
        return out;
    };
    const SEqp item = theFileEQP.entries[4];
    struct Case {
        size_t field;
        const char* text;
        size_t keep;        // fields kept on the line
        const char* ending; // behind the last field kept
    };
    const Case cases[] = {
        {6, "\t+7", 60, ";\n"},             // HA: a tab and a plus sign
        {4, "-3", 60, ";\r\n"},             // Class: clamped to 0
        {5, "", 60, ";\n"},                 // Cost: empty keeps it
        {7, "x", 60, ";\n"},                // SA: no number keeps it
        {8, "5x", 60, ";\n"},               // AA: the digits before the rest
        {9, "  12  ", 60, ";\n"},           // NA
        {39, " 99999999999999", 60, ";\n"}, // Fronts: clamped, not wrapped
        {40, "-99999999999999", 60, ";\n"}, // Factions
        {51, "NEWICO", 60, ";\n"},          // Snow icon
        {57, " 70000", 58, ""},             // Attachs, at the very end of the text
        {57, " 12", 58, "\r"},              // a carriage return alone
        {20, " 3", 24, ";\n"},              // a line cut short
        {53, "  ", 56, ""},                 // blanks keep the icon; text ends mid-line
    };
    for (const Case& c : cases) {
        std::vector<std::string> f = fields;
        f[c.field] = c.text;
        const std::string whole = "'ECode;Denomination;CustomName\n" + join(f, c.keep) + c.ending;
        f[3] = "\"0\""; // the same country, quoted: the line is read field after field
        const std::string quoted = "'ECode;Denomination;CustomName\n" + join(f, c.keep) + c.ending;

        theFileEQP.entries[4] = item;
        EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, whole), 1) << c.field;
        const SEqp fromWhole = theFileEQP.entries[4];
        theFileEQP.entries[4] = item;
        EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, quoted), 1) << c.field;
        EXPECT_EQ(std::memcmp(&fromWhole, &theFileEQP.entries[4], sizeof(SEqp)), 0)
            << "field " << c.field << " '" << c.text << "'";
    }
    // The values the table sets, read the whole-line way.
    std::vector<std::string> f = fields;
    f[6] = "\t+7";
    f[4] = "-3";
    f[8] = "5x";
    f[39] = " 99999999999999";
    f[40] = "-99999999999999";
    f[57] = " 70000";
    theFileEQP.entries[4] = item;
    ImportEqpDataCsvText(theFileEQP, "'ECode;Denomination;CustomName\n" + join(f, 58));
    const SEqp& e = theFileEQP.entries[4];
    EXPECT_EQ(e.HA, 7);
    EXPECT_EQ(e.Class, 0);
    EXPECT_EQ(e.AA, 5);
    EXPECT_EQ(e.Fronts, 0xFFFFFFFFu);
    EXPECT_EQ(e.Factions, 0x80000000u);
    EXPECT_EQ(e.Attachs, 0xFFFF);
}

TEST(EqpCutAtFieldEnd, StopsAtASeparatorOrLineFeed)
{
    const struct {
        const char* text;
        const char* seps;
        const char* cut;
    } cases[] = {
        {"abc;def", ";", "abc"}, {"abc\ndef", ";", "abc"}, {"abc", ";", "abc"},
        {"", ";", ""},           {"a,b;c", ",;", "a"},     {";x", ";", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutAtFieldEnd(c.text, c.seps), CString(c.cut)) << c.text;
}

TEST_F(EqpDataCsv, CommandsWriteAndReadTheChosenFile)
{
    theFileEQP.path = Folder() + "Halv/EQUIP.xeqp";
    const CString path = Folder() + "out.csv";
    ui.boxAnswers = {IDYES};
    ui.pickAnswers = {path};
    EXPECT_EQ(RunEqpDataCsvExport({1, 3, 99}), 2);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_NE(ui.filePicks[0].path.Find("Halv_data.csv"), -1) << ui.filePicks[0].path;
    EXPECT_FALSE(ui.filePicks[0].open);
    ASSERT_EQ(ui.opened.size(), 1u);
    const std::string bytes = dir.Read("out.csv");
    EXPECT_NE(bytes.find("\r\n1 ;"), std::string::npos); // text mode: CR LF line ends
    EXPECT_EQ(bytes.find("\r\n2 ;"), std::string::npos);

    std::string edited = bytes;
    edited.replace(edited.find("\"Pz; IV\""), 8, "Panther");
    dir.Write("out.csv", edited);
    ui.pickAnswers = {path};
    EXPECT_TRUE(RunEqpDataCsvImport());
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Panther");
    EXPECT_EQ(ui.boxes.back().text, "Imported data from: " + path + "  \n");

    ui.pickAnswers = {Folder() + "missing.csv"};
    EXPECT_FALSE(RunEqpDataCsvImport());
    EXPECT_EQ(ui.boxes.back().text, "Cant open " + Folder() + "missing.csv");
}
