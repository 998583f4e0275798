#pragma once
// Files of the older game built from field values: scenarios (.scn) with their map (.map),
// .smx and .front side files, unit records, saved games (.sav / .csv), this program's oldest
// saved-game bodies (header versions 1..9), campaigns (.cam) and equipment records (.eqp).
// Each builder returns the file's bytes; tests patch single fields by offset.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tktest::pg2 {

using Bytes = std::vector<uint8_t>;

inline void Put8(Bytes& b, size_t off, uint8_t v)
{
    b.at(off) = v;
}
inline void Put16(Bytes& b, size_t off, uint16_t v)
{
    b.at(off) = static_cast<uint8_t>(v);
    b.at(off + 1) = static_cast<uint8_t>(v >> 8);
}
inline void Put32(Bytes& b, size_t off, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(off + i) = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutStr(Bytes& b, size_t off, const char* s)
{
    std::memcpy(&b.at(off), s, std::strlen(s));
}
inline void Append(Bytes& b, const Bytes& more)
{
    b.insert(b.end(), more.begin(), more.end());
}
inline void Append16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline std::string AsString(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// One 65-byte unit record.
struct Unit {
    uint16_t flagsA = 0x4000;
    uint16_t flagsB = 0;
    uint16_t name = 0;
    int16_t x = 1, y = 1;
    uint16_t number = 0, playerNumber = 0;
    uint16_t eqp = 1, transport = 0, carrier = 0;
    uint16_t experience = 0, appearance = 0;
    uint8_t leader = 0, leaderChance = 0, bars = 0, deploy = 2;
    uint8_t player = 0, side = 0, country = 8;
    uint8_t suppression = 0, strength = 10, moves = 0, fuel = 0, ammo = 0;
    uint8_t entrench = 0, entrenchAux = 0, holdTurn = 0, hits = 0, face = 0, reinf = 0, base = 10;
    uint8_t kills[8] = {};
    uint8_t skill1 = 0, skill2 = 0, disband = 0;
};

inline Bytes UnitRecord(const Unit& u)
{
    Bytes b(65, 0);
    Put16(b, 0, u.flagsA);
    Put16(b, 2, u.flagsB);
    Put16(b, 8, u.name);
    Put16(b, 10, static_cast<uint16_t>(u.x));
    Put16(b, 12, static_cast<uint16_t>(u.y));
    Put16(b, 14, u.number);
    Put16(b, 16, u.playerNumber);
    Put16(b, 18, u.eqp);
    Put16(b, 20, u.transport);
    Put16(b, 22, u.carrier);
    Put16(b, 26, u.experience);
    Put16(b, 28, u.appearance);
    const uint8_t bytes30[] = {u.leader, u.leaderChance, u.bars,        u.deploy,     u.player,
                               u.side,   u.country,      u.suppression, u.strength,   u.moves,
                               u.fuel,   u.ammo,         u.entrench,    u.entrenchAux};
    std::memcpy(&b[30], bytes30, sizeof bytes30);
    b[45] = u.holdTurn;
    b[49] = u.hits;
    b[50] = u.face;
    b[52] = u.reinf;
    b[53] = u.base;
    std::memcpy(&b[54], u.kills, 8);
    b[62] = u.skill1;
    b[63] = u.skill2;
    b[64] = u.disband;
    return b;
}

// Two units of player 1 and one of player 2, equipment codes 1..3.
inline std::vector<Unit> ThreeUnits()
{
    std::vector<Unit> units(3);
    for (int i = 0; i < 3; ++i) {
        Unit& u = units[static_cast<size_t>(i)];
        u.eqp = static_cast<uint16_t>(1 + i);
        u.x = static_cast<int16_t>(2 + i);
        u.y = static_cast<int16_t>(3 + i);
        u.player = i < 2 ? 0 : 1;
        u.side = u.player;
        u.country = i < 2 ? 8 : 20;
        u.playerNumber = static_cast<uint16_t>(i < 2 ? i : 0);
        u.strength = static_cast<uint8_t>(7 + i);
        u.experience = static_cast<uint16_t>(100 * i);
    }
    units[2].appearance = 9;
    units[0].leader = 4;
    units[0].skill1 = 3;
    units[1].leader = 5;
    return units;
}

// The 97-byte player record of a scenario; the saved game's differs only in how it is read.
inline Bytes PlayerRecord(uint8_t country, uint8_t ally, uint8_t side, uint16_t prestigeStep)
{
    Bytes b(97, 0);
    b[0] = country;
    b[1] = ally;
    b[5] = 1; // aggressive
    b[6] = 3; // air transports
    b[7] = 4; // naval transports
    Put16(b, 8, 11);
    Put16(b, 10, 12);
    b[12] = 21;
    b[13] = 22;
    b[16] = side;
    for (int t = 0; t < 40; ++t)
        Put16(b, 17 + 2 * static_cast<size_t>(t), static_cast<uint16_t>(prestigeStep * (t + 1)));
    return b;
}

// Hex (2,3) of every map part: supply of player 1, owned by player 2 (country 8), victory
// hex, deployment hex of player 1, the Dirt mark, map name 3.
constexpr uint16_t kHexW0 = 0x0100 | (2 << 5) | 8;
constexpr uint16_t kHexW1 = 0x0002 | 0x0400 | 0x4000;
constexpr uint16_t kHexW2 = 3;

inline void PutHexRecords(Bytes& b, size_t off)
{
    const size_t at = off + (2 * 45 + 3) * 6;
    Put16(b, at, kHexW0);
    Put16(b, at + 2, kHexW1);
    Put16(b, at + 4, kHexW2);
}

// The 99-byte trailer block as earlier tools wrote it.
inline void PutTrailer(Bytes& b, size_t off)
{
    PutStr(b, off, "march1");
    PutStr(b, off + 20, "march2");
    b[off + 40] = 10;
    b[off + 41] = 12;
    b[off + 44] = 5;
    Put32(b, off + 45, 0x4000 | 0x0010 | 0x0080 | 0x00020000);
    for (int i = 0; i < 6; ++i)
        b[off + 49 + static_cast<size_t>(i)] = static_cast<uint8_t>(1 + i);
    b[off + 55] = 7;
    b[off + 58] = 8;
    Put32(b, off + 61, 0xCAFEBABE);
    b[off + 74] = 9;
    Put16(b, off + 75, 0x1234);
    Put16(b, off + 77, 0xBEEF);
    b[off + 81] = 2;
    b[off + 82] = 3;
}

// A scenario: two players, hex (2,3) set, picture "ardennes", intro "intro", the trailer,
// then the units.
inline Bytes ScnBytes(const std::vector<Unit>& units)
{
    Bytes b(11350, 0);
    b[0] = 1;
    Put16(b, 1, 0x0240);
    b[3] = 7;
    b[6] = 2;
    b[7] = 3;
    Put16(b, 8, 5);
    Put16(b, 10, 7);
    Put16(b, 12, 43);
    b[14] = 10;
    b[15] = 12;
    b[16] = 14;
    b[20] = 2;
    b[21] = 1;
    const Bytes p1 = PlayerRecord(8, 9, 0, 10);
    const Bytes p2 = PlayerRecord(20, 0, 1, 5);
    std::memcpy(&b[22], p1.data(), 97);
    std::memcpy(&b[22 + 97], p2.data(), 97);
    PutHexRecords(b, 410);
    PutStr(b, 11210, "ardennes");
    PutStr(b, 11230, "intro");
    PutTrailer(b, 11251);
    for (const Unit& u : units)
        Append(b, UnitRecord(u));
    return b;
}

// A map file: number, then terrain code terrain(r, c) and road sides (r + c) & 0xFF.
template <class Terrain> Bytes MapBytes(uint16_t number, Terrain terrain)
{
    Bytes b(10 + 40 * 45 * 7, 0);
    Put16(b, 0, number);
    Put16(b, 2, 45);
    Put16(b, 4, 40);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 45; ++c) {
            const size_t at = 10 + static_cast<size_t>(r * 45 + c) * 7;
            Put16(b, at, static_cast<uint16_t>(terrain(r, c)));
            b[at + 2] = static_cast<uint8_t>((r + c) & 0xFF);
        }
    return b;
}

// .smx: hex (4,5): water sides 0x12, owner country 20, owner player 2, mines 0x04, word 0x41FF
// (its bits 0..8 and 14 are taken, the others not: 0x8000 added to show it).
inline Bytes SmxBytes()
{
    Bytes b(2 + 40 * 45 * 6, 0);
    const size_t at = 2 + static_cast<size_t>(4 * 45 + 5) * 6;
    b[at] = 0x12;
    b[at + 1] = 20;
    b[at + 2] = 2;
    b[at + 3] = 0x04;
    Put16(b, at + 4, 0x41FF | 0x8000);
    return b;
}

inline Bytes FrontBytes()
{
    Bytes b(160, 0);
    for (int i = 0; i < 20; ++i) {
        Put32(b, 4 * static_cast<size_t>(i), static_cast<uint32_t>(i + 1));
        Put32(b, 80 + 4 * static_cast<size_t>(i), 0x100u + static_cast<uint32_t>(i));
    }
    return b;
}

// One name entry of the saved games' names block.
inline void AppendName(Bytes& b, const std::string& text)
{
    Append16(b, 0);
    Append16(b, static_cast<uint16_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

// A saved game of the older game: the fixed part, names (n1 first-list names: the title and
// "Name1".., then "Own1".. of the second list), the units and, with campaign, the campaign
// part (index 4, name "Barbarossa", medals of number b = b + 1, dossier texts "Dossier b").
inline Bytes SavBytes(const std::vector<Unit>& units, int n1, int n2, bool campaign)
{
    Bytes b(23304, 0);
    PutStr(b, 14, "A saved game");
    b[267] = 0x55;
    for (int p = 0; p < 4; ++p) {
        b[268 + 6 * static_cast<size_t>(p)] = static_cast<uint8_t>(0x10 + p);
        b[269 + 6 * static_cast<size_t>(p)] = static_cast<uint8_t>(0x20 + p);
        b[270 + 6 * static_cast<size_t>(p)] = 1; // all computer players in the file
    }
    Bytes scn = ScnBytes({});
    std::memcpy(&b[292], scn.data(), 22);
    std::memcpy(&b[314], &scn[22], 4 * 97);
    PutHexRecords(b, 702);
    PutStr(b, 11502, "ardennes");
    PutStr(b, 11522, "intro");
    PutStr(b, 11543, "music1");
    PutStr(b, 11563, "music2");
    b[11583] = 0; // default strength 0 reads as 10
    b[11584] = 12;
    b[11587] = 4;
    b[11648] = 6; // current turn
    b[11649] = 3;
    b[11650] = 1;
    b[11651] = 2;
    Put16(b, 11660, 1500);
    Put16(b, 11662, 7);
    PutStr(b, 11728, "Leader");
    PutStr(b, 12448, "General");
    for (int i = 0; i < 16; ++i)
        Put32(b, 12540 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(100 + i));
    Put16(b, 12604, 3);
    b[13304] = 1;
    Append16(b, static_cast<uint16_t>(n1));
    for (int i = 0; i < n1; ++i)
        AppendName(b, i == 0 ? std::string("Old title") : "Name" + std::to_string(i));
    Append16(b, static_cast<uint16_t>(n2));
    for (int i = 0; i < n2; ++i)
        AppendName(b, "Own" + std::to_string(i));
    Append16(b, static_cast<uint16_t>(units.size()));
    for (const Unit& u : units)
        Append(b, UnitRecord(u));
    if (campaign) {
        Append16(b, 4);
        Bytes name(21, 0);
        PutStr(name, 0, "Barbarossa");
        Append(b, name);
        Append16(b, 0);
        for (int i = 0; i < 50; ++i)
            b.push_back(static_cast<uint8_t>(i & 1));
        for (int i = 0; i < 50; ++i)
            b.push_back(static_cast<uint8_t>(i + 2));
        b.insert(b.end(), 20, 0);
        Append16(b, 33);
        for (int m = 0; m < 100; ++m)
            b.insert(b.end(), 5, static_cast<uint8_t>(m + 1));
        for (int d = 0; d < 50; ++d) {
            Bytes text(200, 0);
            PutStr(text, 0, ("Dossier " + std::to_string(d)).c_str());
            Append(b, text);
        }
    }
    return b;
}

// This program's saved game of an old header version (1..9): the header line, then the body.
// units: the units; campaign: the older campaign part with the dossier records given (scenario
// index, two bytes, score byte); masks: the fronts and factions masks follow.
struct OldSave {
    int version = 6;
    int kind = 2;
    std::vector<Unit> units;
    bool campaign = false;
    std::vector<std::array<uint8_t, 4>> dossier;
    bool masks = false;
};

inline Bytes OldSaveBytes(const OldSave& s)
{
    const int v = s.version;
    char header[32];
    std::snprintf(header, sizeof header, "Halvard %04d-%d", v, s.kind);
    Bytes b(header, header + 14);
    Bytes comment(200, 0);
    PutStr(comment, 0, "Old comment");
    Append(b, comment);
    for (int p = 0; p < 4; ++p) {
        Bytes part(107, 0);
        part[0] = p == 0 ? 8 : p == 1 ? 20 : 0;
        part[16] = static_cast<uint8_t>(p == 1);
        Put16(part, 103, static_cast<uint16_t>(1000 + p));
        Append(b, part);
        Bytes status(214, 0);
        PutStr(status, 0, "Gen");
        Append(b, status);
        for (int l = 0; l < 15; ++l) {
            Bytes leader(v >= 6 ? 70 : 12, 0);
            leader[0] = static_cast<uint8_t>(l + 1);
            leader[v >= 6 ? 4 : 10] = 9; // skill 1
            Append(b, leader);
        }
        b.insert(b.end(), 4, 0);
    }
    if (v >= 8)
        b.insert(b.end(), 4, 0);
    Bytes settings(22 + 20 + 20 + 1 + 40 + 4 + 1 + 4 + 3 + 3 + 1 + 2 + 1 + 2 + 4 + 1 + 1 + 4 + 1 + 2 + 1 + 2 +
                       2 + 2 + 2 + 16,
                   0);
    settings[0] = 1;
    Put16(settings, 8, 5);  // day
    Put16(settings, 10, 7); // month
    Put16(settings, 12, 42);
    PutStr(settings, 22, "ardennes");
    PutStr(settings, 42, "intro");
    Put32(settings, 108, 0x4000 | 0x0010);
    const size_t masksAt = 22 + 20 + 20 + 1 + 40 + 4 + 1 + 4 + 3 + 3 + 1 + 2 + 1 + 2 + 4 + 1;
    settings[masksAt] = s.masks ? 1 : 0;
    Append(b, settings);
    Bytes turn(34, 0);
    turn[2] = 4; // current turn
    Append(b, turn);
    for (int i = 0; i < 40 * 45; ++i) {
        Bytes cell(v == 1 ? 16 : v <= 3 ? 11 : 18, 0);
        cell.insert(cell.end(), 4, 0);
        Append(b, cell);
    }
    if (v == 1)
        b.insert(b.end(), 4, 0);
    b.insert(b.end(), 2, 0);
    Append16(b, 2);
    AppendName(b, "Old game title");
    AppendName(b, "Some name");
    Append16(b, static_cast<uint16_t>(s.units.size()));
    for (const Unit& u : s.units)
        Append(b, UnitRecord(u));
    b.push_back(s.campaign ? 1 : 0);
    if (s.campaign) {
        Append16(b, 3);
        Bytes name(21, 0);
        PutStr(name, 0, "Oldcamp");
        Append(b, name);
        Append16(b, 44);
        b.insert(b.end(), 2000, 0);
        b.insert(b.end(), 10000, 0);
        b.insert(b.end(), 100, 0);
        Append16(b, 999); // the stored total
        b.push_back(static_cast<uint8_t>(s.dossier.size()));
        if (v >= 8)
            b.insert(b.end(), 200, 0);
        for (const auto& d : s.dossier) {
            if (v >= 9) {
                Bytes rec(8, 0);
                rec[0] = d[0];
                rec[4] = d[3];
                Append(b, rec);
            } else {
                b.insert(b.end(), d.begin(), d.end());
            }
        }
    }
    if (s.masks)
        for (int i = 0; i < 40; ++i) {
            Append16(b, static_cast<uint16_t>(i + 1));
            Append16(b, 0);
        }
    if (v == 7) {
        Bytes name(50, 0);
        PutStr(name, 0, "oldscen");
        Append(b, name);
    }
    return b;
}

// A campaign of the older game: `count` entries named "scen00".., each with cap-disabled word 5
// and HQ core face 3, intro text name "camintro.txt".
inline Bytes CamBytes(uint16_t count)
{
    Bytes b(31944, 0);
    Put16(b, 0, count);
    Put16(b, 2, 800);
    PutStr(b, 4, "win");
    PutStr(b, 24, "lose");
    for (int i = 0; i < 50; ++i) {
        const size_t at = 44 + 636 * static_cast<size_t>(i);
        Put16(b, at, static_cast<uint16_t>(100 + i));
        Put16(b, at + 2, 5);
        char name[20];
        std::snprintf(name, sizeof name, "scen%02d", i);
        PutStr(b, at + 8, name);
        Put16(b, at + 88, static_cast<uint16_t>(-20 & 0xFFFF));
        Put16(b, at + 416, static_cast<uint16_t>(i + 1));
        Put32(b, at + 540, 0x0101);
        b[at + 566] = 3;
        b[at + 635] = 0x77;
    }
    PutStr(b, 31844, "camintro.txt");
    PutStr(b, 31864, "Title in file");
    b[31942] = 8;
    b[31943] = 2;
    return b;
}

// An equipment record: country byte, countries set (bytes 30..33), class, transport kind,
// special bits, months.
struct EqpRec {
    uint16_t code = 7;
    uint8_t cls = 0;
    uint8_t country = 0;
    uint8_t set[4] = {};
    uint8_t transport = 0;
    uint32_t special = 0;
    uint8_t expiryMonth = 5, availMonth = 3;
    uint8_t moveMethod = 0, bomb = 0, airAttack = 0;
    const char* icon = "PZIV";
};

inline Bytes EqpRecordBytes(const EqpRec& e)
{
    Bytes b(73, 0);
    Put16(b, 0, e.code);
    b[2] = e.cls;
    b[3] = 6;
    b[5] = e.airAttack;
    b[16] = e.moveMethod;
    b[21] = 30;
    b[25] = e.expiryMonth;
    b[26] = e.availMonth;
    b[27] = 39;
    b[28] = 45;
    b[29] = e.transport;
    std::memcpy(&b[30], e.set, 4);
    Put32(b, 34, e.special);
    b[38] = e.bomb;
    std::memcpy(&b[39], e.icon, std::min<size_t>(6, std::strlen(e.icon)));
    Put16(b, 45, 1);
    Put16(b, 47, 2);
    Put16(b, 49, 3);
    b[51] = 4;
    b[52] = 5;
    b[59] = e.country;
    Put32(b, 61, 0x0F);
    Put32(b, 65, 0xF0);
    return b;
}

} // namespace tktest::pg2
