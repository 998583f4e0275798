/*
 * Builds the leaders dialog by hand and joins its controls to m_edit, which holds the lists,
 * selections and texts and takes the decisions. Most events run the same circle: the selections
 * are read into m_edit, one of its handlers runs, and all controls are refilled from it. The
 * player choice goes another way, because the selections on show still belong to the previous
 * player. Init must run before the first ShowValues.
 */
#include "units/ui/Leaders.h"

#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

namespace {

wxArrayString ToItems(const std::vector<CString>& items)
{
    wxArrayString out;
    for (const CString& s : items)
        out.Add(plat::ToWx(s));
    return out;
}

// A choice or list box shows items with the selection sel (none when outside the items).
template <typename Ctrl> void ShowItems(wxWindow* parent, int id, const std::vector<CString>& items, int sel)
{
    // An id that is missing or belongs to another control class is passed over without a message.
    auto* ctrl = dynamic_cast<Ctrl*>(parent->FindWindow(id));
    if (!ctrl)
        return;
    // Set replaces all lines and drops the selection, so the selection has to be put back
    // afterwards. Neither call sends a selection event, so refilling from inside a handler does
    // not start the handlers again.
    ctrl->Set(ToItems(items));
    if (sel >= 0 && sel < static_cast<int>(items.size()))
        ctrl->SetSelection(sel);
    else
        ctrl->SetSelection(wxNOT_FOUND);
}

// Works for both kinds of list the dialog uses; a missing control reads the same as one with
// nothing selected.
int SelectionOf(wxWindow* parent, int id)
{
    if (auto* choice = dynamic_cast<wxChoice*>(parent->FindWindow(id)))
        return choice->GetSelection();
    if (auto* list = dynamic_cast<wxListBox*>(parent->FindWindow(id)))
        return list->GetSelection();
    return wxNOT_FOUND;
}

void SetText(wxWindow* parent, int id, const CString& text)
{
    if (auto* w = parent->FindWindow(id))
        w->SetLabel(plat::ToWx(text));
}

} // namespace

Leaders::Leaders() : plat::CDialog(IDD, nullptr, "Leaders")
{
}

void Leaders::BuildControls()
{
    new wxStaticText(this, wxID_ANY, "Select Leaders' Player", wxPoint(10, 12));
    new wxChoice(this, IDC_PLAYER, wxPoint(160, 8), wxSize(120, -1));
    new wxStaticText(this, wxID_ANY, "Leaders' table", wxPoint(10, 44));
    new wxListBox(this, IDC_TABLE, wxPoint(10, 64), wxSize(380, 300));
    new wxStaticText(this, wxID_ANY, "Used", wxPoint(400, 44));
    new wxListBox(this, IDC_USED, wxPoint(400, 64), wxSize(50, 300));

    // Left edge of the right-hand column. The number labels stand at x + 270 = 740 and the client
    // area ends at x + 300 = 770.
    const int x = 470;
    new wxChoice(this, IDC_CLASS, wxPoint(x, 64), wxSize(260, -1));
    new wxStaticText(this, IDC_CLASS_DESC, "Atr. Clase", wxPoint(x, 96), wxSize(260, 40));
    new wxStaticText(this, IDC_CLASS_NUM, "0", wxPoint(x + 270, 68));
    new wxChoice(this, IDC_OWN, wxPoint(x, 144), wxSize(260, -1));
    new wxStaticText(this, IDC_OWN_DESC, "Atr.Propio", wxPoint(x, 176), wxSize(260, 40));
    new wxStaticText(this, IDC_OWN_NUM, "0", wxPoint(x + 270, 148));
    new wxStaticText(this, wxID_ANY, "Name", wxPoint(x, 228));
    new wxChoice(this, IDC_NAME, wxPoint(x + 50, 224), wxSize(210, -1));
    new wxCheckBox(this, IDC_ALLOW_ANY, "Allow Any", wxPoint(x, 260));
    auto* prev = new wxButton(this, IDC_PREV, "&Prev  Leader", wxPoint(x, 296));
    auto* next = new wxButton(this, IDC_NEXT, "&Next Leader", wxPoint(x + 130, 296));
    auto* remove = new wxButton(this, IDC_REMOVE, "Remove", wxPoint(x, 336));
    new wxButton(this, IDOK, "Close", wxPoint(x + 130, 336));
    SetClientSize(x + 300, 380);

    // Each handler takes the controls' selections first and shows the outcome last.
    auto handle = [this](auto action) {
        // The inner lambda keeps its own copy of the action, so it stays valid after BuildControls
        // returns; it also keeps this, which the bound controls do not outlive.
        return [this, action](wxCommandEvent&) {
            ReadControls();
            action();
            ShowValues();
        };
    };
    prev->Bind(wxEVT_BUTTON, handle([this] { m_edit.OnPrevLeader(); }));
    next->Bind(wxEVT_BUTTON, handle([this] { m_edit.OnNextLeader(); }));
    remove->Bind(wxEVT_BUTTON, handle([this] { m_edit.OnRemove(); }));
    for (int id : {IDC_CLASS, IDC_OWN, IDC_NAME})
        FindWindow(id)->Bind(wxEVT_CHOICE, handle([this] { m_edit.OnChoiceChanged(); }));
    // ReadControls has already put the clicked row into m_leader, so the argument is the new row,
    // not the one shown before.
    FindWindow(IDC_TABLE)->Bind(wxEVT_LISTBOX, handle([this] { m_edit.OnTableSelect(m_edit.m_leader); }));
    FindWindow(IDC_ALLOW_ANY)->Bind(wxEVT_CHECKBOX, handle([this] { m_edit.OnAllowAny(); }));
    // The leader on show is stored under the player shown until now, before anything is read.
    FindWindow(IDC_PLAYER)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The new player is passed as an argument while m_player still holds the old one.
        // ReadControls is left out here, so m_edit keeps the selections of the last refresh.
        m_edit.OnPlayerChanged(SelectionOf(this, IDC_PLAYER));
        ShowValues();
    });
}

BOOL Leaders::OnInitDialog()
{
    m_edit.Init();
    ShowValues();
    return TRUE;
}

// The player is not read here; it changes through OnPlayerChanged alone.
void Leaders::ReadControls()
{
    m_edit.m_classSel = SelectionOf(this, IDC_CLASS);
    m_edit.m_ownSel = SelectionOf(this, IDC_OWN);
    m_edit.m_nameSel = SelectionOf(this, IDC_NAME);
    const int leader = SelectionOf(this, IDC_TABLE);
    // With no row selected the current leader stays, so m_leader never becomes -1 through this
    // path.
    if (leader != wxNOT_FOUND)
        m_edit.m_leader = leader;
    if (auto* any = dynamic_cast<wxCheckBox*>(FindWindow(IDC_ALLOW_ANY)))
        m_edit.m_allowAny = any->GetValue() ? 1 : 0;
}

void Leaders::ShowValues()
{
    // The lists are sent again each time, since a handler may have changed their lines as well as
    // the selections.
    ShowItems<wxChoice>(this, IDC_PLAYER, m_edit.m_playerItems, m_edit.m_player);
    ShowItems<wxListBox>(this, IDC_TABLE, m_edit.m_tableLines, m_edit.m_leader);
    ShowItems<wxListBox>(this, IDC_USED, m_edit.m_usedLines, m_edit.m_usedSel);
    ShowItems<wxChoice>(this, IDC_CLASS, m_edit.m_classItems, m_edit.m_classSel);
    ShowItems<wxChoice>(this, IDC_OWN, m_edit.m_ownItems, m_edit.m_ownSel);
    ShowItems<wxChoice>(this, IDC_NAME, m_edit.m_nameItems, m_edit.m_nameSel);
    SetText(this, IDC_CLASS_DESC, m_edit.m_classDesc);
    SetText(this, IDC_OWN_DESC, m_edit.m_ownDesc);
    SetText(this, IDC_CLASS_NUM, m_edit.m_classNum);
    SetText(this, IDC_OWN_NUM, m_edit.m_ownNum);
    if (auto* any = dynamic_cast<wxCheckBox*>(FindWindow(IDC_ALLOW_ANY)))
        any->SetValue(m_edit.m_allowAny != 0);
}
