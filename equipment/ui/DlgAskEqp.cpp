/*
 * Runs a modal window in which the user narrows a list of equipment and picks one item, whose code
 * goes back to the caller. The state lives in m_list: the request with its filters, the sort
 * index, the filled lines and the selection. A changed filter goes through UpdateData into m_list,
 * then Refill computes the lines again, rewrites the list box and ends in ShowSelected, which
 * fills the detail texts and the icon. BuildControls must have run before any of this, because the
 * other methods find controls by id or use pointers it stored. RunEqpPicker wraps the whole
 * sequence.
 */
#include "app/EditorLinks.h"
#include "equipment/ui/DlgAskEqp.h"

#include "core/AppServices.h"
#include "data/EFile.h"
#include "data/EqpGameLink.h"
#include "data/SEqp.h"
#include "equipment/EqpShown.h"
#include "icons/CDat2.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

DlgAskEqp::DlgAskEqp(const SEqpPickRequest& request, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Select Equipment"), m_list(request)
{
    // The answer starts as the incoming code, so it holds a usable value before OnOK or OnCancel
    // sets it.
    m_result = request.code;
}

wxListBox* DlgAskEqp::List() const
{
    // The cast gives null while no list box with this id exists. Refill and the list handlers use
    // the result unchecked, so they may run only after BuildControls.
    return dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
}

void DlgAskEqp::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Two rows of four cells: the captions first, then the controls, so the order of the Add calls
    // decides which caption stands over which control.
    auto* filters = new wxFlexGridSizer(2, 4, 4, 8);
    filters->Add(new wxStaticText(this, wxID_ANY, "Country"));
    filters->Add(new wxStaticText(this, wxID_ANY, "Class"));
    filters->Add(new wxStaticText(this, wxID_ANY, "Sort"));
    // An empty fourth caption cell. Without it the country choice would slide up into the caption
    // row and each control would stand under the wrong caption.
    filters->AddSpacer(0);
    filters->Add(new wxChoice(this, IDC_COUNTRY));
    filters->Add(new wxChoice(this, IDC_CLASS));
    filters->Add(new wxChoice(this, IDC_SORT));
    filters->Add(new wxButton(this, IDC_NO_FILTER, "No filter"));
    top->Add(filters, 0, wxALL, 6);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    checks->Add(new wxCheckBox(this, IDC_ALL_TRANSPORTS, "All transports"), 0, wxRIGHT, 10);
    checks->Add(new wxCheckBox(this, IDC_ALL_COUNTRIES, "All Countries"), 0, wxRIGHT, 10);
    checks->Add(new wxCheckBox(this, IDC_MATCHING_WEIGHT, "Matchng Weight"), 0, wxRIGHT, 10);
    checks->Add(new wxCheckBox(this, IDC_PURCHASABLE, "Only if purchasable"), 0, wxRIGHT, 10);
    top->Add(checks, 0, wxLEFT | wxRIGHT, 6);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // The style has no wxLB_SORT on purpose of indexing: row i of the control must stay line i of
    // m_list.lines, since selections are passed between the two as plain row numbers.
    auto* list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(FromDIP(420), FromDIP(360)), 0,
                               nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    middle->Add(list, 1, wxEXPAND | wxALL, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    // Build creates the statistic labels, so it has to come before the BindClick on Label(3)
    // further down.
    right->Add(m_stats.Build(this, false));
    auto* masks = new wxBoxSizer(wxHORIZONTAL);
    masks->Add(new wxStaticText(this, wxID_ANY, "Front"), 0, wxRIGHT, 4);
    masks->Add(new wxStaticText(this, IDC_FRONT, "0", wxDefaultPosition, wxSize(FromDIP(90), -1)), 0, wxRIGHT,
               8);
    masks->Add(new wxStaticText(this, wxID_ANY, "Faction"), 0, wxRIGHT, 4);
    masks->Add(new wxStaticText(this, IDC_FACTION, "0", wxDefaultPosition, wxSize(FromDIP(90), -1)));
    right->Add(masks, 0, wxTOP, 6);
    auto* names = new wxBoxSizer(wxHORIZONTAL);
    // These texts start empty and are filled on each selection. The fixed width reserves their
    // room now, as the window is fitted once at the end of the layout.
    for (int id : {IDC_LAYER, IDC_TARGET, IDC_MOVEMENT})
        names->Add(new wxStaticText(this, id, "", wxDefaultPosition, wxSize(FromDIP(90), -1)), 0, wxRIGHT, 6);
    right->Add(names, 0, wxTOP, 4);
    right->Add(new wxStaticText(this, IDC_VALIDITY, "", wxDefaultPosition, wxSize(FromDIP(200), -1)), 0,
               wxTOP, 4);
    auto* icon = new wxBoxSizer(wxHORIZONTAL);
    // The dialog is the parent window and deletes the box; m_icon is only a borrowed pointer for
    // ShowSelected.
    m_icon = new CEqpIconBox(this, IDC_PREVIEW);
    icon->Add(m_icon, 0, wxRIGHT, 8);
    icon->Add(new wxStaticText(this, IDC_ICON, "", wxDefaultPosition, wxSize(FromDIP(90), -1)), 0,
              wxALIGN_CENTER_VERTICAL);
    right->Add(icon, 0, wxTOP, 4);
    right->Add(new wxTextCtrl(this, IDC_SPECIALS, "", wxDefaultPosition, wxSize(FromDIP(300), FromDIP(60)),
                              wxTE_MULTILINE | wxTE_READONLY),
               0, wxEXPAND | wxTOP, 4);
    right->Add(new wxStaticText(this, wxID_ANY, "Transports / weights"), 0, wxTOP, 4);
    right->Add(new wxTextCtrl(this, IDC_TRANSPORTS, "", wxDefaultPosition, wxSize(FromDIP(300), FromDIP(90)),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP),
               0, wxEXPAND);
    middle->Add(right, 0, wxALL, 6);
    top->Add(middle, 1, wxEXPAND);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, IDC_COUNT, "0 items"), 1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(bottom, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // "Mov" is a link to the movement costs of the selected item's method.
    BindClick(m_stats.Label(3), [this] {
        // The selection is read at the time of the click, not when the handler is bound. Without a
        // file, with a code outside 1 to count - 1, or with no showMovementCost handler set, the
        // click does nothing.
        const int code = m_list.SelectedCode();
        if (m_list.efile && code > 0 && code < m_list.efile->count)
            if (EditorLinks().showMovementCost)
                EditorLinks().showMovementCost(m_list.efile->GetEqpAt(code)->MovMethod);
    });

    // Command events travel up from the control to its parent, so the handlers can be bound on the
    // dialog and told apart by id.
    for (int id : {IDC_COUNTRY, IDC_CLASS})
        Bind(
            wxEVT_CHOICE, [this](wxCommandEvent&) { FilterChanged(); }, id);
    for (int id : {IDC_ALL_TRANSPORTS, IDC_ALL_COUNTRIES, IDC_MATCHING_WEIGHT, IDC_PURCHASABLE})
        Bind(
            wxEVT_CHECKBOX, [this](wxCommandEvent&) { FilterChanged(); }, id);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            // Sorting reads the controls and refills like a filter change, but leaves out
            // FilterTouched because no filter has changed.
            UpdateData(TRUE);
            Refill();
        },
        IDC_SORT);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Only the country and class go back to 0; the four check boxes keep their state. Here
            // the data flows the other way, from m_list to the controls, hence UpdateData(FALSE).
            m_list.req.countryIndex = 0;
            m_list.req.classIndex = 0;
            UpdateData(FALSE);
            Refill();
        },
        IDC_NO_FILTER);
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // The model must learn the new row first, because ShowSelected asks m_list for the code
        // and not the list box.
        m_list.Select(List()->GetSelection());
        ShowSelected();
    });
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnDoubleClick(); });
}

// Start comes before the title and the file are read from m_list. The choices must have their
// entries before UpdateData(FALSE): DoDataExchange accepts an index only if it is below the entry
// count, so an index of 3 put into a still empty choice would leave nothing selected. Without a
// file the country and class choices stay empty.
BOOL DlgAskEqp::OnInitDialog()
{
    m_stats.LoadHeaders(this);
    m_list.Start();
    SetTitle(plat::ToWx(m_list.title));
    if (m_list.efile) {
        ChoiceList country(dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY)));
        m_list.efile->FillCountryCombo(&country, "No Filter");
        ChoiceList cls(dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS)));
        m_list.efile->FillClassCombo(&cls, "No Filter", 1);
    }
    auto* sort = dynamic_cast<wxChoice*>(FindWindow(IDC_SORT));
    for (const char* s : kEqpPickerSorts)
        sort->Append(s);
    // Set before Refill, which draws the first preview icon through ShowSelected.
    theIconLib.m_facing = 4;
    UpdateData(FALSE);
    Refill();
    if (wxWindow* w = FindWindow(IDC_LIST))
        w->SetFocus();
    PlaceUnderAnchor();
    return TRUE;
}

void DlgAskEqp::PlaceUnderAnchor()
{
    // Opened from a button: centred first, then moved down (or up) so that its top edge lies on
    // the button's bottom edge, at the same horizontal place. The screen's edges still win.
    wxWindow* anchor = m_list.req.anchor;
    if (!anchor)
        return;
    CentreOnParent();
    // GetBottom is the last pixel row inside the rectangle, so one is added. A button at y 100
    // with height 25 has its bottom at 124, and the window starts at 125. Only x is kept from the
    // centring.
    Move(GetPosition().x, anchor->GetScreenRect().GetBottom() + 1);
}

void DlgAskEqp::DoDataExchange(plat::CDataExchange* pDX)
{
    // Handles one choice in both directions. Saving stores the selected row, which is -1 when
    // nothing is selected; loading selects the row, or none if the value is outside the list.
    auto choice = [this, pDX](int id, int& value) {
        auto* c = dynamic_cast<wxChoice*>(FindWindow(id));
        if (!c)
            return;
        if (pDX->m_bSaveAndValidate)
            value = c->GetSelection();
        else
            c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : wxNOT_FOUND);
    };
    choice(IDC_COUNTRY, m_list.req.countryIndex);
    choice(IDC_CLASS, m_list.req.classIndex);
    choice(IDC_SORT, m_list.sortIndex);
    int v = m_list.req.allTransports;
    plat::DDX_Check(pDX, IDC_ALL_TRANSPORTS, v);
    m_list.req.allTransports = v;
    v = m_list.req.allCountries;
    plat::DDX_Check(pDX, IDC_ALL_COUNTRIES, v);
    m_list.req.allCountries = v;
    v = m_list.req.matchingWeight;
    plat::DDX_Check(pDX, IDC_MATCHING_WEIGHT, v);
    m_list.req.matchingWeight = v;
    v = m_list.req.onlyPurchasable;
    plat::DDX_Check(pDX, IDC_PURCHASABLE, v);
    m_list.req.onlyPurchasable = v;
    // A choice without a selection, such as one left empty because there is no file, has just
    // stored -1. Both filters are brought back to 0, the value that the "No filter" button also
    // sets.
    if (m_list.req.countryIndex < 0)
        m_list.req.countryIndex = 0;
    if (m_list.req.classIndex < 0)
        m_list.req.classIndex = 0;
}

void DlgAskEqp::FilterChanged()
{
    // The controls are read first, since Refill works only from the values in m_list.
    UpdateData(TRUE);
    CEqpPickerList::FilterTouched();
    Refill();
}

// Fill decides both the lines and the selection, so the control is emptied and rebuilt from them
// each time. Freeze and Thaw keep the list from repainting in between.
void DlgAskEqp::Refill()
{
    m_list.Fill();
    wxListBox* list = List();
    list->Freeze();
    list->Clear();
    wxArrayString items;
    items.reserve(m_list.lines.size());
    for (const SEqpListLine& l : m_list.lines)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    list->Thaw();
    // A negative selection means that no row is chosen, and the freshly cleared list is then left
    // that way.
    if (m_list.selection >= 0) {
        list->SetSelection(m_list.selection);
        list->EnsureVisible(m_list.selection);
    }
    SetCtrlText(this, IDC_COUNT, CString(std::to_string(m_list.lines.size()) + " items"));
    // SetSelection called from code sends no wxEVT_LISTBOX, so the details have to be updated here
    // explicitly.
    ShowSelected();
}

void DlgAskEqp::ShowSelected()
{
    const int code = m_list.SelectedCode();
    EFile* f = m_list.efile;
    // Code 0 counts as no item, just like a code past the end: with a count of 500, codes 1 to 499
    // are shown. Everything else puts the placeholders back, so no text of an earlier item stays
    // visible.
    if (!f || code < 1 || code >= f->count) {
        m_stats.Clear(this);
        SetCtrlText(this, IDC_FRONT, "0");
        SetCtrlText(this, IDC_FACTION, "0");
        SetCtrlText(this, IDC_SPECIALS, " No special attributes");
        for (int id : {IDC_TRANSPORTS, IDC_LAYER, IDC_TARGET, IDC_MOVEMENT, IDC_VALIDITY, IDC_ICON})
            SetCtrlText(this, id, "");
        m_icon->SetEmpty();
        return;
    }
    const SEqp& e = *f->GetEqpAt(code);
    // The values are kept in a local because Show receives only a pointer to their data.
    const auto stats = EqpStatValues(e);
    m_stats.Show(this, stats.data());
    SetCtrlText(this, IDC_FRONT, CString(std::to_string(e.Fronts)));
    SetCtrlText(this, IDC_FACTION, CString(std::to_string(e.Factions)));
    SetCtrlText(this, IDC_SPECIALS, EqpSpecialsOr(e, " No special attributes"));
    SetCtrlText(this, IDC_LAYER, EqpLayerName(e.Air));
    SetCtrlText(this, IDC_TARGET, EqpTargetName(e.Target));
    SetCtrlText(this, IDC_MOVEMENT, EqpMoveMethodName(e.MovMethod));
    SetCtrlText(this, IDC_VALIDITY, EqpValidityText(e, *f));
    SetCtrlText(this, IDC_TRANSPORTS, EqpTransportText(e, m_list.reference, TRUE, FALSE));
    IEqpGameLink* game = GetEqpGameLink();
    // Without a loaded game the icon set is 0. A set reported by the game is also checked against
    // kEqpIconSets below, and -1 or kEqpIconSets itself falls back to 0.
    const int set = game && game->IsGameLoaded() ? game->IconSet() : 0;
    const CString icon = e.GetIcon(set >= 0 && set < kEqpIconSets ? set : 0);
    SetCtrlText(this, IDC_ICON, icon);
    m_icon->SetIcon(icon, e.Country, 0);
}

void DlgAskEqp::OnDoubleClick()
{
    const int code = m_list.SelectedCode();
    if (!m_list.efile || code < 1)
        return;
    // The picker's file decides: the current file may be edited, another one only shown.
    if (m_list.efile->ShowEqpDialog(code, m_list.efile->mode ? FALSE : TRUE) == 1) {
        if (IDocHost* doc = GetDocHost())
            doc->UpdateTitle();
        // The edited item may now read, sort or filter differently, so the lines are computed
        // again. This happens only when the item dialog returned 1.
        Refill();
    }
}

void DlgAskEqp::OnOK()
{
    // Picks up the latest control values before OkAnswer decides the code.
    UpdateData(TRUE);
    m_result = m_list.OkAnswer();
    StorePickerSort(m_list.sortIndex);
    EndDialog(IDOK);
}

void DlgAskEqp::OnCancel()
{
    m_result = m_list.req.code;
    // The sort order is stored on Cancel too. No UpdateData is needed for it, because the sort
    // handler has already read each change.
    StorePickerSort(m_list.sortIndex);
    EndDialog(IDCANCEL);
}

int RunEqpPicker(const SEqpPickRequest& request)
{
    // The top-level window around the anchor becomes the parent, which PlaceUnderAnchor needs for
    // its centring; without an anchor there is no parent.
    DlgAskEqp dlg(request, request.anchor ? wxGetTopLevelParent(request.anchor) : nullptr);
    if (dlg.DoModal() != IDOK)
        return request.code;
    return dlg.m_result;
}
