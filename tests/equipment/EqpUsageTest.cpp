// Equipment usage: the counters of every item over a campaign's or a folder's scenarios, the
// item searches with their logs, and the reports.
#include "tests/data/GameFileFixture.h"

#include "core/BatchProgress.h"
#include "core/TextFormat.h"
#include "data/FileCAM.h"
#include "equipment/EqpItemFile.h"
#include "equipment/EqpUsage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string WithoutCr(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '\r')
            out += c;
    return out;
}

} // namespace

class EqpUsageTest : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        LoadEFile();
    }
    // Four units: 1 rifles carried by trucks; 2 tanks whose transport is the tanks themselves;
    // 3 guns with planes as transport and carrier; 4 (the last) an unknown item on trucks'
    // code 1 as transport.
    CString WriteUsageScenario(const char* file)
    {
        CScenFile g;
        gamefile::BuildSmallScenario(g, 4);
        const uint16_t codes[4][3] = {{1, 4, 0}, {2, 2, 0}, {3, 5, 5}, {9, 1, 0}};
        for (int i = 0; i < 4; ++i) {
            g.units[i + 1].eqpCode = codes[i][0];
            g.units[i + 1].transportCode = codes[i][1];
            g.units[i + 1].carrierCode = codes[i][2];
        }
        return WriteScenario(g, file);
    }
    // camp.xcam in SCENARIO: "alpha" (an .xscn), "bravo" (only an older .scn).
    CString WriteCampaign()
    {
        WriteUsageScenario("alpha.xscn");
        dir.Write("SCENARIO/bravo.scn", std::string(64, '\0'));
        FileCAM c;
        c.scenarioCount = 2;
        std::strcpy(c.scenario[0].name, "alpha");
        std::strcpy(c.scenario[1].name, "bravo");
        const CString path = dir / "SCENARIO/camp.xcam";
        EXPECT_TRUE(c.Save(path, TRUE));
        return path;
    }
    std::vector<int> Counters() const
    {
        std::vector<int> out;
        for (int i = 0; i < theFileEQP.count; ++i)
            out.push_back(theFileEQP.entries[i].UsedCount);
        return out;
    }
};

TEST_F(EqpUsageTest, FlaggingCountsTransportsAndCarriersAndAddsOnASecondRun)
{
    const CString file = WriteUsageScenario("alpha.xscn");
    CScenFile scn;
    ASSERT_TRUE(scn.OpenForUpdate(file));
    int newly = 0;
    EXPECT_TRUE(CountUnitsUsing(theFileEQP, scn, &newly));
    // Tanks' own code as transport is not counted again; equal transport and carrier count twice;
    // the last unit's transport counts, its unknown item does not.
    EXPECT_EQ(Counters(), (std::vector<int>{0, 2, 1, 1, 1, 2}));
    EXPECT_EQ(newly, 5);

    newly = 0;
    CountUnitsUsing(theFileEQP, scn, &newly);
    EXPECT_EQ(Counters(), (std::vector<int>{0, 4, 2, 2, 2, 4}));
    EXPECT_EQ(newly, 0);

    EXPECT_TRUE(ScenarioUsesEquipment(scn, 3));
    EXPECT_FALSE(ScenarioUsesEquipment(scn, 5)); // transports and carriers are not looked at
    EXPECT_EQ(CountCodeUses(scn, 5), 2);
    EXPECT_EQ(CountCodeUses(scn, 2), 2); // equipment and transport of one unit
}

TEST_F(EqpUsageTest, CampaignFlaggingCountsFailuresAndKeepsCountsWhenNotReset)
{
    const CString cam = WriteCampaign();
    CEqpUsage usage(theFileEQP);
    EXPECT_EQ(usage.FlagCampaign(cam), 5);
    EXPECT_EQ(usage.usedEntries, 5);
    EXPECT_EQ(usage.flaggedSource, cam);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text,
              FormatStr("Error flagging units used in %s\n1 scenarios have not been open", cam.GetString()));

    ui.boxAnswers.push_back(IDNO); // keep the counts
    EXPECT_EQ(usage.FlagCampaign(cam), 0);
    EXPECT_EQ(Counters(), (std::vector<int>{0, 4, 2, 2, 2, 4}));

    ui.boxAnswers.push_back(IDYES); // reset first
    EXPECT_EQ(usage.FlagCampaign(cam), 5);
    EXPECT_EQ(Counters(), (std::vector<int>{0, 2, 1, 1, 1, 2}));

    // The report is named after the campaign file; its used items carry their counters.
    ASSERT_TRUE(usage.Report(0));
    const std::string report = WithoutCr(tktest::ReadFileBytes(dir / "logs/UsedOn_camp.xcam.txt"));
    EXPECT_EQ(report.rfind(FormatStr("Units checked for: %s\n0005 units are used\n0001 units are NOT used\n",
                                     cam.GetString())
                               .GetString(),
                           0),
              0u);
    EXPECT_NE(report.find(std::string(theFileEQP.GetEqpListText(5, 22, 0).GetString()) +
                          "   [used in 002 units]\n"),
              std::string::npos);
    EXPECT_NE(
        report.find("\nUnused items:\n\n" + std::string(theFileEQP.GetEqpListText(0, 22, 0).GetString())),
        std::string::npos);

    EXPECT_TRUE(usage.Clear());
    EXPECT_EQ(Counters(), (std::vector<int>(6, 0)));
    EXPECT_FALSE(usage.Clear()); // nothing flagged: nothing to do
}

TEST_F(EqpUsageTest, FolderFlaggingNamesItsReportUsedOnAndRefusesAReportBeforeFlagging)
{
    WriteUsageScenario("alpha.xscn");
    CEqpUsage usage(theFileEQP);
    EXPECT_FALSE(usage.Report(0));
    EXPECT_EQ(ui.boxes.back().text, "There are no items flagged,\nYou have to flag before");

    const CString folder = dir / "SCENARIO/";
    EXPECT_EQ(usage.FlagFolder(folder), 5);
    EXPECT_EQ(ui.boxes.back().text,
              FormatStr("Units used in %s \nhave been updated\nflagged 5 units", folder.GetString()));
    EXPECT_TRUE(usage.Report(0));
    EXPECT_TRUE(plat::FileExists(dir / "logs/UsedOn_.txt"));
}

TEST_F(EqpUsageTest, FlaggingReadsTheUnitCodesAsALoadDoesAndCountsCutFilesAsNotOpen)
{
    const CString file = WriteUsageScenario("alpha.xscn");
    CScenFile loaded;
    ASSERT_TRUE(loaded.OpenForUpdate(file));
    CScenFile scn;
    std::vector<uint8_t> bytes;
    std::vector<SUnitCodes> codes;
    ASSERT_TRUE(scn.ReadUnitCodes(file, bytes, codes));
    ASSERT_EQ(static_cast<int>(codes.size()), loaded.unitCount);
    for (int i = 1; i <= loaded.unitCount; ++i) {
        const CUnit& u = loaded.GetUnit(i);
        EXPECT_EQ(codes[static_cast<size_t>(i - 1)].eqp, u.eqpCode);
        EXPECT_EQ(codes[static_cast<size_t>(i - 1)].transport, u.transportCode);
        EXPECT_EQ(codes[static_cast<size_t>(i - 1)].carrier, u.carrierCode);
    }

    // Copies cut in the game data, in the map section and inside a unit record, and an older
    // scenario: none counts, each is one scenario not opened.
    const std::string whole = tktest::ReadFileBytes(file);
    const size_t map = whole.find("<M:");
    const size_t units = whole.find("<U:");
    ASSERT_NE(map, std::string::npos);
    ASSERT_NE(units, std::string::npos);
    dir.Write("SCENARIO/cut1.xscn", whole.substr(0, 100));
    dir.Write("SCENARIO/cut2.xscn", whole.substr(0, map + 20));
    dir.Write("SCENARIO/cut3.xscn", whole.substr(0, units + 10 + 50));
    dir.Write("SCENARIO/older.scn", whole);
    for (const char* cut : {"cut1", "cut2", "cut3"})
        EXPECT_FALSE(
            scn.ReadUnitCodes(dir / (std::string("SCENARIO/") + cut + ".xscn").c_str(), bytes, codes))
            << cut;
    EXPECT_FALSE(scn.ReadUnitCodes(dir / "SCENARIO/older.scn", bytes, codes));
    EXPECT_FALSE(scn.ReadUnitCodes(dir / "SCENARIO/missing.xscn", bytes, codes));

    CEqpUsage usage(theFileEQP);
    EXPECT_EQ(usage.FlagFolder(dir / "SCENARIO/"), 5);
    EXPECT_EQ(Counters(), (std::vector<int>{0, 2, 1, 1, 1, 2}));
    EXPECT_EQ(ui.boxes.back().text,
              FormatStr("Error flagging units used in %s\n3 scenarios have not been open",
                        (dir / "SCENARIO/").GetString()));
}

TEST_F(EqpUsageTest, CampaignSearchLogsUsesAndScenariosNotChecked)
{
    const CString cam = WriteCampaign();
    const SEqpSeekResult r = SeekInCampaign(theFileEQP, 5, cam);
    EXPECT_EQ(r.scenarios, 1);
    EXPECT_EQ(r.total, 2);
    EXPECT_EQ(r.notChecked, 1);
    EXPECT_EQ(r.logPath, dir / "logs/E0005_on_camp.log");
    const std::string expected = "Scenario: alpha.xscn\n .. used 2 times\n\n"
                                 "cannot open " +
                                 std::string((dir / "SCENARIO/bravo.scn").GetString()) +
                                 " - not checked\n"
                                 "* --------------------------------------------------------\n"
                                 "* Item: " +
                                 std::string(theFileEQP.GetEqpAt(5)->GetDescription().GetString()) +
                                 "  * used in 1 scenarios, 2 times\n\n"
                                 "* Searched all scenarios for CAM:\n[" +
                                 std::string(cam.GetString()) + "]\n";
    EXPECT_EQ(WithoutCr(tktest::ReadFileBytes(r.logPath)), expected);
    // The older scenario was refused by the batch reader before the log line.
    EXPECT_TRUE(BoxShown("Error\nBatch updater can only be used with XSCN files\n"));
}

TEST_F(EqpUsageTest, FolderSearchOfAnUnusedItemSaysSoAndLogsNothing)
{
    WriteUsageScenario("alpha.xscn");
    const SEqpSeekResult used = SeekInFolder(theFileEQP, 1, dir / "SCENARIO/");
    EXPECT_EQ(used.total, 2);
    EXPECT_EQ(WithoutCr(tktest::ReadFileBytes(used.logPath)).substr(0, 38),
              "Scenario: alpha.scn\n .. used 2 times\n\n");

    const SEqpSeekResult unused = SeekInFolder(theFileEQP, 0, dir / "SCENARIO/");
    EXPECT_EQ(unused.scenarios, 0);
    EXPECT_EQ(ui.boxes.back().text,
              FormatStr("* Item: %s  * is not used", theFileEQP.GetEqpAt(0)->GetDescription().GetString()));
    EXPECT_FALSE(plat::FileExists(unused.logPath));
}

TEST_F(EqpUsageTest, ScenariosUsingAnItemAreListedWithTitlesUnderABareFileName)
{
    WriteUsageScenario("alpha.xscn");
    theFileEQP.entries[3].SetName("Guns/../x");
    ui.boxAnswers = {IDYES, IDNO};
    EXPECT_TRUE(ReportScenariosUsingItem(theFileEQP, 3));
    const CString path = dir / "logs/ScenUsingEquip_3 Guns_.._x.txt";
    EXPECT_EQ(WithoutCr(tktest::ReadFileBytes(path)),
              "Scens using equip: 3 Guns/../x\n" + std::string(60, '=') + "\nalpha.xscn  -> Alpha title\n");
    EXPECT_EQ(FileNamePart(".."), "_");
    EXPECT_EQ(FileNamePart(""), "");
}

namespace {

// The progress window as a script: what it was shown, and the step at which the user cancels.
struct ScriptedProgress final : IBatchProgress {
    int cancelAt = -1; // the 0-based step answered with Cancel; -1 never
    int steps = -1;
    int ended = 0;
    std::vector<std::string> seen;
    void Begin(const CString&, int n) override
    {
        steps = n;
        seen.clear();
        ended = 0;
    }
    bool Step(int done, const CString& text) override
    {
        seen.emplace_back(text.GetString());
        return done != cancelAt;
    }
    void End() override { ++ended; }
};

} // namespace

// Every scan over scenarios shows each file it reads and stops at Cancel: a cancelled scan
// writes no log or list (an earlier one stays), leaves the counters and what they were flagged
// by as they were, and says it was cancelled; a scan run to its end does its work as before.
TEST_F(EqpUsageTest, ScansShowProgressAndACancelChangesNothing)
{
    const CString cam = WriteCampaign(); // alpha.xscn and bravo.scn
    WriteUsageScenario("beta.xscn");
    const CString folder = dir / "SCENARIO/";
    ScriptedProgress progress;
    IBatchProgress* const before = InstallBatchProgress(&progress);
    CEqpUsage usage(theFileEQP);
    ASSERT_EQ(usage.FlagFolder(folder), 5); // counters to keep: {0, 4, 2, 2, 2, 4}
    const std::vector<int> flagged = Counters();
    const CString label = FormatStr("1 %.*s", static_cast<int>(strnlen(theFileEQP.entries[1].Denomination, 128)),
                                  theFileEQP.entries[1].Denomination);

    struct Scan {
        const char* name;
        std::function<void()> run;
        std::deque<int> answers; // questions asked before the scan
        std::string log;         // the file the scan writes, under the test folder ("" none)
    };
    const std::vector<Scan> scans = {
        {"seek in campaign", [&] { SeekInCampaign(theFileEQP, 1, cam); }, {}, "logs/E0001_on_camp.log"},
        {"seek in folder", [&] { SeekInFolder(theFileEQP, 1, folder); }, {}, "logs/E0001_onFolder.log"},
        {"flag campaign", [&] { usage.FlagCampaign(cam); }, {IDYES}, ""},
        {"flag folder", [&] { usage.FlagFolder(folder); }, {IDYES}, ""},
        {"scenarios using the item", [&] { ReportScenariosUsingItem(theFileEQP, 1); }, {IDYES},
         "logs/ScenUsingEquip_" + std::string(FileNamePart(label).GetString()) + ".txt"},
    };
    for (const Scan& scan : scans) {
        SCOPED_TRACE(scan.name);
        const CString logPath = scan.log.empty() ? CString() : dir / scan.log.c_str();
        if (!scan.log.empty())
            dir.Write(scan.log.c_str(), "earlier run\n");
        progress.cancelAt = 1;
        ui.boxAnswers = scan.answers;
        ui.boxes.clear();
        scan.run();
        EXPECT_EQ(progress.steps, 2);
        EXPECT_EQ(progress.seen.size(), 2u);
        EXPECT_EQ(progress.ended, 1);
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, "The scan was cancelled after 1 of 2 scenarios.\nNothing was changed.");
        EXPECT_EQ(Counters(), flagged);
        EXPECT_EQ(usage.usedEntries, 5);
        EXPECT_EQ(usage.flaggedSource, folder);
        if (!scan.log.empty()) {
            EXPECT_EQ(tktest::ReadFileBytes(logPath), "earlier run\n");
        }

        // To its end: every file shown once, the log written.
        progress.cancelAt = -1;
        ui.boxAnswers = scan.answers;
        ui.boxAnswers.push_back(IDNO); // not shown now / not reset
        scan.run();
        EXPECT_EQ(progress.seen.size(), 2u);
        if (!scan.log.empty()) {
            EXPECT_NE(tktest::ReadFileBytes(logPath), "earlier run\n");
        }
        usage.Clear();
        ASSERT_EQ(usage.FlagFolder(folder), 5);
    }
    InstallBatchProgress(before);
}

// A usage counter belongs to its slot (the e-code the scenarios' units name), not to the data that
// is put into it: an item pasted or restored over a slot brings none of its source's counter,
// whether the counters are on (the slot keeps its own) or were cleared (it stays at 0, and the
// view's list of flagged items and the usage report stay empty).
TEST_F(EqpUsageTest, AnItemPutOverASlotKeepsTheSlotsOwnCounter)
{
    WriteUsageScenario("alpha.xscn");
    const CString folder = dir / "SCENARIO/";
    CEqpUsage usage(theFileEQP);
    ASSERT_EQ(usage.FlagFolder(folder), 5);
    ASSERT_EQ(Counters(), (std::vector<int>{0, 2, 1, 1, 1, 2}));
    // Item 5 (two units) copied and saved as an item file while the counters are on.
    const std::vector<uint8_t> copied = EqpBlock(theFileEQP.entries[5]);
    const CString eqx = dir / "item5.EQX";
    ASSERT_TRUE(SaveEqxFile(theFileEQP, 5, eqx));

    const struct {
        const char* what;
        std::function<BOOL()> put;
    } ways[] = {
        {"paste", [&] { return PutEqpBlock(theFileEQP, 3, copied); }},
        {"restore from the item file", [&] { return RestoreEqxFile(theFileEQP, 3, eqx); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Counters on: slot 3 (one unit) keeps its 1.
        usage.Clear();
        ui.boxAnswers.push_back(IDYES);
        ASSERT_EQ(usage.FlagFolder(folder), 5);
        ASSERT_TRUE(way.put());
        EXPECT_EQ(theFileEQP.entries[3].UsedCount, 1);
        EXPECT_EQ(theFileEQP.entries[5].UsedCount, 2);

        // Counters cleared: nothing is flagged afterwards either.
        ASSERT_TRUE(usage.Clear());
        ASSERT_TRUE(way.put());
        EXPECT_EQ(Counters(), (std::vector<int>(6, 0)));
        usage.Recount();
        EXPECT_EQ(usage.usedEntries, 0);
    }
}
