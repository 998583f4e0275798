#pragma once
// The program's main frame for a GUI test, built as the program's start builds it: the frame,
// its document and its views on the virtual display, the start-up's installs when a test wants
// them, and everything put back after the test (the frame destroyed, the settings, the
// load-state query and the frame services as they were).
//
//   class MyTest : public tktest::FrameTest<SomeFixture> {
//       void SetUp() override
//       {
//           FrameTest::SetUp();      // SomeFixture's set-up, then the settings kept
//           InstallStartup();        // when the test needs the program's loaders and editors
//           ... files and settings of the test ...
//           OpenFrame();
//       }
//   };
//
// A test that builds its files first opens the frame itself (ASSERT_NO_FATAL_FAILURE(OpenFrame())).
//
// A fixture that undoes more than the frame does it after CloseFrame() and before
// FrameTest::TearDown().
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/EditorLinks.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "data/CGameFileFormats.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace tktest {

// Lets the toolkit deliver what is waiting: posted events and calls, idle work, windows
// that are being created or destroyed.
inline void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

template <class Base = ::testing::Test> class FrameTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        m_savedSettings = theSettings;
        m_prevQuery = InstallLoadStateQuery(nullptr);
        InstallLoadStateQuery(m_prevQuery);
    }
    void TearDown() override
    {
        CloseFrame();
        FrameServices() = SFrameServices{};
        EditorLinks() = SEditorLinks{};
        // A test that edited the map editor's map leaves none to the next one.
        theEditorMap.Clear(TRUE, TRUE);
        theEditorMap.m_MapDefined = 0;
        theEditorMap.m_Modified = 0;
        InstallLoadStateQuery(m_prevQuery);
        theSettings = m_savedSettings;
        Base::TearDown();
    }

    // What the start-up installs below the frame: the load-state query of the loaded objects
    // and the game's file loaders.
    void InstallLoaders()
    {
        InstallLoadStateQuery(&QueryLoadedObjects);
        InstallGameFileLoaders();
    }
    // The start-up's installs a frame test works with: the loaders, the frame's commands and
    // the program's editors (suites that link the whole program).
    void InstallStartup()
    {
        InstallLoaders();
        CApp::InstallFrameCommandServices();
        InstallProgramEditors();
    }
    // All of the application's services, as the program's start installs them, and the
    // program's editors.
    void InstallProgramServices()
    {
        CApp::InstallServices();
        InstallProgramEditors();
    }

    // The frame with its document and first view, the top window, not yet shown.
    void CreateFrame()
    {
        theViewKind = 1;
        thePrevViewKind = 1;
        frame = CApp::CreateDocFrameView(doc);
        ASSERT_NE(frame, nullptr);
        frameRef = frame;
        wxTheApp->SetTopWindow(frame);
    }
    // The frame created, given a size when the test wants one, and shown.
    void OpenFrame(const wxSize& size = wxDefaultSize)
    {
        CreateFrame();
        if (!frame)
            return;
        if (size != wxDefaultSize)
            frame->SetSize(size);
        frame->Show(true);
        Pump();
    }
    // The frame destroyed when a test has not closed it, and its document gone.
    void CloseFrame()
    {
        if (frameRef) {
            frame->Destroy();
            Pump();
        }
        wxTheApp->SetTopWindow(nullptr);
        doc.reset();
    }

    // A key pressed on the frame as a user presses it (the frame takes the focus itself: there
    // is no window manager); then events go through until done() holds, ten seconds at most.
    void PressKey(int key, int modifiers, const std::function<bool()>& done)
    {
        wxUIActionSimulator sim;
        const wxRect r = frame->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        frame->Raise();
        frame->SetFocus();
        Pump();
        sim.Char(key, modifiers);
        for (int i = 0; i < 400 && !done(); ++i) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        Pump();
    }

    std::unique_ptr<CAppDoc> doc;
    CMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameRef;

private:
    CSet m_savedSettings;
    LoadStateQuery m_prevQuery = nullptr;
};

} // namespace tktest
