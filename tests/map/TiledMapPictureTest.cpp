/*
 * Checks the making and saving of a tiled picture of a whole map with the built-in sheets. The
 * fixture clears the loaded mark of the shared tile set around each test and restores the settings
 * afterwards, so no test depends on another. Each test fills a small map, has the picture made,
 * and then looks at its size, its pixels or the file read back. Painting also writes grid measures
 * and river sides into the map, so the map is checked as well as the picture.
 */
#include "map/TiledMapPicture.h"
#include "core/CSet.h"
#include "map/CGameMap.h"
#include "map/CTileFileSet.h"
#include "platform/image/CImage.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The program's tile set with the built-in sheets, for one test.
class TiledMapPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldOpt = theSettings.Options2;
        // The option is switched off so that a setting left by other code cannot choose other
        // tiles.
        theSettings.Options2 &= ~kOpt2HalvguiTiles;
        theTileSet.m_loaded = 0;
        m_map = std::make_unique<CGameMap>();
    }
    void TearDown() override
    {
        theSettings.Options2 = m_oldOpt;
        theTileSet.m_loaded = 0;
    }
    void MakeMap(int rows, int cols)
    {
        m_map->Clear(TRUE, TRUE);
        m_map->m_Rows = static_cast<uint8_t>(rows);
        m_map->m_Cols = static_cast<uint8_t>(cols);
        m_map->m_MapDefined = 1;
        // Spreads terrains 0 to 18 over the map: (1, 1) gets (7 + 3) % 19 = 10. The two river
        // hexes set below lie one above the other, so they can connect.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m_map->GetCellRC(r, c).terrain = static_cast<uint8_t>((r * 7 + c * 3) % 19);
        m_map->GetCellRC(1, 1).roadSides = 0x11;
        m_map->GetCellRC(2, 2).terrain = kTerRiver;
        m_map->GetCellRC(3, 2).terrain = kTerRiver;
    }

    std::unique_ptr<CGameMap> m_map;
    CDibPic m_pic;
    tktest::ScriptedUiHost m_ui;
    uint16_t m_oldOpt = 0;
};

} // namespace

TEST_F(TiledMapPictureTest, PictureTakesTheGridsSize)
{
    MakeMap(10, 12);
    ASSERT_TRUE(CreateTiledMapPicture(m_pic, m_map.get()));
    // Twelve columns give 11 * 45 + 15 = 510 and ten rows give 10 * 50 = 500.
    EXPECT_EQ(m_pic.GetWidth(), 510);
    EXPECT_EQ(m_pic.GetHeight(), 500);
    EXPECT_EQ(m_pic.GetBpp(), 24);
    EXPECT_EQ(m_pic.m_valid, 1);
    EXPECT_EQ(m_map->m_PicWidth, 510);
    EXPECT_EQ(m_map->m_PicHeight, 500);
    EXPECT_EQ(m_map->m_LastRow, 9);
    EXPECT_EQ(m_map->m_LastCol, 11);
    EXPECT_EQ(m_map->colStep, 45);
    EXPECT_EQ(m_map->hexHeight, 50);
    EXPECT_EQ(m_map->hexWidth, 60);
    // The river got its sides from the recomputed connections, and was painted.
    EXPECT_NE(m_map->GetCellRC(2, 2).riverSides, 0);
    EXPECT_FALSE(
        std::all_of(m_pic.GetBits(), m_pic.GetBits() + m_pic.GetImageSize(), [](BYTE v) { return v == 0; }));
    EXPECT_TRUE(m_ui.boxes.empty());

    // For a map without rows only the height is checked; the result of the call is left open.
    MakeMap(0, 12);
    CreateTiledMapPicture(m_pic, m_map.get());
    EXPECT_EQ(m_pic.GetHeight(), 1920);
    EXPECT_FALSE(CreateTiledMapPicture(m_pic, nullptr));
}

TEST_F(TiledMapPictureTest, OneRowMapIsCopiedUnpainted)
{
    MakeMap(1, 8);
    // Success is reported although no pixel is set. The width is 7 * 45 + 15 = 330.
    EXPECT_TRUE(CreateTiledMapPicture(m_pic, m_map.get()));
    EXPECT_EQ(m_pic.GetWidth(), 330);
    EXPECT_EQ(m_pic.GetHeight(), 50);
    EXPECT_TRUE(
        std::all_of(m_pic.GetBits(), m_pic.GetBits() + m_pic.GetImageSize(), [](BYTE v) { return v == 0; }));
}

TEST_F(TiledMapPictureTest, SavedPictureReadsBackAsPainted)
{
    tktest::TempDir dir;
    MakeMap(6, 7);
    ASSERT_TRUE(CreateTiledMapPicture(m_pic, m_map.get()));
    ASSERT_TRUE(SaveTiledMapPicture(m_pic, m_map.get(), dir / "tiled.png"));
    CImage back;
    ASSERT_TRUE(back.Load(dir / "tiled.png"));
    ASSERT_EQ(back.GetWidth(), m_pic.GetWidth());
    ASSERT_EQ(back.GetHeight(), m_pic.GetHeight());
    int mismatches = 0;
    for (int y = 0; y < back.GetHeight(); ++y) {
        // The pitch is kept signed, so the step also works for an image stored bottom-up, where it
        // is negative.
        const auto* row =
            static_cast<const BYTE*>(back.GetBits()) + static_cast<ptrdiff_t>(y) * back.GetPitch();
        mismatches +=
            std::memcmp(row, m_pic.PixelAddress(0, y), static_cast<size_t>(back.GetWidth()) * 3) != 0;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(m_pic.GetBpp(), 24);

    // A map the tile set cannot paint is not saved.
    m_map->m_MapDefined = 0;
    EXPECT_FALSE(SaveTiledMapPicture(m_pic, m_map.get(), dir / "none.png"));
    // A refused save also marks the picture passed in as invalid, so a caller cannot go on using
    // it.
    EXPECT_EQ(m_pic.m_valid, 0);
}
