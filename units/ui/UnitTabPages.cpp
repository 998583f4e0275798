/*
 * Builds the property pages of a unit and the notebook that holds them. Each page is a panel tied
 * to a CUnitTab: the helpers of CUnitTabPanel create a control, enter it in the tab's state table
 * and route its event to OnUsed, which reads the page into the table before the tab decides.
 * ShowAll carries the table back to the window. CUnitTabSheet fills the page on show and, on a
 * switch, reads and closes the old page before it opens the new one.
 */
#include "units/ui/UnitTabPages.h"
#include "platform/ui/FormBinding.h"

#include "units/ui/CStack.h"
#include "units/ui/Leaders.h"

#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// ---------------------------------------------------------------------------------------------
// CUnitTabPanel

CUnitTabPanel::CUnitTabPanel(wxWindow* parent, CUnitTab& tab) : wxPanel(parent, wxID_ANY), m_tab(tab)
{
}

// m_showing makes OnUsed ignore events that controls raise while they are being set; without it a
// half-filled page could be read back into the table. Layout follows because new label texts and
// hidden or shown controls change the sizes the sizers work with.
void CUnitTabPanel::ShowAll()
{
    m_showing = true;
    m_transfer.Show(this, m_tab);
    m_showing = false;
    Layout();
}

// Overwrites the values in the table with what the controls show, so it must not run between a
// change to the table and the ShowAll that displays it.
void CUnitTabPanel::ReadAll()
{
    m_transfer.Read(this, m_tab);
}

// The whole page is read, not just the control used, so that OnControl sees the current state of
// the neighbouring controls too.
void CUnitTabPanel::OnUsed(int id)
{
    if (m_showing)
        return;
    ReadAll();
    m_tab.OnControl(id);
}

// The result of Ctrl(id) is dropped: the call is there to give the control its entry in the table.
// Show and Read loop over the entries, so a control without one would be neither filled nor read.
wxWindow* CUnitTabPanel::Check(int id, const char* text)
{
    auto* c = new wxCheckBox(this, id, text);
    m_tab.Ctrl(id);
    c->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnUsed(id); });
    return c;
}

// The value starts at -1, which Show turns into no selection; a 0 would select the first line as
// soon as there are lines.
wxWindow* CUnitTabPanel::Choice(int id, int width)
{
    auto* c = new wxChoice(this, id, wxDefaultPosition, wxSize(width, -1));
    m_tab.Ctrl(id).value = -1;
    c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnUsed(id); });
    return c;
}

// Made like Choice, and it reports through the same wxEVT_CHOICE, so the tab handles both kinds
// alike.
wxWindow* CUnitTabPanel::Picker(int id, int width)
{
    auto* c = new plat::CPickChoice(this, id, wxDefaultPosition, wxSize(width, -1));
    m_tab.Ctrl(id).value = -1;
    c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnUsed(id); });
    return c;
}

wxWindow* CUnitTabPanel::Edit(int id, int width)
{
    // Without wxTE_PROCESS_ENTER the control would send no wxEVT_TEXT_ENTER, and the Enter handler
    // below would not run.
    auto* e = new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(width, -1), wxTE_PROCESS_ENTER);
    m_tab.Ctrl(id);
    // Taken through the form shelf: when left, on Enter, or before a command (Ctrl+S), a list
    // click or a view switch, and only when something was typed.
    plat::BindPendingValue(e, [this, id] {
        OnUsed(id);
        return true;
    });
    // Enter goes through the shelf instead of calling OnUsed itself, so a typed value has one way
    // in however the edit is finished.
    e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
    return e;
}

wxWindow* CUnitTabPanel::Button(int id, const char* text)
{
    auto* b = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_tab.Ctrl(id);
    b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnUsed(id); });
    return b;
}

wxWindow* CUnitTabPanel::Label(int id, const char* text, bool clickable)
{
    auto* l = new wxStaticText(this, id, text);
    // Fixed captions use wxID_ANY and get no table entry. A label with an id keeps the text given
    // here until the tab sets one, since Show writes a label only when hasText is set.
    if (id != wxID_ANY)
        m_tab.Ctrl(id);
    if (clickable) {
        l->SetForegroundColour(*wxBLUE);
        l->SetCursor(wxCursor(wxCURSOR_HAND));
        // A static text sends no command event, so the click is taken from the mouse button's
        // release.
        l->Bind(wxEVT_LEFT_UP, [this, id](wxMouseEvent&) { OnUsed(id); });
    }
    return l;
}

// wxRB_GROUP opens a group and the radio buttons created after it join it. The button with first
// set must therefore be created before its partners.
wxWindow* CUnitTabPanel::Radio(int id, const char* text, bool first)
{
    auto* r = new wxRadioButton(this, id, text, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    m_tab.Ctrl(id);
    r->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { OnUsed(id); });
    return r;
}

void CUnitTabPanel::Tips(const std::vector<std::pair<int, const char*>>& tips)
{
    // An id without a window on this page is skipped.
    for (const auto& [id, text] : tips)
        if (wxWindow* w = FindWindow(id))
            w->SetToolTip(text);
}

// ---------------------------------------------------------------------------------------------
// Status

CUnitTabStatusPage::CUnitTabStatusPage(wxWindow* parent, FileGAM& game) : CUnitTabPageT(parent, game)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* checks = new wxFlexGridSizer(3, 4, 12);
    const std::pair<int, const char*> boxes[] = {
        {IDC_ST_VALID, "Valid "},
        {IDC_ST_AUX, "Aux Unit"},
        {IDC_ST_FREE_CORE, "Free Core"},
        {IDC_ST_CAN_MOVE, "Can Move"},
        {IDC_ST_CAN_FIRE, "Can Fire "},
        {IDC_ST_CAN_RESUPPLY, "Can ReSupply"},
        {IDC_ST_BUILDING, "Is Building"},
        {IDC_ST_MOVED, "Has Moved"},
        {IDC_ST_RESUPPLIED, "Has Resupplied"},
        {IDC_ST_FIRED, "Has Fired "},
        {IDC_ST_FIRE_SUPPORT, "Has Fired Support "},
        {IDC_ST_INTERCEPTED, "Has Intercepted "},
        {IDC_ST_IN_HANGAR, "In Hangar"},
        {IDC_ST_RETREATED, "Retreated"},
    };
    // Three columns filled row by row, so the order of the array above is the order on screen: the
    // fourth entry, Can Move, starts the second row.
    for (const auto& [id, text] : boxes)
        checks->Add(Check(id, text));
    top->Add(checks, 0, wxALL, 6);
    // This box only displays its state. The class name is spelled out because the page is also a
    // wxWindow, which has an Enable of its own; this call changes the table entry, which must
    // already exist from Check, and the control turns grey at the next ShowAll.
    CCtrlStates::Enable(IDC_ST_BUILDING, FALSE);
    auto* startRow = new wxBoxSizer(wxHORIZONTAL);
    startRow->Add(Label(IDC_ST_START_LABEL, "Start in", true), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    startRow->Add(Choice(IDC_ST_START_IN, 320), 1);
    top->Add(startRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* hangarRow = new wxBoxSizer(wxHORIZONTAL);
    // Created empty; the tab supplies the text through the table.
    hangarRow->Add(Label(IDC_ST_HANGARS, "", false), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    hangarRow->Add(Button(IDC_ST_RESET, "Reset"), 0, wxRIGHT, 4);
    hangarRow->Add(Button(IDC_ST_VIEW, "View"));
    top->Add(hangarRow, 0, wxALL, 6);
    SetSizer(top);
    Tips(
        {{1924, "Reset carrier/planes linked data"},
         {2311, "In save-games only: this unit is valid (not killed"},
         {2384, "In save-games only: this unit can resupply/reinforce"},
         {2479, "In save-games only: this unit has intercepted"},
         {2481, "In save-games only: this unit is not core (aux)"},
         {2482, "In save-games only: this unit doesn't count against the cap"},
         {2484, "In save-games only: this unit can move"},
         {2485, "In save-games only: this unit can fire"},
         {2486, "In save-games only: this unit moved"},
         {2487, "In save-games only: this unit resupplied/reinforce"},
         {2488, "In save-games only: this unit has fired"},
         {2489, "In save-games only: this unit gave fire support"},
         {2490, "In save-games only: this unit is building"},
         {2498,
          "When enabled and there is at least one compatible container available, this allows to make this "
          "unit to start the scenario inside the container that you select"},
         {2575, "In save-games only: this unit is inside a carrier's hangar. Can only reset it if no carrier "
                "attached"},
         {2576, "In save-games only: this unit was rtetreated from battlefield"},
         {2930, "View units in hangars"}});
    // Each page with a choice or an edit ends with this call; the Attach page has neither and does
    // without it.
    plat::KeepWheelForFocusedControls(this);
}

// Opens the stack dialog on the given units with the first one current. The list must not be
// empty, because front() is taken unchecked. The call returns when the dialog closes, and nothing
// is read back from it.
void CUnitTabStatusPage::ShowHangarUnits(int carrier, const std::vector<uint16_t>& units)
{
    CStack dlg;
    dlg.m_currentUnit = units.front();
    dlg.m_list = units;
    dlg.m_hasList = TRUE;
    dlg.m_carrier = carrier;
    dlg.DoModal();
}

// ---------------------------------------------------------------------------------------------
// Misc.

CUnitTabMiscPage::CUnitTabMiscPage(wxWindow* parent, FileGAM& game) : CUnitTabPageT(parent, game)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* checks = new wxFlexGridSizer(2, 4, 12);
    checks->Add(Check(IDC_MI_SUPPLY_ZOC, "Can supply units on zoc"));
    checks->Add(Check(IDC_MI_NO_REASSIGN, "Cannot reassign unit"));
    checks->Add(Check(IDC_MI_REINF_AT_HQ, "Reinforce arrives at HQ"));
    checks->Add(Check(IDC_MI_BLOW_HEX, "Blow hex when when killed"));
    top->Add(checks, 0, wxALL, 6);
    // Two columns filled left to right, so each caption has to be added directly before its
    // control. An odd number of items would shift all later pairs.
    auto* fields = new wxFlexGridSizer(2, 4, 8);
    fields->Add(Label(wxID_ANY, "Turn Prestige"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Edit(IDC_MI_TURN_PRESTIGE));
    fields->Add(Label(wxID_ANY, "Healer  unit"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Edit(IDC_MI_HEALER));
    fields->Add(Label(wxID_ANY, "Air Mission"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Choice(IDC_MI_AIR_MISSION));
    top->Add(fields, 0, wxALL, 6);
    SetSizer(top);
    Tips({{IDC_MI_SUPPLY_ZOC,
           "Unit allow resupply neighbor land and sea units. Only transports and fortifications "
           "class units can have this attribute"},
          {IDC_MI_NO_REASSIGN, "Avoids this unit to be reasigned (so cannot sell the unit)"},
          {IDC_MI_BLOW_HEX, "If the unit is killed, its position gets blown"}});
    plat::KeepWheelForFocusedControls(this);
}

// ---------------------------------------------------------------------------------------------
// AI

CUnitTabAIPage::CUnitTabAIPage(wxWindow* parent, FileGAM& game) : CUnitTabPageT(parent, game)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* checks = new wxFlexGridSizer(2, 4, 12);
    checks->Add(Check(IDC_AI_FEARLESS, "Fearless"));
    checks->Add(Check(IDC_AI_ANCHORED, "Anchored"));
    checks->Add(Check(IDC_AI_NO_AUTO_HOLD, "Avoid  auto hold = entrench"));
    checks->Add(Check(IDC_AI_FOLLOW, "follow unt's pos (def:  inherit OH)"));
    top->Add(checks, 0, wxALL, 6);
    auto* fields = new wxFlexGridSizer(2, 4, 8);
    fields->Add(Label(wxID_ANY, "Hold position until turn"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Edit(IDC_AI_HOLD));
    fields->Add(Label(wxID_ANY, "Stance"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Choice(IDC_AI_STANCE));
    fields->Add(Label(wxID_ANY, "Objective Hex (c,r)"), 0, wxALIGN_CENTER_VERTICAL);
    // The two edits and the button share a sizer so that they take one cell of the grid and leave
    // the caption pairs in step.
    auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
    hexRow->Add(Edit(IDC_AI_COLUMN, 45));
    hexRow->Add(Edit(IDC_AI_ROW, 45), 0, wxLEFT, 4);
    hexRow->Add(Button(IDC_AI_ADD, "Add (c,r)"), 0, wxLEFT, 4);
    fields->Add(hexRow);
    fields->Add(Label(wxID_ANY, "Objective Hex"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Picker(IDC_AI_OBJECTIVE, 250));
    fields->Add(Label(wxID_ANY, "Lead unit"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Picker(IDC_AI_LEAD, 350));
    fields->Add(Label(wxID_ANY, "Free OH when closer than "), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Edit(IDC_AI_FREE_DIST));
    top->Add(fields, 0, wxALL, 6);
    SetSizer(top);
    const char* ohTip =
        "AI will move this unit toward this hex position. Can be used after follow/inherit objetive "
        "from another unit.\r\nCan also be set in MapView by selecting the unit and "
        "Shift+Rigth-Clicking on the Hex to assign as objective.";
    // Ids are looked up under this page alone, which matters because they repeat: 2498 has one tip
    // here and another on the Status page, and both pages live in the same notebook. A search from
    // the sheet could find the wrong control.
    Tips({{1085, ohTip},
          {1086, ohTip},
          {2396, "When AI unit, it won't move unless forced to retreat"},
          {2466,
           "To set specific stance for this unit. If set to 'none' unit will inherit stance from player's "
           "stance setting"},
          {2492, "This AI unit will attack fearless, when odds are not good.This setting makes the unit more "
                 "aggresive by assuming more casualties. Cannot be set for MSU units"},
          {2498, "Predefined possible targets to set to this unit when controlled by AIh"},
          {2499, "This AI unit will hold its position until the turn you set"},
          {2664, "If this AI unit is entrenched, this setting avoids to automatically force the unit to hold "
                 "position "
                 "during same turns than entrench"},
          {2787, "AI will reset this unit's OH when distance is less or same than this value"},
          {2789,
           "Can define to inherit OH from another unit or to follow its position. This will be checked first "
           "by AI's engine"},
          {2846,
           "When ticked, will follow leading unit's position, otherwise will inherit leading unit's OH"}});
    plat::KeepWheelForFocusedControls(this);
}

// ---------------------------------------------------------------------------------------------
// Attach

CUnitTabAttachPage::CUnitTabAttachPage(wxWindow* parent, FileGAM& game) : CUnitTabPageT(parent, game)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* boxes = new wxFlexGridSizer(2, 4, 12);
    // The ids count from 0 but the labels from 1, as label 0 is the text of an attachment slot:
    // box 1 takes kAttachBoxIds[0] and kAttachLabels[1], box 12 takes kAttachBoxIds[11] and
    // kAttachLabels[12].
    for (int i = 1; i <= 12; ++i)
        boxes->Add(Check(kAttachBoxIds[i - 1], kAttachLabels[i]));
    top->Add(boxes, 0, wxALL, 6);
    top->Add(Check(IDC_AT_DISABLE, "Disable"), 0, wxLEFT | wxRIGHT, 6);
    auto* chosen = new wxFlexGridSizer(2, 4, 8);
    chosen->Add(Label(wxID_ANY, "Attach1"));
    // Both slots start with label 0 and have ids, so the tab can replace the texts.
    chosen->Add(Label(IDC_AT_LABEL1, kAttachLabels[0]));
    chosen->Add(Label(wxID_ANY, "Attach2"));
    chosen->Add(Label(IDC_AT_LABEL2, kAttachLabels[0]));
    top->Add(chosen, 0, wxALL, 6);
    SetSizer(top);
    FindWindow(IDC_AT_DISABLE)->SetToolTip("Disable unit to use attachments");
}

// Extends the tab's own filling with tool tips, which are not part of the state table and so have
// to be set on the windows directly for each unit.
void CUnitTabAttachPage::FillFromUnit(int unit)
{
    CUnitTabAttach::FillFromUnit(unit);
    // Each box tells what its bonus is, or that the unit's equipment does not allow it.
    const CUnit* u = PageUnit();
    // With no unit or no equipment item, item is null and all twelve boxes get the "Disable in
    // equipment" tip.
    const SEqp* item = u ? u->CachedEqp(kEqpKindEquipment) : nullptr;
    // Box i belongs to bit i of Attachs, so box 3 tests 1u << 3 = 8. Bit 0 is not looked at, in
    // line with label 0 not being a box.
    for (int i = 1; i <= 12; ++i)
        if (wxWindow* w = FindWindow(kAttachBoxIds[i - 1]))
            w->SetToolTip(item && (item->Attachs & (1u << i)) ? kAttachTips[i] : "Disable in equipment");
}

// ---------------------------------------------------------------------------------------------
// Leader

CUnitTabLeaderPage::CUnitTabLeaderPage(wxWindow* parent, FileGAM& game) : CUnitTabPageT(parent, game)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Button(IDC_LD_BUTTON, "Leaders"), 0, wxRIGHT, 8);
    row->Add(Choice(IDC_LD_LEADER, 280), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxALL, 6);
    auto* mode = new wxBoxSizer(wxHORIZONTAL);
    // Random is created first and opens the group; Custom joins it, so choosing one clears the
    // other.
    mode->Add(Radio(IDC_LD_RANDOM, "Random", true), 0, wxRIGHT, 12);
    mode->Add(Radio(IDC_LD_CUSTOM, "Custom", false));
    top->Add(mode, 0, wxLEFT | wxRIGHT, 6);
    auto* attrs = new wxFlexGridSizer(2, 4, 8);
    attrs->Add(Label(wxID_ANY, "Class attribute"), 0, wxALIGN_CENTER_VERTICAL);
    auto* classCol = new wxBoxSizer(wxVERTICAL);
    classCol->Add(Choice(IDC_LD_CLASS, 360));
    classCol->Add(Label(IDC_LD_CLASS_TEXT, ""));
    attrs->Add(classCol);
    attrs->Add(Label(wxID_ANY, "Own attribute"), 0, wxALIGN_CENTER_VERTICAL);
    attrs->Add(Choice(IDC_LD_OWN, 360));
    attrs->Add(Label(wxID_ANY, "Chance %"), 0, wxALIGN_CENTER_VERTICAL);
    attrs->Add(Edit(IDC_LD_CHANCE));
    top->Add(attrs, 0, wxALL, 6);
    SetSizer(top);
    FindWindow(IDC_LD_CHANCE)
        ->SetToolTip("Chance to get a leader next time Exp.Level is raised (90 => sure)");
    plat::KeepWheelForFocusedControls(this);
}

// Runs the dialog on the given player and leader and hands back its modified mark and class
// selection. It returns TRUE however the dialog was closed, since changes are written to the game
// as they are made and there is no cancel to report.
BOOL CUnitTabLeaderPage::RunLeadersDialog(int player, int leader, int& modified, int& classSel)
{
    Leaders dlg;
    dlg.m_edit.m_player = player;
    dlg.m_edit.m_leader = leader;
    dlg.DoModal();
    modified = dlg.m_edit.m_modified;
    classSel = dlg.m_edit.m_classSel;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CUnitTabSheet

CUnitTabSheet::CUnitTabSheet(wxWindow* parent, FileGAM& game, BOOL withMisc, int* rememberedPage)
    : wxNotebook(parent, wxID_ANY), m_remembered(rememberedPage)
{
    // The pages are children of the notebook, which destroys them; m_panels and m_leader only
    // point to them.
    m_leader = new CUnitTabLeaderPage(this, game);
    auto* status = new CUnitTabStatusPage(this, game);
    auto* ai = new CUnitTabAIPage(this, game);
    auto* attach = new CUnitTabAttachPage(this, game);
    // Page numbers index m_panels directly, so its order must match the AddPage calls: Leader 0,
    // Status 1, AI 2, Attach 3. Misc. comes last as 4, so leaving it out does not renumber the
    // others.
    m_panels = {m_leader, status, ai, attach};
    AddPage(m_leader, "Leader");
    AddPage(status, "Status");
    AddPage(ai, "AI");
    AddPage(attach, "Attach");
    if (withMisc) {
        auto* misc = new CUnitTabMiscPage(this, game);
        m_panels.push_back(misc);
        AddPage(misc, "Misc.");
    }
    for (CUnitTabPanel* p : m_panels)
        p->Tab().OnInitPage();
    // Bound after the pages are added and initialised, so a selection event raised while the
    // notebook is being built does not reach the handlers.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CUnitTabSheet::OnChanging, this);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CUnitTabSheet::OnChanged, this);
}

void CUnitTabSheet::SetOwners(IUnitTabOwner* owner, IUnitTabNotify* notify)
{
    for (CUnitTabPanel* p : m_panels)
        p->Tab().SetOwners(owner, notify);
}

// Resets only the m_filled marks; the controls go on showing their old contents until a page is
// filled again.
void CUnitTabSheet::ClearPages()
{
    for (CUnitTabPanel* p : m_panels)
        p->Tab().m_filled = 0;
}

CUnitTab* CUnitTabSheet::ActiveTab()
{
    // GetSelection gives -1 when no page is selected, and the result is then null, so callers have
    // to test it.
    const int page = GetSelection();
    return page >= 0 && page < int(m_panels.size()) ? &m_panels[page]->Tab() : nullptr;
}

void CUnitTabSheet::FillActivePage(int unit)
{
    // The remembered number may come from a sheet with more pages: 4 is Misc. there, but out of
    // range in a sheet of four, which then shows page 0. The remembered number itself is left as
    // it is.
    int page = m_remembered ? *m_remembered : 0;
    if (page < 0 || page >= int(m_panels.size()))
        page = 0;
    if (GetSelection() != page) {
        // ChangeSelection sends no page events, and m_switching shuts the handlers as well. The
        // page left here is neither read nor closed, as this is a refill and not a switch by the
        // user.
        m_switching = true;
        ChangeSelection(page);
        m_switching = false;
    }
    // Only the page on show is filled; the others get their turn through OnSetActive.
    m_panels[page]->Tab().FillFromUnit(unit);
}

// Switches pages from code with the same steps as a click on a tab. An invalid number or the page
// already on show does nothing, so OnKillActive and OnSetActive are not run needlessly.
void CUnitTabSheet::ActivatePage(int page)
{
    if (page < 0 || page >= int(m_panels.size()) || page == GetSelection())
        return;
    if (CUnitTab* old = ActiveTab()) {
        // The selection has not moved yet, so this is still the old page. Its controls are read
        // before OnKillActive, which would otherwise work on old values.
        m_panels[GetSelection()]->ReadAll();
        old->OnKillActive();
    }
    m_switching = true;
    ChangeSelection(page);
    m_switching = false;
    if (m_remembered)
        *m_remembered = page;
    m_panels[page]->Tab().OnSetActive();
}

// First half of a switch by the user: the page being left is read and closed while it is still
// selected. The switch is never vetoed. With no earlier page the old selection is -1 and nothing
// is read.
void CUnitTabSheet::OnChanging(wxBookCtrlEvent& e)
{
    e.Skip();
    if (m_switching)
        return;
    const int old = e.GetOldSelection();
    if (old >= 0 && old < int(m_panels.size())) {
        m_panels[old]->ReadAll();
        m_panels[old]->Tab().OnKillActive();
    }
}

// Second half: the new page number is stored before OnSetActive, so code run from there already
// finds the page remembered. Skip lets the notebook do its own handling too.
void CUnitTabSheet::OnChanged(wxBookCtrlEvent& e)
{
    e.Skip();
    if (m_switching)
        return;
    const int page = e.GetSelection();
    if (page < 0 || page >= int(m_panels.size()))
        return;
    if (m_remembered)
        *m_remembered = page;
    m_panels[page]->Tab().OnSetActive();
}
