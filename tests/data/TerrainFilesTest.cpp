/*
 * Writes generated terrain files into a temporary folder, reads them through FileGUI and checks
 * the program-wide theSettings.MoveCost table, indexed by terrain, movement method and ground
 * condition. One formula supplies the costs to both the writer and the checks. The fixture copies
 * the table before a test touches it, and cells that a file leaves unset are compared with that
 * copy. The converter test turns the old layout into TerrainEx.txt and reads it back.
 */
#include "data/FileGUI.h"

#include "TextTablesFixture.h"
#include "core/CSet.h"
#include "platform/base/FileSys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Costs run from 1 to 200 and are never 0, because the reader takes 0 as "keep the old value".
// Terrain 19, method 11, condition 2 gives 1 + (304 + 33 + 14) % 200 = 152.
int CostOf(int t, int m, int c)
{
    return 1 + (t * 16 + m * 3 + c * 7) % 200;
}

// Terrain 0, method 0 becomes "1, 8,,15". The empty field has to be passed over: 15 must still
// land in condition 2.
std::string CostLine(int t, int m)
{
    return std::to_string(CostOf(t, m, 0)) + ", " + std::to_string(CostOf(t, m, 1)) + ",," +
           std::to_string(CostOf(t, m, 2)) + "\n";
}

// An old Terrain.txt: 19 data lines, the supply lines, the cost block of k methods per terrain
// (0..17, then the roads), optionally the rails, then the shallow sea.
std::string TerrainTxt(int k, bool rails, bool coastal)
{
    std::string s = "* Terrain file\n";
    for (int i = 0; i < 19; ++i)
        s += "Terrain" + std::to_string(i) + ", 1, 2\n";
    s += "[Road-Supply] 10\n\n[rail-supply] 20\n[frozen-supply] 30\n[mud-supply] 40\n";
    // With this marker the reader takes 15 cost lines per terrain, without it 12.
    if (k == 15)
        s += "[NFV 1]\n";
    for (int t = 0; t <= 19; ++t) {
        // Terrain 18 has no lines in this block, so the reader must step from 17 to 19.
        if (t == 18)
            continue;
        for (int m = 0; m < k; ++m)
            s += CostLine(t, m);
    }
    if (rails) {
        s += "[rails]\n";
        for (int m = 0; m < k; ++m)
            s += CostLine(20, m);
    }
    if (coastal) {
        s += "[Coastal]\nShallow Sea, 0, 1\n";
        for (int m = 0; m < k; ++m)
            s += CostLine(18, m);
    }
    return s;
}

} // namespace

class TerrainFiles : public TextTablesTest {
protected:
    void SetUp() override
    {
        TextTablesTest::SetUp();
        texts.path = Folder() + "Nations.txt";
        std::memcpy(builtIn, theSettings.MoveCost, sizeof(builtIn));
    }
    FileGUI texts;
    int32_t builtIn[kTerrainTypes][kMoveMethods][kGroundConditions];
};

TEST_F(TerrainFiles, FifteenMethodsWithNfvTwelveWithout)
{
    for (int k : {12, 15}) {
        // Without the reset, the pass for 15 would find the first 12 methods already right from
        // the pass before.
        std::memcpy(theSettings.MoveCost, builtIn, sizeof(builtIn));
        dir.Write("Terrain.txt", TerrainTxt(k, true, true));
        ASSERT_TRUE(texts.ReadTerrain(nullptr));
        for (int t = 0; t < kTerrainTypes; ++t)
            for (int m = 0; m < kMoveMethods; ++m)
                for (int c = 0; c < kGroundConditions; ++c)
                    ASSERT_EQ(theSettings.MoveCost[t][m][c], m < k ? CostOf(t, m, c) : builtIn[t][m][c])
                        << "k " << k << " t " << t << " m " << m << " c " << c;
    }
}

TEST_F(TerrainFiles, WithoutRailsTerrainTwentyKeepsItsCosts)
{
    dir.Write("Terrain.txt", TerrainTxt(12, false, false));
    ASSERT_TRUE(texts.ReadTerrain(nullptr));
    // The last line of the cost block holds this 152; it lands here only if the reader has skipped
    // terrain 18.
    EXPECT_EQ(theSettings.MoveCost[19][11][2], CostOf(19, 11, 2));
    for (int m = 0; m < kMoveMethods; ++m) {
        EXPECT_EQ(theSettings.MoveCost[20][m][0], builtIn[20][m][0]);
        EXPECT_EQ(theSettings.MoveCost[18][m][0], builtIn[18][m][0]);
    }
}

TEST_F(TerrainFiles, ZeroAndMissingValuesKeepTheTable)
{
    std::string s;
    for (int i = 0; i < 19; ++i)
        s += "data\n";
    // The first line is method 0 of terrain 0: the 0 keeps the old cost, 5 is stored, and the
    // missing third value keeps its cost too. The second line is method 1.
    s += "0,5\n7\n";
    dir.Write("Terrain.txt", s);
    ASSERT_TRUE(texts.ReadTerrain(nullptr));
    EXPECT_EQ(theSettings.MoveCost[0][0][0], builtIn[0][0][0]);
    EXPECT_EQ(theSettings.MoveCost[0][0][1], 5);
    EXPECT_EQ(theSettings.MoveCost[0][0][2], builtIn[0][0][2]);
    EXPECT_EQ(theSettings.MoveCost[0][1][0], 7);
    EXPECT_EQ(theSettings.MoveCost[0][1][1], builtIn[0][1][1]);
}

TEST_F(TerrainFiles, TerrainExIsPreferredWhenBothExist)
{
    dir.Write("Terrain.txt", TerrainTxt(12, true, true));
    dir.Write("TerrainEx.txt", "[terrain-cost]\n#0\n@0=9\n");
    ASSERT_TRUE(texts.ReadTerrain(nullptr));
    EXPECT_EQ(theSettings.MoveCost[0][0][0], 9);
    // Terrain.txt has 8 for this cell, so the kept value shows that its costs were not merged in.
    EXPECT_EQ(theSettings.MoveCost[0][0][1], builtIn[0][0][1]);
    EXPECT_EQ(theSettings.MoveCost[1][0][0], builtIn[1][0][0]);
}

TEST_F(TerrainFiles, ConvertedFileReadsBackToTheSameTable)
{
    dir.Write("Terrain.txt", TerrainTxt(15, true, true));
    // The program's cost table (of the e-file loaded) is its own: the conversion leaves it.
    for (auto& t : theSettings.MoveCost)
        for (auto& m : t)
            for (auto& c : m)
                c = 7;
    int32_t programs[kTerrainTypes][kMoveMethods][kGroundConditions];
    std::memcpy(programs, theSettings.MoveCost, sizeof(programs));
    ui.pickAnswers.push_back(Folder() + "TerrainEx.txt");
    ASSERT_TRUE(texts.ConvertTerrainToTerrainEx());
    EXPECT_EQ(std::memcmp(programs, theSettings.MoveCost, sizeof(programs)), 0);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Select file to create");
    EXPECT_FALSE(ui.filePicks[0].open);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "\n  " + Folder() + "TerrainEx.txt successfully created!  \n");
    ASSERT_EQ(ui.opened.size(), 1u);

    // The new file holds the built-in table with Terrain.txt's costs on it, nothing of the
    // program's.
    InitDefaultMoveCosts(theSettings);
    // The defaults had to go in first, because reading leaves the cells without a value as they
    // are.
    STerrainTexts scratch;
    ASSERT_TRUE(texts.ReadTerrain(&scratch));
    int32_t fromTerrain[kTerrainTypes][kMoveMethods][kGroundConditions];
    std::memcpy(fromTerrain, theSettings.MoveCost, sizeof(fromTerrain));
    // With 99 in every cell, a match below cannot come from what the previous read left behind.
    for (auto& t : theSettings.MoveCost)
        for (auto& m : t)
            for (auto& c : m)
                c = 99;
    ASSERT_TRUE(texts.ReadTerrainEx());
    EXPECT_EQ(std::memcmp(fromTerrain, theSettings.MoveCost, sizeof(fromTerrain)), 0);

    std::string ex = dir.Read("TerrainEx.txt");
    EXPECT_EQ(ex.find('\r'), std::string::npos); // single line feeds
    EXPECT_NE(ex.find(" 0=terrain0, 1, 2\n"), std::string::npos);
    EXPECT_NE(ex.find("18=shallow,\t      shallow sea, 0, 1\n"), std::string::npos);
    EXPECT_NE(ex.find("\n[road-supply] 10\n[rail-supply] 20\n[frozen-supply] 30\n[mud-supply] 40\n"),
              std::string::npos);
    EXPECT_NE(ex.find("#0\t\t\t*Tracked \n"), std::string::npos);
    // A row runs across the terrains for one method and condition, while Terrain.txt has a line
    // per terrain and method: 001 is CostOf(0, 0, 0) and 017 is CostOf(1, 0, 0).
    EXPECT_NE(ex.find("@0 dry   = 001, 017,"), std::string::npos);
    EXPECT_NE(ex.find("[rails-cost]\n"), std::string::npos);

    // Converting again over the file asks first; No writes nothing.
    ui.pickAnswers.push_back(Folder() + "TerrainEx.txt");
    ui.boxAnswers.push_back(IDNO);
    EXPECT_FALSE(texts.ConvertTerrainToTerrainEx());
    EXPECT_EQ(ui.boxes.back().text,
              "\n " + Folder() + "TerrainEx.txt already exist \n Do you want to overwrite ? \n");
    EXPECT_EQ(dir.Read("TerrainEx.txt"), ex);
}

TEST_F(TerrainFiles, ConverterStopsWithoutTerrainTxtOrWhenCancelled)
{
    EXPECT_FALSE(texts.ConvertTerrainToTerrainEx());
    // Terrain.txt is still absent, so a chosen name alone must not create the target.
    ui.pickAnswers.push_back(Folder() + "TerrainEx.txt");
    EXPECT_FALSE(texts.ConvertTerrainToTerrainEx());
    EXPECT_FALSE(plat::FileExists(Folder() + "TerrainEx.txt"));
}
