// The desktop host's own answers where the desktop cannot help.
#include "platform/ui/WxText.h"
#include "platform/ui/WxUiHost.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <string>

namespace {

class MessageCatcher : public wxModalDialogHook {
public:
    std::string message;
    int Enter(wxDialog* d) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(d))
            message = std::string(box->GetMessage().utf8_str());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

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

} // namespace
