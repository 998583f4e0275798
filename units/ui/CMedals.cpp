/*
 * Shows the medals and casualty counters of the units view's current unit in a modeless window and
 * lets the user edit them. The slot theModelessWindows[kModelessMedals] records the open window:
 * CreateModeless takes it and the destructor gives it back. ShowUnit loads the unit's values into
 * m_shown, and ShowValues copies them into the edits. Leaving an edit runs OnEditLeft, which reads
 * the edits into a copy of m_shown, passes it to StoreMedals and loads the unit again.
 */
#include "units/ui/CMedals.h"

#include "app/AppGlobals.h"
#include "app/SwitchView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SharedWindows.h"
#include "data/FileGAM.h"
#include "platform/ui/WxText.h"
#include "units/CtrlStates.h"
#include "units/ui/CUnitsFormView.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

// Index k ties an edit to m_shown.slots[k] and to the title control kTitleIds[k]. The ids are not
// consecutive, so they cannot be computed from k.
const int CMedals::kSlotIds[5] = {1831, 1481, 1832, 1483, 1833};
const int CMedals::kTitleIds[5] = {1826, 1827, 1828, 1829, 1830};
// Same order as kKillLabels and m_shown.kills; moving one entry alone would put a count under the
// wrong picture name.
const int CMedals::kKillIds[8] = {1078, 1073, 1075, 1066, 1071, 1069, 1080, 1082};

namespace {

// The pictures above the counters, left to right.
const char* const kKillLabels[8] = {"AA gun", "Towed gun", "Field gun", "Infantry",
                                    "Tank",   "Tank",      "Aircraft",  "Aircraft"};

// Null when no view is open or the open one has another type, so callers test the result.
CUnitsFormView* UnitsView()
{
    return dynamic_cast<CUnitsFormView*>(theUnitsView);
}

// Gives 0 when there is no units view.
int CurrentUnitOfView()
{
    return UnitsView() ? UnitsView()->CurrentUnit() : 0;
}

} // namespace

CMedals* TheMedalsWindow()
{
    return dynamic_cast<CMedals*>(theModelessWindows[kModelessMedals]);
}

// The slot is filled only by a successful CreateModeless, so a window that could not be created is
// destroyed here and leaves the slot empty for the next try.
void OpenMedalsWindow()
{
    if (theModelessWindows[kModelessMedals])
        return;
    auto* w = new CMedals;
    if (!w->CreateModeless())
        w->Destroy();
}

CMedals::CMedals() : plat::CDialog(IDD, nullptr, "Unit's Medals and Casualties")
{
}

CMedals::~CMedals()
{
    // A window whose creation failed never took the slot, so it must not clear the entry of
    // another one.
    if (theModelessWindows[kModelessMedals] == this)
        theModelessWindows[kModelessMedals] = nullptr;
}

void CMedals::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* medals = new wxStaticBoxSizer(wxVERTICAL, this, "UNIT'S MEDALS");
    auto* list = new wxListBox(medals->GetStaticBox(), IDC_MEDALS, wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(180, 60)));
    medals->Add(list, 0, wxEXPAND | wxBOTTOM, 4);
    auto* slots = new wxFlexGridSizer(3, 2, 6);
    for (int k = 0; k < 5; ++k) {
        slots->Add(new wxStaticText(medals->GetStaticBox(), wxID_ANY, wxString::Format("%d.- Scen #", k + 1)),
                   0, wxALIGN_CENTER_VERTICAL);
        auto* e = new wxTextCtrl(medals->GetStaticBox(), kSlotIds[k], "", wxDefaultPosition,
                                 ConvertDialogToPixels(wxSize(24, -1)));
        // The handler runs long after the loop has ended, so it captures a copy of the id.
        const int id = kSlotIds[k];
        e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
            ev.Skip();
            OnEditLeft(id);
        });
        slots->Add(e);
        slots->Add(new wxStaticText(medals->GetStaticBox(), kTitleIds[k], "Title 1\n*", wxDefaultPosition,
                                    ConvertDialogToPixels(wxSize(140, -1)), wxST_NO_AUTORESIZE),
                   0, wxALIGN_CENTER_VERTICAL);
    }
    medals->Add(slots);
    top->Add(medals, 0, wxEXPAND | wxALL, 6);
    auto* killed = new wxStaticBoxSizer(wxVERTICAL, this, "UNIT'S  KILLED");
    auto* grid = new wxFlexGridSizer(8, 2, 4);
    // All eight labels go in first: the grid has eight columns, so they form the first row and the
    // edits the second.
    for (const char* l : kKillLabels)
        grid->Add(new wxStaticText(killed->GetStaticBox(), wxID_ANY, l));
    for (int k = 0; k < 8; ++k) {
        auto* e = new wxTextCtrl(killed->GetStaticBox(), kKillIds[k], "", wxDefaultPosition,
                                 ConvertDialogToPixels(wxSize(30, -1)));
        const int id = kKillIds[k];
        e->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& ev) {
            ev.Skip();
            OnEditLeft(id);
        });
        grid->Add(e);
    }
    killed->Add(grid);
    top->Add(killed, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    // Labelled OK but carrying IDCANCEL, so it ends in OnCancel; values are stored as each edit
    // loses the focus, not by this button.
    top->Add(new wxButton(this, IDCANCEL, "OK"), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(top);
}

BOOL CMedals::CreateModeless()
{
    if (!plat::CDialog::CreateModeless(nullptr))
        return FALSE;
    theModelessWindows[kModelessMedals] = this;
    if (theFrame) {
        const CRect& r = theFrame->m_rcWindow;
        // A frame at left 100, top 50 puts the window at 104, 131, or at 102, 129 when maximized.
        const int more = theFrame->IsMaximized() ? 0 : 2;
        Move(r.left + 2 + more, r.top + 79 + more);
    }
    // Filled once at creation; ShowUnit does not touch this list. A negative selected leaves no
    // line marked.
    const SMedalList list = MedalListOf(theGame);
    if (auto* l = dynamic_cast<wxListBox*>(FindWindow(IDC_MEDALS))) {
        for (const CString& line : list.lines)
            l->Append(plat::ToWx(line));
        if (list.selected >= 0)
            l->SetSelection(list.selected);
    }
    ShowUnit();
    return TRUE;
}

void CMedals::ShowUnit()
{
    // Without a current unit the window shows nothing and reads nothing.
    m_shown = ShowMedalsOf(theGame, CurrentUnitOfView());
    ShowValues();
}

void CMedals::ShowValues()
{
    for (int k = 0; k < 5; ++k) {
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(kSlotIds[k]));
        // ChangeValue sends no text event. It also overwrites refused text with the value last
        // loaded.
        e->ChangeValue(wxString::Format("%d", m_shown.slots[k]));
        e->Enable(m_shown.slotsEnabled != 0);
        FindWindow(kTitleIds[k])->SetLabel(plat::ToWx(m_shown.titles[k]));
    }
    for (int k = 0; k < 8; ++k) {
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(kKillIds[k]));
        e->ChangeValue(wxString::Format("%d", m_shown.kills[k]));
        e->Enable(m_shown.countersEnabled != 0);
    }
}

void CMedals::OnEditLeft(int id)
{
    if (!m_shown.unit)
        return;
    // Work on a copy, so that a refused number leaves m_shown intact for ShowValues to restore.
    SMedalsShown typed = m_shown;
    auto read = [this, id](int cid, int high, int& out) {
        auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(cid));
        if (!e || !e->IsEnabled())
            return TRUE;
        const CString text = plat::FromWx(e->GetValue());
        // Only the edit that was left is refused; the others keep what they show.
        if (cid != id) {
            int v = 0;
            CString t = text;
            t.Trim();
            // Blank, negative or too large text in another edit leaves out at its m_shown value:
            // in a slot 12 is taken, 300 is passed over.
            if (!t.IsEmpty() && std::strtol(t.GetString(), nullptr, 10) >= 0) {
                v = int(std::strtol(t.GetString(), nullptr, 10));
                if (v <= high)
                    out = v;
            }
            return TRUE;
        }
        return ReadFieldNumber(text, 0, high, out);
    };
    for (int k = 0; k < 5; ++k)
        if (!read(kSlotIds[k], 255, typed.slots[k])) {
            ShowValues();
            return;
        }
    for (int k = 0; k < 8; ++k)
        if (!read(kKillIds[k], 32767, typed.kills[k])) {
            ShowValues();
            return;
        }
    // The data is marked as modified only when StoreMedals returns true; the unit is loaded again
    // either way.
    if (StoreMedals(theGame, typed) && UnitsView())
        UnitsView()->Data().SetModified();
    ShowUnit();
}

void CMedals::OnCancel()
{
    // Esc and the close button: the window goes, nothing more is written.
    DestroyWindow();
}
