// The "Turn messages" dialog on a real window: a radio click stores the box's text, "Save to
// file" writes the .tmsg file.
#include "tests/scenario/SideFilesFixture.h"

#include "scenario/ui/CTurnMessage.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Handlers run inside ProcessEvent, so a test can check the result on the next line. The radio is
// set by hand first because a made-up event does not move the button itself.
void Click(wxWindow* w, wxEventType type)
{
    wxCommandEvent e(type, w->GetId());
    e.SetEventObject(w);
    if (type == wxEVT_RADIOBUTTON) {
        static_cast<wxRadioButton*>(w)->SetValue(true);
        e.SetInt(1);
    }
    w->GetEventHandler()->ProcessEvent(e);
}

} // namespace

class TurnMessageDialog : public SideFilesTest {};

TEST_F(TurnMessageDialog, ARadioClickStoresTheBoxAndSaveToFileWrites)
{
    // The blanks around the text do not reach the box, which is why the count is 5 and not 8.
    theTurnMessages[0] = "  First ";
    theTurnMessages[1] = "Second";
    auto* dlg = new CTurnMessage;
    ASSERT_TRUE(dlg->CreateModeless());
    auto* box = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CTurnMessage::IDC_MESSAGE));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "First");
    EXPECT_EQ(dlg->FindWindow(CTurnMessage::IDC_COUNT)->GetLabel(), "5 / 316 characters");

    // ChangeValue sends no text event, so only the radio click can carry this text into
    // theTurnMessages[0].
    box->ChangeValue("Hold the line");
    Click(dlg->FindWindow(CTurnMessage::IDC_FIRST_TURN + 1), wxEVT_RADIOBUTTON);
    EXPECT_EQ(theTurnMessages[0], "Hold the line");
    EXPECT_EQ(box->GetValue(), "Second");
    EXPECT_EQ(dlg->FindWindow(CTurnMessage::IDC_COUNT)->GetLabel(), "6 / 316 chars");

    box->ChangeValue("Second, changed");
    theSettings.Options2 |= kOpt2SkipOKs;
    Click(dlg->FindWindow(IDOK), wxEVT_BUTTON);
    // No radio click follows the second edit, so the save must take the box's text itself. 32 is
    // 13 + 2 and 15 + 2: both messages with their line ends.
    EXPECT_EQ(ReadScenarioFile("alpha.tmsg").substr(0, 32), "Hold the line\r\nSecond, changed\r\n");
    EXPECT_EQ(theTurnMessagesModified, 0);
    dlg->DestroyWindow();
}

TEST_F(TurnMessageDialog, TheBoxTakesNoMoreThan316Characters)
{
    auto* dlg = new CTurnMessage;
    ASSERT_TRUE(dlg->CreateModeless());
    auto* box = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CTurnMessage::IDC_MESSAGE));
    ASSERT_NE(box, nullptr);
    // Four characters over the limit, so the handler has something to cut.
    box->SetValue(wxString('x', 320)); // as typed: the change is announced
    EXPECT_EQ(box->GetValue().length(), 316u);
    dlg->DestroyWindow();
}
