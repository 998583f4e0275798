/*
 * Shows two bit masks as lists of lines and lets them be typed, edited bit by bit or followed from
 * item to item. The masks live in m_fronts: typing, the bit editor and the slot choices change
 * them there, and Refresh redraws the lists, the info button and the title from it.
 * UpdateData(TRUE) has to succeed before a slot, an item or the editor takes over, so a refused
 * text stays on screen. DlgFrontEditWnd works on its own copy of one mask, which EditMask takes
 * back on OK. RunEqpFrontsDialog wraps the main window for callers that want the masks returned.
 */
#include "scenario/ui/DlgFrontsWnd.h"
#include "platform/ui/FormBinding.h"

#include "app/AppGlobals.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SharedWindows.h"
#include "core/MsgBox.h"
#include "data/FileEQP.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"
#include "platform/ui/FormBinding.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Replaces the lines and selects the first one; with no lines the list is left without a
// selection, as index 0 would not exist.
void FillList(wxWindow* dlg, int id, const std::vector<CString>& lines)
{
    auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(id));
    if (!list)
        return;
    list->Clear();
    for (const CString& s : lines)
        list->Append(plat::ToWx(s));
    if (!lines.empty())
        list->SetSelection(0);
}

} // namespace

// ---- dialog 515 ----

DlgFrontsWnd::DlgFrontsWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Fronts and Factions")
{
}

// Each pointer is cleared only while it still names this window, so a window that has since taken
// the place is not forgotten.
DlgFrontsWnd::~DlgFrontsWnd()
{
    if (m_holder && *m_holder == this)
        *m_holder = nullptr;
    if (theFrontsWindow == this)
        theFrontsWindow = nullptr;
}

void DlgFrontsWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* sel = new wxBoxSizer(wxHORIZONTAL);
    // A caption's id is its choice's id plus 10000 (1168 gives 11168), which lets OnInitDialog
    // find the caption and hide it along with the choice.
    auto* playerCap = new wxStaticText(this, IDC_PLAYER + 10000, "Player");
    auto* player = new wxChoice(this, IDC_PLAYER);
    auto* countryCap = new wxStaticText(this, IDC_COUNTRY + 10000, "Country");
    auto* country = new wxChoice(this, IDC_COUNTRY);
    sel->Add(playerCap, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    sel->Add(player, 0, wxRIGHT, 10);
    sel->Add(countryCap, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    sel->Add(country, 1);
    top->Add(sel, 0, wxALL | wxEXPAND, 6);
    const int listWidth = ConvertDialogToPixels(wxSize(170, 0)).x;
    const int listHeight = ConvertDialogToPixels(wxSize(0, 60)).y;
    for (auto [cap, maskId, editId, editText, listId] :
         {std::tuple<const char*, int, int, const char*, int>{"Fronts", IDC_FRONTS_MASK, IDC_EDIT_FRONTS,
                                                              "Edit...", IDC_FRONTS_LIST},
          {"Factions", IDC_FACTIONS_MASK, IDC_EDIT_FACTIONS, "Edit ...", IDC_FACTIONS_LIST}}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, cap), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        auto* mask =
            new wxTextCtrl(this, maskId, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(60, -1)));
        // The handler outlives the loop, so it takes a copy of the id; the init-capture is also
        // needed because C++17 does not let a lambda capture a structured binding by name.
        mask->Bind(wxEVT_TEXT, [this, id = maskId](wxCommandEvent&) { OnMaskTyped(id); });
        row->Add(mask, 0, wxRIGHT, 6);
        auto* edit = new wxButton(this, editId, editText);
        edit->Bind(wxEVT_BUTTON,
                   [this, fronts = maskId == IDC_FRONTS_MASK](wxCommandEvent&) { EditMask(fronts); });
        row->Add(edit);
        top->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 6);
        top->Add(new wxListBox(this, listId, wxDefaultPosition, wxSize(listWidth, listHeight)), 1,
                 wxALL | wxEXPAND, 6);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* info = new wxButton(this, IDC_INFO, "Info");
    // CountryId is read at the click, so the text belongs to the slot shown then and not to the
    // one shown when the window was built.
    info->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        DlgInfoWnd dlg(plat::FromWx(GetTitle()), m_fronts.Names().Info(m_fronts.CountryId), this);
        dlg.DoModal();
    });
    buttons->Add(info);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    // The masks typed for the slot shown are read (or refused, the slot staying) before another
    // slot or player is shown.
    auto commit = [this] { return UpdateData(TRUE) != FALSE; };
    plat::BindRecordSwitch(
        player, commit, [this] { return m_fronts.playerSel; },
        [this, player](int item) {
            // When the player is refused the choice already displays the new item, so it is put
            // back on the one m_fronts still holds.
            if (!m_fronts.OnPlayer(item))
                player->SetSelection(m_fronts.playerSel);
            UpdateData(FALSE);
            Refresh();
        });
    plat::BindRecordSwitch(
        country, commit, [this] { return m_fronts.countrySel; },
        [this](int item) {
            m_fronts.OnCountry(item);
            UpdateData(FALSE);
            Refresh();
        });
    SetSizerAndFit(top);
}

// m_fronts is set up first because the items and the visible choices come from it. The choices are
// filled before UpdateData(FALSE), since DDX_Choice clears the selection when the index is not
// below the item count.
BOOL DlgFrontsWnd::OnInitDialog()
{
    m_fronts.OnInitDialog();
    FillChoice(this, IDC_PLAYER, m_fronts.playerItems);
    FillChoice(this, IDC_COUNTRY, m_fronts.countryItems);
    const bool countries = m_fronts.ShowsCountryList();
    const bool players = m_fronts.ShowsPlayerList();
    FindWindow(IDC_COUNTRY)->Show(countries);
    FindWindow(IDC_COUNTRY + 10000)->Show(countries);
    FindWindow(IDC_PLAYER)->Show(players);
    FindWindow(IDC_PLAYER + 10000)->Show(players);
    UpdateData(FALSE);
    Refresh();
    return TRUE;
}

// The masks move both ways, the two selections only towards the window. A slot switch runs a
// saving pass while the choice already displays the new item; reading it here would move playerSel
// or countrySel on before the typed masks were accepted for the old slot.
void DlgFrontsWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Unsigned(pDX, IDC_FRONTS_MASK, m_fronts.FrontsMask, "Please enter a positive integer.");
    plat::DDX_Unsigned(pDX, IDC_FACTIONS_MASK, m_fronts.FactionsMask, "Please enter a positive integer.");
    if (!pDX->m_bSaveAndValidate) {
        DDX_Choice(pDX, IDC_PLAYER, m_fronts.playerSel);
        DDX_Choice(pDX, IDC_COUNTRY, m_fronts.countrySel);
    }
}

// Draws from m_fronts alone and does not read the edits, so text typed but not yet parsed has no
// effect here. Layout follows because showing or hiding the info button changes the row.
void DlgFrontsWnd::Refresh()
{
    FillList(this, IDC_FRONTS_LIST, m_fronts.FrontLines());
    FillList(this, IDC_FACTIONS_LIST, m_fronts.FactionLines());
    FindWindow(IDC_INFO)->Show(m_fronts.InfoVisible() != 0);
    SetTitle(plat::ToWx(m_fronts.Title()));
    Layout();
}

// Keeps one list in step with the text while it is typed. The edit itself is not rewritten, which
// would disturb the caret, and the other mask and its list stay as they are.
void DlgFrontsWnd::OnMaskTyped(int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    uint32_t mask = 0;
    // A text that is no mask yet leaves the list as it is; OK refuses it.
    if (!edit || !ParseMask(plat::FromWx(edit->GetValue()), mask))
        return;
    if (id == IDC_FRONTS_MASK) {
        m_fronts.FrontsMask = mask;
        FillList(this, IDC_FRONTS_LIST, m_fronts.FrontLines());
    } else {
        m_fronts.FactionsMask = mask;
        FillList(this, IDC_FACTIONS_LIST, m_fronts.FactionLines());
    }
}

// Reads both edits first, so the editor starts from what is typed and a refused text keeps it from
// opening. The editor gets a copy of the mask, and Cancel therefore leaves m_fronts unchanged.
void DlgFrontsWnd::EditMask(BOOL fronts)
{
    if (!UpdateData(TRUE))
        return;
    DlgFrontEditWnd dlg(this);
    dlg.m_edit.Mask = fronts ? m_fronts.FrontsMask : m_fronts.FactionsMask;
    dlg.m_edit.Fronts = fronts;
    dlg.m_edit.CountryId = m_fronts.CountryId;
    // A plain pointer is enough: the editor is a local modal dialog and is gone before m_fronts
    // can be.
    dlg.m_edit.Parent = &m_fronts;
    if (dlg.DoModal() != IDOK)
        return;
    (fronts ? m_fronts.FrontsMask : m_fronts.FactionsMask) = dlg.m_edit.Mask;
    UpdateData(FALSE);
    Refresh();
}

// Stores through m_fronts and then tells the opener, both before the window is closed, because
// m_afterStore and m_fronts are members of this window. A refused mask ends the method early and
// leaves the window open.
void DlgFrontsWnd::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_wrote = m_fronts.OnOK();
    if (m_wrote && m_fronts.Mode == DlgFronts::ModeEqpItem) {
        Refresh();
        if (m_afterStore)
            m_afterStore();
    }
    // A modeless window has no DoModal loop for EndDialog to end, so it is destroyed instead.
    if (IsModeless())
        DestroyWindow();
    else
        EndDialog(IDOK);
}

void DlgFrontsWnd::OnCancel()
{
    if (IsModeless())
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

// *holder must already be non-null on entry; the method keeps the address of the slot and does not
// write the slot itself. The slot has to outlive the window, as the destructor looks at it.
// m_holder is set only once the window exists, so after a failed creation the destructor leaves
// the slot alone.
BOOL DlgFrontsWnd::CreateModeless(wxWindow** holder)
{
    if (!holder || !*holder)
        return FALSE;
    if (!plat::CDialog::CreateModeless(nullptr))
        return FALSE;
    m_holder = holder;
    // The window follows the equipment view's selection: a mask typed here is read before the
    // view shows another item (a text that is no mask stops the view there), and stored into the
    // item it was typed for when the window moves on.
    for (int id : {IDC_FRONTS_MASK, IDC_FACTIONS_MASK})
        if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
            plat::BindPendingValue(edit, [this] { return UpdateData(TRUE) != FALSE; });
    if (theFrame) {
        // The offsets are from the frame's stored rectangle: a frame at (100, 50) puts the window
        // at (101, 133), a maximized one at (-8, -8) puts it at (-10, 73).
        const CRect& r = theFrame->m_rcWindow;
        if (theFrame->IsMaximized())
            Move(r.left - 2, r.top + 81);
        else
            Move(r.left + 1, r.top + 83);
    }
    return TRUE;
}

// Does nothing outside ModeEqpItem, nor when called again from within its own m_afterStore call
// below.
void DlgFrontsWnd::ShowItem(int item)
{
    if (m_fronts.Mode != DlgFronts::ModeEqpItem || m_following)
        return;
    // Stays FALSE unless the switch step runs and stores something, so m_afterStore is not called
    // for a switch that did not happen.
    BOOL wrote = FALSE;
    plat::SwitchRecord([this] { return UpdateData(TRUE) != FALSE; },
                       [this, item, &wrote] {
                           wrote = m_fronts.ShowItem(item);
                           UpdateData(FALSE);
                           Refresh();
                       });
    // The item left changed: the view shows it changed (and may ask this window to follow it
    // again, which it already does).
    if (wrote && m_afterStore) {
        m_following = true;
        m_afterStore();
        m_following = false;
    }
}

// ---- dialog 516 ----

DlgFrontEditWnd::DlgFrontEditWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Edit")
{
}

// Text and boxes edit the same m_edit.Mask: a valid text sets the mask and redraws the boxes, a
// click on a box sets the mask and rewrites the text.
void DlgFrontEditWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Value"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* value =
        new wxTextCtrl(this, IDC_VALUE, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(60, -1)));
    // Text that does not parse leaves the mask and the boxes at the last valid value.
    value->Bind(wxEVT_TEXT, [this, value](wxCommandEvent&) {
        uint32_t mask = 0;
        if (ParseMask(plat::FromWx(value->GetValue()), mask)) {
            m_edit.Mask = mask;
            ShowChecks();
        }
    });
    row->Add(value);
    top->Add(row, 0, wxALL, 6);
    auto* grid = new wxFlexGridSizer(2, 2, 12);
    for (int b = 0; b < kFrontBits; ++b) {
        auto* box = new wxCheckBox(this, FrontEditCheckId(b), "No description");
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            bool checks[kFrontBits];
            // All the boxes are read again on each click, so the mask is rebuilt whole and not
            // patched by one bit.
            for (int n = 0; n < kFrontBits; ++n)
                checks[n] = static_cast<wxCheckBox*>(FindWindow(FrontEditCheckId(n)))->GetValue();
            m_edit.SetFromChecks(checks);
            // ChangeValue raises no wxEVT_TEXT; SetValue would send the new text back through the
            // handler above.
            if (auto* v = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_VALUE)))
                v->ChangeValue(wxString::Format("%u", static_cast<unsigned>(m_edit.Mask)));
        });
    }
    // Bits 0..15 in the first column, 16..31 in the second.
    for (int r = 0; r < kFrontBits / 2; ++r) {
        // The grid fills row by row, so each row takes a bit and the one 16 above it: r = 3 places
        // bits 3 and 19 side by side.
        grid->Add(FindWindow(FrontEditCheckId(r)));
        grid->Add(FindWindow(FrontEditCheckId(r + kFrontBits / 2)));
    }
    top->Add(grid, 0, wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* info = new wxButton(this, IDC_INFO, "Info");
    info->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (!m_edit.Parent)
            return;
        DlgInfoWnd dlg(m_edit.Parent->CountryName(), m_edit.Parent->Names().Info(m_edit.CountryId), this);
        dlg.DoModal();
    });
    buttons->Add(info);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    // No fitting yet: the boxes still carry placeholder captions, and OnInitDialog sizes the
    // window once the real ones are set.
    SetSizer(top);
}

// Without a parent there is no source for the captions, so the window reports it and keeps its
// placeholders.
BOOL DlgFrontEditWnd::OnInitDialog()
{
    if (!m_edit.HasParent()) {
        MsgError("Parent no defined");
        return TRUE;
    }
    SetTitle(plat::ToWx(m_edit.Title()));
    for (int b = 0; b < kFrontBits; ++b)
        FindWindow(FrontEditCheckId(b))->SetLabel(plat::ToWx(m_edit.BitCaption(b)));
    FindWindow(IDC_INFO)->Show(m_edit.InfoVisible() != 0);
    UpdateData(FALSE);
    // Comes after the captions and the info button, since both change the size the sizer asks for.
    GetSizer()->SetSizeHints(this);
    Fit();
    return TRUE;
}

// Saving reads the text alone, because a click on a box has already been written into it. Loading
// also redraws the boxes from the mask.
void DlgFrontEditWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    plat::DDX_Unsigned(pDX, IDC_VALUE, m_edit.Mask, "Please enter a positive integer.");
    if (!pDX->m_bSaveAndValidate)
        ShowChecks();
}

void DlgFrontEditWnd::ShowChecks()
{
    for (int b = 0; b < kFrontBits; ++b)
        if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(FrontEditCheckId(b))))
            box->SetValue(m_edit.BitSet(b) != 0);
}

// ---- dialog 364 ----

DlgInfoWnd::DlgInfoWnd(const CString& title, const CString& body, wxWindow* parent)
    : plat::CDialog(IDD, parent, title), m_body(body)
{
}

// The window is fitted before it is centred, as centring needs the final size.
void DlgInfoWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxTextCtrl(this, IDC_TEXT, plat::ToWx(m_body), wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(220, 120)), wxTE_MULTILINE | wxTE_READONLY),
             1, wxALL | wxEXPAND, 6);
    top->Add(new wxButton(this, IDOK, "OK"), 0, wxALL | wxALIGN_RIGHT, 6);
    SetSizerAndFit(top);
    CentreOnParent();
}

// Checks the item, sets up m_fronts for the mode and runs the window modally. On FALSE the
// caller's fronts and factions are untouched, whether the item was out of range, the mode unknown
// or the dialog cancelled.
BOOL RunEqpFrontsDialog(int mode, EFile* efile, int code, int country, uint32_t& fronts, uint32_t& factions)
{
    // A null efile is checked against theFileEQP, while m_fronts receives the null itself. With
    // count 10, codes 0 to 9 pass.
    EFile& file = efile ? *efile : theFileEQP;
    if (!file.HasEntries() || code < 0 || code >= file.count)
        return FALSE;
    DlgFrontsWnd dlg(theFrame);
    DlgFronts& d = dlg.m_fronts;
    d.EqpFile = efile;
    d.ItemIndex = code;
    switch (mode) {
    case 1: d.Mode = DlgFronts::ModeEqpItem; break;
    case 2:
        d.Mode = DlgFronts::ModeGiven;
        d.CountryId = d.SlotIndex = country;
        break;
    case 3:
        d.Mode = DlgFronts::ModeGivenWithCountries;
        d.CountryId = d.SlotIndex = country;
        break;
    default: return FALSE;
    }
    // In mode 1 the values passed in are not used as a start; they serve as output only.
    if (mode != 1) {
        d.FrontsMask = fronts;
        d.FactionsMask = factions;
    }
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fronts = d.FrontsMask;
    factions = d.FactionsMask;
    return TRUE;
}
