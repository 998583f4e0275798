#pragma once
// The "S.Attributes" page of the equipment sheet (dialog 518): one box per special attribute.
// What a box writes is SEqpSpecialPage's decision.
#include "equipment/EqpPages.h"
#include "equipment/EqpTabs.h"

#include <wx/panel.h>

class CEqpTabSpecial : public wxPanel, public CEqpTabs {
public:
    enum : int { IDD = 518 };

    explicit CEqpTabSpecial(wxWindow* parent);

    void FillPage(int code) override;
    void OnSetActive();
    // A box of `bit` was clicked.
    void OnBox(int bit);

    SEqpSpecialPage m_page;

private:
    void ReadControls();
    void WriteControls();
};
