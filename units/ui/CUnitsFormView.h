#pragma once
// The units view (view 4, "UNITS") as the unit editor builds it: the unit list with its sort
// modes and filters, and the panel that edits the selected unit in place. A thin form over
// CUnitsViewData: the controls carry the form's ids, the view moves values between them and
// the decisions.
#include "app/ui/CUnitsView.h"
#include "units/CUnitTab.h"
#include "units/CUnitsViewData.h"

class CUnitTabSheet;

class wxDC;
class wxScrolledWindow;

// The page the units view showed last.
extern int theUnitsViewPage;

class CUnitsFormView : public CUnitsView, public IUnitTabOwner {
public:
    CUnitsFormView();
    ~CUnitsFormView() override;

    BOOL Create(wxWindow* parent, int id) override;
    void OnInitialUpdate() override;
    void OnUpdate(plat::CDocView* sender, long hint) override;
    void OnActivateView(BOOL activate) override;
    void ClearScenario() override;

    // Refills the lists of the form and the unit list from the loaded game.
    void Refill();
    // Shows the list, the panel and the status texts from the decisions.
    void ShowCurrentUnit();
    // The list's selection changed (the tests call this as the list's event does).
    void OnListSelect(int line);
    // A line the user deselected (a control click on a selected line).
    void OnListDeselect(int line);
    // A control of the form changed (focus left an edit, a selection, a click); the tests call
    // this as the controls' events do.
    void OnFieldChanged(int id);

    CUnitsViewData& Data() { return m_data; }
    CUnitTabSheet* Sheet() { return m_sheet; }
    // The buttons that change the unit array (remove, cut, copy, paste, swap, move, clone).
    void OnArrayCommand(int id);
    // The selected lines of the list, in order.
    std::vector<int> SelectedLines() const;
    // A double click on the list: the unit dialog on the current unit.
    void OnListDoubleClick();

    // Purchase (button and menu 1151) and global changes (32916 and the frame's 32857).
    void OnPurchase();
    void RunGlobalUnitChanges() override;
    BOOL HasViewTool(UINT command) const override;

    // What the unit property pages use of the view.
    int CurrentUnit() const override { return m_data.currentUnit; }
    void SyncCurrentFromList() override;
    void RefreshCurrentLine() override;

    // The tools over many units (UnitsViewTools.cpp); the tests call this as the menu does.
    void OnUnitsTool(UINT command);

private:
    void InstallToolCommands();
    BOOL HasUnitsToWorkOn() const;
    BOOL CanPurchase() const;
    void BuildControls();
    void FillChoice(int id, const std::vector<CString>& items);
    void ShowList();
    void ShowPanel();
    void ReadFilterControls();
    void ShowFilterControls();
    void ApplyEnabling();
    int FirstIconCode() const;
    void RefreshIcons();
    void DrawUnitIcons(wxDC& dc, BOOL transportBox);

    CUnitsViewData m_data;
    wxScrolledWindow* m_form = nullptr;
    CUnitTabSheet* m_sheet = nullptr;
    BOOL m_showing = FALSE;
    BOOL m_refused = FALSE; // the value just taken was refused
};

// Installs the units view as the frame's view 4 (at start-up, before the frame is made).
void InstallUnitsView();
