/*
 * Checks the text tables that FileGUI holds and the readers that fill them from Nations.txt,
 * GUI97.txt and the companion files beside them. LoadTexts takes Nations.txt from the folder of
 * the given path and then the companions; without it, it offers a GUI file through the dialog and
 * can write a new Nations.txt from that. Side, country, class, result and climate names live in
 * the object, while terrain, target and movement names and theSettings.MoveCost are shared by the
 * process. The reader tests therefore look at both, and find refused input in the main log.
 */
#include "data/FileGUI.h"

#include "TextTablesFixture.h"
#include "core/CSet.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Gui97(int lines)
{
    std::string s;
    for (int i = 1; i <= lines; ++i) {
        if (i <= 26)
            s += "Country" + std::to_string(i) + "\n";
        else if (i == 27)
            s += "Axis\n";
        else if (i == 28)
            s += "Allies\n";
        else if (i >= 29 && i <= 32)
            s += "Result" + std::to_string(i - 28) + "\n";
        else if (i >= 134 && i <= 155)
            s += "Class" + std::to_string(i - 133) + "\n";
        else if (i >= 441)
            s += "Extra" + std::to_string(i - 440) + "\n";
        else
            s += "unused\n";
    }
    return s;
}

} // namespace

TEST(FileGUIDefaults, FreshTablesFillTwoCountryLinesAndAllClasses)
{
    FileGUI g;
    StringComboList combo;
    // The stale line must be gone afterwards: filling replaces the content of the combo box.
    combo.lines = {"stale"};
    g.FillCountryCombo(&combo);
    ASSERT_EQ(combo.lines.size(), 2u);
    EXPECT_EQ(combo.lines[0], "All Countries");
    EXPECT_EQ(combo.lines[1], "-- No Country");

    // With an empty heading the start class 5 has no effect and all 24 classes are listed from 0.
    g.FillClassCombo(&combo, "", 5);
    ASSERT_EQ(combo.lines.size(), 24u);
    EXPECT_EQ(combo.lines[0], "0  Class none");
    EXPECT_EQ(combo.lines[23], "23 Light Cruiser");

    // With a heading the list starts at the given class: "Any" and classes 20 to 23 make 5 lines.
    g.FillClassCombo(&combo, "Any", 20);
    ASSERT_EQ(combo.lines.size(), 5u);
    EXPECT_EQ(combo.lines[0], "Any");
    EXPECT_EQ(combo.lines[1], "20 Naval Transport");

    g.FillCountryCombo(nullptr); // no combo box: nothing happens
    // The second argument limits the length, so "Side1" becomes "Sid". A side number outside the
    // table gives an empty text.
    EXPECT_EQ(g.GetSideName(0, 3), "Sid");
    EXPECT_EQ(g.GetSideName(2, 20), "Neutral");
    EXPECT_EQ(g.GetSideName(7, 3), "");
    EXPECT_STREQ(g.results[0], "Brilliant Victory");
    EXPECT_STREQ(g.climateZones[21], "Semi-Arid. Mongolia");
}

TEST(FileGUIDefaults, CopyFromKeepsTheNeutralSideAndClimateZones)
{
    FileGUI src, dst;
    src.path = "x/Nations.txt";
    src.countryCount = 2;
    std::strcpy(src.countries[1], "Ruritania");
    std::strcpy(src.sides[0], "Reds");
    std::strcpy(src.sides[2], "Nobody");
    std::strcpy(src.climateZones[0], "Arctic");
    std::strcpy(src.unitClasses[3], "Scouts");
    // Side 2 and the climate zones were changed in src as well, so a copy of the whole object
    // would fail the last two checks.
    dst.CopyFrom(src);
    EXPECT_EQ(dst.path, "x/Nations.txt");
    EXPECT_EQ(dst.countryCount, 2);
    EXPECT_EQ(dst.GetCountryName(1), "Ruritania");
    EXPECT_STREQ(dst.sides[0], "Reds");
    EXPECT_STREQ(dst.unitClasses[3], "Scouts");
    EXPECT_STREQ(dst.sides[2], "Neutral");
    EXPECT_STREQ(dst.climateZones[0], "Desert. N-Africa, Arabia");
}

using FileGUIRead = TextTablesTest;

TEST_F(FileGUIRead, NationsSkipsCommentsBlanksAndKeepsALastLineWithoutLineEnd)
{
    // CR LF lines, a comment, leading blanks and tabs, empty and blank lines, bytes of the
    // windows code page, and no line end after the last country.
    dir.Write("Nations.txt", "* a comment\r\n\r\n   Axis\r\n\tAllies\r\n \t \r\n*skip\r\nAll Countries\r\n"
                             "Fran\xE7"
                             "e\r\n  R\xE9publique \xA7 2");
    // Five lines remain once comments and blank lines are dropped: the first two are the sides,
    // the other three the countries from index 0.
    FileGUI g;
    ASSERT_TRUE(g.ReadNations(Folder() + "Nations.txt"));
    EXPECT_STREQ(g.sides[0], "Axis");
    EXPECT_STREQ(g.sides[1], "Allies");
    EXPECT_EQ(g.countryCount, 3);
    EXPECT_EQ(g.GetCountryName(0), "All Countries");
    // The bytes are kept as they stand in the file. The literal is split because the letter e
    // would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(g.GetCountryName(1), "Fran\xE7"
                                   "e");
    EXPECT_EQ(g.GetCountryName(2), "R\xE9publique \xA7 2");
    EXPECT_EQ(g.path, Folder() + "Nations.txt");
}

TEST_F(FileGUIRead, NationsOfThreeLinesGiveOneCountryAndLongNamesAreCut)
{
    dir.Write("Nations.txt",
              "A side name longer than nineteen\nB\nA country name that is longer than 29 chars\n");
    FileGUI g;
    ASSERT_TRUE(g.ReadNations(Folder() + "Nations.txt"));
    // 19 letters of a side name are kept, here with the blank at the end; a country name keeps 29.
    EXPECT_STREQ(g.sides[0], "A side name longer ");
    EXPECT_EQ(g.countryCount, 1);
    EXPECT_EQ(g.GetCountryName(0), "A country name that is longer");
}

TEST_F(FileGUIRead, MissingNationsReturnsFalseAndKeepsTexts)
{
    FileGUI g;
    std::strcpy(g.sides[0], "Kept");
    EXPECT_FALSE(g.ReadNations(Folder() + "Nations.txt"));
    EXPECT_STREQ(g.sides[0], "Kept");
    // ReadNations only reports the failure; the file dialog belongs to LoadTexts.
    EXPECT_TRUE(ui.filePicks.empty());
}

TEST_F(FileGUIRead, LoadTextsReadsTheFolderAndItsCompanions)
{
    dir.Write("Nations.txt", "Axis\nAllies\nAll Countries\nGermany\nItaly\n");
    dir.Write("Strings_Efile.txt",
              "[Classes]  \nFoot * a comment\nArmour\n[TARGETS]\nSoftish\n[terrain]\n"
              "t0\nt1\nt2\nt3\nt4\nt5\nt6\nt7\nt8\nt9\nt10\nt11\nt12\nt13\nt14\nt15\nt16\nt17\n"
              "road\nrail\nignored\n[terrain2]\nshallows\n[requisition]\nnot a class\n"
              "[latitude]\nPolar\n[movement3]\nHover\n[spaces]\nGround\\tzero\n");
    dir.Write("Weather.txt", "* zones\n#3  Steppe\n# 4\tTaiga\n#25 Nowhere\n#-1 Bad\nnot a zone\n");
    dir.Write("TerrainEx.txt", "[terrain-cost]\n#2\n@1= 7, 8,,9\n[roads-cost]\n@2=,,5\n");
    FileGUI g;
    ASSERT_TRUE(g.LoadTexts(Folder() + "Nations.txt"));
    EXPECT_EQ(g.countryCount, 3);
    EXPECT_EQ(g.GetCountryName(2), "Italy");
    // The comment is cut off at the asterisk, but the blank before it stays. Section names match
    // in either case, and blanks after the bracket do no harm.
    EXPECT_STREQ(g.unitClasses[0], "Foot ");
    EXPECT_STREQ(g.unitClasses[1], "Armour");
    // The section gives only two classes, so slot 2 keeps its built-in name.
    EXPECT_STREQ(g.unitClasses[2], "Tank");
    EXPECT_STREQ(TargetTypeNames[0], "Softish");
    // The first 18 lines of [terrain] fill slots 0 to 17. The next two go to 19 and 20, because
    // slot 18 comes from [terrain2]; the line after them has no slot and is dropped.
    EXPECT_STREQ(TerrainTypeNames[17], "t17");
    EXPECT_STREQ(TerrainTypeNames[18], "shallows");
    EXPECT_STREQ(TerrainTypeNames[19], "road");
    EXPECT_STREQ(TerrainTypeNames[20], "rail");
    EXPECT_STREQ(g.climateZones[0], "Polar");
    EXPECT_STREQ(MoveMethodNames[15], "Hover");
    // The file holds a backslash and the letter t here, and the reader turns the pair into a
    // blank.
    EXPECT_STREQ(SpaceNames[0], "Ground zero");
    // Weather.txt names its zones by number, so only zones 3 and 4 change. A blank after the # and
    // a tab before the name are both accepted.
    EXPECT_STREQ(g.climateZones[3], "Steppe");
    EXPECT_STREQ(g.climateZones[4], "Taiga");
    // MoveCost is indexed by terrain, movement method and ground condition. "#2" picks the method,
    // "@1" the condition, and the values run over the terrains: 7 for terrain 0, 8 for 1, nothing
    // for 2, 9 for 3.
    EXPECT_EQ(theSettings.MoveCost[0][2][1], 7);
    EXPECT_EQ(theSettings.MoveCost[1][2][1], 8);
    EXPECT_EQ(theSettings.MoveCost[2][2][1], 2); // empty part keeps the built-in value
    EXPECT_EQ(theSettings.MoveCost[3][2][1], 9);
    // In [roads-cost] the values run over the movement methods instead, with the terrain fixed at
    // 19. The third value of "@2=,,5" therefore belongs to method 2.
    EXPECT_EQ(theSettings.MoveCost[19][2][2], 5);
    std::string log = MainLogText();
    EXPECT_NE(log.find("climate zone 25 out of range"), std::string::npos) << log;
    EXPECT_NE(log.find("climate zone -1 out of range"), std::string::npos) << log;
}

TEST_F(FileGUIRead, TerrainExRefusesCellsOutsideTheTable)
{
    dir.Write("TerrainEx.txt", "[terrain-cost]\n#16\n@0=9,9\n#1\n@3=9\n@0=" +
                                   std::string("1,1,1,1,1,1,1,1,1,1,1,"
                                               "1,1,1,1,1,1,1,1,1,1,7") +
                                   "\n[rails-cost]\n@0=2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,6\n");
    FileGUI g;
    // ReadTerrainEx finds its file through the folder of path, so path is set by hand and no
    // Nations.txt is needed.
    g.path = Folder() + "Nations.txt";
    int32_t before[kTerrainTypes][kMoveMethods][kGroundConditions];
    std::memcpy(before, theSettings.MoveCost, sizeof(before));
    ASSERT_TRUE(g.ReadTerrainEx());
    // "#16" is refused and its "@" line with it; "@3" is refused; the 22nd value is dropped.
    EXPECT_EQ(theSettings.MoveCost[0][0][0], before[0][0][0]);
    EXPECT_EQ(theSettings.MoveCost[5][1][0], 1);
    // The terrain line first put a 1 here; the later [rails-cost] section covers terrain 20 for
    // every method and replaces it.
    EXPECT_EQ(theSettings.MoveCost[20][1][0], 2);
    EXPECT_EQ(theSettings.MoveCost[20][15][0], 2);
    std::string log = MainLogText();
    EXPECT_NE(log.find("movement method 16 out of range"), std::string::npos) << log;
    EXPECT_NE(log.find("ground condition 3 out of range"), std::string::npos) << log;
    EXPECT_NE(log.find("22 values for 21 cells"), std::string::npos) << log;
    EXPECT_NE(log.find("17 values for 16 cells"), std::string::npos) << log;
}

TEST_F(FileGUIRead, MissingCompanionFilesLeaveEarlierTexts)
{
    dir.Write("Nations.txt", "Axis\nAllies\nAll Countries\n");
    std::strcpy(TerrainTypeNames[0], "Earlier");
    int32_t before[kTerrainTypes][kMoveMethods][kGroundConditions];
    std::memcpy(before, theSettings.MoveCost, sizeof(before));
    FileGUI g;
    // Missing companions are no failure: the result depends on Nations.txt, and the shared tables
    // keep what they held.
    EXPECT_TRUE(g.LoadTexts(Folder() + "Nations.txt"));
    EXPECT_STREQ(TerrainTypeNames[0], "Earlier");
    EXPECT_EQ(std::memcmp(before, theSettings.MoveCost, sizeof(before)), 0);
    EXPECT_FALSE(g.ReadTerrain(nullptr));
    EXPECT_FALSE(g.ReadStringsEfile(""));
}

TEST_F(FileGUIRead, Gui97EndingAfterLineTwentyGivesTwentyCountries)
{
    dir.Write("GUI97.txt", Gui97(20));
    FileGUI g;
    std::strcpy(g.sides[0], "Earlier");
    ASSERT_TRUE(g.ReadGui97(Folder() + "GUI97.txt"));
    // Slot 0 is the fixed "All Countries", so 20 lines give a count of 21. "No Country" stands in
    // the slot just past the count.
    EXPECT_EQ(g.countryCount, 21);
    EXPECT_EQ(g.GetCountryName(0), "All Countries");
    EXPECT_EQ(g.GetCountryName(20), "Country20");
    EXPECT_EQ(g.GetCountryName(21), "No Country");
    EXPECT_STREQ(g.sides[0], "Side1"); // defaults, the side lines are missing
    EXPECT_STREQ(g.unitClasses[1], "Infantry");
    EXPECT_EQ(g.loaded, 1);
}

TEST_F(FileGUIRead, FullGui97FillsClassSlotsAroundTheFixedOnesAndAppendsCountries)
{
    dir.Write("GUI97.txt", Gui97(443));
    dir.Write("MISC.txt", "Plain\nTown\n");
    FileGUI g;
    ASSERT_TRUE(g.ReadGui97(Folder() + "GUI97.txt"));
    EXPECT_STREQ(g.sides[1], "Allies");
    EXPECT_STREQ(g.results[3], "Result4");
    // 22 class lines go into 24 slots, as slots 8 and 17 keep fixed names. Class1 to Class8 fill 0
    // to 7, Class9 to Class16 fill 9 to 16, and Class17 to Class22 fill 18 to 23.
    EXPECT_STREQ(g.unitClasses[0], "Class1");
    EXPECT_STREQ(g.unitClasses[7], "Class8");
    EXPECT_STREQ(g.unitClasses[8], "Rail Transport");
    EXPECT_STREQ(g.unitClasses[9], "Class9");
    EXPECT_STREQ(g.unitClasses[17], "Destroyer");
    EXPECT_STREQ(g.unitClasses[23], "Class22");
    EXPECT_EQ(g.countryCount, 30);
    EXPECT_EQ(g.GetCountryName(27), "Extra1");
    EXPECT_EQ(g.GetCountryName(30), "No Country");
    // MISC.txt beside the GUI file gives the terrain names; with only two lines, slot 2 keeps its
    // own name.
    EXPECT_STREQ(TerrainTypeNames[0], "Plain");
    EXPECT_STREQ(TerrainTypeNames[1], "Town");
    EXPECT_STREQ(TerrainTypeNames[2], "Airfield");
}

TEST_F(FileGUIRead, LoadTextsWithoutNationsOffersGui97AndWritesNations)
{
    dir.Write("GUI97.txt", Gui97(32));
    // The answers are queued before the call: first the file picked in the dialog, then Yes to the
    // question about creating Nations.txt.
    ui.pickAnswers.push_back(Folder() + "GUI97.txt");
    ui.boxAnswers.push_back(IDYES);
    FileGUI g;
    ASSERT_TRUE(g.LoadTexts(Folder() + "anything.xeqp"));
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select NATIONS file");
    EXPECT_EQ(ui.filePicks[0].path, Folder() + "GUI97.txt");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Do you want to create Nations.txt using GUI file loaded ?");
    // After writing, the path names the new file and not the GUI file that was picked.
    EXPECT_EQ(g.path, Folder() + "Nations.txt");

    std::string written = dir.Read("Nations.txt");
    // A backwards search limited to position 0 tests whether the text starts this way.
    EXPECT_EQ(written.rfind("*Created from GUI97 by Tesselkit \r\n*---", 0), 0u) << written;
    FileGUI back;
    ASSERT_TRUE(back.ReadNations(Folder() + "Nations.txt"));
    EXPECT_STREQ(back.sides[0], "Axis");
    EXPECT_STREQ(back.sides[1], "Allies");
    EXPECT_EQ(back.countryCount, g.countryCount);
    for (int i = 0; i < g.countryCount; ++i)
        EXPECT_EQ(back.GetCountryName(i), g.GetCountryName(i)) << i;

    // An existing Nations.txt is never overwritten.
    EXPECT_FALSE(g.WriteNationsFromGui());
}

TEST_F(FileGUIRead, LoadTextsRefusesACancelledDialogOrANameWithoutGui)
{
    FileGUI g;
    // With no answer queued the dialog counts as cancelled.
    EXPECT_FALSE(g.LoadTexts(Folder() + "Nations.txt"));
    dir.Write("Other.txt", "x\n");
    ui.pickAnswers.push_back(Folder() + "Other.txt");
    // A picked file without GUI in its name is refused, and no question is asked.
    EXPECT_FALSE(g.LoadTexts(Folder() + "Nations.txt"));
    EXPECT_EQ(g.countryCount, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileGUIRead, LoadTextsForFileTakesTheFileFolder)
{
    dir.Write("sub/Nations.txt", "A\nB\nAll\nOne\n");
    FileGUI g;
    EXPECT_FALSE(g.LoadTextsForFile(""));
    // Only the folder of the given file counts; EQUIP.xeqp itself does not exist here.
    ASSERT_TRUE(g.LoadTextsForFile(Folder() + "sub/EQUIP.xeqp"));
    EXPECT_EQ(g.countryCount, 2);
}
