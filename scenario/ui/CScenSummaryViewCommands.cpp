// The summary view's buttons that pick the scenario's files and open its dialogs, and the menu
// commands routed to the view. Each reads the form first and shows the members afterwards; what
// it changes is decided in ScenViewCommands.
#include "scenario/ui/CScenSummaryView.h"

#include "app/EditorLinks.h"
#include "core/MediaPlayback.h"
#include "data/FileGAM.h"
#include "platform/ui/WxText.h"
#include "scenario/ScenFeatureList.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/ui/CDlgScenOptionsWnd.h"
#include "scenario/ui/CDlgVictoryConditionsWnd.h"
#include "scenario/ui/CDossierWnd.h"
#include "scenario/ui/CTurnMessage.h"

#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

namespace {

enum : int {
    IDC_SV_OPTIONS = 2400,
    IDC_SV_VICTORY = 2401,
    IDC_SV_EXPORT = 3033,
    IDC_SV_IMPORT = 3034,
    IDC_SV_MAP_BTN = 1211,
    IDC_SV_EDIT_INTRO = 1215,
    IDC_SV_MUSIC1_BTN = 1209,
    IDC_SV_MUSIC2_BTN = 1210,
    IDC_SV_PLAY1 = 1480,
    IDC_SV_PLAY2 = 1481,
    IDC_SV_SHOW_UNITS1 = 2379,
    IDC_SV_SHOW_UNITS2 = 2380,
    ID_TILED_MAP = 33181,
    IDC_SV_TURN_MESSAGES = 2402,
    IDC_SV_EVAL_PRESTIGE = 1581,
    // Its command id is above the toolkit's window ids: the button has one of its own.
    ID_TURN_PRESTIGE = 32792,
};

// UpdateCommandButtons finds these controls by window id and sets their enabling, so a new button
// with a usable id belongs here too. ID_TURN_PRESTIGE and IDC_SV_DOSSIER are left out because
// their buttons are reached through m_turnPrestige and m_dossier.
const int kCommandIds[] = {IDC_SV_OPTIONS,     IDC_SV_VICTORY,       IDC_SV_EXPORT,       IDC_SV_IMPORT,
                           IDC_SV_MAP_BTN,     IDC_SV_EDIT_INTRO,    IDC_SV_INTRO_BTN,    IDC_SV_MUSIC1_BTN,
                           IDC_SV_MUSIC2_BTN,  IDC_SV_PLAY1,         IDC_SV_PLAY2,        IDC_SV_SHOW_UNITS1,
                           IDC_SV_SHOW_UNITS2, IDC_SV_TURN_MESSAGES, IDC_SV_EVAL_PRESTIGE};

} // namespace

// Adds to a form that already has its controls: the music edits, the "Intro" button and the "MAP
// file" caption are looked up by id, and one that is not found is passed over. Buttons, caption
// and menu commands all end in OnViewCommand, so each route meets the same check and the same
// reading of the form.
void CScenSummaryView::BuildCommandButtons()
{
    // The click handler captures id by value, as the parameter is gone by the time of a click. The
    // button belongs to its parent m_form, which destroys it.
    auto button = [this](int id, const char* text) {
        auto* b = new wxButton(m_form, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnViewCommand(id); });
        return b;
    };
    // A button joins the row of the control it belongs to, after it (the form is laid out by
    // sizers).
    auto besides = [this](int id, wxWindow* b) {
        // Add appends to the end of the row, so the order of the calls is the order on screen: the
        // pick button, then the play button.
        wxWindow* w = m_form->FindWindow(id);
        if (wxSizer* row = w ? w->GetContainingSizer() : nullptr)
            row->Add(b, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    };
    // Beside the music edits: pick and play.
    for (auto [edit, pick, play] : {std::tuple<int, int, int>{IDC_SV_MUSIC1, IDC_SV_MUSIC1_BTN, IDC_SV_PLAY1},
                                    {IDC_SV_MUSIC2, IDC_SV_MUSIC2_BTN, IDC_SV_PLAY2}}) {
        besides(edit, button(pick, "..."));
        besides(edit, button(play, "T"));
    }
    // The existing "Intro" button picks the intro file.
    if (wxWindow* intro = m_form->FindWindow(IDC_SV_INTRO_BTN))
        intro->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnViewCommand(IDC_SV_INTRO_BTN); });
    // A row under the form: the intro text, the map picture and the scenario's dialogs.
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* bottom2 = new wxBoxSizer(wxHORIZONTAL);
    // The tips set in this loop tell apart buttons whose captions do not: "..." also stands beside
    // the music edits, and "Show units" occurs twice.
    for (auto [id, text] : {std::pair<int, const char*>{IDC_SV_EDIT_INTRO, "E"},
                            {IDC_SV_MAP_BTN, "..."},
                            {IDC_SV_OPTIONS, "Scenario Options"},
                            {IDC_SV_VICTORY, "Victory Conditions"},
                            {IDC_SV_EXPORT, "Export as Template"},
                            {IDC_SV_IMPORT, "Import template"},
                            {IDC_SV_SHOW_UNITS1, "Show units"},
                            {IDC_SV_SHOW_UNITS2, "Show units"},
                            {IDC_SV_TURN_MESSAGES, "Turn Messages"},
                            {IDC_SV_EVAL_PRESTIGE, "Eval Prestige on Map"}}) {
        wxButton* b = button(id, text);
        if (id == IDC_SV_MAP_BTN)
            b->SetToolTip("MAP file");
        if (id == IDC_SV_SHOW_UNITS1)
            b->SetToolTip("Player 1");
        if (id == IDC_SV_SHOW_UNITS2)
            b->SetToolTip("The lower frame's player");
        // Two rows, so that the form keeps the window's width.
        (id == IDC_SV_SHOW_UNITS1 || id == IDC_SV_SHOW_UNITS2 || id == IDC_SV_TURN_MESSAGES ||
                 id == IDC_SV_EVAL_PRESTIGE
             ? bottom2
             : bottom)
            ->Add(b, 0, wxRIGHT, 6);
    }
    m_turnPrestige =
        new wxButton(m_form, wxID_ANY, "Prestige x Turn", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // The window has an id from wxID_ANY, so the handler has to pass the command id itself.
    m_turnPrestige->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnViewCommand(ID_TURN_PRESTIGE); });
    bottom2->Add(m_turnPrestige, 0, wxRIGHT, 6);
    if (wxSizer* all = m_form->GetSizer()) {
        all->Add(bottom, 0, wxLEFT | wxRIGHT | wxTOP, 8);
        all->Add(bottom2, 0, wxALL, 8);
    }
    // (GTK wraps tips at its own width; only the display time can be set.)
    wxToolTip::SetAutoPop(3000);
    // A click on the "MAP file" caption picks the picture too.
    if (wxWindow* cap = m_form->FindWindow(IDC_SV_MAP_CAP))
        cap->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
            // Skip lets the toolkit go on with its own handling of the mouse press.
            e.Skip();
            OnViewCommand(IDC_SV_MAP_BTN);
        });
    // Menu commands, which need no window of the form.
    OnCommand(ID_TILED_MAP, [this] { OnViewCommand(ID_TILED_MAP); });
    OnCommand(ID_TURN_PRESTIGE, [this] { OnViewCommand(ID_TURN_PRESTIGE); });
    OnCommand(IDC_SV_DOSSIER, [this] { OnViewCommand(IDC_SV_DOSSIER); });
    // The qualified name is needed: the view's own OnUpdate(sender, hint) hides the base class's
    // OnUpdate, which takes a command id and a handler.
    plat::CCmdTarget::OnUpdate(IDC_SV_DOSSIER, [this](plat::CCmdUI* ui) {
        // The menu item asks for a campaign on top of the common rule.
        ui->Enable(IsViewCommandEnabled(IDC_SV_DOSSIER) && theGame.campaign != 0);
    });
    plat::CCmdTarget::OnUpdate(
        ID_TURN_PRESTIGE, [this](plat::CCmdUI* ui) { ui->Enable(IsViewCommandEnabled(ID_TURN_PRESTIGE)); });
    plat::CCmdTarget::OnUpdate(ID_TILED_MAP,
                               [this](plat::CCmdUI* ui) { ui->Enable(IsViewCommandEnabled(ID_TILED_MAP)); });
}

// The one rule for buttons, menu items and OnViewCommand itself. An id without a case of its own
// gets the default, a filled view with a loaded game, so a command that needs more must be given a
// case.
BOOL CScenSummaryView::IsViewCommandEnabled(int id) const
{
    const CScenViewData& d = m_data;
    const BOOL ready = d.filled && d.IsGameLoaded();
    switch (id) {
    // A template can be imported with no game loaded; being filled is enough.
    case IDC_SV_IMPORT: return d.filled;
    case IDC_SV_INTRO_BTN: return ready && !d.IsCampaignSave();
    case IDC_SV_EDIT_INTRO: return ready && !d.IsSavedGame();
    case IDC_SV_PLAY1:
    // Commands that rest on an installed service (player, unit window, map size question, prestige
    // tools) stay disabled while its pointer is null.
    case IDC_SV_PLAY2: return ready && GetMediaPlayer() != nullptr;
    case IDC_SV_SHOW_UNITS1:
    case IDC_SV_SHOW_UNITS2: return ready && GetEqpMatch() != nullptr;
    // Unlike the others that need a game, this one does not ask for a filled view.
    case ID_TILED_MAP: return d.IsGameLoaded() && GetAskMapSize() != nullptr;
    case ID_TURN_PRESTIGE: return ready && GetTurnPrestige() != nullptr;
    case IDC_SV_EVAL_PRESTIGE: return ready && EditorLinks().prestigeCalc != nullptr;
    case IDC_SV_DOSSIER: return ready && d.IsSavedGame() && !d.NationsMode();
    default: return ready;
    }
}

void CScenSummaryView::UpdateCommandButtons()
{
    for (int id : kCommandIds)
        if (wxWindow* w = m_form->FindWindow(id))
            w->Enable(IsViewCommandEnabled(id) != 0);
    // Both pointers start as null, so they are tested before use.
    if (m_turnPrestige)
        m_turnPrestige->Enable(IsViewCommandEnabled(ID_TURN_PRESTIGE) != 0);
    if (m_dossier)
        m_dossier->Enable(IsViewCommandEnabled(IDC_SV_DOSSIER) != 0);
    // Tool tips by control; the units' tip follows "Purchase Cap" as it stands now.
    const int cap = m_data.IsGameLoaded() && (theGame.options3 & (1u << 28)) ? 1 : 0;
    // An empty tip leaves the control's present one alone, and an unchanged tip is not set again.
    // The cap passed in is 1 only when a game is loaded and bit 28 of options3 is set, else 0.
    for (wxWindow* w : m_form->GetChildren()) {
        const CString tip = ScenViewToolTip(w->GetId(), cap);
        if (!tip.IsEmpty() && w->GetToolTipText() != plat::ToWx(tip))
            w->SetToolTip(plat::ToWx(tip));
    }
}

// Runs one command from start to end: check, controls into members, the command, members back into
// controls. The order matters, since the commands work on m_data and would otherwise miss what was
// just typed, and ShowMembers would then overwrite it.
void CScenSummaryView::OnViewCommand(int id)
{
    SyncFilled();
    // Checked again here because a call need not come from an enabled button. When a field cannot
    // be read, the command is dropped before anything runs, and the controls are not refreshed, so
    // the user's entry stays to be corrected.
    if (!IsViewCommandEnabled(id) || !ReadControls())
        return;
    CScenViewData& d = m_data;
    wxWindow* parent = wxGetTopLevelParent(this);
    switch (id) {
    case IDC_SV_OPTIONS:
        // The window is handed over as a callback that answers true on OK. The dialog object ends
        // with the callback, while opt is a reference and keeps what was entered for the caller.
        ScenOnScenarioOptions(d, [parent](CDlgScenOptions& opt) {
            CDlgScenOptionsWnd dlg(opt, parent);
            return dlg.DoModal() == IDOK;
        });
        break;
    case IDC_SV_VICTORY:
        // The same arrangement, but this window is also given theGame.
        ScenOnVictoryConditions(d, [parent](CDlgVictoryConditionsEx& vc) {
            CDlgVictoryConditionsWnd dlg(vc, theGame, parent);
            return dlg.DoModal() == IDOK;
        });
        break;
    case IDC_SV_EXPORT: ScenOnExportTemplate(d); break;
    case IDC_SV_IMPORT: ScenOnImportTemplate(d); break;
    case IDC_SV_MAP_BTN: ScenOnMapPicture(d); break;
    case ID_TILED_MAP: ScenOnTiledMap(d); break;
    case IDC_SV_INTRO_BTN: ScenOnSelectIntro(d); break;
    case IDC_SV_EDIT_INTRO: ScenOnEditIntro(d); break;
    case IDC_SV_MUSIC1_BTN:
    case IDC_SV_MUSIC2_BTN:
        // Music slots count from 1: the first button passes 1, the second 2.
        ScenOnSelectMusic(d, id == IDC_SV_MUSIC1_BTN ? 1 : 2);
        // The focus returns to the edit of the same slot, whatever came of the choice.
        if (wxWindow* w = m_form->FindWindow(id == IDC_SV_MUSIC1_BTN ? IDC_SV_MUSIC1 : IDC_SV_MUSIC2))
            w->SetFocus();
        break;
    case IDC_SV_PLAY1:
    case IDC_SV_PLAY2:
        ScenOnPlayMusic(d, id == IDC_SV_PLAY1 ? 1 : 2);
        if (wxWindow* w = m_form->FindWindow(id == IDC_SV_PLAY1 ? IDC_SV_MUSIC1 : IDC_SV_MUSIC2))
            w->SetFocus();
        break;
    case IDC_SV_SHOW_UNITS1:
    // Players count from 0 here, unlike the music slots: the first button passes 0, the second 1.
    case IDC_SV_SHOW_UNITS2: ScenOnShowUnits(d, id == IDC_SV_SHOW_UNITS1 ? 0 : 1); break;
    case IDC_SV_TURN_MESSAGES: {
        // Nothing of the view changes: the messages keep their own modified flag.
        CTurnMessage dlg(parent);
        dlg.DoModal();
        break;
    }
    case ID_TURN_PRESTIGE: ScenOnTurnPrestige(d); break;
    case IDC_SV_DOSSIER:
        // After a true result the members are filled again from the game. Without that,
        // ShowMembers below would put back the values ReadControls took before the dossier ran.
        if (RunCampaignDossier()) {
            d.MarkModified();
            d.FillFromGame();
        }
        break;
    case IDC_SV_EVAL_PRESTIGE: ScenOnEvalPrestige(d); break;
    default: break;
    }
    // A command may have changed the data's filled flag, so the view's own copy is brought in line
    // before the controls are set.
    m_filled = d.filled;
    ShowMembers();
}
