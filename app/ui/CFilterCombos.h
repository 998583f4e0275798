#pragma once
// The unit filter's combos on a form: the shared filter fills the wxChoice of each id found
// under the parent window.
#include "data/ComboList.h"
#include "data/SUnitFilter.h"
#include "platform/ui/WxText.h"

#include <wx/choice.h>

class CFilterCombos final : public IFilterCombos {
public:
    explicit CFilterCombos(wxWindow* parent) : m_parent(parent) {}
    IComboList* GetCombo(int id) override
    {
        m_list.choice = dynamic_cast<wxChoice*>(m_parent->FindWindow(id));
        return m_list.choice ? &m_list : nullptr;
    }
    void SetDroppedWidth(int, int) override {}

private:
    struct SList final : IComboList {
        wxChoice* choice = nullptr;
        void ResetContent() override { choice->Clear(); }
        void AddString(const CString& line) override { choice->Append(plat::ToWx(line)); }
    };
    wxWindow* m_parent;
    SList m_list;
};
