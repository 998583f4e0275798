// The strategic view copied from the kept small picture of the map is the picture the device
// context draws: the same pixels after edits, scrolls and changed switches that the kept
// picture takes in by drawing only the hexes that changed; the same for the map editor's
// smallest zoom.
#include "data/FileGAM.h"
#include "graphics/CMapImgList.h"
#include "mapview/CMapViewData.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/CMapEditData.h"
#include "mapview/ui/CMapEditForm.h"
#include "mapview/ui/CMapRenderer.h"
#include "platform/ui/DibImage.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstring>
#include <functional>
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

    using Mode = CMapRenderer::Strategic;
    wxImage Compose(Mode mode)
    {
        renderer.SetStrategicMode(mode);
        wxBitmap buffer;
        EXPECT_TRUE(renderer.RenderArea(buffer, *view, picture));
        return buffer.ConvertToImage();
    }

public:
    static size_t Differ(const wxImage& a, const wxImage& b)
    {
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
            return ~size_t(0);
        const size_t n = size_t(a.GetWidth()) * a.GetHeight() * 3;
        size_t differ = 0;
        for (size_t i = 0; i < n; ++i)
            differ += a.GetData()[i] != b.GetData()[i] ? 1 : 0;
        return differ;
    }

protected:
    CDibPic picture;
    CMapRenderer renderer;
    std::unique_ptr<CMapViewData> view;
};

TEST_F(StrategicCompose, TheKeptPictureFollowsEveryChangeAsAFreshDrawingShowsIt)
{
    // A second renderer keeps its small picture across all the steps; each step is compared
    // with a drawing through the device context from nothing kept.
    CMapRenderer kept;
    ASSERT_TRUE(kept.LoadStrips());
    kept.SetStrategicMode(CMapRenderer::Strategic::Kept);
    wxBitmap keptBuffer;
    view->showNames = 1;
    view->owned = view->supply = view->deploy = view->victory = 1;
    ASSERT_TRUE(kept.RenderArea(keptBuffer, *view, picture));
    ASSERT_FALSE(kept.StrategicDrawnAgain().empty()); // the first drawing makes the whole picture
    const wxSize whole = kept.StrategicDrawnAgain().front().GetSize();

    const struct {
        const char* what;
        std::function<void()> change;
        bool small; // only a few hexes' rectangles are drawn again
    } steps[] = {
        {"nothing changed", [] {}, true},
        {"a scroll", [] { theGame.m_Scale.area.x += 90; theGame.ClampScroll(); }, true},
        {"a road added", [] { theGame.GetCellRC(6, 7).roadSides = 0x3F; }, true},
        {"a hex of a name now rough", [] {
             SHex& h = theGame.GetCellRC(8, 8);
             h.nameIndex = 1;
             h.terrain = 3;
         }, true},
        {"a name removed", [] { theGame.GetCellRC(8, 8).nameIndex = 0; }, true},
        {"a deploy hex set", [] { theGame.GetCellRC(12, 3).hexFlags |= 0x0002; }, true},
        {"a hex selected", [this] { view->hexUnits[5 * kGridStride + 5].selected = 1; }, true},
        {"the current hex moved", [this] { view->curRow = 9; view->curCol = 10; }, true},
        {"the grid switched off", [this] { view->drawGrid = 0; }, false},
        {"the picture hidden", [this] { view->hideStrategicPicture = 1; }, false},
        {"the picture shown again", [this] { view->hideStrategicPicture = 0; }, false},
        {"a new picture", [this, &kept] {
             for (int y = 0; y < 1500; ++y)
                 *picture.PixelAddress(y, y) = 3;
             renderer.PictureChanged();
             kept.PictureChanged();
         }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(kept.RenderArea(keptBuffer, *view, picture));
        const wxImage fresh = Compose(Mode::Device);
        EXPECT_EQ(Differ(keptBuffer.ConvertToImage(), fresh), 0u);
        if (step.small) {
            long long area = 0;
            for (const wxRect& r : kept.StrategicDrawnAgain())
                area += static_cast<long long>(r.width) * r.height;
            EXPECT_LT(area * 20, static_cast<long long>(whole.x) * whole.y);
        }
    }
}

// "Shot the whole map": the map at the picture's real size with its marks and units. Without a
// picture the marks lie on grey; with one, every pixel the marks leave alone is the picture's
// own pixel (the picture covers the whole map, so nothing of the grey shows).
TEST_F(StrategicCompose, TheWholeMapShotIsThePictureOrGreyUnderTheMarks)
{
    view->strategic = 0;
    view->LayoutGeometry(CRect{0, 0, 320, 260});
    const CGameMap& m = theGame;
    const wxImage want = plat::StretchDibToImage(m.m_PicWidth, m.m_PicHeight, 0, picture.GetHeight() - m.m_PicHeight,
                                                 m.m_PicWidth, m.m_PicHeight, picture.GetBits(), picture.GetInfo());
    ASSERT_TRUE(want.IsOk());
    CDibPic none;
    wxBitmap onGrey, onPicture;
    ASSERT_TRUE(renderer.RenderWholeMap(onGrey, *view, none));
    renderer.PictureChanged();
    ASSERT_TRUE(renderer.RenderWholeMap(onPicture, *view, picture));
    const wxImage grey = onGrey.ConvertToImage(), shot = onPicture.ConvertToImage();
    ASSERT_EQ(grey.GetSize(), want.GetSize());
    ASSERT_EQ(shot.GetSize(), want.GetSize());
    const size_t n = size_t(want.GetWidth()) * want.GetHeight();
    size_t bare = 0, wrong = 0;
    for (size_t p = 0; p < n; ++p) {
        const unsigned char* g = grey.GetData() + 3 * p;
        if (g[0] != 192 || g[1] != 192 || g[2] != 192)
            continue;
        ++bare;
        if (std::memcmp(shot.GetData() + 3 * p, want.GetData() + 3 * p, 3) != 0)
            ++wrong;
    }
    // Most of the map lies between the marks.
    EXPECT_GT(bare * 2, n);
    EXPECT_EQ(wrong, 0u);
}

// The map editor's smallest zoom: the kept small picture against a drawing of every mark.
class KeptEditorPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGameMap& m = *map;
        m.m_Rows = 30;
        m.m_Cols = 34;
        m.m_MapDefined = 1;
        m.SetPictureName("kept");
        m.CGameMap::AddName("Hill");
        data = std::make_unique<CMapEditData>(ptr, m, theGame);
        CDibPic& pic = data->picture;
        pic.Create(1500, 1500, 8, TRUE, 1);
        for (int y = 0; y < 1500; ++y)
            for (int x = 0; x < 1500; ++x)
                *pic.PixelAddress(x, y) = static_cast<BYTE>((x / 7 + y / 5) & 0xFF);
        m.m_Picture.valid = 1;
        m.SetHexMetrics(45, 50, 60, 0);
        const CSize size(1500, 1500);
        m.SetPictureSize(&size, 0, 0);
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 34; ++c) {
                SHex& h = m.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>((r + c) % 19);
                h.roadSides = c % 5 == 0 ? 0x11 : 0;
                h.railSides = r % 7 == 0 ? 0x24 : 0;
                h.nameIndex = static_cast<uint16_t>((r + 2 * c) % 4 == 0 ? 1 : 0);
                if ((r * 3 + c) % 11 == 0)
                    data->AddToSelection(r, c);
            }
        data->showRoads = data->showRails = data->grid = data->filterMarks = 1;
        data->namesShown = 1;
        data->nameMarks = 1;
        data->ready = 1;
        ASSERT_TRUE(kept.LoadStrips());
        ASSERT_TRUE(fresh.LoadStrips());
        EnsureMapMarksLoaded();
        kept.KeepSmallestZoom(true);
        fresh.KeepSmallestZoom(false);
        data->zoom = 0;
        data->LayoutGeometry(CRect{0, 0, 320, 260});
        m.m_Scale.area.x = 200;
        m.m_Scale.area.y = 150;
        m.ClampScroll();
    }

    std::unique_ptr<CGameMap> map = std::make_unique<CGameMap>();
    CGameMap* ptr = map.get();
    std::unique_ptr<CMapEditData> data;
    CMapEditRenderer kept, fresh;
};

// The kept picture holds the marks and names of every hex, a drawing of the window only those
// of the hexes near it: marks and names of hexes just past the window's edges reach into it in
// the one and not in the other, unless the window's edges are drawn again without them.
TEST_F(KeptEditorPicture, FollowsEveryChangeAsAFreshDrawingShowsIt)
{
    wxBitmap keptBuffer, freshBuffer;
    ASSERT_TRUE(kept.Render(keptBuffer, *data));
    ASSERT_FALSE(kept.KeptDrawnAgain().empty());
    const wxSize whole = kept.KeptDrawnAgain().front().GetSize();
    EXPECT_EQ(whole, wxSize(400, 300));
    CGameMap& m = *map;
    const struct {
        const char* what;
        std::function<void()> change;
        bool small;
    } steps[] = {
        {"nothing changed", [] {}, true},
        {"a scroll", [&m] { m.m_Scale.area.y += 120; m.ClampScroll(); }, true},
        {"a road added", [&m] { m.GetCellRC(6, 7).roadSides = 0x3F; }, true},
        {"a hex selected", [this] { data->AddToSelection(9, 9); }, true},
        {"a name on a hill", [&m] {
             SHex& h = m.GetCellRC(12, 12);
             h.terrain = 3;
             h.nameIndex = 1;
         }, true},
        {"part of the picture painted again", [this] {
             for (int y = 300; y < 400; ++y)
                 for (int x = 450; x < 600; ++x)
                     *data->picture.PixelAddress(x, y) = 7;
             // Rows counted from either end of the picture: the rectangle covers both.
             data->changedPictureRects.push_back(CRect(450, 300, 600, 1200));
         }, true},
        {"the grid colour changed", [this] { data->gridColour = 2; }, false},
        {"a new picture", [this] { ++data->pictureGeneration; }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const std::vector<CRect> parts = data->changedPictureRects;
        ASSERT_TRUE(kept.Render(keptBuffer, *data));
        data->changedPictureRects = parts;
        ASSERT_TRUE(fresh.Render(freshBuffer, *data));
        EXPECT_EQ(StrategicCompose::Differ(keptBuffer.ConvertToImage(), freshBuffer.ConvertToImage()), 0u);
        if (step.small) {
            long long area = 0;
            for (const wxRect& r : kept.KeptDrawnAgain())
                area += static_cast<long long>(r.width) * r.height;
            EXPECT_LT(area * 10, static_cast<long long>(whole.x) * whole.y);
        }
    }
}

} // namespace
