#pragma once
// The "Attachments" page of the equipment sheet (dialog 618): which of the twelve attachments an
// entry may take.
#include "equipment/EqpTabs.h"

#include <wx/panel.h>

#include <cstdint>

class CEqpTabAttachs : public wxPanel, public CEqpTabs {
public:
    enum : int {
        IDD = 618,
        IDC_PICTURE = 2657,
        IDC_DISABLE_ALL = 3014,
        IDC_ENABLE_ALL = 3015,
        IDC_LINE = 3016,
        IDC_DEFAULTS = 3017,
    };

    explicit CEqpTabAttachs(wxWindow* parent, int mode = 0);

    void FillPage(int code) override;
    void OnSetActive();
    void OnBox();
    void OnAll(bool on);
    void OnDefaults();

    // Bits 1..12: the ticked boxes.
    uint16_t m_boxes = 0;

private:
    void ReadControls();
    void WriteControls();
    bool Store();
};
