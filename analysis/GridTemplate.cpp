// An empty hex grid as a picture, for designers who draw a map picture of their own: every hex
// outlined at real size (columns 45 px apart, hexes 60 x 50 px).
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/CHexMap.h"
#include "analysis/MapSizeTools.h"
#include "platform/base/UiHost.h"
#include "platform/image/CImage.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Draws an empty hex grid in white into a new 24-bit picture and saves it where the user chooses.
// CreateGridTemplate asks for the size, has the text checked, lets DrawGridTemplate make the
// picture and only then asks for a file. The outline of one hex is computed once and stamped at
// each hex's place, which a CHexMap with the same metrics supplies.
constexpr int kHexW = 60, kHexH = 50, kColStep = 45;

struct SPixel {
    int8_t x, y;
};

// The outline of one hex in its 60 x 50 box: a top and a bottom edge 30 px long between the
// slanted sides, the side corners at half height.
const std::vector<SPixel>& HexOutline()
{
    // Built on the first call and shared afterwards. The grid of booleans makes a pixel shared by
    // two sides, such as a corner, appear once in the list, and int8_t is wide enough because
    // coordinates stay below 60.
    static const std::vector<SPixel> outline = [] {
        bool on[kHexH][kHexW] = {};
        auto line = [&](int x0, int y0, int x1, int y1) {
            const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
            const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            int err = dx + dy;
            for (;;) {
                if (x0 >= 0 && x0 < kHexW && y0 >= 0 && y0 < kHexH)
                    on[y0][x0] = true;
                if (x0 == x1 && y0 == y1)
                    break;
                // Bresenham's step: one axis or both advance by one. From (45,0) to (59,25) err
                // starts at 14 - 25 = -11, so e2 = -22 moves both x and y; then err is -22, e2 =
                // -44, and only y moves.
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        };
        const int pts[6][2] = {{15, 0}, {45, 0}, {59, 25}, {45, 49}, {15, 49}, {0, 25}};
        for (int i = 0; i < 6; ++i)
            line(pts[i][0], pts[i][1], pts[(i + 1) % 6][0], pts[(i + 1) % 6][1]);
        std::vector<SPixel> v;
        for (int y = 0; y < kHexH; ++y)
            for (int x = 0; x < kHexW; ++x)
                if (on[y][x])
                    v.push_back({static_cast<int8_t>(x), static_cast<int8_t>(y)});
        return v;
    }();
    return outline;
}

// "COLSxROWS": an "x" after at least one character, five characters at least.
bool ParseGridSize(const CString& answer, int& cols, int& rows)
{
    // The length counts spaces too: "10x8" is too short, "10x8 " is long enough. In "40x30 " atoi
    // stops at the trailing space, giving 40 and 30.
    const int x = answer.Find('x');
    if (answer.GetLength() < 5 || x < 1)
        return false;
    cols = std::atoi(answer.Left(x).GetString());
    rows = std::atoi(answer.Mid(x + 1).GetString());
    return cols >= 2 && cols <= kMapMaxCols && rows >= 2 && rows <= kMapMaxRows;
}

} // namespace

BOOL DrawGridTemplate(CImage& pic, int rows, int cols)
{
    const int width = cols * kColStep, height = rows * kHexH;
    if (width < 1 || height < 1 || !pic.Create(width, height, 24) || !pic.GetBits())
        return FALSE;
    const int pitch = pic.GetPitch();
    uint8_t* top = static_cast<uint8_t*>(pic.GetBits());
    const std::vector<SPixel>& outline = HexOutline();
    CHexMap geometry;
    geometry.SetHexMetrics(kColStep, kHexH, kHexW, 0);
    // The rows run one past the last index and hexes may stick out of the picture, so each pixel
    // is checked against the edges before it is written.
    for (int r = 0; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            CPos p;
            geometry.HexToPos(p, r, c, 0);
            for (const SPixel& px : outline) {
                const int x = p.x + px.x, y = p.y + px.y;
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                // Three bytes of 0xFF are one white pixel. ptrdiff_t keeps the row offset signed,
                // so a negative pitch gives the right offset too.
                std::memset(top + static_cast<ptrdiff_t>(y) * pitch + x * 3, 0xFF, 3);
            }
        }
    return TRUE;
}

// The arguments only fill in the proposed answer, below 1 meaning the largest map. Returns 1 once
// the picture is saved, 0 when the user cancels or a step fails.
int CreateGridTemplate(int rows, int cols)
{
    if (rows < 1)
        rows = kMapMaxRows;
    if (cols < 1)
        cols = kMapMaxCols;
    CString answer;
    answer.Format("%dx%d ", cols, rows);
    if (!plat::UiHost().PromptText(
            "Enter data", "\nEnter the size as Cols x Rows (the 'x' is needed, don't forget it)", answer))
        return 0;
    if (!ParseGridSize(answer, cols, rows)) {
        MsgError("Invalid request, need to be in format COLS x ROWS ");
        return 0;
    }
    CImage pic;
    if (!DrawGridTemplate(pic, rows, cols))
        return 0;
    plat::FilePickRequest req;
    req.path = WithTrailingSep(WithTrailingSep(theSettings.GameFolder) + "MAP") + "GridTemplate.png";
    req.title = "Select file to save grid template";
    req.filter = "Picture files (PNG/JPG/BMP/GIF)|*.png;*.jpg;*.bmp;*.gif|";
    req.defExt = "png";
    req.open = false;
    const CString path = plat::UiHost().PickFile(req);
    if (path.IsEmpty())
        return 0;
    if (!pic.Save(path.GetString())) {
        MsgErrorCreating(path);
        return 0;
    }
    return 1;
}
