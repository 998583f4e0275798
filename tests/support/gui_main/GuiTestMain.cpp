// main() of the GUI suites: starts wx without a main loop and sends wx's log to stderr, so a
// log error cannot open a modal box that would hang the run.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    wxEntryStart(argc, argv);
    wxTheApp->OnInit();
    delete wxLog::SetActiveTarget(new wxLogStderr());
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
