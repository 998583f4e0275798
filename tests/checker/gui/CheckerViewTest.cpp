// The file checker view in the program's frame: the program starts in view 1 on a small game
// folder; "Check Campaigns in folder" fills the tree, a scenario line shows its map picture and
// its label, a double click on "Scen File" opens the scenario in view 3; the folder box keeps a
// typed folder with its separator, and a folder that brings another equipment file asks to save
// a modified one first (Cancel keeps both). A screenshot of the view is kept.
#include "tests/checker/CheckerFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "checker/ui/CCheckerView.h"
#include "checker/ui/CLstCamReport.h"
#include "core/CRegConfigData.h"
#include "core/RepoState.h"
#include "core/ui/CRegConfig.h"
#include "core/CFixedStr.h"
#include "core/Paths.h"
#include "data/FileCAM.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/base/AtomicFile.h"
#include "tests/checker/LoopbackServer.h"
#include "platform/ui/WxText.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

using tktest::Pump;

// Answers a modal dialog with Cancel before it is shown, counting it.
class CancelModal : public wxModalDialogHook {
public:
    int shown = 0;
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class CheckerView : public tktest::FrameTest<checkertest::CheckerTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        WriteCampaign("river.xcam", "intro", "", "", {{"alpha", "theme"}, {"gone"}});
        Put("SCENARIO/alpha.xscn", checkertest::XscnBytes("rome", "rome", "Alpha"));
        Put("SCENARIO/intro.txt", "Across the river\r\n");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage picture(400, 200);
        picture.SetRGB(wxRect(0, 0, 400, 200), 40, 120, 60);
        ASSERT_TRUE(
            picture.SaveFile(wxString::FromUTF8((game + "MAP/rome.png").GetString()), wxBITMAP_TYPE_PNG));
        plat::ForgetFolderListings();
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;

        OpenFrame();
        view = dynamic_cast<CCheckerView*>(frame->GetActiveView());
    }
    void TearDown() override
    {
        CloseFrame();
        theFileEQP.modified = 0;
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
        FrameTest::TearDown();
    }
    int Row(const char* text) const
    {
        const auto& rows = view->TreeRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].text == text)
                return static_cast<int>(i);
        return -1;
    }

    CCheckerView* view = nullptr;
};

} // namespace

// Before a scan the status line names the buttons that make the list.
TEST_F(CheckerView, TheStatusLineBeforeAScanNamesTheScanButtons)
{
    ASSERT_NE(view, nullptr);
    frame->SwitchView(2);
    Pump();
    frame->SwitchView(1);
    Pump();
    EXPECT_STREQ(theStatusText1.GetText(), "Click on Check Campaigns in folder or Check Scenarios in folder to make "
                                           "files list (will check for missing files)");
}

TEST_F(CheckerView, CheckCampaignsFillsTheTreeAndOpensAScenario)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(theViewKind, 1);
    EXPECT_EQ(view->m_checkFolder, Scen());

    view->OnCommand(2231);
    Pump();
    ASSERT_GE(Row("Cam File: river.xcam"), 0);
    const int alpha = Row("#00  Alpha");
    ASSERT_GE(alpha, 0);
    EXPECT_GE(Row("#01  gone.xscn  <NoP>"), 0);
    EXPECT_GE(Row("    Map: rome.png") + Row("Map: rome.png"), 0);
    EXPECT_EQ(view->Control(1039)->GetLabel(), "1 Campaigns");
    EXPECT_EQ(view->Control(1778)->GetLabel(), "All maps found");

    view->OnTreeSelected(alpha);
    Pump();
    EXPECT_EQ(view->PreviewLabel(), "rome.png  (400 x 200) ");
    EXPECT_EQ(view->PreviewWidth(), 192);
    EXPECT_EQ(view->PreviewHeight(), 96);
    EXPECT_EQ(view->Control(1041)->GetLabel(), "rome.png  (400 x 200) ");

    // The screenshot of the filled view.
    frame->Raise();
    Pump();
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    {
        wxScreenDC screen;
        const wxRect r = frame->GetScreenRect();
        wxBitmap bmp(r.width, r.height);
        {
            wxMemoryDC mem(bmp);
            mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        }
        EXPECT_TRUE(bmp.SaveFile(dir + "/tesselkit-file-checker.png", wxBITMAP_TYPE_PNG));
    }

    // "CAM Brief": the campaign details of the selected campaign, loaded on its own.
    {
        CancelModal closer;
        closer.Register();
        ASSERT_TRUE(view->IsCommandEnabled(1015));
        view->OnCommand(1015);
        closer.Unregister();
        EXPECT_EQ(closer.shown, 1);
        EXPECT_EQ(theCampaign.loaded, 0);
    }

    // "Scen File" opens the scenario in the scenario view.
    const int scenFile = Row("Scen File: alpha.xscn");
    ASSERT_GE(scenFile, 0);
    view->OnTreeDoubleClick(scenFile);
    Pump();
    EXPECT_EQ(theViewKind, 3);
}

TEST_F(CheckerView, TypedFolderAndAnotherEquipmentFile)
{
    ASSERT_NE(view, nullptr);
    Put("OTHER/x.txt", "");
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->ChangeValue(wxString::FromUTF8((game + "OTHER").GetString()));
    view->OnCommand(1067);
    EXPECT_EQ(view->m_checkFolder, game + "OTHER/");
    EXPECT_EQ(edit->GetValue(), wxString::FromUTF8((game + "OTHER/").GetString()));

    // A folder with an equipment file of its own, while the loaded one is modified: Cancel
    // keeps the folder and the file.
    theSettings.OptionsLow |= kOptLocalEFile;
    Put("THIRD/EQUIP.xeqp", "x");
    theFileEQP.loaded = 1;
    theFileEQP.modified = 1;
    theFileEQP.path = game + "EQUIP.xeqp";
    ui.boxAnswers = {IDCANCEL};
    edit->ChangeValue(wxString::FromUTF8((game + "THIRD").GetString()));
    view->OnCommand(1067);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find("IS modified"), -1);
    EXPECT_EQ(view->m_checkFolder, game + "OTHER/");
    EXPECT_EQ(theFileEQP.path, game + "EQUIP.xeqp");
    EXPECT_EQ(theFileEQP.modified, 1);

    // The same folder typed again loads nothing and asks nothing.
    const size_t boxes = ui.boxes.size();
    edit->ChangeValue(wxString::FromUTF8((game + "OTHER/").GetString()));
    view->OnCommand(1067);
    EXPECT_EQ(ui.boxes.size(), boxes);
}

// A folder typed and not yet left goes through its box's own handler before a scan reads it,
// whether the scan comes from the view's command or from its button: never the raw text.
TEST_F(CheckerView, ATypedFolderIsTakenThroughItsBoxBeforeAScan)
{
    ASSERT_NE(view, nullptr);
    Put("OTHER/x.txt", "");
    Put("FOURTH/x.txt", "");
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->SetValue(wxString::FromUTF8((game + "OTHER").GetString())); // a text event, as typing sends
    view->OnCommand(2231);
    Pump();
    EXPECT_EQ(view->m_checkFolder, game + "OTHER/");
    EXPECT_EQ(edit->GetValue(), wxString::FromUTF8((game + "OTHER/").GetString()));

    edit->SetValue(wxString::FromUTF8((game + "FOURTH").GetString()));
    wxWindow* scan = view->Control(2231);
    ASSERT_NE(scan, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, scan->GetId());
    click.SetEventObject(scan);
    scan->GetEventHandler()->ProcessEvent(click);
    Pump();
    EXPECT_EQ(view->m_checkFolder, game + "FOURTH/");
}

// A typed folder that is refused before a scan (it does not exist, or Cancel at the save
// question of the equipment file it brings) stops the scan: the old folder is not scanned
// as if nothing had been typed.
TEST_F(CheckerView, ARefusedTypedFolderStopsTheScanThatTookIt)
{
    ASSERT_NE(view, nullptr);
    const CString before = view->m_checkFolder;
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    wxWindow* scan = view->Control(2231);
    ASSERT_NE(scan, nullptr);
    auto click = [&] {
        wxCommandEvent e(wxEVT_BUTTON, scan->GetId());
        e.SetEventObject(scan);
        scan->GetEventHandler()->ProcessEvent(e);
        Pump();
    };
    edit->SetValue(wxString::FromUTF8((game + "NOWHERE").GetString())); // typed
    click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("does not exist"), -1);
    EXPECT_EQ(view->m_checkFolder, before);
    EXPECT_TRUE(view->TreeRows().empty());

    // Cancel at the save question of the modified equipment file the folder would replace.
    theSettings.OptionsLow |= kOptLocalEFile;
    Put("THIRD/EQUIP.xeqp", "x");
    theFileEQP.loaded = 1;
    theFileEQP.modified = 1;
    theFileEQP.path = game + "EQUIP.xeqp";
    ui.boxAnswers = {IDCANCEL};
    edit->SetValue(wxString::FromUTF8((game + "THIRD").GetString()));
    click();
    EXPECT_NE(ui.boxes.back().text.Find("IS modified"), -1);
    EXPECT_EQ(view->m_checkFolder, before);
    EXPECT_TRUE(view->TreeRows().empty());

    // The folder shown again in the box, the next click scans it.
    click();
    EXPECT_GE(Row("Cam File: river.xcam"), 0);
}

// A folder that does not exist, typed into the box: a message names it, and the view keeps its
// folder; a scan of a start folder that is not there says so too, not "0 scenarios in folder".
// A folder with no equipment file says why the chooser comes before it comes.
TEST_F(CheckerView, AMissingFolderOrEquipmentFileIsSaidSo)
{
    ASSERT_NE(view, nullptr);
    const CString before = view->m_checkFolder;
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->ChangeValue(wxString::FromUTF8((game + "NOWHERE").GetString()));
    view->OnCommand(1067);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(std::string(ui.boxes.back().text.GetString()), "The folder\n" + std::string(game.GetString()) +
                                                                  "NOWHERE/\ndoes not exist.");
    EXPECT_EQ(view->m_checkFolder, before);

    ui.boxes.clear();
    view->m_checkFolder = game + "GONE/";
    edit->ChangeValue(wxString::FromUTF8((game + "GONE/").GetString()));
    view->RefreshLists();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.front().text.Find("does not exist"), -1);
    for (const auto& row : view->TreeRows())
        EXPECT_EQ(std::string(row.text.GetString()).find("scenarios in folder"), std::string::npos);

    // A folder with no equipment file anywhere: the reason, then the chooser (cancelled).
    ui.boxes.clear();
    Put("BARE/x.txt", "");
    theSettings.EFileFolder = game + "BARE/";
    theSettings.OptionsLow |= kOptLocalEFile;
    theFileEQP.path = game + "EQUIP.xeqp";
    edit->ChangeValue(wxString::FromUTF8((game + "BARE").GetString()));
    view->OnCommand(1067);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(std::string(ui.boxes.front().text.GetString()),
              "No equipment file found for " + std::string(game.GetString()) +
                  "BARE/:\nchoose one to check its scenarios.");
}

// The box labelled "Mapfiles" says in its tip which folder it wants for each map format.
TEST_F(CheckerView, TheMapFolderBoxSaysWhichFolderItWants)
{
    ASSERT_NE(view, nullptr);
    wxWindow* box = view->Control(1003);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetToolTipText().Find("scenario folder for .mapx"), wxNOT_FOUND) << box->GetToolTipText();
    EXPECT_NE(box->GetToolTipText().Find("MAPFILES folder for .map"), wxNOT_FOUND);
}

// The settings dialog's OK with another game folder: the view forgets the map folders it took
// from the old game and takes the new game's.
TEST_F(CheckerView, NewSettingsReplaceTheRememberedMapFolders)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_pictureFolder, game + "MAP/");
    const CString other = tmp.Path() + "/other/";
    tmp.Write("other/HalvIcons.dat", "icons");
    tmp.Write("other/MAP/.keep", "");
    plat::ForgetFolderListings();
    CRegConfigData data;
    data.LoadFromSettings();
    data.m_gameFolder = other;
    data.m_efileFolder = other;
    ASSERT_TRUE(data.OnOK());
    Pump();
    EXPECT_EQ(view->m_pictureFolder, other + "MAP/");
    EXPECT_EQ(view->m_mapFolder.Left(other.GetLength()), other);
}

// The two map-size buttons: enabled, each asks where to write, writes its table and offers to
// open it; a cancelled file dialog writes nothing.
TEST_F(CheckerView, MapSizeButtonsWriteTheirTables)
{
    ASSERT_NE(view, nullptr);
    auto click = [&](int id) {
        wxWindow* button = view->Control(id);
        ASSERT_NE(button, nullptr) << id;
        wxUpdateUIEvent update(id);
        update.SetEventObject(button);
        button->ProcessWindowEvent(update);
        EXPECT_TRUE(update.GetEnabled()) << id;
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
        Pump();
    };

    const CString scens = tmp.Path() + "/logs/scens.csv";
    ui.pickAnswers = {scens};
    ui.boxAnswers = {IDYES};
    click(2640);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(scens, bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(
        text.find("\nalpha.xscn; rome; yes;400x200; <N.F>;0; 0;10; 4;0; 0;'-10, -4; '+0, +0; '+10, +4\n"),
        std::string::npos)
        << text;
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_NE(std::string(ui.filePicks.back().path).find("MapsSizeScens_game.csv"), std::string::npos);
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], scens);

    const CString maps = tmp.Path() + "/logs/maps.csv";
    ui.pickAnswers = {maps};
    ui.boxAnswers = {IDNO};
    click(32952);
    ASSERT_TRUE(plat::ReadWholeFile(maps, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("MapxFile; PicFile;", 0), 0u);
    EXPECT_EQ(ui.opened.size(), 1u);

    ui.pickAnswers.clear(); // cancelled
    const size_t picks = ui.filePicks.size();
    click(32952);
    EXPECT_EQ(ui.filePicks.size(), picks + 1);
}

namespace {

// Answers "Campaign Report" with the text report, the option boxes as they stand.
class TextReportModal : public wxModalDialogHook {
public:
    int shown = 0;
    bool boxesEnabledBefore = true;
    bool boxesEnabledAfter = false;
    int Enter(wxDialog* d) override
    {
        ++shown;
        auto* dlg = dynamic_cast<CLstCamReport*>(d);
        if (!dlg)
            return wxID_CANCEL;
        auto* radio = dynamic_cast<wxRadioButton*>(dlg->FindWindow(2238));
        radio->SetValue(true);
        wxCommandEvent pick(wxEVT_RADIOBUTTON, 2238);
        pick.SetEventObject(radio);
        radio->ProcessWindowEvent(pick);
        boxesEnabledBefore = dlg->FindWindow(1045)->IsEnabled();
        radio = dynamic_cast<wxRadioButton*>(dlg->FindWindow(2240));
        radio->SetValue(true);
        wxCommandEvent text(wxEVT_RADIOBUTTON, 2240);
        text.SetEventObject(radio);
        radio->ProcessWindowEvent(text);
        boxesEnabledAfter = dlg->FindWindow(1045)->IsEnabled();
        dlg->UpdateData(TRUE);
        return IDOK; // what the dialog's OK ends it with
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// "More Reports": nothing scanned gives a notice; after a scan the dialog's text report is
// written into the log named by its title, and the frame's Report command reaches it too.
TEST_F(CheckerView, MoreReportsWritesTheTextReport)
{
    ASSERT_NE(view, nullptr);
    view->OnCommand(1506);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string(ui.boxes.back().text).find("There are no data in the list to report"),
              std::string::npos);

    view->OnCommand(2231);
    Pump();
    EXPECT_TRUE(frame->RouteUpdate(ID_REPORT).m_enabled);
    TextReportModal modal;
    modal.Register();
    frame->RouteCommand(ID_REPORT);
    Pump();
    modal.Unregister();
    EXPECT_EQ(modal.shown, 1);
    EXPECT_FALSE(modal.boxesEnabledBefore);
    EXPECT_TRUE(modal.boxesEnabledAfter);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(tmp.Path() + "/logs/SCENARIO_CAMS_REPORT.log", bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("  1 CAM files in " + std::string(Scen()), 0), 0u) << text;
    EXPECT_NE(text.find("[river.xcam]  [2 Scn]"), std::string::npos) << text;
    EXPECT_NE(text.find("Missing critical files summary"), std::string::npos) << text;
}

namespace {

// Answers "Campaign Report" with the all-scenarios data table.
class DataTableModal : public wxModalDialogHook {
public:
    int shown = 0;
    bool tableEnabled = false;
    int Enter(wxDialog* d) override
    {
        ++shown;
        auto* dlg = dynamic_cast<CLstCamReport*>(d);
        if (!dlg)
            return wxID_CANCEL;
        auto* radio = dynamic_cast<wxRadioButton*>(dlg->FindWindow(2236));
        tableEnabled = radio->IsEnabled();
        radio->SetValue(true);
        wxCommandEvent pick(wxEVT_RADIOBUTTON, 2236);
        pick.SetEventObject(radio);
        radio->ProcessWindowEvent(pick);
        dlg->UpdateData(TRUE);
        return IDOK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// The data table of every scanned scenario goes to the log folder, named by the check folder's
// parent, and is opened; the country names come from the folder's Nations.txt while the loaded
// equipment file stays as it was.
TEST_F(CheckerView, MoreReportsWritesTheScenariosDataTable)
{
    ASSERT_NE(view, nullptr);
    Put("Nations.txt", "Axis\nAllies\nNobody\nGermany\n");
    view->OnCommand(2231);
    Pump();
    const CString eqpBefore = theFileEQP.path;
    const int loadedBefore = theFileEQP.loaded;
    ui.opened.clear();
    DataTableModal modal;
    modal.Register();
    view->OnCommand(1506);
    Pump();
    modal.Unregister();
    EXPECT_EQ(modal.shown, 1);
    EXPECT_TRUE(modal.tableEnabled);
    const CString table = tmp.Path() + "/logs/game_ScenariosDataTable.csv";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(table, bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("CamFile; CamTitle; ScenFile ; ScenTitle; CountryID; Country;", 0), 0u) << text;
    EXPECT_NE(text.find("river.xcam ; "), std::string::npos) << text;
    EXPECT_NE(text.find("; alpha.xscn; Alpha;0; Nobody; "), std::string::npos) << text;
    EXPECT_EQ(text.find("gone"), std::string::npos) << text; // a missing scenario gives no line
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], table);
    EXPECT_EQ(theFileEQP.path, eqpBefore);
    EXPECT_EQ(theFileEQP.loaded, loadedBefore);
}

// A data table that cannot be created is reported with its path, and nothing is opened.
TEST_F(CheckerView, MoreReportsSaysWhenTheDataTableCannotBeCreated)
{
    ASSERT_NE(view, nullptr);
    // A folder of the table's name stands where the table would go.
    tmp.Write("logs/game_ScenariosDataTable.csv/x", "");
    view->OnCommand(2231);
    Pump();
    ui.opened.clear();
    const size_t boxes = ui.boxes.size();
    auto logFiles = [this] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator((tmp.Path() + "/logs").GetString()))
            names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> before = logFiles();
    DataTableModal modal;
    modal.Register();
    view->OnCommand(1506);
    Pump();
    modal.Unregister();
    EXPECT_EQ(modal.shown, 1);
    ASSERT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_EQ(ui.boxes.back().text,
              CString("Error on creating [") + tmp.Path() + "/logs/game_ScenariosDataTable.csv]");
    EXPECT_TRUE(ui.opened.empty());
    EXPECT_EQ(logFiles(), before) << "no temporary left in the log folder";
}

// What the view's buttons act on after the user's own selection: "Edit SCN" waits for a
// scenario line, the picture box shows the line selected while it was cleared once it is set
// again, and tree lines of files not found say so (a video found as .avi plays).
TEST_F(CheckerView, ButtonsActOnTheLineTheUserSelected)
{
    ASSERT_NE(view, nullptr);
    WriteCampaign("zulu.xcam", "intro", "film", "lost", {{"bravo"}});
    Put("SCENARIO/bravo.xscn", checkertest::XscnBytes("paris", "paris", "Bravo"));
    Put("SMACK/film.avi", "avi");
    wxImage paris(200, 400);
    paris.SetRGB(wxRect(0, 0, 200, 400), 90, 90, 160);
    ASSERT_TRUE(paris.SaveFile(wxString::FromUTF8((game + "MAP/paris.png").GetString()), wxBITMAP_TYPE_PNG));
    plat::ForgetFolderListings();
    view->OnCommand(2231);
    Pump();
    ASSERT_GE(Row("Cam File: zulu.xcam"), 0);

    // Right after the scan no scenario line is current.
    EXPECT_FALSE(view->IsCommandEnabled(1016));
    ui.boxes.clear();
    view->OnCommand(1016);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Select a scenario line first");

    // The picture box cleared, then set again on the line selected meanwhile.
    view->OnTreeSelected(Row("#00  Alpha"));
    EXPECT_TRUE(view->IsCommandEnabled(1016));
    auto* box = static_cast<wxCheckBox*>(view->Control(1602));
    box->SetValue(false);
    view->OnCommand(1602);
    view->OnTreeSelected(Row("#00  Bravo"));
    EXPECT_EQ(view->PreviewLabel(), "Picture not loaded");
    box->SetValue(true);
    view->OnCommand(1602);
    Pump();
    EXPECT_EQ(view->PreviewLabel(), "paris.png  (200 x 400) ");
    EXPECT_EQ(view->PreviewWidth(), 96);
    EXPECT_EQ(view->PreviewHeight(), 192);

    // Videos: the one found as .avi is played, the missing one is named.
    ui.opened.clear();
    ui.boxes.clear();
    view->OnTreeDoubleClick(Row("Win Video: film.avi"));
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], game + "SMACK/film.avi");
    view->OnTreeDoubleClick(Row("Loss Video: lost.avi <NF>"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "lost.avi not found");
}

// A report leaves the campaign the user selected current: "Edit CAM" opens it, not the last
// campaign the report walked.
TEST_F(CheckerView, AReportLeavesTheSelectedCampaignCurrent)
{
    ASSERT_NE(view, nullptr);
    WriteCampaign("zulu.xcam", "intro", "", "", {{"bravo"}});
    Put("SCENARIO/bravo.xscn", checkertest::XscnBytes("rome", "rome", "Bravo"));
    view->OnCommand(2231);
    Pump();
    const int river = Row("Cam File: river.xcam");
    ASSERT_GE(river, 0);
    ASSERT_EQ(view->TreeRows()[static_cast<size_t>(river)].campaign, 0);
    ASSERT_GE(Row("Cam File: zulu.xcam"), 0);
    view->OnTreeSelected(river);
    DataTableModal modal;
    modal.Register();
    view->OnCommand(1506);
    Pump();
    modal.Unregister();
    EXPECT_EQ(modal.shown, 1);
    view->OnCommand(1017);
    Pump();
    EXPECT_EQ(SplitPath(theCampaign.path, 3), "river.xcam");
}

// "Show All Maps used" after a campaign scan that found no picture keeps the scan the tree shows.
TEST_F(CheckerView, ShowAllMapsUsedLeavesTheCampaignScanAlone)
{
    ASSERT_NE(view, nullptr);
    // Neither scenario of the campaign exists.
    std::filesystem::remove((game + "SCENARIO/alpha.xscn").GetString());
    plat::ForgetFolderListings();
    view->OnCommand(2231);
    Pump();
    ASSERT_GE(Row("Cam File: river.xcam"), 0);
    const size_t rows = view->TreeRows().size();
    ASSERT_TRUE(view->IsCommandEnabled(1924));
    ui.boxes.clear();
    view->OnCommand(2639);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "No data to report!");
    EXPECT_EQ(view->TreeRows().size(), rows);
    EXPECT_TRUE(view->IsCommandEnabled(1924));
    EXPECT_TRUE(view->IsCommandEnabled(1017));
}

// "MapxSizes CSV" reports the folder the map-file list shows after the format radios switch it.
TEST_F(CheckerView, MapxSizesReportTheFolderTheListShows)
{
    ASSERT_NE(view, nullptr);
    Put("MAP/inmap.mapx", "x");
    Put("SCENARIO/inscen.mapx", "x");
    static_cast<wxRadioButton*>(view->Control(2521))->SetValue(true);
    view->OnCommand(2521);
    Pump();
    const CString csv = tmp.Path() + "/logs/maps.csv";
    ui.pickAnswers = {csv};
    ui.boxAnswers = {IDNO, IDNO, IDNO, IDNO};
    view->OnCommand(32952);
    Pump();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile(csv, bytes));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("inscen"), std::string::npos) << text;
    EXPECT_EQ(text.find("inmap"), std::string::npos) << text;
}

// The map repository as a user reaches it: without an address "Download missing maps" says
// so once and asks nothing; the address typed in the settings dialog serves the next download.
TEST_F(CheckerView, TheRepositoryAddressOfTheSettingsDialogServesTheNextDownload)
{
    ASSERT_NE(view, nullptr);
    checkertest::LoopbackServer server;
    const std::string jpeg = "\xFF\xD8\xFF\xE0 jpeg";
    server.Set("/MapJpg/0.png", {200, checkertest::kPngBytes, checkertest::LoopbackServer::Kind::Whole, ""});
    server.Set("/MapJpg/paris.jpg", {200, jpeg, checkertest::LoopbackServer::Kind::Whole, ""});
    Put("HalvIcons.dat", "icons");
    WriteCampaign("zulu.xcam", "", "", "", {{"bravo"}});
    Put("SCENARIO/bravo.xscn", checkertest::XscnBytes("paris", "paris", "Bravo"));
    ui.boxAnswers = {IDNO}; // the scan's offer to show its report
    view->OnCommand(2231);
    Pump();
    ASSERT_GE(Row("Cam File: zulu.xcam"), 0);

    ui.boxes.clear();
    view->OnCommand(2528);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "No repository address is set.\nSet the \"Map repository address\" in "
                                "Settings, Folders and Files.\n");
    EXPECT_EQ(server.Total(), 0);

    bool typed = false;
    wxTheApp->CallAfter([&] {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dlg = dynamic_cast<CRegConfig*>(w);
            if (!dlg || !dlg->IsModal())
                continue;
            auto* field = static_cast<wxTextCtrl*>(dlg->FindWindow(CRegConfig::IDC_REPO_ADDRESS));
            if (!field) {
                dlg->EndModal(IDCANCEL);
                break;
            }
            field->ChangeValue(wxString::FromUTF8(server.Address()));
            typed = true;
            wxCommandEvent ok(wxEVT_BUTTON, IDOK);
            dlg->FindWindow(IDOK)->ProcessWindowEvent(ok);
            if (dlg->IsModal())
                dlg->EndModal(IDCANCEL);
            break;
        }
    });
    CApp::ShowSettings();
    ASSERT_TRUE(typed);
    EXPECT_EQ(RepoHostAddress(), CString(server.Address()));

    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    view->OnCommand(2528);
    Pump();
    EXPECT_EQ(server.Count("/MapJpg/paris.jpg"), 1);
    EXPECT_EQ(tmp.Read("game/MAP/paris.jpg"), jpeg);
}

// A map folder typed into the "Mapfiles" box is the folder the map-file list shows: the list,
// its double click (which opens the listed file from the box's folder) and "MapxSizes CSV" all
// speak of one folder.
TEST_F(CheckerView, ATypedMapFolderIsTheFolderTheListShows)
{
    ASSERT_NE(view, nullptr);
    std::string mapx(40, '\0');
    std::memcpy(&mapx[12], "rome", 4);
    Put("MAP/inmap.mapx", mapx);
    Put("SCENARIO/inscen.mapx", mapx);
    static_cast<wxRadioButton*>(view->Control(2522))->SetValue(true);
    view->OnCommand(2522);
    Pump();
    auto* list = static_cast<wxListCtrl*>(view->Control(1000));
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_EQ(list->GetItemText(0, 0), "inmap.mapx");

    auto* edit = static_cast<wxTextCtrl*>(view->Control(1003));
    edit->ChangeValue(wxString::FromUTF8(Scen().GetString()));
    view->OnCommand(1003);
    Pump();
    EXPECT_EQ(view->m_mapFolder, Scen());
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), "inscen.mapx") << "the list still shows " << game.str() << "MAP/";
}

// The tree shows the scan of one folder: after another check folder is taken (which does not
// rescan), a double click on "Scen File" of a scanned scenario opens that scenario, not a file
// of the same name in the folder taken since.
TEST_F(CheckerView, ATreeLineOpensTheFileThatWasChecked)
{
    ASSERT_NE(view, nullptr);
    view->OnCommand(2231);
    Pump();
    const int scenFile = Row("Scen File: alpha.xscn");
    ASSERT_GE(scenFile, 0);
    Put("OTHER/alpha.xscn", checkertest::XscnBytes("rome", "rome", "Another alpha"));
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->ChangeValue(wxString::FromUTF8((game + "OTHER").GetString()));
    view->OnCommand(1067);
    ASSERT_EQ(view->m_checkFolder, game + "OTHER/");
    ASSERT_EQ(view->TreeRows().size() > 0, true);
    if (Row("Scen File: alpha.xscn") < 0)
        return; // the tree was cleared with the folder change: nothing stale to open
    view->OnTreeDoubleClick(Row("Scen File: alpha.xscn"));
    Pump();
    EXPECT_EQ(std::string(theGame.path.GetString()), std::string((Scen() + "alpha.xscn").GetString()));
}

// A check folder the user took and has not scanned yet is still the folder after a look at
// another view: switching back does not put the e-file's SCENARIO folder in its place.
TEST_F(CheckerView, AChosenFolderSurvivesAViewSwitch)
{
    ASSERT_NE(view, nullptr);
    Put("CAMPS/WW2/x.txt", "");
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->ChangeValue(wxString::FromUTF8((game + "CAMPS/WW2").GetString()));
    view->OnCommand(1067);
    ASSERT_EQ(view->m_checkFolder, game + "CAMPS/WW2/");
    frame->SwitchView(2);
    Pump();
    frame->SwitchView(1);
    Pump();
    EXPECT_EQ(view->m_checkFolder, game + "CAMPS/WW2/");
    EXPECT_EQ(edit->GetValue(), wxString::FromUTF8((game + "CAMPS/WW2/").GetString()));
}

// The tree shows the scan of one folder, and a document update while the view is shown (the
// e-file's texts read again, new settings) does not move it: after another check folder is
// taken and the question to rescan answered No, a double click on a "Scen File" line still
// opens the scenario that was checked.
TEST_F(CheckerView, AScanKeepsItsFolderThroughADocumentUpdate)
{
    ASSERT_NE(view, nullptr);
    view->OnCommand(2231);
    Pump();
    ASSERT_GE(Row("Scen File: alpha.xscn"), 0);
    Put("OTHER/alpha.xscn", checkertest::XscnBytes("rome", "rome", "Another alpha"));
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->ChangeValue(wxString::FromUTF8((game + "OTHER").GetString()));
    view->OnCommand(1067);
    ASSERT_EQ(view->m_checkFolder, game + "OTHER/");
    ASSERT_EQ(view->Checker().m_checkFolder, Scen());

    ui.boxAnswers = {IDNO}; // "Do you want to reset data in main view ?"
    theDoc->UpdateAllViews(nullptr, 2);
    Pump();
    EXPECT_EQ(view->Checker().m_checkFolder, Scen()) << "the scan of " << Scen().str() << " now names another folder";
    view->OnTreeDoubleClick(Row("Scen File: alpha.xscn"));
    Pump();
    EXPECT_EQ(std::string(theGame.path.GetString()), std::string((Scen() + "alpha.xscn").GetString()));
}

// The map-file list and the "Mapfiles" box name one folder: taking another check folder (which
// rescans nothing) must not leave the box, the double click and "MapxSizes CSV" on a folder
// whose files the list does not show.
TEST_F(CheckerView, TheMapListKeepsItsFolderWhenACheckFolderIsTaken)
{
    ASSERT_NE(view, nullptr);
    std::string mapx(40, '\0');
    std::memcpy(&mapx[12], "rome", 4);
    Put("MAP/inmap.mapx", mapx);
    Put("OTHER/x.txt", "");
    static_cast<wxRadioButton*>(view->Control(2522))->SetValue(true);
    view->OnCommand(2522);
    Pump();
    auto* list = static_cast<wxListCtrl*>(view->Control(1000));
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_EQ(list->GetItemText(0, 0), "inmap.mapx");

    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->ChangeValue(wxString::FromUTF8((game + "OTHER").GetString()));
    view->OnCommand(1067);
    ASSERT_EQ(view->m_checkFolder, game + "OTHER/");

    // Whatever the list shows now lies in the folder the box names.
    for (int i = 0; i < list->GetItemCount(); ++i)
        EXPECT_TRUE(FileExistsIn(plat::FromWx(list->GetItemText(i, 0)), view->m_mapFolder))
            << list->GetItemText(i, 0) << " is listed, the box names " << view->m_mapFolder.str();
    // A double click on a listed file opens that file.
    if (list->GetItemCount() > 0 && list->GetItemText(0, 0) == "inmap.mapx") {
        theSettings.OpenedPath.Empty();
        ui.boxAnswers = {IDNO, IDNO, IDNO};
        view->OnMapListDoubleClick(0);
        Pump();
        EXPECT_EQ(theSettings.OpenedPath, game + "MAP/inmap.mapx") << "the double click did nothing";
    }
}

// A row of the map-file list describes the file of the folder listed. The check folder may hold
// another map file of the same name: the double click opens the listed one all the same.
TEST_F(CheckerView, AMapRowOpensTheListedFileNotItsNamesakeInTheCheckFolder)
{
    ASSERT_NE(view, nullptr);
    std::string mapx(40, '\0');
    std::memcpy(&mapx[12], "rome", 4);
    Put("MAP/rome.mapx", mapx);
    Put("SCENARIO/rome.mapx", mapx);
    static_cast<wxRadioButton*>(view->Control(2522))->SetValue(true);
    view->OnCommand(2522);
    Pump();
    auto* list = static_cast<wxListCtrl*>(view->Control(1000));
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_EQ(list->GetItemText(0, 0), "rome.mapx");
    ASSERT_EQ(view->m_mapFolder, game + "MAP/");
    ASSERT_EQ(view->m_checkFolder, Scen());

    theSettings.OpenedPath.Empty();
    ui.boxAnswers = {IDNO, IDNO, IDNO};
    view->OnMapListDoubleClick(0);
    Pump();
    EXPECT_EQ(theSettings.OpenedPath, game + "MAP/rome.mapx");

    // A check folder taken moves the map-file folder with it: the list then shows that
    // folder's map files, and a row opens its own file there.
    Put("OTHER/volga.mapx", mapx);
    auto* edit = static_cast<wxTextCtrl*>(view->Control(1067));
    edit->ChangeValue(wxString::FromUTF8((game + "OTHER").GetString()));
    view->OnCommand(1067);
    Pump();
    ASSERT_EQ(view->m_mapFolder, game + "OTHER/");
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), "volga.mapx");
    theSettings.OpenedPath.Empty();
    ui.boxAnswers = {IDNO, IDNO, IDNO};
    view->OnMapListDoubleClick(0);
    Pump();
    EXPECT_EQ(theSettings.OpenedPath, game + "OTHER/volga.mapx");
}
