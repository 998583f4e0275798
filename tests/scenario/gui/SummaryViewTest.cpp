// The program's frame with a scenario opened: view 3 is the summary view, filled from the file;
// saving with Ctrl+S without an edit goes through the "IS NOT modified" question and writes the
// same bytes; an edit in the view marks the game and the title.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "data/CGameFileFormats.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CScenSummaryView.h"
#include "units/UnitEditorServices.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <thread>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

class SummaryView : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        prevQuery = InstallLoadStateQuery(&QueryLoadedObjects);
        InstallGameFileLoaders();
        InstallUnitEditor();
        InstallScenarioViews();
        saved = theSettings;
        theSettings.Options2 |= kOpt2SkipOKs;

        // A small scenario written by the game's own writer.
        FileGAM& g = theGame;
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.version = 27;
        g.kind = 2;
        for (auto& p : g.player)
            p.defaultStrength = 10;
        g.player[0].country = 3;
        g.player[1].country = 4;
        g.player[1].side = 1;
        g.CountPlayers();
        g.startYear = 44;
        g.startMonth = 6;
        g.startDay = 6;
        g.turnsPerDay = 1;
        g.title = "Overlord";
        g.SetTiledMarker(); // a map drawn with tiles, as the loader marks it
        g.m_Rows = 6;
        g.m_Cols = 6;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                g.GetCellRC(r, c).terrain = 1;
        CUnit& u = g.units[1];
        u.Clear();
        u.eqpCode = 1;
        u.flagsB = kUnitB_Valid;
        u.x = 2;
        u.y = 3;
        g.unitCount = 1;
        g.Renumber();
        g.loaded = 1;
        file = ScenarioFile("overlord.xscn");
        g.SaveXscn(file, FALSE);
        g.Reset();
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());

        theViewKind = 1;
        thePrevViewKind = 1;
        frame = CApp::CreateDocFrameView(doc);
        ASSERT_NE(frame, nullptr);
        frameRef = frame;
        wxTheApp->SetTopWindow(frame);
        frame->Show(true);
        Pump();
    }
    void TearDown() override
    {
        if (frameRef) {
            frame->Destroy();
            Pump();
        }
        wxTheApp->SetTopWindow(nullptr);
        doc.reset();
        InstallViewCreator(3, nullptr);
        InstallLoadStateQuery(prevQuery);
        theSettings = saved;
        SideFilesTest::TearDown();
    }
    CScenSummaryView* View() const { return dynamic_cast<CScenSummaryView*>(theScenView); }
    wxString Text(int id) const
    {
        auto* e = dynamic_cast<wxTextCtrl*>(View()->FindWindow(id));
        return e ? e->GetValue() : wxString("<none>");
    }
    void PressCtrlS()
    {
        wxUIActionSimulator sim;
        const wxRect r = frame->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        frame->Raise();
        frame->SetFocus();
        Pump();
        const size_t before = ui.boxes.size();
        sim.Char('s', wxMOD_CONTROL);
        for (int i = 0; i < 400 && ui.boxes.size() == before; ++i) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        Pump();
    }

    std::unique_ptr<CAppDoc> doc;
    CMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameRef;
    LoadStateQuery prevQuery = nullptr;
    CSet saved;
    CString file;
    std::string original;
};

} // namespace

TEST_F(SummaryView, OpenedScenarioFillsViewThreeAndCtrlSWithoutAnEditWritesTheSameBytes)
{
    // The file named on the program's command line, opened as the start-up does.
    const std::string path = file.GetString();
    const char* argv[] = {"tesselkit", path.c_str()};
    ASSERT_EQ(CApp::OpenAtStartup(ParseProgramCommandLine(2, argv)), EStartupOpen::CommandLineFile);
    Pump();
    EXPECT_EQ(theViewKind, 3);
    ASSERT_NE(View(), nullptr) << "view 3 is not the summary view";
    EXPECT_TRUE(View()->IsShown());
    EXPECT_EQ(View()->Data().filled, 1);
    EXPECT_EQ(Text(IDC_SV_TITLE), "Overlord");
    EXPECT_EQ(Text(IDC_SV_YEAR), "1944");
    EXPECT_EQ(dynamic_cast<wxChoice*>(View()->FindWindow(IDC_SV_MONTH))->GetStringSelection(), "June");
    const wxString title = frame->GetTitle();
    EXPECT_NE(title.Find(" - SUMMARY - "), wxNOT_FOUND) << title;
    EXPECT_NE(title.Find("overlord.xscn"), wxNOT_FOUND) << title;
    EXPECT_EQ(title.Find("<Modif:"), wxNOT_FOUND) << title;
    EXPECT_FALSE(theGame.modified);

    ui.boxes.clear();
    ui.boxAnswers.push_back(IDYES); // "Save anyway ?"
    PressCtrlS();
    ASSERT_FALSE(ui.boxes.empty()) << "Ctrl+S asked nothing";
    EXPECT_NE(std::string(ui.boxes[0].text.GetString()).find("IS NOT modified"), std::string::npos)
        << ui.boxes[0].text.GetString();
    EXPECT_EQ(tktest::ReadFileBytes(file), original);
    EXPECT_FALSE(theGame.modified);
    EXPECT_EQ(frame->GetTitle().Find("<Modif:"), wxNOT_FOUND);
}

TEST_F(SummaryView, AnEditInTheViewMarksTheGameAndTheTitle)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* weather = dynamic_cast<wxChoice*>(View()->FindWindow(IDC_SV_WEATHER));
    ASSERT_NE(weather, nullptr);
    weather->SetSelection(2);
    View()->OnFieldChanged(IDC_SV_WEATHER);
    Pump();
    EXPECT_EQ(theGame.weather, 2);
    EXPECT_TRUE(theGame.modified);
    EXPECT_NE(frame->GetTitle().Find(" <Modif: SCN> "), wxNOT_FOUND) << frame->GetTitle();
}

TEST_F(SummaryView, ANumberTooWideForItsFieldIsRefusedWithTheFormsMessage)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    auto* length = dynamic_cast<wxTextCtrl*>(View()->FindWindow(IDC_SV_TURNLEN));
    ASSERT_NE(length, nullptr);
    ui.boxes.clear();
    length->ChangeValue("300");
    View()->OnFieldChanged(IDC_SV_TURNLEN);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_STREQ(ui.boxes[0].text.GetString(), "Please enter an integer between 0 and 255.");
    EXPECT_EQ(theGame.turnsPerDay, 1);
    EXPECT_FALSE(theGame.modified);
    length->ChangeValue("3");
    View()->OnFieldChanged(IDC_SV_TURNLEN);
    EXPECT_EQ(theGame.turnsPerDay, 3);
    EXPECT_TRUE(theGame.modified);
}
