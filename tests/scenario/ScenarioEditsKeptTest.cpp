// Scans of many scenarios read each file on its own.
#include "tests/scenario/SideFilesFixture.h"

#include "core/TextFormat.h"
#include "data/FileEQP.h"
#include "data/FileGUI.h"
#include "data/GameFileHost.h"
#include "data/GameTexts.h"
#include "data/SNacInfo.h"
#include "platform/base/FileSys.h"
#include "scenario/CDossier.h"
#include "scenario/DlgNacEx.h"
#include "scenario/DlgScnNew.h"
#include "scenario/PegImport.h"
#include "scenario/ScnInfo.h"
#include "scenario/ScnOptionsReport.h"
#include "tests/support/TestData.h"

#include <string>

namespace {

// ---- options usage report ----

class OptionsReportVersions : public SideFilesTest {
protected:
    // A scenario file with the given rule words, written by the game's writer.
    CString Write(const char* name, uint16_t a, uint32_t c, uint32_t victory)
    {
        theGame.options1 = a;
        theGame.options4 = c;
        theGame.victoryFlags = victory;
        return WriteSmallScenario(name);
    }
};

// A scenario of format version 21 holds neither the third rule word nor the victory word. In a
// folder scan it follows a newer scenario that has both set: the older one is reported by what
// its own file holds (no "Ports dont allow deploying naval units", no "HoldVHs"), not by the
// words of the file read before it.
TEST_F(OptionsReportVersions, AnOlderScenarioIsNotReportedWithTheRulesOfTheOneReadBeforeIt)
{
    Write("a_new.xscn", 0x0004, 0x0001, 0x0002); // KeepFuel, PortsNoNavalDH, HoldVHs
    constexpr uint32_t kMarkC = 0x13572468, kMarkV = 0x24681357;
    const CString old = Write("b_old.xscn", 0x0004, kMarkC, kMarkV);
    std::string bytes = tktest::ReadFileBytes(old);
    // The two words sit side by side in the data block; a version 21 file has neither.
    std::string marks(8, '\0');
    for (int i = 0; i < 4; ++i) {
        marks[static_cast<size_t>(i)] = static_cast<char>((kMarkC >> (8 * i)) & 0xFF);
        marks[static_cast<size_t>(4 + i)] = static_cast<char>((kMarkV >> (8 * i)) & 0xFF);
    }
    const size_t at = bytes.find(marks);
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at, 8);
    ASSERT_EQ(bytes.compare(0, 14, "Halvard 0027-2"), 0);
    bytes.replace(8, 4, "0021");
    WriteScenarioFile("b_old.xscn", bytes);

    ScnOptionsReport r;
    r.csv = 1;
    r.Tick(2898) = 1; // "Ports dont allow deploying naval units"
    ASSERT_EQ(r.Run(nullptr), 1);
    EXPECT_EQ(r.scanned, 2);
    EXPECT_EQ(r.reported, 1) << "only a_new.xscn has the rule";
    const std::string report = tktest::ReadFileBytes(r.ReportPath());
    EXPECT_NE(report.find("a_new.xscn ;"), std::string::npos) << report;
    EXPECT_EQ(report.find("b_old.xscn ;"), std::string::npos) << report;

    // Read on its own, the older file is not reported.
    ASSERT_TRUE(plat::DeleteFile(dir / "SCENARIO/a_new.xscn"));
    ASSERT_EQ(r.Run(nullptr), 1);
    EXPECT_EQ(r.scanned, 1);
    EXPECT_EQ(r.reported, 0);
}

} // namespace
