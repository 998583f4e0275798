// Panzer General 2 map files (.map), 12,610 bytes, little-endian:
//   0   2   map number
//   2   2   columns in use (at most 45)
//   4   2   rows in use (at most 40)
//   6   4   reserved, 0
//  10   40 x 45 records of 7 bytes, row by row: terrain, river sides, road sides, 4 unused (0)
// The old game knows no Custom or ShallowSea terrain, and has codes this game does not use.
#include "map/CGameMap.h"

#include "core/AppServices.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace {

std::string Trimmed(const CString& text)
{
    const std::string s(text.GetString());
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

constexpr size_t kPg2HeaderSize = 10;
constexpr size_t kPg2RecordSize = 7;
constexpr size_t kPg2FileSize = kPg2HeaderSize + kPg2Rows * kPg2Cols * kPg2RecordSize;

CurrentGamePathFn g_currentGamePath = nullptr;

uint8_t TerrainForPg2(uint8_t t)
{
    if (t == kTerCustom)
        return 7; // Sand
    if (t == kTerShallowSea)
        return kTerOcean;
    return t;
}

} // namespace

CurrentGamePathFn InstallCurrentGamePath(CurrentGamePathFn fn)
{
    return std::exchange(g_currentGamePath, fn);
}

void CGameMap::WritePg2Map(CByteWriter& out, uint16_t number) const
{
    out.U16(number);
    out.U16(static_cast<uint16_t>(m_Cols < kPg2Cols ? m_Cols : kPg2Cols));
    out.U16(static_cast<uint16_t>(m_Rows < kPg2Rows ? m_Rows : kPg2Rows));
    out.Zeros(4);
    for (int r = 0; r < kPg2Rows; ++r)
        for (int c = 0; c < kPg2Cols; ++c) {
            const SHex& h = GetCellRC(r, c);
            // The older game reads the terrain as a 16-bit word: byte 1 stays 0 (river sides
            // there would read as a terrain code above 255). Rivers follow from the terrain.
            out.U16(TerrainForPg2(h.terrain));
            out.U8(h.roadSides);
            out.Zeros(4);
        }
}

int CGameMap::ReadPg2Map(const std::vector<uint8_t>& bytes, const CString& fileName, uint16_t& number)
{
    CByteReader in(bytes, fileName);
    if (bytes.size() < kPg2FileSize) {
        in.Seek(bytes.size());
        in.Skip(kPg2FileSize - bytes.size());
        return 0;
    }
    number = in.U16();
    in.Skip(8);
    for (int r = 0; r < kPg2Rows; ++r)
        for (int c = 0; c < kPg2Cols; ++c) {
            SHex& h = GetCellRC(r, c);
            const uint8_t t = in.U8();
            h.riverSides = in.U8();
            h.roadSides = static_cast<uint8_t>(in.U16() & 0xFF);
            in.Skip(3);
            if (t == 17 || t == 19) {
                theMainLog.Log("Hex(%d,%d) Found terrain=%d converted to %d (ocean)", c, r, t, kTerOcean);
                h.terrain = kTerOcean;
            } else if (t > 19) {
                theMainLog.Log("Hex(%d,%d) Found terrain=%d converted to 0 (clear)", c, r, t);
                h.terrain = kTerClear;
            } else {
                h.terrain = t;
            }
        }
    return 1;
}

int CGameMap::LoadMap(CString path, BOOL withNames, BOOL mapOnly)
{
    m_RecCtx.mapOnlyNames = withNames;
    if (GetExtLower(path) != ".map") {
        const int x = LoadMapx(path, withNames, mapOnly);
        if (x != 0)
            return x > 0 ? 1 : 0;
    }

    CString candidate;
    CString tried = path;
    if (FileExists(path)) {
        candidate = path;
    } else if (!path.IsEmpty()) {
        const CString n = SplitPath(path, 1);
        std::vector<CString> list;
        list.push_back(
            FormatString("%s%s.MAP", theSettings.GetScenarioFolder(TRUE).GetString(), n.GetString()));
        if (theSettings.HasMapFilesFolder())
            list.push_back(FormatString("%s%s.MAP", theSettings.MapFilesFolder.GetString(), n.GetString()));
        const CString gamePath = g_currentGamePath ? g_currentGamePath() : CString();
        if (!gamePath.IsEmpty()) {
            const CString folder = SplitPath(gamePath, 0);
            list.push_back(FormatString("%s%s.MAP", folder.GetString(), n.GetString()));
            list.push_back(FormatString("%sSCENARIO%c%s.MAP", GetParentFolder(gamePath).GetString(), kPathSep,
                                        n.GetString()));
        }
        list.push_back(
            FormatString("%sMAP%c%s.MAP", theSettings.GameFolder.GetString(), kPathSep, n.GetString()));
        for (const CString& c : list) {
            tried = c;
            if (FileExists(c)) {
                candidate = c;
                break;
            }
        }
    }
    if (candidate.IsEmpty()) {
        const int x = LoadMapx(path, withNames, mapOnly);
        if (x != 0)
            return x > 0 ? 1 : 0;
    }

    // The file is read and checked before the map is cleared: a file that cannot be read
    // leaves the map that was loaded.
    std::vector<uint8_t> bytes;
    if (candidate.IsEmpty() || !plat::ReadWholeFile(candidate, bytes)) {
        MsgInfo("file [%s]\nnot found\nyou'll not see Hexes data", tried.GetString());
        m_MapDefined = 0;
        return 0;
    }
    if (bytes.size() < kPg2FileSize) {
        MsgError("[%s] is too short for a map file: %zu bytes of %zu", candidate.GetString(), bytes.size(),
                 kPg2FileSize);
        return 0;
    }
    Clear(!mapOnly, withNames);
    if (mapOnly)
        ClearMapLayerLeftovers();
    m_HasConex = 0;
    // The picture is the one of this file's number, looked up below; nothing of the previous
    // map's picture may stay behind.
    m_Picture = SPictureRef{};
    uint16_t number = 0;
    ReadPg2Map(bytes, candidate, number);
    if (m_Rows == 0 || m_Cols == 0) {
        // A map without a size takes the one the file's header gives (its columns, then its
        // rows), held to the 45 x 40 the file can hold.
        const int cols = bytes[2] | bytes[3] << 8;
        const int rows = bytes[4] | bytes[5] << 8;
        m_Cols = static_cast<uint8_t>(cols >= 1 && cols <= kPg2Cols ? cols : kPg2Cols);
        m_Rows = static_cast<uint8_t>(rows >= 1 && rows <= kPg2Rows ? rows : kPg2Rows);
    }
    m_FilePath = candidate;
    SetPictureName(FormatString("%d", number));
    m_MapNumber = number;
    m_MapDefined = 1;
    if (withNames) {
        LoadNamesForMap(number, SplitPath(path, 0));
    } else if (m_Names.empty()) {
        m_Names.emplace_back("No name");
    }
    m_NameCount = static_cast<int>(m_Names.size());
    m_Modified = 0;
    // The picture of the map number is recorded now; a save takes the map's number from it.
    LoadMapPicture(*this, CString());
    return 1;
}

int CGameMap::CheckMapFile(const CString& path, CString& error)
{
    std::vector<uint8_t> bytes;
    if (!FileExists(path) || !plat::ReadWholeFile(path, bytes)) {
        error.Format("Cannot open [%s]", path.GetString());
        return 0;
    }
    if (GetExtLower(path) == ".mapx")
        return CheckMapx(bytes, path, error) >= 0 ? 1 : 0;
    if (bytes.size() < kPg2FileSize) {
        error.Format("[%s] is too short for a map file: %zu bytes of %zu", path.GetString(), bytes.size(),
                     kPg2FileSize);
        return 0;
    }
    return 1;
}

void CGameMap::ExportPg2Map(CString path)
{
    if (m_Rows < 1 || m_Cols < 1) {
        MsgError("\n Wrong mapfile size: %d rows x %d columns \n ", m_Rows, m_Cols);
        return;
    }
    if (m_Rows > kPg2Rows || m_Cols > kPg2Cols) {
        if (!MsgYesNo("Map has %d x %d, butoOnly 40 rows and 45 columns will be exported\nWill you tpo "
                      "continue?\n ",
                      m_Rows, m_Cols))
            return;
    }
    uint16_t number = m_MapNumber;
    if (number == kNoMapNumber)
        number = GetMapNumber(SplitPath(m_Picture.fileName, 1));
    if (number == kNoMapNumber) {
        CString answer = "65535";
        if (!plat::UiHost().PromptText(AppTitle(), "Enter/confirm map number to create mapfile", answer) ||
            answer.IsEmpty())
            return;
        // Digits only (blanks around them aside), and a number below 65535: text that is no
        // number is not taken as map 0, nor a larger one cut to 16 bits.
        const std::string typed = Trimmed(answer);
        const bool digits = !typed.empty() && typed.size() <= 5 &&
                            typed.find_first_not_of("0123456789") == std::string::npos;
        const unsigned long value = digits ? std::strtoul(typed.c_str(), nullptr, 10) : kNoMapNumber;
        number = static_cast<uint16_t>(value < kNoMapNumber ? value : kNoMapNumber);
        if (number == kNoMapNumber) {
            MsgError("\n no valid map number! \n");
            return;
        }
    }
    if (path.IsEmpty())
        path = FormatString("%sMAP%cMap%03d.map", theSettings.GameFolder.GetString(), kPathSep, number);
    path = SplitPath(path, 4) + ".map";
    plat::FilePickRequest req;
    req.path = path;
    req.title = "Select MAP file";
    req.filter = "Pg2 Map definition Files (*.MAP)|*.map|";
    req.defExt = "map";
    req.open = false;
    path = plat::UiHost().PickFile(req);
    if (path.IsEmpty())
        return;
    if (FileExists(path) &&
        !MsgYesNo("\n Mapfile: %s\n already exist, do you want to overwrite ? \n", path.GetString()))
        return;
    CByteWriter out;
    WritePg2Map(out, number);
    if (!plat::WriteWholeFile(path, out.Data())) {
        MsgError("\n Cannot create file %s \n ", path.GetString());
        return;
    }
    if (!(theSettings.Options2 & kOpt2SkipOKs))
        MsgInfo("\n %s (#%d succesfully created \n press ok to create map names \n ", path.GetString(),
                number);
    // The names are named after the number the map file was written with, in the game's MAP
    // folder, where reading that map file looks for the names of its number.
    const CString names =
        FormatString("%sMAP%cMAP_%03d.txt", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep, number);
    if (FileExists(names) &&
        !MsgYesNo("\n Mapnames file: %s\n already exist, do you want to overwrite ? \n", names.GetString()))
        return;
    // One name file, in the format the name import reads.
    ExportNames(names, TRUE, number);
}
