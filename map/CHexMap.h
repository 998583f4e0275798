#pragma once
// Hex geometry of a map: hexes to pixels of the map picture and of the view and back, in the
// three view modes, and the picture size with the grid it implies.
//
// At real size a hex is 60 px wide and 50 px high and columns are 45 px apart, so the left
// 15 px of a hex overlap the previous column. Column 0 starts 45 px left of the picture (only
// its right 15 px show) and even columns start half a hex above the picture's top: a map of C
// columns and R rows is (C - 1) * 45 + 15 px wide and R * 50 px high.
#include "map/CPos.h"
#include "platform/base/CString.h"
#include "platform/base/Geom.h"

#include <cstdint>

// A rectangle given as origin and size.
class CArea : public CPoint, public CSize {
public:
    CArea() = default;
    CSize GetSize() const { return CSize(cx, cy); }
};

// Hex metrics. hitX/hitY and slantValue are scratch values of the last hit test.
struct CHexCell {
    int colStep = 0;   // horizontal distance between columns (45 at real size)
    int hexHeight = 0; // vertical distance between rows and the hex's height (50)
    int hexWidth = 0;  // full width of a hex (60)
    int rowStep = 0;   // equal to hexHeight
    int hitX = 0;
    int hitY = 0;
    int slantWidth = 0; // hexWidth - colStep (15)
    int halfHeight = 0; // hexHeight / 2 (25)
    int slantValue = 0; // -1 when no corner test ran
    int slantLimit = 0; // slantWidth * halfHeight (375)
};

// Scroll and scale state: the area's origin is the scroll offset in picture pixels, its size
// the part of the picture the view covers.
struct CViewScale {
    CArea area;
    int maxScrollX = 0;
    int maxScrollY = 0;
    int scaled = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

enum { kViewFit = 0, kViewScaled = 1, kViewReal = 2 };

// The arrow, Home and End keys of both map views: an arrow moves the picture, so Left raises
// the scroll offset and Right lowers it.
enum class ScrollKey { Left, Right, Up, Down, Home, End };

constexpr int kMaxPictureWidth = 5400;
constexpr int kMaxPictureHeight = 5500;

class CHexMap : public CArea, public CHexCell {
public:
    CHexMap() = default;

    void SetHexMetrics(int colStep, int hexHeight, int hexWidth, int setArea);
    void SetViewMode(int mode);
    int CalcVisibleSize();

    void HexToPos(CPos& out, int row, int col, int withScreen) const;
    static void HexToPosWithSteps(CPos& out, int row, int col, int colStep, int hexHeight);
    void ToScreen(CPos& pos) const;
    void PointToHex(CPos& out, int x, int y);
    int IsHexInView(const CPos& pos) const;
    int IsPosNearView(const CPos& pos) const;
    void GetHexRect(CRect& out, const CPos& pos) const;
    CPos CenterOnHex(CPos& out, int row, int col);
    void CenterOnPos(const CPos& pos);
    void ClampScroll();
    // One key step of the scroll offset, kept within 0..maximum; TRUE when the offset moved.
    int StepScroll(ScrollKey key, int step);
    void ScrollIntoView(int x, int y);

    // Map size files ("45;40": columns, rows). 1 when the file gave both counts above 0.
    // A missing file is asked of the map repository when one is installed.
    int ReadSizeFile(const CString& path);
    void SetPictureSize(const CSize* picture, int fromPicture, int fitToMap);
    void DerivePictureGrid(const CSize* picture);

    int IsFitMode() const { return m_FitMode; }
    int IsScaledMode() const { return m_Scale.scaled; }

    CRect m_ViewRect;        // the view's visible client rectangle
    int m_PictureValid = 0;  // both picture dimensions at least 1
    int m_PicWidth = 0;      // capped at 5400
    int m_PicHeight = 0;     // capped at 5500
    int m_SpareHeight = 0;   // uncapped height minus the scaled height
    int m_PicHeightFull = 0; // the height as passed in, uncapped
    int m_LastRow = 0;       // rows - 1
    int m_LastCol = 0;       // columns - 1
    int m_VisWidth = 0;
    int m_VisHeight = 0;
    CViewScale m_Scale;
    int m_FitMode = 0;
    uint8_t m_Rows = 0; // at most 110
    uint8_t m_Cols = 0; // at most 121
};
