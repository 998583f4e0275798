#include "DlgIcoSharing.h"

#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>

DlgIcoSharing* theIcoSharing = nullptr;

namespace {
IconSharingSlotFn g_slot = nullptr;
} // namespace

IconSharingSlotFn InstallIconSharingSlot(IconSharingSlotFn fn)
{
    return std::exchange(g_slot, fn);
}

DlgIcoSharing::DlgIcoSharing() : plat::CDialog(631, nullptr, "Lis of items sharin $$$$$")
{
}

DlgIcoSharing::~DlgIcoSharing()
{
    if (theIcoSharing == this)
        theIcoSharing = nullptr;
    if (g_slot)
        g_slot(nullptr);
}

wxListBox* DlgIcoSharing::List() const
{
    return dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
}

void DlgIcoSharing::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(420, 220), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL),
             1, wxEXPAND | wxALL, 4);
    // The template's Close button is hidden: Esc and the close box end the window (both close
    // it through its close event).
    auto* close = new wxButton(this, IDCANCEL, "Close");
    close->Hide();
    SetSizerAndFit(top);
}

int DlgIcoSharing::CreateBeside()
{
    auto* main = dynamic_cast<wxTopLevelWindow*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (!CreateModeless(nullptr))
        return 0;
    if (main && main != this) {
        const wxPoint at = main->GetPosition();
        Move(main->IsMaximized() ? at + wxPoint(457, 77) : at + wxPoint(460, 81));
    }
    Raise();
    if (g_slot)
        g_slot(this);
    return 1;
}

void DlgIcoSharing::ShowItemsForIcon(CString icon)
{
    if (!m_list.ShowItemsForIcon(icon))
        return;
    SetTitle(plat::ToWx(m_list.Caption()));
    wxListBox* list = List();
    list->Clear();
    // The list scrolls sideways by itself to its widest line (wxLB_HSCROLL).
    for (const CString& line : m_list.lines)
        list->Append(plat::ToWx(line));
}

void DlgIcoSharing::OnCancel()
{
    if (theIcoSharing == this)
        theIcoSharing = nullptr;
    Destroy();
}

void ShowIconSharing(const CString& icon)
{
    if (!theIcoSharing) {
        theIcoSharing = new DlgIcoSharing();
        if (!theIcoSharing->CreateBeside()) {
            theIcoSharing->Destroy();
            theIcoSharing = nullptr;
            return;
        }
    }
    theIcoSharing->ShowItemsForIcon(icon);
}

void CloseIconSharing()
{
    if (DlgIcoSharing* dlg = std::exchange(theIcoSharing, nullptr))
        dlg->Destroy();
}
