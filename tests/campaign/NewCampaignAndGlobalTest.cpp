// A new campaign built from the dialog's values, and the global changes to a campaign's slots.
#include "CampaignFixture.h"

#include "campaign/CCamGlobal.h"
#include "campaign/CCamNew.h"
#include "core/TextFormat.h"

#include <cstring>
#include <set>
#include <string>

TEST_F(CampaignTest, NewCampaignDefaultsBuildALinkedCampaign)
{
    CCamNew dlg;
    dlg.OnInitDialog(theCampaign);
    EXPECT_EQ(dlg.folder, theSettings.GetScenarioFolder(TRUE));
    dlg.folder = dir.Path(); // typed without its closing separator
    EXPECT_EQ(dlg.exI, "New#i");
    FileCAM& c = theCampaign;
    ASSERT_TRUE(dlg.Build(c));
    EXPECT_EQ(c.path, dir.Path() + "/New.xcam");
    EXPECT_STREQ(c.introName, "New.txt");
    ASSERT_EQ(c.scenarioCount, 10);
    EXPECT_STREQ(c.scenario[0].name, "New0");
    EXPECT_STREQ(c.scenario[9].name, "New9");
    EXPECT_STREQ(c.scenario[0].text, "New0i");
    const char* texts[4] = {"New0bv", "New0v", "New0tv", "New0l"};
    for (int k = 0; k < 4; ++k)
        EXPECT_STREQ(c.scenario[0].outcome[k].text, texts[k]);
    EXPECT_EQ(c.scenario[0].outcome[0].prestige, 200);
    EXPECT_EQ(c.scenario[0].aiPrestige, 100);
    for (int i = 0; i < 9; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.scenario[i].branch[k].next, i + 1);
        EXPECT_EQ(c.scenario[i].branch[3].next, 255);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(c.scenario[9].branch[k].next, 254);
    EXPECT_EQ(c.scenario[9].branch[3].next, 255);
    // Saved, the intro text name is its base name.
    ASSERT_TRUE(c.Save(c.path, TRUE));
    CString p = c.path;
    FileCAM back;
    ASSERT_TRUE(back.Load(p, TRUE));
    EXPECT_STREQ(back.introName, "New");
}

TEST_F(CampaignTest, NewCampaignPaddingLosingLinksAndRefusedCounts)
{
    CCamNew dlg;
    dlg.folder = dir.Path() + "/";
    dlg.count = 12;
    dlg.pad = 1;
    dlg.loseEnds = 0;
    dlg.UpdateExamples();
    EXPECT_EQ(dlg.exBv, "New##bv");
    ASSERT_TRUE(dlg.Build(theCampaign));
    EXPECT_STREQ(theCampaign.scenario[0].name, "New00");
    EXPECT_STREQ(theCampaign.scenario[11].name, "New11");
    EXPECT_EQ(theCampaign.scenario[3].branch[3].next, 4);
    EXPECT_EQ(theCampaign.scenario[11].branch[3].next, 255);

    dlg.count = 9;
    ASSERT_TRUE(dlg.Build(theCampaign));
    EXPECT_STREQ(theCampaign.scenario[0].name, "New0");

    dlg.count = 0;
    ASSERT_TRUE(dlg.Build(theCampaign));
    EXPECT_EQ(theCampaign.scenarioCount, 0);

    // Beyond the slots a campaign holds, or below none: refused, the campaign unchanged.
    for (int n : {150, 100, -1}) {
        dlg.count = n;
        EXPECT_EQ(dlg.Validate(), "The number of scenarios must be between 0 and 99");
        EXPECT_FALSE(dlg.Build(theCampaign));
    }
    dlg.count = 5;
    dlg.bv = 40000;
    EXPECT_FALSE(dlg.Build(theCampaign));
    EXPECT_EQ(theCampaign.scenarioCount, 0);
}

TEST_F(CampaignTest, NewCampaignNameCarriesAnUntouchedPrefix)
{
    CCamNew dlg;
    dlg.name = "Ops";
    dlg.OnCamNameChanged();
    EXPECT_EQ(dlg.prefix, "Ops");
    EXPECT_EQ(dlg.exIntro, "Ops.txt");
    dlg.prefix = "Mine";
    dlg.name = "Other";
    dlg.OnCamNameChanged();
    EXPECT_EQ(dlg.prefix, "Mine");
}

namespace {

class CampaignGlobal : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        FileCAM& c = theCampaign;
        c.scenarioCount = 3;
        c.loaded = 1;
        for (int i = 0; i < 3; ++i) {
            c.scenario[i].prestigeCap = 150;
            c.scenario[i].outcome[0].prestige = -5;
            c.scenario[i].options = 1u; // "Restart (lose) Core units"
        }
        c.scenario[2].options |= kCamOptChoice;
    }
};

} // namespace

TEST_F(CampaignGlobal, ExpressionsAndOptionsChangeEveryScenarioSlot)
{
    CCamGlobal g;
    g.cap = "-200";
    g.award[0] = "+10";
    g.boxes[1] = 1; // "Don't score"
    g.mode = 1;
    EXPECT_EQ(g.OnOK(theCampaign), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(theCampaign.scenario[i].prestigeCap, 0);
        EXPECT_EQ(theCampaign.scenario[i].outcome[0].prestige, 5);
        EXPECT_EQ(uint32_t{theCampaign.scenario[i].options}, 0x101u);
    }
    // The choice slot is never visited.
    EXPECT_EQ(theCampaign.scenario[2].prestigeCap, 150);
    EXPECT_EQ(theCampaign.modified, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("Made changes to  2 scenario slots"), -1);

    // Clearing "Restart" and "Dont use Cap" together.
    CCamGlobal clear;
    clear.boxes[0] = 1;
    clear.mode = 0;
    theCampaign.scenario[0].capDisabled = 1;
    EXPECT_EQ(clear.OnOK(theCampaign), 2);
    EXPECT_EQ(uint32_t{theCampaign.scenario[0].options}, 0x100u);
    EXPECT_EQ(theCampaign.scenario[0].capDisabled, 1);
}

TEST_F(CampaignGlobal, ARunThatChangesNothingNeitherCountsNorMarks)
{
    CCamGlobal g;
    g.mode = 0; // "Disable if slot enabled" with no box ticked and no expression
    EXPECT_EQ(g.OnOK(theCampaign), 0);
    g.cap = "150";
    g.mode = 2;
    EXPECT_EQ(g.OnOK(theCampaign), 0);
    EXPECT_EQ(theCampaign.modified, 0);
    EXPECT_TRUE(ui.boxes.empty());
    // A result beyond the field is held to it.
    g.cap = "*1000";
    EXPECT_EQ(g.OnOK(theCampaign), 2);
    EXPECT_EQ(theCampaign.scenario[0].prestigeCap, 65535);
}

TEST_F(CampaignGlobal, TextThatIsNoNumberNorExpressionChangesNoSlot)
{
    for (const char* bad : {"abc", "1o0", " ", "*"}) {
        ui.boxes.clear();
        CCamGlobal g;
        g.aiPrestige = bad;
        g.award[1] = "-10";
        g.mode = 2;
        EXPECT_EQ(g.OnOK(theCampaign), -1) << bad;
        EXPECT_EQ(theCampaign.scenario[0].aiPrestige, 0) << bad;
        EXPECT_EQ(theCampaign.scenario[0].outcome[1].prestige, 0) << bad;
        EXPECT_EQ(theCampaign.modified, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, FormatStr("Start AI Prestige: \"%s\"\nPlease enter an integer between 0 and 65535.", bad));
        EXPECT_EQ(g.refusedId, IDC_CG_AI_PRESTIGE);
    }
    // The message names the field that is wrong, whichever of the eight it is.
    ui.boxes.clear();
    CCamGlobal award;
    award.cap = "10";
    award.award[3] = "x";
    EXPECT_EQ(award.OnOK(theCampaign), -1);
    EXPECT_EQ(award.refusedId, IDC_CG_LOST);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Lost award: \"x\"\nPlease enter an integer between -32768 and 32767.");
    EXPECT_EQ(theCampaign.scenario[0].prestigeCap, 150);
}

// Blanks around an expression, which the check lets through, keep it relative: " +5" adds 5 to
// every slot instead of setting them all to 5.
TEST_F(CampaignGlobal, BlanksAroundAnExpressionKeepItRelative)
{
    theCampaign.scenario[1].aiPrestige = 20;
    CCamGlobal g;
    g.aiPrestige = " +5";
    g.cap = " -3 ";
    g.award[0] = "\t*2";
    g.mode = 2;
    EXPECT_EQ(g.OnOK(theCampaign), 2);
    EXPECT_EQ(g.refusedId, 0);
    EXPECT_EQ(theCampaign.scenario[0].aiPrestige, 5);
    EXPECT_EQ(theCampaign.scenario[1].aiPrestige, 25);
    EXPECT_EQ(theCampaign.scenario[0].prestigeCap, 147);
    EXPECT_EQ(theCampaign.scenario[0].outcome[0].prestige, -10);
}

// A new campaign named like a file that is there asks on OK (No keeps the dialog and the file);
// a name that would lead into another folder is refused. Its first Save goes through Save As.
TEST_F(CampaignTest, ANewCampaignNeverReplacesAFileUnasked)
{
    dir.Write("SCENARIO/Old.xcam", "the user's campaign");
    CCamNew dlg;
    dlg.OnInitDialog(theCampaign);
    dlg.folder = dir / "SCENARIO";
    dlg.name = "old"; // another case of the same file
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(dlg.ConfirmTarget());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, dir / "SCENARIO/old.xcam already exists\nDo you want to replace it ?");
    EXPECT_EQ(dir.Read("SCENARIO/Old.xcam"), "the user's campaign");
    dlg.name = "Fresh";
    EXPECT_TRUE(dlg.ConfirmTarget());

    for (const char* name : {"../up", "sub/x", "sub\\x", ".."}) {
        dlg.name = name;
        EXPECT_EQ(dlg.Validate(), "The campaign name must be a file name, without a folder") << name;
        EXPECT_FALSE(dlg.Build(theCampaign)) << name;
    }
    dlg.name = "Old";
    ASSERT_TRUE(dlg.Build(theCampaign));
    EXPECT_EQ(theCampaign.neverWritten, 1) << "its path is only a proposal until the first Save As";
    EXPECT_EQ(dir.Read("SCENARIO/Old.xcam"), "the user's campaign");
}

// The slot names are cut to 19 characters: a prefix so long that the numbers fall off would give
// several slots one name (and one scenario file), and each slot's texts the same name. Such a
// prefix is refused, naming the limit, before the campaign changes.
TEST_F(CampaignTest, NewCampaignRefusesAPrefixThatWouldGiveSlotsOneName)
{
    CCamNew dlg;
    dlg.folder = dir.Path() + "/";
    dlg.count = 12;
    dlg.prefix = "Operation_Barbaros"; // 18 characters: slots 1, 10 and 11 would all be "...1"
    const BOOL built = dlg.Build(theCampaign);
    if (!built) {
        EXPECT_NE(dlg.Validate().Find("19 characters"), -1) << dlg.Validate().GetString();
        // A text suffix that pushes the slot's text names past the field is refused the same way;
        // the longest names that fit are taken.
        dlg.prefix = "Operation_Barbar"; // 16 + "11" = 18
        dlg.tvSuffix = "t";
        dlg.bvSuffix = "bv";
        EXPECT_NE(dlg.Validate().Find("19 characters"), -1) << dlg.Validate().GetString();
        dlg.bvSuffix = "b";
        EXPECT_TRUE(dlg.Validate().IsEmpty()) << dlg.Validate().GetString();
        return;
    }
    std::set<std::string> names;
    for (int i = 0; i < theCampaign.scenarioCount; ++i)
        names.insert(theCampaign.scenario[i].name);
    EXPECT_EQ(names.size(), 12u) << "slot 1: " << theCampaign.scenario[1].name
                                 << ", slot 10: " << theCampaign.scenario[10].name;
}

// "-3 decrease scen value by 3": a negative award goes further down, never up to 0.
TEST_F(CampaignGlobal, MinusLowersANegativeAward)
{
    theCampaign.scenario[0].outcome[3].prestige = -10;
    CCamGlobal g;
    g.award[3] = "-3";
    g.mode = 2;
    g.OnOK(theCampaign);
    EXPECT_EQ(theCampaign.scenario[0].outcome[3].prestige, -13);
    // Past 0 from above, and held at the field's smallest value.
    theCampaign.scenario[0].outcome[0].prestige = 2;
    theCampaign.scenario[0].outcome[1].prestige = -32760;
    CCamGlobal h;
    h.award[0] = "-5";
    h.award[1] = "-100";
    h.mode = 2;
    h.OnOK(theCampaign);
    EXPECT_EQ(theCampaign.scenario[0].outcome[0].prestige, -3);
    EXPECT_EQ(theCampaign.scenario[0].outcome[1].prestige, -32768);
}

// A campaign name that fills the 19 characters of a slot name (the prefix follows it): every
// slot still names its own scenario and its own texts, or the dialog says why not; slots never
// collapse onto one cut name without a word.
TEST_F(CampaignTest, NewCampaignLongNameKeepsEverySlotItsOwnFiles)
{
    CCamNew dlg;
    dlg.folder = dir.Path() + "/";
    dlg.name = "Barbarossa_Northern"; // 19 characters
    dlg.OnCamNameChanged();
    ASSERT_EQ(dlg.prefix, dlg.name);
    if (!dlg.Build(theCampaign)) {
        EXPECT_FALSE(dlg.Validate().IsEmpty());
        return;
    }
    std::set<std::string> names, texts;
    for (int i = 0; i < theCampaign.scenarioCount; ++i) {
        const SCamScenario& e = theCampaign.scenario[i];
        names.insert(std::string(e.name, strnlen(e.name, 20)));
        texts.insert(std::string(e.text, strnlen(e.text, 20)));
        for (const SCamOutcome& o : e.outcome)
            texts.insert(std::string(o.text, strnlen(o.text, 20)));
    }
    EXPECT_EQ(names.size(), 10u) << "first slot: " << theCampaign.scenario[0].name;
    EXPECT_EQ(texts.size(), 50u);
}
