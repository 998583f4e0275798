// The unit-name commands: clean, remove all, export to and import from "<game>_names.log".
#include "GameFileFixture.h"

#include "platform/base/FileSys.h"
#include "tests/support/FakeDocHost.h"

#include <gtest/gtest.h>

class CGameUnitNames : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        CScenFile s;
        gamefile::BuildSmallScenario(s, 6, "names");
        s.AddUnitName("Second Guards", &s.units[2]);
        const CString file = WriteScenario(s, "names.xscn");
        LoadEFile();
        ASSERT_EQ(theGame.LoadXscn(file, TRUE), 0);
        ui.boxes.clear();
    }
    CString Name(int unit)
    {
        CString out;
        theGame.GetUnitName(out, unit, FALSE);
        return out;
    }
};

TEST_F(CGameUnitNames, ImportLines)
{
    // Unit 2 shares unit 1's entry.
    theGame.units[2].SetNameIndex(theGame.units[1].nameIndex);
    dir.Write("SCENARIO/names_names.log",
              "UnitNumber; NewName; comment\n"
              "\n"
              "3;  Bold Name ; a comment\n" // leading blanks go, the trailing one stays
              "2; Solo\r\n"                 // an entry of its own; unit 1 keeps its name
              "1;\n"                        // removes unit 1's name
              "x5; Ignored\n"
              "1601; Ignored\n"
              "7; Past the units\n"
              "4; Last"); // no line end: the whole name
    tktest::FakeDocHost doc;
    doc.watched = {[] { return theGame.modified != 0; }};
    theGame.ImportUnitNames(TRUE);

    EXPECT_EQ(Name(3), "Bold Name ");
    EXPECT_EQ(Name(2), "Solo");
    EXPECT_EQ(Name(1), "");
    EXPECT_FALSE(theGame.units[1].HasCustomName());
    EXPECT_EQ(theGame.units[1].nameIndex, theGame.units[1].eqpCode);
    EXPECT_EQ(Name(4), "Last");
    EXPECT_EQ(Name(5), "");
    EXPECT_EQ(Name(6), "");
    EXPECT_EQ(theGame.unitCount, 6);
    EXPECT_EQ(theUnitArray[7].flagsA & (kUnitA_Named | kUnitA_Named2), 0);
    EXPECT_EQ(theGame.modified, 1);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Names imported succesfully from:\n" +
                                        std::string((dir / "SCENARIO/names_names.log").GetString()) + "\n"}));
}

TEST_F(CGameUnitNames, ImportOfAMissingFileSaysWhere)
{
    theGame.ImportUnitNames(TRUE);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{" Could not find file: \n" +
                                        std::string((dir / "SCENARIO/names_names.log").GetString()) +
                                        " \n to import names\n"}));
    EXPECT_EQ(Name(1), "First Guards");
}

TEST_F(CGameUnitNames, ExportThenImportKeepsTheNames)
{
    ui.boxAnswers = {IDNO};
    theGame.ExportUnitNames(TRUE);
    const std::string text = dir.Read("SCENARIO/names_names.log");
    EXPECT_EQ(text.rfind("UnitNumber; NewName(leave empty to remove name); comment\n\n", 0), 0u);
    EXPECT_NE(text.find("\n1; First Guards; P1:001 Side:0 * E:1 Rifles - "), std::string::npos) << text;
    EXPECT_NE(text.find("\n2; Second Guards; P1:002 Side:0 * E:2 Tanks - "), std::string::npos) << text;
    EXPECT_EQ(text.find("\n3;"), std::string::npos);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Names exported succesfully to: \n" +
                                        std::string((dir / "SCENARIO/names_names.log").GetString()) +
                                        "\n  DO you want to edit it now ? \n"}));

    const auto names = theGame.unitNames;
    theGame.ImportUnitNames(FALSE);
    EXPECT_EQ(theGame.unitNames, names);
    EXPECT_EQ(Name(1), "First Guards");
    EXPECT_EQ(Name(2), "Second Guards");
}

// The names file is the one the user edits by hand for the import: an export over it asks
// first, and No leaves it as it is; Yes writes the export over it.
TEST_F(CGameUnitNames, AnExportOverTheEditedFileAsksFirst)
{
    const std::string path = (dir / "SCENARIO/names_names.log").GetString();
    dir.Write("SCENARIO/names_names.log", "1; Edited by hand\n");
    ui.boxAnswers = {IDNO};
    theGame.ExportUnitNames(TRUE);
    EXPECT_EQ(dir.Read("SCENARIO/names_names.log"), "1; Edited by hand\n");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{path + " already exists.\nDo you want to replace it?"}));

    ui.boxes.clear();
    ui.boxAnswers = {IDYES, IDNO};
    theGame.ExportUnitNames(TRUE);
    EXPECT_NE(dir.Read("SCENARIO/names_names.log").find("\n1; First Guards; "), std::string::npos);
    EXPECT_EQ(BoxTexts().size(), 2u);
}

// A file that names each unit as it is named already changes nothing: the game stays
// unmodified and the user is told, even with the OK-only boxes skipped (nothing else shows that
// the import ran). A file that changes a name still marks the game, silently with them skipped.
TEST_F(CGameUnitNames, AnImportThatChangesNothingSaysSoAndLeavesTheGameUnmodified)
{
    theSettings.Options2 |= kOpt2SkipOKs;
    const std::string path = (dir / "SCENARIO/names_names.log").GetString();
    dir.Write("SCENARIO/names_names.log", "UnitNumber; NewName; comment\n"
                                          "1; First Guards; same name\n"
                                          "3;\n"); // unit 3 has no name to remove
    tktest::FakeDocHost doc;
    doc.watched = {[] { return theGame.modified != 0; }};
    const auto names = theGame.unitNames;
    theGame.ImportUnitNames(TRUE);
    EXPECT_EQ(theGame.unitNames, names);
    EXPECT_EQ(theGame.modified, 0);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"No unit name changed from:\n" + path + "\n"}));

    ui.boxes.clear();
    dir.Write("SCENARIO/names_names.log", "1; Old Guards\n");
    theGame.ImportUnitNames(TRUE);
    EXPECT_EQ(Name(1), "Old Guards");
    EXPECT_EQ(theGame.modified, 1);
    EXPECT_TRUE(BoxTexts().empty());
}

// A Ctrl-Z typed into a name never reaches the exported text, which is read back in text mode:
// the names after it survive the round trip.
// The names file splits its lines at ';': a name holding one, or a quote, is read back whole.
TEST_F(CGameUnitNames, ANameWithSeparatorsOrQuotesComesBackWhole)
{
    for (const char* typed : {"Guards; 1st", "\"Iron\" Brigade", "A;B;C", " \"lead\"; blank"}) {
        theGame.unitNames[1] = CString(typed);
        ASSERT_TRUE(!plat::FileExists(dir / "SCENARIO/names_names.log") ||
                    plat::DeleteFile(dir / "SCENARIO/names_names.log"));
        theGame.ExportUnitNames(FALSE);
        theGame.unitNames[1] = CString("changed");
        theGame.ImportUnitNames(FALSE);
        EXPECT_EQ(Name(1), CString(typed).TrimLeft(" ")) << dir.Read("SCENARIO/names_names.log");
        EXPECT_EQ(Name(2), "Second Guards");
    }
}

TEST_F(CGameUnitNames, ACtrlZInANameDoesNotCutTheExport)
{
    theGame.unitNames[1] = CString("First\x1AGuards");
    ui.boxAnswers = {IDNO};
    theGame.ExportUnitNames(TRUE);
    EXPECT_EQ(dir.Read("SCENARIO/names_names.log").find('\x1A'), std::string::npos);
    theGame.ImportUnitNames(FALSE);
    EXPECT_EQ(Name(1), "FirstGuards");
    EXPECT_EQ(Name(2), "Second Guards");
}

TEST_F(CGameUnitNames, CleanAndRemoveAll)
{
    theGame.CGameUnits::AddName("Nobody uses me");
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(theGame.CleanUnitNames(), 1);
    EXPECT_EQ(BoxTexts().back(), " Cleaned 1 unused names \n");
    EXPECT_EQ(theGame.unitNames, (std::vector<CString>{"No name", "First Guards", "Second Guards"}));
    EXPECT_EQ(Name(1), "First Guards");
    EXPECT_EQ(Name(2), "Second Guards");

    // Every name in use: the table is rebuilt and nothing is cleaned.
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(theGame.CleanUnitNames(), 1);
    EXPECT_EQ(BoxTexts().back(), " None unused name found. Nothing to clean \n");

    ui.boxAnswers = {IDNO};
    EXPECT_EQ(theGame.RemoveAllUnitNames(), 0);
    EXPECT_EQ(Name(1), "First Guards");
    ui.boxAnswers = {IDYES};
    EXPECT_EQ(theGame.RemoveAllUnitNames(), 1);
    EXPECT_EQ(Name(1), "");
    EXPECT_FALSE(theGame.units[2].HasCustomName());
    EXPECT_EQ(theGame.modified, 1);

    ui.boxes.clear();
    EXPECT_EQ(theGame.CleanUnitNames(), 0);
    EXPECT_EQ(theGame.RemoveAllUnitNames(), 0);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{" No unit names to clean \n", " No unit names to remove \n"}));
}
