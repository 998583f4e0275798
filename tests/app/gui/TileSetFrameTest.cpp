// The tile set in the program's frame: a map file opened through the document is painted from
// the tiles, and the frame's tile-source toggle reloads them from the game's HALVGUI folder.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/TileSetServices.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "map/CTileFileSet.h"
#include "map/TiledMapPicture.h"
#include "platform/base/FileSys.h"
#include "platform/image/CImage.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <memory>

namespace {

using tktest::Pump;

// A hex_tiledecors sheet of 15 x 3 cells, every hex of one colour.
void WriteDecors(const CString& path)
{
    CImage img;
    ASSERT_TRUE(img.Create(900, 150, 24));
    auto* top = static_cast<uint8_t*>(img.GetBits());
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 900; ++x) {
            uint8_t* p = top + static_cast<ptrdiff_t>(y) * img.GetPitch() + x * 3;
            const int cx = x % 60, cy = y % 50;
            const bool corner = (cx < 15 || cx >= 45) && (cy < 10 || cy >= 40);
            p[0] = corner ? 255 : 40;  // blue
            p[1] = corner ? 0 : 200;   // green
            p[2] = corner ? 255 : 120; // red
        }
    plat::CreateFolderTree(SplitPath(path, 0));
    ASSERT_TRUE(img.Save(path));
}

class TileSetFrameTest : public tktest::FrameTest<> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        theSettings.LogFolder = tmp.Path() + "/";
        theSettings.GameFolder = tmp / "game/";
        theSettings.EFileFolder = tmp / "game/";
        theSettings.Options2 &= ~kOpt2HalvguiTiles;
        InstallLoadStateQuery(&QueryLoadedObjects);
        InstallTileSetServices(); // as the program entry does
        theTileSet.m_loaded = 0;
        theEditorMap.Clear(TRUE, TRUE);
        theEditorMap.m_MapDefined = 0;
        theEditorMap.m_Modified = 0;
        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallTileGameQuery(nullptr);
        theTileSet.m_loaded = 0;
        theEditorMap.Clear(TRUE, TRUE);
        theEditorMap.m_MapDefined = 0;
        theEditorMap.m_FilePath.Empty();
        theViewMap = &theGame;
        theViewKind = 1;
        FrameTest::TearDown();
    }
    // Blue, green, red at the centre of hex (row, col) of the picture.
    static const BYTE* Centre(const CDibPic& pic, int row, int col)
    {
        CPos p;
        CHexMap::HexToPosWithSteps(p, row, col, 45, 50);
        return pic.PixelAddress(p.x + 30, p.y + 25);
    }

    tktest::TempDir tmp;
    tktest::ScriptedUiHost ui;
};

} // namespace

TEST_F(TileSetFrameTest, OpenedMapIsPaintedAndTheToggleReloadsTheTiles)
{
    {
        CGameMap source;
        source.m_Rows = 6;
        source.m_Cols = 8;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c)
                source.GetCellRC(r, c).terrain = 7; // Sand: plain tiles
        EXPECT_TRUE(source.SaveMapx(tmp / "tiled.mapx"));
    }
    theTileSet.m_loaded = 1; // what an earlier painting left
    theTileSet.m_redrawNeeded = 0;
    ASSERT_TRUE(doc->OpenFile(tmp / "tiled.mapx"));
    EXPECT_EQ(theViewKind, 7);
    // The open cleared the tile set so that the map views paint with fresh tiles.
    EXPECT_EQ(theTileSet.m_loaded, 0);
    EXPECT_EQ(theTileSet.m_redrawNeeded, 1);

    CDibPic pic;
    ASSERT_TRUE(CreateTiledMapPicture(pic, theViewMap));
    EXPECT_EQ(pic.GetWidth(), 7 * 45 + 15);
    EXPECT_EQ(pic.GetHeight(), 300);
    EXPECT_EQ(theTileSet.m_tiles.GetHeight(), 2850); // the built-in sheet
    const BYTE* builtIn = Centre(pic, 2, 3);
    const int builtInGreen = builtIn[1];

    // The frame's toggle turns to the HALVGUI pictures and reloads them at once.
    WriteDecors(tmp / "game/HALVGUI/hex_tiledecors.png");
    frame->RouteCommand(ID_TOGGLE_TILES);
    EXPECT_NE(theSettings.Options2 & kOpt2HalvguiTiles, 0);
    EXPECT_EQ(theTileSet.m_loaded, 1);
    EXPECT_EQ(theTileSet.m_tiles.GetHeight(), 150);
    // No layer sheet there: the built-in one, with its message.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Could not find hex_layers\n...loading from internal hex_layers");

    // Sand has no row in that sheet: the map shows the background (Clear) tile of the file.
    ASSERT_TRUE(RenderTiledMap(pic, theViewMap));
    const BYTE* fromFile = Centre(pic, 2, 3);
    EXPECT_EQ(fromFile[0], 40);
    EXPECT_EQ(fromFile[1], 200);
    EXPECT_EQ(fromFile[2], 120);
    EXPECT_NE(builtInGreen, 200);

    // Toggled back: the built-in set again.
    frame->RouteCommand(ID_TOGGLE_TILES);
    EXPECT_EQ(theTileSet.m_tiles.GetHeight(), 2850);
}
