// The older game's scenarios: a .scn with its map, .smx and .front files opened as the
// current game, saved as .xscn and read back; the hex-record and terrain conversions; the
// trailer; files cut short; the conversion of a .scn beside the current game.
#include "GameFileFixture.h"
#include "tests/support/Pg2Fixtures.h"

#include "data/CGameFileFormats.h"
#include "data/Pg2Formats.h"
#include "map/RepoLink.h"

#include <gtest/gtest.h>

namespace pg2 = tktest::pg2;

namespace {

// Terrain codes of row 0 of the test map, by column: the old game's codes and what they read as.
struct TerrainCase {
    int code;
    int expected;
};
constexpr TerrainCase kTerrainCases[] = {{17, 15}, {19, 15}, {18, 8}, {25, 16},
                                         {20, 16}, {16, 16}, {3, 3},  {0, 0}};

int MapTerrain(int r, int c)
{
    if (r == 0 && c < static_cast<int>(std::size(kTerrainCases)))
        return kTerrainCases[c].code;
    return (r + c) % 15;
}

} // namespace

class Pg2Scenario : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        InstallPg2Readers(InstallGameFileLoaders());
    }
    void TearDown() override
    {
        InstallGameFileFormats(nullptr);
        InstallPg2ScenarioReader(nullptr);
        InstallPg2EqpRecordReader(nullptr);
        GameFileTest::TearDown();
    }
    // SCENARIO/<name>.scn with its side files, the map in the game's MAP folder and, with
    // fronts, a Fronts.txt in the game folder.
    CString WriteScnSet(const char* name, const pg2::Bytes& scn, bool fronts = true)
    {
        const std::string base = std::string("SCENARIO/") + name;
        dir.Write((base + ".scn").c_str(), pg2::AsString(scn));
        dir.Write((base + ".smx").c_str(), pg2::AsString(pg2::SmxBytes()));
        dir.Write((base + ".front").c_str(), pg2::AsString(pg2::FrontBytes()));
        dir.Write("MAP/ardennes.map", pg2::AsString(pg2::MapBytes(7, MapTerrain)));
        if (fronts)
            dir.Write("Fronts.txt", "* fronts\n");
        return dir / (base + ".scn").c_str();
    }
};

TEST_F(Pg2Scenario, ScnWithSideFilesLoadsAndReadsBackAsXscn)
{
    const CString file = WriteScnSet("ardn", pg2::ScnBytes(pg2::ThreeUnits()));
    ASSERT_GE(theGame.LoadGameFile(file, FALSE), 0);
    FileGAM& g = theGame;
    EXPECT_EQ(g.saveType, kSaveScenario);

    // The data block.
    EXPECT_EQ(g.hidden, 1);
    EXPECT_EQ(+(g.options1), 0x0240);
    EXPECT_EQ(g.byte5, 7);
    EXPECT_EQ(g.weather, 2);
    EXPECT_EQ(g.latitude, 3);
    EXPECT_EQ(+(g.startDay), 5);
    EXPECT_EQ(+(g.startMonth), 7);
    EXPECT_EQ(+(g.startYear), 43);
    EXPECT_EQ(g.victoryTurns[1], 10);
    EXPECT_EQ(g.victoryTurns[3], 14);
    EXPECT_EQ(g.turnsPerDay, 2);
    EXPECT_EQ(g.ground, 1);
    EXPECT_EQ(g.players, 2);
    const SPlayer& p1 = g.player[0];
    EXPECT_EQ(p1.country, 8);
    EXPECT_EQ(p1.allies[0], 9);
    EXPECT_EQ(p1.aiStance, 1);
    EXPECT_EQ(p1.transports[0], 3); // air
    EXPECT_EQ(p1.transports[1], 4); // naval
    EXPECT_EQ(p1.turnPrestige[0], 10);
    EXPECT_EQ(p1.turnPrestige[39], 400);
    EXPECT_EQ(p1.defaultExperience, 400);
    EXPECT_EQ(g.player[1].country, 20);
    EXPECT_EQ(g.player[1].side, 1);
    EXPECT_STREQ(g.introName, "intro");
    // The trailer, with a Fronts.txt above the scenario's folder: all of it.
    EXPECT_STREQ(g.music1, "march1");
    EXPECT_STREQ(g.music2, "march2");
    EXPECT_EQ(p1.defaultStrength, 10);
    EXPECT_EQ(g.player[1].defaultStrength, 12);
    EXPECT_EQ(g.protoTimeFrame, 5);
    EXPECT_EQ(+(g.options3), 0x00020090u);
    EXPECT_EQ(+(g.victoryFlags & 0x7F), 0x6Au);
    EXPECT_EQ(g.victoryHexes[0][1], 1);
    EXPECT_EQ(g.victoryHexes[1][3], 6);
    EXPECT_EQ(g.retreatUnits[0], 7);
    EXPECT_EQ(g.retreatUnits[1], 8);
    EXPECT_EQ(+(g.dword1018), 0xCAFEBABEu);
    EXPECT_EQ(g.carried739[1], 9);
    EXPECT_EQ(+(g.word1026), 0x1234);
    EXPECT_EQ(+(g.word1028), 0xBEEF);
    EXPECT_EQ(g.msuUnits[0], 2);
    EXPECT_EQ(g.msuUnits[1], 3);
    EXPECT_EQ(g.baseHexPrestige, 40);
    EXPECT_EQ(+(g.frontsMask[19]), 20u);
    EXPECT_EQ(+(g.factionsMask[0]), 0x100u);

    // The cells: the hex record, the .smx and the map file.
    // (The .smx gives every cell its owner: (2,3) has none there.)
    const SHex& h = g.GetCellRC(2, 3);
    EXPECT_EQ(h.flag, 0);
    EXPECT_EQ(h.owner, 0);
    EXPECT_EQ(h.victory, 0x0101);
    EXPECT_EQ(h.hexFlags, 0x0001);
    EXPECT_EQ(h.hexState, 0x0200);
    const SHex& s = g.GetCellRC(4, 5);
    EXPECT_EQ(s.waterSides, 0x12);
    EXPECT_EQ(s.flag, 20);
    EXPECT_EQ(s.owner, 2);
    EXPECT_EQ(s.mineBits, 0x04);
    EXPECT_EQ(s.hexState, 0x41FF);
    for (size_t c = 0; c < std::size(kTerrainCases); ++c)
        EXPECT_EQ(g.GetCellRC(0, static_cast<int>(c)).terrain, kTerrainCases[c].expected)
            << "code " << kTerrainCases[c].code;
    EXPECT_EQ(g.GetCellRC(5, 6).roadSides, 11);
    EXPECT_EQ(g.m_MapNumber, 7);
    EXPECT_EQ(g.m_FilePath, dir / "MAP/ardennes.map");
    EXPECT_EQ(g.m_Rows, 40);
    EXPECT_EQ(g.m_Cols, 45);

    // The units.
    ASSERT_EQ(g.unitCount, 3);
    const CUnit& u1 = g.units[1];
    EXPECT_EQ(u1.eqpCode, 1);
    EXPECT_EQ(u1.x, 2);
    EXPECT_EQ(u1.y, 3);
    EXPECT_EQ(u1.strength, 7);
    EXPECT_TRUE(u1.IsValid());
    EXPECT_EQ(u1.appearanceCode, 0);         // equal to the (absent) transport: kept
    EXPECT_EQ(g.units[3].appearanceCode, 3); // any other: the equipment code
    EXPECT_EQ(u1.leader, 2);                 // a skill: leader 2
    EXPECT_EQ(g.units[2].leader, 1);
    EXPECT_EQ(g.units[3].player, 1);
    EXPECT_EQ(g.units[3].experience, 200);

    // Saved as .xscn and read back into a game of its own: the same block, cells and units.
    const CString xscn = dir / "SCENARIO/ardn.xscn";
    EXPECT_TRUE(g.SaveXscn(xscn, FALSE));
    ASSERT_TRUE(plat::FileExists(xscn));
    FileGAM back;
    ASSERT_TRUE(back.ReadXscnFile(xscn, FALSE));
    // The scenario part of the data block (the counts recounted from the units aside).
    EXPECT_EQ(std::memcmp(&back.hidden, &g.hidden, offsetof(SGameData, player) - offsetof(SGameData, hidden)),
              0);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(std::memcmp(back.player[p].turnPrestige, g.player[p].turnPrestige, 80), 0);
        EXPECT_EQ(back.player[p].country, g.player[p].country);
        EXPECT_EQ(+(back.player[p].defaultStrength), +(g.player[p].defaultStrength));
    }
    EXPECT_EQ(
        std::memcmp(&back.word662, &g.word662, offsetof(SGameData, comment) - offsetof(SGameData, word662)),
        0);
    EXPECT_EQ(+(back.options3), g.options3);
    EXPECT_EQ(+(back.frontsMask[19]), 20u);
    EXPECT_STREQ(back.music1, "march1");
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 45; ++c) {
            const SHex& a = g.GetCellRC(r, c);
            const SHex& b = back.GetCellRC(r, c);
            ASSERT_TRUE(a.terrain == b.terrain && a.roadSides == b.roadSides && a.flag == b.flag &&
                        a.owner == b.owner && a.victory == b.victory && a.hexFlags == b.hexFlags &&
                        a.hexState == b.hexState && a.mineBits == b.mineBits && a.waterSides == b.waterSides)
                << r << "," << c;
        }
    ASSERT_EQ(back.unitCount, 3);
    for (int i = 1; i <= 3; ++i) {
        uint8_t a[kUnitImageSize], b[kUnitImageSize];
        g.units[i].GetImage(a);
        back.units[i].GetImage(b);
        EXPECT_EQ(std::memcmp(a + 18, b + 18, 136 - 18), 0) << "unit " << i;
    }
}

TEST_F(Pg2Scenario, HexRecordBits)
{
    struct Case {
        uint16_t w0, w1, w2;
        bool keepOwner;
        SHex before;
        uint8_t flag, owner;
        uint16_t victory, hexFlags, hexState, nameIndex;
    };
    SHex marked{};
    marked.flag = 5;
    marked.owner = 3;
    marked.victory = 0xF000;
    marked.hexFlags = 0xE000 | 0x06F0;
    marked.hexState = 0x8001;
    const Case cases[] = {
        {0x0FFF, 0, 0, false, SHex{}, 31, 7, 0x0F00, 0, 0, 0},         // owner country, player, supply
        {0, 0x0001, 0, false, SHex{}, 0, 0, 0x0008, 0, 0, 0},          // w1 bit 0 -> victory bit 3
        {0, 0x0002, 0, false, SHex{}, 0, 0, 0x0001, 0, 0, 0},          // bit 1 -> 0
        {0, 0x0004, 0, false, SHex{}, 0, 0, 0x0002, 0, 0, 0},          // bit 2 -> 1
        {0, 0x0008, 0, false, SHex{}, 0, 0, 0x0004, 0, 0, 0},          // bit 3 -> 2
        {0, 0x00F0, 0, false, SHex{}, 0, 0, 0x00F0, 0, 0, 0},          // second side's bits
        {0, 0x3C00, 0, false, SHex{}, 0, 0, 0, 0x000F, 0, 0},          // deployment hexes
        {0, 0x0100, 0, false, SHex{}, 0, 0, 0, 0x0100, 0, 0},          // bit 8 stays 8
        {0, 0x0200, 0, false, SHex{}, 0, 0, 0, 0x0800, 0, 0},          // bit 9 -> 11
        {0, 0x8000, 0, false, SHex{}, 0, 0, 0, 0x1000, 0, 0},          // bit 15 -> 12
        {0, 0x4000, 0, false, SHex{}, 0, 0, 0, 0, 0x0200, 0},          // bit 14 -> Dirt
        {0, 0, 0x1234, false, SHex{}, 0, 0, 0, 0, 0, 0x1234},          // name index
        {0, 0, 0, false, marked, 0, 0, 0xF000, 0xE000, 0x8001, 0},     // cleared bits, kept bits
        {0x001F, 0, 0, true, marked, 5, 3, 0xF000, 0xE000, 0x8001, 0}, // keep-owner
    };
    for (const Case& k : cases) {
        SHex cell = k.before;
        const uint8_t rec[6] = {static_cast<uint8_t>(k.w0), static_cast<uint8_t>(k.w0 >> 8),
                                static_cast<uint8_t>(k.w1), static_cast<uint8_t>(k.w1 >> 8),
                                static_cast<uint8_t>(k.w2), static_cast<uint8_t>(k.w2 >> 8)};
        ConvertPg2HexRecord(rec, cell, k.keepOwner);
        SCOPED_TRACE(testing::Message()
                     << std::hex << k.w0 << " " << k.w1 << " " << k.w2 << " " << k.keepOwner);
        EXPECT_EQ(cell.flag, k.flag);
        EXPECT_EQ(cell.owner, k.owner);
        EXPECT_EQ(cell.victory, k.victory);
        EXPECT_EQ(cell.hexFlags, k.hexFlags);
        EXPECT_EQ(cell.hexState, k.hexState);
        EXPECT_EQ(cell.nameIndex, k.nameIndex);
    }
}

// The map's size: a size file names it; without one a picture that is found gives it (its
// header read, not its pixels); with neither the map file's 40 rows of 45 columns stand.
TEST_F(Pg2Scenario, MapSizeComesFromTheSizeFileElseThePicture)
{
    // A PNG header of 870 x 1000 pixels: 20 columns (19 steps of 45 and a last hex of 15)
    // of 20 rows of 50.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x03\x66\0\0\x03\xE8\x08\x02\0\0\0\0\0\0\0", 33);
    struct Case {
        const char* what;
        bool picture, sizeFile;
        int rows, cols;
    };
    const Case cases[] = {
        {"picture only", true, false, 20, 20},
        {"picture and size file", true, true, 30, 35},
        {"neither", false, false, 40, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString file = WriteScnSet("sized", pg2::ScnBytes(pg2::ThreeUnits()));
        std::remove((dir / "MAP/7.png").GetString());
        std::remove((dir / "MAP/7_sizeCR.txt").GetString());
        if (c.picture)
            dir.Write("MAP/7.png", png);
        if (c.sizeFile)
            dir.Write("MAP/7_sizeCR.txt", "35;30\n");
        ASSERT_GE(theGame.LoadGameFile(file, FALSE), 0);
        EXPECT_EQ(theGame.m_Rows, c.rows);
        EXPECT_EQ(theGame.m_Cols, c.cols);
        EXPECT_EQ(theGame.modified, 0);
    }
}

TEST_F(Pg2Scenario, TrailerMarkersAndFrontsFile)
{
    const CString path = dir / "SCENARIO/t.scn";
    auto read = [&](const pg2::Bytes& bytes, CGame& g) {
        CByteReader in(bytes, path);
        return g.ReadXscnSections(in, path, TRUE);
    };
    // A marker word in any case, anywhere in the trailer (zero bytes read as blanks): the
    // older game's mode and none of the trailer's values.
    for (const char* text : {"by VARNHOLT 1999", "LindQvaar", "x varnholt"}) {
        pg2::Bytes b = pg2::ScnBytes({});
        pg2::PutStr(b, 11251 + 83, text);
        CGame g;
        ASSERT_TRUE(read(b, g)) << text;
        EXPECT_EQ(+(g.options3), kOpt3Pg2Mode) << text;
        EXPECT_STREQ(g.music1, "") << text;
        for (int p = 0; p < kPlayers; ++p) // none read: the game's own 10
            EXPECT_EQ(g.player[p].defaultStrength, 10) << text;
        EXPECT_EQ(g.victoryHexes[1][3], 0) << text;
        EXPECT_EQ(+(g.victoryFlags & 0x7F), 0x61u) << text;
    }
    // A default strength of 0 in a trailer of settings is the game's own 10 as well.
    {
        pg2::Bytes b = pg2::ScnBytes({});
        b[11251 + 40] = b[11251 + 41] = 0;
        CGame g;
        ASSERT_TRUE(read(b, g));
        EXPECT_EQ(g.player[0].defaultStrength, 10);
        EXPECT_EQ(g.player[1].defaultStrength, 10);
        EXPECT_STREQ(g.music1, "march1");
    }
    // A marker word split by a zero byte is no marker.
    {
        pg2::Bytes b = pg2::ScnBytes({});
        pg2::PutStr(b, 11251 + 83, "varn");
        pg2::PutStr(b, 11251 + 88, "holt");
        CGame g;
        ASSERT_TRUE(read(b, g));
        EXPECT_STREQ(g.music1, "march1");
    }
    // Without Fronts.txt above: offsets 0..48 only, and the older game's mode.
    CGame g;
    ASSERT_TRUE(read(pg2::ScnBytes({}), g));
    EXPECT_STREQ(g.music1, "march1");
    EXPECT_STREQ(g.music2, "march2");
    EXPECT_EQ(g.player[1].defaultStrength, 12);
    EXPECT_EQ(g.protoTimeFrame, 5);
    EXPECT_EQ(+(g.options3), 0x00020090u | kOpt3Pg2Mode);
    EXPECT_EQ(g.victoryHexes[0][1], 0);
    EXPECT_EQ(g.retreatUnits[1], 0);
    EXPECT_EQ(+(g.dword1018), 0u);
    EXPECT_EQ(+(g.word1028), 0);
    EXPECT_EQ(g.msuUnits[0], 0);
}

TEST_F(Pg2Scenario, ScnCutAtEveryOffsetFailsOrLoadsFewerUnits)
{
    const pg2::Bytes whole = pg2::ScnBytes(pg2::ThreeUnits());
    const CString path = dir / "SCENARIO/cut.scn";
    CGame g;
    g.quiet = 1;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        CByteReader in(whole.data(), cut, path);
        const BOOL ok = g.ReadXscnSections(in, path, FALSE);
        const bool boundary =
            cut >= kPg2ScnUnitsOffset && (cut - kPg2ScnUnitsOffset) % kPg2UnitRecordSize == 0;
        ASSERT_EQ(ok != FALSE, boundary) << "cut at " << cut;
        if (boundary) {
            ASSERT_EQ(g.unitCount, (cut - kPg2ScnUnitsOffset) / kPg2UnitRecordSize);
        } else {
            ASSERT_NE(g.readError.Find(path), -1) << g.readError.GetString();
            ASSERT_NE(g.readError.Find("offset"), -1) << g.readError.GetString();
        }
    }
    // The current game, reading a cut file, is reset.
    pg2::Bytes cut(whole.begin(), whole.begin() + 5000);
    const CString file = WriteScnSet("short", cut);
    EXPECT_EQ(theGame.LoadGameFile(file, TRUE), -1);
    EXPECT_EQ(theGame.loaded, 0);
    EXPECT_EQ(theGame.hidden, 0);
    EXPECT_NE(LogText().find("short.scn] ends early"), std::string::npos) << LogText();
}

TEST_F(Pg2Scenario, ConvertScnToXscnLeavesTheCurrentGameAndSkipsAnExistingXscn)
{
    LoadEFile();
    CScenFile s;
    gamefile::BuildSmallScenario(s, 4);
    const CString current = WriteScenario(s, "current.xscn");
    ASSERT_GE(theGame.LoadGameFile(current, TRUE), 0);
    CByteWriter before;
    theGame.WriteXscnBody(before);
    const int unitsBefore = theGame.unitCount;
    const uint8_t strengthBefore = theGame.units[1].strength;

    const CString scn = WriteScnSet("conv", pg2::ScnBytes(pg2::ThreeUnits()));
    ASSERT_TRUE(ConvertScnToXscn(scn, TRUE));
    const CString xscn = dir / "SCENARIO/conv.xscn";
    ASSERT_TRUE(plat::FileExists(xscn));
    FileGAM back;
    ASSERT_TRUE(back.ReadXscnFile(xscn, FALSE));
    EXPECT_EQ(back.unitCount, 3);
    EXPECT_EQ(back.units[1].leader, 2);
    EXPECT_EQ(back.hidden, 1);
    EXPECT_EQ(back.GetCellRC(0, 0).terrain, 15);

    // The current game is as it was, byte for byte.
    EXPECT_EQ(theGame.unitCount, unitsBefore);
    EXPECT_EQ(theGame.units[1].strength, strengthBefore);
    CByteWriter after;
    theGame.WriteXscnBody(after);
    EXPECT_TRUE(before.Data() == after.Data());

    // An existing .xscn is skipped and left alone; the skip is logged only when asked.
    const std::string written = dir.Read("SCENARIO/conv.xscn");
    EXPECT_FALSE(ConvertScnToXscn(scn, FALSE));
    EXPECT_EQ(LogText().find("Skipping"), std::string::npos);
    EXPECT_FALSE(ConvertScnToXscn(scn, TRUE));
    EXPECT_NE(LogText().find("already exist as .xscn"), std::string::npos);
    EXPECT_EQ(dir.Read("SCENARIO/conv.xscn"), written);
    EXPECT_FALSE(ConvertScnToXscn(dir / "SCENARIO/none.scn", TRUE));
    EXPECT_NE(LogText().find("not found"), std::string::npos);
}

namespace {
// A repository that records what it is asked for and answers with a map file.
class RecordingRepo final : public IRepoDownloads {
public:
    int DownloadRepoText(const CString&) override { return 0; }
    int DownloadMapJpg(const CString&) override { return 0; }
    int DownloadRepoMap(const CString& localPath) override
    {
        asked.push_back(localPath.GetString());
        return plat::WriteWholeFile(localPath, pg2::MapBytes(9, [](int, int) { return 4; })) ? 1 : 0;
    }
    std::vector<std::string> asked;
};
} // namespace

TEST_F(Pg2Scenario, MapFileLookupEmptyFilesAndTheRepository)
{
    CGame g;
    const CString scn = dir / "SCENARIO/look.scn";
    auto pictureOnly = [&](const char* name) {
        g.SetPictureName(name);
        g.m_MapNumber = kNoMapNumber;
    };
    // The scenario folder above the scenario's own comes before the game's MAP folder.
    dir.Write("SCENARIO/dual.map", pg2::AsString(pg2::MapBytes(3, [](int, int) { return 1; })));
    dir.Write("MAP/dual.map", pg2::AsString(pg2::MapBytes(5, [](int, int) { return 2; })));
    pictureOnly("dual");
    EXPECT_TRUE(ReadPg2MapFile(scn, g));
    EXPECT_EQ(g.m_MapNumber, 3);
    EXPECT_EQ(g.GetPictureName(), "3");
    EXPECT_EQ(g.m_MapDefined, 1);

    // An empty map file changes nothing, and the load writes nothing: an earlier "_bad" file
    // and the empty file stay as they are.
    dir.Write("MAP/empty.map", "");
    dir.Write("MAP/empty.map_bad", "an earlier one");
    pictureOnly("empty");
    EXPECT_TRUE(ReadPg2MapFile(scn, g));
    EXPECT_EQ(g.m_MapNumber, kNoMapNumber);
    EXPECT_TRUE(plat::FileExists(dir / "MAP/empty.map"));
    EXPECT_EQ(dir.Read("MAP/empty.map_bad"), "an earlier one");

    // A missing map goes to the repository only through its link, into the game's MAP folder;
    // without one nothing is asked.
    pictureOnly("missing");
    EXPECT_TRUE(ReadPg2MapFile(scn, g));
    EXPECT_EQ(g.m_MapNumber, kNoMapNumber);
    RecordingRepo repo;
    IRepoDownloads* before = InstallRepoDownloads(&repo);
    EXPECT_TRUE(ReadPg2MapFile(scn, g));
    EXPECT_EQ(repo.asked, std::vector<std::string>{(dir / "MAP/missing.map").GetString()});
    EXPECT_EQ(g.m_MapNumber, 9);
    // A picture name from the file never leads outside the known folders.
    repo.asked.clear();
    pictureOnly("..\\..\\x");
    ReadPg2MapFile(scn, g);
    for (const std::string& p : repo.asked)
        EXPECT_EQ(p, std::string((dir / "MAP/x.map").GetString()));
    InstallRepoDownloads(before);
}
