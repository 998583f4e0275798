// The campaign view after a tool run from it changed the name a slot holds: the list and the
// slot's file field show the slot as it now is, and leaving the field unchanged keeps it.
#include "CampaignFixture.h"

#include "campaign/CCampViewData.h"
#include "core/TextFormat.h"
#include "data/FileChoice.h"

#include <string>

TEST_F(CampaignTest, ChoiceSavedUnderAnotherNameShowsInTheListAndStays)
{
    struct Uninstall {
        ~Uninstall() { CCampViewData::InstallChoiceEditor(nullptr); }
    } uninstall;
    WriteCampaign();
    CCampViewData view{theCampaign};
    view.Refill();
    view.OnSlotSelected(3); // the choice slot "delta.xsch"
    ASSERT_EQ(std::string(view.fileName.GetString()), "delta.xsch");

    // The user saves the choice file as north.xsch in the campaign's folder.
    CCampViewData::InstallChoiceEditor([&](FileChoice& c, int) {
        c.path = dir / "SCENARIO/north.xsch";
        c.modified = 1;
        (void)c.Save(c.path, FALSE);
    });
    view.OnEditChoice();
    ASSERT_EQ(std::string(FieldText(theCampaign.scenario[3].name, 20).GetString()).substr(0, 5), "north");
    EXPECT_EQ(std::string(view.listLines[3].GetString()), "03  north.xsch");
    EXPECT_EQ(std::string(view.fileName.GetString()), "north.xsch");

    // The focus passes through the file field without a change: the slot keeps the new file.
    view.OnScenarioNameChanged();
    EXPECT_EQ(std::string(FieldText(theCampaign.scenario[3].name, 20).GetString()).substr(0, 5), "north");
}
