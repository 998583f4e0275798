// Where the file checker's reports and tree lines lead: the report file the "Campaign Report"
// dialog names is the file the report is written to, and a music line the check found plays
// the file it found.
#include "tests/checker/CheckerFixture.h"

#include "checker/CampaignReportOptions.h"
#include "checker/CheckerTree.h"
#include "core/CFileLog.h"

using checkertest::CheckerTest;

// The dialog shows "Report file" as the log folder, the title and ".log"; the maps report (and
// the full and text reports) name their log by that title. A title or check folder with a dot
// in it names the same file, not one cut at the dot.
TEST_F(CheckerTest, TheReportIsWrittenToTheFileTheDialogNames)
{
    struct Case {
        const char* checkFolder;
        const char* typed; // empty: the default title
    };
    const Case cases[] = {
        {"SCENARIO/", ""},
        {"SCENARIO/", "River v1.2"},
        {"Mods 2.1/", ""},
    };
    for (const Case& c : cases) {
        SCamReportOptions o;
        o.Init(game + c.checkFolder, theSettings.LogFolder);
        ASSERT_TRUE(o.SetTitle(c.typed, theSettings.LogFolder)) << c.typed;
        CFileLog log;
        o.NameLog(log);
        log.Log("These are the %d maps needed for %s", 1, "river.xcam");
        ASSERT_TRUE(log.Close(FALSE));
        EXPECT_TRUE(plat::FileExists(o.file)) << "the dialog named " << o.file << ", the report went to "
                                              << log.GetFileName();
        EXPECT_EQ(log.GetFileName(), o.file);
    }
}

// A scenario's music that the check finds in a SOUND folder shows without "<NF>"; its double
// click plays a file that is there (the one found), not a ".mus" of that name that is not.
TEST_F(CheckerTest, AMusicLineFoundPlaysAFileThatIsThere)
{
    Put("SOUND/theme.mp3", "ID3");
    Put("SOUND/march.ogg", "OggS");
    for (const char* music : {"theme.mp3", "theme", "march.mp3"}) {
        const CString path = TreeMusicPath(music);
        EXPECT_FALSE(path.IsEmpty()) << music;
        EXPECT_TRUE(plat::FileExists(path)) << music << " -> " << path;
    }
}
