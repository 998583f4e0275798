/*
 * Keeps a picture of the whole map with its marks and redraws just the parts whose marks changed.
 * A caller sets the font, calls BeginRecord, then lists the marks hex by hex with BeginHex, Add
 * and AddText. Update compares that record with the previous one, redraws the differing rectangles
 * through the caller's callbacks and swaps the new record into m_kept. DrawWithoutOutside works
 * from m_kept, so it comes after Update.
 */
#include "mapview/ui/MarkCache.h"

#include <wx/dcmemory.h>

#include <algorithm>

namespace {

// Past this many changed rectangles, or this share of the map, one drawing of the whole map
// costs less than drawing them one by one.
constexpr size_t kMaxRects = 48;

// Whether two rectangles share a pixel (wxRect::Intersects, inline: a strategic redraw asks it
// for every mark of the map).
inline bool Meet(const wxRect& a, const wxRect& b)
{
    // Rectangles that merely share an edge do not meet: one from 0 with width 10 and one starting
    // at 10 have no common pixel. An empty rectangle meets nothing.
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Overlaps(const wxRect& a, const CMarkCache::Op& op)
{
    return Meet(a, op.box);
}

// Joins rectangles that overlap or touch, so that no pixel is drawn twice.
void Merge(std::vector<wxRect>& rects)
{
    bool joined = true;
    // A union can reach rectangles that were clear of both parts, so the search starts over after
    // each join until a full pass finds none.
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                wxRect a = rects[i];
                // Growing by one pixel catches neighbours: a box from 0 with width 10 joins one
                // starting at 10, but not one starting at 11.
                a.Inflate(1);
                if (Meet(a, rects[j])) {
                    rects[i].Union(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
    }
}

} // namespace

CMarkCache::CMarkCache() = default;
CMarkCache::~CMarkCache() = default;

void CMarkCache::SetFont(const wxFont& font)
{
    if (m_font.IsOk() && font.IsOk() && m_font == font)
        return;
    // Recorded marks do not carry the font, so comparing them would miss this change. The measured
    // sizes and the measuring context belong to the old font and are dropped, and the next Update
    // redraws everything.
    m_font = font;
    m_textSizes.clear();
    m_measureDc.reset();
    m_valid = false;
}

wxSize CMarkCache::TextSize(const wxString& text)
{
    if (auto it = m_textSizes.find(text); it != m_textSizes.end())
        return it->second;
    // Text can be measured only through a device context, so a tiny bitmap stands behind one that
    // is kept for later calls.
    if (!m_measureDc) {
        m_measureBitmap = wxBitmap(8, 8, 24);
        m_measureDc = std::make_unique<wxMemoryDC>(m_measureBitmap);
        m_measureDc->SetFont(m_font);
    }
    wxCoord w = 0, h = 0;
    m_measureDc->GetTextExtent(text, &w, &h);
    // Keeps changing labels from growing the table without end; the sizes are simply measured
    // again.
    if (m_textSizes.size() > 20000)
        m_textSizes.clear();
    return m_textSizes[text] = wxSize(w, h);
}

void CMarkCache::BeginRecord()
{
    m_new.Clear();
}

void CMarkCache::BeginHex(int pass, int hex, bool outside)
{
    Segment s;
    s.pass = pass;
    s.hex = hex;
    s.outside = outside;
    // The segment starts empty and Add moves its end. Segments must be begun in ascending order of
    // pass, then hex, because Update walks the two records side by side in that order.
    s.begin = s.end = static_cast<int>(m_new.ops.size());
    m_new.segs.push_back(s);
}

void CMarkCache::Add(const Op& op)
{
    // Marks added before any hex go to hex -1 of pass 0, which sorts ahead of hex 0.
    if (m_new.segs.empty())
        BeginHex(0, -1);
    m_new.ops.push_back(op);
    m_new.segs.back().end = static_cast<int>(m_new.ops.size());
}

void CMarkCache::AddText(Op op, const wxString& text)
{
    op.kind = Kind::Text;
    op.text = static_cast<int>(m_new.texts.size());
    m_new.texts.push_back(text);
    Add(op);
}

bool CMarkCache::SameOps(const Record& a, const Segment& sa, const Record& b, const Segment& sb)
{
    if (sa.end - sa.begin != sb.end - sb.begin)
        return false;
    for (int i = 0; i < sa.end - sa.begin; ++i) {
        const Op& x = a.ops[sa.begin + i];
        const Op& y = b.ops[sb.begin + i];
        if (x.kind != y.kind || x.opaque != y.opaque || x.strip != y.strip || x.cell != y.cell || x.x != y.x ||
            x.y != y.y || x.box != y.box || x.fg != y.fg || x.bg != y.bg)
            return false;
        // Text indexes depend on what else was recorded, so the strings are compared instead.
        if (x.kind == Kind::Text && a.texts[x.text] != b.texts[y.text])
            return false;
    }
    return true;
}

void CMarkCache::AddBoxes(const Record& r, const Segment& s, std::vector<wxRect>& out)
{
    for (int i = s.begin; i < s.end; ++i) {
        const Op& op = r.ops[i];
        // The box must enclose all that the mark paints: it decides what is erased and redrawn,
        // and pixels outside it would be left behind.
        if (!op.box.IsEmpty())
            out.push_back(op.box);
    }
}

void CMarkCache::DrawRect(wxDC& dc, const wxRect& rect, const UnderFn& under, const DrawFn& draw) const
{
    dc.SetClippingRegion(rect);
    // The map goes down first and covers the old marks; the new ones follow in recorded order, so
    // overlaps look as in a full drawing. Clipping keeps marks that reach past the rectangle from
    // being painted twice outside it.
    under(dc, rect);
    static const wxString none;
    for (const Op& op : m_new.ops)
        if (Overlaps(rect, op))
            draw(dc, op, op.kind == Kind::Text ? m_new.texts[op.text] : none);
    dc.DestroyClippingRegion();
}

// Removes the marks of outside hexes from a window-sized copy: where they lie, the map and the
// inside hexes' marks are drawn again. The kept picture itself is not changed.
void CMarkCache::DrawWithoutOutside(wxDC& dc, const wxRect& wnd, const UnderFn& under, const DrawFn& draw) const
{
    // The last record is m_kept once Update swapped it in.
    const Record& rec = m_kept;
    std::vector<wxRect> rects;
    for (const Segment& s : rec.segs) {
        if (!s.outside)
            continue;
        for (int i = s.begin; i < s.end; ++i)
            if (Meet(rec.ops[i].box, wnd))
                rects.push_back(rec.ops[i].box.Intersect(wnd));
    }
    if (rects.empty())
        return;
    Merge(rects);
    wxRect bounds = rects.front();
    for (const wxRect& r : rects)
        bounds.Union(r);
    // The inside hexes' marks that touch any of the rectangles, in drawing order: one walk over
    // the record, then each rectangle looks at these few only.
    std::vector<int> touching;
    for (const Segment& s : rec.segs) {
        if (s.outside)
            continue;
        for (int i = s.begin; i < s.end; ++i)
            if (Meet(bounds, rec.ops[i].box) &&
                std::any_of(rects.begin(), rects.end(), [&](const wxRect& r) { return Meet(r, rec.ops[i].box); }))
                touching.push_back(i);
    }
    static const wxString none;
    for (const wxRect& onMap : rects) {
        // Recorded boxes are in map coordinates, while this context starts at the window's corner:
        // with wnd.x 300, a mark at 320 is drawn at 20. Each mark is shifted in a copy, so the
        // record stays as it was.
        wxRect r = onMap;
        r.Offset(-wnd.x, -wnd.y);
        dc.SetClippingRegion(r);
        under(dc, r);
        for (int i : touching) {
            if (!Meet(onMap, rec.ops[i].box))
                continue;
            Op op = rec.ops[i];
            op.x -= wnd.x;
            op.y -= wnd.y;
            op.box.Offset(-wnd.x, -wnd.y);
            draw(dc, op, op.kind == Kind::Text ? rec.texts[op.text] : none);
        }
        dc.DestroyClippingRegion();
    }
}

const wxBitmap* CMarkCache::Update(const Base& base, const UnderFn& under, const DrawFn& draw,
                                   const std::vector<wxRect>& alsoDirty)
{
    m_lastDrawn.clear();
    if (base.width <= 0 || base.height <= 0) {
        m_valid = false;
        return nullptr;
    }
    const wxRect all(0, 0, base.width, base.height);
    // Without a valid earlier picture made for the same base, there is nothing to compare with.
    bool whole = !m_valid || !(base == m_base) || !m_picture.IsOk();
    std::vector<wxRect> dirty;
    if (!whole) {
        // Walk both records hex by hex (both in drawing order): a hex whose marks differ, or
        // that only one of them has, is drawn again where its old and new marks lie.
        auto before = [](const Segment& a, const Segment& b) {
            return a.pass != b.pass ? a.pass < b.pass : a.hex < b.hex;
        };
        size_t i = 0, j = 0;
        const auto& ks = m_kept.segs;
        const auto& ns = m_new.segs;
        // With hexes 3 and 5 kept and 3 and 4 new, 3 is compared, 4 adds its new boxes and 5 adds
        // its old ones so that its marks are erased.
        while (i < ks.size() || j < ns.size()) {
            if (j >= ns.size() || (i < ks.size() && before(ks[i], ns[j]))) {
                AddBoxes(m_kept, ks[i++], dirty);
            } else if (i >= ks.size() || before(ns[j], ks[i])) {
                AddBoxes(m_new, ns[j++], dirty);
            } else {
                if (!SameOps(m_kept, ks[i], m_new, ns[j])) {
                    AddBoxes(m_kept, ks[i], dirty);
                    AddBoxes(m_new, ns[j], dirty);
                }
                ++i;
                ++j;
            }
        }
        dirty.insert(dirty.end(), alsoDirty.begin(), alsoDirty.end());
        for (wxRect& r : dirty)
            r.Intersect(all);
        dirty.erase(std::remove_if(dirty.begin(), dirty.end(), [](const wxRect& r) { return r.IsEmpty(); }),
                    dirty.end());
        // Beyond 768 rectangles even joining them would be slow, so the whole map is drawn at
        // once.
        if (dirty.size() > kMaxRects * 16) {
            whole = true;
            dirty.clear();
        }
        Merge(dirty);
        long long area = 0;
        for (const wxRect& r : dirty)
            area += static_cast<long long>(r.width) * r.height;
        // The joined rectangles no longer overlap, so their areas add up without counting a pixel
        // twice. On a 1000 x 800 map, more than 400000 changed pixels lead to a full drawing.
        if (dirty.size() > kMaxRects || area * 2 > static_cast<long long>(base.width) * base.height)
            whole = true;
    }
    if (whole) {
        if (!m_picture.IsOk() || m_picture.GetWidth() != base.width || m_picture.GetHeight() != base.height)
            m_picture = wxBitmap(base.width, base.height, 24);
        dirty.assign(1, all);
    }
    if (!dirty.empty()) {
        wxMemoryDC dc(m_picture);
        for (const wxRect& r : dirty)
            DrawRect(dc, r, under, draw);
        // The bitmap has to be released from this context before another one can draw from it.
        dc.SelectObject(wxNullBitmap);
    }
    m_lastDrawn = dirty;
    m_base = base;
    m_valid = m_picture.IsOk();
    // The new record becomes the one to compare with next time. m_new now holds the older marks,
    // so BeginRecord must clear it before the next recording. The returned picture stays owned by
    // the cache.
    std::swap(m_kept, m_new);
    return m_valid ? &m_picture : nullptr;
}
