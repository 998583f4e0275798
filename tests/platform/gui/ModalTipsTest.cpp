// Tool tips and modal boxes: while a modal dialog is up, tips are paused and the tip of the
// window under the pointer is taken away (so the desktop hides it); when the last modal box
// closes, the tip comes back. A modal box that another hook answered without showing it leaves
// nothing paused.
#include "platform/ui/ModalTips.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// Answers every modal dialog without showing it.
class AnswerAll : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class ModalTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::InstallModalTipGuard();
        frame = new wxFrame(nullptr, wxID_ANY, "tips", wxPoint(40, 40), wxSize(300, 200));
        button = new wxButton(frame, wxID_ANY, "Strength", wxPoint(20, 20), wxSize(200, 80));
        button->SetToolTip("Actual strength of unit.");
        frame->Show();
        frame->Raise();
        Pump();
        // The pointer rests on the button, as when its tip came up.
        wxUIActionSimulator sim;
        sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(30, 30));
        Pump();
    }
    void TearDown() override
    {
        frame->Destroy();
        Pump();
    }
    // A modal dialog over the frame; during runs while it is up, then it is closed.
    void RunModal(const std::function<void()>& during)
    {
        wxDialog dlg(frame, wxID_ANY, "Saved", wxDefaultPosition, wxSize(200, 100));
        wxTheApp->CallAfter([&] {
            during();
            dlg.EndModal(wxID_OK);
        });
        dlg.ShowModal();
    }

    wxFrame* frame = nullptr;
    wxButton* button = nullptr;
};

} // namespace

TEST_F(ModalTips, ATipIsTakenAwayWhileAModalDialogIsUpAndComesBackAfter)
{
    ASSERT_EQ(wxFindWindowAtPoint(wxGetMousePosition()), button) << "the pointer is not on the button";
    EXPECT_FALSE(plat::ModalTipsPaused());
    bool paused = false, nestedPaused = false, stillPaused = false;
    wxWindow* taken = nullptr;
    bool tipGone = false;
    RunModal([&] {
        paused = plat::ModalTipsPaused();
        taken = plat::TipWindowPaused();
        tipGone = button->GetToolTip() == nullptr;
        // A message box over the dialog: still paused, and paused after it closes too.
        RunModal([&] { nestedPaused = plat::ModalTipsPaused(); });
        stillPaused = plat::ModalTipsPaused();
    });
    EXPECT_TRUE(paused);
    EXPECT_EQ(taken, button);
    EXPECT_TRUE(tipGone);
    EXPECT_TRUE(nestedPaused);
    EXPECT_TRUE(stillPaused);
    EXPECT_FALSE(plat::ModalTipsPaused());
    EXPECT_EQ(plat::TipWindowPaused(), nullptr);
    EXPECT_EQ(button->GetToolTipText(), "Actual strength of unit.");
}

TEST_F(ModalTips, ADialogAnsweredByAnotherHookLeavesNothingPaused)
{
    AnswerAll answer;
    answer.Register();
    {
        wxDialog dlg(frame, wxID_ANY, "Answered");
        EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
    }
    answer.Unregister();
    Pump();
    EXPECT_FALSE(plat::ModalTipsPaused());
    EXPECT_EQ(button->GetToolTipText(), "Actual strength of unit.");
}
