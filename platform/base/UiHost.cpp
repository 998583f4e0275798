/*
 * Supplies the current user-interface host and the shared rules for names that come out of file
 * dialogs. FinishSavePick ties these together: it shows the dialog, turns the choice into its
 * final name, gathers the files that would be replaced and asks about them before it returns.
 * Extension tests compare the last dot with the last separator, so a dot in a folder name does not
 * count. Until SetUiHost installs a host, UiHost hands out the console one.
 */
#include "UiHost.h"

#include "FileSys.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace plat {
namespace {

class ConsoleHost final : public IUiHost {
public:
    int MessageBox(const CString& text, const CString& caption, UINT flags) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.GetString(), text.GetString());
        // The mask drops the icon bits and leaves the button set; a question is answered with No
        // or Cancel, so nothing is confirmed when nobody can reply.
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

CString WithDefaultExtension(const CString& path, const CString& defExt)
{
    CString ext = defExt;
    while (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    // Both positions are -1 when absent. In "/maps.v2/Kursk" the dot at 5 lies before the slash at
    // 8, so the name has no extension and gets one; "Kursk" alone compares -1 with -1 and gets one
    // too.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    if (path.IsEmpty() || ext.IsEmpty() || path.ReverseFind('.') > slash)
        return path;
    return path + "." + ext;
}

CString OpenPickName(const CString& chosen, const CString& defExt)
{
    // A file that exists is the one picked, extension or not: adding one would open another
    // file ("Kursk" beside "Kursk.xscn") or none.
    if (chosen.IsEmpty() || PathExists(chosen))
        return chosen;
    return WithDefaultExtension(chosen, defExt);
}

CString FinalPickName(const FilePickRequest& req, const CString& chosen)
{
    const CString named = req.open ? OpenPickName(chosen, req.defExt) : WithDefaultExtension(chosen, req.defExt);
    if (named.IsEmpty() || req.open || !req.finalName)
        return named;
    return req.finalName(named);
}

bool HasKindExtension(const CString& path, const CString& ext)
{
    CString want = ext;
    while (!want.IsEmpty() && want[0] == '.')
        want = want.Mid(1);
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    if (want.IsEmpty() || dot <= slash)
        return false;
    return path.Mid(dot + 1).CompareNoCase(want) == 0;
}

CString WithKindExtension(const CString& path, const CString& ext)
{
    CString want = ext;
    while (!want.IsEmpty() && want[0] == '.')
        want = want.Mid(1);
    if (path.IsEmpty() || want.IsEmpty() || HasKindExtension(path, want))
        return path;
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int dot = path.ReverseFind('.');
    // With ext "xscn", "Kursk.txt" becomes "Kursk.xscn", where WithDefaultExtension would keep it;
    // "Kursk.XSCN" was already returned above as typed.
    const CString stem = dot > slash ? path.Left(dot) : path;
    return stem + "." + want;
}

CString ReplaceQuestion(const std::vector<CString>& existing, const CString& folder)
{
    CString names;
    for (const CString& path : existing) {
        const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
        const CString own = path.Left(slash + 1);
        CString shown = path;
        // own keeps its closing separator, so folder must be passed with one, as FinishSavePick
        // does; otherwise the lengths differ and the full path is shown.
        if (slash >= 0 && own.GetLength() == folder.GetLength() && own.CompareNoCase(folder) == 0)
            shown = path.Mid(slash + 1);
        names += (names.IsEmpty() ? "" : "\n") + shown;
    }
    if (existing.size() == 1)
        return names + " already exists.\nDo you want to replace it?";
    return names + "\nalready exist.\nDo you want to replace them?";
}

CString FinishSavePick(IUiHost& host, const FilePickRequest& reqIn, CString (*show)(void*, const FilePickRequest&),
                       void* context)
{
    FilePickRequest req = reqIn;
    for (;;) {
        const CString chosen = FinalPickName(req, show(context, req));
        if (chosen.IsEmpty() || req.open)
            return chosen;
        std::vector<CString> existing;
        if (PathExists(chosen))
            existing.push_back(chosen);
        if (req.alsoWritten)
            for (const CString& other : req.alsoWritten(chosen))
                existing.push_back(other);
        if (existing.empty())
            return chosen;
        const int slash = std::max(chosen.ReverseFind('/'), chosen.ReverseFind('\\'));
        const CString text = ReplaceQuestion(existing, chosen.Left(slash + 1));
        if (host.MessageBox(text, req.title.IsEmpty() ? CString("Save As") : req.title,
                            MB_YESNO | MB_ICONWARNING) == IDYES)
            return chosen;
        // Any answer but Yes leads here; the next round starts from the refused name, set in the
        // local copy of the request.
        req.path = chosen;
    }
}

// The host is held by plain pointer and not owned, so it must outlive its installation; the
// returned pointer lets a caller put the previous host back.
IUiHost* SetUiHost(IUiHost* host)
{
    return std::exchange(g_host, host);
}

IUiHost& UiHost()
{
    return g_host ? *g_host : g_console;
}

} // namespace plat
