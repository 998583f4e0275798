// The campaign view's tools for its selected slot: renaming the slot's scenario with its text
// files, the "T" previews, and the prototype buttons with the older .proto conversion.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/CCampViewData.h"
#include "campaign/CampViewTools.h"
#include "core/MediaPlayback.h"
#include "data/CScenFile.h"
#include "data/FileChoice.h"
#include "data/ScnSummary.h"
#include "map/MapId.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileSys.h"

#include <functional>
#include <memory>

using namespace tktest;

namespace {

class RecordingPlayer : public IMediaPlayer {
public:
    BOOL PlaySound(const CString& path, BOOL) override
    {
        played.push_back("sound " + path);
        return TRUE;
    }
    void CloseSound() override {}
    BOOL PlayMovie(const CString& path, void*) override
    {
        played.push_back("movie " + path);
        return TRUE;
    }
    std::vector<CString> played;
};

class CampViewTools : public CampaignTest {
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        WriteCampaign();
        // alpha becomes a scenario the renaming can load and write again.
        CScenFile s;
        s.UseOwnUnits();
        s.version = 27;
        s.kind = 2;
        s.player[0].country = 3;
        s.player[1].country = 4;
        s.player[1].side = 1;
        s.CountPlayers();
        s.title = "Ardennes";
        s.m_Rows = s.m_Cols = 4;
        plat::CAtomicFile out;
        ASSERT_TRUE(out.Open(dir / "SCENARIO/alpha.xscn", "wb"));
        ASSERT_TRUE(s.WriteSections(out));
        view = std::make_unique<CCampViewData>(theCampaign);
        view->Refill();
    }
    void TearDown() override
    {
        view.reset();
        InstallCampProtoList(nullptr);
        CampaignTest::TearDown();
    }
    void Select(int slot)
    {
        view->selected = slot;
        view->ShowSlot();
    }
    bool Exists(const char* rel) const { return plat::FileExists((dir / rel).GetString()); }
    std::string Text(const char* rel) const { return ReadFileBytes((dir / rel).GetString()); }
    CString Field(const char* field) const { return CString(field, static_cast<int>(strnlen(field, 20))); }

    std::unique_ptr<CCampViewData> view;
};

} // namespace

TEST(CampViewToolsNames, NewScenarioNamesArePlainNamesOfAtMost15Characters)
{
    struct Case {
        const char* name;
        bool ok;
    } const cases[] = {
        {"nuevo", true},
        {"Kursk 43", true},
        {"abcdefghijklmno", true},
        {"\xE9t\xE9", true},
        {"abcdefghijklmnop", false},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"a.b", false},
        {"c:x", false},
        {"a*b", false},
        {" lead", false},
        {"trail ", false},
        {"tab\tin", false},
        {"q?", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidNewScenarioName(c.name) != 0, c.ok) << c.name;
}

TEST_F(CampViewTools, RenameTakesTheSlotAndItsTextFilesButNeverReplacesAFile)
{
    SCamScenario& e = theCampaign.scenario[0];
    std::strcpy(e.outcome[1].text, "vt");
    std::strcpy(e.outcome[3].text, "lt");
    dir.Write("SCENARIO/txt.txt", "intro");
    dir.Write("SCENARIO/ot.txt", "shared by BV and TV");
    dir.Write("SCENARIO/vt.txt", "victory");
    dir.Write("SCENARIO/nuevov.txt", "someone else's");
    dir.Write("SCENARIO/taken.xscn", "x");
    Select(0);
    // Refused in turn: a folder, 16 characters, the same name in other letters, a name taken.
    ui.promptAnswers = {"a/b", "abcdefghijklmnop", "ALPHA", "taken", "nuevo"};
    // Four refusals, the scenario rename's own confirmation and report, the text question.
    ui.boxAnswers = {IDOK, IDOK, IDOK, IDOK, IDYES, IDOK, IDYES};
    ASSERT_TRUE(CampRenameScenario(*view));

    EXPECT_EQ(ui.prompts,
              (std::vector<CString>{"Select new filename (less than 15 chars)",
                                    "Select new filename (less than 15 chars)",
                                    "Select new filename (less than 15 chars)",
                                    "Select a different new filename", "Selecta different new filename"}));
    ASSERT_GE(ui.boxes.size(), 8u);
    EXPECT_EQ(ui.boxes[2].text, "Must choose a different new filename ..");
    EXPECT_NE(ui.boxes[3].text.Find("taken.xscn already exists...\nChoose a different new filename"), -1);
    EXPECT_TRUE(Exists("SCENARIO/nuevo.xscn"));
    EXPECT_FALSE(Exists("SCENARIO/alpha.xscn"));
    EXPECT_EQ(Field(e.name), "nuevo.xscn");
    EXPECT_EQ(Field(e.text), "nuevoi.txt");
    EXPECT_EQ(Field(e.outcome[0].text), "nuevobv.txt");
    EXPECT_EQ(Field(e.outcome[1].text), "vt"); // nuevov.txt is another file: kept as it was
    EXPECT_EQ(Field(e.outcome[2].text), "nuevotv.txt");
    EXPECT_EQ(Field(e.outcome[3].text), "nuevol.txt");
    EXPECT_EQ(Text("SCENARIO/nuevoi.txt"), "intro");
    EXPECT_EQ(Text("SCENARIO/nuevobv.txt"), "shared by BV and TV");
    EXPECT_EQ(Text("SCENARIO/vt.txt"), "victory");
    EXPECT_EQ(Text("SCENARIO/nuevov.txt"), "someone else's");
    EXPECT_EQ(ui.boxes.back().text,
              "Done!\nScenario renamed and 2 text files ranamed accordingly\n" + dir / "SCENARIO/vt.txt" +
                  " kept its name: " + dir / "SCENARIO/nuevov.txt" + " cannot take it\n");
    EXPECT_EQ(theCampaign.modified, 1);
    EXPECT_EQ(view->listLines[0], "00  nuevo.xscn");
    EXPECT_EQ(view->outcome[0].text, "nuevobv.txt");
}

TEST_F(CampViewTools, RenameWithoutTextFilesStillFollowsTheScenarioAndRefusesOtherSlots)
{
    Select(0);
    const CString text = Field(theCampaign.scenario[0].text);
    ui.promptAnswers = {"solo"};
    ui.boxAnswers = {IDYES, IDOK, IDNO};
    ASSERT_TRUE(CampRenameScenario(*view));
    // The scenario moved: the slot names it even though its text files keep their names.
    EXPECT_EQ(Field(theCampaign.scenario[0].name), "solo.xscn");
    EXPECT_EQ(Field(theCampaign.scenario[0].text), text);
    EXPECT_EQ(ui.boxes.back().text, "Done!\nScenario renamed and 0 text files ranamed accordingly\n");

    // A cancelled question changes nothing; an older .scn slot is not renamed.
    theCampaign.modified = 0;
    ui.boxes.clear();
    EXPECT_FALSE(CampRenameScenario(*view));
    EXPECT_TRUE(ui.boxes.empty());
    Select(1);
    EXPECT_FALSE(CampRenameScenario(*view));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can only rename .xscn files");
    EXPECT_EQ(theCampaign.modified, 0);
    EXPECT_TRUE(Exists("SCENARIO/solo.xscn"));
}

// A slot name that leads out of the campaign's folder names no file: it is never shortened to
// the plain name of another scenario, which would then be renamed.
TEST_F(CampViewTools, RenameRefusesASlotNameThatLeadsOutOfTheCampaignFolder)
{
    std::strcpy(theCampaign.scenario[0].name, "sub\\alpha.xscn");
    view->Refill();
    Select(0);
    ui.promptAnswers = {"nuevo"};
    ui.boxAnswers = {IDYES, IDOK, IDYES};
    EXPECT_FALSE(CampRenameScenario(*view));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "sub\\alpha.xscn is not a plain file name: it names no file here");
    EXPECT_TRUE(Exists("SCENARIO/alpha.xscn"));
    EXPECT_FALSE(Exists("SCENARIO/nuevo.xscn"));
}

TEST_F(CampViewTools, PreviewsPlayTheNamedMusicAndMovies)
{
    RecordingPlayer player;
    IMediaPlayer* previous = InstallMediaPlayer(&player);
    theSettings.GameFolder = dir / "game/";
    dir.Write("SOUND/mus.mp3", "ID3");
    dir.Write("game/SMACK/ov.avi", "RIFF");
    dir.Write("SMACK/win.avi", "RIFF");
    Select(0);
    struct Case {
        int button;
        const CString* name;
    } const cases[] = {
        {1479, &view->slotMusic},
        {1480, &view->outcome[0].music},
        {1483, &view->outcome[3].music},
        {1882, &view->victoryVideo},
        {1883, &view->defeatVideo},
        {1884, &view->slotVideo},
        {1885, &view->outcome[0].video},
        {1888, &view->outcome[3].video},
        {2396, &view->outcome[0].videoAfter},
        {2399, &view->outcome[3].videoAfter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CampPreviewName(*view, c.button), c.name) << c.button;
    EXPECT_EQ(CampPreviewName(*view, 1398), nullptr);

    EXPECT_TRUE(CampPreviewMusic(*view, 1479));  // "mus" in the e-file folder's SOUND
    EXPECT_FALSE(CampPreviewMusic(*view, 1480)); // no music named: nothing
    EXPECT_TRUE(CampPreviewVideo(*view, 1882));  // "win" in the e-file folder's SMACK
    EXPECT_TRUE(CampPreviewVideo(*view, 1885));  // "ov" only in the game folder's
    ASSERT_EQ(player.played.size(), 3u);
    EXPECT_NE(player.played[0].Find("sound "), -1);
    EXPECT_NE(player.played[0].Find("mus.mp3"), -1);
    EXPECT_EQ(player.played[1], "movie " + dir / "SMACK/win.avi");
    EXPECT_EQ(player.played[2], "movie " + dir / "game/SMACK/ov.avi");
    EXPECT_TRUE(ui.boxes.empty());

    // A movie found nowhere is reported with the game folder's path; a name with a folder
    // names no movie and is never looked for by its last part.
    view->defeatVideo = "lose";
    EXPECT_FALSE(CampPreviewVideo(*view, 1883));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find(dir / "game/SMACK/lose.avi"), -1) << ui.boxes[0].text.GetString();
    dir.Write("SMACK/lose.avi", "e");
    view->defeatVideo = "../../lose";
    EXPECT_FALSE(CampPreviewVideo(*view, 1883));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "../../lose is not a plain file name: it names no file here");
    EXPECT_EQ(player.played.size(), 3u);
    InstallMediaPlayer(previous);
}

TEST_F(CampViewTools, ShowProtosConvertsTheOldListFirstAndSkipsTheFirstSlot)
{
    struct Call {
        int mode;
        CString custom, caption1, caption2, scenario;
    };
    std::vector<Call> calls;
    InstallCampProtoList(
        [&](ScnSummary& s, int mode, const CString& custom, const CString& c1, const CString& c2) {
            calls.push_back({mode, custom, c1, c2, s.file});
        });
    // Slot 0: its .proto moves to bravo's .xproto (its Brilliant Victory target); no list shown.
    dir.Write("SCENARIO/alpha.proto", "7\n");
    Select(0);
    CampShowProtos(*view);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Text("SCENARIO/bravo.xproto"), "7\n");
    EXPECT_TRUE(Exists("SCENARIO/alpha.proto.back"));

    // Slot 1 (only an older .scn): the computed list with the view's title and date.
    Select(1);
    view->titleText = "Bastogne";
    view->dateText = "16 Dec 1944";
    CampShowProtos(*view);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mode, 1);
    EXPECT_EQ(calls[0].custom, dir / "SCENARIO/bravo.xproto");
    EXPECT_EQ(calls[0].caption1, "Bastogne");
    EXPECT_EQ(calls[0].caption2, "16 Dec 1944 (bravo.xscn)");
    EXPECT_EQ(calls[0].scenario, dir / "SCENARIO/bravo.scn");
    CampCustomProtos(*view);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].mode, 0);

    // Slot 2 has no scenario file: reported, no list; nor a custom list that does not exist.
    Select(2);
    CampShowProtos(*view);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("charlie.scn"), -1);
    dir.Write("SCENARIO/charlie.xscn", "x");
    CampCustomProtos(*view);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, dir / "SCENARIO/charlie.xproto" + "\n not found ...\n");
    EXPECT_EQ(calls.size(), 2u);
}

// A stored name with a folder in it ("sub\tx") names no file of the campaign folder: each tool
// given one leaves "<folder>tx.txt" / "tx.xsch" (another campaign's files) as they are, keeps
// the stored name, and says why. It is never cut down to the plain name at its end.
TEST_F(CampViewTools, StoredNamesWithAFolderAreRefusedNeverShortened)
{
    struct Uninstall {
        ~Uninstall() { CCampViewData::InstallChoiceEditor(nullptr); }
    } uninstall;
    const std::string other = "another campaign's text";
    struct Tool {
        const char* name;
        const char* file; // beside the campaign, named as the stored name's end
        std::function<void()> prepare;
        std::function<void()> run;
        std::function<void()> storedNameKept;
    };
    bool editorCalled = false;
    const Tool tools[] = {
        {"rename with the slot's text files", "SCENARIO/tx.txt",
         [&]() {
             std::strcpy(theCampaign.scenario[0].text, "sub\\tx");
             Select(0);
             ui.promptAnswers = {"nuevo"};
             ui.boxAnswers = {IDYES, IDOK, IDYES, IDOK};
         },
         [&]() {
             EXPECT_TRUE(CampRenameScenario(*view));
             EXPECT_FALSE(Exists("SCENARIO/nuevoi.txt"));
         },
         [&]() { EXPECT_EQ(Field(theCampaign.scenario[0].text), "sub\\tx"); }},
        {"choice editor", "SCENARIO/tx.xsch",
         [&]() {
             std::strcpy(theCampaign.scenario[3].name, "sub\\tx");
             Select(3);
             CCampViewData::InstallChoiceEditor([&](FileChoice& c, int) {
                 editorCalled = true;
                 c.modified = 1;
                 (void)c.Save(c.path, FALSE);
             });
         },
         [&]() {
             view->OnEditChoice();
             EXPECT_FALSE(editorCalled);
         },
         [&]() { EXPECT_EQ(Field(theCampaign.scenario[3].name), "sub\\tx"); }},
        {"campaign intro editor", "SCENARIO/tx.txt",
         [&]() { view->introName = "sub\\tx"; },
         [&]() {
             view->OnEditIntroText([&](const CString& path, CString&) {
                 editorCalled = true;
                 return plat::WriteWholeFile(path.GetString(), "edited", 6) ? TRUE : FALSE;
             });
             EXPECT_FALSE(editorCalled);
         },
         [&]() { EXPECT_EQ(view->introName, "sub\\tx"); }},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        WriteCampaign();
        view = std::make_unique<CCampViewData>(theCampaign);
        view->Refill();
        dir.Write(tool.file, other);
        ui.boxes.clear();
        editorCalled = false;
        tool.prepare();
        tool.run();
        EXPECT_EQ(Text(tool.file), other);
        tool.storedNameKept();
        bool said = false;
        for (const auto& box : ui.boxes)
            said = said || box.text.Find("sub\\tx is not a plain file name") >= 0;
        EXPECT_TRUE(said);
    }
}

// A campaign may play one scenario in two slots. Renaming it from one slot moves the file: every
// slot of the campaign that named it follows, or the others name a scenario that is gone.
TEST_F(CampViewTools, RenameTakesEverySlotThatNamesTheScenarioAlong)
{
    std::strcpy(theCampaign.scenario[2].name, "alpha"); // charlie's slot plays alpha again
    view->Refill();
    Select(0);
    ui.promptAnswers = {"solo"};
    ui.boxAnswers = {IDYES, IDOK, IDNO};
    ASSERT_TRUE(CampRenameScenario(*view));
    ASSERT_FALSE(Exists("SCENARIO/alpha.xscn"));
    EXPECT_EQ(StoredBaseName(Field(theCampaign.scenario[2].name)), "solo")
        << "slot 2 still names " << Field(theCampaign.scenario[2].name).GetString() << ", which is gone";
}
