// The export of chosen items to a new equipment file: the source lists of both kinds, the code
// rules, the exact files written, the log read back and the units moved to the new codes.
#include "EqpDialogsFixture.h"

#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "equipment/EqpEntryZero.h"
#include "equipment/EqpExport.h"
#include "platform/base/ByteIO.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class EqpExportTest : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        theFileEQP.path = Folder() + "equip.xeqp";
        theGame.Reset();
        theGame.units = theUnitArray;
    }
    void TearDown() override
    {
        theGame.Reset();
        EqpDialogsTest::TearDown();
    }
    static CUnit& AddUnit(int n, int eqp, int carrier = 0, int appearance = 0, int transport = 0)
    {
        CUnit& u = theGame.units[n];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(n);
        u.eqpCode = static_cast<uint16_t>(eqp);
        u.carrierCode = static_cast<uint16_t>(carrier);
        u.appearanceCode = static_cast<uint16_t>(appearance);
        u.transportCode = static_cast<uint16_t>(transport);
        if (n > theGame.unitCount)
            theGame.unitCount = static_cast<uint16_t>(n);
        return u;
    }
    static std::vector<int> Codes(const std::vector<SEqpLine>& lines)
    {
        std::vector<int> out;
        for (const auto& l : lines)
            out.push_back(l.code);
        return out;
    }
    bool Exists(const char* name) const { return std::filesystem::exists((dir / name).str()); }
    void Remove(const char* name) const { std::filesystem::remove((dir / name).str()); }
    std::string Text(const char* name) const
    {
        std::string s = dir.Read(name), out;
        for (char c : s)
            if (c != '\r')
                out += c;
        return out;
    }
};

TEST_F(EqpExportTest, ThreeItemsInListOrderWithCodesInOrder)
{
    theFileEQP.entries[5].ECode = 5;
    CEqpExport x(theFileEQP, &theGame, CEqpExport::kAllItems);
    x.Start("16.12.2026", 0, 0);
    EXPECT_EQ(x.path, Folder() + "equip_sel.xeqp");
    EXPECT_EQ(x.logPath, Folder() + "equip_sel.LOG");
    EXPECT_EQ(x.description, "Based on Zero [16.12.2026]");
    // Entry 0 is never offered.
    EXPECT_EQ(Sorted(Codes(x.source)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(x.SourceCountText(), "10 / 11 total");

    ASSERT_TRUE(x.Add(5));
    ASSERT_TRUE(x.Add(2));
    ASSERT_TRUE(x.Add(9));
    EXPECT_FALSE(x.Add(2));
    EXPECT_EQ(ui.boxes.back().text, x.exportList[1].text + "\nhave been previously added to the list");
    EXPECT_EQ(x.ExportCountText(), " 3 items to export");

    ASSERT_EQ(x.Write(), 1);
    std::string bytes = dir.Read("equip_sel.xeqp");
    ASSERT_EQ(bytes.size(), 4u + 4 * kEqpEntrySize);
    CByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "x");
    EXPECT_EQ(in.U16(), 6);
    EXPECT_EQ(in.U16(), 4);
    // Entry 0 unchanged, then the items in list order numbered 1..3.
    CByteWriter zero;
    WriteEqpRecord(&zero, theFileEQP.entries[0]);
    EXPECT_EQ(bytes.substr(4, kEqpEntrySize), std::string(zero.Data().begin(), zero.Data().end()));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(static_cast<uint8_t>(bytes[4 + k * kEqpEntrySize]), k);
    EXPECT_EQ(Text("equip_sel.TXT"), "Based on Zero [16.12.2026]\nShip\nFiat\nFuture\n");
    EXPECT_EQ(Text("equip_sel.LOG"), "Data exported report.\nBase EQP: " + Folder().str() +
                                         "equip.xeqp\nCreated EQP: " + Folder().str() +
                                         "equip_sel.xeqp\nItems: 4\n#Old, #New  Equip\n"
                                         "   0,    0  Based on Zero [16.12.2026]\n"
                                         "   5,    1  Ship\n   2,    2  Fiat\n   9,    3  Future\n");
    EXPECT_EQ(ui.boxes.back().text, "Created files: \n           " + Folder().str() +
                                        "equip_sel.xeqp \n           " + Folder().str() +
                                        "equip_sel.TXT \n           1+3 items exported \nReport:    " +
                                        Folder().str() + "equip_sel.LOG\n ");
    // The current file is not touched.
    EXPECT_EQ(theFileEQP.entries[5].ECode, 5);
    EXPECT_FALSE(theFileEQP.modified);

    // "Load..." of that log rebuilds the list in its order; header lines add nothing.
    CEqpExport again(theFileEQP, &theGame, CEqpExport::kAllItems);
    again.Start("16.12.2026", 0, 0);
    ASSERT_TRUE(again.LoadList(x.logPath));
    EXPECT_EQ(Codes(again.exportList), (std::vector<int>{5, 2, 9}));

    // The written file loads back with the expected entries.
    EFile back(0);
    ASSERT_TRUE(back.Load(x.path, 0));
    ASSERT_EQ(back.count, 4);
    EXPECT_STREQ(back.entries[0].Denomination, "Based on Zero [16.12.2026]");
    EXPECT_STREQ(back.entries[1].Denomination, "Ship");
    EXPECT_EQ(back.entries[3].ECode, 3);
}

TEST_F(EqpExportTest, CodeRulesAndDuplicateCodes)
{
    struct Case {
        int rule, first;
        std::vector<int> items;
        bool refused;
        std::vector<int> codes;
    };
    theFileEQP.entries[4].ECode = 2; // the same e-code field as item 2
    const Case cases[] = {
        {CEqpExport::kKeepCodes, 0, {1, 3}, false, {1, 3}},
        {CEqpExport::kKeepCodes, 0, {2, 4}, true, {}},
        {CEqpExport::kKeepCodes, 0, {10}, false, {10}},
        {CEqpExport::kCodesInOrder, 0, {2, 4}, false, {1, 2}},
        {CEqpExport::kCodesFrom, 100, {3, 1}, false, {100, 101}},
        {CEqpExport::kCodesFrom, 0, {3, 1}, true, {}}, // the first would share entry 0's code
        {CEqpExport::kCodesFrom, 65535, {3, 1}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule * 1000 + c.first);
        // Each case writes a new set: the files of the case before are gone.
        for (const char* f : {"equip_sel.xeqp", "equip_sel.xeqa", "equip_sel.TXT", "equip_sel.txt", "equip_sel.LOG", "equip_sel.log"})
            Remove(f);
        CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
        x.Start("d", 0, 0);
        x.codeRule = c.rule;
        x.firstCode = c.first;
        x.writeLog = FALSE;
        for (int i : c.items)
            x.Add(i);
        size_t shown = ui.boxes.size();
        int result = x.Write();
        EXPECT_EQ(result, c.refused ? 0 : 1);
        EXPECT_EQ(Exists("equip_sel.xeqp"), !c.refused);
        if (c.refused) {
            ASSERT_EQ(ui.boxes.size(), shown + 1);
            continue;
        }
        EXPECT_GE(ui.boxes.back().text.Find("Report:    none"), 0);
        EFile back(0);
        ASSERT_TRUE(back.Load(x.path, 0));
        for (size_t k = 0; k < c.codes.size(); ++k)
            EXPECT_EQ(back.entries[k + 1].ECode, c.codes[k]);
    }
}

TEST_F(EqpExportTest, NamesFileThatCannotBeCreatedLeavesNoNewFile)
{
    dir.Write("equip_sel.xeqp", "old");
    std::filesystem::create_directory(
        (dir / "equip_sel.TXT").str()); // a folder where the names file should go
    CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
    x.Start("d", 0, 0);
    x.Add(1);
    ui.boxAnswers = {IDYES, IDYES}; // replace the old set
    EXPECT_EQ(x.Write(), 0);
    EXPECT_EQ(ui.boxes.back().text, "Error on creating [" + Folder().str() + "equip_sel.TXT]");
    EXPECT_EQ(dir.Read("equip_sel.xeqp"), "old");
    EXPECT_FALSE(Exists("equip_sel.LOG"));
}

TEST_F(EqpExportTest, UnitsKindOffersEveryUsedItemOnceAndRemapsUnits)
{
    theGame.loaded = 1;
    theGame.saveType = kSaveScenario;
    theGame.path = Folder() + "SCENARIO/Kursk.xscn";
    AddUnit(1, 1, 5, 0, 3); // carrier 5, transport 3
    AddUnit(2, 2, 0, 9, 0); // appearance 9
    AddUnit(3, 1, 0, 1, 0); // same item again; appearance = equipment is not offered twice
    AddUnit(4, 40);         // past the entries: read as 0, which is the file's description
    AddUnit(5, 6);          // not exported below: keeps its code
    AddUnit(6, 0, 0, 0, 0); // no equipment at all
    CEqpExport x(theFileEQP, &theGame, CEqpExport::kUsedByUnits);
    x.Start("16.12.2026", 0, 0);
    EXPECT_EQ(x.path, Folder() + "EQUIP_Kursk.xeqp");
    EXPECT_EQ(x.description, "Created from Kursk.xscn [16.12.2026]");
    // Entry 0 is never offered, whatever the units hold.
    EXPECT_EQ(Sorted(Codes(x.source)), (std::vector<int>{1, 2, 3, 5, 6, 9}));
    EXPECT_EQ(x.SourceCountText(), "6 / 6 total");
    EXPECT_FALSE(x.Add(0));

    x.playerFilter = 2; // no unit of player 2
    x.FillSource();
    EXPECT_TRUE(x.source.empty());
    x.playerFilter = 0;

    x.changeUnits = TRUE;
    for (int code : {9, 1, 5})
        x.Add(code);
    // Units on items not exported are listed first; Yes takes those items away from them.
    ui.boxAnswers = {IDYES};
    const size_t asked = ui.boxes.size();
    ASSERT_EQ(x.Write(), 1);
    ASSERT_GT(ui.boxes.size(), asked);
    EXPECT_EQ(ui.boxes[asked].text,
              FormatStr("Units use items that are not exported:\n   2  %s: 1 unit\n   3  %s: 1 unit\n"
                        "   6  %s: 1 unit\n\n"
                        "Yes: set these codes to 0 (no item)\nNo: export without changing the units",
                        theFileEQP.entries[2].Denomination, theFileEQP.entries[3].Denomination,
                        theFileEQP.entries[6].Denomination));
    EXPECT_EQ(theGame.units[1].eqpCode, 2);
    EXPECT_EQ(theGame.units[1].carrierCode, 3);
    EXPECT_EQ(theGame.units[1].transportCode, 0); // 3 was not exported
    EXPECT_EQ(theGame.units[2].eqpCode, 0);       // 2 was not exported
    EXPECT_EQ(theGame.units[2].appearanceCode, 1);
    EXPECT_EQ(theGame.units[4].eqpCode, 40); // names no item of either file: left alone
    EXPECT_EQ(theGame.units[5].eqpCode, 0);
    EXPECT_TRUE(theGame.modified);
    EXPECT_EQ(ui.boxes[ui.boxes.size() - 2].text,
              "Units on scenario loaded have been changed\nCheck changes before saving !\n");
    EXPECT_EQ(ui.boxes.back().text,
              "You can adjust other campaigns or scenarios using LOG file created " + x.logPath.str());
}

// An item whose own e-code field differs from its slot (copied in from another file): units
// hold the slot, so the log names the slot ("Load..." reads it back as one) and the units on that
// slot are the ones remapped, not the units on the slot the field happens to name.
TEST_F(EqpExportTest, LogAndUnitRemapGoBySlotNotByTheEcodeField)
{
    theGame.loaded = 1;
    theGame.saveType = kSaveScenario;
    theGame.path = Folder() + "SCENARIO/Kursk.xscn";
    theFileEQP.entries[5].ECode = 9;
    theFileEQP.entries[9].ECode = 5;
    AddUnit(1, 5);
    AddUnit(2, 9);
    CEqpExport x(theFileEQP, &theGame, CEqpExport::kUsedByUnits);
    x.Start("16.12.2026", 0, 0);
    x.changeUnits = TRUE;
    ASSERT_TRUE(x.Add(5));
    ui.boxAnswers = {IDYES}; // the unit of item 9 (not exported) gets no item
    ASSERT_EQ(x.Write(), 1);
    EXPECT_EQ(theGame.units[1].eqpCode, 1); // item 5 is entry 1 of the new file
    EXPECT_EQ(theGame.units[2].eqpCode, 0); // item 9 was not exported
    EXPECT_NE(Text("EQUIP_Kursk.LOG").find("   5,    1  " + std::string(theFileEQP.entries[5].Denomination)),
              std::string::npos)
        << Text("EQUIP_Kursk.LOG");
    CEqpExport again(theFileEQP, &theGame, CEqpExport::kAllItems);
    again.Start("16.12.2026", 0, 0);
    ASSERT_TRUE(again.LoadList(x.logPath));
    EXPECT_EQ(Codes(again.exportList), (std::vector<int>{5}));
}

TEST_F(EqpExportTest, FiltersOfTheSourceList)
{
    struct Case {
        const char* what;
        int cls, country, movement;
        const char* from;
        const char* to;
        const char* search;
        std::vector<int> codes;
    };
    theFileEQP.entries[2].MovMethod = 3;
    const Case cases[] = {
        {"class", 7, 0, 0, "", "", "", {3}},         {"country", 0, 3, 0, "", "", "", {2}},
        {"movement", 0, 0, 4, "", "", "", {2}},      {"valid from", 0, 0, 0, "1950-01", "", "", {9}},
        {"end by", 0, 0, 0, "", "1938-12", "", {6}}, {"name", 0, 0, 0, "", "", "ank", {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
        x.Start("d", c.cls, c.country);
        x.movementFilter = c.movement;
        x.validFrom = c.from;
        x.endTo = c.to;
        x.search = c.search;
        x.FillSource();
        EXPECT_EQ(Sorted(Codes(x.source)), c.codes);
    }
}

// The code log is named after the file it records: it follows a path chosen with "..." or typed
// into the box, and a log name the user typed stays.
TEST_F(EqpExportTest, TheCodeLogFollowsTheChosenPath)
{
    CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
    x.Start("d", 0, 0);
    EXPECT_FALSE(x.SetPathFrom(theFileEQP.path));
    EXPECT_TRUE(x.SetPathFrom(Folder() + "other.eqp"));
    EXPECT_EQ(x.path, Folder() + "other.xeqp");
    EXPECT_EQ(x.logPath, Folder() + "other.LOG");

    ASSERT_TRUE(x.Add(2));
    x.path = Folder() + "typed.xeqp"; // the box is free text
    ASSERT_EQ(x.Write(), 1);
    EXPECT_EQ(x.logPath, Folder() + "typed.LOG");
    EXPECT_TRUE(Exists("typed.LOG"));

    x.logPath = Folder() + "mine.log";
    EXPECT_TRUE(x.SetPathFrom(Folder() + "third.xeqp"));
    EXPECT_EQ(x.logPath, Folder() + "mine.log");
}

// A second export under a new name in the folder of the first must not replace the first
// export's code log (its only record of the code changes) without asking: No writes nothing.
TEST_F(EqpExportTest, AnExistingCodeLogIsAskedAbout)
{
    dir.Write("second.LOG", "the first export's codes");
    CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
    x.Start("d", 0, 0);
    ASSERT_TRUE(x.Add(2));
    ASSERT_TRUE(x.SetPathFrom(Folder() + "second.xeqp", TRUE));
    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    EXPECT_EQ(x.Write(), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Folder() + "second.LOG already exists.\nDo you want to replace it?");
    EXPECT_EQ(dir.Read("second.LOG"), "the first export's codes");
    EXPECT_FALSE(Exists("second.xeqp"));

    // Without a log nothing is asked about it.
    x.writeLog = FALSE;
    ui.boxes.clear();
    EXPECT_EQ(x.Write(), 1);
    EXPECT_EQ(dir.Read("second.LOG"), "the first export's codes");
}

// The export never writes over the equipment file being edited, however its name is spelled,
// and asks before replacing any other file: No leaves it byte for byte.
TEST_F(EqpExportTest, TheLoadedFileIsNeverTheTargetAndOthersAreAskedAbout)
{
    dir.Write("equip.xeqp", "the loaded e-file");
    dir.Write("equip.txt", "its names");
    CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
    x.Start("d", 0, 0);
    ASSERT_TRUE(x.Add(2));
    // "equip.eqp" chosen beside the loaded "equip.xeqp" names the loaded file once its extension is set.
    EXPECT_FALSE(x.SetPathFrom(Folder() + "equip.eqp"));
    EXPECT_FALSE(x.SetPathFrom(Folder() + "EQUIP.xeqp"));
    for (const char* typed : {"equip.xeqp", "Equip.XEQP"}) {
        x.path = Folder() + typed; // the box is free text
        ui.boxes.clear();
        EXPECT_EQ(x.Write(), 0) << typed;
        ASSERT_EQ(ui.boxes.size(), 1u) << typed;
        EXPECT_EQ(ui.boxes[0].text, x.path + "\nis the equipment file being edited.\nChoose another name for the "
                                             "exported file.");
    }
    EXPECT_EQ(dir.Read("equip.xeqp"), "the loaded e-file");
    EXPECT_EQ(dir.Read("equip.txt"), "its names");

    dir.Write("other.xeqp", "another e-file");
    x.path = Folder() + "other.xeqp";
    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    EXPECT_EQ(x.Write(), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, x.path + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(dir.Read("other.xeqp"), "another e-file");
    EXPECT_FALSE(Exists("other.txt"));
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(x.Write(), 1);
    EXPECT_NE(dir.Read("other.xeqp"), "another e-file");
    // A name the save dialog asked about is not asked about again.
    ui.boxes.clear();
    ASSERT_TRUE(x.SetPathFrom(Folder() + "third.xeqp", TRUE));
    dir.Write("third.xeqp", "x");
    EXPECT_EQ(x.Write(), 1);
    EXPECT_TRUE(ui.boxes.empty() || ui.boxes.back().text.Find("already exists") < 0);
}

// Exporting over an existing set replaces the whole set: the new file loads its own items'
// attachments and none of the old file's custom names, whichever side files were there.
TEST_F(EqpExportTest, ReplacingASetLeavesNoSideFileOfTheOldOne)
{
    theFileEQP.entries[2].Attachs = 0x1234;
    theFileEQP.entries[9].Attachs = 0x0042;
    struct Case {
        const char* what;
        bool oldSet, oldSides;
        std::vector<int> answers; // to the "Replace?" questions
        size_t asked;
    } cases[] = {
        {"a new name", false, false, {}, 0},
        {"over a set with side files", true, true, {IDYES, IDYES}, 2}, // the .xeqp and its names
        {"side files without their set", false, true, {IDYES, IDYES}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* f : {"equip_sel.xeqp", "equip_sel.TXT", "equip_sel.xeqa", "equip_sel.txt2", "equip_sel.LOG"})
            Remove(f);
        if (k.oldSet) {
            dir.Write("equip_sel.xeqp", XeqpBytes({MakeEqp(0, "Old", 0, 0), MakeEqp(1, "A", 1, 2),
                                                   MakeEqp(2, "B", 1, 2)}));
            dir.Write("equip_sel.TXT", "Old\nA\nB\n");
        }
        if (k.oldSides) {
            dir.Write("equip_sel.txt2", "old zero\nold custom one\nold custom two\n");
            CByteWriter w;
            for (int v : {6, 3, 0x7777, 0x7777, 0x7777})
                w.U16(static_cast<uint16_t>(v));
            dir.Write("equip_sel.xeqa", std::string(w.Data().begin(), w.Data().end()));
        }
        CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
        x.Start("d", 0, 0);
        ASSERT_TRUE(x.Add(2));
        ASSERT_TRUE(x.Add(9));
        ui.boxes.clear();
        ui.boxAnswers.assign(k.answers.begin(), k.answers.end());
        ASSERT_EQ(x.Write(), 1);
        EXPECT_TRUE(ui.boxAnswers.empty());
        EXPECT_EQ(ui.boxes.size(), k.asked + 1); // and the closing box
        EFile back(0);
        ASSERT_TRUE(back.Load(x.path, 0));
        ASSERT_EQ(back.count, 3);
        EXPECT_EQ(back.entries[1].Attachs, 0x1234);
        EXPECT_EQ(back.entries[2].Attachs, 0x0042);
        for (int i = 0; i < 3; ++i)
            EXPECT_STREQ(back.entries[i].CustomName, "") << i;
        EXPECT_STREQ(back.entries[1].Denomination, "Fiat");
    }
}

// The availability and expiry bytes count from the base year named in entry 0 ("BYEAR:1920") and
// the base strengths count only with "SPBASE" there: the new file of the units kind keeps both,
// so its items load with the dates and strengths they had.
TEST_F(EqpExportTest, UnitsKindNewFileKeepsTheSwitchesItsItemsCountFrom)
{
    theFileEQP.entries[0].SetName("Zero BYEAR:1920 SPBASE");
    theSettings.BaseYear = 1920;
    theFileEQP.entries[2].YearAvail = 19; // 1939
    theGame.loaded = 1;
    theGame.saveType = kSaveScenario;
    theGame.path = Folder() + "SCENARIO/Kursk.xscn";
    AddUnit(1, 2);
    CEqpExport x(theFileEQP, &theGame, CEqpExport::kUsedByUnits);
    x.Start("16.12.2026", 0, 0);
    ASSERT_TRUE(x.Add(2));
    ui.boxAnswers.clear();
    ASSERT_EQ(x.Write(), 1);

    EFile back(0);
    ASSERT_TRUE(back.Load(x.path, 0));
    ASSERT_EQ(back.count, 2);
    const std::string zero = back.entries[0].Denomination;
    EXPECT_EQ(EqpFileBaseYear(back), 1920) << zero;
    EXPECT_NE(zero.find("SPBASE"), std::string::npos) << zero;
    EXPECT_EQ(EqpFileBaseYear(back) + back.entries[1].YearAvail, 1939);
}

} // namespace

// Two items that read alike in the list (a clone keeps the e-code field and name of its model)
// are two items: each is offered once, by its slot.
TEST_F(EqpExportTest, TwoItemsReadingAlikeAreBothOffered)
{
    theFileEQP.entries[7] = theFileEQP.entries[4];
    theGame.loaded = 1;
    theGame.saveType = kSaveScenario;
    theGame.path = Folder() + "SCENARIO/Kursk.xscn";
    AddUnit(1, 4);
    AddUnit(2, 7);
    AddUnit(3, 4);
    for (int kind : {CEqpExport::kAllItems, CEqpExport::kUsedByUnits}) {
        SCOPED_TRACE(kind);
        CEqpExport x(theFileEQP, &theGame, kind);
        x.Start("16.12.2026", 0, 0);
        x.displayMode = 1; // by name: the line carries the e-code field, not the slot
        x.FillSource();
        ASSERT_EQ(theFileEQP.GetEqpListText(4, CEqpExport::ListModeOf(1), -1),
                  theFileEQP.GetEqpListText(7, CEqpExport::ListModeOf(1), -1));
        const std::vector<int> codes = Codes(x.source);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 4), 1);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 7), 1);
    }
}

// Moving the scenario's units to the new codes: a unit whose item stays behind (not in the export
// list) must not end up naming whatever item the new file holds at its old number. Exported are
// items 5 (Ship) and 9 (Future), which become entries 1 and 2 of the new file.
TEST_F(EqpExportTest, UnitsOfItemsLeftBehindNameNoOtherItemOfTheNewFile)
{
    theGame.loaded = 1;
    theGame.saveType = kSaveScenario;
    theGame.path = Folder() + "SCENARIO/Kursk.xscn";
    AddUnit(1, 5);          // exported: becomes 1
    AddUnit(2, 1);          // Panzer, left behind; 1 is the Ship in the new file
    AddUnit(3, 2);          // Fiat, left behind; 2 is Future in the new file
    AddUnit(4, 9, 0, 0, 3); // exported, with the Truck (left behind, past the new file) as transport
    const char* const newNames[] = {nullptr, "Ship", "Future"};
    std::vector<std::string> before;
    for (int u = 1; u <= 4; ++u)
        for (uint16_t c : {theGame.units[u].eqpCode, theGame.units[u].transportCode})
            before.emplace_back(c ? theFileEQP.entries[c].Denomination : "");

    CEqpExport x(theFileEQP, &theGame, CEqpExport::kAllItems);
    x.Start("16.12.2026", 0, 0);
    x.changeUnits = TRUE;
    ASSERT_TRUE(x.Add(5));
    ASSERT_TRUE(x.Add(9));
    ui.boxAnswers.assign(8, IDYES);
    ASSERT_EQ(x.Write(), 1);

    size_t k = 0;
    for (int u = 1; u <= 4; ++u) {
        for (uint16_t c : {theGame.units[u].eqpCode, theGame.units[u].transportCode}) {
            const std::string& was = before[k++];
            if (c == 0)
                continue; // no item, or the item left behind taken away
            if (c >= 3) {
                ADD_FAILURE() << "unit " << u << " names code " << c << ", past the new file (was " << was << ")";
                continue;
            }
            EXPECT_EQ(newNames[c], was) << "unit " << u << " now names " << newNames[c] << " instead of " << was;
        }
    }
}

// The question about units on items left behind: Yes takes the item away, No exports and leaves
// the units as they were, Cancel writes nothing.
TEST_F(EqpExportTest, TheAnswerAboutUnitsLeftBehindDecidesWhatIsWritten)
{
    struct Case {
        const char* what;
        int answer;
        int written;
        uint16_t exportedUnit, leftUnit;
        bool modified;
    };
    const Case cases[] = {
        {"yes", IDYES, 1, 1, 0, true},
        {"no", IDNO, 1, 5, 2, false},
        {"cancel", IDCANCEL, 0, 5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"equip_sel.xeqp", "equip_sel.TXT", "equip_sel.xeqa", "equip_sel.LOG"})
            Remove(name); // the set of the case before
        theGame.loaded = 1;
        theGame.saveType = kSaveScenario;
        theGame.path = Folder() + "SCENARIO/Kursk.xscn";
        theGame.modified = FALSE;
        AddUnit(1, 5);
        AddUnit(2, 2);
        CEqpExport x(theFileEQP, &theGame, CEqpExport::kAllItems);
        x.Start("16.12.2026", 0, 0);
        x.changeUnits = TRUE;
        ASSERT_TRUE(x.Add(5));
        ui.boxAnswers = {c.answer};
        EXPECT_EQ(x.Write(), c.written);
        EXPECT_EQ(Exists("equip_sel.xeqp"), c.written == 1);
        EXPECT_EQ(theGame.units[1].eqpCode, c.exportedUnit);
        EXPECT_EQ(theGame.units[2].eqpCode, c.leftUnit);
        EXPECT_EQ(theGame.modified != 0, c.modified);
    }
}

// "Load..." of a code log: a log of another e-file's export names that file's items by its codes,
// so it is taken only when the user says so; a log without the head line is read as it stands.
TEST_F(EqpExportTest, ALogOfAnotherEFilesExportIsLoadedOnlyWhenTheUserSaysSo)
{
    struct Case {
        const char* what;
        std::string head;
        std::vector<int> answers;
        bool loaded;
        bool asked;
    };
    const std::string rows = "#Old, #New  Equip\n   5,    1  Ship\n   2,    2  Fiat\n";
    const Case cases[] = {
        {"this e-file", "Base EQP: " + Folder().str() + "equip.xeqp\n", {}, true, false},
        {"no head line", "", {}, true, false},
        {"another e-file, no", "Base EQP: " + Folder().str() + "other.xeqp\n", {IDNO}, false, true},
        {"another e-file, yes", "Base EQP: " + Folder().str() + "other.xeqp\n", {IDYES}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("codes.LOG", "Data exported report.\n" + c.head + "Created EQP: " + Folder().str() +
                                   "new.xeqp\n" + rows);
        CEqpExport x(theFileEQP, nullptr, CEqpExport::kAllItems);
        x.Start("d", 0, 0);
        ASSERT_TRUE(x.Add(7));
        ui.boxes.clear();
        ui.boxAnswers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(x.LoadList(Folder() + "codes.LOG"), c.loaded ? TRUE : FALSE);
        EXPECT_EQ(Codes(x.exportList), (c.loaded ? std::vector<int>{5, 2} : std::vector<int>{7}));
        ASSERT_EQ(ui.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_NE(ui.boxes[0].text.Find("other.xeqp"), -1) << ui.boxes[0].text.str();
        }
    }
}
