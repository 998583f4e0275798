#include "CApp.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/AppVersion.h"
#include "app/CAppDoc.h"
#include "app/CampaignServices.h"
#include "app/DocObjects.h"
#include "app/FrameGeometry.h"
#include "app/FrameServices.h"
#include "app/LoadedObjects.h"
#include "app/RecentLists.h"
#include "app/TileSetServices.h"
#include "app/ViewKinds.h"
#include "app/ui/BatchProgressWindow.h"
#include "app/ui/CEditTxt.h"
#include "app/ui/CLstCam.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMapView.h"
#include "app/ui/IconToolCommands.h"
#include "app/ui/PreviewPicker.h"
#include "app/ui/SettingsDialogSetup.h"
#include "app/ui/SharedPickers.h"
#include "app/ui/SharedWindows.h"
#include "core/AppServices.h"
#include "core/CAppState.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/WaitCursor.h"
#include "core/ui/CWxMediaPlayer.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/ScenarioTitle.h"
#include "data/UnitViewLinks.h"
#include "icons/IconServices.h"
#include "icons/ui/IcoUd.h"
#include "map/CGameMap.h"
#include "platform/clipboard/CWxClipboard.h"

#include <wx/utils.h>

#include <string>
#include <vector>

CApp* theApp = nullptr;

CApp::CApp()
{
    m_version = kAppVersion;
    m_buildDate = kAppBuildDate;
    m_versionLine = AppVersionLine();
    m_aboutCaption = AppAboutCaption();
    theApp = this;
    theAppState.m_version = m_version;

    OnCommand(ID_SETTINGS, [] { ShowSettings(); });
    // Without a settings dialog in the program the command would only retitle the window.
    OnUpdate(ID_SETTINGS,
             [](plat::CCmdUI* ui) { ui->Enable(FrameServices().showSettingsDialog ? TRUE : FALSE); });
    OnCommand(ID_OPEN_LAST_FILE, [] {
        if (!theSettings.LastOpen.IsEmpty() && theDoc)
            theDoc->OpenFile(theSettings.LastOpen);
    });
    OnUpdate(ID_OPEN_LAST_FILE, [](plat::CCmdUI* ui) {
        ui->Enable(theSettings.LastOpen.IsEmpty() ? FALSE : TRUE);
        if (!theSettings.LastOpen.IsEmpty())
            ui->SetText(MenuLabelOfPath(theSettings.LastOpen));
    });
    OnCommand(ID_DEBUG_TITLE, [] {
        theSettings.OptionsHigh ^= kOptHiDebugTitle;
        if (theDoc)
            theDoc->UpdateTitle();
    });
    // The recent-file lists: an entry opens its file again; the first command of a list is its
    // placeholder while the list is empty.
    for (int list = 0; list < kRecentListCount; ++list) {
        const SRecentMenuInfo& info = RecentMenuInfo(list);
        for (int i = 0; i < 4; ++i)
            OnCommand(info.firstCommand + i, [list, i] {
                CRecentFiles* rf = theAppState.GetRecentList(list);
                if (rf && theDoc && !rf->GetEntry(i).IsEmpty())
                    theDoc->OpenFile(rf->GetEntry(i));
            });
        OnUpdate(info.firstCommand, [list](plat::CCmdUI* ui) {
            CRecentFiles* rf = theAppState.GetRecentList(list);
            ui->Enable(rf && !rf->GetEntry(0).IsEmpty() ? TRUE : FALSE);
        });
    }
    OnCommand(ID_STORE_RECENT,
              [] { theAppState.m_storeRecentFiles = theAppState.m_storeRecentFiles ? 0 : 1; });
    OnUpdate(ID_STORE_RECENT, [](plat::CCmdUI* ui) { ui->SetCheck(theAppState.m_storeRecentFiles ? 1 : 0); });
    OnCommand(ID_APP_EXIT, [] {
        if (theFrame)
            theFrame->PostMessage(WM_CLOSE);
    });
}

CApp::~CApp()
{
    if (theApp == this)
        theApp = nullptr;
}

void CApp::ShowSettings()
{
    if (FrameServices().showSettingsDialog)
        FrameServices().showSettingsDialog();
    if (theDoc)
        theDoc->UpdateTitle();
}

CMainFrame* CApp::CreateDocFrameView(std::unique_ptr<CAppDoc>& doc)
{
    doc = std::make_unique<CAppDoc>();
    auto* frame = new CMainFrame;
    if (!frame->CreateFrame() || !frame->CreateFirstView(doc.get())) {
        frame->Destroy();
        return nullptr;
    }
    return frame;
}

EStartupOpen CApp::OpenAtStartup(const SCommandLine& cl)
{
    EStartupOpen action = StartupOpenAction(cl.openFile, theSettings.OptionsLow, theSettings.LastOpen);
    switch (action) {
    case EStartupOpen::CommandLineFile:
        if (theDoc)
            theDoc->OpenFile(cl.fileName);
        break;
    case EStartupOpen::LastOpen:
        if (theDoc)
            theDoc->OpenFile(theSettings.LastOpen);
        break;
    case EStartupOpen::PostRescan:
        if (theLstCam)
            theLstCam->PostMessage(WM_TK_RESCAN, 0, 0);
        break;
    case EStartupOpen::Nothing: break;
    }
    return action;
}

void CApp::CopyStatusTexts(CMainFrame* frame)
{
    plat::CStatusBar* bar = frame ? frame->GetMessageBar() : nullptr;
    if (!bar)
        return;
    // Only a changed text is written, so that a fly-by prompt stays until something reports.
    static CString last[2];
    static plat::CStatusBar* lastBar = nullptr;
    if (lastBar != bar) {
        last[0] = last[1] = CString();
        lastBar = bar;
    }
    const CFixedStr* texts[2] = {&theStatusText0, &theStatusText1};
    for (int pane = 0; pane < 2; ++pane) {
        CString now = texts[pane]->GetText(0);
        if (now != last[pane]) {
            bar->SetPaneText(pane, now, TRUE);
            last[pane] = now;
        }
    }
}

void CApp::InstallServices()
{
    InstallLoadStateQuery(&QueryLoadedObjects);
    // What the document's loads and saves need below it: the game's file formats, the map's
    // look-up of the current game's file, the current view for the unit lists, the file
    // checker's folder for the title, the desktop clipboard.
    InstallGameFileLoaders();
    InstallTileSetServices();
    InstallIconLibrary();
    InstallIconToolServices();
    // The unit icons are wanted while the map settings view exists and shows them; their marks
    // come from the frame's image lists.
    InstallUnitIcons();
    InstallUnitIconGate([]() -> BOOL { return theMapView && !theMapView->m_simpleMarks; });
    InstallUnitMarkLists(SUnitMarkLists{&theImageLists[kImgExperience],
                                        &theImageLists[kImgMarks],
                                        &theImageLists[kImgAttachments],
                                        {&theImageLists[kImgStrength1], &theImageLists[kImgStrength2],
                                         &theImageLists[kImgStrength3], &theImageLists[kImgStrength4]}});
    InstallCurrentGamePath([] { return theGame.path; });
    InstallCurrentViewKind([] { return theViewKind; });
    InstallCheckerFolder([] { return theLstCam ? theLstCam->m_folder : CString(); });
    InstallCheckerRefresh([] {
        if (theLstCam)
            theLstCam->PostMessage(WM_TK_RESCAN, 0, 0);
    });
    plat::InstallWxClipboard();
    InstallTextViewer(&ShowInTextEditor);
    InstallPreviewPicker(&RunPreviewPicker);
    InstallCampaignServices();
    InstallWaitCursor([](bool busy) { busy ? wxBeginBusyCursor() : wxEndBusyCursor(); });
    InstallBatchProgressWindow();
    InstallWxMediaPlayer();
    InstallSettingsDialog();
    InstallFrameCommandServices();
}

void CApp::InstallFrameCommandServices()
{
    InstallScenarioTitleReader([](const CString& path) { return ReadScenarioTitle(path, CString()); });
    // "Clear Scenario/SaveGame" empties the current game; the frame then clears the views.
    FrameServices().resetGame = [] { theGame.Reset(); };
}

BOOL CApp::InitInstance()
{
    plat::SetUiHost(&m_uiHost);
    SetAppName(AppTitle());
    SetAppDisplayName(AppTitle());

    InstallServices();
    // The folder, map and picture questions get the program's own pickers.
    InstallSharedPickers();
    SetWindowStateField(theSettings.RunFlags, kWindowStateUnknown);
    InstallShowSettings(&CApp::ShowSettings);
    // "EQP file" in the settings is the current equipment file's path.
    InstallEFilePathLink([] { return theFileEQP.path; }, [](const CString& p) { theFileEQP.path = p; });
    theAppState.LoadStdProfileSettings(static_cast<unsigned>(theAppState.m_recentListSize));
    theAppState.m_storeRecentFiles = (theSettings.Options2 & kOpt2UseRecentFiles) ? 0 : 1;

    theViewKind = kViewCheckFiles;
    thePrevViewKind = kViewCheckFiles;
    theScenView = nullptr;
    theUnitsView = nullptr;
    theMapView = nullptr;
    theEquipView = nullptr;

    // The command line names at most one file; it is opened once the window is shown.
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i].utf8_str());
    std::vector<const char*> argp;
    for (const std::string& a : args)
        argp.push_back(a.c_str());
    SCommandLine cl = ParseProgramCommandLine(static_cast<int>(argp.size()), argp.data());

    CMainFrame* frame = CreateDocFrameView(m_doc);
    if (!frame)
        return FALSE;
    m_doc->SetSaveSettingsOnClose(true);
    m_pMainWnd = frame;
    SetTopWindow(frame);

    SetWindowStateField(theSettings.RunFlags, kWindowStateNormal);
    frame->Show(true);
    frame->Update();
    frame->CheckScreenSize();
    // The file of the command line opens once the event loop runs and the window is on the
    // screen: a chooser the open asks (the e-file of a scenario outside a game folder) is then
    // mapped after the window, and stands over it instead of hiding below it.
    OpenWhenShown(frame, cl, 0);
    return TRUE;
}

void CApp::OpenWhenShown(wxWindow* frame, const SCommandLine& cl, int tries)
{
    frame->CallAfter([frame, cl, tries] {
        if (!frame->IsShownOnScreen() && tries < 100) {
            wxMilliSleep(10);
            OpenWhenShown(frame, cl, tries + 1);
            return;
        }
        frame->Raise();
        OpenAtStartup(cl);
    });
}

BOOL CApp::OnIdle(LONG count)
{
    CopyStatusTexts(theFrame);
    return plat::CWinApp::OnIdle(count);
}

int CApp::OnExit()
{
    // The document goes after the frame; its destructor saves the settings.
    m_doc.reset();
    DeleteAllUnitIcons();
    RemoveWxMediaPlayer();
    DeleteSharedImageLists();
    plat::SetUiHost(nullptr);
    return plat::CWinApp::OnExit();
}
