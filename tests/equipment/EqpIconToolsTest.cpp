// Icon names changed from tables, the local icon library packed and merged, and the
// developer tools behind "Tracer.dbg".
#include "tests/data/GameFileFixture.h"

#include "core/TextFormat.h"
#include "equipment/EqpDevTools.h"
#include "equipment/EqpIconDat.h"
#include "equipment/EqpIconTables.h"
#include "platform/base/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

std::string WithoutCr(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '\r')
            out += c;
    return out;
}

SDatEntry Entry(const char* name, size_t size, char fill)
{
    SDatEntry e;
    e.name = name;
    e.bytes.assign(size, static_cast<uint8_t>(fill));
    return e;
}

uint32_t U32At(const std::string& s, size_t at)
{
    return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
           static_cast<uint8_t>(s[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

} // namespace

class EqpIconToolsTest : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        LoadEFile();
        ResetIcons();
    }
    static void ResetIcons()
    {
        for (int i = 0; i < theFileEQP.count; ++i)
            for (int set = 0; set < 4; ++set)
                StoreIconName(theFileEQP.entries[i].IconField(set), FormatStr("OLD%d", set));
    }
    std::vector<CString> Icons(int code) const
    {
        std::vector<CString> out;
        for (int set = 0; set < 4; ++set)
            out.push_back(theFileEQP.entries[code].GetIcon(set));
        return out;
    }
};

TEST_F(EqpIconToolsTest, IconSetLinesSetOnlyTheFieldsTheyGive)
{
    struct Case {
        const char* line;
        std::vector<CString> icons; // of item 2 afterwards
        int stored;
        bool marked; // any name changed, counted or not
    } cases[] = {
        {"E:2;inf01; ;DESINF", {"INF01", "OLD1", "DESINF", "OLD3"}, 1, true},
        {"E:2;inf01;;DESINF", {"INF01", "DESINF", "OLD2", "OLD3"}, 1, true},
        {"2;ABC*;XYZ", {"OLD0", "OLD1", "OLD2", "OLD3"}, 0, false},
        {"E2;longname1;b;c;d", {"LONGNA", "B", "C", "D"}, 1, true},
        {"*E-Code; Default; Snow; Desert; Jungle", {"OLD0", "OLD1", "OLD2", "OLD3"}, 0, false},
        {"E:x2;a", {"OLD0", "OLD1", "OLD2", "OLD3"}, 0, false},
        {"E:2; ;SNOW01", {"OLD0", "SNOW01", "OLD2", "OLD3"}, 0, true},
        {"E:2;old0;old1", {"OLD0", "OLD1", "OLD2", "OLD3"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ResetIcons();
        theFileEQP.modified = 0;
        dir.Write("EcodeIconset.csv", std::string(c.line)); // no line end on the last line
        EXPECT_EQ(ImportIconSets(theFileEQP, dir / "EcodeIconset.csv"), c.stored);
        EXPECT_EQ(Icons(2), c.icons);
        EXPECT_EQ(theFileEQP.modified != 0, c.marked);
    }
    // Item 0 and items past the file are left alone.
    dir.Write("EcodeIconset.csv", "0;ZERO\n6;SIX\n");
    EXPECT_EQ(ImportIconSets(theFileEQP, dir / "EcodeIconset.csv"), 0);
    EXPECT_EQ(Icons(0)[0], "OLD0");
    EXPECT_EQ(ImportIconSets(theFileEQP, dir / "none.csv"), -1);
    EXPECT_EQ(ui.boxes.back().text, FormatStr("%s not found!", (dir / "none.csv").GetString()));
}

TEST_F(EqpIconToolsTest, ReplacementTableRenamesEverySlotFromItemOne)
{
    // A 40-character line is one pair; one-field lines and later pairs of a name are ignored.
    dir.Write("IconsReplace.csv",
              "* old;new\nold1;new1\nOLD2\nold1;other\nold3;" + std::string(35, 'n') + "\nlonger_than_six;x");
    std::map<CString, CString> table;
    ASSERT_TRUE(ReadIconReplaceTable(dir / "IconsReplace.csv", table));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table["OLD1"], "NEW1");
    EXPECT_EQ(table.count("OLD2"), 0u);

    EXPECT_EQ(ReplaceIconsFromTable(theFileEQP, dir / "IconsReplace.csv"), 2 * 5);
    EXPECT_EQ(Icons(3), (std::vector<CString>{"OLD0", "NEW1", "OLD2", "NNNNNN"}));
    EXPECT_EQ(Icons(0)[1], "OLD1"); // item 0 is left alone
}

// The menu shows the table as "old ; new": blanks around a name are the table's layout, not part
// of an icon name (no icon name holds a blank), as the icon-set table reads them too.
TEST_F(EqpIconToolsTest, ReplacementTableWrittenAsTheMenuShowsItRenamesTheIcons)
{
    for (const char* line : {"old1 ; new1", "old1; new1", " old1;new1 ", "old1\t;\tnew1"}) {
        SCOPED_TRACE(line);
        ResetIcons();
        dir.Write("IconsReplace.csv", std::string("*old ; new\n") + line + "\n");
        EXPECT_EQ(ReplaceIconsFromTable(theFileEQP, dir / "IconsReplace.csv"), 5);
        EXPECT_EQ(Icons(3)[1], "NEW1");
    }
}

TEST_F(EqpIconToolsTest, LibraryLayoutAndTooLongNamesLeftOutAndLogged)
{
    const CString path = dir / "EquipIcons.dat";
    int written = 0;
    ASSERT_TRUE(WriteDatLibrary(
        path, {Entry("A.PNG", 100, 'a'), Entry("B.PNG", 50, 'b'), Entry("ABCDEFGHI.PNG", 9, 'c')},
        &theMainLog, &written));
    EXPECT_EQ(written, 2);
    const std::string bytes = tktest::ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 205u);
    EXPECT_EQ(U32At(bytes, 0), 3u);
    EXPECT_EQ(U32At(bytes, 4), 55u);
    EXPECT_EQ(U32At(bytes, 21), 155u);
    EXPECT_EQ(U32At(bytes, 38), 205u);
    EXPECT_EQ(bytes.substr(8, 13), std::string("A.PNG") + std::string(8, '\0'));
    EXPECT_EQ(bytes.substr(42, 13), std::string(13, '\0'));
    EXPECT_EQ(bytes.substr(55, 100), std::string(100, 'a'));
    EXPECT_NE(LogText().find("ABCDEFGHI.PNG: name longer than 12 characters"), std::string::npos);

    std::vector<SDatEntry> back;
    ASSERT_TRUE(ReadDatLibrary(path, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "B.PNG");
    EXPECT_EQ(back[1].bytes.size(), 50u);
    // A second write keeps the first file as the backup and leaves no temporary behind.
    ASSERT_TRUE(WriteDatLibrary(path, {Entry("C.PNG", 1, 'c')}, nullptr, nullptr));
    EXPECT_EQ(tktest::ReadFileBytes(path + ".back"), bytes);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path().GetString()))
        files += e.path().filename().string().find("EquipIcons") == 0;
    EXPECT_EQ(files, 2);
}

TEST_F(EqpIconToolsTest, PackingCopiesTheUsedIconsOutOfTheLoadedLibrary)
{
    // The e-file folder's second library holds two of the icons the items use (OLD0..OLD3) and
    // one no item uses.
    ASSERT_TRUE(
        WriteDatLibrary(dir / "HalvIconsLoc.dat",
                        {Entry("OLD2.PNG", 20, '2'), Entry("SPARE.PNG", 5, 's'), Entry("OLD0.PNG", 10, '0')},
                        nullptr, nullptr));
    theIconLib.Load(CString(), TRUE);
    ASSERT_TRUE(PackUsedIcons());

    std::vector<SDatEntry> lib;
    ASSERT_TRUE(ReadDatLibrary(dir / "EquipIcons.dat", lib));
    ASSERT_EQ(lib.size(), 2u);
    EXPECT_EQ(lib[0].name, "OLD0.PNG");
    EXPECT_EQ(lib[0].bytes, std::vector<uint8_t>(10, '0'));
    EXPECT_EQ(lib[1].name, "OLD2.PNG");
    EXPECT_EQ(lib[1].bytes, std::vector<uint8_t>(20, '2'));
    // The library is loaded again, the new one first.
    EXPECT_EQ(theIconLib.GetMainPath(), dir / "EquipIcons.dat");
    theIconLib.Close();
}

TEST_F(EqpIconToolsTest, MergeReplacesSameNameIconsAndMovesThePicturesAway)
{
    const CString path = dir / "EquipIcons.dat";
    ASSERT_TRUE(WriteDatLibrary(path, {Entry("A.PNG", 100, 'a'), Entry("B.PNG", 50, 'b')}, nullptr, nullptr));
    dir.Write("HALVDAT/a.png", std::string(7, 'n'));
    dir.Write("HALVDAT/C.PNG", std::string(3, 'c'));
    dir.Write("HALVDAT/START.PNG", "s");
    dir.Write("HALVDAT/FLAG_1.PNG", "f");
    dir.Write("HALVDAT/Rain.png", "r");
    theSettings.Options2 |= kOpt2SkipOKs;
    ASSERT_TRUE(MergeHalvdatIcons());

    std::vector<SDatEntry> lib;
    ASSERT_TRUE(ReadDatLibrary(path, lib));
    ASSERT_EQ(lib.size(), 3u);
    EXPECT_EQ(lib[0].name, "A.PNG");
    EXPECT_EQ(lib[0].bytes, std::vector<uint8_t>(7, 'n'));
    EXPECT_EQ(lib[1].name, "B.PNG");
    EXPECT_EQ(lib[2].name, "C.PNG");
    EXPECT_FALSE(plat::FileExists(dir / "HALVDAT/a.png"));
    EXPECT_TRUE(plat::FileExists(dir / "HALVICONS/a.png"));
    for (const char* kept : {"HALVDAT/START.PNG", "HALVDAT/FLAG_1.PNG", "HALVDAT/Rain.png"})
        EXPECT_TRUE(plat::FileExists(dir / kept)) << kept;
}

TEST_F(EqpIconToolsTest, APictureThatCannotBeReadLeavesTheOldLibrary)
{
    const CString path = dir / "EquipIcons.dat";
    ASSERT_TRUE(WriteDatLibrary(path, {Entry("A.PNG", 10, 'a')}, nullptr, nullptr));
    const std::string before = tktest::ReadFileBytes(path);
    dir.Write("HALVDAT/B.PNG", "b");
    std::filesystem::create_symlink((dir / "nowhere.png").GetString(), (dir / "HALVDAT/D.PNG").GetString());
    EXPECT_FALSE(MergeHalvdatIcons());
    EXPECT_EQ(tktest::ReadFileBytes(path), before);
    EXPECT_TRUE(plat::FileExists(dir / "HALVDAT/B.PNG"));
    EXPECT_FALSE(plat::FolderExists(dir / "HALVICONS"));
}

// A library whose directory cannot be read (here cut short, its last icon running past the end)
// is not taken as new: the merge stops, names it, and neither the library nor HALVDAT changes.
TEST_F(EqpIconToolsTest, ALibraryThatCannotBeReadStopsTheMerge)
{
    const CString path = dir / "EquipIcons.dat";
    ASSERT_TRUE(WriteDatLibrary(path, {Entry("A.PNG", 10, 'a'), Entry("B.PNG", 50, 'b')}, nullptr, nullptr));
    const std::string cut = tktest::ReadFileBytes(path).substr(0, 100);
    dir.Write("EquipIcons.dat", cut);
    dir.Write("HALVDAT/C.PNG", "c");
    theSettings.Options2 |= kOpt2SkipOKs;
    ui.boxes.clear();
    EXPECT_FALSE(MergeHalvdatIcons());
    EXPECT_EQ(tktest::ReadFileBytes(path), cut);
    EXPECT_FALSE(plat::FileExists(path + ".back"));
    EXPECT_TRUE(plat::FileExists(dir / "HALVDAT/C.PNG"));
    EXPECT_FALSE(plat::FolderExists(dir / "HALVICONS"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, FormatStr("Cannot open [%s]", path.GetString()));
}

// The library as it was is copied before it is replaced: when the copy cannot be made, the
// library is left as it was and the user is told.
TEST_F(EqpIconToolsTest, ALibraryWhoseBackupFailsIsNotReplaced)
{
    const CString path = dir / "EquipIcons.dat";
    ASSERT_TRUE(WriteDatLibrary(path, {Entry("A.PNG", 10, 'a')}, nullptr, nullptr));
    const std::string before = tktest::ReadFileBytes(path);
    const plat::AtomicCommitFailHook previous =
        plat::SetAtomicCommitFailHook([](const CString& target) { return target.Right(5) == ".back"; });
    ui.boxes.clear();
    const BOOL written = WriteDatLibrary(path, {Entry("B.PNG", 5, 'b')}, nullptr, nullptr);
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(tktest::ReadFileBytes(path), before);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, FormatStr("Error on creating [%s.back]", path.GetString()));
}

// A picture whose name HALVICONS already holds stays in HALVDAT, said in the merge's log (one
// line each), not in a box per picture.
TEST_F(EqpIconToolsTest, PicturesKeptInHalvdatAreLoggedWithoutBoxes)
{
    for (const char* name : {"HALVDAT/C.PNG", "HALVDAT/D.PNG", "HALVICONS/C.PNG", "HALVICONS/D.PNG"})
        dir.Write(name, name);
    theSettings.Options2 |= kOpt2SkipOKs;
    ui.boxes.clear();
    ASSERT_TRUE(MergeHalvdatIcons());
    EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].text.GetString());
    const std::string log = WithoutCr(tktest::ReadFileBytes(theSettings.LogFolder + "EquipIcons.log"));
    for (const char* name : {"C.PNG", "D.PNG"}) {
        EXPECT_NE(log.find(FormatStr("%s kept in HALVDAT: %s exists", name,
                                     ((dir / "HALVICONS/") + name).GetString())
                               .GetString()),
                  std::string::npos)
            << log;
        EXPECT_TRUE(plat::FileExists(dir / (std::string("HALVDAT/") + name).c_str()));
    }
}

TEST_F(EqpIconToolsTest, DeveloperToolsNeedTheMarkerFile)
{
    EXPECT_FALSE(DeveloperToolsOn());
    dir.Write("Tracer.dbg", "");
    EXPECT_TRUE(DeveloperToolsOn());
}

TEST_F(EqpIconToolsTest, CountryCopyLogsMissingPicturesAndEmptiesOnlyItsOwnFolders)
{
    std::strcpy(theFileEQP.texts.countries[3], "Germany");
    std::strcpy(theFileEQP.texts.countries[7], "Hungary");
    struct Item {
        int country, cls;
        const char* icon;
    } items[] = {{7, 1, "GETINF"}, {3, 2, "TIGER"}, {3, 6, "FLAK"}, {34, 1, "TIGER"}, {3, 10, "TIGER"}};
    std::vector<int> list;
    for (int i = 0; i < 5; ++i) {
        SEqp& e = theFileEQP.entries[i + 1];
        e.Country = static_cast<uint8_t>(items[i].country);
        e.Class = static_cast<uint8_t>(items[i].cls);
        StoreIconName(e.IconField(0), items[i].icon);
        list.push_back(i + 1);
    }
    dir.Write("src/TIGER.png", "tiger");
    dir.Write("src/FLAK.png", "flak");
    dir.Write("src/03_Germany/old.png", "old");
    dir.Write("src/03_Germany/sub/deep.png", "deep");
    dir.Write("src/keep/mine.txt", "mine");
    const CString src = dir / "src/";

    ui.boxAnswers = {IDYES, IDYES, IDOK};
    const SIconCopyResult r = CopyIconsByCountry(theFileEQP, list, src, FALSE);
    EXPECT_EQ(r.copied, 2); // the same picture twice for Germany
    EXPECT_EQ(r.missing, (std::vector<CString>{"07 GETINF"}));
    EXPECT_EQ(WithoutCr(tktest::ReadFileBytes(dir / "src/missing.log")), "1 icons was missing\n07 GETINF\n");
    EXPECT_EQ(ui.opened.back(), dir / "src/missing.log");
    // Only the tool's own country folder was emptied (after the list was shown).
    EXPECT_NE(ui.boxes[1].text.Find("03_Germany"), -1);
    EXPECT_FALSE(plat::FileExists(dir / "src/03_Germany/old.png"));
    EXPECT_FALSE(plat::FolderExists(dir / "src/03_Germany/sub"));
    EXPECT_TRUE(plat::FileExists(dir / "src/03_Germany/TIGER.png"));
    EXPECT_TRUE(plat::FileExists(dir / "src/keep/mine.txt"));
    EXPECT_FALSE(plat::FolderExists(dir / "src/34_"));

    // DeleteFolderContents keeps the folder itself.
    EXPECT_TRUE(DeleteFolderContents(dir / "src/keep"));
    EXPECT_TRUE(plat::FolderExists(dir / "src/keep"));
    EXPECT_FALSE(plat::FileExists(dir / "src/keep/mine.txt"));
}

TEST_F(EqpIconToolsTest, IconsLocTableListsEveryLibraryIcon)
{
    ASSERT_TRUE(
        WriteDatLibrary(dir / "HalvIconsLoc.dat",
                        {Entry("ZULU.PNG", 1, 'z'), Entry("ALPHA.PNG", 1, 'a'), Entry("OLD0.PNG", 1, 'o')},
                        nullptr, nullptr));
    StoreIconName(theFileEQP.entries[2].IconField(0), "ZULU");
    theFileEQP.entries[2].Country = 0;
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(MakeIconsLocCsv(theFileEQP));
    const std::string text = WithoutCr(tktest::ReadFileBytes(dir / "HalvIconsLoc.csv"));
    const SEqp& first = theFileEQP.entries[1];
    const std::string expected =
        "*ICON;DESCRIPTION;COLOR;TYPE;COUNTRY;CHASSIS;ICONSTYLE\nALPHA;# not used; ; ; ; \n" +
        std::string(FormatStr("OLD0;Rifles;;%s;%s;%s;Used:4\n", first.GetClassAbbrev().GetString(),
                              theFileEQP.GetEqpCountryName(1).GetString(), MoveMethodNames[first.MovMethod])
                        .GetString()) +
        std::string(FormatStr("ZULU;Tanks;;%s;%s;%s;Used:0\n",
                              theFileEQP.entries[2].GetClassAbbrev().GetString(),
                              theFileEQP.GetEqpCountryName(2).GetString(), MoveMethodNames[0])
                        .GetString());
    EXPECT_EQ(text, expected);
}

// The table is read back by the icon-description reader, which ends a field at ';', '|' or a
// tab: such a character typed into a unit or country name must not move the columns after it.
TEST_F(EqpIconToolsTest, IconsLocTableKeepsItsColumnsWhenANameHoldsASeparator)
{
    ASSERT_TRUE(WriteDatLibrary(dir / "HalvIconsLoc.dat", {Entry("OLD0.PNG", 1, 'o')}, nullptr, nullptr));
    std::strcpy(theFileEQP.entries[1].Denomination, "Pz;IV|F\t2");
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(MakeIconsLocCsv(theFileEQP));
    const std::string text = WithoutCr(tktest::ReadFileBytes(dir / "HalvIconsLoc.csv"));
    const size_t at = text.find("\nOLD0;");
    ASSERT_NE(std::string::npos, at) << text;
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    EXPECT_EQ(0u, line.rfind("OLD0;Pz,IV,F,2;;", 0)) << line;
    EXPECT_EQ(6, std::count(line.begin(), line.end(), ';')) << line;
}
