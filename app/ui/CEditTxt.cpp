/*
 * Edits one text file in a modal dialog. ShowInTextEditor sets m_filePath before DoModal, because
 * OnInitDialog reads it for the title and the first load. Text passes to and from the control
 * through SetEditorText and GetEditorText, while m_text holds the copy last read by LoadFile or
 * written by SaveFile; OnLoadFromFile compares the two to find unsaved edits. The helpers that
 * touch the controls do nothing, or return empty text, until BuildControls has made them.
 */
#include "CEditTxt.h"

#include "app/FileSelect.h"
#include "core/MsgBox.h"
#include "core/TextFiles.h"
#include "core/TextFormat.h"
#include "platform/ui/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
enum : int {
    kIdSaveAs = 3,
    kIdEditor = 1480,
    kIdLoadFromFile = 1580,
    kIdStatus = 1192,
    kIdCleanText = 1924,
};
} // namespace

CEditTxt::CEditTxt(wxWindow* parent) : plat::CDialog(301, parent, "Editing Text file: ")
{
}

void CEditTxt::BuildControls()
{
    // The editor fills the dialog and wraps long lines (a log's lines run long); the status line
    // and the buttons sit below it, and the whole follows the dialog's size.
    const int gap = 8;
    m_editor = new wxTextCtrl(this, kIdEditor, "", wxDefaultPosition, wxSize(614, 370),
                              wxTE_MULTILINE | wxTE_PROCESS_TAB | wxTE_BESTWRAP);
    // Without autoresize the label keeps the width the sizer gives it, and a path too long for it
    // ends in an ellipsis.
    m_status = new wxStaticText(this, kIdStatus, "Info", wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDOK, "&Save"), 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, kIdSaveAs, "Save &As ..."), 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, kIdLoadFromFile, "&Load from file"), 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, kIdCleanText, "Clean Text"), 0, wxRIGHT, gap);
    // The spacer takes the spare width, which pushes Cancel to the right edge.
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDCANCEL, "&Cancel"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Only the editor has a proportion above 0, so it takes the extra height when the dialog
    // grows.
    top->Add(m_editor, 1, wxEXPAND | wxALL, gap);
    top->Add(m_status, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    top->Add(buttons, 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveAs(); }, kIdSaveAs);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadFromFile(); }, kIdLoadFromFile);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCleanText(); }, kIdCleanText);
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(IDOK)))
        ok->SetDefault();
}

BOOL CEditTxt::OnInitDialog()
{
    plat::CDialog::OnInitDialog();
    SetTitle(plat::ToWx(FormatStr("Editing file: %s", m_filePath.GetString())));
    if (!m_filePath.IsEmpty())
        LoadFile();
    return TRUE;
}

CString CEditTxt::GetEditorText() const
{
    if (!m_editor)
        return CString();
    // The control keeps bare line feeds; the text of the dialog has CR LF as loaded.
    CString text = plat::FromWx(m_editor->GetValue());
    // Pairs are folded to bare line feeds first, otherwise an existing CR LF would become CR CR
    // LF. For example "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    return text;
}

void CEditTxt::SetEditorText(const CString& text)
{
    if (m_editor)
        m_editor->ChangeValue(plat::ToWx(text));
}

CString CEditTxt::GetStatus() const
{
    return m_status ? plat::FromWx(m_status->GetLabel()) : CString();
}

void CEditTxt::SetStatus(const CString& text)
{
    if (m_status)
        m_status->SetLabel(plat::ToWx(text));
}

void CEditTxt::LoadFile()
{
    m_text = LoadTextCRLF(m_filePath);
    SetEditorText(m_text);
    SetStatus(TextLoadStatus(m_filePath, m_text));
}

BOOL CEditTxt::SaveFile()
{
    const CString text = GetEditorText();
    // m_text changes only after a successful write, so after a failure the edits still count as
    // unsaved.
    if (!SaveTextFile(m_filePath, text))
        return FALSE;
    m_text = text;
    SetStatus(FormatStr("%s   Saved", m_filePath.GetString()));
    return TRUE;
}

void CEditTxt::OnSaveAs()
{
    CString chosen = SelectSaveFile(m_filePath, "Select new file name", CString(), CString());
    if (chosen.IsEmpty())
        return;
    // The dialog names the new file only once it was written.
    const CString previous = m_filePath;
    // SaveFile writes to m_filePath, so the new name must be in place before the call; a failed
    // write puts the old one back.
    m_filePath = chosen;
    if (!SaveFile())
        m_filePath = previous;
}

void CEditTxt::OnLoadFromFile()
{
    CString chosen = SelectFileOfKind(6, m_filePath, CString(), 4);
    if (chosen.IsEmpty())
        return;
    // Typed text not yet saved is only replaced when the user says so.
    if (GetEditorText() != m_text &&
        !MsgYesNo("The text is modified but not saved.\nReplace it with the text of\n%s ?", chosen.GetString()))
        return;
    // m_text and m_filePath stay as they were: the loaded text counts as an unsaved edit of the
    // current file, and Save writes it there.
    CString text = LoadTextCRLF(chosen);
    SetEditorText(text);
    SetStatus(text.IsEmpty() ? CString() : FormatStr(" %s   Loaded", chosen.GetString()));
}

void CEditTxt::OnCleanText()
{
    SetEditorText(CleanText(GetEditorText()));
}

void CEditTxt::OnOK()
{
    // With an empty path the write is skipped and the dialog just closes.
    if (!m_filePath.IsEmpty() && !SaveFile())
        return;
    EndDialog(IDOK);
}

void ShowInTextEditor(const CString& path)
{
    CEditTxt dlg;
    dlg.m_filePath = path;
    dlg.DoModal();
}
