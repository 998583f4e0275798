// The game's own formats behind the open and save dispatch of the current game.
#include "GameFileFixture.h"

#include "data/CGameFileFormats.h"

#include <gtest/gtest.h>

class CGameFileFormatsTest : public GameFileTest {};

TEST_F(CGameFileFormatsTest, OpenAndSaveReachTheScenarioAndSavedGameCode)
{
    CGameFileFormats& formats = InstallGameFileLoaders();
    CScenFile s;
    gamefile::BuildSmallScenario(s);
    const CString file = WriteScenario(s, "route.xscn");
    LoadEFile();

    EXPECT_EQ(theGame.LoadGameFile(file, TRUE), 0);
    EXPECT_EQ(theGame.path, file);
    EXPECT_EQ(theGame.saveType, kSaveScenario);
    EXPECT_TRUE(theGame.SaveGameFile(dir / "SCENARIO/route2.xscn"));
    EXPECT_TRUE(plat::FileExists(dir / "SCENARIO/route2.xscn"));
    // The old game's saves go to their own reader, which refuses a file that is no saved game.
    ASSERT_NE(formats.pg2Saves, nullptr);
    dir.Write("SAVE/old.sav", "x");
    EXPECT_EQ(theGame.LoadGameFile(dir / "SAVE/old.sav", TRUE), -1);
    EXPECT_EQ(theGame.loaded, 0);
    InstallGameFileFormats(nullptr);
    InstallPg2ScenarioReader(nullptr);
    InstallPg2EqpRecordReader(nullptr);
}
