#include "data/EqpFileIO.h"

#include "core/Paths.h"
#include "platform/base/AtomicFile.h"

#include <algorithm>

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

BOOL ReadEqpRecord(CByteReader* file, SEqp& e, unsigned version)
{
    if (!file)
        return FALSE;
    // The whole record is taken from the file at once (one bounds test; a record cut short is
    // an error at its first byte) and its fields are read from that block.
    const size_t size = static_cast<size_t>(EqpRecordSize(version));
    const uint8_t* block = file->Take(size);
    if (!block)
        return FALSE;
    CByteBlock record(block, size);
    CByteBlock* in = &record;
    uint8_t* b = e.Bytes();
    e.ECode = in->U16();
    e.Country = in->U8();
    e.CountryMask = in->U32();
    e.reserved131 = in->U8();
    e.Class = in->U8();
    e.SuperClass = in->U8();
    if (version >= 5) {
        e.Cost = in->U16();
    } else {
        e.Cost = in->U8();
        in->Skip(1);
    }
    in->Bytes(b + 140, 16);
    in->Bytes(b + 156, 6);
    in->Bytes(b + 162, 4);
    e.TransportFlags = in->U16();
    e.GtpW = in->U16();
    e.AtpW = in->U8();
    e.NtpW = in->U8();
    e.RtpW = in->U8();
    e.HtpW = in->U8();
    if (version > 2)
        e.HangarW = in->U16();
    e.Fronts = in->U32();
    e.Factions = in->U32();
    in->Bytes(b + 184, 4);
    e.SpecialEx = in->U32();
    e.AirMissions = in->U16();
    if (version <= 5)
        EqpDefaultAttachs(&e);
    e.reserved196 = in->U16();
    e.atkMel = in->U16();
    e.movMel = in->U16();
    e.dieMel = in->U16();
    in->Bytes(e.IconNames, sizeof e.IconNames);
    if (version == 2) {
        for (int i = 0; i < 7; ++i) {
            uint16_t w = in->U16();
            b[236 + 2 * i] = static_cast<uint8_t>(w & 0xFF);
            b[237 + 2 * i] = static_cast<uint8_t>(w >> 8);
        }
    } else if (version >= 3) {
        for (auto& w : e.reserved236)
            w = in->U16();
        e.FaceOffset = in->U8();
        e.BaseStrength = in->U8();
    }
    if (version >= 2) {
        e.HangarCap = in->U8();
        e.MaxUnits = in->U8();
    }
    // A base strength of 0 means the standard 10, whatever version held (or lacked) it.
    if (e.BaseStrength == 0)
        e.BaseStrength = 10;
    if (e.GetInterceptRange() > 3)
        e.SetInterceptRange(std::min<int>(e.Range, 3));
    return in->ok() ? TRUE : FALSE;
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
