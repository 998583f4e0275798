#include "WxUiHost.h"

#include "WxText.h"
#include "platform/base/FileSys.h"
#include "platform/base/ShellOpen.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/generic/msgdlgg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace plat {

wxWindow* WxUiHost::Owner()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

int WxUiHost::MessageBox(const CString& text, const CString& caption, UINT flags)
{
    long style = wxCENTRE;
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO: style |= wxYES_NO; break;
    case MB_YESNOCANCEL: style |= wxYES_NO | wxCANCEL; break;
    case MB_OKCANCEL: style |= wxOK | wxCANCEL; break;
    default: style |= wxOK; break;
    }
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
    }
    // wx's own box, not GTK's: GTK 3 draws no picture for the message's kind, so errors,
    // questions and notices looked alike; this one shows the theme's icon for it.
    wxGenericMessageDialog dlg(Owner(), ToWx(text), ToWx(caption), style);
    // Esc answers No where there is no Cancel, as GTK's own box did (wx's ignores it there).
    if ((flags & MB_TYPEMASK) == MB_YESNO)
        dlg.SetEscapeId(wxID_NO);
    switch (dlg.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return (flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    default: return IDOK;
    }
}

bool WxUiHost::PromptText(const CString& caption, const CString& prompt, CString& value)
{
    wxTextEntryDialog dlg(Owner(), ToWx(prompt), ToWx(caption), ToWx(value));
    if (dlg.ShowModal() != wxID_OK)
        return false;
    value = FromWx(dlg.GetValue());
    return true;
}

CString WxUiHost::WxFilter(const CString& filter)
{
    CString f = filter;
    while (!f.IsEmpty() && f[f.GetLength() - 1] == '|')
        f = f.Left(f.GetLength() - 1);
    return f;
}

CString WxUiHost::PickFile(const FilePickRequest& req)
{
    // The toolkit's own overwrite question would see the name before its extension is added:
    // the save dialog's end (extension, then the question) is ours. No flag changes the
    // working folder.
    auto show = [](void*, const FilePickRequest& r) -> CString {
        wxFileName fn(wxString::FromUTF8(ResolvePath(r.path)));
        const long style = r.open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE;
        wxFileDialog dlg(Owner(), ToWx(r.title), fn.GetPath(), fn.GetFullName(),
                         ToWx(WxFilter(r.filter)), style);
        if (dlg.ShowModal() != wxID_OK)
            return CString();
        return FromOsPath(std::string(dlg.GetPath().utf8_str()));
    };
    return FinishSavePick(*this, req, show, nullptr);
}

CString WxUiHost::PickFolder(const CString& start, const CString& title)
{
    wxDirDialog dlg(Owner(), title.IsEmpty() ? wxString(wxDirSelectorPromptStr) : ToWx(title),
                    wxString::FromUTF8(ResolvePath(start)));
    if (dlg.ShowModal() != wxID_OK)
        return CString();
    return FromOsPath(std::string(dlg.GetPath().utf8_str()));
}

bool WxUiHost::ShellOpen(const CString& target)
{
    // An opener that starts and then fails (no program for the type) is heard of later, from
    // the thread that waits for it: the message comes on the window's thread.
    auto failed = [target](int) {
        if (wxTheApp)
            wxTheApp->CallAfter([target] {
                WxUiHost().MessageBox("No program could show\n" + target + "\nOpen it by hand.", "Tesselkit",
                           MB_OK | MB_ICONINFORMATION);
            });
    };
    if (plat::ShellOpenWatched(target, failed))
        return true;
    // A desktop without an opener (no xdg-open): the user still learns where the file is.
    MessageBox("No program could be started to show\n" + target, "Tesselkit", MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace plat
