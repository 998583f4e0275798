#include "map/SHex.h"

#include <cstdlib>
#include <cstring>
#include <string>

int SHex::IsEmpty() const
{
    return terrain == 0 && riverSides == 0 && roadSides == 0 && railSides == 0 && mineBits == 0 &&
           waterSides == 0 && flag == 0 && owner == 0 && victory == 0 && hexFlags == 0 && nameIndex == 0 &&
           reserved == 0 && hexState == 0 && trigType == 0;
}

int HexRecordSize(unsigned version)
{
    if (version <= 4)
        return 20;
    if (version == 5)
        return 24;
    if (version <= 9)
        return 26;
    return 28;
}

int ReadHexRecord(CByteReader& in, SHex* cell, unsigned v, BOOL mapOnly, const SHexRecordCtx& ctx)
{
    SHex h{};
    h.terrain = in.U8();
    h.riverSides = in.U8();
    h.roadSides = in.U8();
    h.railSides = in.U8();
    h.mineBits = in.U8();
    h.waterSides = in.U8();
    h.flag = in.U8();
    h.owner = in.U8();
    h.victory = in.U16();
    const uint8_t flagsLow = in.U8();
    const uint8_t X = in.U8();
    h.nameIndex = in.U16();
    h.reserved = in.U16();
    const uint16_t F = in.U16();
    h.trigType = in.U8();
    h.trigParam = in.U8();
    if (v >= 5) {
        h.trigEqp = in.U16();
        h.trigTransport = in.U16();
    }
    if (v >= 10)
        h.trigText = in.U16();
    if (v >= 6) {
        h.fortLevel = in.U8();
        h.fortStrength = in.U8();
    }
    if (!in.ok())
        return 0;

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
        // into the state word.
        h.hexState = F & 0x0FFF;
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
        return 1;
    }

    if ((h.hexFlags & kHexMined) && (h.mineBits & 0x06) == 0)
        h.mineBits |= ctx.firstPlayerSide == 0 ? 0x02 : 0x04;
    h.riverConex = cell->riverConex;
    h.spare = cell->spare;
    *cell = h;
    return 1;
}

int WriteHexRecord(CByteWriter& out, const SHex& cell, unsigned v, const SHexRecordCtx& ctx)
{
    SHex h = cell;
    h.hexFlags &= static_cast<uint16_t>(~kHexViewMark);
    if (ctx.triggerLines >= 0 && static_cast<int>(h.trigText) > ctx.triggerLines - 1)
        h.trigText = 0;
    out.U8(h.terrain);
    out.U8(h.riverSides);
    out.U8(h.roadSides);
    out.U8(h.railSides);
    out.U8(h.mineBits);
    out.U8(h.waterSides);
    out.U8(h.flag);
    out.U8(h.owner);
    out.U16(h.victory);
    out.U16(h.hexFlags);
    out.U16(h.nameIndex);
    out.U16(h.reserved);
    out.U16(h.hexState);
    out.U8(h.trigType);
    out.U8(h.trigParam);
    if (v >= 5) {
        out.U16(h.trigEqp);
        out.U16(h.trigTransport);
    }
    if (v >= 10)
        out.U16(h.trigText);
    if (v >= 6) {
        out.U8(h.fortLevel);
        out.U8(h.fortStrength);
    }
    return 1;
}

uint16_t ReadFileTag(CByteReader& in, int length, const char* tag)
{
    std::string bytes(static_cast<size_t>(length), '\0');
    if (!in.Bytes(bytes.data(), bytes.size()))
        return 65535;
    // The tag counts wherever it stands in the bytes (read as text, up to a zero); the number is
    // taken after the tag's length from the start, where every file written here has it.
    const char* text = bytes.c_str();
    if (!std::strstr(text, tag))
        return 65535;
    const size_t n = std::strlen(tag);
    if (std::strlen(text) < n)
        return 65535;
    return static_cast<uint16_t>(std::atoi(text + n));
}
