// The search picker that stands in for drop-downs of thousands of lines: its search narrows by
// every word typed, OK sets the same selection a drop-down would and tells the owner once, Cancel
// changes nothing, and the field's size does not grow with its lines.
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CSearchPickDlg.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

// Answers the picker's ShowModal without showing it: act drives the dialog, then returns its end.
class PickerHook : public wxModalDialogHook {
public:
    // The hook takes effect for dialogs shown while this object lives, so each test makes it
    // before the picker can open and keeps it in scope until the checks are done.
    explicit PickerHook(std::function<int(plat::CSearchPickDlg&)> act) : m_act(std::move(act)) { Register(); }
    ~PickerHook() override { Unregister(); }
    int opened = 0;

protected:
    // wxWidgets calls this at the start of ShowModal. Returning wxID_NONE lets the dialog run as
    // usual; another value becomes ShowModal's result and the dialog is not shown. So act must
    // return a real end such as wxID_OK, or the test would wait for a user.
    int Enter(wxDialog* dlg) override
    {
        auto* pick = dynamic_cast<plat::CSearchPickDlg*>(dlg);
        if (!pick)
            return wxID_NONE;
        ++opened;
        return m_act(*pick);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(plat::CSearchPickDlg&)> m_act;
};

class PickChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "picker");
        pick = new plat::CPickChoice(frame, 1036, wxDefaultPosition, wxSize(260, -1));
        pick->Append("0 -> Err");
        for (int code = 1; code < 4000; ++code)
            pick->Append(wxString::Format("%4d  %s", code, code == 2217 ? "Tiger II" : code % 2 ? "Rifles" : "Guns"));
        pick->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
            ++events;
            eventInt = e.GetInt();
        });
        frame->Show();
    }
    // Destroying the frame also deletes its child windows, the picker among them, so pick needs no
    // delete of its own.
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    plat::CPickChoice* pick = nullptr;
    int events = 0;
    int eventInt = -1;
};

TEST(SearchPick, EveryWordOfTheQueryMustMatch)
{
    const std::vector<wxString> lines{"0 -> err", " 12  panzer iv", " 13  panzer iii", "140  tiger i"};
    const struct {
        const char* query;
        std::vector<int> want;
    } cases[] = {
        {"", {0, 1, 2, 3}},          {"  ", {0, 1, 2, 3}},  {"PANZER", {1, 2}},
        {"iii panzer", {2}},         {"ti i", {3}},         {"1", {1, 2, 3}},
        {"panther", {}},             {"->", {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::MatchingLines(lines, c.query), c.want) << '"' << c.query << '"';
}

TEST_F(PickChoice, OkSetsTheLineAndTellsTheOwnerOnce)
{
    pick->SetSelection(5);
    EXPECT_EQ(events, 0) << "a selection from code is no user's choice";
    EXPECT_EQ(pick->Field()->GetValue(), pick->GetString(5));
    // The checks in here run inside Pick(), while the picker's ShowModal is being answered. The
    // search leaves one line, and Chosen() gives its index in the full list, 2217, not its place 0
    // among the visible lines.
    PickerHook hook([](plat::CSearchPickDlg& dlg) {
        EXPECT_EQ(dlg.Chosen(), 5) << "the picker opens on the current line";
        dlg.SetQuery("tiger");
        EXPECT_EQ(dlg.VisibleCount(), 1);
        EXPECT_EQ(dlg.Chosen(), 2217);
        return int(wxID_OK);
    });
    EXPECT_TRUE(pick->Pick());
    EXPECT_EQ(hook.opened, 1);
    EXPECT_EQ(pick->GetSelection(), 2217);
    EXPECT_EQ(pick->GetStringSelection(), "2217  Tiger II");
    EXPECT_EQ(pick->Field()->GetValue(), "2217  Tiger II");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(eventInt, 2217);
}

TEST_F(PickChoice, CancelOrNoMatchOrTheSameLineChangesNothing)
{
    pick->SetSelection(7);
    const struct {
        const char* what;
        const char* query;
        int end;
    } cases[] = {{"Cancel", "tiger", wxID_CANCEL}, {"OK with nothing matched", "panther", wxID_OK},
                 {"OK on the line already chosen", "", wxID_OK}};
    for (const auto& c : cases) {
        PickerHook hook([&c](plat::CSearchPickDlg& dlg) {
            dlg.SetQuery(c.query);
            return c.end;
        });
        pick->Pick();
        EXPECT_EQ(pick->GetSelection(), 7) << c.what;
        EXPECT_EQ(pick->Field()->GetValue(), pick->GetString(7)) << c.what;
        EXPECT_EQ(events, 0) << c.what;
    }
}

TEST_F(PickChoice, AKeyTypedOnTheFieldStartsTheSearch)
{
    wxString seen;
    PickerHook hook([&seen](plat::CSearchPickDlg& dlg) {
        seen = dlg.Query();
        return int(wxID_CANCEL);
    });
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'g';
    key.m_uniChar = 'g';
    key.SetEventObject(pick->Field());
    // ProcessEvent returns only after the handlers have run, the picker's answer included, so seen
    // is already filled when it is checked.
    pick->Field()->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(hook.opened, 1);
    EXPECT_EQ(seen, "g");
}

TEST_F(PickChoice, ADisabledOrEmptyFieldOpensNoPicker)
{
    // This hook would answer OK if a picker came up, so a count of 0 shows that Pick() gave up
    // before ShowModal, both when disabled and when it has no lines.
    PickerHook hook([](plat::CSearchPickDlg&) { return int(wxID_OK); });
    pick->Disable();
    EXPECT_FALSE(pick->Pick());
    pick->Enable();
    pick->Clear();
    EXPECT_EQ(pick->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(pick->Field()->GetValue().empty());
    EXPECT_FALSE(pick->Pick());
    EXPECT_EQ(hook.opened, 0);
}

TEST_F(PickChoice, ItemEditsKeepTheSelectionOnItsLine)
{
    pick->SetSelection(10);
    const wxString line = pick->GetString(10);
    // The selection follows its line, not its number: a line put in at 0 moves it from 10 to 11,
    // and deleting that line moves it back. Deleting the selected line itself leaves nothing
    // selected instead of passing to a neighbour.
    pick->Insert("new first", 0);
    EXPECT_EQ(pick->GetSelection(), 11);
    pick->Delete(0);
    EXPECT_EQ(pick->GetSelection(), 10);
    EXPECT_EQ(pick->GetStringSelection(), line);
    pick->SetString(10, "renamed");
    EXPECT_EQ(pick->Field()->GetValue(), "renamed");
    pick->Delete(10);
    EXPECT_EQ(pick->GetSelection(), wxNOT_FOUND);
    int tag = 42;
    const unsigned n = pick->Append("with data", &tag);
    EXPECT_EQ(pick->GetClientData(n), &tag);
    EXPECT_EQ(pick->FindString("WITH DATA"), int(n));
}

TEST_F(PickChoice, ItsSizeDoesNotGrowWithItsLines)
{
    // The frame owns this second picker too and deletes it in TearDown. One short line against
    // 4000 must give the same best size.
    auto* few = new plat::CPickChoice(frame, wxID_ANY, wxDefaultPosition, wxSize(260, -1));
    few->Append("x");
    EXPECT_EQ(pick->GetBestSize(), few->GetBestSize());
    EXPECT_EQ(pick->GetMinSize().x, 260) << "as wide as it was made";
}

} // namespace
