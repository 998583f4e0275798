/*
 * Runs the modeless deploy window: m_data holds the list, the switches, the current unit and the
 * face, and the controls only mirror it. A control's event goes to OnControl, which reads the
 * switches or changes m_data, shows the result through ShowList and, when the choice of units
 * changed, passes the filter on to the map view. The open window is registered in
 * theModelessWindows, where TheDeployList finds it. Detach empties that slot and must come before
 * the window is destroyed, because destruction is delayed.
 */
#include "mapview/ui/CDeploy.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/SwitchView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SharedWindows.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/SUnitFilter.h"
#include "data/UnitViewLinks.h"
#include "icons/CDat2.h"
#include "mapview/ui/CMapFormView.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxText.h"
#include "app/EditorLinks.h"

#include <wx/wx.h>

namespace {

// Lets code that knows only IDeployList ask for the window and open it, without depending on the
// dialog class.
class DeployListLink : public IDeployList {
public:
    BOOL IsOpen() override { return TheDeployList() != nullptr; }
    BOOL Open(int index, BOOL reinforcementMode, int face) override
    {
        // The window outlives this call and goes through DestroyWindow when it is closed. Only a
        // failed creation is deleted here, and the slot does not point to it yet.
        auto* dlg = new CDeploy;
        dlg->m_data.reinforcements = reinforcementMode ? 1 : 0;
        // Keeps the low four bits, so the face lies in 0..15: 20 becomes 4.
        dlg->m_data.face = face & 15;
        if (!dlg->CreateModeless(index)) {
            delete dlg;
            return FALSE;
        }
        return TRUE;
    }
};

// Null when there is no map view or when it is of another class, so callers test the result.
CMapFormView* MapForm()
{
    return dynamic_cast<CMapFormView*>(theMapView);
}

} // namespace

CDeploy* TheDeployList()
{
    return dynamic_cast<CDeploy*>(theModelessWindows[kModelessDeploy]);
}

void InstallDeployListWindow()
{
    // Static because its address is handed over and must stay valid after this function returns.
    static DeployListLink link;
    InstallDeployList(&link);
}

CDeploy::CDeploy() : plat::CDialog(IDD, nullptr, "Deploy units"), m_data(theGame)
{
}

// Covers a window that goes without OnCancel. After OnCancel the slot no longer holds this window
// and the call does nothing.
CDeploy::~CDeploy()
{
    Detach();
}

void CDeploy::Detach()
{
    // A closed window may be deleted after a new one has taken the slot; the test keeps the old
    // one from clearing the new one's entry.
    if (theModelessWindows[kModelessDeploy] != this)
        return;
    // Cleared before the view is told, so that TheDeployList() already gives null while the view
    // handles the closing.
    theModelessWindows[kModelessDeploy] = nullptr;
    // The map view shows its units again under its own filter.
    if (CMapFormView* view = MapForm())
        view->OnDeployListClosed();
}

void CDeploy::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The three helpers tie each control to OnControl by its id, so a new control made with them
    // needs only a case there.
    auto check = [this](int id, const char* text) {
        auto* c = new wxCheckBox(this, id, text);
        c->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto choice = [this](int id) {
        auto* c = new wxChoice(this, id);
        c->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { OnControl(id); });
        return c;
    };
    auto button = [this](int id, const char* text) {
        auto* b = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnControl(id); });
        return b;
    };
    const int cv = wxALIGN_CENTER_VERTICAL;

    auto* switches = new wxBoxSizer(wxHORIZONTAL);
    switches->Add(check(IDC_AIR, "Air units"), 0, cv | wxRIGHT, 8);
    switches->Add(check(IDC_REINF, "Reinforces"), 0, cv | wxRIGHT, 8);
    switches->Add(choice(IDC_SIDE), 0, cv);
    top->Add(switches, 0, wxALL, 4);
    top->Add(choice(IDC_SORT), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    auto* list = new wxListBox(this, IDC_LIST, wxDefaultPosition, FromDIP(wxSize(300, 220)));
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnControl(IDC_LIST); });
    top->Add(list, 1, wxEXPAND | wxALL, 4);
    top->Add(new wxStaticText(this, IDC_COUNT, ""), 0, wxLEFT | wxRIGHT, 4);

    auto* unit = new wxBoxSizer(wxHORIZONTAL);
    auto* preview = new wxWindow(this, IDC_PREVIEW, wxDefaultPosition, FromDIP(wxSize(108, 68)));
    // The paint handler draws the whole box itself; this style keeps the system from erasing it
    // first, which would flicker.
    preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { DrawPreview(); });
    unit->Add(preview, 0, wxALL, 4);
    auto* face = new wxBoxSizer(wxVERTICAL);
    auto* faceRow = new wxBoxSizer(wxHORIZONTAL);
    faceRow->Add(button(IDC_FACE_PREV, "<"), 0, cv);
    faceRow->Add(
        new wxTextCtrl(this, IDC_FACE, "4", wxDefaultPosition, FromDIP(wxSize(36, -1)), wxTE_READONLY), 0,
        cv | wxLEFT | wxRIGHT, 2);
    faceRow->Add(button(IDC_FACE_NEXT, ">"), 0, cv);
    face->Add(faceRow, 0, wxBOTTOM, 4);
    face->Add(check(IDC_SAME_FACE, "Same face to each Unit"), 0, wxBOTTOM, 4);
    face->Add(button(IDC_APPEARANCE, "Apearance"), 0, wxBOTTOM, 4);
    face->Add(new wxStaticText(this, IDC_REINF_TEXT, ""), 0);
    unit->Add(face, 0, wxALL, 4);
    top->Add(unit, 0);
    top->Add(button(IDC_CLOSE, "Close"), 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(top);
}

BOOL CDeploy::CreateModeless(int wanted)
{
    if (!plat::CDialog::CreateModeless(nullptr))
        return FALSE;
    // Registered only once the window exists, so a failed creation leaves the slot alone.
    theModelessWindows[kModelessDeploy] = this;
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_SIDE))) {
        // Entry 0 stands for both sides, so m_data.side is 0 for both and 1 or 2 for a single
        // side.
        c->Append("Both sides");
        for (int s = 0; s < 2; ++s)
            c->Append(plat::ToWx(CurrentTexts ? CString(CurrentTexts->sides[s]) : CString()));
        c->SetSelection(0);
    }
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_SORT))) {
        for (const char* name : kDeploySortNames)
            c->Append(name);
        c->SetSelection(0);
    }
    // The kind is read before the reset below: a map that was filtered to air units opens the list
    // on air units.
    if (MapViewFilter.kind == kFilterAir)
        m_data.airUnits = 1;
    MapViewFilter.Reset();
    m_data.SetMapFilter(MapViewFilter);
    FindWindow(IDC_REINF_TEXT)->Show(m_data.reinforcements != 0);
    // The unit asked for keeps its own face; the list's first line becomes current otherwise.
    const int face = m_data.face;
    m_data.Fill(wanted);
    // Fill may settle on another unit when the wanted one is not in the list. The saved face is
    // put back only if the wanted unit became current and one face is used for all.
    if (m_data.currentUnit == wanted && m_data.sameFace)
        m_data.face = face;
    ShowList();
    Reposition();
    Show();
    return TRUE;
}

// Offsets are from the frame's stored corner: with left 100 and top 50 the window goes to 101,
// 126, or to 98, 122 when the frame is maximized. Without a frame it stays where it is.
void CDeploy::Reposition()
{
    if (!theFrame)
        return;
    const CRect& r = theFrame->m_rcWindow;
    if (theFrame->IsMaximized())
        Move(r.left - 2, r.top + 72);
    else
        Move(r.left + 1, r.top + 76);
}

// Writes m_data to the controls. The wx setters used here send no events, so showing the list does
// not come back into OnControl.
void CDeploy::ShowList()
{
    if (auto* l = dynamic_cast<wxListBox*>(FindWindow(IDC_LIST))) {
        wxArrayString lines;
        for (const CDeployData::SLine& line : m_data.Lines())
            lines.Add(plat::ToWx(line.text));
        // Replacing the lines drops the selection, so it is set again below; a negative selection
        // leaves no line marked.
        l->Set(lines);
        if (m_data.selection >= 0) {
            l->SetSelection(m_data.selection);
            l->EnsureVisible(m_data.selection);
        }
    }
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_AIR)))
        c->SetValue(m_data.airUnits != 0);
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_REINF)))
        c->SetValue(m_data.reinforcements != 0);
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_SAME_FACE)))
        c->SetValue(m_data.sameFace != 0);
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_SIDE)))
        c->SetSelection(m_data.side);
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_SORT)))
        c->SetSelection(m_data.sort);
    if (auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_FACE)))
        e->ChangeValue(wxString::Format("%d", m_data.face));
    FindWindow(IDC_COUNT)->SetLabel(plat::ToWx(m_data.CountText()));
    const int n = m_data.currentUnit;
    CString reinf;
    // Units are numbered from 1 to unitCount inclusive. For a number outside that range the text
    // stays empty, and a turn of 0 reads as no reinforcement.
    if (n >= 1 && n <= theGame.unitCount)
        reinf =
            theGame.units[n].reinfTurn
                ? CString(
                      wxString::Format("Reinforce turn: %d", theGame.units[n].reinfTurn).utf8_str().data())
                : CString("No reinforce");
    FindWindow(IDC_REINF_TEXT)->SetLabel(plat::ToWx(reinf));
    FindWindow(IDC_PREVIEW)->Refresh(false);
}

// Call this before Fill, or the list is built from the old switches. The face is not read: its
// field is read-only and m_data already has the value.
void CDeploy::ReadControls()
{
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_AIR)))
        m_data.airUnits = c->GetValue() ? 1 : 0;
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_REINF)))
        m_data.reinforcements = c->GetValue() ? 1 : 0;
    if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(IDC_SAME_FACE)))
        m_data.sameFace = c->GetValue() ? 1 : 0;
    // A choice with nothing selected gives -1, which becomes entry 0.
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_SIDE)))
        m_data.side = std::max(0, c->GetSelection());
    if (auto* c = dynamic_cast<wxChoice*>(FindWindow(IDC_SORT)))
        m_data.sort = std::max(0, c->GetSelection());
}

// MapViewFilter is written first, so the view finds the new filter when it is told of the change.
void CDeploy::PushFilterToMap(BOOL refillCombos)
{
    m_data.SetMapFilter(MapViewFilter);
    if (CMapFormView* view = MapForm())
        view->OnDeployFilterChanged(refillCombos);
}

void CDeploy::OnControl(int id)
{
    switch (id) {
    case IDC_AIR:
    case IDC_SIDE:
    case IDC_REINF:
        ReadControls();
        FindWindow(IDC_REINF_TEXT)->Show(m_data.reinforcements != 0);
        // Passing the current unit asks Fill to stay on it when the new switches still list it.
        m_data.Fill(m_data.currentUnit);
        ShowList();
        PushFilterToMap(TRUE);
        return;
    // Sorting changes the order and not the filter, so the map view is not told.
    case IDC_SORT:
        ReadControls();
        m_data.Fill(m_data.currentUnit);
        ShowList();
        return;
    case IDC_LIST:
        if (auto* l = dynamic_cast<wxListBox*>(FindWindow(IDC_LIST)))
            m_data.SelectLine(l->GetSelection());
        ShowList();
        // Posted rather than called, so the rebuild runs after this event has been handled.
        if (m_data.reinforcements && theMapView)
            theMapView->PostMessage(WM_TK_REBUILD_HEX_DATA);
        return;
    case IDC_SAME_FACE:
        ReadControls();
        m_data.OnSameFace();
        ShowList();
        return;
    case IDC_FACE_NEXT:
        if (m_data.FaceNext())
            ShowList();
        return;
    case IDC_FACE_PREV:
        if (m_data.FacePrev())
            ShowList();
        return;
    case IDC_APPEARANCE: {
        const int n = m_data.currentUnit;
        const auto& ask = EditorLinks().askUnitEquipment;
        if (!ask || n < 1 || n > theGame.unitCount)
            return;
        CUnit& u = theGame.units[n];
        // A code beyond the loaded equipment table has no entry to start the choice from.
        if (u.carrierCode >= theFileEQP.count)
            return;
        const int code = ask(u.carrierCode, &u, kEqpKindCarrier, nullptr);
        // carrierCode has 16 bits, so the answer must fit in 0..65535: unchecked, -1 would be
        // stored as 65535 and 65536 as 0. An unchanged code does not mark the game as modified.
        if (code != u.carrierCode && code >= 0 && code <= 0xFFFF) {
            u.carrierCode = static_cast<uint16_t>(code);
            u.UpdateAppearance();
            theGame.FileZrv::SetModified(1);
        }
        ShowList();
        return;
    }
    case IDC_CLOSE: OnCancel(); return;
    default: return;
    }
}

// The list is shown again after every click, even when the game did not change; the caller learns
// of a change from the result.
BOOL CDeploy::ClickHex(int row, int col, int shownUnit)
{
    const CDeployData::SClick r = m_data.ClickHex(row, col, shownUnit);
    ShowList();
    return r.changed;
}

void CDeploy::OnCancel()
{
    // Deploy mode ends before Detach, since Detach calls into the map view, which must already see
    // it as 0.
    theDeployMode = 0;
    // The window goes at the next idle time; from now on no click deploys through it.
    Detach();
    DestroyWindow();
}

void CDeploy::DrawPreview()
{
    wxWindow* box = FindWindow(IDC_PREVIEW);
    // A paint handler must create its paint DC even on the early return, or the area stays invalid
    // and is painted again and again.
    wxPaintDC pdc(box);
    plat::CWxDC dc(pdc);
    theIconLib.SetPreviewPos(0, 0);
    const int n = m_data.currentUnit;
    if (!theGame.units || n < 1 || n > theGame.unitCount || m_data.selection < 0) {
        theIconLib.DrawPreviewBox(&dc);
        return;
    }
    // The preview shows the face the unit will be given.
    CUnit shown = theGame.units[n];
    // The face is set on a copy, so looking at a face does not alter the unit in the game.
    shown.face = static_cast<uint8_t>(m_data.face);
    const int code = theGame.GetUnitCode(n, kEqpKindCarrier);
    // Code 0 means no icon and the last usable one is count - 1: with a count of 200, codes 1 to
    // 199 are drawn and others give the empty box.
    if (code >= 1 && code <= theFileEQP.count - 1)
        theIconLib.DrawUnitIcon(&dc, code, &shown);
    else
        theIconLib.DrawPreviewBox(&dc);
}
