#pragma once
// The decisions of the unit dialog ("Unit", dialog 348): one unit of the current game with the
// statistics of its equipment and organic transport, its codes, player, country, name, turns,
// experience, strengths and supplies. Most controls write the unit at once; the numeric edits
// are written only by "Save"; "Cancel" undoes nothing. The property pages below the panels are
// the CUnitTab pages; the window fills the active one (FillActivePage).
#include "units/CtrlStates.h"

#include <cstdint>
#include <vector>

class FileGAM;
class wxWindow;
class CUnit;
struct SEqp;

enum : int {
    IDD_UNIT = 348,
    IDC_DU_EXPERIENCE = 1024,
    IDC_DU_EQUIPMENT = 1036,
    IDC_DU_TRANSPORT = 1040,
    IDC_DU_CARRIER = 1041,
    IDC_DU_STRENGTH = 1042,
    IDC_DU_BASE_STRENGTH = 1044,
    IDC_DU_ENTRENCH = 1045,
    IDC_DU_COUNTRY = 1046,
    IDC_DU_FUEL = 1048,
    IDC_DU_HITS = 1049,
    IDC_DU_AMMO = 1050,
    IDC_DU_BARS = 1068,
    IDC_DU_MOVES_LEFT = 1092,
    IDC_DU_SUPPRESSION = 1100,
    IDC_DU_REINFORCE = 1138,
    IDC_DU_DISBAND = 2477,
    IDC_DU_PLAYER = 1256,
    IDC_DU_CORE = 1268,
    IDC_DU_AUTOB = 1560,
    IDC_DU_MUST_SURVIVE = 2263,
    IDC_DU_DEPLOY_TEXT = 1793,
    IDC_DU_NAME_EDIT = 2475,
    IDC_DU_NAME_COMBO = 2476,
    IDC_DU_CLEAR_NAME = 1863,
    IDC_DU_RAND = 1924,
    IDC_DU_PICK_EQP = 1523,
    IDC_DU_PICK_TRANSPORT = 1524,
    IDC_DU_PICK_CARRIER = 1525,
    IDC_DU_STACK = 2918,
    IDC_DU_SHEET_FRAME = 2472,
    IDC_DU_ICON_BOX = 1366,
    IDC_DU_TRANSPORT_BOX = 1367,
    // equipment panel (right)
    IDC_DU_ICON = 1142,
    IDC_DU_TARGET = 1114,
    IDC_DU_MOVE = 1093,
    IDC_DU_LAYER = 1095,
    IDC_DU_FROM = 1381,
    IDC_DU_UNTIL = 1382,
    IDC_DU_WEIGHTS = 2025,
    IDC_DU_SPECIALS = 1910,
    // transport panel (left)
    IDC_DU_T_ICON = 1948,
    IDC_DU_T_TARGET = 1125,
    IDC_DU_T_LAYER = 1117,
    IDC_DU_T_MOVE = 1094,
    IDC_DU_T_SPECIALS = 2022,
    IDC_DU_T_WEIGHT_LABEL = 2561,
    IDC_DU_T_WEIGHT = 1849,
};

// One statistic of the two panels: its pictures, built-in bitmap, picture name and values.
struct SUnitStat {
    const char* label;
    int pictureRight, pictureLeft, bitmap;
    const char* pictureName;
    int valueRight, valueLeft;
};
extern const SUnitStat kUnitStats[16];
// The value a statistic shows for an item (cost in prestige, the others the item's byte).
int UnitStatValue(int stat, SEqp& item);

// The numeric edits that "Save" writes, in their order, with their field widths.
struct SUnitEdit {
    int id;
    const char* label;
    int high;
};
extern const SUnitEdit kUnitDialogEdits[12];

class CDlgUnitData : public CCtrlStates {
public:
    explicit CDlgUnitData(FileGAM& game);
    virtual ~CDlgUnitData() = default;

    // Caller's members.
    int m_nUnit = 0;
    const std::vector<uint16_t>* m_pStackList = nullptr;
    int m_bFromMap = 0;

    // What the dialog shows besides its controls.
    CString m_caption;
    CString m_name; // the name combo's and name edit's text

    // Initialisation after the window's controls exist: FALSE (and nothing filled) without a
    // unit or without an equipment file (then with its message).
    BOOL Init();
    void LoadUnitFields();
    // The panels, the active page, the name and the three code combos (message 1131 too).
    void ShowUnit();
    // A control was clicked or changed (after ReadControls).
    // anchor: the control a picker it opens is placed under (the pressed button).
    void OnControl(int id, wxWindow* anchor = nullptr);
    // "Save": the numeric edits that differ are stored. FALSE (the dialog stays open) when one of
    // them does not hold a number that fits its field.
    BOOL OnSave();

    CUnit* Unit();
    // The facing the icon library draws the unit with (the unit's facing 0..15 mapped to the
    // library's frames).
    static int IconFacing(int face);

    // The window's part.
    virtual void ShowControls() {}
    virtual void ReadControls() {}
    virtual void FillActivePage() {}
    // The stacked-units dialog on the dialog's stack list; the unit it showed last.
    virtual int RunStack(int unit, const std::vector<uint16_t>& list)
    {
        (void)list;
        return unit;
    }
    virtual void ShowIconZoom(const CString& icon) { (void)icon; }
    virtual void ShowMovementCost(int method) { (void)method; }
    virtual void RefreshMapIcon() {}
    // A number in edit id was refused: the cursor goes back there, its text selected, so that
    // the user sees which of the edits is meant.
    virtual void FocusRefusedEdit(int id) { (void)id; }

private:
    void MarkModified();
    void FillEquipmentPanel(int code);
    void FillTransportPanel(int code);
    void SetSupplyEdits();
    void AfterEquipmentChange(const char* notice);
    void SetCarrier(int code);
    void OnNameEdit();
    void EditText(int id, int value);

    FileGAM& m_game;
};
