// "Custom purchase list (Ai and Players)" in the program's frame, with the services and editors
// its start-up installs: on a scenario whose players 1 and 3 are defined it opens the purchase
// list window with a $Vars page and the two players' pages; the lists sort, a player page
// offers the hint, an item is removed and another picked through the equipment picker the
// start-up installed, and "Save To File" writes a .buy4 that reads back to the same lists.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "app/FrameServices.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "core/CAppState.h"
#include "data/FileEQP.h"
#include "data/GameLinks.h"
#include "equipment/ui/DlgAskEqp.h"
#include "platform/ui/WxText.h"
#include "scenario/CAiBuy.h"
#include "scenario/ui/CAiBuyDialog.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>

namespace {

using tktest::Pump;

void Click(wxWindow* w)
{
    wxCommandEvent e(wxEVT_BUTTON, w->GetId());
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// The open shows its log in the text viewer, a modal dialog: answered with Cancel at once.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// The leaf controls under w (static boxes and the pages themselves excluded).
void Controls(wxWindow* w, std::vector<wxWindow*>& out)
{
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown())
            continue;
        if (dynamic_cast<wxStaticBox*>(c))
            Controls(c, out); // the box's own controls, not the box
        else if (dynamic_cast<wxControl*>(c))
            out.push_back(c);
        else
            Controls(c, out);
    }
}

// No two controls of the window overlap and none is smaller than its natural size; the
// window fits the screen. The window as the user sees it is kept for a look when shot names
// the picture.
void ExpectLaidOut(wxWindow* dlg, wxWindow* page, const char* shot)
{
    const wxSize screen = wxGetDisplaySize();
    EXPECT_LE(dlg->GetSize().x, screen.x);
    EXPECT_LE(dlg->GetSize().y, screen.y);
    std::vector<wxWindow*> controls;
    Controls(page, controls);
    std::vector<wxRect> rects;
    for (wxWindow* c : controls) {
        const wxRect r = c->GetScreenRect();
        if (!dynamic_cast<wxTextCtrl*>(c) && !dynamic_cast<wxListBox*>(c)) {
            EXPECT_GE(c->GetSize().x, c->GetBestSize().x) << c->GetLabel() << " is cut";
        }
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(rects[i].Intersects(r)) << controls[i]->GetLabel() << " overlaps " << c->GetLabel();
        rects.push_back(r);
    }
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!shot)
        return;
    const wxRect r = dlg->GetScreenRect();
    wxScreenDC screenDc;
    wxBitmap bmp(r.width, r.height);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screenDc, r.x, r.y);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/" + shot, wxBITMAP_TYPE_PNG));
}

CAiBuyDialog* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<CAiBuyDialog*>(w); d && d->IsShown())
            return d;
    return nullptr;
}

// Codes 1..5 of the equipment file: name, class, country, cost / 12.
struct SItem {
    const char* name;
    int cls, country, cost12;
};
const SItem kItems[] = {{"", 0, 0, 0},       {"Rifle", 1, 3, 1},   {"Panzer", 2, 3, 5},
                        {"Stuka", 12, 3, 4}, {"Sherman", 2, 5, 3}, {"Truck", 8, 5, 1}};

class AiBuyCommand : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        prevViewer = InstallTextViewer(nullptr);
        prevPicker = InstallPreviewPicker(nullptr);
        InstallProgramServices();
        theSettings.Options2 |= kOpt2SkipOKs;
        theAppState.WriteProfileInt("Settings", "DisableMsgBuy4", 0);
        file = WriteSmallScenario("overlord.xscn");

        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        theFileEQP.FreeEqps();
        // The start-up's text viewer and picker would show real windows in the suites after this.
        InstallTextViewer(prevViewer);
        InstallPreviewPicker(prevPicker);
        FrameServices().editPurchaseLists = nullptr;
        FrameTest::TearDown();
    }
    // The equipment the lists name, and players 1 (human) and 3 (computer) defined.
    static void PrepareGame()
    {
        ASSERT_TRUE(theFileEQP.SetSize(static_cast<int>(std::size(kItems))));
        std::strcpy(theFileEQP.texts.countries[3], "Ctry3");
        std::strcpy(theFileEQP.texts.countries[5], "Ctry5");
        theFileEQP.texts.countryCount = 6;
        for (size_t c = 0; c < std::size(kItems); ++c) {
            SEqp& e = theFileEQP.entries[c];
            e = SEqp();
            e.ECode = static_cast<uint16_t>(c);
            e.SetName(kItems[c].name);
            e.Class = static_cast<uint8_t>(kItems[c].cls);
            e.Country = static_cast<uint8_t>(kItems[c].country);
            e.Cost = static_cast<uint16_t>(kItems[c].cost12);
            e.YearAvail = 39;
            e.MonthAvail = 1;
            e.YearExpired = 45;
            e.MonthExpired = 12;
        }
        theGame.player[0].country = 3;
        theGame.player[0].aiPlayer = 0;
        theGame.player[1].country = 0;
        theGame.player[2].country = 5;
        theGame.player[2].aiPlayer = 1;
    }

    CString file;
    TextViewerFn prevViewer = nullptr;
    PreviewPickerFn prevPicker = nullptr;
};

} // namespace

TEST_F(AiBuyCommand, OpensOnTheScenarioWithItsPlayersPagesAndSavesAListThatReadsBack)
{
    CancelEveryModal closer;
    closer.Register();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    closer.Unregister();
    PrepareGame();
    // The players changed behind the scenario view, which still shows the file's: it shows them
    // afresh when next active, as after any change another editor makes. Left as it was, its
    // form would store the file's player 2 back when the view is left.
    InvalidateOtherViews(TRUE);
    ui.boxes.clear();
    WriteScenarioFile("overlord.buy4", CrLfLines({"#0", "2", "1", "3", "#2", "4"}));
    // The scenario, units and map settings views carry the command; the equipment view does not.
    for (int kind : {3, 4, 5, 6}) {
        frame->SwitchView(kind);
        Pump();
        EXPECT_EQ(frame->RouteUpdate(ID_PURCHASE_LISTS).m_enabled, kind != 6) << kind;
    }
    frame->SwitchView(4);
    Pump();

    std::vector<wxString> tabs, costOrder, playerOneList;
    wxString title, counter, pickerTitle;
    bool pickEnabled = false, driven = false;
    unsigned afterPick = 0;
    int tries = 0;
    std::function<void()> drive = [&] {
        CAiBuyDialog* dlg = OpenDialog();
        if (!dlg) {
            if (++tries < 200)
                wxTheApp->CallAfter(drive);
            return;
        }
        driven = true;
        title = dlg->GetTitle();
        wxNotebook* sheet = dlg->Sheet();
        for (size_t i = 0; i < sheet->GetPageCount(); ++i)
            tabs.push_back(sheet->GetPageText(i));
        ExpectLaidOut(dlg, sheet->GetPage(0), "purchase-list-vars.png");

        // "Cost": the cheapest of both players' items first.
        auto* sort = dynamic_cast<wxChoice*>(dlg->FindWindow(CAiBuyDialog::IDC_SORT));
        sort->SetSelection(2);
        wxCommandEvent chosen(wxEVT_CHOICE, CAiBuyDialog::IDC_SORT);
        chosen.SetEventObject(sort);
        chosen.SetInt(2);
        sort->GetEventHandler()->ProcessEvent(chosen);
        auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(CAiBuyDialog::IDC_LIST));
        for (unsigned i = 0; i < list->GetCount(); ++i)
            costOrder.push_back(list->GetString(i));

        // Player 1's page: the hint on the first player page, then its own list; remove one item.
        ui.boxAnswers.push_back(IDNO);
        sheet->SetSelection(1);
        Pump();
        wxWindow* page = sheet->GetPage(1);
        ExpectLaidOut(dlg, page, nullptr);
        pickEnabled = page->FindWindow(2577)->IsEnabled();
        list->SetSelection(0); // "$:0012 ... Rifle"
        Click(page->FindWindow(2578));
        for (unsigned i = 0; i < list->GetCount(); ++i)
            playerOneList.push_back(list->GetString(i));

        // "Pick item to add": the picker opens on the selected item; without its filters the
        // Rifle is chosen again and listed at once.
        list->SetSelection(0);
        wxTheApp->CallAfter([&] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* picker = dynamic_cast<DlgAskEqp*>(w); picker && picker->IsShown()) {
                    pickerTitle = picker->GetTitle();
                    Click(picker->FindWindow(DlgAskEqp::IDC_NO_FILTER));
                    for (size_t i = 0; i < picker->m_list.lines.size(); ++i)
                        if (picker->m_list.lines[i].code == 1) {
                            picker->List()->SetSelection(static_cast<int>(i));
                            wxCommandEvent e(wxEVT_LISTBOX, DlgAskEqp::IDC_LIST);
                            e.SetEventObject(picker->List());
                            e.SetInt(static_cast<int>(i));
                            picker->List()->GetEventHandler()->ProcessEvent(e);
                        }
                    Click(picker->FindWindow(IDOK));
                    if (picker->IsModal())
                        picker->EndModal(wxID_CANCEL);
                }
        });
        Click(page->FindWindow(2577));
        afterPick = list->GetCount();
        counter = dlg->FindWindow(CAiBuyDialog::IDC_COUNTER)->GetLabel();

        // Save, then close without a further question (the list is saved).
        ui.boxAnswers.push_back(IDYES);
        Click(dlg->FindWindow(CAiBuyDialog::IDC_SAVE));
        Click(dlg->FindWindow(IDCANCEL));
    };
    wxTheApp->CallAfter(drive);
    wxCommandEvent cmd(wxEVT_MENU, ID_PURCHASE_LISTS);
    frame->GetEventHandler()->ProcessEvent(cmd);
    Pump();

    ASSERT_TRUE(driven) << "no purchase list window was opened";
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(title, "Scenario Custom Purchase list for:  overlord.xscn  (1944-06)  (All players)");
    EXPECT_EQ(tabs, (std::vector<wxString>{"AI  $Vars", "Player 1", "Player 3"}));
    ASSERT_EQ(costOrder.size(), 4u);
    EXPECT_TRUE(costOrder[0].StartsWith("$:0012  INF  P1  E:00001  Rifle")) << costOrder[0];
    EXPECT_TRUE(costOrder[1].StartsWith("$:0036  ")) << costOrder[1];
    EXPECT_TRUE(costOrder[2].StartsWith("$:0048  ")) << costOrder[2];
    EXPECT_TRUE(costOrder[3].StartsWith("$:0060  ")) << costOrder[3];
    EXPECT_TRUE(pickEnabled) << "the start-up installs the equipment picker";
    EXPECT_TRUE(pickerTitle.StartsWith("Select Equipment code")) << pickerTitle;
    ASSERT_EQ(playerOneList.size(), 2u);
    EXPECT_TRUE(playerOneList[0].Contains("Stuka"));
    EXPECT_TRUE(playerOneList[1].Contains("Panzer"));
    EXPECT_EQ(afterPick, 3u);
    EXPECT_EQ(counter, "3 / 3 items will be saved");

    // The hint came once; the save asked once; nothing else was shown.
    const std::string path = ScenarioFile("overlord.buy4").GetString();
    ASSERT_EQ(BoxTexts().size(), 2u) << (BoxTexts().empty() ? "" : BoxTexts()[0]);
    EXPECT_EQ(BoxTexts()[0], kBuyHintOpening);
    EXPECT_EQ(BoxTexts()[1],
              "Current purchase list will be saved to file\n" + path + "\nDo you want to continue ?");

    // The file holds player 1's remaining items and player 3's, and reads back to the same lists.
    const std::string text = ReadScenarioFile("overlord.buy4");
    EXPECT_NE(text.find("\r\n#0    '  Item/s for Player1 follow...\r\n   2  '  Panzer"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n   3  '  Stuka"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n   1  '  Rifle"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n#2    '  Item/s for Player3 follow...\r\n   4  '  Sherman"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("#1"), std::string::npos);
    CAiBuy back;
    ASSERT_TRUE(back.Init());
    EXPECT_EQ(back.pages[0].full, (std::vector<uint16_t>{2, 3, 1}));
    EXPECT_EQ(back.pages[2].full, (std::vector<uint16_t>{4}));
}

// The $Vars page's number boxes: text that is no number in the box's range is refused with the
// program's message when a command comes (here "Save To File"), and nothing is written; a
// negative number, which the game would read as 0, and a share above 100 are refused too. The
// numbers typed and taken are the ones the file gets.
TEST_F(AiBuyCommand, VarsNumbersThatAreNoNumberInRangeAreRefusedAndNothingIsSaved)
{
    CancelEveryModal closer;
    closer.Register();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    closer.Unregister();
    PrepareGame();
    InvalidateOtherViews(TRUE);
    ui.boxes.clear();
    const std::string before = CrLfLines({"$buy_turn=3,2", "$buy_refit=30", "$buy_newair=20", "#0", "2"});
    WriteScenarioFile("overlord.buy4", before);
    frame->SwitchView(4);
    Pump();

    struct SCase {
        int id;
        const char* text;
        const char* refusal;
    };
    const SCase cases[] = {
        {2874, "1o0", "Please enter an integer between 0 and 2147483647."},
        {2874, "abc", "Please enter an integer between 0 and 2147483647."},
        {2877, "-5", "Please enter an integer between 0 and 2147483647."},
        {2878, "101", "Please enter an integer between 0 and 100."},
        {2880, " ", "Please enter an integer between 0 and 100."},
        {2882, "12abc", "Please enter an integer between 0 and 2147483647."},
    };
    std::vector<std::vector<std::string>> shown(std::size(cases));
    std::vector<std::string> fileAfter(std::size(cases));
    std::vector<wxString> kept(std::size(cases));
    wxString refitShown;
    bool driven = false;
    int tries = 0;
    std::function<void()> drive = [&] {
        CAiBuyDialog* dlg = OpenDialog();
        if (!dlg) {
            if (++tries < 200)
                wxTheApp->CallAfter(drive);
            return;
        }
        driven = true;
        wxWindow* vars = dlg->Sheet()->GetPage(0);
        auto edit = [&](int id) { return dynamic_cast<wxTextCtrl*>(vars->FindWindow(id)); };
        for (size_t i = 0; i < std::size(cases); ++i) {
            wxTextCtrl* box = edit(cases[i].id);
            const wxString good = box->GetValue();
            ui.boxes.clear();
            box->SetValue(cases[i].text); // typed: a wxEVT_TEXT like a key's
            Click(dlg->FindWindow(CAiBuyDialog::IDC_SAVE));
            Pump();
            shown[i] = BoxTexts();
            fileAfter[i] = ReadScenarioFile("overlord.buy4");
            kept[i] = box->GetValue();
            box->SetValue(good);
        }
        // Numbers in range are taken and written as typed.
        edit(2874)->SetValue("7");
        edit(2878)->SetValue("40");
        ui.boxes.clear();
        ui.boxAnswers.push_back(IDYES);
        Click(dlg->FindWindow(CAiBuyDialog::IDC_SAVE));
        refitShown = edit(2878)->GetValue();
        ui.boxAnswers.push_back(IDNO);
        Click(dlg->FindWindow(IDCANCEL));
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    };
    wxTheApp->CallAfter(drive);
    wxCommandEvent cmd(wxEVT_MENU, ID_PURCHASE_LISTS);
    frame->GetEventHandler()->ProcessEvent(cmd);
    Pump();

    ASSERT_TRUE(driven) << "no purchase list window was opened";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].id << " \"" << cases[i].text << "\"");
        ASSERT_FALSE(shown[i].empty()) << "nothing refused the text";
        EXPECT_EQ(shown[i][0], cases[i].refusal);
        EXPECT_EQ(fileAfter[i], before) << "the list was saved";
        EXPECT_EQ(kept[i], cases[i].text) << "the box keeps the text to be mended";
    }
    const std::string text = ReadScenarioFile("overlord.buy4");
    EXPECT_NE(text.find("$buy_turn=7,2 "), std::string::npos) << text;
    EXPECT_NE(text.find("$buy_refit=40 "), std::string::npos) << text;
    EXPECT_NE(text.find("$buy_newair=20 "), std::string::npos) << text;
    EXPECT_EQ(refitShown, "40");
}

// A player page's "Movement range" and "Unit cost" take a condition: a whole number, or an
// operator and a whole number. Text that is none ("1o0", "abc", "<") is refused with a message
// before anything is saved; taken as it stands it filters the player's items by a number the user
// never typed, and the save writes the list without them.
TEST_F(AiBuyCommand, PlayerConditionsThatAreNoConditionAreRefusedAndNothingIsSaved)
{
    CancelEveryModal closer;
    closer.Register();
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    closer.Unregister();
    PrepareGame();
    InvalidateOtherViews(TRUE);
    ui.boxes.clear();
    const std::string before = CrLfLines({"#0", "1", "2", "#2", "4"});
    WriteScenarioFile("overlord.buy4", before);
    frame->SwitchView(4);
    Pump();

    struct SCase {
        int id;
        const char* text;
    };
    const SCase cases[] = {{1807, "1o0"}, {1807, "abc"}, {1943, "3x"}, {1943, "<"}};
    std::vector<std::string> fileAfter(std::size(cases));
    std::vector<std::string> firstBox(std::size(cases));
    bool driven = false;
    int tries = 0;
    std::function<void()> drive = [&] {
        CAiBuyDialog* dlg = OpenDialog();
        if (!dlg) {
            if (++tries < 200)
                wxTheApp->CallAfter(drive);
            return;
        }
        driven = true;
        ui.boxAnswers.push_back(IDNO); // the hint of the first player page
        dlg->Sheet()->SetSelection(1); // player 1's page
        Pump();
        wxWindow* page = dlg->Sheet()->GetPage(1);
        for (size_t i = 0; i < std::size(cases); ++i) {
            auto* box = dynamic_cast<wxTextCtrl*>(page->FindWindow(cases[i].id));
            ui.boxes.clear();
            ui.boxAnswers.assign(3, IDYES); // should the save ask, it goes on
            box->SetValue(cases[i].text);
            Click(dlg->FindWindow(CAiBuyDialog::IDC_SAVE));
            Pump();
            fileAfter[i] = ReadScenarioFile("overlord.buy4");
            const std::vector<std::string> shown = BoxTexts();
            firstBox[i] = shown.empty() ? std::string() : shown[0];
            box->SetValue("");
            WriteScenarioFile("overlord.buy4", before);
        }
        ui.boxAnswers.clear();
        ui.boxAnswers.push_back(IDNO);
        Click(dlg->FindWindow(IDCANCEL));
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    };
    wxTheApp->CallAfter(drive);
    wxCommandEvent cmd(wxEVT_MENU, ID_PURCHASE_LISTS);
    frame->GetEventHandler()->ProcessEvent(cmd);
    Pump();
    ui.boxAnswers.clear();

    ASSERT_TRUE(driven) << "no purchase list window was opened";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].id << " \"" << cases[i].text << "\"");
        EXPECT_EQ(fileAfter[i], before) << "the list was saved filtered by a condition never typed";
        EXPECT_NE(firstBox[i].find("condition"), std::string::npos)
            << "the first box does not name the condition: \"" << firstBox[i] << "\"";
    }
}
