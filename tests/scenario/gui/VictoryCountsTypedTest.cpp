// The "Victory Conditions" dialog on a real window: counts typed in its boxes stay there while
// the user goes on to the switches and radios, and OK reads them.
#include "tests/scenario/SideFilesFixture.h"

#include "scenario/ui/CDlgVictoryConditionsWnd.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

namespace {

void Click(wxWindow* w)
{
    wxCommandEvent e(wxEVT_NULL, w->GetId());
    e.SetEventObject(w);
    if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
        box->SetValue(!box->GetValue());
        e.SetEventType(wxEVT_CHECKBOX);
        e.SetInt(box->GetValue() ? 1 : 0);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(w)) {
        radio->SetValue(true);
        e.SetEventType(wxEVT_RADIOBUTTON);
        e.SetInt(1);
    }
    w->GetEventHandler()->ProcessEvent(e);
}

} // namespace

class VictoryCountsTyped : public SideFilesTest {};

// A hex count, a retreat count and a kill count typed, then every switch and radio of the dialog
// pressed: each box still holds what was typed.
TEST_F(VictoryCountsTyped, CountsTypedStayWhenTheSwitchesArePressed)
{
    theGame.loaded = 1;
    theGame.units = theUnitArray;
    theGame.victoryFlags = 0x02 | 0x04 | 0x10; // control #VH, retreat, kill
    theGame.victoryHexes[0][1] = 3;
    theGame.retreatUnits[1] = 2;
    theGame.killUnits[0] = 4;
    CDlgVictoryConditionsEx vc;
    vc.LoadFromGame(theGame);
    auto* dlg = new CDlgVictoryConditionsWnd(vc, theGame);
    ASSERT_TRUE(dlg->CreateModeless(nullptr));
    auto box = [dlg](int id) { return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id)); };
    ASSERT_NE(box(kVcHexIds[0][0]), nullptr);
    ASSERT_TRUE(box(kVcHexIds[0][0])->IsEnabled());
    ASSERT_TRUE(box(IDC_VC_KILL0)->IsEnabled());
    EXPECT_EQ(box(kVcHexIds[0][0])->GetValue(), "3");

    const struct {
        int id;
        const char* text;
    } typed[] = {{kVcHexIds[0][0], "5"}, {IDC_VC_RETREAT_COUNT, "7"}, {IDC_VC_KILL0, "9"}};
    for (const auto& t : typed)
        box(t.id)->ChangeValue(t.text);
    for (int id : {int(IDC_VC_ONLY_MSU), int(IDC_VC_SURVIVE), int(IDC_VC_SURVIVE), int(IDC_VC_FOR_ALLIED),
                   int(IDC_VC_FOR_AXIS), int(IDC_VC_FOR_ALLIED)}) {
        Click(dlg->FindWindow(id));
        for (const auto& t : typed)
            EXPECT_EQ(std::string(box(t.id)->GetValue().utf8_str()), t.text)
                << "box " << t.id << " after control " << id;
    }
    dlg->DestroyWindow();
}
