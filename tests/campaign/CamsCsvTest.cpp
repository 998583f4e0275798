// campaigns.csv with its editor's list, edits and removals, and the campaign folder scanner
// that adds entries to it.
#include "campaign/CDlgCamsCsvData.h"
#include "campaign/CamsFolderScanner.h"
#include "data/CGame.h"
#include "platform/base/AtomicFile.h"
#include "tests/campaign/CamHousekeepingFixture.h"

#include <filesystem>
#include <memory>

class CamsCsvTest : public CamHousekeepingTest {
protected:
    CString Root() const { return dir.Path() + "/"; }
    // A scenario whose start year is stored as offset (the base year is added on reading).
    void WriteYearScenario(const std::string& rel, int offset) const
    {
        auto g = std::make_unique<CGame>();
        g->version = 27;
        g->kind = 2;
        g->startYear = static_cast<uint16_t>(offset);
        dir.Write(rel.c_str(), "");
        ASSERT_TRUE(g->WriteXscnFile(dir / rel.c_str()));
    }
    // An e-file folder with one campaign of one scenario.
    void WriteEfile(const std::string& efile, const char* cam, int country, int yearOffset,
                    const char* equipFirstLine = nullptr) const
    {
        FileCAM c;
        c.scenarioCount = 1;
        c.country = static_cast<uint8_t>(country);
        std::strcpy(c.scenario[0].name, "first");
        std::strcpy(c.titleCopy, "A title");
        dir.Write((efile + "/SCENARIO/.keep").c_str(), "");
        EXPECT_TRUE(c.Save(dir / (efile + "/SCENARIO/" + cam).c_str(), TRUE));
        WriteYearScenario(efile + "/SCENARIO/first.xscn", yearOffset);
        if (equipFirstLine)
            dir.Write((efile + "/equip.txt").c_str(), std::string(equipFirstLine) + "\n");
        plat::ForgetFolderListings();
    }
};

TEST_F(CamsCsvTest, LoadAndSaveAreByteIdenticalAndKeepThePadding)
{
    const std::string text =
        "*Efile; Camfile; CamTitle; Scenarios; CountryID; Year; Period; Author; EFolder\r\n"
        "Efile1;camp.xcam;The War;  5;  8; 1944;ww2;Someone;Efile1\\\r\n"
        ".;root.xcam;Root campaign; 12;Germany;  800;Medievale;no available;\r\n";
    dir.Write("campaigns.csv", text);
    std::vector<efile_camp> entries;
    ASSERT_TRUE(ReadCampaignsCsv(dir / "campaigns.csv", entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].CountryID, "Germany");
    ASSERT_TRUE(WriteCampaignsCsv(dir / "campaigns.csv", entries));
    EXPECT_EQ(dir.Read("campaigns.csv"), text);
    EXPECT_EQ(dir.Read("campaigns.txt"), text); // the copy made before the save

    // Short values are padded on reading and written back padded.
    dir.Write("short.csv", "A;b.xcam;T;5;8;1944;ww2;X;A\\\n");
    entries.clear();
    ASSERT_TRUE(ReadCampaignsCsv(dir / "short.csv", entries));
    EXPECT_EQ(entries[0].Scenarios, "  5");
    EXPECT_EQ(entries[0].CountryID, "  8");
    EXPECT_EQ(entries[0].Year, " 1944");
}

// The copy made before a save never replaces an earlier one: a second save keeps campaigns.txt
// (the table as it first was) and copies the once-saved table under a name of its own.
TEST_F(CamsCsvTest, ASecondSaveKeepsTheFirstCopy)
{
    const std::string first = "*Efile; Camfile; CamTitle; Scenarios; CountryID; Year; Period; Author; EFolder\r\n"
                              "A;a.xcam;First;  5;  8; 1944;ww2;X;A\\\r\n";
    dir.Write("campaigns.csv", first);
    std::vector<efile_camp> entries;
    ASSERT_TRUE(ReadCampaignsCsv(dir / "campaigns.csv", entries));
    entries[0].CamTitle = "Second";
    ASSERT_TRUE(WriteCampaignsCsv(dir / "campaigns.csv", entries));
    const std::string once = dir.Read("campaigns.csv");
    entries[0].CamTitle = "Third";
    ASSERT_TRUE(WriteCampaignsCsv(dir / "campaigns.csv", entries));
    EXPECT_EQ(dir.Read("campaigns.txt"), first);
    EXPECT_EQ(dir.Read("campaigns_1.txt"), once);
}

TEST_F(CamsCsvTest, EveryFieldKeepsItsColumn)
{
    dir.Write("campaigns.csv", "A;;B;5\nFull;f.xcam;Title;1;2;3;ww2;Me;Full\\\nC;c.xcam\n\n");
    std::vector<efile_camp> e;
    ASSERT_TRUE(ReadCampaignsCsv(dir / "campaigns.csv", e));
    ASSERT_EQ(e.size(), 3u); // the empty line makes no entry
    EXPECT_EQ(e[0].Efile, "A");
    EXPECT_EQ(e[0].Camfile, "");
    EXPECT_EQ(e[0].CamTitle, "B");
    EXPECT_EQ(e[0].Scenarios, "  5");
    // A short line inherits nothing from the line before.
    EXPECT_EQ(e[2].Camfile, "c.xcam");
    EXPECT_EQ(e[2].CamTitle, "");
    EXPECT_EQ(e[2].Period, "");
    EXPECT_EQ(e[2].EFolder, "");
}

TEST_F(CamsCsvTest, ReadOnlyFileReportsTheFailureAndStaysAsItWas)
{
    const std::string text = std::string(kCampaignsCsvHeader) + "\r\nA;a.xcam;T;  1;  2; 1900;ww2;X;A\\\r\n";
    dir.Write("campaigns.csv", text);
    std::filesystem::permissions((dir / "campaigns.csv").GetString(), std::filesystem::perms::owner_read);
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ASSERT_EQ(d.entries.size(), 1u);
    d.title = "Changed";
    d.StoreEntryEdits();
    EXPECT_TRUE(d.modified);
    ui.boxes.clear();
    d.OnOK();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("Error on creating"), -1);
    EXPECT_TRUE(d.modified);
    EXPECT_EQ(dir.Read("campaigns.csv"), text);
    // Cancel after a failed save keeps the dialog open.
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(d.OnCancel());
    std::filesystem::permissions((dir / "campaigns.csv").GetString(), std::filesystem::perms::owner_all);
}

// Choosing another folder with edits whose save failed keeps the table and its edits: no folder
// is asked for and nothing is loaded over them.
TEST_F(CamsCsvTest, AFailedSaveBeforeAnotherFolderKeepsTheEdits)
{
    const std::string text = std::string(kCampaignsCsvHeader) + "\r\nA;a.xcam;T;  1;  2; 1900;ww2;X;A\\\r\n";
    dir.Write("campaigns.csv", text);
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ASSERT_EQ(d.entries.size(), 1u);
    d.title = "Changed";
    d.StoreEntryEdits();
    ui.boxAnswers = {IDYES};
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    d.OnSelectCsvFolder();
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_TRUE(ui.folderPicks.empty());
    EXPECT_TRUE(d.modified);
    ASSERT_EQ(d.entries.size(), 1u);
    EXPECT_EQ(d.entries[0].CamTitle, "Changed");
    EXPECT_EQ(dir.Read("campaigns.csv"), text);
}

TEST_F(CamsCsvTest, ListSortsEditsAndRemovesEntries)
{
    dir.Write("campaigns.csv", "B;z.xcam;zeta;1;1;1940;ww2;X;B\\\n"
                               "a;y.xcam;Alpha;1;1;1941;ww2;X;a\\\n"
                               "B;x.xcam;beta;1;1;1942;ww2;X;B\\\n");
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    EXPECT_EQ(d.rows, (std::vector<int>{1, 0, 2})); // by e-file, without regard to case, stable
    EXPECT_EQ(d.showingText, "Showing 3 campaigns");
    d.OnColumnClick(2);
    EXPECT_EQ(d.rows, (std::vector<int>{1, 2, 0}));
    d.OnColumnClick(2);
    EXPECT_EQ(d.rows, (std::vector<int>{0, 2, 1}));
    EXPECT_FALSE(d.modified);

    d.selectedRow = 0; // zeta
    d.OnSelPeriod("Modern");
    EXPECT_EQ(d.entries[0].Period, "Modern");
    EXPECT_TRUE(d.modified);

    // Every entry of the e-file goes, though they are not next to each other.
    ui.boxAnswers = {IDYES};
    d.selectedRow = 0;
    d.OnRemoveEfileEntries();
    ASSERT_EQ(d.entries.size(), 1u);
    EXPECT_EQ(d.entries[0].Camfile, "y.xcam");
    EXPECT_EQ(d.knownKeys, (std::set<CString>{"a\\y.xcam"}));
    EXPECT_EQ(ui.boxes.back().text, "2 entries will be removed, Are you sure to procceed ?");
}

TEST_F(CamsCsvTest, SubFolderTestIsAPathPrefix)
{
    const CString root = "/games/halv/";
    struct Case {
        const char* folder;
        BOOL inside;
    };
    const Case cases[] = {{"/games/halv/", TRUE},        {"/games/halv/Efile1/", TRUE},
                          {"/GAMES/Halv/x", TRUE},       {"/games/halv2/", FALSE},
                          {"/other/games/halv/", FALSE}, {"/games/", FALSE},
                          {"\\games\\halv\\sub\\", TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(CDlgCamsCsvData::IsSubFolder(c.folder, root), c.inside) << c.folder;
}

TEST_F(CamsCsvTest, AddFolderAsksAgainOutsideTheRootAndAddsNewCampaigns)
{
    WriteEfile("Game/Efile1", "war.xcam", 3, 44);
    dir.Write("Game2/.keep", "");
    CDlgCamsCsvData d;
    d.rootFolder = dir / "Game/";
    d.OnInitDialog();
    ui.boxes.clear();
    // Game2 begins with the root's text but lies outside it.
    ui.pickAnswers = {dir / "Game2/", dir / "Game/Efile1/"};
    EXPECT_TRUE(d.OnAddFolder());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].text, " Must select a sub-folder within " + (dir / "Game/"));
    ASSERT_EQ(d.entries.size(), 1u);
    EXPECT_EQ(d.entries[0].EFolder, "Efile1/");
    EXPECT_EQ(d.entries[0].Camfile, "war.xcam");
    EXPECT_TRUE(d.modified);
    // The same folder again adds nothing.
    ui.pickAnswers = {dir / "Game/Efile1/"};
    EXPECT_FALSE(d.OnAddFolder());
    EXPECT_EQ(d.entries.size(), 1u);
}

TEST_F(CamsCsvTest, AnotherFoldersFileTakesTheCampaignsTheFirstOneKnew)
{
    // Both roots hold a campaign Efile1/war.xcam; the first root's file lists it already.
    WriteEfile("Game/Efile1", "war.xcam", 3, 44);
    WriteEfile("Other/Efile1", "war.xcam", 3, 44);
    CDlgCamsCsvData d;
    d.rootFolder = dir / "Game/";
    d.OnInitDialog();
    ui.pickAnswers = {dir / "Game/Efile1/"};
    ASSERT_TRUE(d.OnAddFolder());
    ASSERT_TRUE(d.SaveCampaignsCsv());
    // "..." to the other root, whose campaigns.csv does not exist yet.
    ui.boxes.clear();
    ui.pickAnswers = {dir / "Other/"};
    d.OnSelectCsvFolder();
    EXPECT_TRUE(d.entries.empty());
    ui.pickAnswers = {dir / "Other/Efile1/"};
    EXPECT_TRUE(d.OnAddFolder());
    ASSERT_EQ(d.entries.size(), 1u);
    EXPECT_EQ(d.entries[0].Camfile, "war.xcam");
}

TEST_F(CamsCsvTest, ScannerMakesOneEntryPerCampaign)
{
    // Periods around their bounds, the root's own SCENARIO folder, a hidden folder, a group
    // folder one level up, flag country 0, EFILE_AG and the base year of the equipment file.
    WriteEfile("", "rootcamp.xcam", 5, 50);
    WriteEfile("E1950", "a.xcam", 0, 50);
    WriteEfile("E1951", "b.xcam", 1, 51);
    WriteEfile("Group/E2100", "c.xcam", 2, 200);
    WriteEfile("Group/E2101", "d.xcam", 2, 201);
    WriteEfile("EFILE_AG", "e.xcam", 2, 44);
    WriteEfile("Old", "f.xcam", 2, 44, "EQUIP BYEAR=1800 SPBASE=2");
    WriteEfile("Napoleon", "n.xcam", 2, -95); // before the base year
    WriteEfile("Hidden", "g.xcam", 2, 44);
    dir.Write("Hidden/hidefolder", "");
    dir.Write("MyEfile/Nations.txt", "* countries\nheader one\nheader two\nN0\nN1\n\t  N2\t\t\n");
    WriteEfile("MyEfile", "h.xcam", 2, 44);
    WriteEfile("MyEfile", "i.xcam", 8, 44);
    dir.Write("CampaignsNations.csv", "Germany;8;MyEfile\n");
    dir.Write("Nations.txt", "x\ny\nRootNation0\nRootNation1\nRootNation2\n");
    plat::ForgetFolderListings();

    std::vector<CString> captions;
    CamsFolderScanner s([&captions](const CString& c) { captions.push_back(c); });
    EXPECT_EQ(s.Scan(Root(), Root()), 10);
    std::map<std::string, efile_camp> byCam;
    for (const efile_camp& e : s.entries)
        byCam[e.Camfile.str()] = e;
    struct Case {
        const char* cam;
        const char* year;
        const char* period;
        const char* efile;
        const char* efolder;
    };
    const Case cases[] = {
        {"a.xcam", " 1950", "ww2", "E1950", "E1950/"},
        {"b.xcam", " 1951", "Modern", "E1951", "E1951/"},
        {"c.xcam", " 2100", "Modern", "E2100", "Group/E2100/"},
        {"d.xcam", " 2101", "Fictional/fantasy", "E2101", "Group/E2101/"},
        {"e.xcam", "    0", "Antique", "EFILE_AG", "EFILE_AG/"},
        {"f.xcam", " 1844", "Industrialism", "Old", "Old/"},
        {"n.xcam", " 1805", "Industrialism", "Napoleon", "Napoleon/"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(byCam.count(c.cam)) << c.cam;
        const efile_camp& e = byCam[c.cam];
        EXPECT_EQ(e.Year, c.year) << c.cam;
        EXPECT_EQ(e.Period, c.period) << c.cam;
        EXPECT_EQ(e.Efile, c.efile) << c.cam;
        EXPECT_EQ(e.EFolder, c.efolder) << c.cam;
        EXPECT_EQ(e.Scenarios, "  1");
        EXPECT_EQ(e.CamTitle, "A title");
        EXPECT_EQ(e.Author, "no available");
    }
    EXPECT_FALSE(byCam.count("g.xcam"));
    ASSERT_TRUE(byCam.count("rootcamp.xcam"));
    EXPECT_EQ(byCam["rootcamp.xcam"].EFolder, "");
    // Flag country 0 counts as 8; the nations file of the e-file folder names the others, and
    // CampaignsNations.csv comes first.
    EXPECT_EQ(byCam["h.xcam"].CountryID, "N2");
    EXPECT_EQ(byCam["i.xcam"].CountryID, "Germany");
    // Old, scanned after MyEfile, has no Nations.txt of its own: the root's names its countries.
    EXPECT_EQ(byCam["f.xcam"].CountryID, "RootNation2");
    EXPECT_FALSE(captions.empty());
    EXPECT_EQ(captions.front(), "Loading Nations.csv ...");
}

// The game splits campaigns.csv at every ";": a ";" in a typed title or author (or in a title a
// campaign file brings) must not push the other columns out of their places.
TEST_F(CamsCsvTest, ASemicolonInATypedTextKeepsEveryColumnInPlace)
{
    dir.Write("campaigns.csv",
              std::string(kCampaignsCsvHeader) + "\r\nA;a.xcam;Old;  7;  8; 1944;ww2;Me;A\\\r\n");
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ASSERT_EQ(d.entries.size(), 1u);
    d.title = "War; Peace";
    d.author = "Me;You";
    d.StoreEntryEdits();
    d.OnOK();
    std::vector<efile_camp> read;
    ASSERT_TRUE(ReadCampaignsCsv(dir / "campaigns.csv", read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Camfile, "a.xcam");
    EXPECT_EQ(read[0].Scenarios, "  7");
    EXPECT_EQ(read[0].CountryID, "  8");
    EXPECT_EQ(read[0].Year, " 1944");
    EXPECT_EQ(read[0].Period, "ww2");
    EXPECT_EQ(read[0].EFolder, "A\\");
}

// A campaign of the root folder's own SCENARIO folder, found by scanning the root itself, is
// shown from that folder (the entry names the root, "."), not from "<root>/<root's name>".
TEST_F(CamsCsvTest, TheRootsOwnCampaignIsShownFromTheRootsScenarioFolder)
{
    WriteEfile("", "rootcamp.xcam", 5, 50);
    CamsFolderScanner s;
    ASSERT_EQ(s.Scan(Root(), Root()), 1);
    const efile_camp& e = s.entries[0];
    EXPECT_EQ(CDlgCamsCsvData::CampaignFolderOf(e, Root()), Root() + "SCENARIO/") << "Efile [" << e.Efile.str()
                                                                                 << "] EFolder [" << e.EFolder.str()
                                                                                 << "]";
    EXPECT_EQ(CDlgCamsCsvData::IntroTextOf(e, Root()).Find("Campaign file not found"), -1);
}

// Every entry removed and "Save file": the list the user made is written (or the user is told
// before anything is dropped); Cancel never drops the removals without the question it asks for
// any other change.
TEST_F(CamsCsvTest, AnEmptiedListIsNotDroppedWithoutAWord)
{
    const std::string text = std::string(kCampaignsCsvHeader) + "\r\nA;a.xcam;T;  1;  2; 1900;ww2;X;A\\\r\n";
    dir.Write("campaigns.csv", text);
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    d.selectedRow = 0;
    d.OnRemoveEntry();
    ASSERT_TRUE(d.entries.empty());
    ASSERT_TRUE(d.modified);
    ui.boxes.clear();
    ui.boxAnswers = {IDNO};
    EXPECT_TRUE(d.OnCancel());
    EXPECT_FALSE(ui.boxes.empty()) << "Cancel closed without a word; campaigns.csv still lists a.xcam";
}

// campaigns.csv as the game writes it names e-file folders with a closing backslash (and the
// file names as the game found them): adding the campaigns of a folder whose campaigns are listed
// already adds none of them again.
TEST_F(CamsCsvTest, AddingAFolderListedWithBackslashesAddsNoDuplicate)
{
    WriteEfile("Efile1", "war.xcam", 3, 44);
    dir.Write("campaigns.csv", std::string(kCampaignsCsvHeader) +
                                   "\r\nEfile1;war.xcam;The War;  1;  3; 1944;ww2;Me;Efile1\\\r\n");
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ASSERT_EQ(d.entries.size(), 1u);
    ui.pickAnswers = {dir / "Efile1/"};
    d.OnAddFolder();
    EXPECT_EQ(d.entries.size(), 1u) << "added again as " << d.entries.back().EFolder.str()
                                    << d.entries.back().Camfile.str();
}
