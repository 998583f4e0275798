#include "PreviewPicker.h"

#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxUiHost.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/filename.h>

namespace {

class CPreviewHook final : public wxFileDialogCustomizeHook {
public:
    CPreviewHook(wxFileDialog& dlg, int kind) : m_dlg(dlg), m_kind(kind) {}

    void AddCustomControls(wxFileDialogCustomize& c) override
    {
        m_line1 = c.AddStaticText("Select any file");
        m_line2 = c.AddStaticText(" ");
    }
    void UpdateCustomControls() override
    {
        CString line1, line2;
        PreviewPanelLines(m_kind,
                          plat::FromOsPath(std::string(m_dlg.GetCurrentlySelectedFilename().utf8_str())),
                          line1, line2);
        if (m_line1)
            m_line1->SetLabelText(plat::ToWx(line1));
        if (m_line2)
            m_line2->SetLabelText(plat::ToWx(line2));
    }

private:
    wxFileDialog& m_dlg;
    int m_kind;
    wxFileDialogStaticText* m_line1 = nullptr;
    wxFileDialogStaticText* m_line2 = nullptr;
};

} // namespace

void PreviewPanelLines(int previewKind, const CString& path, CString& line1, CString& line2)
{
    if (path.IsEmpty()) {
        // A folder change: nothing highlighted yet.
        line1 = "Select any file...";
        line2 = " ";
        return;
    }
    if (previewKind == 1)
        CampaignPreviewLines(path, line1, line2);
    else
        ScenarioPreviewLines(path, line1);
}

CString RunPreviewPicker(const SPreviewPick& pick)
{
    wxFileName fn(wxString::FromUTF8(plat::ResolvePath(pick.path.GetString())));
    wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxFileDialog dlg(owner, plat::ToWx(pick.title), fn.GetPath(), fn.GetFullName(),
                     plat::ToWx(plat::WxUiHost::WxFilter(pick.filter)), wxFD_OPEN);
    CPreviewHook hook(dlg, pick.previewKind);
    dlg.SetCustomizeHook(hook);
    if (dlg.ShowModal() != wxID_OK)
        return CString();
    CString path = plat::FromOsPath(std::string(dlg.GetPath().utf8_str()));
    // A typed name without an extension gets the picker's own.
    int dot = path.ReverseFind('.');
    int sep = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    if (dot <= sep)
        path += pick.defExt;
    return path;
}
