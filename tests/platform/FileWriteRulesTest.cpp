// The ways a file may be written: create without replacing, patch through a copy, copy without
// ever emptying the source, back up without replacing an earlier backup, copy a set only when
// every target is distinct, and names from data files that never leave their folder.
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using tktest::TempDir;

TEST(AtomicCreate, MustNotExistRefusesAnExistingFileInAnyCase)
{
    TempDir dir;
    dir.Write("Sample.xscn", "the user's scenario");
    for (const char* name : {"Sample.xscn", "SAMPLE.XSCN", "sample.xscn"}) {
        plat::CAtomicFile f;
        EXPECT_FALSE(f.Open(dir / name, "wb", plat::WriteMode::MustNotExist)) << name;
        EXPECT_TRUE(f.Exists()) << name;
        EXPECT_FALSE(plat::WriteWholeFile(dir / name, std::vector<uint8_t>{1}, plat::WriteMode::MustNotExist));
    }
    EXPECT_EQ(dir.Read("Sample.xscn"), "the user's scenario");
    // A new name is written.
    ASSERT_TRUE(plat::WriteWholeFile(dir / "New.xscn", std::vector<uint8_t>{'n'}, plat::WriteMode::MustNotExist));
    EXPECT_EQ(dir.Read("New.xscn"), "n");
}

TEST(AtomicCreate, AFileThatAppearsBeforeTheCommitIsNotReplaced)
{
    TempDir dir;
    plat::CAtomicFile f;
    ASSERT_TRUE(f.Open(dir / "race.txt", "wb", plat::WriteMode::MustNotExist));
    std::fputs("mine", f.fp());
    dir.Write("race.txt", "theirs");
    EXPECT_FALSE(f.Commit());
    EXPECT_TRUE(f.Exists());
    EXPECT_EQ(dir.Read("race.txt"), "theirs");
}

// A link of the new name is an existing entry, whether or not the file it names is there: a new
// file is never written through it into another folder.
TEST(AtomicCreate, MustNotExistRefusesALinkEvenOneThatNamesNothing)
{
    TempDir dir;
    dir.Write("outside/kept.cfg", "the user's config");
    ASSERT_TRUE(plat::CreateFolder(dir / "game"));
    ASSERT_EQ(::symlink((dir / "outside/victim.cfg").GetString(), (dir / "game/New.xscn").GetString()), 0);
    ASSERT_EQ(::symlink((dir / "outside/kept.cfg").GetString(), (dir / "game/Old.xscn").GetString()), 0);
    for (const char* name : {"game/New.xscn", "game/NEW.XSCN", "game/Old.xscn"}) {
        plat::CAtomicFile f;
        EXPECT_FALSE(f.Open(dir / name, "wb", plat::WriteMode::MustNotExist)) << name;
        EXPECT_TRUE(f.Exists()) << name;
        EXPECT_FALSE(plat::WriteWholeFile(dir / name, std::vector<uint8_t>{'x'}, plat::WriteMode::MustNotExist))
            << name;
    }
    EXPECT_FALSE(plat::PathExists(dir / "outside/victim.cfg"));
    EXPECT_EQ(dir.Read("outside/kept.cfg"), "the user's config");

    // A link that appears at the free name before the commit is not written through either.
    plat::CAtomicFile late;
    ASSERT_TRUE(late.Open(dir / "game/Late.xscn", "wb", plat::WriteMode::MustNotExist));
    std::fputs("mine", late.fp());
    ASSERT_EQ(::symlink((dir / "outside/late.cfg").GetString(), (dir / "game/Late.xscn").GetString()), 0);
    EXPECT_FALSE(late.Commit());
    EXPECT_FALSE(plat::PathExists(dir / "outside/late.cfg"));
}

// Deletes, moves, renames and new folders act on the paths they are given: a relative one would
// act in whatever folder the program was started from.
TEST(FileOperations, RelativePathsAreRefused)
{
    TempDir dir;
    dir.Write("KURSK.LOG", "the user's log");
    dir.Write("a.txt", "a");
    const CString here = plat::GetCurrentFolder();
    ASSERT_TRUE(plat::SetCurrentFolder(dir.Path()));
    EXPECT_FALSE(plat::DeleteFile("Kursk.log"));
    EXPECT_FALSE(plat::DeleteFile("KURSK.LOG"));
    EXPECT_FALSE(plat::MoveFile("a.txt", "b.txt", true));
    EXPECT_FALSE(plat::MoveFile(dir / "a.txt", "b.txt", true));
    EXPECT_FALSE(plat::MoveFile("a.txt", dir / "b.txt", true));
    EXPECT_FALSE(plat::RenameNoReplace("a.txt", "c.txt"));
    EXPECT_FALSE(plat::CreateFolder("logs"));
    EXPECT_FALSE(plat::CreateFolderTree("deep/er"));
    plat::SetCurrentFolder(here);
    EXPECT_EQ(dir.Read("KURSK.LOG"), "the user's log");
    EXPECT_EQ(dir.Read("a.txt"), "a");
    for (const char* made : {"b.txt", "c.txt", "logs", "deep"})
        EXPECT_FALSE(plat::PathExists(dir / made)) << made;
}

// A move onto another spelling of the source's name renames it to that spelling; onto the same
// name, or onto another name of the same file, it is not done and says so.
TEST(MoveFile, OntoItsOwnFileIsNeverReportedDone)
{
    TempDir dir;
    dir.Write("kursk.xscn", "scenario");
    // Another spelling: the name on disk takes it.
    EXPECT_TRUE(plat::MoveFile(dir / "kursk.xscn", dir / "Kursk.xscn", false));
    plat::ForgetFolderListings();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path().GetString()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Kursk.xscn"});
    EXPECT_EQ(dir.Read("Kursk.xscn"), "scenario");

    // The same name, in either mode.
    for (bool replace : {false, true})
        EXPECT_FALSE(plat::MoveFile(dir / "Kursk.xscn", dir / "Kursk.xscn", replace)) << replace;
    // A hard link of the same file, and a symbolic link to it: nothing moves, and not done.
    ASSERT_EQ(::link((dir / "Kursk.xscn").GetString(), (dir / "hard.xscn").GetString()), 0);
    ASSERT_EQ(::symlink((dir / "Kursk.xscn").GetString(), (dir / "soft.xscn").GetString()), 0);
    for (const char* other : {"hard.xscn", "soft.xscn"}) {
        EXPECT_FALSE(plat::MoveFile(dir / other, dir / "Kursk.xscn", true)) << other;
        EXPECT_FALSE(plat::MoveFile(dir / "Kursk.xscn", dir / other, true)) << other;
        EXPECT_TRUE(plat::PathExists(dir / other)) << other;
    }
    struct stat st;
    ASSERT_EQ(::lstat((dir / "Kursk.xscn").GetString(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.Read("Kursk.xscn"), "scenario");
}

TEST(AtomicWriter, RelativePathsAreRefused)
{
    TempDir dir;
    const CString here = plat::GetCurrentFolder();
    ASSERT_TRUE(plat::SetCurrentFolder(dir.Path()));
    EXPECT_FALSE(plat::WriteWholeFile(".mapx", std::vector<uint8_t>{1}));
    EXPECT_FALSE(plat::WriteWholeFile("_map_data.txt", std::vector<uint8_t>{1}));
    dir.Write("a.txt", "a");
    EXPECT_FALSE(plat::CopyFile(dir / "a.txt", "b.txt", false));
    EXPECT_FALSE(plat::PathExists(dir / ".mapx"));
    EXPECT_FALSE(plat::PathExists(dir / "b.txt"));
    plat::SetCurrentFolder(here);
}

TEST(AtomicWriter, PatchChangesBytesThroughACopy)
{
    TempDir dir;
    dir.Write("k.xscn", "abcdef");
    ::chmod((dir / "k.xscn").GetString(), 0640);
    const uint8_t one = 1;
    ASSERT_TRUE(plat::PatchFile(dir / "K.XSCN", 2, &one, 1));
    EXPECT_EQ(dir.Read("k.xscn"), std::string("ab\x01" "def"));
    struct stat st;
    ASSERT_EQ(::stat((dir / "k.xscn").GetString(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Past the end, or a missing file: nothing is written, nothing made.
    EXPECT_FALSE(plat::PatchFile(dir / "k.xscn", 6, &one, 1));
    EXPECT_FALSE(plat::PatchFile(dir / "none.xscn", 0, &one, 1));
    EXPECT_FALSE(plat::PathExists(dir / "none.xscn"));
    EXPECT_EQ(dir.Read("k.xscn"), std::string("ab\x01" "def"));
}

TEST(AtomicWriter, SetCommitWorksWithoutHardLinks)
{
    TempDir dir;
    dir.Write("EQUIP.xeqp", "old e");
    dir.Write("EQUIP.txt", "old names");
    const bool prev = plat::SetAtomicNoHardLinks(true);
    {
        plat::CAtomicFile a, b;
        ASSERT_TRUE(a.Open(dir / "EQUIP.xeqp"));
        ASSERT_TRUE(b.Open(dir / "EQUIP.txt"));
        std::fputs("new e", a.fp());
        std::fputs("new names", b.fp());
        EXPECT_TRUE(plat::CommitAll({&a, &b}));
    }
    EXPECT_EQ(dir.Read("EQUIP.xeqp"), "new e");
    EXPECT_EQ(dir.Read("EQUIP.txt"), "new names");
    plat::SetAtomicNoHardLinks(prev);
    // No kept copy or temporary is left behind.
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path().GetString())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
}

TEST(CopyFile, NeverOntoItselfAndNeverEmptiesTheSource)
{
    TempDir dir;
    dir.Write("scn/Kursk.xscn", std::string(5000, 'k'));
    dir.Write("MAP12.mapx", "map bytes");
    // The same name, and a name that resolves to the same file by its case.
    EXPECT_FALSE(plat::CopyFile(dir / "scn/Kursk.xscn", dir / "scn/Kursk.xscn", false));
    EXPECT_FALSE(plat::CopyFile(dir / "MAP12.mapx", dir / "map12.mapx", false));
    EXPECT_EQ(dir.Read("scn/Kursk.xscn"), std::string(5000, 'k'));
    EXPECT_EQ(dir.Read("MAP12.mapx"), "map bytes");
    EXPECT_TRUE(plat::SameFile(dir / "MAP12.mapx", dir / "map12.MAPX"));
}

TEST(CopyFile, AFailedCopyKeepsTheExistingTarget)
{
    TempDir dir;
    dir.Write("a.bak", "first backup");
    // The source cannot be read: the target stays.
    EXPECT_FALSE(plat::CopyFile(dir / "missing.xscn", dir / "a.bak", false));
    EXPECT_EQ(dir.Read("a.bak"), "first backup");
    dir.Write("src", "new");
    EXPECT_FALSE(plat::CopyFile(dir / "src", dir / "A.BAK", true)) << "exists in another case";
    EXPECT_EQ(dir.Read("a.bak"), "first backup");
    EXPECT_TRUE(plat::CopyFile(dir / "src", dir / "a.bak", false));
    EXPECT_EQ(dir.Read("a.bak"), "new");
}

TEST(Backup, ASecondRunKeepsTheFirstBackup)
{
    TempDir dir;
    dir.Write("Kursk.xscn", "original");
    const CString first = plat::MakeBackup(dir / "Kursk.xscn", dir / "Kursk.xscn.BAK");
    EXPECT_EQ(first, dir / "Kursk.xscn.BAK");
    dir.Write("Kursk.xscn", "changed once");
    const CString second = plat::MakeBackup(dir / "Kursk.xscn", dir / "kursk.xscn.bak");
    EXPECT_EQ(second, dir / "kursk.xscn.bak2");
    EXPECT_EQ(dir.Read("Kursk.xscn.BAK"), "original");
    EXPECT_EQ(dir.Read("kursk.xscn.bak2"), "changed once");
    // A backup named like its source (a backup folder that is the input folder) never replaces
    // the source.
    const CString self = plat::MakeBackup(dir / "Kursk.xscn", dir / "KURSK.XSCN");
    EXPECT_NE(self, CString());
    EXPECT_FALSE(plat::SameFile(self, dir / "Kursk.xscn"));
    EXPECT_EQ(dir.Read("Kursk.xscn"), "changed once");
    // No source: no backup.
    EXPECT_EQ(plat::MakeBackup(dir / "none.xscn", dir / "none.bak"), CString());
    EXPECT_FALSE(plat::PathExists(dir / "none.bak"));
}

TEST(CopySet, TwoSourcesOnOneTargetAreRefusedBeforeAnyByteMoves)
{
    TempDir dir;
    dir.Write("Alpha.xscn", "alpha");
    dir.Write("scen00.xscn", "scen00");
    dir.Write("b.xscn", "b");
    dir.Write("out/exists.xscn", "keep");
    struct Case {
        const char* what;
        std::vector<std::pair<CString, CString>> copies;
        bool replace;
        const char* clash;
    };
    const std::vector<Case> cases = {
        {"two onto one, in another case",
         {{dir / "Alpha.xscn", dir / "out/scen00.xscn"}, {dir / "scen00.xscn", dir / "out/SCEN00.xscn"}},
         true,
         "out/SCEN00.xscn"},
        {"a target that is a source",
         {{dir / "Alpha.xscn", dir / "b.xscn"}, {dir / "b.xscn", dir / "out/b.xscn"}},
         true,
         "b.xscn"},
        {"an existing target when nothing may be replaced",
         {{dir / "Alpha.xscn", dir / "out/new.xscn"}, {dir / "b.xscn", dir / "out/exists.xscn"}},
         false,
         "out/exists.xscn"},
    };
    for (const Case& c : cases) {
        CString clash;
        EXPECT_FALSE(plat::CopyFileSet(c.copies, c.replace, &clash)) << c.what;
        EXPECT_EQ(clash, dir / c.clash) << c.what;
        EXPECT_FALSE(plat::PathExists(dir / "out/scen00.xscn")) << c.what;
        EXPECT_FALSE(plat::PathExists(dir / "out/new.xscn")) << c.what;
        EXPECT_EQ(dir.Read("b.xscn"), "b") << c.what;
        EXPECT_EQ(dir.Read("out/exists.xscn"), "keep") << c.what;
    }
    EXPECT_TRUE(plat::CopyFileSet({{dir / "Alpha.xscn", dir / "out/a.xscn"}, {dir / "b.xscn", dir / "out/b.xscn"}}, false));
    EXPECT_EQ(dir.Read("out/a.xscn"), "alpha");
}

TEST(DataNames, OnlyPlainFileNamesAreJoined)
{
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {{"Kursk.xscn", true}, {"x", true},         {"sub\\x", false}, {"sub/x", false},
                          {"..", false},        {".", false},        {"", false},       {"C:x", false},
                          {"..\\up", false},    {"a*b", false},      {"Ke\xe9.xscn", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(plat::IsPlainFileName(c.name), c.plain) << c.name;
        EXPECT_EQ(plat::JoinDataName("/g/SCENARIO/", c.name).IsEmpty(), !c.plain) << c.name;
    }
    EXPECT_EQ(plat::JoinDataName("/g/SCENARIO/", "Kursk.xscn"), CString("/g/SCENARIO/Kursk.xscn"));
    EXPECT_EQ(plat::JoinDataName("/g/SCENARIO", "Kursk.xscn"), CString("/g/SCENARIO/Kursk.xscn"));
}

namespace {
std::vector<CString> g_dialogAnswers;
size_t g_dialogRound = 0;
CString ShowScripted(void*, const plat::FilePickRequest&)
{
    return g_dialogRound < g_dialogAnswers.size() ? g_dialogAnswers[g_dialogRound++] : CString();
}
} // namespace

TEST(SaveDialog, TheExtensionIsAddedBeforeTheReplaceQuestion)
{
    TempDir dir;
    dir.Write("Report.txt", "the old report");
    tktest::ScriptedUiHost host;
    plat::FilePickRequest req;
    req.open = false;
    req.defExt = "txt";
    req.title = "Save report";

    // "Report" typed where "Report.txt" exists: asked; No shows the dialog again, then Cancel.
    g_dialogAnswers = {dir / "Report"};
    g_dialogRound = 0;
    EXPECT_EQ(plat::FinishSavePick(host, req, ShowScripted, nullptr), CString());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, CString("Report.txt already exists.\nDo you want to replace it?"));
    EXPECT_EQ(g_dialogRound, 1u);

    // Yes takes the name with its extension.
    host.boxAnswers = {IDYES};
    g_dialogAnswers = {dir / "Report"};
    g_dialogRound = 0;
    EXPECT_EQ(plat::FinishSavePick(host, req, ShowScripted, nullptr), dir / "Report.txt");

    // A new name is not asked about; an open dialog never asks.
    host.boxes.clear();
    g_dialogAnswers = {dir / "Other"};
    g_dialogRound = 0;
    EXPECT_EQ(plat::FinishSavePick(host, req, ShowScripted, nullptr), dir / "Other.txt");
    req.open = true;
    g_dialogAnswers = {dir / "Report.txt"};
    g_dialogRound = 0;
    EXPECT_EQ(plat::FinishSavePick(host, req, ShowScripted, nullptr), dir / "Report.txt");
    EXPECT_TRUE(host.boxes.empty());
}

// An open dialog hands back a file that exists as it was picked: the default extension is for
// a name typed without one, never for a picked file that has none (a "Readme", a "Kursk" kept
// without its extension). Adding it would open a file the user did not pick, or none.
TEST(OpenDialog, APickedFileWithoutExtensionIsTakenAsItIs)
{
    TempDir dir;
    dir.Write("Readme", "notes");
    dir.Write("Kursk", "a scenario kept without its extension");
    dir.Write("Kursk.xscn", "another scenario");
    tktest::ScriptedUiHost host;
    plat::FilePickRequest req;
    req.open = true;
    req.defExt = "xscn";
    struct Case {
        const char* picked;
        const char* taken;
    };
    const Case cases[] = {{"Readme", "Readme"}, {"Kursk", "Kursk"}, {"Kursk.xscn", "Kursk.xscn"}};
    for (const Case& c : cases) {
        g_dialogAnswers = {dir / c.picked};
        g_dialogRound = 0;
        EXPECT_EQ(plat::FinishSavePick(host, req, ShowScripted, nullptr), dir / c.taken) << c.picked;
        EXPECT_EQ(plat::FinalPickName(req, dir / c.picked), dir / c.taken) << c.picked;
    }
    EXPECT_TRUE(host.boxes.empty());
}
