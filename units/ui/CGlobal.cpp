/*
 * Runs the dialog that edits many units at once: a filter on the left picks the units, the
 * settings on the right say what to change in them. Tables tie control ids to members of
 * CGlobalData, and loops over these tables copy values between the controls and m_data. A
 * control's event goes to OnControl, which reads the controls, lets m_data react and shows the
 * result, while m_showing holds off events during writing. OnMakeChanges applies the settings and
 * leaves the dialog open for more. RunGlobalDialog puts a preset in before opening and returns
 * whether anything was changed.
 */
#include "units/ui/CGlobal.h"

#include "app/AppGlobals.h"
#include "core/MsgBox.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "icons/CDat2.h"
#include "map/CPos.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"
#include "units/CtrlStates.h"
#include "units/ui/CDlgUnit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Change edits read as texts.
const struct {
    // The loops over this table skip an id that has no wxTextCtrl behind it, so a wrong id shows
    // up only as a value that is never shown or read.
    int id;
    // A pointer to member, used as m_data.*t.member, lets one loop serve all these fields.
    // ReadControls also compares the member's address to find the field of a refused condition.
    CString CGlobalData::*member;
} kTexts[] = {{1077, &CGlobalData::reinf},         {1285, &CGlobalData::entrench},
              {1048, &CGlobalData::fuel},          {1069, &CGlobalData::facing},
              {1050, &CGlobalData::ammo},          {1270, &CGlobalData::name},
              {1607, &CGlobalData::bars},          {2907, &CGlobalData::randPlus},
              {2499, &CGlobalData::hold},          {2787, &CGlobalData::freeDist},
              {1279, &CGlobalData::expValue},      {1287, &CGlobalData::baseValue},
              {1289, &CGlobalData::curValue},      {1943, &CGlobalData::moveCond},
              {2323, &CGlobalData::reinfCond},     {1125, &CGlobalData::nameFilter},
              {1292, &CGlobalData::reinfCondText}, {1283, &CGlobalData::entrenchCondText},
              {1284, &CGlobalData::baseCondText},  {1286, &CGlobalData::curCondText},
              {1609, &CGlobalData::barsCondText},  {1280, &CGlobalData::expCondText}};

// Check boxes.
const struct {
    int id;
    // Kept as int: shown as ticked for anything but 0, read back as 0 or 1.
    int CGlobalData::*member;
} kChecks[] = {
    {1393, &CGlobalData::reinfCondOn}, {1386, &CGlobalData::entrenchCondOn}, {1387, &CGlobalData::baseCondOn},
    {1388, &CGlobalData::curCondOn},   {1608, &CGlobalData::barsCondOn},     {1384, &CGlobalData::expCondOn},
    {1020, &CGlobalData::coreOnly},    {2300, &CGlobalData::expBarsToo},     {1805, &CGlobalData::showAs}};

// Random bounds.
const struct {
    int id;
    int CGlobalData::*member;
    // The largest value accepted, with 0 as the smallest: 65535 is the most that 16 bits hold, 255
    // the most for 8 bits.
    int high;
} kBounds[] = {{1288, &CGlobalData::expLow, 65535}, {1290, &CGlobalData::expHigh, 65535},
               {2381, &CGlobalData::baseLow, 255},  {2382, &CGlobalData::baseHigh, 255},
               {2385, &CGlobalData::curLow, 255},   {2386, &CGlobalData::curHigh, 255}};

// Combo boxes and their positions.
const struct {
    int id;
    // Holds a line's position, not an item's code, so it has meaning only together with the order
    // in which the list was filled.
    int CGlobalData::*member;
} kCombos[] = {{1169, &CGlobalData::filterPlayer}, {1137, &CGlobalData::filterCountry},
               {1136, &CGlobalData::filterClass},  {1139, &CGlobalData::filterDeploy},
               {1140, &CGlobalData::filterMove},   {1138, &CGlobalData::filterEqp},
               {2466, &CGlobalData::stance},       {2498, &CGlobalData::objHex},
               {2789, &CGlobalData::objUnit},      {2846, &CGlobalData::follow},
               {1168, &CGlobalData::setPlayer},    {1046, &CGlobalData::setCountry},
               {1802, &CGlobalData::setCode},      {2122, &CGlobalData::setTransport},
               {2123, &CGlobalData::setAppearance}};

// Radio groups: first id, count, member (the chosen button's position, mapped through values).
const struct {
    // The ids of a group must follow each other without a gap, since button i is looked up as
    // first + i. For the group at 1662, button 1664 is i = 2 and stands for kGlobalRandom.
    int first;
    int count;
    int CGlobalData::*member;
    // Only the first count entries are used; in the groups of two the last 0 is a filler that is
    // not compared or read.
    int values[3];
} kRadios[] = {{1662, 3, &CGlobalData::expMode, {kGlobalSet, kGlobalByBars, kGlobalRandom}},
               {2383, 2, &CGlobalData::baseMode, {kGlobalSet, kGlobalRandom, 0}},
               {2387, 2, &CGlobalData::curMode, {kGlobalSet, kGlobalRandom, 0}},
               {2662, 3, &CGlobalData::fearless, {kGlobalKeep, kGlobalEnable, kGlobalDisable}},
               {2665, 3, &CGlobalData::anchored, {kGlobalKeep, kGlobalEnable, kGlobalDisable}},
               {2668, 3, &CGlobalData::noAutoHold, {kGlobalKeep, kGlobalEnable, kGlobalDisable}},
               {2463, 3, &CGlobalData::showAsMode, {kShowAsEquipment, kShowAsTransport, kShowAsCarrier}}};

const char* const kHelp =
    "Any value prefix with a sign (+ or -) will be taken as relative\nIf prefixed with % will be taken as "
    "percentage\nand if prefixed with # as random in range first-second\nAny field left empty (blank) will "
    "be "
    "not changed\nFor conditions can use :    <    >    =<   =>  or   !\n";

} // namespace

CGlobal::CGlobal() : plat::CDialog(IDD, nullptr, "Global Editing"), m_data(theGame)
{
}

// The small lambdas make a control and bind its event to OnControl with its id. The numbers
// written out here have to agree with the tables above, because showing and reading find the
// controls by them.
void CGlobal::BuildControls()
{
    const int cv = wxALIGN_CENTER_VERTICAL;
    auto choice = [this](wxWindow* parent, int id) {
        auto* c = new wxChoice(parent, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    // Lists of every item, unit or objective hex: a field with a search picker.
    auto picker = [this](wxWindow* parent, int id) {
        auto* c = new plat::CPickChoice(parent, id, wxDefaultPosition, ConvertDialogToPixels(wxSize(150, -1)));
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    // Taken through the form shelf: when left, and before any button (Enter presses "Make
    // changes"): a filter typed is applied to the list, and an objective hex typed is read,
    // before the changes run on the list.
    auto edit = [this](wxWindow* parent, int id, int width) {
        auto* e = new wxTextCtrl(parent, id, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(width, -1)));
        // The callback returns true whatever OnControl made of the value. A refused value still
        // cannot reach the units, as OnMakeChanges reads and checks the fields again.
        plat::BindPendingValue(e, [this, id] {
            OnControl(id);
            return true;
        });
        return e;
    };
    auto check = [this](wxWindow* parent, int id, const char* text) {
        auto* c = new wxCheckBox(parent, id, text);
        c->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto button = [this](wxWindow* parent, int id, const char* text) {
        auto* b = new wxButton(parent, id, text);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnControl(id); });
        return b;
    };
    // wxRB_GROUP starts a group, and the buttons made after it join until the next one that starts
    // a group. The order of creation therefore decides which buttons exclude each other.
    auto radio = [this](wxWindow* parent, int id, const char* text, bool first) {
        auto* r =
            new wxRadioButton(parent, id, text, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
        r->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { OnControl(id); });
        return r;
    };
    auto label = [](wxWindow* parent, const char* text, int id = wxID_ANY) {
        return new wxStaticText(parent, id, text);
    };

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The filter.
    auto* filterBox = new wxStaticBoxSizer(wxVERTICAL, this, "Define FILTER  to apply changes");
    // The controls are children of the static box and not of the dialog. FindWindow searches down
    // through children, so the dialog still finds them by id.
    wxWindow* fb = filterBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    const struct {
        const char* text;
        int id;
    } combos[] = {{"Player", IDC_F_PLAYER},
                  {"Country", IDC_F_COUNTRY},
                  {"Class", IDC_F_CLASS},
                  {"Deploy", IDC_F_DEPLOY},
                  {"Move Method", IDC_F_MOVE}};
    for (const auto& c : combos) {
        grid->Add(label(fb, c.text), 0, cv);
        grid->Add(choice(fb, c.id), 0, wxEXPAND);
    }
    grid->Add(label(fb, "Movement"), 0, cv);
    grid->Add(edit(fb, IDC_F_MOVEMENT, 40));
    grid->Add(label(fb, "ReinforceTurn"), 0, cv);
    grid->Add(edit(fb, IDC_F_REINF, 40));
    grid->Add(label(fb, "Only with this Equipment Code"), 0, cv);
    grid->Add(picker(fb, IDC_F_EQP), 0, wxEXPAND);
    grid->Add(label(fb, "Named"), 0, cv);
    grid->Add(edit(fb, IDC_F_NAME, 100), 0, wxEXPAND);
    filterBox->Add(grid, 0, wxBOTTOM, 4);
    filterBox->Add(check(fb, IDC_F_CORE, "Change only if it is a core unit"), 0, wxBOTTOM, 4);
    auto* filterButtons = new wxBoxSizer(wxHORIZONTAL);
    filterButtons->Add(button(fb, IDC_CLEAR_FILTER, "Clear Filter"));
    // No handler is bound here. The filter lists refresh the matches as soon as they are used, and
    // a typed filter field is taken before the button acts, through its pending value.
    filterButtons->Add(new wxButton(fb, IDC_FILTER, "&Filter"), 0, wxLEFT, 4);
    filterButtons->Add(button(fb, IDC_HELP, "Help"), 0, wxLEFT, 4);
    filterBox->Add(filterButtons, 0, wxBOTTOM, 4);
    auto* matches =
        new wxListBox(fb, IDC_MATCHES, wxDefaultPosition, ConvertDialogToPixels(wxSize(220, 120)));
    // Goes past OnControl, as choosing a line changes no setting: it only moves matchPos, from
    // which ShowMatches selects the line and repaints the preview.
    matches->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        m_data.matchPos = e.GetSelection();
        ShowMatches();
    });
    matches->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) {
        const int pos = e.GetSelection();
        // The position is -1 if no line is selected, so it is checked before it is used as an
        // index.
        if (pos < 0 || pos >= int(m_data.matches.size()))
            return;
        CDlgUnit dlg;
        // A line's position is not the unit's number; matches translates one into the other.
        dlg.m_nUnit = m_data.matches[pos].unit;
        dlg.DoModal();
    });
    filterBox->Add(matches, 1, wxEXPAND | wxBOTTOM, 4);
    filterBox->Add(label(fb, "Units matching filter", IDC_MATCH_COUNT), 0, wxEXPAND);
    filterBox->Add(label(fb, "Changes scope", IDC_SCOPE), 0, wxEXPAND);
    auto* preview = new wxPanel(fb, IDC_PREVIEW, wxDefaultPosition, FromDIP(wxSize(64, 56)));
    preview->SetMinSize(FromDIP(wxSize(64, 56)));
    preview->Bind(wxEVT_PAINT, [this, preview](wxPaintEvent&) {
        wxPaintDC pdc(preview);
        plat::CWxDC dc(pdc);
        theIconLib.SetPreviewPos(0, 0);
        EFile* eqp = CurrentEFile();
        const int pos = m_data.matchPos;
        // The order of the tests matters: the position is checked before it indexes matches, and
        // only then is the unit's code compared with the number of equipment entries. If one test
        // fails, the empty box is drawn.
        if (!eqp || !eqp->HasEntries() || !theGame.loaded || pos < 0 || pos >= int(m_data.matches.size()) ||
            theGame.units[m_data.matches[pos].unit].eqpCode >= eqp->count) {
            theIconLib.DrawPreviewBox(&dc);
            return;
        }
        CUnit& u = theGame.units[m_data.matches[pos].unit];
        // The same facing index is used for whichever unit is previewed; the unit's own facing
        // plays no part here, unlike in the unit dialog.
        theIconLib.SetFacingIndex(4);
        theIconLib.DrawUnitIcon(&dc, u.eqpCode, &u);
    });
    filterBox->Add(preview, 0, wxTOP, 4);
    top->Add(filterBox, 1, wxEXPAND | wxALL, 6);

    // The changes.
    auto* changeBox = new wxStaticBoxSizer(wxVERTICAL, this, "UNIT ATTRIBUTES");
    wxWindow* cb = changeBox->GetStaticBox();
    auto* rows = new wxFlexGridSizer(4, 4, 6);
    const struct {
        const char* text;
        // A check of 0 marks a row without a condition; cond is then not used.
        int edit, check, cond;
    } simple[] = {{"Reinforce turn", IDC_C_REINF, 1393, 1292},
                  {"Entrencht", IDC_C_ENTRENCH, 1386, 1283},
                  {"Remaining Fuel", IDC_C_FUEL, 0, 0},
                  {"Facing", IDC_C_FACING, 0, 0},
                  {"Ammo x 2", IDC_C_AMMO, 0, 0},
                  {"Experience Bar", IDC_C_BARS, 1608, 1609},
                  {"Hold until turn", IDC_C_HOLD, 0, 0},
                  {"Set unit name as ", IDC_C_NAME, 0, 0}};
    for (const auto& r : simple) {
        rows->Add(label(cb, r.text), 0, cv);
        rows->Add(edit(cb, r.edit, r.edit == IDC_C_NAME ? 90 : 32), 0, wxEXPAND);
        if (r.check) {
            rows->Add(check(cb, r.check, "Change only if Unit has "), 0, cv);
            rows->Add(edit(cb, r.cond, 32));
        } else {
            // A row has four cells. Without these two spacers the next label would slide into the
            // third column and shift the rows after it.
            rows->AddSpacer(0);
            rows->AddSpacer(0);
        }
    }
    // Strengths: "Set value to" with an edit, or "Random from" two bounds.
    const struct {
        const char* text;
        int setRadio, value, randomRadio, low, high, check, cond;
    } strengths[] = {{"Basic Strenght", 2383, 1287, 2384, 2381, 2382, 1387, 1284},
                     {"Current Strenght", 2387, 1289, 2388, 2385, 2386, 1388, 1286}};
    // Each strength makes its own group: 2383 starts one and 2384 joins it, 2387 starts the next
    // and 2388 joins that. This matches the rows of kRadios that begin at 2383 and 2387.
    for (const auto& s : strengths) {
        rows->Add(label(cb, s.text), 0, cv);
        auto* modes = new wxBoxSizer(wxHORIZONTAL);
        modes->Add(radio(cb, s.setRadio, "Set value to", true), 0, cv);
        modes->Add(edit(cb, s.value, 28), 0, cv | wxLEFT, 2);
        modes->Add(radio(cb, s.randomRadio, "Random from", false), 0, cv | wxLEFT, 6);
        modes->Add(edit(cb, s.low, 24), 0, cv | wxLEFT, 2);
        modes->Add(edit(cb, s.high, 24), 0, cv | wxLEFT, 2);
        rows->Add(modes);
        rows->Add(check(cb, s.check, "Change only if Unit has "), 0, cv);
        rows->Add(edit(cb, s.cond, 32));
    }
    changeBox->Add(rows, 0, wxBOTTOM, 4);
    auto* expBox = new wxBoxSizer(wxHORIZONTAL);
    expBox->Add(label(cb, "Set units experience to :"), 0, cv);
    // This group runs over two rows, 1662 and 1663 here and 1664 in the next. The sizers do not
    // matter for it; what counts is that the three share a parent and that no other group is
    // started between them.
    expBox->Add(radio(cb, 1662, "Set value to", true), 0, cv | wxLEFT, 4);
    expBox->Add(edit(cb, 1279, 32), 0, cv | wxLEFT, 2);
    expBox->Add(radio(cb, 1663, "Randomize according experience Bar", false), 0, cv | wxLEFT, 6);
    changeBox->Add(expBox, 0, wxBOTTOM, 2);
    auto* expBox2 = new wxBoxSizer(wxHORIZONTAL);
    expBox2->Add(radio(cb, 1664, "Random from", false), 0, cv);
    expBox2->Add(edit(cb, 1288, 32), 0, cv | wxLEFT, 2);
    expBox2->Add(edit(cb, 1290, 32), 0, cv | wxLEFT, 2);
    expBox2->Add(check(cb, IDC_EXP_BARS_TOO, "Set Exp.Bar too"), 0, cv | wxLEFT, 6);
    expBox2->Add(check(cb, 1384, "Experience Level "), 0, cv | wxLEFT, 6);
    expBox2->Add(edit(cb, 1280, 32), 0, cv | wxLEFT, 2);
    changeBox->Add(expBox2, 0, wxBOTTOM, 4);
    auto* randRow = new wxBoxSizer(wxHORIZONTAL);
    randRow->Add(label(cb, "Assign Rand+ to units in the filter (add exp. at start of scenario)"), 0, cv);
    randRow->Add(edit(cb, IDC_C_RANDPLUS, 32), 0, cv | wxLEFT, 4);
    changeBox->Add(randRow, 0, wxBOTTOM, 4);
    auto* flags = new wxFlexGridSizer(4, 2, 6);
    const struct {
        const char* text;
        int first;
    } groups[] = {{"Fearless", 2662}, {"Anchored", 2665}, {"No-auto-hold", 2668}};
    // The buttons are made in the order Keep, Enable, Disable, which is the order of the values in
    // kRadios: for Anchored, 2665 + 2 = 2667 is Disable.
    for (const auto& g : groups) {
        flags->Add(label(cb, g.text), 0, cv);
        flags->Add(radio(cb, g.first, "Keep", true));
        flags->Add(radio(cb, g.first + 1, "Enable", false));
        flags->Add(radio(cb, g.first + 2, "Disable", false));
    }
    changeBox->Add(flags, 0, wxBOTTOM, 4);
    auto* ai = new wxFlexGridSizer(2, 4, 6);
    ai->Add(label(cb, "Unit Stance"), 0, cv);
    ai->Add(choice(cb, IDC_C_STANCE));
    ai->Add(label(cb, "Obj.Hex (OH)"), 0, cv);
    // The two number fields and the picker describe the same hex; OnControl carries a choice in
    // the picker over to the fields and typed numbers over to the picker.
    auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
    hexRow->Add(edit(cb, IDC_C_OBJ_COL, 24), 0, cv);
    hexRow->Add(edit(cb, IDC_C_OBJ_ROW, 24), 0, cv | wxLEFT, 2);
    hexRow->Add(picker(cb, IDC_C_OBJ_HEX), 0, cv | wxLEFT, 4);
    ai->Add(hexRow);
    ai->Add(label(cb, "Obj. from unit"), 0, cv);
    ai->Add(picker(cb, IDC_C_OBJ_UNIT));
    ai->Add(label(cb, "Follow unit pos"), 0, cv);
    ai->Add(choice(cb, IDC_C_FOLLOW));
    ai->Add(label(cb, "Free when closer than"), 0, cv);
    auto* freeRow = new wxBoxSizer(wxHORIZONTAL);
    freeRow->Add(edit(cb, IDC_C_FREE, 32), 0, cv);
    freeRow->Add(label(cb, "hexes"), 0, cv | wxLEFT, 4);
    ai->Add(freeRow);
    ai->Add(label(cb, "Set to Player"), 0, cv);
    auto* playerRow = new wxBoxSizer(wxHORIZONTAL);
    playerRow->Add(choice(cb, IDC_C_PLAYER), 0, cv);
    playerRow->Add(choice(cb, IDC_C_COUNTRY), 0, cv | wxLEFT, 4);
    ai->Add(playerRow);
    const struct {
        const char* text;
        int combo, button;
        const char* buttonText;
    } codes[] = {{"Set Code to", IDC_C_CODE, IDC_PICK_EQP, "E&quip."},
                 {"Set Transport  to", IDC_C_TRANSPORT, IDC_PICK_TRANSPORT, "&Transp"},
                 {"Set Appearance to", IDC_C_APPEAR, IDC_PICK_APPEAR, "A&ppear"}};
    for (const auto& c : codes) {
        ai->Add(label(cb, c.text), 0, cv);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* combo = picker(cb, c.combo);
        combo->SetMinSize(ConvertDialogToPixels(wxSize(150, -1)));
        row->Add(combo, 0, cv);
        row->Add(button(cb, c.button, c.buttonText), 0, cv | wxLEFT, 4);
        ai->Add(row);
    }
    changeBox->Add(ai, 0, wxBOTTOM, 4);
    auto* showAs = new wxBoxSizer(wxHORIZONTAL);
    // The three radio buttons after it can be used only while this box is ticked; ShowEnabling
    // sees to that.
    showAs->Add(check(cb, IDC_SHOW_AS, "show as"), 0, cv);
    showAs->Add(radio(cb, 2463, "Unit's  Equip", true), 0, cv | wxLEFT, 6);
    showAs->Add(radio(cb, 2464, "Org.Transp", false), 0, cv | wxLEFT, 6);
    showAs->Add(radio(cb, 2465, "Embarked", false), 0, cv | wxLEFT, 6);
    changeBox->Add(showAs, 0, wxBOTTOM, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(cb, IDOK, "Make changes"));
    buttons->Add(new wxButton(cb, IDCANCEL, "Cancel"), 0, wxLEFT, 6);
    changeBox->Add(buttons, 0, wxEXPAND);
    top->Add(changeBox, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 6);
    SetSizerAndFit(top);
}

// The lists are filled first, then m_data is opened and its values go into the controls. A
// position can only be selected in a list that already has its lines, so ShowChoices has to come
// after the filling.
BOOL CGlobal::OnInitDialog()
{
    plat::FillChoice(this, IDC_F_PLAYER, CGlobalData::PlayerFilterItems());
    plat::FillChoice(this, IDC_F_COUNTRY, CGlobalData::CountryItems(FALSE));
    plat::FillChoice(this, IDC_C_COUNTRY, CGlobalData::CountryItems(TRUE));
    plat::FillChoice(this, IDC_C_PLAYER, m_data.SetPlayerItems());
    plat::FillChoice(this, IDC_F_CLASS, CGlobalData::ClassItems());
    plat::FillChoice(this, IDC_F_MOVE, CGlobalData::MoveItems());
    plat::FillChoice(this, IDC_F_DEPLOY, CGlobalData::DeployItems());
    plat::FillChoice(this, IDC_C_CODE, m_data.CodeItems());
    plat::FillChoice(this, IDC_C_TRANSPORT, m_data.TransportItems());
    plat::FillChoice(this, IDC_C_APPEAR, m_data.AppearanceItems());
    plat::FillChoice(this, IDC_C_OBJ_UNIT, m_data.ObjectiveUnitItems());
    plat::FillChoice(this, IDC_C_STANCE, CGlobalData::StanceItems());
    plat::FillChoice(this, IDC_C_FOLLOW, CGlobalData::FollowItems());
    plat::FillChoice(this, IDC_F_EQP, m_data.EqpFilterItems());
    m_data.Open();
    // Unlike the lists above, this one is a member of m_data and not the result of a call, so it
    // is taken after Open has run.
    plat::FillChoice(this, IDC_C_OBJ_HEX, m_data.objHexItems);
    SetTitle(plat::ToWx(m_data.Caption()));
    // The dialog's starting values into the controls.
    m_showing = TRUE;
    for (const auto& t : kTexts)
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(t.id)))
            e->ChangeValue(plat::ToWx(m_data.*t.member));
    // The bounds and the radio buttons are written only here. ShowChoices later rewrites the
    // lists, the check boxes and the movement condition, so code that changes a bound or a mode in
    // m_data afterwards must also show it.
    for (const auto& b : kBounds)
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(b.id)))
            e->ChangeValue(wxString::Format("%d", m_data.*b.member));
    // Looks for the button whose value equals the member: if baseMode is kGlobalRandom, i = 1
    // matches and button 2384 is set. If no value matches, no button is set here.
    for (const auto& r : kRadios)
        for (int i = 0; i < r.count; ++i)
            if (r.values[i] == m_data.*r.member)
                if (auto* rb = dynamic_cast<wxRadioButton*>(FindWindow(r.first + i)))
                    rb->SetValue(true);
    m_showing = FALSE;
    ShowChoices();
    ShowMatches();
    // Has to follow the loop over the radio buttons, as it looks at the buttons themselves to
    // decide which fields are open.
    ShowEnabling();
    GetSizer()->Fit(this);
    return plat::CDialog::OnInitDialog();
}

void CGlobal::ShowChoices()
{
    m_showing = TRUE;
    for (const auto& c : kCombos)
        if (auto* w = dynamic_cast<wxControlWithItems*>(FindWindow(c.id))) {
            const int pos = m_data.*c.member;
            // A position outside the list shows as no selection, while the member keeps its value.
            // In a list of 5 lines, 0 to 4 select a line; -1 and 5 select none.
            w->SetSelection(pos >= 0 && pos < int(w->GetCount()) ? pos : wxNOT_FOUND);
        }
    for (const auto& c : kChecks)
        if (auto* w = dynamic_cast<wxCheckBox*>(FindWindow(c.id)))
            w->SetValue(m_data.*c.member != 0);
    // Written along with the choices, so that after Clear Filter this field again shows what
    // m_data holds.
    if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_F_MOVEMENT)))
        e->ChangeValue(plat::ToWx(m_data.moveCond));
    m_showing = FALSE;
}

// Brings the list, the two texts and the preview in line with m_data. The matches themselves are
// not worked out here: after a change of the filter, RefreshMatches or ClearFilter has to run
// first.
void CGlobal::ShowMatches()
{
    auto* list = dynamic_cast<wxListBox*>(FindWindow(IDC_MATCHES));
    std::vector<CString> lines;
    for (const SGlobalLine& l : m_data.matches)
        lines.push_back(l.text);
    // The list is filled again only if a line differs. A click on a line changes just matchPos, so
    // the list then keeps its scroll position. The counts are compared first, which keeps the loop
    // from asking for a line the list does not have.
    bool same = list->GetCount() == lines.size();
    for (size_t i = 0; same && i < lines.size(); ++i)
        same = plat::FromWx(list->GetString(unsigned(i))) == lines[i];
    if (!same)
        plat::FillChoice(this, IDC_MATCHES, lines);
    if (m_data.matchPos >= 0 && m_data.matchPos < int(lines.size()))
        list->SetSelection(m_data.matchPos);
    FindWindow(IDC_MATCH_COUNT)->SetLabel(plat::ToWx(m_data.MatchCountText()));
    FindWindow(IDC_SCOPE)->SetLabel(plat::ToWx(m_data.ScopeText()));
    FindWindow(IDC_PREVIEW)->Refresh();
}

// Opens the fields that belong to the chosen radio button and closes the others: with 1664 on, the
// bounds 1288 and 1290 are open and the value 1279 is closed. ReadControls relies on this, as it
// passes over closed bounds. The radio buttons are asked directly, but the reinforcement condition
// and the "show as" state come from m_data, so the controls must have been read before.
void CGlobal::ShowEnabling()
{
    // The windows are used without a null test here and below, so these ids must all be made in
    // BuildControls.
    FindWindow(IDC_F_REINF)->Enable(m_data.ReinfCondEnabled() != 0);
    auto radioOn = [this](int id) {
        auto* r = dynamic_cast<wxRadioButton*>(FindWindow(id));
        return r && r->GetValue();
    };
    FindWindow(1279)->Enable(radioOn(1662));
    FindWindow(1288)->Enable(radioOn(1664));
    FindWindow(1290)->Enable(radioOn(1664));
    FindWindow(1287)->Enable(radioOn(2383));
    FindWindow(2381)->Enable(radioOn(2384));
    FindWindow(2382)->Enable(radioOn(2384));
    FindWindow(1289)->Enable(radioOn(2387));
    FindWindow(2385)->Enable(radioOn(2388));
    FindWindow(2386)->Enable(radioOn(2388));
    for (int id = 2463; id <= 2465; ++id)
        FindWindow(id)->Enable(m_data.showAs != 0);
}

// Copies the controls into m_data and returns FALSE at the first bad bound or condition. By then
// the texts, check boxes, lists and radio buttons have already been taken over, so FALSE means "do
// not act on it", not "nothing was read".
BOOL CGlobal::ReadControls()
{
    for (const auto& t : kTexts)
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(t.id)))
        {
            // Blanks around an expression mean nothing (" +5" adds 5); names keep theirs.
            CString text = plat::FromWx(e->GetValue());
            // 1270 and 1125 are the unit name to set and the name filter, as kTexts shows.
            if (t.id != 1270 && t.id != 1125)
                text.Trim();
            m_data.*t.member = text;
        }
    for (const auto& c : kChecks)
        if (auto* w = dynamic_cast<wxCheckBox*>(FindWindow(c.id)))
            m_data.*c.member = w->GetValue() ? 1 : 0;
    for (const auto& c : kCombos)
        if (auto* w = dynamic_cast<wxControlWithItems*>(FindWindow(c.id)))
            m_data.*c.member = plat::ChoiceIndex(w, m_data.*c.member); // none shown: kept
    // Only a pressed button writes its value; a group without one leaves the member as it was.
    for (const auto& r : kRadios)
        for (int i = 0; i < r.count; ++i)
            if (auto* rb = dynamic_cast<wxRadioButton*>(FindWindow(r.first + i)); rb && rb->GetValue())
                m_data.*r.member = r.values[i];
    // Closed bounds are skipped, so a leftover entry for a mode that is not chosen cannot hold up
    // the dialog. An open one must be a number within its limits: 300 is too much for a strength,
    // whose limit is 255, but fits the experience bounds.
    for (const auto& b : kBounds)
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(b.id)); e && e->IsEnabled())
            if (!ReadFieldNumber(plat::FromWx(e->GetValue()), 0, b.high, m_data.*b.member)) {
                e->SetFocus();
                return FALSE;
            }
    // A condition in use that is none is refused in its field before the list or any unit
    // follows it.
    if (const CString* bad = m_data.BadCondition()) {
        // The field is found by the member's address and not by its text, as two fields may hold
        // the same text.
        for (const auto& t : kTexts)
            if (&(m_data.*t.member) == bad) {
                plat::RefuseNumber(dynamic_cast<wxTextCtrl*>(FindWindow(t.id)), CGlobalData::ConditionRefusal());
                return FALSE;
            }
    }
    return TRUE;
}

// The common way in for the bound controls: read, let m_data react, show, then set which fields
// are open. If a value is refused, it stops before m_data acts on anything.
void CGlobal::OnControl(int id)
{
    if (m_showing)
        return;
    // Help comes before the reading, so it can be opened even while a field holds a value that
    // would be refused.
    if (id == IDC_HELP) {
        MsgInfoStr(kHelp);
        return;
    }
    if (!ReadControls())
        return;
    switch (id) {
    case IDC_F_PLAYER:
    case IDC_F_COUNTRY:
    case IDC_F_CLASS:
    case IDC_F_DEPLOY:
    case IDC_F_MOVE:
    case IDC_F_EQP:
    case IDC_F_CORE:
    case IDC_F_MOVEMENT:
    case IDC_F_REINF:
    case IDC_F_NAME:
        // Each of the filter's controls has the matches worked out anew. A control that only sets
        // a change falls to the default: ReadControls has stored its value, and just the enabling
        // is left to do.
        m_data.RefreshMatches();
        ShowMatches();
        break;
    case IDC_CLEAR_FILTER:
        // Clearing comes after ReadControls, so it replaces the filter values just read. The other
        // way round, reading would bring the old filter back from the controls.
        m_data.ClearFilter();
        ShowChoices();
        ShowMatches();
        break;
    case IDC_C_OBJ_HEX: {
        int column = 0, row = 0;
        // The fields are left as they are if the chosen line gives no hex. Numbers are padded to
        // three digits, so column 7 shows as 007.
        if (m_data.ObjectiveHexOf(m_data.objHex, column, row)) {
            m_showing = TRUE;
            dynamic_cast<wxTextCtrl*>(FindWindow(IDC_C_OBJ_COL))
                ->ChangeValue(wxString::Format("%03d", column));
            dynamic_cast<wxTextCtrl*>(FindWindow(IDC_C_OBJ_ROW))->ChangeValue(wxString::Format("%03d", row));
            m_showing = FALSE;
        }
        break;
    }
    case IDC_C_OBJ_COL:
    case IDC_C_OBJ_ROW: {
        // Both numbers strictly: "1o0" is no column 1. A blank field is no hex yet.
        auto* colEdit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_C_OBJ_COL));
        auto* rowEdit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_C_OBJ_ROW));
        // GetValue returns a copy, so trimming it on the right and then on the left leaves the
        // typed text in the field alone.
        if (colEdit->GetValue().Trim().Trim(false).empty() || rowEdit->GetValue().Trim().Trim(false).empty())
            break;
        int column = 0, row = 0;
        // Map numbers start at 0, so the highest allowed is one below the maximum. The row is read
        // only if the column was accepted, so at most one of the two is refused at a time; m_data
        // then keeps the objective it had.
        if (!plat::ReadIntField(colEdit, 0, kMapMaxCols - 1, column) ||
            !plat::ReadIntField(rowEdit, 0, kMapMaxRows - 1, row))
            break;
        // A typed hex may add an item to the list. Only a changed number of items makes the refill
        // necessary; ShowChoices then selects the line that m_data points to.
        const size_t before = m_data.objHexItems.size();
        m_data.ObjectiveHexTyped(column, row);
        if (m_data.objHexItems.size() != before)
            plat::FillChoice(this, IDC_C_OBJ_HEX, m_data.objHexItems);
        ShowChoices();
        break;
    }
    case IDC_PICK_EQP:
    case IDC_PICK_TRANSPORT:
    case IDC_PICK_APPEAR: {
        // Pick takes 0 for equipment, 1 for transport and 2 for appearance.
        const int kind = id == IDC_PICK_EQP ? 0 : (id == IDC_PICK_TRANSPORT ? 1 : 2);
        // The size before picking tells afterwards whether a code was added. For kind 0 it is
        // taken too but not used.
        const size_t before = (kind == 1 ? m_data.transportCodes : m_data.appearanceCodes).size();
        m_data.Pick(kind);
        EFile* eqp = CurrentEFile();
        std::vector<int>& codes = kind == 1 ? m_data.transportCodes : m_data.appearanceCodes;
        // A new code stands at the end, so one line is appended and the positions of the older
        // lines stay valid. If 5 codes became 6, the line for the last is added as position 5. The
        // list's lines must therefore keep the same order as the codes.
        if (kind != 0 && codes.size() != before && eqp)
            if (auto* c = dynamic_cast<wxControlWithItems*>(FindWindow(kind == 1 ? IDC_C_TRANSPORT : IDC_C_APPEAR)))
                c->Append(plat::ToWx(eqp->GetEqpShortText(codes.back())));
        // Must come after the append: until then the position of a newly added line lies outside
        // the list and would show as no selection.
        ShowChoices();
        break;
    }
    default: break;
    }
    // Done for each control that gets past the reading, since a radio button or check box may just
    // have opened or closed fields.
    ShowEnabling();
}

// The base class is not called, so "Make changes", or Enter, applies the settings without closing
// the dialog, and several changes can follow one another.
void CGlobal::OnOK()
{
    OnMakeChanges();
}

void CGlobal::OnMakeChanges()
{
    if (!ReadControls())
        return;
    // A negative result ends it here, with the lists left as they are.
    if (m_data.MakeChanges() < 0)
        return;
    plat::FillChoice(this, IDC_F_EQP, m_data.EqpFilterItems());
    // The equipment filter's lines are those of the units' new equipment; its position is kept.
    ShowChoices();
    // The lines are compared again because the changes may have altered what is written in them.
    ShowMatches();
}

// The preset goes in before DoModal, since OnInitDialog builds the controls' values from m_data.
// The result comes from m_data.changed and not from DoModal: changes are made while the dialog
// stays open, so leaving it with Cancel afterwards does not mean that nothing was changed.
BOOL RunGlobalDialog(const SGlobalPreset& preset)
{
    CGlobal dlg;
    dlg.m_data.TakePreset(preset);
    dlg.DoModal();
    return dlg.m_data.changed;
}
