#pragma once
// The "Movement Cost" dialog: what each terrain type costs a movement method on dry, frozen and
// muddy ground, stepping through the methods with "<<" and ">>". It changes nothing.
#include "platform/ui/CDialog.h"

class wxListCtrl;
class wxStaticText;

class CShowMov : public plat::CDialog {
public:
    CShowMov();
    BOOL OnInitDialog() override;
    // Shows the method's rows.
    void FillTable();
    void Step(int delta);

    int m_method = 0;
    wxListCtrl* m_list = nullptr;
    wxStaticText* m_name = nullptr;

protected:
    void BuildControls() override;
};

// Opens the dialog modally on a movement method.
void ShowMovementCost(int method);
