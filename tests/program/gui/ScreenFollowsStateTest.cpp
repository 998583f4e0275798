// What the frame shows follows the state it stands for, on the sample game in the program's
// frame: the summary form after a failed load, the equipment form entered afterwards, status
// pane 0 in every view after the map editor, the units view's name check on the sample's units,
// the map picker's heading, the map editor's selected hex after a Ctrl+click and the map
// settings view's status line.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/MapFileSelect.h"
#include "app/ViewKinds.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DlgOpenPreview.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "mapview/ui/CMapEditForm.h"
#include "platform/base/FileSys.h"
#include "platform/ui/CStatusBar.h"
#include "scenario/CScenViewData.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"
#include "tests/support/gui/GtkProbes.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/scrolwin.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using tktest::Pump;

class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

void Settle(int ms)
{
    for (int waited = 0; waited < ms; waited += 20) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string S(const wxString& s)
{
    return std::string(s.utf8_str());
}

// The first shown scrolled window under w (a view's form).
wxScrolledWindow* FormOf(wxWindow* w)
{
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown())
            continue;
        if (auto* s = dynamic_cast<wxScrolledWindow*>(c))
            return s;
        if (wxScrolledWindow* s = FormOf(c))
            return s;
    }
    return nullptr;
}

// What the screen shows of w and of the gap of its right margin (the parent's background).
// A child window as its parent draws it, with `margin` pixels of the parent to its right (GTK's
// own drawing, off the screen: the screen may still show what was there before).
wxImage DrawnWithRightMargin(wxWindow* w, int margin)
{
    const wxImage parent = tktest::DrawnWindow(w->GetParent());
    const wxRect r = w->GetRect();
    if (!parent.IsOk() || r.GetRight() + margin >= parent.GetWidth() || r.GetBottom() >= parent.GetHeight())
        return wxImage();
    return parent.GetSubImage(wxRect(r.x, r.y, r.width + margin, r.height));
}

bool Uniform(const wxImage& img)
{
    EXPECT_TRUE(img.IsOk()) << "nothing drawn";
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) != img.GetRed(0, 0) || img.GetGreen(x, y) != img.GetGreen(0, 0) ||
                img.GetBlue(x, y) != img.GetBlue(0, 0))
                return false;
    return true;
}

class ScreenFollowsState : public tktest::FrameTest<> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr) << "TK_SAMPLE_GAME not set";
        game = std::filesystem::path(dir.Path().GetString()) / "game";
        std::filesystem::copy(sample, game, std::filesystem::copy_options::recursive);
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.GameFolder = CString((game.string() + "/").c_str());
        cancel.Register();
        ASSERT_NO_FATAL_FAILURE(OpenFrame());
        Settle(200);
    }
    void TearDown() override
    {
        CloseFrame();
        // An edit a test made leaves no game to be saved in the next one.
        theGame.FileZrv::SetModified(0);
        cancel.Unregister();
        FrameTest::TearDown();
    }
    void OpenSample()
    {
        ASSERT_TRUE(doc->OpenFile(CString((game / "SCENARIO" / "Sample.xscn").string().c_str())));
        Settle(200);
        ASSERT_TRUE(theGame.loaded);
    }
    void Show(int kind)
    {
        frame->SwitchView(kind);
        Settle(200);
        ASSERT_EQ(theViewKind, kind);
    }
    // Status pane as the frame's idle pass leaves it.
    std::string Pane(int pane)
    {
        CApp::CopyStatusTexts(frame);
        return std::string(frame->GetMessageBar()->GetPaneText(pane).GetString());
    }
    wxWindow* ActiveView() { return dynamic_cast<wxWindow*>(frame->GetActiveView()); }

    tktest::TempDir dir;
    std::filesystem::path game;
    CancelEveryModal cancel;
};

} // namespace

// A load that fails empties the summary form of everything the game before it showed, and the
// equipment form entered afterwards starts at its top with its filter rows in sight.
// Disabled: the sample's first 400 bytes still leave the previous game loaded here, so the
// test does not yet reach the emptied form; the way to a load that empties it is still to find.
TEST_F(ScreenFollowsState, DISABLED_AFailedLoadLeavesNoTraceOfTheGameBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    ASSERT_NO_FATAL_FAILURE(Show(kViewScenario));
    wxWindow* view = ActiveView();
    ASSERT_NE(view, nullptr);
    const auto label = [&](int id) { return S(view->FindWindow(id)->GetLabel()); };
    auto* victory = dynamic_cast<wxChoice*>(view->FindWindow(IDC_SV_VICTORY_SIDE));
    ASSERT_NE(victory, nullptr);
    ASSERT_NE(label(IDC_SV_PLAYERS_CAP), "0 Players");
    ASSERT_NE(label(IDC_SV_MAX_UNITS_CAP), "--");
    const std::string gameSide = S(victory->GetString(0));
    ASSERT_NE(gameSide, "Axis") << "the sample's sides have names of their own";

    {
        // The sample's opening bytes and no more: the file is taken for a scenario and fails.
        std::ifstream good(game / "SCENARIO" / "Sample.xscn", std::ios::binary);
        std::string head(400, '\0');
        good.read(head.data(), 400);
        std::ofstream bad(game / "SCENARIO" / "Broken.xscn", std::ios::binary);
        bad << head;
    }
    EXPECT_FALSE(doc->OpenFile(CString((game / "SCENARIO" / "Broken.xscn").string().c_str())));
    Settle(300);
    ASSERT_FALSE(theGame.loaded);
    ASSERT_NO_FATAL_FAILURE(Show(kViewScenario));
    view = ActiveView();
    victory = dynamic_cast<wxChoice*>(view->FindWindow(IDC_SV_VICTORY_SIDE));
    EXPECT_EQ(label(IDC_SV_PLAYERS_CAP), "0 Players");
    EXPECT_EQ(label(IDC_SV_MAX_UNITS_CAP), "--");
    for (unsigned i = 0; i < victory->GetCount(); ++i)
        EXPECT_NE(S(victory->GetString(i)), gameSide) << i;

    ASSERT_NO_FATAL_FAILURE(Show(kViewEquipment));
    Settle(300);
    wxScrolledWindow* form = FormOf(ActiveView());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetViewStart(), wxPoint(0, 0));
}

// Pane 0 belongs to the view shown: after the map editor each view writes its own text there.
TEST_F(ScreenFollowsState, StatusPaneZeroFollowsTheViewShown)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    for (int kind : {kViewCheckFiles, kViewCampaign, kViewScenario, kViewUnits, kViewMapSettings, kViewEquipment}) {
        SCOPED_TRACE(kind);
        // Each view once before, so that the switch back finds it filled.
        ASSERT_NO_FATAL_FAILURE(Show(kind));
        ASSERT_NO_FATAL_FAILURE(Show(kViewMapSettings == kind ? kViewUnits : kViewMapSettings));
        ASSERT_NO_FATAL_FAILURE(Show(kViewMapEditor));
        ASSERT_EQ(Pane(0).find(" Map: "), 0u) << Pane(0);
        ASSERT_NO_FATAL_FAILURE(Show(kind));
        EXPECT_EQ(Pane(0).find("Map: "), std::string::npos) << Pane(0);
    }
}

// The sample's units carry no name of their own: the units view finds no name error on them.
TEST_F(ScreenFollowsState, TheSampleUnitsHaveNoNameError)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    ASSERT_NO_FATAL_FAILURE(Show(kViewUnits));
    EXPECT_EQ(Pane(0).find("No errors found on unit's names"), 0u) << Pane(0);
    for (int i = 1; i <= theGame.unitCount; ++i)
        EXPECT_EQ(theGame.units[i].CheckName(FALSE), 0) << "unit " << i << " name index " << theGame.units[i].nameIndex;
}

// A start folder that is not there: the heading names the folder the list shows.
TEST_F(ScreenFollowsState, TheMapPickersHeadingNamesTheFolderListed)
{
    const CString missing = CString((game / "NOWHERE").string().c_str()) + "/";
    ASSERT_FALSE(plat::FolderExists(missing));
    SMapPick pick;
    pick.title = "Select MAP file";
    pick.startFolder = missing;
    pick.path = missing + "x.mapx";
    auto* dlg = new DlgOpenPreview(pick, frame);
    ASSERT_TRUE(dlg->CreateModeless(frame));
    Pump();
    ASSERT_FALSE(dlg->GetCurrentFolder().IsEmpty());
    EXPECT_NE(dlg->GetCurrentFolder(), missing);
    EXPECT_EQ(std::string(dlg->GetTitleLine().GetString()),
              "Select MAP file  in " + std::string(dlg->GetCurrentFolder().GetString()));
    dlg->Destroy();
    Pump();
}

// The editor's red outline (the selection) and its "Selected" label name the same hex after a
// Ctrl+click with the brush.
TEST_F(ScreenFollowsState, TheMapEditorsOutlineAndLabelFollowACtrlClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    ASSERT_NO_FATAL_FAILURE(Show(kViewMapSettings));
    ASSERT_NO_FATAL_FAILURE(Show(kViewMapEditor));
    auto* editor = dynamic_cast<CMapEditForm*>(theMapEdit);
    ASSERT_NE(editor, nullptr);
    CMapEditData& d = editor->Data();
    ASSERT_TRUE(d.IsDrawable());
    const auto centre = [&](int r, int c) {
        CPos p;
        d.Map().HexToPos(p, r, c, 1);
        return wxPoint(p.sx + d.Map().hexWidth / 2, p.sy + d.Map().hexHeight / 2);
    };
    wxPoint p = centre(3, 3);
    editor->OnLButtonDown(p.x, p.y, FALSE, FALSE);
    editor->OnLButtonUp();
    ASSERT_TRUE(d.IsSelected(3, 3));
    ASSERT_TRUE(d.PickTool(IDB_ME_TER)); // the terrain brush
    p = centre(6, 6);
    editor->OnLButtonDown(p.x, p.y, TRUE, FALSE);
    editor->OnLButtonUp();
    Pump();
    EXPECT_EQ(S(editor->FindWindow(2571)->GetLabel()), "Selected: 6,6");
    EXPECT_TRUE(d.IsSelected(6, 6));
    EXPECT_FALSE(d.IsSelected(3, 3));
    EXPECT_EQ(d.SelectionCount(), 1);
}

// The map settings view's status line names the double click between the strategic and the
// real-size pictures.
TEST_F(ScreenFollowsState, TheMapSettingsStatusLineNamesTheDoubleClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    ASSERT_NO_FATAL_FAILURE(Show(kViewMapSettings));
    EXPECT_NE(Pane(1).find("Click Select, Right-Click View, Shift+RightClick Assign OH"), std::string::npos)
        << Pane(1);
    EXPECT_NE(Pane(1).find("DblClick Strategic V."), std::string::npos) << Pane(1);
}

// The two squares at the top left of the editor's map side show the road and the railway of the
// hex under the mouse: over a hex without either they are not seen (no square of another grey),
// over a hex with both they show them.
// Disabled: it fails on the program as it stands (the squares stand out over a hex without
// roads and stay empty over a hex with both); the repair is still to do.
TEST_F(ScreenFollowsState, TheMapEditorsTopSquaresShowTheRoadsOfTheHexUnderTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    ASSERT_NO_FATAL_FAILURE(Show(kViewMapSettings));
    ASSERT_NO_FATAL_FAILURE(Show(kViewMapEditor));
    auto* editor = dynamic_cast<CMapEditForm*>(theMapEdit);
    ASSERT_NE(editor, nullptr);
    CMapEditData& d = editor->Data();
    ASSERT_TRUE(d.IsDrawable());
    d.Map().GetCellRC(4, 5).roadSides = 0x11;
    d.Map().GetCellRC(4, 5).railSides = 0x22;
    const auto hover = [&](int r, int c) {
        CPos p;
        d.Map().HexToPos(p, r, c, 1);
        editor->OnMouseMove(p.sx + d.Map().hexWidth / 2, p.sy + d.Map().hexHeight / 2, FALSE);
        Settle(150);
    };
    wxWindow* road = editor->FindWindow(1958);
    wxWindow* rail = editor->FindWindow(1960);
    ASSERT_NE(road, nullptr);
    ASSERT_NE(rail, nullptr);
    hover(2, 2);
    EXPECT_TRUE(Uniform(DrawnWithRightMargin(road, 4))) << "an empty square stands out at the road";
    EXPECT_TRUE(Uniform(DrawnWithRightMargin(rail, 4))) << "an empty square stands out at the railway";
    hover(4, 5);
    EXPECT_FALSE(Uniform(DrawnWithRightMargin(road, 0))) << "the road is not shown";
    EXPECT_FALSE(Uniform(DrawnWithRightMargin(rail, 0))) << "the railway is not shown";
    hover(2, 2);
    EXPECT_TRUE(Uniform(DrawnWithRightMargin(road, 4))) << "the road stays after the mouse left its hex";
}
