/*
 * Stands in for the user interface: each call is recorded first, then answered from a queue or
 * with a fixed default. The constructor installs the host and the destructor puts the previous one
 * back, so nested hosts must end in reverse order.
 */
#include "ScriptedUiHost.h"

namespace tktest {

ScriptedUiHost::ScriptedUiHost() : m_previous(plat::SetUiHost(this)) {}

ScriptedUiHost::~ScriptedUiHost()
{
    plat::SetUiHost(m_previous);
}

int ScriptedUiHost::MessageBox(const CString& text, const CString& caption, UINT flags)
{
    boxes.push_back({text, caption, flags});
    if (!boxAnswers.empty()) {
        int a = boxAnswers.front();
        boxAnswers.pop_front();
        return a;
    }
    // The mask drops icon and default-button bits, leaving the button set.
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_YESNOCANCEL:
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

bool ScriptedUiHost::PromptText(const CString& caption, const CString& prompt, CString& value)
{
    prompts.push_back(prompt);
    // Cancelling leaves value untouched; a queued empty string still counts as accepted.
    if (promptAnswers.empty())
        return false;
    value = promptAnswers.front();
    promptAnswers.pop_front();
    return true;
}

CString ScriptedUiHost::PickFile(const plat::FilePickRequest& req)
{
    // Captures nothing and gets the host through self, so FinishSavePick can call it too. Each
    // showing takes another answer and adds another filePicks entry.
    auto show = [](void* self, const plat::FilePickRequest& r) -> CString {
        auto& host = *static_cast<ScriptedUiHost*>(self);
        host.filePicks.push_back(r);
        if (host.pickAnswers.empty())
            return host.picker ? host.picker(r) : CString();
        CString a = host.pickAnswers.front();
        host.pickAnswers.pop_front();
        return a;
    };
    if (req.open)
        return show(this, req);
    if (askReplace)
        return plat::FinishSavePick(*this, req, show, this);
    return plat::FinalPickName(req, show(this, req));
}

CString ScriptedUiHost::PickFolder(const CString& start, const CString& title)
{
    folderPicks.push_back(title);
    // Shares pickAnswers with PickFile, so answers must be queued in call order; picker is not
    // asked.
    if (pickAnswers.empty())
        return CString();
    CString a = pickAnswers.front();
    pickAnswers.pop_front();
    return a;
}

bool ScriptedUiHost::ShellOpen(const CString& target)
{
    opened.push_back(target);
    return true;
}

} // namespace tktest
