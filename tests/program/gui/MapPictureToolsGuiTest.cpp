// The map picture tools in the program's frame with the services and editors its start-up
// installs: the file checker's "View Map" opens the picture viewer on the picture of the
// scenario line or map file the preview shows (and with its file dialog before anything was
// checked); the viewer's menu items act only when they have a picture to act on; the template
// dialog of the map editor shows its terrain legend picture beside the terrain boxes.
#include "tests/checker/CheckerFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "checker/ui/CCheckerView.h"
#include "map/CGameMap.h"
#include "mapview/OldMapImport.h"
#include "mapview/ui/CDlgImportMapTemplate.h"
#include "mapview/ui/CMapa.h"
#include "tests/support/gui/FrameFixture.h"
#include "tests/support/gui/WindowShots.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/statbmp.h>
#include <wx/weakref.h>

#include <functional>

namespace {

using tktest::Pump;

void Shot(wxWindow* w, const char* name)
{
    tktest::SaveClientShot(w, name);
}

// Runs a function on each dialog of type D shown and ends it with Cancel; other dialogs are
// cancelled unseen.
template <class D> class DialogUser : public wxModalDialogHook {
public:
    std::function<void(D&)> act;
    int shown = 0;
    int Enter(wxDialog* d) override
    {
        if (auto* dlg = dynamic_cast<D*>(d)) {
            ++shown;
            if (act)
                act(*dlg);
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// What the viewer showed.
struct SViewerSeen {
    wxString title;
    CString file;
    int fit = -1;
    wxSize initial;
    bool load = false, save = false, zoom = false; // its menu items, as their update shows them
};

void SeeViewer(CMapa& dlg, SViewerSeen& seen)
{
    dlg.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    seen.title = dlg.GetTitle();
    seen.file = dlg.m_fileName;
    seen.fit = dlg.m_fit;
    seen.initial = dlg.m_initialSize;
    seen.load = dlg.MenuItem(CMapa::ID_LOAD)->IsEnabled();
    seen.save = dlg.MenuItem(CMapa::ID_SAVE_AS)->IsEnabled();
    seen.zoom = dlg.MenuItem(CMapa::ID_ZOOM)->IsEnabled();
}

class MapPictureTools : public tktest::FrameTest<checkertest::CheckerTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        WriteCampaign("river.xcam", "intro", "", "", {{"alpha", "theme"}, {"gone"}});
        Put("SCENARIO/alpha.xscn", checkertest::XscnBytes("rome", "rome", "Alpha"));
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
    }
    void TearDown() override
    {
        CloseFrame();
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
        FrameTest::TearDown();
    }
    CCheckerView* Checker() const { return dynamic_cast<CCheckerView*>(frame->GetActiveView()); }
    int Row(const char* text) const
    {
        const auto& rows = Checker()->TreeRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].text == text)
                return static_cast<int>(i);
        return -1;
    }
    // Presses "View Map" as its button does, if its update enables it; the viewer seen.
    int ViewMap(SViewerSeen& seen)
    {
        DialogUser<CMapa> user;
        user.act = [&seen](CMapa& dlg) { SeeViewer(dlg, seen); };
        user.Register();
        wxWindow* button = Checker()->Control(1734);
        Checker()->Control(1734)->GetParent()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        if (button->IsEnabled())
            Checker()->OnCommand(1734);
        user.Unregister();
        Pump();
        return user.shown;
    }
};

} // namespace

TEST_F(MapPictureTools, ViewMapButtonOfTheFileChecker)
{
    ASSERT_NE(Checker(), nullptr);
    const CString rome = game + "MAP/rome.png";

    // Nothing checked yet: the viewer starts with its file dialog in the game's MAP folder.
    ui.pickAnswers.push_back(rome);
    SViewerSeen first;
    ASSERT_EQ(ViewMap(first), 1);
    ASSERT_FALSE(ui.filePicks.empty());
    EXPECT_STREQ(ui.filePicks.back().title.GetString(), "Select file to load");
    EXPECT_STREQ(first.file.GetString(), rome.GetString());
    EXPECT_TRUE(first.title.StartsWith(" rome.png  (400 x 200)")) << first.title;
    EXPECT_EQ(first.fit, 1);
    EXPECT_EQ(first.initial, wxSize(640, 480));

    // After a check the scenario line's picture is shown at once, fitted.
    Checker()->OnCommand(2231);
    Pump();
    const int alpha = Row("#00  Alpha");
    ASSERT_GE(alpha, 0);
    Checker()->OnTreeSelected(alpha);
    Pump();
    const size_t picks = ui.filePicks.size();
    SViewerSeen shown;
    ASSERT_EQ(ViewMap(shown), 1);
    EXPECT_EQ(ui.filePicks.size(), picks) << "no file dialog for a line with a picture";
    EXPECT_STREQ(shown.file.GetString(), rome.GetString());
    EXPECT_TRUE(shown.title.StartsWith(" rome.png  (400 x 200)")) << shown.title;
    EXPECT_EQ(shown.fit, 1);
    EXPECT_TRUE(shown.load && shown.save && shown.zoom);

    // A line whose scenario is missing has no picture: the button does nothing.
    const int gone = Row("#01  gone.xscn  <NoP>");
    ASSERT_GE(gone, 0);
    Checker()->OnTreeSelected(gone);
    SViewerSeen none;
    EXPECT_EQ(ViewMap(none), 0);
    EXPECT_EQ(ui.filePicks.size(), picks);
}

TEST_F(MapPictureTools, ViewerMenuWithoutAPicture)
{
    // The Tools menu's viewer, its file dialog cancelled: an empty viewer that can only load.
    const size_t picks = ui.filePicks.size();
    DialogUser<CMapa> user;
    SViewerSeen empty, loaded;
    int zoomBefore = -1, zoomAfter = -1;
    user.act = [&](CMapa& dlg) {
        SeeViewer(dlg, empty);
        zoomBefore = dlg.m_fit;
        dlg.OnZoom(); // as a disabled item would: nothing
        zoomAfter = dlg.m_fit;
        // Loading a picture from the menu enables the rest.
        ui.pickAnswers.push_back(game + "MAP/rome.png");
        dlg.OnLoadPicture();
        SeeViewer(dlg, loaded);
        Shot(&dlg, "map_viewer_menu.png");
    };
    user.Register();
    ASSERT_TRUE(frame->RouteUpdate(ID_SHOW_MAP_PICTURE).m_enabled);
    frame->RouteCommand(ID_SHOW_MAP_PICTURE);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(ui.filePicks.size(), picks + 2);
    EXPECT_TRUE(empty.load);
    EXPECT_FALSE(empty.save);
    EXPECT_FALSE(empty.zoom);
    EXPECT_EQ(zoomBefore, zoomAfter);
    EXPECT_TRUE(loaded.load && loaded.save && loaded.zoom);
    EXPECT_TRUE(loaded.title.StartsWith(" rome.png  (400 x 200)")) << loaded.title;
}

TEST_F(MapPictureTools, TemplateDialogShowsItsTerrainLegend)
{
    {
        auto m = std::make_unique<CGameMap>();
        m->m_Rows = 6;
        m->m_Cols = 8;
        m->SetTiledMarker();
        ASSERT_TRUE(m->SaveMapx(game + "MAP/tiled.mapx"));
    }
    plat::ForgetFolderListings();
    ASSERT_TRUE(doc->OpenFile(game + "MAP/tiled.mapx"));
    Pump();
    ASSERT_EQ(theViewKind, 7);

    DialogUser<CDlgImportMapTemplate> user;
    wxSize legend;
    bool besideTheBoxes = false;
    user.act = [&](CDlgImportMapTemplate& dlg) {
        dlg.Show();
        Pump();
        const wxWindow* box = dlg.FindWindow(1664);
        for (wxWindow* child : dlg.GetChildren())
            if (auto* bmp = dynamic_cast<wxStaticBitmap*>(child)) {
                legend = bmp->GetBitmap().GetSize();
                // Right of the boxes, its top level with the box group's.
                const wxRect r = bmp->GetScreenRect(), b = box->GetParent()->GetScreenRect();
                besideTheBoxes = r.x >= b.GetRight() && r.y < b.GetBottom() && r.GetBottom() > b.y;
            }
        Shot(&dlg, "map_template_legend.png");
        dlg.Hide();
    };
    user.Register();
    ui.boxAnswers.push_back(IDNO); // the map shown need not be saved first
    ASSERT_TRUE(frame->RouteUpdate(ID_ME_TEMPLATE_BITMAP).m_enabled);
    frame->RouteCommand(ID_ME_TEMPLATE_BITMAP);
    user.Unregister();
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(legend, wxSize(96, 275));
    EXPECT_TRUE(besideTheBoxes);
}
