#pragma once
// The campaign view (kind 2).
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"

class CCampView : public CKindFormView {
public:
    CCampView();
    ~CCampView() override;

    // The campaign-wide global changes (options and awards); the campaign editor's view runs
    // its dialog.
    virtual void RunCamGlobal();
    // The new campaign was built into the current campaign: the view shows it.
    virtual void OnCampaignCreated() {}
};
