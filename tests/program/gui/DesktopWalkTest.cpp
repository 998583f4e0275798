// The program's frame with its start-up's services opens the sample game's scenario and shows
// each of the seven views in turn, at the default size and larger: GTK logs no critical and no
// warning, and pixman reports no invalid rectangle. A critical usually means a widget was given
// less room than its minimum; the report names the program's windows that are smaller than
// GTK lets their kind be, to find it. CTest also runs this walk with G_DEBUG=fatal-criticals,
// where any critical ends the run.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "platform/base/FileSys.h"
#include "platform/ui/ScrolledForm.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using tktest::Pump;

class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// The program's windows (under top) smaller than 30 pixels one way while shown, with their
// kind and id: where a scrolled list or text was given too little room.
void SmallWindows(wxWindow* w, std::ostringstream& out)
{
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown())
            continue;
        const wxSize s = c->GetSize();
        if ((s.x < 30 || s.y < 30) && c->GetClassInfo())
            out << "  " << wxString(c->GetClassInfo()->GetClassName()).utf8_str() << " id " << c->GetId() << " " << s.x << "x" << s.y
                << " '" << c->GetLabel().utf8_str() << "'\n";
        SmallWindows(c, out);
    }
}

struct SGtkLog {
    std::vector<std::string> messages;
    wxWindow* frame = nullptr;
};

void OnGtkLog(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
{
    auto* log = static_cast<SGtkLog*>(data);
    std::ostringstream out;
    out << (domain ? domain : "") << ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") << message
        << "\n";
    if (log->frame)
        SmallWindows(log->frame, out);
    log->messages.push_back(out.str());
    std::fputs(out.str().c_str(), stderr);
}

// Everything written to stderr while it lives goes to a file as well as being kept for a look
// (pixman writes its complaints there, not through GLib).
class StderrCapture {
public:
    explicit StderrCapture(const std::string& path) : m_path(path)
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { Restore(); }
    std::string Restore()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
        }
        std::ifstream in(m_path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fputs(text.c_str(), stderr);
        return text;
    }

private:
    std::string m_path;
    int m_saved = -1;
};

void Settle(int ms)
{
    for (int waited = 0; waited < ms; waited += 20) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class DesktopWalk : public tktest::FrameTest<> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr) << "TK_SAMPLE_GAME not set";
        game = std::filesystem::path(dir.Path().GetString()) / "game";
        std::filesystem::copy(sample, game, std::filesystem::copy_options::recursive);
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.GameFolder = CString((game.string() + "/").c_str());
    }

    tktest::TempDir dir;
    std::filesystem::path game;
};

} // namespace

TEST_F(DesktopWalk, TheSampleScenarioInEveryViewLogsNoGtkCritical)
{
    SGtkLog log;
    const GLogLevelFlags levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    std::vector<std::pair<const char*, guint>> handlers;
    for (const char* domain : {"Gtk", "Gdk", "GLib-GObject", "GLib", "Pango"})
        handlers.emplace_back(domain, g_log_set_handler(domain, levels, OnGtkLog, &log));
    std::string errors;
    {
        StderrCapture capture(std::string((dir / "stderr.txt").GetString()));
        ASSERT_NO_FATAL_FAILURE(OpenFrame());
        log.frame = frame;
        Settle(300);
        CancelEveryModal cancel;
        cancel.Register();
        ASSERT_TRUE(doc->OpenFile(CString((game / "SCENARIO" / "Sample.xscn").string().c_str())));
        Settle(300);
        for (const wxSize& size : {wxSize(935, 700), wxSize(1250, 980)}) {
            frame->SetSize(size);
            Settle(200);
            for (int kind : {1, 2, 3, 4, 5, 6, 7, 3}) {
                SCOPED_TRACE(kind);
                frame->SwitchView(kind);
                Settle(400);
                EXPECT_EQ(theViewKind, kind);
            }
        }
        cancel.Unregister();
        ASSERT_TRUE(theGame.loaded);
        log.frame = nullptr;
        errors = capture.Restore();
    }
    for (const auto& [domain, id] : handlers)
        g_log_remove_handler(domain, id);
    for (const std::string& m : log.messages)
        ADD_FAILURE() << m;
    EXPECT_EQ(errors.find("pixman"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("CRITICAL"), std::string::npos) << errors;
}

// A scenario opened while its summary view shows with no game: the form took the focus while it
// had no field to give it to, and its fields coming on must not leave the window with nobody
// focused (the frame's accelerators would hear no key until a click).
TEST_F(DesktopWalk, AFormFilledByAnOpenPassesTheFocusOnToAField)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    frame->Raise();
    Settle(300);
    frame->SwitchView(3);
    Settle(300);
    CancelEveryModal cancel;
    cancel.Register();
    ASSERT_TRUE(doc->OpenFile(CString((game / "SCENARIO" / "Sample.xscn").string().c_str())));
    Settle(500);
    cancel.Unregister();
    if (!frame->IsActive())
        GTEST_SKIP() << "the window is not active on this display";
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(dynamic_cast<plat::CScrolledForm*>(focus), nullptr) << "the form itself holds the focus";
    EXPECT_EQ(wxGetTopLevelParent(focus), frame);
}
