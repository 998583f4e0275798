#pragma once
// "Selected equipment items data" (dialog 429): two items side by side, each of its own e-file,
// and on request the copy of one onto the other; with transports, a lower half shows them.
// Decided by CEqpDual.
#include "equipment/EqpDual.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxSizer;

class DlgEqpDual : public plat::CDialog {
public:
    enum : int { IDD = 429, IDC_UPDATE1 = 2044, IDC_UPDATE2 = 2045, IDC_SEPARATOR = 1368 };

    explicit DlgEqpDual(CEqpDual& dual, wxWindow* parent = nullptr);

    CEqpDual& m_dual;

    void FillSides();
    void OnUpdate(int side);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CEqpIconBox* m_icons[4] = {};
    wxSizer* m_transportHalf = nullptr;
};

// Runs the dialog: 3 without both files, else bit 0 when #1 was updated, bit 1 when #2 was.
int ShowEqpDual(EFile* efile1, int item1, EFile* efile2, int item2, int mode, int transport1 = -1,
                int transport2 = -1);
