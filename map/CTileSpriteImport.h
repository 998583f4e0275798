#pragma once
// Tile sheets from the terrain sprites of the older games. Panzer General and Allied General
// keep their 60 x 50 hex tiles in tacmap.shp, Pacific General in TIP.pfp (many SHP sprites one
// after the other). Each sprite becomes an 8-bit bottom-up .bmp sheet in the game palette,
// 12 cells of 60 x 50 to a row, background index 159, frame i in cell i + 1; the map editor
// loads these sheets as CTile and stamps their cells into map pictures.
//
// Unlike the game's sprite reader, the tile decoder keeps no pixel see-through: a transparent
// run writes source value 0 and a coded 0 is taken as 255, both through the palette remap.
//
// Every count, offset and frame header is checked against the file before anything is
// allocated or decoded; a damaged file is refused with its name and the offset, and a sheet is
// only written when every frame it holds decoded from whole data.
#include "graphics/CBmp.h"
#include "graphics/CTile.h"
#include "graphics/ShpCodec.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"

#include <cstdint>
#include <vector>

// The file filters of the two sprite kinds. A Pacific General package is any *.pfp file (the
// game names it TIP.pfp, copies carry other names).
extern const char* const kTacmapShpFilter;
extern const char* const kPacGenPfpFilter;

// The working state of one conversion: the sprite file's bytes and read position, the frame
// table, the colour remap and the working sprite.
class CTileSpriteImport {
public:
    static constexpr int kCellWidth = 60;
    static constexpr int kCellHeight = 50;
    static constexpr int kMaxSheetSide = 2048;
    static constexpr int kBackground = 159;

    // What the last BuildTileSheet did with the sheet file.
    enum class SheetOutcome { None, Saved, Kept, TooHigh, SaveFailed };

    // The remap goes from sourcePalette to the game palette.
    explicit CTileSpriteImport(const BYTE sourcePalette[768]);

    // Reads the whole file; FALSE when it cannot be read.
    BOOL OpenFile(const CString& path);
    // The same from bytes in memory (named for messages).
    void AttachBytes(std::vector<uint8_t> bytes, const CString& name);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    size_t Position() const { return m_in.Offset(); }
    BOOL Seek(size_t offset) { return m_in.Seek(offset) ? TRUE : FALSE; }
    // TRUE when the four bytes at offset are the eye-catcher "1.10".
    BOOL HasEyeCatcherAt(size_t offset) const;
    // The position right after the next "1.10" at or after the read position, or 0 when there
    // is none before the end of the file.
    size_t FindNextEyeCatcher() const;

    // Reads the frame count and table of the sprite whose eye-catcher is at eyeCatcher (frame
    // offsets count from there) and checks that every frame header lies in the file and
    // describes a frame the format allows. FALSE with the reason in Error(), nothing changed.
    BOOL ReadFrameTable(size_t eyeCatcher);
    // TRUE when the last ReadFrameTable failed for want of memory for the table.
    BOOL NoMemory() const { return m_noMemory ? TRUE : FALSE; }
    int FrameCount() const { return static_cast<int>(m_offsets.size()); }
    uint32_t FrameOffset(int index) const { return m_offsets[static_cast<size_t>(index)]; }

    // Decodes frame index into the working sprite (cleared to 0 first). FALSE, with the reason
    // in Error(), when the frame's coded rows end before its last row.
    BOOL ReadTileSprite(int index);
    // Writes a remapped value at (cursor, row) of the working sprite and advances the cursor;
    // pixels outside the sprite are dropped (never wrapped into the next row). The decoder
    // writes whole runs the same way.
    void PutTilePixel(int row, int value);
    void SetCursor(int x) { m_cursor = x; }
    const CBmp& Sprite() const { return m_sprite; }
    const SShpFrameHeader& Frame() const { return m_frame; }
    const BYTE* Remap() const { return m_remap; }

    // Places every frame of the table on sheet (12 columns of 60 x 50 cells, fill 159, the game
    // palette) and saves it under the sheet's file name; without alwaysSave an existing file is
    // kept. FALSE when the sheet would be higher than 2048 pixels (shown), a frame is damaged
    // (shown) or the save fails (shown); Outcome() tells which.
    BOOL BuildTileSheet(CTile* sheet, BOOL alwaysSave);
    SheetOutcome Outcome() const { return m_outcome; }

    const CString& Error() const { return m_error; }
    const CString& Name() const { return m_name; }

private:
    std::vector<uint8_t> m_bytes;
    CString m_name;
    CByteReader m_in{nullptr, 0};
    std::vector<uint32_t> m_offsets; // absolute frame positions
    BYTE m_remap[256] = {};
    CBmp m_sprite;
    // Decoding scratch: 50 rows and a row for what falls below the sprite, each with room for
    // the longest run (255 pixels) starting at the right edge.
    static constexpr size_t kRowStride = 336;
    std::vector<BYTE> m_rows;
    int64_t m_cursor = 0;
    bool m_noMemory = false;
    SShpFrameHeader m_frame;
    SheetOutcome m_outcome = SheetOutcome::None;
    CString m_error;
};

// Makes the sheet folder + "tacmap.bmp" ready in sheet: loads it when it exists; otherwise
// converts folder + "tacmap.shp" (or a file the user picks when that is missing) and loads the
// sheet that made. FALSE when no sheet could be loaded (a cancelled pick included).
BOOL EnsureTacmapBitmap(CString folder, CTile* sheet);

// Makes "<folder><name>.bmp" beside a tacmap.shp; an existing sheet is kept and said to be
// kept. TRUE when the sheet exists afterwards (made or kept).
BOOL ConvertTacmapShp(CString path);

// Makes "pacgen_tiles_<n>.bmp" in the map folder from a Pacific General package, for the
// summer series (4, 10, .. 94) and, when the user asks, the winter series (6, 12, .. 96).
// Returns the number of sheets written (0 after a cancel or a failure).
int ConvertPacGenTiles(CString path);
