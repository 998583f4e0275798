#pragma once
// The country flag sets: 21 x 14 flags, set 0 for the game data in use, set 1 for the other
// equipment file of the compare, import and table dialogs. A set comes from the frames of a SHP
// file or from a horizontal strip picture (PNG or BMP) with one 21-pixel flag after the other.
// Each set keeps its own source kind and picture header, so a SHP set 0 and a strip set 1 are
// both drawn from their own pixels.
#include "graphics/CPg2Shp.h"

#include <cstdint>
#include <vector>

class CDC;

constexpr int kFlagWidth = 21;
constexpr int kFlagHeight = 14;
constexpr int kFlagFramesPerSet = 254;
constexpr int kFlagFrameBytes = 338;   // one 8-bit 21 x 14 bottom-up flag, 24-byte rows
constexpr int kFlagStripBytes = 85352; // pixels of one strip as loaded

class CFlags2 : public CPg2Shp {
public:
    CFlags2();
    ~CFlags2() override = default;

    // By the path's extension (.shp, .png, .bmp); an empty path asks the user first. FALSE for
    // a cancelled question, a missing file or another extension.
    BOOL LoadFlagSet(CString path, int set);
    BOOL LoadShpFlags(CString path, int set);
    BOOL LoadPngStrip(CString path, int set);
    BOOL LoadBmpStrip(CString path, int set);
    // The flags of SHP data in memory (a flag sprite inside an icon library): 31 flags when it
    // has more than 103 frames, 26 otherwise, never more than it holds. FALSE when not even its
    // frame table can be read; the set is then left as it was.
    BOOL LoadShpFlagData(const uint8_t* data, size_t size, const CString& name, int set);
    // Flag number flag (from 0) of a set at (x, y), unscaled; "NF" for a flag the set lacks.
    // Set 1 is drawn only once a second set was loaded; before that set 0 stands in for it.
    void DrawFlag(CDC* dc, int flag, int x, int y, int set) const;

    // The flag-set question: the chosen file, empty when cancelled.
    static CString PickFlagSetFile();

    int GetFlagCount(int set) const { return (set == 0 || set == 1) ? m_sets[set].count : 0; }
    BOOL HasSecondSet() const { return m_secondSet; }
    const CString& GetSecondFileName() const { return m_secondFileName; }
    // 1 when the set came from SHP frames, 0 from a strip.
    int GetSourceKind(int set) const { return (set == 0 || set == 1) ? m_sets[set].sourceKind : 0; }
    // The colour of pixel (x, y) (from the top) of a loaded flag; CLR_INVALID outside it.
    COLORREF GetFlagPixel(int set, int flag, int x, int y) const;

private:
    struct SFlagSet {
        int sourceKind = 1;
        int width = 0; // of the strip, or of one frame
        int height = 0;
        int bpp = 8;
        int count = 0;
        std::vector<BYTE> frames; // kFlagFramesPerSet x kFlagFrameBytes
        std::vector<BYTE> strip;  // kFlagStripBytes
    };
    // Copies top-down pixel rows (3 or 4 bytes a pixel, red first) as a bottom-up 24-bit strip
    // into a set; only the flags that fit the strip buffer are kept.
    BOOL StoreStrip(const BYTE* rgb, int width, int height, int channels, int set);
    void MarkLoaded(int set);
    BOOL SetIndexOk(int set) const { return set == 0 || set == 1; }

    BOOL m_secondSet = FALSE;
    CString m_secondFileName;
    SFlagSet m_sets[2];
};
