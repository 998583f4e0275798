// main() of the GUI suites: starts wx without a main loop and sends wx's log to stderr, so a
// log error cannot open a modal box that would hang the run.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/debug.h>
#include <wx/log.h>

namespace {

// A wx assertion would open a modal box and hang the run: report it as a test failure instead.
void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion " << cond.utf8_str() << " in "
                                          << func.utf8_str() << ": " << msg.utf8_str();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    wxEntryStart(argc, argv);
    wxTheApp->OnInit();
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxSetAssertHandler(FailOnWxAssert);
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
