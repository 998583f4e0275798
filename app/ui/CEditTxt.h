#pragma once
// The program's own text viewer and editor (dialog 301): shows a log, report or text file,
// lets the user edit it, save it (or save it elsewhere), load another file's text into it and
// strip the characters the game cannot show. Every log of the program is shown here unless the
// user prefers the desktop's editor.
#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class wxTextCtrl;
class wxStaticText;

class CEditTxt : public plat::CDialog {
public:
    explicit CEditTxt(wxWindow* parent = nullptr);

    CString m_filePath; // set by the opener; changed only by "Save As"
    CString m_text;     // the text last loaded into the editor

    void LoadFile();
    // FALSE when the file could not be written (the user was told; the text stays).
    [[nodiscard]] BOOL SaveFile();
    void OnSaveAs();
    void OnLoadFromFile();
    void OnCleanText();

    CString GetEditorText() const;
    void SetEditorText(const CString& text);
    CString GetStatus() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    // "&Save": a text that cannot be written keeps the dialog open with its edits.
    void OnOK() override;

private:
    void SetStatus(const CString& text);

    wxTextCtrl* m_editor = nullptr;
    wxStaticText* m_status = nullptr;
};

// Shows a file in the dialog, modally (the text viewer the program installs).
void ShowInTextEditor(const CString& path);
