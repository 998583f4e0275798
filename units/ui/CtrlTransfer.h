#pragma once
// Moves a CCtrlStates table to the controls of a window and the user's values back: check boxes
// and radio buttons (value), choices (lines and selection), edits (text), labels and buttons
// (text, when set), and every control's enabled and shown state.
#include "units/CtrlStates.h"

#include <map>

class wxWindow;

class CCtrlTransfer {
public:
    void Show(wxWindow* root, CCtrlStates& states);
    void Read(wxWindow* root, CCtrlStates& states);

private:
    std::map<int, int> m_itemsShown; // the lines' version each choice shows
};
