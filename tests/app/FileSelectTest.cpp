// The shared file questions: start paths, default titles, filters and extensions, file kinds
// and the scenario and campaign pickers' defaults and preview lines.
#include "app/FileSelect.h"
#include "core/CSet.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Checks the file questions through a scripted host that records each dialog's path, title, filter
// and extension and hands back prepared answers in order. With no answer left, a pick counts as
// cancelled and returns an empty string. The tests change the global settings, which the fixture
// saves beforehand and puts back afterwards. The preview lines need no dialog: they read a
// campaign's title and count through an installed reader function, replaced here by two stubs.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

class FileSelectTest : public testing::Test {
protected:
    void SetUp() override { saved = theSettings; }
    void TearDown() override { theSettings = saved; }
    CSet saved;
    tktest::ScriptedUiHost ui;
};

TEST_F(FileSelectTest, StartPathTitleFilterAndExtension)
{
    struct Row {
        const char* path;
        const char* shownPath;
        const char* defExt; // as handed to the dialog, without its dot
    };
    // A path without a file name gets "*.*", and the extension of that pattern is handed over as
    // empty. In the last row a second drive letter inside the path cuts it back to the folder
    // before it, C:\Game\, and the file name is lost with the rest.
    const Row rows[] = {
        {"", "*.*", ""},
        {"C:\\Game\\SCENARIO\\", "C:\\Game\\SCENARIO\\*.*", ""},
        {"C:\\Game\\SCENARIO\\*.xscn", "C:\\Game\\SCENARIO\\*.xscn", "xscn"},
        {"C:\\Game\\D:\\maps\\a.mapx", "C:\\Game\\*.*", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        // Clearing the record makes index 0 the dialog of this row.
        ui.filePicks.clear();
        EXPECT_TRUE(SelectFile(r.path, "", "", "", TRUE).IsEmpty());
        ASSERT_EQ(ui.filePicks.size(), 1u);
        EXPECT_EQ(S(ui.filePicks[0].path), r.shownPath);
        EXPECT_EQ(S(ui.filePicks[0].title), "Select File");
        EXPECT_EQ(S(ui.filePicks[0].filter), "All files (*.*)|*.*|");
        EXPECT_EQ(S(ui.filePicks[0].defExt), r.defExt);
        EXPECT_TRUE(ui.filePicks[0].open);
    }
    CString folder = "C:\\Game\\D:\\maps\\", path = "C:\\Game\\D:\\maps\\a.mapx";
    // The folder is passed by reference and changed in place by the same cut at the second drive.
    MakeDialogStartPath(folder, path);
    EXPECT_EQ(S(folder), "C:\\Game\\");
}

TEST_F(FileSelectTest, KindsGiveTheirFiltersAndTitles)
{
    struct Row {
        int kind;
        const char* filter;
        const char* title;
    };
    const Row rows[] = {
        {7, "Excel CSV |*.csv|All Files (*.*)|*.*||", "Select Excel CSV file"},
        {3, "Halv scenario Files (*.XSCN)|*.xscn|Pg2 Scenario Files (*.SCN)|*.scn|All Files (*.*)|*.*||",
         "Select Scenario file"},
        {4, "Halv Saved Games (XCSV,XSAV) |*.xcsv;*.xsav|All Files (*.*)|*.*||", "Select Saved file"},
        {8, "DEF Files |*.def|TXT Files |*.txt|All Files (*.*)|*.*||", "DEF Files |*.def|"},
        {5, "All Files (*.*)|*.*||", ""},
        {18, "All Files (*.*)|*.*||", ""},
        {2, "All Files (*.*)|*.*||", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        CString title;
        EXPECT_EQ(S(FileTypeFilter(r.kind, title, FALSE)), r.filter);
        EXPECT_EQ(S(title), r.title);
        // The final TRUE keeps the caller's title whatever the kind, while FALSE in the call above
        // lets the kind set it.
        CString given = "Mine";
        FileTypeFilter(r.kind, given, TRUE);
        EXPECT_EQ(S(given), "Mine");
    }
    // This option switches kind 4 to the CSV and SAV filter. It is set only after the loop because
    // the row for kind 4 expects the other filter.
    theSettings.OptionsHigh |= kOptHiLastSavegameType;
    CString title;
    EXPECT_EQ(S(FileTypeFilter(4, title, FALSE)),
              "Saved Games (CSV,SAV) |*.csv;*.sav;*.eml|All Files (*.*)|*.*||");
}

TEST_F(FileSelectTest, FileOfKindStartsInTheEFileFolderAndReturnsThePartAsked)
{
    theSettings.EFileFolder = "C:\\G\\";
    EXPECT_TRUE(SelectFileOfKind(7, "", "", 4).IsEmpty());
    ASSERT_EQ(ui.filePicks.size(), 1u);
    // With neither folder nor file given, the start is EQUIP.xeqp in the e-file folder, even for a
    // kind whose filter is *.csv.
    EXPECT_EQ(S(ui.filePicks[0].path), "C:\\G\\EQUIP.xeqp");
    EXPECT_EQ(S(ui.filePicks[0].title), "Select Excel CSV file");
    EXPECT_EQ(S(ui.filePicks[0].filter), "Excel CSV |*.csv|All Files (*.*)|*.*||");

    // Three answers serve the next three calls, and the fourth call finds none left.
    ui.pickAnswers = {"C:\\G\\DATA\\units.csv", "C:\\G\\DATA\\units.csv", "C:\\G\\DATA\\t.csv"};
    // The last argument selects the result: 1 gives the bare name without folder and extension, -1
    // the full path. 7 also gives the full path, but asks with a save dialog, as the cleared open
    // flag shows.
    EXPECT_EQ(S(SelectFileOfKind(7, "C:\\G\\DATA\\", "", 1)), "units");
    EXPECT_EQ(S(SelectFileOfKind(7, "C:\\G\\DATA\\", "", -1)), "C:\\G\\DATA\\units.csv");
    EXPECT_EQ(S(SelectFileOfKind(7, "C:\\G\\DATA\\", "Own title", 7)), "C:\\G\\DATA\\t.csv");
    EXPECT_FALSE(ui.filePicks.back().open);
    EXPECT_EQ(S(ui.filePicks.back().title), "Own title");
    EXPECT_TRUE(SelectFileOfKind(7, "C:\\G\\DATA\\", "", 2).IsEmpty()); // cancelled
}

TEST_F(FileSelectTest, PickersApplyTheirDefaults)
{
    theSettings.EFileFolder = "C:\\G\\";
    SelectCampaignFile("", "", "");
    SelectScenarioFile("", "", "");
    ASSERT_EQ(ui.filePicks.size(), 2u);
    // The expected folder is taken from the settings, so the check depends on EFileFolder having
    // been set first and not on a fixed folder name.
    EXPECT_EQ(S(ui.filePicks[0].path), S(theSettings.GetScenarioFolder(TRUE)) + "*.xcam");
    EXPECT_EQ(S(ui.filePicks[0].title), "Select Campaign file");
    EXPECT_EQ(S(ui.filePicks[0].filter),
              "Halv Campaign Files (*.XCAM)|*.xcam|Pg2 Campaign Files (*.CAM)|*.cam|All Files (*.*)|*.*||");
    EXPECT_EQ(S(ui.filePicks[1].title), "Select Scenario file");
    EXPECT_EQ(S(ui.filePicks[1].path), S(theSettings.GetScenarioFolder(TRUE)) + "*.xscn");
}

BOOL ReadTitle(const CString&, CString& title, int& count)
{
    title = "Road to the Coast";
    count = 7;
    return TRUE;
}
BOOL ReadNothing(const CString&, CString&, int&)
{
    // Leaves title and count untouched, so whatever the preview shows after this failure comes
    // from its caller.
    return FALSE;
}

TEST_F(FileSelectTest, PreviewLinesOfTheHighlightedFile)
{
    tktest::TempDir tmp;
    tmp.Write("c.xcam", "x");
    CString line1, line2 = " ";
    CampaignPreviewLines(tmp.Path() + "/none.xcam", line1, line2);
    EXPECT_EQ(S(line1), "Select any file...");
    // An existing folder is no campaign file and gets the same prompt as a missing file.
    CampaignPreviewLines(tmp.Path(), line1, line2);
    EXPECT_EQ(S(line1), "Select any file...");
    EXPECT_EQ(S(line2), " ");

    // The reader is global and the fixture does not restore it, so the previous one is kept and
    // installed again at the end. The checks in between are EXPECTs, since a failing ASSERT would
    // return before that and leave a stub installed for later tests.
    CampaignTitleFn previous = InstallCampaignTitleReader(&ReadTitle);
    CampaignPreviewLines(tmp / "c.xcam", line1, line2);
    EXPECT_EQ(S(line1), "[ c.xcam ]  Road to the Coast");
    EXPECT_EQ(S(line2), "7 Scenarios");
    InstallCampaignTitleReader(&ReadNothing);
    CampaignPreviewLines(tmp / "c.xcam", line1, line2);
    // After a failed read the earlier title and the 7 must not linger: the name stands alone and
    // the count is 0.
    EXPECT_EQ(S(line1), "[ c.xcam ]  ");
    EXPECT_EQ(S(line2), "0 Scenarios");
    InstallCampaignTitleReader(previous);
}

} // namespace
