#include "IconFixture.h"

#include <map>

using namespace tktest;

namespace {

TEST(KeepList, LineRules)
{
    struct Case {
        const char* text;
        std::map<CString, CString> want;
    };
    const Case cases[] = {
        {"tiger1 ; tiger\n", {{"TIGER1", "TIGER"}}},
        {"TIGER1;TIGER", {{"TIGER1", "TIGER"}}}, // last line without a line end
        {"Fake;\nAlone\n", {}},                  // nothing after ';', no ';' at all
        {";a;b\n", {{"A", "B"}}},                // a leading ';' is skipped
        {"a;;;b;c\n", {{"A", "B"}}},             // runs of ';' are one separator
        {"a;b\nA;c\n", {{"A", "B"}}},            // the first mapping is kept
        {"* a;b\n# c;d\n", {}},                  // comments in the first column
        {" #c;d\n", {{"#C", "D"}}},              // not in the first column
        {"\t x\t;y\t\t\r\n", {{"X", "Y"}}},      // leading blanks, trailing tabs, CR LF
        {"a;b  \n", {{"A", "B  "}}},             // the true name keeps its spaces
        {"a ; \tb\n", {{"A", "\tB"}}},           // only spaces are taken off its front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFakefile k;
        const std::string text = c.text;
        EXPECT_EQ(static_cast<int>(c.want.size()), k.Parse(text.data(), text.size()));
        EXPECT_EQ(c.want, k.GetList());
    }
    // A line far longer than the game's 1023 characters is read whole.
    CFakefile k;
    std::string longLine = std::string(1500, 'X') + ";Y\n";
    ASSERT_EQ(1, k.Parse(longLine.data(), longLine.size()));
    EXPECT_EQ(1500, k.GetList().begin()->first.GetLength());
}

class KeepListFile : public IconFixture {};

TEST_F(KeepListFile, LoadTranslateContains)
{
    EXPECT_EQ(0, theIconKeep.Load());
    EXPECT_TRUE(theIconKeep.GetFileName().IsEmpty());
    m_dir.Write("game/HalvIcons.keep", "* fake icons\nPz4f;Pz4\n");
    EXPECT_EQ(1, theIconKeep.Load());
    CString lower = m_dir / "game/HalvIcons.keep";
    EXPECT_EQ(lower.MakeLower(), theIconKeep.GetFileName());
    CString n = "PZ4F";
    theIconKeep.Translate(n);
    EXPECT_EQ(CString("PZ4"), n);
    n = "pz4f";
    theIconKeep.Translate(n); // exact match only
    EXPECT_EQ(CString("pz4f"), n);
    EXPECT_EQ(CString("PZ4"), TranslateIconName("pz4f"));
    EXPECT_TRUE(IsKeptIconName("PZ4F"));
    EXPECT_FALSE(IsKeptIconName("PZ4"));
}

} // namespace
