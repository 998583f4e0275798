/*
 * Tests the INI-style settings store on two levels: CProfileStore objects filled, saved and parsed
 * directly, and the global ProfileWrite functions that work on the file chosen by
 * SetProfileStorePath. That path is shared by the whole process, so tests that change it use a
 * temporary folder and pass nullptr at the end to return to the default.
 */
#include "platform/base/ProfileStore.h"

#include "platform/base/FileSys.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ProfileStore, DefaultPathFollowsXdgConfigHome)
{
    tktest::TempDir dir;
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::setenv("XDG_CONFIG_HOME", dir.Path().GetString(), 1);
    // Must follow the setenv: nullptr selects the default path, which is derived from the
    // variable.
    plat::SetProfileStorePath(nullptr);
    EXPECT_EQ(plat::ProfileStorePath(), dir / "Zrv_Tools/TesselkitHalv.ini");
    EXPECT_TRUE(plat::ProfileWriteInt("Settings", "Scroll", 9));
    EXPECT_TRUE(plat::FileExists(dir / "Zrv_Tools/TesselkitHalv.ini"));
    EXPECT_EQ(dir.Read("Zrv_Tools/TesselkitHalv.ini"), "[Settings]\nScroll=9\n\n");
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    plat::SetProfileStorePath(nullptr);
}

TEST(ProfileStore, ValuesRoundTripThroughTheFile)
{
    tktest::TempDir dir;
    CString path = dir / "store.ini";
    {
        plat::CProfileStore s;
        s.SetString("Settings", "PG2 Folder", "C:\\Games\\Halvard\\");
        s.SetString("Settings", "Last Open", "/home/u/Pl\xe4ne.xscn"); // windows-1252 a-umlaut
        s.SetInt("Settings", "Options", -5);
        s.SetString("Recent File List", "File CAM 1", " spaced value ");
        ASSERT_TRUE(s.Save(path));
    }
    EXPECT_NE(dir.Read("store.ini").find("Pl\xc3\xa4ne"), std::string::npos) << "stored as UTF-8";
    plat::CProfileStore r;
    ASSERT_TRUE(r.Load(path));
    // Section and key are found without regard to case.
    EXPECT_EQ(r.GetString("settings", "pg2 folder", ""), "C:\\Games\\Halvard\\");
    EXPECT_EQ(r.GetString("Settings", "Last Open", ""), "/home/u/Pl\xe4ne.xscn");
    EXPECT_EQ(r.GetInt("Settings", "Options", 0), -5);
    EXPECT_EQ(r.GetString("Recent File List", "File CAM 1", ""), " spaced value ");
    EXPECT_EQ(r.GetInt("Settings", "Missing", 7), 7);
    EXPECT_EQ(r.GetInt("Settings", "Last Open", 7), 7) << "a text is no number";
    EXPECT_EQ(r.ToText(), dir.Read("store.ini"));
}

TEST(ProfileStore, LineBreaksCannotPlantEntries)
{
    plat::CProfileStore s;
    // Written unchanged, the text after the first line break would be parsed as a section and an
    // entry of its own. The value is cut at the break instead.
    s.SetString("Settings", "Last Open", "/x/evil\n[Settings]\nPG2 Folder=/attacker/");
    plat::CProfileStore r;
    r.FromText(s.ToText());
    EXPECT_EQ(r.GetString("Settings", "Last Open", ""), "/x/evil");
    EXPECT_FALSE(r.Has("Settings", "PG2 Folder"));
}

TEST(ProfileStore, DeleteEntryAndSection)
{
    plat::CProfileStore s;
    s.FromText("[A]\nx=1\ny=2\n[B]\nz=3\n");
    s.DeleteEntry("A", "X");
    s.DeleteSection("b");
    EXPECT_EQ(s.ToText(), "[A]\ny=2\n\n");
}

TEST(ProfileStore, BatchSavesOnce)
{
    tktest::TempDir dir;
    plat::SetProfileStorePath(dir / "p.ini");
    {
        plat::ProfileBatch batch;
        plat::ProfileWriteInt("S", "a", 1);
        plat::ProfileWriteString("S", "b", "two");
        // While the batch is open, writes stay in memory; Commit creates the file with both
        // entries.
        EXPECT_FALSE(plat::FileExists(dir / "p.ini"));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(dir.Read("p.ini"), "[S]\na=1\nb=two\n\n");
    plat::SetProfileStorePath(nullptr);
}

} // namespace
