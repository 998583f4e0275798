#pragma once
// The icon library: the game's .dat archives of small pictures under 8.3 names. Two archives
// are open at a time, the main icon library of the equipment-file folder and a second one; the
// directory maps each icon name (upper case, without extension) to its entry. One icon at a
// time is decoded, for the current facing, into the object's own frame buffer, from which the
// drawing functions copy it.
//
// .dat archive (little-endian):
//   0        u32       N: directory records, the end record included
//   4+17i    u32       offset of entry i's data from the start of the file
//   8+17i    char[13]  name of entry i (8.3, NUL-padded)
//   4+17N    ...       the entries' data back to back
// Record N-1 is the end record: its offset is the end of the last entry, its name 13 zeros.
// Entry i runs from its offset to the offset of record i+1.
//
// Entries named *.PNG are pictures (a 3 x 3 sheet of facings when large enough), *.S16 16-bit
// sprites, *.SHP 8-bit sprites; sprites are icons only with exactly 9 frames.
#include "graphics/CPg2Shp.h"
#include "icons/CFlags2.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

class CDC;
class CUnit;
struct CHexCell;
struct CRect;
namespace plat {
class CImageList;
}

enum : BYTE { kDatKindPng = 1, kDatKindS16 = 2, kDatKindShp = 3 };
enum : BYTE { kDatSecond = 0, kDatMain = 1 };

// One directory value: where an icon's bytes are and what they are.
struct TDat2 {
    uint32_t offset = 0;
    uint32_t size = 0;
    BYTE archive = 0; // kDatMain or kDatSecond
    BYTE kind = 0;    // kDatKind...
};

// The default icon background: entry 159 of the game palette (red 0xF8, green 0xE4, blue 0xD8).
constexpr COLORREF kIconBackground = 0xD8E4F8;
// Decoded icons are cut to this size.
constexpr int kIconMaxWidth = 100;
constexpr int kIconMaxHeight = 60;
constexpr int kIconFrameBytes = 28800;

class CDat2 : public CPg2Shp {
public:
    CDat2();
    ~CDat2() override;
    CDat2(const CDat2&) = delete;
    CDat2& operator=(const CDat2&) = delete;

    // ---- archives and directory ----
    // Opens or re-opens the libraries of the current folders. second names the second library
    // (empty: chosen by the folders); force re-reads an unchanged main library. 1 when the
    // libraries were read, 0 when nothing had to be done or the load failed.
    int Load(CString second, BOOL force);
    // The directory of the current archive, whose record count is n; n - 1, 0 without one.
    int ReadDirectory(int n);
    int LoadLooseFlags();
    void LoadDatFlags();
    // The icon-library question: the chosen .dat file, empty when cancelled.
    CString SelectDatFile() const;
    // Closes both archives and empties the directory.
    void Close();

    // ---- lookup and decoding ----
    // 1 when the icon exists (through the keep list when asked); name becomes the icon name
    // used and the entry becomes current.
    int FindIcon(CString& name, BOOL useKeepList);
    // Finds and decodes an icon for the current facing; a loose PNG of the data folder wins.
    // decode = FALSE only sizes a SHP icon.
    int LoadIcon(CString name, BOOL decode);
    int ReadShpFrame(BOOL decode);
    int LoadS16Frame();
    // The current entry's PNG (stream given) or a PNG file (path given).
    int LoadPngIcon(FILE* stream, const char* path);
    void PutPixel16(int x, int y, uint16_t colour);
    BOOL AllocFrame() override;
    void PutPixel(int* x, int row, int value) override;

    // ---- background and facings ----
    void SetBackground(COLORREF colour);
    static void GetCustomColors(COLORREF colours[16]);
    COLORREF GetBackground() const { return m_bgColour; }
    int GetBackgroundIndex() const { return m_bgIndex; }
    void PrevFrame();
    void NextFrame();
    void SetFacingIndex(int index);
    int m_facing = 3;

    // ---- drawing ----
    // A paint that shows an icon: SetPreviewPos, optionally the facing, then DrawEquipmentIcon,
    // DrawIcon or DrawUnitIcon. DrawPreviewBox moves the surface's origin to the preview
    // position and leaves it there: later coordinates of that paint are relative to the box.
    void DrawPreviewBox(CDC* dc) const;
    // The box, the icon at (2, 2) inside it and flag country - 1 of a flag set at (79, 3).
    void DrawIcon(CDC* dc, CString name, int country, int flagSet);
    void DrawEquipmentIcon(CDC* dc, int eqpCode, int country);
    // The decoded icon unscaled, centred in a 100 x 60 box at (x, y) (60 x 50 when small).
    void DrawFrameAt(CDC* dc, int x, int y, BOOL small) const;
    // The decoded icon enlarged by 5/4, centred in a 126 x 76 box at (x, y).
    void DrawFrameZoomed(CDC* dc, int x, int y) const;
    // The icon stretched with its aspect ratio into rect less a 1-pixel border, on the default
    // background; only the fill when the icon is not found.
    void DrawIconFitted(CDC* dc, CString name, CRect rect);
    // Flag number flag (from 0) of set 0 at (x, y), or at (x + 19, y + 17) when large; "No Flag"
    // at (x + 3, y + 3) or "NF" at (x, y) for a flag the set lacks.
    void DrawFlag(CDC* dc, int flag, int x, int y, BOOL large) const;
    // The preview of a unit: its equipment's icon and flag, then its marks (experience,
    // leader, transport, attachments) from the frame's image lists. Defined with the windows
    // (icons/ui), as are ShowIconZoom and DrawMapUnit.
    int DrawUnitIcon(CDC* dc, int eqpCode, CUnit* unit);
    // The icon zoom window for a name translated through the keep list, modal.
    void ShowIconZoom(CString name);
    // One unit on the map at (x, y): its prepared icon, strength digits and marks; h is the
    // hex height of the map's metrics, marks the marks list of the map (may be null).
    int DrawMapUnit(CDC* dc, int x, int y, int unitIndex, const CHexCell* metrics,
                    const plat::CImageList* marks);

    void SetPreviewPos(int x, int y)
    {
        m_previewX = x;
        m_previewY = y;
    }
    int GetPreviewX() const { return m_previewX; }
    int GetPreviewY() const { return m_previewY; }
    // The decoded icon, unscaled and unmirrored, as StretchDIBits takes it.
    const BITMAPINFOHEADER* GetIconInfo() const { return &m_bmi.bmiHeader; }
    // The colour of pixel (x, y) (from the top) of the decoded icon.
    COLORREF GetIconPixel(int x, int y) const;
    // The icon name of equipment code eqpCode (entry 0 for a code past the entries, as the
    // equipment lookups give) for the icon set of the loaded game (set 0 without a game);
    // empty without an equipment file.
    static CString EquipmentIconName(int eqpCode);
    // Unscaled copy of the decoded icon to (x, y) of a surface.
    void BlitFrame(CDC* dc, int x = 0, int y = 0) const;

    // ---- state ----
    BOOL IsLoaded() const { return m_loaded; }
    const CString& GetMainPath() const { return m_mainPath; }
    const CString& GetSecondPath() const { return m_secondPath; }
    int GetTotalRecords() const { return m_totalRecords; }
    int GetIconCount() const { return static_cast<int>(m_dir.size()); }
    const std::unordered_map<std::string, TDat2>& GetDirectory() const { return m_dir; }
    const TDat2& GetWorkEntry() const { return m_work; }
    BOOL LooseFlags() const { return m_looseFlags; }
    CFlags2& Flags() { return m_flags; }
    const CFlags2& Flags() const { return m_flags; }

private:
    // Reads the bytes of the current entry into m_entry; FALSE when they cannot be read whole.
    BOOL ReadCurrentEntry();
    // One SHP pixel into the frame buffer (see-through indexes only advance the cursor).
    void PutIconPixel(int* x, int row, int value);
    // Clamps the facing to -8..9 and returns the frame index 1..9.
    int ClampFacing();
    // Copies a decoded RGB(A) picture's cell for the current facing into the frame buffer.
    int StorePngIcon(const BYTE* rgb, int width, int height, int channels);

    CString m_secondPath;
    CString m_mainPath;
    BOOL m_loaded = FALSE;
    std::unordered_map<std::string, TDat2> m_dir;
    TDat2 m_work;
    uint32_t m_entryOffset = 0;
    FILE* m_secondStream = nullptr;
    FILE* m_mainStream = nullptr;
    uint64_t m_secondSize = 0;
    uint64_t m_mainSize = 0;
    FILE* m_currentStream = nullptr;
    uint64_t m_currentSize = 0;
    int m_archive = 0;
    BYTE m_bgIndex = 159;
    COLORREF m_bgColour = kIconBackground;
    CFlags2 m_flags;
    BOOL m_looseFlags = FALSE;
    int m_totalRecords = 0;
    int m_previewX = 350;
    int m_previewY = 4;

    // Decoding state: the frame buffer the pictures are cut into, the bytes of the entry being
    // decoded, the origin of a SHP frame's extents.
    std::vector<BYTE> m_frameBuffer;
    std::vector<uint8_t> m_entry;
    int m_x0 = 0;
    int m_y0 = 0;
    // Looking for the flag sprite while the main library's directory is read.
    BOOL m_seekFlags = FALSE;
    std::string m_flagSpriteName;
};

extern CDat2 theIconLib;

// Writes a .dat archive of the given entries (name, bytes), in that order, as the game reads
// them: N = entries + 1 and the first entry right behind the directory.
struct SDatEntry {
    CString name;
    std::vector<uint8_t> bytes;
};
std::vector<uint8_t> BuildDatArchive(const std::vector<SDatEntry>& entries);
