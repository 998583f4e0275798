/*
 * Copies a CCtrlStates table to the child windows of a root and reads the user's values back,
 * finding each control by its id and treating it by its wx class. Table entries without a window
 * are skipped, so one table may name more controls than a form has. Show writes mostly
 * differences; Read leaves labels, buttons and the enabled and shown states alone.
 */
#include "units/ui/CtrlTransfer.h"

#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

void CCtrlTransfer::Show(wxWindow* root, CCtrlStates& states)
{
    for (auto& [id, c] : states.m_ctrls) {
        wxWindow* w = root->FindWindow(id);
        if (!w)
            continue;
        if (auto* b = dynamic_cast<wxCheckBox*>(w)) {
            b->SetValue(c.value != 0);
        } else if (auto* r = dynamic_cast<wxRadioButton*>(w)) {
            r->SetValue(c.value != 0);
        } else if (auto* ch = dynamic_cast<wxControlWithItems*>(w)) {
            // An id not met before starts at version 0. The line count is compared too, so a
            // fresh, empty choice is filled even when its list is still at version 0.
            int& shown = m_itemsShown[id];
            if (shown != c.itemsVersion || int(ch->GetCount()) != int(c.items.size())) {
                wxArrayString all;
                all.reserve(c.items.size());
                for (const CString& s : c.items)
                    all.Add(plat::ToWx(s));
                ch->Freeze();
                ch->Clear();
                if (!all.empty())
                    ch->Append(all);
                ch->Thaw();
                shown = c.itemsVersion;
            }
            // A value outside the lines clears the selection: with 3 lines, 0 to 2 select and 3 or
            // -1 do not.
            ch->SetSelection(c.value >= 0 && c.value < int(ch->GetCount()) ? c.value : wxNOT_FOUND);
        } else if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
            // ChangeValue sends no text event, and skipping equal text keeps the caret where the
            // user left it.
            if (c.hasText && t->GetValue() != plat::ToWx(c.text))
                t->ChangeValue(plat::ToWx(c.text));
        } else if (c.hasText && w->GetLabel() != plat::ToWx(c.text)) {
            w->SetLabel(plat::ToWx(c.text));
        }
        if (w->IsEnabled() != (c.enabled != 0))
            w->Enable(c.enabled != 0);
        if (w->IsShown() != (c.shown != 0))
            w->Show(c.shown != 0);
    }
}

void CCtrlTransfer::Read(wxWindow* root, CCtrlStates& states)
{
    for (auto& [id, c] : states.m_ctrls) {
        wxWindow* w = root->FindWindow(id);
        if (!w)
            continue;
        if (auto* b = dynamic_cast<wxCheckBox*>(w))
            c.value = b->GetValue() ? 1 : 0;
        else if (auto* r = dynamic_cast<wxRadioButton*>(w))
            c.value = r->GetValue() ? 1 : 0;
        else if (auto* ch = dynamic_cast<wxControlWithItems*>(w))
            c.value = ch->GetSelection();
        else if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
            c.text = plat::FromWx(t->GetValue());
            c.hasText = TRUE;
        }
    }
}
