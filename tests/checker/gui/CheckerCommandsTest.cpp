// The missing-file checks in the program's frame: with the start-up's services and editors,
// "Campaign Missing Files Report" reports the loaded campaign or a picked one, "Check campaigns
// in a folder" every campaign of the folder picked; each writes its HTML report in the log
// folder and opens it.
#include "tests/checker/CheckerFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "checker/ui/CCheckerView.h"
#include "core/Paths.h"
#include "data/FileCAM.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/weakref.h>

namespace {

using tktest::Pump;

CString g_folderAnswer;
CString AnswerFolder(const CString&, const CString&)
{
    return g_folderAnswer;
}

class CheckerCommands : public tktest::FrameTest<checkertest::CheckerTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        prevPicker = InstallFolderPicker(&AnswerFolder);
        theSettings.Options2 |= kOpt2SkipOKs;
        WriteCampaign("river.xcam", "intro", "", "", {{"alpha", "theme"}, {"gone"}});
        Put("SCENARIO/alpha.xscn", checkertest::XscnBytes("", "", "Alpha"));
        Put("SCENARIO/intro.txt", "Across the river\r\n");
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;

        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallFolderPicker(prevPicker);
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
        FrameTest::TearDown();
    }

    FolderPickerFn prevPicker = nullptr;
};

} // namespace

TEST_F(CheckerCommands, CampaignReportsOpenFromTheToolsMenu)
{
    EXPECT_TRUE(frame->RouteUpdate(ID_CHECK_CAMPAIGN_FILE).m_enabled);
    EXPECT_TRUE(frame->RouteUpdate(ID_CHECK_CAMPAIGN_FOLDER).m_enabled);

    // No campaign loaded: the picker asks; a cancelled pick does nothing.
    frame->RouteCommand(ID_CHECK_CAMPAIGN_FILE);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select Campaign file");
    EXPECT_TRUE(ui.opened.empty());

    ui.pickAnswers = {Scen() + "river.xcam"};
    frame->RouteCommand(ID_CHECK_CAMPAIGN_FILE);
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], theSettings.LogFolder + "SCENARIO_LostFiles.html");
    const std::string page = tktest::ReadFileBytes(ui.opened[0]);
    EXPECT_NE(page.find("Checked 1 campaigns and 2 scenarios"), std::string::npos);
    EXPECT_NE(page.find("<td width=\"36%\" height=\"3\">gone</td>"), std::string::npos);
    EXPECT_NE(page.find("<td width=\"36%\" height=\"3\">theme</td>"), std::string::npos);

    // A loaded campaign is reported without a question.
    ASSERT_TRUE(doc->OpenFile(Scen() + "river.xcam"));
    Pump();
    const size_t picks = ui.filePicks.size();
    frame->RouteCommand(ID_CHECK_CAMPAIGN_FILE);
    EXPECT_EQ(ui.filePicks.size(), picks);
    EXPECT_EQ(ui.opened.size(), 2u);

    // Every campaign of a folder.
    WriteCampaign("second.xcam", "", "", "", {{"alpha"}});
    g_folderAnswer = Scen();
    frame->RouteCommand(ID_CHECK_CAMPAIGN_FOLDER);
    ASSERT_EQ(ui.opened.size(), 3u);
    EXPECT_NE(tktest::ReadFileBytes(ui.opened[2]).find("Checked 2 campaigns and 2 scenarios"),
              std::string::npos);
    g_folderAnswer.Empty();
    frame->RouteCommand(ID_CHECK_CAMPAIGN_FOLDER);
    EXPECT_EQ(ui.opened.size(), 3u);
}
