#include "platform/ui/ModalTips.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/gdicmn.h>
#include <wx/tooltip.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace plat {

namespace {

class CModalTipGuard : public wxModalDialogHook {
public:
    int Enter(wxDialog* dialog) override
    {
        Prune();
        const bool first = m_open.empty();
        m_open.emplace_back(dialog);
        if (first)
            Pause();
        // A hook that answers the dialog in place of the user (registered after this one) keeps
        // it from showing, and no Exit comes: such a dialog no longer counts once it is gone.
        wxTheApp->CallAfter([this] { Prune(); });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        auto it = std::find_if(m_open.begin(), m_open.end(),
                               [dialog](const wxWeakRef<wxDialog>& d) { return d.get() == dialog; });
        if (it != m_open.end())
            m_open.erase(it);
        Prune();
    }

    bool Paused() const { return m_paused; }
    wxWindow* TipWindow() const { return m_tipWindow.get(); }

    // Drops the dialogs that are gone; resumes the tips when none is left.
    void Prune()
    {
        m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                    [](const wxWeakRef<wxDialog>& d) { return !d; }),
                     m_open.end());
        if (m_open.empty() && m_paused)
            Resume();
    }

private:
    void Pause()
    {
        m_paused = true;
        wxToolTip::Enable(false);
        // The tip shown now belongs to the window under the pointer (or one of its parents, whose
        // tip covers it): taking it away makes the desktop hide it.
        for (wxWindow* w = wxFindWindowAtPoint(wxGetMousePosition()); w; w = w->GetParent()) {
            if (wxToolTip* tip = w->GetToolTip()) {
                m_tipText = tip->GetTip();
                m_tipWindow = w;
                w->UnsetToolTip();
                break;
            }
            if (w->IsTopLevel())
                break;
        }
    }
    void Resume()
    {
        m_paused = false;
        wxToolTip::Enable(true);
        if (wxWindow* w = m_tipWindow.get(); w && !w->GetToolTip())
            w->SetToolTip(m_tipText);
        m_tipWindow = nullptr;
        m_tipText.clear();
    }

    std::vector<wxWeakRef<wxDialog>> m_open;
    bool m_paused = false;
    wxWeakRef<wxWindow> m_tipWindow;
    wxString m_tipText;
};

CModalTipGuard* g_guard = nullptr;

} // namespace

void InstallModalTipGuard()
{
    if (g_guard)
        return;
    g_guard = new CModalTipGuard;
    g_guard->Register();
}

bool ModalTipsPaused()
{
    if (!g_guard)
        return false;
    g_guard->Prune();
    return g_guard->Paused();
}

wxWindow* TipWindowPaused()
{
    return g_guard ? g_guard->TipWindow() : nullptr;
}

} // namespace plat
