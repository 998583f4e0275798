#include "scenario/ui/CScenSummaryView.h"

#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "core/TextFormat.h"
#include "data/FileGAM.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/ui/DlgScnTemplate.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

constexpr int kRow = 23;
constexpr int kLabelWidth = 118;

// Edits whose every change is stored at once.
bool StoresOnEveryChange(int id)
{
    return id == IDC_SV_ESCAPE1 || id == IDC_SV_SURVIVE1 || id == IDC_SV_KILL1;
}

} // namespace

CScenSummaryView::CScenSummaryView() : m_data(theGame)
{
}

CScenSummaryView::~CScenSummaryView() = default;

void CScenSummaryView::Bind(int id, Kind kind, int* value, CString* text)
{
    m_bindings.push_back(Binding{id, kind, value, text});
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
    // The form is taller than the frame's view area: it scrolls.
    m_form = new wxScrolledWindow(this, wxID_ANY);
    m_form->SetScrollRate(10, 12);
    GetSizer()->Add(m_form, 1, wxEXPAND);
    int x = 8, y = 4;
    auto label = [this](const char* text, int lx, int ly, int w = kLabelWidth, int lid = wxID_ANY) {
        return new wxStaticText(m_form, lid, text, wxPoint(lx, ly + 4), wxSize(w, -1));
    };
    auto edit = [this](int cid, int ex, int ey, int w) {
        auto* e = new wxTextCtrl(m_form, cid, "", wxPoint(ex, ey), wxSize(w, -1));
        e->Bind(wxEVT_KILL_FOCUS, [this, cid](wxFocusEvent& ev) {
            ev.Skip();
            if (!StoresOnEveryChange(cid))
                OnFieldChanged(cid);
        });
        if (StoresOnEveryChange(cid))
            e->Bind(wxEVT_TEXT, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return e;
    };
    auto choice = [this](int cid, int cx, int cy, int w) {
        auto* c = new wxChoice(m_form, cid, wxPoint(cx, cy), wxSize(w, -1));
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto check = [this](int cid, const char* text, int cx, int cy) {
        auto* c = new wxCheckBox(m_form, cid, text, wxPoint(cx, cy + 4));
        c->Bind(wxEVT_CHECKBOX, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto labelled = [&](const char* text, int cid, Kind kind, int* value, CString* str, int w) {
        label(text, x, y);
        if (kind == Kind::Index)
            choice(cid, x + kLabelWidth, y, w);
        else
            edit(cid, x + kLabelWidth, y, w);
        Bind(cid, kind, value, str);
        y += kRow;
    };

    // Column 1: title, date, turns, weather, ground, zone, icons, AI.
    labelled("Scen Title", IDC_SV_TITLE, Kind::Text, nullptr, &d.title, 300);
    labelled("Comment", IDC_SV_COMMENT, Kind::Text, nullptr, &d.comment, 300);
    label("Date", x, y);
    choice(IDC_SV_MONTH, x + kLabelWidth, y, 110);
    choice(IDC_SV_DAY, x + kLabelWidth + 114, y, 60);
    edit(IDC_SV_YEAR, x + kLabelWidth + 178, y, 60);
    Bind(IDC_SV_MONTH, Kind::Index, &d.month);
    Bind(IDC_SV_DAY, Kind::Index, &d.day);
    Bind(IDC_SV_YEAR, Kind::Int, &d.year);
    y += kRow;
    auto* r0 = new wxRadioButton(m_form, IDC_SV_TURNS_PER_DAY, "Turns/Day", wxPoint(x, y + 4), wxDefaultSize,
                                 wxRB_GROUP);
    auto* r1 = new wxRadioButton(m_form, IDC_SV_DAYS_PER_TURN, "Days/Turn", wxPoint(x + 100, y + 4));
    r0->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFieldChanged(IDC_SV_TURNS_PER_DAY); });
    r1->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFieldChanged(IDC_SV_DAYS_PER_TURN); });
    edit(IDC_SV_TURNLEN, x + 200, y, 50);
    Bind(IDC_SV_TURNLEN, Kind::Int, &d.turnLength);
    y += kRow;
    label("Weather is ", x, y, kLabelWidth, IDC_SV_WEATHER_CAP);
    choice(IDC_SV_WEATHER, x + kLabelWidth, y, 120);
    Bind(IDC_SV_WEATHER, Kind::Index, &d.weather);
    y += kRow;
    labelled("Ground condition", IDC_SV_GROUND, Kind::Index, &d.ground, nullptr, 120);
    labelled("Latitude/Zone", IDC_SV_ZONE, Kind::Index, &d.zone, nullptr, 180);
    labelled("Iconset to use", IDC_SV_ICONSET, Kind::Index, &d.iconSet, nullptr, 120);
    labelled("Use AI", IDC_SV_AI_VERSION, Kind::Index, &d.aiVersion, nullptr, 160);
    check(IDC_SV_CUSTOM_MUSIC, "Play custom music during Scenario File", x, y);
    Bind(IDC_SV_CUSTOM_MUSIC, Kind::Check, &d.customMusic);
    y += kRow;
    labelled("Music 1", IDC_SV_MUSIC1, Kind::Text, nullptr, &d.music1, 160);
    labelled("Music 2", IDC_SV_MUSIC2, Kind::Text, nullptr, &d.music2, 160);
    new wxStaticText(m_form, IDC_SV_INTRO_CAP, "Intro TXT file", wxPoint(x, y + 4), wxSize(130, -1));
    new wxButton(m_form, IDC_SV_INTRO_BTN, "Intro", wxPoint(x + 132, y), wxSize(56, -1));
    new wxStaticText(m_form, IDC_SV_MAP_CAP, "MAP file", wxPoint(x + 196, y + 4), wxSize(120, -1));
    check(IDC_SV_TILEMAP, "TileMap", x + 318, y);
    Bind(IDC_SV_TILEMAP, Kind::Check, &d.tileMap);
    const int leftBottom = y + kRow;

    // Column 2: victory and prototypes.
    x = 440;
    y = 4;
    label("Turns  BV / V / TV", x, y);
    edit(IDC_SV_BV, x + kLabelWidth, y, 40);
    edit(IDC_SV_V, x + kLabelWidth + 44, y, 40);
    edit(IDC_SV_TV, x + kLabelWidth + 88, y, 40);
    Bind(IDC_SV_BV, Kind::Int, &d.victoryTurns[0]);
    Bind(IDC_SV_V, Kind::Int, &d.victoryTurns[1]);
    Bind(IDC_SV_TV, Kind::Int, &d.victoryTurns[2]);
    y += kRow;
    labelled("Victory side", IDC_SV_VICTORY_SIDE, Kind::Index, &d.victorySide, nullptr, 128);
    const int rows[4][3] = {{IDC_SV_HOLD1, IDC_SV_HOLD2, IDC_SV_HOLD3},
                            {IDC_SV_ESCAPE1, IDC_SV_ESCAPE2, IDC_SV_ESCAPE3},
                            {IDC_SV_SURVIVE1, IDC_SV_SURVIVE2, IDC_SV_SURVIVE3},
                            {IDC_SV_KILL1, IDC_SV_KILL2, IDC_SV_KILL3}};
    int* members[4] = {d.holdVH, d.escape, d.survive, d.kill};
    const char* names[4] = {"Hold VH", "Esc.Units ", "MSUs", "Kill Units"};
    for (int r = 0; r < 4; ++r) {
        label(names[r], x, y);
        for (int c = 0; c < 3; ++c) {
            auto* e = edit(rows[r][c], x + kLabelWidth + 44 * c, y, 40);
            if (r > 0 && c > 0)
                e->SetEditable(false); // one value, shown three times
            Bind(rows[r][c], Kind::Int, &members[r][c]);
        }
        y += kRow;
    }
    check(IDC_SV_TAKEVH, "TakeVH", x, y);
    check(IDC_SV_TYPEDVH, "Typed VH", x + 90, y);
    check(IDC_SV_ONLYMSU, "OnlyMsu", x + 190, y);
    Bind(IDC_SV_TAKEVH, Kind::Check, &d.takeVH);
    Bind(IDC_SV_TYPEDVH, Kind::Check, &d.typedVH);
    Bind(IDC_SV_ONLYMSU, Kind::Check, &d.onlyMsu);
    y += kRow;
    check(IDC_SV_VISIBLE, "Visible", x, y);
    check(IDC_SV_NO_PROTO, "No prototypes ", x + 90, y);
    check(IDC_SV_FRAME, "Enable Frame", x + 220, y);
    Bind(IDC_SV_VISIBLE, Kind::Check, &d.visible);
    Bind(IDC_SV_NO_PROTO, Kind::Check, &d.noProto);
    Bind(IDC_SV_FRAME, Kind::Check, &d.frameBox);
    y += kRow;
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
    for (int i = 0; i < 8; ++i) {
        const int nx = x + (i % 2) * 160, ny = y + (i / 2) * kRow;
        label(numbers[i].name, nx, ny, 106,
              numbers[i].id == IDC_SV_CURRENT_TURN ? int(IDC_SV_CURRENT_TURN_CAP) : int(wxID_ANY));
        edit(numbers[i].id, nx + 108, ny, 46);
        Bind(numbers[i].id, Kind::Int, numbers[i].value);
    }
    y += 4 * kRow;
    check(IDC_SV_AIR_MISSIONS, "Air Missions", x, y);
    Bind(IDC_SV_AIR_MISSIONS, Kind::Check, &d.airMissions);
    y += kRow;

    // Column 3: counts and the feature list.
    const int middleBottom = y;
    x = 760;
    y = 4;
    new wxStaticText(m_form, IDC_SV_PLAYERS_CAP, "0 Players", wxPoint(x, y + 4));
    y += kRow;
    label("Max. Units/player ", x, y);
    new wxStaticText(m_form, IDC_SV_MAX_UNITS_CAP, "--", wxPoint(x + kLabelWidth, y + 4));
    y += kRow;
    new wxListBox(m_form, IDC_SV_FEATURES, wxPoint(x, y), wxSize(170, 200));
    y += 206;
    // (its command id is above the toolkit's window ids: the button has one of its own)
    new wxButton(m_form, wxID_ANY, "Campaign Dossier", wxPoint(x, y));

    // The two player frames: player 1 above, the player of the selector below.
    y = std::max({leftBottom, middleBottom, y + kRow}) + 8;
    for (int frame = 0; frame < 2; ++frame) {
        SScenPlayerFields& f = frame == 0 ? d.p1 : d.p2;
        x = 8;
        if (frame == 0) {
            new wxStaticText(m_form, wxID_ANY, "Player 1", wxPoint(x, y + 4));
        } else {
            choice(IDC_SV_PLAYER_SEL, x, y, 90);
            Bind(IDC_SV_PLAYER_SEL, Kind::Index, &d.playerSel);
        }
        new wxStaticText(m_form, 3131 + frame, "Main Country", wxPoint(x + 100, y + 2), wxSize(86, -1));
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                new wxStaticText(m_form, (frame == 0 ? 3133 : 3137) + i - 1,
                                 wxString::Format("Sup.Country %d", i), wxPoint(x + 100 + 180 * i, y + 2),
                                 wxSize(86, -1));
            choice(f.countryIds[i], x + 100 + 180 * i, y + 20, 170);
            Bind(f.countryIds[i], Kind::Index, &f.country[i]);
            new wxButton(m_form, (frame == 0 ? 2324 : 2329) + i, "Set F/F ..",
                         wxPoint(x + 100 + 180 * i + 88, y), wxSize(80, 20));
        }
        y += 48;
        label("Side", x, y, 40);
        choice(f.sideId, x + 44, y, 110);
        label("AI stance", x + 164, y, 70);
        choice(f.stanceId, x + 236, y, 110);
        check(f.aiPlayerId, "AI player ?", x + 356, y);
        Bind(f.sideId, Kind::Index, &f.side);
        Bind(f.stanceId, Kind::Index, &f.aiStance);
        Bind(f.aiPlayerId, Kind::Check, &f.aiPlayer);
        label("Army cost", x + 470, y, 70);
        new wxStaticText(m_form, frame == 0 ? 1808 : 1809, "0", wxPoint(x + 544, y + 4), wxSize(80, -1));
        Bind(frame == 0 ? 1808 : 1809, Kind::Caption, &f.armyCost);
        y += kRow;
        const char* tnames[4] = {"Air transport", "Naval transport", "Train  transport", "Helo  transport"};
        for (int i = 0; i < 4; ++i) {
            label(tnames[i], x + 180 * i, y, 100);
            edit(f.transportIds[i], x + 180 * i + 104, y, 50);
            Bind(f.transportIds[i], Kind::Int, &f.transports[i]);
        }
        y += kRow;
        const struct {
            const char* name;
            int id;
            int* value;
        } more[] = {{"Default Units Strength", f.strengthId, &f.defStrength},
                    {"Default Experience", f.experienceId, &f.defExperience},
                    {"Prestige", f.prestigeId, &f.prestige},
                    {"Prestige modifier", f.modifierId, &f.prestigeModifier}};
        for (int i = 0; i < 4; ++i) {
            label(more[i].name, x + 200 * i, y, 140);
            edit(more[i].id, x + 200 * i + 144, y, 50);
            Bind(more[i].id, Kind::Int, more[i].value);
        }
        label("# Units", x + 800, y, 90, frame == 0 ? IDC_SV_UNITS_CAP1 : IDC_SV_UNITS_CAP2);
        edit(f.unitsId, x + 894, y, 50);
        Bind(f.unitsId, Kind::Int, &f.units);
        y += kRow + 8;
    }
    // The buttons that open files and the scenario's dialogs come with those dialogs.
    FindWindow(IDC_SV_INTRO_BTN)->Disable();
    m_form->SetVirtualSize(x + 960, y + 8);
    for (int id = 2324; id <= 2333; ++id)
        FindWindow(id)->Disable();
    BuildCommandButtons();
    OnCommand(33312, [this] {
        m_data.ToggleShowAi3();
        FillChoice(IDC_SV_AI_VERSION, m_data.AiVersionItems());
        ShowMembers();
    });
}

void CScenSummaryView::FillChoice(int id, const std::vector<CString>& items)
{
    auto* c = dynamic_cast<wxChoice*>(FindWindow(id));
    if (!c)
        return;
    c->Clear();
    for (const CString& s : items)
        c->Append(plat::ToWx(s));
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
    for (int id : {m_data.p1.sideId, m_data.p2.sideId, int(IDC_SV_VICTORY_SIDE)})
        FillChoice(id, {"Axis", id == m_data.p2.sideId ? "Alled" : "Allied"});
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
    if (shown) {
        FillChoice(IDC_SV_ZONE, m_data.zoneItems);
        for (int id : m_data.p1.countryIds)
            FillChoice(id, m_data.countryItems);
        for (int id : m_data.p2.countryIds)
            FillChoice(id, m_data.countryItems);
        for (int id : {m_data.p1.sideId, m_data.p2.sideId, int(IDC_SV_VICTORY_SIDE)})
            FillChoice(id, m_data.sideItems);
    }
    theStatusText0.Set(m_data.status0.GetString());
    theStatusText1.Set(m_data.status1.GetString());
    m_filled = m_data.filled;
    ShowMembers();
}

void CScenSummaryView::ClearScenario()
{
    m_data.ClearScenario();
    m_filled = 0;
}

void CScenSummaryView::ShowNationsPanel()
{
}

BOOL CScenSummaryView::ReadControls()
{
    for (const Binding& b : m_bindings) {
        wxWindow* w = FindWindow(b.id);
        if (!w)
            continue;
        switch (b.kind) {
        case Kind::Text:
            if (auto* e = dynamic_cast<wxTextCtrl*>(w))
                *b.text = plat::FromWx(e->GetValue());
            break;
        case Kind::Int: {
            auto* e = dynamic_cast<wxTextCtrl*>(w);
            if (!e || !e->IsEditable())
                break;
            CString text = plat::FromWx(e->GetValue());
            text.Trim();
            char* end = nullptr;
            errno = 0;
            const long v = std::strtol(text.GetString(), &end, 10);
            int low = INT_MIN, high = INT_MAX;
            CScenViewData::FieldRange(b.id, low, high);
            if (text.IsEmpty() || *end != '\0' || errno == ERANGE || v < low || v > high) {
                const CString msg = low == INT_MIN
                                        ? CString("Please enter an integer.")
                                        : FormatStr("Please enter an integer between %d and %d.", low, high);
                plat::UiHost().MessageBox(msg, plat::FromWx(wxTheApp ? wxTheApp->GetAppDisplayName() : ""),
                                          MB_OK | MB_ICONWARNING);
                return FALSE;
            }
            *b.value = static_cast<int>(v);
            break;
        }
        case Kind::Index:
            if (auto* c = dynamic_cast<wxChoice*>(w))
                *b.value = c->GetSelection() == wxNOT_FOUND ? -1 : c->GetSelection();
            break;
        case Kind::Check:
            if (auto* c = dynamic_cast<wxCheckBox*>(w))
                *b.value = c->GetValue() ? 1 : 0;
            break;
        case Kind::Caption: break;
        }
    }
    if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(IDC_SV_DAYS_PER_TURN)))
        m_data.turnRadio = r->GetValue() ? 1 : 0;
    return TRUE;
}

void CScenSummaryView::ShowMembers()
{
    m_showing = TRUE;
    for (const Binding& b : m_bindings) {
        wxWindow* w = FindWindow(b.id);
        if (!w)
            continue;
        switch (b.kind) {
        case Kind::Text:
            if (auto* e = dynamic_cast<wxTextCtrl*>(w))
                e->ChangeValue(plat::ToWx(*b.text));
            break;
        case Kind::Int:
            if (auto* e = dynamic_cast<wxTextCtrl*>(w))
                e->ChangeValue(wxString::Format("%d", *b.value));
            break;
        case Kind::Index:
            if (auto* c = dynamic_cast<wxChoice*>(w))
                c->SetSelection(*b.value >= 0 && *b.value < static_cast<int>(c->GetCount()) ? *b.value
                                                                                            : wxNOT_FOUND);
            break;
        case Kind::Check:
            if (auto* c = dynamic_cast<wxCheckBox*>(w))
                c->SetValue(*b.value != 0);
            break;
        case Kind::Caption: w->SetLabel(wxString::Format("%d", *b.value)); break;
        }
    }
    if (auto* r = dynamic_cast<wxRadioButton*>(
            FindWindow(m_data.turnRadio ? IDC_SV_DAYS_PER_TURN : IDC_SV_TURNS_PER_DAY)))
        r->SetValue(true);
    for (const auto& [id, text] : m_data.captions)
        if (wxWindow* w = FindWindow(id))
            w->SetLabel(plat::ToWx(text));
    if (auto* list = dynamic_cast<wxListBox*>(FindWindow(IDC_SV_FEATURES))) {
        list->Clear();
        for (const CString& s : m_data.features)
            list->Append(plat::ToWx(s));
    }
    ApplyEnabling();
    UpdateCommandButtons();
    m_showing = FALSE;
}

void CScenSummaryView::ApplyEnabling()
{
    for (wxWindow* w : m_form->GetChildren()) {
        const int id = w->GetId();
        if (id == IDC_SV_INTRO_BTN || (id >= 2324 && id <= 2333) || dynamic_cast<wxButton*>(w))
            continue; // their dialogs are not there yet
        if (!m_data.IsShown(id))
            w->Hide();
        else
            w->Show();
        w->Enable(m_data.IsEnabled(id) != 0);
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
    if (id == IDC_SV_PLAYER_SEL) {
        const int old = d.playerSel;
        if (!ReadControls()) {
            return;
        }
        const int now = d.playerSel;
        d.playerSel = old;
        d.OnPlayerSelector(now);
        ShowMembers();
        return;
    }
    const int oldP2Country = d.p2.country[0];
    if (!ReadControls())
        return;
    switch (id) {
    case IDC_SV_VICTORY_SIDE: d.OnVictorySide(d.victorySide); break;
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
    if (m_data.filled && !m_data.IsGameLoaded()) {
        m_data.filled = 0;
        m_filled = 0;
    }
}

void InstallScenarioViews()
{
    InstallScnTemplateDialog();
    InstallViewCreator(3, []() -> CKindFormView* { return new (std::nothrow) CScenSummaryView; });
}
