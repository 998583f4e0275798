// The strategic view composed in the area's own pixels (marks stamped from their cells, texts
// through a device context once one is needed) is the picture the device context draws: the
// same pixels with and without hex names, owners, supply, deploy and units shown.
#include "data/FileGAM.h"
#include "graphics/CMapImgList.h"
#include "mapview/CMapViewData.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/ui/CMapRenderer.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <memory>

namespace {

class StrategicCompose : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileGAM& g = theGame;
        g.Reset();
        g.units = theUnitArray;
        g.loaded = 1;
        g.m_Rows = 30;
        g.m_Cols = 34;
        g.SetPictureName("compose");
        picture.Create(1500, 1500, 8, TRUE, 1);
        for (int y = 0; y < 1500; ++y)
            for (int x = 0; x < 1500; ++x)
                *picture.PixelAddress(x, y) = static_cast<BYTE>((x / 7 + y / 5) & 0xFF);
        g.m_Picture.valid = 1;
        g.SetHexMetrics(45, 50, 60, 0);
        const CSize size(1500, 1500);
        g.SetPictureSize(&size, 0, 0);
        g.CGameMap::AddName("Ridge");
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 34; ++c) {
                SHex& h = g.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>((r + c) % 19);
                h.roadSides = c % 5 == 0 ? 0x11 : 0;
                h.victory = (r * 7 + c) % 23 == 0 ? 0x0101 : 0;
                h.hexFlags = (r + c * 3) % 31 == 0 ? 0x0001 : 0;
                h.flag = static_cast<uint8_t>((r * c) % 9 == 0 ? 1 : 0);
                h.owner = 1;
                h.nameIndex = static_cast<uint16_t>((r + 2 * c) % 4 == 0 ? 1 : 0);
            }
        for (int n = 1; n <= 60; ++n) {
            CUnit& u = g.units[n];
            u.Clear();
            u.deploy = kDeployDeployed;
            u.strength = 10;
            u.x = static_cast<int16_t>((n * 7) % 34);
            u.y = static_cast<int16_t>((n * 3) % 30);
        }
        g.unitCount = 60;
        view = std::make_unique<CMapViewData>(g);
        view->roads = view->drawGrid = view->owned = view->namedHex = 1;
        view->strategic = 1;
        ASSERT_TRUE(renderer.LoadStrips());
        EnsureMapMarksLoaded();
        view->RebuildUnitIndex();
        view->LayoutGeometry(CRect{0, 0, 320, 260});
        theGame.m_Scale.area.x = 200;
        theGame.m_Scale.area.y = 150;
        theGame.ClampScroll();
    }
    void TearDown() override
    {
        theGame.Reset();
        theGame.loaded = 0;
    }

    wxImage Compose(bool raw)
    {
        renderer.ComposeStrategicRaw(raw);
        wxBitmap buffer;
        EXPECT_TRUE(renderer.RenderArea(buffer, *view, picture));
        return buffer.ConvertToImage();
    }

    CDibPic picture;
    CMapRenderer renderer;
    std::unique_ptr<CMapViewData> view;
};

TEST_F(StrategicCompose, OwnPixelsAreTheDeviceContextsPicture)
{
    const struct {
        const char* what;
        int names;
        int hidePicture;
    } cases[] = {{"marks only", 0, 0}, {"with hex names", 1, 0}, {"without the picture", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->showNames = c.names;
        view->hideStrategicPicture = c.hidePicture;
        const wxImage raw = Compose(true);
        const wxImage dc = Compose(false);
        ASSERT_TRUE(raw.IsOk());
        ASSERT_EQ(raw.GetSize(), dc.GetSize());
        EXPECT_FALSE(raw.HasAlpha());
        const size_t n = size_t(raw.GetWidth()) * raw.GetHeight() * 3;
        size_t differ = 0;
        for (size_t i = 0; i < n; ++i)
            differ += raw.GetData()[i] != dc.GetData()[i] ? 1 : 0;
        EXPECT_EQ(differ, 0u);
    }
}

} // namespace
