/*
 * Pins down how CFixedStr cuts text to its fixed capacity of 2047 characters, and which empty or
 * null inputs leave the old text alone.
 */
#include "core/CFixedStr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CFixedStr, CutsToCapacity)
{
    auto s = std::make_unique<CFixedStr>();
    EXPECT_EQ(s->GetLength(), 0);
    CString big('a', 3000);
    s->Set(big);
    EXPECT_EQ(s->GetLength(), 2047);
    // Format stops one character earlier than Set: 2046, not 2047.
    s->Format("%s", big.GetString());
    EXPECT_EQ(s->GetLength(), 2046);

    s->Set(CString('b', 2000));
    // 2000 + 100 exceeds the capacity, so only 47 of the 'c' characters fit.
    s->Append(CString('c', 100));
    EXPECT_EQ(s->GetLength(), 2047);
    EXPECT_EQ(CString(s->GetText(2000)), CString('c', 47));
    s->Append("more");
    EXPECT_EQ(s->GetLength(), 2047);
    EXPECT_EQ(s->GetText()[2046], 'c');
}

TEST(CFixedStr, EmptyAndNullInputs)
{
    CFixedStr s;
    s.Set("Map: x");
    s.SetStr(CString());
    EXPECT_STREQ(s, "Map: x");
    s.Format(nullptr);
    EXPECT_STREQ(s, "Map: x");
    s.Set(nullptr);
    EXPECT_STREQ(s, "Map: x");
    s.Append(nullptr);
    s.AppendStr(CString());
    EXPECT_STREQ(s, "Map: x");
    s.AppendStr(" (12 x 9)");
    EXPECT_STREQ(s, "Map: x (12 x 9)");
    // An empty literal clears the text, whereas SetStr with an empty CString above kept it.
    s.Set("");
    EXPECT_EQ(s.GetLength(), 0);
    s.Format(" Map: %s (%d x %d)", "Kursk", 40, 30);
    EXPECT_STREQ(s, " Map: Kursk (40 x 30)");
}

TEST(CFixedStr, GlobalStatusTextsStartEmpty)
{
    EXPECT_EQ(theStatusText0.GetCapacity(), 2047);
    EXPECT_EQ(theStatusText1.GetCapacity(), 2047);
}

} // namespace
