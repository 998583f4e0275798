/*
 * Builds and runs a dialog that lists icons and shows, for the chosen one, which units use it and
 * a preview. The controls are only a view: UpdateData copies them to and from m_report, which does
 * the scanning, filtering and report writing. Handlers that change the list therefore read the
 * controls first, call m_report, and end in FillListBox, which writes the results back. A line
 * number in the list and the index into m_report.items have to stay the same. The preview is drawn
 * through the shared theIconLib, while a paint event is handled.
 */
#include "CRepIcons.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

// The position of an id in its array is the number kept in m_report, so reordering changes what a
// stored value means. IDC_SHARED has to stay last among the filters, because BuildControls binds
// the first five to one handler and the sixth to another, and the button labels follow the same
// order.
constexpr int kTypeIds[3] = {CRepIcons::IDC_TYPE0, CRepIcons::IDC_TYPE1, CRepIcons::IDC_TYPE2};
constexpr int kLineIds[2] = {CRepIcons::IDC_LINE0, CRepIcons::IDC_LINE1};
constexpr int kFilterIds[6] = {CRepIcons::IDC_ALL,   CRepIcons::IDC_MISSING,  CRepIcons::IDC_FAKE,
                               CRepIcons::IDC_EMPTY, CRepIcons::IDC_TOO_LONG, CRepIcons::IDC_SHARED};

// Reading leaves value alone when no button of the group is pressed, and ids without a radio
// button are skipped. Writing presses the one at index value: with 2, the filter group shows
// IDC_FAKE.
void RadioExchange(plat::CDataExchange* pDX, const int* ids, int n, int& value)
{
    for (int i = 0; i < n; ++i) {
        auto* radio = dynamic_cast<wxRadioButton*>(pDX->m_pDlgWnd->FindWindow(ids[i]));
        if (!radio)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (radio->GetValue())
                value = i;
        } else {
            radio->SetValue(i == value);
        }
    }
}

} // namespace

CRepIcons::CRepIcons(wxWindow* parent) : plat::CDialog(251, parent, "Report Icons")
{
}

// Looked up by id on each call and null until BuildControls has run. DoDataExchange checks for
// that; the other methods need the controls built first.
wxListBox* CRepIcons::List() const
{
    return dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
}

void CRepIcons::BuildControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, IDC_TOTAL, "Total Icons used"), 0, wxBOTTOM, 4);
    // Made without a sort style, because line n has to remain m_report.items[n].
    left->Add(new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(300, 360), 0, nullptr,
                            wxLB_SINGLE | wxLB_HSCROLL),
              1, wxEXPAND);
    top->Add(left, 1, wxEXPAND | wxALL, 6);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, IDC_HINT, "Select an icon to see how many units use it"), 0, wxBOTTOM,
               4);
    m_preview = new wxPanel(this, IDC_PREVIEW, wxDefaultPosition, wxSize(106, 66));
    auto* previewRow = new wxBoxSizer(wxHORIZONTAL);
    previewRow->Add(m_preview, 0, wxRIGHT, 6);
    auto* faces = new wxBoxSizer(wxVERTICAL);
    faces->Add(new wxStaticText(this, wxID_ANY, "Change view :"), 0, wxBOTTOM, 2);
    auto* faceButtons = new wxBoxSizer(wxHORIZONTAL);
    faceButtons->Add(new wxButton(this, IDC_FACE_PREV, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    faceButtons->Add(new wxButton(this, IDC_FACE_NEXT, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    faces->Add(faceButtons);
    previewRow->Add(faces);
    right->Add(previewRow, 0, wxBOTTOM, 4);
    right->Add(new wxStaticText(this, IDC_USED_BY, "Icon used by Units"), 0, wxBOTTOM, 2);
    right->Add(new wxStaticText(this, IDC_UNIT, "Unit"), 0, wxBOTTOM, 2);
    right->Add(new wxButton(this, IDC_VIEW_EQP, "View &EQP"), 0, wxBOTTOM, 6);

    auto* show = new wxStaticBoxSizer(wxVERTICAL, this, "Show");
    // wxRB_GROUP on the first button starts a new group that the following ones join; without it,
    // pressing a button here could release one of another group.
    show->Add(new wxRadioButton(show->GetStaticBox(), IDC_LINE0, "1 line per Icon", wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP));
    show->Add(new wxRadioButton(show->GetStaticBox(), IDC_LINE1, "1 line per Unit+Icon"));
    auto* country = new wxBoxSizer(wxHORIZONTAL);
    country->Add(new wxStaticText(show->GetStaticBox(), wxID_ANY, "Country"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    country->Add(new wxChoice(show->GetStaticBox(), IDC_COUNTRY), 1);
    show->Add(country, 0, wxEXPAND | wxTOP, 4);
    right->Add(show, 0, wxEXPAND | wxBOTTOM, 4);

    auto* filter = new wxStaticBoxSizer(wxVERTICAL, this, "Filter");
    const char* filterTexts[6] = {"All icons", "Missing", "Fake", "Empty", "Too long", "Shared"};
    auto* grid = new wxGridSizer(2, 2, 6);
    for (int i = 0; i < 6; ++i)
        grid->Add(new wxRadioButton(filter->GetStaticBox(), kFilterIds[i], filterTexts[i], wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0));
    filter->Add(grid);
    right->Add(filter, 0, wxEXPAND | wxBOTTOM, 4);

    auto* search = new wxStaticBoxSizer(wxVERTICAL, this, "Search");
    // wxTE_PROCESS_ENTER is what makes the field send wxEVT_TEXT_ENTER, which starts the search;
    // otherwise Enter would not reach that handler.
    search->Add(new wxTextCtrl(search->GetStaticBox(), IDC_SEARCH, "", wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER),
                0, wxEXPAND);
    right->Add(search, 0, wxEXPAND | wxBOTTOM, 4);

    auto* report = new wxStaticBoxSizer(wxVERTICAL, this, "Report");
    const char* typeTexts[3] = {"Stat  info  Type", "Repack Type (only icons)",
                                "Icon list type (plus item cone and name)"};
    for (int i = 0; i < 3; ++i)
        report->Add(new wxRadioButton(report->GetStaticBox(), kTypeIds[i], typeTexts[i], wxDefaultPosition,
                                      wxDefaultSize, i == 0 ? wxRB_GROUP : 0));
    report->Add(new wxCheckBox(report->GetStaticBox(), IDC_ONLY_MISSING, "Only missing icons"));
    right->Add(report, 0, wxEXPAND | wxBOTTOM, 4);
    right->Add(new wxStaticText(this, IDC_COUNTS, "All icons found in Datfile and no empty defined"), 0,
               wxBOTTOM, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDOK, "&REPORT"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Close"));
    right->Add(buttons, 0, wxALIGN_RIGHT);
    top->Add(right, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPreview(); });
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectIcon(); }, IDC_LIST);
    for (int id : kLineIds)
        Bind(
            wxEVT_RADIOBUTTON,
            [this](wxCommandEvent&) {
                // The read has to come first. Scan ends in FillListBox, whose UpdateData(FALSE)
                // would otherwise put the previous choice back on the screen.
                UpdateData(TRUE);
                Scan();
            },
            id);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            Scan();
        },
        IDC_COUNTRY);
    for (int i = 0; i < 5; ++i)
        Bind(
            wxEVT_RADIOBUTTON,
            [this](wxCommandEvent&) {
                UpdateData(TRUE);
                ShowIconList();
            },
            kFilterIds[i]);
    Bind(
        wxEVT_RADIOBUTTON,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            SetSharingLista();
        },
        IDC_SHARED);
    for (int id : kTypeIds)
        Bind(
            wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateData(TRUE); }, id);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateData(TRUE); }, IDC_ONLY_MISSING);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            theIconLib.PrevFrame();
            DrawPreview();
            List()->SetFocus();
        },
        IDC_FACE_PREV);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            theIconLib.NextFrame();
            DrawPreview();
            List()->SetFocus();
        },
        IDC_FACE_NEXT);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            const int sel = m_report.selection;
            if (sel < 0 || sel >= static_cast<int>(m_report.items.size()))
                return;
            // A code above the entry count has nothing to open, so the button does nothing for it.
            const int code = m_report.items[sel].Code();
            if (code <= theFileEQP.count)
                theFileEQP.ShowEqpDialog(code, (theSettings.OptionsHigh & kOptHiLockEquip) ? TRUE : FALSE);
        },
        IDC_VIEW_EQP);
    auto* searchEdit = FindWindow(IDC_SEARCH);
    // Closing the dialog can also take the focus away; the tests for deletion and visibility keep
    // a search, and its possible message, from starting then.
    searchEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        // At once, before the click that moved the focus is handled: a row that click picks is
        // the last word, never a search queued behind it; and the focus stays where it went.
        if (!IsBeingDeleted() && IsShown())
            Search(false);
    });
    searchEdit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Search(); });
}

void CRepIcons::DoDataExchange(plat::CDataExchange* pDX)
{
    RadioExchange(pDX, kTypeIds, 3, m_report.reportType);
    RadioExchange(pDX, kLineIds, 2, m_report.lineKind);
    RadioExchange(pDX, kFilterIds, 6, m_report.filter);
    plat::DDX_Check(pDX, IDC_ONLY_MISSING, m_report.onlyMissing);
    plat::DDX_Text(pDX, IDC_SEARCH, m_search);
    if (auto* country = dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY))) {
        // With no country chosen GetSelection gives -1, which is stored as 0, the first entry.
        if (pDX->m_bSaveAndValidate)
            m_report.countryFilter = std::max(0, country->GetSelection());
        else
            country->SetSelection(m_report.countryFilter);
    }
    // The selection travels only from the list to m_report here. Writing it is left to FillListBox
    // and Search, which act when the lines are in place.
    if (auto* list = List(); list && pDX->m_bSaveAndValidate) {
        const int sel = list->GetSelection();
        m_report.selection = sel == wxNOT_FOUND ? -1 : sel;
    }
}

BOOL CRepIcons::OnInitDialog()
{
    m_report.lineKind = 0;
    // The entries go in before Scan writes the controls, because selecting countryFilter needs
    // that entry to exist.
    if (auto* country = dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY)))
        for (const CString& item : CIconReport::CountryComboItems())
            country->Append(plat::ToWx(item));
    plat::CDialog::OnInitDialog();
    Scan();
    return TRUE;
}

void CRepIcons::Scan()
{
    // Lives until the end of the method, so the wait cursor also covers refilling the list.
    wxBusyCursor wait;
    m_report.Scan();
    FillListBox();
}

void CRepIcons::ShowIconList()
{
    m_report.ShowIconList();
    FillListBox();
}

void CRepIcons::SetSharingLista()
{
    m_report.SetSharingLista();
    FillListBox();
}

void CRepIcons::FillListBox()
{
    wxListBox* list = List();
    list->Clear();
    for (const SIconListItem& item : m_report.items)
        list->Append(plat::ToWx(item.text));
    // Clear dropped the list's selection, so it is set again before OnSelectIcon, whose
    // UpdateData(TRUE) would otherwise read -1 over m_report.selection. An index beyond the new
    // list is not applied, and then -1 is what gets stored.
    if (m_report.selection >= 0 && m_report.selection < static_cast<int>(list->GetCount()))
        list->SetSelection(m_report.selection);
    FindWindow(IDC_TOTAL)->SetLabel(plat::ToWx(m_report.text1033));
    FindWindow(IDC_HINT)->SetLabel(plat::ToWx(m_report.text1505));
    FindWindow(IDC_COUNTS)->SetLabel(plat::ToWx(m_report.text1610));
    UpdateData(FALSE);
    OnSelectIcon();
}

void CRepIcons::OnSelectIcon(bool focusList)
{
    UpdateData(TRUE);
    const int sel = m_report.selection;
    if (sel >= 0 && sel < static_cast<int>(m_report.items.size()) && m_report.HasItems()) {
        const SIconListItem& item = m_report.items[sel];
        FindWindow(IDC_USED_BY)->SetLabel(plat::ToWx(CIconReport::UsedByText(item)));
        FindWindow(IDC_UNIT)->SetLabel(plat::ToWx(CIconReport::EquipmentText(item)));
    } else {
        // Only the empty item: nothing is used by anything.
        FindWindow(IDC_USED_BY)->SetLabel("Icon used by Units");
        FindWindow(IDC_UNIT)->SetLabel("Unit");
    }
    DrawPreview();
    if (focusList)
        List()->SetFocus();
}

// Draws nothing itself: it stores the name and asks for a repaint. PaintPreview then has what it
// needs whenever the system wants the panel redrawn, without looking at the list.
// m_report.selection must be current when this is called.
void CRepIcons::DrawPreview()
{
    const int sel = m_report.selection;
    m_previewName = sel >= 0 && sel < static_cast<int>(m_report.items.size())
                        ? CIconReport::PreviewIconName(m_report.items[sel].text)
                        : CString();
    if (m_preview)
        m_preview->Refresh();
}

void CRepIcons::PaintPreview()
{
    // A paint handler has to create a wxPaintDC even if nothing is drawn; otherwise Windows keeps
    // sending paint events.
    wxPaintDC pdc(m_preview);
    plat::CWxDC dc(pdc);
    theIconLib.SetPreviewPos(0, 0);
    if (m_previewName.IsEmpty())
        theIconLib.DrawPreviewBox(&dc);
    else
        theIconLib.DrawIcon(&dc, m_previewName, 0, 0);
}

void CRepIcons::Search(bool focusList)
{
    UpdateData(TRUE);
    // An empty field is no search, so moving the focus away from it shows no notice.
    if (m_search.IsEmpty())
        return;
    const int found = m_report.FindPrefix(m_search);
    if (found < 0) {
        CString upper = m_search;
        MsgNotice("No found icons: %s", upper.MakeUpper().GetString());
        return;
    }
    // Both places need the index. OnSelectIcon reads the selection back from the list, so setting
    // m_report alone would be undone, and SetSelection sends no event that would update the
    // labels.
    m_report.selection = found;
    List()->SetSelection(found);
    OnSelectIcon(focusList);
}

void CRepIcons::OnOK()
{
    UpdateData(TRUE);
    // The dialog closes only when RunReport returns true; otherwise it stays open for another
    // choice.
    if (m_report.RunReport())
        EndDialog(IDOK);
}
