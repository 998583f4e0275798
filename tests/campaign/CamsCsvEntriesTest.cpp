// campaigns.csv entries as the editor makes, shows and writes them: what a user types into an
// entry comes back from the saved file as typed, the intro box shows the entry selected, an
// entry the game's own file lists is known whichever separator it was written with, and a
// campaign of the root folder's own SCENARIO folder is found again from its entry.
#include "campaign/CDlgCamsCsvData.h"
#include "tests/campaign/CamHousekeepingFixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class CamsCsvEntriesTest : public CamHousekeepingTest {
protected:
    // An entry's nine texts in the file's column order.
    static std::vector<std::string> Columns(const efile_camp& e)
    {
        return {e.Efile.str(), e.Camfile.str(), e.CamTitle.str(), e.Scenarios.str(), e.CountryID.str(),
                e.Year.str(),  e.Period.str(),  e.Author.str(),   e.EFolder.str()};
    }
    CString Root() const { return dir.Path() + "/"; }
    // <efile>/SCENARIO/<cam> with one slot; intro names the campaign's intro text file.
    void WriteCampaign(const std::string& efile, const char* cam, const char* intro = "") const
    {
        auto c = std::make_unique<FileCAM>();
        c->scenarioCount = 1;
        std::strcpy(c->scenario[0].name, "first");
        std::strcpy(c->titleCopy, "A title");
        std::strncpy(c->introName, intro, 19);
        const std::string folder = efile.empty() ? "SCENARIO/" : efile + "/SCENARIO/";
        dir.Write((folder + ".keep").c_str(), "");
        ASSERT_TRUE(c->Save(dir / (folder + cam).c_str(), TRUE));
        plat::ForgetFolderListings();
    }
};

// A ";" typed into the title, author, country or period is the file's field separator: the
// saved line must still read back as the entry the user saw (or the text be refused), never as
// an entry whose columns moved.
TEST_F(CamsCsvEntriesTest, TypedSeparatorsDoNotMoveTheColumns)
{
    struct Case {
        const char* field;
        CString CDlgCamsCsvData::*member;
        const char* typed;
    };
    const Case cases[] = {
        {"title", &CDlgCamsCsvData::title, "Rise; and fall"},
        {"author", &CDlgCamsCsvData::author, "Smith;Jones"},
        {"country", &CDlgCamsCsvData::country, "Germany;Italy"},
        {"period", &CDlgCamsCsvData::period, "ww2;"},
    };
    const std::string text = std::string(kCampaignsCsvHeader) +
                             "\r\nEfile1;war.xcam;The War;  5;  8; 1944;ww2;Someone;Efile1\\\r\n";
    for (const Case& c : cases) {
        dir.Write("campaigns.csv", text);
        CDlgCamsCsvData d;
        d.rootFolder = Root();
        d.OnInitDialog();
        ASSERT_EQ(d.entries.size(), 1u);
        d.*c.member = c.typed;
        d.StoreEntryEdits();
        const BOOL saved = d.SaveCampaignsCsv();
        std::vector<efile_camp> back;
        ASSERT_TRUE(ReadCampaignsCsv(dir / "campaigns.csv", back)) << c.field;
        if (!saved) {
            EXPECT_EQ(dir.Read("campaigns.csv"), text) << c.field; // refused: the file as it was
            continue;
        }
        ASSERT_EQ(back.size(), 1u) << c.field;
        EXPECT_EQ(Columns(back[0]), Columns(d.entries[0])) << c.field << ": " << c.typed;
    }
}

// The intro box follows the selected entry: a campaign whose intro text file is there but empty
// shows an empty intro, not the intro of the campaign shown before it.
TEST_F(CamsCsvEntriesTest, AnEmptyIntroFileShowsNoOtherCampaignsIntro)
{
    WriteCampaign("E1", "a.xcam", "aintro");
    dir.Write("E1/SCENARIO/aintro.txt", "Across the river\n");
    WriteCampaign("E2", "b.xcam", "bintro");
    dir.Write("E2/SCENARIO/bintro.txt", "");
    dir.Write("campaigns.csv", "E1;a.xcam;Alpha;1;1;1944;ww2;X;E1/\nE2;b.xcam;Bravo;1;1;1944;ww2;X;E2/\n");
    plat::ForgetFolderListings();
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ASSERT_EQ(d.rows, (std::vector<int>{0, 1}));
    d.selectedRow = 0;
    d.ShowEntry(0);
    ASSERT_NE(d.introText.Find("Across the river"), -1) << d.introText;
    d.selectedRow = 1;
    d.ShowEntry(1);
    EXPECT_EQ(d.title, "Bravo");
    EXPECT_EQ(d.introText.Find("Across the river"), -1) << "Bravo shows Alpha's intro: " << d.introText;
}

// The game's own campaigns.csv writes each e-file folder with a closing backslash. Adding the
// campaigns of a folder that file lists already adds nothing: the entry is the same campaign
// whichever separator closes its folder.
TEST_F(CamsCsvEntriesTest, CampaignsListedWithBackslashesAreNotAddedAgain)
{
    WriteCampaign("Efile1", "war.xcam");
    WriteCampaign("Efile1", "peace.xcam");
    dir.Write("campaigns.csv", std::string(kCampaignsCsvHeader) +
                                   "\r\nEfile1;war.xcam;A title;  1;  8; 1944;ww2;X;Efile1\\\r\n"
                                   "Efile1;peace.xcam;A title;  1;  8; 1944;ww2;X;Efile1\\\r\n");
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ASSERT_EQ(d.entries.size(), 2u);
    ui.pickAnswers = {Root() + "Efile1/"};
    EXPECT_FALSE(d.OnAddFolder());
    EXPECT_EQ(d.entries.size(), 2u);
    EXPECT_FALSE(d.modified);
}

// A campaign in the root folder's own SCENARIO folder, added by "Add entries for campaigns in
// folder" on the root, is found again from its entry: selecting it shows its intro, not
// "Campaign file not found".
TEST_F(CamsCsvEntriesTest, TheRootsOwnCampaignIsFoundFromItsEntry)
{
    WriteCampaign("", "home.xcam", "homeintro");
    dir.Write("SCENARIO/homeintro.txt", "At home\n");
    plat::ForgetFolderListings();
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ui.pickAnswers = {Root()};
    ASSERT_TRUE(d.OnAddFolder());
    ASSERT_EQ(d.entries.size(), 1u);
    EXPECT_EQ(d.entries[0].Camfile, "home.xcam");
    d.selectedRow = 0;
    d.ShowEntry(0);
    EXPECT_EQ(d.introText.Find("Campaign file not found"), -1)
        << "Efile [" << d.entries[0].Efile << "] EFolder [" << d.entries[0].EFolder << "]";
    EXPECT_NE(d.introText.Find("At home"), -1) << d.introText;
}

// The game reads campaigns.csv splitting each line the way strtok does: several ";" in a row are
// one separator, so an empty field vanishes and the columns after it move left (the e-file
// folder lands in the author, the folder of the line before is used). Every line the editor
// writes must read as nine columns that way: an emptied author, title, country or period, and
// a scanned campaign whose country has no name, included.
TEST_F(CamsCsvEntriesTest, EverySavedLineReadsAsNineColumnsTheGamesWay)
{
    // The data lines of the file as the game splits them.
    auto gameColumns = [this] {
        std::vector<std::vector<std::string>> lines;
        std::string text = dir.Read("campaigns.csv");
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '*')
                continue;
            std::vector<std::string> cols;
            for (char* t = std::strtok(line.data(), ";"); t; t = std::strtok(nullptr, ";"))
                cols.emplace_back(t);
            lines.push_back(cols);
        }
        return lines;
    };
    const std::string text = std::string(kCampaignsCsvHeader) +
                             "\r\nEfile1;war.xcam;The War;  5;  8; 1944;ww2;Someone;Efile1\\\r\n";
    const std::pair<const char*, CString CDlgCamsCsvData::*> cleared[] = {
        {"title", &CDlgCamsCsvData::title},
        {"author", &CDlgCamsCsvData::author},
        {"country", &CDlgCamsCsvData::country},
        {"period", &CDlgCamsCsvData::period},
    };
    for (const auto& [what, member] : cleared) {
        dir.Write("campaigns.csv", text);
        CDlgCamsCsvData d;
        d.rootFolder = Root();
        d.OnInitDialog();
        ASSERT_EQ(d.entries.size(), 1u);
        d.*member = "";
        d.StoreEntryEdits();
        (void)d.SaveCampaignsCsv();
        const auto lines = gameColumns();
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_EQ(lines[0].size(), 9u) << "an emptied " << what << ": " << dir.Read("campaigns.csv");
    }

    // A campaign of an e-file folder without Nations.txt (nor one in the root): no country text.
    dir.Write("campaigns.csv", text);
    WriteCampaign("Efile2", "peace.xcam");
    CDlgCamsCsvData d;
    d.rootFolder = Root();
    d.OnInitDialog();
    ui.pickAnswers = {Root() + "Efile2/"};
    ASSERT_TRUE(d.OnAddFolder());
    ASSERT_EQ(d.entries.size(), 2u);
    ASSERT_TRUE(d.SaveCampaignsCsv());
    const auto lines = gameColumns();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].size(), 9u) << "a scanned campaign: " << dir.Read("campaigns.csv");
}
