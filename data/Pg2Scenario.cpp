// The older game's scenarios (.scn), read into a game:
//   0      1   hidden               12     2   start year (from the base year)
//   1      2   options1             14     3   victory turns 1..3
//   3      1   data block byte 5    17     3   -
//   4      2   -                    20     1   turns per day
//   6      1   weather              21     1   ground
//   7      1   latitude             22     4 x 97  players 1..4
//   8      2   start day            410    40 x 45 x 6  hex records, row by row
//   10     2   start month          11210  20  map picture name
//                                   11230  20  intro text name
//                                   11250  1   -
//                                   11251  99  trailer (settings of earlier editing tools)
//                                   11350  65-byte unit records to the end of the file
//
// Beside it: <name>.smx (more hex data), <name>.front (fronts and factions), and the map file
// named by the picture name (terrain and roads).
#include "data/Pg2Formats.h"
#include "platform/base/ByteIO.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/CGame.h"
#include "data/FileGAM.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "map/RepoLink.h"
#include "platform/image/CImage.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

const char* const kPg2TrailerMarkers[2] = {"varnholt", "lindqvaar"};

namespace {

// Copies bit `from` of src to bit `to` of dst.
void CopyBit(uint16_t& dst, uint16_t src, int from, int to)
{
    dst = static_cast<uint16_t>((dst & ~(1u << to)) | (((src >> from) & 1u) << to));
}

// A side file read whole; a file shorter than its layout is logged and not used.
bool ReadSideFile(const CString& path, size_t size, std::vector<uint8_t>& bytes)
{
    if (!plat::FileExists(path) || !plat::ReadWholeFile(path, bytes))
        return false;
    if (bytes.size() < size) {
        theMainLog.Log("[%s] ends early: %zu bytes of %zu; not used", path.GetString(), bytes.size(), size);
        return false;
    }
    return true;
}

// The reader the scenario loader and the units section use.
class CPg2ScenarioReader final : public IPg2ScenarioReader {
public:
    BOOL ReadPg2Scenario(CGame& game, CByteReader& in) override { return game.ReadPg2Scenario(in); }
    BOOL ReadPg2UnitRecord(CGame& game, CByteReader& in, CUnit& unit) override
    {
        // The units section of a .scn: the game being read is a scenario, whatever else is
        // loaded (the saved-game readers read their units themselves).
        (void)game;
        return ::ReadPg2UnitRecord(&in, unit, 0, TRUE);
    }
};

} // namespace

IPg2ScenarioReader& Pg2ScenarioReader()
{
    static CPg2ScenarioReader reader;
    return reader;
}

uint32_t VictoryFlagsFromOptions3(uint32_t victoryFlags, uint32_t options3)
{
    uint32_t v = victoryFlags & ~0x7Fu;
    if (!(options3 & 0x0010))
        v |= 0x01;
    if (options3 & 0x0010)
        v |= 0x02;
    if (options3 & 0x0040)
        v |= 0x04;
    if (options3 & 0x0080)
        v |= 0x08;
    return v | 0x20 | 0x40;
}

void ConvertPg2PlayerRecord(const uint8_t* r, SPlayer& p)
{
    p.country = r[0];
    std::memcpy(p.allies, r + 1, 4);
    p.aiStance = r[5];
    p.transports[0] = r[6]; // air
    p.transports[1] = r[7]; // naval
    p.deployedCount = LoadLE16(r + 8);
    p.hqCount = LoadLE16(r + 10);
    p.side = r[16];
    for (int t = 0; t < 40; ++t)
        p.turnPrestige[t] = LoadLE16(r + 17 + 2 * t);
    p.defaultExperience = p.turnPrestige[39];
}

void ConvertPg2HexRecord(const uint8_t* r, SHex& cell, BOOL keepOwner)
{
    const uint16_t w0 = LoadLE16(r);
    const uint16_t w1 = LoadLE16(r + 2);
    const uint16_t w2 = LoadLE16(r + 4);
    if (!keepOwner) {
        cell.flag = static_cast<uint8_t>(w0 & 0x1F);
        cell.owner = static_cast<uint8_t>((w0 >> 5) & 0x07);
    }
    // Victory and supply: supply of players 1..4 from w0, victory kinds of both sides from w1
    // (its first four bits in the order 1, 2, 3, 0).
    uint16_t v = static_cast<uint16_t>((cell.victory & ~0x0FFFu) | (w0 & 0x0F00u) | (w1 & 0x00F0u));
    CopyBit(v, w1, 1, 0);
    CopyBit(v, w1, 2, 1);
    CopyBit(v, w1, 3, 2);
    CopyBit(v, w1, 0, 3);
    cell.victory = v;
    // Deployment hexes of players 1..4 and the escape, mined-hex and other bits.
    uint16_t f = static_cast<uint16_t>((cell.hexFlags & ~0x0FFFu & ~0x1000u) | ((w1 >> 10) & 0x000Fu));
    CopyBit(f, w1, 8, 8);
    CopyBit(f, w1, 9, 11);
    CopyBit(f, w1, 15, 12);
    cell.hexFlags = f;
    CopyBit(cell.hexState, w1, 14, 9);
    cell.nameIndex = w2;
}

BOOL ReadPg2SmxFile(const CString& scenarioPath, CGame& game)
{
    std::vector<uint8_t> bytes;
    if (!ReadSideFile(SplitPath(scenarioPath, 4) + ".smx", kPg2SmxSize, bytes))
        return FALSE;
    const uint8_t* p = bytes.data() + 2;
    for (int r = 0; r < kPg2Rows; ++r)
        for (int c = 0; c < kPg2Cols; ++c, p += 6) {
            SHex& h = game.GetCellRC(r, c);
            h.waterSides = p[0];
            h.flag = p[1];
            h.owner = p[2];
            h.mineBits = p[3];
            const uint16_t mask = 0x01FF | 0x4000;
            h.hexState = static_cast<uint16_t>((h.hexState & ~mask) | (LoadLE16(p + 4) & mask));
        }
    return TRUE;
}

BOOL ReadPg2FrontFile(const CString& scenarioPath, SGameData& data)
{
    std::vector<uint8_t> bytes;
    if (!ReadSideFile(SplitPath(scenarioPath, 4) + ".front", kPg2FrontSize, bytes))
        return FALSE;
    for (int i = 0; i < 20; ++i) {
        data.frontsMask[i] = LoadLE32(bytes.data() + 4 * i);
        data.factionsMask[i] = LoadLE32(bytes.data() + 80 + 4 * i);
    }
    return TRUE;
}

BOOL ReadPg2MapFile(const CString& scenarioPath, CGame& game, bool* sizeFileRead)
{
    if (sizeFileRead)
        *sizeFileRead = false;
    // The picture name comes from the file: only its plain name is looked for, in our folders.
    const CString name = StoredBaseName(game.GetPictureName());
    if (name.IsEmpty())
        return TRUE;
    std::vector<CString> candidates;
    const CString above = GetParentFolder(scenarioPath);
    if (!above.IsEmpty())
        candidates.push_back(
            FormatStr("%sSCENARIO%c%s.map", WithTrailingSep(above).GetString(), kPathSep, name.GetString()));
    if (theSettings.HasMapFilesFolder())
        candidates.push_back(
            FormatStr("%s%s.map", WithTrailingSep(theSettings.MapFilesFolder).GetString(), name.GetString()));
    candidates.push_back(FormatStr("%sMAP%c%s.map", WithTrailingSep(theSettings.GameFolder).GetString(),
                                   kPathSep, name.GetString()));
    CString found;
    for (const CString& c : candidates)
        if (plat::FileExists(c)) {
            found = c;
            break;
        }
    if (found.IsEmpty()) {
        // The repository is asked only when the user has downloads on (the link answers 0
        // otherwise), and only into the game's own MAP folder.
        if (theSettings.GameFolder.IsEmpty() || !DownloadRepoMap(candidates.back()) ||
            !plat::FileExists(candidates.back()))
            return TRUE;
        found = candidates.back();
    }

    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(found, bytes))
        return TRUE;
    if (bytes.size() < 2) {
        // A load writes nothing: an empty map file is only logged, and the game folder stays.
        theMainLog.Log("[%s] is empty; the map keeps the scenario's hexes", found.GetString());
        return TRUE;
    }
    if (bytes.size() < kPg2MapFileSize) {
        theMainLog.Log("[%s] ends early: %zu bytes of %zu; the map keeps the scenario's hexes",
                       found.GetString(), bytes.size(), kPg2MapFileSize);
        return TRUE;
    }
    CByteReader in(bytes, found);
    const uint16_t number = in.U16();
    game.SetPictureName(FormatStr("%d", number));
    game.m_MapNumber = number;
    in.Skip(8);
    for (int r = 0; r < kPg2Rows; ++r)
        for (int c = 0; c < kPg2Cols; ++c) {
            SHex& h = game.GetCellRC(r, c);
            uint16_t t = in.U16();
            const uint8_t road = in.U8();
            in.Skip(4);
            if (t == 17 || t == 19)
                t = 15; // Impassable River
            else if (t == 18)
                t = 8; // Swamp
            else if (t > 19)
                t = 16; // Rough
            h.terrain = static_cast<uint8_t>(t);
            h.riverSides = 0;
            h.roadSides = road;
        }
    game.m_MapDefined = 1;
    game.m_FilePath = found;
    if (!theSettings.GameFolder.IsEmpty()) {
        const int read = game.ReadSizeFile(
            FormatStr("%sMAP%c%d_sizeCR.txt", WithTrailingSep(theSettings.GameFolder).GetString(), kPathSep, number));
        if (sizeFileRead)
            *sizeFileRead = read != 0;
        game.m_Rows = std::min<uint8_t>(game.m_Rows, kMapMaxRows);
        game.m_Cols = std::min<uint8_t>(game.m_Cols, kMapMaxCols);
    }
    return TRUE;
}

BOOL ReadPg2UnitRecord(CByteReader* in, CUnit& u, int nameOffset, BOOL scenarioLeaders)
{
    if (!in)
        return FALSE;
    // Read in place: the record is taken field by field from the file's bytes.
    const uint8_t* r = in->Peek(kPg2UnitRecordSize);
    if (!r) {
        in->Skip(kPg2UnitRecordSize); // records where the file ended
        return FALSE;
    }
    in->Skip(kPg2UnitRecordSize);
    const uint16_t fileFlagsA = LoadLE16(r);
    u.flagsA = static_cast<uint16_t>(fileFlagsA & ~(0x0001 | 0x0002 | 0x0200 | 0x2000));
    u.flagsB = static_cast<uint16_t>((LoadLE16(r + 2) & ~0x0001) | kUnitB_Valid);
    u.nameIndex = LoadLE16(r + 8);
    if (fileFlagsA & 0x0200) {
        // The file's own-name marker: its index counts from the caller's offset, and the unit
        // keeps an own name under this game's marker (the file's is cleared above).
        u.nameIndex = static_cast<uint16_t>(u.nameIndex + nameOffset);
        u.flagsA |= kUnitA_Named;
    }
    u.x = static_cast<int16_t>(LoadLE16(r + 10));
    u.y = static_cast<int16_t>(LoadLE16(r + 12));
    u.unitNumber = LoadLE16(r + 14);
    u.playerNumber = LoadLE16(r + 16);
    u.eqpCode = LoadLE16(r + 18);
    u.transportCode = LoadLE16(r + 20);
    u.carrierCode = LoadLE16(r + 22);
    u.experience = LoadLE16(r + 26);
    u.appearanceCode = LoadLE16(r + 28);
    if (u.appearanceCode != u.transportCode && u.appearanceCode != u.carrierCode)
        u.appearanceCode = u.eqpCode;
    u.leader = r[30];
    u.leaderChance = r[31];
    u.bars = r[32];
    u.deploy = r[33];
    u.player = r[34];
    u.side = r[35];
    u.country = r[36];
    u.suppression = r[37];
    u.strength = r[38];
    u.movesLeft = r[39];
    u.fuel = r[40];
    u.ammo = r[41];
    u.entrench = r[42];
    u.entrenchAux = r[43];
    u.aiHoldTurn = r[45];
    u.hits = r[49];
    u.face = r[50];
    u.reinfTurn = r[52];
    u.baseStrength = r[53];
    // Casualty counters, in the file's order, into the image words at 96, 86, 94, 80, 84, 82,
    // 98 and 100.
    static const int kKillSlot[8] = {8, 3, 7, 0, 2, 1, 9, 10};
    for (int i = 0; i < 8; ++i)
        u.kills[kKillSlot[i]] = r[54 + i];
    u.leaderSkill1 = r[62];
    u.leaderSkill2 = r[63];
    u.disbandTurn = r[64];
    u.turnPrestige = 0;
    if (scenarioLeaders && u.leader)
        u.leader = (u.leaderSkill1 || u.leaderSkill2) ? 2 : 1;
    u.CacheEqp();
    return TRUE;
}

BOOL CGame::ReadPg2Scenario(CByteReader& in)
{
    const CString file = in.Name();
    hidden = in.U8();
    options1 = in.U16();
    byte5 = in.U8();
    in.Skip(2);
    weather = in.U8();
    latitude = in.U8();
    startDay = in.U16();
    startMonth = in.U16();
    startYear = in.U16();
    for (int i = 1; i <= 3; ++i)
        victoryTurns[i] = in.U8();
    in.Skip(3);
    turnsPerDay = in.U8();
    ground = in.U8();
    uint8_t rec[kPg2PlayerRecordSize];
    for (auto& p : player)
        if (in.Bytes(rec, sizeof rec))
            ConvertPg2PlayerRecord(rec, p);
    CountPlayers();
    const uint8_t* cells = in.Peek(static_cast<size_t>(kPg2Rows * kPg2Cols * kPg2HexRecordSize));
    if (cells)
        for (int r = 0; r < kPg2Rows; ++r)
            for (int c = 0; c < kPg2Cols; ++c, cells += kPg2HexRecordSize)
                ConvertPg2HexRecord(cells, GetCellRC(r, c), FALSE);
    in.Skip(static_cast<size_t>(kPg2Rows * kPg2Cols * kPg2HexRecordSize));
    in.Bytes(m_PictureName, sizeof m_PictureName);
    m_PictureName[sizeof m_PictureName - 1] = 0;
    in.Bytes(introName, sizeof introName);
    introName[sizeof introName - 1] = 0;
    in.Skip(1);
    uint8_t t[kPg2TrailerSize + 1] = {};
    in.Bytes(t, kPg2TrailerSize);
    if (!in.ok())
        return FALSE;

    // A trailer holding one of the marker words is text, not settings.
    char text[kPg2TrailerSize + 1];
    for (int i = 0; i < kPg2TrailerSize; ++i)
        text[i] = t[i] == 0 ? ' ' : static_cast<char>(std::tolower(t[i]));
    text[kPg2TrailerSize] = 0;
    const bool marked = std::strstr(text, kPg2TrailerMarkers[0]) || std::strstr(text, kPg2TrailerMarkers[1]);
    if (marked) {
        options3 |= kOpt3Pg2Mode;
    } else {
        std::memcpy(music1, t, 20);
        music1[19] = 0;
        std::memcpy(music2, t + 20, 20);
        music2[19] = 0;
        for (int p = 0; p < kPlayers; ++p)
            player[p].defaultStrength = t[40 + p];
        protoTimeFrame = t[44];
        options3 = LoadLE32(t + 45) & ~static_cast<uint32_t>(kOpt3AlwaysCleared);
        // The rest of the trailer means something only to games that have a fronts file.
        if (plat::FileExists(WithTrailingSep(GetParentFolder(file)) + "Fronts.txt")) {
            options3 &= ~kOpt3Pg2Mode;
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < 3; ++k)
                    victoryHexes[side][1 + k] = t[49 + 3 * side + k];
            retreatUnits[0] = t[55];
            retreatUnits[1] = t[58];
            dword1018 = LoadLE32(t + 61);
            carried739[1] = t[74]; // offset 740
            word1026 = LoadLE16(t + 75);
            word1028 = LoadLE16(t + 77);
            msuUnits[0] = t[81];
            msuUnits[1] = t[82];
        } else {
            options3 |= kOpt3Pg2Mode;
        }
    }
    // A default strength of 0 means the game's own 10, in a trailer of settings and in a
    // trailer of text alike; kept as 0 it would show as 10 and be stored on the first view.
    for (auto& p : player)
        if (p.defaultStrength == 0)
            p.defaultStrength = 10;
    victoryFlags = VictoryFlagsFromOptions3(victoryFlags, options3);
    baseHexPrestige = 40;
    baseHexTurnPrestige = 0;
    kind = 2;

    // The older game's maps are 40 rows of 45 columns at most; a size file or the picture
    // tells the size in use.
    m_Rows = kPg2Rows;
    m_Cols = kPg2Cols;
    ReadPg2SmxFile(file, *this);
    bool sizeFromFile = false;
    ReadPg2MapFile(file, *this, &sizeFromFile);

    CString picture = GetPictureName();
    picture.TrimRight();
    picture = PlainStoredName(picture);
    // Looked up without asking or downloading: the loader of the current game asks for a
    // missing picture itself.
    bool found = false;
    if (!picture.IsEmpty()) {
        const CString where = FindMapPicture(picture, FALSE, FALSE);
        if (!where.IsEmpty()) {
            m_Picture.fileName = where;
            m_Picture.valid = 0;
            MapIdToPictureName(where, m_PictureName);
            found = true;
        }
    }
    if (found) {
        SetHexMetrics(45, 50, 60, FALSE);
        // Without a size file the picture's own size gives the rows and columns; its header
        // is read, the pixels only when the map is drawn.
        int width = 0, height = 0;
        if (!sizeFromFile && CImage::ReadSize(m_Picture.fileName, width, height)) {
            const CSize size(width, height);
            SetPictureSize(&size, 1, 0);
        }
    }
    // The map file fills rows 0..39 and columns 0..44; without a size file or a picture that
    // is the map's size.
    if (m_Rows == 0 || m_Cols == 0) {
        m_Rows = kPg2Rows;
        m_Cols = kPg2Cols;
    }
    m_MapDefined = 1;

    ReadPg2FrontFile(file, *this);
    return TRUE;
}

BOOL ConvertScnToXscn(const CString& path, BOOL log)
{
    if (path.IsEmpty() || !plat::FileExists(path)) {
        if (log)
            theMainLog.Log("cannot convert %s, ... not found", path.GetString());
        return FALSE;
    }
    const CString target = SplitPath(path, 4) + ".xscn";
    if (plat::FileExists(target)) {
        if (log)
            theMainLog.Log("Skipping %s, ... already exist as .xscn", path.GetString());
        return FALSE;
    }
    std::vector<uint8_t> bytes;
    BOOL ok = plat::ReadWholeFile(path, bytes) ? TRUE : FALSE;
    if (ok) {
        // A game of its own: its units, names and trigger count are not the current game's.
        CGame scratch;
        scratch.quiet = 1;
        scratch.UseOwnUnits();
        CUnitsInUseScope inUse(&scratch);
        CByteReader in(bytes, path);
        ok = scratch.ReadXscnSections(in, path, FALSE);
        if (ok) {
            CByteWriter out;
            // The target is written whole to a temporary file and renamed into place.
            ok = scratch.WriteXscnBody(out) && plat::WriteWholeFile(target, out.Data());
        } else if (log && !scratch.readError.IsEmpty()) {
            theMainLog.Log("%s", scratch.readError.GetString());
        }
    }
    if (!ok && log)
        theMainLog.Log("could not convert %s", path.GetString());
    return ok;
}
