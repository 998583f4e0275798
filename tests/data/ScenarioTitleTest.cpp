// The title of a scenario read without loading it: the names section of an .xscn, else the
// first line of the scenario's text file.
#include "GameFileFixture.h"

#include "data/ScenarioTitle.h"

#include <gtest/gtest.h>

class ScenarioTitle : public GameFileTest {};

TEST_F(ScenarioTitle, ComesFromTheNamesSectionOrTheTextFile)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s, 3, "alpha");
    const CString file = WriteScenario(s, "alpha.xscn");
    EXPECT_EQ(ReadScenarioTitle(file, CString()), "Alpha title");
    // A bare name is looked for in the scenario folder, or in the folder given.
    EXPECT_EQ(ReadScenarioTitle("alpha.xscn", CString()), "Alpha title");
    EXPECT_EQ(ReadScenarioTitle("alpha.xscn", dir / "SCENARIO/"), "Alpha title");

    // An .xscn cut before its names section, and an old scenario, take the text file's first
    // line without its line end; a last line without one keeps its last letter.
    std::string bytes = dir.Read("SCENARIO/alpha.xscn");
    const size_t names = bytes.rfind("<N:");
    ASSERT_NE(names, std::string::npos);
    dir.Write("SCENARIO/cut.xscn", bytes.substr(0, names));
    dir.Write("SCENARIO/cut.txt", "Cut short\r\nsecond line\r\n");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/cut.xscn", CString()), "Cut short");
    dir.Write("SCENARIO/old.scn", "not read");
    dir.Write("SCENARIO/old.txt", "Old title");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/old.scn", CString()), "Old title");

    // Nothing to read: an empty title.
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/missing.xscn", CString()), "");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/missing.scn", CString()), "");
    dir.Write("SCENARIO/broken.xscn", "Halvard");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/broken.xscn", CString()), "");
}

TEST_F(ScenarioTitle, OfAnOpenXscnSkipsMapAndUnitsAndHasNoTextFallback)
{
    CScenFile s;
    gamefile::BuildSmallScenario(s, 5, "bravo");
    s.title = "Bravo, the long road";
    const CString file = WriteScenario(s, "bravo.xscn");
    const std::string bytes = dir.Read("SCENARIO/bravo.xscn");
    const size_t names = bytes.rfind("<N:");
    ASSERT_NE(names, std::string::npos);
    dir.Write("SCENARIO/bravo.txt", "From the text file\n");

    // The stream form reads from the file's start and leaves the stream where it was.
    FILE* fp = std::fopen(file.GetString(), "rb");
    ASSERT_NE(fp, nullptr);
    std::fseek(fp, 67, SEEK_SET);
    EXPECT_EQ(ReadXscnTitleFromFile(fp), "Bravo, the long road");
    EXPECT_EQ(std::ftell(fp), 67);
    std::fclose(fp);
    EXPECT_EQ(ReadXscnTitleFromFile(static_cast<FILE*>(nullptr)), "");

    struct Case {
        const char* what;
        std::string bytes;
        const char* title; // of the open file
        const char* named; // ReadScenarioTitle of the same file
    };
    std::string v0 = bytes.substr(0, names) + "<N:0000>";
    v0 += std::string("\x03\x00\x05\x00", 4) + "Older";
    std::string empty = bytes.substr(0, names + 8) + std::string(2, '\0');
    std::string longTitle = bytes.substr(0, names + 8) + std::string("\x2c\x01", 2) + std::string(300, 'x');
    const Case cases[] = {
        {"whole file", bytes, "Bravo, the long road", "Bravo, the long road"},
        {"no names section", bytes.substr(0, names), "", "From the text file"},
        {"cut inside the units", bytes.substr(0, names - 40), "", "From the text file"},
        {"first names version", v0, "Older", "Older"},
        {"title length 0", empty, "", ""},
        {"300 characters", longTitle, nullptr, nullptr},
        {"not an xscn", "Halvard", "", "From the text file"},
    };
    for (const Case& k : cases) {
        dir.Write("SCENARIO/bravo.xscn", k.bytes);
        std::vector<uint8_t> b(k.bytes.begin(), k.bytes.end());
        CByteReader in(b);
        const CString title = ReadXscnTitleFromFile(in);
        const CString named = ReadScenarioTitle(file, CString());
        if (!k.title) {
            EXPECT_EQ(title, CString(std::string(254, 'x').c_str())) << k.what;
            EXPECT_EQ(named, title) << k.what;
            continue;
        }
        EXPECT_EQ(title, k.title) << k.what;
        EXPECT_EQ(named, k.named) << k.what;
    }
}
