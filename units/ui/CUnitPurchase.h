#pragma once
// The purchase dialog (dialog 369, "Puchasing Units"): filters over the current equipment file,
// the item and its organic transport, the new unit's values, the buy button and the list of the
// units bought in this run. A thin window over CUnitPurchaseData; each buy appends a unit at once.
#include "platform/ui/CDialog.h"
#include "units/CUnitPurchaseData.h"

class CUnitPurchase : public plat::CDialog {
public:
    CUnitPurchase();

    enum : int {
        IDD = 369,
        IDC_PLAYER = 1168,
        IDC_CLASS = 1129,
        IDC_DATE = 1737,
        IDC_SLOT1 = 1532, // ..1536
        IDC_COUNTRY_FILTER = 2498,
        IDC_ALL_COUNTRY = 1751,
        IDC_NO_COUNTRY = 1755,
        IDC_INC_TRANSPORTS = 1524,
        IDC_ONLY_PURCHASABLES = 1923,
        IDC_INC_FORTS = 1757,
        IDC_MATCH_WEIGHT = 1905,
        IDC_SORT = 1171,
        IDC_ITEMS = 1094,
        IDC_TRANSPORTS = 1754,
        IDC_FACE_PREV = 2793,
        IDC_FACE_NEXT = 2792,
        IDC_ENTRENCH = 1045,
        IDC_REINFORCE = 1138,
        IDC_EXPERIENCE = 1024,
        IDC_BARS = 1068,
        IDC_BASE_STRENGTH = 1044,
        IDC_STRENGTH = 1042,
        IDC_AUTO_BARS = 1709,
        IDC_UNIT_COUNTRY = 1046,
        IDC_UNIT_NAME = 2475,
        IDC_NAMES = 1345,
        IDC_BUY = 1151,
        IDC_REMOVE = 1146,
        IDC_EMBARK = 1604,
        IDC_ADDED = 1033,
        IDC_ITEMS_COUNT = 1354,
        IDC_UNITS_COUNT = 1026,
        IDC_SPECIALS = 1909,
        IDC_ITEM_ICON = 1752,
        IDC_TRANSPORT_ICON = 1753,
        IDC_ICON_NAME = 1142,
    };

    CUnitPurchaseData m_data;

    // What the caller sets before DoModal.
    int m_player = 0;
    CString m_date;

    // The handlers (the tests call them as the controls' events do).
    void OnControl(int id);
    void OnBuy();
    void OnRemove();
    void OnEmbark();
    void OnAddedDoubleClick();
    void SelectItemCode(int code);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    // Reads the edits and switches; FALSE (after the range message) on a bad value.
    BOOL ReadControls();
    void ShowAll();
    void ShowLists();
    void ShowStatistics();
    void DrawIcon(class wxDC& dc, BOOL transport);
    BOOL m_showing = FALSE;
};

// Runs the purchase dialog for a player with the scenario date; the units added and the last one.
struct SPurchaseResult {
    int unitsAdded = 0;
    int lastUnit = 0;
};
SPurchaseResult RunUnitPurchase(int player, const CString& date);
// The same for the map settings view's purchase button: the year and month of the scenario;
// the last unit bought, 0 when none. Units bought mark the game modified.
int RunUnitPurchaseForMap(int player, int year, int month);
