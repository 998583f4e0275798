// The document's commands on the loaded game, run from their menu items and tool bar button in
// the program's frame with the services and editors of its start-up: the map names and unit
// names cleaned, removed, exported, edited and imported, the killed units removed, the scenario
// renamed with its side files (the game unloaded after), and the text tables loaded from a
// Nations file the user picks.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "data/CGame.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using tktest::Pump;

// Registered only while Open() loads the scenario: an Enter() that returns anything but wxID_NONE
// ends ShowModal() at once with that code, so a dialog raised by the load cannot wait for a user
// who isn't there. Dialogs shown by the commands under test are not caught by it.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// The frame starts with no game loaded; a test that needs one calls Open() itself. The game and
// the text tables are globals shared by the whole process, so the fixture puts back the tables a
// test may replace.
class DocGameTools : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        // A full copy, taken before any test can load another Nations file; TearDown() writes it
        // back.
        savedTexts = theFileEQP.texts;
        // Only written to disk here. MenuItemsStandInTheirMenusWithTheirTexts relies on the game
        // being still unloaded when it checks that the commands are disabled.
        file = WriteSmallScenario("overlord.xscn");

        OpenFrame();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp(): the frame goes before the tables are swapped
        // under it.
        CloseFrame();
        theFileEQP.texts = savedTexts;
        FrameTest::TearDown();
    }
    void Open()
    {
        CancelEveryModal closer;
        closer.Register();
        ASSERT_TRUE(doc->OpenFile(file));
        Pump();
        closer.Unregister();
        // Boxes shown by the load are dropped, so that BoxTexts() afterwards lists only what the
        // tested command said.
        ui.boxes.clear();
    }
    bool Enabled(UINT id) { return frame->RouteUpdate(id).m_enabled != FALSE; }
    // Each run also checks that the command is offered in the current state: a disabled one fails
    // here and is not routed. The Pump() lets events the command queued be handled before the test
    // looks at the results.
    void Run(UINT id)
    {
        ASSERT_TRUE(Enabled(id)) << id;
        frame->RouteCommand(id);
        Pump();
    }
    CString UnitName(int unit)
    {
        CString out;
        theGame.GetUnitName(out, unit, FALSE);
        return out;
    }

    FileGUI savedTexts;
    CString file;
};

// Every item of the menu bar: its popup's title (the innermost), then its text.
std::multimap<UINT, std::pair<std::string, std::string>> MenuItems(wxMenuBar* bar)
{
    // A multimap because one command may stand in several menus, as ID_CLEAN_MAP_NAMES does in
    // two.
    std::multimap<UINT, std::pair<std::string, std::string>> out;
    // A std::function, since the lambda calls itself for submenus. The submenu's own label
    // replaces the title on the way down, so an item is filed under its nearest popup and not
    // under the menu bar's entry.
    std::function<void(wxMenu*, const std::string&)> walk = [&](wxMenu* m, const std::string& title) {
        for (wxMenuItem* item : m->GetMenuItems()) {
            if (item->IsSubMenu())
                walk(item->GetSubMenu(), std::string(plat::FromWx(item->GetItemLabel())));
            else if (!item->IsSeparator())
                out.emplace(plat::CommandFromWxId(item->GetId()),
                            std::make_pair(title, std::string(plat::FromWx(item->GetItemLabel()))));
        }
    };
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        walk(bar->GetMenu(i), std::string(plat::FromWx(bar->GetMenuLabel(i))));
    return out;
}

} // namespace

TEST_F(DocGameTools, MenuItemsStandInTheirMenusWithTheirTexts)
{
    const auto items = MenuItems(frame->GetMenuBar());
    // Entries with an equal key keep their order of insertion, so the expected places must be
    // listed in menu bar order: "Map &Editor" before "Map &Names".
    auto where = [&](UINT id) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto [it, end] = items.equal_range(id); it != end; ++it)
            out.push_back(it->second);
        return out;
    };
    using Places = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(where(ID_CLEAN_MAP_NAMES), (Places{{"Map &Editor", "&Clean ( remove unused names )"},
                                                 {"Map &Names", "&Clean ( remove unused names )"}}));
    EXPECT_EQ(where(ID_CLEAN_UNIT_NAMES), (Places{{"&Units", "Clean (remove unused)  unit's names "}}));
    EXPECT_EQ(where(ID_REMOVE_UNIT_NAMES), (Places{{"&Units", "Remove all Unit's names"}}));
    EXPECT_EQ(where(ID_EXPORT_UNIT_NAMES), (Places{{"&Units", "Export unit's names to text file"}}));
    EXPECT_EQ(where(ID_IMPORT_UNIT_NAMES), (Places{{"&Units", "Import unit's names from text file"}}));
    EXPECT_EQ(where(ID_EDIT_UNIT_NAMES), (Places{{"&Units", "Edit unit's names text file"}}));
    EXPECT_EQ(where(ID_REMOVE_KILLED_UNITS), (Places{{"Save &games", "Remove killed units"}}));
    EXPECT_EQ(where(ID_RENAME_SCENARIO), (Places{{"&Scenario", "Rename Scenario (and auxiliary files)"}}));
    EXPECT_EQ(where(ID_IMPORT_PEOPLES_SCENARIO),
              (Places{{"&Scenario", "Import Peoples scenario"}, {"&Units", "&5 Import Peoples scenario"}}));
    // Not in the list of disabled commands below: Load Nations needs no game, and the last test
    // runs it without one.
    EXPECT_EQ(where(ID_LOAD_NATIONS), (Places{{"&Equipment", "Load Nations/GUI97 file"}}));
    // None of them is there to be chosen before a game is loaded.
    for (UINT id : {ID_CLEAN_MAP_NAMES, ID_CLEAN_UNIT_NAMES, ID_REMOVE_UNIT_NAMES, ID_EXPORT_UNIT_NAMES,
                    ID_IMPORT_UNIT_NAMES, ID_EDIT_UNIT_NAMES, ID_REMOVE_KILLED_UNITS, ID_RENAME_SCENARIO})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(DocGameTools, UnitNamesAreCleanedExportedEditedImportedAndRemoved)
{
    Open();
    frame->SwitchView(4);
    // One name belongs to unit 1 and the other to no unit, so cleaning must drop exactly one. Of
    // the two entries left, one is "Panzer Lehr"; the other outlasts even the removal of all
    // names, which is why the last check expects 1 and not 0.
    theGame.AddUnitName("Panzer Lehr", &theGame.units[1]);
    theGame.CGameUnits::AddName("Nobody's");
    const CString names = dir / "SCENARIO/overlord_names.log";
    // Disabled because the names file does not exist yet; the export below creates it.
    EXPECT_FALSE(Enabled(ID_EDIT_UNIT_NAMES));

    // The single answer goes to the question; the second box only reports the count.
    ui.boxAnswers = {IDYES};
    Run(ID_CLEAN_UNIT_NAMES);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{
                  "Will remove all unassigned unit's names....\nAre you sure you want to continue ?\n",
                  " Cleaned 1 unused names \n"}));
    EXPECT_EQ(theGame.unitNames.size(), 2u);
    EXPECT_EQ(UnitName(1), "Panzer Lehr");
    EXPECT_NE(frame->GetTitle().Find("<Modif: SCN"), wxNOT_FOUND);

    ui.boxes.clear();
    ui.boxAnswers = {IDNO}; // not edited now
    Run(ID_EXPORT_UNIT_NAMES);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Names exported succesfully to: \n" + std::string(names.GetString()) +
                                 "\n  DO you want to edit it now ? \n");
    // The leading line break ties the match to the start of a line, so a row of unit 11 could not
    // pass for unit 1.
    EXPECT_NE(tktest::ReadFileBytes(names).find("\n1; Panzer Lehr; "), std::string::npos);

    // The names file now exists: it opens in the desktop's editor.
    ASSERT_TRUE(Enabled(ID_EDIT_UNIT_NAMES));
    Run(ID_EDIT_UNIT_NAMES);
    ASSERT_FALSE(ui.opened.empty());
    EXPECT_EQ(ui.opened.back(), names);

    // Stands for the user's edit: a heading line, then unit 1 with a new name.
    dir.Write("SCENARIO/overlord_names.log", "UnitNumber; NewName; comment\n1; Brandenburg; edited\n");
    ui.boxes.clear();
    Run(ID_IMPORT_UNIT_NAMES);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Names imported succesfully from:\n" +
                                                    std::string(names.GetString()) + "\n"}));
    EXPECT_EQ(UnitName(1), "Brandenburg");

    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    Run(ID_REMOVE_UNIT_NAMES);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Will remove all unit's names....\nAre you sure you want to continue ?\n"}));
    EXPECT_FALSE(theGame.units[1].HasCustomName());
    EXPECT_EQ(theGame.unitNames.size(), 1u);
}

TEST_F(DocGameTools, MapNamesNoHexUsesAreCleanedFromTheGamesMap)
{
    Open();
    frame->SwitchView(5);
    Pump();
    const uint16_t caen = theGame.CGameMap::AddName("Caen");
    theGame.CGameMap::AddName("Nowhere");
    // A hex refers to its name by index, not by text; this makes "Caen" used while "Nowhere" stays
    // unused.
    theGame.GetCellRC(1, 1).nameIndex = caen;
    const int before = theGame.GetNameCount();
    Run(ID_CLEAN_MAP_NAMES);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{" Cleaned 1 unused/wrong names \n"}));
    EXPECT_EQ(theGame.GetNameCount(), before - 1);
    // The hex must still point at "Caen", now the last name. With 10 names before, "Caen" at 8 and
    // "Nowhere" at 9, cleaning leaves 9 names and the hex at 8.
    EXPECT_EQ(theGame.GetCellRC(1, 1).nameIndex, theGame.GetNameCount() - 1);
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(frame->GetTitle().Find("<Modif: SCN"), wxNOT_FOUND);
}

TEST_F(DocGameTools, KilledUnitsAreRemovedAndTheOthersMoveDown)
{
    Open();
    EXPECT_FALSE(Enabled(ID_REMOVE_KILLED_UNITS)); // none killed
    for (int i = 2; i <= 3; ++i) {
        theGame.units[i] = theGame.units[1];
        theGame.units[i].unitNumber = static_cast<uint16_t>(i);
        // The equipment code serves as a mark that tells the copies apart once they have moved.
        theGame.units[i].eqpCode = static_cast<uint16_t>(i);
    }
    theGame.units[2].deploy = kDeployKilled;
    theGame.unitCount = 3;
    frame->SwitchView(4);
    Pump();

    Run(ID_REMOVE_KILLED_UNITS);
    EXPECT_EQ(theGame.unitCount, 2);
    // The old unit 3 now fills slot 2: it kept its code 3, but its number was rewritten from 3 to
    // 2 to match the slot.
    EXPECT_EQ(theGame.units[2].eqpCode, 3);
    EXPECT_EQ(theGame.units[2].unitNumber, 2);
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(frame->GetTitle().Find("<Modif: SCN"), wxNOT_FOUND);
    EXPECT_FALSE(Enabled(ID_REMOVE_KILLED_UNITS));
}

// The loaded scenario, edited: saved first, then renamed with its side file; the game is
// unloaded after and the views show no game.
TEST_F(DocGameTools, RenameScenarioSavesRenamesAndUnloads)
{
    // Shares the scenario's base name, which makes it the "1 aux files" of the messages below.
    dir.Write("SCENARIO/overlord.buy4", "buy list");
    Open();
    frame->SwitchView(3);
    Pump();
    theGame.title = "Edited before the rename";
    // Without the mark there would be no question about saving, and the answers below would go to
    // the wrong boxes.
    theGame.SetModified(1);

    ui.promptAnswers = {"utah"};
    ui.boxAnswers = {IDYES, IDOK, IDYES}; // save the changes; saved; confirm the rename
    Run(ID_RENAME_SCENARIO);

    EXPECT_EQ(ui.prompts, (std::vector<CString>{"Select new filename"}));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{
                  std::string(file.GetString()) + "\nIS modified\nSave changes ?",
                  "File " + std::string(file.GetString()) + " saved",
                  "Please confirm to rename the scenario:\n*** overlord (and 1 aux files)\nwith new "
                  "scenario filename:\n*** utah\n",
                  "Renamed scenario overlord.xscn and 1 aux files as utah.xscn"}));
    // Listings taken before the rename are forgotten, so the checks below see the folder as it is
    // now.
    plat::ForgetFolderListings();
    EXPECT_FALSE(plat::FileExists(file));
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/overlord.buy4"));
    EXPECT_EQ(dir.Read("SCENARIO/utah.buy4"), "buy list");
    // Read into a game of its own, since theGame must stay unloaded for the checks that follow.
    // The edited title in the renamed file shows that the save came before the rename.
    auto back = std::make_unique<CGame>();
    ASSERT_TRUE(back->ReadXscnFile(dir / "SCENARIO/utah.xscn", FALSE));
    EXPECT_EQ(back->title, "Edited before the rename");
    EXPECT_STREQ(back->scenarioName, "utah");

    EXPECT_FALSE(theGame.loaded);
    EXPECT_EQ(frame->GetTitle().Find("<Modif: SCN"), wxNOT_FOUND);
    EXPECT_EQ(frame->GetTitle().Find("overlord"), wxNOT_FOUND);
    EXPECT_FALSE(Enabled(ID_RENAME_SCENARIO));
}

TEST_F(DocGameTools, LoadNationsButtonLoadsTheTextTablesOfThePickedFile)
{
    bool onBar = false;
    plat::CToolBar* tb = frame->GetToolBarCtrl();
    // A position without a button gives null and is passed over.
    for (int pos = 0; pos < tb->GetPositionCount(); ++pos)
        if (plat::CToolButton* b = tb->GetButtonAt(pos))
            onBar = onBar || b->GetCommand() == ID_LOAD_NATIONS;
    EXPECT_TRUE(onBar);

    // The first two lines name the sides and are not counted as countries: the count is 3, with
    // "All Countries" at 0, "Germany" at 1 and "Italy" at 2.
    dir.Write("texts/Nations.txt", "Axis\nAllies\nAll Countries\nGermany\nItaly\n");
    // One answer for two runs: the first takes it, and the second finds none left, which counts as
    // a cancelled choice.
    ui.pickAnswers = {dir / "texts/Nations.txt"};
    Run(ID_LOAD_NATIONS);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select NATIONS file");
    EXPECT_EQ(CurrentTexts->countryCount, 3);
    EXPECT_EQ(CurrentTexts->GetCountryName(2), "Italy");

    // Cancelled: the tables stay.
    Run(ID_LOAD_NATIONS);
    EXPECT_EQ(CurrentTexts->GetCountryName(2), "Italy");
}
