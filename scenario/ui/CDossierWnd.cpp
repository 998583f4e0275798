/*
 * Shows the campaign record of one player at a time and edits it through the CDossier member,
 * which holds the values while this window moves them to and from the controls. Opening loads the
 * dossier, fills the player choice, shows the fields and then fills the list of played scenarios.
 * Leaving the slot box, choosing a player or changing the campaign file each hands over to
 * CDossier and shows the fields again. When HasData is false the exchange does nothing and only OK
 * stays usable. The list is filled apart from the exchange, by FillPlayed.
 */
#include "scenario/ui/CDossierWnd.h"

#include "app/ui/CListCtrlEx.h"
#include "data/FileGAM.h"
#include "platform/ui/WxText.h"
#include "platform/ui/FormBinding.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Indexed like kDossierLossIds and kDossierKillIds: entry i is the hint for both the loss box and
// the kill box of class i, so the three tables must keep the same order.
const char* const kClassTips[kDossierClasses] = {"Infantry units",  "Tanks",
                                                 "Recons",          "Anti-tank units",
                                                 "Flak units",      "Bunkers (fortification units)",
                                                 "Artillery units", "Air Defense units",
                                                 "Fighters",        "Tactical bombers",
                                                 "Level bombers",   "Submarines",
                                                 "Destroyers",      "Battleships",
                                                 "Carriers",        "All Cruiser's classes"};

struct STip {
    int id;
    const char* text;
};
// Matched to controls by id when the dialog opens; an id without a window is skipped.
const STip kTips[] = {
    {1021, "General name: edit to change"},
    {1133, "Number of Brilliant Victories"},
    {1135, "Number of Victories"},
    {1137, "Number of Tactical Victories"},
    {1141, "Number of Lost battles"},
    {1145, "Number of Total Victories"},
    {1168, "Player to show data"},
    {1227, "Prestige modifier for selected player"},
    {1730, "Current factor to get prototype"},
    {1808, "Total army cost conting for CAP"},
    {1810, "Army value inluding free core units and Prototypes"},
    {1861, "Scenario slot number currently loaded"},
    {1865, "Score average"},
    {2316, "Army value including Aux units"},
};

// The order is that of CDossier::battles and of the captions in BuildControls: index 0 is the
// brilliant victories and index 3 the losses.
const int kBattleIds[4] = {1133, 1135, 1137, 1141};

} // namespace

CDossierWnd::CDossierWnd(FileGAM& game, wxWindow* parent)
    : plat::CDialog(IDD, parent, "Campaign Dossier"), m_dossier(game)
{
}

// Null if the id has no window or the window is of another type; FillPlayed relies on
// BuildControls having made the list.
CListCtrlEx* CDossierWnd::Played() const
{
    return dynamic_cast<CListCtrlEx*>(FindWindow(IDC_PLAYED));
}

void CDossierWnd::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto label = [this](const char* text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };
    // Widths are given in dialog units and converted to pixels, so the boxes scale with the
    // dialog's font.
    auto box = [this](int id, int dlu, long style = 0) {
        return new wxTextCtrl(this, id, "", wxDefaultPosition, ConvertDialogToPixels(wxSize(dlu, -1)), style);
    };
    const int cv = wxALIGN_CENTER_VERTICAL;

    auto* cam = new wxFlexGridSizer(3, 4, 8);
    cam->Add(label("CAM File:"), 0, cv);
    cam->Add(box(IDC_CAM_FILE, 90, wxTE_READONLY));
    auto* change = new wxButton(this, IDC_CHANGE_CAM, "Change Cam file...");
    change->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeCam(); });
    cam->Add(change);
    cam->Add(label("CAM Tittle:"), 0, cv);
    cam->Add(label("", IDC_CAM_TITLE), 0, cv);
    cam->AddSpacer(0);
    cam->Add(label("SCN#"), 0, cv);
    auto* slot = box(IDC_SLOT, 24);
    slot->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // Skip lets the text box do its own handling of the lost focus. The focus can also leave
        // while the window is being destroyed, when the exchange must not run any more.
        e.Skip();
        if (!IsBeingDeleted())
            OnSlotLeft();
    });
    cam->Add(slot);
    cam->Add(label("", IDC_SCENARIO), 0, cv);
    top->Add(cam, 0, wxALL, 6);

    auto* general = new wxFlexGridSizer(4, 4, 8);
    general->Add(label("Data for "), 0, cv);
    auto* player = new wxChoice(this, IDC_PLAYER);
    // The values typed for the player shown are read (or refused, the player staying) and kept
    // before another player is shown.
    plat::BindRecordSwitch(
        player, [this] { return !m_dossier.HasData() || UpdateData(TRUE); }, [this] { return m_dossier.player; },
        [this](int) { OnPlayerChosen(); });
    general->Add(player);
    general->Add(label("Grl. Name"), 0, cv);
    general->Add(box(IDC_GENERAL, 110));
    general->Add(label("Prototype Chance %"), 0, cv);
    general->Add(box(IDC_PROTO, 30));
    general->Add(label("Prestige Modifier"), 0, cv);
    general->Add(box(IDC_MODIFIER, 30));
    top->Add(general, 0, wxALL, 6);

    auto* army = new wxFlexGridSizer(2, 2, 8);
    for (auto [cap, id] : {std::pair<const char*, int>{"  Army Value including Aux", IDC_ARMY_AUX},
                           {"Army Value inluding Core+Protos", IDC_ARMY_CORE},
                           {"Total Army Cost against CAP ", IDC_ARMY_CAP}}) {
        army->Add(label(cap), 0, cv);
        army->Add(label("0", id), 0, cv);
    }
    top->Add(army, 0, wxALL, 6);

    auto* total = new wxBoxSizer(wxHORIZONTAL);
    total->Add(label("Total Battles Fought"), 0, cv | wxRIGHT, 8);
    total->Add(label("0", IDC_TOTAL), 0, cv);
    top->Add(total, 0, wxLEFT | wxRIGHT | wxTOP, 6);
    auto* battles = new wxBoxSizer(wxHORIZONTAL);
    const char* names[4] = {"Brilliant  Victory", "Victory", "Tactical  Victory", "Losses"};
    for (int i = 0; i < 4; ++i) {
        battles->Add(label(names[i]), 0, cv | wxRIGHT, 4);
        battles->Add(box(kBattleIds[i], 24), 0, cv | wxRIGHT, 12);
    }
    top->Add(battles, 0, wxALL, 6);

    // One column more than there are classes, for the LOSSES and KILLED captions, so each kill box
    // stands right under the loss box of its class.
    auto* units = new wxFlexGridSizer(kDossierClasses + 1, 2, 2);
    units->Add(label("LOSSES"), 0, cv);
    for (int i = 0; i < kDossierClasses; ++i)
        units->Add(box(kDossierLossIds[i], 22));
    units->Add(label("KILLED"), 0, cv);
    for (int i = 0; i < kDossierClasses; ++i)
        units->Add(box(kDossierKillIds[i], 22));
    top->Add(units, 0, wxALL, 6);

    auto* played =
        new CListCtrlEx(this, IDC_PLAYED, wxDefaultPosition,
                        wxSize(-1, ConvertDialogToPixels(wxSize(0, 80)).y), wxLC_REPORT | wxLC_SINGLE_SEL);
    const std::pair<const char*, int> columns[] = {
        {"Played", 100}, {"Scenario", 90}, {"Result", 44}, {"Score", 42}, {"Proto", 94}};
    // The listed width is a minimum: if the "Score" heading measures 30 pixels, 30 + 15 = 45 wins
    // over 42 and the heading is not cut off.
    for (int c = 0; c < 5; ++c)
        played->InsertColumn(c, columns[c].first, wxLIST_FORMAT_LEFT,
                             std::max(columns[c].second, played->HeadingWidth(columns[c].first) + 15));
    top->Add(played, 1, wxALL | wxEXPAND, 6);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(label("Score average"), 0, cv | wxRIGHT, 4);
    bottom->Add(label("0", IDC_AVERAGE), 0, cv);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, IDOK, "OK"));
    top->Add(bottom, 0, wxALL | wxEXPAND, 6);
    SetSizerAndFit(top);
}

BOOL CDossierWnd::OnInitDialog()
{
    m_dossier.Open();
    if (!m_dossier.HasData()) {
        // Nothing to show: every box stays empty and OK stores nothing.
        for (wxWindow* w : GetChildren())
            if (w->GetId() != IDOK)
                w->Disable();
        return TRUE;
    }
    for (const STip& t : kTips)
        if (wxWindow* w = FindWindow(t.id))
            w->SetToolTip(t.text);
    for (int i = 0; i < kDossierClasses; ++i) {
        FindWindow(kDossierLossIds[i])->SetToolTip(kClassTips[i]);
        FindWindow(kDossierKillIds[i])->SetToolTip(kClassTips[i]);
    }
    // The items must be in place before UpdateData, since the exchange selects the current player
    // among them.
    FillChoice(this, IDC_PLAYER, m_dossier.PlayerItems());
    UpdateData(FALSE);
    FillPlayed();
    return TRUE;
}

void CDossierWnd::DoDataExchange(plat::CDataExchange* pDX)
{
    if (!m_dossier.HasData())
        return;
    int low = 0, high = 0;
    // The slot's limits come from CDossier, unlike the fixed 0 to 65535 of the other number boxes.
    CDossier::FieldRange(IDC_SLOT, low, high);
    // A game without a slot shows an empty box, and an empty box keeps it so; a slot typed
    // over it is read as any other.
    auto* slotBox = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_SLOT));
    // Three cases follow. Showing without a slot empties the box. Reading a box that is blank, or
    // holds only spaces, while there is no slot does nothing, so kNoSlot survives. Anything else
    // goes through the range check, for example 7 typed into the empty box, or a box cleared
    // although the game has a slot.
    const bool noSlot = m_dossier.slot == CDossier::kNoSlot;
    if (noSlot && !pDX->m_bSaveAndValidate)
        slotBox->ChangeValue(wxString());
    else if (!noSlot || !slotBox->GetValue().Trim(true).Trim(false).IsEmpty())
        DDX_IntRange(pDX, IDC_SLOT, m_dossier.slot, low, high);
    plat::DDX_Text(pDX, IDC_GENERAL, m_dossier.generalName);
    DDX_IntRange(pDX, IDC_PROTO, m_dossier.protoChance, 0, 65535);
    DDX_IntRange(pDX, IDC_MODIFIER, m_dossier.modifier, 0, 65535);
    for (int i = 0; i < 4; ++i)
        DDX_IntRange(pDX, kBattleIds[i], m_dossier.battles[i], 0, 65535);
    for (int i = 0; i < kDossierClasses; ++i) {
        DDX_IntRange(pDX, kDossierLossIds[i], m_dossier.losses[i], 0, 65535);
        DDX_IntRange(pDX, kDossierKillIds[i], m_dossier.kills[i], 0, 65535);
    }
    // The fields below are for display and are not read back, the read-only campaign file box
    // among them.
    if (pDX->m_bSaveAndValidate)
        return;
    plat::DDX_Text(pDX, IDC_CAM_FILE, m_dossier.campaignFile);
    FindWindow(IDC_CAM_TITLE)->SetLabel(plat::ToWx(m_dossier.campaignTitle));
    FindWindow(IDC_SCENARIO)->SetLabel(plat::ToWx(m_dossier.scenarioText));
    for (auto [id, value] : {std::pair<int, int>{IDC_ARMY_AUX, m_dossier.armyAux},
                             {IDC_ARMY_CORE, m_dossier.armyCore},
                             {IDC_ARMY_CAP, m_dossier.armyCap},
                             {IDC_TOTAL, m_dossier.totalBattles},
                             {IDC_AVERAGE, m_dossier.average}})
        FindWindow(id)->SetLabel(wxString::Format("%d", value));
    // The choice is written here but not read: while a switch of player is being checked, the
    // boxes still belong to m_dossier.player, and taking the new index early would file them under
    // the wrong player. OnPlayerChosen takes it afterwards.
    DDX_Choice(pDX, IDC_PLAYER, m_dossier.player);
    // The labels have just received texts of other lengths, so they are laid out again.
    Layout();
}

void CDossierWnd::FillPlayed()
{
    CListCtrlEx* list = Played();
    list->DeleteAllItems();
    // Counts the rows as they are written, and afterwards tells whether there is any content to
    // size the columns by.
    int at = 0;
    for (const CDossier::SRow& r : m_dossier.rows) {
        list->SetCell(at, 0, r.played);
        list->SetCell(at, 1, r.scenario);
        list->SetCell(at, 2, r.result);
        list->SetCell(at, 3, r.score);
        list->SetCell(at, 4, r.proto);
        ++at;
    }
    // "Played", "Scenario" and "Proto" as wide as what they hold.
    if (at > 0)
        for (int c : {0, 1, 4})
            list->SetColumnWidth(c, wxLIST_AUTOSIZE);
}

void CDossierWnd::OnPlayerChosen()
{
    auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_PLAYER));
    // The previous player's boxes have been read by the switch check before this runs, so showing
    // the new player over them loses nothing.
    m_dossier.OnPlayer(c->GetSelection());
    UpdateData(FALSE);
}

void CDossierWnd::OnSlotLeft()
{
    if (!m_dossier.HasData())
        return;
    // If a box is refused, the dossier is not asked to act on the slot and the boxes are not
    // rewritten, so the typed text stays for correction.
    if (!UpdateData(TRUE))
        return;
    m_dossier.OnSlotLeft();
    UpdateData(FALSE);
}

void CDossierWnd::OnChangeCam()
{
    // The fields and the list are refreshed only when the dossier reports that the campaign file
    // was changed.
    if (m_dossier.OnChangeCamFile()) {
        UpdateData(FALSE);
        FillPlayed();
    }
}

void CDossierWnd::OnOK()
{
    if (m_dossier.HasData()) {
        // A refused value keeps the dialog open with nothing stored. Without data both steps are
        // skipped and OK simply closes.
        if (!UpdateData(TRUE))
            return;
        m_dossier.OnOK();
    }
    EndDialog(IDOK);
}

BOOL RunCampaignDossier()
{
    CDossierWnd dlg(theGame, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dlg.DoModal();
    // The answer is the dossier's own flag and not the result of DoModal; it is read while the
    // dialog object still exists.
    return dlg.m_dossier.changed;
}
