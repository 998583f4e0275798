// A full redraw of the map editor's map area (1280 x 900) over the largest map picture
// (5,400 x 5,500, 8 bits) after one scroll step, at real size and in the strategic view, with
// roads, railways, grid, terrain marks and a selection drawn over every visible hex; beside a
// memcpy of the same window's pixels. Needs a display (run under xvfb-run): the area is
// composed in a wx memory bitmap as the window's paint does.
#include "core/CSet.h"
#include "data/FileGAM.h"
#include "map/CGameMap.h"
#include "mapview/CMapEditData.h"
#include "graphics/CMapImgList.h"
#include "mapview/ui/CMapEditForm.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstring>
#include <algorithm>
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
        static char name[] = "bench_map_editor";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }();
    return started;
}

struct EditorScene {
    std::unique_ptr<CGameMap> map = std::make_unique<CGameMap>();
    CGameMap* ptr = map.get();
    std::unique_ptr<CMapEditData> data;
    CMapEditRenderer renderer;
    wxBitmap buffer;
    wxBitmap window;

    EditorScene()
    {
        CGameMap& m = *map;
        m.m_Rows = 110;
        m.m_Cols = 121;
        m.m_MapDefined = 1;
        m.SetPictureName("bench");
        data = std::make_unique<CMapEditData>(ptr, m, theGame);
        CDibPic& pic = data->picture;
        pic.Create(5400, 5500, 8, TRUE, 1);
        for (int y = 0; y < 5500; ++y)
            std::memset(pic.PixelAddress(0, y), (y / 50) & 0xFF, 5400);
        m.m_Picture.valid = 1;
        m.SetHexMetrics(45, 50, 60, 0);
        const CSize size(5400, 5500);
        m.SetPictureSize(&size, 0, 0);
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c) {
                SHex& h = m.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>((r + c) % 19);
                if (c % 5 == 0)
                    h.roadSides = 0x11;
                if (r % 7 == 0)
                    h.railSides = 0x24;
                if ((r * 3 + c) % 11 == 0)
                    data->AddToSelection(r, c);
            }
        data->showRoads = data->showRails = data->grid = data->filterMarks = 1;
        data->ready = 1;
        renderer.LoadStrips();
        EnsureMapMarksLoaded();
        window = wxBitmap(kAreaW, kAreaH, 24);
    }
    void Layout(int zoom)
    {
        data->zoom = zoom;
        data->LayoutGeometry(CRect{0, 0, kAreaW, kAreaH});
        map->m_Scale.area.x = 1000;
        map->m_Scale.area.y = 1000;
        map->ClampScroll();
        renderer.Render(buffer, *data);
    }
    void Redraw(int step)
    {
        map->m_Scale.area.x += step;
        map->ClampScroll();
        renderer.Render(buffer, *data);
        wxMemoryDC src(buffer);
        wxMemoryDC dst(window);
        dst.Blit(0, 0, buffer.GetWidth(), buffer.GetHeight(), &src, 0, 0);
    }
};

EditorScene& Scene()
{
    static EditorScene scene;
    return scene;
}

// Second argument for the strategic zoom: 0 the kept small picture (the program's), 1 every
// mark drawn on every redraw.
void BM_MapEditorRedraw(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    EditorScene& s = Scene();
    s.renderer.KeepSmallestZoom(state.range(1) == 0);
    s.Layout(static_cast<int>(state.range(0)));
    int step = 10;
    for (auto _ : state) {
        s.Redraw(step);
        step = -step;
    }
    s.renderer.KeepSmallestZoom(true);
    state.SetBytesProcessed(state.iterations() * int64_t(kAreaW) * kAreaH * 3);
    state.SetLabel(state.range(0) != 0 ? "real size"
                   : state.range(1) == 0 ? "strategic view, kept small picture"
                                         : "strategic view, every mark drawn");
}
BENCHMARK(BM_MapEditorRedraw)->Args({3, 0})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

// The first paint after a zoom or a picture load: the whole picture to the screen bitmap, then
// the area composed from it.
void BM_MapEditorFirstPaintAfterZoom(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    EditorScene& s = Scene();
    s.Layout(static_cast<int>(state.range(0)));
    int step = 10;
    for (auto _ : state) {
        ++s.data->pictureGeneration;
        s.Redraw(step);
        step = -step;
    }
    state.SetLabel(state.range(0) == 0 ? "strategic view" : "real size");
}
BENCHMARK(BM_MapEditorFirstPaintAfterZoom)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

// The user's own step: from real size to the strategic zoom (the real-size paint before it is
// not timed). The first strategic paint makes the small picture's pieces and the kept small
// picture of the whole map with every mark, then copies the window's part.
void BM_MapEditorZoomToStrategic(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    EditorScene& s = Scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.Layout(3);
        state.ResumeTiming();
        s.data->zoom = 0;
        s.data->LayoutGeometry(CRect{0, 0, kAreaW, kAreaH});
        s.map->m_Scale.area.x = 1000;
        s.map->m_Scale.area.y = 1000;
        s.Redraw(0);
    }
    state.SetLabel("real size, then the first strategic paint");
}
BENCHMARK(BM_MapEditorZoomToStrategic)->Unit(benchmark::kMillisecond);

// "Set terrain in selection" River over 2,000 hexes (a block of 40 x 50) of the largest tiled
// map at real size, through the paint that shows it; River and Clear by turns.
struct TiledEditorScene {
    std::unique_ptr<CGameMap> map = std::make_unique<CGameMap>();
    CGameMap* ptr = map.get();
    std::unique_ptr<CMapEditData> data;
    CMapEditRenderer renderer;
    wxBitmap buffer;
    wxBitmap window;
    bool ok = false;

    TiledEditorScene()
    {
        CGameMap& m = *map;
        m.m_Rows = 110;
        m.m_Cols = 121;
        m.m_MapDefined = 1;
        m.m_HasConex = 1;
        m.SetTiledMarker();
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 121; ++c) {
                SHex& h = m.GetCellRC(r, c);
                h.terrain = static_cast<uint8_t>(((r / 6) * 5 + (c / 7) * 3) % 19);
                if (c % 17 == 5)
                    h.roadSides = 0x11;
            }
        data = std::make_unique<CMapEditData>(ptr, m, theGame);
        data->tiled = 1;
        data->ready = 1;
        ok = data->PreparePicture() && data->picture.GetBits();
        for (int r = 30; r < 70; ++r)
            for (int c = 40; c < 90; ++c)
                data->AddToSelection(r, c);
        renderer.LoadStrips();
        EnsureMapMarksLoaded();
        window = wxBitmap(kAreaW, kAreaH, 24);
        data->zoom = 3;
        data->LayoutGeometry(CRect{0, 0, kAreaW, kAreaH});
        map->m_Scale.area.x = 1800;
        map->m_Scale.area.y = 1500;
        map->ClampScroll();
        renderer.Render(buffer, *data);
    }
    void Paint()
    {
        renderer.Render(buffer, *data);
        wxMemoryDC src(buffer);
        wxMemoryDC dst(window);
        dst.Blit(0, 0, buffer.GetWidth(), buffer.GetHeight(), &src, 0, 0);
    }
};

void BM_RiverOverSelection(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    static TiledEditorScene s;
    if (!s.ok) {
        state.SkipWithError("no tiled picture");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        s.data->terrain = (k++ & 1) ? 0 : 10; // Clear, River
        s.data->SetTerrainInSelection();
        s.Paint();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    state.SetLabel("2,000 hexes, real size, through the paint");
}
BENCHMARK(BM_RiverOverSelection)->Unit(benchmark::kMillisecond);

// Commands over many hexes of the same tiled map, through the paint that shows them (the
// tiles painted again and the changed pieces of the picture converted), each by turns doing and
// undoing its change: 0 roads over a selection of 2,000 hexes, 1 R>A and A>R over the map's 770
// road hexes, 2 roads over 40 hexes scattered over the map, 3 the river connections switched
// off and on, 4 "Remove roads" over the whole map and the 770 road hexes set again by a
// selection of them. Second argument 1: the whole map painted again after the command, as
// before the commands painted only what they changed.
void SelectScattered(CMapEditData& d, int count)
{
    d.ClearSelection();
    for (int i = 0; i < count; ++i)
        d.AddToSelection((i * 37) % 110, (i * 53) % 121);
}
void SelectBlock(CMapEditData& d)
{
    d.ClearSelection();
    for (int r = 30; r < 70; ++r)
        for (int c = 40; c < 90; ++c)
            d.AddToSelection(r, c);
}
// The scene's road hexes: every 17th column from column 5.
void SelectRoadColumns(CMapEditData& d)
{
    d.ClearSelection();
    for (int r = 0; r < 110; ++r)
        for (int c = 5; c < 121; c += 17)
            d.AddToSelection(r, c);
}
void RunTiledCommand(CMapEditData& d, int which, int k)
{
    switch (which) {
    case 4:
        if (k & 1) {
            d.roadValue = 0x11;
            d.SetRoadInSelection();
        } else {
            d.RemoveRoadsOrRails(FALSE, FALSE);
        }
        break;
    case 0:
    case 2:
        d.roadValue = (k & 1) ? 0 : 0x24;
        d.SetRoadInSelection();
        break;
    case 1:
        if (k & 1)
            d.AutoMarksToRoads();
        else
            d.RoadsToAutoMarks();
        break;
    default: d.UseRiverConnections(); break;
    }
}
void BM_TiledCommand(benchmark::State& state)
{
    if (!StartWx()) {
        state.SkipWithError("no display");
        return;
    }
    static TiledEditorScene s;
    if (!s.ok) {
        state.SkipWithError("no tiled picture");
        return;
    }
    const int which = static_cast<int>(state.range(0));
    if (which == 2)
        SelectScattered(*s.data, 40);
    else if (which == 4)
        SelectRoadColumns(*s.data);
    else
        SelectBlock(*s.data);
    int k = 0;
    int64_t pixels = 0;
    for (auto _ : state) {
        RunTiledCommand(*s.data, which, k++);
        for (const CRect& r : s.data->changedPictureRects)
            pixels += int64_t(r.Width()) * r.Height();
        if (state.range(1) != 0)
            s.data->tilesChanged = 1;
        s.Paint();
    }
    if (which == 4 && (k & 1)) {
        // The roads the last removal took are given back for the next run.
        RunTiledCommand(*s.data, 4, 1);
        s.Paint();
    }
    SelectBlock(*s.data);
    state.counters["changed_px"] = benchmark::Counter(double(pixels) / double(std::max<int64_t>(1, state.iterations())));
    static const char* const kWhat[] = {"roads over 2,000 hexes", "R>A / A>R", "roads over 40 scattered hexes",
                                        "river connections off / on", "Remove roads / roads set again"};
    state.SetLabel(std::string(kWhat[which]) + (state.range(1) != 0 ? ", whole map painted again" : ""));
}
BENCHMARK(BM_TiledCommand)
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})->Args({3, 0})->Args({3, 1})
    ->Args({4, 0})->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

// Floors: a memcpy of as many 24-bit pixels as the commands above paint again (the changed
// rectangles' area: 2,000 hexes about 2,400 x 2,100, 40 scattered hexes 40 x 150 x 200).
void BM_MemcpyChangedPixels(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(state.range(0)) * 3, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}
BENCHMARK(BM_MemcpyChangedPixels)->Arg(2400 * 2100)->Arg(40 * 150 * 200)->Unit(benchmark::kMillisecond);

// Its floor: one pass over the map's records (the river connections figured once).
void BM_RiverConnectionsOnePass(benchmark::State& state)
{
    CGameMap m;
    m.m_Rows = 110;
    m.m_Cols = 121;
    m.m_MapDefined = 1;
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c)
            m.GetCellRC(r, c).terrain = static_cast<uint8_t>(((r / 6) * 5 + (c / 7) * 3) % 19);
    for (auto _ : state) {
        m.CalcRiverConnections();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RiverConnectionsOnePass)->Unit(benchmark::kMillisecond);

void BM_MemcpyEditorWindowPixels(benchmark::State& state)
{
    std::vector<uint8_t> from(size_t(kAreaW) * kAreaH * 3, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size()));
}
BENCHMARK(BM_MemcpyEditorWindowPixels)->Unit(benchmark::kMillisecond);

} // namespace
