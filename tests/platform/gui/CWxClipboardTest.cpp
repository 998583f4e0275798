/*
 * Checks the clipboard wrapper's order of calls: a format is registered by name, then data moves
 * only between Open and Close. Registering needs no open clipboard, and the same name gives the
 * same id again.
 */
#include "platform/clipboard/CWxClipboard.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CWxClipboard, PrivateFormatRoundTrip)
{
    plat::CWxClipboard clip;
    const UINT id = clip.RegisterFormat("TClip_Ud");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(clip.RegisterFormat("TClip_Ud"), id);
    const UINT other = clip.RegisterFormat("TClip_Eqp");
    EXPECT_NE(other, id);
    EXPECT_EQ(clip.RegisterFormat(""), 0u);

    // The bytes run 0, 7, 14 and wrap past 255, so a zero comes first and a copy that stopped at a
    // zero byte would be noticed.
    std::vector<uint8_t> block(205);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(clip.Open());
    EXPECT_TRUE(clip.Empty());
    EXPECT_TRUE(clip.SetData(id, block));
    clip.Close();

    ASSERT_TRUE(clip.Open());
    std::vector<uint8_t> back;
    EXPECT_TRUE(clip.GetData(id, back));
    EXPECT_EQ(back, block);
    EXPECT_FALSE(clip.GetData(other, back));
    EXPECT_FALSE(clip.GetData(0xBEEF, back));
    clip.Close();
}

TEST(CWxClipboard, ClosedClipboardRefuses)
{
    plat::CWxClipboard clip;
    const UINT id = clip.RegisterFormat("TClip_Ud");
    EXPECT_FALSE(clip.Empty());
    EXPECT_FALSE(clip.SetData(id, std::vector<uint8_t>(4)));
    EXPECT_NE(clip.LastError(), 0);
    std::vector<uint8_t> back;
    EXPECT_FALSE(clip.GetData(id, back));
}
