// Files that reach the program from outside its own pickers (the command line, the shell) and
// the error log the open leaves behind.
#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FrameTools.h"
#include "app/StartupRules.h"
#include "core/CFileLog.h"
#include "core/CSet.h"
#include "core/Paths.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The program started from a terminal in a game folder with "tesselkit SCENARIO/Kursk.xscn":
// the name is the user's folder's, and it must stay that file after the program changes or
// remembers folders (the e-file folder is taken from it, the writers refuse relative names, and
// "Last Open" is opened again at the next start, from wherever that one is started).
TEST(CommandLineFile, ARelativeNameNamesTheFileInTheFolderTheProgramWasStartedIn)
{
    tktest::TempDir dir;
    dir.Write("SCENARIO/Kursk.xscn", "x");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.Path().GetString()), 0);
    const char* argv[] = {"tesselkit", "SCENARIO/Kursk.xscn"};
    const SCommandLine cl = ParseProgramCommandLine(2, argv);
    ASSERT_EQ(chdir(old), 0);

    ASSERT_TRUE(cl.openFile);
    EXPECT_TRUE(plat::IsAbsolutePath(cl.fileName.GetString())) << cl.fileName.GetString();
    EXPECT_TRUE(plat::SamePath(cl.fileName, dir.Path() + "/SCENARIO/Kursk.xscn")) << cl.fileName.GetString();
}

// "View Error Log" hands the desktop the main log of the last open. After an open that logged
// nothing there is no such file (a fresh log without lines is deleted when it closes): the
// desktop must not be sent to a file that is not there (its "no program could show ... open it
// by hand" then tells the user something false).
class ErrorLogButton : public testing::Test {
protected:
    void SetUp() override
    {
        theSettings.LogFolder = dir.Path() + "/logs/";
        theSettings.OptionsLow |= kOptExternalEditor;
    }
    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
};

TEST_F(ErrorLogButton, HandsTheDesktopOnlyALogThatExists)
{
    struct Case {
        const char* what;
        bool logLine;
    } cases[] = {{"an open with warnings", true}, {"a clean open", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.opened.clear();
        theMainLog.SetName(dir.Path() + "/SCENARIO/Kursk.xscn");
        if (c.logLine)
            theMainLog.Log("Unit 3 has no leader");
        theMainLog.CloseEx(FALSE, FALSE);
        const CString log = theMainLog.GetFileName();
        ASSERT_EQ(plat::FileExists(log), c.logLine);

        OnViewErrorLog();
        if (c.logLine) {
            ASSERT_EQ(ui.opened.size(), 1u);
            EXPECT_STREQ(ui.opened[0].GetString(), log.GetString());
        } else {
            for (const CString& t : ui.opened)
                EXPECT_TRUE(plat::FileExists(t)) << "the desktop was sent to a missing " << t.GetString();
        }
    }
}

// A file of no kind the program opens (the command line or the shell can hand it any file)
// loads nothing; it must then leave the settings as they were (the e-file folder that the
// loaded game and equipment file were found by, and the file that "Open Last File" and the
// automatic open at start reopen) and say why nothing opened.
TEST(OpenUnknownFile, ChangesNoFolderAndSaysWhy)
{
    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    theSettings.LogFolder = dir.Path() + "/logs/";
    theSettings.EFileFolder = "/games/halv/";
    theSettings.LastOpen = "/games/halv/SCENARIO/Kursk.xscn";
    CAppDoc doc;
    dir.Write("notes/DATA/readme.txt", "hello\n");

    doc.OpenFile(dir.Path() + "/notes/DATA/readme.txt");

    EXPECT_STREQ(theSettings.EFileFolder.GetString(), "/games/halv/");
    EXPECT_STREQ(theSettings.LastOpen.GetString(), "/games/halv/SCENARIO/Kursk.xscn");
    EXPECT_FALSE(ui.boxes.empty()) << "nothing opened, and nothing said";
    theViewKind = 1;
}

} // namespace
