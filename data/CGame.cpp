#include "data/CGame.h"

#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/FileGAM.h"
#include "data/GameLinks.h"
#include "data/ScenarioSideFiles.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

namespace {

IPg2ScenarioReader* g_pg2Reader = nullptr;

// A fixed character field read as its exact bytes, kept zero-terminated within the field.
// A fixed name field keeps every byte: one filled to its last byte has no terminating zero,
// and its readers take it by its size.
void ReadField(CByteReader& in, char* field, size_t n)
{
    in.Bytes(field, n);
}

// n single bytes of the block, as they stand (zeros when the file ends inside them).
void ReadRun(CByteReader& in, uint8_t* p, size_t n)
{
    in.Bytes(p, n);
}

void WriteRun(CByteWriter& out, const uint8_t* p, size_t n)
{
    out.Bytes(p, n);
}

void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t GetU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The game-state values at 6286: 25 words, four double words and six bytes, in file order.
constexpr int kStateWords = 25;
constexpr int kStateDwords = 4;
constexpr int kStateBytes = 6;
static_assert(kStateWords * 2 + kStateDwords * 4 + kStateBytes == 72, "game-state values");

// A text of the names section: a 16-bit length, then the bytes; 2047 characters are kept.
CString ReadNameText(CByteReader& in)
{
    const uint16_t len = in.U16();
    const uint8_t* p = in.Peek(len);
    if (!p) {
        in.Skip(len); // records the early end
        return CString();
    }
    CString s(reinterpret_cast<const char*>(p), std::min<int>(len, kMaxNameText - 1));
    in.Skip(len);
    return s;
}

void WriteNameText(CByteWriter& out, const CString& s)
{
    const int len = std::min(s.GetLength(), kMaxNameText);
    out.U16(static_cast<uint16_t>(len));
    out.Bytes(s.GetString(), static_cast<size_t>(len));
}

// The map section stores a cell unless all of bytes 0, 2..5, 8..13 and 20 and the words at
// 14, 16, 18 and 26 are zero. The river sides (byte 1) are worked out again from the
// connections after a load, and bytes 21..25, 28 and 29 mean nothing without a trigger type
// or a cell worth storing.
bool IsCellStored(const SHex& h)
{
    return h.terrain || h.roadSides || h.railSides || h.mineBits || h.waterSides || h.flag || h.owner ||
           h.victory || h.hexFlags || h.trigType || h.nameIndex || h.reserved || h.hexState || h.trigText;
}

constexpr const char* kNameErrorWarning = "Warning\nFound named units, without matching name\nThey have been "
                                          "renamed as \"Name Error\" \nReview before "
                                          "saving ...\n";

} // namespace

IPg2ScenarioReader* InstallPg2ScenarioReader(IPg2ScenarioReader* reader)
{
    return std::exchange(g_pg2Reader, reader);
}

// ---------------------------------------------------------------------------------------------
// Game object

namespace {
// Every game alive: all of them cache entries of the current equipment file.
std::set<CGame*>& LiveGames()
{
    static std::set<CGame*> games;
    return games;
}
} // namespace

CGame::CGame()
{
    ZeroGameData();
    m_game = this;
    LiveGames().insert(this);
}

CGame::~CGame()
{
    LiveGames().erase(this);
}

void CacheAllGameUnits()
{
    for (CGame* g : LiveGames()) {
        if (!g->units)
            continue;
        for (int i = 1; i <= g->unitCount && i <= kMaxUnits; ++i)
            g->units[i].CacheEqp();
    }
}

BOOL CGame::IsCurrentGame() const
{
    return static_cast<const CGame*>(&theGame) == this;
}

void CGame::CountPlayers()
{
    players = 0;
    for (const auto& p : player)
        if (p.country > 0)
            ++players;
    unitsPerPlayer = players > 0 ? kMaxUnits / players : 0;
}

int CGame::TriggerLineCount() const
{
    return IsCurrentGame() ? ScenarioTriggerLineCount() : m_triggerLines;
}

SHexRecordCtx CGame::RecordCtx() const
{
    SHexRecordCtx ctx = m_RecCtx;
    ctx.triggerLines = TriggerLineCount();
    // A mined hex of an old scenario without a side's mine bit gets the mines of the second
    // player's side.
    ctx.firstPlayerSide = player[1].side == 0 ? 0 : 1;
    return ctx;
}

BOOL CGame::FailRead(CByteReader& in, const char* why)
{
    if (why)
        in.Fail(why);
    readError = in.Error();
    return FALSE;
}

BOOL IsSide1Player(int p)
{
    if (!theGame.loaded || p < 1 || p > kPlayers)
        return 0;
    return theGame.player[p - 1].side == 0;
}

// ---------------------------------------------------------------------------------------------
// Data block
//
// Scenario part, file order (after the 14-byte header line):
//   3        offsets 3, 4, 5
//   50       scenarioName
//   20, 20   the map's picture and overlay names
//   60       introName, music1, music2
//   4 x 142  the players (ReadPlayer)
//   2, 2     offsets 662, 664
//   80       offset 582
//   6        startDay, startMonth, startYear
//   12       offsets 732..743
//   4        offsets 744..747
//   2        offsets 748, 749 (749 is written as a copy of 748)
//   2        offsets 750, 751
//   4        offsets 752..755
//   160      frontsMask, factionsMask
//   8        options1, options2, options3
//   4        options4 (from version 22)
//   4        victoryFlags (from version 24)
//   12       victoryTurns, victoryHexes
//   6        retreatUnits, msuUnits, killUnits
//   16       offset 952
//   8        offsets 1018, 1022..1025
//   4        offsets 1026, 1028

void CGame::ReadPlayer(CByteReader& in, int index)
{
    SPlayer& p = player[index];
    p.country = in.U8();
    ReadRun(in, p.allies, 4);
    p.side = in.U8();
    ReadRun(in, p.carried6, 2);
    p.aiPlayer = in.U8();
    p.aiStance = in.U8();
    ReadRun(in, p.carried10, 2);
    ReadRun(in, p.transports, 4);
    ReadRun(in, p.carried16, 4);
    p.prestige = in.U16();
    p.prestigeModifier = in.U16();
    in.Skip(4); // deployed and HQ counters: recounted from the units
    const uint16_t toBuy = in.U16();
    if (version >= 18)
        p.unitsToBuy = toBuy;
    p.defaultExperience = in.U16();
    p.defaultStrength = in.U16();
    if (p.defaultStrength == 0)
        p.defaultStrength = 10;
    PutU32(p.carried36, in.U32());
    PutU32(p.carried36 + 4, in.U32());
    for (auto& t : p.turnPrestige)
        t = in.U16();
}

void CGame::WritePlayer(CByteWriter& out, int index) const
{
    const SPlayer& p = player[index];
    out.U8(p.country);
    WriteRun(out, p.allies, 4);
    out.U8(p.side);
    WriteRun(out, p.carried6, 2);
    out.U8(p.aiPlayer);
    out.U8(p.aiStance);
    WriteRun(out, p.carried10, 2);
    WriteRun(out, p.transports, 4);
    WriteRun(out, p.carried16, 4);
    out.U16(p.prestige);
    out.U16(p.prestigeModifier);
    out.U16(p.deployedCount);
    out.U16(p.hqCount);
    out.U16(p.unitsToBuy);
    out.U16(p.defaultExperience);
    out.U16(p.defaultStrength);
    out.U32(GetU32(p.carried36));
    out.U32(GetU32(p.carried36 + 4));
    for (auto t : p.turnPrestige)
        out.U16(t);
}

BOOL CGame::ReadGameData(CByteReader& in, BOOL withHeader)
{
    if (withHeader && !ReadXscnHeader(in))
        return FALSE;
    campaign = in.U8();
    hidden = in.U8();
    byte5 = in.U8();
    in.Bytes(scenarioName, sizeof scenarioName);
    scenarioName[49] = 0;
    // The picture name comes straight from the file and is kept as its bytes (the tiled marker
    // included); one that is not a plain file name names no picture (see PlainStoredName).
    in.Bytes(m_PictureName, sizeof m_PictureName);
    m_PictureName[19] = 0;
    ReadField(in, m_OverlayName, sizeof m_OverlayName);
    ReadField(in, introName, sizeof introName);
    ReadField(in, music1, sizeof music1);
    ReadField(in, music2, sizeof music2);
    for (int i = 0; i < kPlayers; ++i)
        ReadPlayer(in, i);
    CountPlayers();
    word662 = in.U16();
    word664 = in.U16();
    ReadRun(in, carried582, sizeof carried582);
    startDay = in.U16();
    startMonth = in.U16();
    startYear = in.U16();
    ReadRun(in, &currentTurn, 12);
    ReadRun(in, &planeMoveBonus, 4);
    ReadRun(in, &lastTriggerTurn, 2);
    ReadRun(in, carried750, 2);
    ReadRun(in, &baseHexPrestige, 4);
    for (int i = 0; i < 20; ++i)
        frontsMask[i] = in.U32();
    for (int i = 0; i < 20; ++i)
        factionsMask[i] = in.U32();
    options1 = in.U16();
    options2 = in.U16();
    options3 = in.U32();
    if (version >= 22)
        options4 = in.U32();
    if (version >= 24)
        victoryFlags = in.U32();
    ReadRun(in, victoryTurns, 4);
    ReadRun(in, &victoryHexes[0][0], 8);
    ReadRun(in, retreatUnits, 2);
    ReadRun(in, msuUnits, 2);
    ReadRun(in, killUnits, 2);
    for (int i = 0; i < 4; ++i)
        carried952[i] = in.U32();
    dword1018 = in.U32();
    ReadRun(in, &useAi, 4);
    word1026 = in.U16();
    word1028 = in.U16();
    if (!in.ok())
        return FailRead(in, nullptr);

    options3 &= ~static_cast<uint32_t>(kOpt3AlwaysCleared);
    if (version <= 17)
        options3 &= ~static_cast<uint32_t>(kOpt3UnitsToBuy);
    if (version < 24) {
        // Older files kept the victory conditions among the option bits.
        uint32_t v = victoryFlags & ~0x7Fu;
        if (!(options3 & 0x0010))
            v |= 0x01;
        if (options3 & 0x0010)
            v |= 0x02;
        if (options3 & 0x0040)
            v |= 0x04;
        if (options3 & 0x0080)
            v |= 0x08;
        v |= 0x20 | 0x40;
        victoryFlags = v;
    }
    m_RecCtx.triggerLines = TriggerLineCount();
    m_RecCtx.firstPlayerSide = player[0].side == 0 ? 0 : 1;
    return TRUE;
}

BOOL CGame::WriteGameData(CByteWriter& out)
{
    out.U8(campaign);
    out.U8(hidden);
    out.U8(byte5);
    out.Bytes(scenarioName, sizeof scenarioName);
    out.Bytes(PictureFieldToWrite(), sizeof m_PictureName);
    out.Bytes(m_OverlayName, sizeof m_OverlayName);
    out.Bytes(introName, sizeof introName);
    out.Bytes(music1, sizeof music1);
    out.Bytes(music2, sizeof music2);
    for (int i = 0; i < kPlayers; ++i)
        WritePlayer(out, i);
    out.U16(word662);
    out.U16(word664);
    WriteRun(out, carried582, sizeof carried582);
    out.U16(startDay);
    out.U16(startMonth);
    out.U16(startYear);
    WriteRun(out, &currentTurn, 12);
    WriteRun(out, &planeMoveBonus, 4);
    lastTriggerTurn2 = lastTriggerTurn;
    WriteRun(out, &lastTriggerTurn, 2);
    WriteRun(out, carried750, 2);
    WriteRun(out, &baseHexPrestige, 4);
    for (int i = 0; i < 20; ++i)
        out.U32(frontsMask[i]);
    for (int i = 0; i < 20; ++i)
        out.U32(factionsMask[i]);
    out.U16(options1);
    out.U16(options2);
    out.U32(options3);
    out.U32(options4);
    out.U32(victoryFlags);
    WriteRun(out, victoryTurns, 4);
    WriteRun(out, &victoryHexes[0][0], 8);
    WriteRun(out, retreatUnits, 2);
    WriteRun(out, msuUnits, 2);
    WriteRun(out, killUnits, 2);
    for (int i = 0; i < 4; ++i)
        out.U32(carried952[i]);
    out.U32(dword1018);
    WriteRun(out, &useAi, 4);
    out.U16(word1026);
    out.U16(word1028);
    return TRUE;
}

// Status block of saved games, file order:
//   200        comment (file version 10 only; later files keep it after the header)
//   4 x 214    player status records (an older 214-byte layout below file version 14)
//   60 x 70    leaders
//   72         game-state values at 6286 in their widths
//   per hex    two words of hexState, then (file version 16+) the byte of hexByte; 110 x 121
//              hexes from version 27, 60 x 70 from 15, none below
//   106,480    hexRecord (file version 17+; 33,600 bytes below version 27)
//   2          offset 948 (file version 24+)
//   campaign   name, index, prototype chance, old medals (below 14), dossier (campaign only)

namespace {
// The order in which the older status layout filled the eight counters of each group.
constexpr int kOldCounterOrder[8] = {7, 3, 6, 0, 2, 1, 8, 9};
} // namespace

BOOL CGame::ReadStatusBlock(CByteReader& in, int fileVersion)
{
    if (fileVersion == 10)
        in.Bytes(comment, sizeof comment);
    for (auto& st : playerStatus) {
        if (fileVersion >= 14) {
            in.Bytes(st.generalName, sizeof st.generalName);
            ReadRun(in, st.carried50, sizeof st.carried50);
            for (auto& k : st.killed)
                k = in.U16();
            for (auto& l : st.losses)
                l = in.U16();
        } else {
            uint8_t* raw = reinterpret_cast<uint8_t*>(&st);
            ReadRun(in, raw, 52);
            raw[52] = in.U8();
            in.Skip(39);
            for (int i : kOldCounterOrder)
                st.killed[i] = static_cast<uint16_t>(in.U32());
            for (int i : kOldCounterOrder)
                st.losses[i] = static_cast<uint16_t>(in.U32());
        }
        for (auto& b : st.battles)
            b = in.U16();
        ReadRun(in, st.carried164, sizeof st.carried164);
    }
    ReadRun(in, reinterpret_cast<uint8_t*>(leaders), sizeof leaders);
    for (int i = 0; i < kStateWords; ++i)
        PutU16(gameState + 2 * i, in.U16());
    for (int i = 0; i < kStateDwords; ++i)
        PutU32(gameState + 2 * kStateWords + 4 * i, in.U32());
    ReadRun(in, gameState + 2 * kStateWords + 4 * kStateDwords, kStateBytes);
    if (version >= 15) {
        const int rows = version >= 27 ? 110 : 60;
        const int cols = version >= 27 ? 121 : 70;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int i = r * 122 + c;
                hexState[i][0] = in.U16();
                hexState[i][1] = in.U16();
                if (fileVersion >= 16)
                    hexByte[i] = in.U8();
            }
    }
    if (fileVersion >= 17)
        in.Bytes(hexRecord, version >= 27 ? sizeof hexRecord : 33600);
    if (fileVersion >= 24)
        ReadRun(in, status948, 2);
    if (campaign) {
        in.Bytes(campaignName, sizeof campaignName);
        campaignName[23] = 0;
        campaignIndex = in.U16();
        protoChance = in.U16();
        if (fileVersion < 14) {
            in.Bytes(oldMedals, sizeof oldMedals);
            // Five medal bytes per unit number. The old table ends at unit 400: units numbered
            // above it keep the medals they have.
            if (units)
                for (int u = 1; u <= unitCount; ++u) {
                    CUnit& unit = units[u];
                    if (unit.IsCore() && unit.unitNumber < kOldMedalUnits)
                        std::memcpy(unit.medals, oldMedals + 5 * unit.unitNumber, 5);
                }
        }
        in.Bytes(dossierFlag, fileVersion < 12 ? 50 : 100);
        dossierWords[0] = in.U16();
        dossierWords[1] = in.U16();
        dossierScore = in.U16();
        dossierByte = in.U8();
        dossierCount = in.U8();
        dossierDword = in.U32();
        in.Bytes(dossierBytes1, 100);
        in.Bytes(dossierBytes2, 100);
        in.Bytes(dossierRecord, sizeof dossierRecord);
        in.Bytes(dossierText, fileVersion < 12 ? 50 * 200 : sizeof dossierText);
        if (dossierCount > 100)
            dossierCount = 100;
    }
    if (!in.ok())
        return FailRead(in, nullptr);
    return TRUE;
}

BOOL CGame::WriteStatusBlock(CByteWriter& out) const
{
    for (const auto& st : playerStatus) {
        out.Bytes(st.generalName, sizeof st.generalName);
        WriteRun(out, st.carried50, sizeof st.carried50);
        for (auto k : st.killed)
            out.U16(k);
        for (auto l : st.losses)
            out.U16(l);
        for (auto b : st.battles)
            out.U16(b);
        WriteRun(out, st.carried164, sizeof st.carried164);
    }
    WriteRun(out, reinterpret_cast<const uint8_t*>(leaders), sizeof leaders);
    for (int i = 0; i < kStateWords; ++i)
        out.U16(GetU16(gameState + 2 * i));
    for (int i = 0; i < kStateDwords; ++i)
        out.U32(GetU32(gameState + 2 * kStateWords + 4 * i));
    WriteRun(out, gameState + 2 * kStateWords + 4 * kStateDwords, kStateBytes);
    for (int r = 0; r < 110; ++r)
        for (int c = 0; c < 121; ++c) {
            const int i = r * 122 + c;
            out.U16(hexState[i][0]);
            out.U16(hexState[i][1]);
            out.U8(hexByte[i]);
        }
    out.Bytes(hexRecord, sizeof hexRecord);
    WriteRun(out, status948, 2);
    if (campaign) {
        out.Bytes(campaignName, sizeof campaignName);
        out.U16(campaignIndex);
        out.U16(protoChance);
        out.Bytes(dossierFlag, sizeof dossierFlag);
        out.U16(dossierWords[0]);
        out.U16(dossierWords[1]);
        out.U16(dossierScore);
        out.U8(dossierByte);
        out.U8(dossierCount);
        out.U32(dossierDword);
        out.Bytes(dossierBytes1, 100);
        out.Bytes(dossierBytes2, 100);
        out.Bytes(dossierRecord, sizeof dossierRecord);
        out.Bytes(dossierText, sizeof dossierText);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Header line and sections

namespace {

// Checks a 14-byte header line: the game word somewhere in it and "%04d-%01d" from byte 8.
bool ParseHeader(const char* text14, int& ver, int& kindDigit)
{
    char buf[kXscnHeaderSize + 1] = {};
    std::memcpy(buf, text14, kXscnHeaderSize);
    if (!std::strstr(buf, "Halv"))
        return false;
    return std::sscanf(buf + 8, "%04d-%01d", &ver, &kindDigit) == 2;
}

} // namespace

BOOL CGame::ReadXscnHeader(CByteReader& in)
{
    char text[kXscnHeaderSize];
    if (!in.Bytes(text, sizeof text))
        return FailRead(in, nullptr);
    int ver = 0, kindDigit = 0;
    if (!ParseHeader(text, ver, kindDigit))
        return FailRead(in, "has no Halvard header line");
    if (kindDigit != 0) {
        kind = static_cast<uint8_t>(kindDigit);
        version = static_cast<uint16_t>(ver);
    }
    return TRUE;
}

BOOL CGame::WriteXscnHeader(CByteWriter& out)
{
    version = kGameDataVersion;
    char text[32];
    std::snprintf(text, sizeof text, "Halvard %04d-%d", version, kind % 10);
    out.Bytes(text, kXscnHeaderSize);
    return TRUE;
}

BOOL CGame::WriteMapSection(CByteWriter& out)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "<M:%04d>", kMapSectionVersion);
    out.Bytes(tag, 8);
    out.U8(m_Rows);
    out.U8(m_Cols);
    // The count is known once the cells are written: one walk over the grid into room for
    // every cell, then the count is put in its place and the unused room dropped. The whole
    // grid, its spare row 110 and column 121 too: a file that holds cells there keeps them
    // through a load and a save (the editor itself never puts anything there).
    const size_t countAt = out.Size();
    out.U16(0);
    const SHexRecordCtx ctx = RecordCtx();
    constexpr size_t kCellSize = 2 + HexRecordSize(kMapSectionVersion);
    const size_t start = out.Size();
    uint8_t* const base = out.Append(kCellSize * kGridRows * kGridStride);
    uint8_t* p = base;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridStride; ++c) {
            const SHex& h = GetCellRC(r, c);
            if (!IsCellStored(h))
                continue;
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(c);
            EncodeHexRecord(p + 2, h, kMapSectionVersion, ctx);
            p += kCellSize;
        }
    const size_t count = static_cast<size_t>(p - base) / kCellSize;
    out.Truncate(start + static_cast<size_t>(p - base));
    out.PatchU16(countAt, static_cast<uint16_t>(count));
    return TRUE;
}

BOOL CGame::ReadMapSection(CByteReader& in)
{
    if (in.Remaining() < 8)
        return FailRead(in, "has no map section");
    const uint16_t sectionVersion = ReadFileTag(in, 8, "<M:");
    if (sectionVersion == 65535)
        return FailRead(in, "has no map section tag");
    const uint8_t rows = in.U8();
    const uint8_t cols = in.U8();
    // Sizes past the grid are kept only as far as the grid goes; the size-file lookup of the
    // section reader runs for them.
    m_Rows = std::min<uint8_t>(rows, kMapMaxRows);
    m_Cols = std::min<uint8_t>(cols, kMapMaxCols);
    m_FileRows = rows;
    m_FileCols = cols;
    const uint16_t count = in.U16();
    const size_t need = static_cast<size_t>(count) * static_cast<size_t>(2 + HexRecordSize(sectionVersion));
    if (!in.ok() || count == 0 || need > in.Remaining()) {
        m_Grid.fill(SHex{});
        if (!in.ok())
            return FailRead(in, nullptr);
        if (count == 0)
            return TRUE;
        return FailRead(in, "map section holds more cells than the file");
    }
    const size_t cellSize = need / count;
    const uint8_t* p = in.Take(need);
    // The cells come row by row: the gaps between them (and the grid after the last) are
    // cleared as the walk passes them, so that the grid is written once. A cell out of that
    // order lands on a cell already cleared or read, which it replaces whole.
    const SHexRecordCtx ctx = RecordCtx();
    size_t cleared = 0;
    for (int i = 0; i < count; ++i, p += cellSize) {
        const int r = p[0];
        const int c = p[1];
        if (r >= kGridRows || c >= kGridStride)
            continue; // consumed, not stored
        const size_t at = static_cast<size_t>(r) * kGridStride + static_cast<size_t>(c);
        if (at >= cleared) {
            if (at > cleared)
                std::memset(static_cast<void*>(&m_Grid[cleared]), 0, (at - cleared) * sizeof(SHex));
            // A record replaces all of a cell but the river connections and the spare byte.
            m_Grid[at].riverConex = 0;
            m_Grid[at].spare = 0;
            cleared = at + 1;
        }
        DecodeHexRecord(p + 2, &m_Grid[at], sectionVersion, FALSE, ctx);
    }
    std::memset(static_cast<void*>(m_Grid.data() + cleared), 0, (m_Grid.size() - cleared) * sizeof(SHex));
    m_MapDefined = 1;
    return TRUE;
}

BOOL CGame::SkipMapSection(CByteReader& in)
{
    if (in.Remaining() < 8)
        return FailRead(in, "has no map section");
    const uint16_t sectionVersion = ReadFileTag(in, 8, "<M:");
    if (sectionVersion == 65535)
        return FailRead(in, "has no map section tag");
    in.Skip(2); // rows and columns
    const uint16_t count = in.U16();
    if (!in.ok())
        return FailRead(in, nullptr);
    const size_t need = static_cast<size_t>(count) * static_cast<size_t>(2 + HexRecordSize(sectionVersion));
    if (need > in.Remaining())
        return FailRead(in, "map section holds more cells than the file");
    in.Skip(need);
    return TRUE;
}

BOOL CGame::WriteUnitSection(CByteWriter& out)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "<U:%04u>", kUnitRecordVersion);
    out.Bytes(tag, 8);
    // A game without units of its own has none to write; it never borrows the current game's.
    if (!units)
        unitCount = 0;
    if (unitCount > kMaxUnits)
        unitCount = kMaxUnits;
    out.U16(unitCount);
    constexpr size_t kRecSize = UnitRecordSize(kUnitRecordVersion);
    uint8_t* p = out.Append(kRecSize * unitCount);
    for (int i = 1; i <= unitCount; ++i, p += kRecSize) {
        CUnit& u = units[i];
        if (!u.IsValid() && u.deploy != kDeployRetreated)
            u.deploy = kDeployKilled;
        ApplyBaseStrengthRules(u, TRUE);
        u.EncodeRecord(p, kUnitRecordVersion);
    }
    return TRUE;
}

BOOL CGame::ReadUnitSection(CByteReader& in, BOOL pg2)
{
    unitCount = 0;
    unitRecordsOffset = 0;
    unitRecordBytes = 0;
    if (!units || (UsesProgramArray() && !IsCurrentGame()))
        UseOwnUnits();
    for (auto& p : player)
        p.unitCount = 0;

    if (pg2) {
        if (!g_pg2Reader)
            return FailRead(in, "old-game units cannot be read here");
        int n = 1;
        while (n <= kMaxUnits && in.Remaining() > 0) {
            const size_t before = in.Offset();
            if (g_pg2Reader->ReadPg2UnitRecord(*this, in, units[n])) {
                units[n].unitNumber = static_cast<uint16_t>(n);
                if (units[n].player < kPlayers)
                    ++player[units[n].player].unitCount;
                unitCount = static_cast<uint16_t>(n);
                ++n;
            } else if (in.Offset() == before || !in.ok()) {
                break; // nothing consumed: no further record can follow
            }
        }
        // Records run to the end of the file: one cut inside refuses the file.
        if (!in.ok())
            return FailRead(in, nullptr);
        return TRUE;
    }

    uint16_t recVersion = 0;
    int count = 0;
    size_t recSize = 0;
    if (!ReadUnitSectionHead(in, recVersion, count, recSize))
        return FALSE;
    int excess = 0;
    if (count > kMaxUnits) {
        if (!quiet)
            MsgError("Cannot read more than %d units\nSome units will be discarded when saving", kMaxUnits);
        excess = count - kMaxUnits;
        count = kMaxUnits;
    }
    // The size was checked above: the records are taken at once.
    const size_t recordsAt = in.Offset();
    const uint8_t* p = in.Take(static_cast<size_t>(count) * recSize);
    if (!p)
        return FailRead(in, nullptr);
    unitRecordsOffset = recordsAt;
    unitRecordBytes = recSize;
    for (int i = 1; i <= count; ++i, p += recSize) {
        CUnit& u = units[i];
        u.DecodeRecord(p, recVersion);
        ApplyBaseStrengthRules(u, FALSE);
        if (u.player < kPlayers)
            ++player[u.player].unitCount;
    }
    // The units past the limit are passed over, so that the names section is found.
    in.Skip(static_cast<size_t>(excess) * recSize);
    unitCount = static_cast<uint16_t>(count);
    if (!in.ok())
        return FailRead(in, nullptr);
    return TRUE;
}

// The units section opens with its tag (the record version) and the unit count; the count is
// checked against what the file still holds before any record is taken.
BOOL CGame::ReadUnitSectionHead(CByteReader& in, uint16_t& recVersion, int& count, size_t& recSize)
{
    if (in.Remaining() < 8)
        return FailRead(in, "has no units section");
    recVersion = ReadFileTag(in, 8, "<U:");
    if (recVersion == 65535)
        return FailRead(in, "has no units section tag");
    count = in.U16();
    if (!in.ok())
        return FailRead(in, nullptr);
    recSize = static_cast<size_t>(UnitRecordSize(recVersion));
    if (static_cast<size_t>(count) * recSize > in.Remaining())
        return FailRead(in, "units section holds more units than the file");
    return TRUE;
}

BOOL CGame::ReadUnitSectionCodes(CByteReader& in, std::vector<SUnitCodes>& codes)
{
    codes.clear();
    uint16_t recVersion = 0;
    int count = 0;
    size_t recSize = 0;
    if (!ReadUnitSectionHead(in, recVersion, count, recSize))
        return FALSE;
    count = std::min(count, kMaxUnits);
    const uint8_t* p = in.Take(static_cast<size_t>(count) * recSize);
    if (!p)
        return FailRead(in, nullptr);
    // The three codes sit at the same place in every record version.
    codes.resize(static_cast<size_t>(count));
    for (SUnitCodes& c : codes) {
        c.eqp = LoadLE16(p + 4);
        c.transport = LoadLE16(p + 6);
        c.carrier = LoadLE16(p + 8);
        p += recSize;
    }
    return TRUE;
}

BOOL CGame::WriteXscnBody(CByteWriter& out)
{
    kind = 2;
    // Room for the largest map, the units and the names up front: the buffer grows once.
    size_t names = 12 + static_cast<size_t>(std::max(title.GetLength(), 8));
    for (const std::vector<CString>* list : {&m_Names, &unitNames})
        for (const CString& name : *list)
            names += 2 + static_cast<size_t>(name.GetLength());
    out.Reserve(kXscnHeaderSize + 1057 + 12 + 30 * kGridRows * kGridStride + 10 +
                static_cast<size_t>(UnitRecordSize(kUnitRecordVersion)) * unitCount + names + 4096);
    if (!WriteXscnHeader(out))
        return FALSE;
    WriteGameData(out);
    if (!WriteMapSection(out))
        return FALSE;
    WriteUnitSection(out);
    WriteNamesSection(out);
    return TRUE;
}

BOOL CGame::WriteXscnFile(CString file)
{
    if (file.IsEmpty())
        file = path;
    CByteWriter out;
    if (!WriteXscnBody(out))
        return FALSE;
    return plat::WriteWholeFile(file, out.Data()) ? TRUE : FALSE;
}

BOOL CGame::ReadXscnFile(CString file, BOOL dataOnly)
{
    if (file.IsEmpty())
        file = path;
    readError.Empty();
    if (file.IsEmpty() || !plat::FileExists(file))
        return FALSE;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(file, bytes))
        return FALSE;
    CByteReader in(bytes, file);
    const BOOL ok = ReadXscnSections(in, file, dataOnly);
    if (!ok && !readError.IsEmpty())
        MsgError("Cannot read [%s]\n%s", file.GetString(), readError.GetString());
    return ok;
}

BOOL CGame::ReadXscnSections(CByteReader& in, const CString& file, BOOL dataOnly)
{
    readError.Empty();
    isXscn = GetExtLower(file) == ".xscn" ? 1 : 0;
    loaded = 0;
    if (!isXscn) {
        if (!g_pg2Reader)
            return FailRead(in, "is not in a format read here");
        if (!g_pg2Reader->ReadPg2Scenario(*this, in))
            return FailRead(in, "is not a readable old-game scenario");
        if (dataOnly)
            return TRUE;
        if (!ReadUnitSection(in, TRUE))
            return FALSE;
        LoadNamesTextFile(file);
        loaded = 1;
        return TRUE;
    }

    if (!ReadXscnHeader(in))
        return FALSE;
    if (!ReadGameData(in, FALSE))
        return FALSE;
    if (dataOnly) {
        loaded = 1;
        return TRUE;
    }
    if (!ReadMapSection(in) || !ReadUnitSection(in, FALSE))
        return FALSE;
    path = file;
    if (!ReadNamesSection(in)) {
        if (!in.ok())
            return FailRead(in, nullptr);
        if (plat::FileExists(PathWithTxtExt(file)))
            LoadNamesTextFile(file);
    }
    if (m_Rows == 0 || m_Rows > 109 || m_Cols == 0 || m_Cols > 120) {
        // The size file is named after the map picture: only ever as a plain file name inside
        // the game's MAP folder.
        const CString name = PlainStoredName(GetPictureName());
        if (!name.IsEmpty() && !theSettings.GameFolder.IsEmpty()) {
            CString sizeFile;
            sizeFile.Format("%sMAP%c%s_sizeCR.txt", WithTrailingSep(theSettings.GameFolder).GetString(),
                            kPathSep, name.GetString());
            ReadSizeFile(sizeFile);
            m_Rows = std::min<uint8_t>(m_Rows, kMapMaxRows);
            m_Cols = std::min<uint8_t>(m_Cols, kMapMaxCols);
        }
    }
    if (version < 12)
        baseHexTurnPrestige = 0;
    if (version < 10)
        baseHexPrestige = 40;
    loaded = 1;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Section skippers

size_t SkipXscnHeader(CByteReader& in)
{
    in.Seek(0);
    char text[kXscnHeaderSize];
    if (!in.Bytes(text, sizeof text))
        return in.Offset();
    int ver = 0, kindDigit = 0;
    if (!ParseHeader(text, ver, kindDigit)) {
        in.Fail("has no Halvard header line");
        return in.Offset();
    }
    in.Seek(static_cast<size_t>(kXscnHeaderSize + ScenarioPartSize(static_cast<unsigned>(ver))));
    return in.Offset();
}

size_t SkipXscnMapSection(CByteReader& in)
{
    const uint16_t v = ReadFileTag(in, 8, "<M:");
    if (v == 65535)
        return in.Offset();
    in.Skip(2);
    const uint16_t count = in.U16();
    in.Skip(static_cast<size_t>(count) * static_cast<size_t>(HexRecordSize(v) + 2));
    return in.Offset();
}

size_t SkipXscnUnitSection(CByteReader& in, int* unitCountOut)
{
    const uint16_t v = ReadFileTag(in, 8, "<U:");
    if (v == 65535)
        return in.Offset();
    const uint16_t count = in.U16();
    if (unitCountOut)
        *unitCountOut = count;
    in.Skip(static_cast<size_t>(count) * static_cast<size_t>(UnitRecordSize(v)));
    return in.Offset();
}

// ---------------------------------------------------------------------------------------------
// Names section
//
//   tag             8      "<N:%04d>", version 1 (0: the older counted list follows instead)
//   title           u16 length (never 0), bytes; "No title" for an empty title
//   map names       u16 count (list size - 1), then u16 length and bytes for entries 1..
//   unit names      the same

BOOL CGame::WriteNamesSection(CByteWriter& out)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "<N:%04d>", kNamesSectionVersion);
    out.Bytes(tag, 8);
    if (title.IsEmpty())
        title = "No title";
    WriteNameText(out, title);
    for (const std::vector<CString>* list : {&m_Names, &unitNames}) {
        const size_t n = list->empty() ? 0 : list->size() - 1;
        out.U16(static_cast<uint16_t>(n));
        for (size_t i = 1; i <= n; ++i)
            WriteNameText(out, (*list)[i]);
    }
    return TRUE;
}

void CGame::ShowNameErrorWarning()
{
    if (!quiet)
        MsgInfo("%s", kNameErrorWarning);
}

BOOL CGame::ReadNamesSection(CByteReader& in)
{
    title.Empty();
    ClearNames();
    unitNames.clear();
    nameCount = 0;

    // A file may end where the section begins; one that ends inside the tag is cut short.
    if (in.Remaining() > 0 && in.Remaining() < 8)
        return FailRead(in, "names section is cut short");
    const uint16_t v = in.Remaining() >= 8 ? ReadFileTag(in, 8, "<N:") : 65535;
    if (v == 0)
        return ReadNameList(in, 0);
    if (v != 65535) {
        const uint16_t titleLen = in.U16();
        if (!in.ok())
            return FailRead(in, nullptr);
        if (titleLen == 0) {
            // The names are dropped, not the scenario: the reader is left sound so that the
            // game opens without them (or with those of its names text file).
            if (!quiet)
                MsgError("Error loading names...\nwill be removed");
            m_Names.assign(1, CString("No name"));
            m_NameCount = 1;
            unitNames.assign(1, CString("No name"));
            nameCount = 1;
            return FALSE;
        }
        const uint8_t* p = in.Peek(titleLen);
        if (!p)
            return FailRead(in, "title runs past the end");
        title = CString(reinterpret_cast<const char*>(p), std::min<int>(titleLen, kMaxNameText - 1));
        in.Skip(titleLen);
        for (std::vector<CString>* list : {&m_Names, &unitNames}) {
            const uint16_t n = in.U16();
            list->assign(1, CString("No name"));
            for (int i = 0; i < n && in.ok(); ++i)
                list->push_back(ReadNameText(in));
            if (!in.ok())
                return FailRead(in, nullptr);
        }
        m_NameCount = static_cast<int>(m_Names.size());
    }
    if (m_Names.empty()) {
        m_Names.assign(1, CString("No name"));
        m_NameCount = 1;
    }
    if (unitNames.empty())
        unitNames.assign(1, CString("No name"));

    // Units that name an entry the table does not have.
    const size_t known = unitNames.size();
    bool renamed = false;
    if (units)
        for (int i = 1; i <= unitCount; ++i) {
            CUnit& u = units[i];
            if (u.HasCustomName() && u.nameIndex >= known) {
                unitNames.push_back("Name Error");
                u.nameIndex = static_cast<uint16_t>(unitNames.size() - 1);
                renamed = true;
            }
        }
    if (renamed)
        ShowNameErrorWarning();
    nameCount = static_cast<uint16_t>(unitNames.size());
    return TRUE;
}

BOOL CGame::ReadNameList(CByteReader& in, int mode)
{
    std::vector<CString> list;
    if (mode == 0) {
        const uint16_t count = in.U16();
        if (!in.ok())
            return FailRead(in, nullptr);
        if (count == 0)
            return TRUE;
        for (int i = 0; i < count && in.ok(); ++i)
            list.push_back(ReadNameText(in));
        if (!in.ok())
            return FailRead(in, nullptr);
    } else {
        // Text lines; a line's end is a LF with or without CR before it, and a last line
        // without one is a line all the same.
        const size_t n = in.Remaining();
        const uint8_t* p = in.Peek(n);
        std::string all(p ? reinterpret_cast<const char*>(p) : "", p ? n : 0);
        in.Skip(n);
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('\n', start);
            const bool last = end == std::string::npos;
            if (last)
                end = all.size();
            std::string line = all.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() > 254)
                line.resize(254);
            list.emplace_back(line);
            start = end + 1;
        }
    }
    ApplyNameList(list);
    return TRUE;
}

void CGame::ApplyNameList(const std::vector<CString>& list)
{
    if (list.empty())
        return;
    title = list[0];
    bool renamed = false;
    unitNames.assign(1, CString("No name"));
    if (units)
        for (int i = 1; i <= unitCount; ++i) {
            CUnit& u = units[i];
            if (!u.HasCustomName())
                continue;
            if (u.nameIndex < list.size()) {
                unitNames.push_back(list[u.nameIndex]);
            } else {
                unitNames.push_back("Name Error");
                renamed = true;
            }
            u.nameIndex = static_cast<uint16_t>(unitNames.size() - 1);
        }
    nameCount = static_cast<uint16_t>(unitNames.size());

    ClearNames();
    m_Names.assign(1, CString("No name"));
    for (int r = 0; r < kMapMaxRows; ++r)
        for (int c = 0; c < kMapMaxCols; ++c) {
            SHex& h = GetCellRC(r, c);
            const int v = h.nameIndex;
            if (v >= 2 && static_cast<size_t>(v - 1) < list.size()) {
                const uint16_t idx = CGameMap::AddName(list[v - 1]);
                if (idx != 0)
                    h.nameIndex = idx;
            }
        }
    m_NameCount = static_cast<int>(m_Names.size());
    if (renamed)
        ShowNameErrorWarning();
}

BOOL CGame::LoadNamesTextFile(const CString& file)
{
    FILE* f = plat::FOpen(PathWithTxtExt(file), "rt");
    if (!f)
        return FALSE;
    std::vector<uint8_t> bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    CByteReader in(bytes, PathWithTxtExt(file));
    return ReadNameList(in, 2);
}
