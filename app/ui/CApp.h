#pragma once
// The application object: the start-up sequence, the idle copy of the two status texts into the
// status panes, and the application-level commands (settings, "Open Last File", the debug
// title). The recent-file lists, the list size and the store-recent flag are kept with the
// settings store (core's CAppState).
#include "app/StartupRules.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/WxUiHost.h"

#include <memory>

class CAppDoc;
class CMainFrame;

class CApp : public plat::CWinApp {
public:
    CApp();
    ~CApp() override;

    BOOL InitInstance() override;
    BOOL OnIdle(LONG count) override;
    int OnExit() override;

    // The settings dialog, then the title.
    static void ShowSettings();

    // Start-up pieces, in the order InitInstance runs them.
    // What the frame, the document and the loaders call below and beside them, installed once
    // (the tests of the program's windows install the same).
    static void InstallServices();
    // The part of them that the frame's commands and the pickers call (the game's reset, the
    // scenario titles).
    static void InstallFrameCommandServices();
    // The document, the frame and the first view; null when any cannot be made.
    static CMainFrame* CreateDocFrameView(std::unique_ptr<CAppDoc>& doc);
    // The automatic open after the window is shown (a file on the command line, the last file,
    // or a rescan of the file checker).
    static EStartupOpen OpenAtStartup(const SCommandLine& cl);
    // OpenAtStartup, run from the event loop once frame is on the screen (or after about a
    // second of waiting for it).
    static void OpenWhenShown(wxWindow* frame, const SCommandLine& cl, int tries);
    // Copies status text 0 and 1 into panes 0 and 1 when they changed since the last copy.
    static void CopyStatusTexts(CMainFrame* frame);

    CString m_version;
    CString m_buildDate;
    CString m_versionLine;
    CString m_aboutCaption;

private:
    plat::WxUiHost m_uiHost;
    std::unique_ptr<CAppDoc> m_doc;
};

// The one application object (the toolkit creates it at start).
extern CApp* theApp;
