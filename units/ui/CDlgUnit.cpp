/*
 * Builds the unit dialog's window and links it to the inherited data class, which calls back
 * through the overridden virtuals when it wants something shown, read or asked. A used control
 * arrives in OnUsed, which first reads the controls through m_transfer and then hands the id to
 * OnControl. ShowControls goes the other way, from the state to the window, and sets m_showing so
 * that events raised by its own writing are not taken for the user's. The two icon boxes hold no
 * picture of their own: they are drawn from the unit's current codes at each paint.
 */
#include "units/ui/CDlgUnit.h"

#include "units/ui/CShowMov.h"
#include "units/ui/CStack.h"
#include "units/ui/UnitTabPages.h"

#include "app/ui/CLabel.h"
#include "app/ui/CResEx.h"
#include "data/EFile.h"
#include "data/FileGAM.h"
#include "icons/CDat2.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/FormWheel.h"
#include "platform/ui/WxText.h"
#include "app/EditorLinks.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

// BuildControls hands its address to the tab sheet. It is a global because it has to outlive the
// dialog object, which is gone between two openings.
int theUnitDialogPage = 0;

namespace {

constexpr UINT WM_UNIT_SHOW = 1131; // a page was left: show the unit again

} // namespace

// The posted message is answered with ShowUnit, the same call that OnInitDialog makes for the
// first showing.
CDlgUnit::CDlgUnit(wxWindow* parent) : plat::CDialog(IDD_UNIT, parent, "Unit"), CDlgUnitData(theGame)
{
    OnMessage(WM_UNIT_SHOW, [this](WPARAM, LPARAM) -> LRESULT {
        ShowUnit();
        return 0;
    });
}

CDlgUnit::~CDlgUnit() = default;

// Both sides come from the same kUnitStats table; right picks the equipment's ids, otherwise the
// transport's are used. The sizer returned belongs to no window yet, so the caller has to add it
// to its box.
wxSizer* CDlgUnit::StatsPanel(bool right)
{
    auto* col = new wxBoxSizer(wxVERTICAL);
    // Four columns, and a statistic takes two cells (picture, value), so a row holds two
    // statistics.
    auto* grid = new wxFlexGridSizer(4, 3, 6);
    for (const SUnitStat& s : kUnitStats) {
        grid->Add(CreateResourcePicture(this, right ? s.pictureRight : s.pictureLeft, s.bitmap), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(this, right ? s.valueRight : s.valueLeft, "0", wxDefaultPosition,
                                   wxSize(40, -1)),
                  0, wxALIGN_CENTER_VERTICAL);
        Ctrl(right ? s.valueRight : s.valueLeft);
    }
    col->Add(grid);
    // A link gets the hand cursor and reports a click to OnUsed with its id; a plain label is only
    // shown. Both are registered with Ctrl.
    auto label = [this, col](int id, const char* text, bool link) {
        wxWindow* w = link ? static_cast<wxWindow*>(new CLabel(this, id, text))
                           : static_cast<wxWindow*>(new wxStaticText(this, id, text));
        col->Add(w, 0, wxTOP, 3);
        Ctrl(id);
        if (link) {
            static_cast<CLabel*>(w)->SetLinkLook(FALSE, FALSE);
            w->SetCursor(wxCursor(wxCURSOR_HAND));
            w->Bind(wxEVT_LEFT_UP, [this, id](wxMouseEvent&) { OnUsed(id); });
        }
    };
    auto text = [this, col](int id, int lines) {
        // The height is 18 per line plus 10, but at least 64: 4 lines give 82, 3 give 64, and 2
        // would give 46 and are raised to 64.
        auto* t = new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(190, std::max(lines * 18 + 10, 64)),
                                 wxTE_MULTILINE | wxTE_READONLY);
        col->Add(t, 0, wxTOP | wxEXPAND, 3);
        Ctrl(id);
    };
    if (right) {
        label(IDC_DU_ICON, "Icon", true);
        label(IDC_DU_TARGET, "Target", false);
        label(IDC_DU_MOVE, "Mov Method", true);
        label(IDC_DU_LAYER, "Unit's Class", false);
        label(IDC_DU_FROM, "From:", false);
        label(IDC_DU_UNTIL, "Until:", false);
        col->Add(new wxStaticText(this, wxID_ANY, "Transports / weights"), 0, wxTOP, 4);
        text(IDC_DU_WEIGHTS, 4);
        text(IDC_DU_SPECIALS, 3);
    } else {
        label(IDC_DU_T_ICON, "Icon", true);
        label(IDC_DU_T_TARGET, "Target", false);
        label(IDC_DU_T_MOVE, "Mov Method", true);
        label(IDC_DU_T_LAYER, "Unit's Class", false);
        label(IDC_DU_T_WEIGHT_LABEL, "Weight", false);
        text(IDC_DU_T_WEIGHT, 2);
        text(IDC_DU_T_SPECIALS, 3);
    }
    return col;
}

// Lays out transport, unit fields and equipment side by side, with the tab sheet and the Save and
// Cancel buttons below. Controls are made as children of the dialog, so wxWidgets destroys them
// with it.
void CDlgUnit::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* leftBox = new wxStaticBoxSizer(wxVERTICAL, this, "Transport");
    leftBox->Add(StatsPanel(false), 0, wxALL, 4);
    upper->Add(leftBox, 0, wxALL, 4);

    auto* mid = new wxBoxSizer(wxVERTICAL);
    auto choice = [this](int id, int w) {
        auto* c = new wxChoice(this, id, wxDefaultPosition, wxSize(w, -1));
        // The handler captures id by value, since the event comes long after this lambda has
        // returned.
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnUsed(id); });
        // Starts with no line chosen; 0 would already mean the first line of the list.
        Ctrl(id).value = -1;
        return c;
    };
    // Every item of the equipment file, every unit name: a field with a search picker.
    auto picker = [this](int id, int w) {
        auto* c = new plat::CPickChoice(this, id, wxDefaultPosition, wxSize(w, -1));
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnUsed(id); });
        Ctrl(id).value = -1;
        return c;
    };
    auto button = [this](int id, const char* text) {
        auto* b = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnUsed(id); });
        Ctrl(id);
        return b;
    };
    auto codes = new wxFlexGridSizer(2, 4, 6);
    codes->Add(picker(IDC_DU_EQUIPMENT, 260));
    codes->Add(button(IDC_DU_PICK_EQP, "E&quip."));
    codes->Add(picker(IDC_DU_TRANSPORT, 260));
    codes->Add(button(IDC_DU_PICK_TRANSPORT, "&Transp"));
    codes->Add(picker(IDC_DU_CARRIER, 260));
    codes->Add(button(IDC_DU_PICK_CARRIER, "Unit A&ppearance"));
    mid->Add(codes, 0, wxBOTTOM, 6);
    auto* who = new wxBoxSizer(wxHORIZONTAL);
    who->Add(new wxStaticText(this, wxID_ANY, "Player"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    who->Add(choice(IDC_DU_PLAYER, 110));
    who->Add(choice(IDC_DU_COUNTRY, 160), 0, wxLEFT, 6);
    mid->Add(who, 0, wxBOTTOM, 6);
    auto* names = new wxBoxSizer(wxHORIZONTAL);
    names->Add(picker(IDC_DU_NAME_COMBO, 170));
    auto* nameEdit = new wxTextCtrl(this, IDC_DU_NAME_EDIT, "", wxDefaultPosition, wxSize(170, -1));
    Ctrl(IDC_DU_NAME_EDIT);
    nameEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // wxWidgets needs focus events skipped, or the native text control misses its own handling
        // of the change.
        e.Skip();
        OnUsed(IDC_DU_NAME_EDIT);
    });
    names->Add(nameEdit, 0, wxLEFT, 4);
    names->Add(button(IDC_DU_CLEAR_NAME, "Clear Name"), 0, wxLEFT, 4);
    mid->Add(names, 0, wxBOTTOM, 6);

    auto* edits = new wxFlexGridSizer(4, 4, 8);
    for (const SUnitEdit& e : kUnitDialogEdits) {
        edits->Add(new wxStaticText(this, wxID_ANY, e.label), 0, wxALIGN_CENTER_VERTICAL);
        auto* t = new wxTextCtrl(this, e.id, "", wxDefaultPosition, wxSize(60, -1));
        Ctrl(e.id);
        // Experience reacts to each change of its text. The other edits of this table have no
        // event bound here; their text is picked up by the next ReadControls, at the latest in
        // OnOK.
        if (e.id == IDC_DU_EXPERIENCE)
            t->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnUsed(IDC_DU_EXPERIENCE); });
        edits->Add(t);
    }
    mid->Add(edits, 0, wxBOTTOM, 6);
    auto* flags = new wxBoxSizer(wxHORIZONTAL);
    flags->Add(button(IDC_DU_RAND, "Rand"));
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {IDC_DU_AUTOB, "AutoB."}, {IDC_DU_CORE, "Core "}, {IDC_DU_MUST_SURVIVE, "Must Survive"}}) {
        auto* c = new wxCheckBox(this, id, text);
        Ctrl(id);
        // Ticking a box only brings the state up to date; OnControl is not called. SetValue on a
        // wxCheckBox sends no such event, so m_showing need not be tested.
        c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ReadControls(); });
        flags->Add(c, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    }
    mid->Add(flags, 0, wxBOTTOM, 6);
    mid->Add(new wxStaticText(this, IDC_DU_DEPLOY_TEXT, "Deployed"), 0, wxBOTTOM, 6);
    Ctrl(IDC_DU_DEPLOY_TEXT);
    auto* icons = new wxBoxSizer(wxHORIZONTAL);
    for (int box : {int(IDC_DU_ICON_BOX), int(IDC_DU_TRANSPORT_BOX)}) {
        // FromDIP scales the size with the display: on Windows at 150 percent, 104 x 64 becomes
        // 156 x 96.
        auto* p = new wxPanel(this, box, wxDefaultPosition, FromDIP(wxSize(104, 64)));
        p->SetMinSize(FromDIP(wxSize(104, 64)));
        p->Bind(wxEVT_PAINT, [this, p, box](wxPaintEvent&) { DrawBox(p, box == IDC_DU_TRANSPORT_BOX); });
        icons->Add(p, 0, wxRIGHT, 6);
    }
    icons->Add(button(IDC_DU_STACK, "No units stacked"), 0, wxALIGN_CENTER_VERTICAL);
    mid->Add(icons);
    upper->Add(mid, 0, wxALL, 6);

    auto* rightBox = new wxStaticBoxSizer(wxVERTICAL, this, "Equipment");
    rightBox->Add(StatsPanel(true), 0, wxALL, 4);
    upper->Add(rightBox, 0, wxALL, 4);
    top->Add(upper);

    // The sheet is a child of the dialog and is deleted with it; m_sheet is a plain pointer that
    // must not be deleted here.
    m_sheet = new CUnitTabSheet(this, theGame, TRUE, &theUnitDialogPage);
    m_sheet->SetId(IDC_DU_SHEET_FRAME);
    m_sheet->SetOwners(nullptr, this);
    top->Add(m_sheet, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDOK, "Save"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
    plat::KeepWheelForFocusedControls(this);
}

// With a negative m_nUnit the dialog stays as built: no pictures are loaded and Init is not
// called. If Init fails, the controls are shown in the state they have and the dialog still opens.
BOOL CDlgUnit::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    if (m_nUnit < 0)
        return TRUE;
    // Two sides of 16 statistics: equipment pictures at 0 to 15, transport pictures at 16 to 31,
    // so statistic 3 uses 3 and 19. The vector gets its full size before loading, so that no
    // loaded picture is moved by a later growth.
    m_pictures.resize(32);
    for (int i = 0; i < 16; ++i) {
        const SUnitStat& s = kUnitStats[i];
        m_pictures[i].LoadControlImageFile(this, s.pictureRight, s.pictureName, s.bitmap, "");
        m_pictures[16 + i].LoadControlImageFile(this, s.pictureLeft, s.pictureName, s.bitmap, "");
    }
    const BOOL picker = EditorLinks().askUnitEquipment != nullptr;
    // The class is named because the window has an Enable of its own from wxWidgets.
    CCtrlStates::Enable(IDC_DU_PICK_EQP, picker);
    CCtrlStates::Enable(IDC_DU_PICK_TRANSPORT, picker);
    CCtrlStates::Enable(IDC_DU_PICK_CARRIER, picker);
    if (!CDlgUnitData::Init()) {
        ShowControls();
        return TRUE;
    }
    SetTitle(plat::ToWx(CDlgUnitData::m_caption));
    m_sheet->ClearPages();
    ShowUnit();
    // Fitted again, since the texts ShowUnit puts in may need more room than the placeholders the
    // first layout was made with.
    Fit();
    return TRUE;
}

// Reads once more, because the edits without an event of their own may hold text not yet taken. If
// OnSave returns false the dialog stays open.
void CDlgUnit::OnOK()
{
    ReadControls();
    if (OnSave())
        EndDialog(IDOK);
}

void CDlgUnit::ShowControls()
{
    m_showing = true;
    m_transfer.Show(this, *this);
    // An empty caption never replaces the title, and an unchanged one is not set again.
    if (GetTitle() != plat::ToWx(CDlgUnitData::m_caption) && !CDlgUnitData::m_caption.IsEmpty())
        SetTitle(plat::ToWx(CDlgUnitData::m_caption));
    m_showing = false;
    // The boxes paint from the unit's codes, so they have to be repainted whenever the state shown
    // may have changed.
    FindWindow(IDC_DU_ICON_BOX)->Refresh();
    FindWindow(IDC_DU_TRANSPORT_BOX)->Refresh();
    Layout();
}

// The dialog is passed twice: as the window with the controls and as the state they are read into.
void CDlgUnit::ReadControls()
{
    m_transfer.Read(this, *this);
}

void CDlgUnit::FillActivePage()
{
    // The sheet is null until BuildControls has made it.
    if (m_sheet)
        m_sheet->FillActivePage(m_nUnit);
}

// The result of DoModal is not looked at: the unit current in the stack dialog is returned
// whichever way it was closed.
int CDlgUnit::RunStack(int unit, const std::vector<uint16_t>& list)
{
    CStack dlg;
    dlg.m_currentUnit = unit;
    dlg.m_list = list;
    dlg.m_hasList = TRUE;
    dlg.DoModal();
    return dlg.m_currentUnit;
}

void CDlgUnit::ShowIconZoom(const CString& icon)
{
    theIconLib.ShowIconZoom(icon);
}

// The leading :: reaches the global function; without it the method would call itself without end.
void CDlgUnit::ShowMovementCost(int method)
{
    ::ShowMovementCost(method);
}

void CDlgUnit::RefreshMapIcon()
{
    // The map settings view draws icons from the records; it redraws on its next activation.
}

void CDlgUnit::FocusRefusedEdit(int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    if (!edit)
        return;
    edit->SetFocus();
    edit->SelectAll();
    // The box that refused may hand the focus back to the button pressed once it closes.
    wxWeakRef<wxTextCtrl> field(edit);
    // Runs from the event loop after the current handler. The dialog may be gone by then, which
    // empties the weak reference. A field that still has the focus is left alone, so a selection
    // the user has begun is not replaced.
    CallAfter([field] {
        if (field && field->IsShownOnScreen() && !field->HasFocus()) {
            field->SetFocus();
            field->SelectAll();
        }
    });
}

// Posted instead of called, so ShowUnit runs only after the handler that asked for it has
// returned.
void CDlgUnit::PostShowUnit()
{
    PostMessage(WM_UNIT_SHOW);
}

// Reading comes before OnControl, so that the data acts on what is on the screen and not on the
// state of the last event.
void CDlgUnit::OnUsed(int id)
{
    if (m_showing)
        return;
    ReadControls();
    // "E&quip." and "&Transp" open the picker under the button pressed.
    const bool pick = id == IDC_DU_PICK_EQP || id == IDC_DU_PICK_TRANSPORT;
    OnControl(id, pick ? FindWindow(id) : nullptr);
}

void CDlgUnit::DrawBox(wxWindow* box, bool transport)
{
    // A paint handler has to create its wxPaintDC even if little is drawn; otherwise Windows keeps
    // asking for the repaint.
    wxPaintDC pdc(box);
    plat::CWxDC dc(pdc);
    theIconLib.SetPreviewPos(0, 0);
    EFile* eqp = CurrentEFile();
    CUnit* u = Unit();
    const int code = !u ? -1 : (transport ? u->transportCode : u->eqpCode);
    // Transport code 0 counts as no transport and gives the empty box, while equipment code 0 is
    // drawn. With a count of 500, equipment codes 0 to 499 and transport codes 1 to 499 get an
    // icon.
    if (!u || !eqp || !eqp->HasEntries() || code < 0 || code >= eqp->count || (transport && code == 0)) {
        theIconLib.DrawPreviewBox(&dc);
        return;
    }
    if (transport) {
        const int country = eqp->GetEqpAt(code)->Country;
        // Countries 1 to 254 are passed on; anything else is drawn as country 0.
        theIconLib.DrawEquipmentIcon(&dc, code, country > 0 && country < 255 ? country : 0);
    } else {
        theIconLib.SetFacingIndex(IconFacing(u->face));
        theIconLib.DrawUnitIcon(&dc, code, u);
    }
}
