// The campaign's prestige report on scenarios with data it cannot count, and the tips of the
// campaign view's file fields.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CampPrestigeReport.h"
#include "campaign/CampViewTips.h"
#include "data/CScenFile.h"
#include "platform/base/AtomicFile.h"

#include <memory>
#include <string>

using namespace tktest;

// A scenario whose map carries owner bytes that name no player (left by an old tool): the
// report still comes out, and what it could not count is said once, not in a box per hex.
TEST_F(CampaignTest, PrestigeReportOnHexesOfNoPlayerShowsNoBoxPerHex)
{
    WriteCampaign();
    auto s = std::make_unique<CScenFile>();
    s->UseOwnUnits();
    s->version = 27;
    s->kind = 2;
    s->player[0].country = 3;
    s->player[1].country = 4;
    s->player[1].side = 1;
    s->CountPlayers();
    s->baseHexPrestige = 10;
    s->m_Rows = 6;
    s->m_Cols = 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            s->GetCellRC(r, c).terrain = 1;
            s->GetCellRC(r, c).owner = 7;
        }
    {
        plat::CAtomicFile out;
        ASSERT_TRUE(out.Open(dir / "SCENARIO/alpha.xscn", "wb"));
        ASSERT_TRUE(s->WriteSections(out));
    }
    ui.pickAnswers.push_back(dir / "logs/prestige.txt");
    ASSERT_TRUE(RunCampaignPrestigeReport());
    EXPECT_LE(ui.boxes.size(), 1u) << "first box: " << (ui.boxes.empty() ? "" : ui.boxes[0].text.GetString());
}

// The "Video After" fields of the four results name a video (their "..." picks a movie and
// their "T" plays one): their tip must not call them a music file.
TEST(CampViewTips, VideoAfterFieldsAreDescribedAsVideos)
{
    for (int id : {1379, 1383, 1387, 1391}) {
        const char* tip = CampViewToolTip(id);
        ASSERT_NE(tip, nullptr) << id;
        const std::string text = tip;
        EXPECT_EQ(text.find("music"), std::string::npos) << id << ": " << text;
    }
}
