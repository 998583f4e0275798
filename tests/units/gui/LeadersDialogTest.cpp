// The "Leaders" dialog on a real window: choices write the leader table, the table follows.
#include "tests/units/UnitsFixture.h"

#include "units/ui/Leaders.h"

#include <wx/choice.h>
#include <wx/listbox.h>

namespace {

void Choose(wxWindow* w, int sel)
{
    auto* choice = static_cast<wxChoice*>(w);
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
    EXPECT_EQ(dlg->m_edit.m_modified, 1);
    dlg->DestroyWindow();
}
