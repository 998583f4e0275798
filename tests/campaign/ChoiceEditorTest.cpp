// The scenario choice editor's decisions: a new file, placing choices with the mouse on real-size
// and reduced pictures, the field edits and their ranges, deleting and adding, and saving.
#include "tests/campaign/CampaignFixture.h"

#include "campaign/DlgChoiceData.h"
#include "core/TextFormat.h"
#include "data/FileChoice.h"
#include "map/MapPicture.h"
#include "tests/support/IconArchive.h"

#include <cstring>

using namespace tktest;

namespace {

const CRect kFrame(0, 0, kChoiceAreaWidth + 2, kChoiceAreaHeight + 2);

class ChoiceEditorTest : public CampaignTest {
protected:
    CString WritePicture(const char* name, int w, int h)
    {
        dir.Write((std::string("MAP/") + name).c_str(),
                  AsString(MakePngRgb(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 90))));
        return dir / (std::string("MAP/") + name).c_str();
    }
    // A file of two choices on picture "map12", saved and opened in the editor.
    void OpenTwoChoiceFile(DlgChoiceData& d)
    {
        FileChoice f;
        for (int i = 0; i < 2; ++i) {
            SChoice c;
            c.inUse = 1;
            c.flag = static_cast<uint8_t>(i + 2);
            c.slot = static_cast<uint16_t>(4 + 3 * i);
            c.column = static_cast<int16_t>(2 + i);
            c.row = 2;
            std::strcpy(c.title, i ? "North" : "South");
            c.text = i ? "Go north" : "Go south";
            f.AddChoice(c);
        }
        std::strcpy(f.picture, "map12");
        ASSERT_TRUE(f.Save(ScenarioPath("pick.xsch"), FALSE));
        WritePicture("map12.png", 500, 300);
        d.File().path = ScenarioPath("pick.xsch");
        ASSERT_TRUE(d.File().Load(d.File().path));
        d.OnInitDialog(kFrame);
    }
    CString ScenarioPath(const char* name) const { return dir / (std::string("SCENARIO/") + name).c_str(); }
};

} // namespace

TEST_F(ChoiceEditorTest, NoFileStartsANewChoiceFileInTheScenarioFolder)
{
    DlgChoiceData d;
    ui.boxAnswers = {IDNO}; // no existing file to load
    d.OnInitDialog(kFrame);
    EXPECT_EQ(ui.boxes.front().text, " Do you want to load an existing choice-scenario ? ");
    EXPECT_EQ(d.File().path, CString(dir.Path() + "/SCENARIO/NewScnChoice.xsch"));
    EXPECT_EQ(d.File().loaded, 1);
    ASSERT_EQ(d.lines, (std::vector<CString>{"#01 - Goto scen #000"}));
    EXPECT_EQ(d.selected, 0);
    EXPECT_EQ(d.title, "Choice #01");
    EXPECT_EQ(d.text, "New choice... type some text to show");
    EXPECT_EQ(d.column, 3);
    EXPECT_EQ(d.row, 3);
    EXPECT_EQ(d.gotoSlot, 0);
    EXPECT_EQ(d.File().choices[0].flag, 1); // no campaign loaded
    EXPECT_EQ(d.File().modified, 1);
    EXPECT_EQ(d.caption.Left(9), "Editing: ");
    EXPECT_EQ(d.caption.Right(2), " *");
}

TEST_F(ChoiceEditorTest, PicturesShowAtRealSizeOrReducedWithChoicesOnTheSamePicturePoint)
{
    struct Case {
        int w, h;
        bool real;
        double sx, sy; // picture pixels per area pixel
    };
    for (const Case c : {Case{500, 300, true, 1.0, 1.0}, Case{2000, 1500, false, 45.0 / 12, 50.0 / 10}}) {
        DlgChoiceData d;
        d.OnInitDialog(kFrame);
        ASSERT_TRUE(d.LoadMapPicture(WritePicture("pic.png", c.w, c.h)));
        EXPECT_EQ(d.map.colStep, c.real ? 45 : 12) << c.w;
        EXPECT_EQ(d.map.hexHeight, c.real ? 50 : 10) << c.w;
        EXPECT_EQ(d.File().picture, std::string("pic"));
        EXPECT_EQ(d.pictureLabel, FormatStr("  pic.png  ( %d x %d )  ( %d x %d )", d.map.m_LastCol,
                                            d.map.m_LastRow, c.w, c.h));
        // The area shows the picture's top-left part: all of a small one.
        const CRect src = d.PictureSource();
        EXPECT_EQ(src.Width(), c.real ? 500 : static_cast<int>(kChoiceAreaWidth * c.sx)) << c.w;
        EXPECT_EQ(src.Height(), c.real ? 300 : 1500) << c.w;

        // A click at the area's corner is hex (1, 1), never 0.
        ASSERT_TRUE(d.OnLButtonDown(d.AreaRect().left, d.AreaRect().top));
        EXPECT_EQ(d.File().choices[0].column, 1);
        EXPECT_EQ(d.File().choices[0].row, 1);
        EXPECT_FALSE(d.OnLButtonDown(d.AreaRect().right + 1, 0)); // outside the area

        // Column 10, row 8: the flag's 60 x 50 box is centred on the same hex of the picture.
        ASSERT_TRUE(d.TakeNumber(IDC_CH_COLUMN, "10"));
        ASSERT_TRUE(d.TakeNumber(IDC_CH_ROW, "8"));
        d.OnPositionChanged();
        const auto markers = d.Markers();
        ASSERT_EQ(markers.size(), 1u) << c.w;
        EXPECT_TRUE(markers[0].selected);
        const double cx = (markers[0].x + 30 - d.map.x) * c.sx;
        const double cy = (markers[0].y + 25 - d.map.y) * c.sy;
        // Hex (8, 10) of the picture: x 405 .. 465, y 375 .. 425 (even columns half a hex up).
        EXPECT_NEAR(cx, 435, 8) << c.w;
        EXPECT_NEAR(cy, 400, 1) << c.w;
        // The mouse over the same place names that hex.
        d.OnMouseMove(static_cast<int>(425 / c.sx) + d.map.x, static_cast<int>(380 / c.sy) + d.map.y);
        EXPECT_EQ(d.mouseText, "Mouse position: (10,8)") << c.w;
        d.OnMouseMove(-1, -1);
        EXPECT_EQ(d.mouseText, "");
    }
}

TEST_F(ChoiceEditorTest, NumbersOutsideTheirFieldsAreRefused)
{
    DlgChoiceData d;
    d.OnInitDialog(kFrame);
    ASSERT_TRUE(d.LoadMapPicture(WritePicture("pic.png", 500, 300)));
    struct Case {
        int id;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {IDC_CH_GOTO, "300", false}, {IDC_CH_GOTO, "255", true},      {IDC_CH_GOTO, "-1", false},
        {IDC_CH_GOTO, "7x", false},  {IDC_CH_PRESTIGE, "-500", true}, {IDC_CH_PRESTIGE, "40000", false},
        {IDC_CH_COLUMN, "0", false}, {IDC_CH_COLUMN, "121", false},   {IDC_CH_COLUMN, "120", true},
        {IDC_CH_ROW, "110", false},  {IDC_CH_ROW, "5", true},
    };
    for (const Case& c : cases) {
        ui.boxes.clear();
        EXPECT_EQ(d.TakeNumber(c.id, c.text) != FALSE, c.taken) << c.id << " " << c.text;
        EXPECT_EQ(ui.boxes.empty(), c.taken) << c.id << " " << c.text;
    }
    EXPECT_EQ(d.gotoSlot, 255);
    EXPECT_EQ(d.prestige, -500);
    EXPECT_EQ(d.row, 5);
    EXPECT_EQ(d.column, 120);
    ui.boxes.clear();
    EXPECT_FALSE(d.TakeNumber(IDC_CH_GOTO, "300"));
    EXPECT_EQ(ui.boxes.back().text, "Please enter an integer between 0 and 255.");

    // The taken goto renames the selected line.
    d.OnGotoChanged();
    EXPECT_EQ(d.lines[0], "#01 - Goto scen #255");
    EXPECT_EQ(d.File().choices[0].slot, 255);
}

TEST_F(ChoiceEditorTest, DeletingTheOnlyChoiceThenAddingNumbersByTheStoredCount)
{
    DlgChoiceData d;
    OpenTwoChoiceFile(d);
    ASSERT_EQ(d.lines, (std::vector<CString>{"#01 - Goto scen #004", "#02 - Goto scen #007"}));
    EXPECT_EQ(d.title, "South");
    EXPECT_EQ(d.pictureName, "map12.png");
    d.OnDeleteChoice();
    EXPECT_EQ(d.lines, (std::vector<CString>{"#02 - Goto scen #007"})); // keeps its number
    EXPECT_EQ(d.selected, 0);
    EXPECT_EQ(d.title, "North");
    d.OnDeleteChoice();
    EXPECT_TRUE(d.lines.empty());
    EXPECT_EQ(d.selected, -1);
    EXPECT_EQ(d.File().count, 0);
    // With nothing selected the edits and clicks have nothing to change.
    d.gotoSlot = 9;
    d.OnGotoChanged();
    EXPECT_FALSE(d.OnLButtonDown(10, 10));
    EXPECT_TRUE(d.File().choices.empty());
    d.OnAddChoice();
    EXPECT_EQ(d.lines, (std::vector<CString>{"#01 - Goto scen #000"}));
    EXPECT_EQ(d.title, "Choice #01");
}

TEST_F(ChoiceEditorTest, EditsSaveAndReloadUnchanged)
{
    DlgChoiceData d;
    OpenTwoChoiceFile(d);
    d.OnSelectChoice(1);
    const CString longTitle =
        "A very long title that goes on and on past the sixty-three characters the game keeps";
    d.title = longTitle;
    d.OnTitleChanged();
    d.text = "Through the pass";
    d.OnTextChanged();
    d.prestige = -120;
    d.hide = 1;
    d.OnPrestigeOrHideChanged();
    d.flagSel = 5;
    d.OnFlagChanged();
    // Add keeps the flag picked in the combo for the new choice.
    d.OnAddChoice();
    EXPECT_EQ(d.File().choices[2].flag, 5);
    EXPECT_EQ(d.lines[2], "#03 - Goto scen #000");
    ui.pickAnswers = {ScenarioPath("saved.xsch")};
    ASSERT_TRUE(d.OnSave());
    EXPECT_EQ(d.File().modified, 0);

    FileChoice back;
    ASSERT_TRUE(back.Load(ScenarioPath("saved.xsch")));
    ASSERT_EQ(back.choices.size(), 3u);
    const SChoice& c = back.choices[1];
    EXPECT_EQ(std::string(c.title), std::string(longTitle.Left(63).GetString()));
    EXPECT_EQ(c.text, "Through the pass");
    EXPECT_EQ(c.prestige, -120);
    EXPECT_EQ(c.hideIfPlayed, 1);
    EXPECT_EQ(c.flag, 5);
    EXPECT_EQ(c.slot, 7);
    EXPECT_EQ(back.choices[0].text, "Go south");
    EXPECT_EQ(std::string(back.picture), "map12");

    // Saved and unchanged: Exit asks nothing. A change: Cancel asks, and No closes.
    ui.boxes.clear();
    EXPECT_TRUE(d.OnExit());
    EXPECT_TRUE(ui.boxes.empty());
    d.OnSelectChoice(0);
    d.text = "changed";
    d.OnTextChanged();
    ui.boxAnswers = {IDNO};
    EXPECT_TRUE(d.OnCancel());
    EXPECT_EQ(ui.boxes.back().text, "Save changes before exit ?");
    // Yes with the save question cancelled keeps the dialog open: nothing is lost.
    ui.boxAnswers = {IDYES};
    EXPECT_FALSE(d.OnCancel());
}

// Exit -> Yes where the file cannot be written: the user is told, and the dialog stays open
// with the edits.
TEST_F(ChoiceEditorTest, AChoiceFileThatCannotBeWrittenSaysSo)
{
    DlgChoiceData d;
    OpenTwoChoiceFile(d);
    d.OnSelectChoice(0);
    d.text = "changed";
    d.OnTextChanged();
    dir.Write("blocker", "a file where the folder would be");
    const CString target = dir / "blocker/pick.xsch";
    ui.boxes.clear();
    ui.boxAnswers = {IDYES};
    ui.pickAnswers = {target};
    EXPECT_FALSE(d.OnExit());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "Error on creating [" + target + "]");
    EXPECT_EQ(d.File().modified, 1);
}

TEST_F(ChoiceEditorTest, ReadScenTitleTakesTheSlotsTitleOrKeepsTheOld)
{
    dir.Write("SCENARIO/alpha.txt", "Alpha's title\nMore\n");
    theCampaign.loaded = 1;
    theCampaign.path = ScenarioPath("camp.xcam");
    theCampaign.scenarioCount = 4;
    std::strcpy(theCampaign.scenario[2].name, "alpha");
    std::strcpy(theCampaign.scenario[3].name, "nobody");
    DlgChoiceData d;
    OpenTwoChoiceFile(d);
    d.gotoSlot = 2;
    d.OnReadScenarioTitle();
    EXPECT_EQ(d.title, "Alpha's title");
    EXPECT_EQ(std::string(d.File().choices[0].title), "Alpha's title");
    EXPECT_EQ(d.File().modified, 1);
    // A slot whose scenario has no title: the edit gets the choice's title back.
    d.gotoSlot = 3;
    d.title = "typed";
    d.OnReadScenarioTitle();
    EXPECT_EQ(d.title, "Alpha's title");
    // Goto 0 asks first; No leaves the title alone.
    d.gotoSlot = 0;
    d.title = "kept";
    ui.boxAnswers = {IDNO};
    d.OnReadScenarioTitle();
    EXPECT_EQ(d.title, "kept");
}

// A title and a goto typed for the selected choice, then a click on the map to place it: the
// click moves the choice and keeps what was typed (as a click in the list or "Add Choice" do).
TEST_F(ChoiceEditorTest, AClickOnTheMapKeepsTheValuesTypedForTheChoice)
{
    DlgChoiceData d;
    OpenTwoChoiceFile(d);
    ASSERT_EQ(d.selected, 0);
    // What the window's transfer puts into the members before the click is handled.
    d.title = "Crossing at Kiev";
    d.gotoSlot = 9;
    const CRect area = d.AreaRect();
    ASSERT_TRUE(d.OnLButtonDown(area.left + 100, area.top + 100));
    EXPECT_EQ(d.title, "Crossing at Kiev");
    EXPECT_EQ(d.gotoSlot, 9);
    EXPECT_STREQ(d.File().choices[0].title, "Crossing at Kiev");
    EXPECT_EQ(d.File().choices[0].slot, 9);
}

// The picture's name is stored in a 20-character field: a longer name is refused with a word,
// never cut to a name the game and the editor then cannot find.
TEST_F(ChoiceEditorTest, PictureNameLongerThanItsFieldIsNotCutSilently)
{
    DlgChoiceData d;
    OpenTwoChoiceFile(d);
    const char* name = "normandy_summer_1944_west.png"; // 25 characters before the extension
    const CString path = WritePicture(name, 500, 300);
    ui.boxes.clear();
    const BOOL loaded = d.LoadMapPicture(path);
    const CString stored(d.File().picture, static_cast<int>(strnlen(d.File().picture, sizeof d.File().picture)));
    if (loaded) {
        // Whatever is stored must still find the picture.
        EXPECT_EQ(FindMapPicture(stored, FALSE, FALSE), path)
            << "stored \"" << stored.GetString() << "\" without a word (" << ui.boxes.size() << " boxes)";
    } else {
        EXPECT_FALSE(ui.boxes.empty());
        EXPECT_EQ(stored, "map12");
    }
}
