#include "map/SHex.h"

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

int SHex::IsEmpty() const
{
    return terrain == 0 && riverSides == 0 && roadSides == 0 && railSides == 0 && mineBits == 0 &&
           waterSides == 0 && flag == 0 && owner == 0 && victory == 0 && hexFlags == 0 && nameIndex == 0 &&
           reserved == 0 && hexState == 0 && trigType == 0;
}

// The record, words little-endian (the version decides which items it holds):
//
//  at        size  field
//   0..7     8x1   terrain, river, road, rail, mine bits, water sides, flag, owner
//   8        2     victory
//  10        1     hex flags, low byte (low 4 bits only up to version 3)
//  11        1     hex flags, high byte (before version 2: Dirt marks packed in)
//  12        2     name index
//  14        2     reserved
//  16        2     state (before version 2: rail station packed in)
//  18        2x1   trigger type, parameter
//  20        2x2   trigger equipment, transport               from version 5
//  24        2     trigger text                               from version 10
//  24 or 26  2x1   fortification level, strength              from version 6

int ReadHexRecord(CByteReader& in, SHex* cell, unsigned v, BOOL mapOnly, const SHexRecordCtx& ctx)
{
    const uint8_t* p = in.Take(static_cast<size_t>(HexRecordSize(v)));
    if (!p)
        return 0;
    DecodeHexRecord(p, cell, v, mapOnly, ctx);
    return 1;
}

namespace {
// From version 10 on, the record holds the cell's bytes 0..5 and 8..29 in the cell's own
// order, so that on a little-endian host it is two copies.
constexpr bool kCellIsRecord = std::endian::native == std::endian::little;
} // namespace

void DecodeHexRecord(const uint8_t* p, SHex* cell, unsigned v, BOOL mapOnly, const SHexRecordCtx& ctx)
{
    if (kCellIsRecord && v >= 10 && !mapOnly) {
        // Straight into the cell (its river connections and spare byte stay), then the same
        // corrections as below, judged on the record's bytes. A trigger index is kept as read.
        std::memcpy(cell, p, 6);
        std::memcpy(reinterpret_cast<uint8_t*>(cell) + offsetof(SHex, flag), p + 6, 22);
        if (p[27] > 5)
            cell->fortStrength = 5;
        if ((LoadLE16(p + 10) & kHexMined) && (p[4] & 0x06) == 0)
            cell->mineBits = static_cast<uint8_t>(p[4] | (ctx.firstPlayerSide == 0 ? 0x02 : 0x04));
        return;
    }
    SHex h{};
    uint8_t flagsLow;
    uint8_t X;
    uint16_t F;
    {
        h.terrain = p[0];
        h.riverSides = p[1];
        h.roadSides = p[2];
        h.railSides = p[3];
        h.mineBits = p[4];
        h.waterSides = p[5];
        h.flag = p[6];
        h.owner = p[7];
        h.victory = LoadLE16(p + 8);
        flagsLow = p[10];
        X = p[11];
        h.nameIndex = LoadLE16(p + 12);
        h.reserved = LoadLE16(p + 14);
        F = LoadLE16(p + 16);
        h.trigType = p[18];
        h.trigParam = p[19];
        if (v >= 5) {
            h.trigEqp = LoadLE16(p + 20);
            h.trigTransport = LoadLE16(p + 22);
        }
        const uint8_t* fort = p + 24;
        if (v >= 10) {
            h.trigText = LoadLE16(p + 24);
            fort = p + 26;
        }
        if (v >= 6) {
            h.fortLevel = fort[0];
            h.fortStrength = fort[1];
        }
    }

    // A trigger index is kept as read, whatever the list at hand: a scenario opened without its
    // trigger text file, or with one that lost lines, must not lose its cells' links. Only a
    // save against a known list drops links past its end.
    if (v >= 6 && h.fortStrength > 5)
        h.fortStrength = 5;
    uint8_t low = flagsLow;
    if (v <= 3)
        low &= 0x0F;
    uint8_t high = X;
    if (v < 2) {
        // The oldest files packed the Dirt marks into the high flag byte and the rail station
        // into the state word: the word's own 0x0100 and 0x0200 bits mean nothing there, the
        // flag byte alone gives them.
        h.hexState = F & 0x0CFF;
        high = X & 0x1F;
        if (F & 0x4000)
            high |= 0x20;
        if (X & 0x80)
            h.hexState |= 0x0100;
        if (X & 0x40)
            h.hexState |= 0x0200;
        if (X & 0x20)
            h.hexState |= 0x4000;
    } else {
        h.hexState = F;
    }
    h.hexFlags = static_cast<uint16_t>(low | (high << 8));

    if (mapOnly) {
        // Only the map layer; the old packing above is undone first, so an old file's Dirt
        // mark is not taken for a rail station.
        cell->terrain = h.terrain;
        cell->riverSides = h.riverSides;
        cell->roadSides = h.roadSides;
        cell->railSides = h.railSides;
        cell->waterSides = h.waterSides;
        cell->hexFlags =
            static_cast<uint16_t>((cell->hexFlags & ~kHexRailStation) | (h.hexFlags & kHexRailStation));
        if (ctx.mapOnlyNames)
            cell->nameIndex = h.nameIndex;
        const uint16_t marks = kStateDirt | kStatePaint;
        cell->hexState = static_cast<uint16_t>((cell->hexState & ~marks) | (h.hexState & marks));
        return;
    }

    if ((h.hexFlags & kHexMined) && (h.mineBits & 0x06) == 0)
        h.mineBits |= ctx.firstPlayerSide == 0 ? 0x02 : 0x04;
    h.riverConex = cell->riverConex;
    h.spare = cell->spare;
    *cell = h;
}

int WriteHexRecord(CByteWriter& out, const SHex& h, unsigned v, const SHexRecordCtx& ctx)
{
    EncodeHexRecord(out.Append(static_cast<size_t>(HexRecordSize(v))), h, v, ctx);
    return 1;
}

void EncodeHexRecord(uint8_t* p, const SHex& h, unsigned v, const SHexRecordCtx& ctx)
{
    if (kCellIsRecord && v >= 10) {
        std::memcpy(p, &h, 6);
        std::memcpy(p + 6, reinterpret_cast<const uint8_t*>(&h) + offsetof(SHex, flag), 22);
    } else {
        p[0] = h.terrain;
        p[1] = h.riverSides;
        p[2] = h.roadSides;
        p[3] = h.railSides;
        p[4] = h.mineBits;
        p[5] = h.waterSides;
        p[6] = h.flag;
        p[7] = h.owner;
        StoreLE16(p + 8, h.victory);
        StoreLE16(p + 12, h.nameIndex);
        StoreLE16(p + 14, h.reserved);
        StoreLE16(p + 16, h.hexState);
        p[18] = h.trigType;
        p[19] = h.trigParam;
        if (v >= 5) {
            StoreLE16(p + 20, h.trigEqp);
            StoreLE16(p + 22, h.trigTransport);
        }
        uint8_t* fort = p + (v >= 10 ? 26 : 24);
        if (v >= 6) {
            fort[0] = h.fortLevel;
            fort[1] = h.fortStrength;
        }
    }
    // The transient view mark is never written, nor a trigger text index past the lines.
    StoreLE16(p + 10, static_cast<uint16_t>(h.hexFlags & ~kHexViewMark));
    if (v >= 10) {
        const bool pastLines = ctx.triggerLines >= 0 && static_cast<int>(h.trigText) > ctx.triggerLines - 1;
        StoreLE16(p + 24, pastLines ? 0 : h.trigText);
    }
}

uint16_t ReadFileTag(CByteReader& in, int length, const char* tag)
{
    const uint8_t* p = in.Take(static_cast<size_t>(length));
    if (!p)
        return 65535;
    // The tag counts wherever it stands in the bytes (read as text, up to a zero); the number is
    // taken after the tag's length from the start, where every file written here has it.
    const std::string bytes(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
    const char* text = bytes.c_str();
    if (!std::strstr(text, tag))
        return 65535;
    const size_t n = std::strlen(tag);
    if (std::strlen(text) < n)
        return 65535;
    return static_cast<uint16_t>(std::atoi(text + n));
}
