// The campaign-wide resets of unit fuel, ammunition and leaders over the scenario files the
// loaded campaign names.
#include "tests/campaign/CampaignFixture.h"

#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "data/CampSlotScenario.h"
#include "campaign/CampViewTips.h"
#include "campaign/CampaignResets.h"
#include "core/CFileLog.h"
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

using namespace tktest;

namespace {

struct UnitSpec {
    int eqp, transport, fuel, ammo;
    int player = 0, leader = 0, x = 1, y = 1;
    bool core = false;
};

// A 6 x 6 scenario with the units given, written as path; hex (row 2, column 2) is a deploy hex.
void WriteScenario(const CString& path, const std::vector<UnitSpec>& units)
{
    CScenFile s;
    s.UseOwnUnits();
    s.version = 27;
    s.kind = 2;
    s.player[0].country = 3;
    s.player[1].country = 4;
    s.player[1].side = 1;
    s.CountPlayers();
    s.m_Rows = 6;
    s.m_Cols = 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            s.GetCellRC(r, c).terrain = 1;
    s.GetCellRC(2, 2).hexFlags |= 0x0001;
    for (size_t i = 0; i < units.size(); ++i) {
        CUnit& u = s.units[i + 1];
        u.Clear();
        u.unitNumber = static_cast<uint16_t>(i + 1);
        u.eqpCode = static_cast<uint16_t>(units[i].eqp);
        u.nameIndex = u.eqpCode;
        u.transportCode = static_cast<uint16_t>(units[i].transport);
        u.fuel = static_cast<uint8_t>(units[i].fuel);
        u.ammo = static_cast<uint8_t>(units[i].ammo);
        u.player = static_cast<uint8_t>(units[i].player);
        u.leader = static_cast<uint8_t>(units[i].leader);
        u.leaderSkill1 = units[i].leader ? 2 : 0;
        u.x = static_cast<int16_t>(units[i].x);
        u.y = static_cast<int16_t>(units[i].y);
        u.deploy = 2;
        u.strength = 10;
        u.flagsB = kUnitB_Valid;
        if (!units[i].core)
            u.flagsA |= kUnitA_Aux;
    }
    s.unitCount = static_cast<uint16_t>(units.size());
    plat::CAtomicFile out;
    ASSERT_TRUE(out.Open(path, "wb"));
    ASSERT_TRUE(s.WriteSections(out));
}

class CampaignResets : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        ASSERT_TRUE(theFileEQP.SetSize(6));
        // item: fuel, ammo
        const int values[6][2] = {{0, 0}, {40, 6}, {0, 0}, {7, 200}, {0, 3}, {55, 0}};
        for (int i = 0; i < 6; ++i) {
            theFileEQP.GetEqpAt(i)->Fuel = static_cast<uint8_t>(values[i][0]);
            theFileEQP.GetEqpAt(i)->Ammo = static_cast<uint8_t>(values[i][1]);
        }
    }
    void TearDown() override
    {
        theFileEQP.FreeEqps();
        CampaignTest::TearDown();
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& b : ui.boxes)
            out.emplace_back(b.text.GetString());
        return out;
    }
    std::string FileText(const char* rel) const { return ReadFileBytes((dir / rel).GetString()); }
    std::vector<std::pair<int, int>> FuelAmmo(const char* name)
    {
        CScenFile s;
        EXPECT_TRUE(s.BatchLoad(dir / (std::string("SCENARIO/") + name).c_str()));
        std::vector<std::pair<int, int>> out;
        for (int i = 1; i <= s.unitCount; ++i)
            out.emplace_back(s.GetUnit(i).fuel, s.GetUnit(i).ammo);
        return out;
    }
};

} // namespace

TEST_F(CampaignResets, FuelAndAmmoTakeTheEquipmentValuesInEveryNamedScenario)
{
    WriteCampaign();
    // alpha: item with fuel; item without fuel on a transport with fuel; neither has fuel.
    WriteScenario(dir / "SCENARIO/alpha.xscn", {{1, 0, 3, 1}, {2, 3, 9, 9}, {2, 2, 9, 9}, {4, 0, 1, 1}});
    // charlie: ammo 200 doubles past the byte and stops at 255; already at the reset values.
    WriteScenario(dir / "SCENARIO/charlie.xscn", {{3, 0, 7, 5}, {5, 0, 55, 0}});
    const std::string choice = "not a scenario";
    dir.Write("SCENARIO/delta.xscn", choice); // the choice slot's name: never read

    EXPECT_EQ(RunCampaignReset(CampReset::Fuel), 1); // charlie holds the values already
    EXPECT_EQ(FuelAmmo("alpha.xscn"), (std::vector<std::pair<int, int>>{{40, 1}, {7, 9}, {9, 9}, {1, 1}}));
    EXPECT_EQ(FuelAmmo("charlie.xscn"), (std::vector<std::pair<int, int>>{{7, 5}, {55, 0}}));
    EXPECT_EQ(BoxTexts().back(), "1 scenarios changed by resetting fuel to efile defaults !\n");
    EXPECT_EQ(theCampaign.modified, 1);

    const size_t boxes = ui.boxes.size();
    EXPECT_EQ(RunCampaignReset(CampReset::Fuel), 0); // nothing left to change: nothing shown
    EXPECT_EQ(ui.boxes.size(), boxes);

    EXPECT_EQ(RunCampaignReset(CampReset::Ammo), 2);
    EXPECT_EQ(FuelAmmo("alpha.xscn"), (std::vector<std::pair<int, int>>{{40, 12}, {7, 9}, {9, 9}, {1, 6}}));
    EXPECT_EQ(FuelAmmo("charlie.xscn"), (std::vector<std::pair<int, int>>{{7, 255}, {55, 0}}));
    EXPECT_EQ(BoxTexts().back(), "2 scenarios changed by resetting ammo to efile defaults !\n");
    EXPECT_EQ(FileText("SCENARIO/delta.xscn"), choice);
    // The older .scn of bravo does not read here and is left alone, without a message.
    EXPECT_EQ(FileText("SCENARIO/bravo.scn"), std::string(4, '\0'));
    EXPECT_FALSE(plat::FileExists((dir / "SCENARIO/bravo.xscn").GetString()));
}

TEST_F(CampaignResets, AnOlderScnSlotGetsAnXscnBesideItAndStaysAsItWas)
{
    // The older game's scenarios are read through the reader the program installs.
    struct Readers {
        Readers() { InstallPg2Readers(InstallGameFileLoaders()); }
        ~Readers()
        {
            InstallGameFileFormats(nullptr);
            InstallPg2ScenarioReader(nullptr);
            InstallPg2EqpRecordReader(nullptr);
        }
    } readers;
    WriteCampaign();
    std::vector<pg2::Unit> units(2);
    units[0].eqp = 1; // fuel 40, ammo 6
    units[0].fuel = 3;
    units[0].ammo = 1;
    units[1].eqp = 3; // fuel 7 already, ammo 200
    units[1].fuel = 7;
    units[1].ammo = 5;
    for (auto& u : units)
        u.x = u.y = 2;
    dir.Write("SCENARIO/bravo.scn", pg2::AsString(pg2::ScnBytes(units)));
    dir.Write("SCENARIO/ardennes.map", pg2::AsString(pg2::MapBytes(7, [](int, int) { return 1; })));
    const std::string old = FileText("SCENARIO/bravo.scn");

    EXPECT_EQ(RunCampaignReset(CampReset::Fuel), 1); // alpha's file is no scenario: bravo alone
    EXPECT_EQ(FuelAmmo("bravo.xscn"), (std::vector<std::pair<int, int>>{{40, 1}, {7, 5}}));
    EXPECT_EQ(FileText("SCENARIO/bravo.scn"), old);
    // The new file is the old scenario saved in this program's format with that one byte changed.
    {
        dir.Write("SCENARIO/ref.scn", old);
        CScenFile ref;
        ASSERT_TRUE(LoadSlotScenario(ref, dir / "SCENARIO/ref"));
        ref.GetUnit(1).fuel = 40;
        tktest::FakeBatchWriter batch({dir / "SCENARIO/ref.xscn"});
        ASSERT_TRUE(SaveSlotScenario(batch, ref, dir / "SCENARIO/ref.xscn"));
        EXPECT_EQ(FileText("SCENARIO/bravo.xscn"), FileText("SCENARIO/ref.xscn"));
    }

    // From now on the slot's .xscn is the one read, and changed.
    EXPECT_EQ(RunCampaignReset(CampReset::Ammo), 1);
    EXPECT_EQ(FuelAmmo("bravo.xscn"), (std::vector<std::pair<int, int>>{{40, 12}, {7, 255}}));
    EXPECT_EQ(RunCampaignReset(CampReset::Fuel), 0);
    EXPECT_EQ(RunCampaignReset(CampReset::Leaders), 0); // no leaders: nothing written
    EXPECT_EQ(FileText("SCENARIO/bravo.scn"), old);
    EXPECT_STREQ(theCampaign.scenario[1].name, "bravo");
}

TEST_F(CampaignResets, LeadersLeaveFirstPlayerAuxUnitsOffDeployHexes)
{
    CScenFile s;
    s.UseOwnUnits();
    s.m_Rows = s.m_Cols = 6;
    s.GetCellRC(2, 2).hexFlags |= 0x0001;
    struct Case {
        UnitSpec unit;
        int leaderAfter;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 0, 3, 2, 2}, 3},       // on a deploy hex
        {{1, 0, 0, 0, 0, 3, 4, 4}, 0},       // elsewhere: loses it
        {{1, 0, 0, 0, 1, 3, 4, 4}, 3},       // another player
        {{1, 0, 0, 0, 0, 3, 4, 4, true}, 3}, // a core unit
        {{1, 0, 0, 0, 0, 16, 4, 4}, 16},     // names no record: kept and logged
    };
    int n = 0;
    for (const Case& c : cases) {
        CUnit& u = s.units[++n];
        u.Clear();
        u.player = static_cast<uint8_t>(c.unit.player);
        u.leader = static_cast<uint8_t>(c.unit.leader);
        u.leaderSkill1 = 5;
        u.x = static_cast<int16_t>(c.unit.x);
        u.y = static_cast<int16_t>(c.unit.y);
        if (!c.unit.core)
            u.flagsA |= kUnitA_Aux;
    }
    s.unitCount = static_cast<uint16_t>(n);
    SLeader& three = *s.GetLeader(0, 3);
    three.unitsWith = 2;
    three.skill1 = 4;
    std::strcpy(reinterpret_cast<char*>(three.carried6), "Hube");

    std::vector<CString> skipped;
    EXPECT_TRUE(ResetScenarioUnits(s, CampReset::Leaders, theFileEQP, &skipped));
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(s.GetUnit(i).leader, cases[i - 1].leaderAfter) << i;
        EXPECT_EQ(s.GetUnit(i).leaderSkill1, cases[i - 1].leaderAfter ? 5 : 0) << i;
    }
    EXPECT_EQ(three.unitsWith, 1);
    EXPECT_EQ(three.skill1, 4);
    EXPECT_EQ(skipped.size(), 1u);

    // The last use taken empties the record.
    s.GetUnit(1).x = 4;
    EXPECT_TRUE(ResetScenarioUnits(s, CampReset::Leaders, theFileEQP, nullptr));
    EXPECT_EQ(three.unitsWith, 0);
    EXPECT_EQ(three.skill1, 0);
    EXPECT_EQ(three.carried6[0], 0);
    EXPECT_FALSE(ResetScenarioUnits(s, CampReset::Leaders, theFileEQP, nullptr));
}

// Units whose leader number names no record are kept and noted: the notes of a run over the
// campaign come together in one log, not in a box per unit.
TEST_F(CampaignResets, LeaderRemovalNotesUnitsOfNoRecordInOneLog)
{
    WriteCampaign();
    // alpha: one leader removed, three numbers past the 15 records of the table.
    WriteScenario(dir / "SCENARIO/alpha.xscn",
                  {{1, 0, 0, 0, 0, 3, 4, 4}, {1, 0, 0, 0, 0, 16, 4, 4}, {1, 0, 0, 0, 0, 17, 4, 4},
                   {1, 0, 0, 0, 0, 200, 4, 4}});
    WriteScenario(dir / "SCENARIO/charlie.xscn", {{1, 0, 0, 0, 0, 99, 4, 4}});
    theMainLog.Close(FALSE); // as after a campaign load: no log named
    EXPECT_EQ(RunCampaignReset(CampReset::Leaders), 1);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"1 scenarios changed because leaders were removed from all aux units !\n"}));
    ASSERT_EQ(ui.opened.size(), 1u); // the log, shown once
    const std::string log = ReadFileBytes(ui.opened[0].GetString());
    for (const char* unit : {"unit 2 has leader 16", "unit 3 has leader 17", "unit 4 has leader 200",
                             "unit 1 has leader 99"})
        EXPECT_NE(log.find(unit), std::string::npos) << unit << " in\n" << log;
}

TEST_F(CampaignResets, LeaderRemovalWithoutCampaignSaysSoAndTouchesNothing)
{
    EXPECT_EQ(RunCampaignReset(CampReset::Leaders), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Must load a campaign to use this tool..."}));
    EXPECT_EQ(RunCampaignReset(CampReset::Fuel), 0);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(CampaignViewTips, EachControlFindsItsOwnTip)
{
    const struct {
        int id;
        const char* tip;
    } cases[] = {
        {1061, "Campaign name as it appears in game"},
        {1388, "movie file for this type of result (optional)"},
        {1391, "movie file after text file (optional)"},
        {1441, "Start Campaign Prestige for human player (0..65000)"},
        {2399, "Click to test (show) video"},
        {32882, "Delete selected scen and resolves links as better as possible"},
        {1357, nullptr},
        {0, nullptr},
        {40000, nullptr},
    };
    for (const auto& c : cases) {
        const char* tip = CampViewToolTip(c.id);
        if (!c.tip)
            EXPECT_EQ(tip, nullptr) << c.id;
        else
            EXPECT_STREQ(tip, c.tip) << c.id;
    }
    const std::vector<int> ids = CampViewToolTipIds();
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), [](int a, int b) { return a >= b; }) == ids.end());
}

// The loaded game is one of the slots' scenarios and holds an unsaved edit: the reset offers to
// save it first. Cancel writes nothing at all; Yes saves the edit, resets the file, and the game
// is read again, so it shows the new values and a later Save cannot put the old ones back.
TEST_F(CampaignResets, ALoadedEditedScenarioIsSavedFirstAndReadAgain)
{
    WriteCampaign();
    const CString alpha = dir / "SCENARIO/alpha.xscn";
    WriteScenario(alpha, {{1, 0, 3, 1}});
    WriteScenario(dir / "SCENARIO/charlie.xscn", {{1, 0, 3, 1}});
    CAppDoc doc;
    // What the program's frame answers about the loaded objects.
    const LoadStateQuery previousQuery = InstallLoadStateQuery(&QueryLoadedObjects);
    struct Restore {
        LoadStateQuery q;
        ~Restore() { InstallLoadStateQuery(q); }
    } restore{previousQuery};
    // The program's savers, as it installs them.
    InstallGameFileLoaders();
    struct Formats {
        ~Formats() { InstallGameFileFormats(nullptr); }
    } formats;
    ASSERT_EQ(theGame.LoadXscn(alpha, TRUE), 0);
    theGame.loaded = 1;
    theGame.units[1].ammo = 2; // the user's edit, not saved yet
    theGame.SetModified(1);
    const std::string alphaBefore = FileText("SCENARIO/alpha.xscn");
    const std::string charlieBefore = FileText("SCENARIO/charlie.xscn");

    ui.boxes.clear();
    ui.boxAnswers = {IDCANCEL};
    EXPECT_EQ(RunCampaignReset(CampReset::Fuel), 0);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].text, alpha + "\nIS modified\nSave changes ?\n"
                                        "(No: these changes are lost if the tool rewrites this file)");
    EXPECT_EQ(FileText("SCENARIO/alpha.xscn"), alphaBefore);
    EXPECT_EQ(FileText("SCENARIO/charlie.xscn"), charlieBefore);
    EXPECT_EQ(theGame.modified, 1);

    ui.boxAnswers = {IDYES};
    EXPECT_EQ(RunCampaignReset(CampReset::Fuel), 2);
    EXPECT_EQ(FuelAmmo("alpha.xscn"), (std::vector<std::pair<int, int>>{{40, 2}}));
    EXPECT_EQ(theGame.units[1].fuel, 40) << "the loaded game shows the file's new values";
    EXPECT_EQ(theGame.units[1].ammo, 2);
    EXPECT_EQ(theGame.modified, 0);
    theGame.Reset();
}
