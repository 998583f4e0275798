// The Check Scenarios rows and list decisions, and the People's General import.
#include "core/CAppState.h"
#include "core/Paths.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "platform/base/FileSys.h"
#include "scenario/PegImport.h"
#include "scenario/ScnInfo.h"
#include "tests/scenario/SideFilesFixture.h"

#include <cstring>

namespace {

// Runs the scenario list against a temporary folder tree. It changes the global settings and
// theGame, which other suites share, so what it sets has to be put back in TearDown.
class CheckScenariosTest : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        // The old game folder is kept before it is overwritten, so that TearDown can restore it.
        m_game = theSettings.GameFolder;
        theSettings.GameFolder = dir.Path() + "/game/";
        // The empty files are there only so that their folders exist.
        dir.Write("game/.keep", "");
        dir.Write("USERSCEN/.keep", "");
    }
    void TearDown() override
    {
        theSettings.GameFolder = m_game;
        // The game's reset keeps the map's size and picture name: later suites expect none.
        std::memset(theGame.m_PictureName, 0, sizeof theGame.m_PictureName);
        theGame.m_Rows = 0;
        theGame.m_Cols = 0;
        SideFilesTest::TearDown();
    }
    // A scenario written by the game's writer with the names of its header.
    CString Scenario(const char* sub, const char* file, const char* title, int hidden, const char* picture,
                     const char* intro, const char* m1, const char* m2)
    {
        // Works on the global theGame: fills it, saves it and resets it, so each call starts from
        // a cleared game and scenarios can be written one after another.
        FileGAM& g = theGame;
        g.units = theUnitArray;
        g.saveType = kSaveScenario;
        g.player[0].country = 3;
        g.player[0].defaultStrength = 10;
        g.CountPlayers();
        g.title = title;
        g.hidden = static_cast<uint8_t>(hidden);
        // An empty picture name makes a tiled map, which needs no picture file. Any other name is
        // looked for later, and "lost" is never written, so it is reported as not found.
        if (*picture)
            g.SetPictureName(picture);
        else
            g.SetTiledMarker();
        g.m_Rows = 2;
        g.m_Cols = 2;
        // At most 19 characters are copied, which leaves the last of the intro field's 20 bytes
        // for the end of the string.
        std::strncpy(g.introName, intro, 19);
        std::strncpy(g.music1, m1, 19);
        std::strncpy(g.music2, m2, 19);
        // The single unit goes into slot 1, as slots count from 1 here. It is what gives each row
        // its "1 Units".
        CUnit& u = g.units[1];
        u.Clear();
        u.eqpCode = 1;
        u.flagsB = kUnitB_Valid;
        g.unitCount = 1;
        g.Renumber();
        g.loaded = 1;
        const CString path = dir / (std::string(sub) + "/" + file).c_str();
        EXPECT_TRUE(g.SaveXscn(path, FALSE));
        g.Reset();
        return path;
    }
    CString m_game;
};

TEST_F(CheckScenariosTest, RowsFlagsListAndReports)
{
    // The four scenarios differ in one respect or another. Alpha has everything, beta is hidden
    // and lacks its map, gamma lacks its map, its intro and its second music file, and the long
    // one names no intro.
    Scenario("SCENARIO", "alpha.xscn", "Zeta title", 0, "", "a_in", "", "");
    dir.Write("SCENARIO/a_in.ply", "x");
    dir.Write("SCENARIO/a_in.txt", "x");
    Scenario("SCENARIO", "beta.xscn", "Alpha title", 1, "lost", "b_in", "m1", "");
    dir.Write("SCENARIO/b_in.txt", "x");
    dir.Write("SOUND/m1.mp3", "x");
    Scenario("USERSCEN", "gamma.xscn", "Mid title", 0, "lost", "c_in", "", "nomusic");
    // A title stored with 300 characters keeps 254 and the file is not read past its end.
    Scenario("USERSCEN", "long.xscn", std::string(300, 'T').c_str(), 0, "", "", "", "");

    // The folder is given with its closing slash, and Scan finds the scenarios in both SCENARIO
    // and USERSCEN below it.
    CListaData l;
    l.folder = dir.Path() + "/";
    l.Scan();
    ASSERT_EQ(l.rows.size(), 4u);
    struct Want {
        const char* file;
        const char* intro;
        uint16_t flags;
    };
    // With both intro files present the .ply wins, and .txt is used when it is alone. A name with
    // no file shows "[PLY]" and clears the intro flag, as does having no name. A music field left
    // empty counts as fine: alpha has both music flags, while gamma loses the second because
    // nomusic.mp3 does not exist.
    const Want want[] = {
        {"alpha.xscn", "a_in.ply", kScnShown | kScnIntro | kScnMusic1 | kScnMusic2},
        {"beta.xscn", "b_in.txt", kScnIntro | kScnMusic1 | kScnMusic2},
        {"gamma.xscn", "c_in  [PLY]", kScnUser | kScnShown | kScnMusic1},
        {"long.xscn", "no intro", kScnUser | kScnShown | kScnMusic1 | kScnMusic2},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(l.rows[i].fileName, want[i].file);
        EXPECT_EQ(l.rows[i].introText, want[i].intro) << want[i].file;
        EXPECT_EQ(l.rows[i].flags, want[i].flags) << want[i].file;
        EXPECT_EQ(l.rows[i].unitsText, "1 Units");
    }
    EXPECT_EQ(l.rows[1].mapName, "lost");
    EXPECT_EQ(l.rows[3].title, CString(std::string(254, 'T').c_str()));
    // Rows keep their folder in lower case, so the expected path is lowered too.
    CString lower = dir.Path() + "/SCENARIO/";
    lower.MakeLower();
    EXPECT_EQ(l.rows[0].folder, lower);

    // Visible rows only, sorted by title; then hidden ones too, by file name.
    auto items = l.ListItems();
    // Beta is hidden, which leaves three. By title they run "Mid title", the row of T's, "Zeta
    // title", so gamma comes first and alpha last.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Mid title    (gamma.xscn)");
    EXPECT_EQ(items[2].text, "Zeta title    (alpha.xscn)");
    // Sorting by file name also turns the text around: the file name leads and the title goes into
    // the brackets. The list is a snapshot, so it has to be built again after the options change.
    l.includeHidden = 1;
    l.sortBy = 1;
    items = l.ListItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "alpha.xscn    (Zeta title)");
    EXPECT_EQ(items[1].text, "beta.xscn    (Alpha title)");
    // The entry to select is found by the file name of the last result. In the order alpha, beta,
    // gamma, long, that is position 2.
    l.resultPath = "gamma.xscn";
    EXPECT_EQ(l.PreselectIndex(items), 2);

    // The index counts in the list as shown, not in the scanned rows, so it goes with the items
    // passed along.
    const CListaData::SDetail beta = l.Detail(items, 1);
    EXPECT_EQ(beta.items, "4 items");
    EXPECT_EQ(beta.title, "Alpha title");
    EXPECT_EQ(beta.fileLine, "beta.xscn  ...  1 Units");
    EXPECT_EQ(beta.mapLine, "Map:lost ... Not found!");
    EXPECT_EQ(beta.introLine, "Intro:  b_in.txt");
    EXPECT_EQ(beta.folderLine, "Hidden in SCENARIO folder");
    EXPECT_EQ(l.Detail(items, 0).mapLine, "Tiled map");
    EXPECT_EQ(l.Detail(items, 2).folderLine, "Visible in USERSCEN folder");

    // Load: a user scenario opens from USERSCEN; nothing chosen leaves the flag clear.
    CListaData none;
    EXPECT_FALSE(none.ChooseRow(nullptr));
    EXPECT_EQ(none.loaded, 0);
    // Choosing a row turns its file name into a full path and sets the loaded flag. Without a row
    // the call returns false and the flag stays 0.
    ASSERT_TRUE(l.ChooseRow(&l.rows[2]));
    EXPECT_EQ(l.loaded, 1);
    EXPECT_EQ(l.resultPath, dir.Path() + "/USERSCEN/gamma.xscn");

    // The CSV report of the listed rows, in list order.
    const CString csv = l.WriteReport(items, FALSE);
    EXPECT_EQ(csv, dir.Path() + "/logs/Scens_" + GetLastPathItem(theSettings.EFileFolder, 0) + ".csv");
    // The columns follow the row flags as Y or N. The map column has a third value, T, for a tiled
    // map. Empty music fields give Y here as well, and a missing intro name gives N.
    EXPECT_EQ(
        tktest::ReadFileBytes(csv),
        CrLfLines({"Scenario ; Shows? ; UserScen?; Title ; IntroFile ;IntroOk? ; Map ; MapOk?; MusFile1; "
                   "Mus1Ok?; Musfile2; mus2Ok?",
                   "alpha.xscn ;Y; N; Zeta title ; a_in.ply; Y;  ; T;  ; Y;  ; Y",
                   "beta.xscn ;N; N; Alpha title ; b_in.txt; Y; lost ; N; m1 ; Y;  ; Y",
                   "gamma.xscn ;Y; Y; Mid title ; c_in  [PLY]; N; lost ; N;  ; Y; nomusic ; N",
                   "long.xscn ;Y; Y; " + std::string(254, 'T') + " ; no intro; N;  ; T;  ; Y;  ; Y"}));

    // The text report, only the rows missing something.
    l.reportCsv = 0;
    // Alpha has all its files and drops out. Beta, gamma and the long one remain, which is the
    // count of 3 in the closing line.
    l.reportMissingOnly = 1;
    const CString text = l.WriteReport(items, FALSE);
    EXPECT_EQ(text, dir.Path() + "/logs/List_of_scen.log");
    const std::string body = tktest::ReadFileBytes(text);
    EXPECT_EQ(body.find("alpha.xscn"), std::string::npos);
    // The text report pads its columns to fixed widths, so the number of spaces is part of what is
    // checked.
    EXPECT_NE(
        body.find("    beta.xscn [H-N]  Alpha title                                    1 Units            "
                  "b_in.txt Ok  Map:lost - NF\r\n"),
        std::string::npos);
    EXPECT_NE(body.find("\r\n  3 Scenarios in EFolder: "), std::string::npos);
    // With no items there is no report, and an empty path comes back instead of a file name.
    EXPECT_TRUE(l.WriteReport({}, FALSE).IsEmpty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CheckScenariosTest, UnreadableFileAndFolderEditsAndPictureFit)
{
    ScnInfo row;
    // Even when the file is missing, the row keeps its name and the user flag, both taken from the
    // path alone. No other flag is set.
    EXPECT_FALSE(row.Load(dir / "USERSCEN/none.xscn"));
    EXPECT_EQ(row.fileName, "none.xscn");
    EXPECT_EQ(row.flags, kScnUser);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "[" + std::string((dir / "USERSCEN/none.xscn").GetString()) + "] Not found"});

    CListaData l;
    l.folder = "/a/";
    // The return value tells whether the folder changed. "/a" gets its closing slash first and
    // then equals "/a/", so it is no change, while "/b" is stored as "/b/".
    EXPECT_FALSE(l.SetFolderText("/a"));
    EXPECT_TRUE(l.SetFolderText("/b"));
    EXPECT_EQ(l.folder, "/b/");

    // Size of the picture, size of the frame, then the expected size of the picture inside it.
    struct Fit {
        int w, h, fw, fh, W, H;
    };
    // The tighter side sets the scale for both. For 1000x100 in 400x300 it is 400/1000, so the
    // height becomes 100 * 0.4 = 40. For 100x1000 it is 300/1000, so the width becomes 30. A
    // picture with no width gives 0x0 rather than a division by zero.
    const Fit fits[] = {
        {100, 50, 400, 300, 100, 50},   // smaller than the frame: never enlarged
        {800, 600, 400, 300, 400, 300}, // same ratio
        {1000, 100, 400, 300, 400, 40}, // wide: cut by the width
        {100, 1000, 400, 300, 30, 300}, // tall: cut by the height
        {0, 10, 400, 300, 0, 0},
    };
    for (const Fit& f : fits) {
        // Starting at -1 shows up a call that leaves its outputs untouched, even in the case that
        // expects zeros.
        int W = -1, H = -1;
        FitPictureInFrame(f.w, f.h, f.fw, f.fh, W, H);
        EXPECT_EQ(W, f.W) << f.w << "x" << f.h;
        EXPECT_EQ(H, f.H) << f.w << "x" << f.h;
    }

    // Without a picture, the HALVDAT start picture above the scenario's folder stands in.
    dir.Write("HALVDAT/start_2.png", "x");
    // The search goes up from SCENARIO to the folder above it and takes start_2.png there. The
    // game folder has no such file, so the next check gets the start_halv.png name, which is
    // returned although that file does not exist either.
    EXPECT_EQ(CListaData::FallbackPicture(dir / "SCENARIO/x"), dir.Path() + "/HALVDAT/start_2.png");
    EXPECT_EQ(CListaData::FallbackPicture(dir / "game/SCENARIO/x"),
              dir.Path() + "/game/HALVDAT/start_halv.png");
}

// ---- People's General import ----

class PegImportTest : public CheckScenariosTest {
protected:
    // The country names are global, so the whole text table is copied before entry 7 is
    // overwritten. The tests need a known name behind that code.
    void SetUp() override
    {
        CheckScenariosTest::SetUp();
        m_texts.CopyFrom(*CurrentTexts);
        std::strcpy(CurrentTexts->countries[7], "Poland");
    }
    // The texts go back before the base class tears down the rest.
    void TearDown() override
    {
        CurrentTexts->CopyFrom(m_texts);
        CheckScenariosTest::TearDown();
    }
    // Writes 16 bits with the low byte first, so 0x1147 is stored as 47 11.
    static void Put16(std::string& s, size_t at, int v)
    {
        s[at] = static_cast<char>(v & 0xFF);
        s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    // A scenario with the given number of unit records (the last one cut to cutLast bytes).
    static std::string PegScenario(int units, int cutLast = 0)
    {
        // The fixed part of the file takes 11350 bytes, and the unit records of 65 bytes each
        // follow directly. Fields not set below stay zero.
        std::string s(11350, '\0');
        s[1] = 9;         // tactical victory turns
        s[6] = 2;         // weather
        // Stored one higher than the game's latitude, so 5 is converted to 4.
        s[7] = 5;         // climate zone + 1
        Put16(s, 8, 12);  // day
        Put16(s, 10, 3);  // month
        // Counted from 2000: 40 becomes the start year 2040.
        Put16(s, 12, 40); // year
        s[14] = 5;
        s[15] = 7;
        s[17] = 3;
        s[18] = 2;
        s[19] = 1;
        s[20] = 2;
        s[21] = 1;
        // The two player records start at byte 22 and lie 97 bytes apart.
        const size_t p1 = 22, p2 = 22 + 97;
        s[p1] = 7;      // Poland
        s[p1 + 1] = 40; // a support country out of range
        s[p1 + 5] = 1;
        s[p1 + 6] = 4;
        s[p1 + 7] = 2;
        s[p2] = 3;
        s[p2 + 16] = 1;
        // Hexes start at byte 410, with 45 to a row and 6 bytes each. Row 2, column 3 is hex 2 *
        // 45 + 3 = 93, so its record begins at 410 + 558 = 968.
        const size_t hex = 410 + (2 * 45 + 3) * 6; // row 2, column 3
        // The low five bits hold the flag, 7, and the bits above them the owner, 2. The higher
        // bits, and those of the next word, are not copied as they are but turned into the game's
        // own victory and hex flags.
        Put16(s, hex, 7 | (2 << 5) | 0x100 | 0x1000);
        Put16(s, hex + 2, 0x2 | 0x100 | 0x400 | 0x1000);
        Put16(s, hex + 4, 3);
        // Nine characters without the closing zero, which the zero-filled buffer already provides.
        std::memcpy(&s[11210], "map07.shp", 9);
        std::memcpy(&s[11210 + 119], "", 1);
        // All the records are the same, so tests can count them but have to look at only one.
        for (int i = 0; i < units; ++i) {
            std::string u(65, '\0');
            Put16(u, 0, 0x0004 | 0x0400); // bit 13 clear
            Put16(u, 8, 2);
            Put16(u, 10, 3);
            Put16(u, 12, 2);
            Put16(u, 18, 120);
            Put16(u, 26, 250);
            u[30] = 5;
            u[31] = 6;
            u[32] = 1;
            u[33] = 5; // deployed
            u[34] = 1;
            u[35] = 1;
            u[36] = 7;
            u[38] = 10;
            u[39] = 4;
            u[52] = 3;
            u[53] = 9;
            s += u;
        }
        // Takes the last record off and leaves cutLast bytes of it. With 2 units and 40 bytes the
        // file has 11350 + 65 + 40 = 11455 bytes. It needs at least one unit, otherwise the cut
        // would go into the fixed part.
        if (cutLast)
            s.resize(s.size() - 65 + static_cast<size_t>(cutLast));
        return s;
    }
    FileGUI m_texts;
};

TEST_F(PegImportTest, ConvertsHeaderPlayersHexesUnitsAndNames)
{
    dir.Write("peg/SCENARIO/war.scn", PegScenario(3));
    // The first line is a heading, so two unit names are counted. In the map names file below, the
    // first line becomes the scenario's title and the other three are names.
    dir.Write("peg/SCENARIO/war_u.txt", CrLfLines({"units", "First Guard", "Second Guard"}));
    dir.Write("peg/SCENARIO/war_m.txt", CrLfLines({"The War", "Warsaw", "Lodz", "Krakow"}));
    dir.Write("peg/SCENARIO/wari.txt", "intro");
    std::vector<std::string> gui;
    // The first twenty lines name the countries, and the unit classes follow. Entry 21 must
    // therefore show "Peg 21" and not the "Recon" on the line after them.
    for (int i = 1; i <= 20; ++i)
        gui.push_back("Country " + std::to_string(i));
    gui.push_back("Recon");
    gui.push_back("Tank");
    dir.Write("peg/GUI97.txt", CrLfLines(gui));

    // The game loaded now stays as it is until the conversion itself.
    theGame.m_Names.assign({CString("No name"), CString("Berlin")});
    theGame.unitNames.assign({CString("No name"), CString("Kept Guard")});
    CPegImport imp;
    EXPECT_EQ(imp.targetFolder, dir.Path() + "/SCENARIO/");
    // Choosing reads the file and proposes title, intro and target paths inside the import object
    // only. The game is filled by Convert further down.
    ASSERT_TRUE(imp.ChooseScenario(dir / "peg/SCENARIO/war.scn"));
    EXPECT_EQ(theGame.m_Names, (std::vector<CString>{"No name", "Berlin"}));
    EXPECT_EQ(theGame.unitNames, (std::vector<CString>{"No name", "Kept Guard"}));
    EXPECT_EQ(imp.unitRecords.size(), 3u);
    EXPECT_EQ(imp.title, "The War");
    EXPECT_EQ(imp.unitNameCount, 2);
    EXPECT_EQ(imp.mapNameCount, 3);
    // Without a stored name the intro is looked for under the scenario's name with an "i" added:
    // war gives wari.
    EXPECT_EQ(imp.introName, "wari"); // no intro name in the trailer
    EXPECT_EQ(imp.introPath, dir / "peg/SCENARIO/wari.txt");
    EXPECT_EQ(imp.targetScenarioPath, dir / "SCENARIO/war.xscn");
    // The target gets the .ply ending even though the source found is a .txt; the contents are
    // copied as they are.
    EXPECT_EQ(imp.targetIntroPath, dir / "SCENARIO/wari.ply");
    EXPECT_EQ(imp.copyIntro, 1);
    EXPECT_EQ(imp.pegFolder, dir / "peg/SCENARIO/");
    // The folder chosen is also remembered in the settings profile.
    EXPECT_EQ(theAppState.GetProfileString("Settings", "PegFolder", ""), dir / "peg/SCENARIO/");
    EXPECT_EQ(imp.PegListEntry(20), "20  Country 20");
    EXPECT_EQ(imp.PegListEntry(21), "Peg 21");
    EXPECT_EQ(imp.ConvertedListEntry(7), "07 Poland");
    EXPECT_EQ(imp.ScenarioStatus(), "New XSCN will be created");
    EXPECT_EQ(imp.IntroStatus(), "New Intro will be created");

    ASSERT_TRUE(imp.Convert(theGame));
    const FileGAM& g = theGame;
    EXPECT_EQ(g.weather, 2);
    EXPECT_EQ(g.latitude, 4);
    EXPECT_EQ(g.startDay, 12);
    EXPECT_EQ(g.startMonth, 3);
    EXPECT_EQ(g.startYear, 2040);
    EXPECT_EQ(g.victoryTurns[1], 5);
    EXPECT_EQ(g.victoryTurns[2], 7);
    EXPECT_EQ(g.victoryTurns[3], 9);
    EXPECT_EQ(g.victoryHexes[1][1], 3);
    EXPECT_EQ(g.victoryHexes[0][3], 1);
    EXPECT_TRUE(g.victoryFlags & 0x2);
    EXPECT_EQ(g.turnsPerDay, 2);
    EXPECT_EQ(g.ground, 1);
    EXPECT_EQ(g.hidden, 1);
    EXPECT_STREQ(g.introName, "wari");
    EXPECT_EQ(g.player[0].country, 7);
    EXPECT_EQ(g.player[0].allies[0], 0); // 40 is no People's General country
    EXPECT_EQ(g.player[0].aiStance, 1);
    EXPECT_EQ(g.player[0].transports[0], 4);
    EXPECT_EQ(g.player[0].transports[1], 2);
    EXPECT_EQ(g.player[1].country, 3);
    EXPECT_EQ(g.player[1].side, 1);
    // Takes the row first, then the column. The unit further down has the same place the other way
    // round, as x = 3 and y = 2.
    const SHex& h = g.GetCellRC(2, 3);
    EXPECT_EQ(h.flag, 7);
    EXPECT_EQ(h.owner, 2);
    EXPECT_EQ(h.victory, 0x0F00 | 0x1000 | 0x0001 | 0x0010);
    EXPECT_EQ(h.hexFlags, 0x0100 | 0x0001 | 0x0004);
    EXPECT_EQ(h.nameIndex, 2);
    // Checked with ASSERT because the unit in slot 1 is used right after.
    ASSERT_EQ(g.unitCount, 3);
    const CUnit& u = g.units[1];
    // The two bits of the record are kept and 0x1000 is added because its source bit was clear:
    // 0x0404 becomes 0x1404.
    EXPECT_EQ(u.flagsA, 0x0004 | 0x0400 | 0x1000);
    EXPECT_EQ(u.nameIndex, 2);
    EXPECT_EQ(u.x, 3);
    EXPECT_EQ(u.y, 2);
    EXPECT_EQ(u.eqpCode, 120);
    EXPECT_EQ(u.appearanceCode, 120);
    EXPECT_EQ(u.experience, 250);
    EXPECT_EQ(u.leader, 1);
    EXPECT_EQ(u.leaderChance, 6);
    EXPECT_EQ(u.bars, 1);
    // The deployed state is recoded on the way: 5 in the record becomes 2 in the game.
    EXPECT_EQ(u.deploy, 2);
    EXPECT_EQ(u.player, 1);
    EXPECT_EQ(u.side, 1);
    EXPECT_EQ(u.country, 7);
    EXPECT_EQ(u.strength, 10);
    EXPECT_EQ(u.movesLeft, 4);
    EXPECT_EQ(u.reinfTurn, 3);
    EXPECT_EQ(u.baseStrength, 9);
    EXPECT_EQ(u.flagsB & kUnitB_Valid, kUnitB_Valid);
    EXPECT_EQ(g.title, "The War");
    EXPECT_EQ(g.path, dir / "SCENARIO/war.xscn");
    EXPECT_TRUE(g.loaded);
    EXPECT_TRUE(g.modified);
    // "No name" plus the two read from the file. The names loaded before, such as "Kept Guard",
    // are replaced and not added to.
    EXPECT_EQ(g.unitNames.size(), 3u);
    EXPECT_EQ(g.m_Names, (std::vector<CString>{"No name", "Warsaw", "Lodz", "Krakow"}));
    EXPECT_EQ(tktest::ReadFileBytes(dir / "SCENARIO/wari.ply"), "intro");
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/war.xscn")); // converted in memory only
    const std::vector<std::string> boxes = BoxTexts();
    // Then the loader of the equipment file named after the scenario (none here) speaks.
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Country code 40 is out of range (0..31): set to 0\n");
    EXPECT_NE(boxes[1].find("Conversion done!"), std::string::npos);
}

// The converted scenario keeps its intro's bare name in a field of 20 bytes: a typed target
// intro whose name does not fit is refused with a box naming the limit before anything is
// converted or written, never cut to a name other than the intro file written.
TEST_F(PegImportTest, ATargetIntroNameThatDoesNotFitIsRefused)
{
    dir.Write("peg/SCENARIO/war.scn", PegScenario(1));
    CPegImport imp;
    ASSERT_TRUE(imp.ChooseScenario(dir / "peg/SCENARIO/war.scn"));
    // A known value in the game shows whether the refused conversion touched it.
    std::strcpy(theGame.introName, "kept");
    // Set after ChooseScenario, which proposes a target name of its own. Without its ending the
    // name has 22 characters, three more than the 19 that fit.
    imp.targetIntroName = "a_very_long_intro_name.ply";
    ui.boxes.clear();
    EXPECT_FALSE(imp.Convert(theGame));
    EXPECT_STREQ(theGame.introName, "kept");
    EXPECT_FALSE(plat::FileExists((dir / "SCENARIO/a_very_long_intro_name.ply").GetString()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("a_very_long_intro_name"), std::string::npos) << BoxTexts()[0];
    EXPECT_NE(BoxTexts()[0].find("19"), std::string::npos) << BoxTexts()[0];
}

TEST_F(PegImportTest, UnitLimitTruncatedFileAndFailedIntroCopy)
{
    // The 400 unit limit is reached long before the cut record 450, so this checks the limit
    // alone. The file after it checks the cut: of two records the second has 40 of its 65 bytes
    // and is left out.
    dir.Write("peg/SCENARIO/big.scn", PegScenario(450, 30));
    CPegImport imp;
    ASSERT_TRUE(imp.ChooseScenario(dir / "peg/SCENARIO/big.scn"));
    EXPECT_EQ(imp.unitRecords.size(), 400u);
    dir.Write("peg/SCENARIO/cut.scn", PegScenario(2, 40));
    ASSERT_TRUE(imp.ReadScenario(dir / "peg/SCENARIO/cut.scn"));
    EXPECT_EQ(imp.unitRecords.size(), 1u); // only complete records

    ui.boxes.clear();
    // 5000 bytes end well inside the fixed part, so the file is refused as a whole.
    dir.Write("peg/SCENARIO/short.scn", PegScenario(0).substr(0, 5000));
    EXPECT_FALSE(imp.ChooseScenario(dir / "peg/SCENARIO/short.scn"));
    EXPECT_FALSE(imp.Convert(theGame)); // the good file before it is no longer what is converted
    EXPECT_FALSE(imp.ChooseScenario(dir / "peg/SCENARIO/none.scn"));
    // One box for the short file and one for the missing one. The refused Convert between them
    // adds none.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(BoxTexts()[0].find("before its units"), std::string::npos);
    EXPECT_EQ(BoxTexts()[1],
              std::string((dir / "peg/SCENARIO/none.scn").GetString()) + "\nnot found, so I can't import");

    // The intro cannot be copied into a target folder that does not exist: the user is told.
    dir.Write("peg/SCENARIO/wari.ply", "intro");
    dir.Write("peg/SCENARIO/war.scn", PegScenario(1));
    CPegImport copy;
    ASSERT_TRUE(copy.ChooseScenario(dir / "peg/SCENARIO/war.scn"));
    // Changed after choosing, so the source is already found and only the target is out of reach.
    // Copying the intro is then switched on explicitly, so that the copy is really tried.
    copy.SetTargetEFolder(dir / "nowhere");
    copy.copyIntro = 1;
    ui.boxes.clear();
    // A failed intro copy does not stop the conversion: the call still returns true, and the box
    // about the copy comes before the others.
    ASSERT_TRUE(copy.Convert(theGame));
    ASSERT_GE(ui.boxes.size(), 2u);
    EXPECT_NE(BoxTexts()[0].find("Cannot copy"), std::string::npos);
}

} // namespace
