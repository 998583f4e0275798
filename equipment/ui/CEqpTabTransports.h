#pragma once
// The "Transports" page of the equipment sheet (dialog 519): the transported flags and the five
// weight masks that match transports with what they carry.
#include "equipment/EqpPages.h"
#include "equipment/EqpTabs.h"

#include <wx/panel.h>

class CEqpTabTransports : public wxPanel, public CEqpTabs {
public:
    enum : int {
        IDD = 519,
        IDC_GTP = 2437,
        IDC_ATP = 2442,
        IDC_NTP = 2439,
        IDC_HTP = 2441,
        IDC_RTP = 2440,
        IDC_NAVAL_TP = 2443,
        IDC_AIR_TP = 2444,
        IDC_AIRBORNE = 2445,
        IDC_RAIL_TP = 2446,
        IDC_HELO_TP = 2447,
        IDC_LINK_GROUND = 2469,
        IDC_LINK_AIR = 1524,
        IDC_LINK_NAVAL = 1525,
        IDC_LINK_RAIL = 1867,
        IDC_LINK_HELO = 1866,
    };
    // The box of bit b of a kind's mask (ground: 16 bits, the others 8).
    static int BoxId(int kind, int bit);

    explicit CEqpTabTransports(wxWindow* parent, int mode = 0);

    void FillPage(int code) override;
    void OnSetActive();
    void OnWeightBox();
    void OnFlagBox();
    void OnLink(int kind);
    void EnableTransportBoxes(int code, BOOL apply);

    SEqpTransportPage m_page;

private:
    void ReadControls();
    void WriteControls();
};
