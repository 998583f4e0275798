// The program as the user starts it: its main window opens, and Alt+X ends it cleanly.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/process.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

namespace {

struct Watched : wxProcess {
    bool ended = false;
    int status = -1;
    void OnTerminate(int, int st) override
    {
        ended = true;
        status = st;
    }
};

void Wait(int ms, const bool* until = nullptr)
{
    for (int waited = 0; waited < ms && !(until && *until); waited += 20) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(Program, StartsAndEndsOnAltX)
{
    wxString program;
    if (!wxGetEnv("TK_PROGRAM", &program) || program.empty())
        GTEST_SKIP() << "TK_PROGRAM not set";
    // A settings file of its own in the folder it starts in; "SkipOKs" keeps the exit quiet.
    tktest::TempDir dir;
    dir.Write("TesselkitHalv.INI", "rem test\nOptions2=544\n");
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["HOME"] = wxString::FromUTF8(dir.Path().GetString());
    env.cwd = wxString::FromUTF8(dir.Path().GetString());

    auto* proc = new Watched;
    long pid = wxExecute(program, wxEXEC_ASYNC, proc, &env);
    ASSERT_GT(pid, 0);
    Wait(2500, &proc->ended);
    ASSERT_FALSE(proc->ended) << "the program ended by itself";

    // The window lies at (0, 0); the pointer over it gives it the keys. A first start on a
    // fresh system (its caches being built) can take seconds before the window is there: the
    // keys are pressed again until the program ends, at most for half a minute. The click lands
    // on the file checker's campaign tree (the view it starts in), not on one of its buttons,
    // which open dialogs that would hold the keys.
    wxUIActionSimulator sim;
    for (int attempt = 0; attempt < 30 && !proc->ended; ++attempt) {
        sim.MouseMove(150, 450);
        sim.MouseClick();
        Wait(300);
        sim.Char('x', wxMOD_ALT);
        Wait(700, &proc->ended);
    }
    Wait(5000, &proc->ended);
    bool ended = proc->ended;
    if (!ended)
        wxProcess::Kill(pid, wxSIGKILL);
    EXPECT_TRUE(ended) << "Alt+X did not end the program";
    EXPECT_EQ(proc->status, 0);
    if (ended)
        delete proc;
    // The settings were written back at exit.
    EXPECT_NE(dir.Read("TesselkitHalv.INI").find("Options2=544"), std::string::npos);
}

} // namespace
