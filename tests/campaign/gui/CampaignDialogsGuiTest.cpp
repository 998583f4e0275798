// The prototype dialog's item preview, the choice editor and the country replacement, as the
// program shows them: the preview paints the selected item's icon from the icon library; the
// choice editor opens from the campaign view's "Edit Choice scenario" on the slot's .xsch file;
// the Tools menu replaces countries in a folder's scenario files.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FolderSelect.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CListCtrlEx2.h"
#include "app/ui/CMainFrame.h"
#include "campaign/ui/CCampFormView.h"
#include "campaign/ui/CGlobalCamNac.h"
#include "campaign/ui/CProtosWnd.h"
#include "campaign/ui/DlgChoice.h"
#include "data/CScenFile.h"
#include "data/FileCAM.h"
#include "data/FileChoice.h"
#include "data/FileEQP.h"
#include "data/SEqp.h"
#include "data/ScnSummary.h"
#include "graphics/Pg2Palette.h"
#include "icons/CDat2.h"
#include "tests/support/FakeBatchWriter.h"
#include "tests/support/IconArchive.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace tktest;

namespace {

using tktest::Pump;

// Finds the open modal dialog of type D, or null when there is none. The tests call it from a
// callback queued before the dialog opens, so it runs inside that dialog's own modal loop; a
// hidden or modeless D is passed over.
template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// The pixels a window's own paint routine draws.
template <class F> wxImage Painted(wxSize size, F paint)
{
    // The bitmap has a fixed 24-bit depth, so colours come back exactly and can be compared with
    // ==. The inner block ends the memory DC before the conversion, because a bitmap must not be
    // read as an image while a DC still has it selected.
    wxBitmap bmp(size.x, size.y, 24);
    {
        wxMemoryDC mem(bmp);
        paint(mem);
    }
    return bmp.ConvertToImage();
}

// The window as the screen shows it.
wxImage Grab(wxWindow* w)
{
    // Copies from the screen and not from the window's paint routine, so native child controls are
    // included, and so is anything that covers the window. The window must therefore be raised and
    // really visible first.
    w->Raise();
    w->Update();
    // Waits for the window to be mapped, but gives up after 40 rounds so that a window which never
    // appears cannot hang the test.
    for (int i = 0; i < 40 && !w->IsShownOnScreen(); ++i)
        Pump();
    // Being mapped does not mean being painted: a few more rounds let pending paint events run
    // before the pixels are copied.
    for (int i = 0; i < 4; ++i)
        Pump();
    const wxRect r = w->GetScreenRect();
    wxScreenDC screen;
    wxBitmap bmp(r.width, r.height, 24);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    return bmp.ConvertToImage();
}

// No two visible controls of one parent meet, and none is narrower than its text needs.
void CheckLayout(wxWindow* w)
{
    // Works on one parent at a time and calls itself for each visible child. Positions are
    // relative to the parent, so only siblings can be compared; a hidden child is skipped together
    // with everything inside it.
    std::vector<wxRect> rects;
    std::vector<wxWindow*> seen;
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown() || c->IsTopLevel())
            continue;
        const wxRect r(c->GetPosition(), c->GetSize());
        // Text fields and list boxes can scroll what does not fit, and a control with children is
        // a container, so their best width is not demanded. Labels, buttons and other leaf
        // controls must be at least as wide as their best size.
        if (!dynamic_cast<wxTextCtrl*>(c) && !dynamic_cast<wxListBox*>(c) && !c->GetChildren().GetCount()) {
            EXPECT_GE(c->GetSize().x, c->GetBestSize().x) << c->GetLabel() << " is cut";
        }
        // Compared with the earlier siblings only, so each pair is tested once. Rectangles that
        // merely share an edge do not count as meeting.
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(rects[i].Intersects(r)) << seen[i]->GetLabel() << " overlaps " << c->GetLabel();
        rects.push_back(r);
        seen.push_back(c);
        CheckLayout(c);
    }
}

// Gives the pixel in the same form as RGB() and Palette(), so the three can be compared directly.
// The point must lie inside the image.
COLORREF Pixel(const wxImage& img, int x, int y)
{
    return RGB(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

// The palette is a flat run of red, green and blue values, three to an entry: index 14 starts at
// offset 42.
COLORREF Palette(int i)
{
    return RgbToColorref(Pg2DefaultPalette + 3 * i);
}

// Stores an image already in memory for a person to look at; nothing compares it later. It goes to
// the folder named by TK_ARTIFACT_DIR, or to the current directory when that is unset or empty.
// The PNG handler is registered only if missing, as handlers are shared by the whole process.
void SaveImage(const wxImage& img, const char* name)
{
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(img.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

// Uses the same folder rule as SaveImage, but takes the picture from the screen through Grab, so
// the window has to be open when this is called.
void SaveShot(wxWindow* w, const char* name)
{
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(Grab(w).SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

// Gives each test an empty campaign and takes down what it put into the program's globals. The
// campaign, icon library and item table outlive a test, so anything left in them would be seen by
// the next one.
class CampaignDialogsGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        // Copied only after the base SetUp has run, so that both folder settings name the same
        // place during the test.
        theSettings.GameFolder = theSettings.EFileFolder;
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
    }
    void TearDown() override
    {
        // The frame is closed before the icon library, item table and campaign are emptied, so no
        // window is left that could still draw from them.
        CloseFrame();
        theIconLib.Close();
        theFileEQP.FreeEqps();
        theCampaign.Reset();
        theCampaign.path.Empty();
        theCampaign.loaded = theCampaign.modified = 0;
        FrameTest::TearDown();
    }
};

} // namespace

// Runs the real dialog modally and drives it from a callback: select a line, let the dialog paint
// the icon into a bitmap, and look at single pixels.
TEST_F(CampaignDialogsGui, PrototypeListPreviewsTheSelectedItemsIcon)
{
    // Item 2 draws a 60 x 40 icon of palette index 13 (the facing the dialog starts on);
    // item 3 names an icon the library lacks.
    std::vector<ShpFrame> frames;
    // The nine frames get indices 11 to 19, so the colour that is drawn tells which frame was
    // chosen: index 14 belongs to the fourth.
    for (int f = 1; f <= 9; ++f)
        frames.push_back(SolidShpFrame(60, 40, static_cast<uint8_t>(10 + f)));
    dir.Write("HalvIconsLoc.dat", AsString(MakeDat({{"TANK.SHP", MakeShp(frames)}})));
    dir.Write("EquipIcons.dat", AsString(MakeDat({{"NONE.SHP", MakeShp(frames)}})));
    // The library is global, so whatever it holds is dropped first. The background is set before
    // loading, and the pixel checks below expect that same colour around the icon and where no
    // icon is found.
    theIconLib.Close();
    theIconLib.SetBackground(kIconBackground);
    ASSERT_EQ(1, theIconLib.Load(CString(), TRUE));
    // Size 4 makes codes 0 to 3 valid, just enough for the two items in the list; a code at or
    // past the size would not be read from the .xproto file.
    ASSERT_TRUE(theFileEQP.SetSize(4));
    theFileEQP.GetEqpAt(2)->SetName("Tank");
    std::strcpy(theFileEQP.GetEqpAt(2)->IconField(0), "tank");
    theFileEQP.GetEqpAt(2)->Country = 255;
    theFileEQP.GetEqpAt(3)->SetName("Lost");
    std::strcpy(theFileEQP.GetEqpAt(3)->IconField(0), "gone");
    const CString list = ScenarioFile("alpha.xproto");
    dir.Write("SCENARIO/alpha.xproto", "   2 ' Tank\n   3 ' Lost\n");

    ScnSummary summary;
    CProtosWnd dlg(nullptr);
    dlg.Data().summary = &summary;
    dlg.Data().mode = 0;
    dlg.Data().customFile = list;
    bool seen = false;
    // Queued before DoModal because that call does not return until the dialog closes. The
    // callback runs in the modal loop and ends it itself, which also makes it fine to capture the
    // local variables by reference.
    wxTheApp->CallAfter([&] {
        seen = OpenDialog<CProtosWnd>() == &dlg;
        wxWindow* icon = dlg.FindWindow(IDC_PR_ICON);
        auto* lines = dynamic_cast<wxListBox*>(dlg.FindWindow(IDC_PR_LIST));
        ASSERT_TRUE(icon && lines);
        ASSERT_EQ(lines->GetCount(), 2u);
        for (int pick : {0, 1}) {
            lines->SetSelection(pick);
            // Setting a list box selection from code sends no event, so the one a real click would
            // cause is sent by hand; without it the dialog would not learn of the new item.
            wxCommandEvent e(wxEVT_LISTBOX, IDC_PR_LIST);
            e.SetInt(pick);
            e.SetEventObject(lines);
            lines->GetEventHandler()->ProcessEvent(e);
            const wxImage img = Painted(icon->GetClientSize(), [&](wxDC& dc) { dlg.DrawItemIcon(dc); });
            // Which item is expected is taken from the dialog's current code and not from the line
            // number, so the test does not depend on how the list is sorted. The next check makes
            // sure the code is one of the two.
            const bool tank = dlg.Data().currentCode == 2;
            ASSERT_EQ(dlg.Data().currentCode, tank ? 2 : 3);
            // Inside the sunken box the background; the icon centred in its 100 x 60 box.
            EXPECT_EQ(Pixel(img, 4, 4), kIconBackground);
            // The centre of the icon: 2 for the box's edge, then a margin of (100 - 60) / 2 = 20
            // across and (60 - 40) / 2 = 10 down, then half the icon, giving (52, 32). For the
            // item whose icon is missing, the same point must show plain background.
            EXPECT_EQ(Pixel(img, 2 + 20 + 30, 2 + 10 + 20), tank ? Palette(14) : kIconBackground) << pick;
        }
        CheckLayout(&dlg);
        SaveShot(&dlg, "prototype-list.png");
        dlg.EndModal(wxID_CANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(seen);
}

// Goes the whole way round: a choice file on disk, opened from the campaign view, changed by mouse
// and keyboard, saved on exit and loaded again to compare.
TEST_F(CampaignDialogsGui, CampaignViewEditsAChoiceSlotInTheChoiceEditor)
{
    // A campaign whose slot 1 is a choice file of one choice on a 500 x 300 picture.
    FileCAM c;
    c.scenarioCount = 2;
    std::strcpy(c.scenario[0].name, "alpha");
    std::strcpy(c.scenario[1].name, "pick.xsch");
    c.scenario[1].options = kCamOptChoice;
    const CString campaign = ScenarioFile("camp.xcam");
    ASSERT_TRUE(c.Save(campaign, TRUE));
    FileChoice file;
    SChoice first;
    first.inUse = 1;
    first.flag = 1;
    first.slot = 4;
    first.column = first.row = 2;
    std::strcpy(first.title, "South");
    file.AddChoice(first);
    std::strcpy(file.picture, "map12");
    ASSERT_TRUE(file.Save(ScenarioFile("pick.xsch"), FALSE));
    // Every pixel of the picture is the same grey, 200, so any other colour found later must have
    // been drawn by the editor.
    dir.Write("MAP/map12.png", AsString(MakePngRgb(500, 300, std::vector<uint8_t>(500 * 300 * 3, 200))));

    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    auto* view = dynamic_cast<CCampFormView*>(theCampView);
    ASSERT_NE(view, nullptr);
    auto* list = dynamic_cast<wxListBox*>(view->Control(IDC_CV_LIST));
    list->SetSelection(1);
    // Called directly because SetSelection sends no event; it is this call that makes the view
    // show the button for a choice slot.
    view->OnSlotSelected(1);
    wxWindow* edit = view->Control(IDC_CV_EDIT_CHOICE);
    ASSERT_TRUE(edit->IsShown());
    ASSERT_TRUE(edit->IsEnabled());

    bool seen = false;
    // The click further down opens a modal dialog and returns only after it closes, so all work
    // inside the editor has to be queued beforehand.
    wxTheApp->CallAfter([&] {
        DlgChoice* dlg = OpenDialog<DlgChoice>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        DlgChoiceData& d = dlg->Data();
        EXPECT_EQ(d.pictureName, "map12.png");
        EXPECT_EQ(dlg->FindWindow(IDC_CH_PICTURE)->GetLabel().Trim(false).BeforeFirst(' '), "map12.png");
        EXPECT_EQ(dynamic_cast<wxListBox*>(dlg->FindWindow(IDC_CH_LIST))->GetString(0),
                  "#01 - Goto scen #004");
        // The mouse over the frame names the hex; a click places the choice there.
        wxWindow* map = dlg->MapFrame();
        // The point is (200, 160), which the editor names (5,3). The click uses the same point,
        // and the choice started at (2,2), so both the label and the stored position must come
        // from the mouse.
        dlg->OnMapMouseMove(45 * 4 + 20, 50 * 3 + 10);
        EXPECT_EQ(dlg->FindWindow(IDC_CH_MOUSE)->GetLabel(), "Mouse position: (5,3)");
        dlg->OnMapClick(45 * 4 + 20, 50 * 3 + 10);
        EXPECT_EQ(d.File().choices[0].column, 5);
        EXPECT_EQ(d.File().choices[0].row, 3);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_CH_COLUMN))->GetValue(), "5");
        // The flag and the selection's outline are drawn on the picture at the hex.
        const wxImage img = Painted(map->GetClientSize(), [&](wxDC& dc) { dlg->PaintMap(dc); });
        // Counts the pixels that are no longer the picture's grey in a box 60 wide and 50 high
        // whose top left corner is given.
        auto marked = [&img](int x0, int y0) {
            int n = 0;
            for (int y = y0; y < y0 + 50; ++y)
                for (int x = x0; x < x0 + 60; ++x)
                    n += Pixel(img, x, y) != RGB(200, 200, 200);
            return n;
        };
        // The box starts at (180, 150), around the hex just clicked. More than 100 changed pixels
        // are asked for, so a stray dot is not enough, while the exact drawing stays free to
        // change.
        EXPECT_GT(marked(45 * 4, 50 * 3), 100);
        EXPECT_EQ(marked(400, 220), 0); // the picture, nothing on it
        SaveImage(img, "choice-editor-map.png");
        // A goto typed past a byte is refused; 9 is taken and renames the line.
        auto* go = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_CH_GOTO));
        // ChangeValue sends no event, so the field is committed by the direct call that follows.
        // 300 is above 255: a message appears and the stored slot stays 4.
        go->ChangeValue("300");
        dlg->OnFieldLeft(IDC_CH_GOTO);
        EXPECT_EQ(ui.boxes.back().text, "Please enter an integer between 0 and 255.");
        EXPECT_EQ(d.File().choices[0].slot, 4);
        go->ChangeValue("9");
        dlg->OnFieldLeft(IDC_CH_GOTO);
        EXPECT_EQ(dynamic_cast<wxListBox*>(dlg->FindWindow(IDC_CH_LIST))->GetString(0),
                  "#01 - Goto scen #009");
        EXPECT_TRUE(dlg->GetTitle().EndsWith(" *"));
        CheckLayout(dlg);
        SaveShot(dlg, "choice-editor.png");
        // Exit asks to save; Yes saves where the file came from.
        ui.boxAnswers = {IDYES};
        ui.pickAnswers = {ScenarioFile("pick.xsch")};
        wxCommandEvent exit(wxEVT_BUTTON, wxID_OK);
        exit.SetEventObject(dlg->FindWindow(wxID_OK));
        dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(exit);
        EXPECT_FALSE(dlg->IsModal());
        // Ends the dialog if Exit did not. Otherwise its modal loop would go on, and the click
        // that opened it would never return.
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
    wxCommandEvent click(wxEVT_BUTTON, IDC_CV_EDIT_CHOICE);
    click.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(click);
    Pump();
    EXPECT_TRUE(seen);
    // Read into a fresh object, so the values compared come from the file on disk and not from the
    // editor's memory.
    FileChoice back;
    ASSERT_TRUE(back.Load(ScenarioFile("pick.xsch")));
    ASSERT_EQ(back.choices.size(), 1u);
    EXPECT_EQ(back.choices[0].slot, 9);
    EXPECT_EQ(back.choices[0].column, 5);
    EXPECT_EQ(back.choices[0].row, 3);
    EXPECT_EQ(std::string(back.choices[0].title), "South");
}

// The choice editor on its own: a title and a text typed into the first choice land on it
// when a click on the second line comes before the deferred focus-out; a goto stored past a
// byte is shown whole, and leaving without an edit writes nothing and asks nothing.
TEST_F(CampaignDialogsGui, ChoiceEditorKeepsTypedTextForItsChoiceAndStoredGotosWhole)
{
    FileChoice saved;
    // Two choices that differ in every field checked later: the first South with goto 300, the
    // second North with goto 4. Text that lands on the wrong one is therefore noticed.
    for (int i = 0; i < 2; ++i) {
        SChoice c;
        c.inUse = 1;
        c.flag = 1;
        c.slot = static_cast<uint16_t>(i ? 4 : 300);
        c.column = c.row = static_cast<int16_t>(2 + i);
        std::strcpy(c.title, i ? "North" : "South");
        c.text = i ? "Go north" : "Go south";
        saved.AddChoice(c);
    }
    std::strcpy(saved.picture, "map12");
    ASSERT_TRUE(saved.Save(ScenarioFile("pick.xsch"), FALSE));
    dir.Write("MAP/map12.png", AsString(MakePngRgb(500, 300, std::vector<uint8_t>(500 * 300 * 3, 200))));
    // Loads the file and opens the editor on it without a modal loop. The dialog works on the
    // caller's object through a pointer, so that object must live until the dialog is gone; the
    // dialog is on the heap because Destroy deletes it.
    auto open = [this](FileChoice& file) {
        file.path = ScenarioFile("pick.xsch");
        EXPECT_TRUE(file.Load(file.path));
        auto* dlg = new DlgChoice(nullptr);
        dlg->Data().UseFile(&file);
        EXPECT_TRUE(dlg->CreateModeless());
        Pump();
        return dlg;
    };
    auto edit = [](DlgChoice* dlg, int id) { return dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id)); };

    // Untouched: the goto shows 300, Exit asks nothing and the file stays as it was.
    {
        FileChoice file;
        DlgChoice* dlg = open(file);
        EXPECT_EQ(edit(dlg, IDC_CH_GOTO)->GetValue(), "300");
        const size_t boxes = ui.boxes.size();
        // Exit may already have destroyed the dialog. The weak reference turns null in that case,
        // so it is destroyed below only if it still exists.
        wxWeakRef<wxWindow> alive(dlg);
        wxCommandEvent exit(wxEVT_BUTTON, wxID_OK);
        exit.SetEventObject(dlg->FindWindow(wxID_OK));
        dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(exit);
        EXPECT_EQ(ui.boxes.size(), boxes) << ui.boxes.back().text.GetString();
        EXPECT_EQ(file.modified, 0);
        EXPECT_EQ(file.choices[0].slot, 300);
        if (alive)
            alive->Destroy();
        Pump();
    }
    // Typed, then a click on the second line before the focus-out has run.
    {
        FileChoice file;
        DlgChoice* dlg = open(file);
        for (auto [id, text] : {std::pair<int, const char*>{IDC_CH_TITLE, "West"}, {IDC_CH_TEXT, "Go west"}}) {
            // ChangeValue clears the control's modified flag as well as sending no event;
            // MarkDirty sets the flag again, so the field looks as if the user had typed in it.
            edit(dlg, id)->ChangeValue(text);
            edit(dlg, id)->MarkDirty();
        }
        // The event loop is not run between this focus-out and the list click, so work the editor
        // defers from the first is still waiting when the second arrives.
        wxFocusEvent left(wxEVT_KILL_FOCUS, IDC_CH_TEXT);
        left.SetEventObject(edit(dlg, IDC_CH_TEXT));
        edit(dlg, IDC_CH_TEXT)->GetEventHandler()->ProcessEvent(left);
        auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(IDC_CH_LIST));
        list->SetSelection(1);
        wxCommandEvent click(wxEVT_LISTBOX, IDC_CH_LIST);
        click.SetEventObject(list);
        click.SetInt(1);
        list->GetEventHandler()->ProcessEvent(click);
        Pump();
        EXPECT_EQ(std::string(file.choices[0].title), "West");
        EXPECT_EQ(file.choices[0].text, "Go west");
        EXPECT_EQ(file.choices[0].slot, 300);
        // The second choice must be untouched: a focus-out handled late, after the selection has
        // moved, would otherwise write West over North.
        EXPECT_EQ(std::string(file.choices[1].title), "North");
        EXPECT_EQ(file.choices[1].text, "Go north");
        EXPECT_EQ(edit(dlg, IDC_CH_TITLE)->GetValue(), "North");
        EXPECT_EQ(file.modified, 1);
        file.modified = 0; // no save question on the way out
        dlg->Destroy();
        Pump();
    }
    // A goto that is no number, then a click on the second line: refused once, and the list stays
    // on the choice the text was typed for.
    {
        FileChoice file;
        DlgChoice* dlg = open(file);
        edit(dlg, IDC_CH_GOTO)->ChangeValue("abc");
        auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(IDC_CH_LIST));
        ASSERT_EQ(list->GetSelection(), 0);
        const size_t boxes = ui.boxes.size();
        list->SetSelection(1);
        wxCommandEvent click(wxEVT_LISTBOX, IDC_CH_LIST);
        click.SetEventObject(list);
        click.SetInt(1);
        list->GetEventHandler()->ProcessEvent(click);
        Pump();
        EXPECT_EQ(ui.boxes.size(), boxes + 1);
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_EQ(edit(dlg, IDC_CH_GOTO)->GetValue(), "abc");
        EXPECT_EQ(edit(dlg, IDC_CH_TITLE)->GetValue(), "South");
        // A valid number is put back and the modified mark cleared before the dialog is destroyed,
        // so closing has nothing to refuse or to ask.
        edit(dlg, IDC_CH_GOTO)->ChangeValue("300");
        file.modified = 0;
        dlg->Destroy();
        Pump();
    }
}

// Esc in the choice editor, which has only its Exit button, is Cancel: what is typed is not
// taken (a goto past a byte asks nothing and cannot hold the dialog open), nothing is stored.
TEST_F(CampaignDialogsGui, EscInTheChoiceEditorCancelsWithoutTakingWhatIsTyped)
{
    FileChoice saved;
    SChoice c;
    c.inUse = 1;
    c.flag = 1;
    c.slot = 4;
    c.column = c.row = 2;
    std::strcpy(c.title, "South");
    saved.AddChoice(c);
    std::strcpy(saved.picture, "map12");
    ASSERT_TRUE(saved.Save(ScenarioFile("pick.xsch"), FALSE));
    dir.Write("MAP/map12.png", AsString(MakePngRgb(500, 300, std::vector<uint8_t>(500 * 300 * 3, 200))));
    const std::string before = tktest::ReadFileBytes(ScenarioFile("pick.xsch"));
    // 300 is a goto the editor refuses when typed and 9 is one it takes. With Esc both must end
    // alike: no message, no change in memory, and the same bytes on disk.
    for (const char* go : {"300", "9"}) {
        FileChoice file;
        file.path = ScenarioFile("pick.xsch");
        ASSERT_TRUE(file.Load(file.path));
        DlgChoice dlg(nullptr);
        dlg.Data().UseFile(&file);
        ui.boxes.clear();
        // Queued on the dialog before DoModal and run inside its loop. SetValue is used here
        // because, unlike ChangeValue, it sends the text event that typing would.
        dlg.CallAfter([&dlg, go] {
            auto* title = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(IDC_CH_TITLE));
            auto* slot = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(IDC_CH_GOTO));
            title->SetValue("West"); // typed
            slot->SetValue(go);
            // wxWidgets offers a key to the focused control as a char hook event first, and it
            // travels up to the dialog from there. Sending it to the goto field follows that path.
            wxKeyEvent esc(wxEVT_CHAR_HOOK);
            esc.m_keyCode = WXK_ESCAPE;
            esc.SetEventObject(slot);
            slot->GetEventHandler()->ProcessEvent(esc);
            if (dlg.IsModal())
                dlg.EndModal(wxID_OK); // Esc left it open: a failure below
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << go;
        EXPECT_TRUE(ui.boxes.empty()) << go;
        EXPECT_EQ(std::string(file.choices[0].title), "South") << go;
        EXPECT_EQ(file.choices[0].slot, 4) << go;
        EXPECT_EQ(file.modified, 0) << go;
        EXPECT_EQ(tktest::ReadFileBytes(ScenarioFile("pick.xsch")), before) << go;
    }
}

namespace {

// The folder picker is installed as a plain function pointer and cannot capture anything, so its
// answer is passed through this variable. It must be set before the command runs.
CString g_folderAnswer;
CString AnswerFolder(const CString&, const CString&)
{
    return g_folderAnswer;
}

} // namespace

// Runs the command twice on the same folder, first with an unchanged table and then with two
// replacements, and checks the files and the counts reported.
TEST_F(CampaignDialogsGui, ToolsCommandReplacesCountriesInAFoldersScenarios)
{
    // Two scenarios: players 3 and 4 (player 2 allied to 3), a unit of country 4 and hexes
    // flagged 3; the second has no map size, so its whole grid is scanned. Nations.txt sits
    // beside the SCENARIO folder.
    dir.Write("Nations.txt", "Axis\nAllies\nNone\nGermany\nItaly\nFrance\nUSA\nUK\nJapan\n");
    for (const char* name : {"one.xscn", "two.xscn"}) {
        const CString path = WriteSmallScenario(name);
        CScenFile s;
        ASSERT_TRUE(s.BatchLoad(path));
        s.player[1].allies[0] = 3;
        s.player[2].allies[0] = 3; // an undefined player keeps its bytes
        s.GetUnit(1).country = 4;
        s.GetCellRC(1, 1).flag = 3;
        s.GetCellRC(2, 2).flag = 3;
        if (std::string(name) == "two.xscn") {
            // A hex far from the other two, flagged before the size is set to zero. It can only be
            // found if the whole grid is searched.
            s.GetCellRC(100, 110).flag = 3;
            s.m_Rows = 0;
            s.m_Cols = 0;
        }
        tktest::FakeBatchWriter writer({path});
        ASSERT_TRUE(s.BatchSave(writer, path));
    }
    const std::string untouched = tktest::ReadFileBytes(ScenarioFile("two.xscn"));

    ASSERT_NO_FATAL_FAILURE(CreateFrame());
    // The picker is global to the program; the previous one is kept and put back at the end of the
    // test.
    const FolderPickerFn prevPicker = InstallFolderPicker(&AnswerFolder);
    g_folderAnswer = dir.Path() + "/SCENARIO/";
    ASSERT_TRUE(frame->RouteUpdate(ID_REPLACE_COUNTRIES_FOLDER).m_enabled);

    // First a table that changes nothing: no file is written, no box shown.
    bool seen = false;
    wxTheApp->CallAfter([&] {
        CGlobalCamNac* dlg = OpenDialog<CGlobalCamNac>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        EXPECT_EQ(dlg->GetTitle(), "Global country replacement in folder's scenarios");
        // Nine names in Nations.txt give six rows, since the first three, Axis, Allies and None,
        // are not countries. Row 2 is country 3, so a row number is one less than its country, and
        // the second column starts with the country's own number, meaning no change.
        ASSERT_EQ(dlg->Table()->GetItemCount(), 6);
        EXPECT_EQ(dlg->Table()->GetItemText(2, 0), "3  France");
        EXPECT_EQ(dlg->Table()->GetItemText(2, 1), "3");
        CheckLayout(dlg);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        EXPECT_FALSE(dlg->IsModal());
    });
    frame->RouteCommand(ID_REPLACE_COUNTRIES_FOLDER);
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(tktest::ReadFileBytes(ScenarioFile("two.xscn")), untouched);

    // 3 becomes 5 (typed), 4 becomes 6 (the combo's sixth country and "<<").
    seen = false;
    wxTheApp->CallAfter([&] {
        CGlobalCamNac* dlg = OpenDialog<CGlobalCamNac>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        // Row 2 is country 3. Row 3, country 4, is changed the other way: the row is selected, and
        // combo entry 5, counted from 0, supplies country 6.
        dlg->Table()->SetItem(2, 1, "5");
        dlg->Table()->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dynamic_cast<wxChoice*>(dlg->FindWindow(IDC_GN_COMBO))->SetSelection(5);
        wxCommandEvent set(wxEVT_BUTTON, IDC_GN_SET);
        dlg->FindWindow(IDC_GN_SET)->GetEventHandler()->ProcessEvent(set);
        EXPECT_EQ(dlg->Table()->GetItemText(3, 1), "6");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        EXPECT_FALSE(dlg->IsModal());
    });
    frame->RouteCommand(ID_REPLACE_COUNTRIES_FOLDER);
    Pump();
    ASSERT_TRUE(seen);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Per file, two players' countries and one ally change, which makes 6 for both files, and one
    // unit each makes 2. Hexes are 2 in the first file and 3 in the second, which has the extra
    // one at (100, 110), so 5.
    EXPECT_EQ(ui.boxes[0].text,
              "  Done ...                        \n  Made changes to 2 scenarios    \n "
              "                                 \nChanged data:\t\t\nPlayers: 6   Units: 2   Hexes: 5 \n");
    for (const char* name : {"one.xscn", "two.xscn"}) {
        CScenFile s;
        ASSERT_TRUE(s.BatchLoad(ScenarioFile(name)));
        EXPECT_EQ(s.player[0].country, 5) << name;
        EXPECT_EQ(s.player[1].country, 6) << name;
        EXPECT_EQ(s.player[1].allies[0], 5) << name;
        EXPECT_EQ(s.player[2].allies[0], 3) << name;
        EXPECT_EQ(s.GetUnit(1).country, 6) << name;
        EXPECT_EQ(s.GetCellRC(1, 1).flag, 5) << name;
        EXPECT_EQ(s.GetCellRC(2, 2).flag, 5) << name;
    }
    CScenFile two;
    ASSERT_TRUE(two.BatchLoad(ScenarioFile("two.xscn")));
    EXPECT_EQ(two.GetCellRC(100, 110).flag, 5);

    InstallFolderPicker(prevPicker);
}

// Starts the same replacement dialog from an open campaign: the scenarios come from its slots and
// not from a folder.
TEST_F(CampaignDialogsGui, CampaignMenuReplacesCountriesInTheCampaignsScenarios)
{
    // Slot 0 a scenario whose first player is country 3; slot 1 a choice slot and slot 2 a
    // scenario whose file is missing: both skipped.
    dir.Write("Nations.txt", "Axis\nAllies\nNone\nGermany\nItaly\nFrance\nUSA\n");
    // The nation names belong to the global item table, so a copy is kept while the test loads its
    // own short list, and is restored at the end.
    FileGUI kept;
    kept.CopyFrom(theFileEQP.texts);
    theFileEQP.texts.ReadNations(dir / "Nations.txt");
    const CString alpha = WriteSmallScenario("alpha.xscn");
    FileCAM c;
    c.scenarioCount = 3;
    std::strcpy(c.scenario[0].name, "alpha");
    std::strcpy(c.scenario[1].name, "pick.xsch");
    c.scenario[1].options = kCamOptChoice;
    std::strcpy(c.scenario[2].name, "gone");
    const CString campaign = ScenarioFile("camp.xcam");
    ASSERT_TRUE(c.Save(campaign, TRUE));

    ASSERT_NO_FATAL_FAILURE(CreateFrame());
    // The command is off until a campaign is open, so it is checked both before and after opening
    // one.
    ASSERT_FALSE(frame->RouteUpdate(ID_CAMPAIGN_COUNTRY_REPLACE).m_enabled);
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    ASSERT_EQ(theViewKind, 2);
    ASSERT_TRUE(frame->RouteUpdate(ID_CAMPAIGN_COUNTRY_REPLACE).m_enabled);

    bool seen = false;
    wxTheApp->CallAfter([&] {
        CGlobalCamNac* dlg = OpenDialog<CGlobalCamNac>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        EXPECT_EQ(dlg->GetTitle(), "Global country replacement in xcam's scenarios");
        // Seven names less the first three leave four countries, 3 again being row 2.
        ASSERT_EQ(dlg->Table()->GetItemCount(), 4);
        dlg->Table()->SetItem(2, 1, "6");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        EXPECT_FALSE(dlg->IsModal());
    });
    frame->RouteCommand(ID_CAMPAIGN_COUNTRY_REPLACE);
    Pump();
    ASSERT_TRUE(seen);
    ASSERT_FALSE(ui.boxes.empty());
    // Only alpha is counted. Its one player of country 3 changes, while no unit or hex there
    // carries country 3, so both of those stay 0.
    EXPECT_EQ(ui.boxes.back().text,
              "  Done ...                        \n  Made changes to 1 scenarios    \n "
              "                                 \nChanged data:\t\t\nPlayers: 1   Units: 0   Hexes: 0 \n");
    CScenFile s;
    ASSERT_TRUE(s.BatchLoad(alpha));
    EXPECT_EQ(s.player[0].country, 6);
    // Country 4 was left as it was in the table, so the second player must keep it.
    EXPECT_EQ(s.player[1].country, 4);

    theFileEQP.texts.CopyFrom(kept);
}
