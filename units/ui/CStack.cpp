/*
 * Shows the units of a stack in a list, with the icons, texts and statistics of the current one.
 * The decisions lie in the CStackData base; this class builds the controls and moves values
 * between them and that base through m_transfer. A used control arrives in OnUsed, which reads the
 * controls and then calls OnControl. The base reaches the window again through the overridden
 * ShowControls, ReadControls, RedrawIcons and ShowItemDialog. On closing, the selected list row
 * decides m_currentUnit, which the caller reads afterwards.
 */
#include "units/ui/CStack.h"

#include "app/ui/CResEx.h"
#include "core/CSet.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "icons/CDat2.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

// The statistic pictures of the panel, with the picture each takes under "CustomRes".
const struct {
    // Id of the control that shows the picture; BuildControls must have created it under the same
    // number.
    int id;
    // Resource picture number, or 0 when there is none and the control starts as an empty text.
    int bitmap;
    const char* name;
} kStackPictures[19] = {
    {3053, 173, "eq_COST"},  {3054, 157, "eq_FUEL"}, {3055, 153, "eq_AMMO"}, {3056, 174, "eq_MOV"},
    {3057, 162, "eq_RANGE"}, {3058, 160, "eq_INI"},  {3059, 165, "eq_SPOT"}, {3060, 229, "eq_BMBSIZE"},
    {3061, 159, "eq_HA"},    {3062, 164, "eq_SA"},   {3063, 151, "eq_AA"},   {3064, 161, "eq_NA"},
    {3065, 158, "eq_GD"},    {3066, 152, "eq_AD"},   {3067, 155, "eq_CD"},   {3068, 163, "eq_RDM"},
    {3069, 0, "eq_TRENCH"},  {3070, 0, "eq_EXP"},    {3071, 0, "eq_SP"},
};

} // namespace

CStack::CStack() : plat::CDialog(IDD_STACK, nullptr, "Stacked units"), CStackData(theGame)
{
}

CStack::~CStack() = default;

void CStack::BuildControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* list = new wxListBox(this, IDC_SK_LIST, wxDefaultPosition, wxSize(420, 160));
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnUsed(IDC_SK_LIST); });
    left->Add(list, 1, wxEXPAND);
    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    // Makes a button that reports its own id to OnUsed, so that all of them share one path.
    auto button = [this](int id, const char* text) {
        auto* b = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnUsed(id); });
        return b;
    };
    moves->Add(button(IDC_SK_UP, "Up"));
    moves->Add(button(IDC_SK_DOWN, "Down"), 0, wxLEFT, 4);
    moves->Add(button(IDC_SK_LAUNCH, "Launch"), 0, wxLEFT, 4);
    left->Add(moves, 0, wxTOP, 4);
    left->Add(
        new wxStaticText(this, IDC_SK_HINT, "  Move to bottom of list, the unit you want on top of stack  "),
        0, wxTOP, 4);
    top->Add(left, 1, wxEXPAND | wxALL, 6);

    auto* panel = new wxBoxSizer(wxVERTICAL);
    auto* icons = new wxBoxSizer(wxHORIZONTAL);
    for (int box : {int(IDC_SK_ICON_BOX), int(IDC_SK_TRANSPORT_BOX)}) {
        auto* p = new wxPanel(this, box, wxDefaultPosition, FromDIP(wxSize(104, 64)));
        p->SetMinSize(FromDIP(wxSize(104, 64)));
        // Both panels share DrawBox; the box id, captured by value, tells the unit's icon from the
        // transport's.
        p->Bind(wxEVT_PAINT, [this, p, box](wxPaintEvent&) { DrawBox(p, box == IDC_SK_TRANSPORT_BOX); });
        icons->Add(p, 0, wxRIGHT, 4);
    }
    panel->Add(icons);
    auto* iconRow = new wxBoxSizer(wxHORIZONTAL);
    iconRow->Add(new wxStaticText(this, IDC_SK_ICON, "Icon"), 0, wxRIGHT, 8);
    iconRow->Add(new wxStaticText(this, IDC_SK_T_ICON, "Icon"), 0, wxRIGHT, 8);
    iconRow->Add(button(IDC_SK_FACE_PREV, "<"));
    iconRow->Add(button(IDC_SK_FACE_NEXT, ">"), 0, wxLEFT, 2);
    iconRow->Add(button(IDC_SK_EQP_ITEM, "Equipment"), 0, wxLEFT, 6);
    iconRow->Add(button(IDC_SK_TRANSPORT_ITEM, "Transport"), 0, wxLEFT, 2);
    panel->Add(iconRow, 0, wxTOP, 2);
    auto* texts = new wxFlexGridSizer(4, 4, 10);
    for (const auto& [id, text] :
         std::initializer_list<std::pair<int, const char*>>{{IDC_SK_CLASS, "Unit's Class & Type"},
                                                            {IDC_SK_MOVE, "Mov Method"},
                                                            {IDC_SK_CORE, "Core unit"},
                                                            {IDC_SK_MSU, "MSU"},
                                                            {IDC_SK_DEPOT, "Depot"},
                                                            {IDC_SK_HEALER, "Healer"}})
        texts->Add(new wxStaticText(this, id, text));
    panel->Add(texts, 0, wxTOP, 4);
    // Statistics: picture and value.
    auto* stats = new wxFlexGridSizer(8, 4, 8);
    // Adds one picture and value pair, which fills two of the eight grid columns, so four
    // statistics stand in a row. With bitmap 0 an empty text takes the picture's id, so that
    // OnInitDialog still has a control to load the named picture into.
    auto stat = [this, stats](int picture, int bitmap, int valueId) {
        stats->Add(bitmap ? static_cast<wxWindow*>(CreateResourcePicture(this, picture, bitmap))
                          : static_cast<wxWindow*>(new wxStaticText(this, picture, "")),
                   0, wxALIGN_CENTER_VERTICAL);
        stats->Add(new wxStaticText(this, valueId, "", wxDefaultPosition, wxSize(60, -1)), 0,
                   wxALIGN_CENTER_VERTICAL);
    };
    // These calls set the order on screen, which differs from kStackPictures (3056 comes before
    // 3054 here). The ids link the two, not the position.
    stat(3053, 173, 1110);
    stat(3056, 174, IDC_SK_MOVEMENT);
    stat(3055, 153, IDC_SK_AMMO);
    stat(3054, 157, IDC_SK_FUEL);
    stat(3057, 162, 1102);
    stat(3058, 160, 1103);
    stat(3059, 165, 1104);
    stat(3060, 229, 1130);
    stat(3061, 159, 1106);
    stat(3062, 164, 1107);
    stat(3063, 151, 1108);
    stat(3064, 161, 1109);
    stat(3065, 158, 1096);
    stat(3066, 152, 1097);
    stat(3067, 155, 1098);
    stat(3068, 163, 1099);
    stat(3069, 0, IDC_SK_ENTRENCH);
    stat(3070, 0, IDC_SK_EXPERIENCE);
    stat(3071, 0, IDC_SK_STRENGTH);
    panel->Add(stats, 0, wxTOP, 6);
    panel->Add(new wxStaticText(this, IDC_SK_SPECIALS, "", wxDefaultPosition, wxSize(360, -1)), 0, wxTOP, 4);
    top->Add(panel, 0, wxALL, 6);
    SetSizerAndFit(top);
    // Every control the decisions name is in the table, so that reading and showing reach it.
    for (int id : {int(IDC_SK_LIST), int(IDC_SK_UP), int(IDC_SK_DOWN), int(IDC_SK_LAUNCH), int(IDC_SK_HINT)})
        Ctrl(id);
}

BOOL CStack::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    // One entry for each row of kStackPictures; the size and the loop limit must follow the table
    // when a row is added.
    m_pictures.resize(19);
    for (int i = 0; i < 19; ++i)
        m_pictures[i].LoadControlImageFile(this, kStackPictures[i].id, kStackPictures[i].name,
                                           kStackPictures[i].bitmap, "");
    const BOOL item = HasEqpDialog();
    FindWindow(IDC_SK_EQP_ITEM)->Enable(item);
    FindWindow(IDC_SK_TRANSPORT_ITEM)->Enable(item);
    // When Open returns false the title stays "Stacked units" and the controls are still brought
    // up to date here.
    if (Open())
        SetTitle(plat::ToWx(CStackData::m_caption));
    else
        ShowControls();
    return TRUE;
}

// Turns the selected row into the unit the caller gets: with m_list 7, 12, 3 and row 1 selected,
// m_currentUnit becomes 12. Without a valid row, as in an empty list, it keeps its value.
void CStack::OnCancel()
{
    ReadControls();
    const int pos = Value(IDC_SK_LIST);
    if (pos >= 0 && pos < int(m_list.size()))
        m_currentUnit = m_list[pos];
    plat::CDialog::OnCancel();
}

void CStack::ShowControls()
{
    // Filling controls can raise their events; while the flag is set OnUsed ignores them, so that
    // half-shown values are not read back as input.
    m_showing = true;
    m_transfer.Show(this, *this);
    m_showing = false;
    // The new texts can differ in length, so the sizers arrange the window again.
    Layout();
}

void CStack::ReadControls()
{
    m_transfer.Read(this, *this);
}

void CStack::RedrawIcons()
{
    // Refresh only asks for a repaint; the drawing follows in DrawBox when the paint event comes.
    FindWindow(IDC_SK_ICON_BOX)->Refresh();
    FindWindow(IDC_SK_TRANSPORT_BOX)->Refresh();
}

void CStack::ShowItemDialog(int code)
{
    if (EFile* eqp = CurrentEFile())
        eqp->ShowEqpDialog(code, (theSettings.OptionsHigh & kOptHiLockEquip) != 0);
}

void CStack::OnUsed(int id)
{
    if (m_showing)
        return;
    // The arrows only step the frame of the shared icon library, so neither the unit nor the other
    // controls are read.
    if (id == IDC_SK_FACE_PREV || id == IDC_SK_FACE_NEXT) {
        if (id == IDC_SK_FACE_PREV)
            theIconLib.PrevFrame();
        else
            theIconLib.NextFrame();
        RedrawIcons();
        return;
    }
    // Read first, so that OnControl decides on what the window shows now.
    ReadControls();
    OnControl(id);
}

void CStack::DrawBox(wxWindow* box, bool transport)
{
    // A paint handler has to create its wxPaintDC even if it then draws only the empty box.
    wxPaintDC pdc(box);
    plat::CWxDC dc(pdc);
    theIconLib.SetPreviewPos(0, 0);
    EFile* eqp = CurrentEFile();
    CUnit* u =
        theGame.IsValidIndex(m_currentUnit) && !m_list.empty() ? &theGame.units[m_currentUnit] : nullptr;
    const int code = !u ? 0 : (transport ? u->transportCode : u->eqpCode);
    // Code 0 stands for no equipment and valid codes end at count - 1: with a count of 500, code
    // 499 is drawn and 500 gives the empty box. The test also protects GetEqpAt below.
    if (!u || !eqp || !eqp->HasEntries() || code <= 0 || code >= eqp->count) {
        theIconLib.DrawPreviewBox(&dc);
        return;
    }
    if (transport) {
        const int country = eqp->GetEqpAt(code)->Country;
        // Countries 1 to 254 are passed on; any other value, such as 255, is drawn as country 0.
        theIconLib.DrawEquipmentIcon(&dc, code, country > 0 && country < 255 ? country : 0);
    } else {
        theIconLib.DrawUnitIcon(&dc, code, u);
    }
}
