// Replacing equipment codes in units by a list of pairs, in one game and in a folder of
// scenarios, and the conversion table the pairs are saved to.
#include "core/CSet.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "platform/base/FileSys.h"
#include "tests/support/FakeBatchWriter.h"
#include "tests/units/UnitsFixture.h"
#include "units/CGlobalCodesData.h"
#include "units/UnitBatchTools.h"

namespace {

class GlobalCodesTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        data.current = &theFileEQP;
        data.second = &theFileEQP;
        // Dates as year offset and month: the scenario is dated 44-06.
        for (int code = 1; code < kFixtureEntries; ++code) {
            SEqp& e = theFileEQP.entries[code];
            e.YearAvail = 40;
            e.MonthAvail = 1;
            e.YearExpired = 45;
            e.MonthExpired = 12;
            e.Country = uint8_t(10 + code);
        }
    }
    static constexpr int kDate = 44 * 100 + 6;
    CGlobalCodesData data;
};

TEST_F(GlobalCodesTest, EachCodeIsReplacedOnceByItsOriginalValue)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pairs;
        int eqp, transport, carrier, appearance;
        int wantEqp, wantTransport, wantCarrier, wantAppearance, wantCount;
    } cases[] = {
        {"chain A<B", {{1, 2}, {2, 3}}, 1, 0, 0, 1, 2, 0, 0, 2, 1},
        {"chain A>B", {{3, 2}, {2, 1}}, 3, 0, 0, 3, 2, 0, 0, 2, 1},
        {"swap", {{1, 2}, {2, 1}}, 1, 2, 0, 1, 2, 1, 0, 2, 2},
        {"transport only", {{4, 6}}, 1, 4, 0, 1, 1, 6, 0, 1, 1},
        {"carrier", {{3, 7}}, 1, 0, 3, 3, 1, 0, 7, 7, 1},
        {"equipment and appearance count once", {{1, 5}}, 1, 0, 0, 1, 5, 0, 0, 5, 1},
        {"appearance alone is not counted", {{2, 5}}, 1, 0, 0, 2, 1, 0, 0, 5, 0},
        {"unused code", {{8, 5}}, 1, 4, 0, 1, 1, 4, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.pairs.clear();
        for (auto [from, to] : c.pairs)
            ASSERT_TRUE(data.AddPair(from, to));
        CUnit u;
        u.Clear();
        u.eqpCode = uint16_t(c.eqp);
        u.transportCode = uint16_t(c.transport);
        u.carrierCode = uint16_t(c.carrier);
        u.appearanceCode = uint16_t(c.appearance);
        EXPECT_EQ(data.ReplaceUnitCodes(u, kDate), c.wantCount);
        EXPECT_EQ(u.eqpCode, c.wantEqp);
        EXPECT_EQ(u.transportCode, c.wantTransport);
        EXPECT_EQ(u.carrierCode, c.wantCarrier);
        EXPECT_EQ(u.appearanceCode, c.wantAppearance);
    }
}

// A unit without a name of its own shows its equipment's name through its name index, which must
// follow the new code; a transport the same pass takes away was not replaced.
TEST_F(GlobalCodesTest, TheNameIndexFollowsTheCodeAndADroppedTransportIsNotCounted)
{
    data.pairs.clear();
    ASSERT_TRUE(data.AddPair(1, 2));
    ASSERT_TRUE(data.AddPair(4, 6));
    CUnit plain;
    plain.Clear();
    plain.eqpCode = plain.appearanceCode = plain.nameIndex = 1;
    EXPECT_EQ(data.ReplaceUnitCodes(plain, kDate), 1);
    EXPECT_EQ(plain.eqpCode, 2);
    EXPECT_EQ(plain.nameIndex, 2);
    EXPECT_EQ(plain.CheckName(FALSE), 0) << "no name error after the change";

    CUnit named = plain;
    named.eqpCode = named.appearanceCode = 1;
    named.nameIndex = 7;
    named.flagsA |= kUnitA_Named;
    data.ReplaceUnitCodes(named, kDate);
    EXPECT_EQ(named.nameIndex, 7) << "a unit's own name stays";

    // 1 -> 2 with " * noTRA": the transport 4 -> 6 of the same pass is dropped, not counted.
    data.ToggleMark(0, kMarkNoTransport);
    CUnit carried;
    carried.Clear();
    carried.eqpCode = carried.appearanceCode = carried.nameIndex = 1;
    carried.transportCode = 4;
    EXPECT_EQ(data.ReplaceUnitCodes(carried, kDate), 1);
    EXPECT_EQ(carried.transportCode, 0);
}

TEST_F(GlobalCodesTest, MarksLimitAndExtendAPair)
{
    auto run = [&](auto setup, int eqp) {
        data.pairs.clear();
        data.setCountry = FALSE;
        data.AddPair(1, 2);
        setup();
        CUnit u;
        u.Clear();
        u.eqpCode = uint16_t(eqp);
        u.appearanceCode = uint16_t(eqp);
        u.transportCode = 4;
        u.country = 99;
        data.ReplaceUnitCodes(u, kDate);
        return u;
    };
    // The old item expires after the scenario date: "#EXPIRED" keeps it.
    CUnit u = run([&] { data.ToggleMark(0, kMarkExpired); }, 1);
    EXPECT_EQ(u.eqpCode, 1);
    theFileEQP.entries[1].YearExpired = 43;
    u = run([&] { data.ToggleMark(0, kMarkExpired); }, 1);
    EXPECT_EQ(u.eqpCode, 2);
    // Not yet available: only an item available from the date on.
    u = run([&] { data.ToggleMark(0, kMarkNotAvail); }, 1);
    EXPECT_EQ(u.eqpCode, 1);
    // A valid replacement only.
    theFileEQP.entries[2].YearAvail = 46;
    u = run([&] { data.ToggleMark(0, kMarkValid); }, 1);
    EXPECT_EQ(u.eqpCode, 1);
    theFileEQP.entries[2].YearAvail = 40;
    // Transport reset and the new item's country.
    u = run(
        [&] {
            data.ToggleMark(0, kMarkNoTransport);
            data.setCountry = TRUE;
        },
        1);
    EXPECT_EQ(u.eqpCode, 2);
    EXPECT_EQ(u.transportCode, 0);
    EXPECT_EQ(u.country, 12);
    // A unit without the old code keeps everything.
    u = run(
        [&] {
            data.ToggleMark(0, kMarkNoTransport);
            data.setCountry = TRUE;
        },
        3);
    EXPECT_EQ(u.transportCode, 4);
    EXPECT_EQ(u.country, 99);
}

// An item whose expiry has no month ("44-00") can be had all through 1944: in June it is
// neither expired nor an invalid replacement.
TEST_F(GlobalCodesTest, AnExpiryWithoutAMonthLastsTheWholeYear)
{
    const struct {
        int year, month;
        EPairMark mark;
        int expected; // the unit's code after the pass
    } cases[] = {
        {44, 0, kMarkExpired, 1}, // old item not expired: kept
        {43, 0, kMarkExpired, 2}, // expired the year before: replaced
        {44, 5, kMarkExpired, 2}, // expired in May: replaced
        {44, 0, kMarkValid, 2},   // new item valid all year: replaced
        {44, 5, kMarkValid, 1},   // new item gone in May: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " mark " << int(c.mark));
        SEqp& item = theFileEQP.entries[c.mark == kMarkExpired ? 1 : 2];
        const SEqp saved = item;
        item.YearExpired = uint8_t(c.year);
        item.MonthExpired = uint8_t(c.month);
        data.pairs.clear();
        data.AddPair(1, 2);
        data.ToggleMark(0, c.mark);
        CUnit u;
        u.Clear();
        u.eqpCode = 1;
        data.ReplaceUnitCodes(u, kDate);
        EXPECT_EQ(u.eqpCode, c.expected);
        item = saved;
    }
}

TEST_F(GlobalCodesTest, PairListKeepsOnePairPerOldCodeAndExclusiveMarks)
{
    EXPECT_TRUE(data.AddPair(7, 1));
    EXPECT_TRUE(data.AddPair(3, 5));
    EXPECT_FALSE(data.AddPair(7, 2));
    ASSERT_EQ(data.pairs.size(), 2u);
    EXPECT_EQ(data.pairs[0].oldCode, 3);
    EXPECT_EQ(data.pairs[1].newCode, 1);
    data.ToggleMark(0, kMarkNotAvail);
    data.ToggleMark(0, kMarkNoTransport);
    data.ToggleMark(0, kMarkExpired);
    data.ToggleMark(0, kMarkValid);
    EXPECT_EQ(std::string(CodePairMarks(data.pairs[0]).GetString()), " * noTRA  #EXPIRED  +VALID");
    data.ToggleMark(0, kMarkExpired);
    EXPECT_EQ(std::string(CodePairMarks(data.pairs[0]).GetString()), " * noTRA  +VALID");
}

TEST_F(GlobalCodesTest, CodeUseCountsEveryKindOnce)
{
    AddUnit(1, kInfantry).transportCode = kRailGun;
    CUnit& b = AddUnit(2, kFighter);
    b.carrierCode = kCarrier;
    b.appearanceCode = kCarrier;
    CUnit& c = AddUnit(3, kInfantry);
    c.transportCode = 200; // past the file: the rest of this unit is not counted
    c.carrierCode = kCarrier;
    data.CountCodes(theGame, kFixtureEntries);
    const std::map<int, int> want = {{kInfantry, 2}, {kFighter, 1}, {kCarrier, 2}, {kRailGun, 1}};
    EXPECT_EQ(data.codeUse, want);
}

class GlobalCodesFolderTest : public GlobalCodesTest {
protected:
    CString WriteScenario(const char* name, std::vector<std::pair<int, int>> units)
    {
        FileGAM& g = theGame;
        g.Reset();
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.version = 27;
        g.kind = 2;
        g.player[0].country = 3;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.CountPlayers();
        g.startYear = 44;
        g.startMonth = 6;
        g.title = name;
        g.m_Rows = 6;
        g.m_Cols = 6;
        int n = 0;
        for (auto [eqp, transport] : units) {
            CUnit& u = AddUnit(++n, eqp);
            u.transportCode = uint16_t(transport);
            u.nameIndex = uint16_t(eqp); // no name of its own
            u.strength = 10;
            u.experience = uint16_t(eqp * 37);
        }
        g.Renumber();
        g.loaded = 1;
        const CString file = dir / (std::string("scen/") + name).c_str();
        EXPECT_TRUE(g.SaveXscn(file, FALSE));
        g.Reset();
        g.units = theUnitArray;
        return file;
    }
    // The file differs from its backup only in the bytes of the codes the pairs replace.
    void ExpectOnlyCodesReplaced(const CString& file, const std::map<int, int>& map)
    {
        SCOPED_TRACE(file.GetString());
        const std::string now = tktest::ReadFileBytes(file);
        const std::string old = tktest::ReadFileBytes(file + ".bak");
        ASSERT_EQ(now.size(), old.size());
        CScenFile before, after;
        dir.Write("old.xscn", old);
        ASSERT_TRUE(before.BatchLoad(dir / "old.xscn"));
        ASSERT_TRUE(after.BatchLoad(file));
        ASSERT_EQ(before.unitCount, after.unitCount);
        for (int i = 1; i <= after.unitCount; ++i) {
            CUnit want = before.units[i];
            // A unit without a name of its own carries its equipment code as its name index.
            for (uint16_t* code : {&want.eqpCode, &want.transportCode, &want.appearanceCode, &want.nameIndex})
                if (map.count(*code))
                    *code = uint16_t(map.at(*code));
            uint8_t x[kUnitImageSize], y[kUnitImageSize];
            want.GetImage(x);
            after.units[i].GetImage(y);
            EXPECT_EQ(0, std::memcmp(x + 18, y + 18, kUnitImageSize - 18 - 4)) << i;
        }
        // The bytes that differ are those of the codes (and the name index that follows the
        // equipment code) and nothing else.
        int differing = 0;
        for (size_t i = 0; i < now.size(); ++i)
            differing += now[i] != old[i];
        EXPECT_GT(differing, 0);
        EXPECT_LE(differing, 2 * 5 * after.unitCount);
    }
};

TEST_F(GlobalCodesFolderTest, FolderRewriteChangesOnlyCodesAndLogsWhatItPassedOver)
{
    dir.Write("scen/.keep", "");
    const CString a = WriteScenario("a.xscn", {{1, 4}, {2, 0}});
    const CString b = WriteScenario("b.xscn", {{3, 0}});
    const CString c = WriteScenario("c.xscn", {{5, 1}, {1, 0}, {6, 0}});
    dir.Write("scen/broken.xscn", "not a scenario");
    data.scope = kCodesScopeFolder;
    data.folder = dir / "scen/";
    data.AddPair(1, 2);
    data.AddPair(2, 3);

    const auto failed = data.CountFolder(data.folder, kFixtureEntries);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(data.codeUse.at(1), 3); // a's equipment, c's transport and equipment

    theMainLog.SetName("folder");
    tktest::FakeBatchWriter batch(CGlobalCodesData::FolderScenarios(data.folder));
    const auto r = data.RunFolder(batch, data.folder, theMainLog);
    EXPECT_EQ(batch.Written(), (std::vector<CString>{a, c}));
    EXPECT_EQ(r.rewritten, 2);
    EXPECT_EQ(r.replaced, 4); // a: 1 -> 2, 2 -> 3 (once each) and the transport 4 stays; c: 1 twice
    ASSERT_EQ(r.notOpened.size(), 1u);
    EXPECT_NE(MainLogText().find("broken.xscn: its units were not changed"), std::string::npos);
    EXPECT_FALSE(plat::FileExists((b + ".bak").GetString())); // nothing to change there

    for (const CString& file : {a, c})
        ExpectOnlyCodesReplaced(file, {{1, 2}, {2, 3}});
}

// A second run over the folder keeps the copy of the files as they were before the first.
TEST_F(GlobalCodesFolderTest, ASecondRunKeepsTheFirstBackup)
{
    dir.Write("scen/.keep", "");
    const CString a = WriteScenario("a.xscn", {{1, 0}, {4, 0}});
    const std::string original = tktest::ReadFileBytes(a);
    data.scope = kCodesScopeFolder;
    data.folder = dir / "scen/";
    data.AddPair(1, 2);
    theMainLog.SetName("folder");
    tktest::FakeBatchWriter batch(CGlobalCodesData::FolderScenarios(data.folder));
    ASSERT_EQ(data.RunFolder(batch, data.folder, theMainLog).rewritten, 1);
    const std::string once = tktest::ReadFileBytes(a);
    ASSERT_NE(once, original);
    EXPECT_EQ(tktest::ReadFileBytes(a + ".bak"), original);

    CGlobalCodesData second;
    second.current = second.second = data.current;
    second.scope = kCodesScopeFolder;
    second.folder = data.folder;
    second.AddPair(2, 3);
    tktest::FakeBatchWriter again(CGlobalCodesData::FolderScenarios(second.folder));
    const auto r = second.RunFolder(again, second.folder, theMainLog);
    ASSERT_EQ(r.rewritten, 1);
    EXPECT_TRUE(r.notSaved.empty());
    EXPECT_EQ(tktest::ReadFileBytes(a + ".bak"), original) << "the first copy was replaced";
    EXPECT_EQ(tktest::ReadFileBytes(a + ".bak2"), once);
    EXPECT_NE(MainLogText().find("a.xscn.bak2"), std::string::npos) << MainLogText();
    EXPECT_EQ(CGlobalCodesData::FolderScenarios(data.folder), (std::vector<CString>{a}))
        << "the copies are no scenarios of the folder";
}

// A campaign of three scenarios beside a choice slot, an older .scn, a missing file and a name
// that leads out of the campaign's folder.
TEST_F(GlobalCodesFolderTest, CampaignRewriteChangesOnlyItsScenariosCodesAndLogsWhatItPassedOver)
{
    dir.Write("scen/.keep", "");
    const CString a = WriteScenario("a.xscn", {{1, 4}, {2, 0}});
    const CString b = WriteScenario("b.xscn", {{3, 0}});
    const CString c = WriteScenario("c.xscn", {{5, 1}, {1, 0}, {6, 0}});
    dir.Write("scen/oldie.scn", "an older scenario");
    const CString evil = WriteScenario("evil.xscn", {{1, 0}});
    dir.Write("evil.xscn", tktest::ReadFileBytes(evil));
    const std::string outside = dir.Read("evil.xscn");
    FileCAM cam;
    cam.path = dir / "scen/camp.xcam";
    const struct {
        const char* name;
        bool choice;
    } slots[] = {{"a", false}, {"ch", true},     {"b", false},    {"..\\evil", false},
                 {"c", false}, {"oldie", false}, {"gone", false}, {"", false}};
    cam.scenarioCount = uint16_t(std::size(slots));
    for (size_t i = 0; i < std::size(slots); ++i) {
        std::strcpy(cam.scenario[i].name, slots[i].name);
        cam.scenario[i].options = slots[i].choice ? kCamOptChoice : 0;
    }

    const auto files = CGlobalCodesData::CampaignScenarios(cam);
    EXPECT_EQ(files.xscn, (std::vector<CString>{a, b, c}));
    EXPECT_EQ(files.oldFormat, (std::vector<CString>{dir / "scen/oldie.scn"}));
    EXPECT_EQ(files.missing, (std::vector<CString>{dir / "scen/gone.xscn"}));
    EXPECT_EQ(files.refused, (std::vector<CString>{"..\\evil"}));

    data.scope = kCodesScopeCampaign;
    data.AddPair(1, 2);
    data.AddPair(2, 3);
    const auto failed = data.CountCampaign(cam, kFixtureEntries);
    EXPECT_EQ(failed, (std::vector<CString>{dir / "scen/gone.xscn"}));
    EXPECT_EQ(data.codeUse.at(1), 3); // a's equipment, c's transport and equipment, not evil's
    EXPECT_EQ(data.codeUse.at(3), 1);

    theMainLog.SetName("campaign");
    tktest::FakeBatchWriter batch(CGlobalCodesData::CampaignScenarios(cam).xscn);
    const auto r = data.RunCampaign(batch, cam, theMainLog);
    EXPECT_EQ(r.rewritten, 2);
    EXPECT_EQ(r.replaced, 4);
    EXPECT_EQ(r.notOpened, (std::vector<CString>{dir / "scen/gone.xscn"}));
    EXPECT_FALSE(plat::FileExists((b + ".bak").GetString()));
    EXPECT_EQ(dir.Read("evil.xscn"), outside);
    EXPECT_EQ(dir.Read("scen/oldie.scn"), "an older scenario");
    for (const CString& file : {a, c})
        ExpectOnlyCodesReplaced(file, {{1, 2}, {2, 3}});
    const std::string log = MainLogText();
    for (const char* passed : {"[..\\evil] is not a file name of the campaign folder",
                               "oldie.scn has the older format", "gone.xscn: its units were not changed"})
        EXPECT_NE(log.find(passed), std::string::npos) << passed;
}

TEST_F(GlobalCodesFolderTest, ConversionTableTextAndReadBack)
{
    theSettings.LogFolder = dir / "logs/";
    data.scope = kCodesScopeFolder;
    data.folder = "/games/eqp/SCENARIO/";
    data.AddPair(12, 30);
    data.AddPair(5, 7);
    data.ToggleMark(0, kMarkNoTransport);
    const CString path = data.TablePath();
    EXPECT_EQ(std::string(path.GetString()), std::string((dir / "logs/").GetString()) + "SCENARIO.TBL");
    ASSERT_TRUE(data.WriteTable(path, "/games/eqp/a.xeqp", "/games/eqp/b.xeqp"));
    EXPECT_EQ(LogFile("SCENARIO.TBL"), "Converting units from /games/eqp/SCENARIO/\n"
                                       "From: EQP: /games/eqp/a.xeqp\n"
                                       "To  : EQP: /games/eqp/b.xeqp\n"
                                       "5,7\n"
                                       "12,30\n");
    std::map<int, int> table;
    ASSERT_TRUE(ReadConversionTable(path, table));
    EXPECT_EQ(table, (std::map<int, int>{{5, 7}, {12, 30}}));

    data.scope = kCodesScopeScenario;
    data.subject = "/games/eqp/SCENARIO/Overlord.xscn";
    EXPECT_EQ(std::string(data.TablePath().GetString()), "/games/eqp/SCENARIO/Overlord.TBL");
}

// A table already there may be one the user keeps: replaced only after Yes.
TEST_F(GlobalCodesFolderTest, SavingATableOverAnExistingOneAsksFirst)
{
    data.scope = kCodesScopeScenario;
    data.subject = dir / "Overlord.xscn";
    data.AddPair(12, 30);
    dir.Write("Overlord.TBL", "12,40\n");
    ui.boxAnswers = {IDNO};
    EXPECT_EQ(data.SaveTable("/e/a.xeqp", "/e/b.xeqp"), CGlobalCodesData::kTableRefused);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, dir / "Overlord.TBL" + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(dir.Read("Overlord.TBL"), "12,40\n");
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(data.SaveTable("/e/a.xeqp", "/e/b.xeqp"), CGlobalCodesData::kTableWritten);
    EXPECT_NE(dir.Read("Overlord.TBL").find("12,30"), std::string::npos);
    // A new name asks nothing; one that cannot be created says so.
    ui.boxes.clear();
    data.subject = dir / "Fresh.xscn";
    EXPECT_EQ(data.SaveTable("/e/a.xeqp", "/e/b.xeqp"), CGlobalCodesData::kTableWritten);
    EXPECT_TRUE(ui.boxes.empty());
    data.subject = dir / "missing/Fresh.xscn";
    EXPECT_EQ(data.SaveTable("/e/a.xeqp", "/e/b.xeqp"), CGlobalCodesData::kTableFailed);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "[" + dir / "missing/Fresh.TBL" + "] Not found");
}

} // namespace
