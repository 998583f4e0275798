#pragma once
// The scenario summary view (kind 3) as the frame knows it.
// Built once on its first showing and kept until the program ends. The scenario editor installs
// its own view of this kind (derived from this one); without it the view shows its caption.
#include "app/ui/CKindFormView.h"

class CScenView : public CKindFormView {
public:
    CScenView();
    ~CScenView() override;

    // Resets the view's fields and controls after the game was cleared.
    virtual void ClearScenario();
    // Opens the modeless nations and players panel when it is not open.
    virtual void ShowNationsPanel();
};
