#include "EqpDialogsFixture.h"

#include "core/DelimitedText.h"
#include "equipment/EqpMatchList.h"
#include "equipment/EqpPickerList.h"
#include "equipment/EqpReports.h"
#include "icons/IconDescriptions.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

size_t Pos(const std::string& text, const std::string& what)
{
    return text.find(what);
}

void SetIcons(SEqp& e, const char* def, const char* snow, const char* desert, const char* jungle)
{
    const char* names[4] = {def, snow, desert, jungle};
    for (int s = 0; s < 4; ++s) {
        std::memset(e.IconNames[s], 0, 8);
        std::memcpy(e.IconNames[s], names[s], std::min<size_t>(std::strlen(names[s]), 8));
    }
}

} // namespace

using EqpReports = EqpDialogsTest;

TEST_F(EqpReports, TransportWeightsGroupsAndOrder)
{
    auto& e = theFileEQP.entries;
    e[0].Class = 7; // item 0 is never listed, even as a transport
    e[0].GtpW = 0x0001;
    e[3].GtpW = 0x0005; // a truck of country 1: groups 1 and 4
    e[2] = MakeEqp(2, "Lorry", 200, 7);
    e[2].GtpW = 0; // an empty mask: group 0 only
    e[6] = MakeEqp(6, "Barge", 1, 20);
    e[6].NtpW = 0x01;
    e[8] = MakeEqp(8, "Opel", 10, 7);
    const std::string text = EqpTransportWeightsText(theFileEQP, 0);
    EXPECT_EQ(text.rfind("Transports by weight\n\nGround Transport weight:  ???? ???? ???? ????\n", 0), 0u)
        << text;
    EXPECT_EQ(Pos(text, "Zero"), std::string::npos);
    const size_t g0 = Pos(text, " ???? ???? ???? ????\n");
    const size_t g1 = Pos(text, " 1??? ???? ???? ????\n");
    const size_t g4 = Pos(text, " ??1? ???? ???? ????\n");
    const std::string truck = "1010000000000000  [1939-09<>1945-05]  E:3 Truck - ";
    ASSERT_NE(g1, std::string::npos);
    ASSERT_NE(g4, std::string::npos);
    EXPECT_NE(text.find(truck, g1), std::string::npos);
    EXPECT_LT(text.find(truck, g1), g4);
    EXPECT_NE(text.find(truck, g4), std::string::npos);
    EXPECT_EQ(Pos(text, " ?1?? ???? ???? ????\n"), std::string::npos); // a group without members
    // Group 0: country 10 before country 200; the country-1 truck has a mask, so it is not there.
    const size_t opel = text.find("E:8 Opel", g0), lorry = text.find("E:2 Lorry", g0);
    EXPECT_LT(opel, lorry);
    EXPECT_LT(lorry, g1);
    // Within a country the ground transport (class 7) comes before the naval one (class 20).
    EXPECT_NE(Pos(text, "\nNaval Transport weight:  1??? ????\n"), std::string::npos);

    const std::string one = EqpTransportWeightsText(theFileEQP, 2); // country 1
    EXPECT_EQ(one.rfind("Transports by weight: Germany\n", 0), 0u);
    EXPECT_EQ(Pos(one, "Opel"), std::string::npos);
}

TEST_F(EqpReports, WrongDataFindingsAndChecks)
{
    auto& e = theFileEQP.entries;
    e[1].MovMethod = 15; // the hovercraft is a movement method
    e[2].MovMethod = 16;
    e[3].Class = 24;
    e[4].YearExpired = 39; // expires in its availability month: no finding
    e[4].MonthExpired = 9;
    e[5].YearExpired = 39; // a month before it
    e[5].MonthExpired = 8;
    e[6].AirMissions = 8;
    int n = 0;
    const std::string text = EqpWrongDataText(theFileEQP, &n);
    EXPECT_EQ(text.rfind("Efile:  (Zero)\n0011 units\n" + std::string(60, '=') + "\n", 0), 0u) << text;
    EXPECT_EQ(Pos(text, "E:00001 has wrong MoveMethod"), std::string::npos);
    EXPECT_NE(Pos(text, "#00002 - E:00002 has wrong MoveMethod data = 16\n"), std::string::npos);
    EXPECT_NE(Pos(text, "#00003 - E:00003 has wrong Class data = 24\n"), std::string::npos);
    EXPECT_EQ(Pos(text, "E:00004 Expires"), std::string::npos);
    EXPECT_NE(Pos(text, "#00005 - E:00005 Expires before Avail date (Avail:1939-09 < Expire:1939-08)\n"),
              std::string::npos);
    EXPECT_NE(Pos(text, "#00006 - E:00006 has wrong AirMission data = 8\n"), std::string::npos);
    EXPECT_EQ(n, 4);

    int dates = 0;
    const std::string wrong = EqpWrongDatesText(theFileEQP, &dates);
    EXPECT_EQ(dates, 1);
    EXPECT_EQ(wrong,
              "E:00005  Ship [ NTP Germany ] * Expires before Avail date (Avail:1939-09 < Expire:1939-08)\n")
        << wrong;
    e[5].MonthExpired = 9;
    EXPECT_EQ(EqpWrongDatesText(theFileEQP, &dates), "11 items checked .. no errors found\n");
}

TEST_F(EqpReports, DatabaseCsvEnclosesTextsInSectionSigns)
{
    theFileEQP.entries[1].SetSpecial(kSpBridge, TRUE);
    theFileEQP.entries[1].MovMethod = 11;
    const std::string text = EqpDbaseCsvText(theFileEQP, "Halv");
    EXPECT_EQ(text.rfind("\xA7"
                         "EFolder\xA7;ECode;\xA7"
                         "Denomination\xA7;Class;HA;SA;MovMethod;",
                         0),
              0u);
    EXPECT_NE(Pos(text, "\xA7NewJungleIcon\xA7;\n"), std::string::npos);
    EXPECT_NE(
        Pos(text,
            "\n\xA7Halv\xA7; 1; \xA7Panzer\xA7; 2; 0; 0; 11; 39; 1; 0; 0; 1; 0; 1; \xA7ICO\xA7; \xA7\xA7; "
            "\xA7\xA7; \xA7\xA7; ; ; ; \n"),
        std::string::npos)
        << text;
}

TEST_F(EqpReports, ProtoListCountsValidCodes)
{
    theFileEQP.entries[2].Cost = 10;
    const std::string text = EqpProtoListText(theFileEQP, {2, 11, -1});
    EXPECT_EQ(text.substr(text.find("\n\n") + 2), "   2  '  Fiat  [ TK  Italy]  Cost: 120\n");
}

TEST_F(EqpReports, IconsetKindsOnAStubLibrary)
{
    auto& e = theFileEQP.entries;
    SetIcons(e[1], "ABCDEF1", "ABCDEF2", "ABCDEF2", "ABCDEF"); // the same in six characters
    SetIcons(e[2], "TANK", "SNOWT", "SNOWT", "SNOWT");         // strange
    SetIcons(e[3], "TRUCK", "TRUCKW", "TRUCK", "TRUCK");       // used, not strange
    const std::vector<int> codes = {1, 2, 3};
    auto found = [](const CString&) { return true; };
    EXPECT_EQ(EqpIconsetsText(theFileEQP, codes, 0, TRUE, found).rows, 3);
    EXPECT_EQ(EqpIconsetsText(theFileEQP, codes, 1, TRUE, found).rows, 2);
    const SEqpIconsetReport strange = EqpIconsetsText(theFileEQP, codes, 2, FALSE, found);
    EXPECT_EQ(strange.strange, std::vector<int>{2});
    EXPECT_NE(Pos(strange.text, "0002;TANK     ;SNOWT    ;SNOWT    ;SNOWT    ;Fiat; TK;Italy;1939\n"),
              std::string::npos)
        << strange.text;

    // Kind 3: only the missing names are shown; a season equal to the default shares its lookup.
    int lookups = 0;
    auto missingSnow = [&](const CString& n) {
        ++lookups;
        return n != "SNOWT";
    };
    const SEqpIconsetReport missing = EqpIconsetsText(theFileEQP, codes, 3, TRUE, missingSnow);
    EXPECT_EQ(missing.rows, 1);
    EXPECT_NE(Pos(missing.text, "0002; ok ;SNOWT;SNOWT;SNOWT;Fiat;"), std::string::npos) << missing.text;

    // The command: every icon found writes the header lines and tells that nothing was found.
    theFileEQP.path = Folder() + "Halv/EQUIP.xeqp";
    ui.pickAnswers = {Folder() + "sets.TXT"};
    EXPECT_EQ(ReportIconsets(codes, 3, found), 0);
    EXPECT_EQ(ui.boxes.back().text, "\n  No report created, no items matching condition  \n");
    EXPECT_EQ(dir.Read("sets.TXT"),
              "*** Iconsets for efile: " + Folder().str() +
                  "Halv/EQUIP.xeqp\r\n*** Only missing icons are included ***\r\nE-Code; "
                  "Default; Snow; Desert; Jungle; UnitName; Class; Country; AvailYear\r\n");
}

// A report that cannot be written says so and names the file; nothing is opened or asked.
TEST_F(EqpReports, AnIconSetReportThatCannotBeWrittenSaysSo)
{
    theFileEQP.path = Folder() + "Halv/EQUIP.xeqp";
    SetIcons(theFileEQP.entries[2], "TAN", "XYZWVUTS", "XYZWVUTS", "XYZWVUTS");
    const CString path = Folder() + "strange.csv";
    ui.pickAnswers = {path};
    ui.boxes.clear();
    // A full disk: the file cannot be committed.
    const plat::AtomicCommitFailHook previous =
        plat::SetAtomicCommitFailHook([](const CString& target) { return target.Right(11) == "strange.csv"; });
    const int result = ReportIconsets({2}, 2, [](const CString&) { return true; });
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(plat::PathExists(path));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error on creating [" + path + "]");
    EXPECT_TRUE(ui.opened.empty());
}

TEST_F(EqpReports, UniformIconSetsCopyWholeFieldsAndMarkModified)
{
    auto& e = theFileEQP.entries;
    SetIcons(e[2], "TAN", "XYZWVUTS", "XYZWVUTS", "XYZWVUTS");
    ui.pickAnswers = {Folder() + "strange.csv"};
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(ReportIconsets({2}, 2, [](const CString&) { return true; }), 1);
    for (int s = 1; s < 4; ++s)
        EXPECT_EQ(std::memcmp(e[2].IconNames[s], "TAN\0\0\0\0\0", 8), 0) << s;
    EXPECT_EQ(theFileEQP.modified, 1);
    EXPECT_EQ(ui.boxes.back().text, "Copied default icon to rest of iconset for 1 units \n");
}

// With the e-file locked (LockEquip, the file not opened on its own) the two checks that can
// change items are reports only: no question, no change, and the message says why.
TEST_F(EqpReports, ALockedFileIsOnlyReportedOn)
{
    theSettings.OptionsHigh |= kOptHiLockEquip;
    theFileEQP.OpenedAsDocument = 0;
    ASSERT_FALSE(theFileEQP.CanEdit());
    theFileEQP.path = Folder() + "Halv/EQUIP.xeqp";
    auto& e = theFileEQP.entries;
    theFileEQP.modified = 0;

    e[2].CountryMask = 0x6;
    ui.boxes.clear();
    ui.boxAnswers = {IDYES, IDYES};
    EXPECT_FALSE(CheckMultiCountry());
    EXPECT_EQ(e[2].CountryMask, 0x6u);
    EXPECT_NE(dir.Read("logs/Halv_Multi_Country.txt").find("the e-file is locked (LockEquip): report only"),
              std::string::npos);

    SetIcons(e[2], "TAN", "XYZWVUTS", "XYZWVUTS", "XYZWVUTS");
    const SEqp before = e[2];
    ui.pickAnswers = {Folder() + "strange.csv"};
    EXPECT_EQ(ReportIconsets({2}, 2, [](const CString&) { return true; }), 0);
    EXPECT_EQ(std::memcmp(&e[2], &before, sizeof(SEqp)), 0);
    EXPECT_EQ(theFileEQP.modified, 0);
    EXPECT_NE(ui.boxes.back().text.Find("the e-file is locked (LockEquip): report only"), -1)
        << ui.boxes.back().text;
    for (const auto& box : ui.boxes) // no question asked
        EXPECT_EQ(box.text.Find("Do you want"), -1) << box.text;
}

TEST_F(EqpReports, FakeIconsTableAndNames)
{
    auto& e = theFileEQP.entries;
    SetIcons(e[1], "fake1", "TANK", "fake1", "");
    SetIcons(e[2], "tank", "TANK", "jeep", "!bad");
    auto translate = [](const CString& n) { return n == "FAKE1" ? CString("REAL1") : n; };
    const std::vector<CString> lines = EqpFakeIconLines(theFileEQP, {1, 2}, translate);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "* List of units using fake icons. 2 units in filter");
    EXPECT_EQ(lines[1], "    fake1 ,    TANK,   fake1,            * E:00001  Panzer [  TK Germany ]");
    EXPECT_EQ(lines[2], "->  REAL1 ,    TANK,   REAL1,        ..... true icons");
    EXPECT_TRUE(EqpFakeIconLines(theFileEQP, {2}, translate).empty());

    const std::set<CString> names = EqpIconTableNames(theFileEQP, {1, 2, 3});
    EXPECT_EQ(names, (std::set<CString>{"FAKE1", "ICO", "JEEP", "TANK"}));

    // Both logs are chosen in a save dialog (which asks before replacing a file). With nothing
    // to write, the file named is left alone, even one that only differs in case from the
    // name typed, and the message says why; a full log is written whole and shown.
    theFileEQP.path = Folder() + "Halv/EQUIP.xeqp";
    dir.Write("fake.log", "old");
    ui.pickAnswers = {Folder() + "Fake.log", Folder() + "icons.tbl"};
    EXPECT_EQ(ReportFakeIcons({3}), 0);
    EXPECT_FALSE(ui.filePicks.back().open);
    EXPECT_EQ(dir.Read("fake.log"), "old");
    EXPECT_EQ(ui.boxes.back().text, "No item of the 1 in the list uses a fake icon");
    EXPECT_EQ(WriteIconTable({1, 2}), 4);
    EXPECT_FALSE(ui.filePicks.back().open);
    EXPECT_EQ(dir.Read("icons.tbl"), "* List of icons compatible to import/export icons in " +
                                         Folder().str() + "Halv/EQUIP.xeqp\r\nFAKE1\r\nJEEP\r\nTANK\r\n");
    EXPECT_EQ(ui.opened.back(), Folder() + "icons.tbl");

    IconDescMap desc;
    SIconCSV rec;
    rec.texts[0] = "Panzer IV";
    rec.texts[3] = "Germany";
    desc["TANK"] = rec;
    const std::string text = EqpNamesVsIconsText(theFileEQP, {2, 3}, desc);
    EXPECT_EQ(text, "E-Code;E-Name;E-Country;AvailYear;Icon;IconDescription;IconNation; \n"
                    "0002;Fiat;Italy;1939;TANK;Panzer IV;Germany;\n0003;Truck;Germany;1939;ICO;;;\n");
}

// An item name typed with the reports' separator or a quote is one field: the columns after it
// (country, year) stay in place when the report is read back as CSV.
TEST_F(EqpReports, ANameHoldingTheSeparatorKeepsTheReportsColumns)
{
    for (const char* typed : {"Fiat; late", "\"Bull\" 4"}) {
        std::memset(theFileEQP.entries[2].Denomination, 0, sizeof theFileEQP.entries[2].Denomination);
        std::memcpy(theFileEQP.entries[2].Denomination, typed, std::strlen(typed));
        const struct {
            const char* report;
            std::string text;
            size_t nameAt, yearAt;
        } reports[] = {
            {"icon sets", EqpIconsetsText(theFileEQP, {2}, 0, TRUE, [](const CString&) { return true; }).text, 5, 8},
            {"names and icons", EqpNamesVsIconsText(theFileEQP, {2}, {}), 1, 3},
        };
        for (const auto& r : reports) {
            const size_t at = r.text.find("\n0002;");
            ASSERT_NE(at, std::string::npos) << r.report << "\n" << r.text;
            const std::string row = r.text.substr(at + 1, r.text.find('\n', at + 1) - at - 1);
            const std::vector<CString> fields = SplitCsvLine(row);
            ASSERT_GT(fields.size(), r.yearAt) << r.report << ": " << row;
            EXPECT_EQ(fields[r.nameAt], CString(typed)) << r.report << ": " << row;
            EXPECT_EQ(fields[r.yearAt], CString("1939")) << r.report << ": " << row;
        }
    }
}

TEST_F(EqpReports, MissingPediaListsAnItemOnce)
{
    dir.Write("UnitPedia/1.jpg", "x");
    dir.Write("UnitPedia/1.txt", "x");
    dir.Write("UnitPedia/2.txt", "x");
    int missing = 0;
    const std::string text = EqpMissingPediaText(theFileEQP, {1, 2, 3}, Folder() + "UnitPedia/", &missing);
    EXPECT_EQ(missing, 2);
    EXPECT_NE(Pos(text, "     2              Fiat\n"), std::string::npos) << text;
    EXPECT_NE(Pos(text, "     3        3     Truck\n"), std::string::npos);
    EXPECT_NE(Pos(text, "\n3/11 items checked .. 2 equip items missing some pedia file/s\n"),
              std::string::npos);
}

// The Pedia report's first line names the folder it looked in as a path of this system.
TEST_F(EqpReports, MissingPediaReportNamesItsFolderWithTheSeparator)
{
    theSettings.EFileFolder = Folder();
    theFileEQP.path = Folder() + "Halv/EQUIP.xeqp";
    EXPECT_EQ(ReportMissingPedia({1}), 1);
    const std::string text = dir.Read("logs/Halv_Pedia.txt");
    const std::string first = "Checking missing pedia files in folder: " + std::string(Folder().GetString()) +
                              "UnitPedia/";
    EXPECT_EQ(text.rfind(first, 0), 0u) << text;
    EXPECT_TRUE(text.size() > first.size() && (text[first.size()] == '\r' || text[first.size()] == '\n'))
        << text;
}

// SpecialEx carries attribute bits 32..63: the attributes up to bit 52 and the intercept range in
// 61..63 are data, only bits 53..60 are wrong.
// An expiry without a month lasts the whole year: the picker offers such an item through its
// expiry year, as the match list, the export and the view's filters do, and the date checks do not
// call it "Expires before Avail date" when it became available within that year.
TEST_F(EqpReports, AnExpiryWithoutAMonthLastsTheWholeYearEverywhere)
{
    SEqp& e = theFileEQP.entries[3];
    e.YearAvail = 40;
    e.MonthAvail = 5;
    e.YearExpired = 40;
    e.MonthExpired = 0;
    struct Case {
        const char* date;
        bool offered;
    };
    for (const Case c : {Case{"1940-04", false}, Case{"1940-05", true}, Case{"1940-12", true},
                         Case{"1941-01", false}}) {
        SEqpPickRequest r = EqpCodeRequest(nullptr, 3, 0, nullptr);
        r.classIndex = 0;
        r.countryIndex = 0;
        r.onlyPurchasable = TRUE;
        r.date = c.date;
        CEqpPickerList list(r);
        list.Start();
        list.Fill();
        bool found = false;
        for (const SEqpListLine& l : list.lines)
            found = found || l.code == 3;
        EXPECT_EQ(found, c.offered) << c.date;
        EXPECT_EQ(EqpExpiryForFilter(e).Compare(c.date) >= 0, c.offered || std::string(c.date) < "1940-05")
            << c.date;
    }
    int n = 0;
    EXPECT_EQ(Pos(EqpWrongDataText(theFileEQP, &n), "E:00003 Expires"), std::string::npos);
    int dates = 0;
    EXPECT_EQ(EqpWrongDatesText(theFileEQP, &dates), "11 items checked .. no errors found\n");
    e.YearExpired = 39; // the year before: wrong whatever the month
    EXPECT_NE(Pos(EqpWrongDatesText(theFileEQP, &dates), "Expires before Avail date (Avail:1940-05 < Expire:1939-00)"),
              std::string::npos);
}

TEST_F(EqpReports, WrongDataReportsOnlyUnusedSpecialExBits)
{
    auto& e = theFileEQP.entries;
    e[1].SetInterceptRange(2);
    e[2].SetSpecial(kSpKamikaze, TRUE);
    e[3].SetSpecial(kSpSfs, TRUE);
    e[4].SetSpecial(kSpSupply, TRUE);
    e[5].SetSpecial(46, TRUE); // "NoAttach"
    int n = 0;
    std::string text = EqpWrongDataText(theFileEQP, &n);
    EXPECT_EQ(Pos(text, "EspecialEx"), std::string::npos) << text;
    EXPECT_EQ(n, 0);
    e[6].SetSpecial(55, TRUE);
    text = EqpWrongDataText(theFileEQP, &n);
    EXPECT_NE(Pos(text, "#00006 - E:00006 has wrong EspecialEx data = 8388608 (unused bits 0x00800000)\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(n, 1);
}

TEST_F(EqpReports, MultiCountryAnsweredNoChangesNothing)
{
    theFileEQP.path = Folder() + "Halv/EQUIP.xeqp";
    theFileEQP.entries[2].CountryMask = 0x6;
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(CheckMultiCountry());
    EXPECT_EQ(theFileEQP.entries[2].CountryMask, 0x6u);
    EXPECT_EQ(dir.Read("logs/Halv_Multi_Country.txt"),
              "E:00002  Fiat -  TK  Italy  A:1939-09 > 1945-05  *  is defined for:\tGermany\tItaly\r\n");
    ui.boxAnswers = {IDYES};
    EXPECT_TRUE(CheckMultiCountry());
    EXPECT_EQ(theFileEQP.entries[2].CountryMask, 0u);
    EXPECT_NE(
        dir.Read("logs/Halv_Multi_Country.txt").find("1/11 items had multi-country items, all removed now"),
        std::string::npos);
}
