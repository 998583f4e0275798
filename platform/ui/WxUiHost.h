#pragma once
// The UI host of the running program: real wx message boxes, prompts and pickers, owned by the
// main window when there is one.
#include "platform/base/UiHost.h"

class wxWindow;

namespace plat {

class WxUiHost final : public IUiHost {
public:
    int MessageBox(const CString& text, const CString& caption, UINT flags) override;
    bool PromptText(const CString& caption, const CString& prompt, CString& value) override;
    CString PickFile(const FilePickRequest& req) override;
    CString PickFolder(const CString& start, const CString& title) override;
    bool ShellOpen(const CString& target) override;

    // Turns the framework's filter form "Desc|*.a;*.b|...|" into wx's "Desc|*.a;*.b|...".
    static CString WxFilter(const CString& filter);

private:
    static wxWindow* Owner();
};

} // namespace plat
