/*
 * Lets the user choose a destination slot for one equipment item and says whether to move, swap or
 * copy it there. The dialog itself changes no item: End records the destination and the action and
 * closes, and RunEqpMover then applies them with ApplyEqpMove. Filters and selection live in
 * m_mover; each filter change is read into it and followed by Refill, which rebuilds the list and
 * the two icons.
 */
#include "equipment/ui/DlgEqpMover.h"

#include "core/AppServices.h"
#include "data/EFile.h"
#include "data/SEqp.h"
#include "equipment/ui/CDlgEqp.h"
#include "icons/CDat2.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DlgEqpMover::DlgEqpMover(EFile& efile, int source, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Change slot item"), m_mover(efile, source)
{
}

// Null until BuildControls has created the list; Refill uses the result unchecked.
wxListBox* DlgEqpMover::List() const
{
    return dynamic_cast<wxListBox*>(FindWindow(IDC_LIST));
}

void DlgEqpMover::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* src = new wxBoxSizer(wxHORIZONTAL);
    src->Add(new wxStaticText(this, wxID_ANY, "EItem"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* item = new wxStaticText(this, IDC_ITEM, "", wxDefaultPosition, wxSize(FromDIP(420), -1));
    item->SetToolTip("This is the item to be moved, swaped or copied to a new slot");
    src->Add(item, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(src, 0, wxEXPAND | wxALL, 6);
    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    filters->Add(new wxStaticText(this, wxID_ANY, "Country"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    filters->Add(new wxChoice(this, IDC_COUNTRY), 0, wxRIGHT, 8);
    filters->Add(new wxStaticText(this, wxID_ANY, "Class"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    filters->Add(new wxChoice(this, IDC_CLASS), 0, wxRIGHT, 8);
    auto* empty = new wxCheckBox(this, IDC_ONLY_EMPTY, "Only empty items");
    empty->SetToolTip("Empty items are those without class neither icon");
    filters->Add(empty, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* view = new wxButton(this, IDC_VIEW_FILTER, "Equip's Filter");
    view->SetToolTip("Restore filter active from equipment view");
    filters->Add(view);
    top->Add(filters, 0, wxLEFT | wxRIGHT, 6);
    auto* mid = new wxBoxSizer(wxHORIZONTAL);
    mid->Add(new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(FromDIP(440), FromDIP(300)), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL),
             1, wxEXPAND | wxALL, 6);
    auto* icons = new wxBoxSizer(wxVERTICAL);
    // Both icon boxes are child windows deleted with the dialog; the members are there for
    // ShowIcons.
    m_source = new CEqpIconBox(this, IDC_SOURCE_ICON);
    m_dest = new CEqpIconBox(this, IDC_DEST_ICON);
    icons->Add(m_source, 0, wxBOTTOM, 8);
    icons->Add(m_dest);
    mid->Add(icons, 0, wxALL, 6);
    top->Add(mid, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* move = new wxButton(this, IDC_MOVE, "Move");
    move->SetToolTip("Copies unit's dara to desired position and empties current unit's data");
    auto* swap = new wxButton(this, IDC_SWAP, "Swap");
    swap->SetToolTip("Simply swaps the data of the current and chosen unit");
    auto* copy = new wxButton(this, IDC_COPY, "Copy");
    copy->SetToolTip("copies unit's dara to desired position and doesn't change current unit's data");
    buttons->AddStretchSpacer();
    for (wxButton* b : {move, swap, copy})
        buttons->Add(b, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    for (int id : {IDC_COUNTRY, IDC_CLASS})
        Bind(
            wxEVT_CHOICE,
            [this](wxCommandEvent&) {
                // The controls are read before Refill, because Fill sees only the values in
                // m_mover.
                UpdateData(TRUE);
                Refill();
            },
            id);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            UpdateData(TRUE);
            Refill();
        },
        IDC_ONLY_EMPTY);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The filters of the equipment view are taken into m_mover first and then pushed out
            // to the controls, the opposite direction to the handlers above.
            m_mover.TakeViewFilters();
            UpdateData(FALSE);
            Refill();
        },
        IDC_VIEW_FILTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { End(kEqpMove); }, IDC_MOVE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { End(kEqpSwap); }, IDC_SWAP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { End(kEqpCopy); }, IDC_COPY);
    Bind(
        wxEVT_LISTBOX,
        [this](wxCommandEvent&) {
            // Destination() depends on this selection, so it is stored before the icons are drawn.
            m_mover.selection = List()->GetSelection();
            ShowIcons();
        },
        IDC_LIST);
    Bind(
        wxEVT_LISTBOX_DCLICK,
        [this](wxCommandEvent&) {
            // Unlike in the picker, code 0 is accepted here; only a negative destination means
            // that there is none.
            const int code = m_mover.Destination();
            if (code >= 0)
                ShowEqpDialog(m_mover.efile, code, FALSE);
        },
        IDC_LIST);
}

BOOL DlgEqpMover::OnInitDialog()
{
    // With a negative source there is no item to name or draw, so the window is left unfilled.
    // RunEqpMover rejects such a source before it creates the dialog.
    if (m_mover.source < 0)
        return TRUE;
    // The choices get their entries before UpdateData(FALSE), which checks each index against the
    // entry count.
    ChoiceList country(dynamic_cast<wxChoice*>(FindWindow(IDC_COUNTRY)));
    m_mover.efile.FillCountryCombo(&country, "No Filter");
    ChoiceList cls(dynamic_cast<wxChoice*>(FindWindow(IDC_CLASS)));
    m_mover.efile.FillClassCombo(&cls, "No Filter", 1);
    SetCtrlText(this, IDC_ITEM, m_mover.efile.GetEqpListText(m_mover.source, 0, 0));
    // Has to precede Refill, which draws the first icons.
    theIconLib.m_facing = 4;
    UpdateData(FALSE);
    Refill();
    return TRUE;
}

void DlgEqpMover::DoDataExchange(plat::CDataExchange* pDX)
{
    // In both directions an index that fits no entry becomes 0. A choice without a selection
    // reports -1 and is stored as 0, and an index of 40 in a list of 30 entries shows entry 0, so
    // Fill gets no negative index from here.
    auto choice = [this, pDX](int id, int& value) {
        auto* c = dynamic_cast<wxChoice*>(FindWindow(id));
        if (!c)
            return;
        if (pDX->m_bSaveAndValidate)
            value = c->GetSelection() < 0 ? 0 : c->GetSelection();
        else
            c->SetSelection(value >= 0 && value < static_cast<int>(c->GetCount()) ? value : 0);
    };
    choice(IDC_COUNTRY, m_mover.countryIndex);
    choice(IDC_CLASS, m_mover.classIndex);
    int v = m_mover.onlyEmpty;
    plat::DDX_Check(pDX, IDC_ONLY_EMPTY, v);
    m_mover.onlyEmpty = v;
}

// Fill sets the lines and the selection anew, and the rows are added in the order of the lines so
// that a row number means the same in both.
void DlgEqpMover::Refill()
{
    m_mover.Fill();
    wxListBox* list = List();
    list->Clear();
    wxArrayString items;
    for (const SEqpListLine& l : m_mover.lines)
        items.Add(plat::ToWx(l.text));
    list->Append(items);
    if (m_mover.selection >= 0)
        list->SetSelection(m_mover.selection);
    // Without a destination the three actions are disabled, so End cannot be reached from them
    // with nowhere to go.
    for (int id : {IDC_MOVE, IDC_SWAP, IDC_COPY})
        FindWindow(id)->Enable(m_mover.Destination() >= 0);
    // Called directly, because selecting a row from code sends no list event.
    ShowIcons();
    list->SetFocus();
}

void DlgEqpMover::ShowIcons()
{
    // The source is used as an index without a check here; the range test in RunEqpMover is what
    // makes this valid.
    const SEqp& s = *m_mover.efile.GetEqpAt(m_mover.source);
    m_source->SetIcon(s.GetIcon(0), s.Country, 0);
    const int d = m_mover.Destination();
    if (d < 0) {
        m_dest->SetEmpty();
        return;
    }
    const SEqp& e = *m_mover.efile.GetEqpAt(d);
    m_dest->SetIcon(e.GetIcon(0), e.Country, 0);
}

void DlgEqpMover::End(int action)
{
    // Copied out of the model before closing, so that the caller can read the choice from the
    // dialog after DoModal returns.
    m_destination = m_mover.Destination();
    m_action = action;
    EndDialog(IDOK);
}

BOOL RunEqpMover(int source, int viewCountry, int viewClass)
{
    EFile* f = CurrentEFile();
    // Valid sources run from 0 to count - 1: with a count of 500, 499 is accepted and 500 is
    // refused.
    if (!f || source < 0 || source >= f->count)
        return FALSE;
    DlgEqpMover dlg(*f, source);
    // The view's filters must be in place before DoModal, since the "Equip's Filter" button reads
    // them while the window is open.
    dlg.m_mover.viewCountry = viewCountry;
    dlg.m_mover.viewClass = viewClass;
    // Cancel and an answer without a destination both leave the file as it was and return FALSE.
    if (dlg.DoModal() != IDOK || dlg.m_destination < 0)
        return FALSE;
    if (!ApplyEqpMove(*f, source, dlg.m_destination, dlg.m_action))
        return FALSE;
    // The title is updated only after a successful change; without a document host this step is
    // skipped and the result is still TRUE.
    if (IDocHost* doc = GetDocHost())
        doc->UpdateTitle();
    return TRUE;
}
