/*
 * Converts packed SHP tile sprites into 8-bit bitmap sheets, one sheet per sprite. Bytes are
 * attached first, ReadFrameTable then checks a sprite's header and stores its frame offsets, and
 * BuildTileSheet has ReadTileSprite unpack the frames one after another into a single working
 * sprite that it copies onto the sheet. The importer's reader position is shared state: the
 * package converter searches for the next sprite from where the last reading stopped. The
 * converters at the end add the user dialogs, the choice of palette and the file names.
 */
#include "map/CTileSpriteImport.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "graphics/OldGamePalettes.h"
#include "graphics/Pg2Palette.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstring>
#include <new>

const char* const kTacmapShpFilter = "Files (*.SHP)|*.shp|";
const char* const kPacGenPfpFilter = "PacGen tile packages (*.pfp)|*.pfp|";

namespace {

// Four characters without a terminating zero, so the std::search over the whole array looks for
// exactly these four bytes.
constexpr char kEyeCatcher[4] = {'1', '.', '1', '0'};
constexpr size_t kFrameHeaderSize = sizeof(SShpFrameHeader);
// The largest frame the sprite format describes (last column and row indexes).
constexpr int kMaxLastColumn = 639;
constexpr int kMaxLastRow = 479;

const char* const kEyeCatcherMissing = "\nEye catcher (1.10) not found\nWrong file type";
const char* const kPacGenQuestion =
    "\n   PacGen's TIP.pfp includes 199 shp files as you know   \n"
    "   I'm sure you do not want all of them, specially those dark and small ones.  \n"
    "   Default is creating 16 summer standard series   \n"
    "   but may be you want also winter series ?  \n\n"
    "   To get both summer and winter series, press YES (32 files)\n"
    "   To get only summer series (16 files) press NO.  \n";

// Pacific General's package holds 199 sprites; the terrain series are the first 96: summer
// series at 4, 10, .. 94 and winter series at 6, 12, .. 96.
constexpr int kPacGenLastSeries = 96;

// Keeps the sprite's folder and base name and gives it the extension .bmp. ConvertTacmapShp saves
// under this name and EnsureTacmapBitmap computes it again to find the result, so both must go on
// using this function.
CString SheetNameBeside(const CString& path)
{
    return FormatStr("%s%s.bmp", SplitPath(path, 0).GetString(), SplitPath(path, 1).GetString());
}

} // namespace

// The remap table turns pixel indexes of the source palette into indexes of Pg2DefaultPalette, the
// palette the finished sheets carry. The row scratch gets one row more than the sprite has: the
// decoder sends everything below the sprite there.
CTileSpriteImport::CTileSpriteImport(const BYTE sourcePalette[768])
{
    BuildPaletteRemap(m_remap, sourcePalette, Pg2DefaultPalette);
    m_sprite.SetSize(kCellWidth, kCellHeight, 8, 0);
    m_sprite.AllocBuffer();
    m_sprite.Fill(0);
    m_rows.assign(static_cast<size_t>(kCellHeight + 1) * kRowStride, 0);
}

// On failure nothing is attached, so bytes and frame table of an earlier file stay as they were.
BOOL CTileSpriteImport::OpenFile(const CString& path)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes))
        return FALSE;
    AttachBytes(std::move(bytes), path);
    return TRUE;
}

// The reader is made anew after the move because it works on the buffer m_bytes now owns. The old
// offsets belong to the previous bytes and must go; ReadFrameTable has to run before frames can be
// read again.
void CTileSpriteImport::AttachBytes(std::vector<uint8_t> bytes, const CString& name)
{
    m_bytes = std::move(bytes);
    m_name = name;
    m_in = CByteReader(m_bytes.data(), m_bytes.size(), m_name);
    m_offsets.clear();
    m_error.Empty();
}

BOOL CTileSpriteImport::HasEyeCatcherAt(size_t offset) const
{
    // The first test keeps the unsigned subtraction from wrapping when offset lies past the end.
    return offset <= m_bytes.size() && m_bytes.size() - offset >= 4 &&
           std::memcmp(m_bytes.data() + offset, kEyeCatcher, 4) == 0;
}

// Searches from the reader's position and returns the offset just after the marker: one found at
// 1000 gives 1004. A hit therefore gives at least 4, which leaves 0 free to mean that none
// follows.
size_t CTileSpriteImport::FindNextEyeCatcher() const
{
    const auto from = m_bytes.begin() + static_cast<std::ptrdiff_t>(std::min(m_in.Offset(), m_bytes.size()));
    const auto it = std::search(from, m_bytes.end(), std::begin(kEyeCatcher), std::end(kEyeCatcher));
    if (it == m_bytes.end())
        return 0;
    return static_cast<size_t>(it - m_bytes.begin()) + 4;
}

// Takes the offset of the eye-catcher itself, not the one after it. The new table replaces
// m_offsets only when every entry has passed its checks; a failure leaves the previous table in
// place. When memory runs out the error text stays empty and m_noMemory is set instead, so callers
// must ask NoMemory() before showing Error().
BOOL CTileSpriteImport::ReadFrameTable(size_t eyeCatcher)
{
    m_error.Empty();
    m_noMemory = false;
    const size_t size = m_bytes.size();
    CByteReader in(m_bytes.data(), size, m_name);
    in.Seek(eyeCatcher);
    in.Skip(4);
    const size_t countAt = in.Offset();
    const uint32_t count = in.U32();
    if (!in.ok()) {
        m_error = in.Error();
        return FALSE;
    }
    if (count == 0) {
        m_error.Format("[%s] the sprite at offset %zu holds no frames", m_name.GetString(), eyeCatcher);
        return FALSE;
    }
    // Each frame needs its 8-byte table entry: a count the file cannot hold is damage, and is
    // refused before the table is made.
    if (static_cast<uint64_t>(count) * 8 > in.Remaining()) {
        m_error.Format("[%s] frame count %u at offset %zu does not fit the file (%zu bytes)",
                       m_name.GetString(), count, countAt, size);
        return FALSE;
    }
    std::vector<uint32_t> offsets;
    try {
        offsets.resize(count);
    } catch (const std::bad_alloc&) {
        m_noMemory = true;
        return FALSE;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entryAt = in.Offset();
        // Table entries count from the sprite's eye-catcher and are stored as offsets in the whole
        // file: entry 24 of a sprite at 1000 becomes 1024. The sum is made in 64 bits so that a
        // huge entry cannot wrap round and pass the range check.
        const uint64_t at = static_cast<uint64_t>(eyeCatcher) + in.U32();
        in.U32(); // palette offset: the tiles all use the game's tile palette
        if (at + kFrameHeaderSize > size) {
            m_error.Format(
                "[%s] frame %u: its offset (table entry at offset %zu) points to %llu, outside the "
                "file (%zu bytes)",
                m_name.GetString(), i, entryAt, static_cast<unsigned long long>(at), size);
            return FALSE;
        }
        // A second reader looks at the frame header, so the table reader stays at its next entry.
        CByteReader head(m_bytes.data(), size, m_name);
        head.Seek(static_cast<size_t>(at));
        SShpFrameHeader h;
        ReadShpFrameHeader(head, h);
        // The header holds last indexes, not sizes: a last column of 59 means 60 pixels. The
        // limits thus admit frames from 1 x 1 to 640 x 480.
        if (h.lastColumn < 0 || h.lastColumn > kMaxLastColumn || h.lastRow < 0 || h.lastRow > kMaxLastRow) {
            m_error.Format("[%s] frame %u: the header at offset %llu gives a frame of %d x %d pixels",
                           m_name.GetString(), i, static_cast<unsigned long long>(at), h.lastColumn + 1,
                           h.lastRow + 1);
            return FALSE;
        }
        offsets[i] = static_cast<uint32_t>(at);
    }
    m_offsets = std::move(offsets);
    m_in.Seek(in.Offset());
    return TRUE;
}

// Writes value as it is, without the palette remap. A pixel outside the sprite is dropped but
// still moves the cursor, which comes to rest at kCellWidth.
void CTileSpriteImport::PutTilePixel(int row, int value)
{
    if (row >= 0 && row < kCellHeight && m_cursor >= 0 && m_cursor < kCellWidth)
        m_sprite.GetBuffer()[m_sprite.PixelOffset(static_cast<int>(m_cursor), row)] =
            static_cast<BYTE>(value);
    if (m_cursor < kCellWidth)
        ++m_cursor;
}

// Unpacks one frame into the working sprite, replacing the frame before it. Each row is a string
// of codes: 0 ends the row, 1 skips as many pixels as the next byte says, another odd code is
// followed by code / 2 separate pixels, and an even code repeats the next byte code / 2 times. On
// a cut file it returns FALSE, with the part decoded so far in the sprite. The reader is left
// behind the last byte used.
BOOL CTileSpriteImport::ReadTileSprite(int index)
{
    m_error.Empty();
    m_sprite.Fill(0);
    if (index < 0 || index >= FrameCount()) {
        m_error.Format("[%s] has no frame %d", m_name.GetString(), index);
        return FALSE;
    }
    const size_t frameAt = m_offsets[static_cast<size_t>(index)];
    m_in.Seek(frameAt);
    ReadShpFrameHeader(m_in, m_frame);
    if (!m_in.ok()) { // the table was checked: only a reader gone wrong gets here
        m_error = m_in.Error();
        return FALSE;
    }

    const uint8_t* d = m_bytes.data();
    const size_t n = m_bytes.size();
    size_t pos = m_in.Offset();
    int64_t row = m_frame.yStart;
    int64_t last = m_frame.yEnd;
    // A frame starting above the sprite is moved down to row 0 with its number of rows unchanged:
    // yStart -3 and yEnd 20 are 24 rows, decoded as rows 0 to 23.
    if (row < 0) {
        last = -row + static_cast<int64_t>(m_frame.yEnd);
        row = 0;
    }
    // Every row starts again at this column. A start at or past the right edge becomes kCellWidth,
    // so the codes are still read but their pixels land in the scratch margin.
    const int64_t x0 = m_frame.xStart < 0 ? 0 : std::min<int64_t>(m_frame.xStart, kCellWidth);
    m_cursor = x0;

    if (row > last) {
        // A frame without rows still owns one code byte.
        if (pos < n)
            ++pos;
        m_in.Seek(pos);
        return TRUE;
    }

    // Capped at the sprite's width because the cursor stops there too; for a wider frame the
    // end-of-file test below could otherwise never succeed.
    const int64_t fullRow = std::min<int64_t>(m_frame.lastColumn + 1, kCellWidth);
    const BYTE transparent = m_remap[0];
    // A coded 0 stands for 255 in the tile sprites.
    BYTE coded[256];
    std::memcpy(coded, m_remap, sizeof coded);
    coded[0] = m_remap[255];

    // Rows are decoded into a scratch whose rows carry room past the sprite's right edge, so
    // runs are written in whole pieces without a test against the edge; rows below the sprite go to a row
    // that is thrown away. Only the first 60 columns of rows 0..49 are kept.
    for (int r = 0; r < kCellHeight; ++r)
        std::memset(&m_rows[static_cast<size_t>(r) * kRowStride], 0, kCellWidth);
    auto rowStart = [this](int64_t r) -> BYTE* {
        return &m_rows[static_cast<size_t>(r < kCellHeight ? r : kCellHeight) * kRowStride];
    };
    BYTE* dst = rowStart(row);
    int cursor = static_cast<int>(x0);
    auto fill = [&](BYTE v, int count) {
        BYTE chunk[16];
        std::memset(chunk, v, sizeof chunk);
        // Whole 16-byte pieces: what they write past the run's end is either written again by
        // the row's next codes or cleared when the row ends (endRow).
        BYTE* p = dst + cursor;
        // The cursor is at most 60 and a run at most 255 pixels, written as 16 pieces or 256
        // bytes, so a scratch row must hold at least 316 bytes. Keep kRowStride above that if the
        // cell width or the piece size changes.
        for (int i = 0; i < count; i += 16)
            std::memcpy(p + i, chunk, 16);
        cursor = std::min(cursor + count, static_cast<int>(kCellWidth));
    };

    // The pixels between the row's last code and the right edge were never coded: 0.
    auto endRow = [&]() {
        if (cursor < kCellWidth)
            std::memset(dst + cursor, 0, static_cast<size_t>(kCellWidth - cursor));
    };

    bool codeOnRow = false;
    bool truncated = false;
    while (row <= last) {
        if (pos >= n) {
            // A sprite writer may leave out the end code of a frame's last row, so the end of
            // the file is the frame's end once that row is coded across the whole frame;
            // anywhere before, the file was cut.
            truncated = !(row == last && codeOnRow && cursor >= fullRow);
            break;
        }
        const int b = d[pos++];
        codeOnRow = true;
        // The end code of the last row pushes row past last and so ends the loop, with pos just
        // behind that code.
        if (b == 0) {
            endRow();
            ++row;
            dst = rowStart(row);
            cursor = static_cast<int>(x0);
            codeOnRow = false;
        } else if (b == 1) {
            if (pos >= n) {
                truncated = true;
                break;
            }
            fill(transparent, d[pos++]);
        } else if (b & 1) {
            // Code 7 gives 3 pixels, each with a byte of its own. All of them must be in the file
            // before any is copied, so a cut run leaves no partial pixels.
            const int count = b / 2;
            if (n - pos < static_cast<size_t>(count)) {
                truncated = true;
                break;
            }
            const uint8_t* src = d + pos;
            pos += static_cast<size_t>(count);
            BYTE* p = dst + cursor;
            for (int i = 0; i < count; ++i)
                p[i] = coded[src[i]];
            cursor = std::min(cursor + count, static_cast<int>(kCellWidth));
        } else {
            if (pos >= n) {
                truncated = true;
                break;
            }
            // Code 8 gives 4 pixels of the one byte that follows.
            fill(coded[d[pos++]], b / 2);
        }
    }
    // Needed when the loop stopped inside a row, at the end of the file. After a regular end code
    // it only clears pixels of a following row that is blank or thrown away.
    endRow();
    m_cursor = cursor;
    m_in.Seek(pos);
    for (int r = 0; r < kCellHeight; ++r)
        std::memcpy(m_sprite.GetBuffer() + m_sprite.PixelOffset(0, r),
                    &m_rows[static_cast<size_t>(r) * kRowStride], kCellWidth);
    if (truncated) {
        m_error.Format("[%s] frame %d (at offset %zu) ends early: the file stops at offset %zu",
                       m_name.GetString(), index, frameAt, n);
        return FALSE;
    }
    return TRUE;
}

// Lays all frames of the current table onto one sheet and saves it under the file name the caller
// has already set in sheet. TRUE also covers an existing file that was left alone, so callers who
// care must look at Outcome(). SaveFailed stands for lack of memory and for an undecodable frame
// as well as for a failed save.
BOOL CTileSpriteImport::BuildTileSheet(CTile* sheet, BOOL alwaysSave)
{
    m_outcome = SheetOutcome::None;
    if (FrameCount() == 0) {
        MsgError("[%s] holds no frames to place", m_name.GetString());
        return FALSE;
    }
    int columns = 12;
    while (columns > 1 && columns * kCellWidth > kMaxSheetSide)
        --columns;
    const int width = columns * kCellWidth;
    // Rounded up to whole rows: 25 frames in 12 columns need 3 rows, 150 pixels high. With the
    // limit of 2048 pixels, 40 rows (480 frames, 2000 pixels) still fit and 41 do not.
    const int64_t rows = (static_cast<int64_t>(FrameCount()) + columns - 1) / columns;
    const int64_t height = rows * kCellHeight;
    if (height > kMaxSheetSide) {
        MsgError("more than 2048 pixels on a side would be needed\naborting\n");
        m_outcome = SheetOutcome::TooHigh;
        return FALSE;
    }

    sheet->m_cellWidth = kCellWidth;
    sheet->m_cellHeight = kCellHeight;
    sheet->m_columns = static_cast<int16_t>(columns);
    sheet->m_rows = static_cast<int16_t>(rows);
    sheet->m_cellCount = static_cast<int16_t>(rows * columns);
    sheet->SetBuffer(nullptr, TRUE);
    sheet->SetFormat(width, static_cast<int>(height), 8, 0);
    if (!sheet->AllocBuffer()) {
        MsgError("Not enough memory for a tile sheet of %d x %d pixels", width, static_cast<int>(height));
        m_outcome = SheetOutcome::SaveFailed;
        return FALSE;
    }
    sheet->Fill(kBackground);
    sheet->SetPaletteRgb(Pg2DefaultPalette);
    sheet->m_background = kBackground;

    // Frames are laid out by their own sizes, left to right, a new line below the lowest
    // frame so far when the next one would pass the right edge.
    int64_t x = 0, y = 0, right = 0, lowest = 0;
    BYTE* dstBuf = sheet->GetBuffer();
    const BYTE* srcBuf = m_sprite.GetBuffer();
    for (int i = 0; i < FrameCount(); ++i) {
        if (!ReadTileSprite(i)) {
            // One bad frame gives up the whole sheet; nothing has been written to disk at this
            // point.
            MsgErrorStr(m_error);
            m_outcome = SheetOutcome::SaveFailed;
            return FALSE;
        }
        const int64_t w = m_frame.lastColumn + 1;
        const int64_t h = m_frame.lastRow + 1;
        x = right;
        right = x + w;
        lowest = std::max(lowest, y + h);
        // Twelve frames 60 pixels wide end exactly at 720 and stay on the line; a thirteenth would
        // end at 780 and opens the next line at x 0, with y at the lowest edge reached.
        if (right > width) {
            x = 0;
            y = lowest;
            right = w;
            lowest = std::max(lowest, y + h);
        }
        if (y + h > height)
            break;
        // The whole working sprite goes onto the sheet, clipped at its right edge.
        const int64_t cols = std::min<int64_t>(kCellWidth, width - x);
        // The copy is a full cell even for a smaller frame. After a frame 40 pixels wide the next
        // one starts at column 40 and overwrites the spare columns, so the left-to-right order of
        // copying matters.
        for (int r = 0; r < kCellHeight && cols > 0; ++r) {
            if (y + r >= height)
                break;
            std::memcpy(dstBuf + sheet->PixelOffset(static_cast<int>(x), static_cast<int>(y + r)),
                        srcBuf + m_sprite.PixelOffset(0, r), static_cast<size_t>(cols));
        }
    }

    const CString& name = sheet->GetFileName();
    // The check comes after the layout, so sheet holds the new picture in memory even when the
    // file on disk is kept.
    if (!alwaysSave && FileExists(name)) {
        m_outcome = SheetOutcome::Kept;
        return TRUE;
    }
    if (!sheet->Save(name, TRUE)) {
        m_outcome = SheetOutcome::SaveFailed;
        return FALSE;
    }
    m_outcome = SheetOutcome::Saved;
    return TRUE;
}

// Accepts only a file that begins with the eye-catcher and converts the one sprite there. An
// existing bitmap is never replaced; that case counts as success and merely gets a different
// message.
BOOL ConvertTacmapShp(CString path)
{
    CTile sheet;
    sheet.SetFileName(SheetNameBeside(path));
    CTileSpriteImport import(TacmapPalette);
    if (!import.OpenFile(path)) {
        MsgError("\nCould not open tile file %s.\n", path.GetString());
        return FALSE;
    }
    if (!import.HasEyeCatcherAt(0)) {
        MsgError("%s", kEyeCatcherMissing);
        return FALSE;
    }
    if (!import.ReadFrameTable(0)) {
        if (import.NoMemory())
            MsgError("Not enough memory to load Tacmap.shp header");
        else
            MsgErrorStr(import.Error());
        return FALSE;
    }
    if (!import.BuildTileSheet(&sheet, FALSE))
        return FALSE;
    if (import.Outcome() == CTileSpriteImport::SheetOutcome::Kept)
        MsgInfo("  Bitmap not replaced: it exists already\n  %s  \n", sheet.GetFileName().GetString());
    else
        MsgInfo("  Created bitmap\n  %s  \n", sheet.GetFileName().GetString());
    return TRUE;
}

// Tries the cheapest source first: the finished bitmap in folder, then the sprite in folder, then
// a sprite the user picks. File names are appended directly to folder, so it must end with a
// separator. Cancelling the file dialog returns FALSE without a message.
BOOL EnsureTacmapBitmap(CString folder, CTile* sheet)
{
    const CString name = FormatStr("%s%s.bmp", folder.GetString(), SplitPath("tacmap.shp", 1).GetString());
    sheet->SetFileName(name);
    if (FileExists(name))
        return sheet->LoadSheet(name, CTileSpriteImport::kCellWidth, CTileSpriteImport::kCellHeight);

    CString sprite = folder + "tacmap.shp";
    if (!FileExists(sprite)) {
        plat::FilePickRequest req;
        req.path = sprite;
        req.title = "Select PG TACMAP.shp";
        req.filter = kTacmapShpFilter;
        req.defExt = "shp";
        req.open = true;
        sprite = plat::UiHost().PickFile(req);
        if (sprite.IsEmpty())
            return FALSE;
    }
    if (!ConvertTacmapShp(sprite))
        return FALSE;
    // A sprite picked elsewhere makes its sheet beside itself.
    const CString made = SheetNameBeside(sprite);
    if (!FileExists(made))
        return FALSE;
    return sheet->LoadSheet(made, CTileSpriteImport::kCellWidth, CTileSpriteImport::kCellHeight);
}

// Returns the number of sheets written, 0 when the user cancels the question. Sheets of the same
// name are overwritten. An error at a later sprite ends the loop only: the sheets made before it
// stay, are reported and are counted in the result.
int ConvertPacGenTiles(CString path)
{
    const int answer = MsgYesNoCancelStr(kPacGenQuestion);
    if (answer == IDCANCEL)
        return 0;
    const bool winter = answer == IDYES;

    CTileSpriteImport import(PacGenTipPalette);
    if (!import.OpenFile(path)) {
        MsgError("\nCould not open tile file:\n  %s \n", path.GetString());
        return 0;
    }
    if (!import.HasEyeCatcherAt(0)) {
        MsgError("%s", kEyeCatcherMissing);
        return 0;
    }
    const CString folder =
        theSettings.MapFolder.IsEmpty() ? theSettings.GetMapFolder() : theSettings.MapFolder;
    const size_t size = import.Bytes().size();
    int series = 0, files = 0, tiles = 0;
    size_t sprite = 4; // just after the sprite's eye-catcher
    import.Seek(sprite);
    while (import.Position() < size && sprite < size) {
        // Sprites past the terrain series are not even read.
        if (++series > kPacGenLastSeries)
            break;
        // The variable sprite points just after the marker, hence the step back by 4. Skipped
        // sprites need their table too, since its last offset tells where to look for the next
        // sprite.
        if (!import.ReadFrameTable(sprite - 4)) {
            if (import.NoMemory())
                MsgError("Not enough memory to load PacGen PFP header");
            else
                MsgErrorStr(import.Error());
            break;
        }
        // Series 10 leaves 4 and is summer, series 12 leaves 0 and is winter. The counter runs
        // over skipped sprites as well, so the number in a file name is the sprite's place in the
        // package.
        const bool selected = series % 6 == 4 || (winter && series % 6 == 0);
        if (selected) {
            CTile sheet;
            sheet.SetFileName(FormatStr("%spacgen_tiles_%d.bmp", folder.GetString(), series));
            if (!import.BuildTileSheet(&sheet, TRUE))
                break;
            ++files;
            tiles += import.FrameCount();
        } else {
            import.Seek(import.FrameOffset(import.FrameCount() - 1));
        }
        // After a sheet the reader stands behind the last frame decoded, after a skipped sprite at
        // its last frame's header. Starting there passes over the table and earlier pixel data,
        // where the four marker bytes could turn up by chance.
        const size_t next = import.FindNextEyeCatcher();
        if (next == 0)
            break;
        sprite = next;
        import.Seek(sprite);
    }
    // The sheets are in the map folder, not beside the package.
    MsgInfo(
        "  Created %d bitmap files:    \n     %spacgen_tiles_x.bmp  \n  including %d tiles in all files  \n",
        files, folder.GetString(), tiles);
    return files;
}
