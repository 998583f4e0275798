/*
 * Keeps a library of unit icons merged from two archives and decodes one icon at a time into a
 * shared frame buffer, from which the drawing methods paint. Load opens the archives and
 * ReadDirectory fills the name map; FindIcon selects an entry and its stream, and LoadIcon passes
 * it to the SHP, S16 or PNG decoder. SHP frames become 8-bit palette pixels, the other two 24-bit
 * ones, with the bottom row first in memory. The sign and size of m_facing choose mirroring and
 * frame. The blitting methods show whatever was decoded last, so a successful LoadIcon has to come
 * first.
 */
#include "CDat2.h"

#include "core/CAppState.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "graphics/Pg2Palette.h"
#include "graphics/PngLoader.h"
#include "platform/base/CodePage.h"
#include "graphics/S16.h"
#include "icons/CFakefile.h"
#include "platform/base/ByteIO.h"
#include "platform/base/Dib.h"
#include "platform/base/FileSys.h"
#include "platform/base/Geom.h"
#include "platform/base/UiHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

CDat2 theIconLib;

namespace {

// A directory record is a 4-byte offset followed by a 13-byte name. The records start right after
// the archive's 4-byte count.
constexpr size_t kRecordSize = 17;
constexpr size_t kNameSize = 13;
constexpr int kIconFrames = 9;

// Entry 159 of the game palette, in which S16 magenta and PNG key pixels are drawn.
COLORREF TransparentColour()
{
    return RgbToColorref(Pg2DefaultPalette + 3 * kPg2TransparentIndex);
}

FILE* OpenArchive(const CString& path, uint64_t& size)
{
    size = 0;
    FILE* f = plat::FOpen(path, "rb");
    if (!f)
        return nullptr;
    // If the end cannot be found the size stays 0, and ReadRecordCount then reports an archive
    // without records.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long end = std::ftell(f);
        size = end > 0 ? static_cast<uint64_t>(end) : 0;
    }
    std::fseek(f, 0, SEEK_SET);
    return f;
}

void CloseStream(FILE*& f)
{
    if (f)
        std::fclose(f);
    // The caller's pointer is cleared through the reference, so a second Close does not close the
    // same stream again.
    f = nullptr;
}

BOOL ReadAt(FILE* f, uint64_t offset, void* dst, size_t n)
{
    if (!f)
        return FALSE;
    // Positioned reads leave the stream's buffer alone: the many small reads of a directory
    // and of the icons would otherwise refill it at every seek.
    const int fd = ::fileno(f);
    if (fd >= 0 && offset <= static_cast<uint64_t>(INT64_MAX)) {
        auto* p = static_cast<uint8_t*>(dst);
        size_t done = 0;
        while (done < n) {
            // pread may deliver fewer bytes than asked, so the loop goes on from where it stopped.
            // End of file or an error before n bytes fails the whole read.
            const ssize_t got = ::pread(fd, p + done, n - done, static_cast<off_t>(offset + done));
            if (got <= 0)
                return FALSE;
            done += static_cast<size_t>(got);
        }
        return TRUE;
    }
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0)
        return FALSE;
    return std::fread(dst, 1, n, f) == n;
}

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

BYTE KindOfName(const char* upper)
{
    // The extension may sit anywhere after the first character, as the game's own test has it.
    if (upper[0] == 0)
        return 0;
    // The tests run in a fixed order, so "A.PNG.SHP" counts as PNG. Searching from the second
    // character leaves a bare ".PNG" without a kind.
    if (std::strstr(upper + 1, ".PNG"))
        return kDatKindPng;
    if (std::strstr(upper + 1, ".S16"))
        return kDatKindS16;
    if (std::strstr(upper + 1, ".SHP"))
        return kDatKindShp;
    return 0;
}

// The record count of an open archive, cut to the records its size can hold.
int ReadRecordCount(FILE* f, uint64_t size)
{
    uint8_t b[4];
    if (size < 4 || !ReadAt(f, 0, b, 4))
        return 0;
    const uint64_t n = Le32(b);
    // A file of 40 bytes has room for (40 - 4) / 17 = 2 records, whatever its count field claims.
    // This bounds the directory buffer that ReadDirectory allocates.
    const uint64_t fit = (size - 4) / kRecordSize;
    return static_cast<int>(std::min<uint64_t>({n, fit, 0x7FFFFFFF}));
}

} // namespace

CDat2::CDat2() : m_frameBuffer(kIconFrameBytes, kPg2TransparentIndex)
{
    SetBufferLimit(kIconMaxWidth, kIconMaxHeight);
    m_currentFrame = 4;
    SetBuffer(m_frameBuffer.data(), FALSE);
}

CDat2::~CDat2()
{
    SetBuffer(nullptr, FALSE);
    // The archives close with the library.
    Close();
}

void CDat2::Close()
{
    // The two paths are kept on purpose of the next Load: it sees the missing streams and reopens,
    // and SelectDatFile can still start from the last second archive.
    CloseStream(m_mainStream);
    CloseStream(m_secondStream);
    m_currentStream = nullptr;
    m_currentSize = 0;
    m_mainSize = m_secondSize = 0;
    m_dir.clear();
    m_totalRecords = 0;
    m_loaded = FALSE;
    m_archive = 0;
}

CString CDat2::SelectDatFile() const
{
    plat::FilePickRequest req;
    req.path = m_secondPath.IsEmpty() ? theSettings.GetPanzer2DatPath(TRUE) : m_secondPath;
    req.title = "Select Datfile (Panzer2/HalvIcons)";
    req.filter = "Icons library Files (*.DAT)|*.dat|";
    req.open = true;
    return plat::UiHost().PickFile(req);
}

int CDat2::Load(CString second, BOOL force)
{
    if (m_totalRecords == 0) {
        // The setting is read while no records are loaded, and a stored 0 stands for the default
        // background.
        int bg = theAppState.GetProfileInt("Settings", "Background", static_cast<int>(kIconBackground));
        SetBackground(bg == 0 ? kIconBackground : static_cast<COLORREF>(bg));
    }

    const CString& efolder = theSettings.EFileFolder;
    CString main;
    // The first name found wins. Folder and name are joined without a separator, so the folder
    // settings must already end in one.
    for (const char* name : {"EquipIcons.dat", "HalvIcons.dat", "Panzer2.dat"})
        if (FileExistsIn(name, efolder)) {
            main = efolder + name;
            break;
        }
    const BOOL mainExists = !main.IsEmpty();
    const BOOL mainChanged =
        mainExists && (force || m_mainPath.IsEmpty() || m_mainPath.CompareNoCase(main) != 0);

    if (second.IsEmpty()) {
        if (FileExistsIn("HalvIconsLoc.dat", efolder))
            second = efolder + "HalvIconsLoc.dat";
        else if (FileExistsIn("HalvIcons.dat", theSettings.GameFolder))
            second = theSettings.GameFolder + "HalvIcons.dat";
        else
            second = theSettings.GameFolder + "Panzer2.dat";
    }
    BOOL secondExists = FileExists(second);
    const BOOL secondChanged =
        secondExists && (m_secondPath.IsEmpty() || m_secondPath.CompareNoCase(second) != 0);

    // Nothing is reread when both archives are open and unchanged. Without a main archive its
    // stream is null, so each call goes on to reload.
    if (!mainChanged && !secondChanged && m_mainStream && m_secondStream)
        return 0;

    // The directory mixes entries of both archives, so a change of either one means dropping it
    // and reading both again.
    Close();
    int mainCount = 0;
    if (mainExists) {
        m_mainStream = OpenArchive(main, m_mainSize);
        mainCount = ReadRecordCount(m_mainStream, m_mainSize);
    }
    if (!secondExists) {
        second = SelectDatFile();
        // Cancelling the file choice empties the library, even if the main archive had already
        // been opened.
        if (second.IsEmpty() || !FileExists(second)) {
            Close();
            return 0;
        }
    }
    m_secondStream = OpenArchive(second, m_secondSize);
    if (!m_secondStream) {
        theMainLog.Log("[%s] %s", second.GetString(), "Not Found");
        Close();
        return 0;
    }
    const int secondCount = ReadRecordCount(m_secondStream, m_secondSize);
    m_totalRecords = mainCount + secondCount;

    if (m_mainStream) {
        m_currentStream = m_mainStream;
        m_currentSize = m_mainSize;
        m_archive = kDatMain;
        // The main directory has to be read before the second, because ReadDirectory protects main
        // entries only if they are already in the map.
        ReadDirectory(mainCount);
    } else {
        // A main archive that exists but did not open is forgotten, so the next Load treats it as
        // changed and tries it again.
        main.Empty();
    }
    theSettings.OptionsLow &= static_cast<WORD>(~kOptFlagsLoaded);
    LoadLooseFlags();
    m_currentStream = m_secondStream;
    m_currentSize = m_secondSize;
    m_archive = kDatSecond;
    ReadDirectory(secondCount);
    if (!(theSettings.OptionsLow & kOptFlagsLoaded))
        theMainLog.Log("No flags loaded");
    // The keep list is loaded only while it has no file name, so reloading the archives does not
    // read it again.
    if (theIconKeep.GetFileName().IsEmpty())
        theIconKeep.Load();
    m_mainPath = main;
    m_secondPath = second;
    m_loaded = TRUE;
    return 1;
}

// An entry's size is the gap between its offset and the next record's: offsets 100, 350 and 900
// give entries of 250 and 550 bytes. The last record therefore only closes the list, and n records
// describe n - 1 entries. The result counts skipped entries too.
int CDat2::ReadDirectory(int n)
{
    if (!m_currentStream || n <= 0)
        return 0;
    m_work.archive = m_archive == kDatMain ? kDatMain : kDatSecond;
    m_seekFlags = m_archive == kDatMain && !m_looseFlags;
    if (m_seekFlags) {
        CString sprite = theSettings.FlagSetName.IsEmpty() ? CString("flags1") : theSettings.FlagSetName;
        sprite += ".shp";
        // The name is kept in upper case because it is compared with directory names after those
        // were upper-cased.
        m_flagSpriteName = sprite.MakeUpper().str();
    }

    // The whole directory in one read; the count was cut to what the file holds.
    std::vector<uint8_t> dir(static_cast<size_t>(n) * kRecordSize);
    if (!ReadAt(m_currentStream, 4, dir.data(), dir.size()))
        return 0;
    const uint64_t fileSize = m_currentSize;
    const BOOL secondOfTwo = m_archive == kDatSecond && m_mainStream;
    uint32_t offset = Le32(dir.data());
    for (int i = 0; i + 1 < n; ++i) {
        const uint8_t* rec = dir.data() + static_cast<size_t>(i) * kRecordSize;
        char name[kNameSize + 1];
        std::memcpy(name, rec + 4, kNameSize);
        // The name field may be full and carry no terminator, so one is added here. Such a
        // 13-character name then fails the length test below.
        name[kNameSize] = 0;
        const uint32_t next = Le32(rec + kRecordSize);
        const uint32_t start = offset;
        // The offset moves on before any test can skip the record, so the next entry still gets
        // its proper start.
        offset = next;
        // An entry must lie inside the file, after its start.
        if (next < start || next > fileSize)
            continue;
        if (std::strlen(name) > 12)
            continue;
        // Keys are upper-cased as every lookup upper-cases the wanted name: in windows-1252,
        // accented letters too.
        for (char* p = name; *p; ++p)
            *p = plat::ToUpper1252(*p);
        std::string key(name);
        // Without the extension TIGER.SHP and TIGER.PNG share the key TIGER, and one replaces the
        // other by the rules below.
        if (size_t dot = key.rfind('.'); dot != std::string::npos)
            key.erase(dot);
        // The main library wins over the second; within one archive the later record wins.
        if (secondOfTwo) {
            auto it = m_dir.find(key);
            if (it != m_dir.end() && it->second.archive == kDatMain)
                continue;
        }
        const BYTE kind = KindOfName(name);
        if (!kind)
            continue;
        m_work.offset = start;
        m_work.size = next - start;
        m_work.kind = kind;
        if (kind == kDatKindPng) {
            m_dir[key] = m_work;
            continue;
        }
        // The frame count is the first 32-bit value of an S16 entry but the second of a SHP entry.
        // Working in 64 bits keeps the bounds test from wrapping.
        const uint64_t countAt = kind == kDatKindS16 ? start : uint64_t(start) + 4;
        uint8_t b[4];
        if (countAt + 4 > next || !ReadAt(m_currentStream, countAt, b, 4))
            continue;
        const uint32_t frames = Le32(b);
        // The flag sprite is looked for before the frame count is tested, since it need not have
        // the nine frames of an icon.
        if (m_seekFlags && kind == kDatKindShp && m_flagSpriteName == name)
            LoadDatFlags();
        // Only sprites with exactly nine frames enter the directory, and G16.SHP stays out even if
        // it has nine.
        if (frames == kIconFrames && std::strcmp(name, "G16.SHP") != 0)
            m_dir[key] = m_work;
    }
    return n - 1;
}

void CDat2::LoadDatFlags()
{
    // The flag sprite is the work entry; its flags become set 0.
    std::vector<uint8_t> bytes(m_work.size);
    if (!ReadAt(m_currentStream, m_work.offset, bytes.data(), bytes.size()))
        return;
    if (!m_flags.LoadShpFlagData(bytes.data(), bytes.size(), CString(m_flagSpriteName), 0))
        return;
    theSettings.OptionsLow |= kOptFlagsLoaded;
}

int CDat2::LoadLooseFlags()
{
    m_looseFlags = FALSE;
    struct Candidate {
        const CString* folder;
        const char* name;
        BOOL (CFlags2::*load)(CString, int);
    };
    // The order is the priority: the equipment folder comes before the game folder, and within
    // each PNG comes before BMP.
    const Candidate candidates[] = {
        {&theSettings.EFileFolder, "HALVDAT/flag_med.png", &CFlags2::LoadPngStrip},
        {&theSettings.EFileFolder, "HALVDAT/flag_med.bmp", &CFlags2::LoadBmpStrip},
        {&theSettings.EFileFolder, "HALVDAT/flags1.shp", &CFlags2::LoadShpFlags},
        {&theSettings.GameFolder, "HALVDAT/flag_med.png", &CFlags2::LoadPngStrip},
        {&theSettings.GameFolder, "HALVDAT/flag_med.bmp", &CFlags2::LoadBmpStrip},
    };
    for (const Candidate& c : candidates) {
        if (c.folder->IsEmpty())
            continue;
        const CString path = *c.folder + c.name;
        if (!FileExists(path))
            continue;
        // A file that is there but does not load gives no flags: the next one is tried.
        if (!(m_flags.*c.load)(path, 0))
            continue;
        m_looseFlags = TRUE;
        theSettings.OptionsLow |= kOptFlagsLoaded;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Lookup and decoding

int CDat2::FindIcon(CString& name, BOOL useKeepList)
{
    CString key = SplitPath(name, 1);
    key.MakeUpper();
    auto it = m_dir.find(key.str());
    // The keep list is asked only after a direct miss, so an icon the library holds under its own
    // name is not translated away.
    if (it == m_dir.end() && useKeepList) {
        theIconKeep.Translate(key);
        it = m_dir.find(key.str());
    }
    if (it == m_dir.end())
        return 0;
    // The caller's name changes only on success, to the key that matched. The entry, stream and
    // size set here are what ReadCurrentEntry reads from, so they must change together.
    name = key;
    m_work = it->second;
    m_entryOffset = m_work.offset;
    if (m_work.archive == kDatMain) {
        m_currentStream = m_mainStream;
        m_currentSize = m_mainSize;
    } else {
        m_currentStream = m_secondStream;
        m_currentSize = m_secondSize;
    }
    return 1;
}

int CDat2::LoadIcon(CString name, BOOL decode)
{
    name.MakeUpper();
    CString base = SplitPath(name, 1);
    if (!theSettings.EFileFolder.IsEmpty() && !base.IsEmpty()) {
        const CString loose = theSettings.EFileFolder + "HALVDAT/" + base + ".PNG";
        // A loose PNG takes precedence over both archives. If it fails to load, the result is 0
        // and the archives are not tried.
        if (plat::FileExists(loose))
            return LoadPngIcon(nullptr, loose);
    }
    if (!FindIcon(base, TRUE))
        return 0;
    switch (m_work.kind) {
    case kDatKindPng: return LoadPngIcon(m_currentStream, nullptr);
    case kDatKindS16: return LoadS16Frame();
    // The decode flag matters only for SHP icons; the other two kinds are decoded in full either
    // way.
    case kDatKindShp: return ReadShpFrame(decode);
    default: return 0;
    }
}

BOOL CDat2::ReadCurrentEntry()
{
    m_entry.resize(m_work.size);
    if (uint64_t(m_entryOffset) + m_work.size > m_currentSize)
        return FALSE;
    // An empty entry counts as read, so callers must cope with an empty m_entry.
    return m_work.size == 0 || ReadAt(m_currentStream, m_entryOffset, m_entry.data(), m_entry.size());
}

int CDat2::ClampFacing()
{
    // Facings run from -8 to 9, and a negative one means the same frame mirrored: -3 gives frame
    // 3, 12 is cut to 9, and 0 gives frame 1. The clamped value is stored back, so the decoders
    // can rely on its sign.
    m_facing = std::clamp(m_facing, -8, 9);
    return std::clamp(m_facing < 0 ? -m_facing : m_facing, 1, 9);
}

int CDat2::ReadShpFrame(BOOL decode)
{
    if (!ReadCurrentEntry())
        return 0;
    const int frame = ClampFacing();
    SetBuffer(m_frameBuffer.data(), FALSE);
    AttachData(m_entry.data(), m_entry.size(), CString());
    int ok = 0;
    // Facings count from 1 but the frame table from 0.
    if (ReadFrameTable(0) && ReadFrameHeader(frame - 1)) {
        m_currentFrame = frame;
        // Rows above 0 count from 0: the frame covers |y start| + y end + 1 rows.
        if (m_frame.xStart < 0)
            m_frame.xStart = 0;
        if (m_frame.yStart < 0) {
            m_frame.yEnd = ShpLastRowFromZero(m_frame.yStart, m_frame.yEnd);
            m_frame.yStart = 0;
        }
        if (decode) {
            // The rows straight into the frame buffer, without a virtual call per pixel; the
            // rules are those of PutPixel.
            if (AllocFrame()) {
                size_t pos = m_pos;
                DecodeShpRows(m_data, m_size, pos, m_frame.xStart, m_frame.yStart, m_frame.yEnd,
                              [this](int* x, int row, int value, bool) { PutIconPixel(x, row, value); });
                ok = 1;
            }
        } else {
            // Without decoding, the frame only gets its size and a background fill, which is
            // enough for callers that need the dimensions.
            ok = AllocFrame() ? 1 : 0;
        }
    }
    // The decoder must not keep a pointer into m_entry, as the next entry's resize may move those
    // bytes.
    AttachData(nullptr, 0, CString());
    return ok;
}

BOOL CDat2::AllocFrame()
{
    // Both ends are inclusive: columns 10 to 59 give a width of 50. The difference is taken in 64
    // bits because extreme header values would overflow an int.
    const int64_t w = int64_t(m_frame.xEnd) - m_frame.xStart + 1;
    const int64_t h = int64_t(m_frame.yEnd) - m_frame.yStart + 1;
    if (w < 1 || h < 1 || !m_buffer) {
        m_width = m_height = 0;
        return FALSE;
    }
    m_x0 = m_frame.xStart;
    m_y0 = m_frame.yStart;
    // An oversized frame is cut, not scaled, and PutIconPixel drops the pixels that no longer fit.
    m_width = static_cast<int32_t>(std::min<int64_t>(w, kIconMaxWidth));
    m_height = static_cast<int32_t>(std::min<int64_t>(h, kIconMaxHeight));
    m_bpp = 8;
    m_topDown = 0;
    // The header has to be updated after size and depth are set, since the capacity test below
    // uses the image size that results.
    UpdateHeader(TRUE);
    if (m_imageSize > static_cast<uint32_t>(m_capacity)) {
        m_width = m_height = 0;
        return FALSE;
    }
    // The rest of the fixed buffer is never drawn: the picture's own bytes are enough.
    std::memset(m_buffer, m_bgIndex, m_imageSize);
    return TRUE;
}

void CDat2::PutPixel(int* x, int row, int value)
{
    PutIconPixel(x, row, value);
}

inline void CDat2::PutIconPixel(int* x, int row, int value)
{
    // Background and transparent pixels only advance the column; the fill made by AllocFrame stays
    // visible there.
    if (value == m_bgIndex || value == kPg2TransparentIndex) {
        if (*x < INT32_MAX) // an x start at the largest column never wraps
            ++*x;
        return;
    }
    // Positions left of or above the frame's origin are pulled to column 0 or row 0, not dropped.
    int column = std::max(*x - m_x0, 0);
    int r = std::max(row - m_y0, 0);
    // Pixels past the cut edge are dropped before mirroring, so none lands on the far side.
    if (column >= m_width || r >= m_height)
        return;
    if (m_facing < 0)
        column = m_width - column - 1;
    // Rows are stored bottom first: in a frame 40 rows high, row 0 goes to stored row 39.
    m_buffer[static_cast<size_t>(m_height - 1 - r) * m_stride + column] = static_cast<BYTE>(value);
    ++*x;
}

int CDat2::LoadS16Frame()
{
    if (!ReadCurrentEntry())
        return 0;
    CByteReader in(m_entry);
    const uint32_t n = in.U32();
    if (!in.ok() || n == 0 || uint64_t(n) * kS16RecordSize > in.Remaining())
        return 0;
    const int frame = ClampFacing();
    // A sprite with fewer frames than the wanted facing fails; no other frame is shown in its
    // place.
    if (static_cast<uint32_t>(frame) > n)
        return 0;
    SS16Frame rec;
    in.Seek(4 + static_cast<size_t>(frame - 1) * kS16RecordSize);
    ReadS16Frame(in, rec);
    // The pixel offset in the record counts from the end of the frame records, so the count field
    // and all n records are added to it.
    const uint64_t data = 4 + uint64_t(n) * kS16RecordSize + static_cast<uint32_t>(rec.dataOffset);
    if (!in.ok() || rec.dataOffset < 0 || data > m_entry.size() || rec.width < 1 || rec.height < 1 ||
        rec.pictureWidth < 1 || rec.pictureHeight < 1)
        return 0;
    m_currentFrame = frame;
    const int picW = std::min(rec.pictureWidth, kIconMaxWidth);
    const int picH = std::min(rec.pictureHeight, kIconMaxHeight);
    const int64_t pixels = int64_t(rec.width) * rec.height;
    // The encoded block is centred in the picture: 60 columns in a width of 80 start at 10. A
    // block wider than the picture gives a negative start, and PutPixel16 then drops columns on
    // both sides.
    const int ox = (picW - rec.width) / 2;
    const int oy = (picH - rec.height) / 2;
    // Rows are laid out by their encoded width; what falls outside the picture is dropped.
    const int w = rec.width;
    SetBuffer(m_frameBuffer.data(), FALSE);
    SetFormat(picW, picH, 24, 0);
    // At 24 bits the picture may take three times m_capacity, but no more than the frame buffer
    // really holds.
    if (m_imageSize > 3u * static_cast<uint32_t>(m_capacity) || m_imageSize > m_frameBuffer.size())
        return 0;
    for (int y = 0; y < picH; ++y) {
        BYTE* p = m_buffer + static_cast<size_t>(y) * m_stride;
        for (int x = 0; x < picW; ++x, p += 3) {
            // The bytes run blue, green, red, as in PutPixel16. This fill remains wherever the
            // encoded block does not reach.
            p[0] = 0xD8;
            p[1] = 0xE4;
            p[2] = 0xF8;
        }
    }
    int64_t put = ReadS16Pixels(m_entry.data(), m_entry.size(), static_cast<size_t>(data), rec.coding == 1,
                                pixels, [&](int64_t k, uint16_t v) {
                                    // The running index is split by the encoded width, not the
                                    // picture's: with w = 60, pixel 125 is column 5 of row 2.
                                    PutPixel16(static_cast<int>(k % w) + ox, static_cast<int>(k / w) + oy, v);
                                });
    // Data that ends early counts as failure, although the pixels decoded so far are already in
    // the buffer.
    if (put < pixels)
        return 0;
    return put > 0 ? 1 : 0;
}

void CDat2::PutPixel16(int x, int y, uint16_t c)
{
    BYTE r, g, b;
    // In 5-6-5 form this value is full red and full blue without green, the magenta that marks
    // transparency.
    if (c == 0xF81F) {
        const COLORREF t = TransparentColour();
        r = GetRValue(t);
        g = GetGValue(t);
        b = GetBValue(t);
    } else {
        Rgb16ToRgb(c, r, g, b);
    }
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (m_facing < 0)
        x = m_width - x - 1;
    BYTE* p = m_buffer + static_cast<size_t>(m_height - 1 - y) * m_stride + static_cast<size_t>(x) * 3;
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

int CDat2::LoadPngIcon(FILE* stream, const char* path)
{
    BYTE* rgb = nullptr;
    int w = 0, h = 0, ch = 0;
    if (path) {
        PngLoadImageFile(path, &rgb, &w, &h, &ch);
    } else {
        // The stream must be the one FindIcon selected, because ReadCurrentEntry reads from the
        // current stream and not from this argument.
        if (!stream || stream != m_currentStream || !ReadCurrentEntry() || m_entry.empty())
            return 0;
        // The PNG is read from its entry's bytes alone, never into the next entry.
        FILE* mem = fmemopen(m_entry.data(), m_entry.size(), "rb");
        if (!mem)
            return 0;
        PngReadImage(mem, &rgb, &w, &h, &ch);
        std::fclose(mem);
    }
    if (!rgb)
        return 0;
    int ok = StorePngIcon(rgb, w, h, ch);
    // The decoded pixels belong to this method; StorePngIcon only copies from them.
    std::free(rgb);
    return ok;
}

int CDat2::StorePngIcon(const BYTE* rgb, int width, int height, int channels)
{
    const int frame = ClampFacing();
    const BOOL mirrored = m_facing < 0;
    const int cell = frame - 1;
    m_currentFrame = frame;
    int left = 0, top = 0, cw = width, chh = height;
    // A picture of at least 240 by 150 with both sides divisible by 3 is taken as a 3 by 3 sheet
    // of facings. In a 300 by 180 sheet, frame 6 is cell 5, in column 2 and row 1, so it starts at
    // 200, 60 and measures 100 by 60. A picture of another size serves whole for each facing.
    if (width >= 240 && height >= 150 && width % 3 == 0 && height % 3 == 0) {
        cw = width / 3;
        chh = height / 3;
        left = (cell % 3) * cw;
        top = (cell / 3) * chh;
    }
    if (cw > kIconMaxWidth) {
        // An oversized cell loses about the same amount on both sides, so its middle is kept.
        left += (cw - kIconMaxWidth) / 2;
        cw = kIconMaxWidth;
    }
    if (chh > kIconMaxHeight) {
        top += (chh - kIconMaxHeight) / 2;
        chh = kIconMaxHeight;
    }
    SetBuffer(m_frameBuffer.data(), FALSE);
    SetFormat(cw, chh, 24, 0);
    if (m_imageSize > 3u * static_cast<uint32_t>(m_capacity) || m_imageSize > m_frameBuffer.size())
        return 0;
    // The key colour is the top-left pixel of the whole picture, not of the chosen cell, and it is
    // replaced wherever it occurs. Channels beyond the third are skipped over.
    const BYTE* key = rgb;
    const COLORREF t = TransparentColour();
    for (int y = 0; y < chh; ++y) {
        const BYTE* src = rgb + (static_cast<size_t>(top + y) * width + left) * channels;
        BYTE* dst = m_buffer + static_cast<size_t>(chh - 1 - y) * m_stride;
        for (int x = 0; x < cw; ++x, src += channels) {
            BYTE* p = dst + static_cast<size_t>(mirrored ? cw - 1 - x : x) * 3;
            if (src[0] == key[0] && src[1] == key[1] && src[2] == key[2]) {
                p[0] = GetBValue(t);
                p[1] = GetGValue(t);
                p[2] = GetRValue(t);
            } else {
                p[0] = src[2];
                p[1] = src[1];
                p[2] = src[0];
            }
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Background and facings

void CDat2::SetBackground(COLORREF colour)
{
    // The exact colour is kept for the preview box, while decoded SHP frames can only use the
    // palette index chosen below. A frame already in the buffer keeps its old background until it
    // is decoded again.
    m_bgColour = colour;
    if (colour == kIconBackground) {
        m_bgIndex = kPg2TransparentIndex;
        return;
    }
    // These are the entries GetCustomColors offers, so a colour picked there gets an exact index
    // before the nearest match is tried.
    static const int kCandidates[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 153, 154, 155, 156, 157, 158};
    for (int i : kCandidates)
        if (RgbToColorref(Pg2DefaultPalette + 3 * i) == colour) {
            m_bgIndex = static_cast<BYTE>(i);
            return;
        }
    m_bgIndex =
        static_cast<BYTE>(NearestPaletteIndex(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void CDat2::GetCustomColors(COLORREF colours[16])
{
    colours[0] = kIconBackground;
    for (int i = 1; i <= 9; ++i)
        colours[i] = RgbToColorref(Pg2DefaultPalette + 3 * i);
    // The last six places take palette entries 143 + 10 = 153 to 143 + 15 = 158.
    for (int i = 10; i < 16; ++i)
        colours[i] = RgbToColorref(Pg2DefaultPalette + 3 * (143 + i));
}

void CDat2::PrevFrame()
{
    if (m_facing <= -8)
        m_facing = 9;
    else
        --m_facing;
    // The cycle has no 0 or -1: stepping back from 1 leads to -2, and from -8 to 9.
    if (m_facing == 0 || m_facing == -1)
        m_facing = -2;
}

void CDat2::NextFrame()
{
    if (m_facing >= 9)
        m_facing = -8;
    else
        ++m_facing;
    if (m_facing == 0 || m_facing == -1)
        m_facing = 1;
}

void CDat2::SetFacingIndex(int index)
{
    // Indexes 0 to 8 become facings 1 to 9, and 9 to 15 become -8 to -2, the same order NextFrame
    // follows.
    m_facing = index <= 8 ? index + 1 : index - 17;
}

// ---------------------------------------------------------------------------------------------
// Drawing support

COLORREF CDat2::GetIconPixel(int x, int y) const
{
    if (!m_buffer || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const BYTE* row = m_buffer + static_cast<size_t>(m_height - 1 - y) * m_stride;
    // An 8-bit frame stores palette indexes that need a lookup; a 24-bit one holds the colour
    // itself.
    if (m_bpp == 8)
        return RgbToColorref(Pg2DefaultPalette + 3 * row[x]);
    const BYTE* p = row + static_cast<size_t>(x) * 3;
    return RGB(p[2], p[1], p[0]);
}

CString CDat2::EquipmentIconName(int eqpCode)
{
    if (!theFileEQP.HasEntries())
        return CString();
    int set = theGame.loaded ? theGame.iconSet : 0;
    // An icon set outside the equipment file's range falls back to the first set.
    if (set < 0 || set >= kEqpIconSets)
        set = 0;
    CString name = theFileEQP.GetEqpAt(eqpCode)->GetIcon(set);
    return name.MakeUpper();
}

void CDat2::BlitFrame(CDC* dc, int x, int y) const
{
    if (!dc || !m_buffer || m_width < 1 || m_height < 1)
        return;
    dc->StretchDIBits(x, y, m_width, m_height, 0, 0, m_width, m_height, m_buffer, &m_bmi.bmiHeader,
                      DIB_RGB_COLORS, SRCCOPY);
}

void CDat2::DrawPreviewBox(CDC* dc) const
{
    if (!dc)
        return;
    // The viewport origin stays moved after this call, and DrawIcon relies on that: its icon and
    // flag positions are relative to the box.
    dc->SetViewportOrg(m_previewX, m_previewY);
    dc->DrawEdge(0, 0, 104, 64, EDGE_SUNKEN, BF_RECT);
    dc->FillSolidRect(2, 2, 100, 60, m_bgColour);
}

void CDat2::DrawIcon(CDC* dc, CString name, int country, int flagSet)
{
    if (!dc)
        return;
    DrawPreviewBox(dc);
    if (LoadIcon(name, TRUE))
        DrawFrameAt(dc, 2, 2, FALSE);
    const int set = flagSet == 1 ? 1 : 0;
    // Countries count from 1 and flags from 0. The flag is drawn even when the icon was not found.
    if (country > 0 && country <= m_flags.GetFlagCount(set))
        m_flags.DrawFlag(dc, country - 1, 79, 3, set);
}

void CDat2::DrawEquipmentIcon(CDC* dc, int eqpCode, int country)
{
    if (!theFileEQP.HasEntries())
        return;
    DrawIcon(dc, EquipmentIconName(eqpCode), country, 0);
}

void CDat2::DrawFrameAt(CDC* dc, int x, int y, BOOL small) const
{
    if (!dc || !m_buffer || m_width < 1 || m_height < 1)
        return;
    const int boxW = small ? 60 : 100;
    const int boxH = small ? 50 : 60;
    // Only a smaller frame is centred: 80 by 40 in the 100 by 60 box moves by 10 each way. A
    // larger one keeps the given corner.
    if (m_width < boxW)
        x += (boxW - m_width) / 2;
    if (m_height < boxH)
        y += (boxH - m_height) / 2;
    BlitFrame(dc, x, y);
}

void CDat2::DrawFrameZoomed(CDC* dc, int x, int y) const
{
    if (!dc || !m_buffer || m_width < 1 || m_height < 1)
        return;
    const int w = m_width * 5 / 4;
    const int h = m_height * 5 / 4;
    // The enlarged frame is centred in 126 by 76: an 80 by 40 icon becomes 100 by 50 and moves by
    // 13 each way.
    dc->StretchDIBits(x + (126 - w) / 2, y + (76 - h) / 2, w, h, 0, 0, m_width, m_height, m_buffer,
                      &m_bmi.bmiHeader, DIB_RGB_COLORS, SRCCOPY);
}

void CDat2::DrawIconFitted(CDC* dc, CString name, CRect rect)
{
    if (!dc)
        return;
    const BOOL found = LoadIcon(name, TRUE);
    // The area is filled before the result is tested, so a missing icon leaves a plain background
    // and no remains of the last drawing.
    dc->FillSolidRect(rect.left, rect.top, rect.Width(), rect.Height(), kIconBackground);
    if (!found || m_width < 1 || m_height < 1)
        return;
    // The height is fitted first, the width only if the result is too wide. For a 100 by 40 icon
    // in a 52 by 52 area, 50 / 40 = 1.25 would give 125 columns, so 50 / 100 = 0.5 is used and 50
    // by 20 drawn.
    double scale = double(rect.Height() - 2) / m_height;
    if (m_width * scale > rect.Width() - 2)
        scale = double(rect.Width() - 2) / m_width;
    const int w = static_cast<int>(m_width * scale);
    const int h = static_cast<int>(m_height * scale);
    if (w < 1 || h < 1)
        return;
    dc->StretchDIBits(rect.left + 1, rect.top + 1, w, h, 0, 0, m_width, m_height, m_buffer, &m_bmi.bmiHeader,
                      DIB_RGB_COLORS, SRCCOPY);
}

void CDat2::DrawFlag(CDC* dc, int flag, int x, int y, BOOL large) const
{
    if (!dc)
        return;
    // Flags count from 0 here, unlike the country passed to DrawIcon, and come from set 0.
    if (flag >= 0 && flag < m_flags.GetFlagCount(0)) {
        if (large)
            m_flags.DrawFlag(dc, flag, x + 19, y + 17, 0);
        else
            m_flags.DrawFlag(dc, flag, x, y, 0);
    } else if (large) {
        dc->TextOut(x + 3, y + 3, "No Flag");
    } else {
        dc->TextOut(x, y, "NF");
    }
}

// ---------------------------------------------------------------------------------------------

std::vector<uint8_t> BuildDatArchive(const std::vector<SDatEntry>& entries)
{
    CByteWriter out;
    // One record more than there are entries: the closing one marks where the last entry ends,
    // which ReadDirectory needs to get its size.
    const uint32_t n = static_cast<uint32_t>(entries.size() + 1);
    out.U32(n);
    // With two entries n is 3 and the data starts at 4 + 17 * 3 = 55. Sizes of 100 and 50 then
    // give offsets 55 and 155, and 205 in the closing record.
    uint32_t offset = 4 + static_cast<uint32_t>(kRecordSize) * n;
    for (const SDatEntry& e : entries) {
        out.U32(offset);
        out.FixedStr(e.name, kNameSize);
        offset += static_cast<uint32_t>(e.bytes.size());
    }
    out.U32(offset);
    out.Zeros(kNameSize);
    // The data must follow in the same order as the records, because the offsets were summed in
    // that order.
    for (const SDatEntry& e : entries)
        out.Bytes(e.bytes.data(), e.bytes.size());
    return out.Data();
}
