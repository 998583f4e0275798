/*
 * Exercises the place names of a map: adding, matching, editing and cleaning them, and carrying
 * them to and from text files. Names live in one list, m_Names, and a cell points into it by
 * nameIndex, with entry 0 standing for no name, so the tests check list and cells together. Each
 * test builds its own map with Defined(). A ScriptedUiHost supplies the user's answers and records
 * the message boxes, and a FakeDocHost records whether the document was marked modified; both must
 * exist before the call they observe.
 */
#include "map/CGameMap.h"

#include "core/CSet.h"
#include "platform/base/FileSys.h"
#include "tests/support/FakeDocHost.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Size and defined flag are set by hand, so no map file is needed; with m_MapDefined at 0,
// ImportNames would leave the list empty.
std::unique_ptr<CGameMap> Defined()
{
    auto m = std::make_unique<CGameMap>();
    m->m_Rows = 20;
    m->m_Cols = 20;
    m->m_MapDefined = 1;
    return m;
}

TEST(MapNames, AddNameRules)
{
    auto m = Defined();
    // An empty name returns 0 and does not even create entry 0.
    EXPECT_EQ(m->AddName(""), 0);
    EXPECT_EQ(m->GetNameListSize(), 0);
    // The first real name also brings in "No name" at entry 0, which is why Berlin gets 1.
    EXPECT_EQ(m->AddName("Berlin"), 1);
    EXPECT_EQ(m->GetName(0), "No name");
    EXPECT_EQ(m->AddName("BERLIN"), 1);
    // Entry 0 is not offered as a match, so this text becomes an ordinary entry of its own.
    EXPECT_EQ(m->AddName("No name"), 2);
    EXPECT_EQ(m->GetName(99), "No name");
}

TEST(MapNames, AddNameFollowsTheListWhenItIsChangedBehindIt)
{
    auto m = Defined();
    EXPECT_EQ(m->AddName("Berlin"), 1);
    // Bytes 0xC9 and 0xE9 are one letter in two cases, so folding ASCII letters alone would add a
    // third entry for the next call.
    EXPECT_EQ(m->AddName("\xC9pinal"), 2);
    EXPECT_EQ(m->AddName("\xE9PINAL"), 2); // the code page's own case pairs
    // An entry appended directly is found; one replaced is never matched by its old text, and
    // by its new one once the list is said to have changed.
    m->m_Names.push_back("Kursk");
    EXPECT_EQ(m->AddName("KURSK"), 3);
    m->m_Names[1] = "Paris";
    // Entry 1 now reads Paris, so Berlin is new and goes after Kursk, at 4.
    EXPECT_EQ(m->AddName("Berlin"), 4);
    m->m_Names[4] = "Lyon";
    m->NameListChanged();
    EXPECT_EQ(m->AddName("paris"), 1);
    EXPECT_EQ(m->AddName("LYON"), 4);
    // A list rebuilt to the same size starts a new lookup.
    m->ClearNames();
    // Five entries again, as before the clearing: comparing sizes alone would not reveal that the
    // contents are new.
    m->m_Names = {"No name", "A", "B", "C", "D"};
    EXPECT_EQ(m->AddName("c"), 3);
    EXPECT_EQ(m->AddName("Berlin"), 5);
    // The first of two equal entries is the one found, as a search from the front finds it.
    m->m_Names.push_back("a");
    m->NameListChanged();
    EXPECT_EQ(m->AddName("A"), 1);
}

TEST(MapNames, ImportReadsNameLines)
{
    tktest::TempDir dir;
    // Coordinates are column first: (12,07) is row 7, column 12. The heading, the dashes, the
    // starred line and the line without coordinates add nothing, and the second Bonn reuses entry
    // 1. That leaves No name, Bonn, Kln, X and Z, five entries, with Old gone.
    dir.Write("names.txt",
              "[MAP: 12] [map12]\r\n--------------------------------\r\n* a comment (1,1) #C\r\n"
              "(12,07) #Bonn\r\n   (3,4) #Kln\r\n(200,5) #X\r\n(5,5) #\r\nnot a line\r\n(6,6) #Bonn\r\n"
              "(1,1) #Z");
    auto m = Defined();
    m->AddName("Old");
    m->GetCellRC(9, 9).nameIndex = 1; // not in the file: must not point into the new list
    tktest::ScriptedUiHost ui;
    m->ImportNames(dir / "names.txt");
    ASSERT_EQ(m->GetNameListSize(), 5);
    EXPECT_EQ(m->GetName(1), "Bonn");
    EXPECT_EQ(m->GetCellRC(7, 12).nameIndex, 1);
    EXPECT_EQ(m->GetCellRC(4, 3).nameIndex, 2);
    // Column 200 is outside the map, so no cell gets X, but the name still takes entry 3.
    EXPECT_EQ(m->GetName(3), "X");
    EXPECT_EQ(m->GetCellRC(6, 6).nameIndex, 1);
    EXPECT_EQ(m->GetCellRC(1, 1).nameIndex, 4); // the last line has no line feed
    EXPECT_EQ(m->GetCellRC(9, 9).nameIndex, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_GE(ui.boxes[0].text.Find("Found 1 empty names!"), 0);
}

TEST(MapNames, ImportOfAnUndefinedMapDoesNothing)
{
    tktest::TempDir dir;
    dir.Write("names.txt", "(1,1) #A\n");
    auto m = Defined();
    m->m_MapDefined = 0;
    m->ImportNames(dir / "names.txt");
    EXPECT_EQ(m->GetNameListSize(), 0);
}

TEST(MapNames, ExportImportRoundTrip)
{
    tktest::TempDir dir;
    auto m = Defined();
    m->m_MapNumber = 12;
    // Only the bare "12" reaches the heading, without folder or extension, so the second map can
    // use "12.png" and still export identical text.
    m->m_Picture.fileName = "C:\\Games\\MAP\\12.png";
    m->GetCellRC(0, 0).nameIndex = m->AddName("Aachen");
    m->GetCellRC(7, 12).nameIndex = m->AddName("Bonn");
    m->GetCellRC(19, 19).nameIndex = m->AddName("Caen");
    m->GetCellRC(3, 3).nameIndex = 40; // outside the list: not written
    const CString path = m->ExportNames(dir / "out.txt", FALSE);
    ASSERT_EQ(path, dir / "out.txt");
    const std::string text = dir.Read("out.txt");
    EXPECT_EQ(text,
              "[MAP: 12] [12                  ]\r\n--------------------------------\r\n(00,00) #Aachen\r\n"
              "(12,07) #Bonn\r\n(19,19) #Caen\r\n");
    auto back = Defined();
    back->m_MapNumber = 12;
    back->m_Picture.fileName = "12.png";
    back->ImportNames(path);
    // Compares names rather than indexes, because an import numbers the names afresh in file
    // order.
    for (auto [r, c] : {std::pair{0, 0}, {7, 12}, {19, 19}})
        EXPECT_EQ(back->GetName(back->GetCellRC(r, c).nameIndex), m->GetName(m->GetCellRC(r, c).nameIndex));
    EXPECT_EQ(back->GetCellRC(3, 3).nameIndex, 0);
    EXPECT_EQ(back->ExportNames(dir / "again.txt", FALSE), dir / "again.txt");
    EXPECT_EQ(dir.Read("again.txt"), text);
}

TEST(MapNames, ExportWithoutNames)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    auto m = Defined();
    EXPECT_EQ(m->ExportNames(dir / "x.txt", FALSE), "");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "\nThere are no map names ...\n");
    EXPECT_FALSE(plat::FileExists(dir / "x.txt"));
}

TEST(MapNames, CleaningDropsUnusedAndWrongIndexes)
{
    tktest::FakeDocHost doc;
    tktest::ScriptedUiHost ui;
    auto m = Defined();
    m->AddName("A");
    m->AddName("B");
    m->AddName("C");
    // Only C, entry 3, is used. The result 3 counts A, B and the index 9 that points outside the
    // list; C then moves to entry 1 and both of its cells follow.
    m->GetCellRC(2, 2).nameIndex = 3;
    m->GetCellRC(4, 4).nameIndex = 3;
    m->GetCellRC(5, 5).nameIndex = 9;
    int changed = 0;
    EXPECT_EQ(m->CleanMapNames(&changed), 3);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(m->GetNameListSize(), 2);
    EXPECT_EQ(m->GetName(1), "C");
    EXPECT_EQ(m->GetCellRC(2, 2).nameIndex, 1);
    EXPECT_EQ(m->GetCellRC(4, 4).nameIndex, 1);
    EXPECT_EQ(m->GetCellRC(5, 5).nameIndex, 0);
    EXPECT_EQ(ui.boxes.back().text, " Cleaned 3 unused/wrong names \n");
    EXPECT_TRUE(doc.modified);

    EXPECT_EQ(m->CleanMapNames(&changed), 0);
    EXPECT_EQ(ui.boxes.back().text, " None unused/wrong names found. Nothing to clean \n");
    // A map without a list gets a message of its own, and the counter pointer may be null.
    auto empty = Defined();
    EXPECT_EQ(empty->CleanMapNames(nullptr), 0);
    EXPECT_EQ(ui.boxes.back().text, " No map names to clean \n");
}

TEST(MapNames, CleaningKeepsTheOrderOfTheNamesItKeeps)
{
    tktest::FakeDocHost doc;
    tktest::ScriptedUiHost ui;
    auto m = Defined();
    m->AddName("Alpha");
    m->AddName("Bravo");
    // Scanned row by row Bravo comes first; both names are used, so nothing moves.
    m->GetCellRC(0, 1).nameIndex = 2;
    m->GetCellRC(4, 4).nameIndex = 1;
    int changed = 0;
    std::vector<uint16_t> remap;
    EXPECT_EQ(m->CleanMapNames(&changed, &remap), 0);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(m->GetName(1), "Alpha");
    EXPECT_EQ(m->GetName(2), "Bravo");
    EXPECT_EQ(m->GetCellRC(4, 4).nameIndex, 1);
    EXPECT_EQ(m->GetCellRC(0, 1).nameIndex, 2);
    EXPECT_EQ(ui.boxes.back().text, " None unused/wrong names found. Nothing to clean \n");

    // An unused name between them: the later one moves down and the remap says where.
    m->ClearNames();
    m->AddName("Alpha");
    m->AddName("Unused");
    m->AddName("Bravo");
    // Cell (4,4) still holds 1 from the first half, because ClearNames leaves the cells alone;
    // that keeps Alpha in use.
    m->GetCellRC(0, 1).nameIndex = 3;
    EXPECT_EQ(m->CleanMapNames(&changed, &remap), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(m->GetName(1), "Alpha");
    EXPECT_EQ(m->GetName(2), "Bravo");
    EXPECT_EQ(m->GetCellRC(0, 1).nameIndex, 2);
    // Indexed by old entry, giving the new one: Unused (2) goes to 0 and Bravo (3) to 2.
    EXPECT_EQ(remap, (std::vector<uint16_t>{0, 1, 0, 2}));
    EXPECT_TRUE(doc.modified);
}

TEST(MapNames, ComboEntries)
{
    auto m = Defined();
    m->AddName("A");
    m->AddName("Bree");
    const auto e = m->NameComboEntries("");
    ASSERT_EQ(e.size(), 3u);
    // Entry 0 is listed as "None", not by its stored text; later entries carry their index in
    // brackets.
    EXPECT_EQ(e[0], "None");
    EXPECT_EQ(e[2], "[2]  Bree");
}

TEST(MapNames, AskAndEdit)
{
    tktest::ScriptedUiHost ui;
    auto m = Defined();
    // Answers are taken in order; the second differs only in case, so it returns the existing
    // entry 1.
    ui.promptAnswers = {CString("Lille"), CString("LILLE")};
    EXPECT_EQ(m->AskNewName(), 1);
    EXPECT_EQ(m->AskNewName(), 1);
    EXPECT_EQ(m->m_Modified, 1);
    EXPECT_EQ(m->EditName(0), 0);
    EXPECT_EQ(ui.boxes.back().text, "No name to edit !");
    ui.promptAnswers = {CString("Lens")};
    EXPECT_EQ(m->EditName(1), 1);
    EXPECT_EQ(m->GetName(1), "Lens");
}

TEST(MapNames, NamesOfAMapNumberAreFoundBesideTheMapFile)
{
    tktest::TempDir dir;
    // The settings are global, so the folder is put back at the end. Use EXPECT here: a failing
    // ASSERT would return before that.
    CString saved = theSettings.GameFolder;
    theSettings.GameFolder = dir.Path() + "/";
    // In the folder passed in, the number is found without padding; the standard name pads it to
    // three digits.
    dir.Write("maps/MAP_7.txt", "(1,2) #Here\n");
    dir.Write("MAP/MAP_007.txt", "(1,2) #Standard\n");
    auto m = Defined();
    m->LoadNamesForMap(7, dir / "maps");
    EXPECT_EQ(m->GetName(m->GetCellRC(2, 1).nameIndex), "Here");
    auto s = Defined();
    s->LoadNamesForMap(7, "");
    EXPECT_EQ(s->GetName(s->GetCellRC(2, 1).nameIndex), "Standard");
    // The path is returned although no such file exists.
    EXPECT_EQ(FindStandardNamesFile(8), dir.Path() + "/MAP/MAP_008.txt");
    theSettings.GameFolder = saved;
}

} // namespace

namespace {

TEST(MapNames, ExportToAFolderThatIsNotThereIsReported)
{
    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
    auto m = Defined();
    m->AddName("A");
    // Export does not create missing folders; it reports the failure and returns an empty path.
    EXPECT_EQ(m->ExportNames(dir / "no/such/folder/x.txt", FALSE), "");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_GE(ui.boxes[0].text.Find("Error on creating"), 0);
}

} // namespace
