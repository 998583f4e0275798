// The campaign file: .xcam written and read back byte for byte, the older 50-entry form, the
// names tidied before a save, the scenario checks and the conversion offer of a load, .cam
// campaigns saved as .xcam, failed loads and saves that change nothing, the title reader of
// the picker's preview, and the movie and sound look-ups.
#include "GameFileFixture.h"
#include "platform/base/UiHost.h"
#include "tests/support/Pg2Fixtures.h"

#include "data/CGameFileFormats.h"
#include "data/FileCAM.h"
#include "data/Pg2Formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace pg2 = tktest::pg2;

namespace {

void Put(char* field, const char* text)
{
    std::strcpy(field, text);
}

uint32_t Options(const FileCAM& c, int slot)
{
    return c.scenario[slot].options;
}

// The first offset where two files differ, -1 when they are the same (big files are never
// printed whole).
long FirstDiff(const std::string& a, const std::string& b)
{
    if (a == b)
        return -1;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return static_cast<long>(n);
}

} // namespace

class FileCAMTest : public GameFileTest {
protected:
    void SetUp() override
    {
        GameFileTest::SetUp();
        InstallPg2Readers(InstallGameFileLoaders());
        theSettings.Options2 |= kOpt2SkipOKs;
        cam = std::make_unique<FileCAM>();
    }
    void TearDown() override
    {
        cam.reset();
        InstallGameFileFormats(nullptr);
        InstallPg2ScenarioReader(nullptr);
        InstallPg2EqpRecordReader(nullptr);
        GameFileTest::TearDown();
    }
    // A campaign of three entries: a scenario, a choice and a scenario that exists only as .scn.
    void Fill(FileCAM& c)
    {
        c.scenarioCount = 3;
        c.startPrestige = 750;
        Put(c.victoryMovie, "win");
        Put(c.defeatMovie, "lose");
        Put(c.introName, "intro");
        Put(c.titleCopy, "Road east");
        c.country = 9;
        c.aiVersion = 2;
        SCamScenario& a = c.scenario[0];
        Put(a.name, "alpha");
        Put(a.video, "avid");
        Put(a.text, "abrief.TXT");
        a.outcome[1].prestige = -40;
        Put(a.outcome[1].music, "march");
        a.branch[0].next = 2;
        a.carried567[68] = 0x5A;
        a.hqCoreFace = 4;
        SCamScenario& b = c.scenario[1];
        Put(b.name, "pick");
        b.options = kCamOptChoice;
        Put(c.scenario[2].name, "bravo");
    }
    std::string Saved(FileCAM& c, const char* rel)
    {
        EXPECT_TRUE(c.Save(dir / rel, TRUE));
        return dir.Read(rel);
    }
    std::unique_ptr<FileCAM> cam;
};

TEST_F(FileCAMTest, SavedFileReadsBackByteForByteAlsoWithoutItsLastByte)
{
    // Every scenario exists, so no load changes the missing-scenario bits.
    dir.Write("SCENARIO/alpha.xscn", "x");
    dir.Write("SCENARIO/bravo.xscn", "x");
    Fill(*cam);
    const std::string first = Saved(*cam, "SCENARIO/c.xcam");
    ASSERT_EQ(first.size(), 63747u);
    EXPECT_EQ(first[63746], 0);

    auto back = std::make_unique<FileCAM>();
    CString p = dir / "SCENARIO/c.xcam";
    ASSERT_TRUE(back->Load(p, TRUE));
    EXPECT_EQ(back->loaded, 1);
    EXPECT_EQ(+(back->scenarioCount), 3);
    EXPECT_STREQ(back->scenario[0].name, "alpha");
    EXPECT_EQ(back->scenario[0].hqCoreFace, 4);
    EXPECT_EQ(back->scenario[0].outcome[1].prestige, -40);
    EXPECT_EQ(back->scenario[0].carried567[68], 0x5A);
    EXPECT_EQ(FirstDiff(Saved(*back, "SCENARIO/d.xcam"), first), -1);

    dir.Write("SCENARIO/short.xcam", first.substr(0, 63746));
    auto shorter = std::make_unique<FileCAM>();
    p = dir / "SCENARIO/short.xcam";
    ASSERT_TRUE(shorter->Load(p, TRUE));
    EXPECT_EQ(FirstDiff(Saved(*shorter, "SCENARIO/e.xcam"), first), -1);
}

TEST_F(FileCAMTest, VersionOneFileOfFiftyEntriesSavesAsVersionThree)
{
    CByteWriter w;
    w.U16(1);
    w.U16(70); // more than the 50 entries the file holds
    w.U16(500);
    w.FixedStr("win", 20);
    w.FixedStr("lose", 20);
    for (int i = 0; i < 50; ++i) {
        SCamScenario e{};
        std::snprintf(e.name, sizeof e.name, "s%02d", i);
        e.hqCoreFace = 7; // not yet a face in this version
        WriteCamScenario(w, e);
    }
    ASSERT_EQ(w.Size(), 31846u);
    w.FixedStr("intro", 20);
    w.FixedStr("Old title", 78);
    w.U8(5);
    w.U8(1);
    dir.Write("SCENARIO/old.xcam", gamefile::AsString(w.Data()));

    CString p = dir / "SCENARIO/old.xcam";
    ASSERT_TRUE(cam->Load(p, TRUE));
    EXPECT_EQ(+(cam->scenarioCount), 50);
    EXPECT_STREQ(cam->introName, "intro");
    EXPECT_EQ(cam->country, 5);
    EXPECT_EQ(cam->aiVersion, 1);
    EXPECT_EQ(cam->scenario[49].hqCoreFace, 0);

    const std::string saved = Saved(*cam, "SCENARIO/old.xcam");
    ASSERT_EQ(saved.size(), 63747u);
    EXPECT_EQ(saved[0], 3);
    EXPECT_EQ(saved.substr(46 + 49 * 636 + 8, 4), std::string("s49\0", 4));
    EXPECT_EQ(FirstDiff(saved.substr(46 + 50 * 636, 50 * 636), std::string(50 * 636, '\0')), -1);
    // The intro text name is stored as its base name.
    EXPECT_EQ(saved.substr(63646, 6), std::string("intro\0", 6));
}

TEST_F(FileCAMTest, NamesAreTidiedBeforeWriting)
{
    struct Case {
        const char* what;
        const char* field; // "name", "text", "outcome text"
        bool choice;
        const char* in;
        const char* stored;
    };
    const Case cases[] = {
        {"scenario name loses .xscn", "name", false, "name.xscn", "name"},
        {"scenario name loses its folder", "name", false, "C:\\G\\SCENARIO\\deep.xscn", "deep"},
        {"intro file gets .TXT", "text", false, "brief", "brief.TXT"},
        {"intro file keeps its extension", "text", false, "brief.txt", "brief.txt"},
        {"extension alone is emptied", "text", false, ".TXT", ""},
        {"outcome text gets .TXT", "outcome text", false, "won", "won.TXT"},
        {"choice entry's intro untouched", "text", true, "brief", "brief"},
        {"choice entry's outcome untouched", "outcome text", true, "won", "won"},
    };
    for (const Case& k : cases) {
        auto c = std::make_unique<FileCAM>();
        c->scenarioCount = 1;
        SCamScenario& e = c->scenario[0];
        Put(e.name, "x");
        if (k.choice)
            e.options = kCamOptChoice;
        char* field = std::strcmp(k.field, "name") == 0   ? e.name
                      : std::strcmp(k.field, "text") == 0 ? e.text
                                                          : e.outcome[3].text;
        Put(field, k.in);
        CByteWriter w;
        WriteXcamData(w, c.get());
        CByteReader in(w.Data());
        auto back = std::make_unique<SCamfile>();
        ASSERT_TRUE(ReadXcamData(in, *back)) << k.what;
        const SCamScenario& r = back->scenario[0];
        const char* got = std::strcmp(k.field, "name") == 0   ? r.name
                          : std::strcmp(k.field, "text") == 0 ? r.text
                                                              : r.outcome[3].text;
        EXPECT_STREQ(got, k.stored) << k.what;
    }
    // ".xscn" alone as a scenario name empties it, and an entry without a name is all zeros.
    auto c = std::make_unique<FileCAM>();
    c->scenarioCount = 2;
    Put(c->scenario[0].name, ".xscn");
    c->scenario[1].prestigeCap = 9;
    Put(c->scenario[1].video, "stray");
    CByteWriter w;
    WriteXcamData(w, c.get());
    EXPECT_EQ(FirstDiff(std::string(w.Data().begin() + 46, w.Data().begin() + 46 + 2 * 636),
                        std::string(2 * 636, '\0')),
              -1);
}

TEST_F(FileCAMTest, ScenarioOnlyInOldFormatIsOfferedForConversionOnce)
{
    Fill(*cam);
    ASSERT_TRUE(cam->Save(dir / "SCENARIO/conv.xcam", TRUE));
    dir.Write("SCENARIO/alpha.xscn", "x");
    dir.Write("SCENARIO/bravo.scn", pg2::AsString(pg2::ScnBytes(pg2::ThreeUnits())));
    dir.Write("SCENARIO/bravo.smx", pg2::AsString(pg2::SmxBytes()));
    dir.Write("MAP/ardennes.map", pg2::AsString(pg2::MapBytes(7, [](int r, int c) { return (r + c) % 15; })));
    dir.Write("SCENARIO/pick.scn", "a choice entry is never converted");

    // A quiet load finds the entry but asks nothing and loads no equipment file.
    auto quiet = std::make_unique<FileCAM>();
    CString p = dir / "SCENARIO/conv.xcam";
    ASSERT_TRUE(quiet->Load(p, TRUE));
    EXPECT_TRUE(Options(*quiet, 2) & kCamOptXscnMissing);
    EXPECT_FALSE(Options(*quiet, 0) & kCamOptXscnMissing);
    EXPECT_EQ(Options(*quiet, 1), kCamOptChoice);
    EXPECT_EQ(quiet->convertScn, 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(theFileEQP.loaded, 0);

    // No: nothing converted, the flag stays until the next load.
    ui.boxAnswers = {IDNO};
    ASSERT_TRUE(cam->Load(p, FALSE));
    EXPECT_EQ(theFileEQP.loaded, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(std::string(ui.boxes[0].text.GetString()).find("  Campaign: conv.xcam\n"), std::string::npos);
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/bravo.xscn"));
    EXPECT_EQ(cam->modified, 0);

    // Yes: the .scn becomes an .xscn and the campaign counts as modified.
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    ASSERT_TRUE(cam->Load(p, FALSE));
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(plat::FileExists(dir / "SCENARIO/bravo.xscn"));
    EXPECT_FALSE(plat::FileExists(dir / "SCENARIO/pick.xscn"));
    EXPECT_EQ(cam->modified, 1);
    EXPECT_EQ(cam->convertScn, 0);

    // Now every scenario exists: no question, whatever another campaign holds.
    ui.boxes.clear();
    ASSERT_TRUE(cam->Load(p, FALSE));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(Options(*cam, 2) & kCamOptXscnMissing);
    // The missing intro text was logged.
    EXPECT_NE(LogText().find("Scen #-1 [Intro missing] intro.txt"), std::string::npos) << LogText();
}

TEST_F(FileCAMTest, OldCampaignSavesAsXcamBesideIt)
{
    dir.Write("SCENARIO/camintro.txt", "Road to Moscow\n");
    const std::string old = pg2::AsString(pg2::CamBytes(12));
    dir.Write("SCENARIO/east.cam", old);
    CString p = dir / "SCENARIO/east.cam";
    ASSERT_TRUE(cam->Load(p, TRUE));
    EXPECT_EQ(+(cam->scenarioCount), 12);
    EXPECT_FALSE(cam->Save(cam->path, FALSE)); // the writer never turns .cam into .xcam itself
    ASSERT_TRUE(cam->Save(plat::WithKindExtension(cam->path, "xcam"), FALSE));
    EXPECT_EQ(cam->path, dir / "SCENARIO/east.xcam");
    EXPECT_EQ(dir.Read("SCENARIO/east.cam"), old);
    EXPECT_EQ(dir.Read("SCENARIO/east.xcam").size(), 63747u);
}

TEST_F(FileCAMTest, CutFileAndUnwritableFolderChangeNothing)
{
    Fill(*cam);
    ASSERT_TRUE(cam->Save(dir / "SCENARIO/keep.xcam", TRUE));
    const std::string before = dir.Read("SCENARIO/keep.xcam");
    const CString keepPath = cam->path;

    dir.Write("SCENARIO/cut.xcam", before.substr(0, 40000));
    CString p = dir / "SCENARIO/cut.xcam";
    EXPECT_FALSE(cam->Load(p, FALSE));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(std::string(ui.boxes[0].text.GetString()).find("cut.xcam"), std::string::npos);
    EXPECT_EQ(cam->path, keepPath);
    EXPECT_STREQ(cam->scenario[0].name, "alpha");
    EXPECT_EQ(+(cam->scenarioCount), 3);

    // A folder that cannot be written in (here: one that does not exist): the error, and the
    // old path and file stay.
    cam->SetModified(1);
    ui.boxes.clear();
    EXPECT_FALSE(cam->Save(dir / "NOSUCH/new.xcam", TRUE));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(std::string(ui.boxes[0].text.GetString()).find("Error on creating ["), std::string::npos);
    EXPECT_EQ(cam->path, keepPath);
    EXPECT_EQ(cam->modified, 1);
    EXPECT_EQ(dir.Read("SCENARIO/keep.xcam"), before);

    // A full disk while replacing the old file leaves it as it was.
    plat::SetAtomicCommitFailHook([](const CString&) { return true; });
    EXPECT_FALSE(cam->Save(keepPath, TRUE));
    plat::SetAtomicCommitFailHook(nullptr);
    EXPECT_EQ(dir.Read("SCENARIO/keep.xcam"), before);
}

TEST_F(FileCAMTest, TitleTextDatesAndThePickersPreview)
{
    Fill(*cam);
    ASSERT_TRUE(cam->Save(dir / "SCENARIO/t.xcam", FALSE));
    // No intro text file yet: one was written with "No title".
    EXPECT_EQ(dir.Read("SCENARIO/intro.txt"), "No title\n\n");
    dir.Write("SCENARIO/intro.txt", "Drive to the coast\nmore\n");
    uint16_t count = 0;
    EXPECT_EQ(ReadCampaignTitle(dir / "SCENARIO/t.xcam", &count), "Drive to the coast");
    EXPECT_EQ(count, 3);
    dir.Write("SCENARIO/intro.txt", "\n");
    EXPECT_EQ(ReadCampaignTitle(dir / "SCENARIO/t.xcam", &count), "");
    dir.Write("SCENARIO/intro.txt", "");
    CString p = dir / "SCENARIO/t.xcam";
    ASSERT_TRUE(cam->Load(p, TRUE));
    EXPECT_EQ(cam->titleText, "");

    // A version 1 file keeps its trailer after 50 entries.
    std::string v1 =
        dir.Read("SCENARIO/t.xcam").substr(0, 31846) + dir.Read("SCENARIO/t.xcam").substr(63646, 100);
    v1[0] = 1;
    dir.Write("SCENARIO/v1.xcam", v1);
    dir.Write("SCENARIO/intro.txt", "Old one\n");
    EXPECT_EQ(ReadCampaignTitle(dir / "SCENARIO/v1.xcam", &count), "Old one");
    EXPECT_EQ(ReadCampaignTitle(dir / "SCENARIO/none.xcam", &count), "");

    // Dates: " 6 Jun 1944" from a .scn, "SCN not found", and nothing past the count.
    pg2::Bytes scn(40, 0);
    scn[8] = 6;
    scn[10] = 6;
    scn[12] = 44;
    dir.Write("SCENARIO/bravo.scn", pg2::AsString(scn));
    theSettings.BaseYear = 1900;
    cam->scenario[2].options |= kCamOptXscnMissing;
    EXPECT_EQ(cam->GetScenarioDate(2), " 6 Jun 1944");
    EXPECT_EQ(cam->GetScenarioDate(0), "SCN not found");
    EXPECT_EQ(cam->GetScenarioDate(3), "");
}

TEST_F(FileCAMTest, ScenarioTitlesOfTheEntries)
{
    Fill(*cam);
    cam->path = dir / "SCENARIO/t.xcam";
    CScenFile s;
    gamefile::BuildSmallScenario(s, 3, "alpha");
    WriteScenario(s, "alpha.xscn");
    dir.Write("SCENARIO/alpha.txt", "Not this one\n");
    dir.Write("SCENARIO/bravo.scn", "old");
    dir.Write("SCENARIO/bravo.txt", "Bravo from its text\r\n");
    dir.Write("SCENARIO/pick.txt", "Pick a road\n");
    // The names section of the .xscn, the text file of an older scenario (also without the
    // bit a load sets), the text file of a choice, nothing past the count.
    EXPECT_EQ(cam->GetScenarioTitle(0), "Alpha title");
    EXPECT_EQ(cam->GetScenarioTitle(1), "Pick a road");
    EXPECT_EQ(cam->GetScenarioTitle(2), "Bravo from its text");
    EXPECT_EQ(cam->GetScenarioTitle(3), "");
    EXPECT_EQ(cam->GetScenarioTitle(-1), "");
    // A name with folders names no file: neither the one outside the campaign folder nor the
    // one of its last part inside it.
    Put(cam->scenario[2].name, "../bravo");
    dir.Write("bravo.xscn", "outside");
    dir.Write("bravo.txt", "Outside\n");
    EXPECT_EQ(cam->GetScenarioTitle(2), "");
}

TEST_F(FileCAMTest, SoundsAndMoviesAreFoundInTheEquipmentFolderFirst)
{
    tktest::TempDir game;
    theSettings.GameFolder = game.Path() + "/";
    game.Write("SOUND/theme.mp3", "g");
    game.Write("SOUND/hymn.wav", "g");
    game.Write("SMACK/intro.avi", "g");
    EXPECT_EQ(FindSoundFile("theme"), game / "SOUND/theme.mp3");
    EXPECT_EQ(FindSoundFile("hymn.wav"), game / "SOUND/hymn.wav");
    EXPECT_EQ(FindSoundFile("C:\\X\\hymn.wav"), ""); // a stored name with a folder names no file
    dir.Write("SOUND/theme.mp3", "e");
    EXPECT_EQ(FindSoundFile("theme"), dir / "SOUND/theme.mp3");
    dir.Write("SOUND/theme.ogg", "e");
    EXPECT_EQ(FindSoundFile("theme"), dir / "SOUND/theme.ogg");
    EXPECT_EQ(FindSoundFile("none"), "");
    EXPECT_EQ(FindMovieFile("intro"), game / "SMACK/intro.avi");
    dir.Write("SMACK/intro.avi", "e");
    EXPECT_EQ(FindMovieFile("intro.smk"), dir / "SMACK/intro.avi");

    // Pickers store base names; cancelling gives an empty text.
    ui.pickAnswers = {dir / "SMACK/intro.avi", game / "SOUND/hymn.wav"};
    EXPECT_EQ(FileCAM::AskVideoName(""), "intro");
    EXPECT_EQ(ui.filePicks.back().path, dir / "SMACK/*.avi");
    EXPECT_EQ(FileCAM::AskMusicName("hymn"), "hymn");
    EXPECT_EQ(FileCAM::AskTextName("brief"), "");
    EXPECT_EQ(ui.filePicks.back().title, "Select text file");
}
