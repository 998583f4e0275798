#include "core/CFileLog.h"

#include "core/CSet.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CString> g_viewed;
void RecordViewer(const CString& path)
{
    g_viewed.push_back(path);
}

class CFileLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedLogFolder = theSettings.LogFolder;
        m_savedOptions = theSettings.OptionsLow;
        theSettings.LogFolder = m_dir.Path() + "/logs/";
        theSettings.OptionsLow &= static_cast<WORD>(~kOptExternalEditor);
        m_prevViewer = InstallTextViewer(RecordViewer);
        g_viewed.clear();
    }
    void TearDown() override
    {
        InstallTextViewer(m_prevViewer);
        theSettings.LogFolder = m_savedLogFolder;
        theSettings.OptionsLow = m_savedOptions;
    }
    CString LogPath(const char* name) const { return m_dir.Path() + "/logs/" + name; }

    tktest::ScriptedUiHost m_ui;
    tktest::TempDir m_dir;
    CString m_savedLogFolder;
    WORD m_savedOptions = 0;
    TextViewerFn m_prevViewer = nullptr;
};

TEST_F(CFileLogTest, NamesFromSubjects)
{
    CFileLog log;
    const char* names[] = {"Kursk", "D:\\x\\Kursk.xscn", "/home/u/SCENARIO/Kursk.xscn"};
    for (const char* n : names) {
        log.SetName(n);
        EXPECT_EQ(log.GetFileName(), LogPath("Kursk.log")) << n;
        EXPECT_TRUE(log.IsNamed());
    }
    log.SetName("a.b");
    EXPECT_EQ(log.GetFileName(), LogPath("a.log"));
}

TEST_F(CFileLogTest, WritesExactlyTheLinesLoggedAndReplacesTheOldRun)
{
    m_dir.Write("logs/Kursk.log", "stale line of an earlier run\r\n");
    m_dir.Write("logs/Quiet.log", "stale line of an earlier run\r\n");
    CFileLog log;
    log.SetName("Quiet");
    log.SetName("Kursk");
    EXPECT_FALSE(plat::PathExists(LogPath("Quiet.log"))) << "a run that logged nothing leaves no stale log";
    log.Log("Unit %d: %s", 12, "bad code");
    log.Write("second");
    log.CloseEx(TRUE, FALSE);
    EXPECT_EQ(tktest::ReadFileBytes(LogPath("Kursk.log")), "Unit 12: bad code\r\nsecond\r\n");
    ASSERT_EQ(g_viewed.size(), 1u);
    EXPECT_EQ(g_viewed[0], LogPath("Kursk.log"));
    EXPECT_FALSE(log.IsNamed());
    EXPECT_TRUE(m_ui.boxes.empty());
}

TEST_F(CFileLogTest, NothingLoggedCreatesNoFileAndShowsNothing)
{
    CFileLog log;
    log.SetName("Quiet");
    log.CloseEx(TRUE, FALSE);
    EXPECT_FALSE(plat::PathExists(LogPath("Quiet.log")));
    EXPECT_TRUE(g_viewed.empty());

    log.SetName("Opened");
    ASSERT_TRUE(log.Open());
    log.Close(TRUE);
    EXPECT_TRUE(plat::PathExists(LogPath("Opened.log")));
    EXPECT_TRUE(m_ui.opened.empty()) << "an empty log is not shown";
}

TEST_F(CFileLogTest, UnnamedLogShowsLinesInErrorBoxes)
{
    CFileLog log;
    log.Log("Lost %s", "line");
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Lost line");
    EXPECT_EQ(m_ui.boxes[0].flags, MB_OK | MB_ICONERROR);

    log.SetName("Once");
    log.Log("kept");
    log.Close(FALSE);
    log.Log("after close");
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[1].text, "after close");
    EXPECT_EQ(tktest::ReadFileBytes(LogPath("Once.log")), "kept\r\n");
}

// The notes of a tool run: one log shown once, or without a log folder one box, never a box
// each.
TEST_F(CFileLogTest, NotesOfOneRunAreShownOnce)
{
    std::vector<CString> notes;
    for (int i = 0; i < 30; ++i)
        notes.push_back(FormatString("note %d", i));
    CFileLog log;
    log.WriteNotes("C:\\camp\\Ops_prestige.txt", {});
    EXPECT_TRUE(m_ui.boxes.empty());
    EXPECT_TRUE(g_viewed.empty());

    log.WriteNotes("C:\\camp\\Ops_prestige.txt", notes);
    EXPECT_TRUE(m_ui.boxes.empty());
    ASSERT_EQ(g_viewed, (std::vector<CString>{LogPath("Ops_prestige.log")}));
    const std::string text = tktest::ReadFileBytes(LogPath("Ops_prestige.log"));
    EXPECT_EQ(text.substr(0, 16), "note 0\r\nnote 1\r\n");
    EXPECT_NE(text.find("note 29\r\n"), std::string::npos);
    EXPECT_FALSE(log.IsNamed());

    // A log already named keeps the notes with its other lines.
    g_viewed.clear();
    log.SetName("Kursk");
    log.Log("loading");
    log.WriteNotes("Ops_prestige", {"a note"});
    EXPECT_EQ(g_viewed, (std::vector<CString>{LogPath("Kursk.log")}));
    EXPECT_EQ(tktest::ReadFileBytes(LogPath("Kursk.log")), "loading\r\na note\r\n");

    // Nowhere to write: one box, its list cut.
    g_viewed.clear();
    theSettings.LogFolder.Empty();
    log.WriteNotes("Ops_prestige", notes);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    const std::string box = m_ui.boxes[0].text.GetString();
    EXPECT_EQ(box.substr(0, 14), "note 0\nnote 1\n");
    EXPECT_EQ(box.find("note 20"), std::string::npos);
    EXPECT_NE(box.find("... and 10 more"), std::string::npos);
    EXPECT_TRUE(g_viewed.empty());
    EXPECT_FALSE(log.IsNamed());
}

TEST_F(CFileLogTest, CloseShowsThroughTheDesktopAndCloseExThroughTheViewer)
{
    CFileLog log;
    log.SetName("Ext");
    log.Log("x");
    log.Close(TRUE);
    ASSERT_EQ(m_ui.opened.size(), 1u);
    EXPECT_EQ(m_ui.opened[0], LogPath("Ext.log"));
    EXPECT_TRUE(g_viewed.empty());

    // The option sends CloseEx to the desktop too, unless the caller forces the viewer.
    theSettings.OptionsLow |= kOptExternalEditor;
    log.SetName("Opt");
    log.Log("y");
    log.CloseEx(TRUE, FALSE);
    EXPECT_EQ(m_ui.opened.size(), 2u);
    log.SetName("Forced");
    log.Log("z");
    log.CloseEx(TRUE, TRUE);
    ASSERT_EQ(g_viewed.size(), 1u);
    EXPECT_EQ(g_viewed[0], LogPath("Forced.log"));
    EXPECT_TRUE(theSettings.OptionsLow & kOptExternalEditor) << "the option comes back";
}

TEST_F(CFileLogTest, RenamingShowsThePreviousLog)
{
    CFileLog log;
    log.SetName("First");
    log.Log("one");
    log.SetName("Second");
    ASSERT_EQ(g_viewed.size(), 1u);
    EXPECT_EQ(g_viewed[0], LogPath("First.log"));
    log.Log("two");
    log.CloseEx(FALSE, FALSE);
    EXPECT_EQ(g_viewed.size(), 1u);
    EXPECT_EQ(tktest::ReadFileBytes(LogPath("Second.log")), "two\r\n");
}

TEST_F(CFileLogTest, SetPathRearmsAndAppends)
{
    CFileLog log;
    CString report = m_dir.Path() + "/report.html";
    log.SetPath(report, TRUE);
    log.Write("<html>");
    log.Close(FALSE);
    log.SetPath("", FALSE); // re-arms the same file; the next line is appended
    log.Write("</html>");
    log.Close(FALSE);
    EXPECT_EQ(tktest::ReadFileBytes(report), "<html>\r\n</html>\r\n");
    // Afresh: the file is replaced when the log closes; with no line, nothing of it is left.
    log.SetPath(report, TRUE);
    EXPECT_TRUE(plat::PathExists(report));
    log.Close(FALSE);
    EXPECT_FALSE(plat::PathExists(report));
}

// A report written through the log replaces the earlier one only once it is complete: while it
// is written, and when the write fails, the earlier report is there as it was.
TEST_F(CFileLogTest, AnEarlierReportStaysUntilTheNewOneIsWritten)
{
    const CString report = m_dir.Path() + "/report.html";
    m_dir.Write("report.html", "the earlier report");
    CFileLog log;
    log.SetPath(report, TRUE);
    log.Write("<html>");
    EXPECT_EQ(tktest::ReadFileBytes(report), "the earlier report");
    const plat::AtomicCommitFailHook previous = plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    const BOOL written = log.Close(TRUE);
    plat::SetAtomicCommitFailHook(previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(tktest::ReadFileBytes(report), "the earlier report");
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Error on creating [" + report + "]");
    EXPECT_TRUE(m_ui.opened.empty()) << "a report not written is not shown";

    log.SetPath(report, TRUE);
    log.Write("<html>");
    EXPECT_TRUE(log.Close(FALSE));
    EXPECT_EQ(tktest::ReadFileBytes(report), "<html>\r\n");
}

// With no log folder (the first start) a log's name is relative: naming it, writing to it and
// closing it touch no file of the folder the program was started from.
TEST_F(CFileLogTest, WithoutALogFolderNothingIsWrittenOrDeleted)
{
    theSettings.LogFolder.Empty();
    m_dir.Write("work/KURSK.LOG", "the user's log");
    m_dir.Write("work/repair.log", "the user's repair log");
    const CString here = plat::GetCurrentFolder();
    ASSERT_TRUE(plat::SetCurrentFolder(m_dir.Path() + "/work"));
    CFileLog log;
    log.SetName("D:\\x\\Kursk.xscn");
    EXPECT_FALSE(log.Open());
    log.Log("a line");
    log.Close(TRUE);
    log.SetName("Kursk");
    log.CloseEx(TRUE, FALSE);
    log.SetPath("repair.log", TRUE);
    log.Write("a line");
    log.Close(TRUE);
    plat::SetCurrentFolder(here);
    EXPECT_EQ(m_dir.Read("work/KURSK.LOG"), "the user's log");
    EXPECT_EQ(m_dir.Read("work/repair.log"), "the user's repair log");
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator((m_dir.Path() + "/work").GetString())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
    EXPECT_TRUE(m_ui.opened.empty());
    EXPECT_TRUE(g_viewed.empty());
}

// A file that cannot be created is said once per run of the log, not once per line: the lines
// that follow are dropped, the log stays named, and closing it adds no second box. Naming the
// log again starts a new run that tries the file again.
TEST_F(CFileLogTest, UncreatableFileSaysSoOncePerRun)
{
    const CString path = m_dir.Path() + "/no/such/deep/x.log";
    const CString box = "Error on creating [" + path + "]";
    CFileLog log;
    log.SetPath(path, FALSE);
    log.Write("a");
    log.Write("b");
    log.Log("%s", "c");
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, box);
    EXPECT_TRUE(log.IsNamed());
    EXPECT_FALSE(log.Close(TRUE));
    EXPECT_EQ(m_ui.boxes.size(), 1u) << "closing says the failure again";
    EXPECT_TRUE(m_ui.opened.empty());

    log.SetPath(path, TRUE);
    EXPECT_FALSE(log.Open());
    log.Write("d");
    log.Close(FALSE);
    ASSERT_EQ(m_ui.boxes.size(), 2u) << "a new run tries the file again, once";
    EXPECT_EQ(m_ui.boxes[1].text, box);
    EXPECT_FALSE(plat::PathExists(path));
}

TEST(ShowTextFile, ExternalOptionWinsOverTheViewer)
{
    tktest::ScriptedUiHost ui;
    g_viewed.clear();
    TextViewerFn prev = InstallTextViewer(RecordViewer);
    WORD saved = theSettings.OptionsLow;
    theSettings.OptionsLow |= kOptExternalEditor;
    ShowTextFile("/tmp/x.txt", FALSE);
    theSettings.OptionsLow &= static_cast<WORD>(~kOptExternalEditor);
    ShowTextFile("/tmp/y.txt", FALSE);
    ShowTextFile("/tmp/z.txt", TRUE);
    InstallTextViewer(nullptr);
    ShowTextFile("/tmp/w.txt", FALSE); // no viewer yet: the desktop
    InstallTextViewer(prev);
    theSettings.OptionsLow = saved;
    EXPECT_EQ(ui.opened, (std::vector<CString>{"/tmp/x.txt", "/tmp/z.txt", "/tmp/w.txt"}));
    EXPECT_EQ(g_viewed, (std::vector<CString>{"/tmp/y.txt"}));
}

} // namespace
