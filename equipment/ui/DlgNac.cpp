/*
 * Edits which countries may use an equipment item, and lets several countries or classes be picked
 * as a list filter. DlgNac works on m_nac: OnInitDialog labels the boxes from it, DoDataExchange
 * moves the ticks both ways, and OnOK reads them back before storing. EditEqpCountries then
 * compares the record's mask with the one from the start and marks the file modified when they
 * differ. The two filter dialogs share CEqpMultiFilter, which asks its subclass for the lines and
 * the count text; the opener fills m_selected before the dialog runs and reads it after OK.
 */
#include "equipment/ui/DlgNac.h"

#include "core/MsgBox.h"
#include "data/EFile.h"
#include "data/SEqp.h"
#include "equipment/ui/EqpUi.h"
#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {
// Width in DIPs kept free left of a country box. BuildControls adds it as the border and
// OnPaintFlags subtracts it again, so both must use this value or the flags land on the boxes.
constexpr int kFlagGap = 26;
}

DlgNac::DlgNac(EFile& efile, int item, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Countries for item: %s"), m_nac(efile, item)
{
    m_startMask = m_nac.mask;
}

// Compares the record in the file, not the ticks in m_nac, so the answer depends on what was
// really stored, whichever button closed the dialog.
BOOL DlgNac::MaskChanged() const
{
    return m_nac.efile.GetEqpAt(m_nac.item)->CountryMask != m_startMask;
}

void DlgNac::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, IDC_OWN, "", wxDefaultPosition, wxSize(FromDIP(200), -1)), 0, wxALL, 6);
    auto* grid = new wxFlexGridSizer(4, 2, 12);
    for (int c = 0; c < kNacCountries; ++c) {
        // Room on the left of each box for its country's flag.
        grid->Add(new wxCheckBox(this, NacCheckId(c), "", wxDefaultPosition, wxSize(FromDIP(170), -1)), 0,
                  wxLEFT, FromDIP(kFlagGap));
    }
    top->Add(grid, 0, wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_CLEAR, "Clear as Multicountry"));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    Bind(wxEVT_PAINT, &DlgNac::OnPaintFlags, this);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // UpdateData(FALSE) overwrites ticks the user has made since the last exchange with
            // the cleared state held in m_nac.
            m_nac.Clear();
            UpdateData(FALSE);
            FindWindow(IDC_CLEAR)->Enable(false);
        },
        IDC_CLEAR);
}

BOOL DlgNac::OnInitDialog()
{
    // An item the dialog can't work on leaves the boxes unlabelled and skips the first exchange.
    if (!m_nac.Usable())
        return TRUE;
    for (int c = 0; c < kNacCountries; ++c) {
        wxWindow* box = FindWindow(NacCheckId(c));
        box->SetLabel(plat::ToWx(m_nac.Label(c)));
        // Country 0 and the item's own country can't be changed by hand, so their boxes are
        // greyed.
        if (c == 0 || c == m_nac.own)
            box->Enable(false);
    }
    SetTitle(plat::ToWx(m_nac.Caption()));
    SetCtrlText(this, IDC_OWN, m_nac.efile.texts.GetCountryName(m_nac.own));
    FindWindow(IDC_CLEAR)->Enable(m_nac.CanClear() != FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void DlgNac::DoDataExchange(plat::CDataExchange* pDX)
{
    for (int c = 0; c < kNacCountries; ++c) {
        // The local int carries the tick in either direction: on loading it comes back unchanged,
        // on saving it holds the state of the box.
        int v = m_nac.checks[c];
        plat::DDX_Check(pDX, NacCheckId(c), v);
        m_nac.checks[c] = v;
    }
}

void DlgNac::OnPaintFlags(wxPaintEvent&)
{
    // A wxPaintDC has to be created in a paint handler even if nothing is drawn; without it the
    // area stays invalid on Windows and paint events keep coming.
    wxPaintDC pdc(this);
    plat::CWxDC dc(pdc);
    // Country 0 has no flag, so flags are numbered one lower than countries: country 5 draws flag
    // 4. At 100% scaling a box at x = 100 gets its flag at x = 74.
    for (int c = 1; c < kNacCountries; ++c) {
        wxWindow* box = FindWindow(NacCheckId(c));
        if (!box)
            continue;
        const wxPoint at = box->GetPosition();
        theIconLib.DrawFlag(&dc, c - 1, at.x - FromDIP(kFlagGap), at.y, FALSE);
    }
}

void DlgNac::OnOK()
{
    // The ticks must reach m_nac before Store, or it would write the state from before the user's
    // last clicks.
    UpdateData(TRUE);
    m_nac.Store();
    EndDialog(IDOK);
}

BOOL EditEqpCountries(int item)
{
    EFile* f = CurrentEFile();
    if (!f || item < 0 || item >= f->count)
        return FALSE;
    if (f->GetEqpAt(item)->Country >= kNacCountries) {
        MsgNotice("Only first 31 countries can use Multi-Country settings");
        return FALSE;
    }
    DlgNac dlg(*f, item);
    dlg.DoModal();
    // Cancel, or an OK that leaves the mask as it was, doesn't mark the file modified.
    if (!dlg.MaskChanged())
        return FALSE;
    f->SetModified(1);
    return TRUE;
}

CEqpMultiFilter::CEqpMultiFilter(UINT id, const char* caption, const char* addText, wxWindow* parent)
    : plat::CDialog(id, parent, caption), m_addText(addText)
{
}

wxListBox* CEqpMultiFilter::List() const
{
    return dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
}

void CEqpMultiFilter::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(FromDIP(260), FromDIP(320)), 0, nullptr,
                           wxLB_EXTENDED),
             1, wxEXPAND | wxALL, 6);
    top->Add(new wxStaticText(this, IDC_COUNT, "", wxDefaultPosition, wxSize(FromDIP(200), -1)), 0,
             wxLEFT | wxRIGHT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(this, IDC_ADD, m_addText);
    add->Enable(false);
    add->Hide();
    buttons->Add(add);
    buttons->Add(new wxButton(this, IDC_CLEAR, "Clear Selected"), 0, wxRIGHT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateCount(); }, IDC_LIST);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Deselecting from code raises no list event, so the count has to be refreshed here.
            List()->DeselectAll();
            UpdateCount();
        },
        IDC_CLEAR);
}

// Lines go in before the selection because m_selected holds row numbers. Rows outside the list are
// dropped: with 40 lines, row 40 is skipped and row 39 is selected.
BOOL CEqpMultiFilter::OnInitDialog()
{
    wxListBox* list = List();
    for (const CString& l : Lines())
        list->Append(plat::ToWx(l));
    for (int i : m_selected)
        if (i >= 0 && i < static_cast<int>(list->GetCount()))
            list->SetSelection(i);
    UpdateCount();
    return TRUE;
}

void CEqpMultiFilter::UpdateCount()
{
    wxArrayInt sel;
    const int n = List()->GetSelections(sel);
    SetCtrlText(this, IDC_COUNT, CountText(n));
}

// Replaces m_selected with the chosen rows in ascending order. Cancel doesn't come through here,
// so the opener's own selection survives it.
void CEqpMultiFilter::OnOK()
{
    wxArrayInt sel;
    List()->GetSelections(sel);
    m_selected.assign(sel.begin(), sel.end());
    std::sort(m_selected.begin(), m_selected.end());
    EndDialog(IDOK);
}

CEqpNacFilter::CEqpNacFilter(wxWindow* parent)
    : CEqpMultiFilter(580, "Multi-country filter", "Add Game countries", parent)
{
}

// Without a current file the list is empty, but the dialog still opens.
std::vector<CString> CEqpNacFilter::Lines() const
{
    EFile* f = CurrentEFile();
    return f ? NacFilterLines(*f) : std::vector<CString>();
}

CString CEqpNacFilter::CountText(int n) const
{
    return NacFilterCountText(n);
}

CEqpClassFilter::CEqpClassFilter(wxWindow* parent)
    : CEqpMultiFilter(634, "Multi-class filter", "Add Class", parent)
{
}

std::vector<CString> CEqpClassFilter::Lines() const
{
    EFile* f = CurrentEFile();
    return f ? ClassFilterLines(*f) : std::vector<CString>();
}

CString CEqpClassFilter::CountText(int n) const
{
    return ClassFilterCountText(n);
}
