#pragma once
// The one shelf for moving values between form controls and the members they show, used by
// every view and dialog:
// - CFormBindings, a table of control id, kind and member, with Read (controls to members)
//   and Show (members to controls);
// - the DDX_* helpers of dialogs, one definition each;
// - small control helpers (a choice, a check box, a choice's index, the wheel of a form);
// - pending values: an edit whose value is taken when it is left is also taken, once, before
//   any command, list click, choice, button or close runs anywhere in the program, so that a
//   value still being typed is never lost nor applied to the record shown next.
//
// The rules every form follows through it: a number field refuses text that is not a number in
// its range with "Please enter an integer between %d and %d." and gets the focus back, never
// storing 0 or the digits before a typo; a choice with no selection keeps the stored value.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/CDialog.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

class wxChoice;
class wxControlWithItems;
class wxScrolledWindow;
class wxTextCtrl;
class wxWindow;

namespace plat {

// ---- the binding table ----

class CFormBindings {
public:
    enum class Kind { Text, Int, Index, Check, Caption };
    struct Binding {
        int id;
        Kind kind;
        int* value;    // Int, Index, Check, Caption
        CString* text; // Text
    };

    void Add(int id, Kind kind, int* value, CString* text = nullptr) { m_items.push_back({id, kind, value, text}); }
    const std::vector<Binding>& Items() const { return m_items; }

    // The range a number field takes (the whole int range when not set or not named).
    std::function<void(int id, int& low, int& high)> rangeOf;
    // An Int field shown empty (its record is absent, say); Read leaves it alone then.
    std::function<bool(int id)> blankInt;
    // The control of an id (the root's descendant by default).
    std::function<wxWindow*(int id)> find;

    // Controls to members. Hidden controls and disabled number fields are skipped; a choice
    // without a selection keeps its member; a number field with bad text shows the refusal,
    // gets the focus back and makes Read return FALSE (members read before it keep their new
    // values, the bad field's member is unchanged).
    BOOL Read(wxWindow* root) const;
    // Members to controls.
    void Show(wxWindow* root) const;

private:
    wxWindow* Control(wxWindow* root, int id) const;
    std::vector<Binding> m_items;
};

// ---- numbers ----

// Reads an edit's text as a whole number in low..high; on bad text shows the refusal (the
// plain "Please enter an integer." when the range is the whole int range), gives the edit the
// focus back with its text selected and returns false, value unchanged.
bool ReadIntField(wxTextCtrl* edit, int low, int high, int& value);
// The refusal alone, with the focus given back to the edit.
void RefuseNumber(wxTextCtrl* edit, const CString& text);

// ---- data exchange of dialogs ----

// An edit's integer within low..high; a bad text fails the pass (one message a pass).
void DDX_IntRange(CDataExchange* pDX, int id, int& value, int low, int high);
// The same with a message of the field's own for any text it refuses.
void DDX_IntRange(CDataExchange* pDX, int id, int& value, int low, int high, const CString& refusal);
// A count stored in a byte: 0..255.
void DDX_Byte(CDataExchange* pDX, int id, int& value);
// An edit's unsigned 32-bit number; refusal is the message shown for bad text.
void DDX_Unsigned(CDataExchange* pDX, int id, uint32_t& value,
                  const char* refusal = "Please enter an unsigned integer.");
// A choice's selected item; without a selection the value is kept.
void DDX_Choice(CDataExchange* pDX, int id, int& sel);
// A radio group's chosen button: ids first .. first + count - 1.
void DDX_Radio(CDataExchange* pDX, int first, int count, int& sel);
// Two radio buttons for a 0/1 value.
void DDX_Radio2(CDataExchange* pDX, int first, int second, int& value);
// Check boxes ids[0..n-1] for bits 0..n-1 of value (other bits kept).
template <class T> void DDX_Bits(CDataExchange* pDX, const int* ids, int n, T& value)
{
    for (int i = 0; i < n; ++i) {
        int on = static_cast<int>((value >> i) & 1);
        DDX_Check(pDX, ids[i], on);
        if (pDX->m_bSaveAndValidate)
            value = static_cast<T>(on ? (value | (T(1) << i)) : (value & ~(T(1) << i)));
    }
}

// ---- control helpers ----

wxChoice* Choice(const wxWindow* parent, int id);
// A choice's selected item, or keep when it has none (or is no choice).
int ChoiceIndex(const wxWindow* control, int keep);
bool Checked(const wxWindow* parent, int id);
void SetCheck(wxWindow* parent, int id, bool on);
// Replaces the items of the choice, list or combo id of parent.
void FillChoice(wxWindow* parent, int id, const std::vector<CString>& items);
// An unfocused combo or spin hands the wheel to the form, which scrolls.
void WheelScrollsForm(wxWindow* control, wxScrolledWindow* form);
// True when a text field has the keyboard focus: its Ctrl+A, C, V, X and Z are its own.
bool TextFieldHasFocus();

// ---- pending values ----

// take stores the edit's value (and returns false when it refused the text). It runs when the
// edit is left (after the focus change has run its course), or earlier when a command, list
// click or close comes first, and only when the user typed into the edit since the last take.
void BindPendingValue(wxTextCtrl* edit, std::function<bool()> take);
// Takes every pending value now; false when one was refused. Runs by itself before commands
// once InstallPendingValueFilter ran; views and tests may call it too.
bool TakePendingValues();
// Whether an edit has a value typed and not yet taken.
bool HasPendingValue(const wxTextCtrl* edit);
// Forgets what was typed into an edit without taking it (its record went away).
void DropPendingValue(const wxTextCtrl* edit);
// Installs the application-wide filter that takes pending values before commands, list and
// choice clicks, buttons and closes (once; later calls do nothing). A refusal stops commands,
// buttons and closes, and what would show another item: a list click (the list put back on
// the rows it showed when typing began), a tree or page change, a spin step, a click on a
// drawn surface.
void InstallPendingValueFilter();

// ---- switching the record a form shows ----

// A form that shows one record of several (a player, a country slot, an item) and is switched to
// another by a choice, a list, a button or another window keeps what was typed for the record it
// shows: commit runs first and takes the controls' values for that record (into the record, or
// into the form's own copy of it), returning false when it refused one (it has said why). Only
// then does show run; after a refusal the form stays on its record and the control that asked
// goes back to it. A value pending in an edit (BindPendingValue) refused before the switch stops
// it the same way, with its one message.
//
// A choice, list box or combo: show(item) runs with the item chosen; shown() is the item of the
// record shown.
void BindRecordSwitch(wxControlWithItems* control, std::function<bool()> commit, std::function<int()> shown,
                      std::function<void(int item)> show);
// A switch asked for from elsewhere (a button, another window's selection moved, a list of
// another kind); false, nothing shown, when commit refused.
bool SwitchRecord(const std::function<bool()>& commit, const std::function<void()>& show);

// ---- tool tips ----

struct SControlTip {
    int id;
    const char* text;
};
// Gives each control of the table found under parent its tip.
void SetControlTips(wxWindow* parent, const SControlTip* tips, size_t count);

} // namespace plat
