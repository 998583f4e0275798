// The campaign tools that rewrite the scenario files a campaign names: global changes to their
// options and data, equipment code remapping through a table, and the campaign-specific
// equipment file.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CCamGlobalScnData.h"
#include "campaign/CCamReorderData.h"
#include "campaign/CCampExportData.h"
#include "campaign/CGlobalCamNacData.h"
#include "core/Paths.h"
#include "data/CampSlotScenario.h"
#include "data/CGameFileFormats.h"
#include "data/CScenFile.h"
#include "data/EqpFileIO.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/Pg2Formats.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "tests/support/FakeBatchWriter.h"
#include "tests/support/Pg2Fixtures.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace tktest;

namespace {

struct U {
    int eqp;
    int transport = 0, carrier = 0, appearance = 0, player = 0;
};

// A small scenario of two players with the units given (appearance 0 means the equipment's).
std::unique_ptr<CScenFile> MakeScenario(const std::vector<U>& units)
{
    auto owned = std::make_unique<CScenFile>();
    CScenFile& s = *owned;
    s.UseOwnUnits();
    s.version = 27;
    s.kind = 2;
    s.player[0].country = 3;
    s.player[1].country = 4;
    s.player[1].side = 1;
    s.CountPlayers();
    s.m_Rows = 4;
    s.m_Cols = 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            s.GetCellRC(r, c).terrain = 1;
    for (size_t i = 0; i < units.size(); ++i) {
        CUnit& u = s.units[i + 1];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(i + 1);
        u.eqpCode = static_cast<uint16_t>(units[i].eqp);
        u.nameIndex = u.eqpCode;
        u.appearanceCode = static_cast<uint16_t>(units[i].appearance ? units[i].appearance : units[i].eqp);
        u.transportCode = static_cast<uint16_t>(units[i].transport);
        u.carrierCode = static_cast<uint16_t>(units[i].carrier);
        u.player = static_cast<uint8_t>(units[i].player);
        u.x = u.y = 1;
        u.deploy = 2;
        u.strength = 10;
        u.flagsB = kUnitB_Valid;
    }
    s.unitCount = static_cast<uint16_t>(units.size());
    return owned;
}

void Write(CScenFile& s, const CString& path)
{
    plat::CAtomicFile out;
    ASSERT_TRUE(out.Open(path, "wb"));
    ASSERT_TRUE(s.WriteSections(out));
}

std::unique_ptr<CScenFile> Read(const CString& path)
{
    auto s = std::make_unique<CScenFile>();
    EXPECT_TRUE(s->BatchLoad(path)) << path.GetString();
    return s;
}

class ScenarioTools : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        theSettings.BaseYear = 1900;
        // code: name, class, country
        const struct {
            const char* name;
            int cls, country;
        } items[] = {{"None", 0, 0},   {"Rifles", 1, 3}, {"Panzer", 2, 3},    {"Truck", 7, 3},
                     {"Stuka", 12, 3}, {"Bunker", 6, 4}, {"Spitfire", 11, 4}, {"Ju52", 14, 3},
                     {"Opel", 7, 4},   {"Pak", 4, 4}};
        ASSERT_TRUE(theFileEQP.SetSize(10));
        for (int i = 0; i < 10; ++i) {
            SEqp* e = theFileEQP.GetEqpAt(i);
            std::strcpy(e->Denomination, items[i].name);
            e->ECode = static_cast<uint16_t>(i);
            e->Class = static_cast<uint8_t>(items[i].cls);
            e->Country = static_cast<uint8_t>(items[i].country);
            std::memcpy(e->IconNames[0], items[i].name, std::min<size_t>(std::strlen(items[i].name), 8));
        }
        std::memset(theFileEQP.GetEqpAt(6)->IconNames[0], 0, 8);
    }
    void TearDown() override
    {
        theFileEQP.FreeEqps();
        theGame.Reset();
        plat::SetAtomicCommitFailHook(nullptr);
        CampaignTest::TearDown();
    }
    CString Scn(const char* name) const { return dir / (std::string("SCENARIO/") + name).c_str(); }
    std::string Bytes(const char* name) const { return ReadFileBytes(Scn(name).GetString()); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& b : ui.boxes)
            out.emplace_back(b.text.GetString());
        return out;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Global changes to the scenario files

TEST_F(ScenarioTools, GlobalValuesReachEveryXscnAndNothingElse)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    a->startYear = 41;
    a->player[0].transports[0] = 5;
    a->planeMoveBonus = 1;
    Write(*a, Scn("alpha.xscn"));
    auto c = MakeScenario({{2}});
    c->startYear = 44;
    Write(*c, Scn("charlie.xscn"));
    const std::string bravo = Bytes("bravo.scn");

    // Transport pools entered alone are a change like any other: both .xscn get them.
    CCamGlobalScnData transportsOnly(theCampaign);
    transportsOnly.navalTp[1] = "6";
    EXPECT_EQ(transportsOnly.OnOK(), 2);
    EXPECT_EQ(Read(Scn("alpha.xscn"))->player[1].transports[1], 6);
    EXPECT_EQ(Read(Scn("charlie.xscn"))->player[1].transports[1], 6);
    EXPECT_EQ(Read(Scn("alpha.xscn"))->player[0].transports[0], 5);

    CCamGlobalScnData d(theCampaign);
    d.year = "+1";
    d.airRange = "3";
    d.airTp[0] = "+300"; // a result past the byte is held at its largest value
    d.defExp[1] = "250";
    EXPECT_EQ(d.OnOK(), 2);
    const auto a2 = Read(Scn("alpha.xscn"));
    EXPECT_EQ(a2->startYear, 42);
    EXPECT_EQ(a2->planeMoveBonus, 3);
    EXPECT_EQ(a2->player[0].transports[0], 255);
    EXPECT_EQ(a2->player[1].defaultExperience, 250);
    const auto c2 = Read(Scn("charlie.xscn"));
    EXPECT_EQ(c2->startYear, 45);
    EXPECT_EQ(c2->planeMoveBonus, 3);
    EXPECT_EQ(Bytes("bravo.scn"), bravo); // only the game's own format is changed in place
    EXPECT_EQ(BoxTexts().back(),
              "  Done ...                             \n  Made changes to  2 scenario files   \n");
    EXPECT_EQ(theCampaign.modified, 1);
}

// Blanks around an expression, which the check lets through, keep it relative in every slot's
// file: " +1" on the year moves it on by one instead of writing the year 1.
TEST_F(ScenarioTools, BlanksAroundAnExpressionKeepItRelativeInTheFiles)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    a->startYear = 41;
    a->protoStrength = 10;
    a->player[0].defaultStrength = 8;
    Write(*a, Scn("alpha.xscn"));

    CCamGlobalScnData d(theCampaign);
    d.year = " +1";
    d.protoStrength = " -2 ";
    d.defStrength[0] = "\t+2";
    EXPECT_EQ(d.OnOK(), 1);
    const auto a2 = Read(Scn("alpha.xscn"));
    EXPECT_EQ(a2->startYear, 42);
    EXPECT_EQ(a2->protoStrength, 8);
    EXPECT_EQ(a2->player[0].defaultStrength, 10);
}

TEST_F(ScenarioTools, TextThatIsNoNumberNorExpressionIsRefusedBeforeAnyFileIsWritten)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    a->startYear = 41;
    Write(*a, Scn("alpha.xscn"));
    const std::string alphaBefore = Bytes("alpha.xscn");
    for (const char* bad : {"abc", "1o0", "+", " "}) {
        CCamGlobalScnData d(theCampaign);
        d.year = bad;
        d.airRange = "3";
        EXPECT_EQ(d.OnOK(), -1) << bad;
        EXPECT_EQ(Bytes("alpha.xscn"), alphaBefore) << bad;
        ASSERT_FALSE(BoxTexts().empty());
        EXPECT_NE(BoxTexts().back().find("Please enter an integer between"), std::string::npos) << bad;
    }
    CCamGlobalScnData pools(theCampaign);
    pools.year = "+1";
    pools.trainTp[3] = "7x";
    EXPECT_EQ(pools.OnOK(), -1);
    EXPECT_NE(BoxTexts().back().find("Train transports P4"), std::string::npos);
    EXPECT_EQ(theCampaign.modified, 0);
}

// A number typed past its field is refused before any file is touched, with the field's own
// range (a byte field's is not a word's); a result past it, which depends on each file's value,
// is held to the field instead of wrapping round (300 in a byte would be 44).
TEST_F(ScenarioTools, ValuesPastTheirFieldAreRefusedAndResultsHeldToIt)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    a->startYear = 41;
    a->protoStrength = 10;
    a->protoTimeFrame = 3;
    a->player[0].defaultStrength = 8;
    a->player[1].transports[0] = 100;
    Write(*a, Scn("alpha.xscn"));
    const std::string alphaBefore = Bytes("alpha.xscn");

    using Field = CString& (*)(CCamGlobalScnData&);
    const struct {
        Field field;
        const char* typed;
        const char* refusal;
    } refused[] = {
        {[](CCamGlobalScnData& d) -> CString& { return d.protoStrength; }, "300",
         "Proto strength: \"300\"\nPlease enter an integer between 0 and 255."},
        {[](CCamGlobalScnData& d) -> CString& { return d.protoFrame; }, "abc",
         "Proto time frame: \"abc\"\nPlease enter an integer between 0 and 255."},
        {[](CCamGlobalScnData& d) -> CString& { return d.airRange; }, "4294967296", // not read as 0
         "Air range: \"4294967296\"\nPlease enter an integer between 0 and 255."},
        {[](CCamGlobalScnData& d) -> CString& { return d.year; }, "99999",
         "Year: \"99999\"\nPlease enter an integer between -30868 and 34667."},
        {[](CCamGlobalScnData& d) -> CString& { return d.airTp[1]; }, "256",
         "Air transports P2: \"256\"\nPlease enter an integer between 0 and 255."},
        {[](CCamGlobalScnData& d) -> CString& { return d.trainTp[3]; }, "7x",
         "Train transports P4: \"7x\"\nPlease enter an integer between 0 and 255."},
        {[](CCamGlobalScnData& d) -> CString& { return d.defStrength[0]; }, "70000",
         "Default strength P1: \"70000\"\nPlease enter an integer between 0 and 65535."},
    };
    for (const auto& r : refused) {
        CCamGlobalScnData d(theCampaign);
        d.airRange = "3"; // something to do besides the transport pools
        r.field(d) = r.typed;
        EXPECT_EQ(d.OnOK(), -1) << r.typed;
        EXPECT_TRUE(Bytes("alpha.xscn") == alphaBefore) << r.typed;
        ASSERT_FALSE(BoxTexts().empty());
        EXPECT_EQ(BoxTexts().back(), r.refusal);
    }
    EXPECT_EQ(theCampaign.modified, 0);

    CCamGlobalScnData d(theCampaign);
    d.protoStrength = "+300";
    d.protoFrame = "+2147483647"; // past the largest int as well
    d.airTp[1] = "+200";
    d.defStrength[0] = "*100000";
    d.defExp[2] = "#70000 80000";
    d.year = "+40000";
    EXPECT_EQ(d.OnOK(), 1);
    const auto a2 = Read(Scn("alpha.xscn"));
    EXPECT_EQ(a2->protoStrength, 255);
    EXPECT_EQ(a2->protoTimeFrame, 255);
    EXPECT_EQ(a2->player[1].transports[0], 255);
    EXPECT_EQ(a2->player[0].defaultStrength, 65535);
    EXPECT_EQ(a2->player[2].defaultExperience, 65535);
    EXPECT_EQ(static_cast<int16_t>(a2->startYear), 32767);
}

TEST_F(ScenarioTools, OlderGameModeScenarioLosesTheNewRulesAndTheNextKeepsItsVictoryConditions)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    a->options3 = 0x00040003; // older game's mode, allow to blow, air units extend ZOC
    a->victoryFlags = 0x000C | 0x0010;
    a->retreatUnits[0] = 2;
    a->frontsMask[0] = 7;
    a->factionsMask[5] = 9;
    Write(*a, Scn("alpha.xscn"));
    auto c = MakeScenario({{2}});
    c->victoryFlags = 0x000C;
    c->msuUnits[1] = 4;
    Write(*c, Scn("charlie.xscn"));

    CCamGlobalScnData d(theCampaign);
    d.secondMode = kScnModeEnable;
    d.second[0] = 1; // 2249 "Allow to BLOW"
    d.second[9] = 1; // 2334 "Air units extend ZOC"
    d.modifyFronts = 1;
    d.frontsP1 = 0x30;
    EXPECT_EQ(d.OnOK(), 2);

    const auto a2 = Read(Scn("alpha.xscn"));
    EXPECT_EQ(a2->options3, 0x0001u);
    EXPECT_EQ(a2->victoryFlags, 0x0010u);
    EXPECT_EQ(a2->retreatUnits[0], 0);
    EXPECT_EQ(a2->frontsMask[0], 0u);
    EXPECT_EQ(a2->factionsMask[5], 0u);

    const auto c2 = Read(Scn("charlie.xscn"));
    EXPECT_EQ(c2->options3, 0x00040002u);
    EXPECT_EQ(c2->victoryFlags, 0x000Cu);
    EXPECT_EQ(c2->msuUnits[1], 4);
    EXPECT_EQ(c2->frontsMask[0], 0x30u);
    EXPECT_EQ(d.resetVictory, 0);
}

TEST_F(ScenarioTools, GlobalOptionBitsFollowTheModeAndAFailedWriteIsNamed)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    a->options1 = 0x0001;
    a->options4 = 0x0000;
    Write(*a, Scn("alpha.xscn"));
    auto c = MakeScenario({{2}});
    Write(*c, Scn("charlie.xscn"));
    const std::string charlie = Bytes("charlie.xscn");
    plat::SetAtomicCommitFailHook(
        [](const CString& target) { return std::strstr(target, "charlie") != nullptr; });

    CCamGlobalScnData d(theCampaign);
    d.firstMode = kScnModeDisable;
    d.first[0] = 1; // 1709, bit 0
    d.secondMode = kScnModeEnable;
    d.second[16] = 1; // 2898, fourth word bit 0
    d.second[20] = 1; // 2643, third word bit 12
    EXPECT_EQ(d.OnOK(), 1);
    const auto a2 = Read(Scn("alpha.xscn"));
    EXPECT_EQ(a2->options1, 0u);
    EXPECT_EQ(a2->options4, 0x1u);
    EXPECT_EQ(a2->options3, 0x1000u << 16);
    EXPECT_EQ(Bytes("charlie.xscn"), charlie);
    ASSERT_EQ(d.notSaved.size(), 1u);
    EXPECT_NE(BoxTexts().back().find("charlie.xscn"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Code remapping through a table

class CodeRemap : public ScenarioTools {
protected:
    void SetUp() override
    {
        ScenarioTools::SetUp();
        InstallPg2Readers(InstallGameFileLoaders());
    }
    void TearDown() override
    {
        InstallGameFileFormats(nullptr);
        InstallPg2ScenarioReader(nullptr);
        InstallPg2EqpRecordReader(nullptr);
        ScenarioTools::TearDown();
    }
    // bravo as an older .scn with two units of items 1 and 2, and its map.
    void WriteBravoScn()
    {
        std::vector<pg2::Unit> units(2);
        units[0].eqp = 1;
        units[1].eqp = 2;
        for (auto& u : units)
            u.x = u.y = 2, u.country = 8;
        dir.Write("SCENARIO/bravo.scn", pg2::AsString(pg2::ScnBytes(units)));
        dir.Write("SCENARIO/ardennes.map", pg2::AsString(pg2::MapBytes(7, [](int, int) { return 1; })));
    }
};

TEST_F(CodeRemap, ChangedScenariosKeepTheirOldFileUnderThePrefixAndAScnSlotNamesTheNewXscn)
{
    WriteCampaign();
    std::strcpy(theCampaign.scenario[1].name, "bravo.scn");
    auto a = MakeScenario({{1}, {4}, {9}});
    Write(*a, Scn("alpha.xscn"));
    auto c = MakeScenario({{4}, {5}});
    Write(*c, Scn("charlie.xscn"));
    WriteBravoScn();
    const std::string alphaOld = Bytes("alpha.xscn");
    const std::string bravoOld = Bytes("bravo.scn");
    dir.Write("table.tbl", "1 2\n2 9\n9 1"); // the last line has no line end
    ui.boxAnswers.push_back(IDNO);           // codes the table lacks stay

    CCamReorderData d(theCampaign, kReorderByTable);
    d.file = dir / "table.tbl";
    tktest::FakeBatchWriter batch(CampSlotScenarioFiles(theCampaign));
    const CamReorderResult r = d.Run(batch);
    EXPECT_EQ(r.scenarios, 2);
    EXPECT_EQ(r.units, 4);
    // The undefined-code question came once for the whole run (alpha's 4, charlie's 4 and 5).
    EXPECT_EQ(std::count_if(ui.boxes.begin(), ui.boxes.end(),
                            [](const ShownBox& b) { return b.text.Find("not defined on the table") >= 0; }),
              1);
    EXPECT_EQ(Bytes("#_alpha.xscn"), alphaOld);
    EXPECT_EQ(Bytes("#_bravo.scn"), bravoOld);
    EXPECT_EQ(Bytes("bravo.scn"), bravoOld);
    EXPECT_FALSE(plat::FileExists(Scn("#_charlie.xscn").GetString()));
    const auto a2 = Read(Scn("alpha.xscn"));
    EXPECT_EQ(a2->units[1].eqpCode, 2);
    EXPECT_EQ(a2->units[2].eqpCode, 4);
    EXPECT_EQ(a2->units[3].eqpCode, 1);
    const auto b2 = Read(Scn("bravo.xscn"));
    EXPECT_EQ(b2->units[1].eqpCode, 2);
    EXPECT_EQ(b2->units[2].eqpCode, 9);
    EXPECT_STREQ(theCampaign.scenario[1].name, "bravo");
    EXPECT_TRUE(r.slotRenamed);
}

// Two slots play the older bravo.scn, one naming it with its extension: the table's chain
// (1 -> 2, 2 -> 9) moves each unit on once, one backup is kept, and both slots name the new .xscn.
TEST_F(CodeRemap, AScenarioOfTwoSlotsIsRemappedOnceAndBothSlotsNameTheConvertedFile)
{
    WriteCampaign();
    std::strcpy(theCampaign.scenario[1].name, "bravo.scn");
    std::strcpy(theCampaign.scenario[2].name, "bravo"); // charlie's slot plays bravo again
    WriteBravoScn();
    dir.Write("table.tbl", "1 2\n2 9\n");

    CCamReorderData d(theCampaign, kReorderByTable);
    d.file = dir / "table.tbl";
    tktest::FakeBatchWriter batch(CampSlotScenarioFiles(theCampaign));
    const CamReorderResult r = d.Run(batch);
    EXPECT_EQ(r.scenarios, 1);
    const auto b = Read(Scn("bravo.xscn"));
    EXPECT_EQ(b->units[1].eqpCode, 2) << "the chain was applied once per slot";
    EXPECT_EQ(b->units[2].eqpCode, 9);
    EXPECT_TRUE(plat::FileExists(Scn("#_bravo.scn").GetString()));
    EXPECT_FALSE(plat::FileExists(Scn("#_bravo.xscn").GetString())) << "a backup of the converted file";
    EXPECT_STREQ(theCampaign.scenario[1].name, "bravo");
    EXPECT_STREQ(theCampaign.scenario[2].name, "bravo");
}

TEST_F(CodeRemap, NothingToChangeWritesNothingAndABadPrefixKeepsTheDialogOpen)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    Write(*a, Scn("alpha.xscn"));
    dir.Write("table.tbl", "7 8\n");
    CCamReorderData d(theCampaign, kReorderByTable);
    d.file = dir / "table.tbl";
    for (const char* bad : {"", "../", "a/b", "c:"}) {
        d.prefix = bad;
        EXPECT_FALSE(d.OnOK()) << bad;
    }
    EXPECT_EQ(ui.boxes.size(), 4u);
    d.prefix = "#_";
    EXPECT_TRUE(d.OnOK());
    EXPECT_EQ(BoxTexts().back(), "No units needed to change equipment codes\n");
    EXPECT_FALSE(plat::FileExists(Scn("#_alpha.xscn").GetString()));
}

TEST_F(CodeRemap, TheLogOrTableIsLookedForInTheEquipmentFolder)
{
    WriteCampaign();
    CCamReorderData log(theCampaign, kReorderByLog);
    log.OnInitDialog(dir / "EQUIP.xeqp", dir.Path() + "/");
    EXPECT_EQ(log.status, "LOG not found");
    EXPECT_FALSE(log.okEnabled);
    dir.Write("EQUIP.LOG", "1 2\n");
    log.OnInitDialog(dir / "EQUIP.xeqp", dir.Path() + "/");
    EXPECT_EQ(log.status, "LOG found");
    EXPECT_TRUE(log.okEnabled);

    dir.Write("conv.tbl", "1 2\n");
    CCamReorderData table(theCampaign, kReorderByTable);
    table.OnInitDialog(dir / "EQUIP.xeqp", dir.Path() + "/");
    EXPECT_EQ(table.status, "TBL found");
    EXPECT_EQ(table.file, dir / "conv.tbl");
}

// ---------------------------------------------------------------------------------------------
// The campaign-specific equipment file

class CampExport : public ScenarioTools {
protected:
    void SetUp() override
    {
        ScenarioTools::SetUp();
        WriteCampaign();
        // alpha: two Stukas (not selected: one entry), two Rifles of player 1 (each its own),
        // a Panzer on a Truck, a Pak of player 2 looking like a Panzer.
        auto a = MakeScenario({{4}, {4}, {1}, {1}, {2, 3}, {9, 0, 0, 2, 1}});
        Write(*a, Scn("alpha.xscn"));
        // bravo: a Panzer of player 2 (its .xscn is read before the older .scn).
        auto b = MakeScenario({{2, 0, 0, 0, 1}});
        Write(*b, Scn("bravo.xscn"));
        // charlie: a Panzer of player 1 on a Truck again, a Stuka carried by a Ju52.
        auto c = MakeScenario({{2, 3}, {4, 0, 7}});
        Write(*c, Scn("charlie.xscn"));
    }
};

TEST_F(CampExport, CalculateAndConvertNumberTheSameItems)
{
    CCampExportData d(theCampaign, theFileEQP);
    d.OnInitDialog(dir.Path() + "/");
    EXPECT_EQ(d.newEFile, dir.Path() + "/EQUIP_camp.xeqp");
    EXPECT_EQ(d.Calculate(), 0);
    EXPECT_EQ(d.scan.totalUnits, 9);
    // Stuka, Rifles, Rifles, Panzer, Pak, charlie's Panzer (player 1's tanks are selected);
    // then Truck and Ju52.
    EXPECT_EQ(d.scan.codeList, (std::vector<int>{4, 1, 1, 2, 9, 2, 3, 7}));
    EXPECT_EQ(d.scan.items, 9);
    EXPECT_EQ(d.scan.transportTypes, 2);
    EXPECT_EQ(d.scan.differentUnits, 4);
    EXPECT_EQ(d.itemLines.front(), "E:0001 Stuka - " +
                                       std::string(theFileEQP.GetEqpAt(4)->GetClassAbbrev().GetString()) +
                                       " " + theFileEQP.GetEqpCountryName(4).GetString() + " (E:4)");
    EXPECT_EQ(d.shownCount, "8 / 9");
    EXPECT_EQ(d.iconCheck, "No errors");
    ASSERT_TRUE(d.convertEnabled);

    const CString xeqp = d.newEFile;
    ASSERT_TRUE(d.Convert());
    // The new file: entry 0 blank, then the items with e-codes 1..7.
    EFile nf;
    ASSERT_TRUE(nf.Load(xeqp, 0));
    ASSERT_EQ(nf.count, 9);
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(nf.GetEqpAt(i)->ECode, i);
    const std::string names = ReadFileBytes((dir / "EQUIP_camp.txt").GetString());
    EXPECT_EQ(names.substr(names.find('\n') + 1),
              "Stuka\r\nRifles\r\nRifles\r\nPanzer\r\nPak\r\nPanzer\r\nTruck\r\nJu52\r\n");
    EXPECT_EQ(names.rfind("ex_camp specific [", 0), 0u);

    // Every code names the new entry of its old item; the old files are as they were.
    const auto a2 = Read(Scn("ex_alpha.xscn"));
    const int eqp[] = {1, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a2->units[i + 1].eqpCode, eqp[i]) << i;
    EXPECT_EQ(a2->units[5].transportCode, 7);
    EXPECT_EQ(a2->units[6].appearanceCode, 4); // looked like the Panzer
    EXPECT_EQ(a2->units[3].appearanceCode, 2);
    EXPECT_EQ(a2->units[3].nameIndex, 2);
    const auto c2 = Read(Scn("ex_charlie.xscn"));
    EXPECT_EQ(Read(Scn("ex_bravo.xscn"))->units[1].eqpCode, 4);
    EXPECT_EQ(c2->units[1].eqpCode, 6);
    EXPECT_EQ(c2->units[1].transportCode, 7);
    EXPECT_EQ(c2->units[2].eqpCode, 1);
    EXPECT_EQ(c2->units[2].carrierCode, 8);
    EXPECT_EQ(Read(Scn("alpha.xscn"))->units[1].eqpCode, 4);
    // The campaign saved under its new name names the new scenarios.
    FileCAM saved;
    CString p = Scn("ex_camp.xcam");
    ASSERT_TRUE(saved.Load(p, TRUE));
    EXPECT_STREQ(saved.scenario[0].name, "ex_alpha");
    EXPECT_STREQ(saved.scenario[2].name, "ex_charlie");
    EXPECT_STREQ(saved.scenario[3].name, "delta"); // the choice slot keeps its own
    EXPECT_EQ(theFileEQP.OpenedAsDocument, 1);
}

// The converted scenarios' names are all known before the first byte: one that is another slot's
// own file is refused, and files that are there already are named in one question whose No
// leaves every one of them as it was.
TEST_F(CampExport, ConvertedNamesNeverReplaceAFileUnasked)
{
    // Slot "bravo" names "ex_alpha": slot alpha's converted file would be that slot's scenario.
    auto b = MakeScenario({{2, 0, 0, 0, 1}});
    Write(*b, Scn("ex_alpha.xscn"));
    std::strcpy(theCampaign.scenario[1].name, "ex_alpha");
    const std::string slotFile = Bytes("ex_alpha.xscn");
    {
        CCampExportData d(theCampaign, theFileEQP);
        d.OnInitDialog(dir.Path() + "/");
        ASSERT_EQ(d.Calculate(), 0);
        EXPECT_FALSE(d.Convert());
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_NE(std::string(ui.boxes.back().text.GetString()).find("Choose another marker"), std::string::npos);
        EXPECT_EQ(Bytes("ex_alpha.xscn"), slotFile);
        EXPECT_FALSE(plat::FileExists(d.newEFile.GetString()));
        EXPECT_FALSE(plat::FileExists(Scn("ex_charlie.xscn").GetString()));
    }

    // An earlier conversion's file and names list: asked about once, No leaves them.
    std::strcpy(theCampaign.scenario[1].name, "bravo");
    Write(*b, Scn("bravo.xscn"));
    ASSERT_TRUE(plat::DeleteFile(Scn("ex_alpha.xscn").GetString()));
    dir.Write("SCENARIO/ex_charlie.xscn", "earlier conversion");
    dir.Write("EQUIP_camp.txt", "earlier names");
    ui.boxes.clear();
    CCampExportData d(theCampaign, theFileEQP);
    d.OnInitDialog(dir.Path() + "/");
    ASSERT_EQ(d.Calculate(), 0);
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(d.Convert());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(std::string(ui.boxes[0].text.GetString()),
              "These files already exist:\n" + std::string(Scn("ex_charlie.xscn").GetString()) + "\n" +
                  std::string((dir / "EQUIP_camp.txt").GetString()) +
                  "\n do you really want to overwrite them ?");
    EXPECT_EQ(Bytes("ex_charlie.xscn"), "earlier conversion");
    EXPECT_EQ(dir.Read("EQUIP_camp.txt"), "earlier names");
    EXPECT_FALSE(plat::FileExists(d.newEFile.GetString()));
    EXPECT_FALSE(plat::FileExists(Scn("ex_alpha.xscn").GetString()));
}

TEST_F(CampExport, MarkerPlacementNamesTheNewFiles)
{
    CCampExportData d(theCampaign, theFileEQP);
    d.OnInitDialog(dir.Path() + "/");
    EXPECT_EQ(d.NewCampaignPath(), Scn("ex_camp.xcam"));
    EXPECT_EQ(d.NewScenarioPath("scn01"), Scn("ex_scn01.xscn"));
    d.placement = 1;
    EXPECT_EQ(d.NewCampaignPath(), Scn("campex_.xcam"));
    EXPECT_EQ(d.NewScenarioPath("scn01"), Scn("scn01ex_.xscn"));
}

TEST_F(CampExport, EachBoxSelectsTheClassOfItsLabel)
{
    const struct {
        const char* label;
        int cls;
    } cases[] = {{"Fighter", 11}, {"Fortification", 6}, {"Any Cruiser", 22}, {"Tank", 2}};
    for (const auto& c : cases) {
        CampExportSelection sel;
        std::fill(std::begin(sel.classOn), std::end(sel.classOn), 0);
        for (int b = 0; b < kCampExportClassBoxes; ++b)
            if (std::string(kCampExportClasses[b].text) == c.label)
                sel.classOn[b] = 1;
        CampExportWalk walk(theFileEQP, sel);
        for (int code = 0; code < 10; ++code) {
            theFileEQP.GetEqpAt(code)->Class = static_cast<uint8_t>(code == 5 ? c.cls : 0);
        }
        CUnit u{};
        u.eqpCode = 5;
        EXPECT_TRUE(walk.IsSeparateCodeUnit(u)) << c.label;
        u.player = 2; // the box of players 2 to 4 is clear
        EXPECT_FALSE(walk.IsSeparateCodeUnit(u)) << c.label;
        u.player = 0;
        u.eqpCode = 1;
        EXPECT_FALSE(walk.IsSeparateCodeUnit(u)) << c.label;
    }
}

TEST_F(CampExport, ConvertNeedsACalculateOfTheSameChoicesAndFiles)
{
    CCampExportData d(theCampaign, theFileEQP);
    d.OnInitDialog(dir.Path() + "/");
    ASSERT_EQ(d.Calculate(), 0);
    d.sel.classOn[4] = 1; // a box changed after Calculate
    d.OnSelectionChanged();
    EXPECT_FALSE(d.Convert());
    EXPECT_EQ(d.status, "Calculate first !");
    EXPECT_FALSE(plat::FileExists(d.newEFile.GetString()));

    ASSERT_EQ(d.Calculate(), 0);
    auto c = MakeScenario({{2, 8}}); // a scenario changed on disk since
    Write(*c, Scn("charlie.xscn"));
    EXPECT_FALSE(d.Convert());
    EXPECT_FALSE(plat::FileExists(d.newEFile.GetString()));
    EXPECT_FALSE(plat::FileExists(Scn("ex_alpha.xscn").GetString()));
}

TEST_F(CampExport, ErrorsBlockConvert)
{
    CCampExportData d(theCampaign, theFileEQP);
    d.OnInitDialog(dir.Path() + "/");
    d.marker = "";
    EXPECT_EQ(d.Calculate(), 1);
    EXPECT_EQ(BoxTexts().back(), "There are 1 scenarios with error\nYou have to fix before exporting");
    EXPECT_FALSE(d.convertEnabled);

    d.marker = "ex_";
    auto c = MakeScenario({{2, 12}}); // a transport past the file's ten entries
    Write(*c, Scn("charlie.xscn"));
    EXPECT_EQ(d.Calculate(), 1);
    ASSERT_EQ(d.scan.log.size(), 1u);
    EXPECT_NE(d.scan.log[0].Find("charlie.xscn"), -1);
}

// A new e-file named without its kind's extension: what is written is what the program loads
// afterwards as the current equipment file.
TEST_F(CampExport, NewEFileTypedWithoutItsExtensionIsTheFileLoadedAfter)
{
    CCampExportData d(theCampaign, theFileEQP);
    d.OnInitDialog(dir.Path() + "/");
    d.newEFile = dir / "EQUIP_it";
    ASSERT_EQ(d.Calculate(), 0);
    const BOOL done = d.Convert();
    if (!done) {
        EXPECT_FALSE(plat::FileExists((dir / "EQUIP_it").GetString()));
        return;
    }
    std::string said;
    for (const std::string& t : BoxTexts())
        said += "[" + t + "] ";
    EXPECT_EQ(theFileEQP.count, 9) << "loaded: \"" << theFileEQP.path.GetString() << "\"; said: " << said;
    EXPECT_EQ(GetExtLower(theFileEQP.path), ".xeqp") << theFileEQP.path.GetString();
}

// Transport pools typed alone and OK: the values reach every slot's file (or the user is told
// why not); they are never dropped without a word.
TEST_F(ScenarioTools, TransportPoolsEnteredAloneAreNotDroppedSilently)
{
    WriteCampaign();
    auto a = MakeScenario({{1}});
    a->player[0].transports[0] = 5;
    Write(*a, Scn("alpha.xscn"));
    const std::string before = Bytes("alpha.xscn");

    CCamGlobalScnData d(theCampaign);
    d.airTp[0] = "7";
    const int written = d.OnOK();
    const bool told = !ui.boxes.empty();
    EXPECT_TRUE(written > 0 || told) << "nothing written and nothing said";
    if (written > 0) {
        EXPECT_EQ(Read(Scn("alpha.xscn"))->player[0].transports[0], 7);
    }
}

// A marked name is stored in the slot's 20-character field: a slot whose marked name does not
// fit would name a file that the conversion never wrote (and two such slots one name). It is
// refused, naming the slot, before anything is written.
TEST_F(CampExport, MarkedNamesThatDoNotFitTheSlotAreRefusedBeforeAnyWrite)
{
    auto a = MakeScenario({{4}, {1}});
    Write(*a, Scn("Stalingrad_North1.xscn"));
    std::strcpy(theCampaign.scenario[0].name, "Stalingrad_North1"); // 17 characters
    CCampExportData d(theCampaign, theFileEQP);
    d.OnInitDialog(dir.Path() + "/");
    ASSERT_EQ(d.Calculate(), 0);
    const BOOL converted = d.Convert();
    if (!converted) {
        EXPECT_FALSE(plat::FileExists(d.newEFile.GetString()));
        EXPECT_FALSE(plat::FileExists(Scn("ex_Stalingrad_North1.xscn").GetString()));
        return;
    }
    // Converted: the saved campaign's slot must name the file that was written.
    FileCAM saved;
    CString p = Scn("ex_camp.xcam");
    ASSERT_TRUE(saved.Load(p, TRUE));
    const CString named = Scn((std::string(saved.scenario[0].name) + ".xscn").c_str());
    EXPECT_TRUE(plat::FileExists(named.GetString()))
        << "slot 0 names " << named.GetString() << ", written: "
        << (plat::FileExists(Scn("ex_Stalingrad_North1.xscn").GetString()) ? "ex_Stalingrad_North1.xscn" : "?");
}

// A campaign may play one scenario in two slots (a second battle on the same ground). A tool that
// rewrites "every scenario of the campaign" changes that file once: a relative year or a chain of
// country replacements applied once per slot would move it on twice.
TEST_F(ScenarioTools, AScenarioNamedByTwoSlotsIsChangedOnce)
{
    WriteCampaign();
    std::strcpy(theCampaign.scenario[2].name, "alpha"); // charlie's slot now plays alpha again
    auto a = MakeScenario({{1}});
    a->startYear = 41;
    Write(*a, Scn("alpha.xscn"));

    CCamGlobalScnData years(theCampaign);
    years.year = "+1";
    years.OnOK();
    EXPECT_EQ(Read(Scn("alpha.xscn"))->startYear, 42) << "the year moved on once per slot";

    // Countries 3 -> 4 and 4 -> 5: player 1 (3) becomes 4, player 2 (4) becomes 5.
    CGlobalCamNacData nac;
    nac.mode = 1;
    nac.folder = theCampaign.Folder();
    nac.rows = {{"3  A", "4"}, {"4  B", "5"}};
    ui.boxes.clear();
    ASSERT_TRUE(nac.OnOK());
    const auto after = Read(Scn("alpha.xscn"));
    EXPECT_EQ(after->player[0].country, 4) << "replaced once per slot";
    EXPECT_EQ(after->player[1].country, 5);
    EXPECT_EQ(nac.changed, 1);
}
