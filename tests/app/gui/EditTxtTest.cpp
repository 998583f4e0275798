// The text viewer and editor on a real window.
#include "app/ui/CEditTxt.h"
#include "platform/base/AtomicFile.h"
#include "platform/ui/WxText.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

namespace {

// Runs the text dialog modelessly on files in a temporary folder, with file picks and message
// boxes answered from lists queued in the scripted host. The path goes into m_filePath before
// CreateModeless, because that call already loads the file and sets the title. Edits go in through
// SetEditorText, and the tests then compare the editor with the bytes on disk, which differ as
// long as nothing is saved. S turns a CString into a std::string so that both sides of a
// comparison have the same type.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

TEST(EditTxt, ShowsEditsAndSavesAFile)
{
    tktest::ScriptedUiHost ui;
    tktest::TempDir tmp;
    tmp.Write("war.log", "line one\nline two\n");
    auto* dlg = new CEditTxt;
    dlg->m_filePath = tmp / "war.log";
    ASSERT_TRUE(dlg->CreateModeless());
    EXPECT_EQ(S(plat::FromWx(dlg->GetTitle())), "Editing file: " + S(tmp / "war.log"));
    // The file holds bare "\n" ends, while the editor's text comes back with "\r\n".
    EXPECT_EQ(S(dlg->GetEditorText()), "line one\r\nline two\r\n");
    EXPECT_EQ(S(dlg->GetStatus()), " " + S(tmp / "war.log") + "   Loaded");

    // The byte E9 lies outside ASCII; OnCleanText drops it and puts nothing in its place, so
    // "Caf\xE9 one" becomes "Caf one".
    dlg->SetEditorText("Caf\xE9 one\r\nthree\r\n");
    dlg->OnCleanText();
    EXPECT_EQ(S(dlg->GetEditorText()), "Caf one\r\nthree\r\n");
    ASSERT_TRUE(dlg->SaveFile());
    // Saving keeps the editor's "\r\n", so a file that came with "\n" ends changes its line ends
    // on the first save.
    EXPECT_EQ(tmp.Read("war.log"), "Caf one\r\nthree\r\n");
    EXPECT_EQ(S(dlg->GetStatus()), S(tmp / "war.log") + "   Saved");

    // Save As moves the dialog to the new file; Load from file leaves the path alone.
    tmp.Write("other.txt", "other\n");
    // Answers are used in order: copy.txt goes to Save As, other.txt to the load after it.
    ui.pickAnswers = {tmp / "copy.txt", tmp / "other.txt"};
    dlg->OnSaveAs();
    EXPECT_EQ(S(dlg->m_filePath), S(tmp / "copy.txt"));
    EXPECT_EQ(tmp.Read("copy.txt"), "Caf one\r\nthree\r\n");
    dlg->OnLoadFromFile();
    EXPECT_EQ(S(ui.filePicks.back().title), "Select text file");
    EXPECT_EQ(S(dlg->GetEditorText()), "other\r\n");
    EXPECT_EQ(S(dlg->m_filePath), S(tmp / "copy.txt"));
    dlg->Destroy();
}

// Text typed and not saved is replaced by "Load from file" only when the user says so.
TEST(EditTxt, LoadFromFileAsksBeforeReplacingUnsavedText)
{
    tktest::ScriptedUiHost ui;
    tktest::TempDir tmp;
    tmp.Write("mine.txt", "mine\n");
    tmp.Write("other.txt", "other\n");
    auto* dlg = new CEditTxt;
    dlg->m_filePath = tmp / "mine.txt";
    ASSERT_TRUE(dlg->CreateModeless());
    dlg->SetEditorText("typed\r\n");

    ui.pickAnswers = {tmp / "other.txt", tmp / "other.txt"};
    ui.boxAnswers = {IDNO, IDYES};
    dlg->OnLoadFromFile();
    // Exactly one question after the first load, answered No, so the typed text must still be
    // there.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(S(dlg->GetEditorText()), "typed\r\n");
    dlg->OnLoadFromFile();
    EXPECT_EQ(S(dlg->GetEditorText()), "other\r\n");
    // Loading replaces only the editor's text; the dialog's own file is not written.
    EXPECT_EQ(tmp.Read("mine.txt"), "mine\n");
    dlg->Destroy();
}

TEST(EditTxt, AFailedSaveKeepsTheDialogAndItsEdits)
{
    tktest::ScriptedUiHost ui;
    tktest::TempDir tmp;
    tmp.Write("keep.txt", "old\n");
    auto* dlg = new CEditTxt;
    dlg->m_filePath = tmp / "keep.txt";
    ASSERT_TRUE(dlg->CreateModeless());
    dlg->SetEditorText("edited\r\n");
    // While this hook returns true the commit of an atomic write fails. The hook is shared by the
    // whole process, so the earlier one is kept and put back before the second OK.
    plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    wxCommandEvent ok(wxEVT_BUTTON, IDOK);
    ok.SetEventObject(dlg->FindWindow(IDOK));
    dlg->ProcessWindowEvent(ok);
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(S(dlg->GetEditorText()), "edited\r\n");
    // The failed commit leaves the old content whole, not a partly written file.
    EXPECT_EQ(tmp.Read("keep.txt"), "old\n");
    ASSERT_EQ(ui.boxes.size(), 1u);

    dlg->ProcessWindowEvent(ok); // the write works now: saved and closed
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(tmp.Read("keep.txt"), "edited\r\n");
    // Closing only hides a modeless dialog, so the test still has to destroy it.
    dlg->Destroy();
}

TEST(EditTxt, AnEmptyPathShowsAnEmptyEditor)
{
    tktest::ScriptedUiHost ui;
    auto* dlg = new CEditTxt;
    ASSERT_TRUE(dlg->CreateModeless());
    EXPECT_EQ(S(plat::FromWx(dlg->GetTitle())), "Editing file: ");
    EXPECT_TRUE(dlg->GetEditorText().IsEmpty());
    dlg->Destroy();
}

// A log's long lines wrap in the editor, and the dialog can be sized: the editor takes the room.
TEST(EditTxt, LongLinesWrapAndTheEditorFollowsTheDialogsSize)
{
    tktest::ScriptedUiHost ui;
    tktest::TempDir tmp;
    tmp.Write("trunc.log", std::string(300, 'x') + " map section holds more cells than the file\n");
    auto* dlg = new CEditTxt;
    dlg->m_filePath = tmp / "trunc.log";
    ASSERT_TRUE(dlg->CreateModeless());
    EXPECT_TRUE(dlg->HasFlag(wxRESIZE_BORDER));
    auto* editor = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1480));
    ASSERT_NE(editor, nullptr);
    // A multi-line wxTextCtrl without wxHSCROLL wraps its long lines.
    EXPECT_FALSE(editor->HasFlag(wxHSCROLL));
    const wxSize before = editor->GetSize();
    dlg->SetSize(dlg->GetSize() + wxSize(200, 150));
    dlg->Layout();
    // The whole growth of 200 by 150 goes to the editor; a sizer change that shares it with other
    // controls fails here.
    EXPECT_EQ(editor->GetSize(), before + wxSize(200, 150));
    dlg->Destroy();
}

} // namespace
