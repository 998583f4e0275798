// Edge cases of the equipment bulk tools: custom names the data CSV must carry unchanged, mask
// expressions of the global changes on masks with the top bit set, and the conversion table's
// bulk pairing question.
#include "EqpDialogsFixture.h"

#include "equipment/EqpDataCsv.h"
#include "equipment/EqpGlobal.h"
#include "equipment/EqpTable.h"
#include "icons/CDat2.h"
#include "tests/support/IconArchive.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class EqpBulkEdges : public EqpDialogsTest {};

// A custom name that needs quotes (an apostrophe, a separator, a quote) and starts with a blank
// comes back from an unedited export exactly as it was: the export writes one blank before the
// custom name and the reader takes that one away, never a blank of the name itself.
TEST_F(EqpBulkEdges, DataCsvKeepsALeadingBlankOfAQuotedCustomName)
{
    const char* names[] = {" O'Brien", " Pz; IV", " \"Tiger\"", "  two blanks's"};
    for (const char* name : names) {
        theFileEQP.entries[1].SetCustomName(name);
        const SEqp before = theFileEQP.entries[1];
        const std::string text = EqpDataCsvText(theFileEQP, {1}, "nowhere/");
        BOOL changed = TRUE;
        EXPECT_EQ(ImportEqpDataCsvText(theFileEQP, text, &changed), 1) << name;
        EXPECT_STREQ(theFileEQP.entries[1].CustomName, name);
        EXPECT_FALSE(changed) << name;
        EXPECT_EQ(std::memcmp(&before, &theFileEQP.entries[1], sizeof(SEqp)), 0) << name;
    }
}

// The fronts and factions masks are 32 bits; front 32 is the top bit. A change expression works
// on the mask as the unsigned number it is: taking front 3 (4) away keeps front 32, halving or
// doubling moves the bits, never clears every front or sets fronts 1 to 31.
TEST_F(EqpBulkEdges, MaskExpressionsKeepTheTopBit)
{
    struct Case {
        uint32_t mask;
        const char* expression;
        uint32_t expected;
    } cases[] = {
        {0x80000004u, "-4", 0x80000000u},
        {0x80000000u, "/2", 0x40000000u},
        {0x40000000u, "*2", 0x80000000u},
        {0x7FFFFFFFu, "+1", 0x80000000u},
        {0x80000004u, "+8", 0x8000000Cu}, // already right today: the sum wraps back
    };
    for (const Case& c : cases) {
        theFileEQP.entries[8].Fronts = c.mask;
        theFileEQP.entries[8].Factions = c.mask;
        CEqpGlobalData data{theFileEQP};
        data.Start();
        data.codeFrom = data.codeTo = 8;
        data.frontsChange = c.expression;
        data.factionsChange = c.expression;
        EXPECT_EQ(data.MakeChanges(), 1) << c.expression;
        EXPECT_EQ(theFileEQP.entries[8].Fronts, c.expected) << std::hex << c.mask << " " << c.expression;
        EXPECT_EQ(theFileEQP.entries[8].Factions, c.expected) << std::hex << c.mask << " " << c.expression;
    }
}

// "Add >>3 " asks about the number of pairs it will add. Item 0 of e-file #1 is listed among
// the unused items but never becomes a source: the question counts only what is added.
TEST_F(EqpBulkEdges, AddAllUnusedAsksAboutThePairsItAdds)
{
    EFile file1{0};
    ASSERT_TRUE(file1.SetSize(4));
    for (int i = 0; i < 4; ++i)
        file1.entries[i] = MakeEqp(i, ("One" + std::to_string(i)).c_str(), 1, 2);
    file1.path = Folder() + "one.xeqp";
    CEqpTableData tbl{file1};
    tbl.Open();
    ASSERT_TRUE(tbl.file2.SetSize(3));
    for (int i = 0; i < 3; ++i) {
        tbl.file2.entries[i] = MakeEqp(i, ("Two" + std::to_string(i)).c_str(), 1, 2);
        tbl.file2.entries[i].LinkCode = -1;
    }
    tbl.count2 = tbl.file2.count;
    tbl.efile2Path = Folder() + "two.xeqp";
    tbl.FillList1();
    tbl.FillList2();
    ASSERT_GE(tbl.SelectCode2(2), 0);
    ui.boxAnswers.push_back(IDYES);
    EXPECT_EQ(tbl.AddAllUnused(), 3);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.Find("Will add:  3 lines to table #3"), -1) << ui.boxes.back().text;
}


// E-file #2 remembered from an earlier opening that is no longer where it was: the program asks
// for it, and the file the user picks is the one whose codes the pairs name. The path shown,
// written into the table's second line and remembered for the next opening is that file's.
TEST_F(EqpBulkEdges, ARemembered2ndEFilePickedAnewIsTheOneNamed)
{
    EFile other(0);
    ASSERT_TRUE(other.SetSize(5));
    for (int i = 0; i < 5; ++i)
        other.entries[i] = MakeEqp(i, ("Other" + std::to_string(i)).c_str(), 1, 2);
    const CString picked = Folder() + "other.xeqp";
    ASSERT_TRUE(other.Save(picked));

    EFile file1{0};
    ASSERT_TRUE(file1.SetSize(4));
    for (int i = 0; i < 4; ++i)
        file1.entries[i] = MakeEqp(i, ("One" + std::to_string(i)).c_str(), 1, 2);
    file1.path = Folder() + "one.xeqp";
    CEqpTableData tbl{file1};
    tbl.Open();
    tbl.efile2Path = Folder() + "moved away.xeqp";
    ui.pickAnswers.push_back(picked);
    ASSERT_TRUE(tbl.LoadEFile2());
    ASSERT_EQ(tbl.count2, 5);
    EXPECT_TRUE(tbl.file2.path.CompareNoCase(picked) == 0) << tbl.file2.path;
    EXPECT_EQ(tbl.efile2Path, tbl.file2.path);
    ASSERT_GE(tbl.AddPair(1, 3, FALSE), 0);
    const CString text = EqpTableText(tbl.sourcePath, tbl.efile2Path, tbl.table);
    EXPECT_NE(text.Find("To  : EQP: " + tbl.file2.path + "\n"), -1) << text;
}

// Panel #2 draws e-file #2's countries with the flag set chosen for it in an earlier opening:
// loading e-file #2 loads that remembered set again, as the flag button does.
TEST_F(EqpBulkEdges, TheRememberedPanel2FlagSetComesBackWithTheSecondEFile)
{
    using namespace tktest;
    const std::vector<ShpFrame> icon{SolidShpFrame(60, 40, 11)};
    dir.Write("HalvIconsLoc.dat", AsString(MakeDat({{"TANK.SHP", MakeShp(icon)}})));
    dir.Write("EquipIcons.dat", AsString(MakeDat({{"NONE.SHP", MakeShp(icon)}})));
    std::vector<ShpFrame> flags;
    for (int i = 0; i < 5; ++i)
        flags.push_back(SolidShpFrame(21, 14, static_cast<uint8_t>(40 + i)));
    dir.Write("panel2flags.shp", AsString(MakeShp(flags)));
    theIconLib.Close();
    ASSERT_EQ(1, theIconLib.Load(CString(), TRUE));
    ASSERT_EQ(theIconLib.Flags().GetFlagCount(1), 0);
    ASSERT_TRUE(theFileEQP.Save(Folder() + "two.xeqp"));

    CEqpTableData tbl{theFileEQP};
    tbl.Open();
    tbl.efile2Path = Folder() + "two.xeqp";
    tbl.flagsetPath = Folder() + "panel2flags.shp";
    ASSERT_TRUE(tbl.LoadEFile2());
    EXPECT_TRUE(tbl.flagsetLoaded);
    EXPECT_EQ(theIconLib.Flags().GetFlagCount(1), 5);
    EXPECT_EQ(theIconLib.Flags().GetSecondFileName(), tbl.flagsetPath);

    // A remembered set that is gone leaves panel #2 on the first set, without a question.
    CEqpTableData again{theFileEQP};
    again.Open();
    again.efile2Path = Folder() + "two.xeqp";
    again.flagsetPath = Folder() + "gone.shp";
    ASSERT_TRUE(again.LoadEFile2());
    EXPECT_FALSE(again.flagsetLoaded);
    for (const plat::FilePickRequest& r : ui.filePicks)
        EXPECT_EQ(r.filter.Find("flagset"), -1) << "asked for a flag set: " << r.title.GetString();
    theIconLib.Close();
}

} // namespace
