// Dialog data exchange, control placement and timers on real windows.
#include "platform/ui/CDialog.h"
#include "platform/ui/CtrlPlace.h"
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <chrono>
#include <thread>

namespace {

// Ties three real controls to members and runs the dialog modeless, so a test can act on the
// controls between calls. Creation fills the controls from the members, and UpdateData(TRUE) reads
// them back through the same DoDataExchange. Each test allocates its own dialog and ends with
// DestroyWindow instead of delete.
class DlgSample : public plat::CDialog {
public:
    DlgSample() : plat::CDialog(563, nullptr, "Enter data to define map size") {}
    CString m_text = "abc";
    int m_number = 59;
    int m_check = 1;
    int m_ticks = 0;

    void BuildControls() override
    {
        new wxTextCtrl(this, 2902, "", wxPoint(10, 40), wxSize(100, 24));
        new wxTextCtrl(this, 2903, "", wxPoint(10, 70), wxSize(100, 24));
        new wxCheckBox(this, 2904, "x", wxPoint(10, 100));
        SetClientSize(300, 200);
    }
    // The ids must match those given in BuildControls. One body serves both directions, as pDX
    // carries which way the data goes.
    void DoDataExchange(plat::CDataExchange* pDX) override
    {
        plat::DDX_Text(pDX, 2902, m_text);
        plat::DDX_Text(pDX, 2903, m_number);
        plat::DDX_Check(pDX, 2904, m_check);
    }
    void OnTimer(UINT id) override
    {
        if (id == 5)
            ++m_ticks;
    }
};

TEST(Dialog, DataExchangeBothWays)
{
    tktest::ScriptedUiHost ui;
    auto* dlg = new DlgSample;
    ASSERT_TRUE(dlg->CreateModeless());
    auto* text = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(2902));
    auto* num = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(2903));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "abc");
    EXPECT_EQ(num->GetValue(), "59");
    text->ChangeValue("Kursk");
    num->ChangeValue("-7");
    dynamic_cast<wxCheckBox*>(dlg->FindWindow(2904))->SetValue(false);
    EXPECT_TRUE(dlg->UpdateData(TRUE));
    EXPECT_EQ(dlg->m_text, "Kursk");
    EXPECT_EQ(dlg->m_number, -7);
    EXPECT_EQ(dlg->m_check, 0);

    // Text that is no integer makes the exchange fail: m_number keeps -7 from the previous round
    // and one message box is recorded.
    num->ChangeValue("12x");
    EXPECT_FALSE(dlg->UpdateData(TRUE));
    EXPECT_EQ(dlg->m_number, -7);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer.");
    dlg->DestroyWindow();
}

TEST(Dialog, ControlPlacement)
{
    auto* dlg = new DlgSample;
    ASSERT_TRUE(dlg->CreateModeless());
    wxTheApp->ProcessPendingEvents();
    CRect r;
    CPoint tl = GetCtrlClientRect(2902, r, dlg);
    EXPECT_EQ(tl, CPoint(10, 40));
    // One more than the 100 the control was created with.
    EXPECT_EQ(r.Width(), 101);
    EXPECT_EQ(GetCtrlClientPos(2903, dlg), CPoint(10, 70));
    CPoint off = GetCtrlOffsetInDlg(2902, dlg);
    wxPoint client = dlg->ClientToScreen(wxPoint(0, 0)) - dlg->GetScreenPosition();
    // Measured from the dialog's outer corner, with 28 taken off the height. If the client area
    // began at (8, 31), the result would be (18, 43).
    EXPECT_EQ(off, CPoint(10 + client.x, 40 + client.y - 28));
    SetDlgItemNum(2903, -7, dlg);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(2903))->GetValue(), "-7");
    dlg->DestroyWindow();
}

TEST(Dialog, TimersTickUntilKilled)
{
    auto* dlg = new DlgSample;
    ASSERT_TRUE(dlg->CreateModeless());
    dlg->SetTimer(5, 10);
    // Stops at the second tick, or gives up after 40 rounds of 10 ms sleep, so a dead timer fails
    // the test and does not hang it.
    for (int i = 0; i < 40 && dlg->m_ticks < 2; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(dlg->m_ticks, 2);
    EXPECT_TRUE(dlg->KillTimer(5));
    // The timer is already gone, so a second kill reports FALSE.
    EXPECT_FALSE(dlg->KillTimer(5));
    dlg->DestroyWindow();
}

} // namespace
