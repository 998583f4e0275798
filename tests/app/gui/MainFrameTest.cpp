// The main window under a virtual display: its bars, the view switch through commands, keys
// and posted messages, the enabling rules, the start-up pieces and closing.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/MainResources.h"
#include "app/RecentLists.h"
#include "core/CAppState.h"
#include "app/ViewKinds.h"
#include "app/ui/CApp.h"
#include "app/ui/CKindFormView.h"
#include "app/ui/CLstCam.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMapEdit.h"
#include "app/ui/CProgressBar.h"
#include "app/ui/SharedWindows.h"
#include "app/ui/ToolPictures.h"
#include "core/CAppState.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "map/CGameMap.h"
#include "platform/base/ProfileStore.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"
#include "tests/support/gui/WindowShots.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <thread>

namespace {

SLoadState g_state;
SLoadState Query()
{
    return g_state;
}

using tktest::Pump;

int ViewCount(wxWindow* frame)
{
    int n = 0;
    for (wxWindow* c : frame->GetChildren())
        n += dynamic_cast<CKindFormView*>(c) != nullptr;
    return n;
}

class MainFrameTest : public tktest::FrameTest<> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        g_state = SLoadState{};
        InstallLoadStateQuery(&Query);
        OpenFrame();
    }

    tktest::ScriptedUiHost ui;

public:
    MainFrameTest() = default;
};

#define KEEP_REF() frameRef = frame

// Closing the program with an edited map whose file cannot be written: Yes to "Save changes ?"
// fails, says which file, and the window stays open with the edits.
TEST_F(MainFrameTest, AFailedSaveOnClosingKeepsTheWindowAndTheEdits)
{
    frameRef = frame;
    tktest::TempDir dir;
    dir.Write("kept.mapx", "old bytes");
    ::chmod((dir / "kept.mapx").GetString(), 0444);
    theEditorMap.m_MapDefined = 1;
    theEditorMap.m_Rows = theEditorMap.m_Cols = 4;
    theEditorMap.m_FilePath = dir / "kept.mapx";
    theEditorMap.m_Modified = 1;
    ui.boxAnswers = {IDYES};
    frame->Close();
    Pump();
    EXPECT_TRUE(frameRef) << "the window closed over a failed save";
    EXPECT_EQ(dir.Read("kept.mapx"), "old bytes");
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(std::string(ui.boxes[0].text.GetString()),
              std::string((dir / "kept.mapx").GetString()) + "\nIS modified\nSave changes ?");
    EXPECT_EQ(std::string(ui.boxes[1].text.GetString()),
              "Error on creating [" + std::string((dir / "kept.mapx").GetString()) + "]");
    EXPECT_EQ(theEditorMap.m_Modified, 1);
    theEditorMap.Clear(TRUE, TRUE);
    theEditorMap.m_MapDefined = 0;
    theEditorMap.m_Modified = 0;
    theEditorMap.m_FilePath.Empty();
}

TEST_F(MainFrameTest, ToolbarHasTheButtonsInOrder)
{
    KEEP_REF();
    plat::CToolBar* tb = frame->GetToolBarCtrl();
    ASSERT_NE(tb, nullptr);
    const auto& buttons = MainToolbarButtons();
    ASSERT_EQ(static_cast<size_t>(tb->GetPositionCount()), buttons.size());
    EXPECT_EQ(tb->GetButtonCount(), 27);
    int right = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        plat::CToolButton* b = tb->GetButtonAt(static_cast<int>(i));
        if (buttons[i].command == 0) {
            EXPECT_EQ(b, nullptr) << i;
            continue;
        }
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->GetCommand(), buttons[i].command) << i;
        EXPECT_EQ(b->GetTooltipText(), buttons[i].tooltip);
        EXPECT_EQ(b->GetBitmap().GetWidth(), 24);
        EXPECT_EQ(b->GetBitmap().GetHeight(), 24);
        EXPECT_GT(b->GetPosition().x, right - 1);
        right = b->GetRect().GetRight();
    }
    // Every button lies inside the fixed-size window.
    EXPECT_LT(right, frame->GetClientSize().GetWidth());
    EXPECT_EQ(tb->FindButton(ID_REPORT)->GetTooltipText(), "Report");
    EXPECT_EQ(tb->FindButton(ID_REPORT)->GetPrompt(), "Makes a report to a file from the active view");
}

// A picture made of letters on a filled square: the square covers the cell but for a margin of
// two pixels, and it holds no more than three colours (the fill, its frame and the letters).
bool IsLetterSquare(const wxImage& img)
{
    if (img.GetWidth() < 20 || img.GetHeight() < 20)
        return false;
    int opaque = 0, cells = 0;
    std::set<unsigned long> colours;
    for (int y = 2; y < img.GetHeight() - 2; ++y)
        for (int x = 2; x < img.GetWidth() - 2; ++x) {
            ++cells;
            if (img.HasAlpha() && img.GetAlpha(x, y) < 200)
                continue;
            ++opaque;
            colours.insert((static_cast<unsigned long>(img.GetRed(x, y)) << 16) |
                           (static_cast<unsigned long>(img.GetGreen(x, y)) << 8) | img.GetBlue(x, y));
        }
    return opaque * 100 >= cells * 95 && colours.size() <= 3;
}

// Pixels a picture actually draws (not transparent, not the mask colour).
int DrawnPixels(const wxImage& img)
{
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            n += !img.HasAlpha() || img.GetAlpha(x, y) > 60;
    return n;
}

// Every button shows a picture (the desktop's icon for a standard action, a drawn pictogram for
// the program's own) and a tip; none is letters on a coloured square. The pictograms are drawn
// at both sizes they are made for. The bar and the pictograms are kept as pictures:
// <artifacts>/toolbar.png and <artifacts>/toolbar-pictograms.png.
TEST_F(MainFrameTest, ToolbarButtonsShowPicturesNotLetterSquares)
{
    KEEP_REF();
    plat::CToolBar* tb = frame->GetToolBarCtrl();
    ASSERT_NE(tb, nullptr);
    std::vector<const SToolButton*> own;
    for (const SToolButton& b : MainToolbarButtons()) {
        if (!b.command)
            continue;
        SCOPED_TRACE(b.tooltip);
        plat::CToolButton* button = tb->FindButton(b.command);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(std::string(button->GetTooltipText()).empty());
        const wxImage img = button->GetBitmap().ConvertToImage();
        ASSERT_TRUE(img.IsOk());
        EXPECT_FALSE(IsLetterSquare(img));
        EXPECT_GT(DrawnPixels(img), 24) << "an empty picture";
        // Every button has a pictogram of its own, also standing in for a theme without the icon.
        ASSERT_NE(b.pictogram, nullptr);
        ASSERT_NE(ToolPictureSvg(b.pictogram), nullptr) << b.pictogram;
        own.push_back(&b);
    }

    // The pictograms at 16 and 24 pixels, side by side in one sheet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const int cell = 28;
    wxBitmap sheet(cell * static_cast<int>(own.size()), 2 * cell);
    {
        wxMemoryDC dc(sheet);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (size_t i = 0; i < own.size(); ++i)
            for (int row = 0; row < 2; ++row) {
                const int size = row == 0 ? 16 : 24;
                SCOPED_TRACE(own[i]->pictogram);
                const wxBitmap bmp = ToolPicture(nullptr, own[i]->pictogram, size).GetBitmap(wxSize(size, size));
                ASSERT_TRUE(bmp.IsOk());
                EXPECT_EQ(bmp.GetWidth(), size);
                EXPECT_GT(DrawnPixels(bmp.ConvertToImage()), size * size / 8) << size;
                EXPECT_FALSE(IsLetterSquare(bmp.ConvertToImage())) << size;
                dc.DrawBitmap(bmp, static_cast<int>(i) * cell + 2, row * cell + 2, true);
            }
    }
    EXPECT_TRUE(sheet.SaveFile(tktest::ArtifactPath("toolbar-pictograms.png"), wxBITMAP_TYPE_PNG));

    // The bar as the screen shows it.
    frame->Raise();
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Pump();
    tb->Update();
    const wxRect r = tb->GetScreenRect();
    wxBitmap shot(r.width, r.height);
    {
        wxScreenDC screen;
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    EXPECT_TRUE(shot.SaveFile(tktest::ArtifactPath("toolbar.png"), wxBITMAP_TYPE_PNG));
    // Each button's part of the screen is its picture, not a letter square either.
    const wxImage screenImg = shot.ConvertToImage();
    for (const SToolButton* b : own) {
        const wxRect br = tb->FindButton(b->command)->GetRect();
        const wxImage part = screenImg.GetSubImage(wxRect(br.x + 3, br.y + 3, 24, 24));
        EXPECT_FALSE(IsLetterSquare(part)) << b->tooltip;
    }
}

// At exit the settings are saved while the main window still stands, and no "Settings saved"
// box comes up (after the window has gone there is nothing for it to stand over).
TEST_F(MainFrameTest, ClosingSavesTheSettingsQuietlyBeforeTheWindowGoes)
{
    KEEP_REF();
    tktest::TempDir dir;
    plat::SetProfileStorePath(dir / "config/TesselkitHalv.ini");
    theSettings.IniMode = 0;
    theSettings.Options2 &= ~static_cast<DWORD>(kOpt2SkipOKs);
    theSettings.LogFolder = dir.Path() + "/marker-of-exit/";
    doc->SetSaveSettingsOnClose(true);
    bool savedWhileStanding = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == frame) {
            std::ifstream in((dir / "config/TesselkitHalv.ini").GetString());
            const std::string store((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            savedWhileStanding = store.find("marker-of-exit") != std::string::npos;
        }
        e.Skip();
    });
    frame->Close();
    Pump();
    EXPECT_FALSE(frameRef);
    doc.reset();
    plat::SetProfileStorePath(nullptr);
    EXPECT_TRUE(savedWhileStanding);
    for (const auto& box : ui.boxes)
        EXPECT_EQ(std::string(box.text.GetString()).find("Settings saved"), std::string::npos);
}

TEST_F(MainFrameTest, ToolbarButtonsSendTheirCommands)
{
    KEEP_REF();
    frame->GetToolBarCtrl()->FindButton(ID_VIEW_UNITS)->Click();
    EXPECT_EQ(theViewKind, 4);
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(frame->GetToolBarCtrl()->FindButton(ID_VIEW_UNITS)->IsEnabled());
    EXPECT_TRUE(frame->GetToolBarCtrl()->FindButton(ID_VIEW_SCENARIO)->IsEnabled());
    frame->GetToolBarCtrl()->FindButton(ID_VIEW_UNITS)->Click(); // disabled: nothing
    EXPECT_EQ(thePrevViewKind, 1);
}

TEST_F(MainFrameTest, StatusBarHasTwoPanes)
{
    KEEP_REF();
    plat::CStatusBar* bar = frame->GetMessageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetCount(), 2);
    UINT style = 0;
    int width = 0;
    bar->GetPaneInfo(0, style, width);
    EXPECT_EQ(style, plat::SBPS_NORMAL);
    EXPECT_EQ(width, 360);
    bar->GetPaneInfo(1, style, width);
    EXPECT_EQ(style, plat::SBPS_STRETCH);
    CRect r0, r1;
    bar->GetItemRect(0, r0);
    bar->GetItemRect(1, r1);
    EXPECT_NEAR(r0.Width(), 360, 8);
    EXPECT_GT(r1.Width(), 300); // the rest of the 935-pixel window
}

TEST_F(MainFrameTest, WindowStartsAtItsSizeResizesFreelyAndItsTitleLeadsWithTheProgram)
{
    KEEP_REF();
    EXPECT_EQ(frame->GetSize(), wxSize(935, 700));
    EXPECT_TRUE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxRESIZE_BORDER));
    // A size the user drags the border to stays, larger or smaller.
    for (const wxSize size : {wxSize(1200, 900), wxSize(800, 600)}) {
        frame->SetSize(size);
        for (int i = 0; i < 20; ++i)
            Pump();
        EXPECT_EQ(frame->GetSize(), size);
    }
    EXPECT_TRUE(frame->GetTitle().StartsWith("Tesselkit - Version 5.0.73.8 1 Jan 2024")) << frame->GetTitle();
    EXPECT_FALSE(frame->GetTitle().EndsWith(" - "));
    EXPECT_TRUE(frame->GetTitle().Contains("BROWSER"));
}

// Dragging the window's border with a map view made resizes the window under the user's
// pointer, which stays where the user holds it.
TEST_F(MainFrameTest, ResizingWithAMapViewNeverMovesThePointer)
{
    KEEP_REF();
    frame->RouteCommand(ID_VIEW_MAP_EDITOR);
    ASSERT_NE(theMapEdit, nullptr);
    frame->SetSize(wxSize(935, 700));
    Pump();
    wxUIActionSimulator sim;
    const wxRect r = frame->GetScreenRect();
    const wxPoint held(r.GetRight() - 3, r.GetBottom() - 3); // on the border's corner
    sim.MouseMove(held);
    for (int i = 0; i < 20 && wxGetMousePosition() != held; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(wxGetMousePosition(), held);
    for (const wxSize size : {wxSize(1000, 760), wxSize(820, 640)}) {
        frame->SetSize(size);
        for (int i = 0; i < 20; ++i)
            Pump();
        EXPECT_EQ(wxGetMousePosition(), held) << size.x << " x " << size.y;
    }
}

TEST_F(MainFrameTest, SharedImageListsAreCutFromTheirStrips)
{
    KEEP_REF();
    const int counts[7] = {6, 6, 12, 21, 21, 21, 21};
    const int widths[7] = {14, 15, 13, 11, 11, 11, 11};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(theImageLists[i].GetImageCount(), counts[i]) << i;
        EXPECT_EQ(theImageLists[i].GetCellWidth(), widths[i]) << i;
    }
    EXPECT_FALSE(theImageLists[kImgUnused].IsCreated());
}

TEST_F(MainFrameTest, ViewCommandsSwitchAndCreateEachViewOnce)
{
    KEEP_REF();
    EXPECT_EQ(ViewCount(frame), 1);
    EXPECT_FALSE(frame->RouteUpdate(ID_VIEW_CHECK_FILES).m_enabled);
    EXPECT_TRUE(frame->RouteUpdate(ID_VIEW_SCENARIO).m_enabled);

    struct Step {
        UINT command;
        int current;
        int previous;
        int views;
    };
    const Step steps[] = {
        {ID_VIEW_SCENARIO, 3, 1, 2},   {ID_VIEW_UNITS, 4, 3, 3},    {ID_VIEW_SCENARIO, 3, 4, 3},
        {ID_VIEW_MAP_EDITOR, 7, 3, 4}, {ID_NEXT_VIEW, 1, 7, 4},     {ID_PREV_VIEW, 7, 1, 4},
        {ID_VIEW_SCENARIO, 3, 7, 4},   {ID_VIEW_SCENARIO, 3, 7, 4}, // disabled: the current view
    };
    for (const Step& s : steps) {
        frame->RouteCommand(s.command);
        EXPECT_EQ(theViewKind, s.current) << s.command;
        EXPECT_EQ(thePrevViewKind, s.previous) << s.command;
        EXPECT_EQ(ViewCount(frame), s.views) << s.command;
        auto* active = dynamic_cast<CKindFormView*>(frame->GetActiveView());
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->GetKind(), s.current);
        EXPECT_TRUE(active->IsShown());
        EXPECT_EQ(active->GetControlId(), AFX_IDW_PANE_FIRST);
        EXPECT_EQ(doc->GetViews().size(), 1u);
        EXPECT_TRUE(frame->GetTitle().Contains(ViewTitleWord(s.current)));
    }
    // Hidden views keep their kind as control id.
    EXPECT_NE(frame->FindViewById(4), nullptr);
    EXPECT_FALSE(frame->FindViewById(4)->IsShown());
}

TEST_F(MainFrameTest, PrivateMessagesSwitchViews)
{
    KEEP_REF();
    EXPECT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 0); // no game
    EXPECT_EQ(theViewKind, 1);

    frame->PostMessage(WM_TK_SHOW_MAP_SETTINGS);
    EXPECT_EQ(theViewKind, 1); // posted: handled later
    Pump();
    EXPECT_EQ(theViewKind, 5);
    EXPECT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 0); // still no game

    g_state.gameLoaded = true;
    frame->PostMessage(WM_TK_SHOW_UNIT_SETTINGS);
    Pump();
    EXPECT_EQ(theViewKind, 4);
    EXPECT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 0); // not from the units view

    frame->SendMessage(WM_TK_SHOW_MAP_SETTINGS);
    EXPECT_EQ(frame->SendMessage(WM_TK_ENTER_MAP_EDITOR), 1);
    EXPECT_EQ(theViewKind, 7);
    ASSERT_NE(theMapEdit, nullptr);
    EXPECT_EQ(theMapEdit->GetFillCount(), 2); // its first fill, then hint 3
}

TEST_F(MainFrameTest, SwitchClosesTheToolWindowsOfOtherViews)
{
    KEEP_REF();
    frame->SwitchView(3);
    wxWeakRef<wxWindow> panel = new wxFrame(frame, wxID_ANY, "nations");
    theModelessWindows[kModelessNations] = panel;
    frame->SwitchView(3);
    EXPECT_NE(theModelessWindows[kModelessNations], nullptr);
    frame->SwitchView(4);
    EXPECT_EQ(theModelessWindows[kModelessNations], nullptr);
    Pump();
    EXPECT_FALSE(panel);
}

TEST_F(MainFrameTest, EnablingRulesReachMenuAndToolbar)
{
    KEEP_REF();
    EXPECT_FALSE(frame->RouteUpdate(ID_FILE_SAVE).m_enabled); // the file checker
    EXPECT_FALSE(frame->RouteUpdate(ID_CLEAR_GAME).m_enabled);
    frame->SwitchView(3);
    EXPECT_FALSE(frame->RouteUpdate(ID_FILE_SAVE).m_enabled); // nothing loaded to save
    EXPECT_FALSE(frame->RouteUpdate(ID_CLEAR_GAME).m_enabled);
    g_state.gameLoaded = true;
    EXPECT_TRUE(frame->RouteUpdate(ID_FILE_SAVE).m_enabled);
    EXPECT_FALSE(frame->RouteUpdate(ID_CLEAR_GAME).m_enabled); // no game reset installed
    FrameServices().resetGame = [] {};
    EXPECT_TRUE(frame->RouteUpdate(ID_CLEAR_GAME).m_enabled);
    // An item nobody handles and nobody rules is disabled.
    EXPECT_FALSE(frame->RouteUpdate(39999).m_enabled);
    // The tool bar asks the same chain.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame->GetToolBarCtrl()->FindButton(ID_FILE_SAVE)->IsEnabled());
    frame->SwitchView(1);
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(frame->GetToolBarCtrl()->FindButton(ID_FILE_SAVE)->IsEnabled());
}

TEST_F(MainFrameTest, ClearGameGoesToAnotherView)
{
    KEEP_REF();
    int resets = 0;
    FrameServices().resetGame = [&] { ++resets; };
    g_state.gameLoaded = true;
    frame->SwitchView(3);
    frame->RouteCommand(ID_CLEAR_GAME);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(theViewKind, 4);
    frame->SwitchView(5);
    frame->RouteCommand(ID_CLEAR_GAME);
    EXPECT_EQ(theViewKind, 3);
    g_state.gameLoaded = false;
    frame->RouteCommand(ID_CLEAR_GAME); // disabled without a game
    EXPECT_EQ(resets, 2);
}

TEST_F(MainFrameTest, TogglesFlipTheirBits)
{
    KEEP_REF();
    int reloads = 0;
    FrameServices().reloadTiles = [&](int) { ++reloads; };
    WORD run = theSettings.RunFlags;
    frame->RouteCommand(ID_EDGE_SCROLL_LOCK);
    EXPECT_EQ(theSettings.RunFlags ^ run, kRunNoTimerScroll);
    DWORD opt2 = theSettings.Options2;
    frame->RouteCommand(ID_TOGGLE_TILES); // no map view yet: only the bit
    EXPECT_EQ(theSettings.Options2 ^ opt2, kOpt2HalvguiTiles);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(frame->RouteUpdate(ID_TOGGLE_TILES).m_checked,
              (theSettings.Options2 & kOpt2HalvguiTiles) ? 1 : 0);
    frame->SwitchView(7);
    frame->RouteCommand(ID_TOGGLE_TILES);
    EXPECT_EQ(reloads, 1);
    WORD high = theSettings.OptionsHigh;
    frame->RouteCommand(ID_HIDE_STRENGTH0);
    EXPECT_EQ(theSettings.OptionsHigh ^ high, kOptHiHideStrength0);
}

TEST_F(MainFrameTest, StatusTextsReachThePanesWhenIdle)
{
    KEEP_REF();
    theStatusText0.Set("No file loaded");
    theStatusText1.Set("Double Click in SCN List to Edit Scenario");
    CApp::CopyStatusTexts(frame);
    EXPECT_EQ(frame->GetMessageBar()->GetPaneText(0), "No file loaded");
    EXPECT_EQ(frame->GetMessageBar()->GetPaneText(1), "Double Click in SCN List to Edit Scenario");
    theStatusText0.Set("");
    theStatusText1.Set("");
    CApp::CopyStatusTexts(frame);
    EXPECT_EQ(frame->GetMessageBar()->GetPaneText(0), "");
}

// A file added to a recent list is in the File menu as soon as the program is idle, before the
// menu opens: GTK measures the menu before its open event, so items added then are cut.
TEST_F(MainFrameTest, ARecentFileIsInTheFileMenuBeforeTheMenuOpens)
{
    KEEP_REF();
    const char* const formats[kRecentListCount] = {"File CAM %d", "File SCN %d", "File CSV %d", "File EQP %d",
                                                   "File MAP %d"};
    for (int k = 0; k < kRecentListCount; ++k)
        theAppState.m_recentLists[k] = std::make_unique<CRecentFiles>(RecentMenuInfo(k).firstCommand,
                                                                      "Recent File List", formats[k], 4, 30);
    const int store = theAppState.m_storeRecentFiles;
    theAppState.m_storeRecentFiles = 1;
    AddRecentFile(kRecentScn, "/g/SCENARIO/overlord.xscn");
    wxTheApp->ProcessIdle();
    wxMenuItem* item = frame->GetMenuBar()->FindItem(plat::WxIdFromCommand(RecentMenuInfo(kRecentScn).firstCommand));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), "&1 /g/SCENARIO/overlord.xscn");
    EXPECT_TRUE(item->IsEnabled());
    theAppState.DeleteRecentLists();
    theAppState.m_storeRecentFiles = store;
    wxTheApp->ProcessIdle();
}

TEST_F(MainFrameTest, StartupOpensTheCommandLineFileOnceAndPostsNoRescan)
{
    KEEP_REF();
    theSettings.OptionsLow |= kOptAutoRefresh | kOptAutoOpenLast;
    theSettings.LastOpen = "/games/halv/SCENARIO/Last.xscn";
    SCommandLine cl;
    cl.openFile = true;
    cl.fileName = "/games/halv/SCENARIO/Kursk.xscn";
    EXPECT_EQ(CApp::OpenAtStartup(cl), EStartupOpen::CommandLineFile);
    EXPECT_EQ(theSettings.OpenedPath, "/games/halv/SCENARIO/Kursk.xscn");
    Pump();
    ASSERT_NE(theLstCam, nullptr);
    EXPECT_EQ(theLstCam->m_rescanCount, 0);
}

TEST_F(MainFrameTest, StartupWithEmptyLastOpenPostsTheRescan)
{
    KEEP_REF();
    theSettings.OptionsLow |= kOptAutoRefresh | kOptAutoOpenLast;
    theSettings.LastOpen = "";
    theSettings.OpenedPath = "";
    EXPECT_EQ(CApp::OpenAtStartup(SCommandLine{}), EStartupOpen::PostRescan);
    EXPECT_EQ(theLstCam->m_rescanCount, 0); // posted, not sent
    Pump();
    EXPECT_EQ(theLstCam->m_rescanCount, 1);
    EXPECT_TRUE(theSettings.OpenedPath.IsEmpty());
}

TEST_F(MainFrameTest, AltLOpensTheLastFileOnlyWhenThereIsOne)
{
    KEEP_REF();
    theSettings.OpenedPath = "unchanged";
    theSettings.LastOpen = "";
    frame->RouteCommand(ID_OPEN_LAST);
    EXPECT_EQ(theSettings.OpenedPath, "unchanged");
    theSettings.LastOpen = "/games/halv/SAVE/game1.xsav";
    frame->RouteCommand(ID_OPEN_LAST);
    EXPECT_EQ(theSettings.OpenedPath, "/games/halv/SAVE/game1.xsav");
}

TEST_F(MainFrameTest, ScreenWarningOnlyBelowTheWindowSize)
{
    KEEP_REF();
    theWorkArea = CRect(0, 0, 935, 700);
    EXPECT_EQ(frame->CheckScreenSize(), 0);
    EXPECT_TRUE(ui.boxes.empty());
    theWorkArea = CRect(0, 0, 934, 700);
    EXPECT_EQ(frame->CheckScreenSize(), 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.Find("(934 x 700) is lower than") >= 0);
    EXPECT_EQ(ui.boxes[0].caption, "TesselkitHalv");
    frame->ReadWorkArea();
}

TEST_F(MainFrameTest, ProgressBarDotsAndTheIdleTextAfterwards)
{
    KEEP_REF();
    plat::CStatusBar* bar = frame->GetMessageBar();
    bar->SetPaneText(0, "before", TRUE);
    {
        CProgressBar p("Scanning", 0, 0, TRUE, 0);
        ASSERT_TRUE(p.IsCreated());
        EXPECT_EQ(bar->GetPaneText(0), "Scanning");
        for (int i = 1; i <= 22; ++i) {
            p.StepText("");
            int dots = i <= 21 ? i : 1;
            EXPECT_EQ(bar->GetPaneText(0), CString("Scanning") + CString('.', dots)) << i;
        }
        CRect pane;
        bar->GetItemRect(0, pane);
        EXPECT_EQ(p.GetBarRect().left, pane.right); // size 0: no bar
    }
    EXPECT_EQ(bar->GetPaneText(0), "Ready");
    {
        bar->SetPaneText(1, "kept", TRUE);
        CProgressBar p("Checking", 50, 10, TRUE, 1);
        CRect pane;
        bar->GetItemRect(1, pane);
        EXPECT_GT(p.GetBarRect().left, pane.left);
        EXPECT_LT(p.GetBarRect().left, pane.right);
        p.OffsetPos(1);
        p.OffsetPos(1);
        EXPECT_EQ(p.GetPosition(), 2);
    }
    EXPECT_EQ(bar->GetPaneText(1), "kept");
}

// Last: the screenshot of the main window, then Alt+X closes it.
TEST_F(MainFrameTest, ScreenshotThenAltXClosesTheProgram)
{
    frameRef = frame;
    frame->Raise();
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Pump();

    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxString shot = dir + "/tesselkit-main-window.png";
    if (wxFileExists(shot))
        wxRemoveFile(shot);
    // The window's part of the screen, copied through the toolkit (no outside program).
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    {
        wxScreenDC screen;
        wxRect r = frame->GetScreenRect();
        wxBitmap bmp(r.width, r.height);
        {
            wxMemoryDC mem(bmp);
            mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        }
        ASSERT_TRUE(bmp.SaveFile(shot, wxBITMAP_TYPE_PNG));
    }
    EXPECT_TRUE(wxFileExists(shot));

    // Alt+X through the accelerator table, as real key presses (the window takes the focus
    // itself: there is no window manager).
    wxUIActionSimulator sim;
    wxRect r = frame->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    frame->Raise();
    frame->SetFocus();
    Pump();
    sim.Char('x', wxMOD_ALT);
    for (int i = 0; i < 400 && frameRef; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_FALSE(frameRef) << "Alt+X did not close the main window";
    EXPECT_EQ(theFrame, nullptr);
}

} // namespace

namespace {

// The application's own commands, on an application object that is not the running one.
TEST_F(MainFrameTest, ApplicationCommands)
{
    KEEP_REF();
    // The toolkit forgets its running application when another one goes: put it back.
    struct Restore {
        wxAppConsole* running = wxApp::GetInstance();
        ~Restore() { wxApp::SetInstance(running); }
    } restore;
    CApp app;
    EXPECT_EQ(theApp, &app);
    EXPECT_EQ(app.m_versionLine, "Version 5.0.73.8 1 Jan 2024");
    EXPECT_EQ(app.m_aboutCaption, "About Tesselkit  for Halvard.");

    theSettings.LastOpen = "";
    EXPECT_FALSE(plat::CCmdTarget::RouteUpdate({&app}, ID_OPEN_LAST_FILE).m_enabled);
    theSettings.LastOpen = "/games/halv/SCENARIO/Kursk.xscn";
    plat::CCmdUI ui = plat::CCmdTarget::RouteUpdate({&app}, ID_OPEN_LAST_FILE);
    EXPECT_TRUE(ui.m_enabled);
    EXPECT_EQ(ui.m_text, "/games/halv/SCENARIO/Kursk.xscn");

    theSettings.OptionsHigh &= static_cast<WORD>(~kOptHiDebugTitle);
    wxString first = frame->GetTitle();
    app.OnCmdMsg(ID_DEBUG_TITLE);
    EXPECT_TRUE(frame->GetTitle().StartsWith("Tesselkit - DBG * "));
    app.OnCmdMsg(ID_DEBUG_TITLE);
    EXPECT_EQ(frame->GetTitle(), first);
}

} // namespace
