#pragma once
// A UI host for tests: answers from a queue and records every box, prompt and pick shown.
// Install it for the length of a test with ScriptedUiHost::Scope.
#include "platform/base/UiHost.h"

#include <deque>
#include <functional>
#include <vector>

namespace tktest {

struct ShownBox {
    CString text;
    CString caption;
    UINT flags = 0;
};

class ScriptedUiHost final : public plat::IUiHost {
public:
    ScriptedUiHost();
    ~ScriptedUiHost() override;

    // Answers, taken in order; when a queue is empty a box gets its default (OK, No, Cancel),
    // a prompt is cancelled and a picker returns an empty path.
    std::deque<int> boxAnswers;
    std::deque<CString> promptAnswers; // an empty CString with cancelPrompt set cancels
    std::deque<CString> pickAnswers;
    // Answers a file chooser once pickAnswers is empty (an empty path cancels it).
    std::function<CString(const plat::FilePickRequest&)> picker;
    // A save pick's answer is what the user typed: it ends as the real dialog's does (default
    // extension, then the request's final name). With askReplace, an existing file of that
    // name is asked about as the real dialog asks (a box; No shows the picker again).
    bool askReplace = false;

    std::vector<ShownBox> boxes;
    std::vector<CString> prompts;
    std::vector<plat::FilePickRequest> filePicks;
    std::vector<CString> folderPicks;
    std::vector<CString> opened;

    int MessageBox(const CString& text, const CString& caption, UINT flags) override;
    bool PromptText(const CString& caption, const CString& prompt, CString& value) override;
    CString PickFile(const plat::FilePickRequest& req) override;
    CString PickFolder(const CString& start, const CString& title) override;
    bool ShellOpen(const CString& target) override;

private:
    plat::IUiHost* m_previous;
};

} // namespace tktest
