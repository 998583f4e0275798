/*
 * Lists the equipment items matched by the caller and shows the data of the selected one without
 * editing it. A changed filter goes through FilterChanged, which reads the controls into m_list,
 * rewrites the date and calls Refill; that rebuilds the rows and ends in ShowSelected. m_selection
 * is an index into m_list.lines, so it has to be set anew whenever the lines are rebuilt. The
 * codes in those lines are looked up in the current e-file.
 */
#include "equipment/ui/CDlgEqpMatch.h"

#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpPicker.h"
#include "data/SEqp.h"
#include "equipment/EqpShown.h"
#include "platform/base/NumberText.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cstdlib>

// A reference item lends its front and faction masks as starting filters, so they already apply to
// the first fill. Without one the masks keep the values m_list gave them.
CDlgEqpMatch::CDlgEqpMatch(const std::vector<uint16_t>& codes, int count, const SEqp* reference, int kind,
                           wxWindow* parent)
    : plat::CDialog(IDD, parent, "View Data"), m_list(codes, count, reference, kind)
{
    if (reference) {
        m_list.fronts = reference->Fronts;
        m_list.factions = reference->Factions;
    }
}

// Looked up on each call, so it gives null until BuildControls has created the list.
wxListBox* CDlgEqpMatch::List() const
{
    return dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
}

void CDlgEqpMatch::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Seven captions fill the first row and seven controls the second. The empty captions stand
    // above the two check boxes and the "F/F.." button, which carry their own text; dropping one
    // would shift the controls out of their columns.
    auto* filters = new wxFlexGridSizer(2, 7, 2, 8);
    for (const char* t : {"Country", "Class", "", "Only Available At", "Front / Faction", "", ""})
        filters->Add(new wxStaticText(this, wxID_ANY, t));
    filters->Add(new wxChoice(this, IDC_COUNTRY));
    filters->Add(new wxChoice(this, IDC_CLASS));
    filters->Add(new wxCheckBox(this, IDC_EXCLUDE, "Exclude transports"), 0, wxALIGN_CENTER_VERTICAL);
    // Without wxTE_PROCESS_ENTER the box would send no wxEVT_TEXT_ENTER, and Enter could not apply
    // the filter.
    filters->Add(
        new wxTextCtrl(this, IDC_DATE, "", wxDefaultPosition, wxSize(FromDIP(80), -1), wxTE_PROCESS_ENTER));
    auto* masks = new wxBoxSizer(wxHORIZONTAL);
    masks->Add(
        new wxTextCtrl(this, IDC_FRONTS, "0", wxDefaultPosition, wxSize(FromDIP(90), -1), wxTE_PROCESS_ENTER),
        0, wxRIGHT, 4);
    masks->Add(new wxTextCtrl(this, IDC_FACTIONS, "0", wxDefaultPosition, wxSize(FromDIP(90), -1),
                              wxTE_PROCESS_ENTER));
    filters->Add(masks);
    filters->Add(new wxButton(this, IDC_FF, "F/F.."));
    filters->Add(new wxCheckBox(this, IDC_IGNORE, "Ignore"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(filters, 0, wxALL, 6);

    auto* mid = new wxBoxSizer(wxHORIZONTAL);
    auto* list = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(FromDIP(440), FromDIP(340)), 0,
                               nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    mid->Add(list, 1, wxEXPAND | wxALL, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_stats.Build(this, false));
    auto* masksShown = new wxBoxSizer(wxHORIZONTAL);
    masksShown->Add(new wxStaticText(this, wxID_ANY, "Front"), 0, wxRIGHT, 4);
    masksShown->Add(new wxStaticText(this, IDC_FRONT, "0", wxDefaultPosition, wxSize(FromDIP(90), -1)), 0,
                    wxRIGHT, 8);
    masksShown->Add(new wxStaticText(this, wxID_ANY, "Faction"), 0, wxRIGHT, 4);
    masksShown->Add(new wxStaticText(this, IDC_FACTION, "0", wxDefaultPosition, wxSize(FromDIP(90), -1)));
    right->Add(masksShown, 0, wxTOP, 6);
    for (int id : {IDC_FROM, IDC_UNTIL})
        right->Add(new wxStaticText(this, id, "", wxDefaultPosition, wxSize(FromDIP(200), -1)), 0, wxTOP, 2);
    auto* names = new wxBoxSizer(wxHORIZONTAL);
    for (int id : {IDC_TARGET, IDC_LAYER, IDC_MOVEMENT})
        names->Add(new wxStaticText(this, id, "", wxDefaultPosition, wxSize(FromDIP(90), -1)), 0, wxRIGHT, 6);
    right->Add(names, 0, wxTOP, 4);
    auto* icon = new wxBoxSizer(wxHORIZONTAL);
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
    mid->Add(right, 0, wxALL, 6);
    top->Add(mid, 1, wxEXPAND);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, IDC_COUNT, "0 items"), 1, wxALIGN_CENTER_VERTICAL);
    auto* go = new wxButton(this, IDC_GO_EFILE, "Go Efile");
    go->Hide();
    bottom->Add(go);
    bottom->Add(new wxButton(this, IDCANCEL, "Close"));
    top->Add(bottom, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    for (int id : {IDC_COUNTRY, IDC_CLASS})
        Bind(
            wxEVT_CHOICE, [this](wxCommandEvent&) { FilterChanged(); }, id);
    for (int id : {IDC_EXCLUDE, IDC_IGNORE})
        Bind(
            wxEVT_CHECKBOX, [this](wxCommandEvent&) { FilterChanged(); }, id);
    // Typed filters apply on Enter or when the box loses the focus, not on each keystroke, so a
    // half-typed number is not refused.
    for (int id : {IDC_DATE, IDC_FRONTS, IDC_FACTIONS}) {
        // Focus events do not travel up to the parent, so this handler sits on the box itself. The
        // Enter event below is a command event and can be caught on the dialog by id.
        FindWindow(id)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            // Lets the control do its own focus handling as well.
            e.Skip();
            // At once, before the click that moved the focus is handled: the refilled list
            // never takes back a row that click picks.
            if (!IsBeingDeleted())
                FilterChanged();
        });
        Bind(
            wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { FilterChanged(); }, id);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFrontsFactions(); }, IDC_FF);
    // Selecting a row only changes the details; the filters and lines stay as they are.
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_selection = List()->GetSelection();
        ShowSelected();
    });
}

// Without a current e-file both filter lists stay empty.
BOOL CDlgEqpMatch::OnInitDialog()
{
    m_stats.LoadHeaders(this);
    if (EFile* f = CurrentEFile()) {
        auto* country = dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY));
        country->Append("No Filter");
        // Country 0 is left out and "No Filter" takes its row, so the row index equals the country
        // number: row 7 is country 7, and row 0 filters nothing.
        for (int c = 1; c < f->texts.countryCount; ++c)
            country->Append(plat::ToWx(FormatStr("%-2d %s", c, f->texts.GetCountryName(c).GetString())));
        ChoiceList cls(dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS)));
        f->FillClassCombo(&cls, "No Filter", 1);
    }
    // Placed at the left edge of its owner, 8 pixels below its top.
    if (wxWindow* owner = GetParent() ? GetParent() : wxTheApp->GetTopWindow()) {
        const wxPoint at = owner->GetScreenPosition();
        Move(at.x, at.y + 8);
    }
    // Shows the starting filters, including masks taken from the reference item, before the first
    // list is built from them.
    UpdateData(FALSE);
    Refill();
    return TRUE;
}

// A refused mask is dealt with on the spot and keeps its old value, so the exchange runs on
// through the remaining fields and FilterChanged can refill whatever the outcome.
void CDlgEqpMatch::DoDataExchange(plat::CDataExchange* pDX)
{
    auto choice = [this, pDX](int id, int& value) {
        auto* c = dynamic_cast<wxChoice*>(FindWindow(id));
        if (!c)
            return;
        // A list without a selection reports a negative index, which is read as 0, the row for no
        // filter. In the other direction a value outside the rows falls back to row 0: 12 in a
        // list of 10 rows selects row 0.
        if (pDX->m_bSaveAndValidate)
            value = c->GetSelection() < 0 ? 0 : c->GetSelection();
        else
            c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : 0);
    };
    choice(IDC_COUNTRY, m_list.countryIndex);
    choice(IDC_CLASS, m_list.classIndex);
    // Both check boxes share v, so each flag has to be copied back before v is used for the next.
    int v = m_list.excludeTransports;
    plat::DDX_Check(pDX, IDC_EXCLUDE, v);
    m_list.excludeTransports = v;
    v = m_list.ignore;
    plat::DDX_Check(pDX, IDC_IGNORE, v);
    m_list.ignore = v;
    plat::DDX_Text(pDX, IDC_DATE, m_list.date);
    // Pairs each box with the mask it edits, so one loop body serves fronts and factions in both
    // directions.
    for (auto [id, mask] :
         {std::pair{IDC_FRONTS, &m_list.fronts}, std::pair{IDC_FACTIONS, &m_list.factions}}) {
        auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
        if (!pDX->m_bSaveAndValidate) {
            // ChangeValue sends no text event, unlike SetValue, so showing a mask does not look
            // like typing.
            edit->ChangeValue(wxString::Format("%u", *mask));
            continue;
        }
        // An empty box is no filter (0). A text that is no unsigned number is refused with the
        // program's message and the filter in use shown again, the focus back in the box (the
        // box shows a number from then on, so leaving it again refuses nothing twice).
        CString text = plat::FromWx(edit->GetValue());
        // Trimming first makes a box of blanks count as empty. The parser is then skipped and n
        // stays 0, which clears the filter.
        text.Trim();
        uint32_t n = 0;
        if (text.IsEmpty() || plat::ParseUnsigned32(text, n)) {
            *mask = n;
            continue;
        }
        edit->ChangeValue(wxString::Format("%u", *mask));
        plat::RefuseNumber(edit, "Please enter an unsigned integer.");
    }
}

// Called by every filter control. The refill selects the first row again, so the earlier selection
// is not kept.
void CDlgEqpMatch::FilterChanged()
{
    // Controls can send events while the dialog is still being set up; those are ignored, since
    // OnInitDialog does the first fill itself.
    if (!IsShown() && !IsModal())
        return;
    UpdateData(TRUE);
    // The typed date is handed back to the list, and the UpdateData(FALSE) after it puts the
    // resulting text into the box.
    m_list.SetDate(m_list.date);
    UpdateData(FALSE);
    Refill();
}

void CDlgEqpMatch::Refill()
{
    // "Ignore" switches both mask filters off, so their boxes are greyed out but keep their
    // numbers for when it is cleared.
    const bool on = !m_list.ignore;
    FindWindow(IDC_FRONTS)->Enable(on);
    FindWindow(IDC_FACTIONS)->Enable(on);
    // "F/F.." works on the reference item and needs the fronts dialog.
    FindWindow(IDC_FF)->Enable(m_list.CanEditFrontsFactions() && GetEqpFrontsDialog() != nullptr);
    m_list.Fill();
    wxListBox* list = List();
    list->Clear();
    wxArrayString items;
    for (const SEqpListLine& l : m_list.lines)
        items.Add(plat::ToWx(l.text));
    // The list box is created without sorting, so row n stays m_list.lines[n]. ShowSelected
    // depends on that match.
    list->Append(items);
    // With no lines the selection is -1, which ShowSelected takes as nothing to show.
    m_selection = m_list.lines.empty() ? -1 : 0;
    if (m_selection >= 0)
        list->SetSelection(0);
    SetTitle(plat::ToWx(m_list.Caption()));
    SetCtrlText(this, IDC_COUNT, m_list.CountText());
    // SetSelection sends no selection event, so the details have to be refreshed by hand.
    ShowSelected();
}

void CDlgEqpMatch::ShowSelected()
{
    EFile* f = CurrentEFile();
    if (!f || m_selection < 0 || m_selection >= static_cast<int>(m_list.lines.size())) {
        m_icon->SetEmpty();
        return;
    }
    const int code = m_list.lines[static_cast<size_t>(m_selection)].code;
    // The codes were handed in by the opener, so each is tested against the current e-file before
    // it is used as an index.
    if (code < 0 || code >= f->count)
        return;
    const SEqp& e = *f->GetEqpAt(code);
    // Kept in a local so that the pointer passed to Show stays valid for the whole call.
    const auto stats = EqpStatValues(e);
    m_stats.Show(this, stats.data());
    SetCtrlText(this, IDC_ICON, e.GetIcon(0));
    SetCtrlText(this, IDC_FRONT, CString(std::to_string(e.Fronts)));
    SetCtrlText(this, IDC_FACTION, CString(std::to_string(e.Factions)));
    SetCtrlText(this, IDC_SPECIALS, EqpSpecialsOr(e, "No special attributes"));
    SetCtrlText(this, IDC_FROM, m_list.FromText(e));
    SetCtrlText(this, IDC_UNTIL, m_list.UntilText(e));
    SetCtrlText(this, IDC_TARGET, EqpTargetName(e.Target));
    SetCtrlText(this, IDC_LAYER, EqpLayerName(e.Air));
    SetCtrlText(this, IDC_MOVEMENT, EqpMoveMethodName(e.MovMethod));
    SetCtrlText(this, IDC_TRANSPORTS, m_list.TransportText(e));
    m_icon->SetIcon(e.GetIcon(0), e.Country, 0);
}

// Needs both a registered fronts dialog and a reference item, the second because its code is
// passed along.
void CDlgEqpMatch::OnFrontsFactions()
{
    EqpFrontsDialogFn dlg = GetEqpFrontsDialog();
    if (!dlg || !m_list.reference)
        return;
    // Masks typed just now are read first, so the dialog starts from what the boxes show.
    UpdateData(TRUE);
    uint32_t fronts = m_list.fronts;
    uint32_t factions = m_list.factions;
    // The two masks are filters here: the dialog edits them for the filter's country and must not
    // store them into the reference item.
    if (!dlg(3, CurrentEFile(), m_list.reference->ECode, m_list.countryIndex, fronts, factions))
        return;
    // The list is rebuilt only if a mask really differs; confirming without a change keeps the
    // selected row.
    if (fronts != m_list.fronts || factions != m_list.factions) {
        m_list.fronts = fronts;
        m_list.factions = factions;
        UpdateData(FALSE);
        Refill();
    }
}
