/*
 * Builds the main window and routes its commands. The constructor loads the image lists and
 * registers the command handlers; CreateFrame then makes the window, menu, bars and accelerators,
 * and CreateFirstView puts the first view in as the window's child, so they run in that order.
 * Handlers act on the document, on a view or on a function in FrameServices(), whose entries may
 * be empty; enabling rules read the load state, the view kind and those entries. A view switch is
 * handed to RunSwitchView, which calls back into the frame as its host.
 */
#include "CMainFrame.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/DocTools.h"
#include "app/EFolderTools.h"
#include "app/FrameGeometry.h"
#include "app/FrameRules.h"
#include "app/FrameServices.h"
#include "app/FrameTools.h"
#include "app/LoadState.h"
#include "app/MainResources.h"
#include "app/MapFolderTools.h"
#include "app/StartupRules.h"
#include "app/ViewKinds.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CCampView.h"
#include "app/ui/CEquipView.h"
#include "app/ui/CKindFormView.h"
#include "app/ui/CLstCam.h"
#include "app/ui/CMapEdit.h"
#include "app/ui/CMapView.h"
#include "app/ui/CScenView.h"
#include "app/ui/CUnitsView.h"
#include "app/ui/DlgEFolder.h"
#include "app/ui/EmbeddedPictures.h"
#include "app/ui/IconToolCommands.h"
#include "app/ui/RecentMenus.h"
#include "app/ui/SharedWindows.h"
#include "app/ui/ToolPictures.h"
#include "platform/ui/ScrolledForm.h"
#include "app/ui/ViewFactory.h"
#include "core/CAppState.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/MsgBox.h"
#include "core/WaitCursor.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "graphics/CMapImgList.h"
#include "icons/CDat2.h"
#include "map/CTileFileSet.h"
#include "analysis/MapSizeTools.h"
#include "platform/ui/CmdIds.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <utility>
#include <vector>

namespace {

// The first shown, enabled window under w that takes the focus itself: a field, not a form.
wxWindow* FirstFocusableChild(const wxWindow* w)
{
    for (wxWindow* c : w->GetChildren()) {
        if (c->IsTopLevel() || !c->IsShown() || !c->IsEnabled())
            continue;
        // Depth first: the children of a container are tried before the container itself, and a
        // container with children is never the answer, so a null from inside moves the search on
        // to the next sibling.
        if (wxWindow* inner = FirstFocusableChild(c))
            return inner;
        if (c->AcceptsFocus() && c->GetChildren().empty())
            return c;
    }
    return nullptr;
}

// The shared image lists: picture, cell width, mask colour.
struct ImageListDef {
    UINT resource;
    int cx;
    COLORREF mask;
};
// The position is the index in theImageLists, and the constructor loops over exactly seven
// entries: reordering the rows would move each picture to another list.
const ImageListDef kImageLists[7] = {
    {146, 14, RGB(255, 225, 225)}, {256, 15, RGB(255, 0, 255)},   {558, 13, RGB(248, 228, 216)},
    {364, 11, RGB(255, 255, 255)}, {511, 11, RGB(255, 255, 255)}, {512, 11, RGB(255, 255, 255)},
    {365, 11, RGB(255, 255, 255)},
};

CKindFormView* AsView(IViewSwitchHost::View v)
{
    // The cast is unchecked, so each handle passed to the host methods must really be a
    // CKindFormView.
    return static_cast<CKindFormView*>(v);
}

int WxKey(int vkey)
{
    switch (vkey) {
    case VK_F5: return WXK_F5;
    case VK_ADD: return WXK_NUMPAD_ADD;
    case VK_SUBTRACT: return WXK_NUMPAD_SUBTRACT;
    case VK_MULTIPLY: return WXK_NUMPAD_MULTIPLY;
    case VK_OEM_MINUS: return '-';
    // Letters and digits have the same code in both sets and pass through. A key whose codes
    // differ needs its own case: VK_F5 is 0x74, which unmapped would be read as the letter t.
    default: return vkey;
    }
}

int WxAccelFlags(int mods)
{
    int f = 0;
    if (mods & kAccelCtrl)
        f |= wxACCEL_CTRL;
    if (mods & kAccelAlt)
        f |= wxACCEL_ALT;
    if (mods & kAccelShift)
        f |= wxACCEL_SHIFT;
    return f;
}

} // namespace

CMainFrame::CMainFrame()
{
    for (int i = 0; i < 7; ++i) {
        SEmbeddedPicture pic = EmbeddedPicture(kImageLists[i].resource);
        theImageLists[i].Create(pic.data, pic.size, kImageLists[i].cx, 1, kImageLists[i].mask);
    }
    theFrame = this;
    theFrontsWindow = nullptr;
    // The handlers are registered before CreateFrame makes the window, and the document may still
    // be missing, so they look up the globals when they run, not here.
    RegisterCommands();
}

CMainFrame::~CMainFrame()
{
    // A frame created later may already have taken the global over, so only the frame it still
    // names clears it. The document can outlive the window, so it must drop both pointers to it.
    if (theFrame == this)
        theFrame = nullptr;
    if (theDoc)
        theDoc->SetFrame(nullptr), theDoc->SetTitleSink(nullptr);
}

BOOL CMainFrame::CreateFrame()
{
    // The window starts at its usual size and the user sizes it freely; the views scroll when
    // it is smaller than their forms.
    long style = wxDEFAULT_FRAME_STYLE;
    if (!Create(CString(), CPoint(0, 0), CSize(kAppWindowWidth, kAppWindowHeight), style))
        return FALSE;
    BuildMenu();

    std::vector<plat::ToolButtonDesc> buttons;
    // An entry with command 0 gets an empty picture, and missing tooltips or prompts become empty
    // strings, so no null text reaches the descriptor.
    for (const SToolButton& b : MainToolbarButtons())
        buttons.push_back(plat::ToolButtonDesc{
            b.command, b.command ? ToolPicture(b.art, b.pictogram, kToolbarButtonSize) : wxBitmapBundle(),
            b.tooltip ? b.tooltip : "", b.prompt ? b.prompt : ""});
    if (!LoadToolBar(kToolbarButtonSize, buttons, AFX_IDW_TOOLBAR))
        return FALSE;

    if (!CreateMessageBar(AFX_IDW_STATUS_BAR, 2))
        return FALSE;
    GetMessageBar()->SetPaneInfo(0, 0, plat::SBPS_NORMAL, 360);
    GetMessageBar()->SetPaneInfo(1, 0, plat::SBPS_STRETCH, 0);

    BuildAccelerators();
    ReadWorkArea();

    // Bound after the toolbar exists and the work area is read: OnSize and OnMove do nothing
    // without a toolbar, and the rectangle of a maximised window comes from theWorkArea.
    Bind(wxEVT_SIZE, &CMainFrame::OnSizeEvent, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMoveEvent, this);
    Bind(wxEVT_DISPLAY_CHANGED, &CMainFrame::OnDisplayChanged, this);
    // The recent-file lists change with every open: their menu items follow as soon as the
    // program is idle, before a menu opens (GTK measures a menu before its open event).
    RefreshRecentMenus(GetMenuBar());
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        RefreshRecentMenus(GetMenuBar());
        e.Skip();
    });
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
        RefreshRecentMenus(GetMenuBar());
        e.Skip();
    });
    // A view's form that took the focus while none of its fields could (no game loaded yet) loses it
    // to nobody when its fields come on: GTK then has no focused widget, and the frame's
    // accelerators hear no key at all until the user clicks a field. While the window is
    // active, the focus goes on into the form's first field, or to the current view.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        // wx calls the handler bound last first, so without Skip this one would keep the menu
        // refresh bound above from running on idle.
        e.Skip();
        if (!IsActive())
            return;
        // Three outcomes: focus on a scrolled form with a usable field moves into that field;
        // focus anywhere else, or on a form without one, stays; no focus at all goes to the
        // current view if it is on screen.
        wxWindow* focus = wxWindow::FindFocus();
        // (A form's own SetFocus keeps the focus where it is, on the form.)
        if (wxWindow* field = dynamic_cast<plat::CScrolledForm*>(focus) ? FirstFocusableChild(focus) : nullptr)
            field->SetFocus();
        else if (!focus && GetActiveView() && GetActiveView()->IsShownOnScreen())
            GetActiveView()->SetFocus();
    });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        wxPoint p = ClientToScreen(e.GetPosition());
        OnMouseWheel(e.GetWheelRotation(), p.x, p.y);
        e.Skip();
    });
    return TRUE;
}

BOOL CMainFrame::CreateFirstView(CAppDoc* doc)
{
    if (doc) {
        doc->SetFrame(this);
        doc->SetTitleSink(this);
    }
    CKindFormView* view = NewViewOfKind(kViewCheckFiles);
    if (!view)
        return FALSE;
    if (!view->Create(this, AFX_IDW_PANE_FIRST)) {
        // A view whose window was not made has no parent to free it, so it is deleted here.
        delete view;
        return FALSE;
    }
    // The document is attached before OnInitialUpdate, where a view first fills itself, and the
    // title is written last.
    view->SetDocument(doc);
    if (doc)
        doc->AddView(view);
    SetActiveView(view, TRUE);
    RecalcLayout();
    view->OnInitialUpdate();
    if (doc)
        doc->UpdateTitle();
    return TRUE;
}

void CMainFrame::BuildMenu()
{
    auto* bar = new wxMenuBar;
    // A popup inside a popup becomes a submenu of the one around it; the outermost ones go on
    // the bar.
    std::vector<std::pair<wxMenu*, wxString>> open;
    wxMenu* menu = nullptr;
    for (const SMenuEntry& e : MainMenu()) {
        switch (e.kind) {
        case EMenuEntry::Popup:
            menu = new wxMenu;
            open.emplace_back(menu, plat::ToWx(e.text));
            break;
        case EMenuEntry::Item: {
            // A menu item's kind is fixed when it is made, and only a check item can show a mark.
            // A command whose update rule sets a check must therefore be in this list too.
            bool checkable = e.command == ID_HIDE_STRENGTH0 || e.command == ID_TOGGLE_TILES ||
                             e.command == ID_EMBARK_ON_DRAG || e.command == ID_SHOW_REINFORCE ||
                             e.command == 33083 || e.command == ID_VIEW_TOOLBAR ||
                             e.command == ID_VIEW_STATUS_BAR || e.command == ID_STORE_RECENT ||
                             e.command == ID_EQP_CLONE_MODE;
            menu->Append(plat::WxIdFromCommand(e.command), plat::ToWx(e.text),
                         plat::ToWx(CommandPrompt(e.command)), checkable ? wxITEM_CHECK : wxITEM_NORMAL);
            break;
        }
        case EMenuEntry::Separator: menu->AppendSeparator(); break;
        case EMenuEntry::EndPopup: {
            if (open.empty())
                break;
            // Trace for popup A holding popup B: the stack is A, B; the first EndPopup takes B off
            // and hangs it under A, the second takes A off and puts it on the bar. menu is then
            // null, so items and separators in the table must stand inside a popup.
            auto [done, title] = open.back();
            open.pop_back();
            menu = open.empty() ? nullptr : open.back().first;
            if (menu)
                menu->AppendSubMenu(done, title);
            else
                bar->Append(done, title);
            break;
        }
        }
    }
    SetMenuBar(bar);
}

void CMainFrame::BuildAccelerators()
{
    std::vector<plat::AccelDesc> accels;
    // The table keeps Windows key codes and its own modifier bits; both are translated here and
    // the command id goes over unchanged.
    for (const SAccel& a : MainAccelerators())
        accels.push_back(plat::AccelDesc{WxAccelFlags(a.modifiers), WxKey(a.vkey), a.command});
    SetAccelerators(accels);
}

void CMainFrame::RegisterCommands()
{
    // View menu and toolbar: every kind but the current one.
    for (int kind = 1; kind <= kViewKindCount; ++kind) {
        // ViewKindInfo is dereferenced untested, so each kind from 1 to kViewKindCount needs an
        // entry. The handler captures kind by value and keeps its own number after the loop has
        // moved on.
        UINT cmd = ViewKindInfo(kind)->command;
        OnCommand(cmd, [this, kind] { SwitchView(kind); });
    }
    OnCommand(ID_NEXT_VIEW, [this] { OnNextView(); });
    OnCommand(ID_PREV_VIEW, [this] { OnPrevView(); });

    OnMessage(WM_TK_SHOW_MAP_SETTINGS, [this](WPARAM w, LPARAM l) { return OnShowMapSettings(w, l); });
    OnMessage(WM_TK_SHOW_UNIT_SETTINGS, [this](WPARAM w, LPARAM l) { return OnShowUnitSettings(w, l); });
    OnMessage(WM_TK_ENTER_MAP_EDITOR, [this](WPARAM w, LPARAM l) { return OnEnterMapEditor(w, l); });

    // Load commands: the document asks for a file of the kind and opens it.
    const std::pair<UINT, int> loads[] = {{ID_LOAD_CAMPAIGN, 2},
                                          {ID_LOAD_SCENARIO, 3},
                                          {ID_LOAD_SAVED_GAME, 4},
                                          {ID_LOAD_EQUIPMENT, 6},
                                          {ID_LOAD_MAPFILE, 7}};
    for (auto [cmd, kind] : loads)
        OnCommand(cmd, [kind] {
            if (theDoc)
                theDoc->LoadByType(kind);
        });

    OnCommand(ID_REPORT, [this] { OnReport(); });
    OnCommand(ID_GLOBAL_EDITING, [this] { OnGlobalEditing(); });
    OnCommand(ID_GAME_DATA_REPORT, [] {
        if (CurrentLoadState().gameLoaded && FrameServices().runScenarioReport)
            FrameServices().runScenarioReport();
    });
    OnCommand(ID_CLEAR_GAME, [this] { OnClearGame(); });
    OnCommand(ID_REVERSE_SCENARIO, [this] {
        if (!CurrentLoadState().gameLoaded || !FrameServices().reverseScenario)
            return;
        SwitchView(3);
        FrameServices().reverseScenario();
    });
    OnCommand(ID_CHECK_SCENARIOS, [] {
        if (FrameServices().checkScenarios)
            FrameServices().checkScenarios();
    });
    OnCommand(ID_IMPORT_PEOPLES_SCENARIO, [this] {
        if (!FrameServices().importPeoplesScenario)
            return;
        // The loaded game stays until the import's dialog has a file to convert and its OK.
        FrameServices().importPeoplesScenario([this] {
            // AskSave returning false means the user backed out; the callback passes that on as
            // false and the game stays loaded.
            if (CurrentLoadState().gameLoaded && theDoc && !theDoc->AskSave(1))
                return false;
            // The clear asks again about a game still modified (No at the first question): a
            // Cancel there keeps that game, and the import must not convert over it.
            return OnClearGame();
        });
    });
    OnCommand(ID_REPORT_SCENARIO_OPTIONS, [] {
        if (FrameServices().reportScenarioOptions)
            FrameServices().reportScenarioOptions(0);
    });
    OnUpdate(ID_CHECK_SCENARIOS,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().checkScenarios != nullptr ? TRUE : FALSE); });
    OnUpdate(ID_IMPORT_PEOPLES_SCENARIO, [](plat::CCmdUI* ui) {
        ui->Enable(FrameServices().importPeoplesScenario != nullptr ? TRUE : FALSE);
    });
    OnUpdate(ID_REPORT_SCENARIO_OPTIONS, [](plat::CCmdUI* ui) {
        ui->Enable(FrameServices().reportScenarioOptions != nullptr ? TRUE : FALSE);
    });
    OnCommand(ID_EDIT_CFG_FILE, [] {
        if (FrameServices().editCfgFile)
            FrameServices().editCfgFile();
    });
    // The missing-file checks: disabled while the file checker is not part of the program.
    OnCommand(ID_CHECK_CAMPAIGN_FOLDER, [] {
        if (FrameServices().checkCampaignFolder)
            FrameServices().checkCampaignFolder();
    });
    OnCommand(ID_CHECK_CAMPAIGN_FILE, [] {
        if (FrameServices().checkCampaignFile)
            FrameServices().checkCampaignFile();
    });
    OnCommand(ID_HIDE_CAMPAIGN_SCENARIOS, [] {
        if (FrameServices().hideCampaignScenarios)
            FrameServices().hideCampaignScenarios();
    });
    OnUpdate(ID_HIDE_CAMPAIGN_SCENARIOS,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().hideCampaignScenarios ? TRUE : FALSE); });
    OnCommand(ID_REPLACE_COUNTRIES_FOLDER, [] {
        if (FrameServices().replaceCountriesInFolder)
            FrameServices().replaceCountriesInFolder();
    });
    OnUpdate(ID_REPLACE_COUNTRIES_FOLDER,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().replaceCountriesInFolder ? TRUE : FALSE); });
    OnCommand(ID_GLOBAL_CODES_FOLDER, [this] {
        if (!FrameServices().globalCodesInFolder)
            return;
        // The tool rewrites the scenario files of a folder on disk: a loaded scenario is closed
        // first, so that neither its views nor a later save of it bring back the codes it had.
        const SLoadState s = CurrentLoadState();
        // Only a loaded scenario is asked about. No at the first question or a cancelled save
        // stops the command before the folder tool starts.
        if (s.gameLoaded && s.scenario) {
            if (!MsgYesNo("  Must close current scenario loaded    \n    Do you want to close it now ?       "
                          "\n (will be prompted to save if necessary)\n"))
                return;
            if (theDoc && !theDoc->AskSave(1))
                return;
            // The game has already been offered for saving, so it is cleared without asking again.
            // The view changes only if the present one is one of the three named here; any other
            // view stays open.
            ClearGameNow(theViewKind == kViewScenario || theViewKind == kViewUnits ||
                         theViewKind == kViewMapSettings);
        }
        FrameServices().globalCodesInFolder();
    });
    // The pairs are made of the current equipment file's items.
    OnUpdate(ID_GLOBAL_CODES_FOLDER, [](plat::CCmdUI* ui) {
        EFile* eqp = CurrentEFile();
        ui->Enable(FrameServices().globalCodesInFolder && eqp && eqp->HasEntries() ? TRUE : FALSE);
    });
    // The campaign backup and remover (33053) and the campaigns.csv editor (33210).
    OnCommand(33053, [] {
        if (FrameServices().campaignRemover)
            FrameServices().campaignRemover();
    });
    OnUpdate(33053, [](plat::CCmdUI* ui) { ui->Enable(FrameServices().campaignRemover ? TRUE : FALSE); });
    OnCommand(33210, [] {
        if (FrameServices().campaignsCsvEditor)
            FrameServices().campaignsCsvEditor();
    });
    OnUpdate(33210, [](plat::CCmdUI* ui) { ui->Enable(FrameServices().campaignsCsvEditor ? TRUE : FALSE); });
    OnUpdate(ID_CHECK_CAMPAIGN_FOLDER,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().checkCampaignFolder ? TRUE : FALSE); });
    OnUpdate(ID_CHECK_CAMPAIGN_FILE,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().checkCampaignFile ? TRUE : FALSE); });
    OnCommand(ID_EXPORT_EQUIPMENT, [] {
        if (FrameServices().exportEquipment)
            FrameServices().exportEquipment(0);
    });
    OnCommand(ID_EXPORT_EQP_USED, [] {
        if (FrameServices().exportEquipment)
            FrameServices().exportEquipment(1);
    });
    // The four tools share one rule: canRunEqpTool decides whether the item is enabled and is
    // asked again at the click, since the state may have changed in between. cmd is copied into
    // both lambdas.
    for (UINT cmd :
         {ID_IMPORT_EQUIPMENT, ID_COMPARE_EFILES, ID_EQP_CONVERSION_TABLE, ID_EQP_RESET_EXT_COST}) {
        OnCommand(cmd, [cmd] {
            if (FrameServices().runEqpTool && FrameServices().canRunEqpTool &&
                FrameServices().canRunEqpTool(cmd))
                FrameServices().runEqpTool(cmd);
        });
        OnUpdate(cmd, [cmd](plat::CCmdUI* ui) {
            ui->Enable(FrameServices().canRunEqpTool && FrameServices().canRunEqpTool(cmd) ? TRUE : FALSE);
        });
    }
    OnCommand(ID_PURCHASE_LISTS, [] {
        if (FrameServices().editPurchaseLists)
            FrameServices().editPurchaseLists();
    });
    OnCommand(ID_GLOBAL_MAP_SETTINGS, [] {
        if (FrameServices().globalMapSettings)
            FrameServices().globalMapSettings();
    });
    OnCommand(ID_OPEN_LAST, [] {
        // An empty "Last Open" would send the open router off with no file (and an emptied
        // e-file folder): nothing happens then, as with "Open Last File".
        if (theDoc && !theSettings.LastOpen.IsEmpty())
            theDoc->OpenFile(theSettings.LastOpen);
    });
    OnCommand(ID_EXIT_PROGRAM, [this] {
        // Closing goes through the frame's close and the document's questions.
        auto* main = dynamic_cast<plat::CFrameWnd*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        (main ? main : this)->PostMessage(WM_CLOSE);
    });

    // XOR flips this one bit and leaves the other options in the word as they are; the update rule
    // below reads the same bit for the check mark.
    OnCommand(ID_HIDE_STRENGTH0, [] { theSettings.OptionsHigh ^= kOptHiHideStrength0; });
    OnUpdate(ID_HIDE_STRENGTH0, [this](plat::CCmdUI* ui) {
        ui->SetCheck((theSettings.OptionsHigh & kOptHiHideStrength0) ? 1 : 0);
        if (theViewKind == kViewMapSettings)
            Refresh();
    });
    OnCommand(ID_TOGGLE_TILES, [this] { OnToggleTiles(); });
    OnUpdate(ID_TOGGLE_TILES,
             [](plat::CCmdUI* ui) { ui->SetCheck((theSettings.Options2 & kOpt2HalvguiTiles) ? 1 : 0); });
    OnCommand(ID_EDGE_SCROLL_LOCK, [] { theSettings.RunFlags ^= kRunNoTimerScroll; });
    OnCommand(ID_LOAD_FLAGSET, [this] {
        // Asks for the file; the flags of set 0 then show in every view's next paint.
        if (theIconLib.IsLoaded() && theIconLib.Flags().LoadFlagSet(CString(), 0))
            Refresh();
    });

    OnCommand(ID_ICONS_REPORT, [] { RunIconsReport(); });
    // Map file tools over a folder, and the empty hex grid picture.
    OnCommand(ID_CONVERT_SIZE_FILES, [] { OnConvertSizeFiles(); });
    OnCommand(ID_NORMALIZE_MAPX_NAMES, [] { OnNormalizeMapxNames(); });
    OnCommand(ID_REPAIR_MAPX_FOLDER, [] { OnRepairMapxFolder(); });
    OnCommand(ID_CREATE_GRID_TEMPLATE, [] { CreateGridTemplate(0, 0); });
    OnCommand(ID_FIX_MAP_SIZES, [] {
        if (FrameServices().fixMapSizes)
            FrameServices().fixMapSizes();
    });
    OnUpdate(ID_FIX_MAP_SIZES,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().fixMapSizes ? TRUE : FALSE); });
    OnCommand(ID_SHOW_MAP_PICTURE, [] {
        if (FrameServices().showMapPicture)
            FrameServices().showMapPicture();
    });
    OnUpdate(ID_SHOW_MAP_PICTURE,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().showMapPicture ? TRUE : FALSE); });
    OnCommand(ID_CONVERT_MAP_IMAGES, [] {
        if (FrameServices().convertMapPictures)
            FrameServices().convertMapPictures();
    });
    OnUpdate(ID_CONVERT_MAP_IMAGES,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().convertMapPictures ? TRUE : FALSE); });
    OnCommand(ID_CLEAN_TEXT_FILES, [] { OnCleanTextFiles(); });
    OnCommand(ID_TEST_SOUNDS, [] { OnTestMedia(0); });
    OnCommand(ID_TEST_UNIT_SOUNDS, [] { OnTestMedia(1); });
    OnCommand(ID_TEST_VIDEOS, [] { OnTestMedia(2); });
    OnCommand(ID_CHECK_UPDATES, [] { OnCheckForUpdates(); });
    OnCommand(ID_CHANGE_EFILE_FOLDER, [this] {
        int answer;
        {
            // The inner block ends the wait cursor and the dialog before the answer is acted on.
            CWaitCursor wait;
            DlgEFolder dlg(this);
            answer = dlg.DoModal();
        }
        if (answer != IDOK)
            return;
        // Tiles and map pictures are looked for in the new folder the next time they are needed.
        theTileSet.m_loaded = 0;
        theTileSet.m_redrawNeeded = 1;
        theMapImgList.Reset();
    });
    OnCommand(ID_REPORT_EFOLDER_CAMPAIGNS, [] { ReportEFolderCampaigns(); });
    OnCommand(ID_CONVERT_TERRAIN_EX, [] {
        // A temporary object gets only the path, not the texts already held by theFileEQP.
        FileGUI texts;
        texts.path = theFileEQP.texts.path;
        texts.ConvertTerrainToTerrainEx();
    });
    OnUpdate(ID_CONVERT_TERRAIN_EX, [](plat::CCmdUI* ui) { ui->Enable(!theFileEQP.texts.path.IsEmpty()); });
    // The save tells the user itself whether it worked.
    OnCommand(ID_SAVE_SETTINGS, [] { static_cast<void>(theAppState.SaveSettings()); });
    OnCommand(ID_CHECK_UNIT_ECODES, [] { CheckUnitECodes(); });
    OnCommand(ID_EXPORT_AS_SCENARIO, [] { ExportSavedGameAsScenario(); });
    OnUpdate(ID_EXPORT_AS_SCENARIO,
             [](plat::CCmdUI* ui) { ui->Enable(theGame.loaded && !theGame.IsScenario() ? TRUE : FALSE); });
    // Stops the sound or music playing; there is nothing to stop otherwise.
    OnCommand(ID_STOP_SOUND, [] { CloseMciSound(); });
    OnUpdate(ID_STOP_SOUND, [](plat::CCmdUI* ui) { ui->Enable(IsSoundPlaying()); });
    OnCommand(ID_EDIT_TEXT_FILE, [] { OnEditTextFile(); });
    OnCommand(ID_VIEW_ERROR_LOG, [] { OnViewErrorLog(); });
    OnUpdate(ID_VIEW_ERROR_LOG, [](plat::CCmdUI* ui) { ui->Enable(CanViewErrorLog()); });
    OnCommand(ID_APP_ABOUT, [this] {
        CAboutDlg dlg(this);
        dlg.DoModal();
    });
    OnCommand(ID_SHOW_DAT_ICONS, [] { ShowDatIcons(); });
    // The equipment file's own side files: its texts again, and its sounds as a list file.
    OnCommand(ID_LOAD_UI_FILE, [] {
        if (!theFileEQP.loaded || !theFileEQP.LoadTexts())
            return;
        if (theDoc)
            theDoc->UpdateAllViews(nullptr, 2);
        // The command reads the current e-file's texts again: the status line says from where
        // (after the views are filled again, which write their own status).
        theStatusText1.Set(("Texts reloaded from " + theFileEQP.texts.path).GetString());
    });
    OnCommand(ID_CREATE_SOUNDS_LIST, [] {
        if (theFileEQP.count > 0)
            theFileEQP.ExportSoundsList(CString());
    });
    OnCommand(ID_UPDATE_SOUNDS, [] {
        if (theFileEQP.count <= 0 || !theFileEQP.CanEdit())
            return;
        // A successful import refreshes the title even when changed stays 0; the views are filled
        // again only when the count says something changed.
        int changed = 0;
        if (!theFileEQP.ImportSoundsList(CString(), &changed) || !theDoc)
            return;
        theDoc->UpdateTitle();
        // The list's sound columns and the Sounds page show the numbers now stored.
        if (changed > 0)
            theDoc->UpdateAllViews(nullptr, 2);
    });

    // Enabling rules for commands carried out here or elsewhere.
    static const UINT kRuled[] = {
        ID_FILE_SAVE,          ID_FILE_SAVE_AS,     ID_ICONS_REPORT,        ID_EXPORT_EQP_USED,
        ID_EXPORT_EQUIPMENT,   ID_REVERSE_SCENARIO, ID_GLOBAL_MAP_SETTINGS, ID_RELOAD_SCEN_DATA,
        ID_TURN_PRESTIGE,      ID_CAMPAIGN_DOSSIER, ID_PURCHASE_UNITS,      ID_CLONE_UNIT,
        ID_REMOVE_UNIT,        ID_GLOBAL_UNIT_DATA, ID_GLOBAL_UNIT_CODES,   ID_GLOBAL_EDITING,
        ID_GAME_DATA_REPORT,   ID_CLEAR_GAME,       ID_EDIT_CFG_FILE,       ID_LOAD_UI_FILE,
        ID_CREATE_SOUNDS_LIST, ID_UPDATE_SOUNDS,    ID_EMBARK_ON_DRAG,      ID_SHOW_REINFORCE,
        ID_VIEW_CHECK_FILES,   ID_VIEW_CAMPAIGN,    ID_VIEW_SCENARIO,       ID_VIEW_UNITS,
        ID_VIEW_MAP_SETTINGS,  ID_VIEW_EQUIPMENT,   ID_VIEW_MAP_EDITOR,     ID_PURCHASE_LISTS,
    };
    for (UINT cmd : kRuled)
        OnUpdate(cmd, [this, cmd](plat::CCmdUI* ui) {
            // FrameCommandState gives the basic answer from load state and view kind. The tests
            // below can only take the enabling away, since each combines the old value of on with
            // its own condition. The check mark is separate and is set even on a disabled item.
            SCommandState st = FrameCommandState(cmd, CurrentLoadState(), theViewKind);
            bool on = st.enabled;
            // A command whose work is not installed in this program stays disabled.
            if (cmd == ID_GAME_DATA_REPORT)
                on = on && FrameServices().runScenarioReport != nullptr;
            else if (cmd == ID_CLEAR_GAME)
                on = on && FrameServices().resetGame != nullptr;
            else if (cmd == ID_REVERSE_SCENARIO)
                on = on && FrameServices().reverseScenario != nullptr;
            else if (cmd == ID_EDIT_CFG_FILE)
                on = on && FrameServices().editCfgFile != nullptr;
            else if (cmd == ID_PURCHASE_LISTS)
                on = on && FrameServices().editPurchaseLists != nullptr;
            else if (cmd == ID_EXPORT_EQUIPMENT || cmd == ID_EXPORT_EQP_USED)
                on = on && FrameServices().exportEquipment != nullptr;
            else if (cmd == ID_GLOBAL_MAP_SETTINGS)
                on = on && FrameServices().globalMapSettings != nullptr;
            else if (cmd == ID_GLOBAL_EDITING)
                on = on && CanGlobalEdit();
            ui->Enable(on ? TRUE : FALSE);
            if (st.checkSet)
                ui->SetCheck(st.check);
        });
    // The flag sets belong to the icon library: without a loaded library there is nothing to
    // load them into.
    OnUpdate(ID_LOAD_FLAGSET, [](plat::CCmdUI* ui) {
        const SCommandState st = FrameCommandState(ID_LOAD_FLAGSET, CurrentLoadState(), theViewKind);
        ui->Enable(st.enabled && theIconLib.IsLoaded() ? TRUE : FALSE);
    });
    OnUpdate(ID_REPORT, [this](plat::CCmdUI* ui) { ui->Enable(CanReport() ? TRUE : FALSE); });
}

// Asks ReportActionFor as OnReport does, then tests whether that action has something to carry it
// out. A new action needs a case in both switches, otherwise the menu item and its command
// disagree.
bool CMainFrame::CanReport()
{
    SLoadState s = CurrentLoadState();
    int rows = theLstCam ? theLstCam->m_rowCount : 0;
    SFrameServices& fs = FrameServices();
    auto* active = dynamic_cast<CKindFormView*>(GetActiveView());
    switch (ReportActionFor(theViewKind, active != nullptr, rows, s)) {
    case EReportAction::CampaignsFolder: return fs.reportCampaignsFolder != nullptr;
    case EReportAction::CheckerReports: return theLstCam && theLstCam->HasViewTool(ID_REPORT);
    case EReportAction::Campaign: return fs.reportCampaign != nullptr;
    case EReportAction::ScenarioReport: return fs.runScenarioReport != nullptr;
    case EReportAction::EquipmentReports: return active && active->HasViewTool(ID_REPORT);
    case EReportAction::Nothing: break;
    }
    return false;
}

// Mirrors the choice of view in OnGlobalEditing. Campaign, units and map views are found through
// their globals, the equipment view only as the active one; no such view, or one without the tool,
// means false.
bool CMainFrame::CanGlobalEdit()
{
    auto* active = dynamic_cast<CKindFormView*>(GetActiveView());
    int target = GlobalEditingTarget(theViewKind, active != nullptr);
    CKindFormView* view = nullptr;
    switch (target) {
    case kViewCampaign: view = theCampView; break;
    case kViewUnits: view = theUnitsView; break;
    case kViewMapSettings: view = theMapView; break;
    case kViewEquipment: view = active; break;
    default: break;
    }
    return view && view->HasViewTool(ID_GLOBAL_EDITING);
}

void CMainFrame::ReadWorkArea()
{
    int index = wxDisplay::GetFromWindow(this);
    // A window found on no display falls back to display 0.
    wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    wxRect r = display.GetClientArea();
    // CRect holds edges, not sizes: a display area at x 1920, 1280 wide, becomes left 1920 and
    // right 3200.
    theWorkArea = CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

int CMainFrame::CheckScreenSize()
{
    // Uses theWorkArea, so ReadWorkArea must have run. A result of 1 means the user was shown a
    // warning, 0 that there was nothing to say.
    CString warning = ScreenSizeWarning(theWorkArea);
    if (warning.IsEmpty())
        return 0;
    MsgNoticeStr(warning);
    return 1;
}

BOOL CMainFrame::RestoreWindow()
{
    // m_mapMaximise decides from the present state whether there is anything to restore; on FALSE
    // the window and the flags are untouched.
    if (!m_mapMaximise.Restore(IsMaximized()))
        return FALSE;
    // Maximize raises size events. While kRunRestoring is set, OnSize updates the rectangles but
    // leaves the map layout out, so the flag is set before the call and cleared after the window
    // is shown.
    theSettings.RunFlags |= kRunRestoring;
    Maximize(false);
    Show(true);
    SetWindowStateField(theSettings.RunFlags, kWindowStateNormal);
    theSettings.RunFlags &= static_cast<WORD>(~kRunRestoring);
    return TRUE;
}

BOOL CMainFrame::MaximizeWindow()
{
    if (!m_mapMaximise.Maximise(IsMaximized()))
        return FALSE;
    // Here the flag is cleared before the size change, so OnSize lays out the map area for the
    // larger window.
    theSettings.RunFlags &= static_cast<WORD>(~kRunRestoring);
    Maximize(true);
    Show(true);
    SetWindowStateField(theSettings.RunFlags, kWindowStateMaximised);
    return TRUE;
}

void CMainFrame::SwitchView(int kind)
{
    RunSwitchView(*this, kind);
}

void CMainFrame::OnNextView()
{
    SwitchView(NextViewKind(theViewKind));
}

void CMainFrame::OnPrevView()
{
    SwitchView(PrevViewKind(theViewKind));
}

LRESULT CMainFrame::OnShowMapSettings(WPARAM, LPARAM)
{
    SwitchView(kViewMapSettings);
    return 0;
}

LRESULT CMainFrame::OnShowUnitSettings(WPARAM, LPARAM)
{
    SwitchView(kViewUnits);
    return 0;
}

LRESULT CMainFrame::OnEnterMapEditor(WPARAM, LPARAM)
{
    // The editor opens only out of the map settings view with a game loaded. The sender gets 0
    // when the request was ignored and 1 when it was carried on.
    if (!CurrentLoadState().gameLoaded || theViewKind != kViewMapSettings)
        return 0;
    SwitchView(kViewMapEditor);
    // The update goes out after the switch, so that the map editor, if it has just joined the
    // document, gets it too.
    if (theDoc)
        theDoc->UpdateAllViews(nullptr, 3);
    return 1;
}

void CMainFrame::OnReport()
{
    SLoadState s = CurrentLoadState();
    int rows = theLstCam ? theLstCam->m_rowCount : 0;
    SFrameServices& fs = FrameServices();
    switch (ReportActionFor(theViewKind, GetActiveView() != nullptr, rows, s)) {
    case EReportAction::CampaignsFolder:
        if (fs.reportCampaignsFolder)
            fs.reportCampaignsFolder();
        break;
    case EReportAction::CheckerReports:
        if (theLstCam)
            theLstCam->OnMoreReports();
        break;
    case EReportAction::Campaign:
        if (fs.reportCampaign)
            fs.reportCampaign();
        break;
    case EReportAction::ScenarioReport:
        if (fs.runScenarioReport)
            fs.runScenarioReport();
        break;
    case EReportAction::EquipmentReports:
        if (auto* v = dynamic_cast<CEquipView*>(GetActiveView()))
            v->OnReportsDialog();
        break;
    case EReportAction::Nothing: break;
    }
}

void CMainFrame::OnGlobalEditing()
{
    plat::CView* active = GetActiveView();
    switch (GlobalEditingTarget(theViewKind, active != nullptr)) {
    case kViewCampaign:
        if (theCampView)
            theCampView->RunCamGlobal();
        break;
    case kViewUnits:
        if (theUnitsView)
            theUnitsView->RunGlobalUnitChanges();
        break;
    case kViewMapSettings:
        if (theMapView)
            theMapView->RunGlobalUnitChanges();
        break;
    case kViewEquipment:
        if (auto* v = dynamic_cast<CEquipView*>(active))
            v->RunEqpGlobal();
        break;
    default: break;
    }
}

// Without a document nothing is asked. A refused save leaves the game as it was and returns false,
// which the callback given to importPeoplesScenario passes on to hold back the import.
bool CMainFrame::OnClearGame()
{
    if (theDoc && !theDoc->AskSave(1))
        return false;
    ClearGameNow(true);
    return true;
}

// Asks nothing: callers must have offered the save before. The data is reset first, then the title
// and the views follow it, and the switch comes last, when the game views have been emptied.
void CMainFrame::ClearGameNow(bool switchView)
{
    if (FrameServices().resetGame)
        FrameServices().resetGame();
    if (theDoc)
        theDoc->UpdateTitle();
    ClearGameViews();
    if (switchView)
        SwitchView(ViewAfterClearGame(theViewKind));
}

void CMainFrame::ClearGameViews()
{
    // Each pointer is tested on its own and without regard to theViewKind, so views built but
    // hidden are emptied too and do not come back with the old scenario.
    if (theUnitsView)
        theUnitsView->ClearScenario();
    if (theMapView)
        theMapView->ClearScenario();
    if (theScenView)
        theScenView->ClearScenario();
}

void CMainFrame::FollowMovedUnits(const SUnitMoves& moves)
{
    if (theMapView)
        theMapView->FollowMovedUnits(moves);
}

void CMainFrame::OnToggleTiles()
{
    theSettings.Options2 ^= kOpt2HalvguiTiles;
    // The tiles are reloaded only if a map view exists; otherwise the flipped bit is all that
    // changes. With no game loaded, tile set 0 is asked for.
    if (theMapView || theMapEdit) {
        SLoadState s = CurrentLoadState();
        if (FrameServices().reloadTiles)
            FrameServices().reloadTiles(s.gameLoaded ? s.tileSetNumber : 0);
    }
    if ((theViewKind == kViewMapSettings || theViewKind == kViewMapEditor) && theDoc)
        theDoc->UpdateAllViews(nullptr, 1);
}

void CMainFrame::UpdateWindowRects(bool afterSize)
{
    // A maximised window counts as filling the work area, and its own measured rectangle is not
    // used. The state field is kept in step on the same branch.
    if (IsMaximized()) {
        m_rcWindow = theWorkArea;
        SetWindowStateField(theSettings.RunFlags, kWindowStateMaximised);
    } else {
        m_rcWindow = GetWindowRectangle();
        SetWindowStateField(theSettings.RunFlags, kWindowStateNormal);
    }
    m_rcClient = GetClientRectangle();
    m_rcView = ClientToScreenRect(m_rcClient);
    // m_rcClient is in the frame's own coordinates and m_rcView is the same area on the screen.
    // Only m_rcWindow is shrunk, by a different rule after a size than after a move.
    m_rcWindow = afterSize ? ShrinkAfterSize(m_rcWindow) : ShrinkAfterMove(m_rcWindow);
}

void CMainFrame::OnSize()
{
    // A minimised window records its state and stops, so the rectangles keep the values from
    // before. Size events that come before the toolbar exists end here too.
    if (IsIconized())
        SetWindowStateField(theSettings.RunFlags, kWindowStateMinimised);
    if (!GetToolBarCtrl() || IsIconized())
        return;
    UpdateWindowRects(true);
    // The panel is closed and opened again after the rectangles are updated, so it is made anew
    // for the current window.
    if (theScenView && theViewKind == kViewScenario && theModelessWindows[kModelessNations]) {
        DestroyModeless(kModelessNations);
        theScenView->ShowNationsPanel();
    }
    // The map views lay out their map area anew; the pointer stays where the user holds it
    // (a border being dragged is under it).
    if (!theMapView && !theMapEdit)
        return;
    bool busy = (theSettings.RunFlags & kRunRestoring) != 0;
    if (theViewKind == kViewMapSettings && theMapView && !busy)
        theMapView->LayoutMapArea(TRUE);
    if (theViewKind == kViewMapEditor && theMapEdit && !busy)
        theMapEdit->LayoutMapArea(TRUE);
}

void CMainFrame::OnMove()
{
    if (IsIconized())
        SetWindowStateField(theSettings.RunFlags, kWindowStateMinimised);
    if (!GetToolBarCtrl() || IsIconized())
        return;
    // Moving leaves the client size alone, so unlike in OnSize no map layout follows; only the
    // rectangles and the nations panel are renewed.
    UpdateWindowRects(false);
    if (theScenView && theViewKind == kViewScenario && theModelessWindows[kModelessNations]) {
        DestroyModeless(kModelessNations);
        theScenView->ShowNationsPanel();
    }
}

void CMainFrame::OnMouseWheel(int delta, int x, int y)
{
    // theViewKind can match only one of the two tests, so a wheel turn scrolls one map at most.
    // The rotation, commonly 120 a notch, fits a short.
    if (theMapView && theViewKind == kViewMapSettings)
        theMapView->ScrollByWheel(static_cast<short>(delta), x, y);
    if (theMapEdit && theViewKind == kViewMapEditor)
        theMapEdit->ScrollByWheel(static_cast<short>(delta), x, y);
}

void CMainFrame::OnSizeEvent(wxSizeEvent& e)
{
    // Skip lets the frame's default size handling run as well, which places the toolbar and status
    // bar.
    e.Skip();
    OnSize();
}

void CMainFrame::OnMoveEvent(wxMoveEvent& e)
{
    e.Skip();
    OnMove();
}

void CMainFrame::OnDisplayChanged(wxDisplayChangedEvent& e)
{
    // A maximised window takes its rectangle from theWorkArea, so a changed display must be read
    // again.
    ReadWorkArea();
    e.Skip();
}

// The title passed in is used only when there is no document; otherwise it is built again in the
// form wanted here.
void CMainFrame::OnDocumentTitle(const CString& title)
{
    // The title bar leads with the program's name, as the desktop's task lists show it, and
    // names the file with its whole path; the document's own title keeps its short form.
    CString text = theDoc ? theDoc->BuildTitle(0) : title;
    SetTitle(plat::ToWx(CString("Tesselkit - ") + text));
}

void CMainFrame::OnClose()
{
    if (theFrontsWindow) {
        theFrontsWindow->Destroy();
        theFrontsWindow = nullptr;
    }
    // False means the program stays open: the frame remains and nothing below runs. Only after
    // this question are the settings written and the window destroyed.
    if (theDoc && !theDoc->SaveModified())
        return;
    // The settings are saved while the window still stands: a failure is told over it.
    if (theDoc)
        theDoc->SaveSettingsAtExit();
    Destroy();
}

// The view switch's host.

bool CMainFrame::IsModelessOpen(int which)
{
    // The range test comes first, so an index of -1 or kModelessCount reads no slot and counts as
    // closed; DestroyModeless relies on it.
    return which >= 0 && which < kModelessCount && theModelessWindows[which] != nullptr;
}

void CMainFrame::DestroyModeless(int which)
{
    if (!IsModelessOpen(which))
        return;
    theModelessWindows[which]->Destroy();
    // The slot is emptied because a non-null pointer is what marks the window as open, and the
    // destroyed window must not be reached through it.
    theModelessWindows[which] = nullptr;
}

IViewSwitchHost::View CMainFrame::ActiveViewHandle()
{
    return GetActiveView();
}

IViewSwitchHost::View CMainFrame::FindViewHandle(int id)
{
    return FindViewById(id);
}

void CMainFrame::RefreshClientRects()
{
    // Renews the client rectangles without touching m_rcWindow or the window state, unlike
    // UpdateWindowRects.
    m_rcClient = GetClientRectangle();
    m_rcView = ClientToScreenRect(m_rcClient);
}

IViewSwitchHost::View CMainFrame::AllocateView(int kind)
{
    return NewViewOfKind(kind);
}

bool CMainFrame::CreateViewWindow(View view, int kind)
{
    CKindFormView* v = AsView(view);
    // The view is made under its kind as window id, not the first pane's id. On failure the object
    // stays alive and still has to go through FreeView.
    if (!v->Create(this, kind))
        return false;
    v->SetDocument(theDoc);
    return true;
}

void CMainFrame::FreeView(View view)
{
    delete AsView(view);
}

void CMainFrame::InitialUpdate(View view)
{
    AsView(view)->OnInitialUpdate();
}

void CMainFrame::HideView(View view, int id)
{
    // Hiding keeps the view and its contents. The id passed in replaces AFX_IDW_PANE_FIRST, which
    // frees the pane's id for the next view and lets FindViewHandle find this one again.
    CKindFormView* v = AsView(view);
    v->Hide();
    v->SetControlId(static_cast<UINT>(id));
}

void CMainFrame::ActivateView(View view)
{
    CKindFormView* v = AsView(view);
    SetActiveView(v, TRUE);
    v->Show();
    // The shown view holds the first pane's id, so the previous one must have given it up in
    // HideView before.
    v->SetControlId(AFX_IDW_PANE_FIRST);
    // The keyboard focus may have been in the view just hidden; without a focused window the
    // frame's accelerators hear no key. The new view takes it unless a window of it has it.
    wxWindow* focus = wxWindow::FindFocus();
    // Focus in a hidden window or another top-level window counts as none here, so the view takes
    // it; focus already inside this frame stays.
    if (!focus || !focus->IsShownOnScreen() || wxGetTopLevelParent(focus) != this)
        v->SetFocus();
}

void CMainFrame::AddViewToDocument(View view)
{
    // From here on the view gets the document's UpdateAllViews calls, until RemoveViewFromDocument
    // takes it off the list.
    if (theDoc)
        theDoc->AddView(AsView(view));
}

void CMainFrame::RemoveViewFromDocument(View view)
{
    if (theDoc)
        theDoc->RemoveView(AsView(view));
}

void CMainFrame::RelayoutFrame()
{
    RecalcLayout();
}

void CMainFrame::RetitleFrame()
{
    if (theDoc)
        theDoc->UpdateTitle();
}
