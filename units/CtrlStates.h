#pragma once
// What a window of the unit editor shows, kept by control id so that the decisions can be run
// and checked without the window: a check box's or combo's value, an edit's or label's text,
// the lines of a combo with their item data, and whether the control is enabled and shown. The
// window moves these to its controls (ShowControls) and takes the user's values back
// (ReadControls); the decisions only ever touch this table.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <map>
#include <vector>

struct SCtrlState {
    int value = 0;        // check state, or combo selection (-1 none)
    CString text;         // edit text or label
    BOOL hasText = FALSE; // the text was set (labels keep their template text otherwise)
    BOOL enabled = TRUE;
    BOOL shown = TRUE;
    std::vector<CString> items; // combo lines
    std::vector<int> data;      // item data of the combo lines
    int itemsVersion = 0;       // raised whenever the lines change
};

class CCtrlStates {
public:
    SCtrlState& Ctrl(int id) { return m_ctrls[id]; }
    const SCtrlState* Find(int id) const
    {
        auto it = m_ctrls.find(id);
        return it == m_ctrls.end() ? nullptr : &it->second;
    }
    int Value(int id) const
    {
        const SCtrlState* c = Find(id);
        return c ? c->value : 0;
    }
    CString Text(int id) const
    {
        const SCtrlState* c = Find(id);
        return c ? c->text : CString();
    }
    void SetValue(int id, int v) { Ctrl(id).value = v; }
    void SetText(int id, const CString& t)
    {
        SCtrlState& c = Ctrl(id);
        c.text = t;
        c.hasText = TRUE;
    }
    void Enable(int id, BOOL on) { Ctrl(id).enabled = on; }
    void Show(int id, BOOL on) { Ctrl(id).shown = on; }
    void ResetItems(int id)
    {
        SCtrlState& c = Ctrl(id);
        c.items.clear();
        c.data.clear();
        ++c.itemsVersion;
    }
    void AddItem(int id, const CString& line, int data = 0)
    {
        SCtrlState& c = Ctrl(id);
        c.items.push_back(line);
        c.data.push_back(data);
        ++c.itemsVersion;
    }
    // The selected line's item data (0 with no selection).
    int SelectedData(int id) const
    {
        const SCtrlState* c = Find(id);
        return c && c->value >= 0 && c->value < int(c->data.size()) ? c->data[c->value] : 0;
    }
    CString SelectedText(int id) const
    {
        const SCtrlState* c = Find(id);
        return c && c->value >= 0 && c->value < int(c->items.size()) ? c->items[c->value] : CString();
    }
    // The first line beginning with prefix; -1 for none.
    int FindPrefix(int id, const CString& prefix) const;

    std::map<int, SCtrlState> m_ctrls;
};

// Reads a typed whole number for a field of low..high. FALSE (and the user told "Please enter
// an integer between %d and %d.") for anything else: a number beyond its field is refused
// rather than cut to the field's low bits.
BOOL ReadFieldNumber(const CString& text, int low, int high, int& out);
