#pragma once
// The equipment view (kind 6).
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"

class CEquipView : public CKindFormView {
public:
    CEquipView();
    ~CEquipView() override;

    // The current item index.
    int m_currentItem = 0;

    // "No data loaded !" or the equipment reports dialog.
    void OnReportsDialog();
    // The global equipment changes preset with the view's filter.
    virtual void RunEqpGlobal();
};
