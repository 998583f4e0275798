// Converting a slot's older .proto prototype list into the .xproto of the scenario its
// Brilliant Victory leads to.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CampaignProtos.h"
#include "core/CFileLog.h"
#include "data/FileChoice.h"
#include "platform/base/AtomicFile.h"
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

TEST_F(CampaignProtos, EachChoiceTargetGetsTheListAndAChoicePastTheSlotTableIsLogged)
{
    WriteCampaign(); // charlie (slot 2) leads on a Brilliant Victory to the choice slot delta.xsch
    dir.Write("SCENARIO/charlie.xscn", "x");
    dir.Write("SCENARIO/charlie.proto", "5 6\n");
    dir.Write("SCENARIO/bravo.xproto", "own\n");
    FileChoice f;
    for (int target : {0, 100, 1, 40}) { // 40: a slot of the table that this campaign leaves free
        SChoice c;
        c.inUse = 1;
        c.slot = static_cast<uint16_t>(target);
        f.AddChoice(c);
    }
    ASSERT_TRUE(f.Save(dir / "SCENARIO/delta.xsch", FALSE));
    theMainLog.SetPath(dir / "logs/main.log", TRUE);

    EXPECT_EQ(ConvertProtoFile(theCampaign, 2, TRUE), 1);
    theMainLog.Close(FALSE);
    EXPECT_EQ(Text("SCENARIO/alpha.xproto"), "5 6\n");
    EXPECT_EQ(Text("SCENARIO/bravo.xproto"), "own\n");
    EXPECT_EQ(Text("SCENARIO/charlie.proto.back"), "5 6\n");
    EXPECT_FALSE(Exists("SCENARIO/charlie.proto"));
    EXPECT_FALSE(Exists("SCENARIO/.xproto"));
    const std::string log = Text("logs/main.log");
    EXPECT_NE(log.find("choice #1 leads to slot 100, which does not exist; no .xproto written for it"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("choice #3 leads to slot 40, which holds no scenario; no .xproto written for it"),
              std::string::npos)
        << log;
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[0].text.Find("Copying existing "), -1);
    EXPECT_NE(ui.boxes[1].text.Find("bravo.xproto already exist for choice#1, so it is NOT overwriten..."),
              -1);
    theMainLog.SetPath(CString(), FALSE);
}

TEST_F(CampaignProtos, ABrilliantVictoryIntoAFreeSlotKeepsTheOldList)
{
    WriteCampaign();
    theCampaign.scenario[0].branch[0].next = 40; // inside the table, past the campaign's slots
    dir.Write("SCENARIO/alpha.proto", "12\n");
    EXPECT_EQ(ConvertProtoFile(theCampaign, 0, FALSE), 0);
    EXPECT_EQ(Text("SCENARIO/alpha.proto"), "12\n");
    EXPECT_FALSE(Exists("SCENARIO/.xproto"));
}

// The old list is the only one until its copy exists: a copy that cannot be written keeps it,
// and an earlier backup of it is never replaced.
TEST_F(CampaignProtos, AFailedCopyKeepsTheOldListAndAnEarlierBackupStays)
{
    WriteCampaign();
    dir.Write("SCENARIO/alpha.proto", "12 14\n");
    const plat::AtomicCommitFailHook previous =
        plat::SetAtomicCommitFailHook([](const CString& path) { return path.Right(7) == ".xproto"; });
    ui.boxes.clear();
    const int converted = ConvertProtoFile(theCampaign, 0, FALSE);
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(Text("SCENARIO/alpha.proto"), "12 14\n");
    EXPECT_FALSE(Exists("SCENARIO/bravo.xproto"));
    ASSERT_EQ(ui.boxes.size(), 1u);

    dir.Write("SCENARIO/alpha.proto.back", "an earlier list\n");
    EXPECT_EQ(ConvertProtoFile(theCampaign, 0, FALSE), 1);
    EXPECT_EQ(Text("SCENARIO/alpha.proto.back"), "an earlier list\n");
    EXPECT_EQ(Text("SCENARIO/alpha.proto_1.back"), "12 14\n");
    EXPECT_FALSE(Exists("SCENARIO/alpha.proto"));
}

// A Brilliant Victory into a choice slot whose .xsch cannot be read gives the list to no
// scenario: the old list stays where it is and nothing is counted as converted.
TEST_F(CampaignProtos, AChoiceTargetThatCannotBeReadKeepsTheOldList)
{
    WriteCampaign(); // charlie (slot 2) leads on a Brilliant Victory to the choice slot delta.xsch
    dir.Write("SCENARIO/charlie.xscn", "x");
    dir.Write("SCENARIO/charlie.proto", "5 6\n");
    ASSERT_FALSE(Exists("SCENARIO/delta.xsch"));
    const int converted = RunConvertProtos();
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(Text("SCENARIO/charlie.proto"), "5 6\n");
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text.Find("1 .proto files converted"), -1) << ui.boxes.back().text.GetString();
}
