// Equipment conversion tables: name suffixes, the table's text file and its reading back, the
// automatic pairing and the editor's pair, removal, transport and filter commands.
#include "EqpDialogsFixture.h"

#include "data/CGameUnits.h"
#include "equipment/EqpTable.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>
#include <tuple>

namespace {

TEST(StripNameAttributes, RemovesOnlyARealSuffix)
{
    struct Case {
        const char* name;
        const char* stripped;
    } cases[] = {
        {"Tiger I @PAM", "Tiger I"},
        {"Tiger I [BE] more words", "Tiger I"}, // the closing bracket ends the scan
        {"T-34 (Soviet)", "T-34 (Soviet)"},     // o is no attribute letter
        {"Tiger I@PAM", "Tiger I@PAM"},         // no blank before the marker
        {"@PAM", "@PAM"},                       // marker at position 0
        {"Tiger I @", "Tiger I"},               // a lone marker after a blank
        {"Tiger {sm}", "Tiger"},
        {"Tiger [B)", "Tiger"},                     // any closing character ends it
        {"Me 109 @home [BE]", "Me 109 @home [BE]"}, // the last at sign is the marker
        {"Plain name", "Plain name"},
        {"Tiger @PAm", "Tiger"},
        {"Tiger @PAa", "Tiger @PAa"}, // case matters
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripNameAttributes(c.name), CString(c.stripped)) << c.name;
}

// An item whose 17 compared fields are 10 + their index; `differ` of them then changed.
SEqp ScanItem(int code, const char* name, int differ = 0, int country = 1, int cls = 2, int delta = 50)
{
    SEqp e = MakeEqp(code, name, country, cls);
    uint8_t* f[] = {&e.SA,  &e.HA,    &e.AA,   &e.NA,  &e.GD,       &e.AD,   &e.CD,
                    &e.Ini, &e.Range, &e.Spot, &e.RDM, &e.MovRange, &e.Fuel, &e.Ammo};
    for (int i = 0; i < 14; ++i)
        *f[i] = static_cast<uint8_t>(10 + i);
    e.TransportFlags = 24;
    e.BombCode = 25;
    e.MovMethod = 6;
    e.Target = 1;
    for (int i = 0; i < differ; ++i) {
        if (i < 14)
            *f[i] = static_cast<uint8_t>(*f[i] + delta);
        else if (i == 14)
            e.TransportFlags = static_cast<uint16_t>(24 + delta);
        else if (i == 15)
            e.BombCode = static_cast<uint8_t>(25 + delta);
        else
            e.MovMethod = static_cast<uint8_t>(6 + delta);
    }
    return e;
}

class EqpTableTest : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        theFileEQP.path = Folder() + "equip.xeqp";
    }

    // e-file #1 and #2 from items, without touching the disk.
    void Files(const std::vector<SEqp>& one, const std::vector<SEqp>& two)
    {
        ASSERT_TRUE(file1.SetSize(static_cast<int>(one.size())));
        for (size_t i = 0; i < one.size(); ++i)
            file1.entries[i] = one[i];
        file1.path = Folder() + "one.xeqp";
        tbl.Open();
        ASSERT_TRUE(tbl.file2.SetSize(static_cast<int>(two.size())));
        for (size_t i = 0; i < two.size(); ++i) {
            tbl.file2.entries[i] = two[i];
            tbl.file2.entries[i].LinkCode = -1;
        }
        tbl.count2 = tbl.file2.count;
        tbl.efile2Path = Folder() + "two.xeqp";
    }

    std::vector<std::pair<int, int>> Pairs() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& [k, e] : tbl.table)
            out.emplace_back(e.source, e.destination);
        return out;
    }

    static std::vector<SEqp> Plain(int n, const char* prefix)
    {
        std::vector<SEqp> v;
        for (int i = 0; i < n; ++i)
            v.push_back(MakeEqp(i, (std::string(prefix) + std::to_string(i)).c_str(), 1, 2));
        return v;
    }

    EFile file1{0};
    CEqpTableData tbl{file1};
};

TEST_F(EqpTableTest, SavedTextReadsBackAndSavesAgainByteIdentical)
{
    Files(Plain(20, "One"), Plain(50, "Two"));
    ASSERT_GE(tbl.AddPair(12, 40, FALSE), 0);
    ASSERT_GE(tbl.AddPair(5, 9, FALSE), 0);
    ASSERT_GE(tbl.AddPair(7, 0, FALSE), 0);
    ASSERT_GE(tbl.AddPair(14, 3, FALSE), 0);
    // 5 gets replacement transport 3, 12 source transport 7, 14 both (a transport 0 counts).
    ASSERT_EQ(tbl.FindRow(5), 0);
    ASSERT_TRUE(tbl.SetReplacementTransport(3));
    ASSERT_GE(tbl.FindRow(12), 0);
    ASSERT_TRUE(tbl.SetSourceTransport(7));
    ASSERT_GE(tbl.FindRow(14), 0);
    ASSERT_TRUE(tbl.SetSourceTransport(0));
    ASSERT_TRUE(tbl.SetReplacementTransport(1));
    // Filters hide rows; the file still gets every entry and the filters stay.
    tbl.tableSel = CEqpTableData::kSelOrphan;
    tbl.FillTable();
    ASSERT_EQ(tbl.rows.size(), 1u);

    const CString path = Folder() + "conv.tbl";
    ASSERT_TRUE(tbl.SaveTable(path));
    const std::string expected = "From: EQP: " + std::string(Folder().GetString()) +
                                 "one.xeqp\r\nTo  : EQP: " + std::string(Folder().GetString()) +
                                 "two.xeqp\r\n5,9-3\r\n7,0\r\n12-7,40\r\n14-0,3-1\r\n";
    EXPECT_EQ(tktest::ReadFileBytes(path.GetString()), expected);
    EXPECT_FALSE(tbl.modified);
    EXPECT_EQ(tbl.tablePath, path);
    EXPECT_EQ(tbl.tableSel, CEqpTableData::kSelOrphan);
    EXPECT_EQ(tbl.rows.size(), 1u);

    EqpCodeMap back;
    CGameUnits reader;
    ASSERT_TRUE(reader.ReadCodeTable(path, back));
    ASSERT_EQ(back.size(), tbl.table.size());
    for (const auto& [k, e] : tbl.table) {
        const tagEqpTbl& b = back.at(k);
        EXPECT_EQ(std::tie(b.source, b.destination, b.srcTransport, b.destTransport),
                  std::tie(e.source, e.destination, e.srcTransport, e.destTransport))
            << k;
    }

    // Loaded into another editor and saved again: the same bytes.
    CEqpTableData again(file1);
    again.file2.SetSize(50);
    again.count1 = file1.count;
    again.count2 = 50;
    again.sourcePath = tbl.sourcePath;
    again.efile2Path = tbl.efile2Path;
    ASSERT_TRUE(again.LoadTableFile(path));
    EXPECT_EQ(again.rows.size(), 4u);
    const CString path2 = Folder() + "conv2.tbl";
    ASSERT_TRUE(again.SaveTable(path2));
    EXPECT_EQ(tktest::ReadFileBytes(path2.GetString()), expected);
}

TEST_F(EqpTableTest, AFailedWriteSaysSoAndChangesNothing)
{
    Files(Plain(10, "One"), Plain(10, "Two"));
    ASSERT_GE(tbl.AddPair(3, 4, FALSE), 0);
    tbl.tablePath = Folder() + "old.tbl";
    const CString bad = Folder() + "missing/folder/conv.tbl";
    EXPECT_FALSE(tbl.SaveTable(bad));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "Error on creating [" + bad + "]");
    EXPECT_EQ(tbl.tablePath, Folder() + "old.tbl");
    EXPECT_TRUE(tbl.modified);
    EXPECT_EQ(tbl.table.size(), 1u);
    // An empty table is never written.
    tbl.RemoveAll();
    ui.boxes.clear();
    EXPECT_FALSE(tbl.SaveTable(Folder() + "empty.tbl"));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists((Folder() + "empty.tbl").GetString()));
}

TEST_F(EqpTableTest, AutoScanPairsByNamesAndScores)
{
    // #1: Tiger has an equal base name and 9 equal fields with 3; Panther the same fields but no
    // name; Sherman scores 15 against 1, 2 and 3 (the lowest code wins); Already has a pair
    // before the scan; both Cromwells equal 1 in every field; the Tiger of another country has
    // no candidate.
    std::vector<SEqp> one = {MakeEqp(0, "Zero", 0, 0),     ScanItem(1, "Tiger I @PAM", 8),
                             ScanItem(2, "Panther", 8),    ScanItem(3, "Sherman", 0),
                             ScanItem(4, "Already", 0),    ScanItem(5, "Cromwell", 0),
                             ScanItem(6, "Cromwell B", 0), ScanItem(7, "Tiger I", 0, 2)};
    one[3].SA = 1, one[3].HA = 1;
    std::vector<SEqp> two = {MakeEqp(0, "Zero", 0, 0), ScanItem(1, "Gun A", 0), ScanItem(2, "Gun B", 0),
                             ScanItem(3, "TIGER I [BE]", 0), ScanItem(4, "Other", 9, 1, 2, 90)};
    Files(one, two);
    ASSERT_GE(tbl.AddPair(4, 2, FALSE), 0);
    EXPECT_EQ(EqpSimilarity(one[1], two[3]), 9);
    EXPECT_EQ(EqpSimilarity(one[2], two[3]), 9);
    EXPECT_EQ(EqpSimilarity(one[3], two[1]), 15);
    EXPECT_EQ(EqpSimilarity(one[3], two[3]), 15);
    EXPECT_EQ(EqpSimilarity(one[4], two[1]), 17);
    tbl.AutoScan();
    const std::vector<std::pair<int, int>> expected = {{1, 3}, {3, 1}, {4, 2}, {5, 1}, {6, 1}};
    EXPECT_EQ(Pairs(), expected);
    // Every source of destination 1 is marked with it.
    for (int s : {3, 5, 6})
        EXPECT_EQ(file1.entries[s].LinkCode, 1) << s;
    EXPECT_EQ(file1.entries[2].LinkCode, -1);
    EXPECT_EQ(file1.entries[7].LinkCode, -1);
}

TEST_F(EqpTableTest, AutoScanBestCandidateSearch)
{
    // Scores of source 1 against the candidates 1..4: 14, 15, 15 (lowest code wins), 16 in
    // another class (no candidate). Source 2 scores 13 everywhere: below 14, names unrelated.
    std::vector<SEqp> one = {MakeEqp(0, "Zero", 0, 0), ScanItem(1, "Alpha", 0), ScanItem(2, "Beta", 4)};
    std::vector<SEqp> two = {MakeEqp(0, "Zero", 0, 0), ScanItem(1, "W", 3, 1, 2, 90),
                             ScanItem(2, "X", 2, 1, 2, 90), ScanItem(3, "Y", 2, 1, 2, 90),
                             ScanItem(4, "Z", 1, 1, 3, 90)};
    Files(one, two);
    EXPECT_FALSE(EqpScanCandidate(one[1], two[4]));
    tbl.AutoScan();
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 2}}));
    // Beta's name is part of a candidate's name: the bonus lifts 13 to 14.
    tbl.RemoveAll();
    tbl.file2.entries[3].SetName("Beta Mk II");
    tbl.AutoScan();
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
}

// E-file #2's entry 0 is no candidate: an empty slot of #1 (class 0, every field 0, as the mover
// leaves it) equals it in every field but gets no pair, while it still pairs with an empty item.
TEST_F(EqpTableTest, AutoScanNeverPairsOntoEntryZero)
{
    std::vector<SEqp> one = {MakeEqp(0, "Zero", 0, 0), MakeEqp(1, "NO", 0, 0), ScanItem(2, "Alpha", 0)};
    std::vector<SEqp> two = {MakeEqp(0, "Zero", 0, 0), ScanItem(1, "Alpha", 0), MakeEqp(2, "Empty", 0, 0)};
    Files(one, two);
    ASSERT_EQ(EqpSimilarity(one[1], two[0]), 17);
    ASSERT_EQ(EqpSimilarity(one[1], two[2]), 17);
    tbl.AutoScan();
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
}

TEST_F(EqpTableTest, AddPairAsksBeforeReplacingAndRefusesItemZero)
{
    Files(Plain(10, "One"), Plain(10, "Two"));
    tbl.FillList1();
    tbl.FillList2();
    tbl.SelectCode1(4);
    tbl.SelectCode2(6);
    ASSERT_GE(tbl.AddSelectedPair(), 0);
    tbl.SelectCode2(8);
    ui.boxAnswers.push_back(IDNO);
    EXPECT_EQ(tbl.AddSelectedPair(), -1);
    EXPECT_EQ(ui.boxes.back().text,
              "\nThis replacement have been previously added to the list\nDo you want to "
              "update using this last selection ?\n");
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{4, 6}}));
    // Yes replaces it even while a filter hides the old row; destination 6 is free again.
    tbl.tableSel = CEqpTableData::kSelOrphan;
    tbl.FillTable();
    ui.boxAnswers.push_back(IDYES);
    EXPECT_GE(tbl.AddSelectedPair(), 0);
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{4, 8}}));
    EXPECT_EQ(tbl.file2.entries[6].LinkCode, -1);
    EXPECT_EQ(tbl.file2.entries[8].LinkCode, 4);
    // Item 0 could never be read back from the file.
    tbl.SelectCode1(0);
    EXPECT_EQ(tbl.AddSelectedPair(), -1);
    EXPECT_EQ(tbl.table.size(), 1u);
    // Without a selection in both lists.
    tbl.row2 = -1;
    EXPECT_EQ(tbl.AddSelectedPair(), -1);
    EXPECT_EQ(ui.boxes.back().text, "You must select a code from each selection list to make a replace pair");
}

TEST_F(EqpTableTest, AddAllUnusedAndRemovalFreeTheItems)
{
    Files(Plain(6, "One"), Plain(6, "Two"));
    ASSERT_GE(tbl.AddPair(2, 5, FALSE), 0);
    tbl.FillList1();
    tbl.FillList2();
    tbl.SelectCode2(3);
    ui.boxAnswers.push_back(IDYES);
    // Items 0, 1, 3, 4, 5 are unused; 0 is never a source, and the question does not count it.
    EXPECT_EQ(tbl.AddAllUnused(), 4);
    EXPECT_NE(ui.boxes.back().text.Find("Will add:  4 lines to table #3"), -1);
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 3}, {2, 5}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_FALSE(tbl.unused1);
    EXPECT_EQ(tbl.list1.size(), 6u);

    // Removing 2 -> 5 frees item 2 of #1 and item 5 of #2; removing 1 -> 3 leaves 3 used by others.
    tbl.unused1 = tbl.unused2 = TRUE;
    tbl.modified = FALSE;
    ASSERT_GE(tbl.FindRow(2), 0);
    ASSERT_TRUE(tbl.RemoveCurrent());
    ASSERT_GE(tbl.FindRow(1), 0);
    ASSERT_TRUE(tbl.RemoveCurrent());
    EXPECT_TRUE(tbl.modified);
    tbl.FillList1();
    tbl.FillList2();
    auto codes = [](const std::vector<SEqpLine>& l) {
        std::vector<int> v;
        for (const auto& x : l)
            v.push_back(x.code);
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(codes(tbl.list1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(codes(tbl.list2), (std::vector<int>{0, 1, 2, 4, 5}));
    tbl.RemoveAll();
    tbl.FillList1();
    tbl.FillList2();
    EXPECT_EQ(tbl.list1.size(), 6u);
    EXPECT_EQ(tbl.list2.size(), 6u);
}

TEST_F(EqpTableTest, SelectionFiltersAndTransportCommands)
{
    std::vector<SEqp> one = Plain(10, "One");
    one[6].Country = 3;
    one[7].Class = 5;
    Files(one, Plain(10, "Two"));
    for (auto [s, d] :
         std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {3, 7}, {4, 7}, {5, 9}, {6, 6}, {7, 8}})
        ASSERT_GE(tbl.AddPair(s, d, FALSE), 0);
    ASSERT_GE(tbl.FindRow(3), 0);
    tbl.modified = FALSE;
    ASSERT_TRUE(tbl.SetSourceTransport(4));
    EXPECT_TRUE(tbl.modified);
    EXPECT_EQ(tbl.rows[static_cast<size_t>(tbl.currentRow)].cells[0], "0003-0004");
    ASSERT_GE(tbl.FindRow(5), 0);
    ASSERT_TRUE(tbl.SetReplacementTransport(1));
    EXPECT_EQ(tbl.rows[static_cast<size_t>(tbl.currentRow)].cells[2], "0009-0001");
    // A pick equal to the code or to the transport already set changes nothing.
    EXPECT_FALSE(tbl.SetReplacementTransport(9));
    EXPECT_FALSE(tbl.SetReplacementTransport(1));

    tbl.FillList1();
    tbl.FillList2();
    tbl.SelectCode1(4);
    tbl.SelectCode2(7);
    struct Case {
        int sel, country, cls;
        std::vector<int> sources;
    } cases[] = {
        {CEqpTableData::kSelAll, 0, 0, {1, 2, 3, 4, 5, 6, 7}},
        {CEqpTableData::kSelOrphan, 0, 0, {1}},
        {CEqpTableData::kSelDifferent, 0, 0, {3, 4, 5, 7}},
        {CEqpTableData::kSelSame, 0, 0, {2, 6}},
        {CEqpTableData::kSelList2Code, 0, 0, {3, 4}},
        {CEqpTableData::kSelList1Code, 0, 0, {4}},
        {CEqpTableData::kSelSrcTransport, 0, 0, {3}},
        {CEqpTableData::kSelDestTransport, 0, 0, {5}},
        {CEqpTableData::kSelAll, 3 + 1, 0, {6}},
        {CEqpTableData::kSelAll, 0, 5, {7}},
    };
    for (const Case& c : cases) {
        tbl.tableSel = c.sel;
        tbl.tableCountry = c.country;
        tbl.tableClass = c.cls;
        tbl.FillTable();
        std::vector<int> got;
        for (const auto& r : tbl.rows)
            got.push_back(r.Source());
        EXPECT_EQ(got, c.sources) << c.sel << " " << c.country << " " << c.cls;
    }
    // "Same Dest. code items" follows the current row's destination.
    tbl.tableSel = CEqpTableData::kSelAll;
    tbl.tableCountry = tbl.tableClass = 0;
    tbl.FillTable();
    ASSERT_GE(tbl.FindRow(4), 0);
    tbl.tableSel = CEqpTableData::kSelSameDest;
    tbl.FillTable();
    ASSERT_EQ(tbl.rows.size(), 2u);
    EXPECT_EQ(tbl.TableCount(), " 2 / 7 items");

    // Copying replacement transport 1 of 5 -> 9 reaches only entries of destination 9; one of 7
    // first gets one to copy.
    tbl.tableSel = CEqpTableData::kSelAll;
    tbl.FillTable();
    ASSERT_GE(tbl.FindRow(3), 0);
    EXPECT_FALSE(tbl.CopyReplacementTransport()); // no replacement transport: nothing
    ASSERT_TRUE(tbl.SetReplacementTransport(2));
    ASSERT_TRUE(tbl.CopyReplacementTransport());
    EXPECT_EQ(tbl.table.at(4).destTransport, 2);
    EXPECT_EQ(tbl.table.at(5).destTransport, 1);
    EXPECT_EQ(tbl.rows.size(), 2u);
    ASSERT_TRUE(tbl.ResetSourceTransport());
    EXPECT_EQ(tbl.table.at(3).srcTransport, -1);
    EXPECT_EQ(tbl.rows[0].cells[0], "0003");
}

// A pair's destination is a slot of the e-file #2 it was made on. Choosing another e-file #2 asks,
// and Yes empties the table (its items free again); No keeps the file and the pairs. The same file
// chosen again keeps them without a question.
TEST_F(EqpTableTest, AnotherSecondFileTakesThePairsMadeOnTheOldOneAway)
{
    Files(Plain(20, "One"), Plain(12, "Two"));
    EFile other(0);
    ASSERT_TRUE(other.SetSize(8));
    for (int i = 0; i < 8; ++i)
        other.entries[i] = MakeEqp(i, ("Other" + std::to_string(i)).c_str(), 1, 2);
    const CString otherPath = Folder() + "other.xeqp";
    ASSERT_TRUE(other.Save(otherPath));
    ASSERT_GE(tbl.AddPair(5, 9, FALSE), 0);
    tbl.SetModified(FALSE);
    const CString twoPath = tbl.efile2Path;

    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    EXPECT_FALSE(tbl.SelectEFile2(otherPath));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The table holds 1 pairs made with the items of\n" + twoPath +
                                    "\nIn another e-file #2 their codes name other items: the table will be "
                                    "emptied.\nDo you want to continue ?");
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{5, 9}}));
    EXPECT_EQ(tbl.efile2Path, twoPath);
    EXPECT_EQ(tbl.count2, 12);
    EXPECT_FALSE(tbl.modified);

    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(tbl.SelectEFile2(otherPath));
    EXPECT_TRUE(Pairs().empty());
    EXPECT_TRUE(tbl.rows.empty());
    EXPECT_EQ(tbl.count2, 8);
    EXPECT_EQ(file1.entries[5].LinkCode, -1);
    EXPECT_TRUE(tbl.modified);

    ASSERT_GE(tbl.AddPair(3, 4, FALSE), 0);
    ui.boxes.clear();
    ASSERT_TRUE(tbl.SelectEFile2(otherPath));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(file1.entries[3].LinkCode, 4);
}

TEST_F(EqpTableTest, LoadNeedsASecondFileAndKeepsTheTableOnAFailedRead)
{
    Files(Plain(10, "One"), Plain(10, "Two"));
    ASSERT_GE(tbl.AddPair(3, 4, FALSE), 0);
    dir.Write("t.tbl", ("From: EQP: " + file1.path + "\nTo  : EQP: " + tbl.efile2Path + "\n5,6\n0,3\n7-2,8-1").str());
    EXPECT_FALSE(tbl.LoadTable(Folder() + "missing.tbl"));
    EXPECT_FALSE(tbl.LoadTableFile(Folder() + "missing.tbl"));
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{3, 4}}));
    // The pair made is not saved: the load asks, and No keeps it.
    ui.boxes.clear();
    EXPECT_FALSE(tbl.LoadTable(Folder() + "t.tbl"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Table is modified but not saved\nReally do you want to load another table ?");
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{3, 4}}));
    // A file without a pair says so and keeps the table.
    dir.Write("empty.tbl", "From: EQP: x\nnotes only\n");
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(tbl.LoadTable(Folder() + "empty.tbl"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "No pair of codes found in\n" + Folder() + "empty.tbl");
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{3, 4}}));
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(tbl.LoadTable(Folder() + "t.tbl"));
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{5, 6}, {7, 8}}));
    EXPECT_FALSE(tbl.modified);
    EXPECT_EQ(tbl.table.at(7).destTransport, 1);
    // The old pair's items are free, the loaded pairs' items used.
    EXPECT_EQ(file1.entries[3].LinkCode, -1);
    EXPECT_EQ(file1.entries[5].LinkCode, 6);
    EXPECT_EQ(tbl.file2.entries[8].LinkCode, 7);
    EXPECT_EQ(tbl.Title(), "Editing E-File conversion table " + Folder() + "t.tbl    [ GUI #2:  ]");

    // A second file that cannot be loaded leaves panel #2 and the path a table names as they were.
    dir.Write("bad.xeqp", "xx");
    const CString before = tbl.efile2Path;
    EXPECT_FALSE(tbl.SelectEFile2(Folder() + "bad.xeqp"));
    EXPECT_EQ(tbl.efile2Path, before);
    EXPECT_EQ(tbl.count2, 10);

    CEqpTableData none(file1);
    none.Open();
    ui.boxes.clear();
    EXPECT_FALSE(none.LoadTable(Folder() + "t.tbl"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "You must first load a 2nd e-file");
}


// A table file names the two e-files its codes belong to. Loaded while other e-files are open,
// its pairs would silently name other items (and a save would write the open files' names over
// the ones the codes were made for): the user is told, or the editor takes the file it names.
TEST_F(EqpTableTest, ATableMadeForOtherEFilesIsNotTakenSilently)
{
    struct Case {
        const char* what;
        const char* from; // empty: the open e-file #1
        const char* to;   // empty: the open e-file #2
    } cases[] = {
        {"another e-file #2", "", "other.xeqp"},
        {"another e-file #1", "another.xeqp", ""},
    };
    for (const Case& c : cases) {
        Files(Plain(10, "One"), Plain(10, "Two"));
        const CString from = *c.from ? Folder() + c.from : file1.path;
        const CString to = *c.to ? Folder() + c.to : tbl.efile2Path;
        const CString named = *c.to ? to : from;
        dir.Write("made.tbl", ("From: EQP: " + from + "\nTo  : EQP: " + to + "\n3,4\n5,6\n").str());
        ui.boxes.clear();
        ui.boxAnswers.clear();
        tbl.LoadTable(Folder() + "made.tbl");
        bool told = false;
        for (const auto& b : ui.boxes)
            told = told || b.text.Find(named.GetString()) >= 0 || b.text.Find(*c.to ? c.to : c.from) >= 0;
        const bool followed = *c.to ? tbl.efile2Path == to : tbl.sourcePath == from;
        EXPECT_TRUE(told || followed) << c.what << ": loaded without a word, " << tbl.table.size()
                                      << " pairs now name the items of the open files";
        tbl.RemoveAll();
        tbl.modified = FALSE;
    }
}

} // namespace
