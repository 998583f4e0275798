#pragma once
// The scenario summary view (view 3, "SUMMARY") as the scenario editor builds it: a thin form
// over CScenViewData. The controls carry the form's control ids; the view moves the members to
// and from them and hands every edit to the decisions.
#include "app/ui/CScenView.h"
#include "scenario/CScenViewData.h"

#include "platform/ui/FormBinding.h"

#include <vector>

class wxScrolledWindow;

class CScenSummaryView : public CScenView {
public:
    CScenSummaryView();
    ~CScenSummaryView() override;

    BOOL Create(wxWindow* parent, int id) override;
    void OnInitialUpdate() override;
    void OnUpdate(plat::CDocView* sender, long hint) override;
    void OnActivateView(BOOL activate) override;

    void ClearScenario() override;
    // Opens the nations panel (held in the frame's modeless slot) when none is open.
    void ShowNationsPanel() override;
    // "Set F/F .." 2324..2333: the fronts dialog on a player's country slot.
    void OnFrontsButton(int id);

    // The view's refresh: the decisions' refresh, then the lists and the controls.
    void RefreshView();
    // Controls into members; FALSE when a number could not be read (the user was told).
    BOOL ReadControls();
    // Members into controls, with the captions, lists and enabling the decisions made.
    void ShowMembers();

    // A control of the form changed (focus left an edit, a selection, a click); the tests call
    // this as the controls' events do.
    void OnFieldChanged(int id);

    CScenViewData& Data() { return m_data; }

    // The buttons of the scenario's files and dialogs and the menu commands routed to the view
    // (CScenSummaryViewCommands.cpp); the tests call OnViewCommand as a click does.
    void OnViewCommand(int id);
    BOOL IsViewCommandEnabled(int id) const;

private:
    using Kind = plat::CFormBindings::Kind;
    void BuildControls();
    void Bind(int id, Kind kind, int* value, CString* text = nullptr);
    void SyncFilled();
    void ApplyEnabling();
    void FillChoice(int id, const std::vector<CString>& items);
    // The zone, country and side choices: the game's names, or the form's own without a game.
    void FillGameChoices(BOOL fromGame);
    void BuildCommandButtons();
    void UpdateCommandButtons();
    // The lower-frame selector or the victory side picked (position picked, -1: the combo's).
    void OnFrameChoice(int id, int picked);

    CScenViewData m_data;
    plat::CFormBindings m_bindings;
    wxScrolledWindow* m_form = nullptr; // the controls' parent
    BOOL m_showing = FALSE;             // controls being set: their events are not edits
    BOOL m_readOk = TRUE;               // the last read took every field
    wxWindow* m_turnPrestige = nullptr; // "Prestige x Turn" (its command id is no window id)
    wxWindow* m_dossier = nullptr;      // "Campaign Dossier" (the same)
};

// Installs the summary view as the frame's view 3 (at start-up, before the frame is made).
void InstallScenarioViews();
