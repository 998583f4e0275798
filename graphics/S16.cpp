/*
 * Converts 40-byte frame records field by field between SS16Frame and the byte reader or writer;
 * both functions must go through the ten fields in the same order, since that order alone fixes
 * the file layout.
 */
#include "S16.h"

#include "platform/base/ByteIO.h"

void ReadS16Frame(CByteReader& in, SS16Frame& f)
{
    f.width = in.I32();
    f.height = in.I32();
    f.reserved1 = in.I32();
    f.reserved2 = in.I32();
    f.pictureWidth = in.I32();
    f.pictureHeight = in.I32();
    f.dataOffset = in.I32();
    f.dataSize = in.I32();
    f.coding = in.I32();
    f.reserved3 = in.I32();
}

void WriteS16Frame(CByteWriter& out, const SS16Frame& f)
{
    out.I32(f.width);
    out.I32(f.height);
    out.I32(f.reserved1);
    out.I32(f.reserved2);
    out.I32(f.pictureWidth);
    out.I32(f.pictureHeight);
    out.I32(f.dataOffset);
    out.I32(f.dataSize);
    out.I32(f.coding);
    out.I32(f.reserved3);
}
