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

// The program opens the sample game's scenario from its command line and shows its views one
// after the other (Ctrl and the keypad's plus) with GTK's criticals made fatal: it ends on Alt+X
// with status 0, not aborted by a critical on the way.
TEST(Program, WalksTheSampleScenariosViewsWithCriticalsFatal)
{
    wxString program, sample;
    if (!wxGetEnv("TK_PROGRAM", &program) || program.empty())
        GTEST_SKIP() << "TK_PROGRAM not set";
    if (!wxGetEnv("TK_SAMPLE_GAME", &sample) || sample.empty())
        GTEST_SKIP() << "TK_SAMPLE_GAME not set";
    tktest::TempDir dir;
    dir.Write("TesselkitHalv.INI", "rem test\nOptions2=544\n");
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["HOME"] = wxString::FromUTF8(dir.Path().GetString());
    env.env["G_DEBUG"] = "fatal-criticals";
    env.cwd = wxString::FromUTF8(dir.Path().GetString());

    auto* proc = new Watched;
    const wxString scenario = sample + "/SCENARIO/Sample.xscn";
    const char* argv[] = {nullptr, nullptr, nullptr};
    const wxScopedCharBuffer p = program.utf8_str(), s = scenario.utf8_str();
    argv[0] = p.data();
    argv[1] = s.data();
    long pid = wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC, proc, &env);
    ASSERT_GT(pid, 0);
    Wait(4000, &proc->ended);
    ASSERT_FALSE(proc->ended) << "the program ended by itself (status " << proc->status << ")";

    // The pointer over the window gives it the keys; no click, which in the scenario's summary
    // could land on a button whose dialog would hold them.
    wxUIActionSimulator sim;
    sim.MouseMove(150, 450);
    Wait(500, &proc->ended);
    for (int view = 0; view < 8 && !proc->ended; ++view) {
        sim.Char(WXK_NUMPAD_ADD, wxMOD_CONTROL);
        Wait(1500, &proc->ended);
    }
    EXPECT_FALSE(proc->ended) << "the program ended while its views were shown (status " << proc->status << ")";
    for (int attempt = 0; attempt < 30 && !proc->ended; ++attempt) {
        sim.MouseMove(150, 450);
        Wait(200);
        sim.Char('x', wxMOD_ALT);
        Wait(700, &proc->ended);
    }
    Wait(5000, &proc->ended);
    const bool ended = proc->ended;
    if (!ended)
        wxProcess::Kill(pid, wxSIGKILL);
    EXPECT_TRUE(ended) << "Alt+X did not end the program";
    EXPECT_EQ(proc->status, 0);
    if (ended)
        delete proc;
}

} // namespace
