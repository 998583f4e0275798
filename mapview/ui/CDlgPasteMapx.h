#pragma once
// "Paste MapX file starting in a pos (will replace content)": picks a second map file and the
// position its origin goes to, and shows the size after pasting it there. The caller pastes
// after OK (PasteMapx with PasteRequest()).
#include "map/CGameMap.h"
#include "analysis/MapSizeTools.h"
#include "mapview/MapEditCommands.h"
#include "platform/ui/CDialog.h"

#include <memory>

class CDlgPasteMapx : public plat::CDialog {
public:
    explicit CDlgPasteMapx(wxWindow* parent = nullptr);
    ~CDlgPasteMapx() override;

    CGameMap* m_current = nullptr;
    int m_startRow = 0, m_startCol = 0;
    CString m_file;

    // Button "...": picks and reads the second map; the result is computed and told.
    void OnBrowse();
    BOOL HasSecondMap() const { return !m_file.IsEmpty(); }
    SPasteMapx PasteRequest() const;
    const SPasteResult2& Result() const { return m_result; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    void Recalc(BOOL showMessage);
    void ShowFields();
    void OnLeave();

    std::unique_ptr<CGameMap> m_pasted;
    int m_curRows = 0, m_curCols = 0;
    int m_pasteRows = 0, m_pasteCols = 0;
    SPasteResult2 m_result;
};
