/*
 * Checks that the byte reader takes back what the byte writer laid down, and that a short buffer
 * puts the reader into a failed state that lasts.
 */
#include "platform/base/ByteIO.h"

#include <gtest/gtest.h>

TEST(ByteIO, WriterAndReaderMirrorLittleEndian)
{
    CByteWriter w;
    w.U8(0xAB);
    w.I16(-2);
    w.U32(0x01020304);
    w.I32(-100000);
    w.F32(1.5f);
    w.FixedStr("Kursk-long-name", 8);
    ASSERT_EQ(w.Size(), 1u + 2 + 4 + 4 + 4 + 8);
    // U8 takes one byte and I16 two, so the U32 begins at offset 3.
    EXPECT_EQ(w.Data()[3], 0x04); // low byte first
    EXPECT_EQ(w.Data()[22], 0);   // the fixed field keeps its terminating zero

    CByteReader r(w.Data(), "t.bin");
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.U32(), 0x01020304u);
    EXPECT_EQ(r.I32(), -100000);
    EXPECT_EQ(r.F32(), 1.5f);
    EXPECT_EQ(r.FixedStr(8), "Kursk-l");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.AtEnd());
}

TEST(ByteIO, ShortReadNamesFileAndOffsetAndStaysFailed)
{
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
    CByteReader r(bytes, "units.xscn");
    EXPECT_EQ(r.U32(), 0x04030201u);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.Error(), "[units.xscn] ends early: 4 bytes needed at offset 4, 2 left");
    EXPECT_EQ(r.U8(), 0) << "reads after a failure give zeros, never the bytes beyond";
    // The failed read consumed nothing: the offset stays at 4 although two bytes remain.
    EXPECT_EQ(r.Offset(), 4u);
    EXPECT_FALSE(r.Seek(7));
}
