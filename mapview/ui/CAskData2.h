#pragma once
// "Enter data to define map size": the first and last column and row of the old map that a
// new, enlarged or reduced map keeps, with the new size shown as the fields change.
#include "mapview/MapEditCommands.h"
#include "platform/ui/CDialog.h"

class CAskData2 : public plat::CDialog {
public:
    explicit CAskData2(wxWindow* parent = nullptr);

    SAskData2 m_data;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void ShowNewSize();
    void OnLeave(int id);
};
