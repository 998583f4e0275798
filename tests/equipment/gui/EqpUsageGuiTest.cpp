// The equipment view's usage commands, icon tables, local icon library and developer labels in
// the program's frame, on a copy of the sample game's equipment file.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/TextFormat.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "equipment/EqpIconDat.h"
#include "equipment/ui/CEquipFormView.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <deque>
#include <filesystem>

namespace {

using tktest::Pump;

void Click(wxWindow* w)
{
    ASSERT_NE(w, nullptr);
    wxMouseEvent e(wxEVT_LEFT_UP);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

class EqpUsageGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallStartup();
        theSettings.GameFolder = dir.Path() + "/";
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr);
        for (const char* name : {"equip.xeqp", "equip.xeqa", "equip.txt", "Nations.txt", "TerrainEx.txt",
                                 "Strings_Efile.txt", "Weather.txt"}) {
            const std::filesystem::path from = std::filesystem::path(sample) / name;
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, std::filesystem::path(dir.Path().GetString()) / name);
        }
        OpenFrame();
        ASSERT_TRUE(doc->OpenFile(dir / "equip.xeqp"));
        Pump();
        ASSERT_GT(theFileEQP.count, 4);
        view = dynamic_cast<CEquipFormView*>(theEquipView);
        ASSERT_NE(view, nullptr);
        ui.boxes.clear();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallViewCreator(6, nullptr);
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theFileEQP.modified = 0;
        FrameTest::TearDown();
    }
    bool Enabled(UINT id) { return frame->RouteUpdate(id).m_enabled; }

    CEquipFormView* view = nullptr;
};

} // namespace

TEST_F(EqpUsageGui, FlaggingAFolderListsTheUsedItemsAndClearingPutsTheListBack)
{
    WriteSmallScenario("alpha.xscn"); // one unit of item 1
    EXPECT_FALSE(Enabled(ID_EQP_CLEAR_COUNTERS));
    ASSERT_TRUE(Enabled(ID_EQP_FLAG_FOLDER));
    ui.pickAnswers = {dir / "SCENARIO/"};
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_FLAG_FOLDER));
    Pump();
    EXPECT_EQ(theFileEQP.entries[1].UsedCount, 1);
    EXPECT_EQ(view->m_usage.usedEntries, 1);
    EXPECT_EQ(view->m_data.f.sortKind, 19);
    ASSERT_EQ(view->m_data.lines.size(), 1u);
    EXPECT_EQ(view->m_data.lines[0].code, 1);

    ASSERT_TRUE(Enabled(ID_EQP_REPORT_USAGE));
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_REPORT_USAGE));
    EXPECT_TRUE(std::filesystem::exists((dir / "logs/UsedOn_.txt").str()));

    ASSERT_TRUE(Enabled(ID_EQP_CLEAR_COUNTERS));
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CLEAR_COUNTERS));
    EXPECT_EQ(theFileEQP.entries[1].UsedCount, 0);
    EXPECT_EQ(view->m_data.f.sortKind, 0);
    EXPECT_EQ(view->m_data.lines.size(), static_cast<size_t>(theFileEQP.count));
    EXPECT_FALSE(Enabled(ID_EQP_CLEAR_COUNTERS));
}

// The counters belong to the items of the e-file they were flagged on: another e-file opened
// afterwards starts with nothing flagged, its whole list shown, and no report of the old counts.
TEST_F(EqpUsageGui, AnotherEFileStartsWithNothingFlagged)
{
    WriteSmallScenario("alpha.xscn");
    ui.pickAnswers = {dir / "SCENARIO/"};
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_FLAG_FOLDER));
    Pump();
    ASSERT_EQ(view->m_usage.usedEntries, 1);
    ASSERT_EQ(view->m_data.f.sortKind, 19);

    for (const char* ext : {"xeqp", "xeqa", "txt"}) {
        const std::string from = (dir / "equip.").str() + ext;
        if (std::filesystem::exists(from))
            std::filesystem::copy_file(from, (dir / "other.").str() + ext);
    }
    ASSERT_TRUE(doc->OpenFile(dir / "other.xeqp"));
    Pump();
    ASSERT_EQ(theFileEQP.path, dir / "other.xeqp");
    EXPECT_EQ(view->m_usage.usedEntries, 0);
    EXPECT_TRUE(view->m_usage.flaggedSource.IsEmpty());
    EXPECT_EQ(view->m_data.f.sortKind, 0);
    EXPECT_EQ(view->m_data.lines.size(), static_cast<size_t>(theFileEQP.count));
    EXPECT_FALSE(Enabled(ID_EQP_CLEAR_COUNTERS));
    ui.boxes.clear();
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_REPORT_USAGE));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "There are no items flagged,\nYou have to flag before");
}

TEST_F(EqpUsageGui, IconSetTableChangesTheItemAndMarksTheFileModified)
{
    dir.Write("EcodeIconset.csv", "*E-Code; Default; Snow; Desert; Jungle\nE:2;newico;;desico\n");
    ui.pickAnswers = {dir / "EcodeIconset.csv"};
    ASSERT_TRUE(Enabled(ID_EQP_IMPORT_ICONSETS));
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_IMPORT_ICONSETS));
    EXPECT_EQ(theFileEQP.entries[2].GetIcon(0), "NEWICO");
    EXPECT_EQ(theFileEQP.entries[2].GetIcon(1), "DESICO");
    EXPECT_EQ(theFileEQP.modified, 1);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text,
              FormatStr("Imported 1 iconsets from %s", (dir / "EcodeIconset.csv").GetString()));
}

TEST_F(EqpUsageGui, MergingHalvdatBuildsTheLocalLibraryAndMovesThePictures)
{
    dir.Write("HALVDAT/NEWTANK.png", "picture bytes");
    dir.Write("HALVDAT/START.PNG", "start");
    ASSERT_TRUE(Enabled(ID_EQP_MERGE_HALVDAT));
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_MERGE_HALVDAT));
    std::vector<SDatEntry> lib;
    ASSERT_TRUE(ReadDatLibrary(dir / "EquipIcons.dat", lib));
    ASSERT_EQ(lib.size(), 1u);
    EXPECT_EQ(lib[0].name, "NEWTANK.PNG");
    EXPECT_TRUE(std::filesystem::exists((dir / "HALVICONS/NEWTANK.png").str()));
    EXPECT_TRUE(std::filesystem::exists((dir / "HALVDAT/START.PNG").str()));
    EXPECT_EQ(ui.boxes.back().text, FormatStr("Done! ... %s update", (dir / "EquipIcons.dat").GetString()));
}

TEST_F(EqpUsageGui, DeveloperLabelsDoNothingWithoutTheMarkerFile)
{
    wxWindow* icon = view->FindWindow(CEquipFormView::IDC_ICON_LABEL);
    wxWindow* unit = view->FindWindow(CEquipFormView::IDC_UNIT_LABEL);
    Click(icon);
    Click(unit);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.folderPicks.empty());

    dir.Write("Tracer.dbg", "");
    Click(icon); // the folder question comes; cancelled
    ASSERT_EQ(ui.folderPicks.size(), 1u);
    EXPECT_EQ(ui.folderPicks[0], "Folder for source files");
}

TEST_F(EqpUsageGui, ScenariosUsingTheCurrentItemAreListed)
{
    WriteSmallScenario("alpha.xscn");
    view->m_data.current = 1;
    ui.boxAnswers = {IDYES, IDNO};
    ASSERT_TRUE(Enabled(ID_EQP_SCENS_USING_ITEM));
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_SCENS_USING_ITEM));
    bool found = false;
    for (const auto& e : std::filesystem::directory_iterator((dir / "logs").str()))
        if (e.path().filename().string().rfind("ScenUsingEquip_1 ", 0) == 0) {
            found = true;
            const std::string text = tktest::ReadFileBytes(e.path().string().c_str());
            EXPECT_NE(text.find("alpha.xscn  -> Overlord"), std::string::npos);
        }
    EXPECT_TRUE(found);
}

// The usage counters say how many scenario units use an item's e-code. An item made afterwards
// (a clone appended or inserted) is used by no scenario, and the report's head counts the items
// its list shows as used, whatever was added or deleted since the flagging.
TEST_F(EqpUsageGui, ItemsMadeOrDeletedAfterFlaggingKeepTheCountersAndTheReportTrue)
{
    struct SCase {
        const char* what;
        UINT command;
        std::deque<CString> prompts;
        std::deque<int> answers;
    };
    const SCase cases[] = {
        {"a clone appended", ID_EQP_APPEND, {"1"}, {}},
        {"a clone inserted", ID_EQP_INSERT, {}, {}},
        {"the used item deleted", ID_EQP_DELETE, {}, {IDYES}},
    };
    WriteSmallScenario("alpha.xscn"); // one unit of item 1
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OpenFile(dir / "equip.xeqp"));
        Pump();
        ui.pickAnswers = {dir / "SCENARIO/"};
        ui.boxAnswers.clear();
        ASSERT_TRUE(frame->RouteCommand(ID_EQP_FLAG_FOLDER));
        Pump();
        ASSERT_EQ(view->m_usage.usedEntries, 1);
        ASSERT_EQ(view->m_data.current, 1);
        const int count = theFileEQP.count;

        ui.promptAnswers = c.prompts;
        ui.boxAnswers = c.answers;
        ASSERT_TRUE(frame->RouteCommand(c.command));
        Pump();
        ASSERT_NE(theFileEQP.count, count);
        int used = 0;
        for (int i = 0; i < theFileEQP.count; ++i)
            used += theFileEQP.entries[i].UsedCount > 0;
        if (c.command == ID_EQP_APPEND)
            EXPECT_EQ(theFileEQP.entries[count].UsedCount, 0) << "the clone is used by no scenario";

        ui.boxes.clear();
        std::filesystem::remove((dir / "logs/UsedOn_.txt").str());
        ASSERT_TRUE(frame->RouteCommand(ID_EQP_REPORT_USAGE));
        if (used == 0) {
            // Nothing is used any more: the report is refused as before any flagging.
            ASSERT_FALSE(ui.boxes.empty());
            EXPECT_EQ(ui.boxes.back().text.Left(26), "There are no items flagged");
            EXPECT_FALSE(std::filesystem::exists((dir / "logs/UsedOn_.txt").str()));
        }
        const std::string report = tktest::ReadFileBytes(dir / "logs/UsedOn_.txt");
        const size_t from = report.find("Used items:"), to = report.find("Unused items:");
        int listed = 0;
        for (size_t at = report.find("units]", from); at != std::string::npos && at < to;
             at = report.find("units]", at + 1))
            ++listed;
        EXPECT_EQ(listed, used);
        if (used > 0)
            EXPECT_NE(report.find(FormatStr("%04d units are used", listed).GetString()), std::string::npos)
                << report.substr(0, 120);
        EXPECT_EQ(view->m_usage.usedEntries, used);
        theFileEQP.modified = 0;
    }
}

// The older game's equipment converted in memory is named EQUIP.xeqp of the e-file folder, but it
// was never written there: the first Ctrl+S asks for the name (and about a file of that name)
// rather than writing over the e-file the folder already holds.
TEST_F(EqpUsageGui, AConvertedOlderGameEFileIsFirstSavedThroughSaveAs)
{
    // Two 74-byte records (class 1) and their names, with no executable of the game set.
    std::string eqp = {2, 0};
    for (int i = 0; i < 2; ++i) {
        std::string record(74, '\0');
        record[2] = 1;
        eqp += record;
    }
    dir.Write("PEG/EQUIP97.EQP", eqp);
    dir.Write("PEG/EQUIP97.TXT", "x\nPanzer\n");
    const std::string own = tktest::ReadFileBytes(dir / "equip.xeqp");
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(theViewKind, 6);

    ui.boxAnswers = {IDYES,  // import into the folder that holds an EQUIP.xeqp
                     IDNO,   // no interface text file: do not pick again
                     IDNO};  // keep the helicopters as bombers
    ui.pickAnswers = {CString(), dir / "PEG/EQUIP97.EQP", CString()}; // no executable, the e-file, no texts
    ASSERT_TRUE(Enabled(ID_EQP_IMPORT_PEG));
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_IMPORT_PEG));
    Pump();
    ASSERT_EQ(theFileEQP.count, 2);
    ASSERT_STREQ(theFileEQP.entries[1].Denomination, "Panzer");
    ASSERT_EQ(theFileEQP.modified, 1);

    ui.boxes.clear();
    ui.filePicks.clear();
    ui.boxAnswers = {IDNO};     // do not replace a file
    ui.pickAnswers = {CString()}; // cancel the name
    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    EXPECT_TRUE(tktest::ReadFileBytes(dir / "equip.xeqp") == own)
        << "the folder's own e-file was replaced: " << own.size() << " bytes before, "
        << tktest::ReadFileBytes(dir / "equip.xeqp").size() << " after";
    EXPECT_FALSE(ui.filePicks.empty() && ui.boxes.empty()) << "saved without a question";
    EXPECT_EQ(theFileEQP.modified, 1);
}
