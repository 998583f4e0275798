#pragma once
// "Unit" (dialog 348): one unit with the statistics of its equipment (right) and organic
// transport (left), its own fields in the middle and the five unit property pages below. A thin
// window over CDlgUnitData. Before DoModal the caller sets m_nUnit (and, from the map, m_bFromMap
// and m_pStackList); IDOK means "Save", but the unit may have changed with either result.
#include "platform/ui/CDialog.h"
#include "units/CDlgUnitData.h"
#include "units/CUnitTab.h"
#include "units/ui/CtrlTransfer.h"

#include <vector>

class CResEx;
class CUnitTabSheet;

// The page the unit dialog showed last; it opens on it the next time.
extern int theUnitDialogPage;

class CDlgUnit : public plat::CDialog, public CDlgUnitData, public IUnitTabNotify {
public:
    explicit CDlgUnit(wxWindow* parent = nullptr);
    ~CDlgUnit() override;

    void ShowControls() override;
    void ReadControls() override;
    void FillActivePage() override;
    int RunStack(int unit, const std::vector<uint16_t>& list) override;
    void ShowIconZoom(const CString& icon) override;
    void ShowMovementCost(int method) override;
    void RefreshMapIcon() override;
    void FocusRefusedEdit(int id) override;
    void PostShowUnit() override;

    // A control was used (the tests call this as the controls' events do).
    void OnUsed(int id);
    CUnitTabSheet* Sheet() { return m_sheet; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    wxSizer* StatsPanel(bool right);
    void DrawBox(wxWindow* box, bool transport);

    CUnitTabSheet* m_sheet = nullptr;
    CCtrlTransfer m_transfer;
    std::vector<CResEx> m_pictures;
    bool m_showing = false;
};
