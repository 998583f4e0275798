/*
 * Shows two lists of nations, for player 0 on the left and for the chosen other player on the
 * right, with the controls that edit them. Events go to OnControl, OnRowClick or OnRightClick,
 * which pass them on to m_data and then redraw as much as the change needs. Where controls are
 * read, it is through UpdateData(TRUE), and a refused number stops the action. m_showing is raised
 * while a list is being filled, so that selecting a row from code is not taken for a click.
 * CreatePanel has to fill the fixed choices before FillAll sets their selections.
 */
#include "scenario/ui/DlgNacExWnd.h"

#include "app/AppGlobals.h"
#include "app/SwitchView.h"
#include "app/ui/CListCtrlEx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SharedWindows.h"
#include "platform/ui/WxText.h"
#include "platform/ui/FormBinding.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The largest unsigned 16-bit value, used as the limit of both number boxes: 65535 is accepted,
// 65536 is refused with a message.
constexpr int kPrestigeMax = 65535;

} // namespace

// The cast gives null both for an empty slot and for a window of another class.
DlgNacExWnd* TheNationsPanel()
{
    return dynamic_cast<DlgNacExWnd*>(theModelessWindows[kModelessNations]);
}

DlgNacExWnd::DlgNacExWnd() : plat::CDialog(IDD, nullptr, CString())
{
    // No caption: the panel lies over the frame like a part of it.
    SetCreateStyle(wxBORDER_RAISED);
}

// Clears the slot only if it still holds this panel, so a successor registered there is kept.
DlgNacExWnd::~DlgNacExWnd()
{
    if (theModelessWindows[kModelessNations] == this)
        theModelessWindows[kModelessNations] = nullptr;
}

// 1 means the left list and any other number the right one; null when the control does not exist.
CListCtrlEx* DlgNacExWnd::List(int list) const
{
    return dynamic_cast<CListCtrlEx*>(FindWindow(list == 1 ? IDC_LEFT : IDC_RIGHT));
}

void DlgNacExWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto choice = [this](int id) {
        auto* c = new wxChoice(this, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto label = [this](const char* text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };
    const int cv = wxALIGN_CENTER_VERTICAL;

    auto* players = new wxBoxSizer(wxHORIZONTAL);
    players->Add(label("P1"), 0, cv | wxRIGHT, 4);
    players->Add(label("Side"), 0, cv | wxRIGHT, 4);
    players->Add(choice(IDC_SIDE1), 0, cv | wxRIGHT, 12);
    players->Add(label("Use AI"), 0, cv | wxRIGHT, 4);
    players->Add(choice(IDC_AI_VERSION), 0, cv | wxRIGHT, 12);
    players->Add(choice(IDC_OTHER), 0, cv | wxRIGHT, 4);
    players->Add(label("Side"), 0, cv | wxRIGHT, 4);
    players->Add(choice(IDC_SIDE_OTHER), 0, cv | wxRIGHT, 8);
    auto* ai = new wxCheckBox(this, IDC_AI, "AI ?");
    ai->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnControl(IDC_AI); });
    players->Add(ai, 0, cv | wxRIGHT, 4);
    players->Add(choice(IDC_ATTITUDE), 0, cv);
    top->Add(players, 0, wxALL, 4);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    const int height = ConvertDialogToPixels(wxSize(0, 70)).y;
    for (int list = 1; list <= 2; ++list) {
        auto* l = new CListCtrlEx(this, list == 1 ? IDC_LEFT : IDC_RIGHT, wxDefaultPosition,
                                  wxSize(-1, height), wxLC_REPORT | wxLC_SINGLE_SEL);
        const int widths[5] = {32, list == 1 ? 110 : 96, 50, 55, 55};
        const char* heads[5] = {"Cty", "Nation.............", "Player", "Prestige", "Buy/Cap"};
        int total = 0;
        // The heading decides when it is wider: one of 60 pixels makes its column 75 instead of
        // 50. If no heading needs more, the left columns add up to 302 and the list's minimum
        // width is 326.
        for (int c = 0; c < 5; ++c) {
            // Each column at least as wide as its heading needs here.
            const int w = std::max(widths[c], l->HeadingWidth(heads[c]) + 15);
            l->InsertColumn(c, heads[c], wxLIST_FORMAT_LEFT, w);
            total += w;
        }
        l->SetMinSize(wxSize(total + 24, height));
        // Selecting a row from code raises this event too; without the m_showing test FillList
        // would run the click handling in the middle of filling.
        l->Bind(wxEVT_LIST_ITEM_SELECTED, [this, list](wxListEvent& e) {
            if (!m_showing)
                OnRowClick(list, static_cast<int>(e.GetIndex()));
        });
        l->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK,
                [this, list](wxListEvent& e) { OnRightClick(list, static_cast<int>(e.GetIndex())); });
        lists->Add(l, 1, wxRIGHT | wxEXPAND, 4);
    }
    top->Add(lists, 1, wxLEFT | wxRIGHT | wxEXPAND, 4);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* r1 = new wxRadioButton(this, IDC_TARGET_P1, "P1", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* r2 = new wxRadioButton(this, IDC_TARGET_OTHER, "P2");
    // The target is set directly and not through OnControl, so choosing a button does not validate
    // the number boxes.
    r1->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_data.target = 0; });
    r2->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_data.target = 1; });
    bottom->Add(r1, 0, cv | wxRIGHT, 4);
    bottom->Add(r2, 0, cv | wxRIGHT, 8);
    bottom->Add(label("Add Country"), 0, cv | wxRIGHT, 4);
    bottom->Add(choice(IDC_ADD), 0, cv | wxRIGHT, 12);
    for (auto [cap, id] : {std::pair<const char*, int>{"Prestige:", IDC_PRESTIGE}, {"Buy/Cap:", IDC_BUY}}) {
        bottom->Add(label(cap), 0, cv | wxRIGHT, 4);
        auto* e = new wxTextCtrl(this, id, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(32, -1)));
        // Leaving a box counts as the end of typing. Skip lets the native control finish its own
        // focus handling, which wxWidgets expects of a focus handler.
        e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
            ev.Skip();
            OnControl(id);
        });
        bottom->Add(e, 0, cv | wxRIGHT, 8);
    }
    bottom->Add(label("Leaders", IDC_LEADERS), 0, cv | wxRIGHT, 12);
    bottom->Add(label("No selection... ", IDC_SELECTED), 1, cv);
    top->Add(bottom, 0, wxALL | wxEXPAND, 4);
    SetSizerAndFit(top);
}

// IDC_ADD is left out because choosing there is an action handled in OnControl and not a stored
// value. DDX_Radio relies on the two target ids being consecutive, 3146 and 3147, which give
// target 0 and 1.
void DlgNacExWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    DDX_Choice(pDX, IDC_OTHER, m_data.otherPlayer);
    DDX_Choice(pDX, IDC_SIDE1, m_data.side1);
    DDX_Choice(pDX, IDC_SIDE_OTHER, m_data.sideOther);
    plat::DDX_Check(pDX, IDC_AI, m_data.aiCheck);
    DDX_Choice(pDX, IDC_ATTITUDE, m_data.attitude);
    DDX_Choice(pDX, IDC_AI_VERSION, m_data.aiVersion);
    DDX_Radio(pDX, IDC_TARGET_P1, 2, m_data.target);
    DDX_IntRange(pDX, IDC_PRESTIGE, m_data.prestige, 0, kPrestigeMax);
    DDX_IntRange(pDX, IDC_BUY, m_data.buy, 0, kPrestigeMax);
}

// The slot is taken only after the window has been made, so a failed creation registers nothing.
BOOL DlgNacExWnd::CreatePanel()
{
    if (!plat::CDialog::CreateModeless(nullptr))
        return FALSE;
    theModelessWindows[kModelessNations] = this;
    FillChoice(this, IDC_AI_VERSION, DlgNacEx::AiVersionItems());
    FillChoice(this, IDC_OTHER, DlgNacEx::OtherPlayerItems());
    FillChoice(this, IDC_ATTITUDE, DlgNacEx::AttitudeItems());
    m_data.Fill();
    FillAll();
    if (theFrame) {
        const CRect& r = theFrame->m_rcWindow;
        Move(r.left + 1, r.top + 282);
    }
    return TRUE;
}

void DlgNacExWnd::Close()
{
    DestroyWindow();
}

void DlgNacExWnd::OnCancel()
{
    // Esc ends the panel.
    DestroyWindow();
}

// Rebuilds one list from m_data and selects the row m_data names; an index outside the rows leaves
// the list without a selection.
void DlgNacExWnd::FillList(int list)
{
    CListCtrlEx* l = List(list);
    if (!l)
        return;
    m_showing = TRUE;
    l->DeleteAllItems();
    const int player = list == 1 ? 0 : m_data.OtherPlayerIndex();
    int at = 0;
    for (const DlgNacEx::SRow& row : m_data.Rows(player)) {
        l->SetCell(at, 0, row.text[0]);
        for (int c = 1; c < 5; ++c)
            l->SetCell(at, c, row.text[c]);
        ++at;
    }
    const int sel = m_data.SelectRow(list);
    if (sel >= 0 && sel < l->GetItemCount())
        l->SetItemState(sel, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_showing = FALSE;
}

// Redraws what depends on the players or their nations. The side choices are refilled before
// UpdateData(FALSE), because refilling drops their selection and the exchange sets it again.
void DlgNacExWnd::FillAll()
{
    m_showing = TRUE;
    FillChoice(this, IDC_SIDE1, m_data.Side1Items());
    FillChoice(this, IDC_SIDE_OTHER, m_data.SideOtherItems());
    auto* add = dynamic_cast<wxChoice*>(FindWindow(IDC_ADD));
    add->Clear();
    for (const auto& item : m_data.AddItems())
        add->Append(plat::ToWx(item.first));
    add->SetSelection(0);
    FillList(1);
    FillList(2);
    auto* other = FindWindow(IDC_TARGET_OTHER);
    other->SetLabel(plat::ToWx(m_data.TargetText()));
    other->Enable(m_data.TargetEnabled() != 0);
    // Player index 3 has the AI box and the attitude choice greyed out; they are enabled for the
    // others.
    const bool aiShown = m_data.OtherPlayerIndex() != 3;
    FindWindow(IDC_AI)->Enable(aiShown);
    FindWindow(IDC_ATTITUDE)->Enable(aiShown);
    UpdateData(FALSE);
    ShowSelection();
    m_showing = FALSE;
}

// The labels change length with their text, so the row is laid out again.
void DlgNacExWnd::ShowSelection()
{
    FindWindow(IDC_LEADERS)->SetLabel(plat::ToWx(m_data.LeadersText()));
    FindWindow(IDC_SELECTED)->SetLabel(plat::ToWx(m_data.SelectedText()));
    Layout();
}

// Reads the controls before m_data takes the click, so numbers typed for the row left are not lost
// when the boxes are loaded again. If a number is refused, m_data does not learn of the click.
void DlgNacExWnd::OnRowClick(int list, int row)
{
    if (!UpdateData(TRUE))
        return;
    m_data.OnRowClick(list, row);
    UpdateData(FALSE);
    ShowSelection();
}

void DlgNacExWnd::OnRightClick(int list, int row)
{
    if (m_data.OnRemove(list, row))
        FillAll();
}

// Control changes arrive here by id. They are ignored while the panel fills itself, and while it
// is being deleted, when a box losing the focus can still send its event.
void DlgNacExWnd::OnControl(int id)
{
    if (m_showing || IsBeingDeleted() || !UpdateData(TRUE))
        return;
    switch (id) {
    case IDC_OTHER:
        m_data.OnOtherPlayer(m_data.otherPlayer);
        FillAll();
        break;
    case IDC_ADD: {
        auto* add = dynamic_cast<wxChoice*>(FindWindow(IDC_ADD));
        // A successful add changes the lists and rebuilds everything; otherwise the choice just
        // returns to its first entry.
        if (m_data.OnAddCountry(add->GetSelection()))
            FillAll();
        else
            add->SetSelection(0);
        break;
    }
    case IDC_PRESTIGE:
    case IDC_BUY:
        // Redraws just the list last worked in, and only when m_data reports that the boxes had an
        // effect.
        if (m_data.OnBoxesLeft()) {
            FillList(m_data.lastList);
            ShowSelection();
        }
        break;
    // The side, AI and attitude controls were already read into m_data by UpdateData above and are
    // stored from there.
    default: m_data.StorePlayerControls(); break;
    }
}
