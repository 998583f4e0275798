// The "Leaders" dialog on a real window: choices write the leader table, the table follows.
#include "tests/units/UnitsFixture.h"

#include "units/ui/Leaders.h"

#include <wx/choice.h>
#include <wx/listbox.h>

#include <cstring>

namespace {

// Opens the real Leaders dialog over theGame's leader table and sends it the events that a choice
// or a button press would cause. Choose selects an entry and then delivers the matching event
// itself, so the dialog's handlers run just as they would for a user. The tests compare the leader
// records, the table lines and the dialog's m_edit state, which have to agree after each step.
// Leader names and records are set before the dialog is created, and DestroyWindow ends it.
void Choose(wxWindow* w, int sel)
{
    auto* choice = static_cast<wxChoice*>(w);
    // Setting the selection from code sends no event in wxWidgets, so the event has to be built
    // and processed by hand.
    choice->SetSelection(sel);
    wxCommandEvent e(wxEVT_CHOICE, w->GetId());
    e.SetEventObject(w);
    e.SetInt(sel);
    w->GetEventHandler()->ProcessEvent(e);
}

} // namespace

class LeadersDialog : public UnitsTest {};

TEST_F(LeadersDialog, AClassChoiceWritesTheLeaderAndItsTableLine)
{
    theGame.leaderNames = {"No", "Rommel"};
    auto* dlg = new Leaders;
    dlg->m_edit.m_leader = 2;
    ASSERT_TRUE(dlg->CreateModeless());
    auto* table = dynamic_cast<wxListBox*>(dlg->FindWindow(Leaders::IDC_TABLE));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCount(), 15u);
    EXPECT_EQ(table->GetSelection(), 2);
    EXPECT_EQ(table->GetString(2), "Avail:  3");

    Choose(dlg->FindWindow(Leaders::IDC_CLASS), 1);
    EXPECT_EQ(theGame.GetLeader(0, 3)->skill2, 1);
    EXPECT_EQ(theGame.GetLeader(0, 3)->unitsWith, 1);
    EXPECT_EQ(table->GetString(2), " 3  INF  Tenacious Defense, empty");
    EXPECT_EQ(dlg->FindWindow(Leaders::IDC_CLASS_DESC)->GetLabel(), "+4 to Defense");

    Choose(dlg->FindWindow(Leaders::IDC_PLAYER), 1);
    EXPECT_EQ(dlg->m_edit.m_player, 1);
    EXPECT_EQ(table->GetSelection(), 0);
    // Still set from the class choice above; changing the player does not clear it.
    EXPECT_EQ(dlg->m_edit.m_modified, 1);
    dlg->DestroyWindow();
}

// Next and Prev on the real dialog page through leaders no unit holds: their records keep every
// byte and the game is not marked modified.
TEST_F(LeadersDialog, NextAndPrevButtonsStoreNothingOverAvailableLeaders)
{
    theGame.leaderNames = {"No", "Rommel"};
    for (int n = 1; n <= 15; ++n) {
        SLeader& l = *theGame.GetLeader(0, n);
        // Gives skill2 the values 1 to 8 and skill1 the values 10 to 24. For n = 7 they are 8 and
        // 16. Neither is 0, so a record blanked by paging would differ.
        l.skill2 = static_cast<uint8_t>(1 + n % 8);
        l.skill1 = static_cast<uint8_t>(9 + n);
        l.unitsWith = 0;
    }
    uint8_t before[sizeof theGame.leaders];
    std::memcpy(before, theGame.leaders, sizeof before);
    theGame.modified = 0;
    auto* dlg = new Leaders;
    ASSERT_TRUE(dlg->CreateModeless());
    auto press = [dlg](int id) {
        wxWindow* b = dlg->FindWindow(id);
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    };
    // Three steps forward and one back end on index 2, so leaders are left in both directions.
    for (int i = 0; i < 3; ++i)
        press(Leaders::IDC_NEXT);
    press(Leaders::IDC_PREV);
    EXPECT_EQ(dlg->m_edit.m_leader, 2);
    EXPECT_EQ(std::memcmp(before, theGame.leaders, sizeof before), 0);
    EXPECT_EQ(dlg->m_edit.m_modified, 0);
    EXPECT_EQ(theGame.modified, 0);
    dlg->DestroyWindow();
}
