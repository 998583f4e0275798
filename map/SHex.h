#pragma once
// The 30-byte map cell and its versioned file record, shared by .mapx files and the map
// sections of scenarios and saved games.
//
//  pos size field
//   0   1   terrain          0..18
//   1   1   riverSides       side bits joined by river/port (computed)
//   2   1   roadSides        side bits; 0x40 road mark, 0x04 "no side"
//   3   1   railSides        side bits; 0x40 rail mark
//   4   1   mineBits         0x01 road from every side, 0x02/0x04 mines of side 1/2,
//                            0x20..0x80 belong to the map layer
//   5   1   waterSides       land: sides facing water; river: also sides facing a port
//   6   1   riverConex       designer's river connections (CONEX block / .conex file)
//   7   1   spare            never stored
//   8   1   flag             country of the flag shown
//   9   1   owner            player 1..4
//  10   2   victory          victory kinds per side, supply per player
//  12   2   hexFlags         deploy, escape, prestige, mined, rail station, transient 0x8000
//  14   2   nameIndex        into the map's name list, 0 none
//  16   2   reserved
//  18   2   hexState         0x0100 dirt airfield, 0x0200 blown, 0x4000 Dirt, 0x8000 Paint
//  20   1   trigType         0..9
//  21   1   trigParam
//  22   2   trigEqp
//  24   2   trigTransport
//  26   2   trigText         index into the scenario's trigger lines
//  28   1   fortLevel        0..9
//  29   1   fortStrength     0..5
#include "platform/base/ByteIO.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

// The hex flag of a rail station (also kHexRailStation below).
constexpr uint16_t kRailStationFlag = 0x2000;

struct SHex {
    uint8_t terrain;
    uint8_t riverSides;
    uint8_t roadSides;
    uint8_t railSides;
    uint8_t mineBits;
    uint8_t waterSides;
    uint8_t riverConex;
    uint8_t spare;
    uint8_t flag;
    uint8_t owner;
    uint16_t victory;
    uint16_t hexFlags;
    uint16_t nameIndex;
    uint16_t reserved;
    uint16_t hexState;
    uint8_t trigType;
    uint8_t trigParam;
    uint16_t trigEqp;
    uint16_t trigTransport;
    uint16_t trigText;
    uint8_t fortLevel;
    uint8_t fortStrength;

    // Empty cells are left out of .mapx files. The river connections and bytes 21..29 do not
    // make a cell non-empty.
    int IsEmpty() const;

    int IsVictoryHexSide1() const { return (victory & 0x0007) != 0; }
    int IsVictoryHexSide2() const { return (victory & 0x0070) != 0; }
    int IsVictoryHex() const { return IsVictoryHexSide1() || IsVictoryHexSide2(); }
    int IsSupplyHex() const { return (victory & 0x0F00) != 0; }
    int IsDeployHex() const { return (hexFlags & 0x000F) != 0; }
    int IsEscapeHex() const { return (hexFlags & 0x0810) != 0; }
    int HasAxisMines() const { return (mineBits & 0x02) != 0; }
    int HasAlliedMines() const { return (mineBits & 0x04) != 0; }

    int HasRoadN() const { return (roadSides & 0x01) != 0; }
    int HasRoadNE() const { return (roadSides & 0x02) != 0; }
    int HasRoadSE() const { return (roadSides & 0x08) != 0; }
    int HasRoadS() const { return (roadSides & 0x10) != 0; }
    int HasRoadSW() const { return (roadSides & 0x20) != 0; }
    int HasRoadNW() const { return (roadSides & 0x80) != 0; }
    int HasRoad() const { return (roadSides & 0xBB) != 0; }
    int IsRoadMarked() const { return (roadSides & 0x40) != 0; }
    SHex& ClearRoadMark()
    {
        roadSides &= static_cast<uint8_t>(~0x40);
        return *this;
    }
    SHex& SetAllRoads()
    {
        roadSides = 0xFB;
        return *this;
    }
    SHex& SetRoads(uint8_t sides)
    {
        roadSides = sides;
        return *this;
    }

    int HasRailN() const { return (railSides & 0x01) != 0; }
    int HasRailNE() const { return (railSides & 0x02) != 0; }
    int HasRailSE() const { return (railSides & 0x08) != 0; }
    int HasRailS() const { return (railSides & 0x10) != 0; }
    int HasRailSW() const { return (railSides & 0x20) != 0; }
    int HasRailNW() const { return (railSides & 0x80) != 0; }
    int HasRail() const { return (railSides & 0xBB) != 0; }
    int IsRailMarked() const { return (railSides & 0x40) != 0; }
    SHex& ClearRailMark()
    {
        railSides &= static_cast<uint8_t>(~0x40);
        return *this;
    }
    SHex& SetAllRails()
    {
        railSides = 0xFB;
        return *this;
    }
    // The one way an edit sets a hex's railway: a hex left without one has no rail station
    // either (the station bit alone would still be drawn and saved, with no box to take it off).
    SHex& SetRails(uint8_t sides)
    {
        railSides = sides;
        if (sides == 0)
            hexFlags &= static_cast<uint16_t>(~kRailStationFlag);
        return *this;
    }
};

static_assert(sizeof(SHex) == 30, "the map cell is 30 bytes");
static_assert(offsetof(SHex, victory) == 10 && offsetof(SHex, hexState) == 18 &&
                  offsetof(SHex, trigType) == 20 && offsetof(SHex, trigText) == 26 &&
                  offsetof(SHex, fortLevel) == 28,
              "cell layout");

// Terrain codes the map code tests.
enum {
    kTerClear = 0,
    kTerAirfield = 2,
    kTerOcean = 9,
    kTerRiver = 10,
    kTerPort = 12,
    kTerStream = 13,
    kTerImpassableRiver = 15,
    kTerCustom = 17,
    kTerShallowSea = 18,
};
inline bool IsRiverTerrain(int t)
{
    return t == kTerRiver || t == kTerStream || t == kTerImpassableRiver;
}
inline bool IsWaterTerrain(int t)
{
    return t == kTerOcean || t == kTerShallowSea;
}

// Hex flag and state bits used across the map code.
constexpr uint16_t kHexRailStation = kRailStationFlag;
constexpr uint16_t kHexMined = 0x1000;
constexpr uint16_t kHexViewMark = 0x8000;
constexpr uint16_t kStateDirt = 0x4000;
constexpr uint16_t kStatePaint = 0x8000;

// Only the surface terrains (airfield, fortification, port) are drawn with a painted
// installation; the panel's "Paint" box is disabled on any other terrain.
inline bool CarriesPaintMark(int t)
{
    return t == kTerAirfield || t == 11 || t == kTerPort;
}
// Every change of a hex's terrain goes through this: a painted mark the new terrain cannot carry
// is taken off, else it would stay drawn and written with no box left to untick it.
inline void DropPaintTheTerrainCannotCarry(SHex& h)
{
    if (!CarriesPaintMark(h.terrain))
        h.hexState &= static_cast<uint16_t>(~kStatePaint);
}

// What a cell record needs to know of the game it belongs to. The owner passes its own values,
// so that a batch scenario or a map file is never judged by the game that happens to be open.
struct SHexRecordCtx {
    // Trigger text lines of the owning scenario; -1 when unknown. A write drops indexes past a
    // known list; an unknown one keeps every index, and a read always keeps them.
    int triggerLines = -1;
    // The side (0 or 1) whose mines a mined hex without a mine bit gets: that of the owning
    // game's first player.
    int firstPlayerSide = 0;
    // In a map-only read, whether the name index is taken.
    int mapOnlyNames = 0;
};

// Record size of a file version: 20 bytes up to 4, 24 for 5, 26 for 6..9, 28 from 10 on.
constexpr int HexRecordSize(unsigned version)
{
    return version <= 4 ? 20 : version == 5 ? 24 : version <= 9 ? 26 : 28;
}

// Reads one record of the given version into the cell. A map-only read replaces only the
// map layer (terrain, river, road, rail and water sides, rail station, Dirt and Paint, and
// the name index when ctx says so) and keeps the rest of the cell. 0 when the reader ran out.
int ReadHexRecord(CByteReader& in, SHex* cell, unsigned version, BOOL mapOnly, const SHexRecordCtx& ctx);
// The same on bytes already bounds-checked: HexRecordSize(version) bytes at p. A section
// reader takes all its records at once and decodes them with this.
void DecodeHexRecord(const uint8_t* p, SHex* cell, unsigned version, BOOL mapOnly, const SHexRecordCtx& ctx);
// Writes one record of the given version. The transient view mark is never written, nor a
// trigger text index past the scenario's lines; the cell itself is not changed.
int WriteHexRecord(CByteWriter& out, const SHex& cell, unsigned version, const SHexRecordCtx& ctx);
// The same into HexRecordSize(version) bytes at p.
void EncodeHexRecord(uint8_t* p, const SHex& cell, unsigned version, const SHexRecordCtx& ctx);

// Reads length bytes; when tag stands anywhere in them, the decimal number that follows the
// first strlen(tag) bytes, else 65535. The bytes are consumed either way.
uint16_t ReadFileTag(CByteReader& in, int length, const char* tag);
