// The start-up decisions: what opens after the window is shown, and the screen-size warning.
#include "app/StartupRules.h"
#include "core/CSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(StartupRules, OpenDecisionTable)
{
    // One combination of command line, option bits and last file, with the start-up action
    // expected for it.
    struct Row {
        bool commandLine;
        WORD options;
        const char* lastOpen;
        EStartupOpen expected;
    };
    const WORD last = kOptAutoOpenLast;
    const WORD refresh = kOptAutoRefresh;
    // A file on the command line wins over everything. Next comes the last file, which needs both
    // its option and a stored path. The rescan follows if its option is set, so an empty path with
    // both options leads to PostRescan.
    const Row rows[] = {
        {true, 0, "", EStartupOpen::CommandLineFile},
        {true, static_cast<WORD>(last | refresh), "C:\\g\\a.xscn", EStartupOpen::CommandLineFile},
        {false, last, "C:\\g\\a.xscn", EStartupOpen::LastOpen},
        {false, static_cast<WORD>(last | refresh), "", EStartupOpen::PostRescan},
        {false, last, "", EStartupOpen::Nothing},
        {false, refresh, "C:\\g\\a.xscn", EStartupOpen::PostRescan},
        {false, 0, "C:\\g\\a.xscn", EStartupOpen::Nothing},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StartupOpenAction(r.commandLine, r.options, r.lastOpen), r.expected)
            << r.commandLine << " " << r.options << " " << r.lastOpen;
}

TEST(StartupRules, ScreenWarningBelow935x700)
{
    // The limit itself is still large enough, and one pixel less in either direction brings the
    // warning.
    EXPECT_TRUE(ScreenSizeWarning(CRect(0, 0, 935, 700)).IsEmpty());
    // The size is the difference of the edges, 1290 - 10 = 1280 by 1044 - 20 = 1024, so a screen
    // that does not start at 0, 0 is measured correctly.
    EXPECT_TRUE(ScreenSizeWarning(CRect(10, 20, 1290, 1044)).IsEmpty());
    EXPECT_EQ(
        ScreenSizeWarning(CRect(0, 0, 934, 700)),
        "  Warning ... \n  Screen size   : (934 x 700) is lower than\n  Tesselkit win size: (935 x 700)\n"
        "  ... may I suggest to increase screen size ?\n");
    EXPECT_FALSE(ScreenSizeWarning(CRect(0, 0, 935, 699)).IsEmpty());
}

TEST(StartupRules, CommandLineTakesTheFirstFileName)
{
    // The first argument is the program itself and does not count as a file.
    const char* none[] = {"tesselkit"};
    EXPECT_FALSE(ParseProgramCommandLine(1, none).openFile);
    const char* one[] = {"tesselkit", "/games/halv/SCENARIO/Kursk.xscn"};
    SCommandLine cl = ParseProgramCommandLine(2, one);
    EXPECT_TRUE(cl.openFile);
    EXPECT_EQ(cl.fileName, "/games/halv/SCENARIO/Kursk.xscn");
    // The options are skipped; a bare name is the file in the folder the program started in.
    const char* opt[] = {"tesselkit", "--sync", "b.xeqp"};
    // A relative name becomes a full path, built here from the current folder in the same way.
    EXPECT_EQ(std::string(ParseProgramCommandLine(3, opt).fileName.GetString()),
              (std::filesystem::current_path() / "b.xeqp").string());
}

} // namespace
