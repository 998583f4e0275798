#include "CApp.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/AppVersion.h"
#include "app/CAppDoc.h"
#include "app/FrameGeometry.h"
#include "app/FrameServices.h"
#include "app/LoadedObjects.h"
#include "app/ViewKinds.h"
#include "app/ui/CLstCam.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SharedWindows.h"
#include "core/AppServices.h"
#include "core/CAppState.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"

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
    OnCommand(ID_OPEN_LAST_FILE, [] {
        if (!theSettings.LastOpen.IsEmpty() && theDoc)
            theDoc->OpenFile(theSettings.LastOpen);
    });
    OnUpdate(ID_OPEN_LAST_FILE, [](plat::CCmdUI* ui) {
        ui->Enable(theSettings.LastOpen.IsEmpty() ? FALSE : TRUE);
        if (!theSettings.LastOpen.IsEmpty())
            ui->SetText(theSettings.LastOpen);
    });
    OnCommand(ID_DEBUG_TITLE, [] {
        theSettings.OptionsHigh ^= kOptHiDebugTitle;
        if (theDoc)
            theDoc->UpdateTitle();
    });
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

BOOL CApp::InitInstance()
{
    plat::SetUiHost(&m_uiHost);
    SetAppName(AppTitle());
    SetAppDisplayName(AppTitle());

    InstallLoadStateQuery(&QueryLoadedObjects);
    SetWindowStateField(theSettings.RunFlags, kWindowStateUnknown);
    InstallShowSettings(&CApp::ShowSettings);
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
    OpenAtStartup(cl);
    return TRUE;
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
    DeleteSharedImageLists();
    plat::SetUiHost(nullptr);
    return plat::CWinApp::OnExit();
}
