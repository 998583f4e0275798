// The new-scenario dialog's decisions: the intro name that follows the scenario name, the map
// kinds and their picker patterns, the size limits and what OK refuses or asks.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ViewKinds.h"
#include "scenario/DlgScnNew.h"

class ScnNew : public SideFilesTest {};

TEST_F(ScnNew, IntroFollowsTheNameAndSizesOutsideTheGridAreRefused)
{
    DlgScnNew d;
    d.OnInitDialog();
    EXPECT_FALSE(d.browseEnabled) << "no MAP folder in the equipment-file folder";
    EXPECT_EQ(d.mapFile, "*.mapx");
    EXPECT_EQ(d.scenarioFolder, theSettings.GetScenarioFolder(TRUE));
    d.scenarioName = "Kursk";
    d.OnScenarioLeft();
    EXPECT_EQ(d.introName, "Kursk_i");

    d.OnMapKind(DlgScnNew::MapTiled);
    EXPECT_EQ(d.mapFile, "");
    EXPECT_TRUE(d.SizeEnabled());
    EXPECT_FALSE(d.MapFileEnabled());
    d.cols = 121;
    d.OnColsLeft(60);
    EXPECT_EQ(d.cols, 60);
    d.rows = 110;
    d.OnRowsLeft(71);
    EXPECT_EQ(d.rows, 71);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{
                  "Warning !\nif you don't pick an existing mapfile (.mapx or .map)\nyou will get just the "
                  "map image but no data\nso you would need to define every hex's terrain, roads etc ...\n",
                  "Define columns between 1 and 120", "Define rows between 1 and 109"}));

    ui.boxes.clear();
    d.cols = 121; // typed and never left
    EXPECT_FALSE(d.OnOK());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"\nError\nDefine size up to 109 rows and 120 columns"}))
        << "the limits the check applies";
    ui.boxes.clear();
    d.cols = 60;
    EXPECT_TRUE(d.OnOK()) << "a tiled map needs no map file";
    EXPECT_TRUE(ui.boxes.empty());
    const SNewScenarioChoice c = d.Choice();
    EXPECT_EQ(c.scenarioFile, "Kursk");
    EXPECT_EQ(c.introFile, "Kursk_i");
    EXPECT_EQ(c.mapMode, 2);
    EXPECT_EQ(c.cols, 60);
    EXPECT_EQ(c.rows, 71);
}

// The new scenario keeps its intro's bare name in a field of 20 bytes and writes the intro under
// the name kept: an intro name that does not fit is refused at OK with a box naming the limit,
// never cut to a name of another file than the one chosen. 19 characters are taken whole.
TEST_F(ScnNew, AnIntroNameThatDoesNotFitIsRefusedAtOk)
{
    DlgScnNew d;
    d.OnInitDialog();
    d.OnMapKind(DlgScnNew::MapTiled);
    d.cols = 60;
    d.rows = 40;
    d.scenarioName = "Barbarossa";
    d.introName = "Operation_Barbarossa_intro.ply";
    ui.boxes.clear();
    EXPECT_FALSE(d.OnOK());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("Operation_Barbarossa_intro"), std::string::npos) << BoxTexts()[0];
    EXPECT_NE(BoxTexts()[0].find("19"), std::string::npos) << BoxTexts()[0];
    ui.boxes.clear();
    d.introName = "Operation_Barbaross";
    EXPECT_TRUE(d.OnOK());
    EXPECT_EQ(d.Choice().introFile, "Operation_Barbaross");
}

TEST_F(ScnNew, AnIntroThePickerChoseStaysWhenTheScenarioNameChanges)
{
    DlgScnNew d;
    d.OnInitDialog();
    d.scenarioName = "Kursk";
    d.OnScenarioLeft();
    ASSERT_EQ(d.introName, "Kursk_i");
    d.scenarioName = "Orel";
    d.OnScenarioLeft();
    EXPECT_EQ(d.introName, "Orel_i") << "the proposal follows the name";
    d.introName = "Citadel_intro"; // picked with "..."
    d.scenarioName = "Prokhorovka";
    d.OnScenarioLeft();
    EXPECT_EQ(d.introName, "Citadel_intro");
    d.introName.Empty();
    d.OnScenarioLeft();
    EXPECT_EQ(d.introName, "Prokhorovka_i") << "an emptied box gets the proposal again";
}

TEST_F(ScnNew, OkRefusesNoNameAndAsksAboutMissingMapAndIntro)
{
    dir.Write("MAP/.keep", "");
    DlgScnNew d;
    d.OnInitDialog();
    EXPECT_TRUE(d.browseEnabled);
    d.scenarioName = "";
    EXPECT_FALSE(d.OnOK());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"\nError\nno scenario file is defined !"}));

    ui.boxes.clear();
    d.scenarioName = "Kursk";
    d.introName = "C:\\folder\\";
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(d.OnOK()) << "the pattern left in the map box is no map";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "\nWarning no map defined !\nWarning\nno scenario intro is defined\nno problem if only "
              "used as part of a campaign...\n Are you sure you want create with this data ?\n");

    ui.boxes.clear();
    theSettings.Options2 |= kOpt2SkipOKs;
    d.mapFile = "kursk.mapx";
    EXPECT_TRUE(d.OnOK()) << "with OK-only pop-ups skipped an empty intro is not asked about";
    EXPECT_TRUE(ui.boxes.empty());
    d.OnMapKind(DlgScnNew::MapPicture);
    EXPECT_TRUE(ui.boxes.empty());

    d.mapFile = "C:\\maps\\kursk.png";
    d.browseEfile = 1;
    EXPECT_EQ(d.MapPickStart(), theSettings.EFileFolder + "MAP\\kursk*.png");
}

namespace {

// The new-scenario command's host: the dialog's decisions stand in for the window.
struct DialogHost final : IGameFileHost {
    DialogHost() : prev(InstallGameFileHost(this)) {}
    ~DialogHost() override { InstallGameFileHost(prev); }
    DlgScnNew* dialog = nullptr;
    BOOL AskSaveGame() override { return TRUE; }
    void UpdateAllViews(int) override {}
    void DetachMapViews(CGameMap*) override {}
    BOOL RunNewScenarioDialog(SNewScenarioChoice& c) override
    {
        if (!dialog->OnOK())
            return FALSE;
        c = dialog->Choice();
        return TRUE;
    }
    IGameFileHost* prev;
};

} // namespace

// "New Scenario" named like a scenario that is there: OK asks, and No keeps the dialog and the
// file. After Yes, the new scenario's first Ctrl+S goes through Save As: a cancelled picker
// leaves the user's file byte for byte.
TEST_F(ScnNew, ANewScenarioNamedLikeAFileNeverReplacesItUnasked)
{
    dir.Write("SCENARIO/Sample.xscn", "the user's scenario");
    CAppDoc doc;
    // What the program's frame answers about the loaded objects.
    const LoadStateQuery previousQuery = InstallLoadStateQuery(&QueryLoadedObjects);
    struct Restore {
        LoadStateQuery q;
        ~Restore() { InstallLoadStateQuery(q); }
    } restore{previousQuery};
    DialogHost host;
    DlgScnNew d;
    host.dialog = &d;
    d.OnInitDialog();
    d.scenarioName = "sample";
    d.OnMapKind(DlgScnNew::MapTiled);
    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    theGame.NewScenario();
    EXPECT_FALSE(theGame.loaded) << "No keeps the dialog: no new scenario";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, theSettings.GetScenarioFolder(TRUE) + "sample.xscn already exists\nDo you want to replace it ?");

    ui.boxes.clear();
    ui.boxAnswers = {IDYES, IDYES};
    theGame.NewScenario();
    ASSERT_TRUE(theGame.loaded);
    EXPECT_EQ(theGame.neverWritten, 1);
    theViewKind = kViewScenario;
    ui.boxes.clear();
    ui.filePicks.clear();
    doc.OnFileSave();
    ASSERT_EQ(ui.filePicks.size(), 1u) << "the first save asks for the file";
    EXPECT_FALSE(ui.filePicks[0].open);
    EXPECT_EQ(dir.Read("SCENARIO/Sample.xscn"), "the user's scenario");
    EXPECT_EQ(theGame.neverWritten, 1);
    theViewKind = 1;
}
