/*
 * Shows the loaded game's map beside a form of controls and turns clicks, keys, menu commands and
 * field edits into changes of theGame. Control events meet in OnFieldChanged, which ignores them
 * while m_showing says the form is filling its own controls. An edit usually writes the game,
 * marks it modified, renews what was worked out from it (unit index, icons, tile picture, move
 * ranges) and ends in InvalidateMapArea and RefreshPanel. Painting comes later, when PaintMap
 * composes the area in a buffer. RefillView starts over for another file or a reshaped map, and
 * LayoutMapArea fits the geometry to the window.
 */
#include "mapview/ui/CMapFormView.h"
#include "app/ui/CFilterCombos.h"
#include "platform/ui/ScrolledForm.h"
#include "platform/ui/FormBinding.h"

#include "app/EditorLinks.h"
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FileSelect.h"
#include "app/FrameServices.h"
#include "app/MapFileSelect.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CUnitsView.h"
#include "app/ui/ViewFactory.h"
#include "app/ViewKinds.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/EFile.h"
#include "data/EqpPicker.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SUnitFilter.h"
#include "data/SUnitXud.h"
#include "data/UnitLinks.h"
#include "data/UnitSelection.h"
#include "icons/CDat2.h"
#include "icons/ui/IcoUd.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "map/TiledMapPicture.h"
#include "analysis/HexPrestige.h"
#include "analysis/MapDataReport.h"
#include "analysis/MapSizeTools.h"
#include "analysis/MoveGrid.h"
#include "graphics/CMapImgList.h"
#include "mapview/HexPanel.h"
#include "mapview/MapEditCommands.h"
#include "mapview/MapFileCommands.h"
#include "mapview/MapNames.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/MapSideCommands.h"
#include "mapview/MapSpotting.h"
#include "mapview/MapTips.h"
#include "mapview/MapUnitTools.h"
#include "mapview/ui/CDeploy.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CGlobalMap.h"
#include "mapview/ui/CGlobalNacs.h"
#include "mapview/ui/CHexTerr.h"
#include "mapview/ui/DlgFortress.h"
#include "mapview/ui/DlgMapFull.h"
#include "platform/base/Clipboard.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/DibImage.h"
#include "platform/ui/WxText.h"
#include "data/ScenarioSideFiles.h"
#include "data/CarrierHangars.h"
#include "platform/ui/ScrollBars.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

using plat::WheelScrollsForm;


namespace {

// These numbers are the window ids, so FindWindow, the tips and the switch in OnFieldChanged all
// use them. IDC_MV_PLAYER1 is the first of four: the players' boxes take 2295 to 2298, and no
// other control may be given one of those. The two spin ids are also used negated, for the upper
// arrow.
enum : int {
    IDC_MV_MAP = 1663,
    IDC_MV_ROW = 1180,
    IDC_MV_COL = 1182,
    IDC_MV_ROW_SPIN = 1665,
    IDC_MV_COL_SPIN = 1664,
    IDC_MV_CURPOS = 2790,
    IDC_MV_UNITS_LABEL = 2928,
    IDC_MV_MAP_LABEL = 1178,
    IDC_MV_FULL_MAP = 2972,
    IDC_MV_SHOW_UNITS = 1217,
    IDC_MV_ROADS = 1220,
    IDC_MV_RAILS = 2509,
    IDC_MV_DEPLOY = 1223,
    IDC_MV_SUPPLY = 1224,
    IDC_MV_VICTORY = 1225,
    IDC_MV_OWNED = 1233,
    IDC_MV_NAMED = 1234,
    IDC_MV_GRID = 1514,
    IDC_MV_TERRAIN_SHOWN = 1236,
    IDC_MV_TERRAIN_FILTER = 1391,
    IDC_MV_STRATEGIC = 1666,
    IDC_MV_SELECT = 2661,
    IDC_MV_STACKS = 1856,
    IDC_MV_PLAYER1 = 2295,
    IDC_MV_UNIT_RANGE = 2315,
    IDC_MV_SPOTTED = 1235,
    IDC_MV_TRIGGERS = 2615,
    IDC_MV_DRAW_OHS = 3127,
    IDC_MV_FILTER_COUNTRY = 1137,
    IDC_MV_FILTER_CLASS = 1136,
    IDC_MV_FILTER_DEPLOY = 1139,
    IDC_MV_FILTER_KIND = 1130,
    IDC_MV_TURN = 2330,
    IDC_MV_COPY_UF = 2927,
    IDC_MV_CLEAR_FILTER = 1606,
    IDC_MV_FIRST_UNIT = 2293,
    IDC_MV_LAST_UNIT = 1326,
    IDC_MV_PREVIEW = 1366,
    IDC_MV_UNIT_TEXT = 1193,
    IDC_MV_UNIT_TEXT2 = 1793,
    IDC_MV_ROAD_ROSE = 1958,
    IDC_MV_RAIL_ROSE = 1959,
    IDC_MV_NAME_TOOLS = 1988,
    IDC_MV_FACING = 1069,
    IDC_MV_REINF = 1138,
    IDC_MV_FACE_PREV = 2793,
    IDC_MV_FACE_NEXT = 2792,
    IDC_MV_NAME_UNIT = 1392,
    IDC_MV_COPY_UNIT = 1748,
    IDC_MV_CUT_UNIT = 1750,
    IDC_MV_PASTE_UNIT = 1749,
    IDC_MV_TRIG_TYPE = 2498,
    IDC_MV_TRIG_PARAM = 2514,
    IDC_MV_TRIG_PARAM_LABEL = 2826,
    IDC_MV_TRIG_EQP = 2822,
    IDC_MV_TRIG_TRANSPORT = 2823,
    IDC_MV_TRIG_MSG = 2499,
    IDC_MV_TRIG_ADD = 2959,
    IDC_MV_TRIG_COPY = 2958,
    IDC_MV_TRIG_PICK_EQP = 2824,
    IDC_MV_TRIG_PICK_TRANSPORT = 2825,
    IDC_MV_DEPLOY_UDS = 1739,
    IDC_MV_BUY = 1924,
    IDC_MV_PRESTIGE_CALC = 1583,
    IDC_MV_SEL_TOGGLE = 1393,
    IDC_MV_SEL_TOOLS = 2960,
    IDC_MV_MAP_EDITOR = 2009,
    IDC_MV_REPORT = 2230,
};

// Menu commands of the map names and the reinforcements.
enum : UINT {
    ID_MV_ADD_NAME = 32876,
    ID_MV_COPY_NAME = 32877,
    ID_MV_EDIT_NAME = 32878,
    ID_MV_EXPORT_NAMES = 32880,
    ID_MV_IMPORT_NAMES = 32881,
    ID_MV_CLEAR_NAMES = 32984,
    ID_MV_ADD_NAME_KEY = 32972,
    ID_MV_REINF_TO_POOL = 33074,
    ID_MV_GLOBAL_MAP = 33049,
    ID_MV_ROAD_RAIL_MODE = 33296,
    // Both key ranges are addressed as base + k with k from 0 to 5, in the side order N, NE, SE,
    // S, SW, NW. Ctrl+NumPad 9 is therefore 33298, k = 1, the NE side. The six numbers after each
    // base must stay together, since RegisterCommands counts through them.
    ID_MV_SIDE_KEY_N = 33297,  // 33297..33302: Ctrl+NumPad 8, 9, 3, 2, 1, 7
    ID_MV_RIVER_KEY_N = 33303, // 33303..33308: Alt+NumPad 8, 9, 3, 2, 1, 7
    ID_MV_RIVER_SPECIAL = 33309,
    ID_MV_FORT_UP = 33319,
    ID_MV_FORT_DOWN = 33320,
    ID_MV_FORT_DIALOG = 33228,
    ID_MV_IMPORT_MAP = 33111,
    ID_MV_EXPORT_MAPX = 33112,
    ID_MV_EXPORT_PG2 = 33149,
    ID_MV_LOAD_PICTURE = 32897,
    ID_MV_CONVERT_TILED = 33236,
    ID_MV_RESIZE_TILED = 33187,
    ID_MV_ADD_ROWS_COLS = 33269,
    ID_MV_CLEAN_OUT_OF_BOUNDS = 33196,
    ID_MV_ROTATE_LEFT = 33244,
    ID_MV_ROTATE_RIGHT = 33246,
    ID_MV_SAVE_MAP_IMAGE = 32926,
    ID_MV_LOAD_SHP = 32983,
    ID_MV_SEE_SIZE = 33288,
    ID_MV_REMOVE_OVERLAY = 33317,
    // The id of the check box in the form, listed in kSwitches. ID_MV_SEE_SIZE above is the menu
    // command for the same switch; the two arrive by different ways and both end in
    // OnSeeStoredSize.
    IDC_MV_SEE_SIZE = 2994,
};

// Identifies the edge-scroll timer. OnActivateView starts it when the view comes up with a loaded
// game and stops it when the view is left; OnTimer ignores other ids.
constexpr UINT kEdgeTimer = 5;

// One table serves three methods: BuildControls makes a check box for each row, PushControls shows
// the member's value in it and ReadControls stores the box back into the member. A plain new
// switch needs just a row here, because an id without a case of its own in OnFieldChanged ends in
// the common part that reads the controls and redraws. The order of the rows is the order of the
// boxes in the two-column grid.
const struct {
    int id;
    const char* text;
    int CMapViewData::*member;
} kSwitches[] = {
    {IDC_MV_SHOW_UNITS, "Show units", &CMapViewData::showUnits},
    {IDC_MV_ROADS, "Roads", &CMapViewData::roads},
    {IDC_MV_RAILS, "Rails", &CMapViewData::rails},
    {IDC_MV_DEPLOY, "Deploy", &CMapViewData::deploy},
    {IDC_MV_SUPPLY, "Supply", &CMapViewData::supply},
    {IDC_MV_VICTORY, "Victory", &CMapViewData::victory},
    {IDC_MV_OWNED, "Owned", &CMapViewData::owned},
    {IDC_MV_NAMED, "Named Hex", &CMapViewData::namedHex},
    {IDC_MV_GRID, "Draw Grid", &CMapViewData::drawGrid},
    {IDC_MV_STRATEGIC, "Strategic V.", &CMapViewData::strategic},
    {IDC_MV_STACKS, "Stacks allowed", &CMapViewData::stacksAllowed},
    {IDC_MV_SELECT, "Select", &CMapViewData::select},
    {IDC_MV_UNIT_RANGE, "UnitRange", &CMapViewData::unitRange},
    {IDC_MV_SPOTTED, "Spotted hexes", &CMapViewData::spotted},
    {IDC_MV_TRIGGERS, "ShowTriggers", &CMapViewData::showTriggers},
    {IDC_MV_DRAW_OHS, "Draw OHs", &CMapViewData::drawOHs},
    {IDC_MV_SEE_SIZE, "See +Size", &CMapViewData::seeSize},
};

// The number typed into an edit: false after the refusal, value unchanged (the text is put back
// when the panel is shown again).
bool EditNumber(wxWindow* w, int low, int high, int& value)
{
    // Callers depend on a refused number leaving the value alone: ReadControls passes the stored
    // turn filter itself, and the row and column fields pass a copy of the current position.
    return plat::ReadIntField(dynamic_cast<wxTextCtrl*>(w), low, high, value);
}

} // namespace

// The view's state lives in m_data, which works on the one global game. No window exists yet at
// this point: the controls are made in Create, so nothing here may touch them.
CMapFormView::CMapFormView() : m_data(theGame)
{
    // Takes over the terrain filter kept in the settings. OnTerrainFilter writes it back there
    // when the user has chosen another one.
    m_data.TakeTerFilt(theSettings.TerFilt);
    EnsureMapMarksLoaded();
    // The open deploy list holds unit numbers too: filled again, on the same unit.
    m_mouse.onUnitsMoved = [](const SUnitMoves& moves) {
        if (CDeploy* list = TheDeployList()) {
            // The list is filled from the moved records, so the unit it stood on is translated to
            // its new number before the fill looks for it.
            list->m_data.Fill(moves.Map(list->m_data.currentUnit));
            list->ShowList();
        }
    };
}

// A view whose Create failed has no map window and has started no timer, hence the test.
CMapFormView::~CMapFormView()
{
    if (m_mapWnd)
        KillTimer(kEdgeTimer);
}

// The order matters: the base class makes the window that the controls need as parent, the strips
// are loaded before the controls whose paint handlers draw from them, and the commands come last.
// When the base class fails, nothing of the form is built and m_form and m_mapWnd stay unset,
// which other methods test for.
BOOL CMapFormView::Create(wxWindow* parent, int id)
{
    if (!CMapView::Create(parent, id))
        return FALSE;
    m_renderer.LoadStrips();
    BuildControls();
    RegisterCommands();
    return TRUE;
}

// Builds two columns. The left one is the scrolled form with m_form as parent, the right one holds
// the position row and the map window, whose parent is the view itself. FindWindow searches
// through both, but code that walks direct children, as SetTips does, has to visit each parent.
// The controls are left without values here; PushControls and ShowHexPanel supply them.
void CMapFormView::BuildControls()
{
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // At the size of the frame's client area, not the default 20 x 20: scroll bars in a form that
    // small do not fit (a Gtk-CRITICAL) when GTK lays it out before the frame has sized the view.
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition,
                                  GetParent() ? GetParent()->GetClientSize() : wxDefaultSize);
    plat::ShowScrollBarsAlways(m_form);
    // No horizontal steps: the form scrolls up and down by 12 pixels, and FitForm makes it wide
    // enough that it needs no sideways scrolling.
    m_form->SetScrollRate(0, 12);
    wxWindow* f = m_form;
    // The three helpers below tie a control to OnFieldChanged with its id. The id is captured by
    // value because the handler outlives this method.
    auto check = [this, f](int cid, const char* text) {
        auto* c = new wxCheckBox(f, cid, text);
        c->Bind(wxEVT_CHECKBOX, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    // Takes its parent as an argument, unlike the two other helpers, which put their control into
    // the form.
    auto button = [this](wxWindow* parent, int cid, const char* text) {
        auto* b = new wxButton(parent, cid, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return b;
    };
    auto choice = [this, f](int cid) {
        auto* c = new wxChoice(f, cid);
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        WheelScrollsForm(c, m_form);
        return c;
    };

    auto* left = new wxBoxSizer(wxVERTICAL);
    // The unit box: the selected unit's picture and texts.
    auto* preview = new wxPanel(f, IDC_MV_PREVIEW, wxDefaultPosition, FromDIP(wxSize(104, 64)));
    preview->SetMinSize(FromDIP(wxSize(104, 64)));
    // The selected unit may be -1 or 0, or a number left from before records were removed, so the
    // range 1 to unitCount is tested at the time of painting. Without a unit an empty box is
    // drawn. The paint DC is created in both cases, as a paint handler must do.
    preview->Bind(wxEVT_PAINT, [this, preview](wxPaintEvent&) {
        wxPaintDC pdc(preview);
        plat::CWxDC dc(pdc);
        const int sel = m_data.selectedUnit;
        theIconLib.SetPreviewPos(0, 0);
        if (theGame.loaded && theGame.units && sel >= 1 && sel <= theGame.unitCount)
            theIconLib.DrawUnitIcon(&dc, theGame.GetUnitCode(sel, kEqpKindEquipment), &theGame.units[sel]);
        else
            theIconLib.DrawPreviewBox(&dc);
    });
    left->Add(preview, 0, wxBOTTOM, 4);
    // The fixed width with wxST_NO_AUTORESIZE keeps a long unit text from widening the label, and
    // with it the whole form, when RefreshPanel sets another text.
    auto* unitText = new wxStaticText(f, IDC_MV_UNIT_TEXT, "", wxDefaultPosition, FromDIP(wxSize(200, -1)),
                                      wxST_NO_AUTORESIZE);
    unitText->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { OnUnitText(); });
    left->Add(unitText, 0, wxEXPAND);
    left->Add(new wxStaticText(f, IDC_MV_UNIT_TEXT2, ""), 0, wxEXPAND | wxBOTTOM, 4);
    auto* browse = new wxBoxSizer(wxHORIZONTAL);
    browse->Add(button(f, IDC_MV_FIRST_UNIT, "| <"));
    browse->Add(button(f, ID_MV_PREV_UNIT, "<<"), 0, wxLEFT, 2);
    browse->Add(button(f, ID_MV_NEXT_UNIT, ">>"), 0, wxLEFT, 2);
    browse->Add(button(f, IDC_MV_LAST_UNIT, "> |"), 0, wxLEFT, 2);
    left->Add(browse, 0, wxBOTTOM, 6);
    // The unit tools: facing, reinforcement turn, name and the unit clipboard.
    auto* unitRow = new wxBoxSizer(wxHORIZONTAL);
    unitRow->Add(new wxStaticText(f, wxID_ANY, "Facing"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // Facing and reinforcement turn are built alike; the inner tests add the label before the
    // second field and the two step buttons after the first.
    for (int id : {int(IDC_MV_FACING), int(IDC_MV_REINF)}) {
        if (id == IDC_MV_REINF)
            unitRow->Add(new wxStaticText(f, wxID_ANY, "Reinf."), 0,
                         wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
        auto* e = new wxTextCtrl(f, id, "0", wxDefaultPosition, FromDIP(wxSize(44, -1)), wxTE_PROCESS_ENTER);
        // Taken when left, on Enter, or before a command or a click on the map moves the
        // current hex; only when something was typed.
        plat::BindPendingValue(e, [this, id] {
            // PushControls and ShowHexPanel may write the field while the value is pending; what
            // they write is no edit by the user.
            if (!m_showing)
                OnFieldChanged(id);
            return true;
        });
        // The field sends this event because it was made with wxTE_PROCESS_ENTER. Enter takes the
        // pending value in the same way as a command does, so there is one path for storing it.
        e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
        unitRow->Add(e, 0, wxALIGN_CENTER_VERTICAL);
        if (id == IDC_MV_FACING) {
            unitRow->Add(button(f, IDC_MV_FACE_PREV, "<"), 0, wxLEFT, 2);
            unitRow->Add(button(f, IDC_MV_FACE_NEXT, ">"), 0, wxLEFT, 2);
        }
    }
    left->Add(unitRow, 0, wxBOTTOM, 4);
    auto* clip = new wxBoxSizer(wxHORIZONTAL);
    clip->Add(button(f, IDC_MV_NAME_UNIT, "Name Unit"));
    clip->Add(button(f, IDC_MV_COPY_UNIT, "Copy"), 0, wxLEFT, 2);
    clip->Add(button(f, IDC_MV_CUT_UNIT, "Cut"), 0, wxLEFT, 2);
    clip->Add(button(f, IDC_MV_PASTE_UNIT, "Paste"), 0, wxLEFT, 2);
    left->Add(clip, 0, wxBOTTOM, 4);
    auto* deployRow = new wxBoxSizer(wxHORIZONTAL);
    deployRow->Add(button(f, IDC_MV_DEPLOY_UDS, "Deploy"));
    deployRow->Add(button(f, IDC_MV_BUY, "Buy"), 0, wxLEFT, 2);
    deployRow->Add(button(f, IDC_MV_PRESTIGE_CALC, "Prest."), 0, wxLEFT, 2);
    deployRow->Add(button(f, IDC_MV_SEL_TOGGLE, "Sel"), 0, wxLEFT, 2);
    auto* selTools = new wxChoice(f, IDC_MV_SEL_TOOLS);
    // OnSelectionTools chooses its action by the position of the entry, so the order of these
    // three texts must match its cases 0, 1 and 2.
    for (const char* t :
         {"Add/Remove single unit (Shift+Click)", "Clear selection", "Add selection from UnitsView"})
        selTools->Append(t);
    selTools->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFieldChanged(IDC_MV_SEL_TOOLS); });
    WheelScrollsForm(selTools, m_form);
    deployRow->Add(selTools, 0, wxLEFT, 2);
    left->Add(deployRow, 0, wxBOTTOM, 4);
    auto* mapRow = new wxBoxSizer(wxHORIZONTAL);
    mapRow->Add(button(f, IDC_MV_MAP_EDITOR, "MapEditor"));
    mapRow->Add(button(f, IDC_MV_REPORT, "Report"), 0, wxLEFT, 2);
    left->Add(mapRow, 0, wxBOTTOM, 6);
    BuildHexPanel(left);

    // The unit filter.
    auto* filters = new wxFlexGridSizer(2, 4, 4);
    // The four combos are made empty. OnInitialUpdate and RefillView fill them from MapViewFilter,
    // and the position chosen in a combo is the value stored in the filter.
    for (int id : {int(IDC_MV_FILTER_COUNTRY), int(IDC_MV_FILTER_CLASS), int(IDC_MV_FILTER_DEPLOY),
                   int(IDC_MV_FILTER_KIND)})
        filters->Add(choice(id), 0, wxEXPAND);
    auto* turn =
        new wxTextCtrl(f, IDC_MV_TURN, "0", wxDefaultPosition, FromDIP(wxSize(50, -1)), wxTE_PROCESS_ENTER);
    // Taken when left, on Enter, or before a command or a click on the map moves the
    // current hex; only when something was typed.
    plat::BindPendingValue(turn, [this] {
        if (!m_showing)
            OnFieldChanged(IDC_MV_TURN);
        return true;
    });
    turn->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
    filters->Add(turn);
    auto* fb = new wxBoxSizer(wxHORIZONTAL);
    fb->Add(button(f, IDC_MV_COPY_UF, "=UF"));
    fb->Add(button(f, IDC_MV_CLEAR_FILTER, "CF"), 0, wxLEFT, 4);
    filters->Add(fb);
    left->Add(filters, 0, wxBOTTOM, 6);

    // What is drawn.
    auto* switches = new wxFlexGridSizer(2, 2, 8);
    for (const auto& s : kSwitches)
        switches->Add(check(s.id, s.text));
    left->Add(switches, 0, wxBOTTOM, 6);
    auto* players = new wxBoxSizer(wxHORIZONTAL);
    // The id counts up with p, so box p belongs to playersShown[p]. PushControls, ReadControls and
    // OnFieldChanged use the same sum.
    for (int p = 0; p < 4; ++p)
        players->Add(check(IDC_MV_PLAYER1 + p, p == 0   ? "1"
                                               : p == 1 ? "2"
                                               : p == 2 ? "3"
                                                        : "4"),
                     0, wxRIGHT, 4);
    left->Add(players, 0, wxBOTTOM, 6);
    auto* terr = new wxBoxSizer(wxHORIZONTAL);
    terr->Add(check(IDC_MV_TERRAIN_SHOWN, ""), 0, wxALIGN_CENTER_VERTICAL);
    terr->Add(button(f, IDC_MV_TERRAIN_FILTER, "Terrain Filter"), 0, wxLEFT, 4);
    left->Add(terr, 0, wxBOTTOM, 6);
    // The road and rail roses of the current hex.
    auto* roses = new wxBoxSizer(wxHORIZONTAL);
    // One paint handler serves both panels and tells them apart by the captured id. RefreshPanel
    // repaints the two whenever the current hex is shown again.
    for (int rid : {int(IDC_MV_ROAD_ROSE), int(IDC_MV_RAIL_ROSE)}) {
        auto* p = new wxPanel(f, rid, wxDefaultPosition, wxSize(24, 24));
        p->SetMinSize(wxSize(24, 24));
        p->Bind(wxEVT_PAINT, [this, p, rid](wxPaintEvent&) {
            wxPaintDC pdc(p);
            PaintRose(pdc, rid == IDC_MV_RAIL_ROSE);
        });
        roses->Add(p, 0, wxRIGHT, 6);
    }
    left->Add(roses, 0, wxBOTTOM, 6);
    m_form->SetSizer(left);
    // Proportion 0 keeps the form at the width FitForm gives it, while the map column, added with
    // 1, takes the rest of the view.
    body->Add(m_form, 0, wxEXPAND | wxALL, 4);

    // The map side: the current position, the counts, then the map area.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    // The position label takes what the row leaves and its long texts (a hex with a unit) end
    // in an ellipsis, so a relabel never pushes it under the fields beside it.
    auto* curPos = new wxStaticText(this, IDC_MV_CURPOS, "Current pos", wxDefaultPosition, wxDefaultSize,
                                    wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // The minimum is the width of the short text, so the sizer can shrink the label below the
    // length of what it shows; the ellipsis then does the rest.
    curPos->SetMinSize(wxSize(curPos->GetTextExtent("Current pos").x, -1));
    bar->Add(curPos, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    for (int id : {int(IDC_MV_ROW), int(IDC_MV_COL)}) {
        auto* e =
            new wxTextCtrl(this, id, "0", wxDefaultPosition, FromDIP(wxSize(50, -1)), wxTE_PROCESS_ENTER);
        // Taken when left, on Enter, or before a command or a click on the map moves the
        // current hex; only when something was typed.
        plat::BindPendingValue(e, [this, id] {
            if (!m_showing)
                OnFieldChanged(id);
            return true;
        });
        e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
        bar->Add(e, 0, wxALIGN_CENTER_VERTICAL);
        // Each number field has its own spin button. The id passed on is that of the spin, not of
        // the field, because the arrows step the current hex instead of reading the typed number.
        const int sid = id == IDC_MV_ROW ? IDC_MV_ROW_SPIN : IDC_MV_COL_SPIN;
        auto* spin = new wxSpinButton(this, sid, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        // The button serves as a pair of arrows and its own value means nothing. Both handlers
        // veto the step, so the value stays in the middle of the range and an arrow does not stop
        // working at an end.
        spin->SetRange(-1000, 1000);
        spin->Bind(wxEVT_SPIN_UP, [this, sid](wxSpinEvent& e) {
            e.Veto();
            // The upper arrow is reported as the negated id, -1665 for the row and -1664 for the
            // column, the lower one as the id itself. OnFieldChanged has a case for each sign and
            // reads the direction from it.
            OnFieldChanged(sid == IDC_MV_ROW_SPIN ? -IDC_MV_ROW_SPIN : -IDC_MV_COL_SPIN);
        });
        spin->Bind(wxEVT_SPIN_DOWN, [this, sid](wxSpinEvent& e) {
            e.Veto();
            OnFieldChanged(sid);
        });
        bar->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }
    auto* count = new wxStaticText(this, IDC_MV_UNITS_LABEL, " 0/0 units", wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE);
    // Room for two five-digit counts is kept from the start, so a changed count does not have to
    // lay the row out again.
    count->SetMinSize(wxSize(count->GetTextExtent(" 00000/00000 units").x, -1));
    bar->Add(count, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* full = new wxButton(this, IDC_MV_FULL_MAP, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    full->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFullView(); });
    bar->Add(full, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    right->Add(bar, 0, wxEXPAND | wxBOTTOM, 2);
    right->Add(new wxStaticText(this, IDC_MV_MAP_LABEL, "No map"), 0, wxEXPAND | wxBOTTOM, 2);
    // wxWANTS_CHARS lets the map window receive keys that a dialog-like parent would otherwise use
    // for moving between controls, such as the arrows and Tab.
    m_mapWnd = new wxWindow(this, IDC_MV_MAP, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    // The system does not erase the background of this window, which avoids flicker. In return
    // PaintMap must cover the whole area, also when there is no map to draw.
    m_mapWnd->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_mapWnd->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(m_mapWnd);
        PaintMap(dc);
    });
    // The first size events can come before a game is loaded; LayoutMapArea returns early then.
    // The event is skipped so that the toolkit's own handling still runs.
    m_mapWnd->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        LayoutMapArea(FALSE);
    });
    m_mapWnd->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // The focus goes to the map before the click is handled. A number still being typed is
        // taken as its field loses the focus, while the hex it belongs to is still the current
        // one.
        m_mapWnd->SetFocus();
        OnLButtonDown(e.GetX(), e.GetY(), e.ControlDown(), e.ShiftDown());
        e.Skip();
    });
    m_mapWnd->Bind(wxEVT_MOTION,
                   [this](wxMouseEvent& e) { OnMouseMove(e.GetX(), e.GetY(), e.LeftIsDown()); });
    m_mapWnd->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        OnLButtonUp(e.GetX(), e.GetY());
        e.Skip();
    });
    m_mapWnd->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        OnRButtonDown(e.GetX(), e.GetY(), e.ControlDown(), e.ShiftDown());
    });
    m_mapWnd->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { OnLButtonDblClk(); });
    // The toolkit requires this event to be handled by a window that captures the mouse. The drag
    // is given up without a drop: no release follows here, because the capture has already gone.
    m_mapWnd->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_data.capture = 0;
        m_mapWnd->SetCursor(wxNullCursor);
    });
    right->Add(m_mapWnd, 1, wxEXPAND);
    body->Add(right, 1, wxEXPAND | wxALL, 4);
    GetSizer()->Add(body, 1, wxEXPAND);

    // The view's keys: current hex, scrolling, the unit browser, the filter and the names.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // This event reaches the view before the control with the focus sees the key. A key that
        // text fields need must therefore be let through here, as the tests for a focused text
        // field do.
        const int mods = e.GetModifiers();
        const int key = e.GetKeyCode();
        // A key gives either a command number, sent through OnCmdMsg, or an action of its own for
        // keys without a registered command. When neither is set, the key is passed on untouched.
        UINT cmd = 0;
        std::function<void()> act; // a key that is no command of the view
        if (mods == wxMOD_CONTROL) {
            switch (key) {
            case WXK_UP: cmd = ID_MV_ROW_UP; break;
            case WXK_DOWN: cmd = ID_MV_ROW_DOWN; break;
            case WXK_LEFT: cmd = ID_MV_COL_LEFT; break;
            case WXK_RIGHT: cmd = ID_MV_COL_RIGHT; break;
            case WXK_HOME: cmd = ID_MV_HOME; break;
            case WXK_END: cmd = ID_MV_END; break;
            case WXK_SPACE: cmd = ID_MV_CENTRE; break;
            case WXK_PAGEUP: cmd = ID_MV_PREV_UNIT; break;
            case WXK_PAGEDOWN: cmd = ID_MV_NEXT_UNIT; break;
            case 'F': cmd = ID_MV_FIT_FILTER; break;
            case 'M': cmd = ID_MV_REMOVE_OVERLAY; break;
            case WXK_NUMPAD5: cmd = ID_MV_ROAD_RAIL_MODE; break;
            // The digits lie on the number pad as the sides lie around the hex: 8 is north, 9
            // north-east, 3 south-east, 2 south, 1 south-west and 7 north-west. The offset is the
            // side's number.
            case WXK_NUMPAD8: cmd = ID_MV_SIDE_KEY_N; break;
            case WXK_NUMPAD9: cmd = ID_MV_SIDE_KEY_N + 1; break;
            case WXK_NUMPAD3: cmd = ID_MV_SIDE_KEY_N + 2; break;
            case WXK_NUMPAD2: cmd = ID_MV_SIDE_KEY_N + 3; break;
            case WXK_NUMPAD1: cmd = ID_MV_SIDE_KEY_N + 4; break;
            case WXK_NUMPAD7: cmd = ID_MV_SIDE_KEY_N + 5; break;
            case 'A':
                // Ctrl+A keeps selecting all text in an edit.
                if (!dynamic_cast<wxTextCtrl*>(FindFocus()))
                    cmd = ID_MV_ADD_NAME_KEY;
                break;
            case 'J':
                // Without a usable map no action is set, so the key goes on to whoever else wants
                // it.
                if (m_data.IsMapUsable())
                    act = [this] { OnFieldChanged(ID_MV_JOIN_UNITS); };
                break;
            default: break;
            }
        } else if (mods == wxMOD_ALT) {
            switch (key) {
            case WXK_UP: cmd = ID_MV_SCROLL_UP; break;
            case WXK_DOWN: cmd = ID_MV_SCROLL_DOWN; break;
            case WXK_LEFT: cmd = ID_MV_SCROLL_LEFT; break;
            case WXK_RIGHT: cmd = ID_MV_SCROLL_RIGHT; break;
            case WXK_HOME: cmd = ID_MV_SCROLL_HOME; break;
            case WXK_END: cmd = ID_MV_SCROLL_END; break;
            case 'Y': cmd = ID_MV_TOGGLE_NAMES; break;
            case 'M': cmd = ID_MV_TOGGLE_OVERLAY; break;
            case WXK_NUMPAD5: cmd = ID_MV_RIVER_SPECIAL; break;
            // The same layout as with Ctrl, but for the river sides: Alt+NumPad 2 gives the base +
            // 3, the south side.
            case WXK_NUMPAD8: cmd = ID_MV_RIVER_KEY_N; break;
            case WXK_NUMPAD9: cmd = ID_MV_RIVER_KEY_N + 1; break;
            case WXK_NUMPAD3: cmd = ID_MV_RIVER_KEY_N + 2; break;
            case WXK_NUMPAD2: cmd = ID_MV_RIVER_KEY_N + 3; break;
            case WXK_NUMPAD1: cmd = ID_MV_RIVER_KEY_N + 4; break;
            case WXK_NUMPAD7: cmd = ID_MV_RIVER_KEY_N + 5; break;
            // The fortress keys belong to the extended rules. Without them Alt+"-" is the
            // frame's edge-scroll lock, which must reach the frame from this view too.
            case '=':
            case '-':
                // SModeActive stands for the extended rules here. When the command stays 0, the
                // skip below lets the frame have the key.
                if (m_data.IsMapUsable() && SModeActive)
                    cmd = key == '=' ? ID_MV_FORT_UP : ID_MV_FORT_DOWN;
                break;
            case WXK_NUMPAD_MULTIPLY: cmd = ID_MV_FORT_DIALOG; break;
            default: break;
            }
        } else if (mods == (wxMOD_CONTROL | wxMOD_ALT) && (key == 'I' || key == 'D')) {
            cmd = key == 'I' ? ID_MV_ROTATE_LEFT : ID_MV_ROTATE_RIGHT;
        } else if (mods == 0 && key == '\\' && m_data.IsMapUsable() &&
                   !dynamic_cast<wxTextCtrl*>(FindFocus())) {
            // The backslash is an ordinary character in a name or path, so it splits a unit only
            // while no text field has the focus.
            act = [this] { OnFieldChanged(ID_MV_SPLIT_UNIT); };
        } else if (mods == 0 && key == WXK_INSERT && m_data.IsMapUsable()) {
            act = [this] { OnRotateStack(); };
        }
        if (!cmd && !act) {
            e.Skip();
            return;
        }
        // The keys move the current hex, browse or change units: a value still being typed
        // belongs to the hex and the unit shown, and is taken first, as the frame does before
        // any command. A refused one stops the key (its field has the focus back).
        if (!plat::TakePendingValues())
            return;
        // A command nobody handles is passed on as an ordinary key.
        if (act)
            act();
        else if (!OnCmdMsg(cmd))
            e.Skip();
    });
    SetTips();
}

// Adds the controls of the current hex to the form's column. BuildControls calls it once m_form
// exists. FillPanelCombos later gives the combos their entries, ShowHexPanel the values, and a
// change by the user goes through OnFieldChanged to OnHexPanelChange or, for names and triggers,
// to the methods that handle those.
void CMapFormView::BuildHexPanel(wxSizer* left)
{
    wxWindow* f = m_form;
    auto check = [this, f](int cid, const char* text) {
        auto* c = new wxCheckBox(f, cid, text);
        c->Bind(wxEVT_CHECKBOX, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto choice = [this, f](int cid, int) {
        auto* c = new wxChoice(f, cid);
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        WheelScrollsForm(c, m_form);
        return c;
    };
    auto label = [f](const char* text, int id = wxID_ANY) { return new wxStaticText(f, id, text); };
    auto button = [this, f](int cid, const char* text) {
        auto* b = new wxButton(f, cid, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return b;
    };
    // The paste tool: the current hex's value is taken, Ctrl+Click puts it on another hex.
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    // These nine ids appear again in kCaptures in OnFieldChanged, which gives each its paste mode:
    // 1386 "Ter" takes the terrain, 1390 "Unit" the unit. A tool added here needs its row there
    // too.
    const struct {
        int id;
        const char* text;
    } toolButtons[] = {{1386, "Ter"}, {1387, "Nam"}, {1388, "Road"}, {1389, "Rail"}, {1390, "Unit"},
                       {1399, "Own"}, {1395, "VH"},  {1396, "SH"},   {1397, "DH"}};
    for (const auto& t : toolButtons)
        tools->Add(button(t.id, t.text), 0, wxRIGHT, 2);
    left->Add(tools, 0, wxBOTTOM, 6);

    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->Add(label("Terrain"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice(IDC_HP_TERRAIN, 160));
    grid->Add(label("Hex Name"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice(IDC_HP_NAME, 160));
    grid->Add(label("Owner"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice(IDC_HP_OWNER, 160));
    grid->Add(label("Flag"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice(IDC_HP_FLAG, 160));
    left->Add(grid, 0, wxBOTTOM, 6);

    // The index of a side is its offset from the N box of the row and its index in the roads and
    // rails of SHexPanel, so the order of these labels is fixed by the data.
    static const char* kSides[6] = {"N", "NE", "SE", "S", "SW", "N W"};
    for (int base : {int(IDC_HP_ROAD_N), int(IDC_HP_RAIL_N)}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(label(base == IDC_HP_ROAD_N ? "Roads" : "Rails"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        for (int d = 0; d < 6; ++d)
            row->Add(check(base + d, kSides[d]), 0, wxRIGHT, 2);
        left->Add(row, 0, wxBOTTOM, 2);
    }
    auto* marks = new wxFlexGridSizer(3, 2, 8);
    for (const auto& c : {std::pair<int, const char*>{IDC_HP_STATION, "RailStation"},
                          {IDC_HP_DIRT, "Dirt"},
                          {IDC_HP_PAINT, "Paint"},
                          {IDC_HP_BLOWN, "Blown hex"},
                          {IDC_HP_MINE_AXIS, "Mine Axis"},
                          {IDC_HP_MINE_ALLIED, "Mine Allied"}})
        marks->Add(check(c.first, c.second));
    left->Add(marks, 0, wxTOP | wxBOTTOM, 4);
    auto* vict = new wxFlexGridSizer(4, 2, 6);
    vict->Add(label("Side 1"), 0, wxALIGN_CENTER_VERTICAL);
    vict->Add(check(IDC_HP_BV1, "BV"));
    vict->Add(check(IDC_HP_V1, "V"));
    vict->Add(check(IDC_HP_TV1, "TV"));
    vict->Add(label("Side 2"), 0, wxALIGN_CENTER_VERTICAL);
    vict->Add(check(IDC_HP_BV2, "BV"));
    vict->Add(check(IDC_HP_V2, "V"));
    vict->Add(check(IDC_HP_TV2, "TV"));
    left->Add(vict, 0, wxBOTTOM, 4);
    // The first pass builds the supply row, the second the deploy row. The ids come from two
    // tables, not from a base plus p, so nothing may count through them.
    for (int which = 0; which < 2; ++which) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(label(which ? "Deploy for P:" : "Supply for P:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        for (int p = 0; p < 4; ++p) {
            const char* n[4] = {"1", "2", "3", "4"};
            row->Add(check(which ? kDeployIds[p] : kSupplyIds[p], n[p]), 0, wxRIGHT, 2);
        }
        left->Add(row, 0, wxBOTTOM, 2);
    }
    auto* esc = new wxBoxSizer(wxHORIZONTAL);
    esc->Add(label("Escape hex"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    esc->Add(check(IDC_HP_ESC_AIR, "Air"), 0, wxRIGHT, 4);
    esc->Add(check(IDC_HP_ESC_GND, "Gnd"));
    left->Add(esc, 0, wxBOTTOM, 4);
    // Just the modifier and the enable box can be changed here. The turn, base and prestige
    // numbers are labels with ids, which ShowHexPanel rewrites for the hex shown.
    auto* pres = new wxFlexGridSizer(4, 4, 6);
    pres->Add(label("Modifier"), 0, wxALIGN_CENTER_VERTICAL);
    auto* mod = new wxTextCtrl(f, IDC_HP_MODIFIER, "0", wxDefaultPosition, FromDIP(wxSize(40, -1)),
                               wxTE_PROCESS_ENTER);
    // Taken when left, on Enter, or before a command or a click on the map moves the
    // current hex; only when something was typed.
    plat::BindPendingValue(mod, [this] {
        // A value that arrives while the panel is being filled belongs to no edit and must not be
        // written into the hex.
        if (!m_showing)
            OnFieldChanged(IDC_HP_MODIFIER);
        return true;
    });
    mod->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
    pres->Add(mod);
    pres->Add(check(IDC_HP_TURN_ENABLE, "Enable"), 0, wxALIGN_CENTER_VERTICAL);
    pres->Add(label("", IDC_HP_TURN_HEX), 0, wxALIGN_CENTER_VERTICAL);
    pres->Add(label("Base"), 0, wxALIGN_CENTER_VERTICAL);
    pres->Add(label("0", IDC_HP_BASE), 0, wxALIGN_CENTER_VERTICAL);
    pres->Add(label("Turn"), 0, wxALIGN_CENTER_VERTICAL);
    pres->Add(label("0", IDC_HP_TURN_BASE), 0, wxALIGN_CENTER_VERTICAL);
    pres->Add(label("Pres"), 0, wxALIGN_CENTER_VERTICAL);
    pres->Add(label("0", IDC_HP_PRES), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(pres, 0, wxBOTTOM, 6);

    // Names and the hex's trigger.
    auto* names = new wxBoxSizer(wxHORIZONTAL);
    names->Add(label("Names"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // The combo works as a small menu: OnNameTools acts on the chosen entry and then puts the
    // combo back to the entry that tells whether the name filter is on.
    names->Add(choice(IDC_MV_NAME_TOOLS, 0));
    left->Add(names, 0, wxBOTTOM, 4);
    auto* trig = new wxFlexGridSizer(2, 4, 6);
    trig->Add(label("Trigger Type"), 0, wxALIGN_CENTER_VERTICAL);
    trig->Add(choice(IDC_MV_TRIG_TYPE, 0));
    trig->Add(label("Parameter", IDC_MV_TRIG_PARAM_LABEL), 0, wxALIGN_CENTER_VERTICAL);
    auto* numbers = new wxBoxSizer(wxHORIZONTAL);
    // Three fields share this cell. ShowHexPanel shows either the parameter or the equipment and
    // transport fields with their buttons, depending on the trigger type of the hex.
    for (int id : {int(IDC_MV_TRIG_PARAM), int(IDC_MV_TRIG_EQP), int(IDC_MV_TRIG_TRANSPORT)}) {
        auto* e = new wxTextCtrl(f, id, "0", wxDefaultPosition, FromDIP(wxSize(56, -1)), wxTE_PROCESS_ENTER);
        // Taken when left, on Enter, or before a command or a click on the map moves the
        // current hex; only when something was typed.
        plat::BindPendingValue(e, [this, id] {
            if (!m_showing)
                OnFieldChanged(id);
            return true;
        });
        e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
        numbers->Add(e, 0, wxRIGHT, 4);
        if (id == IDC_MV_TRIG_EQP)
            numbers->Add(button(IDC_MV_TRIG_PICK_EQP, "Eqp .."), 0, wxRIGHT, 4);
        else if (id == IDC_MV_TRIG_TRANSPORT)
            numbers->Add(button(IDC_MV_TRIG_PICK_TRANSPORT, "Tra .."), 0, wxRIGHT, 4);
    }
    trig->Add(numbers);
    trig->Add(label("Trigger Msg"), 0, wxALIGN_CENTER_VERTICAL);
    auto* msg = new wxBoxSizer(wxHORIZONTAL);
    msg->Add(choice(IDC_MV_TRIG_MSG, 0));
    msg->Add(button(IDC_MV_TRIG_ADD, " + "), 0, wxLEFT, 4);
    msg->Add(button(IDC_MV_TRIG_COPY, "T"), 0, wxLEFT, 4);
    trig->Add(msg);
    left->Add(trig, 0, wxBOTTOM, 6);
}

// Takes the trigger type and its numbers for the current hex. The values are first gathered in
// locals that start with what the hex holds, and ApplyTriggerFields gets them together, so a
// refused number leaves the hex as it was, the type included.
void CMapFormView::OnTriggerFields()
{
    SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
    // A type the combo cannot show (read from a file) stays as it is.
    const int type = plat::ChoiceIndex(FindWindow(IDC_MV_TRIG_TYPE), hex.trigType);
    int param = hex.trigParam, eqp = hex.trigEqp, transport = hex.trigTransport;
    // The first refusal ends the test, so the user gets one message and not three. The panel is
    // not refreshed on this way out.
    if (!EditNumber(FindWindow(IDC_MV_TRIG_PARAM), 0, 255, param) ||
        !EditNumber(FindWindow(IDC_MV_TRIG_EQP), 0, 65535, eqp) ||
        !EditNumber(FindWindow(IDC_MV_TRIG_TRANSPORT), 0, 65535, transport))
        return;
    // The game is marked modified only when ApplyTriggerFields reports a change; leaving a field
    // with the same number in it does not touch the file's state.
    if (ApplyTriggerFields(hex, type, param, eqp, transport)) {
        theGame.FileZrv::SetModified(1);
        InvalidateMapArea();
    }
    RefreshPanel();
}

// Runs the unit buttons, the two unit fields and the split and join keys. Each case reports in
// `changed` whether something happened and in `units` whether the unit index must be made again;
// the common end redraws accordingly. The selected number is read once at the start, since a cut
// gives the view another selection.
void CMapFormView::OnUnitTool(int id)
{
    const int sel = m_data.selectedUnit;
    const BOOL hasUnit = sel >= 1 && sel <= theGame.unitCount;
    // The facing and reinforcement fields show the unit of the current hex: they write into no
    // other (an empty hex shows 0 there, which must not land on the unit selected before).
    const BOOL onHex = hasUnit && SelectedUnitOnCurrentHex();
    BOOL changed = FALSE;
    BOOL units = FALSE; // units were added, removed or moved
    switch (id) {
    case IDC_MV_FACE_PREV:
    case IDC_MV_FACE_NEXT:
        // The step is +1 for the next facing and -1 for the previous one. Without a unit on the
        // hex the && stops before anything is called.
        changed = onHex && StepUnitFacing(theGame, sel, id == IDC_MV_FACE_NEXT ? 1 : -1);
        break;
    case IDC_MV_FACING: {
        int facing = 0;
        // The field is read only when the selected unit stands on the current hex, so an empty hex
        // brings no complaint about a number that would go nowhere.
        changed = onHex && EditNumber(FindWindow(IDC_MV_FACING), 0, 15, facing) &&
                  SetUnitFacing(theGame, sel, facing);
        break;
    }
    case IDC_MV_REINF: {
        // A negative turn is the turn the unit is disbanded on.
        int turn = 0;
        changed = onHex && EditNumber(FindWindow(IDC_MV_REINF), -255, 255, turn) &&
                  SetUnitReinforceTurn(theGame, sel, turn);
        // The index depends on the reinforcement turn, so a changed turn counts as moved units.
        units = changed;
        break;
    }
    case IDC_MV_NAME_UNIT: changed = hasUnit && NameUnitCommand(theGame, sel); break;
    case IDC_MV_COPY_UNIT:
        if (hasUnit)
            theGame.CopyUnitToClipboard(sel);
        break;
    case IDC_MV_CUT_UNIT: {
        if (!hasUnit)
            break;
        CString line;
        theGame.GetUnitListLine(line, sel, 0);
        // The question names the unit by its line of the unit list, and a refusal leaves both the
        // game and the clipboard alone.
        if (!MsgYesNo("Are you sure you want to REMOVE:\n%s", line.GetString()))
            break;
        // A unit that could not be copied is not removed: nothing could bring it back.
        if (!theGame.CopyUnitToClipboard(sel))
            break;
        // The steps depend on each other: the removal lowers the count, FollowRemovedUnit expects
        // it lowered by one and moves the numbers held elsewhere, then the icons are rebuilt for
        // the records left, and last the selection goes to a unit that still exists.
        theGame.RemoveUnit(sel);
        FollowRemovedUnit(sel);
        RebuildUnitIcons();
        m_data.selectedUnit = SelectionAfterCut(sel);
        theGame.FileZrv::SetModified(1);
        changed = units = TRUE;
        break;
    }
    case IDC_MV_PASTE_UNIT:
        // Without a registered clipboard format there is no unit block to look for.
        if (!UnitClipFormat)
            break;
        if (!plat::Clipboard().Open()) {
            MsgInfo("Cannot open the Clipboard");
            break;
        }
        // The unit lands on the current hex as a deployed one. Whether it may join a unit already
        // there depends on the "Stacks allowed" switch. A result of 0 or less means nothing was
        // pasted, and the game stays unmodified.
        if (theGame.PasteUnitFromClipboard(kDeployDeployed, m_data.curRow, m_data.curCol,
                                           m_data.stacksAllowed) > 0) {
            RebuildUnitIcons();
            theGame.FileZrv::SetModified(1);
            changed = units = TRUE;
        }
        break;
    // Splitting and joining belong to the extended rules, so both ask for SModeActive first.
    case ID_MV_SPLIT_UNIT: changed = units = SModeActive && hasUnit && SplitUnitCommand(theGame, sel); break;
    case ID_MV_JOIN_UNITS: {
        // The join removes one of the two records and gives back its number. It is followed only
        // after a success, since otherwise no record has gone.
        int gone = 0;
        changed = units = SModeActive && hasUnit && JoinUnitsCommand(theGame, sel, &gone);
        if (changed)
            FollowRemovedUnit(gone);
        break;
    }
    default: break;
    }
    // A single icon is refreshed only when the unit records kept their places; after a cut or a
    // join, sel may already be the number of another unit.
    if (changed && hasUnit && sel <= theGame.unitCount && !units)
        RefreshUnitIcon(&theGame.units[sel]);
    // The index comes before the panel, because RefreshPanel asks it which unit the hex shows.
    if (units)
        m_data.RebuildUnitIndex();
    InvalidateMapArea();
    RefreshPanel();
}

// Tells whether the selected unit may be edited through fields that describe the current hex. It
// compares y with the row and x with the column, and is FALSE for a number outside 1 to unitCount
// or when there are no units.
BOOL CMapFormView::SelectedUnitOnCurrentHex() const
{
    const int sel = m_data.selectedUnit;
    if (!theGame.units || sel < 1 || sel > theGame.unitCount)
        return FALSE;
    const CUnit& u = theGame.units[sel];
    return u.y == m_data.curRow && u.x == m_data.curCol ? TRUE : FALSE;
}

void CMapFormView::FollowRemovedUnit(int gone)
{
    // Called after the removal: the count is already one down.
    m_mouse.FollowMovedUnits(SUnitMoves::Removal(theGame.unitCount + 1, gone));
}

void CMapFormView::FollowMovedUnits(const SUnitMoves& moves)
{
    // A command of the document moved the records (the killed units removed): the selection,
    // the tool's unit and the open deploy list follow as they do after the view's own cut.
    m_mouse.FollowMovedUnits(moves);
}

// Runs the entry picked in the Names combo: filter off, filter on the current hex's name, edit the
// name, or add one. The positions are those of the four texts in FillPanelCombos.
void CMapFormView::OnNameTools()
{
    const int entry = plat::ChoiceIndex(FindWindow(IDC_MV_NAME_TOOLS), 0);
    const SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
    BOOL changed = FALSE;
    switch (entry) {
    case 0: m_data.nameFilter = 0; break;
    case 1:
        m_data.namedHex = 1;
        // The filter holds the name's index plus one, so that 0 can mean no filter. A hex with
        // name 4 gives 5; a hex without a name switches the filter off.
        m_data.nameFilter = hex.nameIndex ? hex.nameIndex + 1 : 0;
        break;
    case 2: changed = EditMapNameCommand(theGame, m_data.curRow, m_data.curCol); break;
    case 3: changed = AddMapNameCommand(theGame, m_data.curRow, m_data.curCol); break;
    default: break;
    }
    // The name list is shown in a combo, so a changed name has to be loaded into it before
    // RefreshPanel selects an entry.
    if (changed)
        FillPanelCombos();
    // Puts the combo on "Filter" while a filter is on and on "Options" otherwise, so the edit and
    // new entries can be picked again the next time.
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_MV_NAME_TOOLS)))
        c->SetSelection(m_data.nameFilter ? 1 : 0);
    InvalidateMapArea();
    RefreshPanel();
}

// Gives the hex panel's combos their entries from the game, the texts and the trigger tables. The
// position of an entry is the value stored in the hex, so entries may not be sorted or left out.
// Filling drops the selection; callers follow with RefreshPanel, which sets it again.
void CMapFormView::FillPanelCombos()
{
    auto fill = [this](int id, const std::vector<CString>& items) {
        auto* c = dynamic_cast<wxChoice*>(FindWindow(id));
        if (!c)
            return;
        wxArrayString all;
        for (const CString& t : items)
            all.Add(plat::ToWx(t));
        // Replaces the whole list in one call, and with it the old selection.
        c->Set(all);
    };
    std::vector<CString> items;
    char buf[160];
    // Terrain t lands at position t, with its number in two digits before the name: type 3 is
    // listed as "03" and its name.
    for (int t = 0; t < 19; ++t) {
        std::snprintf(buf, sizeof buf, "%02d %s", t, TerrainTypeNames[t]);
        items.push_back(buf);
    }
    fill(IDC_HP_TERRAIN, items);
    items.assign(1, CString("None"));
    // Players are stored from 0 while owners count from 1, hence p - 1. A player without a country
    // still gets an entry, otherwise the players after it would move up and an owner number would
    // select the wrong one.
    for (int p = 1; p <= 4; ++p) {
        const SPlayer& pl = theGame.player[p - 1];
        if (pl.country == 0) {
            items.push_back("Not set");
            continue;
        }
        const CString side = CurrentTexts ? CurrentTexts->GetSideName(pl.side, 0) : CString();
        std::snprintf(buf, sizeof buf, "Player %d  [%s]", p, side.GetString());
        items.push_back(buf);
    }
    fill(IDC_HP_OWNER, items);
    items.assign(1, CString("No Flag"));
    const int countries = CurrentTexts ? CurrentTexts->countryCount : 0;
    // "No Flag" stands at position 0, so country c is at position c. Without loaded texts the
    // count is 0 and "No Flag" is the only entry.
    for (int c = 1; c < countries && c < 256; ++c) {
        std::snprintf(buf, sizeof buf, "%-2d %s", c, CurrentTexts->GetCountryName(c).GetString());
        items.push_back(buf);
    }
    fill(IDC_HP_FLAG, items);
    fill(IDC_HP_NAME, theGame.NameComboEntries("None"));
    fill(IDC_MV_NAME_TOOLS,
         {CString("Options"), CString("Filter"), CString("Edit name"), CString("New name")});
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_MV_NAME_TOOLS)))
        c->SetSelection(m_data.nameFilter ? 1 : 0);
    items.clear();
    for (const char* t : kTriggerTypeNames)
        items.push_back(t);
    fill(IDC_MV_TRIG_TYPE, items);
    fill(IDC_MV_TRIG_MSG, theTriggerMessages);
}

// Shows the current hex in the panel: marks, sides, victory flags, prestige, trigger and the
// unit's fields, each with the state that says whether it may be changed. It reads the game and
// changes nothing in it. RefreshPanel calls it after clamping the position and choosing the
// selected unit, on which several of the buttons depend.
void CMapFormView::ShowHexPanel()
{
    if (!theGame.loaded)
        return;
    // ReadHexPanel works out the values and the permissions together; the code below carries them
    // to the controls.
    const SHexPanel p = ReadHexPanel(theGame, theGame.GetCellRC(m_data.curRow, m_data.curCol));
    auto chk = [this](int id, int value, int enabled = 1) {
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(id))) {
            c->SetValue(value != 0);
            c->Enable(enabled != 0);
        }
    };
    auto sel = [this](int id, int value) {
        // A value without an entry in the combo leaves it blank. The hex keeps such a value until
        // the user picks another.
        if (auto* c = dynamic_cast<wxChoice*>(FindWindow(id)))
            c->SetSelection(value >= 0 && value < int(c->GetCount()) ? value : wxNOT_FOUND);
    };
    // From here to the reset below, events from the controls count as the form's own doing and
    // OnFieldChanged drops them.
    m_showing = TRUE;
    sel(IDC_HP_TERRAIN, p.terrain);
    sel(IDC_HP_NAME, p.nameIndex);
    sel(IDC_HP_OWNER, p.owner);
    sel(IDC_HP_FLAG, p.flag);
    for (int d = 0; d < 6; ++d) {
        chk(IDC_HP_ROAD_N + d, p.roads[d]);
        chk(IDC_HP_RAIL_N + d, p.rails[d]);
    }
    chk(IDC_HP_STATION, p.station, p.stationEnabled);
    chk(IDC_HP_DIRT, p.dirt, p.dirtEnabled);
    chk(IDC_HP_PAINT, p.paint, p.paintEnabled);
    // Whether a hex may be blown is a rule of the scenario, not of the hex: RefillView works out
    // m_blownEnabled when the map is loaded.
    chk(IDC_HP_BLOWN, p.blown, m_blownEnabled);
    chk(IDC_HP_MINE_AXIS, p.mineAxis);
    chk(IDC_HP_MINE_ALLIED, p.mineAllied);
    // Three boxes for each side, in the order of p.victory. The remainder picks out the first of
    // each three: i = 0 and i = 3 are BV1 and BV2, which follow marksEnabled, while the V and TV
    // boxes follow gradedVictory.
    const int ids[6] = {IDC_HP_BV1, IDC_HP_V1, IDC_HP_TV1, IDC_HP_BV2, IDC_HP_V2, IDC_HP_TV2};
    for (int i = 0; i < 6; ++i)
        chk(ids[i], p.victory[i], i % 3 == 0 ? p.marksEnabled : p.gradedVictory);
    for (int i = 0; i < 4; ++i) {
        chk(kSupplyIds[i], p.supply[i], p.marksEnabled);
        chk(kDeployIds[i], p.deploy[i], p.marksEnabled);
    }
    chk(IDC_HP_ESC_AIR, p.escAir, p.escEnabled);
    chk(IDC_HP_ESC_GND, p.escGround, p.escEnabled);
    chk(IDC_HP_TURN_ENABLE, p.turnPrestige, p.turnEnabled);
    if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_HP_MODIFIER)))
        e->ChangeValue(wxString::Format("%d", p.modifier));
    FindWindow(IDC_HP_TURN_HEX)->SetLabel(wxString::Format("%d", p.turnHex));
    FindWindow(IDC_HP_BASE)->SetLabel(wxString::Format("%d", p.prestigeBase));
    FindWindow(IDC_HP_TURN_BASE)->SetLabel(wxString::Format("%d", p.turnBase));
    // The prestige is worked out from the game for this position, not from the numbers shown
    // beside it.
    FindWindow(IDC_HP_PRES)
        ->SetLabel(wxString::Format("%d", HexPrestige(theGame, m_data.curRow, m_data.curCol)));
    const SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
    sel(IDC_MV_TRIG_TYPE, hex.trigType);
    sel(IDC_MV_TRIG_MSG, hex.trigText);
    auto num = [this](int id, int value) {
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
            e->ChangeValue(wxString::Format("%d", value));
    };
    num(IDC_MV_TRIG_PARAM, hex.trigParam);
    num(IDC_MV_TRIG_EQP, hex.trigEqp);
    num(IDC_MV_TRIG_TRANSPORT, hex.trigTransport);
    // Trigger types 8 and 9 name a unit by equipment and transport; the other types use the single
    // parameter. The two sets of controls take turns in the same cell.
    const bool unitTrigger = hex.trigType == 8 || hex.trigType == 9;
    FindWindow(IDC_MV_TRIG_PARAM)->Show(!unitTrigger);
    FindWindow(IDC_MV_TRIG_PARAM_LABEL)->Show(!unitTrigger);
    FindWindow(IDC_MV_TRIG_EQP)->Show(unitTrigger);
    FindWindow(IDC_MV_TRIG_TRANSPORT)->Show(unitTrigger);
    // The transport field opens only for equipment that may have one, and the equipment is read
    // from the hex, so it follows once the equipment number has been stored.
    FindWindow(IDC_MV_TRIG_TRANSPORT)->Enable(unitTrigger && TriggerTransportAllowed(hex.trigEqp));
    FindWindow(IDC_MV_TRIG_PICK_EQP)->Show(unitTrigger);
    FindWindow(IDC_MV_TRIG_PICK_TRANSPORT)->Show(unitTrigger);
    FindWindow(IDC_MV_TRIG_PICK_EQP)->Enable(unitTrigger && GetEqpPicker() != nullptr);
    FindWindow(IDC_MV_TRIG_PICK_TRANSPORT)
        ->Enable(unitTrigger && GetEqpPicker() != nullptr && TriggerTransportAllowed(hex.trigEqp));
    FindWindow(IDC_MV_DEPLOY_UDS)->Enable(theGame.loaded && theGame.units && theGame.unitCount > 0);
    FindWindow(IDC_MV_BUY)->Enable(theGame.loaded && GetMapPurchase() != nullptr);
    FindWindow(IDC_MV_PRESTIGE_CALC)->Enable(theGame.loaded && EditorLinks().prestigeCalc != nullptr);
    FindWindow(IDC_MV_TRIG_ADD)->Enable(theGame.IsScenario() != FALSE);
    // The unit shown on the hex.
    const int shown = m_data.HexUnitsAt(m_data.curRow, m_data.curCol).shownUnit;
    const int reinf = shown ? UnitReinforceValue(theGame, shown) : 0;
    num(IDC_MV_FACING, shown ? theGame.units[shown].face : 0);
    num(IDC_MV_REINF, reinf);
    // The sign tells the state: -5 gives "Disband", 5 gives "Reinf", and 0 leaves the choice
    // between "On HQ" and "Deployed" to the unit's deploy state.
    FindWindow(IDC_MV_UNIT_TEXT2)
        ->SetLabel(!shown                                     ? ""
                   : reinf < 0                                ? "Disband"
                   : reinf > 0                                ? "Reinf"
                   : theGame.units[shown].deploy == kDeployHQ ? "On HQ"
                                                              : "Deployed");
    for (int id : {int(IDC_MV_NAME_UNIT), int(IDC_MV_COPY_UNIT), int(IDC_MV_CUT_UNIT)})
        FindWindow(id)->Enable(m_data.selectedUnit >= 1 && m_data.selectedUnit <= theGame.unitCount);
    // Stricter than the buttons above: these four describe the unit on the current hex, so the
    // selected unit must stand there, as OnUnitTool demands too.
    for (int id : {int(IDC_MV_FACING), int(IDC_MV_REINF), int(IDC_MV_FACE_PREV), int(IDC_MV_FACE_NEXT)})
        FindWindow(id)->Enable(m_data.selectedUnit >= 1 && m_data.selectedUnit <= theGame.unitCount &&
                               SelectedUnitOnCurrentHex());
    {
        // The clipboard is opened just long enough to see whether it holds a unit, and closed
        // again, since other programs cannot use it meanwhile. When it cannot be opened, Paste
        // stays disabled until the panel is shown again.
        std::vector<uint8_t> block;
        plat::IClipboard& clipboard = plat::Clipboard();
        bool held = false;
        if (UnitClipFormat && clipboard.Open()) {
            held = clipboard.GetData(UnitClipFormat, block);
            clipboard.Close();
        }
        FindWindow(IDC_MV_PASTE_UNIT)->Enable(held);
    }
    // Tips that follow the trigger type and the game folder, made as the hex is shown.
    const SMapTipState tips = CurrentMapTipState(hex.trigType);
    // 2009 and 2994 give the loaded map's stored size, which a load or a shape command changes.
    for (int id : {int(IDC_MV_TRIG_PARAM), int(IDC_HP_BV2), int(IDC_HP_V2), int(IDC_HP_TV2), int(IDC_MV_MAP_EDITOR),
                   int(IDC_MV_SEE_SIZE)}) {
        CString text;
        MapViewTip(id, tips, text);
        if (wxWindow* w = FindWindow(id))
            w->SetToolTip(plat::ToWx(text));
    }
    // Trigger fields were shown or hidden above, so the form is laid out again, still under
    // m_showing.
    m_form->Layout();
    m_showing = FALSE;
    // A hex the rules do not allow as an escape hex keeps its bits until the user changes them.
    if (p.escapeConflict)
        theStatusText0.Set("Escape hex conflict: cannot be SH,DH VH and Escape");
}

// Stores one changed control of the hex panel. The kind of control gives the value: 0 or 1 from a
// check box, the position from a combo, the number from the modifier field. TRUE means the id was
// dealt with, also after a refused number; FALSE means the window is none of these.
BOOL CMapFormView::OnHexPanelChange(int id)
{
    int value = 0;
    wxWindow* w = FindWindow(id);
    if (auto* c = dynamic_cast<wxCheckBox*>(w))
        value = c->GetValue() ? 1 : 0;
    else if (auto* c = dynamic_cast<wxChoice*>(w))
        value = c->GetSelection();
    else if (id == IDC_HP_MODIFIER) {
        if (!EditNumber(w, 0, 4, value)) {
            // Puts the stored modifier back into the field after the refusal.
            RefreshPanel();
            return TRUE;
        }
    } else
        return FALSE;
    SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
    // Terrain has a path of its own, because ChangeHexTerrain needs the hex's position and not
    // just its cell. AfterHexSideChange then does the marking and redrawing.
    if (id == IDC_HP_TERRAIN) {
        if (ChangeHexTerrain(theGame, m_data.curRow, m_data.curCol, value))
            AfterHexSideChange(TRUE);
        RefreshPanel();
        return TRUE;
    }
    CString warning;
    // The change is first tried on a copy. That brings out the warning before the real hex is
    // touched, and leaves the result of the trial behind.
    SHex probe = hex;
    ApplyHexPanelChange(theGame, probe, id, value, warning);
    // The option to skip confirmations hides the warning but does not stop the change.
    if (!warning.IsEmpty() && !(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfoStr(warning);
    const SHex before = hex;
    if (ApplyHexPanelChange(theGame, hex, id, value, warning)) {
        theGame.FileZrv::SetModified(1);
        // The name filter follows a renamed hex, so that the hex just edited does not drop out of
        // what is shown: name 3 makes the filter 4, "None" turns it off.
        if (id == IDC_HP_NAME && m_data.nameFilter)
            m_data.nameFilter = value > 0 ? value + 1 : 0;
        // Painting the tiled map again covers the whole map, so it is done only if the difference
        // between the old and the new cell shows in the tiles. The renderer is told because the
        // picture it drew from has changed.
        if (m_data.tiled && ChangeRedrawsTiles(before, hex)) {
            RenderTiledMap(m_picture, &theGame);
            m_renderer.PictureChanged();
        }
        // Ranges were worked out on the hex as it was.
        ResetHexMoveGrid();
        InvalidateMapArea();
    }
    RefreshPanel();
    return TRUE;
}

void CMapFormView::FitForm()
{
    // The form is as wide as its widest row (the filled combos included) and scrolls when it
    // is taller than the view.
    m_form->FitInside();
    // The toolkit gives -1 when it does not know the width of a scroll bar, and 16 is used then: a
    // form whose rows need 300 pixels gets at least 316.
    const int scrollbar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_form);
    m_form->SetMinSize(wxSize(m_form->GetSizer()->GetMinSize().x + std::max(scrollbar, 16), -1));
    Layout();
}

void CMapFormView::SetTips()
{
    // The toolkit takes the display time; GTK wraps tips at a width of its own, so the
    // 300-pixel limit of the tips is not set here.
    wxToolTip::Enable(true);
    wxToolTip::SetAutoPop(kMapTipDelay);
    // The tips start as for trigger type 0. ShowHexPanel replaces the few that depend on the
    // trigger type, the rules or the map's size whenever a hex is shown.
    const SMapTipState st = CurrentMapTipState(0);
    // Covers direct children only, hence the two calls below, for the view and for the form inside
    // it. Controls made with wxID_ANY get negative ids from the toolkit and are passed over.
    auto apply = [&st](wxWindow* parent) {
        for (wxWindow* w : parent->GetChildren()) {
            CString text;
            if (w->GetId() > 0 && MapViewTip(w->GetId(), st, text) && !text.IsEmpty())
                w->SetToolTip(plat::ToWx(text));
        }
    };
    apply(this);
    apply(m_form);
}

// Gives each command its action and, for most, the test that enables its menu entry. Many actions
// test the state again, because a key or a mouse click sends a command without going through the
// menu.
void CMapFormView::RegisterCommands()
{
    auto usable = [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsMapUsable()); };
    for (UINT id : {UINT(ID_MV_ROW_UP), UINT(ID_MV_ROW_DOWN), UINT(ID_MV_COL_LEFT), UINT(ID_MV_COL_RIGHT),
                    UINT(ID_MV_HOME), UINT(ID_MV_END)}) {
        // The current hex moves first; AfterCurrentMoved then scrolls if needed and refreshes.
        // When the hex could not move, nothing is redrawn.
        OnCommand(id, [this, id] {
            if (m_data.IsMapUsable() && m_data.MoveByCommand(id))
                AfterCurrentMoved();
        });
        plat::CCmdTarget::OnUpdate(id, usable);
    }
    OnCommand(ID_MV_CENTRE, [this] {
        if (!m_data.IsMapUsable() || theGame.IsFitMode())
            return;
        // Centring changes the scroll position, so the screen positions of the current hex are
        // worked out again before the redraw.
        theGame.CenterOnPos(m_data.curPos);
        m_data.UpdateCurrentPositions();
        InvalidateMapArea();
    });
    plat::CCmdTarget::OnUpdate(ID_MV_CENTRE, usable);
    for (UINT id : {UINT(ID_MV_SCROLL_UP), UINT(ID_MV_SCROLL_DOWN), UINT(ID_MV_SCROLL_LEFT),
                    UINT(ID_MV_SCROLL_RIGHT), UINT(ID_MV_SCROLL_HOME), UINT(ID_MV_SCROLL_END)}) {
        // Scrolling leaves the current hex where it is, so the map is redrawn but the panel needs
        // no refresh.
        OnCommand(id, [this, id] {
            if (m_data.IsMapUsable() && m_data.ScrollByKey(id))
                InvalidateMapArea();
        });
        plat::CCmdTarget::OnUpdate(id, usable);
    }
    // The filter is changed by code and not through the combos, so ApplyFilter is asked to show it
    // in them.
    OnCommand(ID_MV_FIT_FILTER, [this] {
        if (m_data.IsMapUsable() && m_data.FitFilterToSelected())
            ApplyFilter(TRUE);
    });
    plat::CCmdTarget::OnUpdate(ID_MV_FIT_FILTER, usable);
    for (UINT id : {UINT(ID_MV_NEXT_UNIT), UINT(ID_MV_PREV_UNIT)}) {
        OnCommand(id, [this, id] { OnFieldChanged(int(id)); });
        plat::CCmdTarget::OnUpdate(id, usable);
    }
    OnCommand(ID_MV_TOGGLE_NAMES, [this] {
        m_data.showNames = !m_data.showNames;
        InvalidateMapArea();
    });
    plat::CCmdTarget::OnUpdate(ID_MV_TOGGLE_NAMES, usable);
    OnCommand(ID_MV_HIDE_STRATEGIC_PICTURE, [this] {
        // The switch is set and cleared only in the strategic view; it stays in force after.
        if (m_data.strategic)
            m_data.hideStrategicPicture = !m_data.hideStrategicPicture;
        InvalidateMapArea();
    });
    plat::CCmdTarget::OnUpdate(ID_MV_HIDE_STRATEGIC_PICTURE, [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsMapUsable() && m_data.strategic);
        ui->SetCheck(m_data.hideStrategicPicture);
    });
    // Purchase Units buys here as the Buy button does, for the selected unit's player.
    OnCommand(ID_PURCHASE_UNITS, [this] { OnBuyUnits(); });
    plat::CCmdTarget::OnUpdate(ID_PURCHASE_UNITS, [](plat::CCmdUI* ui) {
        ui->Enable(theGame.loaded && theGame.IsScenario() && GetMapPurchase() != nullptr ? TRUE : FALSE);
    });
    OnCommand(ID_SHOW_REINFORCE, [this] {
        // The switch changes which hexes the index counts as occupied, hence the rebuild before
        // the redraw.
        m_data.reinfHexes = !m_data.reinfHexes;
        m_data.RebuildUnitIndex();
        InvalidateMapArea();
        RefreshPanel();
    });
    plat::CCmdTarget::OnUpdate(ID_SHOW_REINFORCE, [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsMapUsable());
        ui->SetCheck(m_data.reinfHexes);
    });
    OnCommand(ID_EMBARK_ON_DRAG, [this] { m_data.embarkOnDrag = !m_data.embarkOnDrag; });
    plat::CCmdTarget::OnUpdate(ID_EMBARK_ON_DRAG, [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsMapUsable());
        ui->SetCheck(m_data.embarkOnDrag);
    });
    // Posted by the deploy list and other windows after they changed units.
    OnMessage(WM_TK_REBUILD_HEX_DATA, [this](WPARAM, LPARAM) -> LRESULT {
        if (m_data.IsMapUsable()) {
            m_data.RebuildUnitIndex();
            InvalidateMapArea();
            RefreshPanel();
        }
        return 0;
    });
    for (UINT id :
         {UINT(ID_MV_ADD_NAME), UINT(ID_MV_ADD_NAME_KEY), UINT(ID_MV_EDIT_NAME), UINT(ID_MV_COPY_NAME),
          UINT(ID_MV_EXPORT_NAMES), UINT(ID_MV_IMPORT_NAMES), UINT(ID_MV_CLEAR_NAMES)}) {
        OnCommand(id, [this, id] { OnMapNameCommand(id); });
        plat::CCmdTarget::OnUpdate(id, [this, id](plat::CCmdUI* ui) {
            // A loaded game is enough for most name commands. Copying takes the name of the
            // current hex and needs a usable map; exporting needs a name count above 1.
            BOOL on = theGame.loaded;
            if (id == ID_MV_COPY_NAME)
                on = m_data.IsMapUsable();
            else if (id == ID_MV_EXPORT_NAMES)
                on = theGame.loaded && theGame.CGameMap::GetNameCount() > 1;
            ui->Enable(on);
        });
    }
    OnCommand(ID_MV_REINF_TO_POOL, [this] { OnMoveReinforcementsToPool(); });
    OnCommand(ID_MV_GLOBAL_MAP, [this] { OnGlobalMapChanges(); });
    for (UINT id :
         {UINT(ID_MV_IMPORT_MAP), UINT(ID_MV_EXPORT_MAPX), UINT(ID_MV_EXPORT_PG2), UINT(ID_MV_LOAD_PICTURE),
          UINT(ID_MV_CONVERT_TILED), UINT(ID_MV_RESIZE_TILED), UINT(ID_MV_ADD_ROWS_COLS),
          UINT(ID_MV_CLEAN_OUT_OF_BOUNDS), UINT(ID_MV_ROTATE_LEFT), UINT(ID_MV_ROTATE_RIGHT)}) {
        OnCommand(id, [this, id] { OnMapFileCommand(id); });
        plat::CCmdTarget::OnUpdate(id, [this, id](plat::CCmdUI* ui) {
            // The resize and grow commands want a map drawn from tiles, converting wants one that
            // still has a picture, and the two exports want a defined map. OnMapFileCommand tests
            // these again in its own cases.
            BOOL on = theGame.loaded;
            if (id == ID_MV_EXPORT_MAPX || id == ID_MV_EXPORT_PG2)
                on = on && theGame.m_MapDefined;
            else if (id == ID_MV_CONVERT_TILED)
                on = on && !theGame.HasNoPicture();
            else if (id == ID_MV_RESIZE_TILED || id == ID_MV_ADD_ROWS_COLS)
                on = on && theGame.m_MapDefined && theGame.HasNoPicture();
            else if (id == ID_MV_ROTATE_LEFT || id == ID_MV_ROTATE_RIGHT)
                on = m_data.IsMapUsable();
            ui->Enable(on);
        });
    }
    plat::CCmdTarget::OnUpdate(ID_MV_GLOBAL_MAP, usable);
    RegisterPictureCommands();
    // Switches the meaning of the Ctrl+NumPad side keys between roads and rails; nothing in the
    // map changes, so nothing is redrawn.
    OnCommand(ID_MV_ROAD_RAIL_MODE, [this] { m_roadKeys = !m_roadKeys; });
    plat::CCmdTarget::OnUpdate(ID_MV_ROAD_RAIL_MODE, usable);
    for (int k = 0; k < 6; ++k) {
        const UINT side = ID_MV_SIDE_KEY_N + k, river = ID_MV_RIVER_KEY_N + k;
        // k is captured by value, so each key keeps its own side after the loop has ended. The
        // flip changes the cell directly, and AfterHexSideChange marks the game and paints the
        // tiles again.
        OnCommand(side, [this, k] {
            if (!m_data.IsMapUsable())
                return;
            FlipRoadOrRailSide(theGame.GetCellRC(m_data.curRow, m_data.curCol), m_roadKeys, k);
            AfterHexSideChange(TRUE);
        });
        OnCommand(river, [this, k] {
            // The river keys also wait until the view has been filled once, which is what
            // m_data.built records.
            if (!m_data.IsMapUsable() || !m_data.built)
                return;
            RiverSideCommand(theGame, theGame.GetCellRC(m_data.curRow, m_data.curCol), k);
            AfterHexSideChange(TRUE);
        });
        plat::CCmdTarget::OnUpdate(side, usable);
        plat::CCmdTarget::OnUpdate(river, usable);
    }
    OnCommand(ID_MV_RIVER_SPECIAL, [this] {
        if (!m_data.IsMapUsable() || !m_data.built)
            return;
        RiverSpecialCommand(theGame, theGame.GetCellRC(m_data.curRow, m_data.curCol));
        AfterHexSideChange(TRUE);
    });
    plat::CCmdTarget::OnUpdate(ID_MV_RIVER_SPECIAL, usable);
    for (UINT id : {UINT(ID_MV_FORT_UP), UINT(ID_MV_FORT_DOWN)}) {
        OnCommand(id, [this, id] {
            // Row 0 is refused here while column 0 is allowed. The dialog command below has the
            // same limits.
            if (!m_data.IsMapUsable() || !SModeActive || m_data.curRow < 1 || m_data.curCol < 0)
                return;
            CString message;
            // A refused step can come with a reason, which is shown, or without one, and then
            // nothing happens.
            if (FortressStep(theGame.GetCellRC(m_data.curRow, m_data.curCol), id == ID_MV_FORT_UP ? 1 : -1,
                             message))
                AfterHexSideChange(FALSE);
            else if (!message.IsEmpty())
                MsgNoticeStr(message);
        });
        plat::CCmdTarget::OnUpdate(
            id, [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsMapUsable() && SModeActive); });
    }
    OnCommand(ID_MV_FORT_DIALOG, [this] {
        if (!m_data.IsMapUsable() || !SModeActive || m_data.curRow < 1 || m_data.curCol < 0)
            return;
        SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
        // The dialog writes into the hex itself. The copy tells afterwards whether it changed, so
        // that OK without a change does not mark the game modified.
        const SHex before = hex;
        DlgFortress dlg(this);
        dlg.SetHex(&hex);
        if (dlg.DoModal() == IDOK && std::memcmp(&before, &hex, sizeof before) != 0)
            AfterHexSideChange(FALSE);
    });
    plat::CCmdTarget::OnUpdate(ID_MV_FORT_DIALOG,
                               [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsMapUsable() && SModeActive); });
    OnCommand(ID_HIDE_STRENGTH0, [this] {
        // Flips a single bit of the settings, also when no map is shown. The index is rebuilt
        // because the option decides which units count as shown.
        theSettings.OptionsHigh ^= kOptHiHideStrength0;
        if (m_data.IsMapUsable()) {
            m_data.RebuildUnitIndex();
            InvalidateMapArea();
            RefreshPanel();
        }
    });
    plat::CCmdTarget::OnUpdate(ID_HIDE_STRENGTH0, [](plat::CCmdUI* ui) {
        ui->SetCheck((theSettings.OptionsHigh & kOptHiHideStrength0) ? 1 : 0);
    });
    // Without a reinforcement in the game the move has nothing to move.
    plat::CCmdTarget::OnUpdate(ID_MV_REINF_TO_POOL, [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsMapUsable() && HasReinforcements(theGame));
    });
    OnCommand(ID_MV_MAP_SHOT, [this] { OnSaveMapShot(); });
    plat::CCmdTarget::OnUpdate(ID_MV_MAP_SHOT, usable);
}

// Runs once the controls exist. The combos are filled before FitForm, whose width includes their
// entries, and stretch is set before OnUpdate, which returns at once while it is 0. With m_filled
// still unset, the closing call leads to the first RefillView.
void CMapFormView::OnInitialUpdate()
{
    m_data.built = 0;
    CFilterCombos combos(m_form);
    MapViewFilter.FillCombos(combos, IDC_MV_FILTER_COUNTRY, IDC_MV_FILTER_CLASS, IDC_MV_FILTER_DEPLOY,
                             IDC_MV_FILTER_KIND);
    FitForm();
    m_data.stretch = 1;
    m_data.seeSize = 0;
    m_mapWnd->Show();
    OnUpdate(nullptr, 0);
}

// Hint 1 stands for a changed document and refills everything, hint 2 refreshes the panel alone.
// Another hint does nothing, unless the view has never been filled, in which case it is filled
// now.
void CMapFormView::OnUpdate(plat::CDocView*, long hint)
{
    if (!m_data.stretch)
        return;
    if (hint == 1 || !m_filled) {
        // Every open starts the shared mark strip again, from the folder of the new file.
        if (hint == 1)
            theMapImgList.Reset();
        RefillView();
        m_filled = 1;
    } else if (hint == 2) {
        RefreshPanel();
    }
}

// Puts the view away or brings it up. Leaving stores the controls, frees the unit icons and stops
// the edge timer. Coming up starts the timer, takes over the filter or the unit of the units view
// and the hex of the map editor where these apply, and refills only when the view has not been
// filled or its map cannot be used.
void CMapFormView::OnActivateView(BOOL activate)
{
    if (!activate) {
        // Switches and the turn filter are stored first, so that they are still there when the
        // view comes back.
        ReadControls();
        DeleteUnitIcons();
        if (!m_data.strategic && (theSettings.OptionsLow & kOptMaxiMap) && theFrame &&
            theFrame->IsMaximized())
            theFrame->RestoreWindow();
        KillTimer(kEdgeTimer);
        return;
    }
    // A button pressed before the view was left must not arm a drag now.
    m_data.buttonUnit = -1;
    if (!theGame.loaded) {
        theStatusText1.Set("");
        theStatusText0.Set("No file loaded");
        m_mapWnd->Show();
        InvalidateMapArea();
        return;
    }
    theStatusText0.Set("");
    // Every 16 milliseconds, about 60 times a second, OnTimer looks whether the pointer rests at
    // the frame's edge.
    SetTimer(kEdgeTimer, 16);
    // View 4 is the units view. With the option set, its filter replaces the map's own on each
    // change from there to here.
    if (thePrevViewKind == 4 && (theSettings.Options2 & kOpt2SyncMapUnitsFilter))
        MapViewFilter = UnitsViewFilter;
    if (!m_filled || !m_data.built || !m_data.IsMapUsable()) {
        // Marks the picture as not loaded, so that the refill does not go on with the state of an
        // earlier one.
        theGame.m_Picture.valid = 0;
        RefillView();
        m_filled = 1;
    } else {
        // The icons were deleted when the view was left. The strategic view does without them.
        if (!m_data.strategic)
            RebuildUnitIcons();
        if (SyncFilterFromUnitsView()) {
            LayoutMapArea(FALSE);
            CPos c;
            theGame.CenterOnHex(c, m_data.curRow, m_data.curCol);
            m_data.UpdateCurrentPositions();
            PushControls(); // the filter combos show the filter the unit brought
        }
        // Units may have been edited, added or removed in the other view, so the index is made
        // afresh even when no unit was taken over.
        m_data.RebuildUnitIndex();
    }
    // Back from the map editor on the game's map: the editor's current hex is the one to show.
    if (thePrevViewKind == kViewMapEditor && theViewMap == static_cast<CGameMap*>(&theGame))
        if (auto* editor = dynamic_cast<CMapEditForm*>(theMapEdit); editor && editor->Data().IsGameMap()) {
            // The geometry comes first, since centring works with the size of the view. After that
            // the position is set, the map centred and the screen positions updated, in this
            // order.
            LayoutMapArea(FALSE);
            m_data.SetRowFromEdit(editor->Data().curRow);
            m_data.SetColFromEdit(editor->Data().curCol);
            CPos c;
            theGame.CenterOnHex(c, m_data.curRow, m_data.curCol);
            m_data.UpdateCurrentPositions();
        }
    InvalidateMapArea();
    RefreshPanel();
}

// Drops what belongs to the old game: selection state, icon mode and picture. m_filled goes to 0,
// so the next activation fills the view again. The form may not exist yet, hence the test before
// the controls are pushed.
void CMapFormView::ClearScenario()
{
    m_data.ClearScenario();
    m_selectedUnit = -1;
    m_simpleMarks = 1;
    m_filled = 0;
    m_picture.Free();
    m_renderer.PictureChanged();
    if (m_form)
        PushControls();
}

// Makes the picture the view draws from, either painted from tiles or read from the map's picture
// file, and records in m_Picture.valid whether that worked. The hex measures and picture size are
// set only after a file has been read.
BOOL CMapFormView::LoadMapPictureForView()
{
    FileGAM& g = theGame;
    // Told before either way is tried, so the renderer keeps nothing of the old picture, even if
    // loading fails.
    m_renderer.PictureChanged();
    if (m_data.tiled) {
        const BOOL ok = CreateTiledMapPicture(m_picture, &g);
        g.m_Picture.valid = ok ? 1 : 0;
        return ok;
    }
    // A picture name from the file is a bare name: no folder of the data reaches the path.
    CString path = g.m_Picture.fileName;
    // The stored full path may belong to another machine or a moved folder. In that case the file
    // is looked for by the picture's name, and the path found is taken.
    if (path.IsEmpty() || !plat::FileExists(path)) {
        LoadMapPicture(g, PlainStoredName(g.GetPictureName()));
        path = g.m_Picture.fileName;
    }
    if (path.IsEmpty() || !m_picture.Load(path)) {
        g.m_Picture.valid = 0;
        return FALSE;
    }
    // The size of the picture just read becomes the map's size in pixels, after the hex measures
    // have been set.
    g.SetHexMetrics(45, 50, 60, 0);
    const CSize size(m_picture.GetWidth(), m_picture.GetHeight());
    g.SetPictureSize(&size, 0, 0);
    g.m_Picture.valid = 1;
    return TRUE;
}

BOOL CMapFormView::SyncFilterFromUnitsView()
{
    // Coming from the units view: its unit, shown whatever the filter showed before (the filter
    // follows the unit's deploy state), on its hex, as the selected unit.
    if (thePrevViewKind != 4 || !theUnitsView || theUnitsView->m_selectedUnit < 1 ||
        theUnitsView->m_selectedUnit > theGame.unitCount)
        return FALSE;
    const int unit = theUnitsView->m_selectedUnit;
    // The filter is changed before the unit is selected, and callers rebuild the index afterwards,
    // so that the unit is among those shown.
    MapViewFilter.FollowDeployState(unit);
    m_data.selectedUnit = unit;
    // y is the row and x the column of a unit.
    m_data.SetRowFromEdit(theGame.units[unit].y);
    m_data.SetColFromEdit(theGame.units[unit].x);
    theStatusText0.Set("");
    theStatusText1.Set(kMapClickHelp);
    return TRUE;
}

// Fills the view for the game now loaded, or empties it when there is none. The steps build on
// each other: filter combos, leaving the enlarged size, picture, overlay, layout, the unit taken
// over from the units view, panel combos, unit index, screen positions, and at the end the
// controls and the panel. Moving a step ahead of what it needs shows values from the map before.
void CMapFormView::RefillView()
{
    // The selection holds record numbers of the earlier game, which would point at unrelated units
    // now.
    m_data.selection.clear();
    // An empty set shows every unit: "Select" cannot stay on over it (it would hide them all
    // and, disabled, could not be unticked).
    m_data.select = 0;
    if (!theGame.loaded) {
        ClearScenario();
        m_mapWnd->Show();
        FindWindow(IDC_MV_UNIT_TEXT)->SetLabel("");
        FindWindow(IDC_MV_UNIT_TEXT2)->SetLabel("");
        FindWindow(IDC_MV_MAP_LABEL)->SetLabel("No map");
        FindWindow(IDC_MV_UNITS_LABEL)->SetLabel(" 0/0 units");
        PushControls();
        InvalidateMapArea();
        return;
    }
    {
        // The entries must be there before PushControls can select one of them.
        CFilterCombos combos(m_form);
        MapViewFilter.FillCombos(combos, IDC_MV_FILTER_COUNTRY, IDC_MV_FILTER_CLASS, IDC_MV_FILTER_DEPLOY,
                                 IDC_MV_FILTER_KIND);
        FitForm();
    }
    PushControls();
    m_data.tiled = theGame.HasNoPicture() ? 1 : 0;
    if (!m_data.tiled && theGame.HasNoPicture())
        m_data.tiled = 1;
    // This comes before the picture is loaded, so that the picture, the layout and the label below
    // use the map's own row and column counts.
    LeaveSeeSize();
    LoadMapPictureForView();
    RefreshOverlay(theGame, m_data.showOverlay);
    LayoutMapArea(FALSE);
    EnsureMapMarksLoaded();

    char text[512];
    CString suffix;
    if (m_data.tiled)
        suffix = (theSettings.Options2 & kOpt2HalvguiTiles) ? "*HV tiles" : "*Tesselkit tiles";
    // The label gives the picture's name, the map's size as columns by rows, the picture's size in
    // pixels and, for a tiled map, the tile set. Text beyond the buffer is cut off by snprintf.
    std::snprintf(text, sizeof text, "  %s  ( %d x %d )  ( %d x %d ) %s",
                  SplitPath(theGame.m_Picture.fileName, 3).GetString(), int(theGame.m_Cols),
                  int(theGame.m_Rows), theGame.m_PicWidth, theGame.m_PicHeight, suffix.GetString());
    FindWindow(IDC_MV_MAP_LABEL)->SetLabel(plat::ToWx(CString(text)));

    // Must stand before the index is built, because it can change the filter the index is built
    // with.
    SyncFilterFromUnitsView();
    FillPanelCombos();
    FitForm();
    // Scenarios whose rules forbid blown hexes have the switch disabled.
    m_blownEnabled = (theGame.options3 & 0x0001) ? 0 : 1;
    // The index needs the final filter, and the unit count that PushControls shows comes after it.
    m_data.RebuildUnitIndex();
    m_data.UpdateCurrentPositions();
    // On the first fill the scroll position is left as the layout made it and the view is marked
    // as built. On later fills the current hex is brought into view. AfterMapReshaped clears the
    // mark to get the first behaviour again.
    if (m_data.built)
        theGame.ScrollIntoView(m_data.curPos.x, m_data.curPos.y);
    else
        m_data.built = 1;
    PushControls();
    RefreshPanel();
    // The units view asked for the deploy list: it opens on that view's unit.
    if (theDeployMode && !TheDeployList() && theUnitsView && theUnitsView->m_selectedUnit >= 1 &&
        theUnitsView->m_selectedUnit <= theGame.unitCount) {
        // OnDeployButton reads the controls and opens the list for the selected unit, so the unit
        // is set before it. The list is then put on that unit and shown.
        const int unit = theUnitsView->m_selectedUnit;
        m_data.selectedUnit = unit;
        OnDeployButton();
        if (CDeploy* list = TheDeployList()) {
            list->m_data.SelectUnit(unit);
            list->ShowList();
        }
    }
    InvalidateMapArea();
}

// Carries the state of the view to the controls, the counterpart of ReadControls. It ends by
// clearing m_showing, so it may not be called from within another fill that still needs the flag;
// RefreshPanel therefore runs it and ShowHexPanel one after the other.
void CMapFormView::PushControls()
{
    m_showing = TRUE;
    for (const auto& s : kSwitches)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(s.id)))
            c->SetValue(m_data.*s.member != 0);
    for (int p = 0; p < 4; ++p)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_MV_PLAYER1 + p)))
            c->SetValue(m_data.playersShown[p] != 0);
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_MV_TERRAIN_SHOWN)))
        c->SetValue(m_data.terrFilterShown != 0);
    auto set = [this](int id, int pos) {
        // A filter value outside the combo's entries leaves it blank, and TakeFilterCombos then
        // keeps the filter's own value.
        if (auto* c = dynamic_cast<wxChoice*>(FindWindow(id)))
            c->SetSelection(pos >= 0 && pos < int(c->GetCount()) ? pos : wxNOT_FOUND);
    };
    set(IDC_MV_FILTER_COUNTRY, MapViewFilter.country);
    set(IDC_MV_FILTER_CLASS, MapViewFilter.unitClass);
    set(IDC_MV_FILTER_DEPLOY, MapViewFilter.deploy);
    set(IDC_MV_FILTER_KIND, MapViewFilter.kind);
    auto text = [this](int id, int value) {
        // ChangeValue sets the text without sending a text event, unlike SetValue.
        if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
            e->ChangeValue(wxString::Format("%d", value));
    };
    text(IDC_MV_ROW, m_data.curRow);
    text(IDC_MV_COL, m_data.curCol);
    text(IDC_MV_TURN, m_data.reinfTurnFilter);
    FindWindow(IDC_MV_TURN)->Enable(m_data.IsTurnFilterEnabled() != FALSE);
    // Without a selection the box cannot be ticked, since showing only selected units would hide
    // them all.
    FindWindow(IDC_MV_SELECT)->Enable(!m_data.selection.empty());
    FindWindow(IDC_MV_UNITS_LABEL)->SetLabel(plat::ToWx(m_data.UnitsLabel()));
    m_showing = FALSE;
}

// Stores the switches, the players' boxes, the terrain box and the turn filter. The row, column
// and filter combos are not read here: their own cases in OnFieldChanged take them. Commands call
// it first, so that they work on what the form shows.
void CMapFormView::ReadControls()
{
    if (!m_form)
        return;
    for (const auto& s : kSwitches)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(s.id)))
            m_data.*s.member = c->GetValue() ? 1 : 0;
    for (int p = 0; p < 4; ++p)
        if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_MV_PLAYER1 + p)))
            m_data.playersShown[p] = c->GetValue() ? 1 : 0;
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_MV_TERRAIN_SHOWN)))
        m_data.terrFilterShown = c->GetValue() ? 1 : 0;
    // A refused number leaves the stored turn as it was.
    EditNumber(FindWindow(IDC_MV_TURN), 0, 255, m_data.reinfTurnFilter);
}

// Brings everything beside the map in line with the current hex: the selected unit, the movement
// range, the spotted hexes, the texts, the controls and the roses. It reads the unit index, so
// code that moved units rebuilds the index first. It does not redraw the map; callers ask for that
// themselves.
void CMapFormView::RefreshPanel()
{
    // The position is used to address the grid right below, so it is forced into the largest map:
    // row -1 becomes 0, and a row past the end becomes kMapMaxRows - 1.
    m_data.curRow = std::clamp(m_data.curRow, 0, kMapMaxRows - 1);
    m_data.curCol = std::clamp(m_data.curCol, 0, kMapMaxCols - 1);
    if (theGame.loaded) {
        const SHexUnits& hu = m_data.HexUnitsAt(m_data.curRow, m_data.curCol);
        // The selected unit is the unit the hex shows: none on an empty hex, so that the unit
        // edits are not left bound to a unit elsewhere.
        m_data.selectedUnit = hu.shownUnit;
        m_selectedUnit = m_data.selectedUnit;
        // A pointer into the unit records, good for this call only, since adding or removing units
        // can move them.
        CUnit* unit = hu.shownUnit ? &theGame.units[hu.shownUnit] : nullptr;
        // The range is worked out again only for another unit than last time. An edit that changes
        // terrain or the unit itself must therefore call ResetHexMoveGrid before refreshing, or
        // the old range would stay.
        if (m_data.unitRange && unit) {
            if (theMoveUnit != unit)
                CalcUnitMoveRange(unit, m_data.spotted);
        } else if (theMoveUnit) {
            ResetHexMoveGrid();
        }
        // Without a unit on the current hex, "Spotted hexes" shows what every shown unit sees;
        // on a unit's hex (without its movement range) what that unit sees, the other deployed
        // units entered first so that they cut its sight as they do in the display of all.
        if (m_data.spotted && !unit) {
            MarkSpottedHexes(m_data);
        } else if (m_data.spotted && !m_data.unitRange) {
            EnterDeployedUnits();
            MarkSpotRange(unit);
        }
        CString label;
        if (hu.shownUnit)
            theGame.GetUnitLabel(label, hu.shownUnit);
        FindWindow(IDC_MV_UNIT_TEXT)->SetLabel(plat::ToWx(label));
        // While a movement range is shown, the status text belongs to it and the help for clicking
        // is left out.
        if (!theMoveUnit)
            theStatusText1.Set(kMapClickHelp);
    }
    PushControls();
    ShowHexPanel();
    // Comes after the help text above and replaces it, so an armed paste tool is always named
    // unless a movement range is shown.
    if (m_mouse.tool.mode != kPasteNone && !theMoveUnit)
        theStatusText1.Set("Click Select, Right-Click View, Ctrl+Click Paste: " + m_mouse.PasteToolText());
    // Redraws without erasing the background. The unit box and the roses paint from the state just
    // set.
    if (wxWindow* w = FindWindow(IDC_MV_PREVIEW))
        w->Refresh(false);
    for (int id : {int(IDC_MV_ROAD_ROSE), int(IDC_MV_RAIL_ROSE)})
        if (wxWindow* w = FindWindow(id))
            w->Refresh(false);
}

// Brings the map and panel in line with a changed filter. The argument is TRUE when code changed
// the filter and the combos must still show it, and FALSE when the combos are where it came from.
void CMapFormView::ApplyFilter(BOOL refillCombos)
{
    if (refillCombos)
        PushControls();
    m_data.RebuildUnitIndex();
    InvalidateMapArea();
    RefreshPanel();
}

void CMapFormView::TakeFilterCombos()
{
    // A combo without a selection keeps the filter's value.
    const SUnitFilter& f = m_data.Filter();
    m_data.StoreFilter(plat::ChoiceIndex(FindWindow(IDC_MV_FILTER_COUNTRY), f.country),
                       plat::ChoiceIndex(FindWindow(IDC_MV_FILTER_CLASS), f.unitClass),
                       plat::ChoiceIndex(FindWindow(IDC_MV_FILTER_DEPLOY), f.deploy),
                       plat::ChoiceIndex(FindWindow(IDC_MV_FILTER_KIND), f.kind));
}

// Called after the current hex has moved. When the new or the previous hex lies outside the view,
// the map scrolls to the new one and the screen positions are worked out again, because they
// change with the scroll.
void CMapFormView::AfterCurrentMoved()
{
    const CGameMap& m = theGame;
    if (!m.IsHexInView(m_data.curPos) || !m.IsHexInView(m_data.prevPos)) {
        theGame.ScrollIntoView(m_data.curPos.x, m_data.curPos.y);
        m_data.UpdateCurrentPositions();
    }
    InvalidateMapArea();
    RefreshPanel();
}

// Receives the events of the form's controls and some commands that act like them. It first drops
// events caused by the form itself, then tries the paste tools, the hex panel and the single
// cases. An id that finds no return on the way is a plain switch: the end of the method reads the
// controls and redraws.
void CMapFormView::OnFieldChanged(int id)
{
    if (m_showing)
        return;
    if (!m_data.IsMapUsable())
        return;
    static const std::pair<int, int> kCaptures[] = {
        {1386, kPasteTerrain}, {1387, kPasteName},   {1388, kPasteRoads},
        {1389, kPasteRails},   {1390, kPasteUnit},   {1399, kPasteOwner},
        {1395, kPasteVictory}, {1396, kPasteSupply}, {1397, kPasteDeploy}};
    for (const auto& c : kCaptures)
        if (c.first == id) {
            // The controls are stored before the tool takes its value. A captured unit also
            // becomes the selected unit of the units view.
            ReadControls();
            if (m_mouse.Capture(c.second) && c.second == kPasteUnit && theUnitsView)
                theUnitsView->m_selectedUnit = m_data.selectedUnit;
            RefreshPanel();
            return;
        }
    // The ids of the hex panel, given partly as a range from 1300 to 1316, partly by name and
    // partly as single numbers. A control added to the panel has to be named here, or its change
    // would be read as that of a plain switch.
    if ((id >= 1300 && id <= 1316) || id == IDC_HP_STATION || id == IDC_HP_DIRT || id == IDC_HP_PAINT ||
        id == IDC_HP_BLOWN || id == IDC_HP_NAME || id == IDC_HP_OWNER || id == IDC_HP_FLAG ||
        id == IDC_HP_MINE_AXIS || id == IDC_HP_MINE_ALLIED || id == IDC_HP_BV1 || id == IDC_HP_V1 ||
        id == IDC_HP_TV1 || id == IDC_HP_BV2 || id == IDC_HP_V2 || id == IDC_HP_TV2 || id == IDC_HP_ESC_AIR ||
        id == IDC_HP_ESC_GND || id == IDC_HP_TURN_ENABLE || id == IDC_HP_MODIFIER || id == 1196 ||
        id == 1198 || id == 1226 || id == 1228 || id == 1206 || id == 1210 || id == 1229 || id == 1230) {
        OnHexPanelChange(id);
        return;
    }
    switch (id) {
    case IDC_MV_TRIG_TYPE:
    case IDC_MV_TRIG_PARAM:
    case IDC_MV_TRIG_EQP:
    case IDC_MV_TRIG_TRANSPORT: OnTriggerFields(); return;
    case IDC_MV_TRIG_MSG: {
        SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
        // A message number without an entry in the combo comes back unchanged, so it is not
        // overwritten. The game is marked only when another message was picked.
        const int pos = plat::ChoiceIndex(FindWindow(IDC_MV_TRIG_MSG), hex.trigText);
        if (pos != hex.trigText) {
            hex.trigText = static_cast<uint16_t>(pos);
            theGame.FileZrv::SetModified(1);
            InvalidateMapArea();
        }
        RefreshPanel();
        return;
    }
    case IDC_MV_TRIG_ADD:
        // The command can change the list of messages, so the combos are filled again before the
        // panel selects an entry.
        if (EditTriggerMessageCommand(theGame, m_data.curRow, m_data.curCol)) {
            FillPanelCombos();
            InvalidateMapArea();
        }
        RefreshPanel();
        return;
    case IDC_MV_TRIG_COPY: {
        const SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
        // The button works as a toggle: pressed again on a trigger of the same type it puts the
        // tool away, on another type it takes the new trigger.
        if (m_mouse.tool.mode == kPasteTrigger && m_mouse.tool.trigType == hex.trigType) {
            m_mouse.SetPasteMode(kPasteNone);
        } else {
            m_mouse.Capture(kPasteTrigger);
        }
        RefreshPanel();
        return;
    }
    case IDC_MV_NAME_TOOLS: OnNameTools(); return;
    case IDC_MV_TRIG_PICK_EQP:
    case IDC_MV_TRIG_PICK_TRANSPORT: {
        SHex& hex = theGame.GetCellRC(m_data.curRow, m_data.curCol);
        const BOOL changed = id == IDC_MV_TRIG_PICK_EQP ? PickTriggerEquipment(theGame, hex)
                                                        : PickTriggerTransport(theGame, hex);
        if (changed)
            InvalidateMapArea();
        RefreshPanel();
        return;
    }
    case IDC_MV_DEPLOY_UDS: OnDeployButton(); return;
    case IDC_MV_BUY: OnBuyUnits(); return;
    case IDC_MV_PRESTIGE_CALC:
        // The calculator is a link set by another part of the program and may be missing. It gets
        // 100 as modifier for a scenario and the first player's modifier otherwise, then 1 when
        // player 1 owns the hex and 0 in other cases.
        if (const auto& calc = EditorLinks().prestigeCalc) {
            const int modifier = theGame.IsScenario() ? 100 : theGame.player[0].prestigeModifier;
            const int owner = theGame.GetCellRC(m_data.curRow, m_data.curCol).owner;
            calc(modifier, owner == 1 ? 1 : 0);
        }
        return;
    case IDC_MV_SEL_TOGGLE: OnToggleSelection(); return;
    case IDC_MV_MAP_EDITOR:
        ReadControls();
        if (theFrame)
            theFrame->PostMessage(WM_TK_ENTER_MAP_EDITOR);
        return;
    case IDC_MV_REPORT: {
        const CString report = ReportMapData(theGame, theGame.path);
        if (!report.IsEmpty())
            plat::UiHost().ShellOpen(report);
        return;
    }
    case IDC_MV_SEL_TOOLS: OnSelectionTools(); return;
    case IDC_MV_FACE_PREV:
    case IDC_MV_FACE_NEXT:
    case IDC_MV_FACING:
    case IDC_MV_REINF:
    case IDC_MV_NAME_UNIT:
    case IDC_MV_COPY_UNIT:
    case IDC_MV_CUT_UNIT:
    case IDC_MV_PASTE_UNIT:
    case ID_MV_SPLIT_UNIT:
    case ID_MV_JOIN_UNITS: OnUnitTool(id); return;
    case IDC_MV_ROW:
        // A refused number keeps the row. AfterCurrentMoved runs in both cases and writes the
        // valid row back into the field.
        if (int row = m_data.curRow; EditNumber(FindWindow(IDC_MV_ROW), 0, kMapMaxRows - 1, row))
            m_data.SetRowFromEdit(row);
        AfterCurrentMoved();
        return;
    case IDC_MV_COL:
        if (int col = m_data.curCol; EditNumber(FindWindow(IDC_MV_COL), 0, kMapMaxCols - 1, col))
            m_data.SetColFromEdit(col);
        AfterCurrentMoved();
        return;
    case IDC_MV_ROW_SPIN:
    case -IDC_MV_ROW_SPIN:
        // The row spin runs from the row count down to 0: up is a smaller row number.
        if (m_data.SpinRow(id < 0 ? -1 : 1))
            AfterCurrentMoved();
        return;
    case IDC_MV_COL_SPIN:
    case -IDC_MV_COL_SPIN:
        // The other way round from the rows: the upper arrow, with the negative id, goes to the
        // next higher column.
        if (m_data.SpinCol(id < 0 ? 1 : -1))
            AfterCurrentMoved();
        return;
    case IDC_MV_FIRST_UNIT:
    case ID_MV_NEXT_UNIT:
    case ID_MV_PREV_UNIT:
    case IDC_MV_LAST_UNIT: {
        // The step handed to BrowseUnit: 0 is the first unit, 2 the last, 1 the next and -1 the
        // previous.
        const int which = id == IDC_MV_FIRST_UNIT      ? 0
                          : id == int(ID_MV_NEXT_UNIT) ? 1
                          : id == int(ID_MV_PREV_UNIT) ? -1
                                                       : 2;
        if (m_data.BrowseUnit(which)) {
            InvalidateMapArea();
            RefreshPanel();
        }
        return;
    }
    case IDC_MV_FILTER_COUNTRY:
    case IDC_MV_FILTER_DEPLOY:
    case IDC_MV_TURN:
        // The user chose in the combos themselves, so they are read and not filled again.
        // ReadControls brings in the turn, TakeFilterCombos the four combos.
        ReadControls();
        TakeFilterCombos();
        ApplyFilter(FALSE);
        return;
    case IDC_MV_FILTER_CLASS:
        // Class and kind restrict each other. After one is set the other is checked against it and
        // may change, which is why the combos are shown again.
        MapViewFilter.unitClass = plat::ChoiceIndex(FindWindow(IDC_MV_FILTER_CLASS), MapViewFilter.unitClass);
        MapViewFilter.CheckKindForClass();
        ApplyFilter(TRUE);
        return;
    case IDC_MV_FILTER_KIND:
        MapViewFilter.kind = plat::ChoiceIndex(FindWindow(IDC_MV_FILTER_KIND), MapViewFilter.kind);
        MapViewFilter.CheckClassForKind();
        ApplyFilter(TRUE);
        return;
    case IDC_MV_COPY_UF:
        m_data.CopyUnitsViewFilter();
        ApplyFilter(TRUE);
        return;
    case IDC_MV_CLEAR_FILTER:
        m_data.ClearFilter();
        theStatusText0.Set("");
        theStatusText1.Set(kMapClickHelp);
        ApplyFilter(TRUE);
        return;
    case IDC_MV_TERRAIN_FILTER: OnTerrainFilter(); return;
    case IDC_MV_STRATEGIC: {
        // Takes the new state of the box, so m_data.strategic below already tells the view being
        // entered.
        ReadControls();
        // With the option on, the normal map view gets a maximized window and the strategic view
        // the restored one. Before the view is built the window is left alone.
        if ((theSettings.OptionsLow & kOptMaxiMap) && m_data.built && theFrame) {
            if (m_data.strategic)
                theFrame->RestoreWindow();
            else
                theFrame->MaximizeWindow();
        }
        // The change of view changes the scale, so the layout comes first and the centring uses
        // the new measures.
        LayoutMapArea(FALSE);
        CPos c;
        theGame.CenterOnHex(c, m_data.curRow, m_data.curCol);
        m_data.UpdateCurrentPositions();
        InvalidateMapArea();
        RefreshPanel();
        return;
    }
    // Remembers that the user has used this switch, then goes on as for a plain one.
    case IDC_MV_OWNED: m_data.ownedTouched = 1; break;
    case IDC_MV_SEE_SIZE: {
        // The box already shows the new state; the command flips the switch itself.
        ReadControls();
        // Traced for ticking the box: seeSize was 0, ReadControls makes it 1, this line puts it
        // back to 0, and the command turns it to 1. Without this line the command would switch it
        // off again at once.
        m_data.seeSize = m_data.seeSize ? 0 : 1;
        OnSeeStoredSize();
        return;
    }
    default: break;
    }
    // Kept to see below whether the range switch really changed. For that box an event without a
    // change does not refresh the panel.
    const int unitRange = m_data.unitRange;
    ReadControls();
    // Selection, spotting and the players' boxes decide which units count as shown, so they need a
    // new index; the other switches change the drawing alone.
    if (id == IDC_MV_SELECT || id == IDC_MV_SPOTTED || (id >= IDC_MV_PLAYER1 && id < IDC_MV_PLAYER1 + 4))
        m_data.RebuildUnitIndex();
    InvalidateMapArea();
    if (id != IDC_MV_UNIT_RANGE || unitRange != m_data.unitRange)
        RefreshPanel();
}

// Lets the user choose the terrains to mark. The dialog is given the filter's own array and labels
// to work on. After OK the choice goes into the settings and the marks are switched on, so that it
// can be seen.
void CMapFormView::OnTerrainFilter()
{
    ReadControls();
    CHexTerr dlg(m_data.terrainFilter.data(), &m_data.terrainLabels, this);
    if (dlg.DoModal() != IDOK)
        return;
    theSettings.TerFilt = m_data.GetTerFilt();
    // The marks are shown once chosen.
    m_data.terrFilterShown = 1;
    PushControls();
    InvalidateMapArea();
    RefreshPanel();
}

// Fits the map's geometry to the window. It runs on every size event, on a change between the
// normal and strategic view and after a new picture. The unit icons are rebuilt for the normal
// view and freed for the strategic one, which uses the simple marks. An open deploy list is moved
// along even when no map is usable.
void CMapFormView::LayoutMapArea(BOOL scrollToCurrent)
{
    ++m_layoutCount;
    if (CDeploy* list = TheDeployList())
        list->Reposition();
    if (!m_mapWnd || !m_data.IsMapUsable())
        return;
    const wxSize sz = m_mapWnd->GetClientSize();
    // The rectangle holds left, top, right and bottom, and starts at 0,0 because the map window
    // has its own coordinates.
    m_data.LayoutGeometry(CRect{0, 0, sz.x, sz.y});
    if (m_data.strategic) {
        m_simpleMarks = 1;
        DeleteUnitIcons();
    } else {
        m_simpleMarks = 0;
        RebuildUnitIcons();
    }
    if (scrollToCurrent)
        theGame.ScrollIntoView(m_data.curPos.x, m_data.curPos.y);
    // Must follow the layout and the scroll, since the screen positions depend on both.
    m_data.UpdateCurrentPositions();
    PushControls();
    InvalidateMapArea();
}

// The wheel arrives with screen coordinates, which are turned into those of the map window before
// the data decides how to scroll. In the strategic view no redraw is asked for.
void CMapFormView::ScrollByWheel(short delta, int x, int y)
{
    ++m_wheelCount;
    if (!m_mapWnd || !m_data.IsMapUsable())
        return;
    const wxPoint p = m_mapWnd->ScreenToClient(wxPoint(x, y));
    const wxSize sz = m_mapWnd->GetClientSize();
    if (m_data.ScrollByWheel(delta, p.x, p.y, CRect{0, 0, sz.x, sz.y}) && !m_data.strategic)
        InvalidateMapArea();
}

// The pointer's position is asked for on each tick instead of waiting for mouse events, so the map
// goes on scrolling while the pointer rests at the edge.
void CMapFormView::OnTimer(UINT id)
{
    if (id != kEdgeTimer || !theFrame || !m_data.IsMapUsable())
        return;
    const wxPoint p = wxGetMousePosition();
    const wxRect r = theFrame->GetScreenRect();
    // The toolkit gives position and size, the rectangle wants the right and bottom ends, hence
    // the sums. The state of the Ctrl key is passed along for EdgeScroll to judge.
    if (m_data.EdgeScroll(p.x, p.y, CRect{r.x, r.y, r.x + r.width, r.y + r.height},
                          wxGetKeyState(WXK_CONTROL)))
        InvalidateMapArea();
}

// Only asks for a repaint. The toolkit merges several requests into one paint event, so callers
// may ask more than once on their way. Before the map window exists it does nothing.
void CMapFormView::InvalidateMapArea()
{
    if (m_mapWnd)
        m_mapWnd->Refresh(false);
}

// Draws the visible part of the map into m_buffer. FALSE means there was nothing to draw, and the
// buffer is not to be shown.
BOOL CMapFormView::ComposeMapArea()
{
    return m_renderer.RenderArea(m_buffer, m_data, m_picture);
}

void CMapFormView::PaintMap(wxDC& dc)
{
    if (!ComposeMapArea()) {
        // Without a map the area is filled with the colour of the form; the system does not erase
        // it, so the last map would stay visible otherwise.
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        return;
    }
    // The composed area in one copy.
    dc.DrawBitmap(m_buffer, 0, 0, false);
}

// Draws the rose of the current hex: cell 10 as the ground, then one cell for each side that has a
// road or rail.
void CMapFormView::PaintRose(wxDC& dc, BOOL rails)
{
    const plat::CImageList& rose = m_renderer.GetStrip(rails ? kStripRailRose : kStripRoadRose);
    rose.Draw(dc, 10, 0, 0);
    if (!theGame.loaded)
        return;
    const SHex& h = theGame.GetCellRC(m_data.curRow, m_data.curCol);
    const uint8_t sides = rails ? h.railSides : h.roadSides;
    // The cells for the six sides N, NE, SE, S, SW and NW; cells 2 and 6 are not used. A road to
    // the north and south draws cell 10, then cells 0 and 4.
    static const int kCells[6] = {0, 1, 3, 4, 5, 7};
    for (int d = 0; d < 6; ++d)
        if (sides & kSideBits[d])
            rose.Draw(dc, kCells[d], 0, 0);
}

// Saves the whole map as a picture, in the normal view's look. When the strategic view is on, it
// is left for the drawing and entered again before the result is tested, so a failed drawing does
// not leave the view changed. Nothing is written until the user has chosen a name.
void CMapFormView::OnSaveMapShot()
{
    if (!m_data.IsMapUsable())
        return;
    const int wasStrategic = m_data.strategic;
    if (wasStrategic) {
        m_data.strategic = 0;
        // The drawing uses the geometry and the unit icons of the normal view, and this layout
        // provides both.
        LayoutMapArea(FALSE);
    }
    wxBitmap shot;
    const BOOL drawn = m_renderer.RenderWholeMap(shot, m_data, m_picture);
    if (wasStrategic) {
        m_data.strategic = 1;
        LayoutMapArea(FALSE);
    }
    if (!drawn)
        return;
    const CString proposed = theSettings.EFileFolder + "HALVLOG/" + SplitPath(theGame.path, 1) + "_map.png";
    // The picture is written in the kind its name's extension names; a name of any other kind
    // becomes a PNG name before the replace question, so the file asked about is the one written.
    const CString path = SelectSaveFile(
        proposed, "Select output file", "Files (*.PNG)|*.png|Files (*.JPG)|*.jpg|Files (*.*)|*.*|", ".png",
        [](const CString& chosen) {
            return plat::ImageTypeOfName(chosen) != wxBITMAP_TYPE_INVALID ? chosen
                                                                          : plat::WithKindExtension(chosen, ".png");
        });
    if (path.IsEmpty())
        return;
    // Encoded in memory and written through the atomic writer: an earlier picture of that name
    // stays until the new one is complete, and no other file beside it is touched.
    if (!plat::SaveImageFile(shot.ConvertToImage(), path, plat::ImageTypeOfName(path))) {
        MsgError("Error on creating [%s]", path.GetString());
        return;
    }
    MsgNotice("%s saved!", path.GetString());
}

// --- the mouse --------------------------------------------------------------------------------

namespace {

// The cursor of a drop that boards one unit onto the other: an arrow into a box.
const wxCursor& BoardCursor()
{
    // Made once, at the first use, and kept for the life of the program.
    static wxCursor cursor;
    if (!cursor.IsOk()) {
        wxImage img(16, 16);
        // This colour is the mask set below, so the parts that nothing is drawn on become
        // transparent.
        img.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 255);
        // Draws the arrow as a slanting line from the corner, two pixels wide. The four rectangles
        // that follow are the edges of the box, from 6,9 to 14,15. The hot spot at 0,0 is the free
        // end of the line.
        for (int i = 0; i < 9; ++i)
            img.SetRGB(wxRect(i, i, 2, 1), 0, 0, 0);
        img.SetRGB(wxRect(6, 9, 9, 1), 0, 0, 0);
        img.SetRGB(wxRect(6, 15, 9, 1), 0, 0, 0);
        img.SetRGB(wxRect(6, 9, 1, 7), 0, 0, 0);
        img.SetRGB(wxRect(14, 9, 1, 7), 0, 0, 0);
        img.SetMaskColour(255, 0, 255);
        img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
        img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
        cursor = wxCursor(img);
    }
    return cursor;
}

} // namespace

// Writes what HexStatus says of a hex and its unit into the two status panes and the position
// label. Row and column -1 mean that the pointer is on no hex.
void CMapFormView::ShowHexStatus(int row, int col, int unit, BOOL selected)
{
    const CMapMouse::SStatus st = m_mouse.HexStatus(row, col, unit, selected);
    theStatusText0.Set(st.pane0);
    theStatusText1.Set(st.pane1);
    if (wxWindow* w = FindWindow(IDC_MV_CURPOS))
        w->SetLabel(plat::ToWx(st.label));
}

// Finishes a paste by click or by drop: shows the message, paints the tiles again if the paste
// changed them, tells the other view which unit is selected after a move, and refreshes the map
// and panel through AfterCurrentMoved.
void CMapFormView::AfterPaste(const SPasteResult& r)
{
    if (!r.message.IsEmpty())
        MsgInfoStr(r.message);
    if (r.redrawTiles) {
        RenderTiledMap(m_picture, &theGame);
        m_renderer.PictureChanged();
    }
    if (r.movedUnit) {
        m_selectedUnit = m_data.selectedUnit;
        if (theUnitsView)
            theUnitsView->m_selectedUnit = m_data.selectedUnit;
    }
    AfterCurrentMoved();
}

// Makes the clicked hex the current one and then acts by the keys held: Ctrl+Shift centres, Ctrl
// pastes, Shift changes the selection, and a plain click shows the hex and arms a drag. With the
// deploy list open, a click without Ctrl goes to the list instead.
void CMapFormView::OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift)
{
    CPos at;
    if (!m_data.IsMapUsable() || !m_mouse.HitTest(x, y, at))
        return;
    m_data.hoverPos = at;
    m_data.curRow = at.row;
    m_data.curCol = at.col;
    m_data.UpdateCurrentPositions();
    // The objective line belongs to the hex clicked before and is dropped; ShowObjectiveLine draws
    // a new one for a plain click.
    m_data.objLine[0] = m_data.objLine[1] = CPos();
    const int shown = m_data.HexUnitsAt(at.row, at.col).shownUnit;
    // Only a plain click arms a drag: a Ctrl+Click pastes and a Shift+Click selects, and a hand
    // that moves a pixel before the button comes up must not turn either into a move of the unit
    // that replaces the paste tool.
    m_data.buttonUnit = ctrl || shift ? -1 : shown;
    if (ctrl && shift) {
        OnCmdMsg(ID_MV_CENTRE);
        return;
    }
    if (ctrl) {
        if (m_mouse.tool.mode != kPasteNone)
            AfterPaste(m_mouse.PasteAtCurrentHex());
        return;
    }
    InvalidateMapArea();
    RefreshPanel();
    if (!theGame.loaded)
        return;
    if (CDeploy* list = TheDeployList()) {
        // The list works with the hex's unit as the selected one.
        m_data.selectedUnit = shown;
        // The click deploys or takes back; it never starts a drag.
        m_data.buttonUnit = -1;
        // The unit is looked up again, because the refresh above may have run since it was read. A
        // successful click has deployed or taken back a unit, so the index is rebuilt.
        if (list->ClickHex(at.row, at.col, m_data.HexUnitsAt(at.row, at.col).shownUnit)) {
            m_data.RebuildUnitIndex();
            InvalidateMapArea();
            RefreshPanel();
        }
        return;
    }
    if (shift && shown > 0) {
        m_mouse.ToggleSelection(shown);
        // The first unit selected enables the "Select" box and the last one removed disables it.
        PushControls();
    } else {
        m_mouse.ShowObjectiveLine();
    }
    InvalidateMapArea();
}

// Follows the pointer. During a drag the cursor tells what a drop here would do; with the button
// down on an armed unit the drag begins; and in each case the status shows the hex under the
// pointer.
void CMapFormView::OnMouseMove(int x, int y, BOOL leftDown)
{
    theStatusText0.Set("");
    if (!m_data.IsMapUsable())
        return;
    CPos at;
    if (!m_mouse.HitTest(x, y, at)) {
        // Off the map the status falls back to the unit of the current hex.
        const int unit = m_data.HexUnitsAt(m_data.curRow, m_data.curCol).shownUnit;
        ShowHexStatus(-1, -1, unit, unit > 0);
        return;
    }
    m_data.hoverPos = at;
    const int shown = m_data.HexUnitsAt(at.row, at.col).shownUnit;
    if (m_data.capture && m_mouse.tool.unit >= 1 && m_mouse.tool.unit <= theGame.unitCount) {
        // The first rule that fits chooses the cursor: a free place gives the move cursor, a
        // friendly unit with stacking allowed the question arrow, and a friendly unit that can
        // carry or be carried the boarding cursor. Otherwise the "no entry" cursor stays. The
        // boarding test runs both ways, since either unit may be the carrier.
        const CUnit& u = theGame.units[m_mouse.tool.unit];
        const CUnit* t = shown && shown != m_mouse.tool.unit ? &theGame.units[shown] : nullptr;
        wxCursor cursor(wxCURSOR_NO_ENTRY);
        if (theGame.CanPlaceAt(&u, at.row, at.col, nullptr))
            cursor = wxCursor(wxCURSOR_SIZING);
        else if (t && m_data.stacksAllowed && t->side == u.side)
            cursor = wxCursor(wxCURSOR_QUESTION_ARROW);
        else if (t && t->side == u.side &&
                 ((t->deploy == kDeployDeployed && CanBoardCarrier(&u, t, TRUE)) ||
                  (u.deploy == kDeployDeployed && CanBoardCarrier(t, &u, TRUE))))
            cursor = BoardCursor();
        m_mapWnd->SetCursor(cursor);
    } else if (leftDown && !m_data.capture && m_data.buttonUnit > 0) {
        // The first movement with the button down starts the drag. From here the window receives
        // the mouse outside its borders too, until the button comes up or the capture is lost.
        m_mapWnd->CaptureMouse();
        m_data.capture = 1;
        m_mapWnd->SetCursor(wxCursor(wxCURSOR_SIZING));
        // A drag uses the paste tool: the dragged unit becomes the tool's unit and the drop is an
        // ordinary paste. A tool armed before is replaced by it.
        m_mouse.SetPasteMode(kPasteUnit);
        m_mouse.tool.unit = static_cast<uint16_t>(m_data.buttonUnit);
    }
    ShowHexStatus(at.row, at.col, shown, FALSE);
}

// Ends a drag by pasting the dragged unit on the hex under the pointer. A release without a drag
// only disarms the unit. A release off the map gives the drag up and leaves the unit where it was.
void CMapFormView::OnLButtonUp(int x, int y)
{
    if (!m_data.IsMapUsable())
        return;
    m_data.buttonUnit = -1;
    if (!m_data.capture)
        return;
    // The toolkit complains when a window without the capture releases it, so this is asked first.
    if (m_mapWnd->HasCapture())
        m_mapWnd->ReleaseMouse();
    m_mapWnd->SetCursor(wxNullCursor);
    m_data.capture = 0;
    CPos at;
    if (m_mouse.HitTest(x, y, at)) {
        m_data.curRow = at.row;
        m_data.curCol = at.col;
        m_data.UpdateCurrentPositions();
        if (m_mouse.tool.mode == kPasteUnit)
            AfterPaste(m_mouse.PasteAtCurrentHex());
    }
    // A moved unit has another range, so the old grid goes before the panel is refreshed.
    ResetHexMoveGrid();
    RefreshPanel();
}

// Acts by the keys held: Ctrl sets the selected unit's target, Shift sets the hex as objective,
// both together show the units that have it as objective, and a plain click opens the unit's
// dialog or, on an empty hex under the extended rules, the fortress dialog. The current hex stays
// as it is.
void CMapFormView::OnRButtonDown(int x, int y, BOOL ctrl, BOOL shift)
{
    CPos at;
    if (!m_data.IsMapUsable() || !m_mouse.HitTest(x, y, at))
        return;
    m_data.hoverPos = at;
    BOOL changed = FALSE;
    if (ctrl && !shift) {
        if (m_mouse.SetTargetUnit(at.row, at.col, changed))
            AfterCurrentMoved();
        return;
    }
    if (shift && !ctrl) {
        // The size is read before the call, and the message appears only for a selection of two or
        // more units: with a single unit the line drawn on the map shows enough.
        const size_t selected = m_data.selection.size();
        const int count = m_mouse.SetObjectiveHex(at.row, at.col, changed);
        if (selected >= 2 && count > 0)
            MsgInfo("(%d,%d) set as objective for %d unist\n", at.col, at.row, count);
        InvalidateMapArea();
        return;
    }
    if (ctrl && shift) {
        const std::vector<uint16_t>& waiting = m_data.ObjectivesAt(at.row, at.col);
        if (waiting.empty())
            return;
        if (!EditorLinks().showObjectiveStack)
            return;
        // Opens on the selected unit if there is one, otherwise on the first unit that has this
        // hex as objective.
        EditorLinks().showObjectiveStack(waiting, m_data.selectedUnit >= 1 ? m_data.selectedUnit : waiting.front(),
                                         at.col, at.row);
        m_data.RebuildUnitIndex();
        InvalidateMapArea();
        RefreshPanel();
        return;
    }
    if (const int shown = m_data.HexUnitsAt(at.row, at.col).shownUnit; !ctrl && !shift && shown) {
        // The stack is handed over only when it holds more than one unit; for a single one a null
        // pointer is passed. The list stays alive until the call has returned.
        const std::vector<uint16_t> list = m_mouse.UnitDialogList(at.row, at.col);
        if (!EditorLinks().editUnit)
            return;
        EditorLinks().editUnit(this, shown, 1, list.size() > 1 ? &list : nullptr);
        // The dialog can change the unit's equipment and state, so its icon and the ranges are
        // renewed, whatever button closed it.
        theGame.RefreshIconsAt(at.row, at.col);
        ResetHexMoveGrid();
        ReadControls();
        // The filter is what the combos show; the dialog does not choose it.
        TakeFilterCombos();
        ApplyFilter(FALSE);
        if (theDoc)
            theDoc->UpdateTitle();
        return;
    }
    if (!ctrl && !shift && !m_data.HexUnitsAt(at.row, at.col).shownUnit && SModeActive) {
        DlgFortress dlg(this);
        dlg.SetHex(&theGame.GetCellRC(at.row, at.col));
        // Taken before the dialog runs, to see afterwards whether the hex really changed.
        const SHex before = theGame.GetCellRC(at.row, at.col);
        if (dlg.DoModal() == IDOK &&
            std::memcmp(&before, &theGame.GetCellRC(at.row, at.col), sizeof before) != 0) {
            theGame.FileZrv::SetModified(1);
            InvalidateMapArea();
        }
    }
}

// Opens the deploy list, or refreshes the view when it is already open, since there is one list at
// a time. The units shown first depend on the view: reinforcements when the filter shows them or
// the selected unit is one, otherwise the rest. A selected unit of 0 is passed when none is
// selected.
void CMapFormView::OnDeployButton()
{
    ReadControls();
    if (!theGame.loaded || !theGame.units || theGame.unitCount < 1)
        return;
    const int sel = m_data.selectedUnit;
    const BOOL reinf = MapViewFilter.deploy == kFilterReinforcements ||
                       (sel >= 1 && sel <= theGame.unitCount && theGame.units[sel].IsReinforcement());
    if (!TheDeployList())
        theGame.ShowDeployDialog(sel >= 1 ? sel : 0, reinf);
    m_data.RebuildUnitIndex();
    InvalidateMapArea();
    RefreshPanel();
    theStatusText1.Set("Click DEPLOY Selected Unit");
}

// Called when the deploy list has changed the shared filter. The argument says whether the map's
// combos must be brought in line too.
void CMapFormView::OnDeployFilterChanged(BOOL refillCombos)
{
    if (!m_data.IsMapUsable())
        return;
    ApplyFilter(refillCombos);
}

// The shown units can differ once the list is gone, so index, map and panel are renewed.
void CMapFormView::OnDeployListClosed()
{
    if (!m_data.IsMapUsable())
        return;
    m_data.RebuildUnitIndex();
    InvalidateMapArea();
    RefreshPanel();
}

// Buys units for the selected unit's player at the scenario's date and puts the last one bought
// into the deploy list. The purchase itself is a function installed elsewhere and may be missing.
void CMapFormView::OnBuyUnits()
{
    MapPurchaseFn buy = GetMapPurchase();
    if (!buy || !theGame.loaded)
        return;
    const int sel =
        m_data.selectedUnit >= 1 && m_data.selectedUnit <= theGame.unitCount ? m_data.selectedUnit : 0;
    // With no unit selected the number is 0, and the player is read from record 0.
    const int player = theGame.units ? theGame.units[sel].player : 0;
    CString date;
    theGame.GetScenarioDate(date);
    int year = 0, month = 0;
    // The date text starts with the year and the month: "1941-06" gives 1941 and 6. A text that
    // does not fit leaves zeros.
    std::sscanf(date.GetString(), "%d-%d", &year, &month);
    const int last = buy(player, year, month);
    // Less than 1 means that nothing was bought, and view and list stay as they are.
    if (last < 1)
        return;
    m_data.selectedUnit = last;
    // An open list is not opened again: it is filled afresh, on the last unit bought.
    if (CDeploy* list = TheDeployList()) {
        list->m_data.Fill(last);
        list->ShowList();
    } else {
        theGame.ShowDeployDialog(last, FALSE);
    }
    m_data.RebuildUnitIndex();
    ApplyFilter(FALSE);
    theStatusText1.Set("Click DEPLOY Selected Unit");
}

// Adds the unit of the current hex to the selection or takes it out. An empty hex does nothing.
void CMapFormView::OnToggleSelection()
{
    m_data.buttonUnit = m_data.HexUnitsAt(m_data.curRow, m_data.curCol).shownUnit;
    if (m_data.buttonUnit < 1)
        return;
    m_mouse.ToggleSelection(m_data.buttonUnit);
    PushControls();
    InvalidateMapArea();
}

void CMapFormView::OnSelectionTools()
{
    // The position of the chosen entry; the texts stand in the same order in BuildControls.
    // Without a choice the first entry is assumed.
    const int entry = plat::ChoiceIndex(FindWindow(IDC_MV_SEL_TOOLS), 0);
    switch (entry) {
    case 0:
        if (m_data.buttonUnit <= 0)
            MsgNotice("Shift+Click in the unit you want to add/remove, to/from selection");
        else
            OnToggleSelection();
        break;
    case 1: m_mouse.ClearSelection(); break;
    case 2:
        // The units view supplies its marked lines through a link, which is tested because it may
        // not be set.
        if (EditorLinks().unitsViewLines)
            m_mouse.AddToSelection(EditorLinks().unitsViewLines());
        break;
    default: return;
    }
    PushControls();
    InvalidateMapArea();
}

// Runs the name commands of the menu on the current hex or on the whole list. The combos are
// filled again after each command that can alter the list, and the title is updated when the game
// changed. Export shows the written file and ends early, as it changes nothing here.
void CMapFormView::OnMapNameCommand(UINT id)
{
    if (!theGame.loaded)
        return;
    BOOL changed = FALSE;
    switch (id) {
    case ID_MV_ADD_NAME:
    case ID_MV_ADD_NAME_KEY:
        changed = AddMapNameCommand(theGame, m_data.curRow, m_data.curCol);
        // A new name may have joined the list even when the hex kept its own.
        FillPanelCombos();
        break;
    case ID_MV_EDIT_NAME:
        changed = EditMapNameCommand(theGame, m_data.curRow, m_data.curCol);
        FillPanelCombos();
        break;
    case ID_MV_COPY_NAME:
        ReadControls();
        m_mouse.Capture(kPasteName);
        break;
    case ID_MV_EXPORT_NAMES: {
        const CString path = ExportMapNamesCommand(theGame);
        if (!path.IsEmpty())
            ShowTextFile(path, TRUE);
        return;
    }
    case ID_MV_IMPORT_NAMES:
        changed = ImportMapNamesCommand(theGame);
        FillPanelCombos();
        break;
    case ID_MV_CLEAR_NAMES:
        changed = ClearAllMapNamesCommand(theGame);
        FillPanelCombos();
        break;
    default: return;
    }
    if (changed && theDoc)
        theDoc->UpdateTitle();
    InvalidateMapArea();
    RefreshPanel();
}

// Moves the reinforcements to the pool and shows them in the deploy list. The selection is emptied
// for the duration of the move and put back when nothing was moved; otherwise it goes to the first
// unit moved.
void CMapFormView::OnMoveReinforcementsToPool()
{
    ReadControls();
    const int old = m_data.selectedUnit;
    m_data.selectedUnit = -1;
    const int first = MoveReinforcementsToPool(theGame);
    if (!first) {
        m_data.selectedUnit = old;
        return;
    }
    m_data.selectedUnit = first;
    if (CDeploy* list = TheDeployList()) {
        // The units moved wait as reinforcements: an open list showing the units in HQ is
        // switched to reinforcements first (the map's filter with it), as opening it does.
        if (!list->m_data.reinforcements)
            if (auto* reinf = dynamic_cast<wxCheckBox*>(list->FindWindow(CDeploy::IDC_REINF))) {
                // Setting the box by code sends no event, so the list's handler is called by hand
                // to make the switch take effect before the list is filled.
                reinf->SetValue(true);
                list->OnControl(CDeploy::IDC_REINF);
            }
        list->m_data.Fill(first);
        list->ShowList();
    } else {
        theGame.ShowDeployDialog(first, TRUE);
    }
    if (theDoc)
        theDoc->UpdateTitle();
    // The rebuild is posted, so it runs after this command has finished; the handler is set in
    // RegisterCommands.
    PostMessage(WM_TK_REBUILD_HEX_DATA);
}

// The common end of an edit to the current hex made outside OnHexPanelChange: marks the game,
// paints the tiles again if asked and if the map is tiled, and renews title, ranges, map and
// panel. Callers pass FALSE for fortress changes, which leave the tile picture as it is.
void CMapFormView::AfterHexSideChange(BOOL redrawTiles)
{
    theGame.FileZrv::SetModified(1);
    if (redrawTiles && m_data.tiled) {
        RenderTiledMap(m_picture, &theGame);
        m_renderer.PictureChanged();
    }
    if (theDoc)
        theDoc->UpdateTitle();
    // Ranges were worked out on the hexes before the change.
    ResetHexMoveGrid();
    InvalidateMapArea();
    RefreshPanel();
}

void CMapFormView::AfterMapReshaped()
{
    // The map is drawn from its tiles again at its new size.
    m_data.tiled = theGame.HasNoPicture() ? 1 : m_data.tiled;
    theGame.FileZrv::SetModified(1);
    // Makes the following refill treat the map as new, without scrolling to a position from the
    // old shape.
    m_data.built = 0;
    // The cells moved or went away: the current hex stays within the new size.
    m_data.curRow = std::clamp(m_data.curRow, 0, std::max(0, theGame.m_Rows - 1));
    m_data.curCol = std::clamp(m_data.curCol, 0, std::max(0, theGame.m_Cols - 1));
    RefillView();
    if (theDoc)
        theDoc->UpdateTitle();
}

// Runs the commands on the map's file, picture and shape. The conditions of the menu are tested
// again, because keys reach this too. Commands that change the shape end in AfterMapReshaped,
// which refills the whole view; a cancelled or refused command returns before anything is changed.
void CMapFormView::OnMapFileCommand(UINT id)
{
    if (!theGame.loaded)
        return;
    ReadControls();
    FileGAM& g = theGame;
    switch (id) {
    case ID_MV_IMPORT_MAP: {
        const CString path =
            SelectMapFile(theSettings.GetMapxFolder() + "*.mapx", "Import MapFile (.map or .mapx)");
        if (path.IsEmpty() || !ImportMapFileCommand(g, path))
            return;
        AfterMapReshaped();
        return;
    }
    case ID_MV_EXPORT_MAPX: {
        if (!g.m_MapDefined)
            return;
        // After the map has been written to its own file its modified flag is cleared. The title
        // is updated in any case, since it can show that state.
        if (g.SaveMapxAsked(TRUE, MapxExportProposal(g)))
            g.m_Modified = 0;
        if (theDoc)
            theDoc->UpdateTitle();
        return;
    }
    case ID_MV_EXPORT_PG2:
        if (g.m_MapDefined)
            g.ExportPg2Map(g.path);
        return;
    case ID_MV_LOAD_PICTURE: {
        const CString path =
            SelectFile(FormatStr("%sMAP%c*.png", theSettings.GameFolder.GetString(), kPathSep),
                       "Select a Picture file", "Picture files (PNG/BMP)|*.png;*.bmp|", "", TRUE);
        if (path.IsEmpty() || !plat::FileExists(path))
            return;
        // The map is written with the picture's name: one that does not fit is refused.
        if (!PictureFileFitsMap(path))
            return;
        // The picture is read aside first: a file that cannot be read leaves the map as it was.
        if (!LoadPictureKeepingOld(m_picture, path)) {
            MsgNotice("Could not load the picture\n%s\nThe map keeps its current picture.", path.GetString());
            return;
        }
        AfterPictureLoaded(path);
        if (!(theSettings.Options2 & kOpt2SkipOKs))
            MsgNotice(
                "Remember the image could not match now the map data. Tiled view will show correct map data "
                "though");
        InvalidateMapArea();
        return;
    }
    case ID_MV_CONVERT_TILED:
        if (g.HasNoPicture())
            return;
        MakeMapTiled(g);
        m_data.tiled = 1;
        AfterMapReshaped();
        // Hint 1 makes the document's views fill themselves again.
        if (theDoc)
            theDoc->UpdateAllViews(nullptr, 1);
        return;
    case ID_MV_RESIZE_TILED:
        if (!g.m_Picture.fileName.IsEmpty() && !g.HasNoPicture()) {
            MsgNotice("Only can be used if no picture image is loaded.\n");
            return;
        }
        if (g.HasNoPicture() && ResizeTiledMap(&g, m_data.curRow, m_data.curCol))
            AfterMapReshaped();
        return;
    case ID_MV_ADD_ROWS_COLS: {
        if (!g.HasNoPicture()) {
            MsgNotice("Only can be used if no picture image is loaded.\n");
            return;
        }
        // The question is put together first: it works out the rows and columns to add from the
        // current hex, or gives the reason why none can be added.
        const SAddRowsCols q = AddRowsColsQuestion(m_data.curRow, m_data.curCol);
        if (!q.ok) {
            MsgNoticeStr(q.text);
            return;
        }
        if (MsgYesNo("%s", q.text.GetString()) && ExpandMapTopLeft(&g, q.rows, q.cols))
            AfterMapReshaped();
        return;
    }
    case ID_MV_CLEAN_OUT_OF_BOUNDS:
        if (ClearOutOfBoundsHexes(&g))
            AfterMapReshaped();
        return;
    case ID_MV_ROTATE_LEFT:
    case ID_MV_ROTATE_RIGHT:
        if (!m_data.IsMapUsable() || !RotateTiledMap(&g, id == ID_MV_ROTATE_RIGHT ? TRUE : FALSE))
            return;
        // The cells have changed places, so a turned map is drawn from its tiles afterwards.
        MakeMapTiled(g);
        m_data.tiled = 1;
        AfterMapReshaped();
        return;
    default: return;
    }
}

void CMapFormView::OnGlobalMapChanges()
{
    if (!m_data.IsMapUsable())
        return;
    // The dialog may change the grid and close with OK, or reset prestige and be closed: the
    // game is modified when any cell or the name list changed.
    std::vector<SHex> before(kGridRows * kGridStride);
    // Copies the whole grid, not just the part inside the map's size, because the dialog may
    // change cells anywhere. Cell r, c is kept at r * kGridStride + c.
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridStride; ++c)
            before[r * kGridStride + c] = theGame.GetCellRC(r, c);
    const int names = theGame.CGameMap::GetNameListSize();
    CGlobalMap dlg(this);
    dlg.m_map = &theGame;
    // The button that closed the dialog does not matter; the comparison below decides whether the
    // game was changed.
    dlg.DoModal();
    BOOL changed = names != theGame.CGameMap::GetNameListSize();
    // Both loops stop at the first cell that differs.
    for (int r = 0; r < kGridRows && !changed; ++r)
        for (int c = 0; c < kGridStride && !changed; ++c)
            changed = std::memcmp(&before[r * kGridStride + c], &theGame.GetCellRC(r, c), sizeof(SHex)) != 0;
    if (!changed)
        return;
    theGame.FileZrv::SetModified(1);
    FillPanelCombos();
    if (m_data.tiled) {
        RenderTiledMap(m_picture, &theGame);
        m_renderer.PictureChanged();
    }
    if (theDoc)
        theDoc->UpdateTitle();
    InvalidateMapArea();
    RefreshPanel();
}

// A click on the unit's text opens the unit's dialog, as a right-click on its hex does. After OK
// the icon, the ranges and the index are renewed; the title is updated after either button.
void CMapFormView::OnUnitText()
{
    const int sel = m_data.selectedUnit;
    if (!theGame.loaded || !theGame.units || sel < 1 || sel > theGame.unitCount)
        return;
    if (sel >= m_data.highestShown && !m_data.unitShown[sel])
        return;
    if (!EditorLinks().editUnit)
        return;
    if (EditorLinks().editUnit(this, sel, 1, nullptr) == IDOK) {
        RefreshUnitIcon(&theGame.units[sel]);
        // The dialog can change the unit's turn, deploy state and equipment (its layer and
        // range): the index and the range shown follow it, as after the right-click dialog.
        ResetHexMoveGrid();
        ApplyFilter(FALSE);
    }
    if (theDoc)
        theDoc->UpdateTitle();
}

// Switches between the normal and the strategic view. The box is set before OnFieldChanged is
// called, because that method reads the state back from the box and would otherwise undo the
// switch. With the deploy list open a double click does nothing.
void CMapFormView::OnLButtonDblClk()
{
    if (!m_data.IsMapUsable() || TheDeployList())
        return;
    m_data.strategic = !m_data.strategic;
    PushControls();
    OnFieldChanged(IDC_MV_STRATEGIC);
    const CGameMap& m = theGame;
    // The hex lies elsewhere on the screen in the new scale, so the pointer is put on its middle:
    // with the hex at 100 and a width of 60 it goes to 100 + 30 - 1 = 129.
    m_mapWnd->WarpPointer(m_data.curPos.sx + m.hexWidth / 2 - 1, m_data.curPos.sy + m.hexHeight / 2 - 1);
}

void CMapFormView::OnRotateStack()
{
    if (m_mouse.RotateStack()) {
        RefreshPanel();
        InvalidateMapArea();
    }
}

// Registers this view and its windows at start-up. Global settings changed through the frame's
// service refill all views. The creator for view 5 gives null when there is no memory, instead of
// throwing.
void InstallMapSettingsView()
{
    InstallDeployListWindow();
    FrameServices().globalMapSettings = [] {
        if (RunGlobalNacs() && theDoc) {
            theDoc->UpdateAllViews(nullptr, 1);
            theDoc->UpdateTitle();
        }
    };
    InstallViewCreator(5, []() -> CKindFormView* { return new (std::nothrow) CMapFormView; });
}

void CMapFormView::RegisterPictureCommands()
{
    // A map drawn from tiles only has nothing to switch to.
    OnCommand(ID_TOGGLE_MAP_TILES, [this] { OnPictureCommand(ID_TOGGLE_MAP_TILES); });
    plat::CCmdTarget::OnUpdate(ID_TOGGLE_MAP_TILES, [this](plat::CCmdUI* ui) {
        // ToggleTiles is asked what it would do without its answer being stored; the entry is
        // enabled only if the state would change.
        ui->Enable(m_data.IsMapUsable() && ToggleTiles(theGame, m_data.tiled).tiled != m_data.tiled);
    });
    for (UINT id : {UINT(ID_MV_SAVE_MAP_IMAGE), UINT(ID_MV_LOAD_SHP), UINT(ID_MV_TOGGLE_OVERLAY),
                    UINT(ID_MV_REMOVE_OVERLAY)}) {
        OnCommand(id, [this, id] { OnPictureCommand(id); });
        plat::CCmdTarget::OnUpdate(id, [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsMapUsable()); });
    }
    OnCommand(ID_GLOBAL_UNIT_DATA, [this] { RunGlobalUnitChanges(); });
    plat::CCmdTarget::OnUpdate(ID_GLOBAL_UNIT_DATA, [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsMapUsable() && HasViewTool(ID_GLOBAL_UNIT_DATA));
    });
    // The unit checker and the equipment-code changes need an equipment file to compare the
    // units with; the code changes also need units to change.
    OnCommand(ID_CHECK_UNITS, [this] { OnCheckUnits(); });
    plat::CCmdTarget::OnUpdate(ID_CHECK_UNITS, [this](plat::CCmdUI* ui) {
        // The equipment file can change while the view is open, so it is fetched each time the
        // menu is updated.
        EFile* eqp = CurrentEFile();
        ui->Enable(m_data.IsMapUsable() && eqp && eqp->HasEntries());
    });
    OnCommand(ID_GLOBAL_UNIT_CODES, [this] { OnGlobalCodeChanges(); });
    plat::CCmdTarget::OnUpdate(ID_GLOBAL_UNIT_CODES, [this](plat::CCmdUI* ui) {
        EFile* eqp = CurrentEFile();
        ui->Enable(m_data.IsMapUsable() && eqp && eqp->HasEntries() && theGame.unitCount > 0);
    });
    OnCommand(ID_MV_SEE_SIZE, [this] {
        // The box is read first and not flipped here, unlike in OnFieldChanged: from the menu it
        // still shows the old state, which the command turns.
        ReadControls();
        OnSeeStoredSize();
    });
    plat::CCmdTarget::OnUpdate(ID_MV_SEE_SIZE, [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsMapUsable() && SeeSizeMenuEnabled(theGame, theGame.loaded, m_data.seeSize));
        ui->SetText(SeeSizeMenuText(m_data.seeSize));
    });
}

// Makes the picture just read into m_picture the map's own: path, stored name, validity, hex
// measures and size. The map is no longer tiled from here on. The layout comes last, because it
// works with the new picture size.
void CMapFormView::AfterPictureLoaded(const CString& path)
{
    FileGAM& g = theGame;
    g.m_Picture.fileName = path;
    g.m_Picture.valid = 1;
    // The map is written with the name of its picture: the one just loaded is the map's now (a
    // map that was tiled has one from here on), and the game has changed.
    static_cast<void>(SetPictureNameFromFile(g, path)); // the callers checked that it fits
    g.FileZrv::SetModified(1);
    if (theDoc)
        theDoc->UpdateTitle();
    m_data.tiled = 0;
    m_renderer.PictureChanged();
    g.SetHexMetrics(45, 50, 60, 0);
    const CSize size(m_picture.GetWidth(), m_picture.GetHeight());
    g.SetPictureSize(&size, 1, 0);
    LayoutMapArea(FALSE);
    PushControls();
    InvalidateMapArea();
}

// Runs the commands on the map's picture and overlay. Saving writes the picture itself, or paints
// the tiles into a file when the map is tiled; loading replaces the picture only after the new one
// could be read.
void CMapFormView::OnPictureCommand(UINT id)
{
    if (!m_data.IsMapUsable())
        return;
    ReadControls();
    FileGAM& g = theGame;
    switch (id) {
    case ID_MV_SAVE_MAP_IMAGE: {
        if (!m_data.tiled) {
            static_cast<void>(m_picture.SaveAs(CString())); // it says itself when it could not write
            return;
        }
        const CString path =
            SelectSaveFile(TiledImageProposal(g, SplitPath(g.path, 1)), "Select file to save image",
                           "Picture files (PNG/JPG/BMP/GIF)|*.png;*.jpg;*.bmp;*.gif|", ".png");
        if (!path.IsEmpty())
            static_cast<void>(SaveTiledImageTo(m_picture, g, path)); // it tells how it went
        // The picture was painted again at real size: the view shows it as before.
        m_renderer.PictureChanged();
        // The geometry is worked out again, since saving used the map at real size.
        LayoutMapArea(FALSE);
        InvalidateMapArea();
        return;
    }
    case ID_MV_LOAD_SHP: {
        const CString path = SelectFile(
            FormatStr("%sMAP%c*.shp", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep),
            "Select a PG2 SHP file", "Files (*.SHP)|*.shp|", ".shp", TRUE);
        if (path.IsEmpty() || !plat::FileExists(path))
            return;
        // The map is written with the picture's name: one that does not fit is refused.
        if (!PictureFileFitsMap(path))
            return;
        if (!LoadPictureKeepingOld(m_picture, path)) {
            MsgNotice("Could not load the picture\n%s\nThe map keeps its current picture.", path.GetString());
            return;
        }
        AfterPictureLoaded(path);
        RefillView();
        return;
    }
    case ID_TOGGLE_MAP_TILES: {
        const STilesToggle t = ToggleTiles(g, m_data.tiled);
        const int before = m_data.tiled;
        m_data.tiled = t.tiled;
        g.SetHexMetrics(45, 50, 60, 0);
        // Going from tiles to the picture can fail when the file is gone. Traced: before is 1, the
        // new state 0, the load fails, so tiled returns to 1 and the tiles are painted again. In
        // the other direction there is no second try.
        if (!LoadMapPictureForView() && before && !m_data.tiled) {
            // The picture file cannot be read any more: the map stays drawn from tiles.
            m_data.tiled = 1;
            LoadMapPictureForView();
            MsgNotice("Could not load the picture\n%s\nThe map keeps its current picture.",
                      g.m_Picture.fileName.GetString());
        }
        LayoutMapArea(FALSE);
        InvalidateMapArea();
        return;
    }
    case ID_MV_TOGGLE_OVERLAY:
        // The callback lets ToggleOverlay ask for a file when it needs one. TRUE means that the
        // map now has something different to write, not that the overlay became visible.
        if (ToggleOverlay(g, m_data.showOverlay, [](const CString& path, const CString& title) {
                return SelectPictureFile(path, title);
            })) {
            g.FileZrv::SetModified(1);
            if (theDoc)
                theDoc->UpdateTitle();
        }
        InvalidateMapArea();
        return;
    case ID_MV_REMOVE_OVERLAY:
        // A map that named no overlay has nothing to write differently.
        if (RemoveOverlay(g)) {
            g.FileZrv::SetModified(1);
            if (theDoc)
                theDoc->UpdateTitle();
        }
        // An overlay that was hidden leaves the map looking the same, so no redraw is needed.
        if (m_data.showOverlay)
            InvalidateMapArea();
        MsgNotice("Overlay removed");
        return;
    default: return;
    }
}

// Runs the unit checker, a tool linked from elsewhere that works on the same game. It may change
// units, so the icons and controls are renewed afterwards.
void CMapFormView::OnCheckUnits()
{
    if (!m_data.IsMapUsable())
        return;
    if (!EditorLinks().runUnitChecker)
        return;
    ReadControls();
    EditorLinks().runUnitChecker();
    RebuildUnitIcons();
    PushControls();
}

// Opens the dialog that changes equipment codes, preset with the selected unit, or 0 for none, and
// the filter's country and class. Only OK marks the game modified and renews icons, index and
// panel.
void CMapFormView::OnGlobalCodeChanges()
{
    EFile* eqp = CurrentEFile();
    if (!m_data.IsMapUsable() || !eqp || !eqp->HasEntries() || theGame.unitCount <= 0)
        return;
    ReadControls();
    const int sel = m_data.selectedUnit;
    const int unit = sel >= 1 && sel <= theGame.unitCount ? sel : 0;
    if (!EditorLinks().runGlobalCodes ||
        EditorLinks().runGlobalCodes(unit, MapViewFilter.country, MapViewFilter.unitClass) != IDOK)
        return;
    theGame.FileZrv::SetModified(1);
    if (theDoc)
        theDoc->UpdateTitle();
    RebuildUnitIcons();
    InvalidateMapArea();
    m_data.RebuildUnitIndex();
    RefreshPanel();
}

void CMapFormView::LeaveSeeSize()
{
    // The switch only shows the map larger: the counts it raised are the map's own again before
    // anything is drawn or written from them. A map loaded or resized since keeps its counts.
    FileGAM& g = theGame;
    // The counts are put back only if they are the ones OnSeeStoredSize raised: the same file and
    // still exactly the raised columns and rows. Had the map been resized or replaced meanwhile,
    // the saved counts would cut or stretch the wrong map.
    if (m_data.seeSize && g.loaded && g.path == m_seeSizeGame && g.m_Cols == m_seeSizeRaised.cx &&
        g.m_Rows == m_seeSizeRaised.cy)
        static_cast<void>(SeeStoredSize(g, m_data.seeSize, m_seeSizeSaved));
    m_data.seeSize = 0;
    m_seeSizeGame.Empty();
}

// Turns the larger display on or off through SeeStoredSize, which flips the switch and raises or
// restores the counts. If it refuses, the box is put back to the true state. A tiled map is
// painted again, because its picture depends on the number of rows and columns.
void CMapFormView::OnSeeStoredSize()
{
    FileGAM& g = theGame;
    if (!m_data.IsMapUsable() || !SeeStoredSize(g, m_data.seeSize, m_seeSizeSaved)) {
        PushControls();
        return;
    }
    if (m_data.seeSize) {
        // Remembers what the raised map looks like and which file it belongs to, so that
        // LeaveSeeSize can recognise it.
        m_seeSizeRaised = CSize(g.m_Cols, g.m_Rows);
        m_seeSizeGame = g.path;
    }
    if (m_data.tiled)
        LoadMapPictureForView();
    m_renderer.PictureChanged();
    LayoutMapArea(FALSE);
    PushControls();
    InvalidateMapArea();
}

// Shows the whole strategic map in a window of its own, sized to the work area. It needs a loaded
// picture and the strategic view; otherwise nothing happens or the user is told.
void CMapFormView::OnFullView()
{
    if (!m_data.IsMapUsable() || !m_picture.GetBits())
        return;
    if (!m_data.strategic) {
        MsgNotice("Only available for if showing strategic view");
        return;
    }
    const CGameMap& m = theGame;
    CSize work(theWorkArea.Width(), theWorkArea.Height());
    // The frame's work area may not be set yet. The client area of the display serves instead.
    if (work.cx <= 0 || work.cy <= 0) {
        const wxRect r = wxGetClientDisplayRect();
        work = CSize(r.width, r.height);
    }
    const CSize size = CalcFullMapSize(m.m_PicWidth, m.m_PicHeight, m.m_Scale.scaleX, m.m_Scale.scaleY, work);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    wxBitmap whole;
    if (!m_renderer.RenderStrategicWholeMap(whole, m_data, m_picture, size))
        return;
    DlgMapFull dlg(this);
    dlg.m_picture = whole;
    dlg.m_mapWidth = m.m_PicWidth;
    dlg.m_mapHeight = m.m_PicHeight;
    dlg.DoModal();
}

// Answers for the two global unit commands, which need a filled view, at least one unit and an
// equipment file with entries. Any other command is left to the base class.
BOOL CMapFormView::HasViewTool(UINT command) const
{
    if (command != ID_GLOBAL_EDITING && command != ID_GLOBAL_UNIT_DATA)
        return CMapView::HasViewTool(command);
    EFile* eqp = CurrentEFile();
    return m_data.built && theGame.loaded && theGame.unitCount > 0 && eqp && eqp->HasEntries() ? TRUE : FALSE;
}

// Opens the global change dialog on the selected units or, without a selection, on those its
// filter lets through. The units are handed over in theUnitSelection, the rest in the preset.
// Afterwards the selection is emptied, whether or not the dialog changed something.
void CMapFormView::RunGlobalUnitChanges()
{
    if (!HasViewTool(ID_GLOBAL_UNIT_DATA) || !m_data.IsMapUsable())
        return;
    ReadControls();
    SGlobalPreset preset;
    preset.country = MapViewFilter.country;
    preset.unitClass = MapViewFilter.unitClass;
    preset.deploy = MapViewFilter.deploy;
    // Selected units are the dialog's list, in the set's order; without a selection the dialog
    // works on every unit its filter lets through.
    std::fill(std::begin(theUnitSelection), std::end(theUnitSelection), 0);
    // The list starts at index 1, so slot 0 stays 0. The test on n + 1 keeps the last index within
    // the array; units beyond that are left out. Two selected units fill slots 1 and 2 and make n
    // 2.
    int n = 0;
    for (const auto& [unit, on] : m_data.selection)
        if (on && n + 1 < kUnitSelectionSize)
            theUnitSelection[++n] = unit;
    preset.scope = n;
    if (n > 0) {
        preset.unit = theUnitSelection[1];
    } else if (const int sel = m_data.selectedUnit; sel >= 1 && sel <= theGame.unitCount) {
        // Without a selection the dialog opens on the selected unit's player and on that unit.
        preset.unit = sel;
        // The preset counts players from 1 and uses 0 for none: player 2 becomes 3, and a number
        // outside the valid range becomes 0.
        const int player = theGame.units[sel].player;
        preset.player = player >= 0 && player < kPlayers ? player + 1 : 0;
    }
    // A missing dialog counts as no change.
    const BOOL changed = EditorLinks().runGlobalDialog ? EditorLinks().runGlobalDialog(preset) : FALSE;
    // The selection was the dialog's: it is emptied, and "Select" cannot stay on without one.
    m_data.selection.clear();
    m_data.select = 0;
    PushControls();
    if (changed) {
        theGame.FileZrv::SetModified(1);
        RebuildUnitIcons();
        if (theDoc)
            theDoc->UpdateTitle();
    }
    m_data.RebuildUnitIndex();
    InvalidateMapArea();
    RefreshPanel();
}
