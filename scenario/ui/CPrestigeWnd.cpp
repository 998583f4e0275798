/*
 * Two modal dialogs over separate models: one edits a player's prestige turn by turn, the other
 * works out the prestige a map can yield. Both build their controls by sizer, then move values
 * between controls and model with UpdateData, which runs DoDataExchange and gives FALSE when a box
 * is refused. The editor writes its model out on OK and can open the calculator with its current
 * player and modifier. The calculator evaluates again whenever a box is left or a player is
 * chosen. The Run functions at the end create the dialogs over the main window.
 */
#include "scenario/ui/CPrestigeWnd.h"

#include "data/FileGAM.h"
#include "platform/base/NumberText.h"
#include "platform/ui/WxText.h"
#include "platform/ui/FormBinding.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxTextCtrl* NumberBox(wxWindow* parent, int id, int dluWidth, bool readOnly = false)
{
    // The width is in dialog units, so the box follows the font; -1 keeps the control's natural
    // height. The parent window owns and destroys the box.
    return new wxTextCtrl(parent, id, "", wxDefaultPosition,
                          parent->ConvertDialogToPixels(wxSize(dluWidth, -1)), readOnly ? wxTE_READONLY : 0);
}

// Results of the calculator by control: [0] the id, [1] the member offset in the result.
struct SShown {
    int id;
    int SPresCalcResult::*value;
};
// ShowResults looks up each id here without a null check, so a row added to this table also needs
// a label with that id in CPresCalcWnd::BuildControls.
const SShown kShown[] = {
    {1133, &SPresCalcResult::untilBV},          {1135, &SPresCalcResult::untilV},
    {1137, &SPresCalcResult::untilTV},          {1582, &SPresCalcResult::victoryCount},
    {1585, &SPresCalcResult::victoryPrestige},  {1583, &SPresCalcResult::supplyCount},
    {1586, &SPresCalcResult::supplyPrestige},   {1591, &SPresCalcResult::airfieldCount},
    {1592, &SPresCalcResult::airfieldPrestige}, {1584, &SPresCalcResult::restCount},
    {1587, &SPresCalcResult::restPrestige},     {1589, &SPresCalcResult::noPrestigeCount},
    {1590, &SPresCalcResult::avoided},          {1588, &SPresCalcResult::total},
};

} // namespace

// ---- turn prestige ----

CPrestigeWnd::CPrestigeWnd(FileGAM& game, int player, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Turn Prestige"), m_prestige(game), m_chosen(player)
{
}

void CPrestigeWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* player = new wxChoice(this, IDC_PLAYER);
    // The three callbacks read the boxes into the model, tell which player the model holds, and
    // switch to the chosen one. The numbers typed belong to the old player, so they have to be
    // read before OnPlayer replaces them.
    plat::BindRecordSwitch(
        player, [this] { return UpdateData(TRUE) != FALSE; }, [this] { return m_prestige.player; },
        [this](int chosen) {
            m_prestige.OnPlayer(chosen);
            UpdateData(FALSE);
        });
    top->Add(player, 0, wxALL, 6);
    // Five rows of eight turns.
    auto* turns = new wxFlexGridSizer(16, 3, 4);
    // Sixteen columns hold eight pairs of caption and box. Captions count from 1, so index 7 reads
    // "T8"; the last, index 39, stands for turn 40 and the turns after it.
    for (int i = 0; i < kPrestigeTurns; ++i) {
        const wxString cap = i == 0    ? wxString("T1 ")
                             : i == 39 ? wxString("T40 ... (to last turn)")
                                       : wxString::Format("T%d", i + 1);
        turns->Add(new wxStaticText(this, wxID_ANY, cap), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        turns->Add(NumberBox(this, kTurnPrestigeIds[i], 26));
    }
    top->Add(turns, 0, wxALL, 6);
    auto* global = new wxBoxSizer(wxHORIZONTAL);
    auto* set = new wxButton(this, IDC_SET_GLOBAL, "&Set Global Prestige to -> ");
    set->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetGlobal(); });
    global->Add(set, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    global->Add(NumberBox(this, IDC_GLOBAL, 30), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(global, 0, wxALL, 6);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->Add(new wxStaticText(this, IDC_CURRENT_CAP, "Current Prestige"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(NumberBox(this, IDC_CURRENT, 34));
    grid->Add(new wxStaticText(this, IDC_MODIFIER_CAP, "Game Prestige Modifier"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(NumberBox(this, IDC_MODIFIER, 34));
    grid->Add(new wxStaticText(this, wxID_ANY, "Base turn prestige for hexes enabled in map"), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* base = NumberBox(this, IDC_BASE, 34);
    // Skip lets the control finish its own focus handling. A window being destroyed can still lose
    // the focus, and reading the boxes at that point could reach controls already gone.
    base->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        if (!IsBeingDeleted())
            OnBaseLeft();
    });
    grid->Add(base);
    grid->Add(new wxStaticText(this, wxID_ANY, "Turn prestige for hexes enabled in map"), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(NumberBox(this, IDC_HEX_TURN, 34, true));
    top->Add(grid, 0, wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* calc = new wxButton(this, IDC_CALC, "&Prestige avaible on Map");
    calc->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalc(); });
    buttons->Add(calc);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "OK"));
    top->Add(buttons, 0, wxALL | wxEXPAND, 6);
    SetSizerAndFit(top);
}

BOOL CPrestigeWnd::OnInitDialog()
{
    // The list is filled before UpdateData(FALSE), which can select a player only among items that
    // exist.
    FillChoice(this, IDC_PLAYER, m_prestige.PlayerItems());
    m_prestige.Open(m_chosen);
    // A scenario has no current prestige or modifier of its own.
    const bool saved = !m_prestige.IsScenario();
    // The same IsScenario test in DoDataExchange leaves these boxes out, so the two conditions
    // must stay alike: a hidden box that was still read could refuse its text where the user
    // cannot see it.
    for (int id : {IDC_CURRENT_CAP, IDC_CURRENT, IDC_MODIFIER_CAP, IDC_MODIFIER})
        FindWindow(id)->Show(saved);
    Layout();
    UpdateData(FALSE);
    return TRUE;
}

void CPrestigeWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    int low = 0, high = 0;
    for (int i = 0; i < kPrestigeTurns; ++i) {
        // The model supplies the limits for each turn's box, while the other boxes have theirs
        // written here.
        CPrestige::FieldRange(kTurnPrestigeIds[i], low, high);
        DDX_IntRange(pDX, kTurnPrestigeIds[i], m_prestige.turns[i], low, high);
    }
    DDX_IntRange(pDX, IDC_GLOBAL, m_prestige.global, 0, 65535);
    if (!m_prestige.IsScenario()) {
        DDX_IntRange(pDX, IDC_CURRENT, m_prestige.current, 0, 65535);
        DDX_IntRange(pDX, IDC_MODIFIER, m_prestige.modifier, 0, 65535);
    }
    DDX_IntRange(pDX, IDC_BASE, m_prestige.base, 0, 255);
    // These two go to the screen but are not read back. The hex turn value is derived and its box
    // is read-only. The player changes through the list's own handler; read here, a new choice
    // would be paired with the numbers of the player still shown. The copy in sel keeps the
    // exchange from touching the model's player.
    if (!pDX->m_bSaveAndValidate) {
        DDX_IntRange(pDX, IDC_HEX_TURN, m_prestige.hexTurn, 0, 0);
        int sel = m_prestige.player;
        DDX_Choice(pDX, IDC_PLAYER, sel);
    }
}

// Reads the boxes first so that the model works with the global value just typed, and shows them
// again only when the model reports success.
void CPrestigeWnd::OnSetGlobal()
{
    if (UpdateData(TRUE) && m_prestige.OnSetGlobal())
        UpdateData(FALSE);
}

void CPrestigeWnd::OnBaseLeft()
{
    if (!UpdateData(TRUE))
        return;
    // The model takes the new base, then the whole form is shown again, because the read-only hex
    // turn box gets its value only in that direction.
    m_prestige.OnBaseLeft();
    UpdateData(FALSE);
}

// Player and modifier are set before DoModal, since the calculator's OnInitDialog opens its model
// and shows them. Nothing is copied back afterwards.
void CPrestigeWnd::OnCalc()
{
    CPresCalcWnd calc(this);
    calc.m_calc.player = m_prestige.player;
    calc.m_calc.TestModifier = m_prestige.CalcModifier();
    calc.DoModal();
}

// A refused box keeps the dialog open and nothing is stored by this step; Store runs only after
// every box has been read.
void CPrestigeWnd::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_prestige.Store();
    EndDialog(IDOK);
}

// ---- the calculator ----

CPresCalcWnd::CPresCalcWnd(wxWindow* parent) : plat::CDialog(IDD, parent, "Prestige Calculator")
{
}

// Result labels start as "0" and carry the ids through which ShowResults later finds them. Inputs
// and results are separate grids, so long result captions do not widen the input columns.
void CPresCalcWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* inputs = new wxFlexGridSizer(2, 4, 8);
    auto label = [this](const char* text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };
    const int cv = wxALIGN_CENTER_VERTICAL;
    inputs->Add(label("Show Prestige for "), 0, cv);
    auto* player = new wxChoice(this, IDC_PLAYER);
    player->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Reevaluate(); });
    inputs->Add(player);
    for (auto [cap, id] : {std::pair<const char*, int>{"Prestige Modifier", IDC_MODIFIER},
                           {"Base Hex prestige to test", IDC_BASE}}) {
        inputs->Add(label(cap), 0, cv);
        auto* box = NumberBox(this, id, 34);
        box->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            if (!IsBeingDeleted())
                Reevaluate();
        });
        inputs->Add(box);
    }
    for (auto [cap, id] : {std::pair<const char*, int>{"Until Brilliant Victory", 1133},
                           {"Until Victory  ", 1135},
                           {"Until Tacticl Victory", 1137}}) {
        inputs->Add(label(cap), 0, cv);
        inputs->Add(label("0", id), 0, cv);
    }
    top->Add(inputs, 0, wxALL, 6);

    auto* hexes = new wxFlexGridSizer(3, 4, 12);
    for (auto [cap, count, value] : {std::tuple<const char*, int, int>{"Victory hexes", 1582, 1585},
                                     {"Supply hexes + Ports", 1583, 1586},
                                     {"Airfields", 1591, 1592},
                                     {"Rest of Owned hexes", 1584, 1587}}) {
        hexes->Add(label(cap), 0, cv);
        hexes->Add(label("0", count), 0, cv | wxALIGN_RIGHT);
        hexes->Add(label("0", value), 0, cv | wxALIGN_RIGHT);
    }
    hexes->Add(label("NO Prestige hexes"), 0, cv);
    hexes->Add(label("0", 1589), 0, cv | wxALIGN_RIGHT);
    auto* avoided = new wxBoxSizer(wxHORIZONTAL);
    avoided->Add(label("Avoided Prest."), 0, cv | wxRIGHT, 4);
    avoided->Add(label("0", 1590), 0, cv);
    hexes->Add(avoided);
    hexes->Add(label("Total winable prestige on Map", IDC_TOTAL_CAP), 0, cv);
    // Fills the count column, so that the total lands in the third column, under the prestige
    // values.
    hexes->AddSpacer(0);
    hexes->Add(label("0", IDC_TOTAL), 0, cv | wxALIGN_RIGHT);
    top->Add(hexes, 0, wxALL, 6);

    auto* table = new wxFlexGridSizer(5, 4, 12);
    // An empty corner cell: the first of the five columns holds the row captions, the other four
    // the headed values.
    table->AddSpacer(0);
    for (const char* head : {"Victory Hex (VH)", "Supply Hex (SH)", "VH + SH ", "Rest of Owned hexes"})
        table->Add(label(head));
    const char* rows[3] = {"Port", "Airfield", "Rest of terrain"};
    for (int r = 0; r < 3; ++r) {
        table->Add(label(rows[r]));
        for (int c = 0; c < 4; ++c)
            table->Add(label("0", kPresCalcTableIds[r][c]), 0, wxALIGN_RIGHT);
    }
    top->Add(table, 0, wxALL, 6);
    top->Add(new wxButton(this, IDOK, "Close"), 0, wxALL | wxALIGN_RIGHT, 6);
    SetSizerAndFit(top);
}

// Open comes first, as the player list and the results shown at the end are taken from the opened
// model; Evaluate is not called here.
BOOL CPresCalcWnd::OnInitDialog()
{
    m_calc.Open();
    FillChoice(this, IDC_PLAYER, m_calc.PlayerItems());
    UpdateData(FALSE);
    ShowResults();
    return TRUE;
}

// Unlike in the editor, the player is read with the rest: no numbers are stored per player here.
void CPresCalcWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    DDX_Choice(pDX, IDC_PLAYER, m_calc.player);
    DDX_IntRange(pDX, IDC_MODIFIER, m_calc.TestModifier, 0, 65535);
    DDX_IntRange(pDX, IDC_BASE, m_calc.TestBasePrestige, 0, 255);
}

void CPresCalcWnd::Reevaluate()
{
    // A box left (or another player chosen) shows the results of the numbers typed. A text that
    // is no number in its box's range is refused once, by Close, with the focus in its box:
    // refused here, it would be refused again as the focus moves on, a second box over the first.
    for (auto [id, high] : {std::pair<int, int>{IDC_MODIFIER, 65535}, {IDC_BASE, 255}}) {
        // These limits must match those in DoDataExchange, or UpdateData below would raise the
        // refusal this loop avoids. For example, 300 in the base box exceeds 255, so the method
        // returns quietly and the old results stay. A disabled box is not checked.
        int v = 0;
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(id));
        if (e && e->IsEnabled() && !plat::ParseIntInRange(plat::FromWx(e->GetValue()), 0, high, v))
            return;
    }
    if (!UpdateData(TRUE))
        return;
    // A list with no selection gives a negative index; the first player is used instead.
    if (m_calc.player < 0)
        m_calc.player = 0;
    m_calc.Evaluate();
    ShowResults();
}

void CPresCalcWnd::ShowResults()
{
    const SPresCalcResult& r = m_calc.result;
    for (const SShown& s : kShown)
        FindWindow(s.id)->SetLabel(wxString::Format("%d", r.*s.value));
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 4; ++c)
            FindWindow(kPresCalcTableIds[row][c])->SetLabel(wxString::Format("%d", r.table[row][c]));
    FindWindow(IDC_TOTAL_CAP)->SetLabel(plat::ToWx(r.totalCaption));
    // New numbers and the total's caption can change the label widths, so the controls are placed
    // again and the window resized around them.
    Layout();
    Fit();
}

wxString CPresCalcWnd::Shown(int id) const
{
    const wxWindow* w = FindWindow(id);
    return w ? w->GetLabel() : wxString();
}

void CPresCalcWnd::OnOK()
{
    // "Close": the calculator writes nothing, but a box holding no number in its range is
    // refused rather than closed over without a word.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

// Returns the model's changed flag, not the dialog's result. Without an application object the
// dialog has no parent.
BOOL RunTurnPrestige(int player)
{
    CPrestigeWnd dlg(theGame, player, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.DoModal();
    // Esc keeps what a change of player or of the base box stored already.
    return dlg.m_prestige.changed;
}

void RunPrestigeCalc(int modifier, int player)
{
    CPresCalcWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.m_calc.player = player;
    dlg.m_calc.TestModifier = modifier;
    dlg.DoModal();
}

void RunPrestigeCalcOn(const CGame& game)
{
    CPresCalcWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // The model keeps a pointer to the caller's game, which must stay alive until the modal dialog
    // closes.
    dlg.m_calc.Game = &game;
    dlg.m_calc.player = 0;
    dlg.DoModal();
}
