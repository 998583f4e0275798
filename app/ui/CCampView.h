#pragma once
// The campaign view (kind 2).
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"

class CCampView : public CKindFormView {
public:
    CCampView();
    ~CCampView() override;

    // The campaign-wide global changes (options and awards).
    void RunCamGlobal();
};
