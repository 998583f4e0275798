// Scenario summaries: the prototype window from a scenario's date and options, the map picture
// of a tiled map, the fronts match of an item, the date text of an older scenario.
#include "GameFileFixture.h"

#include "data/SEqp.h"
#include "data/ScnSummary.h"

#include <gtest/gtest.h>

namespace {

void Put16(std::string& b, size_t at, uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// An .xscn long enough for every field a summary reads.
std::string Xscn(uint16_t options1, uint16_t month, uint16_t year, uint8_t window, const char* map)
{
    std::string b(1100, '\0');
    Put16(b, 1009, options1);
    Put16(b, 819, 1);
    Put16(b, 821, month);
    Put16(b, 823, year);
    b[848] = static_cast<char>(window);
    b[167] = 4;
    b[309] = 5;
    std::memcpy(&b[67], map, std::strlen(map));
    b[849] = 6; // fronts of player 1
    return b;
}

} // namespace

class ScnSummaryTest : public GameFileTest {};

TEST_F(ScnSummaryTest, PrototypeWindowMapAndCountries)
{
    theSettings.BaseYear = 1900;
    struct Case {
        const char* what;
        uint16_t options1, month, year;
        uint8_t window;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"month 11 plus 3", 0x0100, 11, 43, 3, "1943-12", "1944-02"},
        {"window byte 0", 0x0100, 3, 41, 0, "1941-04", "1941-12"},
        {"no time-frame bit", 0x0000, 5, 42, 2, "1942-06", "1943-02"},
        {"month 12", 0x0100, 12, 40, 1, "1941-01", "1941-01"},
    };
    for (const Case& k : cases) {
        dir.Write("SCENARIO/w.xscn", Xscn(k.options1, k.month, k.year, k.window, ""));
        ScnSummary s;
        EXPECT_EQ(s.Read(dir / "SCENARIO/w.xscn", dir / "SCENARIO/w.xscn"), 0) << k.what;
        EXPECT_EQ(s.windowStart, k.start) << k.what;
        EXPECT_EQ(s.windowEnd, k.end) << k.what;
    }
    // The 9-month default, a tiled map, the countries and fronts.
    dir.Write("SCENARIO/t.xscn", Xscn(0x0020, 6, 44, 0, ""));
    ScnSummary s;
    EXPECT_EQ(s.Read(dir / "SCENARIO/t.xscn", dir / "SCENARIO/t.xscn"), 0);
    EXPECT_EQ(s.windowMonths, 9);
    EXPECT_EQ(s.date, "1944-06");
    EXPECT_EQ(s.protoAllowed, 0);
    EXPECT_EQ(s.mapPicture, "Tiled");
    EXPECT_EQ(s.mapPictureFound, 1);
    EXPECT_EQ(s.firstCountry, 4);
    EXPECT_EQ(s.countries[1][0], 5);
    EXPECT_EQ(s.fronts[0], 6u);
    EXPECT_EQ(s.windowFronts[0], 6u);

    // Without a window scenario, no window; a missing scenario is -2.
    EXPECT_EQ(s.Read(dir / "SCENARIO/t.xscn", CString()), 0);
    EXPECT_EQ(s.windowMonths, 0);
    EXPECT_EQ(s.windowStart, "");
    EXPECT_EQ(s.Read(dir / "SCENARIO/none.xscn", CString()), -2);
}

TEST_F(ScnSummaryTest, FrontsMatchAndDateText)
{
    struct Case {
        uint32_t itemFronts, windowFronts;
        bool match;
    };
    const Case cases[] = {{4, 6, true}, {4, 8, false}, {4, 0, true}, {0, 8, true}};
    for (const Case& k : cases) {
        ScnSummary s;
        s.windowFronts[0] = k.windowFronts;
        SEqp e;
        e.Fronts = k.itemFronts;
        e.Factions = 0;
        EXPECT_EQ(s.MatchesFronts(e) != FALSE, k.match) << k.itemFronts << " against " << k.windowFronts;
    }

    theSettings.BaseYear = 1900;
    std::string scn(40, '\0');
    Put16(scn, 8, 6);
    Put16(scn, 10, 6);
    Put16(scn, 12, 44);
    dir.Write("SCENARIO/d.scn", scn);
    EXPECT_EQ(ReadScenarioDateText(dir / "SCENARIO/d.scn"), " 6 Jun 1944");
    EXPECT_EQ(ReadScenarioDateText("d.scn"), " 6 Jun 1944"); // the scenario folder
    EXPECT_EQ(ReadScenarioDateText(dir / "SCENARIO/none.scn"), "SCN not found");
    EXPECT_EQ(MonthAbbrev(13), "13");

    dir.Write("SCENARIO/d.txt", "Overlord\nmore\n");
    EXPECT_EQ(ReadScnTxtTitle("d.scn", CString()), "Overlord");
    EXPECT_EQ(ReadScnTxtTitle("d.xscn", CString()), "");
}

TEST_F(ScnSummaryTest, PrototypesOfTheWindow)
{
    theSettings.BaseYear = 1900;
    LoadEFile();
    ScnSummary s;
    dir.Write("SCENARIO/w.xscn", Xscn(0x0100, 11, 43, 3, "")); // window 1943-12 .. 1944-02
    ASSERT_EQ(s.Read(dir / "SCENARIO/w.xscn", dir / "SCENARIO/w.xscn"), 0);
    s.firstCountry = 3; // the fixture's items belong to country 3

    struct Case {
        const char* what;
        uint8_t year, month, cls, country;
        uint32_t fronts;
        bool noProto, listed;
    };
    const Case cases[] = {
        {"inside the window", 44, 1, 1, 3, 0, false, true},
        {"the window's first month", 43, 12, 1, 3, 0, false, true},
        {"the window's last month", 44, 2, 1, 3, 0, false, true},
        {"before the window", 43, 11, 1, 3, 0, false, false},
        {"after the window", 44, 3, 1, 3, 0, false, false},
        {"a transport", 44, 1, 7, 3, 0, false, false},
        {"a fortification", 44, 1, 6, 3, 0, false, false},
        {"marked no prototype", 44, 1, 1, 3, 0, true, false},
        {"another country", 44, 1, 1, 4, 0, false, false},
        {"on a front of the window", 44, 1, 1, 3, 4, false, true},
        {"on another front", 44, 1, 1, 3, 8, false, false},
    };
    // Every other item is out of the window: only item 1 can be listed.
    for (int code = 0; code < theFileEQP.count; ++code)
        theFileEQP.entries[code].YearAvail = 30;
    for (const Case& k : cases) {
        SEqp& e = theFileEQP.entries[1];
        e.YearAvail = k.year;
        e.MonthAvail = k.month;
        e.Class = k.cls;
        e.Country = k.country;
        e.CountryMask = 0;
        e.Fronts = k.fronts;
        e.SetSpecial(17, k.noProto);
        std::vector<int> codes = {99};
        const int n = s.GetPrototypes(codes);
        EXPECT_EQ(n, static_cast<int>(codes.size())) << k.what;
        EXPECT_EQ(codes, k.listed ? std::vector<int>{1} : std::vector<int>{}) << k.what;
    }
}

TEST_F(ScnSummaryTest, MapOfAnOlderScenarioAndOfAChoice)
{
    // An older scenario whose map file lies in the game's MAPFILES folder has its map.
    std::string scn(11300, '\0');
    std::memcpy(&scn[11210], "far", 3);
    dir.Write("SCENARIO/o.scn", scn);
    dir.Write("SCENARIO/o.txt", "Old\n");
    dir.Write("MAPFILES/far.map", std::string("\x09\x00", 2));
    ScnSummary s;
    EXPECT_EQ(s.Read(dir / "SCENARIO/o.scn", CString()), 9);
    EXPECT_EQ(s.mapFileFound, 1);
    EXPECT_EQ(s.textFileFound, 1);
    EXPECT_EQ(s.mapPictureFound, 0);

    // Without a MAPFILES copy, the game's MAP folder holds the map (as the scenario loader finds it).
    std::string near(11300, '\0');
    std::memcpy(&near[11210], "12", 2);
    dir.Write("SCENARIO/n.scn", near);
    dir.Write("MAP/12.map", std::string("\x0c\x00", 2));
    ScnSummary n;
    EXPECT_EQ(n.Read(dir / "SCENARIO/n.scn", CString()), 12);
    EXPECT_EQ(n.mapFileFound, 1);
    EXPECT_EQ(n.mapFile, dir / "MAP/12.map");

    // An .xscn whose window scenario is an older one keeps its own (tiled) map.
    dir.Write("SCENARIO/w.xscn", Xscn(0x0100, 5, 43, 3, ""));
    EXPECT_EQ(s.Read(dir / "SCENARIO/w.xscn", dir / "SCENARIO/o.scn"), 0);
    EXPECT_EQ(s.mapPicture, "Tiled");
    EXPECT_EQ(s.mapPictureFound, 1);

    // A choice has no side text to miss.
    std::string xsch(24, '\0');
    xsch[0] = 1;
    std::memcpy(&xsch[4], "europe", 6);
    dir.Write("SCENARIO/c.xsch", xsch);
    EXPECT_EQ(s.Read(dir / "SCENARIO/c.xsch", CString()), 0);
    EXPECT_EQ(s.textFileFound, 1);
    EXPECT_EQ(s.mapFile, "europe");
}
