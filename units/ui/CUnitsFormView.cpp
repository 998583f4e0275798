/*
 * Builds the units form out of wx controls and keeps them in step with m_data, which does the
 * list, filter and edit work on theGame. A control's event reaches OnFieldChanged with the
 * control's id; it reads the control, calls m_data, and mostly ends in ShowCurrentUnit, which
 * writes filters, list, panel, icons and status texts back. Buttons that change the unit array go
 * through OnArrayCommand, which refills the list afterwards. m_showing keeps the writing back from
 * being taken for user input, and nothing is edited until Refill has run for a loaded game. The
 * controls must exist before any show method runs.
 */
#include "units/ui/CUnitsFormView.h"
#include "app/ui/CFilterCombos.h"
#include "platform/ui/ScrolledForm.h"
#include "platform/ui/FormBinding.h"

#include "units/UnitArrayEdits.h"
#include "app/EditorLinks.h"
#include "units/ui/CDlgUnit.h"
#include "units/ui/CGlobal.h"
#include "units/ui/CMedals.h"
#include "units/ui/CUnitClone.h"
#include "units/ui/CUnitPurchase.h"
#include "units/ui/UnitTabPages.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMapView.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "data/SEqp.h"
#include "data/SNacInfo.h"
#include "data/SUnitFilter.h"
#include "data/UnitSelection.h"
#include "icons/CDat2.h"
#include "platform/base/UiHost.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CVirtualList.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"
#include "units/ui/CGlobalCodes.h"
#include "units/ui/CUnitChecker.h"
#include "platform/ui/ScrollBars.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

using plat::WheelScrollsForm;


namespace {

// These ids are how the rest of the code finds a control, through FindWindow on the form, so each
// must stay unique within it. ID_UV_SORT_GLOBAL and ID_UV_STACK_VIEW belong to no control: the key
// handler passes them to OnFieldChanged as if a control had changed.
enum : int {
    IDC_UV_FILTER_COUNTRY = 1137,
    IDC_UV_FILTER_CLASS = 1136,
    IDC_UV_FILTER_DEPLOY = 1139,
    IDC_UV_FILTER_KIND = 1130,
    IDC_UV_CLEAR_FILTER = 1606,
    IDC_UV_BY_NAME = 1925,
    IDC_UV_FIT_FILTER = 2030,
    IDC_UV_VALUE_MODE = 1807,
    IDC_UV_INC_STR = 1363,
    IDC_UV_INC_EXP = 1148,
    IDC_UV_CLEAR_NAME = 1863,
    IDC_UV_FACE_SPIN = 1818,
    IDC_UV_PICK_EQP = 1523,
    IDC_UV_PICK_TRANSPORT = 1524,
    IDC_UV_PICK_CARRIER = 1525,
    IDC_UV_RADIO_EQP = 2463,
    IDC_UV_RADIO_TRANSPORT = 2464,
    IDC_UV_RADIO_EMBARKED = 2465,
    IDC_UV_ICON1 = 1729,
    IDC_UV_ICON2 = 1730,
    IDC_UV_ICON_BOX1 = 1366,
    IDC_UV_ICON_BOX2 = 1753,
    IDC_UV_SHOW_FACE = 1819,
    IDC_UV_SHOW_APPEARANCE = 2055,
    IDC_UV_FACE_PREV = 2793,
    IDC_UV_FACE_NEXT = 2792,
    IDC_UV_MAP_FILTER = 2926,
    IDC_UV_SYNCH = 1235,
    IDC_UV_DEPLOY_BTN = 1739,
    ID_UV_SORT_GLOBAL = 33227,
    ID_UV_FIT_FILTER = 33002,
    ID_UV_STACK_VIEW = 33204,
    IDC_UV_REMOVE = 1146,
    IDC_UV_REMOVE_ALL = 1147,
    IDC_UV_CUT = 1750,
    IDC_UV_COPY = 1748,
    IDC_UV_PASTE = 1749,
    IDC_UV_SWAP = 2223,
    IDC_UV_MOVE_UP = 2224,
    IDC_UV_MOVE_DOWN = 2225,
    IDC_UV_CLONE = 1158,
    IDC_UV_BUY = 1151,
    IDC_UV_MEDALS = 1834,
};

// The buttons beside the list that change the unit array, with their tool tips.
const struct {
    // The id picks the case in OnFieldChanged, so a new row needs a case there, and a line in
    // ApplyEnabling if the button is to be greyed at times.
    int id;
    const char* text;
    const char* tip;
} kArrayButtons[] = {
    {IDC_UV_REMOVE, "Remove", "Remove the selected units"},
    {IDC_UV_REMOVE_ALL, "Remove all", "Remove all units"},
    {IDC_UV_CUT, "Cut", "Cut the unit to the clipboard"},
    {IDC_UV_COPY, "Copy", "Copy the unit to the clipboard"},
    {IDC_UV_PASTE, "Paste", "Paste the unit of the clipboard"},
    {IDC_UV_SWAP, "Swap", "Swap the two selected units"},
    {IDC_UV_MOVE_UP, "Up", "Move the selected unit up"},
    {IDC_UV_MOVE_DOWN, "Down", "Move the selected unit down"},
    {IDC_UV_CLONE, "Clone", "Clone the selected unit"},
    {IDC_UV_BUY, "Buy", "Purchase new units"},
    {IDC_UV_MEDALS, "Medals", "Unit's medals and casualties"},
};

// The icon name of an equipment code for the game's icon set; empty past the file.
CString IconNameOf(int code)
{
    EFile* eqp = CurrentEFile();
    // Code 0 stands for no item, so it is refused together with codes past the end, and the caller
    // shows an empty label.
    if (!eqp || !eqp->HasEntries() || code <= 0 || code >= eqp->count)
        return CString();
    const SEqp* e = eqp->GetEqpAt(code);
    // An icon set number beyond the sets an item has names for falls back to set 0 instead of
    // reading past IconNames.
    const int set = theGame.iconSet < kEqpIconSets ? theGame.iconSet : 0;
    // The stored name may fill its field without a terminator. The extra zeroed char ends the
    // string after all kEqpIconChars chars have been copied.
    char name[kEqpIconChars + 1] = {};
    std::memcpy(name, e->IconNames[set], kEqpIconChars);
    return CString(name);
}

// The number edits of the panel, with their labels, in the form's order.
const struct {
    // One row serves four places: BuildControls makes the edit, ShowPanel fills it, ApplyEnabling
    // greys it and OnFieldChanged stores it. The grid has four columns, so two rows of the table
    // share one line of the form; the empty label of IDC_UV_Y keeps its edit beside that of
    // IDC_UV_X.
    int id;
    const char* label;
} kNumberEdits[] = {
    {IDC_UV_X, "Location"},
    {IDC_UV_Y, ""},
    {IDC_UV_REINFORCE, "Reinforce"},
    {IDC_UV_DISBAND, "Disband"},
    {IDC_UV_EXPERIENCE, "Exper. Level"},
    {IDC_UV_RAND_BONUS, "Rand+"},
    {IDC_UV_BARS, "Exper. Bars"},
    {IDC_UV_BASE_STRENGTH, "Base strength"},
    {IDC_UV_STRENGTH, "Current strength"},
    {IDC_UV_FUEL, "Remaining Fuel"},
    {IDC_UV_AMMO, "Ammo x 2"},
    {IDC_UV_MOVES_LEFT, "Moves Left"},
    {IDC_UV_HITS, "Hits suffered"},
    {IDC_UV_SUPPRESSION, "Suppression"},
    {IDC_UV_ENTRENCH, "Entrench"},
    {IDC_UV_FACE, "Set Face"},
    {IDC_UV_TURN_PRESTIGE, "Turn Prestige"},
    {IDC_UV_HEALER, "Healer  unit"},
};

// The check boxes that belong to the selected unit. Creation, showing and storing run over this
// table, but ApplyEnabling names the ids one by one, so a new flag has to be added there as well.
const struct {
    int id;
    const char* label;
} kFlagChecks[] = {
    {IDC_UV_SUPPLY_ZOC, "Can supply units on zoc"},  {IDC_UV_NO_REASSIGN, "Cannot reassign unit"},
    {IDC_UV_REINF_AT_HQ, "Reinforce arrives at HQ"}, {IDC_UV_BLOW_HEX, "Blow hex when when killed"},
    {IDC_UV_MUST_SURVIVE, "Must Survive"},           {IDC_UV_MAKE_CORE, "Make Core "},
};

// The member pointer ties a check box to its switch in m_data, so ShowFilterControls and
// ReadFilterControls need no code per box. A new row still needs a case in OnFieldChanged: without
// one the click falls to the default branch, which finds no item control, and ShowCurrentUnit then
// puts the old state back.
const struct {
    int id;
    const char* label;
    int CUnitsViewData::*member;
} kFilterChecks[] = {
    {IDC_UV_ONLY_CORE, "Only Core", &CUnitsViewData::onlyCore},
    {IDC_UV_ONLY_LEADERS, "Only Leaders", &CUnitsViewData::onlyLeaders},
    {IDC_UV_ONLY_MSU, "Only MSU", &CUnitsViewData::onlyMsu},
    {IDC_UV_DEPOT, "Depot units", &CUnitsViewData::depot},
    {IDC_UV_FEARLESS, "If Fearless", &CUnitsViewData::fearless},
    {IDC_UV_ANCHORED, "If Anchored", &CUnitsViewData::anchored},
    {IDC_UV_HOLDING, "If Holding pos", &CUnitsViewData::holding},
    {IDC_UV_TURN_PP_FILTER, "Turn prestige", &CUnitsViewData::turnPrestigeFilter},
    {IDC_UV_ONLY_ATTACH, "Only Attchm", &CUnitsViewData::onlyAttach},
    {IDC_UV_OH_SET, "If OH set", &CUnitsViewData::ohSet},
    {IDC_UV_SORT_FILTER, "Sort Filter", &CUnitsViewData::sortFilter},
    {IDC_UV_AUTOBAR, "AutoBar", &CUnitsViewData::autoBar},
};

// Looked up by id once all controls exist; an id without a control is passed over. The buttons
// beside the list take their tips from their own table, and the tips of the value mode button and
// the transport icon name change at run time.
const struct {
    int id;
    const char* text;
} kToolTips[] = {
    {IDC_UV_EXPERIENCE, "This is only meaninful when checking for new exp-bars. Doesn't affect in combat"},
    {IDC_UV_LIST, "Double-Click to show unit's equipment data"},
    {IDC_UV_EQUIPMENT, "Main equipment code for this unit (when not mounted neither embarked)"},
    {IDC_UV_TRANSPORT,
     "The equipment code of the assigned transporter. Unit will change to this appearence if "
     "transporter is capable of moving longer than the unit"},
    {IDC_UV_CARRIER,
     "this is how the unit appear in the map and which stats it has. Set to 0, although you want to "
     "appear on air -sea transporter, (using trasporter stats also)"},
    {IDC_UV_STRENGTH,
     "Actual strength of unit. Scenario reset this value at start unless option 'use current&base "
     "strength as defined ..' is set"},
    {IDC_UV_BASE_STRENGTH,
     "Base strength defined in efile (10 by default). Unit will reinforce up to this value plus "
     "exp-bars\r\nScenario "
     "reset this value at start unless option 'use current/base strength as defined ..' is set"},
    {IDC_UV_FUEL,
     "Scenarios reset this value at start, unless you set option to 'use fuel as defined, no reset...'"},
    {IDC_UV_HITS, "Number of hits this unit has sustained by enemy. Only works for savegames"},
    {IDC_UV_AMMO,
     "This number is double the amount remaining ammunition (as some units use half rates).Scenarios "
     "reset this value at start, unless you set option to 'use ammo as defined, no reset ...'"},
    {IDC_UV_BARS,
     "Unit experience's bars. This value increases attack and defense stats in combat, as well as other "
     "actions"},
    {IDC_UV_FACE,
     "Unit orientation (0..15) clockwise, 0=>6 o clock (down); 4=> 3 o clock (right); 8=>12 o clock "
     "(up) 12=>9 o clock (left) "},
    {IDC_UV_X, "Unit location on map. Can be set also from MapView"},
    {IDC_UV_Y, "Unit location on map. Can be set also from MapView"},
    {IDC_UV_MOVES_LEFT,
     "Movement already done by the unit. Only meaningful for savegames and units having phased "
     "movement"},
    {IDC_UV_SUPPRESSION,
     "Current strength points suppresed. Only meaningful for savegames, scenarios reset this "
     "value at start"},
    {IDC_UV_REINFORCE,
     "If 0, unit will be available from the first turn (deployed or not), if more than 0 unit will "
     "be avaible in that turn (0..255; the turn a unit is removed is its Disband turn)"},
    {IDC_UV_INC_EXP, "Set experience bars according the experience level (1 bar each 100 points, up to 5)"},
    {IDC_UV_INC_STR, "Increase strength up to experience base strength plus experience bars"},
    {IDC_UV_FULL, "Set experience bars and current stregth to maximun values"},
    {IDC_UV_PICK_EQP, "Show equipment data"},
    {IDC_UV_PICK_TRANSPORT, "Show transport equipment data"},
    {IDC_UV_PICK_CARRIER, "Show appearence equipment data"},
    {IDC_UV_AUTOBAR, "Adjust experience bars when editing experience level automatically"},
    {IDC_UV_FIT_FILTER, "Load country and class filter based on current selected item"},
    {IDC_UV_REINF_AT_HQ,
     "Reinforces arrives at HQ instead of being deployed, regardless unit is for AI or Player"},
    {IDC_UV_MUST_SURVIVE, "Set this unit as Must Survive (if killed owner lose scenario) * Halvard specific"},
    {IDC_UV_RADIO_EQP, "If selected, unit will show in game with icon and stats of the main equipment (Equip "
                       "combo-box)"},
    {IDC_UV_RADIO_TRANSPORT,
     "If selected, unit will show in game with icon and stats of organic transport if any "
     "(Transp combo-box)"},
    {IDC_UV_RADIO_EMBARKED,
     "If selected, unit will show in game with icon and stats of pool transport if any (embark "
     "combo-box)"},
    {IDC_UV_NAME_EDIT,
     "Can use this text-box to edit this unit name.\r\nTo add type a new name with no number, to "
     "edit existing name change text after [#]\r\nPress TAB to exi, then you will be asked if "
     "Tesselkit might change existing name or add a new name"},
    {IDC_UV_NAME_COMBO,
     "Can use this combo to assign an existing name to this unit, Can also remove by selecting "
     "'Default name' (Same than using 'Clear Name' button"},
    {IDC_UV_DISBAND, "Turn to 'disband' (remove) the unit "},
    {IDC_UV_SUPPLY_ZOC,
     "Unit allow resupply neighbor land and sea units. Only transports and fortifications class "
     "units can have this attribute"},
    {IDC_UV_DEPLOY,
     "Deploy status of the unit.\r\nDeploying can be made also from MapView but doing from this "
     "viewyou'll have the option of jumping to MApView to select a new locationor just changing the "
     "dploy status keeping the location assigned already\r\nSome deploy status are only meaningful "
     "for saved games"},
    {IDC_UV_NO_REASSIGN, "Avoids this unit to be reasigned (so cannot sell the unit)"},
    {IDC_UV_TURN_PRESTIGE,
     "'Factory' unit. This will will raise prestige by the amount you set at every turn. This "
     "value is modified by Prestige Modifier"},
    {IDC_UV_RAND_BONUS,
     "When scenario is loaded, unit adds a random value between 1 and this setting in exoerience "
     "level."},
    {IDC_UV_BLOW_HEX, "If the unit is killed, its position gets blown"},
    {IDC_UV_HEALER,
     "Makes the unit to increase the adjacent units's strength with the value you set, as far as "
     "receiving unit don't get more strength than alloed. Healer unit must expend 1 ammo to work as "
     "healer"},
};

} // namespace

// Ties each menu or toolbar command to the same handler its button uses, and gives it an update
// function that greys it. The handlers test their conditions again themselves, so a command that
// arrives while greyed does nothing.
CUnitsFormView::CUnitsFormView() : m_data(theGame)
{
    OnCommand(ID_CLONE_UNIT, [this] { OnArrayCommand(IDC_UV_CLONE); });
    OnCommand(ID_REMOVE_UNIT, [this] { OnArrayCommand(IDC_UV_REMOVE); });
    // Both need a unit to work on and the equipment file its lines are made of.
    auto unitTool = [this](plat::CCmdUI* ui) {
        EFile* eqp = CurrentEFile();
        ui->Enable(theGame.loaded && theGame.IsScenario() && m_data.filled && m_data.HasUnit() && eqp &&
                           eqp->HasEntries()
                       ? TRUE
                       : FALSE);
    };
    // The base class must be named here: this class has its own OnUpdate for document changes,
    // which hides the base's overload taking a command id.
    plat::CCmdTarget::OnUpdate(ID_CLONE_UNIT, unitTool);
    plat::CCmdTarget::OnUpdate(ID_REMOVE_UNIT, unitTool);
    // The campaign dossier of a saved game; the units' fields are shown again after a change.
    OnCommand(ID_CAMPAIGN_DOSSIER, [this] {
        // The service may not be installed, so it is tested before the call. A false result leaves
        // the panel and the title as they are.
        const auto& run = FrameServices().campaignDossier;
        if (!run || !run())
            return;
        ShowCurrentUnit();
        if (theDoc)
            theDoc->UpdateTitle();
    });
    plat::CCmdTarget::OnUpdate(ID_CAMPAIGN_DOSSIER, [this](plat::CCmdUI* ui) {
        // Offered for a loaded saved game that has a campaign number, with no nations file loaded,
        // and when the dossier service is installed.
        ui->Enable(theGame.loaded && !theGame.IsScenario() && theGame.campaign != 0 && !NationsLoaded &&
                           FrameServices().campaignDossier
                       ? TRUE
                       : FALSE);
    });
    OnCommand(ID_TURN_PRESTIGE, [this] {
        if (m_data.RunTurnPrestige())
            ShowCurrentUnit();
    });
    plat::CCmdTarget::OnUpdate(ID_TURN_PRESTIGE,
                               [this](plat::CCmdUI* ui) { ui->Enable(m_data.CanRunTurnPrestige()); });
    OnCommand(ID_PURCHASE_UNITS, [this] { OnPurchase(); });
    plat::CCmdTarget::OnUpdate(ID_PURCHASE_UNITS,
                               [this](plat::CCmdUI* ui) { ui->Enable(CanPurchase() ? TRUE : FALSE); });
    OnCommand(ID_REMOVE_ALL_UNITS, [this] { OnArrayCommand(IDC_UV_REMOVE_ALL); });
    OnCommand(ID_GLOBAL_UNIT_DATA, [this] { RunGlobalUnitChanges(); });
    // The same test guards RunGlobalUnitChanges and HasViewTool, so the button state and the
    // command cannot disagree.
    auto unitsTool = [this](plat::CCmdUI* ui) { ui->Enable(HasUnitsToWorkOn() ? TRUE : FALSE); };
    plat::CCmdTarget::OnUpdate(ID_REMOVE_ALL_UNITS, unitsTool);
    plat::CCmdTarget::OnUpdate(ID_GLOBAL_UNIT_DATA, unitsTool);
    InstallToolCommands();
}

// True when there is at least one unit, the list has been filled and an equipment file has
// entries. It holds for scenarios and saved games alike; callers that need one kind test for it in
// addition.
BOOL CUnitsFormView::HasUnitsToWorkOn() const
{
    EFile* eqp = CurrentEFile();
    return theGame.loaded && m_data.filled && theGame.unitCount > 0 && eqp && eqp->HasEntries();
}

// Needs a scenario but no unit, so that a scenario whose unit list is still empty can be given its
// first units.
BOOL CUnitsFormView::CanPurchase() const
{
    EFile* eqp = CurrentEFile();
    return theGame.loaded && theGame.IsScenario() && m_data.filled && eqp && eqp->HasEntries();
}

BOOL CUnitsFormView::HasViewTool(UINT command) const
{
    return command == ID_GLOBAL_EDITING && HasUnitsToWorkOn();
}

// Runs the purchase dialog for the current unit's player and then makes the last unit bought the
// current one. The dialog appends the units itself; what is left here is to refill the list, mark
// the change and ask for the map settings view.
void CUnitsFormView::OnPurchase()
{
    if (!CanPurchase())
        return;
    const CUnit* u = m_data.HasUnit() ? m_data.Unit() : nullptr;
    // Without a unit, or with a player number outside the table, the dialog starts with player 0.
    const int player = u && u->player < kPlayers ? u->player : 0;
    CString date;
    theGame.GetScenarioDate(date);
    const SPurchaseResult r = RunUnitPurchase(player, date);
    // Nothing bought means nothing changed, so neither the list nor the modified mark is touched.
    if (r.unitsAdded <= 0)
        return;
    // Done before ShowCurrentUnit, because filling a choice clears its selection and ShowPanel
    // sets it again.
    FillChoice(IDC_UV_NAME_COMBO, m_data.NameItems());
    m_data.currentUnit = r.lastUnit;
    m_data.FillList(TRUE);
    // A unit number is not a list position: sorting and filters decide the line, so it is searched
    // for. When the filters hide the new unit no line matches, and listPos stays where FillList
    // left it.
    for (size_t i = 0; i < m_data.lines.size(); ++i)
        if (m_data.lines[i].index == r.lastUnit)
            m_data.listPos = int(i);
    m_data.SetModified();
    ShowCurrentUnit();
    if (theDoc)
        theDoc->UpdateTitle();
    // The map settings view opens with the last unit bought ready to deploy.
    theDeployRequest = TRUE;
    // Posted rather than called, so the view switch happens after this method has returned. The
    // request flag is set first because it has to be there when the message is handled.
    if (theFrame)
        theFrame->PostMessage(WM_TK_SHOW_MAP_SETTINGS);
}

// Opens the global change dialog preset with the view's filters, the name search and the current
// unit, and with the units it is to work on. Those units travel in the global theUnitSelection,
// and preset.scope tells how many there are.
void CUnitsFormView::RunGlobalUnitChanges()
{
    if (!HasUnitsToWorkOn())
        return;
    SGlobalPreset preset;
    preset.country = UnitsViewFilter.country;
    preset.unitClass = UnitsViewFilter.unitClass;
    preset.deploy = UnitsViewFilter.deploy;
    preset.name = m_data.nameSearch;
    // Unit numbers start at 1; 0 or -1 means no current unit, and the preset then keeps its
    // default.
    if (m_data.currentUnit >= 1 && m_data.currentUnit <= theGame.unitCount)
        preset.unit = m_data.currentUnit;
    // Two or more selected lines: those units; none: every listed unit; one: all units.
    const std::vector<int> selected = SelectedLines();
    // With exactly one selected line neither branch runs and the scope stays empty, which is how
    // the dialog is told to take all units.
    std::vector<int> scope;
    if (selected.size() >= 2)
        for (int line : selected)
            scope.push_back(m_data.lines[line].index);
    else if (selected.empty())
        for (const SUnitLine& l : m_data.lines)
            scope.push_back(l.index);
    // Cleared first so that no unit of an earlier, longer selection remains behind the new ones.
    // Slot 0 stays 0: with units 7 and 12 selected, slot 1 holds 7, slot 2 holds 12 and scope is
    // 2.
    std::fill(std::begin(theUnitSelection), std::end(theUnitSelection), 0);
    for (size_t i = 0; i < scope.size() && i + 1 < size_t(kUnitSelectionSize); ++i)
        theUnitSelection[i + 1] = scope[i];
    preset.scope = int(scope.size());
    // The dialog returns false when nothing is to be shown anew; the game is marked modified after
    // this test and not before.
    if (!RunGlobalDialog(preset))
        return;
    m_data.SetModified();
    m_data.FillList(FALSE);
    ShowCurrentUnit();
    if (theDoc)
        theDoc->UpdateTitle();
}

CUnitsFormView::~CUnitsFormView() = default;

// The tab sheet gets the address of this variable. It lives outside the view, so its value is
// still there when the view is destroyed and created again.
int theUnitsViewPage = 0;

// The base must have created the window first: BuildControls makes its controls children of it and
// adds the form to its sizer.
BOOL CUnitsFormView::Create(wxWindow* parent, int id)
{
    if (!CUnitsView::Create(parent, id))
        return FALSE;
    BuildControls();
    return TRUE;
}

// Builds the whole form once, without any data. The small helpers below create a control and bind
// its event to OnFieldChanged with its id, so a control made through them needs no handler of its
// own. The list items come later, from OnInitialUpdate and Refill.
void CUnitsFormView::BuildControls()
{
    // At the size of the frame's client area, not the default 20 x 20: scroll bars in a form that
    // small do not fit (a Gtk-CRITICAL) when GTK lays it out before the frame has sized the view.
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition,
                                  GetParent() ? GetParent()->GetClientSize() : wxDefaultSize);
    plat::ShowScrollBarsAlways(m_form);
    m_form->SetScrollRate(10, 12);
    GetSizer()->Add(m_form, 1, wxEXPAND);
    wxWindow* f = m_form;
    auto choice = [this, f](int cid, int w = -1) {
        auto* c = new wxChoice(f, cid, wxDefaultPosition, wxSize(w, -1));
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        // Hands the mouse wheel to the form, since a wheel turn over a choice would otherwise
        // change its value, and so the unit, while the user is scrolling.
        WheelScrollsForm(c, m_form);
        return c;
    };
    // A choice among every item of the equipment file or every unit name: a field with a search
    // picker, since a drop-down of thousands of lines is measured line by line on each layout.
    auto picker = [this, f](int cid, int w) {
        auto* c = new plat::CPickChoice(f, cid, wxDefaultPosition, wxSize(w, -1));
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto edit = [this, f](int cid, int w = 60) {
        // Without wxTE_PROCESS_ENTER the control sends no wxEVT_TEXT_ENTER, and Enter would not
        // store the value.
        auto* e = new wxTextCtrl(f, cid, "", wxDefaultPosition, wxSize(w, -1), wxTE_PROCESS_ENTER);
        // Taken when the edit is left, on Enter, or before a list click, a command (Ctrl+S) or a
        // view switch, whichever comes first, and only when something was typed: a value still
        // being typed is neither lost nor stored on the unit shown next.
        plat::BindPendingValue(e, [this, cid] {
            // While ShowPanel is writing, the text is the program's own. Returning true reports it
            // as taken without storing anything.
            if (m_showing)
                return true;
            // OnFieldChanged returns nothing, so a refused number is reported through m_refused.
            // It is cleared before each attempt, because the flag of an earlier refusal would make
            // a good value look refused.
            m_refused = FALSE;
            OnFieldChanged(cid);
            return !m_refused;
        });
        e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
        return e;
    };
    auto check = [this, f](int cid, const char* text) {
        auto* c = new wxCheckBox(f, cid, text);
        c->Bind(wxEVT_CHECKBOX, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto button = [this, f](int cid, const char* text) {
        auto* b = new wxButton(f, cid, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return b;
    };
    auto label = [f](const char* text, int lid = wxID_ANY) { return new wxStaticText(f, lid, text); };

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // Left: sort mode, the list, its count and the filters.
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(choice(IDC_UV_SORT), 0, wxEXPAND | wxBOTTOM, 4);
    auto* list =
        new plat::CVirtualList(f, IDC_UV_LIST, wxDefaultPosition, wxSize(360, 320), true);
    list->Bind(wxEVT_LISTBOX, [this, list](wxCommandEvent& e) {
        // The line as the list now has it: selected, or deselected by a control click.
        if (list->IsSelected(e.GetSelection()))
            OnListSelect(e.GetSelection());
        else
            OnListDeselect(e.GetSelection());
    });
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnListDoubleClick(); });
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(list, 1, wxEXPAND);
    auto* arrayButtons = new wxBoxSizer(wxVERTICAL);
    // These buttons are made by the common helper, so their clicks pass through OnFieldChanged,
    // which sends most of them on to OnArrayCommand.
    for (const auto& b : kArrayButtons) {
        wxButton* btn = button(b.id, b.text);
        btn->SetToolTip(b.tip);
        arrayButtons->Add(btn, 0, wxEXPAND | wxBOTTOM, 2);
    }
    listRow->Add(arrayButtons, 0, wxLEFT, 4);
    left->Add(listRow, 1, wxEXPAND);
    left->Add(label("Shown: 0 / 0", IDC_UV_SHOWN), 0, wxTOP | wxBOTTOM, 4);
    auto* filters = new wxFlexGridSizer(2, 4, 4);
    for (int id : {int(IDC_UV_FILTER_COUNTRY), int(IDC_UV_FILTER_CLASS), int(IDC_UV_FILTER_DEPLOY),
                   int(IDC_UV_FILTER_KIND), int(IDC_UV_FILTER_PLAYER), int(IDC_UV_FILTER_STANCE),
                   int(IDC_UV_FILTER_MOVE)})
        filters->Add(choice(id), 0, wxEXPAND); // as wide as its longest item
    // The seven choices leave one cell of the two-column grid open; this empty label fills it, so
    // the check boxes start on a new line.
    filters->Add(label(""));
    for (const auto& c : kFilterChecks)
        filters->Add(check(c.id, c.label));
    filters->Add(button(IDC_UV_CLEAR_FILTER, "Clear Filter"));
    filters->Add(button(IDC_UV_BY_NAME, "by Name"));
    filters->Add(button(IDC_UV_FIT_FILTER, "><"));
    filters->Add(button(IDC_UV_VALUE_MODE, "$"));
    filters->Add(button(IDC_UV_MAP_FILTER, "=MapFilter"));
    filters->Add(check(IDC_UV_SYNCH, "Synch"));
    filters->Add(button(IDC_UV_DEPLOY_BTN, "Deploy"));
    left->Add(filters, 0, wxEXPAND);
    top->Add(left, 0, wxEXPAND | wxALL, 6);

    // Right: the panel of the selected unit.
    auto* panel = new wxBoxSizer(wxVERTICAL);
    // Three columns: a label or picker button, the choice, and a radio button. The player and
    // country lines have no radio button and need an empty label in its place, or the following
    // cells would shift.
    auto* codes = new wxFlexGridSizer(3, 4, 4);
    codes->Add(label("Player"), 0, wxALIGN_CENTER_VERTICAL);
    codes->Add(choice(IDC_UV_PLAYER, 200));
    codes->Add(label(""));
    codes->Add(label("Country"), 0, wxALIGN_CENTER_VERTICAL);
    codes->Add(choice(IDC_UV_COUNTRY, 200));
    codes->Add(label(""));
    codes->Add(button(IDC_UV_PICK_EQP, "E&quip."));
    codes->Add(picker(IDC_UV_EQUIPMENT, 260));
    // wxRB_GROUP starts a group that the next two radio buttons join, so setting one clears the
    // others. It must stay on the first of the three.
    codes->Add(new wxRadioButton(f, IDC_UV_RADIO_EQP, "Unit's  Equip", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP));
    codes->Add(button(IDC_UV_PICK_TRANSPORT, "&Transp"));
    codes->Add(picker(IDC_UV_TRANSPORT, 260));
    codes->Add(new wxRadioButton(f, IDC_UV_RADIO_TRANSPORT, "Org.Transp"));
    codes->Add(button(IDC_UV_PICK_CARRIER, "Embark"));
    codes->Add(picker(IDC_UV_CARRIER, 260));
    codes->Add(new wxRadioButton(f, IDC_UV_RADIO_EMBARKED, "Embarked"));
    // The radio buttons are not made by a helper, so their event is bound here, once they can be
    // found by id.
    for (int id : {int(IDC_UV_RADIO_EQP), int(IDC_UV_RADIO_TRANSPORT), int(IDC_UV_RADIO_EMBARKED)})
        f->FindWindow(id)->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { OnFieldChanged(id); });
    panel->Add(codes, 0, wxBOTTOM, 6);

    auto* numbers = new wxFlexGridSizer(4, 4, 8);
    for (const auto& n : kNumberEdits) {
        numbers->Add(label(n.label), 0, wxALIGN_CENTER_VERTICAL);
        // The facing gets a spin button beside its edit. Both go in one inner row, so that the
        // pair takes a single cell of the grid.
        if (n.id == IDC_UV_FACE) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(edit(n.id, 40));
            auto* spin =
                new wxSpinButton(f, IDC_UV_FACE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
            spin->SetRange(-1, 16);
            spin->SetValue(0);
            // The arrows give just a direction: SpinFace gets 1 or -1 and ShowPanel writes the
            // unit's new facing into the edit. The spin button's own position is not read.
            spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { m_data.SpinFace(1), ShowPanel(); });
            spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { m_data.SpinFace(-1), ShowPanel(); });
            WheelScrollsForm(spin, m_form);
            row->Add(spin, 0, wxLEFT, 2);
            numbers->Add(row);
        } else {
            numbers->Add(edit(n.id));
        }
    }
    numbers->Add(label("Deploy"), 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(choice(IDC_UV_DEPLOY));
    numbers->Add(label("Air Mission"), 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(choice(IDC_UV_AIR_MISSION));
    panel->Add(numbers, 0, wxBOTTOM, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(button(IDC_UV_INC_STR, "+Str"));
    buttons->Add(button(IDC_UV_INC_EXP, "+Exp"), 0, wxLEFT, 4);
    buttons->Add(button(IDC_UV_FULL, "F&ull"), 0, wxLEFT, 4);
    panel->Add(buttons, 0, wxBOTTOM, 6);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(label("Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    nameRow->Add(picker(IDC_UV_NAME_COMBO, 200));
    nameRow->Add(edit(IDC_UV_NAME_EDIT, 200), 0, wxLEFT, 4);
    nameRow->Add(button(IDC_UV_CLEAR_NAME, "Clear Name"), 0, wxLEFT, 4);
    panel->Add(nameRow, 0, wxBOTTOM, 6);

    auto* flags = new wxFlexGridSizer(2, 4, 12);
    for (const auto& c : kFlagChecks)
        flags->Add(check(c.id, c.label));
    panel->Add(flags, 0, wxBOTTOM, 6);

    auto* texts = new wxFlexGridSizer(2, 4, 8);
    // The captions of the four read-only texts. The doubled ampersand shows as one, since wx takes
    // a single one as the mark of a shortcut letter.
    const struct {
        const char* label;
        int id;
    } statics[] = {{"Unit's Class && Cost", IDC_UV_VALUE_TEXT},
                   {"Mov Method", IDC_UV_MOVE_METHOD_TEXT},
                   {"Air / Ground", IDC_UV_LAYER_TEXT},
                   {"Core unit", IDC_UV_CORE_TEXT}};
    for (const auto& s : statics) {
        texts->Add(new wxStaticText(f, wxID_ANY, s.label));
        // A fixed width without automatic resizing keeps the label from growing or shrinking with
        // each unit's text.
        texts->Add(new wxStaticText(f, s.id, "", wxDefaultPosition, wxSize(200, -1), wxST_NO_AUTORESIZE));
    }
    panel->Add(texts, 0, wxBOTTOM, 6);

    // The two icon boxes: the unit (or what it appears as) and its organic transport.
    auto* icons = new wxFlexGridSizer(2, 4, 8);
    for (int box : {int(IDC_UV_ICON_BOX1), int(IDC_UV_ICON_BOX2)}) {
        auto* p = new wxPanel(f, box, wxDefaultPosition, FromDIP(wxSize(104, 64)));
        // The panel has no content to measure, so without a minimum size the sizer could shrink
        // the box. FromDIP scales the size for high resolution screens.
        p->SetMinSize(FromDIP(wxSize(104, 64)));
        // A paint event needs a wxPaintDC created inside its handler, even when there is little to
        // draw. The box id decides between the unit and its transport.
        p->Bind(wxEVT_PAINT, [this, p, box](wxPaintEvent&) {
            wxPaintDC pdc(p);
            DrawUnitIcons(pdc, box == IDC_UV_ICON_BOX2);
        });
        icons->Add(p);
    }
    icons->Add(label("Icon", IDC_UV_ICON1));
    icons->Add(label("Icon", IDC_UV_ICON2));
    panel->Add(icons, 0, wxBOTTOM, 4);
    // A click on an icon name shows the icon's nine views zoomed.
    for (int lid : {int(IDC_UV_ICON1), int(IDC_UV_ICON2)}) {
        wxWindow* l = f->FindWindow(lid);
        l->SetForegroundColour(*wxBLUE);
        l->SetCursor(wxCursor(wxCURSOR_HAND));
        l->Bind(wxEVT_LEFT_UP, [this, l](wxMouseEvent&) {
            // The name is read from the label at the time of the click, so it is that of the unit
            // shown now. RefreshIcons leaves the label empty when there is no icon, and the click
            // then does nothing.
            const CString name = plat::FromWx(l->GetLabel());
            if (!name.IsEmpty() && m_data.HasUnit())
                theIconLib.ShowIconZoom(name);
        });
    }
    auto* iconRow = new wxBoxSizer(wxHORIZONTAL);
    iconRow->Add(button(IDC_UV_FACE_PREV, "<"));
    iconRow->Add(button(IDC_UV_FACE_NEXT, ">"), 0, wxLEFT, 4);
    iconRow->Add(check(IDC_UV_SHOW_FACE, "Show as Face"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    iconRow->Add(check(IDC_UV_SHOW_APPEARANCE, "Show Appearance"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    panel->Add(iconRow, 0);
    // The unit property pages Leader, Status, AI and Attach.
    m_sheet = new CUnitTabSheet(f, theGame, FALSE, &theUnitsViewPage);
    m_sheet->SetOwners(this, nullptr);
    panel->Add(m_sheet, 0, wxEXPAND | wxTOP, 6);
    top->Add(panel, 1, wxEXPAND | wxALL, 6);

    // The sizer has to be in place before FitInside, which takes the scrollable size from it.
    m_form->SetSizer(top);
    m_form->FitInside();

    for (const auto& t : kToolTips)
        if (wxWindow* w = f->FindWindow(t.id))
            w->SetToolTip(t.text);
    // The form's own keys: Ctrl+U sorts by global unit number, Ctrl+F fits the filter to the
    // unit, Insert shows the stack of the unit's hex.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // GetModifiers is compared for equality, so Ctrl+Shift+U is not taken for Ctrl+U, and
        // Insert counts only with no modifier held.
        const bool ctrl = e.GetModifiers() == wxMOD_CONTROL;
        int id = 0;
        if (ctrl && e.GetKeyCode() == 'U')
            id = ID_UV_SORT_GLOBAL;
        else if (ctrl && e.GetKeyCode() == 'F')
            id = IDC_UV_FIT_FILTER;
        else if (e.GetModifiers() == 0 && e.GetKeyCode() == WXK_INSERT)
            id = ID_UV_STACK_VIEW;
        // Other keys must be skipped, or the focused control would get no typing at all from this
        // hook.
        if (!id) {
            e.Skip();
            return;
        }
        // A value still being typed belongs to the unit shown: it is taken before the key sorts
        // or filters the list, as the frame does before any command; a refused one stops the
        // key (its field has the focus back).
        if (plat::TakePendingValues())
            OnFieldChanged(id);
    });
}

// Replaces all items of a choice or picker. The selection is lost with the old items, so a caller
// has to show the panel or the filters afterwards. An id without an item control is ignored.
void CUnitsFormView::FillChoice(int id, const std::vector<CString>& items)
{
    auto* c = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(id));
    if (!c)
        return;
    // Freezing and adding all items in one call avoid a repaint and a new measurement for each
    // line, which counts with lists as long as the equipment file.
    c->Freeze();
    c->Clear();
    wxArrayString all;
    for (const CString& s : items)
        all.Add(plat::ToWx(s));
    c->Append(all);
    c->Thaw();
}

// Fills the choices whose items do not depend on the loaded game. Those that do, such as
// countries, players and equipment, are filled by Refill, which the closing OnUpdate call reaches
// because both filled flags have just been cleared.
void CUnitsFormView::OnInitialUpdate()
{
    m_filled = 0;
    m_data.filled = 0;
    FillChoice(IDC_UV_SORT, CUnitsViewData::SortModeItems());
    FillChoice(IDC_UV_AIR_MISSION, CUnitsViewData::AirMissionItems());
    FillChoice(IDC_UV_FILTER_PLAYER, CUnitsViewData::FilterPlayerItems());
    FillChoice(IDC_UV_FILTER_STANCE, CUnitsViewData::StanceItems());
    FillChoice(IDC_UV_FILTER_MOVE, CUnitsViewData::MoveMethodItems());
    FillChoice(IDC_UV_DEPLOY, CUnitsViewData::DeployItems());
    // GTK 3 keeps its own tool-tip timing and width; the toolkit takes these where it can.
    wxToolTip::Enable(true);
    wxToolTip::SetAutoPop(3000);
    OnUpdate(nullptr, 0);
}

// Answers a change of the document. A positive hint forces a refill; otherwise one happens only if
// the list is not filled.
void CUnitsFormView::OnUpdate(plat::CDocView*, long hint)
{
    // A fill that another view made stale (the frame clears the flag) starts again.
    if (!m_filled)
        m_data.filled = 0;
    if (hint > 0 || !m_data.filled) {
        // The old current unit may not exist in the new data, so it is reset to 0; a negative
        // value, meaning no unit, stays -1.
        m_data.currentUnit = m_data.currentUnit < 0 ? -1 : 0;
        Refill();
    }
}

// Brings the form up to date when the user switches to it. A stale form is refilled, a form
// entered from the map view takes over the map's selected unit, and otherwise only the status
// panes need restoring.
void CUnitsFormView::OnActivateView(BOOL activate)
{
    if (!activate)
        return;
    const BOOL fromMap = thePrevViewKind == 5;
    // Copied before the list is refilled or synchronised below, so that those steps already see
    // the map's filter.
    if (fromMap && (theSettings.Options2 & kOpt2SyncMapUnitsFilter))
        UnitsViewFilter = MapViewFilter;
    if (!m_data.filled || !m_filled) {
        Refill();
    } else if (fromMap && theMapView) {
        m_data.SyncWithMapView(TRUE, theMapView->m_selectedUnit, 0);
        ShowCurrentUnit();
    } else if (theGame.loaded) {
        // The panes still hold the view left: they are given the current unit's texts again.
        theStatusText0.Set(m_data.status0.GetString());
        theStatusText1.Set(m_data.StatusHint().GetString());
    }
    // Comes after the branches above because they write the same status pane; placed earlier, the
    // warning would be overwritten.
    if (theGame.loaded && (!CurrentEFile() || !CurrentEFile()->HasEntries()))
        theStatusText1.Set("Warning, no efile is loaded");
    // With no game the position and the current unit are reset, so no later call works with a unit
    // number of a closed file.
    if (!theGame.loaded) {
        theStatusText0.Set("No file loaded");
        m_data.filled = 0;
        m_data.listPos = 0;
        m_data.currentUnit = -1;
    }
}

// Empties the view when the game is closed. The data is cleared first, since ShowCurrentUnit then
// shows whatever m_data holds and copies its unit and filled flag into the view.
void CUnitsFormView::ClearScenario()
{
    m_data.ClearScenario();
    if (m_sheet)
        m_sheet->ClearPages();
    m_selectedUnit = -1;
    m_filled = 0;
    // This can be called before the controls are built; there is nothing to show then.
    if (m_form)
        ShowCurrentUnit();
}

// Rebuilds everything that depends on the loaded game: the item lists, the filter choices and the
// unit list. The choices are filled before ShowCurrentUnit, because it sets selections by position
// and a position in an empty choice shows as nothing.
void CUnitsFormView::Refill()
{
    if (!theGame.loaded) {
        m_data.ClearScenario();
        m_selectedUnit = -1;
        m_filled = 0;
        ShowCurrentUnit();
        return;
    }
    theIconLib.m_facing = 4;
    FillChoice(IDC_UV_COUNTRY, m_data.CountryItems());
    FillChoice(IDC_UV_PLAYER, m_data.PlayerItems());
    FillChoice(IDC_UV_NAME_COMBO, m_data.NameItems());
    for (int id : {int(IDC_UV_EQUIPMENT), int(IDC_UV_TRANSPORT), int(IDC_UV_CARRIER)})
        FillChoice(id, m_data.CodeItems(id));
    CFilterCombos combos(m_form);
    // The filter fills its own choices through the adapter, which finds them on the form by these
    // four ids.
    UnitsViewFilter.FillCombos(combos, IDC_UV_FILTER_COUNTRY, IDC_UV_FILTER_CLASS, IDC_UV_FILTER_DEPLOY,
                               IDC_UV_FILTER_KIND);
    m_form->FindWindow(IDC_UV_ONLY_CORE)->Enable(!theGame.IsSavSave());
    m_form->FindWindow(IDC_UV_MAKE_CORE)->Enable(theGame.IsScenario());
    // The map's selected unit is used when the user comes from the map view and that view exists.
    // Otherwise -1 is passed, meaning no unit to follow.
    m_data.SyncWithMapView(thePrevViewKind == 5 && theMapView != nullptr,
                           thePrevViewKind == 5 && theMapView ? theMapView->m_selectedUnit : -1, 0);
    if (m_sheet)
        m_sheet->ClearPages();
    // The view's flag copies that of the data after the sync. The frame may clear m_filled alone,
    // and OnUpdate then passes that on to m_data.
    m_filled = m_data.filled;
    ShowCurrentUnit();
}

// Puts the lines of m_data into the list control and selects the current one. It runs after nearly
// every edit, so it first checks whether the texts changed at all.
void CUnitsFormView::ShowList()
{
    auto* list = dynamic_cast<plat::CVirtualList*>(m_form->FindWindow(IDC_UV_LIST));
    // The same lines: only the current line is made sure of, so that a selection of several
    // lines survives a click.
    bool same = list->GetCount() == m_data.lines.size();
    // Stops at the first differing line. The count was compared before, so i is a valid index on
    // both sides.
    for (size_t i = 0; same && i < m_data.lines.size(); ++i)
        same = plat::FromWx(list->GetString(unsigned(i))) == m_data.lines[i].text;
    if (same) {
        if (!m_data.lines.empty() && !list->IsSelected(m_data.listPos)) {
            list->DeselectAll();
            list->SetSelection(m_data.listPos);
        }
        return;
    }
    std::vector<wxString> all;
    all.reserve(m_data.lines.size());
    for (const SUnitLine& l : m_data.lines)
        all.push_back(plat::ToWx(l.text));
    list->SetLines(std::move(all));
    if (!m_data.lines.empty())
        list->SetSelection(m_data.listPos);
}

// Writes the sort mode and filters into their controls, the reverse of ReadFilterControls. Code
// that changes a filter directly, such as the fit button, relies on this to make the controls
// follow.
void CUnitsFormView::ShowFilterControls()
{
    auto set = [this](int id, int pos) {
        if (auto* c = dynamic_cast<wxChoice*>(m_form->FindWindow(id)))
            c->SetSelection(pos >= 0 && pos < int(c->GetCount()) ? pos : wxNOT_FOUND);
    };
    set(IDC_UV_SORT, m_data.sortMode);
    set(IDC_UV_FILTER_COUNTRY, UnitsViewFilter.country);
    set(IDC_UV_FILTER_CLASS, UnitsViewFilter.unitClass);
    set(IDC_UV_FILTER_DEPLOY, UnitsViewFilter.deploy);
    set(IDC_UV_FILTER_KIND, UnitsViewFilter.kind);
    set(IDC_UV_FILTER_PLAYER, m_data.filterPlayer);
    set(IDC_UV_FILTER_STANCE, m_data.filterStance);
    set(IDC_UV_FILTER_MOVE, m_data.filterMove);
    for (const auto& c : kFilterChecks)
        if (auto* b = dynamic_cast<wxCheckBox*>(m_form->FindWindow(c.id)))
            b->SetValue(m_data.*c.member != 0);
}

// Takes all filters from their controls at once, whichever one changed. It has to run before
// FillList, which works from these stored values.
void CUnitsFormView::ReadFilterControls()
{
    auto get = [this](int id) {
        auto* c = dynamic_cast<wxChoice*>(m_form->FindWindow(id));
        // An empty choice counts as position 0, so no filter ever gets the negative wxNOT_FOUND.
        return c && c->GetSelection() != wxNOT_FOUND ? c->GetSelection() : 0;
    };
    m_data.sortMode = get(IDC_UV_SORT);
    UnitsViewFilter.country = get(IDC_UV_FILTER_COUNTRY);
    UnitsViewFilter.unitClass = get(IDC_UV_FILTER_CLASS);
    UnitsViewFilter.deploy = get(IDC_UV_FILTER_DEPLOY);
    UnitsViewFilter.kind = get(IDC_UV_FILTER_KIND);
    m_data.filterPlayer = get(IDC_UV_FILTER_PLAYER);
    m_data.filterStance = get(IDC_UV_FILTER_STANCE);
    m_data.filterMove = get(IDC_UV_FILTER_MOVE);
    for (const auto& c : kFilterChecks)
        if (auto* b = dynamic_cast<wxCheckBox*>(m_form->FindWindow(c.id)))
            m_data.*c.member = b->GetValue() ? 1 : 0;
}

// Copies the current unit's values into the panel. m_showing is set for the whole run, so that an
// event caused by the writing is ignored by OnFieldChanged; an early return added here would leave
// it set and block all later editing.
void CUnitsFormView::ShowPanel()
{
    m_showing = TRUE;
    for (const auto& n : kNumberEdits)
        if (auto* e = dynamic_cast<wxTextCtrl*>(m_form->FindWindow(n.id))) {
            // ChangeValue, unlike SetValue, sends no text event. With no unit the edit is left
            // empty rather than showing 0.
            e->ChangeValue(m_data.HasUnit() ? wxString::Format("%d", m_data.PanelValue(n.id)) : wxString());
            plat::DropPendingValue(e); // what was typed there is replaced by the unit's value
        }
    for (const auto& c : kFlagChecks)
        if (auto* b = dynamic_cast<wxCheckBox*>(m_form->FindWindow(c.id)))
            b->SetValue(m_data.PanelValue(c.id) != 0);
    for (int id : {int(IDC_UV_PLAYER), int(IDC_UV_COUNTRY), int(IDC_UV_EQUIPMENT), int(IDC_UV_TRANSPORT),
                   int(IDC_UV_CARRIER), int(IDC_UV_DEPLOY), int(IDC_UV_AIR_MISSION)})
        if (auto* c = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(id))) {
            const int pos = m_data.HasUnit() ? m_data.PanelValue(id) : -1;
            // A code the list has no item for is shown as no selection instead of a wrong item.
            c->SetSelection(pos >= 0 && pos < int(c->GetCount()) ? pos : wxNOT_FOUND);
        }
    const int radio = m_data.AppearanceRadio();
    // In the order of the appearance numbers 0, 1 and 2, the same numbers OnFieldChanged gives to
    // EditAppearance. AppearanceRadio must stay within that range, as it indexes this array.
    const int radios[3] = {IDC_UV_RADIO_EQP, IDC_UV_RADIO_TRANSPORT, IDC_UV_RADIO_EMBARKED};
    if (auto* r = dynamic_cast<wxRadioButton*>(m_form->FindWindow(radios[radio])))
        r->SetValue(true);
    if (auto* e = dynamic_cast<wxTextCtrl*>(m_form->FindWindow(IDC_UV_NAME_EDIT)))
        e->ChangeValue(m_data.HasUnit() ? plat::ToWx(m_data.name) : wxString());
    if (auto* c = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(IDC_UV_NAME_COMBO))) {
        const CUnit* u = m_data.HasUnit() ? m_data.Unit() : nullptr;
        // Position 0 of the name list is the default name, so a unit without a name of its own
        // selects 0, one with name index 12 selects 12, and no unit gives -1, which clears the
        // choice.
        const int pos = !u ? -1 : (u->HasCustomName() ? int(u->nameIndex) : 0);
        c->SetSelection(pos >= 0 && pos < int(c->GetCount()) ? pos : wxNOT_FOUND);
    }
    for (int id : {int(IDC_UV_VALUE_TEXT), int(IDC_UV_MOVE_METHOD_TEXT), int(IDC_UV_LAYER_TEXT),
                   int(IDC_UV_CORE_TEXT), int(IDC_UV_SHOWN)})
        if (wxWindow* w = m_form->FindWindow(id))
            w->SetLabel(plat::ToWx(m_data.PanelText(id)));
    // Runs while m_showing is still set, because it also sets the value of the Synch box.
    ApplyEnabling();
    m_showing = FALSE;
}

// Greys each control by what it needs: a unit, a loaded game, a kind of game or a service. Some
// controls are set twice, first with their group and then by a stricter rule of their own, so the
// order of the lines matters.
void CUnitsFormView::ApplyEnabling()
{
    const BOOL has = m_data.HasUnit();
    const CUnit* u = has ? m_data.Unit() : nullptr;
    // A setting can lock the equipment and transport choices even when there is a unit; the
    // carrier choice also needs a unit that already has a carrier.
    const BOOL codes = has && !(theSettings.OptionsHigh & kOptHiUnitsButtonsOff);
    m_form->FindWindow(IDC_UV_EQUIPMENT)->Enable(codes);
    m_form->FindWindow(IDC_UV_TRANSPORT)->Enable(codes);
    m_form->FindWindow(IDC_UV_CARRIER)->Enable(codes && u && u->carrierCode >= 1);
    m_form->FindWindow(IDC_UV_AIR_MISSION)->Enable(has && theGame.IsSavSave());
    m_form->FindWindow(IDC_UV_MAKE_CORE)->Enable(has && theGame.IsScenario());
    for (const auto& n : kNumberEdits)
        m_form->FindWindow(n.id)->Enable(has);
    // IDC_UV_SUPPLY_ZOC is in this group but gets its final state further down, from
    // CanSupplyOnZoc.
    for (int id :
         {int(IDC_UV_INC_STR), int(IDC_UV_INC_EXP), int(IDC_UV_FULL), int(IDC_UV_CLEAR_NAME),
          int(IDC_UV_NAME_EDIT), int(IDC_UV_NAME_COMBO), int(IDC_UV_PLAYER), int(IDC_UV_COUNTRY),
          int(IDC_UV_DEPLOY), int(IDC_UV_FACE_SPIN), int(IDC_UV_RADIO_EQP), int(IDC_UV_RADIO_TRANSPORT),
          int(IDC_UV_RADIO_EMBARKED), int(IDC_UV_SUPPLY_ZOC), int(IDC_UV_NO_REASSIGN),
          int(IDC_UV_REINF_AT_HQ), int(IDC_UV_BLOW_HEX), int(IDC_UV_MUST_SURVIVE)})
        m_form->FindWindow(id)->Enable(has);
    const BOOL loaded = theGame.loaded != 0;
    // IDC_UV_ONLY_CORE is left out because it has a condition of its own right after the loop.
    for (const auto& c : kFilterChecks)
        if (c.id != IDC_UV_ONLY_CORE)
            m_form->FindWindow(c.id)->Enable(loaded);
    m_form->FindWindow(IDC_UV_ONLY_CORE)->Enable(loaded && !theGame.IsSavSave());
    // The four plain numbers are the ids of the country, class, deploy and kind filters from the
    // enum above. These controls act on the list, so a loaded game is enough and no unit is
    // needed.
    for (int id : {int(IDC_UV_CLEAR_FILTER), int(IDC_UV_BY_NAME), int(IDC_UV_FIT_FILTER),
                   int(IDC_UV_VALUE_MODE), int(IDC_UV_SORT), 1137, 1136, 1139, 1130,
                   int(IDC_UV_FILTER_PLAYER), int(IDC_UV_FILTER_STANCE), int(IDC_UV_FILTER_MOVE)})
        m_form->FindWindow(id)->Enable(loaded);
    // Narrows the loop above: fitting the filter takes its values from a unit, so a loaded game
    // alone is not enough.
    m_form->FindWindow(IDC_UV_FIT_FILTER)->Enable(has);
    // The pickers need the equipment item dialogs, installed by the equipment editor.
    const BOOL picker = has && EditorLinks().askUnitEquipment != nullptr;
    m_form->FindWindow(IDC_UV_PICK_EQP)->Enable(picker);
    m_form->FindWindow(IDC_UV_PICK_TRANSPORT)->Enable(picker);
    m_form->FindWindow(IDC_UV_PICK_CARRIER)->Enable(picker);
    m_form->FindWindow(IDC_UV_DEPLOY_BTN)->Enable(has);
    for (int id : {int(IDC_UV_REMOVE), int(IDC_UV_REMOVE_ALL), int(IDC_UV_CUT), int(IDC_UV_COPY),
                   int(IDC_UV_SWAP), int(IDC_UV_MOVE_UP), int(IDC_UV_MOVE_DOWN), int(IDC_UV_CLONE)})
        m_form->FindWindow(id)->Enable(has);
    // Paste needs no current unit, just a unit on the clipboard, so it also works when the list is
    // empty.
    m_form->FindWindow(IDC_UV_PASTE)->Enable(loaded && ClipboardHasUnit());
    m_form->FindWindow(IDC_UV_BUY)->Enable(CanPurchase());
    m_form->FindWindow(IDC_UV_MEDALS)->Enable(HasUnitsToWorkOn() && theGame.IsSavSave());
    m_form->FindWindow(IDC_UV_MAP_FILTER)->Enable(loaded);
    // Has to come after the group that was enabled for any unit, or that loop would undo it.
    m_form->FindWindow(IDC_UV_SUPPLY_ZOC)->Enable(m_data.CanSupplyOnZoc());
    if (auto* synch = dynamic_cast<wxCheckBox*>(m_form->FindWindow(IDC_UV_SYNCH)))
        synch->SetValue((theSettings.Options2 & kOpt2SyncMapUnitsFilter) != 0);
    // The tip tells what a click will do, so it has to change along with the mode.
    m_form->FindWindow(IDC_UV_VALUE_MODE)
        ->SetToolTip(m_data.valueMode
                         ? "Click to show only selected unit's cost (currently showing cost of units "
                           "matching filters)"
                         : "Click to show cost of units matching filter (currently showing only "
                           "selected unit's cost)");
}

// Shows everything again after a change. m_data works out its texts first, then the view copies
// the unit and the filled flag, and then the controls are written, since they all read from
// m_data. Most edits end here.
void CUnitsFormView::ShowCurrentUnit()
{
    m_data.ShowCurrentUnit();
    // The tab pages are filled for a valid unit only; with none they keep what ClearPages or the
    // last fill left.
    if (m_sheet && m_data.filled && m_data.HasUnit())
        m_sheet->FillActivePage(m_data.currentUnit);
    m_selectedUnit = m_data.currentUnit;
    m_filled = m_data.filled;
    ShowFilterControls();
    ShowList();
    ShowPanel();
    // An empty text does not overwrite the first pane, so a message from elsewhere stays readable.
    if (theGame.loaded && !m_data.status0.IsEmpty())
        theStatusText0.Set(m_data.status0.GetString());
    theStatusText1.Set(m_data.StatusHint().GetString());
    RefreshIcons();
    // New label texts can change the size the form needs, so it is laid out again and its scroll
    // range recomputed.
    m_form->Layout();
    m_form->FitInside();
    // The medals window may be open beside this view and has to follow the current unit; the
    // pointer is null when it is closed.
    if (CMedals* medals = TheMedalsWindow())
        medals->ShowUnit();
}

// The code the first box shows: the carrier with "Show Appearance" on a unit that has one.
int CUnitsFormView::FirstIconCode() const
{
    // Unit() is not const, although this method just reads through it, hence the cast.
    const CUnit* u = const_cast<CUnitsViewData&>(m_data).Unit();
    if (!u)
        return 0;
    auto* appearance = dynamic_cast<wxCheckBox*>(m_form->FindWindow(IDC_UV_SHOW_APPEARANCE));
    return appearance && appearance->GetValue() && u->carrierCode ? u->carrierCode : u->eqpCode;
}

// Updates the icon names and asks for a repaint of both boxes; the drawing itself happens later,
// in DrawUnitIcons, when the paint event arrives.
void CUnitsFormView::RefreshIcons()
{
    const CUnit* u = m_data.filled ? m_data.Unit() : nullptr;
    m_form->FindWindow(IDC_UV_ICON1)->SetLabel(plat::ToWx(u ? IconNameOf(FirstIconCode()) : CString()));
    // A transport code of 0 means the unit has none: the name is left empty, and so is the tip
    // that invites a click.
    m_form->FindWindow(IDC_UV_ICON2)
        ->SetLabel(plat::ToWx(u && u->transportCode ? IconNameOf(u->transportCode) : CString()));
    if (u && u->transportCode)
        m_form->FindWindow(IDC_UV_ICON2)
            ->SetToolTip("Click to see all 9 icons zoomed (close as to they will show up in game)");
    else
        m_form->FindWindow(IDC_UV_ICON2)->UnsetToolTip();
    m_form->FindWindow(IDC_UV_ICON_BOX1)->Refresh();
    m_form->FindWindow(IDC_UV_ICON_BOX2)->Refresh();
}

// Draws one of the two icon boxes. It can be called at any time by a repaint, also while no game
// is loaded, so it checks the unit, the equipment file and the code before using them.
void CUnitsFormView::DrawUnitIcons(wxDC& pdc, BOOL transportBox)
{
    plat::CWxDC dc(pdc);
    // The icon library keeps its drawing position between calls and other windows use it too, so
    // it is set back to the corner of this panel.
    theIconLib.SetPreviewPos(0, 0);
    CUnit* u = m_data.filled && !m_data.lines.empty() ? m_data.Unit() : nullptr;
    EFile* eqp = CurrentEFile();
    const int code = !u ? 0 : (transportBox ? u->transportCode : FirstIconCode());
    // Covers a missing unit or file, a unit without transport (code 0) and a code past the file's
    // end; the empty box is drawn then.
    if (!u || !eqp || !eqp->HasEntries() || code <= 0 || code >= eqp->count) {
        theIconLib.DrawPreviewBox(&dc);
        return;
    }
    auto* face = dynamic_cast<wxCheckBox*>(m_form->FindWindow(IDC_UV_SHOW_FACE));
    // With the box ticked the unit's own facing is set before drawing; unticked, the library's
    // facing is left alone.
    if (face && face->GetValue())
        theIconLib.SetFacingIndex(u->face);
    if (transportBox)
        theIconLib.DrawEquipmentIcon(&dc, code, u->country);
    else
        theIconLib.DrawUnitIcon(&dc, code, u);
}

// Makes the clicked line the current one. listPos is set first, since SyncCurrentFromList takes
// the unit from it.
void CUnitsFormView::OnListSelect(int line)
{
    if (!m_data.filled || line < 0)
        return;
    m_data.listPos = line;
    m_data.SyncCurrentFromList();
    ShowCurrentUnit();
}

void CUnitsFormView::OnListDeselect(int line)
{
    // The current unit follows the selection: when its line is deselected, it moves to a line
    // still selected (the focused one when that is), so that what the panel shows and what a
    // command asks about are among the units a command on the selection works on.
    if (!m_data.filled || line != m_data.listPos)
        return;
    auto* list = dynamic_cast<plat::CVirtualList*>(m_form->FindWindow(IDC_UV_LIST));
    if (!list)
        return;
    const long focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // After a control click the focus is usually on the very line that was deselected, so its
    // selection is tested and any line still selected is taken instead. That line is already
    // selected, so ShowList leaves the rest of the selection as it is.
    const int next = focused >= 0 && list->IsSelected(int(focused)) ? int(focused) : list->GetSelection();
    if (next < 0 || next >= int(m_data.lines.size()))
        return; // nothing selected: the panel stays, no command has a unit to work on
    OnListSelect(next);
}

// Takes a change of any control, button or form key by its id. A case that breaks goes on to
// ShowCurrentUnit and shows everything again; a case that returns has done its own refreshing or
// needs none.
void CUnitsFormView::OnFieldChanged(int id)
{
    // Events caused by ShowPanel itself are dropped, as are all changes before the list is filled,
    // when there is no data to apply them to.
    if (m_showing || !m_data.filled)
        return;
    auto text = [this](int cid) {
        auto* e = dynamic_cast<wxTextCtrl*>(m_form->FindWindow(cid));
        return e ? plat::FromWx(e->GetValue()) : CString();
    };
    auto sel = [this](int cid) {
        auto* c = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(cid));
        // Gives -1 for a control without items as well as for one with no selection, so the
        // default branch can tell with one test that there is nothing to store.
        return c ? c->GetSelection() : -1;
    };
    auto checked = [this](int cid) {
        auto* c = dynamic_cast<wxCheckBox*>(m_form->FindWindow(cid));
        return c && c->GetValue() ? TRUE : FALSE;
    };
    switch (id) {
    case IDC_UV_FILTER_COUNTRY:
    case IDC_UV_FILTER_DEPLOY:
    case IDC_UV_FILTER_PLAYER:
    case IDC_UV_FILTER_STANCE:
    case IDC_UV_FILTER_MOVE:
        ReadFilterControls();
        m_data.FillList(FALSE);
        break;
    case IDC_UV_FILTER_CLASS:
        ReadFilterControls();
        // Class and kind limit each other. The one just changed wins and the other is adjusted to
        // it, after reading the controls and before the list is filled; the kind case below is the
        // mirror of this.
        UnitsViewFilter.CheckKindForClass();
        m_data.FillList(FALSE);
        break;
    case IDC_UV_FILTER_KIND:
        ReadFilterControls();
        UnitsViewFilter.CheckClassForKind();
        m_data.FillList(FALSE);
        break;
    case IDC_UV_SORT:
    case IDC_UV_ONLY_CORE:
    case IDC_UV_ONLY_LEADERS:
    case IDC_UV_ONLY_MSU:
    case IDC_UV_DEPOT:
    case IDC_UV_FEARLESS:
    case IDC_UV_ANCHORED:
    case IDC_UV_HOLDING:
    case IDC_UV_TURN_PP_FILTER:
    case IDC_UV_ONLY_ATTACH:
    case IDC_UV_OH_SET:
    case IDC_UV_SORT_FILTER:
        ReadFilterControls();
        // Sort mode and list switches take effect through this call rather than a plain FillList,
        // after ReadFilterControls has stored them.
        m_data.ApplyListSwitch();
        break;
    // Affects just later edits of the experience level, so there is nothing to show again.
    case IDC_UV_AUTOBAR: m_data.autoBar = checked(id); return;
    case ID_UV_SORT_GLOBAL:
        // The key has no control to read, so the mode is set directly; the sort choice follows
        // when ShowFilterControls runs.
        m_data.sortMode = 14;
        m_data.ApplyListSwitch();
        break;
    case ID_UV_STACK_VIEW: m_data.StackView(); break;
    case IDC_UV_PICK_EQP: m_data.PickCode(0, m_form->FindWindow(IDC_UV_PICK_EQP)); break;
    case IDC_UV_PICK_TRANSPORT: m_data.PickCode(1); break;
    case IDC_UV_PICK_CARRIER: m_data.PickCode(2); break;
    case IDC_UV_MAP_FILTER:
        // Copies the map's filter once. The Synch box below instead sets the option that repeats
        // this copy each time the user comes over from the map view.
        UnitsViewFilter = MapViewFilter;
        m_data.FillList(FALSE);
        break;
    case IDC_UV_SYNCH:
        if (checked(id))
            theSettings.Options2 |= kOpt2SyncMapUnitsFilter;
        else
            theSettings.Options2 &= ~DWORD(kOpt2SyncMapUnitsFilter);
        return;
    case IDC_UV_DEPLOY_BTN:
        if (m_data.HasUnit() && theFrame) {
            theDeployRequest = TRUE;
            theFrame->PostMessage(WM_TK_SHOW_MAP_SETTINGS);
        }
        return;
    case IDC_UV_SHOW_FACE:
    case IDC_UV_SHOW_APPEARANCE: RefreshIcons(); return;
    case IDC_UV_FACE_PREV:
    case IDC_UV_FACE_NEXT:
        if (id == IDC_UV_FACE_PREV)
            theIconLib.PrevFrame();
        else
            theIconLib.NextFrame();
        RefreshIcons();
        // Puts the focus back on the list, so the arrow keys go on moving through the units after
        // a click on the button.
        m_form->FindWindow(IDC_UV_LIST)->SetFocus();
        return;
    case IDC_UV_CLEAR_FILTER: m_data.ClearFilter(); break;
    case IDC_UV_BY_NAME: {
        CString text = m_data.NameSearchPreset();
        const bool ok =
            plat::UiHost().PromptText("Enter data", "Unit name to search within current filtered list", text);
        // Called on cancel too, with FALSE, so that m_data decides what becomes of the search.
        m_data.SetNameSearch(ok ? TRUE : FALSE, text);
        break;
    }
    case IDC_UV_REMOVE:
    case IDC_UV_REMOVE_ALL:
    case IDC_UV_CUT:
    case IDC_UV_COPY:
    case IDC_UV_PASTE:
    case IDC_UV_SWAP:
    case IDC_UV_MOVE_UP:
    case IDC_UV_MOVE_DOWN:
    case IDC_UV_CLONE: OnArrayCommand(id); return;
    case IDC_UV_BUY: OnPurchase(); return;
    case IDC_UV_MEDALS:
        // Tested again here although the button is greyed by the same rule.
        if (HasUnitsToWorkOn() && theGame.IsSavSave())
            OpenMedalsWindow();
        return;
    case IDC_UV_FIT_FILTER:
        if (CUnit* u = m_data.Unit()) {
            UnitsViewFilter.unitClass = u->GetClass(kEqpKindEquipment);
            // The filter's positions are one higher than the unit's country number: country 6
            // becomes position 7, and country 0 becomes 1.
            UnitsViewFilter.country = u->country + 1;
            m_data.FillList(FALSE);
        }
        break;
    case IDC_UV_VALUE_MODE:
        m_data.valueMode = !m_data.valueMode;
        // Switching the mode on refills the list, because the cost shown is then that of all units
        // matching the filters. Switching it off needs just the texts shown again.
        if (m_data.valueMode)
            m_data.FillList(FALSE);
        break;
    case IDC_UV_INC_STR: m_data.IncreaseStrength(); break;
    case IDC_UV_INC_EXP: m_data.IncreaseExperienceBars(); break;
    case IDC_UV_FULL: m_data.FullStrength(); break;
    case IDC_UV_CLEAR_NAME: m_data.ClearName(); break;
    case IDC_UV_NAME_EDIT: m_data.EditNameText(text(id)); break;
    case IDC_UV_RADIO_EQP: m_data.EditAppearance(0); break;
    case IDC_UV_RADIO_TRANSPORT: m_data.EditAppearance(1); break;
    case IDC_UV_RADIO_EMBARKED: m_data.EditAppearance(2); break;
    // What is left are the fields of the unit, told apart by the tables: first the flags, then the
    // numbers, and anything else is a choice whose position is handed to EditCombo.
    default:
        for (const auto& c : kFlagChecks)
            if (c.id == id) {
                m_data.EditCheck(id, checked(id));
                ShowPanel();
                return;
            }
        for (const auto& n : kNumberEdits)
            if (n.id == id) {
                // An edit that fails without numberRefused falls through to ShowPanel, which puts
                // the unit's value back. A refused one must skip ShowPanel, since that would
                // overwrite the typed text.
                if (m_data.HasUnit() && !m_data.EditNumber(id, text(id)) &&
                    m_data.numberRefused) {
                    // The typed text stays, selected, with the focus, for the user to mend.
                    m_refused = TRUE;
                    if (auto* e = dynamic_cast<wxTextCtrl*>(m_form->FindWindow(id))) {
                        e->SetFocus();
                        e->SelectAll();
                    }
                    return;
                }
                ShowPanel();
                return;
            }
        if (sel(id) >= 0) {
            // The flag may still be set from an earlier request. It is put aside and cleared, so
            // that TRUE after EditCombo can only come from this edit. Example: it was TRUE and the
            // edit asks for nothing, so no message is posted and it becomes TRUE again.
            const BOOL requested = theDeployRequest;
            theDeployRequest = FALSE;
            m_data.EditCombo(id, sel(id));
            // The deploy question answered Yes: the map settings view opens its deploy list.
            if (theDeployRequest && theFrame)
                theFrame->PostMessage(WM_TK_SHOW_MAP_SETTINGS);
            else
                theDeployRequest = requested;
        }
        break;
    }
    ShowCurrentUnit();
}

// Returns list positions, not unit numbers. Positions outside m_data.lines are dropped, because
// the callers index that vector without checking.
std::vector<int> CUnitsFormView::SelectedLines() const
{
    std::vector<int> out;
    auto* list = dynamic_cast<plat::CVirtualList*>(m_form->FindWindow(IDC_UV_LIST));
    wxArrayInt sel;
    if (list)
        list->GetSelections(sel);
    for (int line : sel)
        if (line >= 0 && line < int(m_data.lines.size()))
            out.push_back(line);
    return out;
}

// Runs a command that works on the unit array and then makes the unit it names current. A command
// that was refused or cancelled returns a negative number or false, and the method leaves without
// refreshing, so the selection survives.
void CUnitsFormView::OnArrayCommand(int id)
{
    if (!m_data.filled)
        return;
    // Three views of the list: lines are the selected positions, indexes the units on them, listed
    // the units of all lines. If the list shows units 4, 9 and 12 and its second line is selected,
    // lines is {1}, indexes {9} and listed {4, 9, 12}.
    std::vector<int> lines = SelectedLines();
    std::vector<int> indexes, listed;
    for (int line : lines)
        indexes.push_back(m_data.lines[line].index);
    for (const SUnitLine& l : m_data.lines)
        listed.push_back(l.index);
    int current = m_data.currentUnit;
    BOOL refill = FALSE, fit = FALSE;
    switch (id) {
    case IDC_UV_REMOVE: {
        // Works on the whole selection and returns the unit to show next; it is kept apart from
        // current until it is known not to be negative.
        const int now = RemoveSelectedUnits(theGame, indexes, current);
        if (now < 0)
            return;
        current = now;
        refill = TRUE;
        break;
    }
    case IDC_UV_REMOVE_ALL:
        if (!RemoveAllUnits(theGame))
            return;
        current = 0;
        refill = TRUE;
        break;
    case IDC_UV_CUT: {
        const int now = CutUnit(theGame, current);
        if (now < 0)
            return;
        current = now;
        refill = TRUE;
        break;
    }
    case IDC_UV_COPY:
        // Copying changes no unit, so the list is not refilled; the current unit is first taken
        // from the list line, so that the copy is of the line shown.
        m_data.SyncCurrentFromList();
        CopyUnit(theGame, m_data.currentUnit);
        ShowCurrentUnit();
        return;
    case IDC_UV_PASTE: {
        m_data.SyncCurrentFromList();
        const int now = PasteUnit(theGame, m_data.currentUnit);
        if (now < 0)
            return;
        current = now;
        refill = fit = TRUE;
        // The name choice is filled again before the panel shows the pasted unit, since the panel
        // selects the name by its position there.
        FillChoice(IDC_UV_NAME_COMBO, m_data.NameItems());
        break;
    }
    case IDC_UV_SWAP:
        if (!SwapUnits(theGame, indexes))
            return;
        // current keeps its number after a swap, so the form shows the unit that now stands at
        // that place.
        refill = fit = TRUE;
        break;
    case IDC_UV_MOVE_UP:
    case IDC_UV_MOVE_DOWN: {
        const int step = id == IDC_UV_MOVE_UP ? -1 : 1;
        const int pos = MoveUnitInList(theGame, listed, lines, step);
        if (pos < 0)
            return;
        // MoveUnitInList returns a position in the list, which is turned into a unit number: if
        // listed holds {4, 9, 12} and pos is 0, unit 4 becomes current.
        current = listed[pos];
        refill = fit = TRUE;
        break;
    }
    case IDC_UV_CLONE: {
        // The dialog is passed as a function, so the clone command itself does not depend on this
        // window code.
        const int first = CloneCommand(theGame, current, &RunCloneDialog, nullptr);
        if (first < 0)
            return;
        current = first;
        refill = TRUE;
        FillChoice(IDC_UV_NAME_COMBO, m_data.NameItems());
        break;
    }
    default: return;
    }
    if (refill) {
        // The current unit is set before FillList and its line is looked up after, because the
        // refill can give every unit a new position. If the filters hide it, listPos stays as
        // FillList left it.
        m_data.currentUnit = current;
        m_data.FillList(fit);
        for (size_t i = 0; i < m_data.lines.size(); ++i)
            if (m_data.lines[i].index == current)
                m_data.listPos = int(i);
        ShowCurrentUnit();
        // A clone usually needs a place of its own, so the focus goes to the location edit. This
        // has to follow ShowCurrentUnit, which fills that edit.
        if (id == IDC_UV_CLONE)
            m_form->FindWindow(IDC_UV_X)->SetFocus();
        if (theDoc)
            theDoc->UpdateTitle();
    }
}

// For callers outside this class: m_selectedUnit is the copy they can read, so it must be updated
// whenever m_data changes its unit.
void CUnitsFormView::SyncCurrentFromList()
{
    m_data.SyncCurrentFromList();
    m_selectedUnit = m_data.currentUnit;
}

void CUnitsFormView::RefreshCurrentLine()
{
    m_data.RefreshCurrentLine();
}

// Opens the unit dialog on the current unit. The dialog is modal, so the unit number stays valid
// while it runs.
void CUnitsFormView::OnListDoubleClick()
{
    if (!theGame.loaded || !m_data.filled || !m_data.HasUnit())
        return;
    CDlgUnit dlg;
    dlg.m_nUnit = m_data.currentUnit;
    const int result = dlg.DoModal();
    // Also refreshes after a cancel if the game is marked modified, since the unit may have been
    // changed from within the dialog.
    if (result == IDOK || theGame.modified) {
        // The custom leader setting lives in the pages, not in the unit, so it is carried over by
        // hand, before ShowCurrentUnit fills the active page again. Either sheet may lack a leader
        // page.
        if (m_sheet && m_sheet->LeaderPage() && dlg.Sheet() && dlg.Sheet()->LeaderPage())
            m_sheet->LeaderPage()->m_custom = dlg.Sheet()->LeaderPage()->m_custom;
        m_data.RefreshCurrentLine();
        ShowCurrentUnit();
        if (theDoc)
            theDoc->UpdateTitle();
    }
}

// Makes this view known to the rest of the program; it has to run before the frame asks for view
// kind 4 or calls one of the services set here.
void InstallUnitsView()
{
    // Functions are passed instead of values, so the tab pages get the view and map selection of
    // the moment they ask; -1 stands for no map view.
    InstallUnitTabContext([] { return theViewKind; },
                          [] { return theMapView ? theMapView->m_selectedUnit : -1; });
    // With std::nothrow a failed allocation gives a null pointer instead of an exception, so the
    // caller has to expect null.
    InstallViewCreator(4, []() -> CKindFormView* { return new (std::nothrow) CUnitsFormView; });
    FrameServices().globalCodesInFolder = [] { RunGlobalCodesInFolder(); };
    FrameServices().globalCodesInCampaign = [] { RunGlobalCodesInCampaign(); };
    FrameServices().checkCampaignUnits = [] { RunCampaignUnitChecker(); };
}
