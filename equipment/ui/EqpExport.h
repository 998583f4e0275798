#pragma once
// "Create new Equipment file (Export)" (dialog 276): the source list with its filters and item
// panel, the export list, the new file's name and first entry, the code rule and the log. What
// each button decides and what "OK, Export" writes is CEqpExport's.
#include "equipment/EqpExport.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class EqpExport : public plat::CDialog {
public:
    enum : int {
        IDD = 276,
        IDC_DESCRIPTION = 1556,
        IDC_PATH = 1564,
        IDC_BROWSE = 1565,
        IDC_EXPORT_LIST = 1567,
        IDC_SOURCE_LIST = 1094,
        IDC_CLASS = 1136,
        IDC_COUNTRY = 1137,
        IDC_MOVEMENT = 1140,
        IDC_SORT = 1175,
        IDC_SIDE = 1138,
        IDC_PLAYER = 1169,
        IDC_VALID = 1593,
        IDC_END = 1594,
        IDC_BY_NAME = 1924,
        IDC_CLEAR_FILTER = 1606,
        IDC_ADD_FILTER = 1521,
        IDC_ADD_SELECTED = 2962,
        IDC_LOAD = 3092,
        IDC_REMOVE = 1562,
        IDC_CLEAR_ALL = 1563,
        IDC_RULE_KEEP = 1611,
        IDC_RULE_ORDER = 1612,
        IDC_RULE_FROM = 1616,
        IDC_FIRST_CODE = 1614,
        IDC_LOG = 1617,
        IDC_LOG_PATH = 1570,
        IDC_UNITS = 1615,
        IDC_EXPORT_COUNT = 1355,
        IDC_SOURCE_COUNT = 1354,
        IDC_ICON = 1142,
        IDC_SPECIALS = 1909,
        IDC_VALIDITY = 1381,
        IDC_CLASS_TARGET = 1114,
        IDC_MOVE_TEXT = 1093,
        IDC_TRANSPORTS = 1079,
        IDC_HANGARS = 2961,
        IDC_ICON_BOX = 1366,
    };

    EqpExport(EFile& efile, CGame* game, int kind, wxWindow* parent = nullptr);

    CEqpExport m_export;

    void FillSource();
    void FillExport();
    void ShowItem();
    wxListBox* SourceList() const;
    wxListBox* ExportList() const;

    // The buttons' work, as their handlers run it.
    void OnAddFilter();
    void OnAddSelected();
    void OnLoad();
    void OnRemove();
    void OnClearAll();
    void OnBrowse();
    void OnByName();
    void OnClearFilter();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void EnableFirstCode();
    CEqpStatBlock m_stats;
    CEqpIconBox* m_icon = nullptr;
};

// The document's "&Export Equipment..." (kind 0) and "&Export Equipment used by Units..."
// (kind 1): nothing without an equipment file (and, for kind 1, a game).
void RunEqpExport(int kind);
