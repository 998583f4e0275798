// .mapx map files.
//
// Layout (little-endian):
//   tag          12   "HV-XMap " + version as four digits (written: 0010)
//   picture      20   picture name, zero-padded; a tiled map: 00 "Tiled map" 00..
//   rows          1   at most 110
//   columns       1   at most 121
//   cell count    2
//   cells        n x (2 + record)   row, column, hex record of the file's version
//   CONEX tag    10   version 7 on: "CONEX=" + entry count as four digits (not checked)
//   conex count   2   version 6 on
//   conex        n x 3   row, column, river connections
//   names        rest   "Names", then per name from index 1: length (u16), characters
#include "map/CGameMap.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstring>
#include <utility>

namespace {

constexpr char kMapxTag[] = "HV-XMap ";
constexpr char kTiledField[20] = {0, 'T', 'i', 'l', 'e', 'd', ' ', 'm', 'a', 'p'};

} // namespace

// Checks a whole file before anything of it is stored: the tag, the size, every entry's place
// and the names block. Returns the version, or -1 with error set.
int CheckMapx(const std::vector<uint8_t>& bytes, const CString& fileName, CString& error)
{
    CByteReader in(bytes, fileName);
    const uint16_t version = ReadFileTag(in, 12, kMapxTag);
    if (!in.ok()) {
        error = in.Error();
        return -1;
    }
    if (version == 65535) {
        error.Format("[%s] is not a map file: it does not begin with \"HV-XMap \"", fileName.GetString());
        return -1;
    }
    in.Skip(20);
    const int rows = in.U8();
    const int cols = in.U8();
    if (in.ok() && (rows > kMapMaxRows || cols > kMapMaxCols)) {
        error.Format("[%s] map size %d columns x %d rows is beyond 121 x 110, at offset %zu",
                     fileName.GetString(), cols, rows, in.Offset() - 2);
        return -1;
    }
    const int count = in.U16();
    const size_t recSize = static_cast<size_t>(HexRecordSize(version));
    for (int i = 0; i < count && in.ok(); ++i) {
        const int r = in.U8();
        const int c = in.U8();
        if (in.ok() && (r >= kMapMaxRows || c >= kMapMaxCols)) {
            error.Format("[%s] cell entry %d names hex (%d,%d), outside the map, at offset %zu",
                         fileName.GetString(), i + 1, c, r, in.Offset() - 2);
            return -1;
        }
        in.Skip(recSize);
    }
    if (version >= 6) {
        if (version >= 7)
            in.Skip(10);
        const int conex = in.U16();
        for (int i = 0; i < conex && in.ok(); ++i) {
            const int r = in.U8();
            const int c = in.U8();
            in.U8();
            if (in.ok() && (r >= kMapMaxRows || c >= kMapMaxCols)) {
                error.Format("[%s] river entry %d names hex (%d,%d), outside the map, at offset %zu",
                             fileName.GetString(), i + 1, c, r, in.Offset() - 3);
                return -1;
            }
        }
    }
    // The names block has no count: it ends with the file. A name cut short means the file is.
    if (in.ok() && in.Remaining() >= 5) {
        in.Skip(5);
        while (in.ok() && in.Remaining() >= 2) {
            const size_t len = in.U16();
            if (len == 0)
                break;
            in.Skip(len);
        }
    }
    if (!in.ok()) {
        error = in.Error();
        return -1;
    }
    return version;
}

namespace {

} // namespace

void CGameMap::WriteNamesBlock(CByteWriter& out) const
{
    out.Bytes("Names", 5);
    for (size_t i = 1; i < m_Names.size(); ++i) {
        const CString& name = m_Names[i];
        // A length of 0 ends the block when read, so an empty entry travels as one blank to
        // keep the indexes of the names after it.
        if (name.IsEmpty()) {
            out.U16(1);
            out.U8(' ');
            continue;
        }
        const int len = name.GetLength() > kMaxMapNameLength ? kMaxMapNameLength : name.GetLength();
        out.U16(static_cast<uint16_t>(len));
        out.Bytes(name.GetString(), static_cast<size_t>(len));
    }
}

void CGameMap::ReadNamesBlock(CByteReader& in)
{
    if (in.Remaining() < 5 || !in.ok())
        return;
    in.Skip(5);
    ClearNames();
    m_Names.emplace_back("No name");
    while (in.Remaining() >= 2) {
        const size_t len = in.U16();
        if (len == 0 || len > in.Remaining())
            break;
        // A longer name than the game takes is cut; the rest of it is skipped, not read as
        // the next length.
        const size_t keep = len > kMaxMapNameLength ? kMaxMapNameLength : len;
        CString name(reinterpret_cast<const char*>(in.Peek(keep)), static_cast<int>(keep));
        in.Skip(len);
        m_Names.push_back(name);
    }
    m_NameCount = static_cast<int>(m_Names.size());
    m_MapDefined = m_Names.size() >= 2 ? 1 : 0;
}

void CGameMap::WriteMapx(CByteWriter& out)
{
    int cells = 0, conex = 0;
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const SHex& h = GetCellRC(r, c);
            cells += h.IsEmpty() ? 0 : 1;
            conex += h.riverConex ? 1 : 0;
        }
    char tag[13];
    std::snprintf(tag, sizeof(tag), "HV-XMap %04d", kMapxVersion);
    out.Bytes(tag, 12);

    char pic[20] = {};
    if (HasNoPicture()) {
        std::memcpy(pic, kTiledField, sizeof(pic));
    } else if (m_Picture.fileName.IsEmpty()) {
        std::memcpy(pic, m_PictureName, sizeof(pic));
    } else {
        // At most 19 characters, so the name read back is the name written.
        const CString title = SplitPath(m_Picture.fileName, 1);
        std::strncpy(pic, title.GetString(), 19);
    }
    out.Bytes(pic, sizeof(pic));
    out.U8(m_Rows);
    out.U8(m_Cols);
    out.U16(static_cast<uint16_t>(cells));
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const SHex& h = GetCellRC(r, c);
            if (h.IsEmpty())
                continue;
            out.U8(static_cast<uint8_t>(r));
            out.U8(static_cast<uint8_t>(c));
            WriteHexRecord(out, h, kMapxVersion, m_RecCtx);
        }
    // Ten characters: from 10,000 entries on the count no longer fits the tag, which readers
    // skip unread; the count that matters is the word after it.
    char ctag[16];
    std::snprintf(ctag, sizeof(ctag), "CONEX=%04d", conex);
    out.Bytes(ctag, 10);
    out.U16(static_cast<uint16_t>(conex));
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            const SHex& h = GetCellRC(r, c);
            if (!h.riverConex)
                continue;
            out.U8(static_cast<uint8_t>(r));
            out.U8(static_cast<uint8_t>(c));
            out.U8(h.riverConex);
        }
    WriteNamesBlock(out);
}

int CGameMap::ReadMapx(const std::vector<uint8_t>& bytes, const CString& fileName, BOOL withNames,
                       BOOL mapOnly, CString& error)
{
    const int version = CheckMapx(bytes, fileName, error);
    if (version < 0)
        return 0;
    const unsigned v = static_cast<unsigned>(version);
    CByteReader in(bytes, fileName);
    in.Skip(12);

    Clear(!mapOnly, withNames);
    if (mapOnly)
        ClearMapLayerLeftovers();
    m_HasConex = 0;
    m_MapDefined = 0;
    // The picture reference is this file's (none for a tiled map), set again by the load.
    m_Picture = SPictureRef{};

    char pic[20];
    in.Bytes(pic, sizeof(pic));
    if (pic[0] == 0)
        SetTiledMarker();
    else
        SetPictureName(CString(pic, static_cast<int>(strnlen(pic, 19))));
    m_MapNumber = GetMapNumber(GetPictureName());

    m_Rows = in.U8();
    m_Cols = in.U8();
    m_FileRows = m_Rows;
    m_FileCols = m_Cols;

    const int count = in.U16();
    for (int i = 0; i < count; ++i) {
        const int r = in.U8();
        const int c = in.U8();
        ReadHexRecord(in, &GetCellRC(r, c), v, mapOnly, m_RecCtx);
    }
    if (v >= 6) {
        if (v >= 7)
            in.Skip(10);
        const int conex = in.U16();
        if (conex > 0)
            m_HasConex = 1;
        for (int i = 0; i < conex; ++i) {
            const int r = in.U8();
            const int c = in.U8();
            GetCellRC(r, c).riverConex = in.U8();
        }
    }
    if (withNames)
        ReadNamesBlock(in);
    return 1;
}

namespace {
AssembledPictureSaverFn g_assembledPictureSaver = nullptr;
}

BOOL CGameMap::SaveMapx(CString path)
{
    if (path.IsEmpty())
        path = m_FilePath;
    // A map without a file name has no file to go to: never ".mapx" in whatever folder the
    // program runs in.
    if (SplitPath(path, 1).IsEmpty()) {
        MsgError("The map has no file name.\nSave it with \"Save as MAPX file\" first.");
        return FALSE;
    }
    // The map is written under the name it was given, or not at all: the question the user
    // answered was about this name.
    if (!plat::HasKindExtension(path, "mapx")) {
        MsgError("Maps are written as .mapx files:\n%s", path.GetString());
        return FALSE;
    }
    CByteWriter out;
    WriteMapx(out);
    if (!plat::WriteWholeFile(path, out.Data())) {
        MsgErrorCreating(path);
        return FALSE;
    }
    m_FilePath = path;
    m_NeverWritten = 0;
    // The number follows the picture written: that of the picture file, else the map's own
    // picture name (a tiled map has none).
    m_MapNumber =
        GetMapNumber(m_Picture.fileName.IsEmpty() ? GetPictureName() : SplitPath(m_Picture.fileName, 1));
    m_Modified = 0;
    m_MapDefined = 1;
    // The file names a picture that exists only in the editor's memory: it may be written now,
    // or the map reopens without it.
    if (m_Picture.assembled && g_assembledPictureSaver)
        g_assembledPictureSaver(*this);
    return TRUE;
}

int CGameMap::LoadMapx(CString path, BOOL withNames, BOOL mapOnly)
{
    CString file;
    if (GetExtLower(path) == ".mapx" && FileExists(path)) {
        file = path;
    } else if (!path.IsEmpty()) {
        const CString n = SplitPath(path, 1);
        CString candidates[3];
        int k = 0;
        candidates[k++] =
            FormatString("%s%s.mapx", theSettings.GetScenarioFolder(TRUE).GetString(), n.GetString());
        if (theSettings.HasMapFilesFolder())
            candidates[k++] =
                FormatString("%s%s.mapx", theSettings.MapFilesFolder.GetString(), n.GetString());
        candidates[k++] =
            FormatString("%sMAP%c%s.mapx", theSettings.GameFolder.GetString(), kPathSep, n.GetString());
        for (int i = 0; i < k && file.IsEmpty(); ++i)
            if (FileExists(candidates[i]))
                file = candidates[i];
    }
    if (file.IsEmpty())
        return 0;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(file, bytes))
        return 0;
    CString error;
    if (!ReadMapx(bytes, file, withNames, mapOnly, error)) {
        MsgErrorStr(error);
        return -1;
    }
    if (m_MapNumber != kNoMapNumber && (m_Rows == 0 || m_Cols == 0))
        ReadSizeFile(
            FormatString("%sMAP%c%d_sizeCR.txt", theSettings.GameFolder.GetString(), kPathSep, m_MapNumber));
    // A size file may say anything; the grid holds no more than this.
    if (m_Rows > kMapMaxRows)
        m_Rows = kMapMaxRows;
    if (m_Cols > kMapMaxCols)
        m_Cols = kMapMaxCols;
    m_Modified = 0;
    m_MapDefined = 1;
    m_FilePath = file;
    m_NeverWritten = 0;
    // The picture is looked up now, so that the map knows its file (and a save its number);
    // one that is not found leaves the map its picture name, which a save writes back as it was.
    if (!HasNoPicture())
        LoadMapPicture(*this, PlainStoredName(GetPictureName()));
    return 1;
}

namespace {
MapxPickerFn g_mapxPicker = nullptr;
}

MapxPickerFn InstallMapxPicker(MapxPickerFn picker)
{
    return std::exchange(g_mapxPicker, picker);
}

AssembledPictureSaverFn InstallAssembledPictureSaver(AssembledPictureSaverFn saver)
{
    return std::exchange(g_assembledPictureSaver, saver);
}

BOOL CGameMap::SaveMapxAsked(BOOL saveAs, const CString& proposal)
{
    CString target = plat::WithKindExtension(m_FilePath, "mapx");
    const bool writtenThere = !m_NeverWritten && !SplitPath(m_FilePath, 1).IsEmpty() &&
                              plat::SamePath(target, m_FilePath);
    if (saveAs || !writtenThere) {
        plat::FilePickRequest req;
        req.path = !proposal.IsEmpty()             ? proposal
                   : !SplitPath(target, 1).IsEmpty() ? target
                                                     : theSettings.GetMapxFolder() + "*.mapx";
        req.title = "Select MAPX file";
        req.filter = "HV Mapx definition Files (*.MAPX)|*.mapx|";
        req.defExt = "mapx";
        req.open = false;
        req.finalName = [](const CString& chosen) { return plat::WithKindExtension(chosen, "mapx"); };
        target = plat::UiHost().PickFile(req);
        if (target.IsEmpty())
            return FALSE;
    }
    return SaveMapx(target);
}

CString CGameMap::AskMapxFile(CString& path, BOOL forLoading)
{
    const CString folder = theSettings.GetMapxFolder();
    const CString title = SplitPath(m_FilePath, 1);
    plat::FilePickRequest req;
    if (forLoading && m_FilePath.IsEmpty())
        req.path = folder + "*.mapx";
    else
        req.path = folder + title + ".mapx";
    if (forLoading && g_mapxPicker) {
        path = g_mapxPicker(req.path, CString());
        return path;
    }
    req.title = "Select MAPX file";
    req.filter = "HV Mapx definition Files (*.MAPX)|*.mapx|";
    req.defExt = "mapx";
    req.open = forLoading ? true : false;
    // A map is written as .mapx only: the replace question is about that name.
    if (!forLoading)
        req.finalName = [](const CString& chosen) { return plat::WithKindExtension(chosen, "mapx"); };
    path = plat::UiHost().PickFile(req);
    return path;
}
