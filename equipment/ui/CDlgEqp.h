#pragma once
// "E-File Unit type data" (dialog 275): one equipment item with all its statistics, names,
// dates, weights and transport permissions. What Save writes is decided by SEqpDlgState; this
// window moves the values between the record's copy and its controls.
#include "equipment/EqpItemValues.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class EFile;
struct SEqp;

class CDlgEqp : public plat::CDialog {
public:
    CDlgEqp(EFile& efile, int item, BOOL editable, wxWindow* parent = nullptr);

    EFile& m_efile;
    int m_item;
    SEqp* m_eqp;
    BOOL m_editable;
    BOOL m_changed = FALSE;
    SEqpDlgState m_state;

    void OnIcon();
    void OnEditFronts();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    CEqpStatBlock m_stats;
    CEqpIconBox* m_icon = nullptr;
    void ShowIcon();
};

// The item dialog on an entry of an e-file: 3 for an index outside its entries, 1 when Save
// changed the record, else 0.
int ShowEqpDialog(EFile& efile, int item, BOOL editable);
// The same on the current equipment file.
int ShowEqpDialog(int item, BOOL editable);
