// The older game's equipment record (.eqp), 73 bytes, converted into an SEqp:
//   0  2  code             21  1  cost               38  1  bombardment code
//   2  1  class (old)      22  3  -                  39  6  icon name
//   3  7  SA HA AA NA      25  1  expiry month       45  2  attack sound (+2000)
//         GD AD CD         26  1  availability month 47  2  move sound (+1000)
//  10  1  target type      27  1  availability year  49  2  destruction sound (+3000)
//  11  1  initiative       28  1  expiry year        51  1  ground transport weight
//  12  1  range            29  1  transport kind     52  1  air and naval weight
//  13  1  spotting         30  4  countries set      53  6  -
//  14  1  RDM              34  4  special bits 0..31 59  1  country
//  15  1  air unit                                   60  1  -
//  16  1  move method                                61  4  fronts
//  17  1  move points                                65  4  factions
//  18  1  fuel                                       69  4  -
//  19  1  ammunition
//  20  1  -
#include "data/Pg2Formats.h"
#include "platform/base/ByteIO.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

uint8_t ReverseBits(uint8_t b)
{
    b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// The old game numbers classes without this game's two inserted ones.
uint8_t RenumberClass(uint8_t c)
{
    if (c <= 7)
        return c;
    if (c <= 13)
        return static_cast<uint8_t>(c + 1);
    return static_cast<uint8_t>(c + 2);
}

} // namespace

void ConvertPg2Countries(uint8_t* rec)
{
    uint8_t* set = rec + 30;
    uint8_t& country = rec[59];
    // Country n is bit 7 - n % 8 of byte n / 8, the most significant bit first: each byte
    // reversed gives the members in this game's order. Country 0 (bit 7 of the first byte)
    // is no member.
    uint32_t members = 0;
    for (int i = 0; i < 4; ++i)
        members |= static_cast<uint32_t>(ReverseBits(set[i])) << (8 * i);
    members &= ~1u;
    if (country == 0)
        country = static_cast<uint8_t>(members ? std::countr_zero(members) : 0);
    if (country == 0) {
        std::memset(set, 0, 4);
    } else if (set[0] & 0x80) {
        country = 255; // the four bytes stay as the file has them
    } else {
        // A single member is named by the country byte alone.
        const uint32_t v = (members & (members - 1)) != 0 ? members : 0;
        for (int i = 0; i < 4; ++i)
            set[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

BOOL ReadPg2EqpRecord(CByteReader& in, SEqp& eqp)
{
    uint8_t rec[kPg2EqpRecordSize];
    if (!in.Bytes(rec, sizeof rec))
        return FALSE;
    ConvertPg2Countries(rec);

    const uint8_t fileClass = rec[2];
    const uint32_t special = LoadLE32(rec + 34);

    eqp.ECode = LoadLE16(rec);
    eqp.SA = rec[3];
    eqp.HA = rec[4];
    eqp.AA = rec[5];
    eqp.NA = rec[6];
    eqp.GD = rec[7];
    eqp.AD = rec[8];
    eqp.CD = rec[9];
    eqp.Target = rec[10];
    eqp.Ini = rec[11];
    eqp.Range = rec[12];
    eqp.Spot = rec[13];
    eqp.RDM = rec[14];
    eqp.Air = rec[15];
    eqp.MovMethod = rec[16];
    eqp.MovRange = rec[17];
    eqp.Fuel = rec[18];
    eqp.Ammo = rec[19];
    eqp.Cost = rec[21];
    eqp.MonthExpired = std::min<uint8_t>(rec[25], 12);
    eqp.MonthAvail = std::min<uint8_t>(rec[26], 12);
    eqp.YearAvail = rec[27];
    eqp.YearExpired = rec[28];
    eqp.BombCode = rec[38];
    eqp.atkMel = static_cast<uint16_t>(LoadLE16(rec + 45) + 2000);
    eqp.movMel = static_cast<uint16_t>(LoadLE16(rec + 47) + 1000);
    eqp.dieMel = static_cast<uint16_t>(LoadLE16(rec + 49) + 3000);
    eqp.GtpW = rec[51];
    eqp.AtpW = rec[52];
    eqp.NtpW = rec[52];
    eqp.Country = rec[59];
    eqp.Fronts = LoadLE32(rec + 61);
    eqp.Factions = LoadLE32(rec + 65);

    eqp.Class = RenumberClass(fileClass);
    eqp.SuperClass = eqp.Class <= 10 ? 0 : eqp.Class <= 15 ? 1 : 2;

    uint16_t transport = 0;
    const uint8_t kind = rec[29];
    if (kind >= 1 && kind <= 3)
        transport |= kTrNaval;
    if (kind >= 2 && kind <= 3)
        transport |= kTrAir;
    if (kind == 3)
        transport |= kTrAirborne;
    if (eqp.Class <= 10)
        transport |= kTrRail;
    eqp.TransportFlags = transport;

    // Special attributes 0..31 are the file's bits without its two lowest; 32..63 are kept
    // but for the few the old game implies. Bytes 184..191 hold them as one 64-bit value.
    uint64_t bits = (special & ~3u) | static_cast<uint64_t>(eqp.SpecialEx) << 32;
    auto set = [&bits](int bit, bool on) {
        bits = on ? bits | (uint64_t{1} << bit) : bits & ~(uint64_t{1} << bit);
    };
    if (special & (1u << 24)) {
        set(kSpDropMines, true);
        if (fileClass <= 9)
            set(kSpCanBlow, true);
        set(kSpClearMines, true);
    }
    if (fileClass == 1) {
        set(kSpClearMines, true);
        if (special & (1u << 2))
            set(kSpCanBlow, true);
    }
    set(kSpNoLeader, false);
    if ((eqp.Class == 1 && (eqp.MovMethod == 3 || eqp.MovMethod == 8 || eqp.MovMethod == 11)) ||
        (eqp.Class == 7 && (eqp.MovMethod == 3 || eqp.MovMethod == 11)))
        set(kSpNoStation, true);
    set(kSpLastingSup, eqp.BombCode > 0 && eqp.Class != 12 && eqp.Class != 13);
    set(kSpCantNavalAtk, false);
    eqp.Special1 = static_cast<uint8_t>(bits);
    eqp.Special2 = static_cast<uint8_t>(bits >> 8);
    eqp.Special3 = static_cast<uint8_t>(bits >> 16);
    eqp.Special4 = static_cast<uint8_t>(bits >> 24);
    eqp.SpecialEx = static_cast<uint32_t>(bits >> 32);

    // The six-letter icon name starts each of the four icon names.
    size_t iconLen = 0;
    while (iconLen < 6 && rec[39 + iconLen] != 0)
        ++iconLen;
    char icon[kEqpIconChars] = {};
    std::memcpy(icon, rec + 39, iconLen);
    for (int i = 0; i < kEqpIconSets; ++i)
        std::memcpy(eqp.IconField(i), icon, kEqpIconChars);

    eqp.CountryMask = LoadLE32(rec + 30);
    eqp.SetInterceptRange(EqpCanFireAtAir(eqp) ? 1 : 0);
    EqpDefaultAttachs(&eqp);
    return TRUE;
}
