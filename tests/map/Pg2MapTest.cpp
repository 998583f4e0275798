#include "map/CGameMap.h"

#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Points the settings' game folder at a temporary folder for one test.
class GameFolder {
public:
    GameFolder() : m_saved(theSettings.GameFolder), m_savedE(theSettings.EFileFolder)
    {
        theSettings.GameFolder = dir.Path() + "/";
        theSettings.EFileFolder = dir.Path() + "/";
    }
    ~GameFolder()
    {
        theSettings.GameFolder = m_saved;
        theSettings.EFileFolder = m_savedE;
    }
    tktest::TempDir dir;

private:
    CString m_saved, m_savedE;
};

std::unique_ptr<CGameMap> Pg2Map()
{
    auto m = std::make_unique<CGameMap>();
    m->m_Rows = 40;
    m->m_Cols = 45;
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 45; ++c) {
            SHex& h = m->GetCellRC(r, c);
            h.terrain = static_cast<uint8_t>((r * 45 + c) % 17); // 0..16 travel unchanged
            h.roadSides = static_cast<uint8_t>((r + c) & 0xBB);
            h.riverSides = static_cast<uint8_t>((r * 3 + c) & 0xBB);
        }
    m->GetCellRC(1, 1).terrain = 17;
    m->GetCellRC(2, 2).terrain = 18;
    return m;
}

// The older game reads a record's first two bytes as one terrain word: the export leaves
// byte 1 at 0 even where the map has river sides, and an import finds none there.
TEST(Pg2Map, ExportImportKeepsTerrainAndRoadsWithTheTerrainAsAWord)
{
    auto m = Pg2Map();
    CByteWriter w;
    m->WritePg2Map(w, 12);
    ASSERT_EQ(w.Size(), 12610u);
    EXPECT_EQ(w.Data()[0], 12);
    EXPECT_EQ(w.Data()[2], 45);
    EXPECT_EQ(w.Data()[4], 40);
    ASSERT_NE(m->GetCellRC(0, 1).riverSides, 0);
    for (size_t rec = 0; rec < 40 * 45; ++rec)
        ASSERT_EQ(w.Data()[10 + rec * 7 + 1], 0) << "record " << rec;
    auto back = std::make_unique<CGameMap>();
    uint16_t number = 0;
    ASSERT_TRUE(back->ReadPg2Map(w.Data(), "12.map", number));
    EXPECT_EQ(number, 12);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 45; ++c) {
            const SHex& a = m->GetCellRC(r, c);
            const SHex& b = back->GetCellRC(r, c);
            const int want = a.terrain == 17 ? 7 : a.terrain == 18 ? 9 : a.terrain;
            ASSERT_EQ(b.terrain, want) << r << "," << c;
            ASSERT_EQ(b.roadSides, a.roadSides);
            ASSERT_EQ(b.riverSides, 0);
        }
    back->m_Rows = 40; // the import leaves the size to the picture
    back->m_Cols = 45;
    CByteWriter again;
    back->WritePg2Map(again, 12);
    EXPECT_EQ(again.Data(), w.Data());
}

TEST(Pg2Map, ImportConvertsAndLogsUnknownTerrain)
{
    GameFolder game;
    std::vector<uint8_t> file(12610, 0);
    file[0] = 12;
    auto cell = [&](int r, int c) { return 10 + static_cast<size_t>((r * 45 + c) * 7); };
    file[cell(3, 7)] = 19;
    file[cell(4, 8)] = 25;
    file[cell(5, 9)] = 18;
    game.dir.Write("MAP/12.MAP", std::string(file.begin(), file.end()));
    theMainLog.SetPath(game.dir / "main.log", TRUE);

    tktest::ScriptedUiHost ui;
    auto m = std::make_unique<CGameMap>();
    m->LoadMap("12.map", FALSE, FALSE);
    theMainLog.Close(FALSE);
    EXPECT_EQ(m->m_MapDefined, 1);
    EXPECT_EQ(m->GetCellRC(3, 7).terrain, 9);
    EXPECT_EQ(m->GetCellRC(4, 8).terrain, 0);
    EXPECT_EQ(m->GetCellRC(5, 9).terrain, 18);
    EXPECT_EQ(m->GetPictureName(), "12");
    EXPECT_EQ(m->GetNameListSize(), 1);
    const std::string log = game.dir.Read("main.log");
    EXPECT_NE(log.find("Hex(7,3) Found terrain=19 converted to 9 (ocean)"), std::string::npos) << log;
    EXPECT_NE(log.find("Hex(8,4) Found terrain=25 converted to 0 (clear)"), std::string::npos) << log;
}

TEST(Pg2Map, MapOnlyImportKeepsTheScenarioLayer)
{
    GameFolder game;
    auto src = Pg2Map();
    CByteWriter w;
    src->WritePg2Map(w, 3);
    game.dir.Write("MAP/3.MAP", std::string(w.Data().begin(), w.Data().end()));
    auto m = std::make_unique<CGameMap>();
    SHex& h = m->GetCellRC(6, 6);
    h.owner = 2;
    h.flag = 7;
    h.victory = 0x11;
    h.railSides = 0x09;
    m->LoadMap(game.dir / "MAP/3.MAP", FALSE, TRUE);
    EXPECT_EQ(h.terrain, src->GetCellRC(6, 6).terrain);
    EXPECT_EQ(h.roadSides, src->GetCellRC(6, 6).roadSides);
    EXPECT_EQ(h.owner, 2);
    EXPECT_EQ(h.flag, 7);
    EXPECT_EQ(h.victory, 0x11);
    EXPECT_EQ(h.railSides, 0); // the map layer is cleared before the import
}

TEST(Pg2Map, MapxOfTheSameNameIsTakenWhenNoOldMapExists)
{
    GameFolder game;
    auto src = std::make_unique<CGameMap>();
    src->m_Rows = 3;
    src->m_Cols = 3;
    src->GetCellRC(1, 1).terrain = 6;
    CByteWriter w;
    src->WriteMapx(w);
    game.dir.Write("MAP/12.mapx", std::string(w.Data().begin(), w.Data().end()));
    auto m = std::make_unique<CGameMap>();
    m->LoadMap("12.map", TRUE, FALSE);
    EXPECT_EQ(m->m_MapDefined, 1);
    EXPECT_EQ(m->GetCellRC(1, 1).terrain, 6);
}

// An old map opened and saved in the new format keeps its number, and with it the name of its
// names file.
TEST(Pg2Map, ImportThenSaveKeepsTheMapNumberAndItsNamesFile)
{
    GameFolder game;
    auto src = Pg2Map();
    CByteWriter w;
    src->WritePg2Map(w, 12);
    game.dir.Write("MAP/12.MAP", std::string(w.Data().begin(), w.Data().end()));
    auto m = std::make_unique<CGameMap>();
    m->LoadMap(game.dir / "MAP/12.MAP", FALSE, FALSE);
    ASSERT_EQ(m->m_MapDefined, 1);
    EXPECT_EQ(m->m_MapNumber, 12);
    const CString names = m->DefaultNamesPath();
    EXPECT_EQ(SplitPath(names, 3), "MAP_012.txt");
    ASSERT_TRUE(m->SaveMapx(game.dir / "MAP/12.mapx"));
    EXPECT_EQ(m->m_MapNumber, 12);
    EXPECT_EQ(m->DefaultNamesPath(), names);
}

TEST(Pg2Map, MissingOrShortFileLeavesTheLoadedMap)
{
    GameFolder game;
    game.dir.Write("MAP/5.MAP", std::string(100, '\0'));
    for (const char* name : {"5.map", "6.map"}) {
        tktest::ScriptedUiHost ui;
        auto m = std::make_unique<CGameMap>();
        m->GetCellRC(2, 2).terrain = 4;
        m->LoadMap(name, FALSE, FALSE);
        EXPECT_EQ(m->GetCellRC(2, 2).terrain, 4) << name;
        ASSERT_EQ(ui.boxes.size(), 1u) << name;
    }
}

TEST(Pg2Map, ExportOfALargerMapAsksAndCuts)
{
    GameFolder game;
    auto m = Pg2Map();
    m->m_Rows = 45;
    m->m_Cols = 50;
    m->m_MapNumber = 21;
    m->m_MapDefined = 1;
    m->GetCellRC(42, 3).terrain = 5;
    tktest::ScriptedUiHost ui;
    ui.boxAnswers = {IDYES};
    ui.pickAnswers = {game.dir / "out.map", CString()};
    theSettings.Options2 |= kOpt2SkipOKs;
    m->ExportPg2Map("");
    theSettings.Options2 &= ~kOpt2SkipOKs;
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_GE(ui.boxes[0].text.Find("Map has 45 x 50"), 0);
    EXPECT_EQ(ui.filePicks[0].path, game.dir.Path() + "/MAP/Map021.map");
    const std::string out = game.dir.Read("out.map");
    ASSERT_EQ(out.size(), 12610u);
    EXPECT_EQ(out[2], 45);
    EXPECT_EQ(out[4], 40);
}

// The map number typed must be a whole number the file can hold, and not 65535 ("none"):
// anything else is refused before a file is chosen, never written as 0 or cut to 16 bits.
TEST(Pg2Map, ExportRefusesNumbersThatAreNotAMapNumber)
{
    for (const char* typed : {"65535", "abc", "12x", "-1", "70000", " ", "1e3"}) {
        auto m = Pg2Map();
        tktest::ScriptedUiHost ui;
        ui.promptAnswers = {CString(typed)};
        m->ExportPg2Map("");
        ASSERT_EQ(ui.prompts.size(), 1u) << typed;
        ASSERT_EQ(ui.boxes.size(), 1u) << typed;
        EXPECT_EQ(ui.boxes[0].text, "\n no valid map number! \n") << typed;
        EXPECT_TRUE(ui.filePicks.empty()) << typed;
    }
}

} // namespace

namespace {

// The name file is written once, in the form the name import reads back.
TEST(Pg2Map, ExportWritesOneNameFile)
{
    GameFolder game;
    auto m = Pg2Map();
    m->m_MapNumber = 21;
    m->m_MapDefined = 1;
    m->GetCellRC(39, 44).nameIndex = m->AddName("Edge");
    m->GetCellRC(50, 60).nameIndex = m->AddName("Beyond"); // outside the old map, still a map name
    game.dir.Write("MAP/keep", "");
    tktest::ScriptedUiHost ui;
    ui.pickAnswers = {game.dir / "out.map", game.dir / "MAP/MAP_021.txt"};
    m->ExportPg2Map("");
    ASSERT_EQ(ui.filePicks.size(), 2u);
    EXPECT_EQ(ui.filePicks[1].path, game.dir.Path() + "/MAP/MAP_021.txt");
    const std::string names = game.dir.Read("MAP/MAP_021.txt");
    EXPECT_EQ(names.find("[MAP: 21]"), 0u) << names;
    auto back = std::make_unique<CGameMap>();
    back->m_MapDefined = 1;
    back->ImportNames(game.dir / "MAP/MAP_021.txt");
    EXPECT_EQ(back->GetName(back->GetCellRC(39, 44).nameIndex), "Edge");
    EXPECT_EQ(back->GetName(back->GetCellRC(50, 60).nameIndex), "Beyond");
}

} // namespace

namespace {

// A map that had no number takes the one typed for the export: its names file is named after
// it and heads with it, so that the map file read back finds its names.
TEST(Pg2Map, ExportNamesTheNamesFileAfterTheNumberTyped)
{
    GameFolder game;
    auto m = Pg2Map();
    m->m_MapNumber = kNoMapNumber;
    m->m_MapDefined = 1;
    m->m_FilePath = game.dir / "MAP/Normandy.mapx";
    m->GetCellRC(3, 4).nameIndex = m->AddName("Caen");
    game.dir.Write("MAP/keep", "");
    tktest::ScriptedUiHost ui;
    ui.promptAnswers = {CString("12")};
    ui.pickAnswers = {game.dir / "MAP/Map012.map", game.dir / "MAP/MAP_012.txt"};
    m->ExportPg2Map("");
    ASSERT_EQ(ui.filePicks.size(), 2u);
    EXPECT_EQ(ui.filePicks[1].path, game.dir.Path() + "/MAP/MAP_012.txt");
    const std::string names = game.dir.Read("MAP/MAP_012.txt");
    EXPECT_EQ(names.find("[MAP: 12]"), 0u) << names;
    auto back = std::make_unique<CGameMap>();
    back->LoadMap(game.dir / "MAP/Map012.map", TRUE, FALSE);
    EXPECT_EQ(back->m_MapNumber, 12);
    EXPECT_EQ(back->GetName(back->GetCellRC(3, 4).nameIndex), "Caen");
}

// A map without a size read from a map file takes the size its header gives.
TEST(Pg2Map, ImportIntoAMapWithoutASizeTakesTheHeadersSize)
{
    GameFolder game;
    auto src = Pg2Map();
    src->m_Cols = 45;
    src->m_Rows = 40;
    src->GetCellRC(39, 44).terrain = 3;
    CByteWriter w;
    src->WritePg2Map(w, 9);
    game.dir.Write("MAP/9.MAP", std::string(w.Data().begin(), w.Data().end()));
    tktest::ScriptedUiHost ui;
    auto m = std::make_unique<CGameMap>();
    ASSERT_EQ(m->m_Rows, 0);
    m->LoadMap(game.dir / "MAP/9.MAP", FALSE, FALSE);
    EXPECT_EQ(m->m_Cols, 45);
    EXPECT_EQ(m->m_Rows, 40);
    EXPECT_EQ(m->GetCellRC(39, 44).terrain, 3);
    EXPECT_FALSE(m->IsOutside(CPos(39, 44)));
}

} // namespace
