#include "UiHost.h"

#include "FileSys.h"

#include <cstdio>
#include <utility>

namespace plat {
namespace {

class ConsoleHost final : public IUiHost {
public:
    int MessageBox(const CString& text, const CString& caption, UINT flags) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.GetString(), text.GetString());
        switch (flags & MB_TYPEMASK) {
        case MB_YESNO: return IDNO;
        case MB_YESNOCANCEL:
        case MB_OKCANCEL: return IDCANCEL;
        default: return IDOK;
        }
    }
    bool PromptText(const CString&, const CString&, CString&) override { return false; }
    CString PickFile(const FilePickRequest&) override { return CString(); }
    CString PickFolder(const CString&, const CString&) override { return CString(); }
    bool ShellOpen(const CString& target) override { return plat::ShellOpen(target); }
};

ConsoleHost g_console;
IUiHost* g_host = nullptr;

} // namespace

IUiHost* SetUiHost(IUiHost* host)
{
    return std::exchange(g_host, host);
}

IUiHost& UiHost()
{
    return g_host ? *g_host : g_console;
}

} // namespace plat
