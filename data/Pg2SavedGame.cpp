// Saved games of the older game (.sav single, .csv campaign, .eml and others), and the bodies
// of this program's saved games older than version 10, which grew out of them. Both are read
// only; a loaded game is saved in the current format.
//
// An older-game saved game is read at fixed offsets (its scenario part sits where a .scn's
// does, moved by 292 bytes, but each player record holds its naval transports before its air
// transports, where a .scn has air first, and bytes 12 and 13 the other way round too; this
// program's own older bodies copied that record as it is, so both keep the order); from 23304
// on it holds the names, the 65-byte unit records and, in a .csv, the campaign part:
//      14  200  comment                  11583  4    default strengths (0 is 10)
//     267  1    low byte of word 662      11587  1    prototype time frame
//     268  4x6  player bytes 6, 7, AI     11648  2    current turn, turns per day
//     292  22   scenario settings         11650  2    weather, ground
//     314  4x97 players                   11660  4x4  prestige, modifier
//     702  40x45x6 hex records            11728  60x70 leaders
//   11502  20   map picture name          12448  50   status of player 1 (0..49)
//   11522  20   intro text name           12540  16x4 its counters
//   11543  2x20 music                     12604  8, 12612 50: its battles and the rest
//                                         13304  1    HQ phase
#include "data/FileGAM.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "data/Pg2Formats.h"
#include "map/MapId.h"
#include "map/MapPicture.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kLoadingText = "Loading ";
constexpr const char* kTooManyNames = "%s %s: Read %d items !\nNo room for more than %d names";
constexpr int kOldCounterOrder[8] = {7, 3, 6, 0, 2, 1, 8, 9};

void PutWord(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// A game-state value by its data-block offset (6286..6357).
uint8_t* State(SGameData& g, int offset)
{
    return g.gameState + (offset - 6286);
}

// One name entry: 2 bytes not used, an int16 length and the text (2047 characters kept; a
// negative length reads nothing).
CString ReadPg2Name(CByteReader& in)
{
    in.Skip(2);
    const int16_t len = in.I16();
    if (len <= 0)
        return CString();
    const uint8_t* p = in.Peek(static_cast<size_t>(len));
    CString s;
    if (p)
        s = CString(reinterpret_cast<const char*>(p), std::min<int>(len, kMaxNameText - 1));
    in.Skip(static_cast<size_t>(len));
    return s;
}

// The older 214-byte status record of a player.
void ReadOldStatus(CByteReader& in, SPlayerStatus& st)
{
    uint8_t* raw = reinterpret_cast<uint8_t*>(&st);
    in.Bytes(raw, 52);
    raw[52] = in.U8();
    in.Skip(39);
    for (int i : kOldCounterOrder)
        st.killed[i] = static_cast<uint16_t>(in.U32());
    for (int i : kOldCounterOrder)
        st.losses[i] = static_cast<uint16_t>(in.U32());
    for (auto& b : st.battles)
        b = in.U16();
    in.Bytes(st.carried164, sizeof st.carried164);
}

void TerminateField(char* field, size_t n)
{
    field[n - 1] = 0;
}

// Passes over a names list of count entries.
void SkipNames(CByteReader& in, int count)
{
    for (int i = 0; i < count && in.ok(); ++i) {
        in.Skip(2);
        const int16_t len = in.I16();
        if (len > 0)
            in.Skip(static_cast<size_t>(len));
    }
}

constexpr size_t kPg2SaveTail = 23304;                                           // names and units
constexpr size_t kPg2CampaignPart = 2 + 21 + 2 + 50 + 50 + 20 + 2 + 500 + 10000; // of a .csv

// Where the names of an older body begin, counted from the end of the header line.
size_t OldBodyNamesOffset(int v)
{
    const size_t leaders = 15 * (v >= 6 ? 70 : 12);
    const size_t cell = v == 1 ? 20 : v <= 3 ? 15 : 22;
    return 200 + 4 * (107 + 214 + leaders + 4) + (v >= 8 ? 4 : 0) + 162 + 34 + 40 * 45 * cell +
           (v == 1 ? 4 : 0) + 2;
}

} // namespace

int FileGAM::CheckOldGameUnits(BOOL oldBody)
{
    CUnitsInUseScope inUse(this);
    const int eqpCount = theFileEQP.count;
    int hidden = 0;
    int nameErrors = 0;
    int found = 0;
    for (int i = 1; i <= unitCount && units; ++i) {
        CUnit& u = units[i];
        const int p = u.player + 1;
        const int n = u.playerNumber + 1;
        if (u.player < kPlayers && player[u.player].aiPlayer && u.entrench > currentTurn)
            u.aiHoldTurn = static_cast<uint8_t>(u.entrench - currentTurn + 1);
        if (oldBody && (u.y > 109 || u.x > 120 || u.y < 0 || u.x < 0)) {
            CString eqpName, classAbbrev;
            u.GetEqpName(eqpName, kEqpKindEquipment);
            u.GetClassAbbrev(classAbbrev, kEqpKindEquipment);
            const CString country = CurrentTexts ? CurrentTexts->GetCountryName(u.country) : CString();
            theMainLog.Log(
                "U:%d P%d-%03d %s [%s - %s] had bad coordinates (%d,%d) * Deployed:%d Reinforce:%d\n\t"
                "Relocated on (1,1)",
                i, p, n, eqpName.GetString(), classAbbrev.GetString(), country.GetString(), u.y, u.x,
                u.deploy, u.reinfTurn);
            u.x = 1;
            u.y = 1;
        }
        if (u.deploy == kDeployRemoveIfCampaign)
            ++hidden;
        nameErrors += u.CheckName(FALSE);
        if (u.eqpCode >= eqpCount) {
            theMainLog.Log("%s %s: P%d-%03d e-code=%d out of range", kLoadingText, path.GetString(), p, n,
                           u.eqpCode);
            ++found;
        }
        if (u.transportCode >= eqpCount) {
            theMainLog.Log("%s %s: P%d-%03d transp=%d out of range", kLoadingText, path.GetString(), p, n,
                           u.transportCode);
            ++found;
        }
        if (u.carrierCode >= eqpCount) {
            theMainLog.Log("%s %s: P%d-%03d appearance=%d out of range", kLoadingText, path.GetString(), p, n,
                           u.carrierCode);
            ++found;
        }
    }
    if (hidden > 0) {
        const BOOL yes =
            oldBody
                ? MsgYesNo(
                      " I've found %d units \nyou'll see on the Tesselkit but not in game \nDo you want to "
                      "make it visible also in game ? ",
                      hidden)
                : MsgYesNo(" There are %d units marked as 'scenario-deploy' - so should not be in a "
                           "save-game\nYou can see on the Tesselkit but not in game \nDo you want to move to "
                           "HQ ? - otherwise will be removed by HV at start ",
                           hidden);
        if (yes) {
            for (int i = 1; i <= unitCount; ++i)
                if (units[i].deploy == kDeployRemoveIfCampaign)
                    units[i].deploy = kDeployHQ;
            // The user's Yes changed the game just read: it is an edit to save like any other.
            modified = 1;
        }
    }
    if (nameErrors > 0)
        theSettings.NameErrorCount = static_cast<int16_t>(nameErrors);
    return found;
}

int FileGAM::LoadPg2Save(CString file, BOOL keepEfile)
{
    std::vector<uint8_t> bytes;
    while (!plat::ReadWholeFile(file, bytes)) {
        file = AskSavedGameFile(file, TRUE, CString());
        if (file.IsEmpty())
            return -1;
    }

    theSettings.OptionsHigh &= ~static_cast<DWORD>(kOptHiLastSavegameType);
    Reset();
    const CString ext = GetExtUpper(file);
    saveType = ext == ".CSV" ? kSaveCsv : ext == ".SAV" ? kSaveSav : kSaveNone;
    path = file;
    loaded = 1;
    modified = 0;
    if (!keepEfile)
        theFileEQP.LoadForFile(path, TRUE);
    if (IsCurrentGame())
        units = theUnitArray;
    else if (!units || UsesProgramArray())
        UseOwnUnits();

    CByteReader in(bytes, path);
    std::vector<CString> names;
    if (!ReadPg2SaveBody(in, names)) {
        theMainLog.Log("Error loading %s", path.GetString());
        if (!in.ok())
            theMainLog.Log("%s", in.Error().GetString());
        Reset();
        return -1;
    }
    {
        CUnitsInUseScope inUse(this);
        ApplyNameList(names);
    }
    const int found = CheckOldGameUnits(FALSE);
    if (saveType == kSaveCsv) {
        // A core unit of player 1 wears the medals of its number within the player.
        for (int i = 1; i <= unitCount; ++i) {
            CUnit& u = units[i];
            if (u.player == 0 && u.IsCore() && u.playerNumber < 100)
                std::memcpy(u.medals, oldMedals + 5 * u.playerNumber, 5);
        }
        LoadSavedGameCampaign();
    }

    if (IsCurrentGame() && CurrentTexts) {
        const CString nax = SplitPath(path, 4) + ".nax";
        if (plat::FileExists(nax))
            CurrentTexts->ReadNax(nax);
        else
            CurrentTexts->ClearNations();
    }
    Renumber();
    m_Rows = kPg2Rows;
    m_Cols = kPg2Cols;
    ReadPg2MapFile(path, *this);
    if (m_Rows == 0 || m_Cols == 0) {
        m_Rows = kPg2Rows;
        m_Cols = kPg2Cols;
    }
    m_MapDefined = 1;
    if (!LoadMapPicture(*this, PlainStoredName(GetPictureName())))
        m_PictureName[0] = 0; // no picture: the map is drawn from its tiles
    LoadLeaderNames(CString());
    GameFileHost().RebuildUnitIcons();
    baseHexPrestige = 40;
    baseHexTurnPrestige = 0;
    return found;
}

BOOL FileGAM::ReadPg2SaveBody(CByteReader& in, std::vector<CString>& names)
{
    if (!units || (UsesProgramArray() && !IsCurrentGame()))
        UseOwnUnits();

    // The whole file is walked first, so that one cut short fails before anything is taken.
    in.Seek(kPg2SaveTail);
    const uint16_t firstNames = in.U16();
    if (in.ok() && firstNames > kPg2MaxNames) {
        theMainLog.Log(kTooManyNames, kLoadingText, path.GetString(), firstNames, kPg2MaxNames);
        return FALSE;
    }
    SkipNames(in, firstNames);
    SkipNames(in, in.U16());
    in.Skip(static_cast<size_t>(in.U16()) * kPg2UnitRecordSize);
    if (saveType == kSaveCsv)
        in.Skip(kPg2CampaignPart);
    if (!in.ok())
        return FALSE;

    // --- the fixed part ---
    in.Seek(14);
    in.Bytes(comment, sizeof comment);
    TerminateField(comment, sizeof comment);
    in.Seek(267);
    word662 = static_cast<uint16_t>((word662 & 0xFF00) | in.U8());
    for (auto& p : player) {
        p.carried6[0] = in.U8();
        p.carried6[1] = in.U8();
        p.aiPlayer = in.U8();
        in.Skip(3);
    }
    player[0].aiPlayer = 0;
    if (saveType == kSaveCsv)
        player[1].aiPlayer = 1;
    hidden = in.U8();
    options1 = in.U16();
    byte5 = in.U8();
    in.Seek(298);
    weather = in.U8();
    latitude = in.U8();
    startDay = in.U16();
    startMonth = in.U16();
    startYear = in.U16();
    for (int i = 1; i <= 3; ++i)
        victoryTurns[i] = in.U8();
    in.Seek(312);
    turnsPerDay = in.U8();
    ground = in.U8();
    for (auto& p : player) {
        uint8_t r[kPg2PlayerRecordSize];
        if (!in.Bytes(r, sizeof r))
            break;
        // The saved game's record: transports the other way round, the bytes at 12 and 13
        // into the player's bytes 17 and 16, no default experience.
        p.country = r[0];
        std::memcpy(p.allies, r + 1, 4);
        p.aiStance = r[5];
        p.transports[1] = r[6];
        p.transports[0] = r[7];
        p.deployedCount = static_cast<uint16_t>(r[8] | (r[9] << 8));
        p.hqCount = static_cast<uint16_t>(r[10] | (r[11] << 8));
        p.carried16[1] = r[12];
        p.carried16[0] = r[13];
        p.side = r[16];
        for (int t = 0; t < 40; ++t)
            p.turnPrestige[t] = static_cast<uint16_t>(r[17 + 2 * t] | (r[18 + 2 * t] << 8));
    }
    CountPlayers();
    if (const uint8_t* cells = in.Peek(static_cast<size_t>(kPg2Rows * kPg2Cols * kPg2HexRecordSize)))
        for (int r = 0; r < kPg2Rows; ++r)
            for (int c = 0; c < kPg2Cols; ++c, cells += kPg2HexRecordSize)
                ConvertPg2HexRecord(cells, GetCellRC(r, c), FALSE);
    in.Skip(static_cast<size_t>(kPg2Rows * kPg2Cols * kPg2HexRecordSize));
    in.Bytes(m_PictureName, sizeof m_PictureName);
    TerminateField(m_PictureName, sizeof m_PictureName);
    in.Bytes(introName, sizeof introName);
    TerminateField(introName, sizeof introName);
    in.Seek(11543);
    // The music names keep all 20 bytes; only the picture and intro names end in a zero.
    in.Bytes(music1, sizeof music1);
    in.Bytes(music2, sizeof music2);
    for (auto& p : player) {
        p.defaultStrength = in.U8();
        if (p.defaultStrength == 0)
            p.defaultStrength = 10;
    }
    protoTimeFrame = in.U8();
    in.Seek(11648);
    currentTurn = in.U8();
    turnsPerDay = in.U8();
    weather = in.U8();
    ground = in.U8();
    in.Seek(11660);
    for (auto& p : player) {
        p.prestige = in.U16();
        p.prestigeModifier = in.U16();
    }
    in.Seek(11728);
    in.Bytes(leaders, sizeof leaders);
    // Player 1's status overlaps the leaders just read: both reads stand, in this order.
    SPlayerStatus& st = playerStatus[0];
    in.Seek(12448);
    in.Bytes(&st, 50);
    in.Seek(12540);
    for (int i : kOldCounterOrder)
        st.killed[i] = static_cast<uint16_t>(in.U32());
    for (int i : kOldCounterOrder)
        st.losses[i] = static_cast<uint16_t>(in.U32());
    in.Bytes(st.battles, sizeof st.battles);
    in.Bytes(st.carried164, sizeof st.carried164);
    in.Seek(13304);
    if (in.U8() != 0)
        options2 |= kOpt2InHQ;
    in.Seek(23304);
    if (!in.ok())
        return FALSE;

    // --- names ---
    const uint16_t n1 = in.U16();
    if (n1 > kPg2MaxNames) {
        theMainLog.Log(kTooManyNames, kLoadingText, path.GetString(), n1, kPg2MaxNames);
        return FALSE;
    }
    names.clear();
    for (int i = 0; i < n1 && in.ok(); ++i)
        names.push_back(ReadPg2Name(in));
    // The second list (the units' own names) has no limit of its own: it is held to the same
    // one, which no saved game of 1,600 units comes near.
    const uint16_t n2 = in.U16();
    if (in.ok() && n2 > kPg2MaxNames) {
        theMainLog.Log(kTooManyNames, kLoadingText, path.GetString(), n2, kPg2MaxNames);
        return FALSE;
    }
    for (int i = 0; i < n2 && in.ok(); ++i)
        names.push_back(ReadPg2Name(in));

    // --- units ---
    int count = in.U16();
    if (!in.ok())
        return FALSE;
    int excess = 0;
    if (count > kMaxUnits) {
        MsgError("Cannot read more than %d units\nSome units will be discarded", kMaxUnits);
        excess = count - kMaxUnits;
        count = kMaxUnits;
    }
    theSettings.NameErrorCount = 0;
    for (int i = 1; i <= count; ++i)
        if (!ReadPg2UnitRecord(&in, units[i], n1, FALSE))
            return FALSE;
    unitCount = static_cast<uint16_t>(count);
    // The discarded records are passed over so that the campaign part is found.
    in.Skip(static_cast<size_t>(excess) * kPg2UnitRecordSize);
    if (!in.ok())
        return FALSE;
    if (saveType == kSaveCsv) {
        campaignIndex = in.U16();
        in.Bytes(campaignName, 21);
        campaignName[20] = 0;
        in.Skip(2);
        in.Bytes(dossierFlag, 50);
        for (int i = 0; i < 50; ++i)
            dossierRecord[i][0] = in.U8();
        in.Skip(20);
        protoChance = in.U16();
        in.Bytes(oldMedals, 100 * 5);
        in.Bytes(dossierText, 50 * sizeof dossierText[0]);
    }
    return in.ok() ? TRUE : FALSE;
}

BOOL FileGAM::ReadOldSaveBody(CByteReader& in)
{
    const int v = version;
    if (!units || (UsesProgramArray() && !IsCurrentGame()))
        UseOwnUnits();

    // The whole body is walked first, so that one cut short fails before anything is taken.
    {
        const size_t start = in.Offset();
        const size_t playersEnd =
            start + 200 + 4 * (107 + 214 + 15 * (v >= 6 ? 70 : 12) + 4) + (v >= 8 ? 4 : 0);
        const uint8_t* masksByte = in.Peek(playersEnd + 130 - start);
        const bool withMasks = masksByte && masksByte[playersEnd + 129 - start] != 0;
        in.Skip(OldBodyNamesOffset(v));
        SkipNames(in, std::max<int>(in.I16(), 0));
        in.Skip(static_cast<size_t>(in.U16()) * kPg2UnitRecordSize);
        if (in.U8() != 0) {
            in.Skip(2 + 21 + 2 + 2000 + 10000 + 100 + 2);
            const int records = std::min<int>(in.U8(), 100);
            if (v >= 8)
                in.Skip(200);
            in.Skip(static_cast<size_t>(records) * (v >= 9 ? 8 : 4));
        }
        if (withMasks)
            in.Skip(160);
        if (v == 7)
            in.Skip(50);
        if (!in.ok())
            return FailRead(in, nullptr);
        in.Seek(start);
    }

    // 1. comment
    in.Bytes(comment, sizeof comment);
    TerminateField(comment, sizeof comment);
    // 2. players: their part, their status, their leaders
    for (int pi = 0; pi < kPlayers; ++pi) {
        SPlayer& p = player[pi];
        p.country = in.U8();
        in.Bytes(p.allies, 4);
        p.aiStance = in.U8();
        p.transports[1] = in.U8();
        p.transports[0] = in.U8();
        p.deployedCount = in.U16();
        p.hqCount = in.U16();
        p.carried16[1] = in.U8();
        p.carried16[0] = in.U8();
        in.Skip(2);
        p.side = in.U8();
        for (int t = 0; t < 40; ++t)
            p.turnPrestige[t] = in.U16();
        p.carried6[0] = in.U8();
        p.carried6[1] = in.U8();
        p.aiPlayer = in.U8();
        in.Skip(2);
        p.carried10[0] = in.U8();
        p.prestige = in.U16();
        p.prestigeModifier = in.U16();
        ReadOldStatus(in, playerStatus[pi]);
        for (int l = 0; l < kLeadersPerPlayer; ++l) {
            SLeader& ld = leaders[pi * kLeadersPerPlayer + l];
            uint8_t* raw = reinterpret_cast<uint8_t*>(&ld);
            if (v >= 6) {
                in.Bytes(raw, sizeof ld);
            } else {
                raw[0] = in.U8();
                raw[1] = in.U8();
                in.Skip(6);
                PutWord(raw + 2, in.U16());
                raw[4] = in.U8();
                raw[5] = in.U8();
            }
        }
        in.Skip(4);
    }
    CountPlayers();
    // 3.
    if (v >= 8)
        in.Skip(4);
    // 4. scenario settings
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
    in.Bytes(m_PictureName, sizeof m_PictureName);
    in.Bytes(introName, sizeof introName);
    in.Skip(1);
    in.Bytes(music1, sizeof music1);
    in.Bytes(music2, sizeof music2);
    for (auto& p : player) {
        p.defaultStrength = in.U8();
        if (p.defaultStrength == 0)
            p.defaultStrength = 10;
    }
    protoTimeFrame = in.U8();
    options3 = in.U32();
    for (int side = 0; side < 2; ++side)
        for (int k = 1; k <= 3; ++k)
            victoryHexes[side][k] = in.U8();
    retreatUnits[0] = in.U8();
    in.Skip(2);
    retreatUnits[1] = in.U8();
    in.Skip(2);
    dword1018 = in.U32();
    if (in.U8() != 0)
        options2 |= 0x0008;
    const uint8_t masks = in.U8();
    useAi = in.U8();
    in.Bytes(carried1023, sizeof carried1023);
    dossierByte = in.U8();
    in.Skip(2);
    carried739[1] = in.U8(); // offset 740
    word1026 = in.U16();
    word1028 = in.U16();
    in.Skip(2);
    msuUnits[0] = in.U8();
    msuUnits[1] = in.U8();
    in.Skip(16);
    options3 &= ~static_cast<uint32_t>(kOpt3AlwaysCleared);
    TerminateField(m_PictureName, sizeof m_PictureName);
    TerminateField(introName, sizeof introName);
    TerminateField(music1, sizeof music1);
    TerminateField(music2, sizeof music2);
    // 5. turn state (the pairs overlap as the old files have them: the later read stands)
    word662 = in.U16();
    currentTurn = in.U8();
    turnsPerDay = in.U8();
    weather = in.U8();
    ground = in.U8();
    if (in.U8() != 0)
        options2 |= kOpt2InHQ;
    if (in.U8() != 0)
        options2 |= 0x0002;
    carried739[2] = in.U8(); // 741
    carried739[3] = in.U8(); // 742
    carried739[3] = in.U8(); // 742
    carried739[4] = in.U8(); // 743
    for (int off : {6330, 6332, 6334, 6322, 6324})
        PutWord(State(*this, off), in.U16());
    if (v >= 3) {
        for (int off : {6302, 6304})
            PutWord(State(*this, off), in.U16());
        in.Skip(8);
    } else {
        for (int off : {6286, 6294, 6302, 6304, 6306, 6314})
            PutWord(State(*this, off), in.U16());
    }
    victoryFlags = VictoryFlagsFromOptions3(victoryFlags, options3);
    baseHexPrestige = 40;
    baseHexTurnPrestige = 0;
    // 6. map
    for (int r = 0; r < kPg2Rows && in.ok(); ++r)
        for (int c = 0; c < kPg2Cols; ++c) {
            SHex& h = GetCellRC(r, c);
            if (v >= 4) {
                h.terrain = in.U8();
                h.riverSides = in.U8();
                h.roadSides = in.U8();
                h.railSides = in.U8();
                h.waterSides = in.U8();
                h.owner = in.U8();
                h.flag = in.U8();
            }
            uint8_t rec[kPg2HexRecordSize];
            if (in.Bytes(rec, sizeof rec))
                ConvertPg2HexRecord(rec, h, v >= 7);
            h.reserved = in.U16();
            if (v == 1) {
                in.Skip(8);
            } else {
                h.mineBits = in.U8();
                h.hexState = in.U16();
            }
            const int cell = r * kGridStride + c;
            hexState[cell][0] = in.U16();
            hexState[cell][1] = in.U16();
            h.hexFlags &= static_cast<uint16_t>(~0x00F0u);
        }
    // 7., 8.
    if (v == 1)
        for (int off : {6322, 6324})
            PutWord(State(*this, off), in.U16());
    *State(*this, 6356) = in.U8();
    *State(*this, 6357) = in.U8();
    if (!in.ok())
        return FailRead(in, nullptr);

    // 9. names
    const int16_t n = in.I16();
    if (n > kPg2MaxNames) {
        theMainLog.Log(kTooManyNames, kLoadingText, path.GetString(), n, kPg2MaxNames);
        return FALSE;
    }
    std::vector<CString> names;
    for (int i = 0; i < n && in.ok(); ++i)
        names.push_back(ReadPg2Name(in));
    // 10. units
    int count = in.U16();
    if (!in.ok())
        return FailRead(in, nullptr);
    int excess = 0;
    if (count > kMaxUnits) {
        MsgError("Cannot read more than %d units\nSome units will be discarded", kMaxUnits);
        excess = count - kMaxUnits;
        count = kMaxUnits;
    }
    theSettings.NameErrorCount = 0;
    unitCount = 0;
    for (int i = 1; i <= count; ++i) {
        if (!ReadPg2UnitRecord(&in, units[i], 0, FALSE))
            return FailRead(in, nullptr);
        units[i].unitNumber = static_cast<uint16_t>(i);
        unitCount = static_cast<uint16_t>(i);
    }
    in.Skip(static_cast<size_t>(excess) * kPg2UnitRecordSize);
    if (!in.ok())
        return FailRead(in, nullptr);

    // 11. the older campaign part
    campaign = in.U8();
    if (campaign) {
        campaignIndex = in.U16();
        in.Bytes(campaignName, 21);
        campaignName[20] = 0;
        protoChance = in.U16();
        in.Bytes(oldMedals, 2000);
        in.Bytes(dossierText, 50 * sizeof dossierText[0]);
        in.Bytes(dossierFlag, 50);
        in.Bytes(dossierFlag, 50); // the second copy replaces the first
        dossierScore = in.U16();
        dossierCount = in.U8();
        if (v >= 8) {
            in.Bytes(dossierBytes1, sizeof dossierBytes1);
            in.Bytes(dossierBytes2, sizeof dossierBytes2);
        }
        // At most the 100 records the block holds; the count stays as read.
        const int records = std::min<int>(dossierCount, 100);
        for (int i = 0; i < records; ++i) {
            uint8_t* d = dossierRecord[i];
            if (v >= 9) {
                in.Bytes(d, 8);
            } else {
                d[0] = in.U8();
                d[1] = in.U8();
                d[2] = in.U8();
                PutWord(d + 4, static_cast<uint16_t>(static_cast<int16_t>(in.I8())));
            }
        }
    }
    // 12., 13.
    if (masks) {
        for (auto& f : frontsMask)
            f = in.U32();
        for (auto& f : factionsMask)
            f = in.U32();
    }
    if (v == 7)
        in.Bytes(scenarioName, sizeof scenarioName);
    if (!in.ok())
        return FailRead(in, nullptr);
    scenarioName[sizeof scenarioName - 1] = 0;

    // Everything is read: the names go to the units, the units are checked, and the older
    // campaign part is brought up to date.
    {
        CUnitsInUseScope inUse(this);
        ApplyNameList(names);
    }
    CheckOldGameUnits(TRUE);
    if (campaign) {
        const int records = std::min<int>(dossierCount, 100);
        if (records > 0) {
            if (v <= 2) {
                // The first versions kept scores above 120; the total is made again.
                dossierScore = 0;
                for (int i = 0; i < records; ++i) {
                    const uint16_t score = std::min<uint16_t>(dossierRecord[i][4], 120);
                    PutWord(dossierRecord[i] + 4, score);
                    dossierScore = static_cast<uint16_t>(dossierScore + score);
                }
            }
            if (v < 5) {
                // Medals were kept as dossier positions: they become scenario indexes.
                for (int i = 1; i <= unitCount; ++i) {
                    const CUnit& u = units[i];
                    if (u.unitNumber >= kOldMedalUnits - 1)
                        continue; // beyond the 2,000 bytes read
                    uint8_t* m = oldMedals + 5 * u.unitNumber;
                    const bool inUse = (u.flagsB & kUnitB_Valid) != 0 && (u.flagsA & kUnitA_Aux) == 0;
                    for (int k = 0; k < 5; ++k) {
                        if (!inUse)
                            m[k] = 0;
                        else if (m[k] != 0 && m[k] <= 100)
                            m[k] = static_cast<uint8_t>(1 + dossierRecord[m[k] - 1][0]);
                    }
                }
            }
        }
        for (int i = 1; i <= unitCount; ++i) {
            CUnit& u = units[i];
            if (u.IsCore() && u.unitNumber < kOldMedalUnits - 1)
                std::memcpy(u.medals, oldMedals + 5 * u.unitNumber, 5);
        }
    }

    // The size file is named after the map picture: only ever a plain name in the game's MAP
    // folder.
    m_Rows = kPg2Rows;
    m_Cols = kPg2Cols;
    const CString sizeName = PlainStoredName(GetPictureName());
    if (!sizeName.IsEmpty() && !theSettings.GameFolder.IsEmpty()) {
        ReadSizeFile(FormatStr("%sMAP%c%s_sizeCR.txt", WithTrailingSep(theSettings.GameFolder).GetString(),
                               kPathSep, sizeName.GetString()));
        m_Rows = std::min<uint8_t>(m_Rows, kMapMaxRows);
        m_Cols = std::min<uint8_t>(m_Cols, kMapMaxCols);
    }
    if (m_Rows == 0 || m_Cols == 0) {
        m_Rows = kPg2Rows;
        m_Cols = kPg2Cols;
    }
    m_MapDefined = 1;
    return TRUE;
}
