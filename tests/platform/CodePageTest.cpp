#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int i = 1; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(plat::Utf8ToCp1252(plat::Cp1252ToUtf8(all)), all);
}

TEST(CodePage, KnownCharacters)
{
    EXPECT_EQ(plat::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");    // euro sign
    EXPECT_EQ(plat::Cp1252ToUtf8("\xE9"), "\xC3\xA9");        // e acute
    EXPECT_EQ(plat::Utf8ToCp1252("\xE2\x80\x94"), "\x97");    // em dash
    EXPECT_EQ(plat::Utf8ToCp1252("\xE4\xB8\xAD"), "?");       // not in the code page
    EXPECT_EQ(plat::Utf8ToCp1252("a\xFF" "b"), "a\xFF" "b");  // malformed input kept as bytes
}
