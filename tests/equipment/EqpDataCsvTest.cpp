#include "EqpDialogsFixture.h"

#include "equipment/EqpDataCsv.h"
#include "equipment/EqpReports.h"
#include "icons/IconDescriptions.h"
#include "platform/base/WinTypes.h"

#include <map>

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

// The export's header line with its line feed, and the same without the custom-name column (the
// layout of files written before that column existed).
std::string CustomHeader()
{
    const std::string text = EqpDataCsvText(theFileEQP, {}, "nowhere/");
    return text.substr(0, text.find('\n') + 1);
}
std::string PlainHeader()
{
    std::string h = CustomHeader();
    h.erase(h.find("CustomName;"), 11);
    return h;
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
    EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, &changed), theFileEQP.count);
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
    const std::string header = CustomHeader();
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
    ImportEqpDataCsvText(theFileEQP, CustomHeader() + line);
    EXPECT_EQ(e.Class, 7);
    EXPECT_EQ(e.atkMel, 2100);
    EXPECT_STREQ(e.DesertIcon, "DSRT");
    EXPECT_EQ(e.SnowIcon[0], 0);
}

TEST_F(EqpDataCsv, CommentsCodesAndTheShiftedLayout)
{
    const std::vector<SEqp> before = Records();
    // Without "CustomName" in the first line the custom-name column is absent.
    const std::string text = PlainHeader() +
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
        if (i != 7) {
            EXPECT_EQ(std::memcmp(&before[i], &theFileEQP.entries[i], sizeof(SEqp)), 0) << "item " << i;
        }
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
        {8, "5x", 60, ";\n"},               // AA: not a number keeps it too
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
        const std::string whole = CustomHeader() + join(f, c.keep) + c.ending;
        f[3] = "\"0\""; // the same country, quoted: the line is read field after field
        const std::string quoted = CustomHeader() + join(f, c.keep) + c.ending;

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
    ImportEqpDataCsvText(theFileEQP, CustomHeader() + join(f, 58));
    const SEqp& e = theFileEQP.entries[4];
    EXPECT_EQ(e.HA, 7);
    EXPECT_EQ(e.Class, 0);
    EXPECT_EQ(e.AA, item.AA);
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
    EXPECT_EQ(ui.boxes.back().text, "Imported data from: " + path + "  \n2 lines read, 1 items changed\n");

    ui.pickAnswers = {Folder() + "missing.csv"};
    EXPECT_FALSE(RunEqpDataCsvImport());
    EXPECT_EQ(ui.boxes.back().text, "Cant open " + Folder() + "missing.csv");
}

// The re-import takes a file only when its first line is the export's header: the equipment
// reports beside it in the log folder are ";"-separated too, and their columns would land in
// other fields (the icon-set report's icon name as the item's name, its year as NA).
TEST_F(EqpDataCsv, OnlyAFileWithTheExportsHeaderIsRead)
{
    const std::vector<int> codes = {1, 2, 3};
    const std::string line = LineOf(1);
    std::string header = CustomHeader();
    header.pop_back();
    std::string commas = header + "\n" + line;
    for (char& c : commas)
        if (c == ';')
            c = ',';
    const std::string refused[] = {
        EqpIconsetsText(theFileEQP, codes, 0, TRUE, [](const CString&) { return true; }).text,
        EqpNamesVsIconsText(theFileEQP, codes, {}),
        commas, // a spreadsheet's re-save with "," as separator
        line,   // no header at all
        "'ECode;Denomination;CustomName\n" + line,
    };
    for (const std::string& text : refused) {
        const std::vector<SEqp> before = Records();
        BOOL changed = TRUE;
        SEqpDataCsvOutcome outcome;
        EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, &changed, &outcome), kEqpDataCsvRefused) << text;
        EXPECT_FALSE(changed);
        EXPECT_EQ(outcome.firstLine, CString(text.substr(0, std::min<size_t>(text.find('\n'), 80)).c_str()));
        const std::vector<SEqp> after = Records();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(std::memcmp(&before[i], &after[i], sizeof(SEqp)), 0) << "item " << i << "\n" << text;
    }
    // What a spreadsheet may do to the header itself is tolerated: a byte-order mark, a lost
    // apostrophe, CR LF, quoted names, empty columns added behind; and the older layout.
    std::string edited = line;
    edited.replace(edited.find("\"Pz; IV\""), 8, "Panther");
    std::string quoted = "\"'ECode\"";
    for (size_t at = header.find(';'); at != std::string::npos;) {
        const size_t next = header.find(';', at + 1);
        quoted += ";\"" + header.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1) + "\"";
        at = next;
    }
    const std::string accepted[] = {
        header + "\n",
        "\xEF\xBB\xBF" + header + "\n",
        header.substr(1) + "\r\n",
        quoted + "\n",
        header + ";;;\n",
    };
    for (const std::string& h : accepted) {
        theFileEQP.entries[1].SetName("Pz; IV");
        SEqpDataCsvOutcome outcome;
        EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, h + edited, nullptr, &outcome), 1) << h;
        EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Panther") << h;
        EXPECT_EQ(outcome.changedItems, 1) << h;
    }
    theFileEQP.entries[1].SetName("Pz; IV");
    EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, PlainHeader() + "1 ;Panther; 4;\n"), 1);
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Panther");
    EXPECT_EQ(theFileEQP.entries[1].Country, 4);

    // The command says so and changes nothing.
    dir.Write("icons.csv", refused[0]);
    ui.boxes.clear();
    ui.pickAnswers = {Folder() + "icons.csv"};
    const std::vector<SEqp> before = Records();
    EXPECT_FALSE(RunEqpDataCsvImport());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find("is not an equipment data CSV (first line: *** Iconsets for efile"), -1)
        << ui.boxes.back().text;
    const std::vector<SEqp> after = Records();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(std::memcmp(&before[i], &after[i], sizeof(SEqp)), 0) << "item " << i;
}

// A line for item 0 (typically from a CSV exported from another e-file) would write that file's
// description, base year and switches, over this one's without reading them again: it is skipped
// and the closing message says so.
TEST_F(EqpDataCsv, TheLineOfItemZeroIsSkippedAndNamed)
{
    theFileEQP.entries[0].SetName("My efile BYEAR:1920 SPBASE");
    const SEqp zero = theFileEQP.entries[0];
    const std::string text = CustomHeader() + "0 ;Other BYEAR:1900; ; 3;\n" + "2 ;Renamed; ; 1;\n";
    SEqpDataCsvOutcome outcome;
    EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, nullptr, &outcome), 2);
    EXPECT_EQ(std::memcmp(&theFileEQP.entries[0], &zero, sizeof(SEqp)), 0) << theFileEQP.entries[0].Denomination;
    EXPECT_TRUE(outcome.entry0Skipped);
    EXPECT_EQ(outcome.changedItems, 1);
    EXPECT_STREQ(theFileEQP.entries[2].Denomination, "Renamed");

    dir.Write("zero.csv", text);
    ui.pickAnswers = {Folder() + "zero.csv"};
    EXPECT_FALSE(RunEqpDataCsvImport()); // item 2 already reads "Renamed"
    EXPECT_EQ(ui.boxes.back().text, "Imported data from: " + Folder() +
                                        "zero.csv  \n2 lines read, 0 items changed\nThe line of item 0 (the "
                                        "e-file's description) was skipped.");
    EXPECT_EQ(std::memcmp(&theFileEQP.entries[0], &zero, sizeof(SEqp)), 0);
}

// A number field that holds something else is no number: a typo such as "1o0" never stores the
// digits before it, "abc" is not passed over in silence. The item keeps that field's value, the
// rest of the line is read, and the line and column are named (in the closing message and the
// log), whether the line is read whole or field after field, in either layout.
TEST_F(EqpDataCsv, FieldsThatAreNoNumbersKeepTheValueAndAreNamed)
{
    std::string line = LineOf(4);
    line.pop_back();
    std::vector<std::string> fields;
    for (size_t at = 0, next; (next = line.find(';', at)) != std::string::npos; at = next + 1)
        fields.push_back(line.substr(at, next - at));
    ASSERT_EQ(fields.size(), 60u);
    const SEqp item = theFileEQP.entries[4];
    struct Case {
        size_t field; // in the custom-name layout, 0 for ECode
        const char* text;
        const char* named; // column as the plain layout numbers it is one less from column 4 on
    };
    const Case cases[] = {
        {6, " 1o0", "column 7 HA: \" 1o0\""},
        {7, "abc", "column 8 SA: \"abc\""},
        {5, " 12.5 ", "column 6 Cost: \" 12.5 \""},
        {4, " -", "column 5 Class: \" -\""},
        {49, " 2 x", "column 50 HangarCap: \" 2 x\""},
        {54, " 2OO1", "column 55 atkMel: \" 2OO1\""},
        {57, " 7l", "column 58 Attachs: \" 7l\""},
    };
    for (const bool quoted : {false, true}) {
        for (const bool plain : {false, true}) {
            for (const Case& c : cases) {
                std::vector<std::string> f = fields;
                f[c.field] = c.text;
                f[9] = " 44"; // NA, after the refused field, is still read
                if (quoted)
                    f[3] = "\"0\"";
                std::string text;
                for (size_t i = 0; i < f.size(); ++i)
                    if (!(plain && i == 2))
                        text += f[i] + ";";
                text = (plain ? PlainHeader() : CustomHeader()) + text + "\n";
                theFileEQP.entries[4] = item;
                SEqpDataCsvOutcome outcome;
                const std::string what = std::string(c.text) + (quoted ? " quoted" : "") + (plain ? " plain" : "");
                EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, nullptr, &outcome), 1) << what;
                SEqp expected = item;
                expected.NA = 44;
                EXPECT_EQ(std::memcmp(&expected, &theFileEQP.entries[4], sizeof(SEqp)), 0) << what;
                ASSERT_EQ(outcome.refused.size(), 1u) << what;
                std::string named = c.named;
                if (plain) {
                    const size_t at = named.find(' ') + 1;
                    named.replace(at, named.find(' ', at) - at, std::to_string(std::stoi(named.substr(at)) - 1));
                }
                EXPECT_EQ(std::string(outcome.refused[0].GetString()), "line 2, " + named) << what;
            }
        }
    }
    // Blanks alone keep the value without a word; a code that is no number names no item.
    const SEqp two = theFileEQP.entries[2];
    SEqpDataCsvOutcome outcome;
    EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, CustomHeader() + "2 ;Tank; ;  ;\n2o ;Other; ; 5;\n", nullptr, &outcome),
              1);
    EXPECT_EQ(theFileEQP.entries[2].Country, two.Country);
    EXPECT_STREQ(theFileEQP.entries[2].Denomination, "Tank");
    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_EQ(std::string(outcome.refused[0].GetString()), "line 3, column 1 ECode: \"2o \"");

    // The command names them in its closing message and lists every one in a log.
    dir.Write("typos.csv", CustomHeader() + "1 ;Pz; ; 7o;\n3 ;Tiger; ; abc; 9;\n");
    ui.pickAnswers = {Folder() + "typos.csv"};
    EXPECT_TRUE(RunEqpDataCsvImport());
    EXPECT_EQ(theFileEQP.entries[1].Country, 1);
    EXPECT_EQ(theFileEQP.entries[3].Class, 9);
    const std::string box = ui.boxes.back().text.GetString();
    EXPECT_NE(box.find("2 fields are not numbers and were not imported (the items keep their values):\n"
                       "line 2, column 4 Country: \" 7o\"\nline 3, column 4 Country: \" abc\"\n"),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("EquipDataCsv.log"), std::string::npos) << box;
    const std::string log = dir.Read("logs/EquipDataCsv.log");
    EXPECT_NE(log.find("typos.csv, line 3, column 4 Country: \" abc\": not a number, the item keeps its value"),
              std::string::npos)
        << log;
}

// Names that the export must quote (a separator, an apostrophe or a quote in them) and that also
// begin or end with blanks read back as they were: re-importing an unedited export changes nothing.
TEST_F(EqpDataCsv, QuotedNamesWithEdgeBlanksReadBackUnchanged)
{
    struct Case {
        const char* name;
        const char* custom;
    };
    const Case cases[] = {
        {" O'Neil", " Mark 'IV'"},
        {"Pz; IV ", " \"Big\" Cat"},
        {"  'Lead'", "  two; blanks"},
    };
    for (const Case& c : cases) {
        theFileEQP.entries[1].SetName(c.name);
        theFileEQP.entries[1].SetCustomName(c.custom);
        const std::vector<SEqp> before = Records();
        const std::string text = EqpDataCsvText(theFileEQP, {1}, "nowhere/");
        BOOL changed = TRUE;
        EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, &changed), 1) << c.custom;
        EXPECT_FALSE(changed) << text;
        EXPECT_STREQ(theFileEQP.entries[1].Denomination, c.name);
        EXPECT_STREQ(theFileEQP.entries[1].CustomName, c.custom);
    }
}
