#pragma once
// The unit import dialog (dialog 379): reads a .xud file or a units CSV table, lists its units
// with a country and a class filter, shows the selected record and appends the chosen records
// to the current game with the reset options. A thin window over CUnitImportData.
#include "platform/ui/CDialog.h"
#include "units/CUnitImportData.h"

class CUnitImport : public plat::CDialog {
public:
    CUnitImport();

    enum : int {
        IDD = 379,
        IDC_PATH = 1621,
        IDC_BROWSE = 1558,
        IDC_COUNTRY = 1137,
        IDC_CLASS = 1136,
        IDC_LIST = 1033,
        IDC_APPEND = 1151,
        IDC_KIND = 2242,
        IDC_HEADER = 1584,
        IDC_SHOWN = 1380,
        IDC_MAPPING = 1270,
        IDC_EQP_TEXT = 1274,
        IDC_TRANSPORT_TEXT = 1273,
        IDC_EXP = 1024,
        IDC_BARS = 1068,
        IDC_BASE = 1044,
        IDC_STRENGTH = 1042,
        IDC_ENTRENCH = 1045,
        IDC_REC_COUNTRY = 1046,
    };

    CUnitImportData m_data;

    void OnControl(int id);
    // Reads the file named in the path edit (the tests call this after setting the edit).
    BOOL ReadPath();
    void OnAppend();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void ReadResets();
    void ShowList(int keepRecord);
    void ShowRecord();
};

struct SUnitImportResult {
    int unitsAdded = 0;
    int lastUnit = -1;
};
// Runs the dialog on the current game.
SUnitImportResult RunUnitImport(BOOL csv);
