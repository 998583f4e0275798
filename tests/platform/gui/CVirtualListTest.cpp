// The list that draws only the rows in sight keeps a list box's behaviour: the lines it is given,
// selections from code without events, one wxEVT_LISTBOX per row the user selects (with its
// index), wxEVT_LISTBOX_DCLICK on activation, and several rows in the multiple kind.
#include "platform/ui/CVirtualList.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

namespace {

class VirtualList : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "list");
        single = new plat::CVirtualList(frame, 100, wxDefaultPosition, wxSize(300, 200));
        multi = new plat::CVirtualList(frame, 101, wxPoint(0, 210), wxSize(300, 200), true);
        std::vector<wxString> lines;
        for (int i = 0; i < 4000; ++i)
            lines.push_back(wxString::Format("%4d  item", i));
        single->SetLines(lines);
        multi->SetLines(lines);
        // Both lists report into the same two vectors, so an empty vector speaks for both, and a
        // test that needs to know the sender must drive one list only.
        for (auto* l : {single, multi}) {
            l->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { selected.push_back(e.GetInt()); });
            l->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) { activated.push_back(e.GetInt()); });
        }
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    // What the control itself sends when the user selects or activates a row.
    static void UserSelects(plat::CVirtualList* l, long row, wxEventType type = wxEVT_LIST_ITEM_SELECTED)
    {
        // The event goes straight to the list's handlers and they finish before ProcessEvent
        // returns, so a test can read selected and activated right after the call.
        wxListEvent e(type, l->GetId());
        e.SetEventObject(l);
        e.m_itemIndex = row;
        l->GetEventHandler()->ProcessEvent(e);
    }

    wxFrame* frame = nullptr;
    plat::CVirtualList* single = nullptr;
    plat::CVirtualList* multi = nullptr;
    std::vector<int> selected, activated;
};

TEST_F(VirtualList, HoldsItsLinesAndDrawsThemOnDemand)
{
    EXPECT_EQ(single->GetCount(), 4000u);
    EXPECT_EQ(single->GetItemCount(), 4000);
    EXPECT_EQ(single->GetString(3999), "3999  item");
    EXPECT_EQ(single->GetItemText(3999), "3999  item");
    // Valid rows run from 0 to 3999. Asking for row 4000 gives an empty string, and the same index
    // becomes valid once a line is appended below.
    EXPECT_EQ(single->GetString(4000), "");
    single->SetString(17, "renamed");
    EXPECT_EQ(single->GetItemText(17), "renamed");
    wxArrayString more;
    more.Add("one more");
    single->Append(more);
    EXPECT_EQ(single->GetCount(), 4001u);
    EXPECT_EQ(single->GetItemText(4000), "one more");
    single->Clear();
    EXPECT_EQ(single->GetCount(), 0u);
    EXPECT_EQ(single->GetItemCount(), 0);
    EXPECT_EQ(single->GetSelection(), wxNOT_FOUND);
}

TEST_F(VirtualList, SelectionsFromCodeSendNothing)
{
    single->SetSelection(2500);
    EXPECT_EQ(single->GetSelection(), 2500);
    EXPECT_TRUE(single->IsSelected(2500));
    // In the single kind a new selection replaces the old one, so 2500 is dropped. In the multiple
    // kind further down, selecting 4 keeps 3.
    single->SetSelection(7);
    EXPECT_EQ(single->GetSelection(), 7);
    EXPECT_FALSE(single->IsSelected(2500));
    single->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(single->GetSelection(), wxNOT_FOUND);
    multi->SetSelection(3);
    multi->SetSelection(4);
    EXPECT_TRUE(multi->IsSelected(3));
    multi->DeselectAll();
    EXPECT_EQ(multi->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(selected.empty());
}

TEST_F(VirtualList, TheUsersRowsSendTheListBoxEvents)
{
    UserSelects(single, 42);
    // Activation is reported on its own: row 43 must reach activated without also being added to
    // selected, which keeps only 42.
    UserSelects(single, 43, wxEVT_LIST_ITEM_ACTIVATED);
    EXPECT_EQ(selected, std::vector<int>{42});
    EXPECT_EQ(activated, std::vector<int>{43});
}

TEST_F(VirtualList, TheMultipleKindKeepsSeveralRows)
{
    multi->SetSelection(5);
    // SetItemState selects rows on the control itself, past SetSelection, and GetSelections must
    // still count them. The rows come back in ascending order, and GetSelection gives the first of
    // them, 5.
    multi->SetItemState(9, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    multi->SetItemState(3000, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxArrayInt rows;
    EXPECT_EQ(multi->GetSelections(rows), 3);
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), (std::vector<int>{5, 9, 3000}));
    EXPECT_EQ(multi->GetSelection(), 5);
    wxArrayString more;
    more.Add("x");
    multi->Append(more);
    EXPECT_EQ(multi->GetSelections(rows), 3) << "lines added keep the rows selected";
    // Row 1 joins 5, 9 and 3000, making four. Passing wxNOT_FOUND is the way to clear them all at
    // once, so the count falls to 0.
    multi->SetSelection(1);
    EXPECT_EQ(multi->GetSelections(rows), 4) << "as in a list box, a row selected from code is added";
    multi->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(multi->GetSelections(rows), 0);
}

} // namespace
