#pragma once
// The units view (kind 4).
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"

class CUnitsView : public CKindFormView {
public:
    CUnitsView();
    ~CUnitsView() override;

    // The selected unit: an index into the unit array, below 0 when none.
    int m_selectedUnit = -1;

    // Resets the view's fields, filters and unit list.
    virtual void ClearScenario();
    // The global unit changes on the units selected in the view.
    virtual void RunGlobalUnitChanges();
};
