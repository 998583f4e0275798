// The country replacement table: its file read and written, and the map of replacements that
// "Make changes" applies.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CGlobalCamNacData.h"

#include <map>
#include <string>

using namespace tktest;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows Flat(const std::vector<SNacRow>& rows)
{
    Rows out;
    for (const SNacRow& r : rows)
        out.emplace_back(r.source.GetString(), r.replacement.GetString());
    return out;
}

} // namespace

TEST_F(CampaignTest, CountryTableLinesGiveRowsInTheDialogsOrder)
{
    struct Case {
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"5,7\n", {{"5", "7"}}},
        // As the dialog writes a row: the source text keeps its blank before the comma.
        {"3  Italy , 9\n", {{"3  Italy ", "9"}}},
        {"5\n5,0\n", {{"5", ""}, {"5", ""}}},
        {"0,7\n* 4,4\n\n  \t\n", {}},
        {"\t 6 , 2\r\n", {{"6 ", "2"}}},
        // The last line has no line end and is read whole.
        {"12,7", {{"12", "7"}}},
        // A row without replacement is pushed down by the rows read after it.
        {"4\n8,1\n9,2\n", {{"8", "1"}, {"9", "2"}, {"4", ""}}},
        {"4,3\n5\n6,2\n", {{"4", "3"}, {"6", "2"}, {"5", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Flat(CGlobalCamNacData::ParseTable(c.text)), c.rows) << c.text;
}

TEST_F(CampaignTest, CountryTableSavedAndReadKeepsItsRows)
{
    const std::vector<SNacRow> rows = {{"1  Germany", "1"}, {"2  Italy", "7"}, {"12 Hungary", "4"}};
    const std::string text = CGlobalCamNacData::TableText(rows, "Ops.xcam", "Operation \"X\"");
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "* Replacement country table for campaign: Ops.xcam  \"Operation \"X\"\"");
    EXPECT_EQ(text.substr(text.find('\n'), 2), "\n\n");
    EXPECT_NE(text.find("2  Italy , 7\n"), std::string::npos);
    const Rows back = Flat(CGlobalCamNacData::ParseTable(text));
    EXPECT_EQ(back, (Rows{{"1  Germany ", "1"}, {"2  Italy ", "7"}, {"12 Hungary ", "4"}}));
}

TEST_F(CampaignTest, CountryMapTakesChangedReplacementsTheLaterRowWinning)
{
    CGlobalCamNacData d;
    d.rows = {{"1  A", "1"}, {"2  B", ""},  {"3  C", "0"}, {"4  D", "x"},
              {"5  E", "7"}, {"5  E", "8"}, {"6  F", "2"}};
    ASSERT_TRUE(d.BuildCountryMap());
    EXPECT_EQ(d.countryMap, (std::map<int, int>{{5, 8}, {6, 2}}));
    // Nothing to change: "Make changes" shows nothing and closes.
    d.rows = {{"1  A", "1"}, {"2  B", "2"}};
    ASSERT_TRUE(d.OnOK());
    EXPECT_TRUE(ui.boxes.empty());

    // A replacement a country byte cannot hold is refused before any file is touched.
    d.rows = {{"1  A", "256"}};
    EXPECT_FALSE(d.BuildCountryMap());
    EXPECT_FALSE(d.OnOK());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text,
              "Row 1: country 256 cannot be stored in a scenario (0 .. 255).\nNothing was changed.");
}

TEST_F(CampaignTest, ArrowSetsTheSelectedRowsReplacementFromTheCombo)
{
    CGlobalCamNacData d;
    d.rows = {{"1  A", "1"}, {"2  B", "2"}};
    d.comboSel = 0;
    d.OnSetReplacement(1);
    EXPECT_EQ(d.rows[1].replacement, "1");
    d.comboSel = 1;
    d.OnSetReplacement(-1); // no row selected
    EXPECT_EQ(Flat(d.rows), (Rows{{"1  A", "1"}, {"2  B", "1"}}));
}

// "Select Nations on Source" names the source column from another Nations.txt. A table loaded
// from a file (rows in the file's order, some countries only) keeps what it replaces: every
// row's source number stays the country it was, and its replacement stays with it.
TEST_F(CampaignTest, SourceNamesFromAnotherNationsFileKeepTheTablesReplacements)
{
    auto nations = [this](int countries) {
        std::string text = "Axis\nAllies\nAll Countries\n";
        for (int i = 1; i < countries; ++i)
            text += "Country" + std::to_string(i) + "\n";
        dir.Write("other/Nations.txt", text);
        return dir / "other/Nations.txt";
    };
    for (int countries : {2, 12}) { // fewer countries than rows, and more
        CGlobalCamNacData d;
        d.rows = CGlobalCamNacData::ParseTable("5 , 7\n3 , 9\n4 , 8\n");
        ASSERT_TRUE(d.BuildCountryMap());
        const std::map<int, int> before = d.countryMap;
        ASSERT_EQ(before, (std::map<int, int>{{3, 9}, {4, 8}, {5, 7}}));
        ui.pickAnswers = {nations(countries)};
        d.OnLoadSourceNations();
        ASSERT_TRUE(d.BuildCountryMap());
        EXPECT_EQ(d.countryMap, before) << countries << " countries in the picked file";
    }
}
