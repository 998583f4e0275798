// The form-binding shelf on real controls: the binding table, the dialog exchange helpers, the
// dialog keys, and values still being typed when a command comes.
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/ScrolledForm.h"
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

struct SForm {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "form");
    wxTextCtrl* number = new wxTextCtrl(frame, 100, "");
    wxTextCtrl* text = new wxTextCtrl(frame, 101, "");
    wxChoice* choice = new wxChoice(frame, 102);
    wxCheckBox* check = new wxCheckBox(frame, 103, "x");
    int n = 7, sel = 3, on = 1;
    CString t = "old";
    plat::CFormBindings bindings;

    SForm()
    {
        choice->Append("a");
        choice->Append("b");
        bindings.Add(100, plat::CFormBindings::Kind::Int, &n);
        bindings.Add(101, plat::CFormBindings::Kind::Text, nullptr, &t);
        bindings.Add(102, plat::CFormBindings::Kind::Index, &sel);
        bindings.Add(103, plat::CFormBindings::Kind::Check, &on);
        bindings.rangeOf = [](int, int& low, int& high) { low = 0, high = 255; };
    }
    ~SForm() { frame->Destroy(); }
};

TEST(FormShelf, NumberFieldsRefuseBadTextAndKeepTheStoredValue)
{
    for (const char* bad : {"abc", "1o0", "", " +5", "256", "-1"}) {
        tktest::ScriptedUiHost ui;
        SForm f;
        f.bindings.Show(f.frame);
        f.number->ChangeValue(bad);
        f.text->ChangeValue("new");
        EXPECT_FALSE(f.bindings.Read(f.frame)) << bad;
        EXPECT_EQ(f.n, 7) << bad;
        ASSERT_EQ(ui.boxes.size(), 1u) << bad;
        EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 255.");
    }
}

TEST(FormShelf, ReadTakesGoodValuesAndAChoiceWithoutSelectionKeepsItsMember)
{
    tktest::ScriptedUiHost ui;
    SForm f;
    f.bindings.Show(f.frame);
    // 3 has no item: the choice shows none and keeps 3.
    EXPECT_EQ(f.choice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(f.number->GetValue(), "7");
    f.number->ChangeValue(" 42 ");
    f.text->ChangeValue("new");
    f.check->SetValue(false);
    EXPECT_TRUE(f.bindings.Read(f.frame));
    EXPECT_EQ(f.n, 42);
    EXPECT_EQ(f.t, "new");
    EXPECT_EQ(f.sel, 3);
    EXPECT_EQ(f.on, 0);
    f.choice->SetSelection(1);
    EXPECT_TRUE(f.bindings.Read(f.frame));
    EXPECT_EQ(f.sel, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(FormShelf, HiddenAndDisabledNumberFieldsAreNotRead)
{
    tktest::ScriptedUiHost ui;
    SForm f;
    f.number->ChangeValue("abc");
    f.number->Disable();
    EXPECT_TRUE(f.bindings.Read(f.frame));
    f.number->Enable();
    f.number->Hide();
    EXPECT_TRUE(f.bindings.Read(f.frame));
    EXPECT_EQ(f.n, 7);
    EXPECT_TRUE(ui.boxes.empty());
}

class DlgKeys : public plat::CDialog {
public:
    explicit DlgKeys(bool withCancel) : plat::CDialog(900, nullptr, "keys"), m_withCancel(withCancel) {}
    int m_value = 5;
    int m_sel = 4;
    int m_oks = 0, m_cancels = 0;
    bool m_withCancel;
    void BuildControls() override
    {
        new wxTextCtrl(this, 10, "");
        auto* c = new wxChoice(this, 11);
        c->Append("x");
        new wxButton(this, IDOK, "OK", wxPoint(0, 40));
        if (m_withCancel)
            new wxButton(this, IDCANCEL, "Cancel", wxPoint(80, 40));
    }
    void DoDataExchange(plat::CDataExchange* pDX) override
    {
        plat::DDX_IntRange(pDX, 10, m_value, 0, 30);
        plat::DDX_Choice(pDX, 11, m_sel);
    }
    void OnOK() override
    {
        ++m_oks;
        plat::CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++m_cancels;
        plat::CDialog::OnCancel();
    }
};

void SendEsc(wxWindow* to)
{
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    esc.SetEventObject(to);
    to->GetEventHandler()->ProcessEvent(esc);
}

TEST(FormShelf, EveryDialogTakesEscAsCancelAndHasOkAsItsDefaultButton)
{
    for (bool withCancel : {true, false}) {
        tktest::ScriptedUiHost ui;
        DlgKeys dlg(withCancel);
        dlg.CallAfter([&dlg] {
            auto* ok = dynamic_cast<wxButton*>(dlg.FindWindow(IDOK));
            EXPECT_EQ(dlg.GetDefaultItem(), ok);
            // A choice without an item to show keeps the value; a typed value is not taken.
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(10))->ChangeValue("12");
            SendEsc(dlg.FindWindow(10));
        });
        const int result = dlg.DoModal();
        // Esc is Cancel, with a Cancel button or without one (as the close box): nothing is taken.
        EXPECT_EQ(result, IDCANCEL) << withCancel;
        EXPECT_EQ(dlg.m_cancels, 1) << withCancel;
        EXPECT_EQ(dlg.m_oks, 0) << withCancel;
        EXPECT_EQ(dlg.m_value, 5) << withCancel;
        EXPECT_EQ(dlg.m_sel, 4);
    }
}

// A dialog whose scrolled form holds only boxes, the first of them far below the form's fold:
// GTK's first focus on that box scrolls the form down; once the focus moves to the default
// button the dialog opens on the form's top left, not half-way down.
class DlgScrolledBoxes : public plat::CDialog {
public:
    DlgScrolledBoxes() : plat::CDialog(901, nullptr, "boxes") {}
    plat::CScrolledForm* m_form = nullptr;
    void BuildControls() override
    {
        m_form = new plat::CScrolledForm(this, wxID_ANY, wxDefaultPosition, wxSize(300, 150));
        new wxCheckBox(m_form, 20, "far down", wxPoint(10, 900));
        new wxCheckBox(m_form, 21, "further", wxPoint(10, 940));
        m_form->SetVirtualSize(wxSize(300, 1000));
        m_form->SetScrollRate(10, 10);
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(m_form, 1, wxEXPAND);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(this, IDOK, "OK"));
        buttons->Add(new wxButton(this, IDCANCEL, "Cancel"));
        top->Add(buttons);
        SetSizerAndFit(top);
    }
};

TEST(FormShelf, ADialogOpenedOnItsDefaultButtonShowsItsScrolledFormFromTheTop)
{
    tktest::ScriptedUiHost ui;
    DlgScrolledBoxes dlg;
    wxPoint start(-1, -1);
    wxWindow* focus = nullptr;
    dlg.CallAfter([&] {
        // GTK's own first focus and the dialog's move to its default button, delivered.
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        start = dlg.m_form->GetViewStart();
        focus = wxWindow::FindFocus();
        dlg.EndModal(wxID_CANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(focus, dlg.FindWindow(IDOK));
    EXPECT_EQ(start, wxPoint(0, 0));
}

TEST(FormShelf, DialogExchangeRefusesBadNumbersOncePerPass)
{
    tktest::ScriptedUiHost ui;
    DlgKeys dlg(true);
    ASSERT_TRUE(dlg.CreateModeless());
    for (const char* bad : {"abc", "1o0", "", "31"}) {
        dynamic_cast<wxTextCtrl*>(dlg.FindWindow(10))->ChangeValue(bad);
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << bad;
        EXPECT_EQ(dlg.m_value, 5) << bad;
    }
    ASSERT_EQ(ui.boxes.size(), 4u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 30.");
    dlg.Destroy();
}

struct SPendingFrame {
    plat::CFrameWnd* frame = new plat::CFrameWnd;
    wxTextCtrl* edit = nullptr;
    wxTextCtrl* other = nullptr;
    int takes = 0;
    int stored = 0;
    int shownRecord = 1;
    std::vector<std::pair<int, int>> log; // (record, value) in the order stored

    SPendingFrame()
    {
        frame->Create("pending", CPoint(0, 0), CSize(400, 300), wxDEFAULT_FRAME_STYLE);
        edit = new wxTextCtrl(frame, 500, "");
        other = new wxTextCtrl(frame, 501, "", wxPoint(0, 40));
        plat::BindPendingValue(edit, [this] {
            ++takes;
            int v = 0;
            if (!plat::ReadIntField(edit, 0, 255, v))
                return false;
            log.emplace_back(shownRecord, v);
            return true;
        });
        frame->Show();
        Pump();
    }
    ~SPendingFrame() { frame->Destroy(); }
    void Type(const char* text) { edit->SetValue(text); } // sends the text event as typing does
};

TEST(FormShelf, APendingValueIsTakenOnceBeforeACommandAndNotAgainWhenTheFieldIsLeft)
{
    tktest::ScriptedUiHost ui;
    SPendingFrame f;
    int commandSaw = -1;
    f.frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { commandSaw = f.log.empty() ? 0 : f.log.back().second; },
                  4000);
    f.Type("77");
    wxCommandEvent save(wxEVT_MENU, 4000);
    save.SetEventObject(f.frame);
    f.frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(commandSaw, 77);
    // The kill focus that follows takes nothing more.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, f.edit->GetId());
    leave.SetEventObject(f.edit);
    f.edit->GetEventHandler()->ProcessEvent(leave);
    Pump();
    EXPECT_EQ(f.takes, 1);
    // Nothing typed: nothing taken.
    f.frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(f.takes, 1);
}

TEST(FormShelf, AListClickAfterTheFocusLeftLandsTheValueOnTheRecordItWasTypedFor)
{
    tktest::ScriptedUiHost ui;
    SPendingFrame f;
    auto* list = new wxChoice(f.frame, 502, wxPoint(0, 80));
    list->Append("one");
    list->Append("two");
    list->Bind(wxEVT_CHOICE, [&](wxCommandEvent&) { f.shownRecord = list->GetSelection() + 1; });
    f.Type("12");
    // The order the toolkit delivers a click on another line: focus out (its take deferred),
    // then the selection, then the deferred take.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, f.edit->GetId());
    leave.SetEventObject(f.edit);
    f.edit->GetEventHandler()->ProcessEvent(leave);
    list->SetSelection(1);
    wxCommandEvent pick(wxEVT_CHOICE, 502);
    pick.SetEventObject(list);
    pick.SetInt(1);
    list->GetEventHandler()->ProcessEvent(pick);
    Pump();
    ASSERT_EQ(f.log.size(), 1u);
    EXPECT_EQ(f.log[0], std::make_pair(1, 12));
    EXPECT_EQ(f.shownRecord, 2);
}

TEST(FormShelf, ARefusedPendingValueStopsTheCommandAndKeepsTheStoredValue)
{
    tktest::ScriptedUiHost ui;
    SPendingFrame f;
    int commands = 0;
    f.frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++commands; }, 4000);
    f.Type("1o0");
    wxCommandEvent save(wxEVT_MENU, 4000);
    save.SetEventObject(f.frame);
    f.frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(commands, 0);
    EXPECT_TRUE(f.log.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 255.");
    // The refused text stays pending: the command stops on it again, not only the first time.
    wxCommandEvent again(wxEVT_MENU, 4000);
    again.SetEventObject(f.frame);
    f.frame->GetEventHandler()->ProcessEvent(again);
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(ui.boxes.size(), 2u);
    // RouteCommand, the path of the frame's own commands, takes first too.
    f.Type("9");
    f.frame->RouteCommand(4001);
    ASSERT_EQ(f.log.size(), 1u);
    EXPECT_EQ(f.log[0].second, 9);
}

// A choice that shows another record: the form's commit runs before the record changes; a
// refusal (by the commit, or by a value pending in an edit before it) shows one message and puts
// the choice back on the record shown, which stays.
TEST(FormShelf, ARecordSwitchCommitsFirstAndARefusalKeepsTheRecordShown)
{
    tktest::ScriptedUiHost ui;
    SPendingFrame f;
    auto* choice = new wxChoice(f.frame, 503, wxPoint(0, 80));
    for (const char* item : {"one", "two", "three"})
        choice->Append(item);
    choice->SetSelection(0);
    auto* plain = new wxTextCtrl(f.frame, 504, "", wxPoint(0, 120)); // read by the commit only
    std::vector<int> committed; // the record each commit stored for
    plat::BindRecordSwitch(
        choice,
        [&] {
            int v = 0;
            if (!plat::ReadIntField(plain, 0, 255, v))
                return false;
            committed.push_back(f.shownRecord);
            return true;
        },
        [&] { return f.shownRecord - 1; }, [&](int item) { f.shownRecord = item + 1; });
    auto pick = [&](int item) {
        choice->SetSelection(item);
        wxCommandEvent e(wxEVT_CHOICE, 503);
        e.SetEventObject(choice);
        e.SetInt(item);
        choice->GetEventHandler()->ProcessEvent(e);
    };
    plain->ChangeValue("5");
    pick(1);
    EXPECT_EQ(committed, std::vector<int>{1});
    EXPECT_EQ(f.shownRecord, 2);

    struct SCase {
        const char* pending; // typed in the edit bound as pending, or nullptr
        const char* plain;   // in the edit the commit reads
    };
    for (const SCase& c : {SCase{"1o0", "6"}, SCase{nullptr, "abc"}}) {
        ui.boxes.clear();
        committed.clear();
        if (c.pending)
            f.Type(c.pending);
        plain->ChangeValue(c.plain);
        pick(2);
        ASSERT_EQ(ui.boxes.size(), 1u) << c.plain;
        EXPECT_EQ(f.shownRecord, 2) << c.plain;
        EXPECT_EQ(choice->GetSelection(), 1) << c.plain;
        EXPECT_TRUE(committed.empty()) << c.plain;
        if (c.pending)
            f.Type("9");
    }
}

// A value still typed in a dialog's field when its Cancel (or Esc) comes is dropped, not taken
// and not refused: Cancel changes nothing and is never held up by a refusal.
TEST(FormShelf, CancelOfADialogDropsWhatIsStillTypedInIt)
{
    for (const char* typed : {"40", "abc"}) {
        tktest::ScriptedUiHost ui;
        plat::CFrameWnd* frame = new plat::CFrameWnd;
        frame->Create("owner", CPoint(0, 0), CSize(300, 200), wxDEFAULT_FRAME_STYLE);
        frame->Show();
        DlgKeys dlg(true);
        int takes = 0;
        dlg.CallAfter([&] {
            auto* edit = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(10));
            plat::BindPendingValue(edit, [&takes] {
                ++takes;
                return true;
            });
            edit->SetValue(typed); // typed, not left
            SendEsc(edit);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << typed;
        EXPECT_EQ(takes, 0) << typed;
        EXPECT_TRUE(ui.boxes.empty()) << typed;
        frame->Destroy();
        Pump();
    }
}

} // namespace
