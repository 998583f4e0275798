#pragma once
// The point, size and rectangle value types of the window framework, with the members and
// rules the program relies on (a rectangle's right and bottom edges lie outside it).

struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int x, int y) : x(x), y(y) {}
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

struct CSize {
    int cx = 0;
    int cy = 0;
    CSize() = default;
    CSize(int cx, int cy) : cx(cx), cy(cy) {}
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopLeft() const { return CPoint(left, top); }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Inside when left <= x < right and top <= y < bottom.
    bool PtInRect(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
