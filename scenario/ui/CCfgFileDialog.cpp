/*
 * Modal editor for the $Var lines of a CFG file: the lines in the file on the left, the $Vars that
 * can be added on the right, and a box for the selected line's parameters. The lines, selections
 * and file access live in m_cfg; the window is a view of it. The editing handlers follow one
 * cycle: copy the value box into m_cfg, apply it, change m_cfg, then redraw everything with
 * ShowState. Text typed in the box is lost if ShowState runs before ReadValueBox, because the
 * redraw overwrites the box from m_cfg.value.
 */
#include "scenario/ui/CCfgFileDialog.h"

#include "core/MsgBox.h"
#include "platform/base/UiHost.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

CCfgFileDialog::CCfgFileDialog(wxWindow* parent) : plat::CDialog(IDD, parent, "CFG file settings")
{
}

// Creates the controls and wires the events but fills in no data. It has to run before
// OnInitDialog, which uses m_path and the lists without checking them.
void CCfgFileDialog::BuildControls()
{
    // The help texts are long: they stay up as long as GTK lets them.
    wxToolTip::Enable(true);
    wxToolTip::SetAutoPop(21000);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxStaticText(this, wxID_ANY, "CFG file"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_path = new wxStaticText(this, IDC_PATH, "", wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
    pathRow->Add(m_path, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(pathRow, 0, wxEXPAND | wxALL, 8);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Current Config file:"), 0, wxBOTTOM, 4);
    m_current =
        new wxListBox(this, IDC_CURRENT, wxDefaultPosition, wxSize(360, 260), 0, nullptr, wxLB_SINGLE);
    m_current->SetToolTip("$Variables defined in CFG file");
    left->Add(m_current, 1, wxEXPAND);
    lists->Add(left, 1, wxEXPAND | wxRIGHT, 6);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // This stretch spacer and the one after the buttons share the spare height, so the buttons
    // stay centred between the lists.
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDC_ADD, "<<"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, IDC_ADD_NEW, "<< New "), 0, wxEXPAND | wxBOTTOM, 4);
    auto* remove = new wxButton(this, IDC_REMOVE, ">>");
    remove->SetToolTip("Remove $Var from CFG file (right list))");
    buttons->Add(remove, 0, wxEXPAND);
    buttons->AddStretchSpacer();
    lists->Add(buttons, 0, wxEXPAND | wxRIGHT, 6);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Available $Vars"), 0, wxBOTTOM, 4);
    m_available =
        new wxListBox(this, IDC_AVAILABLE, wxDefaultPosition, wxSize(240, 260), 0, nullptr, wxLB_SINGLE);
    m_available->SetToolTip("$Variables you can add to CFG file");
    right->Add(m_available, 1, wxEXPAND);
    right->Add(new wxStaticText(this, wxID_ANY, "Parameters help"), 0, wxTOP, 4);
    m_availableHelp = new wxStaticText(this, IDC_AVAILABLE_HELP, "", wxDefaultPosition, wxSize(240, -1));
    right->Add(m_availableHelp, 0, wxEXPAND);
    lists->Add(right, 1, wxEXPAND);
    top->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    valueRow->Add(new wxStaticText(this, wxID_ANY, "Parameters"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_value = new wxTextCtrl(this, IDC_VALUE, "");
    m_value->SetToolTip("Set parameters for current $Var");
    valueRow->Add(m_value, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(valueRow, 0, wxEXPAND | wxALL, 8);
    // The placeholder is two lines long, so the fit at the end of this method reserves height for
    // a two-line help text.
    m_help = new wxStaticText(this, IDC_HELP, "<   Parameters help ...  >\n2 lines");
    top->Add(m_help, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_attach1 = new wxStaticText(
        this, IDC_ATTACH_HELP1,
        "If Attach :    Name ,  Disable ,  Bonus ,  Penalty ,  Cost ,  Factor ,  Malus Type ");
    m_attach2 = new wxStaticText(this, IDC_ATTACH_HELP2,
                                 "Malus Types : 1= Movement,  2=Inititative,  3=Ammo,  4= Fuel");
    top->Add(m_attach1, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(m_attach2, 0, wxLEFT | wxRIGHT, 8);

    auto* okRow = new wxBoxSizer(wxHORIZONTAL);
    okRow->AddStretchSpacer();
    okRow->Add(new wxButton(this, IDOK, "Save file"), 0, wxRIGHT, 6);
    okRow->Add(new wxButton(this, IDCANCEL, "Cancel"));
    top->Add(okRow, 0, wxEXPAND | wxALL, 8);
    // Both attach labels are still visible here, so the initial size has room for them; ShowState
    // hides them later when they don't apply.
    SetSizerAndFit(top);

    m_current->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // The typed value is applied while currentSel still names the previous line. Moving the
        // selection first would pair the old text with the newly clicked line. The list's
        // selection must also be read before ShowState, which clears the list.
        ReadValueBox();
        m_cfg.ApplyValue();
        m_cfg.currentSel = m_current->GetSelection();
        m_cfg.ShowCurrentLine();
        ShowState();
    });
    m_available->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_cfg.availableSel = m_available->GetSelection();
        ShowState();
    });
    m_value->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        ReadValueBox();
        m_cfg.ApplyValue();
        ShowState();
        // Skipping the event lets the text control do its own focus handling as well.
        e.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddNew(); }, IDC_ADD_NEW);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, IDC_REMOVE);
}

BOOL CCfgFileDialog::OnInitDialog()
{
    SetTitle(plat::ToWx(m_cfg.caption));
    m_path->SetLabel(plat::ToWx(m_cfg.path));
    // Without a path the lists are not filled and the dialog still opens; OnOK then closes it
    // without saving.
    if (m_cfg.path.IsEmpty()) {
        MsgNotice("CFG file not defined ..");
        ShowState();
        return TRUE;
    }
    m_cfg.FillLists();
    ShowState();
    return TRUE;
}

void CCfgFileDialog::ReadValueBox()
{
    m_cfg.value = plat::FromWx(m_value->GetValue());
}

// Rebuilds every control that depends on m_cfg. SetSelection and ChangeValue send no events, so
// the redraw does not re-enter the handlers.
void CCfgFileDialog::ShowState()
{
    m_current->Freeze();
    m_current->Clear();
    for (const SCfgLine& l : m_cfg.current) {
        CString shown = l.text;
        // The note goes on the displayed copy only, so l.text stays unchanged. A kCfgNewVarRow
        // line with source 0 and no '*' gets it; the same line with source -1 does not.
        if (l.row == kCfgNewVarRow && l.source >= 0 && shown.Find('*') < 0)
            shown += kCfgNotFoundNote;
        m_current->Append(plat::ToWx(shown));
    }
    // An index outside the list leaves nothing selected: with 3 lines, 0 to 2 are selected, while
    // -1 and 3 are ignored.
    if (m_cfg.currentSel >= 0 && m_cfg.currentSel < static_cast<int>(m_current->GetCount()))
        m_current->SetSelection(m_cfg.currentSel);
    m_current->Thaw();
    m_available->Freeze();
    m_available->Clear();
    // The available list holds row numbers into m_cfg.table, so a list position must go through it
    // to reach a name.
    for (int row : m_cfg.available)
        m_available->Append(plat::ToWx(m_cfg.table[row].name));
    if (m_cfg.availableSel >= 0 && m_cfg.availableSel < static_cast<int>(m_available->GetCount()))
        m_available->SetSelection(m_cfg.availableSel);
    m_available->Thaw();
    m_value->ChangeValue(plat::ToWx(m_cfg.value));
    m_help->SetLabel(plat::ToWx(m_cfg.help));
    m_availableHelp->SetLabel(plat::ToWx(m_cfg.AvailableHelp()));
    // Wrap puts line breaks into the label text itself, so it must be repeated after each
    // SetLabel.
    m_availableHelp->Wrap(240);
    m_attach1->Show(m_cfg.showAttachHelp);
    m_attach2->Show(m_cfg.showAttachHelp);
    // Showing or hiding the attach labels and changing the help text alters the space they need,
    // so the sizers must run again.
    Layout();
}

void CCfgFileDialog::OnAdd()
{
    ReadValueBox();
    m_cfg.ApplyValue();
    // The range check protects the index into m_cfg.available below.
    if (m_cfg.availableSel < 0 || m_cfg.availableSel >= static_cast<int>(m_cfg.available.size()))
        return;
    CString name;
    // Only the kCfgNewVarRow entry asks for a name; other rows pass an empty one to AddAvailable.
    // Cancelling the prompt adds nothing, though the value box has already been applied.
    if (m_cfg.available[m_cfg.availableSel] == kCfgNewVarRow &&
        !plat::UiHost().PromptText("CFG file settings", "Enter name for new %'$Var", name))
        return;
    m_cfg.AddAvailable(name);
    ShowState();
}

void CCfgFileDialog::OnAddNew()
{
    ReadValueBox();
    m_cfg.ApplyValue();
    CString name;
    if (!plat::UiHost().PromptText("CFG file settings", "Enter the name for new %'$Var", name))
        return;
    m_cfg.AddNew(name);
    ShowState();
}

void CCfgFileDialog::OnRemove()
{
    ReadValueBox();
    m_cfg.ApplyValue();
    m_cfg.RemoveCurrent();
    ShowState();
}

void CCfgFileDialog::OnOK()
{
    ReadValueBox();
    // With no path there is nothing to write to, so SaveFile is not called.
    if (m_cfg.path.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    // A file that cannot be written keeps the dialog open with the user's lines.
    if (m_cfg.SaveFile())
        EndDialog(IDOK);
    else
        ShowState();
}

void RunCfgFileEditor(const CString& caption, const CString& path)
{
    CCfgFileDialog dlg;
    // Caption and path must be set before DoModal, because OnInitDialog reads them to set the
    // title and fill the lists. The caller gets no result back.
    dlg.m_cfg.caption = caption;
    dlg.m_cfg.path = path;
    dlg.DoModal();
}
