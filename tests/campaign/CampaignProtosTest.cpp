// Converting a slot's older .proto prototype list into the .xproto of the scenario its
// Brilliant Victory leads to.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CampaignProtos.h"
#include "platform/base/FileSys.h"

using namespace tktest;

namespace {

class CampaignProtos : public CampaignTest {
protected:
    bool Exists(const char* rel) const { return plat::FileExists((dir / rel).GetString()); }
    std::string Text(const char* rel) const { return ReadFileBytes((dir / rel).GetString()); }
};

} // namespace

TEST_F(CampaignProtos, ProtoBecomesTheBrilliantVictoryTargetsListAndIsKeptAsBack)
{
    WriteCampaign(); // alpha's BV leads to slot 1 (bravo); bravo's to slot 2 (charlie)
    dir.Write("SCENARIO/alpha.proto", "12 14\n");
    EXPECT_EQ(ConvertProtoFile(theCampaign, 0, FALSE), 1);
    EXPECT_EQ(Text("SCENARIO/bravo.xproto"), "12 14\n");
    EXPECT_EQ(Text("SCENARIO/alpha.proto.back"), "12 14\n");
    EXPECT_FALSE(Exists("SCENARIO/alpha.proto"));

    // An existing list is never overwritten; the old file is still moved aside.
    dir.Write("SCENARIO/bravo.proto", "99\n");
    dir.Write("SCENARIO/charlie.xproto", "own\n");
    EXPECT_EQ(ConvertProtoFile(theCampaign, 1, TRUE), 1);
    EXPECT_EQ(Text("SCENARIO/charlie.xproto"), "own\n");
    EXPECT_EQ(Text("SCENARIO/bravo.proto.back"), "99\n");

    // The end of the campaign (254, 255) names no scenario: nothing done.
    theCampaign.scenario[0].branch[0].next = 254;
    dir.Write("SCENARIO/alpha.proto", "1\n");
    EXPECT_EQ(ConvertProtoFile(theCampaign, 0, FALSE), 0);
    EXPECT_EQ(Text("SCENARIO/alpha.proto"), "1\n");
    // A choice slot and a slot without scenario file are passed over.
    EXPECT_EQ(ConvertProtoFile(theCampaign, 3, FALSE), 0);
    ui.boxes.clear();
    EXPECT_EQ(ConvertProtoFile(theCampaign, 2, FALSE), 0);
    EXPECT_EQ(ui.boxes.size(), 1u); // charlie's scenario is not found
}
