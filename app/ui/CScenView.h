#pragma once
// The scenario summary view (kind 3).
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"

class CScenView : public CKindFormView {
public:
    CScenView();
    ~CScenView() override;

    // Resets the view's fields and controls after the game was cleared.
    void ClearScenario();
    // Opens the modeless nations and players panel when it is not open.
    void ShowNationsPanel();
};
