// The text cleaner over a folder and the frame tools that hand files to the desktop.
#include "app/FrameTools.h"
#include "core/CFileLog.h"
#include "core/CRegConfigData.h"
#include "core/CSet.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Runs the text cleaner on a temporary folder, and the media and update commands on their own,
// with a scripted host in place of the user and the desktop. Answers are queued before a command
// runs; the boxes, opened files and bytes on disk are compared afterwards. The fixture supplies
// four files that need no cleaning, to which a test may add a fifth.
class TextCleaner : public ::testing::Test {
protected:
    tktest::ScriptedUiHost ui;
    tktest::TempDir dir;
    // Copied before SetUp changes an option: theSettings is global, so the change would otherwise
    // reach later tests.
    CSet saved = theSettings;
    CString folder;

    void SetUp() override
    {
        dir.Write("scen/a.txt", "plain\n");
        dir.Write("scen/b.txt", "also plain\n");
        dir.Write("scen/c.ply", "player\n");
        dir.Write("scen/d.ply", "more\n");
        // The closing slash is needed because the tests append file names directly.
        folder = dir.Path() + "/scen/";
        theSettings.OptionsLow |= kOptExternalEditor; // a shown log reaches ui.opened
    }
    void TearDown() override { theSettings = saved; }
};

TEST_F(TextCleaner, OneDirtyFileGivesTwoLogLinesAndNoBox)
{
    // The literal is split after the second escape because b and e are hex digits and would be
    // read as part of it.
    dir.Write("scen/e.txt", std::string("Caf\xe9 \xfc") + "ber\n");
    const CString mainLogBefore = theMainLog.GetFileName();
    ui.pickAnswers = {folder};
    OnCleanTextFiles();
    ASSERT_EQ(ui.boxes.size(), 1u); // only the opening notice
    EXPECT_EQ(tktest::ReadFileBytes(folder + "e.txt"), "Caf ber\n");
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], folder + "cleaming.log");
    EXPECT_EQ(tktest::ReadFileBytes(folder + "cleaming.log"),
              "removed 2 chars from " + std::string((folder + "e.txt").GetString()) +
                  "\r\n1 files have been cleaned.\r\n");
    EXPECT_EQ(theMainLog.GetFileName(), mainLogBefore);
}

TEST_F(TextCleaner, CleanFolderGivesTheCountInABoxAndNoLog)
{
    dir.Write("scen/e.txt", "clean\n");
    ui.pickAnswers = {folder};
    OnCleanTextFiles();
    ASSERT_EQ(ui.boxes.size(), 2u);
    // Four files from SetUp plus e.txt.
    EXPECT_EQ(ui.boxes[1].text, "5 files scanned, none has been modified");
    EXPECT_TRUE(ui.opened.empty());
    EXPECT_FALSE(plat::FileExists(folder + "cleaming.log"));
}

TEST_F(TextCleaner, CancelledFolderEndsSilently)
{
    // No folder answer is queued, which the scripted host treats as Cancel.
    OnCleanTextFiles();
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.folderPicks.size(), 1u);
    EXPECT_EQ(ui.folderPicks[0], "Select folder for text files");
}

TEST(FrameTools, MediaTesterReportsAMissingFileAndUpdatesOpenTheWebPage)
{
    tktest::ScriptedUiHost ui;
    ui.pickAnswers = {"/nonexistent/SOUND/x.mp3"};
    OnTestMedia(0);
    ASSERT_EQ(ui.filePicks.size(), 1u);
    EXPECT_EQ(ui.filePicks[0].title, "Sound files (MP3,WAV)");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "[/nonexistent/SOUND/x.mp3] Not found");
    OnCheckForUpdates();
    // The one entry is the web page, so the missing sound file was not opened.
    ASSERT_EQ(ui.opened.size(), 1u);
    EXPECT_EQ(ui.opened[0], HomePageLink());
}

} // namespace
