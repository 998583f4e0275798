// The batch tools that rewrite the loaded campaign's scenario files, each run with the loaded
// game among them holding an unsaved edit: the document's question comes first; after its No a
// run that writes nothing leaves the game and its edit alone, and a run that writes the game's
// file shows the new bytes in the loaded game.
#include "tests/campaign/CampaignFixture.h"

#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "campaign/CCamGlobalScnData.h"
#include "campaign/CGlobalCamNacData.h"
#include "campaign/CampaignFlow.h"
#include "campaign/CampaignResets.h"
#include "data/CGameFileFormats.h"
#include "data/CScenFile.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <functional>

using namespace tktest;

namespace {

// A 6 x 6 scenario of players with countries 3 and 4 and one unit of item 1 (fuel 3): the
// game's copy is loaded from it.
void WriteScenario(const CString& path, bool hidden = false, int fuel = 3)
{
    CScenFile s;
    s.UseOwnUnits();
    s.version = 27;
    s.kind = 2;
    s.hidden = hidden ? 1 : 0;
    s.player[0].country = 3;
    s.player[1].country = 4;
    s.player[1].side = 1;
    s.CountPlayers();
    s.m_Rows = 6;
    s.m_Cols = 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            s.GetCellRC(r, c).terrain = 1;
    CUnit& u = s.units[1];
    u.Clear();
    u.unitNumber = 1;
    u.eqpCode = u.nameIndex = 1;
    u.fuel = static_cast<uint8_t>(fuel);
    u.ammo = 1;
    u.x = u.y = 1;
    u.deploy = 2;
    u.strength = 10;
    u.flagsB = kUnitB_Valid;
    s.unitCount = 1;
    plat::CAtomicFile out;
    ASSERT_TRUE(out.Open(path, "wb"));
    ASSERT_TRUE(s.WriteSections(out));
}

class BatchTools : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        ASSERT_TRUE(theFileEQP.SetSize(3));
        theFileEQP.GetEqpAt(1)->Fuel = 40;
        theFileEQP.GetEqpAt(1)->Ammo = 6;
        previousQuery = InstallLoadStateQuery(&QueryLoadedObjects);
        InstallGameFileLoaders();
    }
    void TearDown() override
    {
        theGame.Reset();
        InstallGameFileFormats(nullptr);
        InstallLoadStateQuery(previousQuery);
        theFileEQP.FreeEqps();
        CampaignTest::TearDown();
    }
    // The campaign's alpha loaded as the game, with the user's unsaved edit of its unit's
    // strength.
    void LoadEditedAlpha()
    {
        theGame.Reset();
        ASSERT_EQ(theGame.LoadXscn(alpha, TRUE), 0);
        theGame.loaded = 1;
        theGame.units[1].strength = 7;
        theGame.SetModified(1);
        doc.RefreshModified();
    }
    bool EditKept() const { return theGame.loaded && theGame.units[1].strength == 7 && theGame.modified; }

    LoadStateQuery previousQuery = nullptr;
    CAppDoc doc;
    CString alpha = dir / "SCENARIO/alpha.xscn";
};

struct SBatchTool {
    const char* name;
    // alpha written so that the run has something to change in it (change) or nothing.
    std::function<void(const CString& alpha, bool change)> prepare;
    // The tool's run over the loaded campaign's scenarios, with or without a change to make.
    std::function<void(bool change)> run;
    // The loaded game shows what the run wrote.
    std::function<bool()> showsNewBytes;
};

const SBatchTool kTools[] = {
    {"hide the campaign's scenarios",
     [](const CString& alpha, bool change) { WriteScenario(alpha, !change); },
     [](bool) { HideCampaignScenarios(&theCampaign); }, [] { return theGame.hidden == 1; }},
    {"reset fuel to the e-file's",
     [](const CString& alpha, bool change) { WriteScenario(alpha, false, change ? 3 : 40); },
     [](bool) { RunCampaignReset(CampReset::Fuel); }, [] { return theGame.units[1].fuel == 40; }},
    {"global changes to the scenarios", [](const CString& alpha, bool) { WriteScenario(alpha); },
     [](bool change) {
         CCamGlobalScnData d(theCampaign);
         if (change)
             d.protoStrength = "77";
         d.OnOK();
     },
     [] { return theGame.protoStrength == 77; }},
    {"country replacement", [](const CString& alpha, bool) { WriteScenario(alpha); },
     [](bool change) {
         CGlobalCamNacData d;
         d.mode = 1;
         d.folder = theCampaign.Folder();
         d.rows = {{change ? "3  Ours" : "7  None", "9"}};
         d.OnOK();
     },
     [] { return theGame.player[0].country == 9; }},
};

TEST_F(BatchTools, NoKeepsTheEditsUnlessTheFileIsWrittenAndAWrittenFileIsReadAgain)
{
    WriteCampaign();
    for (const SBatchTool& tool : kTools) {
        SCOPED_TRACE(tool.name);
        // Nothing to change: after No nothing is written and nothing read again.
        tool.prepare(alpha, false);
        LoadEditedAlpha();
        const std::string before = ReadFileBytes(alpha.GetString());
        ui.boxes.clear();
        ui.boxAnswers = {IDNO};
        tool.run(false);
        ui.boxAnswers.clear();
        EXPECT_TRUE(ReadFileBytes(alpha.GetString()) == before) << "the tool wrote";
        EXPECT_TRUE(EditKept()) << "the edit was let go with nothing written";
        EXPECT_TRUE(doc.IsModified());

        // Something to change: after No the file is written and the game shows its new bytes.
        tool.prepare(alpha, true);
        LoadEditedAlpha();
        const std::string unchanged = ReadFileBytes(alpha.GetString());
        ui.boxes.clear();
        ui.boxAnswers = {IDNO};
        tool.run(true);
        ui.boxAnswers.clear();
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes[0].text, alpha + "\nIS modified\nSave changes ?\n"
                                            "(No: these changes are lost if the tool rewrites this file)");
        EXPECT_TRUE(ReadFileBytes(alpha.GetString()) != unchanged) << "the tool wrote nothing";
        EXPECT_TRUE(tool.showsNewBytes()) << "the loaded game was not read again";
        EXPECT_EQ(theGame.units[1].strength, 10) << "the file's value, the edit let go";
        EXPECT_FALSE(theGame.modified);
    }
}

// A slot that names a file of a subfolder ("sub\alpha") names no scenario of the campaign's
// folder: the country replacement never writes "<folder>alpha.xscn" for it, and the loaded
// alpha is neither asked about nor read again.
TEST_F(BatchTools, CountryReplacementWritesOnlyTheFilesItsBracketListed)
{
    WriteCampaign();
    std::strcpy(theCampaign.scenario[0].name, "sub\\alpha");
    WriteScenario(alpha);
    LoadEditedAlpha();
    const std::string before = ReadFileBytes(alpha.GetString());
    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    CGlobalCamNacData d;
    d.mode = 1;
    d.folder = theCampaign.Folder();
    d.rows = {{"3  Ours", "9"}};
    d.OnOK();
    EXPECT_TRUE(ReadFileBytes(alpha.GetString()) == before) << "a file the slot does not name was written";
    EXPECT_TRUE(EditKept());
}

} // namespace
