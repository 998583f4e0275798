#pragma once
// The equipment view (form 148) as view 6: the filtered item list at the left, the current
// entry's fields at the right, its item tools and the property sheet below them. The list and
// every edit are decided by CEqpViewData and CEqpFieldEdits; this window moves values between
// them and its controls.
#include "app/ui/CEquipView.h"
#include "equipment/EqpTabs.h"
#include "equipment/EqpUsage.h"
#include "equipment/EqpViewData.h"
#include "equipment/ui/EqpUi.h"
#include "platform/ui/CVirtualList.h"

#include <vector>

class wxChoice;
class wxNotebook;
class wxScrolledWindow;
class wxTextCtrl;
class CEqpTabIcon;
class CEqpTabMissions;
class CEqpTabSpecial;
class CEqpTabSounds;
class CEqpTabTransports;
class CEqpTabAttachs;

class CEquipFormView : public CEquipView, public IEqpTabOwner {
public:
    enum : int {
        IDC_LIST = 1094,
        IDC_SHOWN = 1380,
        IDC_NAME = 1125,
        IDC_CUSTOM = 2553,
        IDC_COUNTRY = 1128,
        IDC_PLUS = 2471,
        IDC_CLASS = 1129,
        IDC_TYPE = 1139,
        IDC_MOVEMENT = 1132,
        IDC_MOVE_LINK = 2152,
        IDC_TARGET = 1134,
        IDC_FROM_MONTH = 1113,
        IDC_FROM_YEAR = 1112,
        IDC_UNTIL_MONTH = 1127,
        IDC_UNTIL_YEAR = 1115,
        IDC_FRONTS = 2367,
        IDC_FACTIONS = 2462,
        IDC_ICON_SET = 2404,
        IDC_ICON = 1142,
        IDC_USAGE = 2031,
        IDC_CHANGE = 1373,
        IDC_ALL_SAME = 2612,
        IDC_PREV = 2793,
        IDC_NEXT = 2792,
        IDC_PREVIEW = 1111,
        IDC_SPECIALS = 1909,
        IDC_TRANSPORTS = 2448,
        IDC_COPY = 1748,
        IDC_PASTE = 1749,
        IDC_PASTE_NAME = 1393,
        IDC_SAVE_ITEM = 2125,
        IDC_RESTORE_ITEM = 2126,
        IDC_MOVER = 2223,
        IDC_RARITY = 1857,
        IDC_ADD = 1507,
        IDC_NULL = 1746,
        IDC_CUT = 1509,
        IDC_CLONE = 1790,
        IDC_BY_NAME = 1924,
        IDC_COUNTRY_LIST = 2924,
        IDC_CLASS_LIST = 2925,
        IDC_VIEW_ICONS = 2133,
        IDC_NAMES = 1083,
        IDC_UNIT_LABEL = 1114,
        IDC_ICON_LABEL = 1118,
        IDC_SEEK_FILE = 2130,
        IDC_SEEK_FOLDER = 2131,
        // Filters.
        IDC_F_COUNTRY = 1137,
        IDC_F_CLASS = 1136,
        IDC_F_MOVEMENT = 1140,
        IDC_F_CURRENT = 2030,
        IDC_F_CLEAR = 1606,
        IDC_SORT = 1175,
        IDC_BY_SORT_KEY = 1728,
        IDC_SPECIAL = 2498,
        IDC_HAVING = 2991,
        IDC_AVAIL_FROM = 1737,
        IDC_AVAIL_TO = 1738,
        IDC_EXPIRE_FROM = 1595,
        IDC_EXPIRE_TO = 1596,
        IDC_AVAIL_AT = 2218,
        IDC_CAN_BUY = 2170,
        IDC_NO_BUY = 2219,
        IDC_NO_ORG = 2304,
        IDC_ORG = 2305,
        IDC_AIRBORNE = 2629,
        IDC_VALID_COUNTRY = 3094,
        IDC_FAKES = 2940,
        IDC_F_FRONTS = 2376,
        IDC_F_FACTIONS = 2377,
        IDC_EXACT_FRONTS = 2638,
        IDC_EXACT_FACTIONS = 2639,
        IDC_EDIT_FRONTS = 1533,
        IDC_FILTER_FRONTS = 2378,
    };

    CEquipFormView();
    ~CEquipFormView() override;

    BOOL Create(wxWindow* parent, int id) override;

    // Refills combos, list and the current entry.
    void Refresh();
    void FillList();
    int ShowItem();
    // A field box left or a combo chosen: its edit applied.
    void OnFieldChanged(int id);
    // A filter control changed; false when it was refused.
    bool OnFilterChanged(int id);
    void OnListSelect(int row);
    void MarkModifiedView();
    // The current item's list line written again from the item (its row keeps its place).
    void RewriteCurrentLine();

    // Item tools.
    void OnCopy();
    void OnPaste();
    void OnPasteName();
    void OnSaveItem();
    void OnRestoreItem();
    void OnMover();
    void OnChangeIcon();
    void OnAllSame();
    void OnCountries();
    void FilterOnCurrentItem();
    // The double click: the unit chosen in the view the equipment view was entered from takes
    // the current item as its equipment.
    void OnReplaceUnit();
    void ClearFilter();
    void PrevFacing();
    void NextFacing();

    // Item commands (menu, buttons and the view's keys).
    void OnNewEFile();
    void OnAppend();
    void OnInsert();
    void OnInvalidate();
    void OnDelete();
    void OnMakePlayable();
    void OnLocate();
    void OnRemoveNameCodes();
    void OnCloneMode();
    void OnSearchByName();
    void OnClearEquipment();
    // "G" and "...": the multi-country and multi-class list filters; "View": the icon zoomed.
    void OnCountryFilterList();
    void OnClassFilterList();
    void OnViewIcons();
    // "Edit": the fronts and factions window of the current item, open beside the view and
    // following its list; "F/F..": the two fronts and factions filters edited in that dialog.
    void OnEditFronts();
    void OnFilterFrontsFactions();
    void CloseFrontsWindow();
    // The open fronts window shows the current item.
    void FollowFrontsWindow();
    void RunEqpGlobal() override;
    // Reports, checks and the data CSV.
    void OnReportsDialog();
    void OnCheckWrongDates();
    void OnCheckMultiCountry();
    void OnExportDataCsv();
    void OnImportDataCsv();
    // The e-codes of the list rows, top to bottom.
    std::vector<int> ListCodes() const;

    // Usage searches and reports, the older game's import, the icon tables and the local icon
    // library (CEquipUsageCommands.cpp).
    void OnSeekInCampaign();
    void OnSeekInFolder();
    void OnFlagUsedInCampaign();
    void OnFlagUsedInFolder();
    void OnReportUsage();
    void OnClearUsedCounters();
    void OnReportScenariosUsingItem();
    void OnImportPegEquipment();
    void OnImportIconSets();
    void OnReplaceIcons();
    void OnPackUsedIcons();
    void OnMergeHalvdatIcons();
    void OnShowKeepList();
    // The developer tools behind the "Icon" and "Unit" labels.
    void OnCopyIconsByCountry();
    void MakeIconsLoc_csv();
    BOOL HasViewTool(UINT command) const override;
    // Leaving the view closes its fronts window.
    void OnActivateView(BOOL activate) override;
    BOOL CloneMode() const { return m_cloneMode; }

    CEqpViewData m_data;
    CEqpFieldEdits m_edits;
    CEqpUsage m_usage;
    plat::CVirtualList* m_list = nullptr;
    wxNotebook* m_sheet = nullptr;
    CEqpTabIcon* m_iconPage = nullptr;
    CEqpTabMissions* m_miscPage = nullptr;
    CEqpTabSpecial* m_specialPage = nullptr;
    CEqpTabSounds* m_soundsPage = nullptr;
    CEqpTabTransports* m_transportsPage = nullptr;
    CEqpTabAttachs* m_attachsPage = nullptr;

    // IEqpTabOwner
    int CurrentCode() override;
    CString ItemName() override;
    int CountryNumber() override;
    CString IconName() override;
    int IconUses() override;
    void SyncCurrentItem() override;
    void MarkModified() override;
    void RefreshView() override;

protected:
    void FillView() override;

private:
    void BuildForm();
    void FillCombos();
    // The filter controls read; false after the refusal of a bad mask (the filters kept).
    bool ReadFilters();
    void WriteFilters();
    void EnableEditing(BOOL on);
    void FillActivePage();
    void FillPageOf(wxWindow* page);
    void RegisterItemCommands();
    void RegisterReportCommands();
    void RegisterUsageCommands();
    // Sort kind 19 lists the flagged items with their counters.
    void ShowFlaggedItems();
    // The usage count taken again from the items (another e-file starts with none flagged);
    // with nothing flagged, the flagged-items sort gives way to the plain list, as after a clear.
    void RecountUsage();
    // The usage count again after items were made or deleted, the sort combo following it.
    void UsageAfterItemsChanged();
    // The common ending of the commands that change entries: names counted, icon uses, list,
    // entry, title and the other views.
    void AfterEntriesChanged(BOOL invalidateOthers);
    void SelectCode(int code);
    void ToolTipFor(wxWindow* w, int id);
    wxWindow* Ctrl(int id) const;

    wxScrolledWindow* m_form = nullptr;
    CEqpStatBlock m_stats;
    CEqpIconBox* m_preview = nullptr;
    BOOL m_showing = FALSE;
    BOOL m_cloneMode = TRUE;
    int m_iconSet = 0;
    CString m_pictureFolder;
};

void InstallEquipmentView();
// "Reset units's cost": the high byte of every item's cost word of the current e-file set to 0,
// from any view, after a question.
void ResetExtendedCostCommand();
