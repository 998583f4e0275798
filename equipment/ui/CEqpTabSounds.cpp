#include "equipment/ui/CEqpTabSounds.h"

#include "core/CSet.h"
#include "core/MediaPlayback.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "equipment/ui/EqpUi.h"
#include "platform/base/FileSys.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/FormBinding.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const int kCombos[3] = {CEqpTabSounds::IDC_MOVE_COMBO, CEqpTabSounds::IDC_ATTACK_COMBO,
                        CEqpTabSounds::IDC_DIE_COMBO};
const int kEdits[3] = {CEqpTabSounds::IDC_MOVE, CEqpTabSounds::IDC_ATTACK, CEqpTabSounds::IDC_DIE};
const int kButtons[3] = {CEqpTabSounds::IDC_PLAY_MOVE, CEqpTabSounds::IDC_PLAY_ATTACK,
                         CEqpTabSounds::IDC_PLAY_DIE};
const char* const kButtonTexts[3] = {"&Move", "&Attack", "&Die"};
const char* const kPickTitles[3] = {"Move sound", "Attack sound", "Die sound"};

plat::CPickChoice* SoundChoice(wxWindow* page, int row)
{
    return dynamic_cast<plat::CPickChoice*>(page->FindWindow(kCombos[row]));
}

} // namespace

CEqpTabSounds::CEqpTabSounds(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 4, 8);
    grid->AddGrowableCol(2);
    for (int row = 0; row < 3; ++row) {
        auto* b = new wxButton(this, kButtons[row], kButtonTexts[row]);
        b->Bind(wxEVT_BUTTON, [this, row](wxCommandEvent&) { OnPlay(row); });
        grid->Add(b);
        auto* e =
            new wxTextCtrl(this, kEdits[row], FormatStr("%d", m_numbers[row]).GetString(), wxDefaultPosition,
                           wxSize(GetTextExtent("000000").x + 16, -1), wxTE_PROCESS_ENTER);
        // Taken when left, on Enter, or before a list click, a command, a page change or a
        // save, for the item the page shows, and only when something was typed. A number of
        // another row's range comes back as it was.
        plat::BindPendingValue(e, [this, row] {
            OnNumberKillFocus(row);
            return true;
        });
        e->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) { plat::TakePendingValues(); });
        grid->Add(e, 0, wxALIGN_CENTER_VERTICAL);
        // A game has up to a thousand sounds of each kind: a field with a search picker, never a
        // drop-down that GTK measures line by line. A key typed on it starts the search.
        auto* c = new plat::CPickChoice(this, kCombos[row], wxDefaultPosition, wxSize(FromDIP(240), -1));
        c->SetPickTitle(kPickTitles[row]);
        c->Bind(wxEVT_CHOICE, [this, row](wxCommandEvent&) { OnComboSelected(row); });
        grid->Add(c, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }
    top->Add(grid, 0, wxEXPAND | wxALL, 4);
    auto* edit = new wxButton(this, IDC_EDIT_TEXT, "Edit Sound's text file");
    edit->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowTextFile(theSettings.TxtSound, FALSE); });
    top->Add(edit, 0, wxALL, 4);
    top->Add(new wxStaticText(this, IDC_PLAYING, "No sound playing"), 0, wxEXPAND | wxALL, 4);
    SetSizer(top);
    FillSoundCombos();
    m_init = TRUE;
}

void CEqpTabSounds::FillSoundCombos()
{
    BOOL namesRead = FALSE;
    const auto names = ReadSoundNames(theSettings.TxtSound, &namesRead);
    for (int row = 0; row < 3; ++row) {
        m_entries[row] = EqpSoundEntries(theSettings.GameFolder, row + 1, names, namesRead);
        wxArrayString lines;
        lines.reserve(m_entries[row].size());
        for (const SEqpSoundEntry& s : m_entries[row])
            lines.push_back(wxString::From8BitData(s.text.GetString()));
        plat::CPickChoice* c = SoundChoice(this, row);
        c->Clear();
        c->Append(lines);
    }
}

void CEqpTabSounds::OnSetActive()
{
    if (m_view)
        m_view->SyncCurrentItem();
    SetCtrlText(this, IDC_PLAYING, CString());
    FillPage(-1);
}

void CEqpTabSounds::OnKillActive()
{
    for (int row = 0; row < 3; ++row)
        OnNumberKillFocus(row);
}

void CEqpTabSounds::FillPage(int code)
{
    if (m_mode == 1 || !theFileEQP.HasEntries() || theFileEQP.count == 0)
        return;
    if (code == -1 && m_view)
        code = m_view->CurrentCode();
    if (code < 0 || code >= theFileEQP.count)
        return;
    m_item = code;
    const SEqp& e = theFileEQP.entries[code];
    for (int row = 0; row < 3; ++row) {
        m_numbers[row] = EqpSound(e, row);
        SetCtrlText(this, kEdits[row], FormatStr("%d", m_numbers[row]));
        // The field shows the number, as typed, with no line chosen: any line picked next,
        // the same one again included, is taken.
        if (plat::CPickChoice* c = SoundChoice(this, row)) {
            c->SetSelection(wxNOT_FOUND);
            c->Field()->ChangeValue(FormatStr("%d ", m_numbers[row]).GetString());
        }
    }
}

void CEqpTabSounds::OnComboSelected(int row)
{
    if (m_mode == 1 || !theFileEQP.HasEntries() || m_item < 0 || m_item >= theFileEQP.count)
        return;
    plat::CPickChoice* c = SoundChoice(this, row);
    const int sel = c ? c->GetSelection() : -1;
    if (sel < 0 || sel >= static_cast<int>(m_entries[row].size()))
        return;
    const int number = m_entries[row][static_cast<size_t>(sel)].number;
    // "0   None", numbers of another row and a locked e-file change nothing.
    if (!EqpSoundInRange(row, number) || !theFileEQP.CanEdit()) {
        FillPage(-1);
        return;
    }
    m_numbers[row] = number;
    if (EqpSetSound(theFileEQP.entries[m_item], row, number))
        SetModified();
    FillPage(-1);
}

void CEqpTabSounds::OnNumberKillFocus(int row)
{
    if (m_mode == 1 || !theFileEQP.HasEntries() || m_item < 0 || m_item >= theFileEQP.count)
        return;
    auto* e = dynamic_cast<wxTextCtrl*>(FindWindow(kEdits[row]));
    long v = -1;
    if (!e || !e->GetValue().ToLong(&v) || !EqpSoundInRange(row, static_cast<int>(v)) ||
        !theFileEQP.CanEdit()) {
        // The number before the edit comes back.
        SetCtrlText(this, kEdits[row], FormatStr("%d", m_numbers[row]));
        return;
    }
    if (EqpSetSound(theFileEQP.entries[m_item], row, static_cast<int>(v))) {
        SetModified();
        RefreshView();
    }
    FillPage(-1);
}

void CEqpTabSounds::OnPlay(int row)
{
    CString path = FormatStr("%sSFX/%d.mp3", theSettings.GameFolder.GetString(), m_numbers[row]);
    if (!plat::FileExists(path))
        path = FindSoundOrSfxFile(path);
    SetCtrlText(this, IDC_PLAYING, "Playing: " + path);
    Update();
    PlayMel(path, TRUE);
    SetCtrlText(this, IDC_PLAYING, CString());
}
