// The decisions behind the shared controls and pickers: the folder history in the settings
// store, the folder picker's refusals, the map and picture pickers' search and descriptions,
// interface pictures, button states and link targets.
#include "app/ButtonRules.h"
#include "app/FolderSelect.h"
#include "app/HistoryList.h"
#include "app/LinkTarget.h"
#include "app/MapFileSelect.h"
#include "app/ResExRules.h"
#include "core/CSet.h"
#include "graphics/CDibPic.h"
#include "platform/base/FileSys.h"
#include "platform/base/ProfileStore.h"
#include "platform/image/CImage.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

std::string S(const CString& s)
{
    return std::string(s.GetString());
}

// A picture file of the given size.
void WritePng(const CString& path, int w, int h)
{
    CImage img;
    // ASSERT_TRUE leaves only this helper, not the calling test: after a failure here the test
    // runs on without its picture and may report further errors.
    ASSERT_TRUE(img.Create(w, h, 24));
    ASSERT_TRUE(img.Save(path));
}

// Redirects the store to a temporary file and keeps a copy of theSettings, because the tests
// change fields of that global directly.
class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::SetProfileStorePath((tmp / "store.ini").GetString());
        // The copy must be taken before a test or a derived SetUp changes a setting, since
        // TearDown puts back exactly this state.
        saved = theSettings;
    }
    void TearDown() override
    {
        theSettings = saved;
        plat::SetProfileStorePath(nullptr);
    }
    // As a member it outlives TearDown, so the folder still exists while the store path is being
    // reset.
    tktest::TempDir tmp;
    CSet saved;
};

using FolderHistoryTest = StoreTest;

TEST_F(FolderHistoryTest, AddingMovesToTheTopBlanksChangeNothingAndTheMaximumHolds)
{
    CHistoryList h;
    h.SetMaxHistoryItems(kFolderHistoryMax);
    // Nothing is stored yet, so the last value is empty. Loading with a section and a prefix also
    // makes later adds go to the top; a list without them appends, as a later test shows.
    EXPECT_TRUE(h.LoadHistory(kFolderHistorySection, kFolderHistoryPrefix, TRUE, nullptr).IsEmpty());
    EXPECT_EQ(h.AddString("/games/a/"), 0);
    EXPECT_EQ(h.AddString("/games/b/"), 0);
    // Blanks at both ends are cut off before the comparison, so this matches the first entry and
    // moves it up instead of adding a third.
    EXPECT_EQ(h.AddString("  /games/a/  "), 0); // the same folder again, with blanks
    ASSERT_EQ(h.GetCount(), 2);
    EXPECT_EQ(S(h.Entries()[0]), "/games/a/");
    EXPECT_EQ(S(h.Entries()[1]), "/games/b/");
    // Another case names another folder: both stay.
    EXPECT_EQ(h.AddString("/GAMES/A/"), 0);
    ASSERT_EQ(h.GetCount(), 3);
    EXPECT_EQ(S(h.Entries()[0]), "/GAMES/A/");
    EXPECT_EQ(S(h.Entries()[1]), "/games/a/");
    // Text that is blank after trimming is refused with -1, and the list stays as it was.
    EXPECT_EQ(h.AddString("   "), -1);
    EXPECT_EQ(h.GetCount(), 3);

    // The 51 new folders and the 3 already there make 54, so the four oldest have to go to keep
    // the maximum of 50.
    for (int i = 0; i < 51; ++i)
        h.AddString(CString("/f/") + CString(std::to_string(i)));
    ASSERT_EQ(h.GetCount(), 50);
    EXPECT_EQ(S(h.Entries()[0]), "/f/50");
    EXPECT_EQ(S(h.Entries()[49]), "/f/1"); // /f/0 and the three first folders are gone
    // With /f/50 at index 0, the folder /f/i stands at 50 - i, which gives 43 for /f/7. The search
    // respects case, so /F/7 is not found.
    EXPECT_EQ(h.FindExact("/f/7"), 43);
    EXPECT_EQ(h.FindExact("/F/7"), -1);
}

TEST_F(FolderHistoryTest, SavingAShorterListDeletesTheKeysAfterIt)
{
    // The keys are the prefix and a four-digit index, Folder0000 to Folder0004. The bare prefix
    // "Folder" holds the last value, which LoadHistory returns.
    for (int i = 0; i < 5; ++i)
        plat::ProfileWriteString("FolderHistory", CString("Folder000") + CString(std::to_string(i)),
                                 CString("/d/") + CString(std::to_string(i)));
    plat::ProfileWriteString("FolderHistory", "Folder", "/d/1");
    CHistoryList h;
    h.SetMaxHistoryItems(50);
    EXPECT_EQ(S(h.LoadHistory("FolderHistory", "Folder", TRUE, nullptr)), "/d/1");
    ASSERT_EQ(h.GetCount(), 5);
    // Lowering the maximum makes the next save write only entries 0 to 2. Keys 3 and 4 from the
    // longer list must then be deleted, or a later load would bring the old folders back.
    h.SetMaxHistoryItems(3);
    // With FALSE the text is stored as the last value only and does not become an entry.
    ASSERT_TRUE(h.SaveHistory(FALSE, "/typed/"));
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0002", "")), "/d/2");
    // Reads the file into a separate store, which shows what reached the disk. Has is needed
    // because GetString with an empty default cannot tell a deleted key from an empty one.
    plat::CProfileStore store;
    ASSERT_TRUE(store.Load(tmp / "store.ini"));
    EXPECT_TRUE(store.Has("FolderHistory", "Folder0002"));
    EXPECT_FALSE(store.Has("FolderHistory", "Folder0003"));
    EXPECT_FALSE(store.Has("FolderHistory", "Folder0004"));
    EXPECT_EQ(S(store.GetString("FolderHistory", "Folder", "")), "/typed/");

    // Saving with the current text adds it as the newest entry, Folder0000.
    h.SetMaxHistoryItems(50);
    // The three saved entries move down by one behind the new one, so /d/2 goes from Folder0002 to
    // Folder0003. The blanks around the text are not stored.
    ASSERT_TRUE(h.SaveHistory(TRUE, " /new/ "));
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0000", "")), "/new/");
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0003", "")), "/d/2");
}

TEST_F(FolderHistoryTest, MissingSectionOrPrefixReadsNothingAndPlainAddsAppend)
{
    // A real entry is present, so the empty results below come from the missing section or prefix
    // and not from an empty store.
    plat::ProfileWriteString("FolderHistory", "Folder0000", "/x/");
    CHistoryList h;
    EXPECT_TRUE(h.LoadHistory("", "Folder", TRUE, nullptr).IsEmpty());
    EXPECT_TRUE(h.LoadHistory("FolderHistory", nullptr, TRUE, nullptr).IsEmpty());
    EXPECT_EQ(h.GetCount(), 0);
    // Without a section and prefix the adds go to the end, and AddString returns the index where
    // the text landed: 0, then 1.
    EXPECT_EQ(h.AddString("one"), 0);
    EXPECT_EQ(h.AddString("two"), 1);
    // Having nowhere to save is not treated as an error: the call still returns true.
    EXPECT_TRUE(h.SaveHistory(TRUE, "three")); // no section: nothing written
    EXPECT_EQ(S(plat::ProfileGetString("FolderHistory", "Folder0001", "")), "");
    // A last-value key of its own, and without save-and-restore no last value at all.
    plat::ProfileWriteString("S", "LastOne", "/l/");
    CHistoryList k;
    // The fourth argument names the key of the last value; when it is null, as in the tests above,
    // the prefix itself is the key. FALSE as the third argument leaves the last value out.
    EXPECT_EQ(S(k.LoadHistory("S", "P", TRUE, "LastOne")), "/l/");
    EXPECT_TRUE(k.LoadHistory("S", "P", FALSE, "LastOne").IsEmpty());
}

TEST_F(FolderHistoryTest, FolderChoiceRefusalsCaptionAndResult)
{
    tktest::ScriptedUiHost ui;
    CString chosen;
    // The folder shown ends with a separator, so a bare name can be appended to it directly.
    const CString shown = tmp.Path() + "/";
    plat::CreateFolderTree(tmp / "sub");
    // The arguments are the folder highlighted in the list, the text in the box, the folder shown
    // and the result. The return value is the refusal to display, and an empty one means that
    // chosen has been set.
    EXPECT_EQ(S(CheckFolderChoice("", "", shown, chosen)), "Please select a folder.");
    CString missing = tmp / "nowhere";
    EXPECT_EQ(S(CheckFolderChoice("", missing, shown, chosen)), "The folder '" + S(missing) + "' isn't accessible.");
    EXPECT_TRUE(CheckFolderChoice("", tmp.Path(), shown, chosen).IsEmpty());
    EXPECT_EQ(S(chosen), S(tmp.Path()));
    // The box wins over the list: it holds the highlight unless the user typed since.
    EXPECT_FALSE(CheckFolderChoice(tmp.Path(), missing, shown, chosen).IsEmpty());
    // With an empty box the folder highlighted in the list is taken.
    EXPECT_TRUE(CheckFolderChoice(tmp / "sub", "", shown, chosen).IsEmpty());
    EXPECT_EQ(S(chosen), S(tmp / "sub"));
    // A bare name is read in the folder shown.
    EXPECT_TRUE(CheckFolderChoice("", "sub", shown, chosen).IsEmpty());
    EXPECT_EQ(S(chosen), S(shown) + "sub");
    // The folder is passed without its closing separator here, and TypedFolder puts one in. A full
    // path, as in the next check, is returned unchanged.
    EXPECT_EQ(S(TypedFolder("sub", tmp.Path())), S(shown) + "sub");
    EXPECT_EQ(S(TypedFolder(missing, shown)), S(missing));
    EXPECT_EQ(S(FolderPickerCaption("")), "Select Folder");
    EXPECT_EQ(S(FolderPickerCaption("Pick it")), "Pick it");
    EXPECT_FALSE(CanNavigateTo(""));
    EXPECT_FALSE(CanNavigateTo(missing));
    EXPECT_TRUE(CanNavigateTo(tmp.Path()));

    // The history is on while the bit kOpt2UseHistory is clear and off while it is set.
    theSettings.Options2 = 0;
    EXPECT_TRUE(FolderHistoryOn());
    theSettings.Options2 = kOpt2UseHistory;
    EXPECT_FALSE(FolderHistoryOn());

    // Without a picker installed the host's dialog answers; the result ends with a separator.
    FolderPickerFn old = InstallFolderPicker(nullptr);
    // Only one answer is queued: the first call uses it up, and the second finds none, which
    // counts as a cancelled dialog.
    ui.pickAnswers.push_back(tmp.Path());
    EXPECT_EQ(S(SelectFolder(tmp.Path(), "")), S(tmp.Path()) + "/");
    EXPECT_TRUE(SelectFolder(tmp.Path(), "").IsEmpty()); // cancelled
    // The installed picker is shared by the whole process, so the one found at the start is put
    // back for later tests.
    InstallFolderPicker(old);
}

// Makes the temporary folder the game folder and gives it a MAP folder, where the pickers look for
// pictures.
class MapPickTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The base must run first: it copies theSettings before GameFolder is changed below. The
        // other way round, TearDown would restore the temporary folder as the setting.
        StoreTest::SetUp();
        game = tmp.Path() + "/";
        theSettings.GameFolder = game;
        plat::CreateFolder(tmp / "MAP");
    }
    // A .mapx whose 20-byte picture name follows the 12-byte tag.
    CString Mapx(const char* file, const std::string& picName)
    {
        std::string bytes = "HV-XMap 10\0\0";
        // Building the string from a literal stops at the first zero byte, after 10 characters.
        // The resize adds the two zero bytes that complete the tag.
        bytes.resize(12);
        std::string name = picName;
        // Pads a short name with zero bytes and would cut a longer one at 20. The longest name
        // used in these tests has 19 characters and fits.
        name.resize(20, '\0');
        tmp.Write(file, bytes + name + std::string(8, '\x01'));
        return tmp / file;
    }
    CString game;
};

TEST_F(MapPickTest, PictureSearchOrder)
{
    // One picture name as stored in the map, the number expected from it (-1 if the name is not a
    // plain number) and the files to be tried, in order.
    struct Row {
        const char* picName;
        int number;
        std::vector<std::string> tried;
    };
    // A leading "map", the extension and any folders are dropped, so "map012.png" becomes 012 and
    // the candidates stay in the game's MAP folder. The order is .png, .jpg, .bmp, then .shp. A
    // plain number has a fifth candidate, the .shp with 00 added.
    const Row rows[] = {
        {"map012.png", -1, {"012.png", "012.jpg", "012.bmp", "MAP012.shp"}},
        {"12", 12, {"12.png", "12.jpg", "12.bmp", "MAP12.shp", "MAP1200.shp"}},
        {"..\\..\\etc\\Map05.png", -1, {"05.png", "05.jpg", "05.bmp", "MAP05.shp"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picName);
        SMapPicSearch s;
        ASSERT_TRUE(ReadMapPicSearch(Mapx("m.mapx", r.picName), game, s));
        EXPECT_FALSE(s.tiled);
        EXPECT_EQ(s.number, r.number);
        // Stops the test if the counts differ, because the loop below indexes both lists up to
        // r.tried.size().
        ASSERT_EQ(s.candidates.size(), r.tried.size());
        for (size_t i = 0; i < r.tried.size(); ++i)
            EXPECT_EQ(S(s.candidates[i]), S(game) + "MAP/" + r.tried[i]);
    }
    // A Panzer General 2 map names its picture by the 16-bit number it starts with.
    tmp.Write("old.map", std::string("\x07\x00\x10\x20", 4));
    SMapPicSearch s;
    // The bytes 07 00 are read with the low byte first and give 7. The last candidate writes the
    // number with two digits and adds 00, hence MAP0700.shp.
    ASSERT_TRUE(ReadMapPicSearch(tmp / "old.map", game, s));
    EXPECT_EQ(s.number, 7);
    ASSERT_EQ(s.candidates.size(), 5u);
    EXPECT_EQ(S(s.candidates[0]), S(game) + "MAP/7.png");
    EXPECT_EQ(S(s.candidates[3]), S(game) + "MAP/MAP7.shp");
    EXPECT_EQ(S(s.candidates[4]), S(game) + "MAP/MAP0700.shp");
    EXPECT_FALSE(ReadMapPicSearch(tmp / "none.map", game, s));
}

TEST_F(MapPickTest, DescriptionsOfMapFiles)
{
    // The same picture object serves all the calls, so a picture left over from an earlier file
    // would show up in m_valid.
    CDibPic pic;
    // An empty picture name in the file marks a tiled map, which has no picture to search for.
    EXPECT_EQ(S(DescribeMapFile(Mapx("tiled.mapx", ""), game, pic).description), "Tiled map");
    EXPECT_EQ(S(DescribeMapFile(tmp / "absent.mapx", game, pic).description), "Select any file...");

    // None of the candidates exists yet, and the message names the last one tried, MAP012.shp.
    SPreviewResult none = DescribeMapFile(Mapx("k.mapx", "map012.png"), game, pic);
    EXPECT_EQ(S(none.description), "k.mapx  \n * No Pic: " + S(game) + "MAP/MAP012.shp  *");
    EXPECT_FALSE(none.hasPicture);

    // There is still no 012.png, so the search goes on to its second candidate and finds this
    // file.
    WritePng(tmp / "MAP/012.jpg", 480, 240);
    SPreviewResult found = DescribeMapFile(tmp / "k.mapx", game, pic);
    EXPECT_EQ(S(found.description), "Image: k.mapx \n012.jpg   Size: 480 x 240");
    EXPECT_TRUE(pic.m_valid);
    // A tiled map after it shows no picture.
    DescribeMapFile(tmp / "tiled.mapx", game, pic);
    EXPECT_FALSE(pic.m_valid);

    // Two bytes are enough, as only the number at the start is needed. For such a map the message
    // shows #7 and names no missing file.
    tmp.Write("old.map", std::string("\x07\x00", 2));
    EXPECT_EQ(S(DescribeMapFile(tmp / "old.map", game, pic).description),
              "old.map  ( #7 )\n * No Pic *");
    // The search goes by existence alone: a file that cannot be decoded still ends it, and the
    // description names it with size 0 x 0.
    tmp.Write("MAP/7.bmp", "not a picture");
    SPreviewResult broken = DescribeMapFile(tmp / "old.map", game, pic);
    EXPECT_EQ(S(broken.description), "Image: old.map  ( #7 )\n7.bmp   Size: 0 x 0");
    EXPECT_FALSE(pic.m_valid);
}

TEST_F(MapPickTest, PreviewSizeFirstShpTileAndPictureDescriptions)
{
    // The size of a picture and the preview size expected for it.
    struct Fit {
        int w, h, pw, ph;
    };
    // The longer side is scaled to 240 and the other in proportion: 480 x 240 gives 240 * 240 /
    // 480 = 120. For 1000 x 3 the height is 3 * 240 / 1000 = 0.72, cut to 0. An empty picture gets
    // the full square.
    for (const Fit& f : {Fit{480, 240, 240, 120}, Fit{240, 480, 120, 240}, Fit{240, 240, 240, 240},
                         Fit{0, 0, 240, 240}, Fit{1000, 3, 240, 0}}) {
        CSize s = PreviewFitSize(f.w, f.h);
        EXPECT_EQ(s.cx, f.pw) << f.w << "x" << f.h;
        EXPECT_EQ(s.cy, f.ph) << f.w << "x" << f.h;
    }
    // With four digits the last two are replaced by 00, so MAP0123 leads to MAP0100. MAP01 has
    // only two digits and stays as it is.
    EXPECT_EQ(S(ShpFirstTilePath("/g/MAP/MAP0123.shp")), "/g/MAP/MAP0100.shp");
    EXPECT_EQ(S(ShpFirstTilePath("/g/MAP/MAP01.shp")), "/g/MAP/MAP01.shp");

    CDibPic pic;
    WritePng(tmp / "MAP/wide.png", 48, 24);
    EXPECT_EQ(S(DescribePictureFile(tmp / "MAP/wide.png", pic).description), "Image: wide.png   48 x 24");
    tmp.Write("MAP/MAP0123.shp", "x");
    // The file picked exists, so it is not refused, but the description is about its first tile
    // MAP0100.shp. That file was not written here, hence 0 x 0.
    EXPECT_EQ(S(DescribePictureFile(tmp / "MAP/MAP0123.shp", pic).description), "Image: MAP0100.shp   0 x 0");
    EXPECT_EQ(S(DescribePictureFile(tmp / "MAP/gone.png", pic).description), "Select any file...");
    // The flag only decides whether a colon follows "in".
    EXPECT_EQ(S(PickTitleLine("Select MAP file", "/g/MAP/", FALSE)), "Select MAP file  in /g/MAP/");
    EXPECT_EQ(S(PickTitleLine("Select MAP file", "/g/MAP/", TRUE)), "Select MAP file  in: /g/MAP/");
}

TEST_F(MapPickTest, PickerDefaultsAndTheRememberedMapFolder)
{
    // The path ends in a separator and so names no file. Its folder is not used either; the pick
    // starts in the remembered one with a wildcard.
    SMapPick m = MapFilePick("C:\\Game\\MAP\\", "");
    EXPECT_EQ(S(m.path), S(game) + "MAP/*.mapx"); // no file name: the remembered folder
    EXPECT_EQ(S(m.title), "Select MAP file");
    EXPECT_EQ(S(m.filter), "HV mapx Files (*.MAPX)|*.mapx|PG2 map Files (*.MAP)|*.map|");
    EXPECT_EQ(S(MapFilePick("/m/x.mapx", "Select Mapx file to append").title), "Select Mapx file to append");
    // When the path does name a file, the picker starts in that file's folder.
    EXPECT_EQ(S(MapFilePick("/m/x.mapx", "").startFolder), "/m/");
    // Pictures are picked from the game's MAP folder even when the current one lies elsewhere.
    SMapPick p = PictureFilePick("/elsewhere/pic.png", "");
    EXPECT_EQ(S(p.startFolder), S(game) + "MAP/");
    EXPECT_EQ(S(p.title), "Select a Picture file");
    EXPECT_EQ(S(PictureFilePick("", "").path), S(game) + "MAP/*.png");

    tktest::ScriptedUiHost ui;
    MapPickerFn old = InstallMapPicker(nullptr);
    // No answer is queued yet, so this pick counts as cancelled and must not touch the remembered
    // folder.
    EXPECT_TRUE(SelectMapFile("", "").IsEmpty());
    EXPECT_EQ(S(theSettings.GetMapxFolder()), S(game) + "MAP/"); // cancelled: unchanged
    ui.pickAnswers.push_back("/maps/new/a.mapx");
    EXPECT_EQ(S(SelectMapFile("", "")), "/maps/new/a.mapx");
    // A successful pick stores the folder of the chosen file, with its closing separator, for the
    // next time.
    EXPECT_EQ(S(theSettings.GetMapxFolder()), "/maps/new/");
    // The host records cancelled picks too, so both calls are counted.
    ASSERT_EQ(ui.filePicks.size(), 2u);
    EXPECT_EQ(S(ui.filePicks[0].defExt), "mapx");
    InstallMapPicker(old);
}

// A picture control that records what it was given.
struct FakePicture : IResExControl {
    // What the control was told to show, in order, as "file name" or "resource id". Loads that
    // failed leave no trace here.
    std::vector<std::string> shown;
    bool LoadFile(const CString& path) override
    {
        // Really decodes the file, so a corrupt picture is refused and the caller has to deal with
        // the failure.
        CImage img;
        if (!img.Load(path))
            return false;
        shown.push_back("file " + std::string(SplitPathName(path)));
        return true;
    }
    void LoadResource(int id) override { shown.push_back("resource " + std::to_string(id)); }
    // Returns the part after the last slash. Without a slash ReverseFind gives -1, so Mid starts
    // at 0 and returns the whole text.
    static std::string SplitPathName(const CString& path) { return S(path.Mid(path.ReverseFind('/') + 1)); }
};

using ResExTest = StoreTest;

TEST_F(ResExTest, FilePicturesAndTheWayBackToTheBuiltInBitmap)
{
    theSettings.EFileFolder = tmp.Path() + "/";
    const CString ui = tmp / "TESSELKIT_UI/";
    // An empty folder argument stands for TESSELKIT_UI under EFileFolder; any other is used as
    // given.
    EXPECT_EQ(S(ResExFolder("")), S(ui));
    EXPECT_EQ(S(ResExFolder("rel/")), "rel/");

    ASSERT_TRUE(plat::CreateFolder(ui));
    CResExState fresh;
    FakePicture control;
    // This state has not shown a file picture, so there is nothing to undo and the control is left
    // alone.
    fresh.LoadControlImage(&control, "eq_COST", 173, "");
    EXPECT_TRUE(control.shown.empty()); // nothing, not even the built-in bitmap

    WritePng(ui + "eq_COST.bmp", 4, 4);
    WritePng(ui + "eq_COST.png", 4, 4);
    EXPECT_EQ(S(ResExPicturePath("", "eq_COST.bmp")), S(ui) + "eq_COST.png"); // .png first, any extension
    CResExState state;
    state.LoadControlImage(&control, "eq_COST", 173, "");
    // m_filePicture records that the control now shows a picture from a file. The next load needs
    // it to know whether the built-in bitmap must come back.
    EXPECT_EQ(state.m_filePicture, 1);
    plat::DeleteFile(ui + "eq_COST.png");
    plat::DeleteFile(ui + "eq_COST.bmp");
    // Both files are gone and the flag is still 1, so resource 173 is loaded and the flag falls
    // back to 0.
    state.LoadControlImage(&control, "eq_COST", 173, "");
    EXPECT_EQ(state.m_filePicture, 0);

    // A corrupt .png hides a good .bmp: the built-in bitmap comes back.
    WritePng(ui + "eq_AMMO.bmp", 4, 4);
    state.LoadControlImage(&control, "eq_AMMO", 153, "");
    ASSERT_EQ(state.m_filePicture, 1);
    // From now on the .png is found first and fails to load. There is no second attempt with the
    // .bmp, although it is intact.
    tmp.Write("TESSELKIT_UI/eq_AMMO.png", "broken");
    state.LoadControlImage(&control, "eq_AMMO", 153, "");
    EXPECT_EQ(state.m_filePicture, 0);
    // The whole history of the control, which also proves that the first, fresh state added
    // nothing.
    EXPECT_EQ(control.shown, (std::vector<std::string>{"file eq_COST.png", "resource 173", "file eq_AMMO.bmp",
                                                       "resource 153"}));

    // The dialogs' form: only with "CustomRes", and never the built-in bitmap.
    control.shown.clear();
    WritePng(ui + "eq_FUEL.png", 4, 4);
    theSettings.Options2 = 0;
    CResExState dlg;
    // The picture file exists, so only the cleared option can be what keeps the control unchanged.
    dlg.LoadControlImageFile(&control, "eq_FUEL", 157, "");
    EXPECT_TRUE(control.shown.empty());
    theSettings.Options2 = kOpt2CustomRes;
    dlg.LoadControlImageFile(&control, "eq_FUEL", 157, "");
    dlg.LoadControlImageFile(&control, "eq_AMMO", 153, ""); // corrupt: left as it is
    EXPECT_EQ(control.shown, std::vector<std::string>{"file eq_FUEL.png"});
}

TEST(ButtonRules, StatesBordersAndParts)
{
    // The flags are ranked: the first one set decides the state, giving 3, 2 or 1, and 0 is left
    // when none is set.
    EXPECT_EQ(ButtonDrawState(true, true, true), 3);
    EXPECT_EQ(ButtonDrawState(false, true, true), 2);
    EXPECT_EQ(ButtonDrawState(false, false, true), 1);
    EXPECT_EQ(ButtonDrawState(false, false, false), 0);
    // The third flag makes check boxes and radio buttons look pressed; a push button ignores it.
    EXPECT_TRUE(ButtonLooksPressed(BS_AUTOCHECKBOX, false, true));
    EXPECT_TRUE(ButtonLooksPressed(BS_AUTORADIOBUTTON, false, true));
    EXPECT_FALSE(ButtonLooksPressed(BS_PUSHBUTTON, false, true));
    EXPECT_EQ(ButtonBorder(true, false, false), EButtonBorder::None); // flat shows none until hovered
    EXPECT_EQ(ButtonBorder(true, false, true), EButtonBorder::Raised);
    EXPECT_EQ(ButtonBorder(false, false, false), EButtonBorder::Push);
    EXPECT_EQ(ButtonBorder(false, true, false), EButtonBorder::Sunken);
    EXPECT_FALSE(ButtonShowsFocusRect(true, false, true, BS_PUSHBUTTON, false));
    EXPECT_FALSE(ButtonShowsFocusRect(true, false, false, BS_CHECKBOX, false));
    EXPECT_FALSE(ButtonShowsFocusRect(true, false, false, BS_PUSHBUTTON, true));
    EXPECT_TRUE(ButtonShowsFocusRect(false, true, false, BS_PUSHBUTTON, false));

    // In a button 100 wide the menu part starts at 82 and the caption ends at 81, so the two do
    // not overlap.
    CRect client(0, 0, 100, 24);
    CRect cap = ButtonCaptionRect(client, true);
    EXPECT_EQ(cap.left, 3);
    EXPECT_EQ(cap.right, 81);
    EXPECT_EQ(ButtonMenuPartRect(client).left, 82);
    // Three things must hold: the click lies in the menu part (90 does, 80 does not), the button
    // has the kBtnMenuPart style, and its menu was loaded.
    EXPECT_TRUE(IsMenuPartClick(90, 100, kBtnMenuPart, true));
    EXPECT_FALSE(IsMenuPartClick(80, 100, kBtnMenuPart, true));
    EXPECT_FALSE(IsMenuPartClick(90, 100, kBtnMenuPart, false)); // the menu failed to load
    EXPECT_FALSE(IsMenuPartClick(90, 100, kBtnFlat, true));
    // A caption 40 wide needs 71 with the menu part, and one 13 high needs 25, so the margins are
    // included in the result.
    EXPECT_EQ(ButtonSizeForCaption(40, 13, true).cx, 71);
    EXPECT_EQ(ButtonSizeForCaption(40, 13, false).cy, 25);
}

TEST(ButtonRules, MenuStateOfTheFirstPopup)
{
    CButtonMenu none;
    EXPECT_EQ(none.CheckMenuItem(100, MF_CHECKED), -1);
    EXPECT_EQ(none.EnableMenuItem(100, MF_GRAYED), -1);
    // No menu is registered under this id. After the failed load the object behaves like an empty
    // one and still answers -1.
    EXPECT_FALSE(none.Load(9999));
    EXPECT_EQ(none.CheckMenuItem(100, MF_CHECKED), -1);

    RegisterMenuResource(9001, {{EMenuEntry::Popup, 0, "x"},
                                {EMenuEntry::Item, 100, "&One"},
                                {EMenuEntry::Separator, 0, nullptr},
                                {EMenuEntry::Item, 101, "&Two"},
                                {EMenuEntry::EndPopup, 0, nullptr},
                                {EMenuEntry::Popup, 0, "y"},
                                {EMenuEntry::Item, 200, "Other"},
                                {EMenuEntry::EndPopup, 0, nullptr}});
    CButtonMenu m;
    ASSERT_TRUE(m.Load(9001));
    // The first popup gives two items and a separator. Its opening and closing entries are not
    // counted, and the second popup is ignored.
    ASSERT_EQ(m.Items().size(), 3u);
    // The return value is the state before the call, not the new one, so each second call reports
    // what the first one set.
    EXPECT_EQ(m.CheckMenuItem(101, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(m.CheckMenuItem(101, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(m.EnableMenuItem(100, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(m.EnableMenuItem(100, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(m.CheckMenuItem(200, MF_CHECKED), -1); // not in the first popup
}

TEST(LinkTarget, OnlyFixedWebAndMailAddresses)
{
    // The scheme is compared without regard to case, and a mail address needs no slashes.
    for (const char* ok : {"http://example.org/", "HTTPS://example.org/a?b=c", "mailto:someone@example.org"})
        EXPECT_TRUE(IsSafeLinkTarget(ok)) << ok;
    // Refused are a scheme with nothing after it, blanks or quotes inside the address, other
    // schemes, file paths, and ordinary label text that merely contains a colon.
    for (const char* bad : {"", "http://", "Size (12 x 4) View:1", "/usr/bin/xterm", "file:///etc/passwd",
                            "https://a b", "javascript:alert(1)", "http://x\"; rm", "C:\\Game\\x.exe"})
        EXPECT_FALSE(IsSafeLinkTarget(bad)) << bad;
}

} // namespace
