#include "data/EqpFileIO.h"

#include "core/Paths.h"
#include "platform/base/AtomicFile.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {
Pg2EqpRecordReaderFn g_pg2Reader = nullptr;

CString AttachPath(const CString& xeqpPath)
{
    return SplitPath(xeqpPath, 4) + ".xeqa";
}
} // namespace

int EqpRecordSize(unsigned version)
{
    if (version <= 1)
        return 104;
    if (version == 2)
        return 120;
    return kEqpEntrySize;
}

// The record's fields are loaded straight from the bytes taken from the file: the one bounds
// test is the Take() of the whole record (a record cut short is an error at its first byte),
// and the layout below is the writer's, field for field, less what older versions lacked:
//   0 ECode u16, 2 Country u8, 3 CountryMask u32, 7 reserved131 u8, 8 Class u8, 9 SuperClass u8,
//  10 Cost u16 (before version 5 one byte and a spare), 12 bytes 140..155, 28 bytes 156..161,
//  34 bytes 162..165, 38 TransportFlags u16, 40 GtpW u16, 42 AtpW NtpW RtpW HtpW u8,
//  46 HangarW u16 (version 3 on), Fronts u32, Factions u32, Special1..4, SpecialEx u32,
//  AirMissions u16, reserved196 u16, atkMel movMel dieMel u16, the four icon names (32),
//  then version 2: bytes 236..249 as seven words; version 3 on: reserved236 (6 words),
//  FaceOffset, BaseStrength; version 2 on: HangarCap, MaxUnits.
BOOL ReadEqpRecord(CByteReader* file, SEqp& e, unsigned version)
{
    if (!file)
        return FALSE;
    const size_t size = static_cast<size_t>(EqpRecordSize(version));
    const uint8_t* p = file->Take(size);
    if (!p)
        return FALSE;
    [[maybe_unused]] const uint8_t* const end = p + size;
    uint8_t* b = e.Bytes();
    auto u8 = [&p] { return *p++; };
    auto u16 = [&p] {
        const uint16_t v = LoadLE16(p);
        p += 2;
        return v;
    };
    auto u32 = [&p] {
        const uint32_t v = LoadLE32(p);
        p += 4;
        return v;
    };
    auto bytes = [&p](uint8_t* dst, size_t n) {
        std::memcpy(dst, p, n);
        p += n;
    };

    e.ECode = u16();
    e.Country = u8();
    e.CountryMask = u32();
    e.reserved131 = u8();
    e.Class = u8();
    e.SuperClass = u8();
    if (version >= 5) {
        e.Cost = u16();
    } else {
        e.Cost = u8();
        ++p;
    }
    bytes(b + 140, 16);
    bytes(b + 156, 6);
    bytes(b + 162, 4);
    e.TransportFlags = u16();
    e.GtpW = u16();
    e.AtpW = u8();
    e.NtpW = u8();
    e.RtpW = u8();
    e.HtpW = u8();
    if (version > 2)
        e.HangarW = u16();
    e.Fronts = u32();
    e.Factions = u32();
    bytes(b + 184, 4);
    e.SpecialEx = u32();
    e.AirMissions = u16();
    if (version <= 5)
        EqpDefaultAttachs(&e);
    e.reserved196 = u16();
    e.atkMel = u16();
    e.movMel = u16();
    e.dieMel = u16();
    bytes(reinterpret_cast<uint8_t*>(e.IconNames), sizeof e.IconNames);
    if (version == 2) {
        // Seven little-endian words over bytes 236..249: the bytes in file order.
        bytes(b + 236, 14);
    } else if (version >= 3) {
        for (auto& w : e.reserved236)
            w = u16();
        e.FaceOffset = u8();
        e.BaseStrength = u8();
    }
    if (version >= 2) {
        e.HangarCap = u8();
        e.MaxUnits = u8();
    }
    assert(p == end);
    // A base strength of 0 means the standard 10, whatever version held (or lacked) it.
    if (e.BaseStrength == 0)
        e.BaseStrength = 10;
    if (e.GetInterceptRange() > 3)
        e.SetInterceptRange(std::min<int>(e.Range, 3));
    return TRUE;
}

BOOL WriteEqpRecord(CByteWriter* out, SEqp& e)
{
    if (!out)
        return FALSE;
    if (e.BaseStrength == 0)
        e.BaseStrength = 10;
    const uint8_t* b = e.Bytes();
    out->U16(e.ECode);
    out->U8(e.Country);
    out->U32(e.CountryMask);
    out->U8(e.reserved131);
    out->U8(e.Class);
    out->U8(e.SuperClass);
    out->U16(e.Cost);
    out->Bytes(b + 140, 16);
    out->Bytes(b + 156, 6);
    out->Bytes(b + 162, 4);
    out->U16(e.TransportFlags);
    out->U16(e.GtpW);
    out->U8(e.AtpW);
    out->U8(e.NtpW);
    out->U8(e.RtpW);
    out->U8(e.HtpW);
    out->U16(e.HangarW);
    out->U32(e.Fronts);
    out->U32(e.Factions);
    out->Bytes(b + 184, 4);
    out->U32(e.SpecialEx);
    out->U16(e.AirMissions);
    out->U16(e.reserved196);
    out->U16(e.atkMel);
    out->U16(e.movMel);
    out->U16(e.dieMel);
    out->Bytes(e.IconNames, sizeof e.IconNames);
    for (uint16_t w : e.reserved236)
        out->U16(w);
    out->U8(e.FaceOffset);
    out->U8(e.BaseStrength);
    out->U8(e.HangarCap);
    out->U8(e.MaxUnits);
    return TRUE;
}

void WriteEqpFileVersion(CByteWriter* out)
{
    if (out)
        out->U16(kEqpFileVersion);
}

void ReadEqpAttachFile(const CString& xeqpPath, unsigned version, int count, SEqp* entries)
{
    int read = 0;
    std::vector<uint8_t> bytes;
    if (entries && count > 0 && plat::ReadWholeFile(AttachPath(xeqpPath), bytes)) {
        CByteReader in(bytes, AttachPath(xeqpPath));
        unsigned v = in.U16();
        unsigned n = in.U16();
        if (in.ok() && v >= 1 && v == version && n >= 1 && n == static_cast<unsigned>(count)) {
            while (read < count && in.Remaining() >= 2)
                entries[read++].Attachs = in.U16();
        }
    }
    for (int i = read; i < count; ++i)
        EqpDefaultAttachs(&entries[i]);
}

std::vector<uint8_t> EqpAttachBytes(int count, const SEqp* entries)
{
    CByteWriter out;
    out.U16(kEqpFileVersion);
    out.U16(static_cast<uint16_t>(count));
    for (int i = 0; i < count; ++i)
        out.U16(entries[i].Attachs);
    return out.Data();
}

BOOL WriteEqpAttachFile(const CString& xeqpPath, int count, const SEqp* entries)
{
    return plat::WriteWholeFile(AttachPath(xeqpPath), EqpAttachBytes(count, entries)) ? TRUE : FALSE;
}

Pg2EqpRecordReaderFn InstallPg2EqpRecordReader(Pg2EqpRecordReaderFn fn)
{
    Pg2EqpRecordReaderFn old = g_pg2Reader;
    g_pg2Reader = fn;
    return old;
}

Pg2EqpRecordReaderFn GetPg2EqpRecordReader()
{
    return g_pg2Reader;
}
