// The unit exchange files (.xud and the units CSV table) and appending their records.
#include "units/UnitExchange.h"
#include "data/CGame.h"
#include "tests/units/UnitsFixture.h"
#include "units/CUnitImportData.h"

#include <cstring>

namespace {

// Exercises writing and reading unit records as .xud files and as a CSV table, then appending them
// to the game. SetUp gives the players and the infantry equipment known values; each test then
// builds units in theGame or records by hand. CUnitImportData carries the import path: ReadFile
// fills its records, FillList turns the usable ones into lines, and Append copies chosen ones into
// theGame as new units. Message boxes collect in ui.boxes and take their answers from
// ui.boxAnswers, so a test that counts boxes clears them first.
class UnitExchangeTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        theGame.player[0].country = 3;
        theGame.player[1].country = 4;
        theGame.player[1].side = 1;
        // High enough that the few units added here never reach the limit;
        // PlayerLimitIsAskedOncePerImport lowers it to 1 to bring up the question.
        theGame.unitsPerPlayer = 100;
        // The CSV table has no ammo or movement column, so the round trip test can expect 6 and 3
        // in the imported units only because they are taken from this entry.
        theFileEQP.entries[kInfantry].Ammo = 6;
        theFileEQP.entries[kInfantry].Fuel = 0;
        theFileEQP.entries[kInfantry].MovRange = 3;
    }
};

TEST_F(UnitExchangeTest, XudExportThenImportGivesTheSameRecords)
{
    CUnit& a = AddUnit(1, kInfantry);
    a.experience = 250;
    a.bars = 2;
    a.strength = 9;
    theGame.SetUnitName("Panzer Lehr", 1);
    CUnit& b = AddUnit(2, kFighter, kDeployDeployed, 1);
    b.fuel = 40;
    const CString path = dir / "out.xud";
    // The numbers are given out of order on purpose: the file must keep the order of the list, so
    // record 0 is unit 2 and record 1 is unit 1.
    ASSERT_TRUE(WriteXudFile(path, XudHeaderText("/x/Overlord.xscn", "Normandy"), theGame, {2, 1}));

    CString header;
    std::vector<SUnitXud> records;
    ASSERT_EQ(ReadXudFile(path, header, records), EXudRead::Read);
    // The title is the file name without folder and extension, followed by the second argument in
    // brackets.
    EXPECT_EQ(std::string(header.GetString()), "Overlord (Normandy)");
    ASSERT_EQ(records.size(), 2u);
    SUnitXud expected(2);
    // Comparing the whole record against one built straight from the unit also catches a change in
    // a field that has no check of its own.
    EXPECT_EQ(0, std::memcmp(records[0].Bytes(), expected.Bytes(), kUnitXudSize));
    expected = SUnitXud(1);
    EXPECT_EQ(0, std::memcmp(records[1].Bytes(), expected.Bytes(), kUnitXudSize));
    EXPECT_EQ(std::string(records[1].GetName().GetString()), "Panzer Lehr");
}

// The record count is the file's word only: a file that declares more than it holds gives the
// records it holds and says it is cut; one too short for its header is not a unit file; no
// cleared record is ever listed.
TEST_F(UnitExchangeTest, XudCountIsCheckedAgainstTheBytesHeld)
{
    AddUnit(1, kInfantry);
    AddUnit(2, kFighter);
    AddUnit(3, kCarrier);
    const CString path = dir / "short.xud";
    // Sixty characters are more than the header field takes. The length read back is
    // kXudHeaderSize, so the excess is dropped and does not run into the count that follows.
    ASSERT_TRUE(WriteXudFile(path, CString(std::string(60, 'H').c_str()), theGame, {1, 2, 3}));
    std::string bytes = tktest::ReadFileBytes(path);
    // The count is two bytes at offset 50, low byte first: writing 5 here turns three into five,
    // and 0xFF in both bytes below gives 65535.
    bytes[50] = 5; // declares five records but holds three
    dir.Write("short.xud", bytes);
    // 52 bytes are the header and the count without any record, the shortest content still taken
    // as a unit file; the 51 bytes of tiny.xud are one too few.
    std::string headerOnly = bytes.substr(0, 52);
    headerOnly[50] = headerOnly[51] = '\xFF'; // 65535 records, none held
    dir.Write("empty.xud", headerOnly);
    dir.Write("zero.xud", "");
    dir.Write("tiny.xud", std::string(51, 'x'));

    CString header;
    std::vector<SUnitXud> records;
    size_t declared = 0;
    ASSERT_EQ(ReadXudFile(path, header, records, &declared), EXudRead::Read);
    EXPECT_EQ(header.GetLength(), kXudHeaderSize);
    EXPECT_EQ(declared, 5u);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].GetCode(kEqpKindEquipment), kCarrier);
    // A file that does not exist has its own result, apart from one that exists but cannot be a
    // unit file.
    EXPECT_EQ(ReadXudFile(dir / "missing.xud", header, records), EXudRead::NotFound);

    struct Case {
        const char* name;
        BOOL read;
        size_t listed;
        const char* message; // the box shown, after the path
    };
    const Case cases[] = {
        {"short.xud", TRUE, 3, "is cut short: it holds 3 of the 5 units its header declares"},
        {"empty.xud", TRUE, 0, "is cut short: it holds 0 of the 65535 units its header declares"},
        {"zero.xud", FALSE, 0, "is not a unit file"},
        {"tiny.xud", FALSE, 0, "is not a unit file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        CUnitImportData data(theGame);
        EXPECT_EQ(data.ReadFile(dir / c.name), c.read);
        EXPECT_EQ(data.lines.size(), c.listed);
        // One box is expected in every case, also where ReadFile returns TRUE: a cut file is
        // imported as far as it goes, and the user is told.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(std::string(ui.boxes[0].text.GetString()),
                  "[" + std::string((dir / c.name).GetString()) + "]\n" + c.message);
    }

    // Records of a file that hold no unit (all zero, or as cleared) are not offered.
    CUnitImportData data(theGame);
    // Record 0 is zeroed, record 1 stays as constructed and record 2 holds a real unit. Only one
    // line results, and its record field is 2, so a line's position must not be used as a record
    // index.
    data.records.resize(3);
    std::memset(data.records[0].Bytes(), 0, kUnitXudSize);
    data.records[2] = SUnitXud(1);
    data.FillList();
    ASSERT_EQ(data.lines.size(), 1u);
    EXPECT_EQ(data.lines[0].record, 2);
}

// A player at its limit is asked once per import, whatever the number of records; the closing
// box counts the units really added.
TEST_F(UnitExchangeTest, PlayerLimitIsAskedOncePerImport)
{
    theGame.unitsPerPlayer = 1;
    AddUnit(1, kInfantry);
    // The count is set by hand so that player 0 stands exactly at the limit before the import
    // starts.
    theGame.player[0].unitCount = 1;
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        ui.boxes.clear();
        ui.boxAnswers = {answer};
        CUnitImportData data(theGame);
        data.records.assign(4, SUnitXud(1));
        data.FillList();
        ASSERT_EQ(data.lines.size(), 4u);
        // The game is not reset between the two answers, so the result is measured against the
        // count at the start of each pass.
        const int before = theGame.unitCount;
        const int added = data.Append({0, 1, 2, 3});
        EXPECT_EQ(added, answer == IDYES ? 4 : 0);
        EXPECT_EQ(theGame.unitCount, before + added);
        int questions = 0;
        // The closing box lands in the same list, so the questions are picked out by their text
        // instead of by the number of boxes.
        for (const auto& box : ui.boxes)
            questions += CString(box.text).Find("Do you really want to add more units") >= 0;
        EXPECT_EQ(questions, 1);
        if (answer == IDYES)
            EXPECT_EQ(std::string(ui.boxes.back().text.GetString()), " 4 units added\n  Total imported 4  ");
    }
}

TEST_F(UnitExchangeTest, CsvLinesReadAlikeWithEitherSeparator)
{
    // The fields after the line are the values expected from it. Columns that are absent fall back
    // to a default, as in the blank name row, where everything behind the strength is missing and
    // the experience, bars, entrenchment and transport come out as 0.
    struct Case {
        const char* line;
        int code, player, country, strength, base, exp, bars, entrench, transport;
        const char* name;
    } cases[] = {
        {"120;1;5;;10;10;0;0;0;0", 120, 1, 5, 10, 10, 0, 0, 0, 0, ""},
        {"120,1,5,,10,10,0,0,0,0", 120, 1, 5, 10, 10, 0, 0, 0, 0, ""},
        {"120,1,5,Panther,7,10,150,1,2,33", 120, 1, 5, 7, 10, 150, 1, 2, 33, "Panther"},
        {"120;1;5;Panther;7;10;150;1;2;33", 120, 1, 5, 7, 10, 150, 1, 2, 33, "Panther"},
        {"120;1;5;\"Smith, \"\"Red\"\"; Co\";7;10;150;1;2;33;99", 120, 1, 5, 7, 10, 150, 1, 2, 33,
         "Smith, \"Red\"; Co"},
        {"120;1;5; blank;7", 120, 1, 5, 7, 10, 0, 0, 0, 0, ""}, // a name starting with a blank is not taken
        // Numbers past a field are held to it, never wrapped round (258 would be player 2).
        {"70000;258", 65535, 255, 0, 10, 10, 0, 0, 0, 0, ""},
        {"120;1;5;;300;-4;70000;256;99999999999;65536", 120, 1, 5, 255, 0, 65535, 255, 255, 65535, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SUnitXud rec;
        CUnit cleared;
        cleared.Clear();
        ParseUnitsCsvLine(c.line, rec);
        CUnit u;
        rec.GetUnit(u);
        EXPECT_EQ(u.eqpCode, c.code);
        EXPECT_EQ(u.player, c.player);
        EXPECT_EQ(u.country, c.country);
        if (std::strchr(c.line, ';') || std::strchr(c.line, ',')) {
            // Strength is the fifth column, so it is compared only when the line has at least four
            // separators of either kind. The line "70000;258" has one, and its strength is left
            // unchecked.
            const bool hasStrength = std::count(c.line, c.line + std::strlen(c.line), ';') +
                                         std::count(c.line, c.line + std::strlen(c.line), ',') >=
                                     4;
            if (hasStrength)
                EXPECT_EQ(u.strength, c.strength);
        }
        EXPECT_EQ(u.experience, c.exp);
        EXPECT_EQ(u.bars, c.bars);
        EXPECT_EQ(u.entrench, c.entrench);
        EXPECT_EQ(u.transportCode, c.transport);
        EXPECT_EQ(std::string(rec.GetName().GetString()), c.name);
    }
}

TEST_F(UnitExchangeTest, CsvExportThenImportKeepsNamesWithSeparators)
{
    const char* names[] = {"Smith, John", "A;B", "The \"Red\" Guard", "Plain"};
    // Each unit gets different numbers, strength 5 to 8, experience 0 to 300 and transport 0 to 3,
    // so a mixed up row or column shows.
    for (int i = 0; i < 4; ++i) {
        CUnit& u = AddUnit(i + 1, kInfantry);
        u.strength = uint8_t(5 + i);
        u.baseStrength = 10;
        u.experience = uint16_t(100 * i);
        u.transportCode = uint16_t(i);
        theGame.SetUnitName(names[i], i + 1);
    }
    AddUnit(5, kFighter); // no own name: an empty field
    const CString path = dir / "units.csv";
    ASSERT_TRUE(WriteUnitsCsv(path, theGame, {1, 2, 3, 4, 5}));
    const std::string text = tktest::ReadFileBytes(path);
    // The heading is compared letter by letter, spelling and line end included, because it is part
    // of the written format.
    EXPECT_EQ(
        text.substr(0, text.find('\n') + 1),
        "UnitCode;Player;Country;UnitName;CurrStrength;BaseStrenght;ExpLevel;ExpBars;Entrench;Transport\r\n");
    // The name is quoted for its comma although the table is written with semicolons: the reader
    // takes either character as a separator and would otherwise split the name.
    EXPECT_NE(text.find("1;0;0;\"Smith, John\";5;10;0;0;0;0\r\n"), std::string::npos);
    EXPECT_NE(text.find("2;0;0;;0;0;0;0;0;0\r\n"), std::string::npos);

    CUnitImportData data(theGame);
    // Must be set before ReadFile, which chooses between the table and the .xud format by it.
    data.csvMode = TRUE;
    ASSERT_TRUE(data.ReadFile(path));
    ASSERT_EQ(data.records.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        CUnit u;
        data.records[size_t(i)].GetUnit(u);
        EXPECT_EQ(std::string(data.records[size_t(i)].GetName().GetString()), names[i]);
        EXPECT_EQ(u.strength, 5 + i);
        EXPECT_EQ(u.experience, 100 * i);
        EXPECT_EQ(u.transportCode, i);
        EXPECT_EQ(u.ammo, 6); // movement, fuel and ammo from the item
        EXPECT_EQ(u.movesLeft, 3);
    }
    // The empty name field of unit 5 comes back as no name at all.
    EXPECT_FALSE(data.records[4].HasName());
}

TEST_F(UnitExchangeTest, CsvReadingSkipsCommentsAndKeepsTheLastCharacter)
{
    // The heading is skipped wherever it appears, here twice, as are comments and empty lines. The
    // last line has no line end, so a reader that drops a final character would give transport 1
    // instead of 12.
    dir.Write("t.csv", "UnitCode;Player\n# comment\nUnitCode;again\n\n1;0;0;Last;5;10;0;0;0;12");
    CUnitImportData data(theGame);
    data.csvMode = TRUE;
    ASSERT_TRUE(data.ReadFile(dir / "t.csv"));
    ASSERT_EQ(data.records.size(), 1u);
    CUnit u;
    data.records[0].GetUnit(u);
    EXPECT_EQ(u.transportCode, 12);

    dir.Write("empty.csv", "UnitCode\n# nothing\n");
    // The same data object is used again on purpose: a read that finds nothing must leave the
    // record from t.csv in place.
    EXPECT_FALSE(data.ReadFile(dir / "empty.csv"));
    EXPECT_EQ(data.records.size(), 1u); // the previous records stay
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(std::string(ui.boxes.back().text.GetString()), "No valid data or no units on file");
    EXPECT_FALSE(data.ReadFile(dir / "none.csv"));
    EXPECT_EQ(data.records.size(), 1u);
}

TEST_F(UnitExchangeTest, AppendAppliesTheResetOptions)
{
    CUnit src;
    src.Clear();
    src.eqpCode = kInfantry;
    // Differs from the equipment code so that the check below can show that the new unit takes its
    // appearance from its equipment under both sets of options.
    src.appearanceCode = kFighter;
    src.player = 1;
    src.x = 4;
    src.y = 5;
    src.deploy = kDeployDeployed;
    src.reinfTurn = 3;
    src.disbandTurn = 7;
    src.carrierCode = kCarrier;
    src.aiFlags = kUnitAI_Fearless | kUnitAI_NoReassign;
    // The row is in the high 16 bits and the column in the low ones, so this names row 5, column
    // 4, the unit's own hex.
    src.aiObjective = 0x00050004;
    src.flagsA = kUnitA_Moved | kUnitA_FreeCore;
    src.flagsB = kUnitB_InHangar;
    src.leader = 3;
    src.hangar[0] = 9;
    src.hangarCount = 1;
    src.carrierLink = 12;
    SUnitXud rec;
    src.GetImage(rec.unit);

    // The first case runs with the default options, which clear position, deployment, turns, AI
    // flags and status but keep the carrier code. The second switches on only the option that
    // drops the carrier code, and everything else must come through unchanged.
    struct Case {
        SImportResets resets;
        int x, deploy, reinf, disband, carrier;
        bool aiCleared, statusReset;
    } cases[] = {
        {SImportResets{}, 0, kDeployHQ, 0, 0, kCarrier, true, true},
        {SImportResets{FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE}, 4, kDeployDeployed, 3, 7, 0, false,
         false},
    };
    for (const Case& c : cases) {
        CUnitImportData data(theGame);
        data.resets = c.resets;
        // AppendRecord marks the record it is given with '>', so each case works on a fresh copy.
        SUnitXud copy = rec;
        const int n = data.AppendRecord(copy);
        ASSERT_GT(n, 0);
        const CUnit& u = theGame.units[n];
        EXPECT_EQ(u.unitNumber, n);
        EXPECT_EQ(u.x, c.x);
        EXPECT_EQ(u.deploy, c.deploy);
        EXPECT_EQ(u.reinfTurn, c.reinf);
        EXPECT_EQ(u.disbandTurn, c.disband);
        EXPECT_EQ(u.carrierCode, c.carrier);
        EXPECT_EQ(u.appearanceCode, kInfantry);
        // The source record never sets a side; the 1 is that of player 1 from SetUp.
        EXPECT_EQ(u.side, 1);
        EXPECT_EQ(u.ammo, 12);
        EXPECT_EQ((u.aiFlags & kUnitAI_Fearless) == 0, c.aiCleared);
        EXPECT_EQ((u.flagsA & kUnitA_Moved) == 0, c.statusReset);
        EXPECT_EQ((u.flagsB & kUnitB_InHangar) == 0, c.statusReset);
        // The source had only the hangar bit in this word, so the valid bit is set by the append
        // itself.
        EXPECT_TRUE(u.flagsB & kUnitB_Valid);
        // Links into the source scenario never come along.
        EXPECT_EQ(u.leader, 0);
        EXPECT_EQ(u.hangar[0], 0);
        EXPECT_EQ(u.hangarCount, 0);
        EXPECT_EQ(u.carrierLink, 0);
        EXPECT_EQ(copy.marker, '>');
    }
}

// The followed unit is named by its number in the source scenario: it is kept only when that unit
// comes along in the same import, under its new number here.
TEST_F(UnitExchangeTest, AFollowLinkIsKeptOnlyToAUnitImportedAlong)
{
    // Two units are already present, so the three imported records become units 3, 4 and 5.
    AddUnit(1, kInfantry);
    AddUnit(2, kInfantry);
    CUnitImportData data(theGame);
    const struct {
        int number, follows;
    } source[] = {{5, 6}, {6, 2}, {8, 5}};
    data.records.resize(3);
    for (int i = 0; i < 3; ++i) {
        CUnit u;
        u.Clear();
        u.eqpCode = kInfantry;
        u.unitNumber = uint16_t(source[i].number);
        u.aiFollowUnit = uint16_t(source[i].follows);
        u.GetImage(data.records[size_t(i)].unit);
    }
    data.FillList();
    ASSERT_EQ(data.Append({0, 1, 2}), 3);
    // Unit 3 is appended before the unit it follows has a number here, so the links can be settled
    // only once all chosen records are in.
    EXPECT_EQ(Unit(3).aiFollowUnit, 4) << "source 5 follows source 6, now unit 4";
    EXPECT_EQ(Unit(4).aiFollowUnit, 0) << "source 2 did not come along";
    EXPECT_EQ(Unit(5).aiFollowUnit, 3) << "source 8 follows source 5, now unit 3";

    // One record alone: nothing it could follow came with it.
    SUnitXud alone = data.records[1];
    const int n = data.AppendRecord(alone);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(Unit(6).aiFollowUnit, 0);
}

TEST_F(UnitExchangeTest, RecordOfAFifthPlayerIsRefusedAndOthersStillAppend)
{
    CUnitImportData data(theGame);
    data.records.resize(3);
    for (int i = 0; i < 3; ++i) {
        CUnit u;
        u.Clear();
        u.eqpCode = kInfantry;
        u.player = uint8_t(i == 1 ? 7 : 0);
        u.GetImage(data.records[size_t(i)].unit);
    }
    data.FillList();
    // A record with an unusable player is still listed; it is turned away only when it is
    // appended.
    ASSERT_EQ(data.lines.size(), 3u);
    const int before = theGame.unitCount;
    // The refused record stands between two good ones, which shows that the loop goes on after it.
    EXPECT_EQ(data.Append({0, 1, 2}), 2);
    EXPECT_EQ(theGame.unitCount, before + 2);
    EXPECT_EQ(data.refused, 1);
    // Only appended records get the '>' mark, so the refused one remains recognisable in the list.
    EXPECT_EQ(data.records[1].marker, ' ');
    EXPECT_EQ(data.lines[0].text[0], '>');
    ASSERT_GE(ui.boxes.size(), 2u);
    EXPECT_EQ(std::string(ui.boxes.back().text.GetString()), " 2 units added\n  Total imported 2  ");
}

} // namespace
