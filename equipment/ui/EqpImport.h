#pragma once
// "Import from external E-File" (dialog 378): the source file's list, the current file's list
// and the list of actions between them. The actions and what "OK, Import" does are CEqpImport's.
#include "equipment/EqpImport.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxListBox;

class EqpImport : public plat::CDialog {
public:
    enum : int {
        IDD = 378,
        IDC_ACTIONS = 1567,
        IDC_SOURCE_LIST = 1568,
        IDC_CURRENT_LIST = 1555,
        IDC_SOURCE_CLASS = 1136,
        IDC_SOURCE_COUNTRY = 1137,
        IDC_SOURCE_SORT = 1175,
        IDC_CURRENT_CLASS = 1139,
        IDC_CURRENT_COUNTRY = 1138,
        IDC_CURRENT_SORT = 1171,
        IDC_SET_COUNTRY = 1147,
        IDC_SOURCE_PATH = 1621,
        IDC_BROWSE = 1558,
        IDC_GUI = 2200,
        IDC_CLEAR_FILTER = 1606,
        IDC_FILTER_FROM_ITEM = 2030,
        IDC_FILTER_1_FROM_2 = 2164,
        IDC_FILTER_2_FROM_1 = 2165,
        IDC_COMPARE = 1523,
        IDC_APPEND = 1560,
        IDC_REPLACE = 1561,
        IDC_MERGE = 1821,
        IDC_REMOVE = 1562,
        IDC_CLEAR_ALL = 1563,
        IDC_TOTAL = 1355,
        IDC_SOURCE_COUNT = 1354,
        IDC_SOURCE_ICON = 1366,
        IDC_CURRENT_ICON = 1367,
        IDC_SOURCE_ICON_NAME = 1729,
        IDC_CURRENT_ICON_NAME = 1730,
    };

    EqpImport(EFile& current, wxWindow* parent = nullptr);

    CEqpImport m_import;
    // Whether "&Compare" copied source data onto a current item: that change stays whatever
    // button ends the dialog.
    bool m_currentUpdated = false;

    void FillSource();
    void FillCurrent();
    void FillActions();
    void ShowIcons();
    wxListBox* List(int id) const;
    std::vector<int> SelectedSourceRows() const;

    void OnBrowse();
    void OnAppend();
    void OnReplace(int rule);
    void OnSetCountry();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;
    void OnOK() override;

private:
    void FillSourceCombos();
    CEqpIconBox* m_sourceIcon = nullptr;
    CEqpIconBox* m_currentIcon = nullptr;
};

// The equipment view's "&Import Equipment file": the dialog with the current list's filters
// preset. What it did to the current file: the view refreshes after either, and after "OK,
// Import" also marks the file modified.
enum class EImportEnd { Nothing, Imported, ItemsUpdated };
EImportEnd RunEqpImport(int viewClass, int viewCountry);
