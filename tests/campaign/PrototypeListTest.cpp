// Prototype lists: the .xproto file written and read back, its directive and number rules, and
// the dialog's decisions on a custom list (remove, save, the window length refused past 12).
#include "CampaignFixture.h"

#include "campaign/CProtosData.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "data/ScnSummary.h"

namespace {

class PrototypeList : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        ASSERT_TRUE(theFileEQP.SetSize(400));
        theFileEQP.GetEqpAt(12)->SetName("Tiger");
        theFileEQP.GetEqpAt(12)->Cost = 30;
        theFileEQP.GetEqpAt(350)->SetName("Panther");
    }
    void TearDown() override
    {
        theFileEQP.FreeEqps();
        CampaignTest::TearDown();
    }
};

} // namespace

TEST_F(PrototypeList, WrittenAndReadBackKeepingOrderAndRepeats)
{
    const CString path = dir / "SCENARIO/alpha.xproto";
    ASSERT_TRUE(WriteXprotoFile(path, {350, 12, 350, 400, 0}, theFileEQP));
    const std::string bytes = dir.Read("SCENARIO/alpha.xproto");
    EXPECT_EQ(bytes.substr(0, 25), "'---\r\n'List of prototypes");
    EXPECT_NE(bytes.find("\r\n  12  '  Tiger  ["), std::string::npos);
    EXPECT_NE(bytes.find("]  Cost: 360\r\n"), std::string::npos);
    // 400 is past the items; reading refuses 0 as well.
    EXPECT_EQ(bytes.find(" 400 "), std::string::npos);
    std::vector<int> codes;
    BOOL flagged = FALSE;
    ASSERT_TRUE(ReadXprotoFile(path, theFileEQP.count, codes, flagged));
    EXPECT_EQ(codes, (std::vector<int>{350, 12, 350}));
    EXPECT_FALSE(flagged);
    // Written again from what was read: the same bytes.
    ASSERT_TRUE(WriteXprotoFile(path, codes, theFileEQP));
    EXPECT_EQ(dir.Read("SCENARIO/alpha.xproto"), bytes);
}

TEST_F(PrototypeList, LinesAndDirectivesAsTheGameReadsThem)
{
    const struct {
        const char* text;
        std::vector<int> codes;
        bool flagged;
    } cases[] = {
        {"  350 'x\n", {350}, false},           {"'350\n", {}, false},
        {"$IGNORE_XPROTO x\n12\n", {12}, true}, {"$ ignore_xproto\n", {}, false},
        {"399\n400\n0\n", {399}, false},        {"\t7 Tiger\n\n", {7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dir.Write("SCENARIO/t.xproto", c.text);
        std::vector<int> codes;
        BOOL flagged = FALSE;
        ASSERT_TRUE(ReadXprotoFile(dir / "SCENARIO/t.xproto", 400, codes, flagged));
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(flagged != 0, c.flagged);
    }
    std::vector<int> none;
    BOOL flagged = FALSE;
    EXPECT_FALSE(ReadXprotoFile(dir / "SCENARIO/none.xproto", 400, none, flagged));
}

TEST_F(PrototypeList, CustomListIsEditedAndSaved)
{
    dir.Write("SCENARIO/alpha.xproto", "$Ignore_xproto\n350\n12\n");
    ScnSummary summary;
    CProtosData d;
    d.summary = &summary;
    d.mode = 0;
    d.customFile = dir / "SCENARIO/alpha.xproto";
    d.OnInitDialog();
    EXPECT_EQ(d.title, "Custom prototype list");
    EXPECT_EQ(d.codes, (std::vector<int>{350, 12}));
    ASSERT_EQ(ui.boxes.size(), 1u); // the directive is dropped on the next save
    EXPECT_EQ(d.countText, "2 items");
    EXPECT_FALSE(d.frameEnabled);
    d.order = 2; // by code
    d.FillList(0);
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.lines[0].second, 12);
    EXPECT_EQ(d.lines[0].first.Left(19), "E:00012   Tiger  - ");
    d.selection = 1;
    d.OnRemove();
    EXPECT_EQ(d.codes, (std::vector<int>{12}));
    EXPECT_EQ(d.selection, 0);
    EXPECT_EQ(d.saveText, "Save List");
    // Saved over the existing file without a question: the list was edited.
    ui.pickAnswers.push_back(d.customFile);
    ASSERT_TRUE(d.OnSaveList());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(d.modified, 0);
    std::vector<int> back;
    BOOL flagged = FALSE;
    ReadXprotoFile(d.customFile, 400, back, flagged);
    EXPECT_EQ(back, (std::vector<int>{12}));
    EXPECT_FALSE(flagged);
    // The only line removed: "0 items", selection 0.
    d.OnRemove();
    EXPECT_EQ(d.countText, "0 items");
    EXPECT_EQ(d.selection, 0);

    // Closing offers the save; Yes with a cancelled file question keeps the window open.
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(d.OnClose());
    EXPECT_EQ(d.modified, 1);
    // The empty list is saved, as a file without any item, and the window may close.
    ui.boxAnswers = {IDYES};
    ui.pickAnswers.push_back(d.customFile);
    EXPECT_TRUE(d.OnClose());
    EXPECT_EQ(d.modified, 0);
    back.clear();
    ASSERT_TRUE(ReadXprotoFile(d.customFile, 400, back, flagged));
    EXPECT_TRUE(back.empty());
}

TEST_F(PrototypeList, ProtoFrameTakes0To12)
{
    ScnSummary summary;
    summary.windowMonths = 6;
    CProtosData d;
    d.summary = &summary;
    d.OnInitDialog();
    EXPECT_EQ(d.windowMonths, 6);
    EXPECT_FALSE(d.OnProtoFrame(13));
    EXPECT_EQ(d.windowMonths, 6);
    EXPECT_TRUE(d.OnProtoFrame(0));
    EXPECT_EQ(d.windowMonths, 0);
}
