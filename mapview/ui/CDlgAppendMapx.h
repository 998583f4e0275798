#pragma once
// "Append MapX file ( expanding current)": picks a second map file and shows the size of the
// map that appending it at the right or at the bottom of the current one gives. The caller
// appends after OK (AppendMapx with AppendRequest()).
#include "map/CGameMap.h"
#include "analysis/MapSizeTools.h"
#include "platform/ui/CDialog.h"

#include <functional>
#include <memory>

// The folder the second-map pickers open in: the equipment-file folder's MAP folder when it
// has one, else the game folder's.
CString SecondMapFolder();
// The row both second-map dialogs start with: the chosen file's read-only box and its "..."
// button.
wxSizer* SecondMapFileRow(wxWindow* dialog, int editId, int browseId, std::function<void()> onBrowse);
// The second map, read from the very file picked (a .mapx or an older game's .map), with its
// cells' name indexes kept for the merge. A file that is not a map is refused with the reason
// and gives null.
std::unique_ptr<CGameMap> ReadSecondMap(const CString& path);

class CDlgAppendMapx : public plat::CDialog {
public:
    explicit CDlgAppendMapx(wxWindow* parent = nullptr);
    ~CDlgAppendMapx() override;

    CGameMap* m_current = nullptr;
    int m_side = 0; // 0 right, 1 bottom
    CString m_file;

    // Button "...": picks and reads the second map.
    void OnBrowse();
    // TRUE once a second map was read.
    BOOL HasSecondMap() const { return !m_file.IsEmpty(); }
    SAppendMapx AppendRequest() const;
    int MergedRows() const { return m_merged.rows; }
    int MergedCols() const { return m_merged.cols; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void Recalc();
    void ShowFields();

    std::unique_ptr<CGameMap> m_appended;
    int m_curRows = 0, m_curCols = 0;
    int m_appRows = 0, m_appCols = 0;
    struct {
        int rows = 0, cols = 0, firstRow = 0, firstCol = 0;
    } m_merged;
};
