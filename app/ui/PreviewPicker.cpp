#include "PreviewPicker.h"

#include "platform/base/FileSys.h"
#include "platform/ui/WxText.h"
#include "platform/ui/WxUiHost.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/filename.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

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

// These pickers choose a file for a command that follows (a load, a campaign's scenario), so
// the accept button says "Select" rather than the chooser's own "Open".
void LabelAcceptButton(wxFileDialog& dlg)
{
#ifdef __WXGTK__
    auto* widget = static_cast<GtkWidget*>(dlg.GetHandle());
    if (!widget || !GTK_IS_DIALOG(widget))
        return;
    if (GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT))
        if (GTK_IS_BUTTON(button)) {
            // The chooser's button may carry a stock item ("gtk-open"): a plain label replaces it.
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            gtk_button_set_use_stock(GTK_BUTTON(button), FALSE);
            G_GNUC_END_IGNORE_DEPRECATIONS
            gtk_button_set_use_underline(GTK_BUTTON(button), TRUE);
            gtk_button_set_label(GTK_BUTTON(button), "_Select");
        }
#else
    (void)dlg;
#endif
}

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
    // The working folder stays where it is: a picked folder must not become the place where
    // names without a folder land.
    wxFileDialog dlg(owner, plat::ToWx(pick.title), fn.GetPath(), fn.GetFullName(),
                     plat::ToWx(plat::WxUiHost::WxFilter(pick.filter)), wxFD_OPEN);
    CPreviewHook hook(dlg, pick.previewKind);
    dlg.SetCustomizeHook(hook);
    LabelAcceptButton(dlg);
    if (dlg.ShowModal() != wxID_OK)
        return CString();
    // A typed name without an extension gets the picker's own; a picked file stays as it is.
    return plat::OpenPickName(plat::FromOsPath(std::string(dlg.GetPath().utf8_str())), pick.defExt);
}
