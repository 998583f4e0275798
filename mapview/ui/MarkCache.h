#pragma once
// A map's small picture with its marks, kept between redraws. Every redraw still walks the
// hexes, but only to record what each hex would draw (strip cells, terrain marks, names, with
// their places on the whole small map); the hexes whose record differs from the last one are
// drawn again into the kept picture, each in its own rectangle, and the window gets one copy
// of its part. Drawing a rectangle again lays the picture down there and then every recorded
// mark that touches it, in the order of a full drawing, clipped to it: the pixels are those a
// full drawing gives.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxDC;
class wxMemoryDC;

class CMarkCache {
public:
    CMarkCache();
    ~CMarkCache();

    enum class Kind : uint8_t { Strip, Terrain, Text };
    struct Op {
        Kind kind = Kind::Strip;
        uint8_t opaque = 0;
        int16_t strip = 0;
        int cell = 0;
        int x = 0, y = 0;   // where it is drawn on the whole small map
        wxRect box;         // the pixels it may touch
        uint32_t fg = 0, bg = 0;
        int text = -1; // into the texts of its record

        // A strip cell, or a terrain picture, of size drawn at (x, y).
        static Op Strip(int strip, int cell, int x, int y, wxSize size)
        {
            Op op;
            op.kind = Kind::Strip;
            op.strip = static_cast<int16_t>(strip);
            op.cell = cell;
            op.x = x;
            op.y = y;
            op.box = wxRect(wxPoint(x, y), size);
            return op;
        }
        static Op Terrain(int cell, int x, int y, wxSize size)
        {
            Op op;
            op.kind = Kind::Terrain;
            op.cell = cell;
            op.x = x;
            op.y = y;
            op.box = wxRect(wxPoint(x, y), size);
            return op;
        }
    };

    // What the picture under the marks depends on (picture, its size, the strips); when it
    // differs from the kept one the whole small map is drawn again.
    struct Base {
        int width = 0, height = 0;
        long long picture = 0; // generation of the picture shown, -1 for none
        long long marks = 0;   // generation of the mark pictures
        bool operator==(const Base&) const = default;
    };

    // A record pass: pass 0 holds the hexes' layers, pass 1 what is drawn over all of them
    // (the names). Hexes of one pass come in the order they are drawn.
    void BeginRecord();
    // outside: a hex the kept picture holds but a drawing of the window alone leaves out (a
    // hex just past the window's edges whose marks or name still reach into it).
    void BeginHex(int pass, int hex, bool outside = false);
    void Add(const Op& op);
    void AddText(Op op, const wxString& text);

    // Brings the kept picture up to the last record and returns it (nothing when the size is
    // not drawable). under draws what lies under the marks in a rectangle (clipped to it),
    // draw one recorded mark.
    using UnderFn = std::function<void(wxDC&, const wxRect&)>;
    using DrawFn = std::function<void(wxDC&, const Op&, const wxString& text)>;
    // alsoDirty: rectangles whose picture changed under the marks without a new generation.
    const wxBitmap* Update(const Base& base, const UnderFn& under, const DrawFn& draw,
                           const std::vector<wxRect>& alsoDirty = {});

    // The size of a text in the font the marks' texts are drawn in, as a device context
    // measures it.
    void SetFont(const wxFont& font);
    const wxFont& Font() const { return m_font; }
    wxSize TextSize(const wxString& text);

    // After an update: draws again into dc the parts of the window wnd (on the whole small map;
    // dc's pixel (0, 0) is wnd's top left) where marks of hexes recorded as outside lie,
    // without them, so that the window shows what a drawing of the window alone shows.
    void DrawWithoutOutside(wxDC& dc, const wxRect& wnd, const UnderFn& under, const DrawFn& draw) const;

    // Forget the kept picture: the next update draws it whole.
    void Invalidate() { m_valid = false; }
    // Rectangles drawn again by the last update (the whole map after a full drawing).
    const std::vector<wxRect>& LastDrawn() const { return m_lastDrawn; }

private:
    struct Segment {
        int pass = 0, hex = 0;
        int begin = 0, end = 0;
        bool outside = false;
    };
    struct Record {
        std::vector<Op> ops;
        std::vector<wxString> texts;
        std::vector<Segment> segs;
        void Clear()
        {
            ops.clear();
            texts.clear();
            segs.clear();
        }
    };
    static bool SameOps(const Record& a, const Segment& sa, const Record& b, const Segment& sb);
    static void AddBoxes(const Record& r, const Segment& s, std::vector<wxRect>& out);
    void DrawRect(wxDC& dc, const wxRect& rect, const UnderFn& under, const DrawFn& draw) const;

    Record m_kept, m_new;
    wxBitmap m_picture;
    Base m_base;
    bool m_valid = false;
    std::vector<wxRect> m_lastDrawn;
    wxFont m_font;
    std::map<wxString, wxSize> m_textSizes;
    std::unique_ptr<wxMemoryDC> m_measureDc;
    wxBitmap m_measureBitmap;
};
