#pragma once
// The campaign view (view 2) as the campaign editor builds it: form 281, a thin window over
// CCampViewData. The controls carry the form's control ids; the view moves the members to and
// from them and hands every edit and button to the decisions.
#include "app/ui/CCampView.h"
#include "campaign/CCampViewData.h"

#include "platform/ui/FormBinding.h"

#include <map>
#include <vector>

class wxScrolledWindow;
class wxListBox;
class wxTextCtrl;
class wxWindow;

class CCampFormView : public CCampView {
public:
    CCampFormView();
    ~CCampFormView() override;

    BOOL Create(wxWindow* parent, int id) override;
    void OnInitialUpdate() override;
    void OnUpdate(plat::CDocView* sender, long hint) override;
    void OnActivateView(BOOL activate) override;
    BOOL HasViewTool(UINT command) const override;
    void RunCamGlobal() override;
    // The country replacement over the campaign's scenarios.
    void RunCountryReplace();
    void OnCampaignCreated() override;
    // The dialogs over the campaign's scenario files (CCampFormViewScnTools.cpp), by command.
    void RunScenarioTool(int id);

    // The view's refresh from the campaign.
    void RefreshView();
    // Controls into members; FALSE when a number could not be read (the user was told).
    BOOL ReadControls();
    // Members into controls, with the captions, lists and enabling the decisions made.
    void ShowMembers();
    // Reads the form and stores it into the selected slot (the view is left, a command runs).
    void CommitSlot();

    // The events of the form's controls; the tests call these as the controls' events do.
    void OnFieldChanged(int id);
    void OnSlotSelected(int index);
    void OnSlotDoubleClick();
    // A button of the form or a command of the Campaign menu.
    void OnViewCommand(int id);
    BOOL IsViewCommandEnabled(int id) const;

    CCampViewData& Data() { return m_data; }
    // The window of a control or a button by the form's id (buttons whose ids are command ids
    // have windows of their own ids).
    wxWindow* Control(int id) const;

private:
    using Kind = plat::CFormBindings::Kind;
    void BuildControls();
    void Bind(int id, Kind kind, int* value, CString* text = nullptr);
    void SyncFilled();
    void ApplyEnabling();
    void FillChoice(int id, const std::vector<CString>& items);

    CCampViewData m_data;
    plat::CFormBindings m_bindings;
    std::map<int, wxWindow*> m_buttons; // buttons by the form's id
    wxScrolledWindow* m_form = nullptr;
    wxListBox* m_list = nullptr;
    // The first number field whose text would be refused, found without a message; nullptr
    // when every field reads.
    wxTextCtrl* BadNumberField() const;
    // Whether this user action already showed the refusal of the form as it still stands: the
    // takes of the other typed fields and the list click that follow in the same action stay
    // quiet instead of repeating it.
    bool RefusedInThisAction() const;

    BOOL m_showing = FALSE;
    BOOL m_readOk = TRUE; // the last read took every field
    bool m_refusedNow = false; // a read was refused since the program last went idle
    bool m_reading = false;    // a read is running (its refusal's box may be up)
};
