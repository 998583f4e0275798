#pragma once
// The icon report dialog (251 "Report Icons"): the icon names the equipment file or the game's
// units use, with their counts and problems, the icon and equipment of the selected name, and
// the three report files. Decided in icons/IconReport.h.
#include "icons/IconReport.h"
#include "platform/ui/CDialog.h"

class wxListBox;
class wxPanel;

class CRepIcons : public plat::CDialog {
public:
    enum : int {
        IDC_LIST = 1032,
        IDC_TOTAL = 1033,
        IDC_USED_BY = 1036,
        IDC_UNIT = 1037,
        IDC_HINT = 1505,
        IDC_COUNTS = 1610,
        IDC_PREVIEW = 1366,
        IDC_VIEW_EQP = 1508,
        IDC_TYPE0 = 1034,
        IDC_TYPE1 = 1035,
        IDC_TYPE2 = 1038,
        IDC_LINE0 = 1685,
        IDC_LINE1 = 1686,
        IDC_COUNTRY = 1534,
        IDC_ONLY_MISSING = 2465,
        IDC_ALL = 2944,
        IDC_MISSING = 2945,
        IDC_FAKE = 2947,
        IDC_EMPTY = 2949,
        IDC_TOO_LONG = 2951,
        IDC_SHARED = 2952,
        IDC_SEARCH = 2048,
        IDC_FACE_PREV = 2793,
        IDC_FACE_NEXT = 2792,
    };

    explicit CRepIcons(wxWindow* parent = nullptr);

    CIconReport m_report;
    CString m_search;

    void Scan();
    void ShowIconList();
    void SetSharingLista();
    // The selected row's texts and picture; focusList then puts the focus on the list.
    void OnSelectIcon(bool focusList = true);
    void DrawPreview();
    // Selects the first icon whose name starts with the search text ("No found icons" when none).
    void Search(bool focusList = true);
    wxListBox* List() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillListBox();
    void PaintPreview();
    wxPanel* m_preview = nullptr;
    CString m_previewName;
};
