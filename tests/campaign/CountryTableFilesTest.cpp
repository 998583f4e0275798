// The country replacement dialog's files: the table written and read back whatever the
// countries are called, and the nations file the user picks.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CGlobalCamNacData.h"

#include <map>
#include <string>

using namespace tktest;

// Country names are whole lines of Nations.txt and may hold a comma. A table saved by the
// dialog and loaded again must replace the same countries by the same ones.
TEST_F(CampaignTest, CountryTableWithACommaInANameKeepsItsReplacements)
{
    const std::vector<SNacRow> rows = {{"5  Korea, South", "7"}, {"6  Congo, Dem. Rep.", "9"}, {"7  Chile", "2"}};
    CGlobalCamNacData saved;
    saved.rows = rows;
    ASSERT_TRUE(saved.BuildCountryMap());

    CGlobalCamNacData loaded;
    loaded.rows = CGlobalCamNacData::ParseTable(CGlobalCamNacData::TableText(rows, "Ops.xcam", "Ops"));
    ASSERT_TRUE(loaded.BuildCountryMap());
    EXPECT_EQ(loaded.countryMap, saved.countryMap);
    EXPECT_EQ(loaded.rows.size(), rows.size());
}

// "Select Nations on Source" and "Select Nations.txt" ask for a nations file: the file the user
// picks is the one read, whatever it is called.
TEST_F(CampaignTest, NationsFilePickedUnderAnotherNameIsTheOneRead)
{
    std::string text = "Axis\nAllies\nAll Countries\n";
    for (int i = 1; i < 4; ++i)
        text += "Picked" + std::to_string(i) + "\n";
    dir.Write("other/Nations 1939.txt", text);

    CGlobalCamNacData d;
    d.rows = CGlobalCamNacData::ParseTable("1 , 2\n2 , 3\n3 , 1\n");
    ui.pickAnswers = {dir / "other/Nations 1939.txt"};
    d.OnLoadSourceNations();
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(std::string(d.rows[0].source.GetString()), "1  Picked1");
    EXPECT_EQ(std::string(d.rows[2].source.GetString()), "3  Picked3");

    // The combo lists the picked file's names for the source table's countries.
    dir.Write("src/Nations.txt", "Axis\nAllies\nAll Countries\nA\nB\nC\n");
    d.nations.path = dir / "src/Nations.txt";
    ASSERT_TRUE(d.nations.ReadNations(CString()));
    d.comboItems.clear();
    ui.pickAnswers = {dir / "other/Nations 1939.txt"};
    d.OnLoadComboNations();
    ASSERT_FALSE(d.comboItems.empty());
    EXPECT_EQ(std::string(d.comboItems[0].GetString()), "1  Picked1");
}

// Folder mode reads the countries from the Nations.txt above the scenario folder. A folder of
// scenarios kept elsewhere has none there: the user is asked for one, rather than being shown
// an empty table that can change nothing.
TEST_F(CampaignTest, FolderWithoutNationsBesideAsksForTheNationsFile)
{
    dir.Write("loose/scens/a.xscn", std::string(900, '\0'));
    std::string text = "Axis\nAllies\nAll Countries\n";
    for (int i = 1; i < 4; ++i)
        text += "Country" + std::to_string(i) + "\n";
    dir.Write("texts/Nations.txt", text);

    CGlobalCamNacData d;
    d.mode = 0;
    d.folder = dir / "loose/scens/";
    ui.pickAnswers = {dir / "texts/Nations.txt"};
    d.OnInitDialog();
    EXPECT_FALSE(ui.filePicks.empty() && ui.boxes.empty()) << "nothing asked, nothing said";
    EXPECT_EQ(d.rows.size(), 3u);
}
