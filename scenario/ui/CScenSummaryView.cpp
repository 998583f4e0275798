#include "scenario/ui/CScenSummaryView.h"

#include "app/AppGlobals.h"
#include "platform/ui/ScrolledForm.h"
#include "app/SwitchView.h"
#include "app/ui/SharedWindows.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "core/TextFormat.h"
#include "data/EqpPicker.h"
#include "data/FileGAM.h"
#include "data/SNacInfo.h"
#include "platform/base/UiHost.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/ui/DlgFrontsWnd.h"
#include "scenario/ui/DlgNacExWnd.h"
#include "scenario/ui/DlgScnTemplate.h"
#include "platform/ui/ScrollBars.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

// Edits whose every change is stored at once.
} // namespace

CScenSummaryView::CScenSummaryView() : m_data(theGame)
{
}

CScenSummaryView::~CScenSummaryView() = default;

void CScenSummaryView::Bind(int id, Kind kind, int* value, CString* text)
{
    m_bindings.Add(id, kind, value, text);
}

BOOL CScenSummaryView::Create(wxWindow* parent, int id)
{
    if (!CScenView::Create(parent, id))
        return FALSE;
    BuildControls();
    return TRUE;
}

void CScenSummaryView::BuildControls()
{
    CScenViewData& d = m_data;
    m_bindings.rangeOf = [](int id, int& low, int& high) { CScenViewData::FieldRange(id, low, high); };
    // The form is taller (and, with a large font, wider) than the frame's view area: it
    // scrolls. Its controls are placed by sizers from their natural sizes; widths that the
    // controls cannot know (edits) are given in dialog units, so that they follow the font.
    // At the size of the frame's client area, not the default 20 x 20: scroll bars in a form that
    // small do not fit (a Gtk-CRITICAL) when GTK lays it out before the frame has sized the view.
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition,
                                  GetParent() ? GetParent()->GetClientSize() : wxDefaultSize);
    plat::ShowScrollBarsAlways(m_form);
    m_form->SetScrollRate(10, 10);
    GetSizer()->Add(m_form, 1, wxEXPAND);
    wxWindow* form = m_form;
    auto dlu = [form](int x) { return form->ConvertDialogToPixels(wxSize(x, 0)).x; };
    const int gap = dlu(4);

    auto label = [form](const char* text, int lid = wxID_ANY) { return new wxStaticText(form, lid, text); };
    auto edit = [this, form, &dlu](int cid, int width) {
        auto* e = new wxTextCtrl(form, cid, "", wxDefaultPosition, wxSize(dlu(width), -1));
        // The value is taken when the field is left or a command comes first, not while it is
        // being typed.
        plat::BindPendingValue(e, [this, cid] {
            OnFieldChanged(cid);
            return m_readOk != FALSE;
        });
        return e;
    };
    auto choice = [this, form](int cid) {
        auto* c = new wxChoice(form, cid);
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent& e) {
            // The position picked comes with the event: a value typed and taken on the way
            // shows the form again, the combo included.
            if (cid == IDC_SV_PLAYER_SEL || cid == IDC_SV_VICTORY_SIDE)
                OnFrameChoice(cid, e.GetSelection());
            else
                OnFieldChanged(cid);
        });
        return c;
    };
    auto check = [this, form](int cid, const char* text) {
        auto* c = new wxCheckBox(form, cid, text);
        c->Bind(wxEVT_CHECKBOX, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto row = [gap](std::initializer_list<wxWindow*> items) {
        auto* h = new wxBoxSizer(wxHORIZONTAL);
        bool first = true;
        for (wxWindow* w : items) {
            h->Add(w, 0, wxALIGN_CENTER_VERTICAL | (first ? 0 : wxLEFT), gap);
            first = false;
        }
        return h;
    };
    auto grid = [gap]() { return new wxGridBagSizer(gap / 2, gap); };
    const int cv = wxALIGN_CENTER_VERTICAL;

    // Column 1: title, date, turns, weather, ground, zone, icons, AI, music, intro and map.
    wxGridBagSizer* g1 = grid();
    int r = 0;
    auto labelled = [&](wxGridBagSizer* g, const char* text, wxWindow* ctrl, int lid = wxID_ANY) {
        g->Add(label(text, lid), wxGBPosition(r, 0), wxDefaultSpan, cv);
        g->Add(ctrl, wxGBPosition(r, 1), wxDefaultSpan, cv);
        ++r;
    };
    labelled(g1, "Scen Title", edit(IDC_SV_TITLE, 110));
    Bind(IDC_SV_TITLE, Kind::Text, nullptr, &d.title);
    wxTextCtrl* comment = edit(IDC_SV_COMMENT, 110);
    // The saved game keeps 199 characters and a terminating zero: no more can be typed.
    comment->SetMaxLength(199);
    labelled(g1, "Comment", comment);
    Bind(IDC_SV_COMMENT, Kind::Text, nullptr, &d.comment);
    g1->Add(label("Date"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    g1->Add(row({choice(IDC_SV_MONTH), choice(IDC_SV_DAY), edit(IDC_SV_YEAR, 30)}), wxGBPosition(r++, 1));
    Bind(IDC_SV_MONTH, Kind::Index, &d.month);
    Bind(IDC_SV_DAY, Kind::Index, &d.day);
    Bind(IDC_SV_YEAR, Kind::Int, &d.year);
    auto* r0 = new wxRadioButton(form, IDC_SV_TURNS_PER_DAY, "Turns/Day", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    auto* r1 = new wxRadioButton(form, IDC_SV_DAYS_PER_TURN, "Days/Turn");
    r0->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFieldChanged(IDC_SV_TURNS_PER_DAY); });
    r1->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFieldChanged(IDC_SV_DAYS_PER_TURN); });
    g1->Add(r0, wxGBPosition(r, 0), wxDefaultSpan, cv);
    g1->Add(row({r1, edit(IDC_SV_TURNLEN, 25)}), wxGBPosition(r++, 1));
    Bind(IDC_SV_TURNLEN, Kind::Int, &d.turnLength);
    labelled(g1, "Weather is ", choice(IDC_SV_WEATHER), IDC_SV_WEATHER_CAP);
    Bind(IDC_SV_WEATHER, Kind::Index, &d.weather);
    labelled(g1, "Ground condition", choice(IDC_SV_GROUND));
    Bind(IDC_SV_GROUND, Kind::Index, &d.ground);
    labelled(g1, "Latitude/Zone", choice(IDC_SV_ZONE));
    Bind(IDC_SV_ZONE, Kind::Index, &d.zone);
    labelled(g1, "Iconset to use", choice(IDC_SV_ICONSET));
    Bind(IDC_SV_ICONSET, Kind::Index, &d.iconSet);
    labelled(g1, "Use AI", choice(IDC_SV_AI_VERSION));
    Bind(IDC_SV_AI_VERSION, Kind::Index, &d.aiVersion);
    g1->Add(check(IDC_SV_CUSTOM_MUSIC, "Play custom music during Scenario File"), wxGBPosition(r++, 0),
            wxGBSpan(1, 2), cv);
    Bind(IDC_SV_CUSTOM_MUSIC, Kind::Check, &d.customMusic);
    // Each music edit in a row of its own, which its pick and play buttons join.
    g1->Add(label("Music 1"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    g1->Add(row({edit(IDC_SV_MUSIC1, 80)}), wxGBPosition(r++, 1));
    Bind(IDC_SV_MUSIC1, Kind::Text, nullptr, &d.music1);
    g1->Add(label("Music 2"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    g1->Add(row({edit(IDC_SV_MUSIC2, 80)}), wxGBPosition(r++, 1));
    Bind(IDC_SV_MUSIC2, Kind::Text, nullptr, &d.music2);
    g1->Add(row({label("Intro TXT file", IDC_SV_INTRO_CAP), new wxButton(form, IDC_SV_INTRO_BTN, "Intro")}),
            wxGBPosition(r++, 0), wxGBSpan(1, 2));
    g1->Add(row({label("MAP file", IDC_SV_MAP_CAP), check(IDC_SV_TILEMAP, "TileMap")}), wxGBPosition(r++, 0),
            wxGBSpan(1, 2));
    Bind(IDC_SV_TILEMAP, Kind::Check, &d.tileMap);

    // Column 2: victory and prototypes.
    wxGridBagSizer* g2 = grid();
    r = 0;
    g2->Add(label("Turns  BV / V / TV"), wxGBPosition(r, 0), wxDefaultSpan, cv);
    g2->Add(row({edit(IDC_SV_BV, 22), edit(IDC_SV_V, 22), edit(IDC_SV_TV, 22)}), wxGBPosition(r++, 1));
    Bind(IDC_SV_BV, Kind::Int, &d.victoryTurns[0]);
    Bind(IDC_SV_V, Kind::Int, &d.victoryTurns[1]);
    Bind(IDC_SV_TV, Kind::Int, &d.victoryTurns[2]);
    labelled(g2, "Victory side", choice(IDC_SV_VICTORY_SIDE));
    Bind(IDC_SV_VICTORY_SIDE, Kind::Index, &d.victorySide);
    const int rows[4][3] = {{IDC_SV_HOLD1, IDC_SV_HOLD2, IDC_SV_HOLD3},
                            {IDC_SV_ESCAPE1, IDC_SV_ESCAPE2, IDC_SV_ESCAPE3},
                            {IDC_SV_SURVIVE1, IDC_SV_SURVIVE2, IDC_SV_SURVIVE3},
                            {IDC_SV_KILL1, IDC_SV_KILL2, IDC_SV_KILL3}};
    int* members[4] = {d.holdVH, d.escape, d.survive, d.kill};
    const char* names[4] = {"Hold VH", "Esc.Units ", "MSUs", "Kill Units"};
    for (int v = 0; v < 4; ++v) {
        wxTextCtrl* e[3];
        for (int c = 0; c < 3; ++c) {
            e[c] = edit(rows[v][c], 22);
            if (v > 0 && c > 0)
                e[c]->SetEditable(false); // one value, shown three times
            Bind(rows[v][c], Kind::Int, &members[v][c]);
        }
        g2->Add(label(names[v]), wxGBPosition(r, 0), wxDefaultSpan, cv);
        g2->Add(row({e[0], e[1], e[2]}), wxGBPosition(r++, 1));
    }
    g2->Add(row({check(IDC_SV_TAKEVH, "TakeVH"), check(IDC_SV_TYPEDVH, "Typed VH"),
                 check(IDC_SV_ONLYMSU, "OnlyMsu")}),
            wxGBPosition(r++, 0), wxGBSpan(1, 2));
    Bind(IDC_SV_TAKEVH, Kind::Check, &d.takeVH);
    Bind(IDC_SV_TYPEDVH, Kind::Check, &d.typedVH);
    Bind(IDC_SV_ONLYMSU, Kind::Check, &d.onlyMsu);
    g2->Add(row({check(IDC_SV_VISIBLE, "Visible"), check(IDC_SV_NO_PROTO, "No prototypes ")}),
            wxGBPosition(r++, 0), wxGBSpan(1, 2));
    g2->Add(check(IDC_SV_FRAME, "Enable Frame"), wxGBPosition(r++, 0), wxGBSpan(1, 2), cv);
    Bind(IDC_SV_VISIBLE, Kind::Check, &d.visible);
    Bind(IDC_SV_NO_PROTO, Kind::Check, &d.noProto);
    Bind(IDC_SV_FRAME, Kind::Check, &d.frameBox);
    const struct {
        const char* name;
        int id;
        int* value;
    } numbers[] = {{"Proto Time Frame", IDC_SV_PROTO_FRAME, &d.protoFrame},
                   {"Def. Proto Strength", IDC_SV_PROTO_STRENGTH, &d.protoStrength},
                   {"Prototype Chance%", IDC_SV_PROTO_CHANCE, &d.protoChance},
                   {"Inc. Planes Movement", IDC_SV_PLANES_INC, &d.planesInc},
                   {"Base Hex prestige", IDC_SV_BASE_HEX_PP, &d.baseHexPP},
                   {"Base Hex turn pp", IDC_SV_HEX_TURN_PP, &d.hexTurnPP},
                   {"Last Trig.Turn", IDC_SV_LAST_TRIG, &d.lastTrigTurn},
                   {"Current turn", IDC_SV_CURRENT_TURN, &d.currentTurn}};
    auto* nums = new wxFlexGridSizer(2, gap / 2, gap);
    for (const auto& n : numbers) {
        nums->Add(label(n.name, n.id == IDC_SV_CURRENT_TURN ? int(IDC_SV_CURRENT_TURN_CAP) : int(wxID_ANY)),
                  0, cv);
        nums->Add(edit(n.id, 28), 0, cv);
        Bind(n.id, Kind::Int, n.value);
    }
    g2->Add(nums, wxGBPosition(r++, 0), wxGBSpan(1, 2));
    g2->Add(check(IDC_SV_AIR_MISSIONS, "Air Missions"), wxGBPosition(r++, 0), wxGBSpan(1, 2), cv);
    Bind(IDC_SV_AIR_MISSIONS, Kind::Check, &d.airMissions);

    // Column 3: counts, the feature list and the dossier.
    auto* c3 = new wxBoxSizer(wxVERTICAL);
    c3->Add(label("0 Players", IDC_SV_PLAYERS_CAP), 0, wxBOTTOM, gap / 2);
    c3->Add(row({label("Max. Units/player "), label("--", IDC_SV_MAX_UNITS_CAP)}), 0, wxBOTTOM, gap / 2);
    c3->Add(
        new wxListBox(form, IDC_SV_FEATURES, wxDefaultPosition, form->ConvertDialogToPixels(wxSize(70, 110))),
        0, wxBOTTOM, gap / 2);
    // (its command id is above the toolkit's window ids: the button has one of its own)
    m_dossier = new wxButton(form, wxID_ANY, "Campaign Dossier");
    m_dossier->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnViewCommand(IDC_SV_DOSSIER); });
    c3->Add(m_dossier);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(g1, 0, wxRIGHT, 2 * gap);
    top->Add(g2, 0, wxRIGHT, 2 * gap);
    top->Add(c3, 0);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 0, wxALL, gap);

    // The two player frames: player 1 above, the player of the selector below.
    for (int frame = 0; frame < 2; ++frame) {
        SScenPlayerFields& f = frame == 0 ? d.p1 : d.p2;
        all->Add(new wxStaticLine(form), 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
        wxGridBagSizer* pg = grid();
        if (frame == 0) {
            pg->Add(label("Player 1"), wxGBPosition(0, 0), wxDefaultSpan, cv);
        } else {
            pg->Add(choice(IDC_SV_PLAYER_SEL), wxGBPosition(0, 0), wxDefaultSpan, cv);
            Bind(IDC_SV_PLAYER_SEL, Kind::Index, &d.playerSel);
        }
        for (int i = 0; i < 5; ++i) {
            const std::string sup = "Sup.Country " + std::to_string(i);
            wxStaticText* cap = i == 0 ? label("Main Country", 3131 + frame)
                                       : label(sup.c_str(), (frame == 0 ? 3133 : 3137) + i - 1);
            const int ffId = (frame == 0 ? 2324 : 2329) + i;
            auto* ff =
                new wxButton(form, ffId, "Set F/F ..", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            ff->Bind(wxEVT_BUTTON, [this, ffId](wxCommandEvent&) { OnFrontsButton(ffId); });
            if (i == 0)
                cap->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
                    e.Skip();
                    ShowNationsPanel();
                });
            pg->Add(row({cap, ff}), wxGBPosition(1, i));
            pg->Add(choice(f.countryIds[i]), wxGBPosition(2, i), wxDefaultSpan, wxEXPAND);
            Bind(f.countryIds[i], Kind::Index, &f.country[i]);
        }
        auto* army = label("0", frame == 0 ? 1808 : 1809);
        pg->Add(row({label("Side"), choice(f.sideId), label("AI stance"), choice(f.stanceId),
                     check(f.aiPlayerId, "AI player ?"), label("Army cost"), army}),
                wxGBPosition(3, 0), wxGBSpan(1, 5));
        Bind(f.sideId, Kind::Index, &f.side);
        Bind(f.stanceId, Kind::Index, &f.aiStance);
        Bind(f.aiPlayerId, Kind::Check, &f.aiPlayer);
        Bind(frame == 0 ? 1808 : 1809, Kind::Caption, &f.armyCost);
        const char* tnames[4] = {"Air transport", "Naval transport", "Train  transport", "Helo  transport"};
        auto* tr = new wxBoxSizer(wxHORIZONTAL);
        for (int i = 0; i < 4; ++i) {
            tr->Add(label(tnames[i]), 0, cv | (i ? wxLEFT : 0), 2 * gap);
            tr->Add(edit(f.transportIds[i], 28), 0, cv | wxLEFT, gap);
            Bind(f.transportIds[i], Kind::Int, &f.transports[i]);
        }
        pg->Add(tr, wxGBPosition(4, 0), wxGBSpan(1, 5));
        const struct {
            const char* name;
            int id;
            int* value;
        } more[] = {{"Default Units Strength", f.strengthId, &f.defStrength},
                    {"Default Experience", f.experienceId, &f.defExperience},
                    {"Prestige", f.prestigeId, &f.prestige},
                    {"Prestige modifier", f.modifierId, &f.prestigeModifier}};
        auto* mr = new wxBoxSizer(wxHORIZONTAL);
        for (int i = 0; i < 4; ++i) {
            mr->Add(label(more[i].name), 0, cv | (i ? wxLEFT : 0), 2 * gap);
            mr->Add(edit(more[i].id, 28), 0, cv | wxLEFT, gap);
            Bind(more[i].id, Kind::Int, more[i].value);
        }
        mr->Add(label("# Units", frame == 0 ? IDC_SV_UNITS_CAP1 : IDC_SV_UNITS_CAP2), 0, cv | wxLEFT,
                2 * gap);
        mr->Add(edit(f.unitsId, 28), 0, cv | wxLEFT, gap);
        Bind(f.unitsId, Kind::Int, &f.units);
        pg->Add(mr, wxGBPosition(5, 0), wxGBSpan(1, 5));
        all->Add(pg, 0, wxALL, gap);
    }
    m_form->SetSizer(all);
    // The buttons that open files and the scenario's dialogs come with those dialogs.
    FindWindow(IDC_SV_INTRO_BTN)->Disable();
    BuildCommandButtons();
    plat::KeepWheelForFocusedControls(m_form);
    OnCommand(33312, [this] {
        m_data.ToggleShowAi3();
        FillChoice(IDC_SV_AI_VERSION, m_data.AiVersionItems());
        ShowMembers();
    });
}

void CScenSummaryView::FillChoice(int id, const std::vector<CString>& items)
{
    plat::FillChoice(this, id, items);
}

void CScenSummaryView::OnInitialUpdate()
{
    m_data.filled = 0;
    m_filled = 0;
    FillChoice(IDC_SV_MONTH, CScenViewData::MonthItems());
    FillChoice(IDC_SV_DAY, CScenViewData::DayItems());
    FillChoice(IDC_SV_ICONSET, CScenViewData::IconSetItems());
    FillChoice(m_data.p1.stanceId, CScenViewData::StanceItems());
    FillChoice(m_data.p2.stanceId, CScenViewData::StanceItems());
    FillChoice(IDC_SV_PLAYER_SEL, CScenViewData::PlayerSelectorItems());
    FillChoice(IDC_SV_GROUND, CScenViewData::GroundItems());
    FillChoice(IDC_SV_WEATHER, CScenViewData::WeatherItems());
    FillChoice(IDC_SV_AI_VERSION, m_data.AiVersionItems());
    FillGameChoices(FALSE);
    if (wxWindow* w = FindWindow(IDC_SV_COMMENT))
        w->Disable();
    OnUpdate(nullptr, 0);
}

void CScenSummaryView::SyncFilled()
{
    // The frame clears the view's flag when another view changed the data.
    if (!m_filled)
        m_data.filled = 0;
}

void CScenSummaryView::OnUpdate(plat::CDocView*, long hint)
{
    SyncFilled();
    if (hint > 0 || !m_data.filled)
        RefreshView();
    wxPanel::Refresh();
}

void CScenSummaryView::RefreshView()
{
    m_data.filled = m_data.filled && m_filled;
    const BOOL shown = m_data.Refresh();
    FillGameChoices(shown);
    theStatusText0.Set(m_data.status0.GetString());
    theStatusText1.Set(m_data.status1.GetString());
    m_filled = m_data.filled;
    ShowMembers();
    if (shown && m_data.NationsMode() && theViewKind == 3)
        ShowNationsPanel();
}

void CScenSummaryView::FillGameChoices(BOOL fromGame)
{
    // Without a game the choices hold what the form started with, not the last game's names.
    static const std::vector<CString> kNone;
    FillChoice(IDC_SV_ZONE, fromGame ? m_data.zoneItems : kNone);
    for (int id : m_data.p1.countryIds)
        FillChoice(id, fromGame ? m_data.countryItems : kNone);
    for (int id : m_data.p2.countryIds)
        FillChoice(id, fromGame ? m_data.countryItems : kNone);
    for (int id : {m_data.p1.sideId, m_data.p2.sideId, int(IDC_SV_VICTORY_SIDE)})
        FillChoice(id, fromGame ? m_data.sideItems
                                : std::vector<CString>{"Axis", id == m_data.p2.sideId ? "Alled" : "Allied"});
}

void CScenSummaryView::ClearScenario()
{
    m_data.ClearScenario();
    m_filled = 0;
}

void CScenSummaryView::ShowNationsPanel()
{
    if (theModelessWindows[kModelessNations])
        return;
    // The panel edits the scenario's AI version with the third version's rules.
    if (theGame.loaded && theGame.useAi != 3)
        theGame.useAi = 3;
    auto* panel = new DlgNacExWnd;
    panel->m_data.onModified = [this] {
        m_data.MarkModified();
        m_data.FillLists();
        m_data.FillFromGame();
        ShowMembers();
    };
    if (!panel->CreatePanel())
        panel->Destroy();
}

void CScenSummaryView::OnFrontsButton(int id)
{
    SyncFilled();
    if (!m_data.filled || !m_data.IsGameLoaded() || !ReadControls())
        return;
    m_data.StoreToGame();
    DlgFrontsWnd dlg(wxGetTopLevelParent(this));
    dlg.m_fronts.Mode = DlgFronts::ModeScenario;
    dlg.m_fronts.PlayerIndex = id < 2329 ? 0 : m_data.LowerPlayer();
    dlg.m_fronts.SlotIndex = id < 2329 ? id - 2324 : id - 2329;
    // OK marks the game itself when it wrote a mask; looking and closing with OK changes nothing.
    if (dlg.DoModal() == IDOK && dlg.m_wrote)
        m_data.FillFromGame();
    ShowMembers();
}

BOOL CScenSummaryView::ReadControls()
{
    // The lower-frame selector and the victory side say whose values the form shows: only their
    // own handlers take a new choice, after the values shown were stored for the player or side
    // they belong to. Read with the rest, a choice made while another field was refused would
    // store the values shown into the newly chosen player or side.
    const int shownPlayer = m_data.playerSel, shownSide = m_data.victorySide;
    m_readOk = m_bindings.Read(this);
    m_data.playerSel = shownPlayer;
    m_data.victorySide = shownSide;
    if (!m_readOk)
        return FALSE;
    if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(IDC_SV_DAYS_PER_TURN)))
        m_data.turnRadio = r->GetValue() ? 1 : 0;
    return TRUE;
}

void CScenSummaryView::ShowMembers()
{
    m_showing = TRUE;
    m_bindings.Show(this);
    if (auto* r = dynamic_cast<wxRadioButton*>(
            FindWindow(m_data.turnRadio ? IDC_SV_DAYS_PER_TURN : IDC_SV_TURNS_PER_DAY)))
        r->SetValue(true);
    for (const auto& [id, text] : m_data.captions)
        if (wxWindow* w = FindWindow(id))
            w->SetLabel(plat::ToWx(text));
    if (auto* list = dynamic_cast<wxListBox*>(FindWindow(IDC_SV_FEATURES))) {
        list->Clear();
        // As wide as its longest line (a scroll bar and the row padding beside it).
        int widest = 0;
        for (const CString& s : m_data.features) {
            list->Append(plat::ToWx(s));
            widest = std::max(widest, list->GetTextExtent(plat::ToWx(s)).x);
        }
        const int least = m_form->ConvertDialogToPixels(wxSize(70, 0)).x;
        list->SetMinSize(wxSize(std::max(least, widest + 48), list->GetMinSize().y));
    }
    ApplyEnabling();
    UpdateCommandButtons();
    // Captions and shown controls change their sizes: the form is laid out again.
    m_form->Layout();
    m_form->FitInside();
    m_showing = FALSE;
}

void CScenSummaryView::ApplyEnabling()
{
    // Without a game in the view nothing can be typed into it: its handlers would store nothing.
    const bool live = m_data.filled && m_data.IsGameLoaded();
    for (wxWindow* w : m_form->GetChildren()) {
        const int id = w->GetId();
        if (id >= 2324 && id <= 2333) {
            w->Show(m_data.IsShown(id) != 0);
            w->Enable(live);
            continue;
        }
        if (id == IDC_SV_INTRO_BTN || dynamic_cast<wxButton*>(w))
            continue; // their dialogs enable them
        if (!m_data.IsShown(id))
            w->Hide();
        else
            w->Show();
        const bool input = !dynamic_cast<wxStaticText*>(w) && !dynamic_cast<wxStaticLine*>(w);
        w->Enable(m_data.IsEnabled(id) != 0 && (live || !input));
    }
    if (wxWindow* w = FindWindow(IDC_SV_TAKEVH))
        w->Disable();
}

void CScenSummaryView::OnFieldChanged(int id)
{
    SyncFilled();
    if (m_showing || !m_data.filled)
        return;
    CScenViewData& d = m_data;
    if (id == IDC_SV_PLAYER_SEL || id == IDC_SV_VICTORY_SIDE) {
        OnFrameChoice(id, -1);
        return;
    }
    const int oldP2Country = d.p2.country[0];
    if (!ReadControls())
        return;
    switch (id) {
    case 1258: d.OnP2Country(oldP2Country); break;
    case IDC_SV_TURNS_PER_DAY:
    case IDC_SV_DAYS_PER_TURN:
    case IDC_SV_TURNLEN: d.OnTurnLength(); break;
    case IDC_SV_VISIBLE: d.OnVisible(); break;
    case 2515: d.OnP1AiPlayer(); break;
    case 2516: d.OnP2AiPlayer(); break;
    case IDC_SV_ESCAPE1: d.OnUnitsToEscape(); break;
    case IDC_SV_ONLYMSU: d.OnOnlyMsu(); break;
    case IDC_SV_SURVIVE1: d.OnUnitsToSurvive(); break;
    case IDC_SV_KILL1: d.OnUnitsToKill(); break;
    case IDC_SV_TILEMAP: ScenOnTileMap(d); break;
    default:
        d.StoreToGame();
        d.FillFromGame();
        break;
    }
    ShowMembers();
}

void CScenSummaryView::OnFrameChoice(int id, int picked)
{
    SyncFilled();
    if (m_showing || !m_data.filled)
        return;
    CScenViewData& d = m_data;
    auto* combo = dynamic_cast<wxChoice*>(FindWindow(id));
    int& shown = id == IDC_SV_PLAYER_SEL ? d.playerSel : d.victorySide;
    if (picked < 0)
        picked = plat::ChoiceIndex(combo, shown);
    if (!ReadControls()) {
        // A field is refused: the form still shows the values of the player or side chosen
        // before, and so does the combo again.
        if (combo)
            combo->SetSelection(shown >= 0 && shown < int(combo->GetCount()) ? shown : wxNOT_FOUND);
        return;
    }
    // What the form shows goes to the player or side it belongs to (the selector's own step
    // stores it), then the new choice is shown.
    if (id == IDC_SV_PLAYER_SEL) {
        d.OnPlayerSelector(picked);
    } else {
        d.StoreToGame();
        d.OnVictorySide(picked);
    }
    ShowMembers();
}

void CScenSummaryView::OnActivateView(BOOL activate)
{
    SyncFilled();
    if (!activate) {
        if (m_data.filled && ReadControls())
            m_data.StoreToGame();
        return;
    }
    if (!m_data.filled)
        RefreshView();
    theStatusText0.Set(m_data.status0.GetString());
    theStatusText1.Set(m_data.status1.GetString());
    if (m_data.filled && m_data.NationsMode())
        ShowNationsPanel();
    if (m_data.filled && !m_data.IsGameLoaded()) {
        m_data.filled = 0;
        m_filled = 0;
    }
}

void InstallScenarioViews()
{
    InstallScnTemplateDialog();
    // The equipment windows edit an item's fronts and factions with this dialog.
    InstallEqpFrontsDialog(RunEqpFrontsDialog);
    // A new load clears the nations: the panel goes and the summary view fills itself again.
    InstallNationsViewReset([] {
        if (DlgNacExWnd* panel = TheNationsPanel()) {
            theModelessWindows[kModelessNations] = nullptr;
            panel->Close();
        }
        ClearViewFilledFlag(3);
    });
    InstallViewCreator(3, []() -> CKindFormView* { return new (std::nothrow) CScenSummaryView; });
}
