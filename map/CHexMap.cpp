/*
 * Converts between hexes, picture pixels and view pixels, and keeps the picture size, scale and
 * scroll offset those conversions rest on. The inherited cx and cy measure the view area in view
 * pixels, while m_Scale.area holds the scroll offset and covered size in picture pixels.
 * SetHexMetrics and SetPictureSize must run before SetViewMode, which reads the steps, the last
 * row and column and the picture size to set the scale and the scroll maxima. ToScreen and
 * PointToHex then apply the offset in opposite directions, and every method that moves the offset
 * ends in ClampScroll.
 */
#include "map/CHexMap.h"

#include "map/RepoLink.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void CHexMap::SetHexMetrics(int step, int height, int width, int setArea)
{
    colStep = step;
    hexHeight = height;
    hexWidth = width;
    rowStep = height;
    slantWidth = width - step;
    halfHeight = height / 2;
    slantLimit = slantWidth * halfHeight;
    // With steps 45 and 50 the area becomes 45 * 43 + 22 = 1957 by 50 * 38 + 25 = 1925; without
    // setArea the present cx and cy stay.
    if (setArea) {
        cx = step * 43 + step / 2;
        cy = height * 38 + height / 2;
    }
}

void CHexMap::SetViewMode(int mode)
{
    CViewScale& s = m_Scale;
    switch (mode) {
    case kViewFit:
        m_FitMode = 1;
        s.scaled = 0;
        // Fit mode replaces cx and cy with the size of the whole map at the current steps. The
        // scroll offset is not reset here: ToScreen and PointToHex ignore it in this mode, and
        // zero maxima make the next ClampScroll bring it to 0.
        cx = m_LastCol * colStep + colStep / 2;
        cy = m_LastRow * hexHeight + hexHeight / 2;
        s.area.cx = m_PicWidth;
        s.area.cy = m_PicHeight;
        m_SpareHeight = 0;
        s.maxScrollX = s.maxScrollY = 0;
        // An empty area (no rows or columns yet) leaves the factors as they were.
        if (cx > 0)
            s.scaleX = static_cast<double>(m_PicWidth) / cx;
        if (cy > 0)
            s.scaleY = static_cast<double>(m_PicHeight) / cy;
        break;
    case kViewScaled:
        m_FitMode = 0;
        s.scaled = 1;
        if (colStep > 0) {
            s.scaleX = 45.0 / colStep;
            s.area.cx = static_cast<int>(cx * s.scaleX);
            // A view wider than the picture is cut to it. With colStep 30 the scale is 1.5, so a
            // cx of 1200 covers 1800 picture pixels; if the picture has 1500, cx drops to 1000.
            if (m_PicWidth < s.area.cx) {
                cx = static_cast<int>(m_PicWidth / s.scaleX);
                s.area.cx = m_PicWidth;
            }
        }
        if (hexHeight > 0) {
            s.scaleY = 50.0 / hexHeight;
            s.area.cy = static_cast<int>(cy * s.scaleY);
            if (m_PicHeight < s.area.cy) {
                cy = static_cast<int>(m_PicHeight / s.scaleY);
                s.area.cy = m_PicHeight;
            }
        }
        m_SpareHeight = m_PicHeightFull - s.area.cy;
        s.maxScrollX = std::max(0, m_PicWidth - s.area.cx);
        s.maxScrollY = std::max(0, m_PicHeight - s.area.cy);
        break;
    case kViewReal:
        m_FitMode = 0;
        s.scaled = 0;
        s.area.cx = cx;
        s.area.cy = cy;
        m_SpareHeight = m_PicHeightFull - cy;
        s.maxScrollX = std::max(0, m_PicWidth - cx);
        s.maxScrollY = std::max(0, m_PicHeight - cy);
        break;
    default: break;
    }
}

int CHexMap::CalcVisibleSize()
{
    m_VisWidth = cx;
    m_VisHeight = cy;
    if (m_Scale.scaled) {
        if (m_Scale.scaleX > 0) {
            int w = static_cast<int>(m_PicWidth / m_Scale.scaleX);
            if (w < m_VisWidth)
                m_VisWidth = w;
        }
        if (m_Scale.scaleY > 0) {
            int h = static_cast<int>(m_PicHeight / m_Scale.scaleY);
            if (h < m_VisHeight)
                m_VisHeight = h;
        }
    }
    // The result is the left margin that centres a picture narrower than the area: 1000 wide with
    // 600 visible gives 200. Outside scaled mode it is 0.
    return m_VisWidth < cx ? (cx - m_VisWidth) / 2 : 0;
}

void CHexMap::HexToPosWithSteps(CPos& out, int row, int col, int step, int height)
{
    out = CPos(row, col);
    // Row 2, column 4 at steps 45 and 50 gives x = 135 and y = 100 - 25 = 75. Column 0 gets a
    // negative x, and row 0 of an even column a negative y.
    out.x = step * (col - 1);
    out.y = row * height;
    if ((col & 1) == 0)
        out.y -= height / 2;
}

void CHexMap::HexToPos(CPos& out, int row, int col, int withScreen) const
{
    HexToPosWithSteps(out, row, col, colStep, hexHeight);
    if (withScreen)
        ToScreen(out);
}

void CHexMap::ToScreen(CPos& pos) const
{
    if (m_FitMode) {
        pos.sx = pos.x + x;
        pos.sy = pos.y + y;
    } else if (m_Scale.scaled) {
        // The offset is in picture pixels, so it is divided by the scale before it meets view
        // pixels. PointToHex truncates the same quotient, which keeps the two conversions exact
        // inverses.
        pos.sx = pos.x - static_cast<int>(m_Scale.area.x / m_Scale.scaleX) + x;
        pos.sy = pos.y - static_cast<int>(m_Scale.area.y / m_Scale.scaleY) + y;
    } else {
        pos.sx = pos.x - m_Scale.area.x + x;
        pos.sy = pos.y - m_Scale.area.y + y;
    }
}

void CHexMap::PointToHex(CPos& out, int px0, int py0)
{
    int px = px0 - x;
    int py = py0 - y;
    if (!m_FitMode) {
        if (m_Scale.scaled) {
            px += static_cast<int>(m_Scale.area.x / m_Scale.scaleX);
            py += static_cast<int>(m_Scale.area.y / m_Scale.scaleY);
        } else {
            px += m_Scale.area.x;
            py += m_Scale.area.y;
        }
    }
    if (colStep <= 0 || hexHeight <= 0) {
        out = CPos();
        return;
    }
    int col = px / colStep + 1;
    const bool even = (col & 1) == 0;
    // Even columns start half a hex higher, so half a height is added before dividing: in column
    // 2, py 30 gives (30 + 25) / 50 = row 1 with hitY 5.
    int row = even ? (py + hexHeight / 2) / hexHeight : py / hexHeight;
    hitX = px - (col - 1) * colStep;
    hitY = py + (even ? hexHeight / 2 : 0) - row * hexHeight;
    slantValue = -1;
    const int boxX = px - hitX;
    const int boxY = py - hitY;
    // Only the left slantWidth pixels of a box are shared with the previous column. The upper edge
    // runs from (0,25) to (15,0) at real size, where 15 * hitY + 25 * hitX equals 375: hit (3,10)
    // gives 225 and belongs to the neighbour, (10,10) gives 400 and stays. At hitY equal to
    // halfHeight the hex reaches its left tip, so no test is needed.
    if (hitX < slantWidth) {
        if (hitY < halfHeight) {
            slantValue = slantWidth * hitY + halfHeight * hitX;
            if (slantValue < slantLimit) {
                // left of the upper slanted edge: the NW neighbour
                if (even)
                    row -= 1;
                col -= 1;
                row = std::max(row, 0);
                col = std::max(col, 0);
            }
        } else if (hitY > halfHeight) {
            slantValue = slantWidth * hitY - halfHeight * hitX;
            if (slantValue > slantLimit) {
                // left of the lower slanted edge: the SW neighbour
                if (!even)
                    row += 1;
                col -= 1;
                col = std::max(col, 0);
            }
        }
    }
    out = CPos(row, col);
    out.x = boxX;
    out.y = boxY;
    ToScreen(out);
}

int CHexMap::IsHexInView(const CPos& pos) const
{
    return pos.sx >= m_ViewRect.left && pos.sy >= m_ViewRect.top && pos.sx + hexWidth <= m_ViewRect.right &&
           pos.sy + rowStep <= m_ViewRect.bottom;
}

int CHexMap::IsPosNearView(const CPos& pos) const
{
    CRect r = m_ViewRect;
    // The margin lets a hex count while part of it still shows at the left or top, although its
    // corner is already outside the view.
    r.InflateRect(hexWidth - 1, rowStep - 1);
    if (pos.col == 0)
        r.left -= hexWidth / 2;
    return r.PtInRect(CPoint(pos.sx, pos.sy));
}

void CHexMap::GetHexRect(CRect& out, const CPos& pos) const
{
    out.left = pos.sx;
    out.top = pos.sy;
    out.right = out.left + hexWidth + 1;
    out.bottom = out.top + rowStep + 1;
}

CPos CHexMap::CenterOnHex(CPos& out, int row, int col)
{
    // No screen point is requested because the next call changes the offset it would depend on;
    // out returns with sx and sy at 0.
    HexToPos(out, row, col, 0);
    CenterOnPos(out);
    return out;
}

void CHexMap::CenterOnPos(const CPos& pos)
{
    // This puts the bottom right corner of the hex's box at the middle of the area. The sum is in
    // view pixels, so scaled mode multiplies it to get a picture offset.
    int sxv = pos.x + hexWidth - cx / 2;
    int syv = pos.y + rowStep - cy / 2;
    if (m_Scale.scaled) {
        sxv = static_cast<int>(sxv * m_Scale.scaleX);
        syv = static_cast<int>(syv * m_Scale.scaleY);
    }
    m_Scale.area.x = sxv;
    m_Scale.area.y = syv;
    ClampScroll();
}

void CHexMap::ClampScroll()
{
    // std::clamp needs an upper bound not below the lower one, hence the inner max.
    m_Scale.area.x = std::clamp(m_Scale.area.x, 0, std::max(0, m_Scale.maxScrollX));
    m_Scale.area.y = std::clamp(m_Scale.area.y, 0, std::max(0, m_Scale.maxScrollY));
}

int CHexMap::StepScroll(ScrollKey key, int step)
{
    CArea& a = m_Scale.area;
    const int x0 = a.x, y0 = a.y;
    switch (key) {
    case ScrollKey::Left:
        if (a.x < m_Scale.maxScrollX)
            a.x += step;
        break;
    case ScrollKey::Right:
        if (a.x > 0)
            a.x -= step;
        break;
    case ScrollKey::Up:
        if (a.y < m_Scale.maxScrollY)
            a.y += step;
        break;
    case ScrollKey::Down:
        if (a.y > 0)
            a.y -= step;
        break;
    case ScrollKey::Home: a.x = a.y = 0; break;
    case ScrollKey::End:
        a.x = m_Scale.maxScrollX;
        a.y = m_Scale.maxScrollY;
        break;
    }
    // A step that passes an end stops at it: the picture never scrolls out of the area.
    ClampScroll();
    // Comparing after the clamp makes a key at the end return 0: with maximum 100 and step 45,
    // offset 90 moves to 100, and the next Left changes nothing.
    return a.x != x0 || a.y != y0;
}

void CHexMap::ScrollIntoView(int px, int py)
{
    const int hcx = px + hexWidth / 2;
    const int hcy = py + rowStep / 2;
    int& sxv = m_Scale.area.x;
    int& syv = m_Scale.area.y;
    // The offset changes only if the hex centre is nearer to an edge than its margin. With
    // hexWidth 60, cx 800 and offset 0, a centre at 1030 gives 1030 + 70 - 800 = 300. The right
    // and bottom tests run last and win if the area is too small for both margins.
    if (hcx - sxv < hexWidth + 10)
        sxv = hcx - (hexWidth + 10);
    if (hcy - syv < rowStep)
        syv = hcy - rowStep;
    if (sxv + cx - hcx < hexWidth + 10)
        sxv = hcx + hexWidth + 10 - cx;
    if (syv + cy - hcy < rowStep + 20)
        syv = hcy + rowStep + 20 - cy;
    ClampScroll();
}

int CHexMap::ReadSizeFile(const CString& path)
{
    if (!plat::FileExists(path)) {
        if (!DownloadRepoText(path))
            return 0;
    }
    // Cleared before opening, so an unreadable or malformed file leaves 0 by 0, which makes
    // SetPictureSize derive the grid from the picture. A missing file that cannot be downloaded
    // returns earlier and keeps the old counts.
    m_Rows = 0;
    m_Cols = 0;
    FILE* f = plat::FOpen(path, "rt");
    if (!f)
        return 0;
    char line[2048] = {0};
    if (!std::fgets(line, sizeof(line), f))
        line[0] = 0;
    std::fclose(f);
    // atoi stops at the first non-digit, so "45;40" gives 45 and the text after ';' gives 40.
    const int cols = std::atoi(line);
    const char* semi = std::strchr(line, ';');
    const int rows = semi ? std::atoi(semi + 1) : 0;
    if (cols > 0 && rows > 0) {
        m_Rows = static_cast<uint8_t>(rows);
        m_Cols = static_cast<uint8_t>(cols);
        return 1;
    }
    return 0;
}

void CHexMap::DerivePictureGrid(const CSize* picture)
{
    const int w = picture ? picture->cx : 0;
    const int h = picture ? picture->cy : 0;
    int rows = std::clamp(h / 50, 0, kMapMaxRows);
    if (h - rows * 50 >= 25 && rows < kMapMaxRows)
        ++rows;
    // A width of 1995 is 44 * 45 + 15: the remainder 15 is just the overlap, so full stays 44 and
    // the map gets 45 columns, counting column 0. From a remainder of 30 another column is added.
    // The limit is tested again because a clamped count leaves a large remainder.
    int full = std::clamp(w / 45, 0, kMapMaxCols - 1);
    if (w - full * 45 >= 30 && full < kMapMaxCols - 1)
        ++full;
    m_Rows = static_cast<uint8_t>(rows);
    m_Cols = static_cast<uint8_t>(full + 1);
}

void CHexMap::SetPictureSize(const CSize* picture, int fromPicture, int fitToMap)
{
    const CSize pic = picture ? *picture : CSize();
    m_PicWidth = std::min(pic.cx, kMaxPictureWidth);
    m_PicHeight = std::min(pic.cy, kMaxPictureHeight);
    m_PicHeightFull = pic.cy;
    if (fromPicture || m_Rows == 0 || m_Cols == 0)
        DerivePictureGrid(&pic);
    m_LastRow = m_Rows - 1;
    if (m_LastRow > kMapMaxRows - 1) {
        m_LastRow = kMapMaxRows - 1;
        m_Rows = kMapMaxRows;
    }
    m_LastCol = m_Cols - 1;
    if (m_LastCol > kMapMaxCols - 1) {
        m_LastCol = kMapMaxCols - 1;
        m_Cols = kMapMaxCols;
    }
    // For 45 columns and 40 rows this is 1995 by 2000. Without fitToMap a larger picture is
    // cropped to that and a smaller one keeps its size.
    const int mapW = m_LastCol * 45 + 15;
    const int mapH = m_Rows * 50;
    if (fitToMap) {
        m_PicWidth = mapW;
        m_PicHeight = mapH;
    } else {
        m_PicWidth = std::min(m_PicWidth, mapW);
        m_PicHeight = std::min(m_PicHeight, mapH);
    }
    m_PictureValid = m_PicWidth >= 1 && m_PicHeight >= 1;
}
