/*
 * Builds the map editor's form and draws its map area. Control changes arrive in OnFieldChanged,
 * menu and key commands in the handlers set up by RegisterCommands; they change m_data and mostly
 * end in AfterEdit, which shows m_data again and asks for a repaint. PaintMap then has
 * CMapEditRenderer compose the visible part in a bitmap. theViewMap selects the map being edited,
 * the editor's own or the loaded game's, but m_data holds one picture for both, so setting
 * m_Picture.valid to 0 asks for a reload. A map replaced as a whole needs RefillView.
 */
#include "mapview/ui/CMapEditForm.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/ScrolledForm.h"

#include "app/AppGlobals.h"
#include "app/ButtonRules.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FileSelect.h"
#include "app/MainResources.h"
#include "app/MapFileSelect.h"
#include "app/RecentLists.h"
#include "app/ViewKinds.h"
#include "app/ui/CButtonEx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "data/GameTexts.h"
#include "map/TiledMapPicture.h"
#include "graphics/CMapImgList.h"
#include "mapview/MapEditCommands.h"
#include "mapview/MapNames.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/OldMapImport.h"
#include "mapview/ui/CAskData2.h"
#include "mapview/ui/CHexTerr.h"
#include "mapview/ui/CMapFormView.h"
#include "mapview/ui/CMapRenderer.h"
#include "mapview/ui/DlgMapFull.h"
#include "platform/base/FileSys.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/DibImage.h"
#include "platform/ui/WxText.h"
#include "platform/ui/ScrollBars.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>
#include <new>

using plat::WheelScrollsForm;


namespace {

// The three ids ending in _N are the first of six in a row, one for each hex side: BuildControls,
// BoxBits and OnFieldChanged add 0 to 5 to them. The roads take 1301 to 1306, the rails 1311 to
// 1316 and the rivers 2979 to 2984, so no other control may use those numbers.
enum : int {
    IDC_ME_MAP = 1663,
    IDC_ME_SELECTED = 2571,
    IDC_ME_NAME = 1125,
    IDC_ME_TERRAIN = 1300,
    IDC_ME_ROAD_EDIT = 2570,
    IDC_ME_ROAD_N = 1301,
    IDC_ME_RAIL_EDIT = 1955,
    IDC_ME_RAIL_N = 1311,
    IDC_ME_RIVER_EDIT = 2987,
    IDC_ME_RIVER_N = 2979,
    IDC_ME_ZOOM = 2976,
    IDC_ME_GRID = 2957,
    IDC_ME_GRID_COLOUR = 2498,
    IDC_ME_SHOW_ROADS = 1967,
    IDC_ME_SHOW_RAILS = 2509,
    IDC_ME_STATION = 2568,
    IDC_ME_PAINT = 2645,
    IDC_ME_DIRT = 2468,
    IDC_ME_ROAD_PREVIEW = 2560,
    IDC_ME_RAIL_PREVIEW = 1968,
    IDC_ME_TOP_ROAD = 1958,
    IDC_ME_TOP_RAIL = 1960,
    IDC_ME_HOVER_ROAD = 1964,
    IDC_ME_HOVER_TEXT = 1965,
    IDC_ME_HOVER_RAIL = 1966,
    IDC_ME_BTN_TERRAIN = 2035,
    IDC_ME_BTN_NAMES = 2034,
    IDC_ME_BTN_ROADS = 2041,
    IDC_ME_BTN_RAILS = 2042,
    IDC_ME_BTN_RIVERS = 2988,
    IDB_ME_OCEAN = 2993,
    IDB_ME_SHALLOW = 2992,
};

// The timer runs only while the editor is the active view: OnActivateView starts and stops it, and
// OnTimer scrolls the map from it.
constexpr UINT kEdgeTimer = 7;

// The order is that of the side numbers: entry d labels the box whose bit is SideBit(d), and the
// numpad directions in OnKey count the same way.
const char* const kSideNames[6] = {"N", "NE", "SE", "S", "SW", "NW"};
const char* const kGridColours[5] = {"Grey", "Yellow", "Black", "Green", "Blue"};
const char* const kZooms[4] = {"Strategic View", "Small size", "Medium size", "Real size"};

// The option buttons' popups.
void RegisterEditorMenus()
{
    // The menus belong to the program and not to one form, so a second editor form must not
    // register them again.
    static bool done = false;
    if (done)
        return;
    done = true;
    using E = EMenuEntry;
    // The numbers 435, 434, 438, 543 and 441 are how kOptionButtons in BuildControls finds these
    // menus, so a number changed here has to be changed there too.
    RegisterMenuResource(
        435, {{E::Popup, 0, "Terrain"},
              {E::Item, ID_ME_LOAD_MAP, "Load MAPX  file (or pg2 .map file)"},
              {E::Separator, 0, ""},
              {E::Item, ID_ME_TERRAIN_IN_SEL, "Set terrain in combo to every hex in selection"},
              {E::Item, ID_ME_QUICK_SELECT, "Quick Select hexes same type as current terrain combo"},
              {E::Item, ID_ME_COMBO_MARKS, "Show hexes  hexes same type as current terrain combo"},
              {E::Item, ID_ME_FILTER_MARKS, "Show hexes matching  terrain filter"},
              {E::Item, ID_ME_DEFINE_FILTER, "Define terrain types to highlight with a mark/label"},
              {E::EndPopup, 0, ""}});
    RegisterMenuResource(
        434, {{E::Popup, 0, "Names"},
              {E::Item, ID_ME_NAME_IN_SEL, "Set Name in combo to every hex in selection"},
              {E::Item, ID_ME_NAME_MARKS_ALL, "Show all Named hexes"},
              {E::Item, ID_ME_NAME_MARKS_COMBO, "Show hexes with same name than current name-combo"},
              {E::EndPopup, 0, ""}});
    RegisterMenuResource(
        438,
        {{E::Popup, 0, "Roads"},
         {E::Item, ID_ME_A2R_ROADS, "(A>R) Convert AutoMarks to Roads, making all conections as needed"},
         {E::Item, ID_ME_R2A_ROADS, "(R>A) Convert current Roads branches into AutoMarks"},
         {E::Item, ID_ME_ROAD_IN_SEL, "Set Road value to every hex in selection"},
         {E::Separator, 0, ""},
         {E::Item, ID_ME_MOVE_ROADS_TO_RAILS, "Convert selected Roads to Rails (move roads as rails) "},
         {E::Item, ID_ME_COPY_ROADS_TO_RAILS, "Copy selected Roads also as Rails (copy roads as rails) "},
         {E::Item, ID_ME_LINK_CITIES,
          "When making conections (A > R)  include neighbor cities and ports automatic"},
         {E::EndPopup, 0, ""}});
    // The two road-to-rail commands and the city switch stand in this menu and in the Roads menu
    // under the same ids. One handler serves both, and SyncMenus ticks the switch in both.
    RegisterMenuResource(
        543,
        {{E::Popup, 0, "Rails"},
         {E::Item, ID_ME_A2R_RAILS, "(A>R)  Convert \"AutoMarks\" to Rails, making all conections as needed"},
         {E::Item, ID_ME_R2A_RAILS, "(R>A)  Convert current Rails branches to \"AutoMarks\" "},
         {E::Item, ID_ME_PORTS_TO_RAILS, "(P>R)  Convert Port Terrain hexs to Clear + connecting Rails"},
         {E::Item, ID_ME_RAIL_IN_SEL, "Set Rail value to every hex in selection"},
         {E::Separator, 0, ""},
         {E::Item, ID_ME_MOVE_ROADS_TO_RAILS, "Convert selected Roads to Rails (move roads as rails) "},
         {E::Item, ID_ME_COPY_ROADS_TO_RAILS, "Copy selected Roads also as Rails (copy roads as rails) "},
         {E::Item, ID_ME_LINK_CITIES,
          "When making conections (> R)  include neighbor cities (and Ports if A>R)"},
         {E::EndPopup, 0, ""}});
    RegisterMenuResource(441,
                         {{E::Popup, 0, "River-conex"},
                          {E::Item, ID_ME_USE_RIVERS, " Enable using river-conexions file "},
                          {E::Item, ID_ME_FIGURE_RIVERS, " Figure river-conexions  from map"},
                          {E::Item, ID_ME_RIVER_IN_SEL, "Set river-conexion value to every hex in selection"},
                          {E::Item, ID_ME_REMOVE_RIVERS, "Remove all river-conextions"},
                          {E::EndPopup, 0, ""}});
}

// Collects six boxes in a row into side bits. With N and SE ticked the result is SideBit(0) |
// SideBit(2). A box that does not exist counts as not ticked.
uint8_t BoxBits(wxWindow* parent, int firstId)
{
    uint8_t bits = 0;
    for (int d = 0; d < 6; ++d)
        if (auto* c = dynamic_cast<wxCheckBox*>(parent->FindWindow(firstId + d)); c && c->GetValue())
            bits |= SideBit(d);
    return bits;
}

// Paints the editor's strips and names into the composed bitmap.
class CEditPainter final : public IMapEditPainter {
public:
    // Only references are kept, so the painter must not outlive the DC, the strips or the terrain
    // cells; Render uses it within one block. The font is set once here because all texts share
    // it, with a second system font when the first is not available.
    CEditPainter(wxDC& dc, const std::array<plat::CImageList, kMapEditStripCount>& strips,
                 const std::vector<wxBitmap>& terrain)
        : m_dc(dc), m_strips(strips), m_terrain(terrain)
    {
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        if (!font.IsOk())
            font = wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT);
        m_dc.SetFont(font);
    }
    void Strip(int strip, int cell, int x, int y) override
    {
        // A strip number outside the table draws nothing, and the terrain marks below treat their
        // cell number the same way.
        if (strip >= 0 && strip < kMapEditStripCount)
            m_strips[strip].Draw(m_dc, cell, x, y);
    }
    void TerrainMark(int cell, int x, int y) override
    {
        if (cell >= 0 && cell < static_cast<int>(m_terrain.size()))
            m_dc.DrawBitmap(m_terrain[cell], x, y, true);
    }
    void Text(int x, int y, const CString& text, BOOL opaque) override
    {
        m_dc.SetBackgroundMode(opaque ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
        m_dc.SetTextForeground(wxColour(10, 10, 10));
        m_dc.SetTextBackground(wxColour(255, 255, 255));
        m_dc.DrawText(plat::ToWx(text), x, y);
        // Back to transparent, so that an opaque name does not leave its white background switched
        // on for what is drawn next.
        m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }

private:
    wxDC& m_dc;
    const std::array<plat::CImageList, kMapEditStripCount>& m_strips;
    const std::vector<wxBitmap>& m_terrain;
};

} // namespace

CMapEditForm::CMapEditForm() : m_data(theViewMap, theEditorMap, theGame)
{
    // The marked terrain types come from the settings. The handler of ID_ME_DEFINE_FILTER writes
    // them back there when the user changes them.
    m_data.TakeTerFilt(theSettings.TerFilt);
    // The editor starts on its own map, at real size.
    theViewMap = &theEditorMap;
    theEditorMap.SetHexMetrics(45, 50, 60, 0);
    RegisterEditorMenus();
}

// Without a map window the form was never built, and then no timer can be running.
CMapEditForm::~CMapEditForm()
{
    if (m_mapWnd)
        KillTimer(kEdgeTimer);
}

// The strips are loaded before the controls exist because the preview panels paint from them. The
// result of LoadStrips is not tested, so a strip that cannot be made does not keep the editor from
// opening.
BOOL CMapEditForm::Create(wxWindow* parent, int id)
{
    if (!CMapEdit::Create(parent, id))
        return FALSE;
    m_renderer.LoadStrips();
    BuildControls();
    RegisterCommands();
    return TRUE;
}

// Two halves are built: the scrolled form with the fields, and the hover bar with the map area.
// The fields are children of m_form and the right half's windows are children of the view. Code
// that looks up a field uses m_form->FindWindow, while the hover controls need the view's own
// FindWindow.
void CMapEditForm::BuildControls()
{
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // At the size of the frame's client area, not the default 20 x 20: scroll bars in a form that
    // small do not fit (a Gtk-CRITICAL) when GTK lays it out before the frame has sized the view.
    m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition,
                                  GetParent() ? GetParent()->GetClientSize() : wxDefaultSize);
    plat::ShowScrollBarsAlways(m_form);
    // Scrolling is vertical only, in steps of 12 pixels. The horizontal rate of 0 is why the form
    // is given a minimum width further down.
    m_form->SetScrollRate(0, 12);
    wxWindow* f = m_form;
    // These small makers tie each control to OnFieldChanged with its own id, copied into the
    // handler. A new field made by one of them still needs a case in OnFieldChanged, and lines in
    // PushControls and ReadControls if it shows a value of m_data.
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
    auto choice = [this, f](int cid) {
        auto* c = new wxChoice(f, cid);
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        WheelScrollsForm(c, m_form);
        return c;
    };
    // A map's hex names can run into thousands: a field with a search picker.
    auto picker = [this, f](int cid) {
        // It is filled and read through wxControlWithItems elsewhere, because this control is not
        // a wxChoice although it sends the same event.
        auto* c = new plat::CPickChoice(f, cid);
        c->Bind(wxEVT_CHOICE, [this, cid](wxCommandEvent&) { OnFieldChanged(cid); });
        return c;
    };
    auto label = [f](const char* text, int id = wxID_ANY) { return new wxStaticText(f, id, text); };
    // Read-only: the number is the side value that PushControls writes, and the user changes it
    // through the six boxes.
    auto edit = [f](int cid) {
        auto* e = new wxTextCtrl(f, cid, "0", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        e->SetMinSize(wxSize(e->GetTextExtent("0000").x + 16, -1));
        return e;
    };
    auto preview = [this, f](int pid) {
        auto* p = new wxPanel(f, pid, wxDefaultPosition, wxSize(24, 24));
        p->SetMinSize(wxSize(24, 24));
        p->Bind(wxEVT_PAINT, [this, p, pid](wxPaintEvent&) {
            wxPaintDC dc(p);
            PaintPreview(dc, pid);
        });
        return p;
    };

    auto* left = new wxBoxSizer(wxVERTICAL);
    // The option buttons with their menus.
    auto* options = new wxFlexGridSizer(3, 2, 2);
    const struct {
        int id;
        const char* caption;
        UINT menu;
    } kOptionButtons[] = {{IDC_ME_BTN_TERRAIN, "Terrain", 435},
                          {IDC_ME_BTN_NAMES, "Names", 434},
                          {IDC_ME_BTN_ROADS, "Roads", 438},
                          {IDC_ME_BTN_RAILS, "Rails", 543},
                          {IDC_ME_BTN_RIVERS, "Rivers", 441}};
    for (const auto& o : kOptionButtons) {
        auto* b = new CButtonEx(f, o.id, o.caption);
        b->SetMenu(o.menu);
        b->SetTooltipText("Click on arrow to drop Options Menu");
        b->SetTextFormat(DT_VCENTER);
        options->Add(b, 0, wxEXPAND);
    }
    left->Add(options, 0, wxBOTTOM, 6);
    // The painting tools.
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    const struct {
        int id;
        const char* text;
    } kTools[] = {{IDB_ME_TER, "Ter"},        {IDB_ME_NAM, "Nam"},     {IDB_ME_ROAD, "Road"},
                  {IDB_ME_RAIL, "Rail"},      {IDB_ME_RIVER, "River"}, {IDB_ME_OCEAN, "Ocean"},
                  {IDB_ME_SHALLOW, "Shallow"}};
    for (const auto& t : kTools)
        tools->Add(button(t.id, t.text), 0, wxRIGHT, 2);
    left->Add(tools, 0, wxBOTTOM, 6);
    left->Add(label("Selected: 0,0", IDC_ME_SELECTED), 0, wxBOTTOM, 4);
    auto* full = new wxBoxSizer(wxHORIZONTAL);
    full->Add(label("Full Strategic. "), 0, wxALIGN_CENTER_VERTICAL);
    // The id is a command's, but the click goes through OnFieldChanged like any other button made
    // here, and that calls OnFullView.
    full->Add(button(ID_ME_FULL_VIEW, "+"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(full, 0, wxBOTTOM, 4);

    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->Add(label("Terrain"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice(IDC_ME_TERRAIN), 0, wxEXPAND);
    grid->Add(label("Name"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(picker(IDC_ME_NAME), 0, wxEXPAND);
    left->Add(grid, 0, wxBOTTOM, 6);

    // Road, railway and river sides, each with its value and, for the first two, a preview.
    const struct {
        const char* title;
        int editId, firstBox, previewId, autoId, a2rId;
    } kSideRows[] = {
        {"Road", IDC_ME_ROAD_EDIT, IDC_ME_ROAD_N, IDC_ME_ROAD_PREVIEW, ID_ME_ROAD_AUTO, ID_ME_A2R_ROADS_BTN},
        {"Rail", IDC_ME_RAIL_EDIT, IDC_ME_RAIL_N, IDC_ME_RAIL_PREVIEW, ID_ME_RAIL_AUTO, ID_ME_A2R_RAILS_BTN},
        {"River", IDC_ME_RIVER_EDIT, IDC_ME_RIVER_N, 0, 0, 0},
    };
    // A zero id leaves a part out, so the river row gets its value and six boxes but no preview
    // and no Auto or A>R button.
    for (const auto& r : kSideRows) {
        auto* head = new wxBoxSizer(wxHORIZONTAL);
        head->Add(label(r.title), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        head->Add(edit(r.editId), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        if (r.previewId)
            head->Add(preview(r.previewId), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        if (r.autoId) {
            head->Add(button(r.autoId, "Auto"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
            head->Add(button(r.a2rId, "A>R"), 0, wxALIGN_CENTER_VERTICAL);
        }
        left->Add(head, 0, wxBOTTOM, 2);
        auto* boxes = new wxBoxSizer(wxHORIZONTAL);
        for (int d = 0; d < 6; ++d)
            boxes->Add(check(r.firstBox + d, kSideNames[d]), 0, wxRIGHT, 2);
        left->Add(boxes, 0, wxBOTTOM, 6);
    }
    auto* flags = new wxBoxSizer(wxHORIZONTAL);
    flags->Add(check(IDC_ME_STATION, "Rail Station"), 0, wxRIGHT, 6);
    flags->Add(check(IDC_ME_PAINT, "Paint"), 0, wxRIGHT, 6);
    flags->Add(check(IDC_ME_DIRT, "Dirt"));
    left->Add(flags, 0, wxBOTTOM, 6);

    auto* view = new wxFlexGridSizer(2, 4, 6);
    view->Add(choice(IDC_ME_ZOOM), 0, wxEXPAND);
    view->Add(check(IDC_ME_GRID, "Grid"), 0, wxALIGN_CENTER_VERTICAL);
    view->Add(choice(IDC_ME_GRID_COLOUR), 0, wxEXPAND);
    view->Add(check(IDC_ME_SHOW_ROADS, "Show Roads"), 0, wxALIGN_CENTER_VERTICAL);
    view->AddSpacer(0);
    view->Add(check(IDC_ME_SHOW_RAILS, "Show Rails"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(view, 0, wxBOTTOM, 6);
    m_form->SetSizer(left);
    m_form->FitInside();
    // The form cannot scroll sideways, so it must be at least as wide as its contents; the extra
    // 20 pixels leave room for the vertical scroll bar.
    m_form->SetMinSize(wxSize(left->GetMinSize().x + 20, -1));
    body->Add(m_form, 0, wxEXPAND | wxALL, 4);

    // The map side: the hex under the mouse, then the map area.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    for (int pid : {int(IDC_ME_TOP_ROAD), int(IDC_ME_TOP_RAIL)}) {
        auto* p = new wxPanel(this, pid, wxDefaultPosition, wxSize(24, 24));
        p->SetMinSize(wxSize(24, 24));
        p->Bind(wxEVT_PAINT, [this, p, pid](wxPaintEvent&) {
            wxPaintDC dc(p);
            PaintPreview(dc, pid);
        });
        bar->Add(p, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    }
    bar->Add(new wxStaticText(this, IDC_ME_HOVER_ROAD, ""), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(new wxStaticText(this, IDC_ME_HOVER_RAIL, ""), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* hover = new wxStaticText(this, IDC_ME_HOVER_TEXT, "");
    hover->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { OnLButtonDblClk(IDC_ME_HOVER_TEXT); });
    bar->Add(hover, 1, wxALIGN_CENTER_VERTICAL);
    right->Add(bar, 0, wxEXPAND | wxBOTTOM, 2);
    // FindWindow also searches the children of children, so the label is found from here although
    // it belongs to the form. A double click on it switches the zoom, like one on the hover text.
    FindWindow(IDC_ME_SELECTED)->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
        OnLButtonDblClk(IDC_ME_SELECTED);
    });

    // The style asks for the arrow keys too, which would otherwise move the focus between
    // controls.
    m_mapWnd = new wxWindow(this, IDC_ME_MAP, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    // The toolkit then leaves the background alone. PaintMap covers the area itself, which avoids
    // a flash of empty background before each picture.
    m_mapWnd->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_mapWnd->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(m_mapWnd);
        PaintMap(dc);
    });
    // The part of the map that fits depends on the window's size, so the geometry is worked out
    // again at each change.
    m_mapWnd->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        LayoutMapArea(FALSE);
    });
    m_mapWnd->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        m_mapWnd->SetFocus();
        OnLButtonDown(e.GetX(), e.GetY(), e.ControlDown(), e.ShiftDown());
        e.Skip();
    });
    m_mapWnd->Bind(wxEVT_MOTION,
                   [this](wxMouseEvent& e) { OnMouseMove(e.GetX(), e.GetY(), e.LeftIsDown()); });
    m_mapWnd->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        OnLButtonUp();
        e.Skip();
    });
    m_mapWnd->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        OnRButtonDown(e.GetX(), e.GetY(), e.ControlDown(), e.ShiftDown());
    });
    // The system has already taken the capture away here, so the drag is ended in m_data without
    // ReleaseMouse. wxWidgets demands a handler for this event from a window that captures the
    // mouse.
    m_mapWnd->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_data.OnLButtonUp();
        m_mapWnd->SetCursor(wxNullCursor);
    });
    right->Add(m_mapWnd, 1, wxEXPAND);
    body->Add(right, 1, wxEXPAND | wxALL, 4);
    GetSizer()->Add(body, 1, wxEXPAND);

    // The option buttons' menu commands reach the form as menu events.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        if (!OnCmdMsg(static_cast<UINT>(e.GetId())))
            e.Skip();
    });
    // The hook sees a key before the focused control does, so the shortcuts also work while a
    // combo or a box has the focus. OnKey must pass on what it does not use.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) { OnKey(e); });
    SetTips();
}

// A tip whose control is not on the form is skipped. The road and rail boxes share one text about
// the numpad keys; the river boxes get none.
void CMapEditForm::SetTips()
{
    static const char* const kSideTip =
        "Toggles this side road on/of.\r\nCan set also using hotkeys Ctrl+NumPad 8,9,3,2,1,7 (from North to "
        "NorthWest)\r\nHothkey Ctl+NumPad 5, toggles setting roads/rails branches with those hotkey\r\nThe "
        "numeric "
        "keypad must be blocked for numbers";
    const struct {
        int id;
        const char* tip;
    } kTips[] = {
        {IDC_ME_NAME,
         "Pick a name to set. This will be used when you R-Click on a hex and active mode is Names"},
        {IDC_ME_TERRAIN,
         "Pick a terrain to set. This will be used when you R-Click on a hex and active mode is Terrain"},
        {IDB_ME_TER,
         "Copies terrain type to clipboard. To paste set cursor on desired hex and click left button while "
         "pressing CTRL key"},
        {IDB_ME_NAM,
         "Copies mapname to clipboard. To paste set cursor on desired hex and click left button while "
         "pressing CTRL key"},
        {IDB_ME_ROAD,
         "Copies hex's road data to clipboard. To paste set cursor on desired hex and click left button "
         "while pressing CTRL key"},
        {IDB_ME_RAIL,
         "Copies  hex's rail data to clipboard. To paste set cursor on desired hex and click left button "
         "while pressing CTRL key"},
        {IDC_ME_SHOW_ROADS, "Place road outlines on the picture."},
        {IDC_ME_DIRT, "Tick to set hex as dirt, only meaningful for Port and Airfield in this editor"},
        {IDC_ME_GRID_COLOUR, "change colorof grid, when showing."},
        {IDC_ME_PAINT,
         "If terrain is Port, Airfield or Fort, can tick to make HV to draw the icon from hex_grids. "
         "Only valid for these terrains"},
        {IDC_ME_GRID, "Draws hex grid. Can change color using next combobox."},
        {IDB_ME_RIVER,
         "Copies  hex's river connections to clipboard. To paste set cursor on desired hex and click "
         "left button while pressing CTRL key"},
        {IDB_ME_SHALLOW, "Draws a Shallow tile instead of river's branches, without changing terrain type"},
        {IDB_ME_OCEAN, "Draws a Ocean tile instead of river's branches, without changing terrain type"},
    };
    for (const auto& t : kTips)
        if (wxWindow* w = m_form->FindWindow(t.id))
            w->SetToolTip(plat::ToWx(CString(t.tip)));
    for (int d = 0; d < 6; ++d)
        for (int first : {int(IDC_ME_ROAD_N), int(IDC_ME_RAIL_N)})
            if (wxWindow* w = m_form->FindWindow(first + d))
                w->SetToolTip(plat::ToWx(CString(kSideTip)));
    // The tips stay 3 s where the toolkit lets a program choose; GTK keeps its own timing and
    // wraps long tips itself (no width can be set there).
    wxToolTip::SetAutoPop(3000);
}

// Turns a key and its modifiers into a command id and runs it through OnCmdMsg, so keys and menu
// items reach the same handlers. The modifiers must match exactly: Ctrl+Shift+Q does nothing here.
// The numpad is tried before the other keys of Ctrl and Alt.
void CMapEditForm::OnKey(wxKeyEvent& e)
{
    const int mods = e.GetModifiers();
    const int key = e.GetKeyCode();
    // Numpad digits as they come with NumLock on and off (then GTK sends navigation keys).
    auto numpad = [key]() -> int {
        switch (key) {
        case WXK_NUMPAD1:
        case WXK_NUMPAD_END: return 1;
        case WXK_NUMPAD2:
        case WXK_NUMPAD_DOWN: return 2;
        case WXK_NUMPAD3:
        case WXK_NUMPAD_PAGEDOWN: return 3;
        case WXK_NUMPAD5:
        case WXK_NUMPAD_BEGIN: return 5;
        case WXK_NUMPAD7:
        case WXK_NUMPAD_HOME: return 7;
        case WXK_NUMPAD8:
        case WXK_NUMPAD_UP: return 8;
        case WXK_NUMPAD9:
        case WXK_NUMPAD_PAGEUP: return 9;
        default: return 0;
        }
    }();
    // Digit -> direction N, NE, SE, S, SW, NW.
    auto direction = [](int digit) {
        switch (digit) {
        case 8: return 0;
        case 9: return 1;
        case 3: return 2;
        case 2: return 3;
        case 1: return 4;
        case 7: return 5;
        default: return -1;
        }
    };
    UINT cmd = 0;
    if (mods == wxMOD_CONTROL && numpad) {
        cmd = numpad == 5              ? UINT(ID_ME_NUMPAD_TARGET)
              : direction(numpad) >= 0 ? UINT(ID_ME_NUMPAD_N + direction(numpad))
                                       : 0;
    } else if (mods == wxMOD_ALT && numpad) {
        cmd = numpad == 5              ? UINT(ID_ME_RIVER_NUMPAD_END)
              : direction(numpad) >= 0 ? UINT(ID_ME_RIVER_NUMPAD_N + direction(numpad))
                                       : 0;
    } else if (mods == wxMOD_CONTROL) {
        switch (key) {
        case WXK_UP: cmd = ID_ME_ROW_UP; break;
        case WXK_DOWN: cmd = ID_ME_ROW_DOWN; break;
        case WXK_LEFT: cmd = ID_ME_COL_LEFT; break;
        case WXK_RIGHT: cmd = ID_ME_COL_RIGHT; break;
        case WXK_HOME: cmd = ID_ME_HOME; break;
        case WXK_END: cmd = ID_ME_END; break;
        case WXK_SPACE: cmd = ID_ME_CENTRE; break;
        case 'Q': cmd = ID_ME_QUICK_SELECT; break;
        case 'A': cmd = ID_ME_ADD_NAME_KEY; break;
        default: break;
        }
    } else if (mods == wxMOD_ALT) {
        switch (key) {
        case WXK_UP: cmd = ID_ME_SCROLL_UP; break;
        case WXK_DOWN: cmd = ID_ME_SCROLL_DOWN; break;
        case WXK_LEFT: cmd = ID_ME_SCROLL_LEFT; break;
        case WXK_RIGHT: cmd = ID_ME_SCROLL_RIGHT; break;
        case WXK_HOME: cmd = ID_ME_SCROLL_HOME; break;
        case WXK_END: cmd = ID_ME_SCROLL_END; break;
        case 'Y': cmd = ID_ME_SHOW_NAMES; break;
        case 'M': cmd = ID_ME_TOGGLE_OVERLAY; break;
        default: break;
        }
    } else if (mods == (wxMOD_CONTROL | wxMOD_ALT) && key == 'F') {
        cmd = ID_ME_FILTER_MARKS_KEY;
    }
    // A key without a command, or whose command is not handled, goes on to the focused control, so
    // typing in the form still works.
    if (!cmd || !OnCmdMsg(cmd))
        e.Skip();
}

// Gives each command its handler and, where it has one, the rule that enables or ticks it.
// SyncMenus repeats such rules for the popups of the option buttons, so a changed rule belongs in
// both places.
void CMapEditForm::RegisterCommands()
{
    auto defined = [this](plat::CCmdUI* ui) { ui->Enable(m_data.ready && m_data.IsDrawable()); };
    // Wraps an edit: nothing runs until the editor is ready and a map is defined, and AfterEdit
    // follows each run, even one that returned early. Handlers that need other conditions use
    // OnCommand directly.
    auto simple = [this](UINT id, std::function<void()> run) {
        OnCommand(id, [this, run] {
            if (!m_data.ready || !m_data.IsDefined())
                return;
            run();
            AfterEdit();
        });
    };
    for (UINT id : {UINT(ID_ME_ROW_UP), UINT(ID_ME_ROW_DOWN), UINT(ID_ME_COL_LEFT), UINT(ID_ME_COL_RIGHT),
                    UINT(ID_ME_HOME), UINT(ID_ME_END)}) {
        // The id is copied into the handler, because the loop's variable is gone when the command
        // runs.
        simple(id, [this, id] { m_data.MoveByCommand(id); });
        plat::CCmdTarget::OnUpdate(id, defined);
    }
    for (UINT id : {UINT(ID_ME_SCROLL_UP), UINT(ID_ME_SCROLL_DOWN), UINT(ID_ME_SCROLL_LEFT),
                    UINT(ID_ME_SCROLL_RIGHT), UINT(ID_ME_SCROLL_HOME), UINT(ID_ME_SCROLL_END)}) {
        simple(id, [this, id] { m_data.ScrollByKey(id); });
        plat::CCmdTarget::OnUpdate(id, defined);
    }
    simple(ID_ME_CENTRE, [this] { m_data.CenterOnCurrentHex(); });
    simple(ID_ME_SHOW_NAMES, [this] { m_data.namesShown = !m_data.namesShown; });
    // The controls are read first so that the hexes are matched against the terrain the combo
    // shows. The other commands that work from a combo or a box begin in the same way.
    simple(ID_ME_QUICK_SELECT, [this] {
        ReadControls();
        m_data.QuickSelect();
    });
    simple(ID_ME_TERRAIN_IN_SEL, [this] {
        ReadControls();
        m_data.SetTerrainInSelection();
    });
    simple(ID_ME_NAME_IN_SEL, [this] {
        ReadControls();
        m_data.SetNameInSelection();
    });
    simple(ID_ME_ROAD_IN_SEL, [this] { m_data.SetRoadInSelection(); });
    simple(ID_ME_RAIL_IN_SEL, [this] { m_data.SetRailInSelection(); });
    for (UINT id : {UINT(ID_ME_TERRAIN_IN_SEL), UINT(ID_ME_NAME_IN_SEL), UINT(ID_ME_ROAD_IN_SEL),
                    UINT(ID_ME_RAIL_IN_SEL)})
        plat::CCmdTarget::OnUpdate(id, [this](plat::CCmdUI* ui) { ui->Enable(m_data.CanSetInSelection()); });
    simple(ID_ME_COMBO_MARKS, [this] {
        ReadControls();
        m_data.comboMarks = !m_data.comboMarks;
    });
    auto filterMarks = [this] { m_data.filterMarks = !m_data.filterMarks; };
    simple(ID_ME_FILTER_MARKS, filterMarks);
    simple(ID_ME_FILTER_MARKS_KEY, filterMarks);
    simple(ID_ME_DEFINE_FILTER, [this] {
        ReadControls();
        // The dialog gets pointers into m_data and writes through them only in its OnOK, so Cancel
        // leaves the filter as it was. After OK the marks are switched on, so that the new choice
        // is visible at once.
        CHexTerr dlg(m_data.terrainFilter.data(), &m_data.terrainLabels, this);
        if (dlg.DoModal() != IDOK)
            return;
        theSettings.TerFilt = m_data.GetTerFilt();
        m_data.filterMarks = 1;
    });
    simple(ID_ME_A2R_ROADS, [this] {
        ReadControls();
        m_data.AutoMarksToRoads();
    });
    simple(ID_ME_A2R_ROADS_BTN, [this] {
        ReadControls();
        m_data.AutoMarksToRoads();
    });
    simple(ID_ME_A2R_RAILS, [this] {
        ReadControls();
        m_data.AutoMarksToRails();
    });
    simple(ID_ME_A2R_RAILS_BTN, [this] {
        ReadControls();
        m_data.AutoMarksToRails();
    });
    simple(ID_ME_R2A_ROADS, [this] { m_data.RoadsToAutoMarks(); });
    simple(ID_ME_R2A_RAILS, [this] { m_data.RailsToAutoMarks(); });
    simple(ID_ME_PORTS_TO_RAILS, [this] { m_data.PortsToRails(); });
    simple(ID_ME_MOVE_ROADS_TO_RAILS, [this] { m_data.MoveRoadsToRails(); });
    simple(ID_ME_COPY_ROADS_TO_RAILS, [this] { m_data.CopyRoadsToRails(); });
    // Needs no map, since it only changes how later connections are made. Only the ticks in the
    // menus have to follow.
    OnCommand(ID_ME_LINK_CITIES, [this] {
        m_data.linkCities = !m_data.linkCities;
        SyncMenus();
    });
    simple(ID_ME_ROAD_AUTO, [this] {
        ReadControls();
        m_data.OnRoadAuto();
    });
    simple(ID_ME_RAIL_AUTO, [this] {
        ReadControls();
        m_data.OnRailAuto();
    });
    simple(ID_ME_NUMPAD_TARGET, [this] { m_data.OnNumpadTarget(); });
    // One pair of commands for each side, with d in the order of kSideNames; OnKey adds the same
    // number to the two base ids.
    for (int d = 0; d < 6; ++d) {
        simple(ID_ME_NUMPAD_N + d, [this, d] {
            ReadControls();
            m_data.OnNumpadSide(d);
        });
        simple(ID_ME_RIVER_NUMPAD_N + d, [this, d] {
            ReadControls();
            m_data.OnRiverNumpadSide(d);
        });
    }
    simple(ID_ME_RIVER_NUMPAD_END, [this] {
        ReadControls();
        m_data.OnRiverNumpadEnd();
    });
    simple(ID_ME_USE_RIVERS, [this] { m_data.UseRiverConnections(); });
    simple(ID_ME_FIGURE_RIVERS, [this] { m_data.FigureRiverConnections(); });
    // The six boxes are read directly here, so the value set is made of sides alone and never an
    // ocean or shallow end.
    simple(ID_ME_RIVER_IN_SEL, [this] { m_data.SetRiverInSelection(BoxBits(m_form, IDC_ME_RIVER_N)); });
    simple(ID_ME_REMOVE_RIVERS, [this] {
        if (!m_data.RiverSwitch())
            return;
        // The answer itself is the argument, so RemoveRiverConnections is also called when the
        // user says no.
        m_data.RemoveRiverConnections(MsgYesNo(
            " All custom connections will be removed \n Are you sure to retore default connections ? \n"));
    });
    for (UINT id : {UINT(ID_ME_FIGURE_RIVERS), UINT(ID_ME_RIVER_IN_SEL), UINT(ID_ME_REMOVE_RIVERS)})
        plat::CCmdTarget::OnUpdate(id, [this](plat::CCmdUI* ui) { ui->Enable(m_data.RiverSwitch()); });
    OnCommand(ID_ME_LOAD_MAP, [this] { OnLoadMap(); });
    RegisterMapCommands();
    RegisterWholeMapCommands();
}

// Registers the commands that deal with a map's names, files and whole road or rail network. They
// test for a defined map themselves where they need one, as they do not go through the wrapper
// used for hex edits.
void CMapEditForm::RegisterMapCommands()
{
    auto definedMap = [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsDefined()); };
    OnCommand(ID_ME_NAME_MARKS_ALL, [this] {
        ReadControls();
        ToggleNamedHexMarks(m_data);
        AfterEdit();
    });
    OnCommand(ID_ME_NAME_MARKS_COMBO, [this] {
        ReadControls();
        ToggleSameNameMarks(m_data, m_data.nameIndex);
        AfterEdit();
    });
    // Both marks share one variable, with 1 for all named hexes and 2 for those of one name, so at
    // most one of the two items is ticked.
    plat::CCmdTarget::OnUpdate(ID_ME_NAME_MARKS_ALL,
                               [this](plat::CCmdUI* ui) { ui->SetCheck(m_data.nameMarks == 1 ? 1 : 0); });
    plat::CCmdTarget::OnUpdate(ID_ME_NAME_MARKS_COMBO,
                               [this](plat::CCmdUI* ui) { ui->SetCheck(m_data.nameMarks == 2 ? 1 : 0); });
    RegisterNameCommands();
    RegisterImportCommands();
    OnCommand(ID_ME_CREATE_TILED, [this] { OnCreateTiledMap(); });
    OnCommand(ID_ME_SAVE_MAPX, [this] { OnSaveMapx(); });
    plat::CCmdTarget::OnUpdate(ID_ME_SAVE_MAPX, definedMap);
    OnCommand(ID_ME_UNLOAD, [this] { OnUnloadMap(); });
    plat::CCmdTarget::OnUpdate(ID_ME_UNLOAD, [this](plat::CCmdUI* ui) {
        // Also enabled for a game's map that is not defined, because unloading is then the way
        // back to the editor's own map.
        ui->Enable(m_data.IsDefined() || m_data.IsGameMap());
        if (m_data.IsGameMap())
            ui->SetText("Unload scenario map");
        else if (m_data.IsDefined())
            ui->SetText("Unload (clear MAPX)");
    });
    OnCommand(ID_ME_SIZE_FILE, [this] { OnCreateSizeFile(); });
    // The size file is named after the map's picture or its file: a map with neither (a game's
    // tiled map) has no name to give it.
    plat::CCmdTarget::OnUpdate(ID_ME_SIZE_FILE, [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsDefined() && !SizeFilePath(m_data.Map()).IsEmpty());
    });
    plat::CCmdTarget::OnUpdate(ID_ME_REMOVE_ROADS, definedMap);
    plat::CCmdTarget::OnUpdate(ID_ME_REMOVE_RAILS, definedMap);
    for (UINT id : {UINT(ID_ME_REMOVE_ROADS), UINT(ID_ME_REMOVE_RAILS)})
        OnCommand(id, [this, id] {
            if (!m_data.IsDefined())
                return;
            // One handler serves both commands and tells them apart by the id it captured. The
            // answer "yes" limits the removal to marks, "no" takes everything.
            const BOOL rails = id == ID_ME_REMOVE_RAILS;
            const BOOL onlyMarks =
                rails
                    ? MsgYesNo(
                          "Do you want to remove only Marks or any rail\nYES  Only Marks\nNO   Every mark or "
                          "rail (and stations)")
                    : MsgYesNo("Do you want to remove only Marks or any road\nYES  Only Marks\nNO   Every "
                               "mark or road");
            const int n = m_data.RemoveRoadsOrRails(rails, onlyMarks);
            // Nothing was changed, so the view is left alone and the user is only told.
            if (n == 0) {
                MsgNotice(rails ? "No rail removed ... " : "No road removed ... ");
                return;
            }
            AfterEdit();
            // The repaint that AfterEdit asked for is carried out now, so the map already shows
            // the result behind the message that follows.
            if (m_mapWnd)
                m_mapWnd->Update();
            if (rails)
                MsgNotice("Done!, removed rails from %d hexes ... ", n);
            else
                MsgNotice("Done!, removed roads from %d hexes ... ", n);
        });
}

// Refills the list after the names themselves have changed. A row number is used as the name's
// index throughout, so the entries must go in unsorted and unfiltered. Index 0 stands for no name,
// which is why the first real name, 1, is preselected when there is one. Callers that want another
// name selected must set nameIndex again afterwards.
void CMapEditForm::FillNameCombo()
{
    auto* names = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(IDC_ME_NAME));
    names->Clear();
    if (!m_data.IsDefined()) {
        names->Append("None");
        names->SetSelection(0);
        return;
    }
    for (const CString& e : m_data.Map().NameComboEntries(""))
        names->Append(plat::ToWx(e));
    m_data.nameIndex = m_data.Map().GetNameCount() > 1 ? 1 : 0;
    names->SetSelection(m_data.nameIndex);
}

void CMapEditForm::RegisterNameCommands()
{
    auto manyNames = [this](plat::CCmdUI* ui) {
        ui->Enable(m_data.IsDefined() && m_data.Map().GetNameCount() > 1);
    };
    auto definedMap = [this](plat::CCmdUI* ui) { ui->Enable(m_data.IsDefined()); };
    OnCommand(ID_ME_EXPORT_NAMES, [this] {
        if (!m_data.IsDefined())
            return;
        // An empty path means that no file was written, and then there is nothing to show.
        const CString path = m_data.Map().ExportNames(CString(), TRUE);
        if (!path.IsEmpty())
            ShowTextFile(path, TRUE);
    });
    plat::CCmdTarget::OnUpdate(ID_ME_EXPORT_NAMES, manyNames);
    OnCommand(ID_ME_IMPORT_NAMES, [this] {
        if (!m_data.IsDefined())
            return;
        // A cancelled file dialog or a file of the same names changes nothing and marks nothing.
        if (!ImportMapNames(m_data.Map()))
            return;
        // The hexes' names come first and the list second, then the map is marked as changed, so a
        // save question will cover the import.
        m_data.FollowRenumberedNames({});
        FillNameCombo();
        m_data.SetMapModified();
        AfterEdit();
    });
    plat::CCmdTarget::OnUpdate(ID_ME_IMPORT_NAMES, definedMap);
    // Shared by the menu command and the Ctrl+A key. Index 0 from AskNewName means that no name
    // was given, and nothing changes.
    auto addName = [this] {
        if (!m_data.IsDefined())
            return;
        ReadControls();
        const uint16_t index = m_data.Map().AskNewName();
        if (index == 0)
            return;
        auto* names = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(IDC_ME_NAME));
        const wxString entry =
            plat::ToWx(FormatString("[%d]  %s", index, m_data.Map().GetName(index).GetString()));
        // A row with the same text is used again, compared with case; otherwise the name is
        // appended. Row and index should agree: with rows 0 to 11 in the list, a new name of index
        // 12 is appended as row 12. A difference is reported to the user.
        int at = names->FindString(entry, true);
        if (at == wxNOT_FOUND)
            at = names->Append(entry);
        names->SetSelection(at);
        if (at != index)
            MsgError("Warning, diferent id-name found in array(%d) and combo(%d)", int(index), at);
        m_data.nameIndex = at;
        // Exactly one selected hex takes the new name; a wider selection takes none.
        if (m_data.ready && m_data.SelectionCount() == 1)
            m_data.CurCell().nameIndex = static_cast<uint16_t>(at);
        m_data.SetMapModified();
        AfterEdit();
    };
    OnCommand(ID_ME_ADD_NAME, addName);
    OnCommand(ID_ME_ADD_NAME_KEY, addName);
    OnCommand(ID_ME_EDIT_NAME, [this] {
        if (!m_data.IsDefined())
            return;
        ReadControls();
        const int index = m_data.nameIndex;
        if (!m_data.Map().EditName(index))
            return;
        auto* names = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(IDC_ME_NAME));
        if (index >= 0 && index < static_cast<int>(names->GetCount())) {
            // The row is taken out and put back at the same place, so the rows after it keep their
            // numbers and still match their name indexes.
            names->Delete(index);
            names->Insert(plat::ToWx(FormatString("[%-2d]  %s", index,
                                                  m_data.Map().GetName(uint16_t(index)).GetString())),
                          index);
            names->SetSelection(index);
        }
        m_data.SetMapModified();
        AfterEdit();
    });
    plat::CCmdTarget::OnUpdate(ID_ME_EDIT_NAME, manyNames);
    OnCommand(ID_ME_CLEAR_NAMES, [this] {
        if (!m_data.IsDefined() || m_data.Map().GetNameCount() <= 1)
            return;
        if (!MsgYesNo(
                " This will remove all names assignements and the names itself. \n You should first export "
                "them, so "
                "if you change your mind \n you could recover just importing again. \n\n Do you want to "
                "continue, removing map names completely ? \n"))
            return;
        CGameMap& m = m_data.Map();
        // The whole cell array is cleared, not only the rows and columns in use, so no cell
        // anywhere refers to a name once ClearNames has emptied the list.
        for (int r = 0; r < kMapMaxRows; ++r)
            for (int c = 0; c < kMapMaxCols; ++c)
                m.GetCellRC(r, c).nameIndex = 0;
        m.ClearNames();
        FillNameCombo();
        m_data.SetMapModified();
        AfterEdit();
        if (!(theSettings.Options2 & kOpt2SkipOKs))
            MsgInfo("All map names removed  \n");
    });
    plat::CCmdTarget::OnUpdate(ID_ME_CLEAR_NAMES, manyNames);
    OnCommand(ID_ME_CLEAN_NAMES, [this] {
        if (!m_data.IsDefined())
            return;
        int changed = 0;
        std::vector<uint16_t> remap;
        // Cleaning can give names new numbers; changed tells whether anything happened, and remap
        // is handed on so that what m_data holds can follow. With nothing changed, the map is not
        // marked as modified.
        m_data.Map().CleanMapNames(&changed, &remap);
        if (changed) {
            m_data.FollowRenumberedNames(remap);
            // FillNameCombo resets nameIndex to the first name. The index already carried over to
            // the new numbering is kept across the call, and AfterEdit then selects it in the
            // list.
            const int picked = m_data.nameIndex;
            FillNameCombo();
            m_data.nameIndex = picked;
            m_data.SetMapModified();
            AfterEdit();
        }
    });
    plat::CCmdTarget::OnUpdate(ID_ME_CLEAN_NAMES, definedMap);
}

// Shows the whole map, scaled to fit the screen, in a dialog of its own. It works only at zoom 0,
// because the size is calculated from the scale the map has there; at other zooms the user gets a
// notice.
void CMapEditForm::OnFullView()
{
    if (!m_data.IsDrawable())
        return;
    if (m_data.zoom != 0) {
        MsgNotice("Only available for if showing strategic view");
        return;
    }
    const CGameMap& m = m_data.Map();
    CDibPic& pic = m_data.picture;
    if (!pic.GetBits())
        return;
    CSize work(theWorkArea.Width(), theWorkArea.Height());
    // Without a stored work area the display's own client area is used.
    if (work.cx <= 0 || work.cy <= 0) {
        const wxRect r = wxGetClientDisplayRect();
        work = CSize(r.width, r.height);
    }
    const CSize size = CalcFullMapSize(m.m_PicWidth, m.m_PicHeight, m.m_Scale.scaleX, m.m_Scale.scaleY, work);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    DlgMapFull dlg(this);
    dlg.m_picture = wxBitmap(size.cx, size.cy, 24);
    {
        wxMemoryDC mdc(dlg.m_picture);
        plat::CWxDC dc(mdc);
        dc.SetStretchBltMode(COLORONCOLOR);
        // The map's pixels are the last m_PicHeight rows of the picture. With a picture 1010 rows
        // high and a map of 1000, the copy starts at row 10.
        pic.Draw(&dc, 0, 0, size.cx, size.cy, 0, pic.GetHeight() - m.m_PicHeight, m.m_PicWidth,
                 m.m_PicHeight);
        // The bitmap must be released from the memory DC before the dialog can draw it.
        mdc.SelectObject(wxNullBitmap);
    }
    dlg.m_mapWidth = m.m_PicWidth;
    dlg.m_mapHeight = m.m_PicHeight;
    dlg.DoModal();
}

// Replaces the current map with an empty tiled one. The questions come first, about the units,
// about saving and then about the size, so the map is still whole if the user stops at any of
// them.
void CMapEditForm::OnCreateTiledMap()
{
    CGameMap& m = m_data.Map();
    if (!m_data.ConfirmClearingUnderUnits())
        return;
    const BOOL defined = m_data.IsDefined();
    // The new map replaces every cell: a save that did not happen stops it.
    if (defined &&
        MsgYesNo("  It seems like you have map data defined\n  Do you want to save your map data now ?  \n") &&
        !SaveMapBeforeReplacing(m, !m_data.IsGameMap()))
        return;
    CAskData2 dlg(this);
    dlg.m_data.fixedStart = 1;
    // Limits are counted from 0, so a map of 45 rows gives 44 as its last row. Without a map, the
    // size of the cell array is the limit.
    dlg.m_data.lastRow = defined ? m.m_Rows - 1 : kMapMaxRows - 1;
    dlg.m_data.lastCol = defined ? m.m_Cols - 1 : kMapMaxCols - 1;
    if (dlg.DoModal() != IDOK)
        return;
    // The accepted values go through the dialog data's own column and limit checks once more, so
    // MakeTiledMap works from checked limits.
    dlg.m_data.OnFirstColumn();
    dlg.m_data.OnCheckLimits();
    MakeTiledMap(m, dlg.m_data);
    m_data.tiled = 1;
    // A new map is unsaved work: the save question must come before it can be lost.
    m_data.SetMapModified();
    RefillView();
    InvalidateMapArea();
}

void CMapEditForm::OnSaveMapx()
{
    if (!m_data.IsDefined())
        return;
    CGameMap& m = m_data.Map();
    // The editor's own map is the document's: its Save As. The game's map is written as a map
    // file of its own, by the same rule (the .mapx name decided, then asked about).
    if (!m_data.IsGameMap() && theDoc) {
        static_cast<void>(theDoc->SaveDocument(kSaveDocMap, true));
        ShowMapStatus();
        return;
    }
    // A save that was refused or did not succeed leaves the modified mark, so the question about
    // unsaved work comes again later.
    if (!m.SaveMapxAsked(TRUE))
        return;
    m.m_Modified = 0;
    ShowMapStatus();
    if (theDoc)
        theDoc->UpdateTitle();
}

// Does one of two things. The editor's own map is emptied after the save question; a game's map is
// only left, with the game still loaded and theViewMap pointing back to the own map.
void CMapEditForm::OnUnloadMap()
{
    if (!m_data.IsGameMap()) {
        if (theDoc && !theDoc->AskSave(5))
            return;
        CGameMap& m = m_data.Map();
        // File, number, names and picture are reset together with the cells. Anything left behind
        // would make the empty map look like the old one, in the title or in a later save.
        m_data.picture.Free();
        m.Clear(TRUE, TRUE);
        m.ClearNames();
        m.m_FilePath.Empty();
        m.m_Modified = 0;
        m.m_MapDefined = 0;
        m.m_MapNumber = kNoMapNumber;
        m.SetPictureName("");
        m.m_Picture.fileName.Empty();
        m.m_Picture.valid = 0;
        m_data.tiled = 0;
        RefillView();
        m_mapWnd->Show();
        theStatusText0.Set("No mapfile loaded");
        theStatusText1.Set("");
        if (theDoc)
            theDoc->UpdateTitle();
        InvalidateMapArea();
        return;
    }
    // The game stays loaded: the editor only goes back to its own map. The one picture the
    // editor holds is the game's now: the own map's must be loaded again, not taken as loaded.
    theViewMap = &theEditorMap;
    theEditorMap.m_Picture.valid = 0;
    if (!m_data.IsDefined()) {
        m_mapWnd->Show();
        m_data.ready = 0;
        ShowMapStatus();
    }
    RefillView();
    // The map settings view has to build itself again, as the map that theViewMap points to has
    // changed.
    if (auto* mv = dynamic_cast<CMapFormView*>(theMapView))
        mv->Data().built = 0;
    // The own map is empty too, so there is nothing to edit and the program goes to the map
    // settings.
    if (!m_data.IsDefined() && theFrame)
        theFrame->SwitchView(kViewMapSettings);
}

// Writes the map's columns and rows to a file named after its picture or map file. Each obstacle
// ends it without writing: no map, no columns, no name, or a user who does not want the existing
// file replaced.
void CMapEditForm::OnCreateSizeFile()
{
    if (!m_data.IsDefined())
        return;
    const CGameMap& m = m_data.Map();
    if (m.m_Cols == 0) {
        MsgNotice("It looks the map size is wrong...");
        return;
    }
    const CString path = SizeFilePath(m);
    if (path.IsEmpty())
        return;
    if (plat::FileExists(path) &&
        !MsgYesNo("%s\n already exist, do you want to overwrite ?\n", path.GetString()))
        return;
    if (!WriteSizeFile(m, path))
        return;
    MsgNotice("%s created in MAP folder having %d x %d (cols/rows)", SplitPath(path, 3).GetString(),
              int(m.m_Cols), int(m.m_Rows));
}

// Puts the current state into the popups of the option buttons, which are filled from the
// registered menus and hold their own ticks and greyed items. It has to run after every change of
// the selection, the map, the marks or the river switch; AfterEdit and RefillView do so.
void CMapEditForm::SyncMenus()
{
    auto button = [this](int id) { return dynamic_cast<CButtonEx*>(m_form->FindWindow(id)); };
    const UINT sel = m_data.CanSetInSelection() ? MF_ENABLED : MF_GRAYED;
    if (auto* b = button(IDC_ME_BTN_TERRAIN)) {
        b->EnableMenuItem(ID_ME_TERRAIN_IN_SEL, sel);
        b->CheckMenuItem(ID_ME_FILTER_MARKS, m_data.filterMarks ? MF_CHECKED : MF_UNCHECKED);
        b->CheckMenuItem(ID_ME_COMBO_MARKS, m_data.comboMarks ? MF_CHECKED : MF_UNCHECKED);
        b->EnableMenuItem(ID_ME_DEFINE_FILTER, m_data.IsDefined() ? MF_ENABLED : MF_GRAYED);
    }
    if (auto* b = button(IDC_ME_BTN_NAMES)) {
        b->EnableMenuItem(ID_ME_NAME_IN_SEL, sel);
        b->CheckMenuItem(ID_ME_NAME_MARKS_ALL, m_data.nameMarks == 1 ? MF_CHECKED : MF_UNCHECKED);
        b->CheckMenuItem(ID_ME_NAME_MARKS_COMBO, m_data.nameMarks == 2 ? MF_CHECKED : MF_UNCHECKED);
        const UINT many = m_data.IsDefined() && m_data.Map().GetNameCount() > 1 ? MF_ENABLED : MF_GRAYED;
        for (UINT id : {UINT(ID_ME_EXPORT_NAMES), UINT(ID_ME_EDIT_NAME), UINT(ID_ME_CLEAR_NAMES)})
            b->EnableMenuItem(id, many);
        const UINT defined = m_data.IsDefined() ? MF_ENABLED : MF_GRAYED;
        for (UINT id : {UINT(ID_ME_IMPORT_NAMES), UINT(ID_ME_CLEAN_NAMES)})
            b->EnableMenuItem(id, defined);
    }
    if (auto* b = button(IDC_ME_BTN_TERRAIN)) {
        const UINT defined = m_data.IsDefined() ? MF_ENABLED : MF_GRAYED;
        b->EnableMenuItem(ID_ME_SAVE_MAPX, defined);
        b->EnableMenuItem(ID_ME_SIZE_FILE,
                          m_data.IsDefined() && !SizeFilePath(m_data.Map()).IsEmpty() ? MF_ENABLED : MF_GRAYED);
        b->EnableMenuItem(ID_ME_UNLOAD, m_data.IsDefined() || m_data.IsGameMap() ? MF_ENABLED : MF_GRAYED);
    }
    for (int id : {int(IDC_ME_BTN_ROADS), int(IDC_ME_BTN_RAILS)})
        if (auto* b = button(id)) {
            b->EnableMenuItem(id == IDC_ME_BTN_ROADS ? ID_ME_ROAD_IN_SEL : ID_ME_RAIL_IN_SEL, sel);
            b->CheckMenuItem(ID_ME_LINK_CITIES, m_data.linkCities ? MF_CHECKED : MF_UNCHECKED);
        }
    if (auto* b = button(IDC_ME_BTN_RIVERS)) {
        const BOOL on = m_data.RiverSwitch();
        b->CheckMenuItem(ID_ME_USE_RIVERS, on ? MF_CHECKED : MF_UNCHECKED);
        for (UINT id : {UINT(ID_ME_FIGURE_RIVERS), UINT(ID_ME_RIVER_IN_SEL), UINT(ID_ME_REMOVE_RIVERS)})
            b->EnableMenuItem(id, on ? MF_ENABLED : MF_GRAYED);
    }
}

// Fills the fixed lists once, in code order, so that a row number is the terrain code, colour or
// zoom itself. This must come before PushControls, which ignores a value that has no row yet.
// initialised is set before OnUpdate, which does nothing without it.
void CMapEditForm::OnInitialUpdate()
{
    auto* terrain = dynamic_cast<wxChoice*>(m_form->FindWindow(IDC_ME_TERRAIN));
    for (int t = 0; t < 19; ++t)
        terrain->Append(plat::ToWx(FormatString("%02d %s", t, TerrainTypeNames[t])));
    auto* colours = dynamic_cast<wxChoice*>(m_form->FindWindow(IDC_ME_GRID_COLOUR));
    for (const char* c : kGridColours)
        colours->Append(c);
    auto* zoom = dynamic_cast<wxChoice*>(m_form->FindWindow(IDC_ME_ZOOM));
    for (const char* z : kZooms)
        zoom->Append(z);
    m_data.zoom = 3;
    dynamic_cast<wxControlWithItems*>(m_form->FindWindow(IDC_ME_NAME))->Append("None");
    m_form->FitInside();
    theStatusText0.Set("No mapfile loaded");
    theStatusText1.Set("");
    m_data.initialised = 1;
    m_mapWnd->Show();
    SyncMenus();
    ShowMapStatus();
    PushControls();
    OnUpdate(nullptr, 0);
}

// The hint decides how much is done. 3 picks the map again, the game's if one is loaded; 1 and 2
// refill the view; with another hint only the first call refills, and later ones just show the
// status.
void CMapEditForm::OnUpdate(plat::CDocView*, long hint)
{
    if (!m_data.initialised)
        return;
    if (hint == 3) {
        // Entering from the map settings view: the game's map when a game is loaded.
        theViewMap = theGame.loaded ? static_cast<CGameMap*>(&theGame) : &theEditorMap;
        // The picture in m_data may belong to the other map, so it must not be taken as loaded.
        m_data.Map().m_Picture.valid = 0;
        // Read before the refill, so that the hex is selected again only if the editor already had
        // one in use.
        const int wasReady = m_data.ready;
        RefillView();
        // The refill clears the selection; the hex brought over from the map settings view
        // stays the selected one, as the activation made it.
        if (wasReady && m_data.IsDefined()) {
            m_data.AddToSelection(m_data.curRow, m_data.curCol);
            m_data.RefreshHexControls();
            PushControls();
            SyncMenus();
        }
        m_filled = 1;
    } else if (hint == 2 && m_holdRefill && m_filled) {
        // While m_holdRefill is set, a refill asked for by hint 2 is only noted here. The first
        // filling is never put off, as the test of m_filled shows.
        m_refillHeld = TRUE;
    } else if (hint == 1 || hint == 2 || !m_filled) {
        if (hint == 1)
            InvalidateMapArea();
        RefillView();
        m_filled = 1;
    }
    ShowMapStatus();
}

// Starts the edge-scrolling timer on entry and stops it on leaving. On entry it also makes sure
// that the picture held fits the map, and takes over the hex selected in the map settings view.
void CMapEditForm::OnActivateView(BOOL activate)
{
    if (!activate) {
        // With this option on, the frame is restored from full size when the editor is left.
        if ((theSettings.OptionsLow & kOptMaxiMap) && theFrame && theFrame->IsMaximized())
            theFrame->RestoreWindow();
        KillTimer(kEdgeTimer);
        ShowMapStatus();
        return;
    }
    if (m_data.ready) {
        ShowModeHelp();
        m_data.tiled = m_data.IsDefined() && m_data.Map().HasNoPicture() ? 1 : 0;
        if (!m_data.tiled && !m_data.Map().m_Picture.valid)
            RefillView();
    } else {
        theStatusText0.Set("No mapfile loaded");
        theStatusText1.Set("");
    }
    // About 60 ticks a second, so the map keeps moving smoothly while the pointer rests at the
    // frame's edge.
    SetTimer(kEdgeTimer, 16);
    if (thePrevViewKind == 5) {
        if (!m_data.IsDefined() && theGame.loaded && theGame.m_Rows > 0) {
            theViewMap = &theGame;
            // The picture the editor holds is not the game's.
            theGame.m_Picture.valid = 0;
        }
        if (m_data.IsDefined() && m_data.IsGameMap()) {
            // The refill clears the selection, so the hex is taken over only after it. curPos must
            // be worked out from the new row and column before the map can be centred on it.
            RefillView();
            // The map settings view's current hex.
            if (auto* mv = dynamic_cast<CMapFormView*>(theMapView)) {
                m_data.curRow = mv->Data().curRow;
                m_data.curCol = mv->Data().curCol;
            }
            m_data.Map().HexToPos(m_data.curPos, m_data.curRow, m_data.curCol, 1);
            m_data.CenterOnCurrentHex();
            m_data.ClearSelection();
            m_data.AddToSelection(m_data.curRow, m_data.curCol);
            // The controls show the hex taken over, so that the next box or combo edits that
            // hex with its own values, not the hex shown before.
            m_data.RefreshHexControls();
            PushControls();
            InvalidateMapArea();
        }
    }
    if (!m_data.ready)
        RefillView();
    ShowMapStatus();
}

// Builds everything shown again after the map itself has changed: names, picture, geometry,
// selection, marks and controls. The selection is lost, so callers that want to keep a hex add it
// again afterwards. Without a map the fields fall back to "None" and real size.
void CMapEditForm::RefillView(BOOL keepTiles)
{
    auto* names = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(IDC_ME_NAME));
    names->Clear();
    names->Append("None");
    if (!m_data.IsDefined()) {
        m_data.zoom = 3;
        m_data.tiled = 0;
        PushControls();
        LayoutMapArea(FALSE);
        SyncMenus();
        InvalidateMapArea();
        return;
    }
    CGameMap& m = m_data.Map();
    names->Clear();
    for (const CString& e : m.NameComboEntries(""))
        names->Append(plat::ToWx(e));
    names->SetSelection(m.GetNameCount() > 1 ? 1 : 0);
    // A tiled picture that is still valid may be kept on request, which saves painting all tiles
    // again. The test comes before the map can be switched to tiled below: a map that only now
    // becomes tiled has no such picture yet.
    const bool keep = keepTiles && m_data.tiled && m.m_Picture.valid && m_data.picture.GetBits();
    // A map without a picture of its own is shown with tiles instead.
    if (!m_data.tiled && (m.m_Picture.fileName.IsEmpty() || m.HasNoPicture()))
        m_data.tiled = 1;
    if (!keep)
        m_data.PreparePicture();
    RefreshOverlay(m, m_data.overlayShown);
    m_data.ClearSelection();
    // Comes after PreparePicture, since the layout returns without doing anything while the map
    // cannot be drawn.
    LayoutMapArea(FALSE);
    ShowModeHelp();
    ShowMapStatus();
    EnsureMapMarksLoaded();
    m_data.AfterRefill();
    PushControls();
    SyncMenus();
    InvalidateMapArea();
}

// Copies m_data into the fields, the reverse of ReadControls. m_showing is set for the whole of
// it, so that an event caused by setting a control is not taken for the user's edit and written to
// the current hex.
void CMapEditForm::PushControls()
{
    m_showing = TRUE;
    auto setCheck = [this](int id, int v, bool enable = true) {
        if (auto* c = dynamic_cast<wxCheckBox*>(m_form->FindWindow(id))) {
            c->SetValue(v != 0);
            c->Enable(enable);
        }
    };
    // A value without a row leaves the old selection, for example a name index read before the
    // list was filled.
    auto setChoice = [this](int id, int v) {
        if (auto* c = dynamic_cast<wxControlWithItems*>(m_form->FindWindow(id)); c && v >= 0 && v < int(c->GetCount()))
            c->SetSelection(v);
    };
    auto setEdit = [this](int id, int v, bool enable = true) {
        if (auto* e = dynamic_cast<wxTextCtrl*>(m_form->FindWindow(id))) {
            e->ChangeValue(wxString::Format("%d", v));
            e->Enable(enable);
        }
    };
    // River fields and tools are usable only when m_data allows river connections. Their values
    // are shown all the same, but greyed.
    const bool river = m_data.RiverControlsEnabled() != 0;
    setChoice(IDC_ME_TERRAIN, m_data.terrain);
    setChoice(IDC_ME_NAME, m_data.nameIndex);
    setChoice(IDC_ME_ZOOM, m_data.zoom);
    setChoice(IDC_ME_GRID_COLOUR, m_data.gridColour);
    setEdit(IDC_ME_ROAD_EDIT, m_data.roadValue);
    setEdit(IDC_ME_RAIL_EDIT, m_data.railValue);
    setEdit(IDC_ME_RIVER_EDIT, m_data.riverValue, river);
    for (int d = 0; d < 6; ++d) {
        setCheck(IDC_ME_ROAD_N + d, m_data.roadValue & SideBit(d));
        setCheck(IDC_ME_RAIL_N + d, m_data.railValue & SideBit(d));
        // From kRiverShallowEnd upwards the value means a sea end and not a set of sides, so no
        // box is ticked for it.
        setCheck(IDC_ME_RIVER_N + d, m_data.riverValue < kRiverShallowEnd && (m_data.riverValue & SideBit(d)),
                 river);
    }
    for (int id : {int(IDB_ME_RIVER), int(IDB_ME_OCEAN), int(IDB_ME_SHALLOW)})
        if (wxWindow* w = m_form->FindWindow(id))
            w->Enable(river);
    setCheck(IDC_ME_STATION, m_data.railStation, m_data.stationEnabled != 0);
    setCheck(IDC_ME_PAINT, m_data.paint, m_data.paintEnabled != 0);
    setCheck(IDC_ME_DIRT, m_data.dirt, m_data.dirtEnabled != 0);
    setCheck(IDC_ME_GRID, m_data.grid);
    setCheck(IDC_ME_SHOW_ROADS, m_data.showRoads);
    setCheck(IDC_ME_SHOW_RAILS, m_data.showRails);
    if (wxWindow* w = m_form->FindWindow(IDC_ME_SELECTED))
        w->SetLabel(plat::ToWx(m_data.SelectedLabel()));
    for (int id : {int(IDC_ME_ROAD_PREVIEW), int(IDC_ME_RAIL_PREVIEW)})
        if (wxWindow* w = m_form->FindWindow(id))
            w->Refresh();
    for (int id : {int(IDC_ME_TOP_ROAD), int(IDC_ME_TOP_RAIL)})
        if (wxWindow* w = FindWindow(id))
            w->Refresh();
    m_showing = FALSE;
}

// Brings what the user sees into m_data before a command uses it. It changes only these fields and
// no hex; the edits themselves are made by the methods called afterwards.
void CMapEditForm::ReadControls()
{
    auto checked = [this](int id) {
        auto* c = dynamic_cast<wxCheckBox*>(m_form->FindWindow(id));
        return c && c->GetValue() ? 1 : 0;
    };
    // The present value is passed along so that it can stand in when the list has no usable
    // selection.
    m_data.terrain = plat::ChoiceIndex(m_form->FindWindow(IDC_ME_TERRAIN), m_data.terrain);
    m_data.nameIndex = plat::ChoiceIndex(m_form->FindWindow(IDC_ME_NAME), m_data.nameIndex);
    // Limits the zoom to 3, the last entry of kZooms.
    m_data.zoom = std::min(3, plat::ChoiceIndex(m_form->FindWindow(IDC_ME_ZOOM), m_data.zoom));
    m_data.gridColour = plat::ChoiceIndex(m_form->FindWindow(IDC_ME_GRID_COLOUR), m_data.gridColour);
    m_data.grid = checked(IDC_ME_GRID);
    m_data.showRoads = checked(IDC_ME_SHOW_ROADS);
    m_data.showRails = checked(IDC_ME_SHOW_RAILS);
    m_data.railStation = checked(IDC_ME_STATION);
    m_data.paint = checked(IDC_ME_PAINT);
    m_data.dirt = checked(IDC_ME_DIRT);
    // The boxes show sides only: the value's AutoMark stays, and so does a river end.
    m_data.roadValue = static_cast<uint8_t>(BoxBits(m_form, IDC_ME_ROAD_N) | (m_data.roadValue & kAutoMark));
    m_data.railValue = static_cast<uint8_t>(BoxBits(m_form, IDC_ME_RAIL_N) | (m_data.railValue & kAutoMark));
    if (m_data.riverValue < kRiverShallowEnd)
        m_data.riverValue = BoxBits(m_form, IDC_ME_RIVER_N);
}

// The usual end of an edit that leaves the map itself in place: fields, menus, help and status are
// shown again, and the map is repainted later by the paint event. It does not read the controls,
// so what was typed or ticked must be in m_data before.
void CMapEditForm::AfterEdit()
{
    PushControls();
    SyncMenus();
    ShowModeHelp();
    ShowMapStatus();
    InvalidateMapArea();
}

// Receives each change of a control on the form and hands it to the matching method of m_data by
// its id. The side boxes come first, by range: a click on any of the six passes the bits of all
// six, not just the one clicked.
void CMapEditForm::OnFieldChanged(int id)
{
    if (m_showing)
        return;
    auto checked = [this](int cid) {
        auto* c = dynamic_cast<wxCheckBox*>(m_form->FindWindow(cid));
        return c && c->GetValue() ? 1 : 0;
    };
    if (id >= IDC_ME_ROAD_N && id < IDC_ME_ROAD_N + 6) {
        m_data.OnRoadBoxes(BoxBits(m_form, IDC_ME_ROAD_N));
    } else if (id >= IDC_ME_RAIL_N && id < IDC_ME_RAIL_N + 6) {
        m_data.OnRailBoxes(BoxBits(m_form, IDC_ME_RAIL_N));
    } else if (id >= IDC_ME_RIVER_N && id < IDC_ME_RIVER_N + 6) {
        m_data.OnRiverSideBox(BoxBits(m_form, IDC_ME_RIVER_N));
    } else {
        switch (id) {
        case IDC_ME_NAME: m_data.OnNameCombo(plat::ChoiceIndex(m_form->FindWindow(IDC_ME_NAME), m_data.nameIndex)); break;
        case IDC_ME_TERRAIN: m_data.OnTerrainCombo(plat::ChoiceIndex(m_form->FindWindow(IDC_ME_TERRAIN), m_data.terrain)); break;
        case IDC_ME_PAINT: m_data.OnPaintBox(checked(IDC_ME_PAINT)); break;
        case IDC_ME_DIRT: m_data.OnDirtBox(checked(IDC_ME_DIRT)); break;
        case IDC_ME_STATION: m_data.OnStationBox(checked(IDC_ME_STATION)); break;
        case IDC_ME_ZOOM:
            ReadControls();
            ApplyZoom();
            break;
        case IDC_ME_GRID_COLOUR:
            // Choosing a colour also shows the grid. This is set after ReadControls, which would
            // otherwise put the state of the grid box back over it.
            ReadControls();
            m_data.grid = 1;
            break;
        case IDC_ME_GRID:
        case IDC_ME_SHOW_ROADS:
        case IDC_ME_SHOW_RAILS: ReadControls(); break;
        case IDB_ME_TER:
        case IDB_ME_NAM:
        case IDB_ME_ROAD:
        case IDB_ME_RAIL:
        case IDB_ME_RIVER:
            ReadControls();
            m_data.PickTool(id);
            break;
        case IDB_ME_OCEAN: m_data.OnSeaEnd(kRiverOceanEnd); break;
        case IDB_ME_SHALLOW: m_data.OnSeaEnd(kRiverShallowEnd); break;
        // Returns without AfterEdit, because looking at the full map changes nothing in the form.
        case ID_ME_FULL_VIEW: OnFullView(); return;
        case ID_ME_ROAD_AUTO:
        case ID_ME_RAIL_AUTO:
        case ID_ME_A2R_ROADS_BTN:
        // These buttons run registered commands, whose wrapper already calls AfterEdit, so the
        // method returns instead of doing that twice.
        case ID_ME_A2R_RAILS_BTN: OnCmdMsg(static_cast<UINT>(id)); return;
        default: break;
        }
    }
    AfterEdit();
}

// Applies m_data.zoom, which the caller has set, to the map area. The window's present size is
// passed in because the visible part follows from it.
void CMapEditForm::ApplyZoom()
{
    if (!m_mapWnd || !m_data.IsDrawable())
        return;
    const wxSize sz = m_mapWnd->GetClientSize();
    m_data.ApplyZoom(CRect{0, 0, sz.x, sz.y});
    InvalidateMapArea();
}

void CMapEditForm::OnLButtonDblClk(int id)
{
    if (id != IDC_ME_SELECTED && id != IDC_ME_HOVER_TEXT)
        return;
    // Switches between the strategic view, 0, and real size, 3. From the sizes between, the first
    // double click goes to 0 and the next one to 3.
    m_data.zoom = m_data.zoom != 0 ? 0 : 3;
    PushControls();
    ApplyZoom();
}

// m_data decides what the click means and answers whether anything has to be shown again. The
// right button works in the same way.
void CMapEditForm::OnLButtonDown(int x, int y, BOOL ctrl, BOOL shift)
{
    if (m_data.OnLButtonDown(x, y, ctrl, shift))
        AfterEdit();
}

void CMapEditForm::OnRButtonDown(int x, int y, BOOL ctrl, BOOL shift)
{
    if (m_data.OnRButtonDown(x, y, ctrl, shift))
        AfterEdit();
}

// Follows the pointer for three purposes: a drag that selects hexes, the hover texts, and
// scrolling at the frame's edge.
void CMapEditForm::OnMouseMove(int x, int y, BOOL leftDown)
{
    // Read before the call, because m_data.OnMouseMove may itself start the drag and the two cases
    // below must tell a new drag from a running one.
    const int wasDragging = m_data.dragging;
    if (m_data.OnMouseMove(x, y, leftDown) && m_mapWnd && !m_mapWnd->HasCapture()) {
        // With the mouse captured, moves and the release of the button still arrive when the
        // pointer leaves the map window. HasCapture keeps it from being captured twice.
        m_mapWnd->CaptureMouse();
        m_mapWnd->SetCursor(wxCursor(wxCURSOR_CROSS));
    } else if (wasDragging && leftDown && m_mapWnd) {
        m_mapWnd->SetCursor(wxCursor(wxCURSOR_SIZING));
        SyncMenus();
        InvalidateMapArea();
    }
    if (wxWindow* w = FindWindow(IDC_ME_HOVER_ROAD))
        w->SetLabel(plat::ToWx(m_data.hoverRoad));
    if (wxWindow* w = FindWindow(IDC_ME_HOVER_RAIL))
        w->SetLabel(plat::ToWx(m_data.hoverRail));
    if (wxWindow* w = FindWindow(IDC_ME_HOVER_TEXT))
        w->SetLabel(plat::ToWx(m_data.hoverText));
    for (int id : {int(IDC_ME_TOP_ROAD), int(IDC_ME_TOP_RAIL)})
        if (wxWindow* w = FindWindow(id))
            w->Refresh();
    if (m_mapWnd && theFrame) {
        // EdgeScroll compares the pointer with the frame and not with the map window, so both are
        // given in screen coordinates.
        const wxPoint p = m_mapWnd->ClientToScreen(wxPoint(x, y));
        const wxRect r = theFrame->GetScreenRect();
        if (m_data.EdgeScroll(p.x, p.y, CRect{r.x, r.y, r.x + r.width, r.y + r.height},
                              wxGetKeyState(WXK_CONTROL)))
            InvalidateMapArea();
    }
}

void CMapEditForm::OnLButtonUp()
{
    // ReleaseMouse is allowed only for the window that holds the capture, and a simple click
    // without a drag never took it.
    if (m_mapWnd && m_mapWnd->HasCapture())
        m_mapWnd->ReleaseMouse();
    if (m_mapWnd)
        m_mapWnd->SetCursor(wxNullCursor);
    m_data.OnLButtonUp();
    InvalidateMapArea();
}

// Loads a map file chosen by the user in place of the map being edited. The save question is asked
// only for the editor's own map, after the file has been checked.
void CMapEditForm::OnLoadMap()
{
    const CString path = SelectMapFile(CString(), CString());
    if (path.IsEmpty())
        return;
    // A file that is not a map is refused before the save question and before the map changes.
    CString error;
    if (!CGameMap::CheckMapFile(path, error)) {
        MsgErrorStr(error);
        return;
    }
    if (!m_data.IsGameMap() && theDoc && !theDoc->AskSave(5))
        return;
    if (m_data.LoadMapFile(path) && m_data.tiled)
        m_data.PreparePicture();
    // A map with a picture is marked as not loaded, so that the refill fetches it. A tiled map
    // keeps its mark, as its picture was prepared just above.
    m_data.Map().m_Picture.valid = m_data.tiled ? m_data.Map().m_Picture.valid : 0;
    RefillView();
    InvalidateMapArea();
    if (theDoc)
        theDoc->UpdateTitle();
    AddRecentFile(RecentListOfDocFile(kDocMap), path);
}

void CMapEditForm::ShowModeHelp()
{
    // The help text follows the tool in use, and it must not overwrite the status of another view
    // that is being shown.
    if (theViewKind == kViewMapEditor)
        theStatusText1.Set(m_data.ModeHelp().GetString());
}

void CMapEditForm::ShowMapStatus()
{
    // The status panes belong to the view shown: the editor left (its deactivation, a refill
    // while another view shows) writes nothing there.
    const bool shown = theViewKind == kViewMapEditor;
    if (theFrame && shown)
        if (plat::CStatusBar* bar = theFrame->GetMessageBar()) {
            // The first pane is fixed, wider when the frame is maximised, and the second takes the
            // rest of the bar.
            bar->SetPaneInfo(0, 0, plat::SBPS_NORMAL, theFrame->IsMaximized() ? 500 : 370);
            bar->SetPaneInfo(1, 0, plat::SBPS_STRETCH, 0);
        }
    if (!m_data.IsDefined()) {
        if (shown) {
            theStatusText1.Set("");
            theStatusText0.Set("No map loaded");
        }
        return;
    }
    if (shown)
        theStatusText0.Set(m_data.MapStatus(SplitPath(m_data.Map().m_Picture.fileName, 3)).GetString());
    // The selection label tells how to select a block, with the overlay and the stored size.
    if (wxWindow* w = m_form ? m_form->FindWindow(IDC_ME_SELECTED) : nullptr)
        w->SetToolTip(plat::ToWx(SelectBlockTip(m_data.Map())));
}

// Works out the visible part of the map for the window's present size. The counter goes up with
// each call, also when nothing can be laid out. On request the current hex is scrolled back into
// view.
void CMapEditForm::LayoutMapArea(BOOL keepVisible)
{
    ++m_layoutCount;
    if (!m_mapWnd || !m_data.IsDrawable())
        return;
    ShowMapStatus();
    const wxSize sz = m_mapWnd->GetClientSize();
    m_data.LayoutGeometry(CRect{0, 0, sz.x, sz.y});
    if (keepVisible)
        m_data.KeepCurrentHexVisible();
    InvalidateMapArea();
}

void CMapEditForm::ScrollByWheel(short delta, int x, int y)
{
    ++m_wheelCount;
    if (!m_mapWnd || !m_data.IsDrawable())
        return;
    // The position arrives in screen coordinates, while m_data works in those of the map window.
    const wxPoint p = m_mapWnd->ScreenToClient(wxPoint(x, y));
    if (m_data.ScrollByWheel(delta, p.x, p.y))
        InvalidateMapArea();
}

// Repeats the edge scrolling of OnMouseMove on the timer. A pointer that rests at the edge sends
// no move events, yet the map should go on scrolling.
void CMapEditForm::OnTimer(UINT id)
{
    if (id != kEdgeTimer || !theFrame || !m_data.IsDrawable())
        return;
    const wxPoint p = wxGetMousePosition();
    const wxRect r = theFrame->GetScreenRect();
    if (m_data.EdgeScroll(p.x, p.y, CRect{r.x, r.y, r.x + r.width, r.y + r.height},
                          wxGetKeyState(WXK_CONTROL)))
        InvalidateMapArea();
}

void CMapEditForm::InvalidateMapArea()
{
    // No background erase is asked for, since the next paint copies a finished bitmap over the
    // whole area.
    if (m_mapWnd)
        m_mapWnd->Refresh(false);
}

// Draws one of the four small squares. Those on the form show the value in the fields, roadValue
// or railValue; those above the map show the hex last looked at. Cell 10 or 11 is drawn first as
// the ground, and then one cell for each side over it.
void CMapEditForm::PaintPreview(wxDC& dc, int id)
{
    const bool rails = id == IDC_ME_RAIL_PREVIEW || id == IDC_ME_TOP_RAIL;
    const plat::CImageList& strip = m_renderer.GetStrip(rails ? kEdRailPreview : kEdRoadPreview);
    // Six places are enough because a hex has six sides; SideCells fills the array and returns how
    // many it used.
    int cells[6];
    if (id == IDC_ME_TOP_ROAD || id == IDC_ME_TOP_RAIL) {
        // The hex last looked at, when it has a road (railway). The square keeps the
        // background GTK gave it, which is the bar's: an empty one does not stand out.
        if (!m_data.IsDefined())
            return;
        const SHex& h = m_data.Map().GetCellRC(m_data.lookRow, m_data.lookCol);
        const uint8_t sides = rails ? h.railSides : h.roadSides;
        if (!sides)
            return;
        strip.Draw(dc, 10, 0, 0);
        for (int i = 0, n = CMapEditData::SideCells(sides, cells); i < n; ++i)
            strip.Draw(dc, cells[i], 0, 0);
        return;
    }
    strip.Draw(dc, 11, 0, 0);
    const uint8_t value = rails ? m_data.railValue : m_data.roadValue;
    for (int i = 0, n = CMapEditData::SideCells(value, cells); i < n; ++i)
        strip.Draw(dc, cells[i], 0, 0);
}

// One strip that fails does not stop the others from loading; the result only tells whether all of
// them were made.
BOOL CMapEditRenderer::LoadStrips()
{
    BOOL all = TRUE;
    for (int s = 0; s < kMapEditStripCount; ++s) {
        const SMapEditStripDef& d = MapEditStripDef(s);
        const SMapPictureBytes bytes = MapViewPicture(d.resourceId);
        if (!m_strips[s].Create(bytes.data, bytes.size, d.cellWidth, 0, d.mask))
            all = FALSE;
    }
    return all;
}

// Draws the visible part of the map into buffer: the scaled picture, the overlay if it is on, then
// marks and names. It returns FALSE when there is nothing to draw, and PaintMap then shows a plain
// background. Pictures and cells are prepared again only when their source has changed.
BOOL CMapEditRenderer::Render(wxBitmap& buffer, CMapEditData& data)
{
    if (!data.IsDrawable())
        return FALSE;
    CGameMap& m = data.Map();
    // Tiles that changed are painted into the picture first. The generation then goes up, which is
    // how ScaledPicture learns that its copy is out of date.
    if (data.tilesChanged) {
        RenderTiledMap(data.picture, &m);
        data.tilesChanged = 0;
        ++data.pictureGeneration;
    }
    if (m.cx <= 0 || m.cy <= 0)
        return FALSE;
    // The buffer is as large as the map window and is used again from paint to paint until that
    // size changes.
    if (!buffer.IsOk() || buffer.GetWidth() != m.cx || buffer.GetHeight() != m.cy)
        buffer = wxBitmap(m.cx, m.cy, 24);
    // The terrain cells are cut from the shared image list, so they are cut again when its
    // generation differs from the one last used.
    if (m_terrainGeneration != theMapImgList.GetGeneration()) {
        CutTerrainCells(m_terrainCells);
        m_terrainGeneration = theMapImgList.GetGeneration();
    }
    // At the strategic zoom the finished small map with its marks can be used again. If RenderKept
    // finds that it cannot place the picture exactly, it returns FALSE and the ordinary drawing
    // below takes over.
    if (m_keep && data.zoom == 0 && m.m_Scale.scaled && !data.overlayShown && RenderKept(buffer, data))
        return TRUE;
    wxMemoryDC mdc(buffer);
    mdc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    mdc.Clear();
    mdc.SetClippingRegion(0, 0, m.m_VisWidth, m.m_VisHeight);
    // This way of drawing does not pass the changed pieces on to the kept picture. Since the list
    // of them is emptied here, the kept one must be given up too, or it would miss those changes
    // the next time it is used.
    m_marks.Invalidate();
    m_scaledChanged.clear();
    if (plat::CPictureTiles* scaled = ScaledPicture(data)) {
        const CViewScale& s = m.m_Scale;
        // The area starts in pixels of the full picture and is divided by the scale to get pixels
        // of the scaled one: 300 at a scale of 2.5 becomes 120. A scale that is not positive gives
        // 0 instead of a division by zero.
        int sx = s.area.x, sy = s.area.y;
        if (s.scaled) {
            sx = s.scaleX > 0 ? static_cast<int>(sx / s.scaleX) : 0;
            sy = s.scaleY > 0 ? static_cast<int>(sy / s.scaleY) : 0;
        }
        scaled->Blit(mdc, 0, 0,
                     wxRect(sx, sy, std::min(m.m_VisWidth, scaled->GetWidth() - sx),
                            std::min(m.m_VisHeight, scaled->GetHeight() - sy)));
        if (data.overlayShown)
            m_overlay.Draw(mdc, MapOverlay(m), sx, sy, m.m_VisWidth, m.m_VisHeight,
                           s.scaled && s.scaleX > 0 ? s.scaleX : 1.0,
                           s.scaled && s.scaleY > 0 ? s.scaleY : 1.0);
    }
    {
        CEditPainter p(mdc, m_strips, m_terrainCells);
        data.DrawHexOverlays(p);
    }
    mdc.DestroyClippingRegion();
    // The buffer must be free of the memory DC before PaintMap can draw it.
    mdc.SelectObject(wxNullBitmap);
    return TRUE;
}

// Records what the editor's marks and names would draw, on the whole small map, for the kept
// picture.
class CMapEditRenderer::Recorder final : public IMapEditPainter {
public:
    // The marks arrive at their place in the window, and dx and dy move them to their place on the
    // whole small map. With the window starting at 120, a mark at x = 30 is recorded at 150.
    Recorder(CMapEditRenderer& r, int dx, int dy) : m_r(r), m_dx(dx), m_dy(dy) {}
    void BeginHex(int pass, int row, int col, BOOL inView) override
    {
        // Row and column make one number that is different for each hex, because a column is
        // always less than kMapMaxCols. The cache is also told which hexes lie outside the window.
        m_r.m_marks.BeginHex(pass, row * kMapMaxCols + col, !inView);
    }
    void Strip(int strip, int cell, int x, int y) override
    {
        if (strip < 0 || strip >= kMapEditStripCount)
            return;
        const plat::CImageList& l = m_r.m_strips[strip];
        m_r.m_marks.Add(CMarkCache::Op::Strip(strip, cell, x + m_dx, y + m_dy,
                                              wxSize(l.GetCellWidth(), l.GetCellHeight())));
    }
    void TerrainMark(int cell, int x, int y) override
    {
        if (cell < 0 || cell >= static_cast<int>(m_r.m_terrainCells.size()))
            return;
        m_r.m_marks.Add(CMarkCache::Op::Terrain(cell, x + m_dx, y + m_dy, m_r.m_terrainCells[cell].GetSize()));
    }
    void Text(int x, int y, const CString& text, BOOL opaque) override
    {
        const wxString t = plat::ToWx(text);
        // The size comes from the cache's font, which RenderKept sets before it starts recording.
        const wxSize size = m_r.m_marks.TextSize(t);
        CMarkCache::Op op;
        op.x = x + m_dx;
        op.y = y + m_dy;
        op.opaque = opaque ? 1 : 0;
        // A little room around the text's box for glyphs that reach past it.
        op.box = wxRect(op.x - 2, op.y - 2, size.x + 4, size.y + 4);
        m_r.m_marks.AddText(op, t);
    }

private:
    CMapEditRenderer& m_r;
    int m_dx, m_dy;
};

// Draws the window from a kept picture of the whole small map, so that scrolling costs little more
// than one copy. It records all marks, lets the cache bring its picture up to date, copies the
// visible part and then corrects the edges. Any condition that is not met returns FALSE before
// buffer has been touched.
BOOL CMapEditRenderer::RenderKept(wxBitmap& buffer, CMapEditData& data)
{
    CGameMap& m = data.Map();
    const CViewScale& s = m.m_Scale;
    if (s.scaleX <= 0 || s.scaleY <= 0)
        return FALSE;
    const int w = static_cast<int>(m.m_PicWidth / s.scaleX), h = static_cast<int>(m.m_PicHeight / s.scaleY);
    const int sx = static_cast<int>(s.area.x / s.scaleX), sy = static_cast<int>(s.area.y / s.scaleY);
    // The kept picture is the whole small map, the scaled picture's pixels under the marks: the
    // window shows its part from (sx, sy), and a hex is drawn there at its own place less that.
    CPos probe;
    // Hex (0, 0) serves as the test: its place in the window must be its place on the whole map
    // less (sx, sy). If the two differ, even by one pixel, the kept picture would show the marks
    // shifted, so it is not used.
    m.HexToPos(probe, 0, 0, 1);
    if (probe.sx - m.x - probe.x != -sx || probe.sy - m.y - probe.y != -sy)
        return FALSE;
    const int visW = std::min(m.m_VisWidth, m.cx), visH = std::min(m.m_VisHeight, m.cy);
    // The whole window part has to lie inside the kept picture, or the copy would read past its
    // edge.
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + visW > w || sy + visH > h)
        return FALSE;
    // Emptied before ScaledPicture runs, so that afterwards it lists only the pieces changed in
    // this call.
    m_scaledChanged.clear();
    plat::CPictureTiles* pic = ScaledPicture(data);
    if (pic && (pic->GetWidth() != w || pic->GetHeight() != h))
        return FALSE;

    // The same choice of font as in CEditPainter, so that names look alike whichever way the
    // window is drawn.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!font.IsOk())
        font = wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT);
    m_marks.SetFont(font);
    m_marks.BeginRecord();
    {
        Recorder rec(*this, sx, sy);
        // TRUE asks for the hexes outside the window as well; the recorder marks those as not in
        // view.
        data.DrawHexOverlays(rec, TRUE);
    }
    CMarkCache::Base base;
    base.width = w;
    base.height = h;
    // Together with the size, these numbers tell the cache what its picture was made from. A new
    // version of the scaled picture or of the terrain images shows up as a different number, and
    // -1 stands for no picture at all.
    base.picture = pic ? m_scaledVersion : -1;
    base.marks = theMapImgList.GetGeneration();
    auto under = [&](wxDC& dc, const wxRect& r) { // r on the whole small map
        if (pic) {
            pic->Blit(dc, r.x, r.y, r);
        } else {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(192, 192, 192)));
            dc.DrawRectangle(r);
        }
    };
    // The font is set at the first text only, since many pictures need no new text. The flag
    // belongs to one DC and has to be cleared before another is used.
    bool fontSet = false;
    auto draw = [&](wxDC& dc, const CMarkCache::Op& op, const wxString& text) {
        switch (op.kind) {
        case CMarkCache::Kind::Strip:
            m_strips[op.strip].Draw(dc, op.cell, op.x, op.y);
            break;
        case CMarkCache::Kind::Terrain:
            dc.DrawBitmap(m_terrainCells[op.cell], op.x, op.y, true);
            break;
        case CMarkCache::Kind::Text:
            if (!fontSet) {
                dc.SetFont(m_marks.Font());
                fontSet = true;
            }
            dc.SetBackgroundMode(op.opaque ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT);
            dc.SetTextForeground(wxColour(10, 10, 10));
            dc.SetTextBackground(wxColour(255, 255, 255));
            dc.DrawText(text, op.x, op.y);
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            break;
        }
    };
    // Gets the two drawing functions and the changed pieces, so the cache can draw again what it
    // needs. A null result means that there is no picture to copy from.
    const wxBitmap* kept = m_marks.Update(base, under, draw, m_scaledChanged);
    m_scaledChanged.clear();
    if (!kept)
        return FALSE;

    // One copy of the window's part.
    wxMemoryDC mdc(buffer);
    mdc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    mdc.Clear();
    mdc.SetClippingRegion(0, 0, m.m_VisWidth, m.m_VisHeight);
    {
        // wxMemoryDC takes a bitmap that is not const, but this one is only read from.
        wxMemoryDC src(const_cast<wxBitmap&>(*kept));
        mdc.Blit(0, 0, visW, visH, &src, sx, sy);
    }
    // The kept picture holds every hex's marks; a drawing of the window leaves out the hexes
    // just past its edges, whose marks and names may still reach into it. Where they do, the
    // window's pixels are drawn again without them.
    auto underWindow = [&](wxDC& dc, const wxRect& r) {
        if (pic) {
            pic->Blit(dc, r.x, r.y, wxRect(r.x + sx, r.y + sy, r.width, r.height));
        } else {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(192, 192, 192)));
            dc.DrawRectangle(r);
        }
    };
    // The window's DC is a different one from that used inside Update, so its font has not been
    // set yet.
    fontSet = false;
    m_marks.DrawWithoutOutside(mdc, wxRect(sx, sy, visW, visH), underWindow, draw);
    mdc.DestroyClippingRegion();
    mdc.SelectObject(wxNullBitmap);
    return TRUE;
}

// Returns the map's picture at the present scale, or null when there is none. The scaled copy is
// made again as a whole when the picture, the zoom or the size differs; after edits of single
// tiles only the pieces under them are renewed.
plat::CPictureTiles* CMapEditRenderer::ScaledPicture(CMapEditData& data)
{
    CDibPic& pic = data.picture;
    const CGameMap& m = data.Map();
    if (!pic.GetBits() || m.m_PicWidth <= 0 || m.m_PicHeight <= 0)
        return nullptr;
    const CViewScale& s = m.m_Scale;
    // At real size the factor is 1. Otherwise a picture 2700 pixels wide at a scale of 2.5 gives a
    // scaled width of 1080.
    const double fx = s.scaled && s.scaleX > 0 ? s.scaleX : 1.0;
    const double fy = s.scaled && s.scaleY > 0 ? s.scaleY : 1.0;
    const int w = static_cast<int>(m.m_PicWidth / fx), h = static_cast<int>(m.m_PicHeight / fy);
    if (w <= 0 || h <= 0)
        return nullptr;
    if (m_scaledGeneration != data.pictureGeneration || m_scaledZoom != data.zoom ||
        m_scaledBits != pic.GetBits() || !m_scaled.IsOk() || m_scaled.GetWidth() != w ||
        m_scaled.GetHeight() != h) {
        // The picture straight from its rows (stored bottom-up: the map's pixels start that
        // many rows above the picture's last) at the zoom's scale, once per picture and zoom,
        // in pieces as they are first shown.
        m_scaled.Reset(w, h, 0, pic.GetHeight() - m.m_PicHeight, m.m_PicWidth, m.m_PicHeight, pic.GetBits(),
                       pic.GetInfo());
        // RenderKept compares this number, so a complete renewal also makes the kept small map out
        // of date.
        ++m_scaledVersion;
        m_scaledGeneration = data.pictureGeneration;
        m_scaledZoom = data.zoom;
        m_scaledBits = pic.GetBits();
    } else if (!data.changedPictureRects.empty()) {
        // Tiles painted again around edited hexes: only the pieces under them are made again.
        for (CRect r : data.changedPictureRects) {
            // Clipped to the map, as a tile at the border can reach past it; what is left with no
            // area is skipped.
            r.left = std::max(0, r.left);
            r.top = std::max(0, r.top);
            r.right = std::min(m.m_PicWidth, r.right);
            r.bottom = std::min(m.m_PicHeight, r.bottom);
            if (r.Width() <= 0 || r.Height() <= 0)
                continue;
            const int dx = static_cast<int>(r.left / fx), dy = static_cast<int>(r.top / fy);
            // One pixel is added on each side, because scaling can mix neighbouring pixels. From
            // 100 to 160 at 2.5, dx is 40 and the far end 64, so the piece starts at 39 and is 64
            // - 40 + 2 = 26 wide.
            const wxRect part(dx - 1, dy - 1, static_cast<int>(r.right / fx) - dx + 2,
                              static_cast<int>(r.bottom / fy) - dy + 2);
            m_scaled.Forget(part);
            m_scaledChanged.push_back(part);
        }
    }
    // Emptied in both cases, since a picture made again as a whole already contains these tiles.
    data.changedPictureRects.clear();
    return m_scaled.IsOk() ? &m_scaled : nullptr;
}

BOOL CMapEditForm::ComposeMapArea()
{
    return m_renderer.Render(m_buffer, m_data);
}

void CMapEditForm::PaintMap(wxDC& dc)
{
    if (!ComposeMapArea()) {
        // With no map to draw the area is filled here, because the window's background style keeps
        // the toolkit from clearing it.
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        return;
    }
    // The composed area in one copy.
    dc.DrawBitmap(m_buffer, 0, 0, false);
}

void InstallMapEditorView()
{
    // The creator is entered for view kind 7. If there is no memory it returns null instead of
    // throwing, so the caller has to expect that.
    InstallViewCreator(7, []() -> CKindFormView* { return new (std::nothrow) CMapEditForm; });
    // The editor holds the pictures it assembled: a save of their map offers to write them.
    InstallAssembledPictureSaver([](CGameMap& map) {
        if (auto* form = dynamic_cast<CMapEditForm*>(theMapEdit))
            // Cancelled or not written, the picture stays marked and is offered again.
            static_cast<void>(form->Data().OfferAssembledPictureSave(map));
    });
}
