#include "equipment/ui/CEqpTabIcon.h"

#include "app/ui/CLabel.h"
#include "data/FileEQP.h"
#include "equipment/ui/EqpUi.h"
#include "icons/CDat2.h"
#include "icons/ui/DlgIcoSharing.h"
#include "platform/base/Geom.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CEqpTabIcon::CEqpTabIcon(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto centred = [this](int id, const char* text) {
        return new wxStaticText(this, id, text, wxDefaultPosition, wxSize(FromDIP(260), -1),
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    };
    top->Add(centred(IDC_NAME, "Unit"), 0, wxEXPAND | wxALL, 4);
    top->Add(centred(IDC_COUNTRY, "Country"), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    m_frame =
        new wxPanel(this, IDC_FRAME, wxDefaultPosition, wxSize(FromDIP(260), FromDIP(160)), wxBORDER_SUNKEN);
    top->Add(m_frame, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);
    auto* faces = new wxBoxSizer(wxHORIZONTAL);
    faces->Add(new wxButton(this, IDC_PREV, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxRIGHT,
               6);
    faces->Add(centred(IDC_FACING, "View ##"), 1, wxALIGN_CENTER_VERTICAL);
    faces->Add(new wxButton(this, IDC_NEXT, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxLEFT,
               6);
    top->Add(faces, 0, wxEXPAND | wxALL, 4);
    top->Add(centred(IDC_ICON, "Icon"), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    top->Add(centred(IDC_SIZE, "Size + used"), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    m_link = new CLabel(this, IDC_SHARING, "Show items using this icon");
    top->Add(m_link, 0, wxALL, 6);
    SetSizer(top);
    m_frame->Bind(wxEVT_PAINT, &CEqpTabIcon::OnPaintFrame, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrevFacing(); }, IDC_PREV);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextFacing(); }, IDC_NEXT);
    BindClick(m_link, [this] { OnShowItemsUsingIcon(); });
    OnInitDialog();
}

void CEqpTabIcon::OnInitDialog()
{
    m_init = TRUE;
    m_link->SetLinkLook(FALSE, FALSE);
    if (!theIconLib.IsLoaded()) {
        theIconLib.Load(CString(), FALSE);
        theIconLib.m_facing = 4;
    }
}

void CEqpTabIcon::OnSetActive()
{
    if (!m_view)
        return;
    m_view->SyncCurrentItem();
    m_item = m_view->CurrentCode();
    FillPage(m_item);
    Refresh();
}

void CEqpTabIcon::OnKillActive()
{
    CloseIconSharing();
}

void CEqpTabIcon::FillPage(int)
{
    if (!theFileEQP.HasEntries() || theFileEQP.count == 0 || m_mode == 1 || !m_view)
        return;
    m_item = m_view->CurrentCode();
    if (m_item < 0)
        return;
    // The picture is drawn first: the library's size is that of the icon it last drew.
    m_frame->Refresh();
    m_frame->Update();
    const int uses = m_view->IconUses();
    SetCtrlText(this, IDC_SIZE, IconPageSizeText(theIconLib.GetWidth(), theIconLib.GetHeight(), uses));
    SetCtrlText(this, IDC_ICON, m_view->IconName());
    SetCtrlText(this, IDC_NAME, m_view->ItemName());
    SetCtrlText(this, IDC_COUNTRY, IconPageCountryText(m_view->CountryNumber()));
    SetCtrlText(this, IDC_FACING, IconPageFacingText(theIconLib.m_facing));
    if (theIcoSharing)
        theIcoSharing->ShowItemsForIcon(m_view->IconName());
}

void CEqpTabIcon::OnPaintFrame(wxPaintEvent&)
{
    wxPaintDC pdc(m_frame);
    plat::CWxDC dc(pdc);
    const wxSize s = m_frame->GetClientSize();
    // Two pixels inside the frame on each side.
    CRect r(2, 2, s.x - 2, s.y - 2);
    theIconLib.DrawIconFitted(&dc, m_view && m_item >= 0 ? m_view->IconName() : CString(), r);
}

void CEqpTabIcon::OnPrevFacing()
{
    theIconLib.PrevFrame();
    FillPage(m_item);
}

void CEqpTabIcon::OnNextFacing()
{
    theIconLib.NextFrame();
    FillPage(m_item);
}

void CEqpTabIcon::OnShowItemsUsingIcon()
{
    if (!m_view)
        return;
    ShowIconSharing(m_view->IconName());
}
