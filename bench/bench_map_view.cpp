// A full redraw of the map settings view's map area (1280 x 900) over the largest map picture
// (5,400 x 5,500, 8 bits) after one scroll step, in the strategic and in the normal view, with
// roads, grid, victory, supply and deploy marks and 400 units indexed; beside a memcpy of the
// same window's pixels. Needs a display (run under xvfb-run): the area is composed in a wx
// memory bitmap as the window's paint does.
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "graphics/CMapImgList.h"
#include "mapview/CMapViewData.h"
#include "mapview/MapPictureCommands.h"
#include "mapview/ui/CMapRenderer.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAreaW = 1280;
constexpr int kAreaH = 900;

bool StartWx()
{
    static bool started = [] {
        static int argc = 1;
        static char name[] = "bench_map_view";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return started;
}

struct MapScene {
    CDibPic picture;
    CMapRenderer renderer;
    std::unique_ptr<CMapViewData> view;
    wxBitmap buffer;
    wxBitmap window;

    MapScene()
    {
        FileGAM& g = theGame;
        g.Reset();
        g.units = theUnitArray;
        g.loaded = 1;
        g.m_Rows = 110;
        g.m_Cols = 121;
        g.SetPictureName("bench");
        picture.Create(5400, 5500, 8, TRUE, 1);
        for (int y = 0; y < 5500; ++y)
            std::memset(picture.PixelAddress(0, y), (y / 50) & 0xFF, 5400);
        g.m_Picture.valid = 1;
        g.SetHexMetrics(45, 50, 60, 0);
        const CSize size(5400, 5500);
        g.SetPictureSize(&size, 0, 0);
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c) {
                SHex& h = g.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>((r + c) % 19);
                if (c % 5 == 0)
                    h.roadSides = 0x11;
                if ((r * 7 + c) % 23 == 0)
                    h.victory = 0x0101;
                if ((r + c * 3) % 31 == 0)
                    h.hexFlags = 0x0001;
            }
        for (int n = 1; n <= 400; ++n) {
            CUnit& u = g.units[n];
            u.Clear();
            u.deploy = kDeployDeployed;
            u.strength = 10;
            u.x = static_cast<int16_t>((n * 7) % 121);
            u.y = static_cast<int16_t>((n * 3) % 110);
        }
        g.unitCount = 400;
        view = std::make_unique<CMapViewData>(g);
        view->roads = view->drawGrid = 1;
        renderer.LoadStrips();
        EnsureMapMarksLoaded();
        view->RebuildUnitIndex();
        window = wxBitmap(kAreaW, kAreaH, 24);
    }
    void Layout(int strategic)
    {
        view->strategic = strategic;
        view->LayoutGeometry(CRect{0, 0, kAreaW, kAreaH});
        theGame.m_Scale.area.x = 1000;
        theGame.m_Scale.area.y = 1000;
        theGame.ClampScroll();
        renderer.RenderArea(buffer, *view, picture); // the scaled picture is made once
    }
    void Redraw(int step)
    {
        theGame.m_Scale.area.x += step;
        theGame.ClampScroll();
        renderer.RenderArea(buffer, *view, picture);
        wxMemoryDC src(buffer);
        wxMemoryDC dst(window);
        dst.Blit(0, 0, kAreaW, kAreaH, &src, 0, 0);
    }
};

MapScene& Scene()
{
    static MapScene scene;
    return scene;
}

// The strategic view's two ways to the same picture: 0 the kept small picture of the map
// (the program's), 1 every mark through the device context.
CMapRenderer::Strategic StrategicMode(int64_t mode)
{
    return mode == 1 ? CMapRenderer::Strategic::Device : CMapRenderer::Strategic::Kept;
}
const char* StrategicLabel(int64_t strategic, int64_t mode)
{
    if (!strategic)
        return "normal view";
    return mode == 1 ? "strategic view, every mark through the device context" : "strategic view, kept small picture";
}

void BM_MapAreaRedraw(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.renderer.SetStrategicMode(StrategicMode(state.range(1)));
    s.Layout(static_cast<int>(state.range(0)));
    int step = 10;
    for (auto _ : state) {
        s.Redraw(step);
        step = -step;
    }
    s.renderer.SetStrategicMode(CMapRenderer::Strategic::Kept);
    state.SetBytesProcessed(state.iterations() * int64_t(kAreaW) * kAreaH * 3);
    state.SetLabel(StrategicLabel(state.range(0), state.range(1)));
}
BENCHMARK(BM_MapAreaRedraw)->Args({1, 0})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

// A strategic redraw after an edit of one hex (its roads set and cleared by turns): the kept
// picture draws that hex's rectangle again.
void BM_StrategicRedrawAfterOneHexEdit(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.renderer.SetStrategicMode(StrategicMode(state.range(0)));
    s.Layout(1);
    SHex& h = theGame.GetCellRC(40, 40);
    const uint8_t before = h.roadSides;
    int k = 0;
    for (auto _ : state) {
        h.roadSides = (k++ & 1) ? before : 0x3F;
        s.Redraw(0);
    }
    h.roadSides = before;
    s.renderer.SetStrategicMode(CMapRenderer::Strategic::Kept);
    state.SetLabel(StrategicLabel(1, state.range(0)));
}
BENCHMARK(BM_StrategicRedrawAfterOneHexEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same redraw with an overlay picture of the map's size over the picture (its first
// conversion into a masked bitmap happens once, outside the timing).
void BM_MapAreaRedrawWithOverlay(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    FileIMG& overlay = MapOverlay(theGame);
    if (overlay.IsNull()) {
        overlay.Create(5400, 5500, 24);
        for (int y = 0; y < 5500; y += 100)
            std::memset(static_cast<uint8_t*>(overlay.GetBits()) +
                            static_cast<ptrdiff_t>(y) * overlay.GetPitch(),
                        0xC0, 5400 * 3);
        overlay.m_TransparentColor = overlay.GetPixel(0, 1);
        overlay.m_Loaded = 1;
    }
    s.view->showOverlay = 1;
    s.Layout(static_cast<int>(state.range(0)));
    int step = 10;
    for (auto _ : state) {
        s.Redraw(step);
        step = -step;
    }
    s.view->showOverlay = 0;
    state.SetBytesProcessed(state.iterations() * int64_t(kAreaW) * kAreaH * 3);
    state.SetLabel(state.range(0) ? "strategic view" : "normal view");
}
BENCHMARK(BM_MapAreaRedrawWithOverlay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first paint after a picture load or a change of view: the picture goes to the screen
// bitmap (once per picture and zoom) and the area is composed from it.
void BM_FirstPaintAfterPictureChange(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.Layout(static_cast<int>(state.range(0)));
    int step = 10;
    for (auto _ : state) {
        s.renderer.PictureChanged();
        s.Redraw(step);
        step = -step;
    }
    state.SetLabel(state.range(0) ? "strategic view" : "normal view");
}
BENCHMARK(BM_FirstPaintAfterPictureChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Floors of that paint: the toolkit's own image-to-bitmap call of the scaled picture's size
// (5,400 x 5,500 in the normal view, the map's strategic size in the other), and a memcpy of
// the same pixels.
wxSize ScaledSize(int strategic)
{
    const CGameMap& m = theGame;
    if (!strategic)
        return wxSize(m.m_PicWidth, m.m_PicHeight);
    return wxSize(static_cast<int>(m.m_PicWidth / m.m_Scale.scaleX), static_cast<int>(m.m_PicHeight / m.m_Scale.scaleY));
}

void BM_WxImageToBitmap(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.Layout(static_cast<int>(state.range(0)));
    const wxSize size = ScaledSize(static_cast<int>(state.range(0)));
    wxImage img(size, false);
    std::memset(img.GetData(), 90, size_t(size.x) * size.y * 3);
    for (auto _ : state) {
        wxBitmap bmp(img);
        benchmark::DoNotOptimize(bmp.IsOk());
    }
    state.SetLabel(wxString::Format("%d x %d", size.x, size.y).ToStdString());
}
BENCHMARK(BM_WxImageToBitmap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MemcpyPicturePixels(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.Layout(static_cast<int>(state.range(0)));
    const wxSize size = ScaledSize(static_cast<int>(state.range(0)));
    std::vector<uint8_t> from(size_t(size.x) * size.y * 3, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(wxString::Format("%d x %d", size.x, size.y).ToStdString());
}
BENCHMARK(BM_MemcpyPicturePixels)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MemcpyWindowPixels(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(kAreaW) * kAreaH * 3, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}
BENCHMARK(BM_MemcpyWindowPixels)->Unit(benchmark::kMillisecond);

// "Shot the whole map to PNG/JPG as you see it": what the user waits for once the file is
// chosen, the whole 5,400 x 5,500 map drawn at real size with its marks, the bitmap converted to
// an image, encoded as PNG and written (as the command does, beside the target, then renamed).
// Argument 0: the first shot after a picture load (every piece of the picture made for the
// screen during the shot); 1: the pieces already made by an earlier shot or paint.
wxString ShotPath()
{
    return wxFileName::CreateTempFileName("tk_bench_shot");
}

void BM_MapShot(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.Layout(0);
    wxImage::AddHandler(new wxPNGHandler);
    const wxString path = ShotPath(), tmp = path + ".tmp";
    for (auto _ : state) {
        if (state.range(0) == 0)
            s.renderer.PictureChanged();
        wxBitmap shot;
        if (!s.renderer.RenderWholeMap(shot, *s.view, s.picture)) {
            state.SkipWithError("no shot");
            break;
        }
        const wxImage img = shot.ConvertToImage();
        if (!img.SaveFile(tmp, wxBITMAP_TYPE_PNG) || !wxRenameFile(tmp, path, true)) {
            state.SkipWithError("not written");
            break;
        }
    }
    wxRemoveFile(path);
    state.SetLabel(state.range(0) == 0 ? "first shot after a picture load" : "picture pieces already made");
}
BENCHMARK(BM_MapShot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The shot's steps one by one, to see where its time goes: 0 the drawing (pieces already made),
// 1 the bitmap to an image, 2 the PNG encode into memory, 3 the write of those bytes.
void BM_MapShotStep(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.Layout(0);
    wxImage::AddHandler(new wxPNGHandler);
    wxBitmap shot;
    s.renderer.RenderWholeMap(shot, *s.view, s.picture);
    const wxImage img = shot.ConvertToImage();
    wxMemoryOutputStream png;
    img.SaveFile(png, wxBITMAP_TYPE_PNG);
    std::vector<char> bytes(png.GetLength());
    png.CopyTo(bytes.data(), bytes.size());
    const wxString path = ShotPath();
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: {
            wxBitmap again;
            benchmark::DoNotOptimize(s.renderer.RenderWholeMap(again, *s.view, s.picture));
            break;
        }
        case 1: benchmark::DoNotOptimize(shot.ConvertToImage().GetData()); break;
        case 2: {
            wxMemoryOutputStream out;
            benchmark::DoNotOptimize(img.SaveFile(out, wxBITMAP_TYPE_PNG));
            break;
        }
        default: {
            wxFile f(path, wxFile::write);
            benchmark::DoNotOptimize(f.Write(bytes.data(), bytes.size()));
            break;
        }
        }
    }
    wxRemoveFile(path);
    static const char* const kWhat[] = {"draw", "bitmap to image", "PNG encode", "write"};
    state.SetLabel(std::string(kWhat[state.range(0)]) + ", " + std::to_string(bytes.size()) + " PNG bytes");
}
BENCHMARK(BM_MapShotStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Its floor: the same pixels through wx alone, a bitmap made from an image of them converted
// back, encoded as PNG and written.
void BM_MapShotFloor(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    MapScene& s = Scene();
    s.Layout(0);
    wxImage::AddHandler(new wxPNGHandler);
    wxBitmap shot;
    s.renderer.RenderWholeMap(shot, *s.view, s.picture);
    wxBitmap same(shot.ConvertToImage(), 24);
    {
        // Held in the drawing's own form, as the shot's bitmap is once drawn into.
        wxMemoryDC dc(same);
    }
    const wxString path = ShotPath();
    for (auto _ : state) {
        const wxImage img = same.ConvertToImage();
        benchmark::DoNotOptimize(img.SaveFile(path, wxBITMAP_TYPE_PNG));
    }
    wxRemoveFile(path);
    state.SetLabel("wx's bitmap to image + PNG encode + write of the same pixels");
}
BENCHMARK(BM_MapShotFloor)->Unit(benchmark::kMillisecond);

} // namespace
