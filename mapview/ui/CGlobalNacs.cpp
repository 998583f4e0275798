/*
 * Collects several bulk changes to the loaded game in one dialog: replacing a flag, setting the
 * player of hexes with a flag, naming the hexes of a terrain, and moving one player's data to
 * another. The choices are kept in m_choice, and DoDataExchange carries them to and from the
 * lists. Picking a source entry only renews the match counts; the changes are applied together in
 * OnOK, once a refused move has been ruled out. RunGlobalNacs opens the dialog on theGame and
 * tells its caller whether something changed.
 */
#include "mapview/ui/CGlobalNacs.h"
#include "platform/ui/FormBinding.h"

#include "core/MsgBox.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Set drops the old items and the selection with them, so the choices have to be written again
// with UpdateData(FALSE) after filling.
void Fill(wxWindow* parent, int id, const std::vector<CString>& items)
{
    auto* c = dynamic_cast<wxControlWithItems*>(parent->FindWindow(id));
    if (!c)
        return;
    wxArrayString all;
    for (const CString& t : items)
        all.Add(plat::ToWx(t));
    c->Set(all);
}

} // namespace

CGlobalNacs::CGlobalNacs(wxWindow* parent) : plat::CDialog(IDD, parent, "Global Scenario and Map Changes")
{
}

void CGlobalNacs::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto choice = [this](int id) {
        auto* c = new wxChoice(this, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    // Every hex name of the map, thousands on the largest: a field with a search picker.
    auto picker = [this](int id) -> wxWindow* {
        auto* c = new plat::CPickChoice(this, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto label = [this](const char* text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };
    // Builds one titled box with two lists and a count label. It may capture by reference because
    // it is called only while BuildControls runs; the event handlers outlive that call and
    // therefore copy their id.
    auto group = [&](const char* title, const char* l1, int c1, const char* l2, int c2, int countId,
                     const char* count) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        auto* grid = new wxFlexGridSizer(2, 4, 8);
        grid->Add(label(l1), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(choice(c1), 1, wxEXPAND);
        grid->Add(label(l2), 0, wxALIGN_CENTER_VERTICAL);
        // Of the second lists only the map-name one can be very long, so it alone becomes the
        // search picker and the others are plain drop-downs.
        grid->Add(c2 == IDC_SET_NAME ? picker(c2) : static_cast<wxWindow*>(choice(c2)), 1, wxEXPAND);
        grid->AddGrowableCol(1);
        box->Add(grid, 0, wxEXPAND | wxALL, 4);
        box->Add(label(count, countId), 0, wxALL, 4);
        return box;
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(group("Replace hex's flag", "Replace  FLAG :", IDC_REPLACE_FLAG, "With FLAG :", IDC_WITH_FLAG,
                    IDC_FLAG_COUNT, "# Flags"),
              0, wxEXPAND | wxBOTTOM, 6);
    left->Add(group("Change hex's Player for a given flag", "Fo hexes with  FLAG :", IDC_FLAG_FOR_PLAYER,
                    "Set hex's PLAYER to :", IDC_SET_PLAYER, IDC_PLAYER_COUNT, "# Players"),
              0, wxEXPAND | wxBOTTOM, 6);
    left->Add(group("Change Mapnames for a Terrain type", "For Terrain Type", IDC_NAME_TERRAIN, "Set Mapname",
                    IDC_SET_NAME, IDC_NAME_COUNT, "Terrain matches"),
              0, wxEXPAND);
    row->Add(left, 1, wxEXPAND | wxALL, 6);

    auto* move = new wxStaticBoxSizer(wxVERTICAL, this, "MOVING ALL DATA PLAYER TO ANOTHER");
    auto* players = new wxFlexGridSizer(2, 4, 8);
    players->Add(label("Move all data for:"), 0, wxALIGN_CENTER_VERTICAL);
    players->Add(choice(IDC_MOVE_FROM));
    players->Add(label("To Player"), 0, wxALIGN_CENTER_VERTICAL);
    players->Add(choice(IDC_MOVE_TO));
    move->Add(players, 0, wxALL, 4);
    for (const char* text :
         {"This option will change:\n\n     UNITS, SUPPLY and DEPLOY (but not OWNER)\ndefined for "
          "first combo player, into second combo player",
          "To change OWNER too,  use top-left combos to replace Owned hexes\nIs is intended mainly "
          "to convert scenarios designed for 4 players to 2 players",
          "First combo player will be removed by setting its MainCountry to \"None\"",
          "PLAYER DATA WILL BE CHANGED AFTER PROCESSING LEFT CHOICES"})
        move->Add(label(text), 0, wxALL, 4);
    row->Add(move, 0, wxEXPAND | wxALL, 6);
    top->Add(row, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxLEFT, 4);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}

BOOL CGlobalNacs::OnInitDialog()
{
    const std::vector<CString> countries = NacsCountryItems();
    for (int id : {int(IDC_REPLACE_FLAG), int(IDC_WITH_FLAG), int(IDC_FLAG_FOR_PLAYER)})
        Fill(this, id, countries);
    Fill(this, IDC_NAME_TERRAIN, TerrainChoiceItems());
    // Both move lists are requested with a fixed FALSE, while the set-player list follows
    // SModeActive, so the same position need not mean the same entry in both kinds of list.
    Fill(this, IDC_MOVE_FROM, NacsPlayerItems(theGame, FALSE));
    Fill(this, IDC_MOVE_TO, NacsPlayerItems(theGame, FALSE));
    Fill(this, IDC_SET_PLAYER, NacsPlayerItems(theGame, SModeActive));
    Fill(this, IDC_SET_NAME, NacsNameItems(theGame));
    // The order matters: CountMatches begins by reading the lists back into m_choice, so the items
    // and the selections must be in place before it runs.
    UpdateData(FALSE);
    CountMatches();
    // The count labels now hold whole sentences in place of the short texts they were built with,
    // so the dialog is sized again.
    Fit();
    return TRUE;
}

// The same calls serve both directions, so a list added to the dialog needs a line here, or its
// choice never reaches m_choice.
void CGlobalNacs::DoDataExchange(plat::CDataExchange* pDX)
{
    DDX_Choice(pDX, IDC_REPLACE_FLAG, m_choice.replaceFlag);
    DDX_Choice(pDX, IDC_WITH_FLAG, m_choice.withFlag);
    DDX_Choice(pDX, IDC_FLAG_FOR_PLAYER, m_choice.flagForPlayer);
    DDX_Choice(pDX, IDC_SET_PLAYER, m_choice.setPlayer);
    DDX_Choice(pDX, IDC_NAME_TERRAIN, m_choice.nameTerrain);
    DDX_Choice(pDX, IDC_SET_NAME, m_choice.setMapName);
    DDX_Choice(pDX, IDC_MOVE_FROM, m_choice.moveFrom);
    DDX_Choice(pDX, IDC_MOVE_TO, m_choice.moveTo);
}

void CGlobalNacs::CountMatches()
{
    // Reads the lists first, so that the counts belong to the entries now selected and the
    // UpdateData(FALSE) at the end writes back those same entries.
    UpdateData(TRUE);
    const SNacsCounts n = CountNacsMatches(theGame, m_choice);
    FindWindow(IDC_FLAG_COUNT)->SetLabel(wxString::Format("%d hexes would change hex's flag", n.flags));
    FindWindow(IDC_NAME_COUNT)->SetLabel(wxString::Format("%d hexes would change map name", n.names));
    FindWindow(IDC_PLAYER_COUNT)->SetLabel(wxString::Format("%d hexes would change hex's player", n.players));
    UpdateData(FALSE);
}

// Only the lists that say which hexes or player to start from renew the counts. A pick in a target
// list, such as the new flag, falls to the default and is read at the next UpdateData(TRUE), in
// OnOK at the latest.
void CGlobalNacs::OnControl(int id)
{
    switch (id) {
    case IDC_REPLACE_FLAG:
    case IDC_NAME_TERRAIN:
    case IDC_MOVE_FROM:
    case IDC_FLAG_FOR_PLAYER: CountMatches(); return;
    // BuildControls does not bind the OK button to this method; the case lets code that drives the
    // dialog by ids press OK the same way.
    case IDOK: OnOK(); return;
    default: return;
    }
}

void CGlobalNacs::OnOK()
{
    UpdateData(TRUE);
    // Tested before anything is applied, so a refusal, such as moving player 2 to player 2, holds
    // back the flag, player and name changes as well and leaves the dialog open.
    if (IsNacsMoveRefused(m_choice)) {
        MsgInfo(
            "Moving all data of player %d to the same player would only remove it.\nChoose another player "
            "to move its data to.",
            m_choice.moveFrom);
        return;
    }
    // All the chosen changes are applied in this one call; the result is then reported while the
    // dialog is still open, and OK closes it.
    const SNacsResult r = ApplyGlobalNacs(theGame, m_choice);
    MsgInfoStr(GlobalNacsMessage(m_choice, r));
    EndDialog(IDOK);
}

// Gives FALSE when no game is loaded, in which case the dialog is never created, and also when the
// user cancels.
BOOL RunGlobalNacs()
{
    if (!theGame.loaded)
        return FALSE;
    CGlobalNacs dlg;
    // OK alone is not enough: m_choice.changed must be set too. It is read after DoModal has
    // returned, while dlg still exists.
    return dlg.DoModal() == IDOK && dlg.m_choice.changed;
}
