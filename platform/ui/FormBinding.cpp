#include "platform/ui/FormBinding.h"

#include "platform/base/NumberText.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dataview.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/tooltip.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>

namespace plat {

namespace {

CString AppCaption()
{
    return FromWx(wxTheApp ? wxTheApp->GetAppDisplayName() : wxString());
}

} // namespace

// ---- numbers ----

void RefuseNumber(wxTextCtrl* edit, const CString& text)
{
    NoteRefusal();
    UiHost().MessageBox(text, AppCaption(), MB_OK | MB_ICONWARNING);
    if (!edit)
        return;
    edit->SetFocus();
    edit->SelectAll();
    // Inside a focus change the toolkit may move the focus on afterwards: give it back once
    // that change has run its course.
    wxWeakRef<wxTextCtrl> field(edit);
    edit->CallAfter([field] {
        if (field && field->IsShownOnScreen() && !field->HasFocus()) {
            field->SetFocus();
            field->SelectAll();
        }
    });
}

bool ReadIntField(wxTextCtrl* edit, int low, int high, int& value)
{
    if (!edit)
        return false;
    int v = 0;
    if (!ParseIntInRange(FromWx(edit->GetValue()), low, high, v)) {
        RefuseNumber(edit, low == INT_MIN && high == INT_MAX ? CString("Please enter an integer.")
                                                             : IntegerRangeText(low, high));
        return false;
    }
    value = v;
    return true;
}

// ---- the binding table ----

wxWindow* CFormBindings::Control(wxWindow* root, int id) const
{
    if (find)
        return find(id);
    return root ? root->FindWindow(id) : nullptr;
}

BOOL CFormBindings::Read(wxWindow* root) const
{
    for (const Binding& b : m_items) {
        wxWindow* w = Control(root, b.id);
        if (!w || !w->IsShown())
            continue;
        switch (b.kind) {
        case Kind::Text:
            if (auto* e = dynamic_cast<wxTextCtrl*>(w))
                *b.text = FromWx(e->GetValue());
            break;
        case Kind::Int: {
            auto* e = dynamic_cast<wxTextCtrl*>(w);
            if (!e || !e->IsEnabled() || !e->IsEditable() || (blankInt && blankInt(b.id)))
                break;
            int low = INT_MIN, high = INT_MAX;
            if (rangeOf)
                rangeOf(b.id, low, high);
            if (!ReadIntField(e, low, high, *b.value))
                return FALSE;
            break;
        }
        case Kind::Index:
            if (auto* c = dynamic_cast<wxControlWithItems*>(w))
                if (c->GetSelection() != wxNOT_FOUND)
                    *b.value = c->GetSelection();
            break;
        case Kind::Check:
            if (auto* c = dynamic_cast<wxCheckBox*>(w))
                *b.value = c->GetValue() ? 1 : 0;
            break;
        case Kind::Caption: break;
        }
    }
    return TRUE;
}

void CFormBindings::Show(wxWindow* root) const
{
    for (const Binding& b : m_items) {
        wxWindow* w = Control(root, b.id);
        if (!w)
            continue;
        switch (b.kind) {
        case Kind::Text:
            if (auto* e = dynamic_cast<wxTextCtrl*>(w))
                e->ChangeValue(ToWx(*b.text));
            break;
        case Kind::Int:
            if (auto* e = dynamic_cast<wxTextCtrl*>(w))
                e->ChangeValue(blankInt && blankInt(b.id) ? wxString() : wxString::Format("%d", *b.value));
            break;
        case Kind::Index:
            if (auto* c = dynamic_cast<wxControlWithItems*>(w))
                c->SetSelection(*b.value >= 0 && *b.value < static_cast<int>(c->GetCount()) ? *b.value
                                                                                            : wxNOT_FOUND);
            break;
        case Kind::Check:
            if (auto* c = dynamic_cast<wxCheckBox*>(w))
                c->SetValue(*b.value != 0);
            break;
        case Kind::Caption: w->SetLabel(wxString::Format("%d", *b.value)); break;
        }
        if (auto* e = dynamic_cast<wxTextCtrl*>(w))
            DropPendingValue(e); // what was typed there is replaced by the member
    }
}

// ---- data exchange ----

namespace {

// The range read of both DDX_IntRange forms: the field's own refusal when given, else the
// program's range message.
void IntRangeExchange(CDataExchange* pDX, int id, int& value, int low, int high, const CString* refusal)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(pDX->m_pDlgWnd->FindWindow(id));
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->ChangeValue(wxString::Format("%d", value));
        return;
    }
    if (pDX->m_failed)
        return; // one message a pass
    if (!refusal) {
        if (!ReadIntField(edit, low, high, value))
            pDX->Fail();
        return;
    }
    int v = 0;
    if (!ParseIntInRange(FromWx(edit->GetValue()), low, high, v)) {
        RefuseNumber(edit, *refusal);
        pDX->Fail();
        return;
    }
    value = v;
}

} // namespace

void DDX_IntRange(CDataExchange* pDX, int id, int& value, int low, int high)
{
    IntRangeExchange(pDX, id, value, low, high, nullptr);
}

void DDX_IntRange(CDataExchange* pDX, int id, int& value, int low, int high, const CString& refusal)
{
    IntRangeExchange(pDX, id, value, low, high, &refusal);
}

void DDX_Byte(CDataExchange* pDX, int id, int& value)
{
    DDX_IntRange(pDX, id, value, 0, 255);
}

void DDX_Unsigned(CDataExchange* pDX, int id, uint32_t& value, const char* refusal)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(pDX->m_pDlgWnd->FindWindow(id));
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->ChangeValue(wxString::Format("%u", static_cast<unsigned>(value)));
        return;
    }
    if (pDX->m_failed)
        return;
    uint32_t v = 0;
    if (!ParseUnsigned32(FromWx(edit->GetValue()), v)) {
        RefuseNumber(edit, refusal);
        pDX->Fail();
        return;
    }
    value = v;
}

void DDX_Choice(CDataExchange* pDX, int id, int& sel)
{
    auto* c = dynamic_cast<wxControlWithItems*>(pDX->m_pDlgWnd->FindWindow(id));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate) {
        if (c->GetSelection() != wxNOT_FOUND)
            sel = c->GetSelection();
    } else {
        c->SetSelection(sel >= 0 && sel < static_cast<int>(c->GetCount()) ? sel : wxNOT_FOUND);
    }
}

void DDX_Radio(CDataExchange* pDX, int first, int count, int& sel)
{
    for (int i = 0; i < count; ++i) {
        auto* r = dynamic_cast<wxRadioButton*>(pDX->m_pDlgWnd->FindWindow(first + i));
        if (!r)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (r->GetValue())
                sel = i;
        } else if (i == sel) {
            r->SetValue(true);
        }
    }
}

void DDX_Radio2(CDataExchange* pDX, int first, int second, int& value)
{
    auto* a = dynamic_cast<wxRadioButton*>(pDX->m_pDlgWnd->FindWindow(first));
    auto* b = dynamic_cast<wxRadioButton*>(pDX->m_pDlgWnd->FindWindow(second));
    if (!a || !b)
        return;
    if (pDX->m_bSaveAndValidate)
        value = b->GetValue() ? 1 : 0;
    else
        (value ? b : a)->SetValue(true);
}

// ---- control helpers ----

wxChoice* Choice(const wxWindow* parent, int id)
{
    return parent ? dynamic_cast<wxChoice*>(parent->FindWindow(id)) : nullptr;
}

int ChoiceIndex(const wxWindow* control, int keep)
{
    auto* c = dynamic_cast<const wxControlWithItems*>(control);
    return c && c->GetSelection() != wxNOT_FOUND ? c->GetSelection() : keep;
}

bool Checked(const wxWindow* parent, int id)
{
    auto* box = parent ? dynamic_cast<wxCheckBox*>(parent->FindWindow(id)) : nullptr;
    return box && box->GetValue();
}

void SetCheck(wxWindow* parent, int id, bool on)
{
    if (auto* box = parent ? dynamic_cast<wxCheckBox*>(parent->FindWindow(id)) : nullptr)
        box->SetValue(on);
}

void FillChoice(wxWindow* parent, int id, const std::vector<CString>& items)
{
    auto* c = parent ? dynamic_cast<wxItemContainer*>(parent->FindWindow(id)) : nullptr;
    if (!c)
        return;
    wxArrayString all;
    for (const CString& s : items)
        all.Add(ToWx(s));
    c->Clear();
    c->Append(all);
}

void WheelScrollsForm(wxWindow* control, wxScrolledWindow* form)
{
    control->Bind(wxEVT_MOUSEWHEEL, [control, form](wxMouseEvent& e) {
        if (control->HasFocus()) {
            e.Skip();
            return;
        }
        form->GetEventHandler()->ProcessEvent(e);
    });
}

bool TextFieldHasFocus()
{
    wxWindow* f = wxWindow::FindFocus();
    if (!f)
        return false;
    if (dynamic_cast<wxTextCtrl*>(f))
        return true;
    // A combo box's text part is a child of the combo.
    return dynamic_cast<wxTextCtrl*>(f->GetParent()) != nullptr || dynamic_cast<wxComboBox*>(f) != nullptr;
}

// ---- pending values ----

namespace {

struct SPending {
    std::function<bool()> take;
    bool typed = false;
    wxString refused; // the text last refused: leaving the edit with it asks no second time
};

std::map<const wxTextCtrl*, SPending>& Pending()
{
    static std::map<const wxTextCtrl*, SPending> pending;
    return pending;
}

bool g_taking = false;

// The selection of every list of a window when typing into one of its edits began: the item the
// form shows. A list click stopped by a refusal puts its list back on it.
struct SListShown {
    wxWeakRef<wxWindow> list;
    std::vector<long> selected; // rows, in order
};
std::vector<SListShown>& ListsShown()
{
    static std::vector<SListShown> lists;
    return lists;
}
bool g_puttingBack = false;

std::vector<long> ListSelection(wxWindow* w)
{
    std::vector<long> rows;
    if (auto* box = dynamic_cast<wxListBox*>(w)) {
        wxArrayInt sel;
        box->GetSelections(sel);
        rows.assign(sel.begin(), sel.end());
    } else if (auto* list = dynamic_cast<wxListCtrl*>(w)) {
        for (long i = -1; (i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
            rows.push_back(i);
    }
    return rows;
}

void NoteListsShown(wxWindow* w)
{
    if (!w)
        return;
    if (dynamic_cast<wxListBox*>(w) || dynamic_cast<wxListCtrl*>(w))
        ListsShown().push_back({w, ListSelection(w)});
    for (wxWindow* child : w->GetChildren())
        NoteListsShown(child);
}

// Puts a list back on the item the form shows; false when its selection then is not known.
bool PutListBack(wxObject* source)
{
    for (const SListShown& s : ListsShown()) {
        if (s.list.get() != source)
            continue;
        g_puttingBack = true;
        const std::vector<long>& rows = s.selected;
        auto kept = [&rows](long i) { return std::find(rows.begin(), rows.end(), i) != rows.end(); };
        if (auto* box = dynamic_cast<wxListBox*>(s.list.get())) {
            for (unsigned i = 0; i < box->GetCount(); ++i)
                if (box->IsSelected(static_cast<int>(i)) != kept(i)) {
                    if (kept(i))
                        box->Select(static_cast<int>(i));
                    else
                        box->Deselect(static_cast<int>(i));
                }
        } else if (auto* list = dynamic_cast<wxListCtrl*>(s.list.get())) {
            for (long i = -1; (i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
                if (!kept(i))
                    list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
            for (long i : rows)
                if (i < list->GetItemCount())
                    list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            if (!rows.empty() && rows.front() < list->GetItemCount())
                list->SetItemState(rows.front(), wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        }
        g_puttingBack = false;
        return true;
    }
    return false;
}

bool AnyTyped()
{
    for (const auto& [edit, p] : Pending())
        if (p.typed)
            return true;
    return false;
}

// Takes one edit's value if it was typed into; false when refused.
bool TakeOne(const wxTextCtrl* edit)
{
    auto it = Pending().find(edit);
    if (it == Pending().end() || !it->second.typed)
        return true;
    it->second.typed = false;
    const std::function<bool()> take = it->second.take; // take may rebind or destroy
    const bool was = g_taking;
    g_taking = true;
    // A refusal on the way stops what waits on the value, whatever the view's handler answered.
    const int refusals = RefusalCount();
    const bool ok = take ? take() : true;
    g_taking = was;
    if (ok && RefusalCount() == refusals)
        return true;
    // Refused: the text is still not a value, so it stays pending and the next command stops
    // on it again (unless the form is refilled from the record, which drops it).
    if (auto again = Pending().find(edit); again != Pending().end()) {
        again->second.typed = true;
        again->second.refused = edit->GetValue();
    }
    return false;
}

bool TakeAllExcept(const wxObject* source)
{
    bool ok = true;
    std::vector<const wxTextCtrl*> typed;
    for (const auto& [edit, p] : Pending())
        if (p.typed && edit != source)
            typed.push_back(edit);
    for (const wxTextCtrl* edit : typed)
        if (!TakeOne(edit))
            ok = false;
    return ok;
}

bool IsCommandLike(wxEventType t)
{
    return t == wxEVT_MENU || t == wxEVT_BUTTON || t == wxEVT_LIST_ITEM_SELECTED ||
           t == wxEVT_LIST_ITEM_ACTIVATED || t == wxEVT_LISTBOX || t == wxEVT_LISTBOX_DCLICK ||
           t == wxEVT_CHOICE || t == wxEVT_COMBOBOX || t == wxEVT_CHECKBOX || t == wxEVT_RADIOBUTTON ||
           t == wxEVT_TREE_SEL_CHANGING || t == wxEVT_NOTEBOOK_PAGE_CHANGING ||
           t == wxEVT_DATAVIEW_SELECTION_CHANGED || t == wxEVT_CLOSE_WINDOW ||
           // Spin arrows step what the form shows (a row, a record) before any focus leaves
           // the edit: the value typed belongs to what was shown.
           t == wxEVT_SPIN_UP || t == wxEVT_SPIN_DOWN || t == wxEVT_SPIN || t == wxEVT_SPINCTRL;
}

// Commands that stop when a pending value was refused: the value must be mended first.
bool StopsOnRefusal(wxEventType t)
{
    return t == wxEVT_MENU || t == wxEVT_BUTTON || t == wxEVT_CLOSE_WINDOW;
}

// Events that would move what the form shows to another item (a list's row, a tree's node, a
// page, a spin step, a click on a drawn map): after a refusal they stop too, or the refused
// text would be dropped for the next item's value, the values taken beside it shown on the
// wrong item, or the item read again with a second message. A list click has already moved
// its list: it is put back on the item the form shows.
bool MovesShownItem(wxEventType t)
{
    return t == wxEVT_LIST_ITEM_SELECTED || t == wxEVT_LIST_ITEM_ACTIVATED || t == wxEVT_LISTBOX ||
           t == wxEVT_LISTBOX_DCLICK || t == wxEVT_TREE_SEL_CHANGING || t == wxEVT_NOTEBOOK_PAGE_CHANGING ||
           t == wxEVT_SPIN_UP || t == wxEVT_SPIN_DOWN || t == wxEVT_SPIN || t == wxEVT_LEFT_DOWN ||
           t == wxEVT_RIGHT_DOWN;
}

// Stops an event that would move what the form shows, its control put back (a change that
// can be vetoed is; a list goes back on the rows it showed when typing began). False when the
// list cannot be put back: the event goes on, to the view's own care, rather than leave the
// list on one item and the form on another.
bool StopMove(wxEvent& e)
{
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_TREE_SEL_CHANGING || t == wxEVT_NOTEBOOK_PAGE_CHANGING || t == wxEVT_SPIN_UP ||
        t == wxEVT_SPIN_DOWN) {
        if (auto* veto = dynamic_cast<wxNotifyEvent*>(&e))
            veto->Veto();
        return true;
    }
    if (t == wxEVT_LISTBOX || t == wxEVT_LIST_ITEM_SELECTED)
        return PutListBack(e.GetEventObject());
    return true;
}

// The dialog a Cancel button click or a close of a dialog ends; nullptr for anything else.
wxWindow* CancelledDialog(const wxEvent& e)
{
    auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
    if (!w)
        return nullptr;
    wxWindow* top = wxGetTopLevelParent(w);
    if (!dynamic_cast<wxDialog*>(top))
        return nullptr;
    if (e.GetEventType() == wxEVT_CLOSE_WINDOW)
        return top;
    if (e.GetEventType() == wxEVT_BUTTON && (e.GetId() == IDCANCEL || e.GetId() == wxID_CANCEL))
        return top;
    return nullptr;
}

void DropPendingIn(wxWindow* top)
{
    for (auto& [edit, p] : Pending())
        if (p.typed && wxGetTopLevelParent(const_cast<wxTextCtrl*>(edit)) == top)
            p.typed = false;
}

// Controls that switch the record a form shows, with how each goes back to the record shown.
std::map<const wxObject*, std::function<void()>>& RecordSwitches()
{
    static std::map<const wxObject*, std::function<void()>> switches;
    return switches;
}

void NoteRecordSwitch(wxWindow* control, std::function<void()> putBack)
{
    RecordSwitches()[control] = std::move(putBack);
    control->Bind(wxEVT_DESTROY, [control](wxWindowDestroyEvent& e) {
        e.Skip();
        if (e.GetEventObject() == control)
            RecordSwitches().erase(control);
    });
}

class CPendingValueFilter final : public wxEventFilter {
public:
    int FilterEvent(wxEvent& e) override
    {
        if (g_taking || Pending().empty())
            return Event_Skip;
        const wxEventType t = e.GetEventType();
        // What putting a list back sends on its way is no user's choice.
        if (g_puttingBack && (t == wxEVT_LIST_ITEM_SELECTED || t == wxEVT_LIST_ITEM_DESELECTED || t == wxEVT_LISTBOX))
            return Event_Processed;
        bool click = false;
        if (t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN) {
            // A click on a drawn surface (a map, say) moves what the form shows; controls
            // send their own command, and a click into another edit leaves this one.
            click = !dynamic_cast<wxControl*>(e.GetEventObject());
        }
        if (!click && !IsCommandLike(t))
            return Event_Skip;
        if (!AnyTyped())
            return Event_Skip;
        // Cancel, or the close box, of a dialog: what is still typed in it is dropped, never
        // taken (Cancel changes nothing, and a refusal never holds it open).
        if (wxWindow* cancelled = CancelledDialog(e)) {
            DropPendingIn(cancelled);
            return Event_Skip;
        }
        if (TakeAllExcept(e.GetEventObject()))
            return Event_Skip;
        if (StopsOnRefusal(t))
            return Event_Processed;
        // A control that shows another record: it goes back to the record the text was typed for.
        if (auto sw = RecordSwitches().find(e.GetEventObject()); sw != RecordSwitches().end()) {
            if (sw->second)
                sw->second();
            return Event_Processed;
        }
        if (MovesShownItem(t) && StopMove(e))
            return Event_Processed;
        return Event_Skip;
    }
};

} // namespace

void BindPendingValue(wxTextCtrl* edit, std::function<bool()> take)
{
    Pending()[edit] = SPending{std::move(take), false, wxString()};
    edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent& e) {
        e.Skip();
        auto it = Pending().find(edit);
        if (it == Pending().end())
            return;
        if (!AnyTyped()) {
            // Typing begins: the lists still show the item the form shows. Those of every
            // window: a window that follows another's list (the fronts window beside the
            // equipment view) shows that list's item.
            ListsShown().clear();
            for (wxWindow* top : wxTopLevelWindows)
                if (!top->IsBeingDeleted())
                    NoteListsShown(top);
        }
        it->second.typed = true;
    });
    edit->Bind(wxEVT_KILL_FOCUS, [edit](wxFocusEvent& e) {
        e.Skip();
        // After the focus change has run its course, not inside it (a refusal opens a box).
        wxWeakRef<wxTextCtrl> field(edit);
        edit->CallAfter([field] {
            if (!field)
                return;
            // The text a command has just refused, left unchanged (the refusal's own focus
            // moves, a click elsewhere): said once is enough; the next command asks again.
            if (auto it = Pending().find(field.get());
                it != Pending().end() && it->second.typed && !it->second.refused.empty() &&
                it->second.refused == field->GetValue())
                return;
            TakeOne(field.get());
        });
    });
    edit->Bind(wxEVT_DESTROY, [edit](wxWindowDestroyEvent& e) {
        e.Skip();
        if (e.GetEventObject() == edit)
            Pending().erase(edit);
    });
}

bool TakePendingValues()
{
    if (g_taking)
        return true;
    return TakeAllExcept(nullptr);
}

bool HasPendingValue(const wxTextCtrl* edit)
{
    auto it = Pending().find(edit);
    return it != Pending().end() && it->second.typed;
}

void DropPendingValue(const wxTextCtrl* edit)
{
    auto it = Pending().find(edit);
    if (it != Pending().end())
        it->second.typed = false;
}

void InstallPendingValueFilter()
{
    static CPendingValueFilter* filter = nullptr;
    if (filter)
        return;
    filter = new CPendingValueFilter;
    wxEvtHandler::AddFilter(filter);
}

// ---- switching the record a form shows ----

void BindRecordSwitch(wxControlWithItems* control, std::function<bool()> commit, std::function<int()> shown,
                      std::function<void(int item)> show)
{
    auto putBack = [control, shown] {
        const int item = shown ? shown() : wxNOT_FOUND;
        control->SetSelection(item >= 0 && item < static_cast<int>(control->GetCount()) ? item : wxNOT_FOUND);
    };
    NoteRecordSwitch(control, putBack);
    auto handler = [control, commit, putBack, show](wxCommandEvent& e) {
        if (e.GetEventObject() != control)
            return;
        const int item = control->GetSelection();
        if (commit && !commit()) {
            putBack();
            return;
        }
        if (show)
            show(item);
    };
    control->Bind(wxEVT_CHOICE, handler);
    control->Bind(wxEVT_LISTBOX, handler);
    control->Bind(wxEVT_COMBOBOX, handler);
}

bool SwitchRecord(const std::function<bool()>& commit, const std::function<void()>& show)
{
    if (commit && !commit())
        return false;
    if (show)
        show();
    return true;
}

// ---- tool tips ----

void SetControlTips(wxWindow* parent, const SControlTip* tips, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (wxWindow* w = parent ? parent->FindWindow(tips[i].id) : nullptr)
            w->SetToolTip(tips[i].text);
}

} // namespace plat
