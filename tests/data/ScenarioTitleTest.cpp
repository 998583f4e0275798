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
    // line without its line end; a last line without one loses its last letter.
    std::string bytes = dir.Read("SCENARIO/alpha.xscn");
    const size_t names = bytes.rfind("<N:");
    ASSERT_NE(names, std::string::npos);
    dir.Write("SCENARIO/cut.xscn", bytes.substr(0, names));
    dir.Write("SCENARIO/cut.txt", "Cut short\r\nsecond line\r\n");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/cut.xscn", CString()), "Cut short");
    dir.Write("SCENARIO/old.scn", "not read");
    dir.Write("SCENARIO/old.txt", "Old title");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/old.scn", CString()), "Old titl");

    // Nothing to read: an empty title.
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/missing.xscn", CString()), "");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/missing.scn", CString()), "");
    dir.Write("SCENARIO/broken.xscn", "Halvard");
    EXPECT_EQ(ReadScenarioTitle(dir / "SCENARIO/broken.xscn", CString()), "");
}
