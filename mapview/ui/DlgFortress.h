#pragma once
// "Fortress settings": defence, garrison and sieged state of one hex.
#include "map/SHex.h"
#include "mapview/MapMarks.h"
#include "platform/ui/CDialog.h"

class DlgFortress : public plat::CDialog {
public:
    explicit DlgFortress(wxWindow* parent = nullptr);
    void SetHex(SHex* hex) { m_hex = hex; }

    SFortressValues m_values;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    SHex* m_hex = nullptr;
};
