// The prompt dialogs, the picture control and the pickers' preview lines on real windows.
#include "app/ui/CAskData.h"
#include "app/ui/CAskDataEx.h"
#include "app/ui/CStaticPic.h"
#include "app/ui/PreviewPicker.h"
#include "platform/ui/WxText.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Copies the text into a std::string, which gtest can compare with a literal and print when a
// check fails.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

TEST(PromptDialogs, OneLinePromptShowsItsTextsAndReadsTheEdit)
{
    auto* dlg = new CAskData;
    // The prompt and value are set before the window is created, because creating it is what puts
    // them into the two controls checked below.
    dlg->m_prompt = "New name ?";
    dlg->m_value = "old";
    ASSERT_TRUE(dlg->CreateModeless());
    EXPECT_EQ(dynamic_cast<wxStaticText*>(dlg->FindWindow(1395))->GetLabel(), "New name ?");
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(1394));
    EXPECT_EQ(edit->GetValue(), "old");
    // ChangeValue sends no text event, unlike SetValue. The new text has to reach m_value through
    // UpdateData(TRUE).
    edit->ChangeValue("new");
    EXPECT_TRUE(dlg->UpdateData(TRUE));
    EXPECT_EQ(S(dlg->m_value), "new");
    dlg->Destroy();
}

TEST(PromptDialogs, SixLinePromptShrinksToItsRows)
{
    auto* full = new CAskDataEx;
    ASSERT_TRUE(full->CreateModeless());
    EXPECT_TRUE(full->FindWindow(2106)->IsShown()); // no rows: the whole template

    auto* three = new CAskDataEx;
    three->AddRow("Name", "Kursk", "", 0);
    three->AddRow("Cols", "45", "", 0);
    three->AddRow("Rows", "40", "", 0);
    ASSERT_TRUE(three->CreateModeless());
    // Three of the six rows are used, so the client area must be lower than the whole template by
    // the other three row pitches.
    EXPECT_EQ(full->GetClientSize().y - three->GetClientSize().y, 3 * CAskDataEx::kRowPitch);
    EXPECT_EQ(dynamic_cast<wxStaticText*>(three->FindWindow(1397))->GetLabel(), "Rows");
    // The edits' ids follow the rows: 2102 is read back below as GetValue(1), so 2103 is the third
    // row's edit and 2104 the first one without a row.
    EXPECT_TRUE(three->FindWindow(2103)->IsShown());
    EXPECT_FALSE(three->FindWindow(2104)->IsShown());
    EXPECT_FALSE(three->FindWindow(2095)->IsShown()); // the check boxes stay hidden
    dynamic_cast<wxTextCtrl*>(three->FindWindow(2102))->ChangeValue("50");
    EXPECT_TRUE(three->UpdateData(TRUE));
    EXPECT_EQ(S(three->GetValue(1)), "50");
    full->Destroy();
    three->Destroy();
}

TEST(PromptDialogs, PictureControlLoadsThePreferredFileAndKeepsItsArea)
{
    tktest::TempDir tmp;
    // wxImage keeps one list of handlers for the whole process and owns what is added to it, so
    // the PNG handler is added only when none is there yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage png(8, 4);
    ASSERT_TRUE(png.SaveFile(wxString::FromUTF8((tmp / "pic.png").GetString()), wxBITMAP_TYPE_PNG));
    // A JPG that can't be decoded lies beside the good PNG under the same base name. The load must
    // still succeed, and the 8 x 4 size checked below shows that the PNG was the one taken.
    tmp.Write("pic.jpg", "not a picture");
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pic");
    auto* pic = new CStaticPic(frame, 1119, wxPoint(0, 0), wxSize(60, 30));
    EXPECT_FALSE(pic->LoadPicture(tmp / "none", nullptr));
    CRect area(2, 2, 40, 20);
    // The extension asked for doesn't exist on disk; the picture is found by the base name "pic".
    EXPECT_TRUE(pic->LoadPicture(tmp / "pic.xyz", &area));
    EXPECT_EQ(pic->GetImageWidth(), 8);
    EXPECT_EQ(pic->GetImageHeight(), 4);
    // The width comes from the area passed in, 40 - 2 = 38, and not from the picture, which is
    // only 8 wide.
    EXPECT_EQ(pic->DrawArea().Width(), 38);
    pic->Refresh();
    pic->Update();
    frame->Destroy();
}

TEST(PromptDialogs, PreviewLinesFollowTheHighlightedFile)
{
    CString line1, line2;
    // An empty path stands for no highlighted file. It gives the same first line as a path whose
    // file doesn't exist, tried below with the other kind.
    PreviewPanelLines(1, CString(), line1, line2);
    EXPECT_EQ(S(line1), "Select any file...");
    EXPECT_EQ(S(line2), " ");
    PreviewPanelLines(0, "/no/such/file.xscn", line1, line2);
    EXPECT_EQ(S(line1), "Select any file...");
}

} // namespace
