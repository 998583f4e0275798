#pragma once
// The icon table dialog (461): every icon of the loaded libraries with its usage count and its
// six description texts, filtered, previewed at any facing, edited row by row and saved. In
// picker mode OK returns the chosen icon; in browse mode OK is disabled. The rows, filters and
// the save are decided in icons/IconTable.h; this window moves them into its controls.
#include "icons/IconTable.h"
#include "platform/ui/CDialog.h"

class wxListCtrl;
class wxListEvent;
class wxPanel;

// The six-line prompt the right-click edit asks with (the application's "Enter data" dialog,
// installed at start-up): labels and values of six rows; false when cancelled.
using IconTextPromptFn = bool (*)(wxWindow* parent, const char* const labels[kIconTextCount],
                                  CString values[kIconTextCount]);
IconTextPromptFn InstallIconTextPrompt(IconTextPromptFn fn);

class IconTool : public plat::CDialog {
public:
    enum : int {
        IDC_TABLE = 1371,
        IDC_BACKGROUND = 1666,
        IDC_BACKGROUND_MENU = 1667,
        IDC_ICON_TEXT = 1083,
        IDC_FACE_PREV = 2793,
        IDC_FACE_NEXT = 2792,
        IDC_PREVIEW = 1366,
        IDC_ROWS = 1376,
        IDC_HINT = 1599,
        IDC_NAME = 2090,
        IDC_USAGE = 2091,
        IDC_DESCRIPTION = 1136,
        IDC_COLOR = 2092,
        IDC_TYPE = 2093,
        IDC_COUNTRY = 2094,
        IDC_CHASSIS = 2095,
        IDC_STYLE = 2097,
        IDC_APPLY_AFTER = 3100,
        IDC_SOURCE = 2498,
        IDC_SIZE2 = 3085,
        IDC_FILTER = 1563,
        IDC_CLEAR_FILTER = 2110,
        IDC_SAVE = 1267,
        IDC_ORPHANS = 1924,
        ID_CHANGE_BACKGROUND = 33012,
        ID_DEFAULT_BACKGROUND = 33013,
    };

    explicit IconTool(wxWindow* parent = nullptr);

    // Input: the equipment code whose icon is preselected, the name to preselect, picker mode.
    int m_eqpCode = 0;
    CString m_preselect;
    int m_picker = 1;
    // The name of the current row; the result in picker mode.
    CString m_iconName;

    int m_currentRow = -1;
    int m_size2 = 0;
    int m_applyAfterTyping = 0;
    SIconTableFilter m_filter;
    CIconTable m_table;
    std::vector<SIconRow> m_rows;
    int m_total = 0;

    void LoadTable();
    void FillList();
    void ApplyFilter();
    void ClearFilter();
    void DrawPreview();
    void EditRow();
    void SaveDescriptions();
    void ReportOrphans();
    // A row made current (clicks, keys, double clicks); double in picker mode closes with OK.
    void SelectRow(int row, bool doubleClick = false);
    wxListCtrl* Table() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // OK or Cancel after a Yes to saving whose save did not happen: the dialog stays.
    void StayAfterUnsavedClose();
    void PaintPreview();
    void ChooseBackground();
    void OnKey(wxKeyEvent& e);
    wxPanel* m_preview = nullptr;
};

// The icon table in picker mode for an equipment item (the equipment editor's icon buttons):
// the chosen icon name (upper case, no extension), empty when cancelled.
CString PickIconFromTable(wxWindow* parent, int eqpCode, const CString& current);
