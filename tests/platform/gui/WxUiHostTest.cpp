// The desktop host's own answers where the desktop cannot help.
#include "platform/ui/WxText.h"
#include "platform/ui/WxUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/WindowShots.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

class MessageCatcher : public wxModalDialogHook {
public:
    std::string message;
    std::function<void(wxDialog*)> look;
    int Enter(wxDialog* d) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(d))
            message = std::string(box->GetMessage().utf8_str());
        if (look) {
            // wx's box builds its controls after this hook: it is looked at once it is shown,
            // from its own modal loop, and closed then.
            LookWhenModal(d, 0);
            return wxID_NONE;
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    void LookWhenModal(wxDialog* d, int tries)
    {
        wxTheApp->CallAfter([this, d, tries] {
            if (!d->IsModal() && tries < 100) {
                LookWhenModal(d, tries + 1);
                return;
            }
            for (int i = 0; i < 10; ++i) {
                wxTheApp->ProcessPendingEvents();
                wxYield();
            }
            look(d);
            if (d->IsModal())
                d->EndModal(wxID_OK);
        });
    }
};

// The PATH of the test run, put back when the test ends.
struct PathGuard {
    std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ~PathGuard() { ::setenv("PATH", saved.c_str(), 1); }
};

// The first picture a window holds (the box's icon), or null.
wxStaticBitmap* FindPicture(wxWindow* w)
{
    for (wxWindow* c : w->GetChildren()) {
        if (auto* bmp = dynamic_cast<wxStaticBitmap*>(c))
            return bmp;
        if (wxStaticBitmap* inner = FindPicture(c))
            return inner;
    }
    return nullptr;
}

// With no program to open files (no xdg-open on the path), a written report is not left
// unmentioned: the message names the file.
TEST(WxUiHost, AFileNoProgramCanShowIsNamedInAMessage)
{
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", "/nonexistent-folder", 1);
    MessageCatcher catcher;
    catcher.Register();
    plat::WxUiHost host;
    const bool opened = host.ShellOpen("/tmp/Some_LostFiles.html");
    catcher.Unregister();
    ::setenv("PATH", saved.c_str(), 1);

    EXPECT_FALSE(opened);
    EXPECT_NE(catcher.message.find("/tmp/Some_LostFiles.html"), std::string::npos) << catcher.message;
}

// An opener that starts but cannot show the file (xdg-open ends with an error: no program for
// the type) is not left unmentioned either: a message names the file once it has ended.
TEST(WxUiHost, AnOpenerThatFailsLeadsToAMessageNamingTheFile)
{
    PathGuard path;
    tktest::TempDir dir;
    dir.Write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    ::chmod((dir / "bin/xdg-open").GetString(), 0755);
    ::setenv("PATH", (std::string((dir / "bin").GetString()) + ":/usr/bin:/bin").c_str(), 1);
    MessageCatcher catcher;
    catcher.Register();
    plat::WxUiHost host;
    EXPECT_TRUE(host.ShellOpen("/tmp/Some_Report.html"));
    for (int i = 0; i < 400 && catcher.message.empty(); ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    catcher.Unregister();
    EXPECT_NE(catcher.message.find("/tmp/Some_Report.html"), std::string::npos) << catcher.message;
}

// An opener that shows the file says nothing.
TEST(WxUiHost, AnOpenerThatWorksLeadsToNoMessage)
{
    PathGuard path;
    tktest::TempDir dir;
    dir.Write("bin/xdg-open", "#!/bin/sh\nexit 0\n");
    ::chmod((dir / "bin/xdg-open").GetString(), 0755);
    ::setenv("PATH", (std::string((dir / "bin").GetString()) + ":/usr/bin:/bin").c_str(), 1);
    MessageCatcher catcher;
    catcher.Register();
    plat::WxUiHost host;
    EXPECT_TRUE(host.ShellOpen("/tmp/Some_Report.html"));
    for (int i = 0; i < 50; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    catcher.Unregister();
    EXPECT_TRUE(catcher.message.empty()) << catcher.message;
}

// Each kind of box carries its picture, so that an error, a question and a notice do not look
// alike. The error box is kept as <artifacts>/message-box-error.png; its picture shows
// something (a copy through the window's own drawing surface was black under GTK 3).
TEST(WxUiHost, MessageBoxesCarryTheirKindsIcon)
{
    const struct {
        UINT flags;
        const char* shot;
    } kinds[] = {
        {MB_OK | MB_ICONERROR, "message-box-error.png"},
        {MB_YESNO | MB_ICONQUESTION, "message-box-question.png"},
        {MB_OK | MB_ICONWARNING, "message-box-warning.png"},
        {MB_OK | MB_ICONINFORMATION, "message-box-information.png"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.shot);
        bool hasIcon = false;
        bool drawn = false;
        MessageCatcher catcher;
        catcher.look = [&](wxDialog* d) {
            wxStaticBitmap* icon = FindPicture(d);
            hasIcon = icon && icon->GetBitmap().IsOk() && icon->GetBitmap().GetWidth() >= 16;
            drawn = !tktest::IsUniform(tktest::SaveClientShot(d, kind.shot));
        };
        catcher.Register();
        plat::WxUiHost host;
        host.MessageBox("Cannot load file [/tmp/none.xscn]", "Tesselkit", kind.flags);
        catcher.Unregister();
        EXPECT_TRUE(hasIcon);
        EXPECT_TRUE(drawn);
    }
}

} // namespace
