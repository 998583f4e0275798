#pragma once
// The "Misc." page of the equipment sheet (dialog 521): air missions, hangars, face offset, base
// strength, maximum units, hangar weights and intercept range. Its values and what they write
// are SEqpMiscValues'.
#include "equipment/EqpTabs.h"
#include "equipment/EqpViewData.h"

#include <wx/panel.h>

class CEqpTabMissions : public wxPanel, public CEqpTabs {
public:
    enum : int {
        IDD = 521,
        IDC_RECON = 2449,
        IDC_WEASEL = 2450,
        IDC_SUPPLY = 2451,
        IDC_NO_MISSIONS = 2640,
        IDC_HANGARS = 2785,
        IDC_FACE = 2899,
        IDC_BASE_LABEL = 2942,
        IDC_BASE = 2943,
        IDC_MAX_LABEL = 3125,
        IDC_MAX = 3126,
        IDC_HANG_WT = 2437,
        IDC_CARRIER = 2469,
        IDC_INTERCEPT = 3079,
        IDC_PEDIA_JPG = 3095,
        IDC_PEDIA_TXT = 3096,
        IDC_PEDIA_EDIT = 3097,
    };
    // The sixteen hangar-weight boxes, bit 0 first.
    static const int kWeightIds[16];

    explicit CEqpTabMissions(wxWindow* parent);

    void FillPage(int code) override;
    void OnSetActive();
    // A handler: the page's values written into the entry (nothing in bulk-change mode).
    // Reads the page and stores it into the item; false when a number was refused.
    bool Apply();
    void OnCarrierWeight();

    SEqpMiscValues m_values;
    int m_shownIntercept = 0; // the intercept range the page shows

private:
    // False when a number was refused (the member keeps its value).
    bool ReadControls();
};
