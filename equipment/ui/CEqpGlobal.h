#pragma once
// "Global Equipment Changes" (dialog 305): a filter over every item of the current e-file on the
// right, the changes on the left with four pages of the equipment sheet as check-box panels.
// "Make changes" applies them and leaves the dialog open; "&Exit" closes it. What matches and
// what a pass writes are CEqpGlobalData's.
#include "equipment/EqpGlobal.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CDialog.h"

class wxButton;
class wxNotebook;
class wxScrolledWindow;
class CEqpTabSpecial;
class CEqpTabTransports;
class CEqpTabMissions;
class CEqpTabAttachs;
class CEqpViewData;

class CEqpGlobal : public plat::CDialog {
public:
    enum : int {
        IDD = 305,
        IDC_YEAR_FROM = 1112,
        IDC_MONTH_FROM = 1113,
        IDC_YEAR_TO = 1115,
        IDC_MONTH_TO = 1126,
        IDC_NEW_NAME = 1125,
        IDC_COUNTRY = 1128,
        IDC_CLASS = 1129,
        IDC_MOVEMENT = 1132,
        IDC_TARGET = 1134,
        IDC_AIR = 1139,
        IDC_ICON = 1142,
        IDC_SELECT_ICON = 1373,
        IDC_MATCH = 1380,
        IDC_CODE_FROM = 1381,
        IDC_CODE_TO = 1382,
        IDC_MOV_SOUND = 1528,
        IDC_ATK_SOUND = 1529,
        IDC_DIE_SOUND = 1530,
        IDC_RESET_FILTER = 1587,
        IDC_EXPIRE_FROM = 1595,
        IDC_EXPIRE_TO = 1596,
        IDC_AVAIL_FROM = 1737,
        IDC_AVAIL_TO = 1738,
        IDC_DISABLE = 1909,
        IDC_ENABLE = 1910,
        IDC_VIEW_MATCHES = 1924,
        IDC_F_AIR = 1935,
        IDC_HAVING_NAME = 1936,
        IDC_F_CLASS = 1136,
        IDC_F_COUNTRY = 1137,
        IDC_F_TARGET = 1138,
        IDC_F_MOVEMENT = 1140,
        IDC_F_FRONTS = 2318,
        IDC_F_FACTIONS = 2354,
        IDC_FRONTS = 2364,
        IDC_FACTIONS = 2365,
        IDC_FRONTS_CHANGE = 2367,
        IDC_FRONTS_FILTER = 2368,
        IDC_SHEET_FRAME = 2453,
        IDC_SPECIAL = 2498,
        IDC_NEW_CUSTOM = 2553,
        IDC_EXACT_FRONTS = 2638,
        IDC_EXACT_FACTIONS = 2639,
        IDC_ALL_ICONS = 2693,
        IDC_EMPTY_ITEM = 2913,
        IDC_HAVING_CUSTOM = 3093,
    };

    explicit CEqpGlobal(EFile& efile, wxWindow* parent = nullptr);

    // "Make changes": the controls read, the pass applied; the dialog stays open.
    void OnOK() override;
    void OnFilterChanged();
    void OnViewMatches();
    void OnSelectIcon();
    void OnFronts(bool filter);
    // A date box left: its text normalised, then a recount.
    void OnDateLeft();
    // A filter box left: a recount. While a box holds text the dialog refuses, nothing is
    // counted and nothing said: the button that needs the filter refuses it, once (refused
    // here, it would be refused again as the next box is left, a second box over the first).
    void OnFilterLeft();
    // Recounts: "Match: %d * Total %d" and every member back into the controls.
    void CountMatches();

    CEqpGlobalData m_data;
    CEqpTabSpecial* m_special = nullptr;
    CEqpTabTransports* m_transports = nullptr;
    CEqpTabMissions* m_misc = nullptr;
    CEqpTabAttachs* m_attachs = nullptr;
    wxNotebook* m_sheet = nullptr;
    wxButton* m_viewMatches = nullptr;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* pDX) override;

private:
    wxWindow* Left() const;
    void ReadPages();
    void WritePages();
    // Before a pass: every change box and the Misc. page's numbers; false after the refusal of
    // the first bad one, with the focus in it.
    bool CheckChanges();

    wxScrolledWindow* m_form = nullptr;
    CEqpStatBlock m_stats;
    bool m_quiet = false; // a read that refuses without a message (a box left)
};

// The equipment view's "&Global Equipment Changes...": the dialog preset from the view's list
// and filters, run until "&Exit"; the number of items its passes changed.
int RunEqpGlobalChanges(const CEqpViewData& view);
