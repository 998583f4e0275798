// The rules file (.cfg) editor's state: the variable table, reading, the list operations, and
// saving that keeps every line it did not change.
#include "SideFilesFixture.h"

#include "platform/base/FileSys.h"
#include "scenario/DlgCfgFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lines a save puts in front of the body. The two literals of the fourth entry join into one
// string, so there are five entries, the last one blank. The tests compare whole files byte for
// byte, so the tabs and double spaces in here count as well.
const std::vector<std::string> kHeader = {
    "* --- CFG setting file created by Tesselkit.",
    "* --- only $Variables included.",
    "* --- Parameters for attachments:",
    "*     denomination,  \t\tdisable, bonus,penalty, min-cost, fact-cost, Malus-type   Bonus   Default "
    "penalty-type",
    "",
};

// Takes its first list by value, so the shared kHeader is copied and stays the same for the next
// test.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

class CfgFileTest : public SideFilesTest {
protected:
    // Stands in for opening the dialog without a window. The path has to be set before FillLists,
    // which reads that file, so a test must write its scenario file before it calls this. With no
    // file there, the current list is simply empty.
    DlgCfgFile Open(const char* name)
    {
        DlgCfgFile dlg;
        dlg.path = ScenarioFile(name);
        dlg.FillLists();
        return dlg;
    }
    static int Find(const DlgCfgFile& dlg, const char* start)
    {
        for (size_t i = 0; i < dlg.current.size(); ++i)
            if (std::string(dlg.current[i].text.GetString()).rfind(start, 0) == 0)
                return static_cast<int>(i);
        return -1;
    }
    // The available list holds row numbers of the table, not names, so each entry is looked up in
    // the table before comparing.
    static bool Offered(const DlgCfgFile& dlg, const char* name)
    {
        for (int r : dlg.available)
            if (dlg.table[r].name == name)
                return true;
        return false;
    }
};

// Pins names and defaults to fixed row numbers, since other code refers to rows by constants such
// as kCfgSubExRow. Inserting a row in the middle shifts those after it and fails here.
TEST_F(CfgFileTest, TheTableHoldsTheKnownVariablesAtTheirRows)
{
    DlgCfgFile dlg;
    dlg.BuildVarTable();
    // Stops the test on a wrong size, because the loop below indexes up to row 82, the last of 83.
    ASSERT_EQ(dlg.table.size(), 83u);
    struct {
        int row;
        const char* name;
        const char* def;
    } const rows[] = {
        {0, "pg2mode", "1"},
        {18, "allow_pontoon_ex", "-1"},
        {20, "build_cost", "16,20,12,12,18"},
        {21, "class_evade", "!30"},
        {54, "sub_ex", "1"},
        {56, "weather_rain_snow", "0,0"},
        {61, "noldr_classunits", ""},
        {72, "attach_3", "Bridging, 0, 2, -1, 30, 25,1"},
        {78, "attach_9", "Bunker Buster,0,2,-1,30,25,3"},
        {81, "attach_12", "Fast Speed,0,2,-1,30,25,2"},
        {82, "Click:  '<<' button to add new $Var", "?"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(dlg.table[r.row].name, r.name) << r.row;
        EXPECT_EQ(dlg.table[r.row].defaultValue, r.def) << r.row;
    }
    EXPECT_EQ(dlg.table[2].help, "Set 1 to allow green replacements");

    // A new scenario: every row offered, the list empty, and saving writes nothing.
    DlgCfgFile fresh = Open("alpha.cfg");
    EXPECT_TRUE(fresh.current.empty());
    EXPECT_EQ(fresh.available.size(), 83u);
    // Having nothing to save counts as success: the call returns true and shows a box, but creates
    // no file.
    EXPECT_TRUE(fresh.SaveFile());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Nothing to save ..."}));
    EXPECT_FALSE(plat::FileExists(ScenarioFile("alpha.cfg")));
}

TEST_F(CfgFileTest, AHandWrittenFileKeepsEveryUneditedLineAndTheEditedOneReadsAsSet)
{
    // Thirteen lines that mix spacing, letter case, a trailing comment, an unknown name, an empty
    // value and text with no "=" at all.
    const std::vector<std::string> body = {
        "* my rules for the winter scenario",
        "",
        "pg2mode=1",
        "\tgreen=1   * cheap replacements",
        "  SUB_HIDDEN = 1",
        "my_new_rule=5",
        "air_noblock = 0",
        "allow_pontoon_ex = -1",
        "weather_rain_snow = 0,0",
        "noldr_classunits =",
        "attach_3 = Bridging, 0, 2, -1, 30, 25,1",
        "just some words",
        "class_evade = !30",
    };
    WriteScenarioFile("alpha.cfg", CrLfLines(body));
    DlgCfgFile dlg = Open("alpha.cfg");
    // Only the ten lines with "=" become entries. The comment, the blank line and "just some
    // words" are not listed, yet they must come back when the file is saved.
    ASSERT_EQ(dlg.current.size(), 10u);
    // Leading blanks are dropped from the listed text, but the tab must still be in the saved file
    // as long as the line is not edited.
    EXPECT_EQ(dlg.current[1].text, "green=1   * cheap replacements");
    // SUB_HIDDEN is accepted as another name for the sub_ex row, whatever its letter case, so
    // sub_ex is no longer offered below.
    EXPECT_EQ(dlg.current[2].row, kCfgSubExRow);
    EXPECT_EQ(dlg.current[3].row, kCfgNewVarRow);
    EXPECT_FALSE(Offered(dlg, "sub_ex"));
    EXPECT_FALSE(Offered(dlg, "green"));
    EXPECT_FALSE(Offered(dlg, "air_noblock")) << "a 0 value is a value";
    EXPECT_TRUE(Offered(dlg, "green_cost"));
    EXPECT_TRUE(Offered(dlg, "Click:  '<<' button to add new $Var"));

    // The unknown name shows the note but never writes it.
    dlg.currentSel = 3;
    dlg.ShowCurrentLine();
    EXPECT_EQ(dlg.help, "* Not found in Tesselkit, maybe new or misspelled ?");
    EXPECT_EQ(dlg.value, "5");

    // Selecting and leaving lines without a change changes nothing.
    for (int i = 0; i < static_cast<int>(dlg.current.size()); ++i) {
        // The order matters: the selection picks the line, ShowCurrentLine loads its value, and
        // ApplyValue writes it back. An equal value must leave the text alone, or the tab and the
        // comment of the green line would be lost.
        dlg.currentSel = i;
        dlg.ShowCurrentLine();
        dlg.ApplyValue();
    }
    ASSERT_TRUE(dlg.SaveFile());
    EXPECT_EQ(ReadScenarioFile("alpha.cfg"), CrLfLines(Concat(kHeader, body)));

    // An edited value: the name as the table has it, " = ", the value; its comment goes.
    DlgCfgFile again = Open("alpha.cfg");
    ASSERT_EQ(again.current.size(), 10u) << "the header is not read as lines of the file";
    again.currentSel = 1;
    again.ShowCurrentLine();
    // The comment after the value is cut off, so "1   * cheap replacements" shows as "1".
    EXPECT_EQ(again.value, "1");
    again.value = "2";
    again.ApplyValue();
    EXPECT_EQ(again.current[1].text, "green = 2");
    // Applying the same value twice must not alter the line again.
    again.ApplyValue();
    EXPECT_EQ(again.current[1].text, "green = 2");
    ASSERT_TRUE(again.SaveFile());
    std::vector<std::string> edited = body;
    edited[3] = "green = 2";
    EXPECT_EQ(ReadScenarioFile("alpha.cfg"), CrLfLines(Concat(kHeader, edited)));
}

TEST_F(CfgFileTest, AddingAndRemovingMoveRowsBetweenTheLists)
{
    WriteScenarioFile("alpha.cfg", CrLfLines({"pg2mode=1", "attach_4 = AntiTank, 0, 2, -1, 30, 25,1"}));
    DlgCfgFile dlg = Open("alpha.cfg");
    ASSERT_EQ(dlg.current.size(), 2u);
    dlg.currentSel = 1;
    dlg.ShowCurrentLine();
    // The flag follows the line shown: an attach_ line sets it and the next ordinary line clears
    // it.
    EXPECT_TRUE(dlg.showAttachHelp);
    dlg.currentSel = 0;
    dlg.ShowCurrentLine();
    EXPECT_FALSE(dlg.showAttachHelp);

    // "<<" on green.
    auto it = std::find_if(dlg.available.begin(), dlg.available.end(),
                           [&](int r) { return dlg.table[r].name == "green"; });
    ASSERT_NE(it, dlg.available.end());
    // The selection is a position in the available list, not a table row, hence the subtraction
    // from its beginning.
    dlg.availableSel = static_cast<int>(it - dlg.available.begin());
    dlg.AddAvailable();
    // The new line takes its value from the table's default and goes to the end, where it becomes
    // the selected one.
    EXPECT_EQ(dlg.current.back().text, "green = 1");
    EXPECT_EQ(dlg.currentSel, 2);
    EXPECT_FALSE(Offered(dlg, "green"));
    // "<< New ".
    dlg.AddNew("fog_ex");
    // A name typed by the user is stored without spaces around "=", unlike a line added from the
    // table.
    EXPECT_EQ(dlg.current.back().text, "fog_ex=1");
    // ">>" on pg2mode: offered again, in name order.
    dlg.currentSel = 0;
    dlg.RemoveCurrent();
    EXPECT_TRUE(Offered(dlg, "pg2mode"));
    EXPECT_TRUE(std::is_sorted(dlg.available.begin(), dlg.available.end(), [&](int a, int b) {
        return std::strcmp(dlg.table[a].name.GetString(), dlg.table[b].name.GetString()) < 0;
    }));
    dlg.currentSel = -1;
    ASSERT_TRUE(dlg.SaveFile());
    // Removing pg2mode moves attach_4 up, and the two added lines follow in the order they were
    // added.
    EXPECT_EQ(
        ReadScenarioFile("alpha.cfg"),
        CrLfLines(Concat(kHeader, {"attach_4 = AntiTank, 0, 2, -1, 30, 25,1", "green = 1", "fog_ex=1"})));

    // Removing every line and saving asks to remove the file.
    DlgCfgFile all = Open("alpha.cfg");
    // The loop ends only because each removal shortens the list by one; the first line is taken
    // every time.
    while (!all.current.empty()) {
        all.currentSel = 0;
        all.RemoveCurrent();
    }
    // The answer must be queued before the save, which asks its question at once. The two boxes
    // counted below are that question and the report of the removal.
    ui.boxAnswers = {IDYES};
    EXPECT_TRUE(all.SaveFile());
    EXPECT_FALSE(plat::FileExists(ScenarioFile("alpha.cfg")));
    const std::string path = ScenarioFile("alpha.cfg").GetString();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(std::string(ui.boxes[1].text.GetString()), "File: " + path + "\n removed !!!\n");
}

TEST_F(CfgFileTest, AFileThatCannotBeCreatedIsReportedAndTheDialogStays)
{
    WriteScenarioFile("alpha.cfg", CrLfLines({"green=1"}));
    DlgCfgFile dlg = Open("alpha.cfg");
    dlg.value = "3";
    ::chmod(ScenarioFile("alpha.cfg").GetString(), 0444);
    // The file was read before it became read-only, so only the writing fails. Mode bits do not
    // hold back root, so this needs an ordinary user.
    EXPECT_FALSE(dlg.SaveFile());
    const std::string path = ScenarioFile("alpha.cfg").GetString();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error on creating [" + path + "]"}));
    // A failed save must leave the old contents whole, without even the header added.
    EXPECT_EQ(ReadScenarioFile("alpha.cfg"), "green=1\r\n");
}
