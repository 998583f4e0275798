// The equipment bulk tools through the program's frame: the global changes dialog that the
// program installs, the report chooser, the two checks and the data CSV export and re-import,
// on a copy of the sample game's equipment file, saved and read back.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CSet.h"
#include "core/TextFormat.h"
#include "core/ValueExpr.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "equipment/EqpGlobal.h"
#include "equipment/EqpPages.h"
#include "platform/base/NumberText.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/WxText.h"
#include "data/EqpPicker.h"
#include "equipment/ui/CDlgEqpMatch.h"
#include "equipment/ui/CEqpGlobal.h"
#include "equipment/ui/CEqpTabMissions.h"
#include "equipment/ui/CEqpReport.h"
#include "equipment/ui/CEqpTabSAttributes.h"
#include "equipment/ui/CEquipFormView.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <vector>
#include <functional>

namespace {

using tktest::Pump;

template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// Answers the modal dialog of a class that the next call opens; true in *seen when it came.
template <class D> void WhenOpen(bool* seen, std::function<void(D*)> answer)
{
    wxTheApp->CallAfter([seen, answer] {
        D* dlg = OpenDialog<D>();
        *seen = dlg != nullptr;
        if (!dlg)
            return;
        answer(dlg);
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
}

void Press(wxWindow* w)
{
    ASSERT_NE(w, nullptr);
    wxCommandEvent e(wxEVT_BUTTON, w->GetId());
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

void Type(wxWindow* parent, int id, const char* text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(parent->FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->ChangeValue(text);
}

void KeepScreenshot(wxWindow* w, const char* name)
{
    w->Raise();
    w->Update();
    Pump();
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        return;
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxRect r = w->GetScreenRect();
    wxBitmap shot(r.width, r.height);
    wxMemoryDC mem(shot);
    wxScreenDC screen;
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    mem.SelectObject(wxNullBitmap);
    shot.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG);
}

class EqpBulkToolsGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallStartup();
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
        theSettings.LogFolder = dir.Path() + "/";
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr);
        for (const char* name : {"equip.xeqp", "equip.xeqa", "equip.txt", "Nations.txt", "TerrainEx.txt",
                                 "Strings_Efile.txt", "Weather.txt"}) {
            const std::filesystem::path from = std::filesystem::path(sample) / name;
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, std::filesystem::path(dir.Path().GetString()) / name);
        }
        file = dir / "equip.xeqp";
        OpenFrame();
        ASSERT_TRUE(doc->OpenFile(file));
        Pump();
        ASSERT_EQ(theViewKind, 6);
        ASSERT_GT(theFileEQP.count, 3);
    }
    void TearDown() override
    {
        CloseFrame();
        InstallViewCreator(6, nullptr);
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theFileEQP.modified = 0;
        FrameTest::TearDown();
    }
    CEquipFormView* View() const { return dynamic_cast<CEquipFormView*>(theEquipView); }

    CString file;
};

} // namespace

TEST_F(EqpBulkToolsGui, GlobalChangesFromTheMenuAndTheToolbarSaveTheChangedItem)
{
    // The program installs the dialog: the menu command and the frame's Global editing are on.
    EXPECT_TRUE(frame->RouteUpdate(ID_EQP_GLOBAL_CHANGES).m_enabled);
    EXPECT_TRUE(frame->RouteUpdate(ID_GLOBAL_EDITING).m_enabled);

    const SEqp before = theFileEQP.entries[1];
    const SEqp other = theFileEQP.entries[2];
    bool seen = false;
    CString matchText;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        KeepScreenshot(dlg, "eqp_global_changes.png");
        // Only item 1, its cost one step up, "Can't Buy" set; a first pass with nothing to
        // change writes nothing.
        Type(dlg, CEqpGlobal::IDC_CODE_FROM, "1");
        Type(dlg, CEqpGlobal::IDC_CODE_TO, "1");
        dlg->OnFilterChanged();
        matchText = dlg->FindWindow(CEqpGlobal::IDC_MATCH)->GetLabel().ToStdString();
        Press(dlg->FindWindow(IDOK));
        EXPECT_EQ(ui.boxes.back().text, "1 Units Checked \n0 Units Changed settings\n\n");
        EXPECT_EQ(theFileEQP.modified, 0);
        Type(dlg, 1110, "+12");
        const SEqpSpecialBox* box = nullptr;
        for (const SEqpSpecialBox& b : kEqpSpecialBoxes)
            if (b.bit == kSpCantBuy)
                box = &b;
        ASSERT_NE(box, nullptr);
        auto* tick = dynamic_cast<wxCheckBox*>(dlg->m_special->FindWindow(box->id));
        ASSERT_NE(tick, nullptr);
        tick->SetValue(true);
        Press(dlg->FindWindow(IDOK));
        EXPECT_EQ(ui.boxes.back().text, "1 Units Checked \n1 Units Changed settings\n\n");
        EXPECT_TRUE(dlg->IsModal()); // "Make changes" leaves the dialog open
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_EQ(matchText, CString(FormatStr("Match: 1 * Total %d", theFileEQP.count)));
    const SEqp& e = theFileEQP.entries[1];
    EXPECT_EQ(e.Cost, before.Cost + 1);
    EXPECT_TRUE(e.HasSpecial(kSpCantBuy));
    EXPECT_EQ(std::memcmp(&theFileEQP.entries[2], &other, sizeof(SEqp)), 0);
    EXPECT_EQ(theFileEQP.modified, 1);

    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    EFile back;
    ASSERT_TRUE(back.Load(file, 0));
    EXPECT_EQ(back.entries[1].Cost, before.Cost + 1);
    EXPECT_TRUE(back.entries[1].HasSpecial(kSpCantBuy));
    EXPECT_EQ(back.entries[2].Cost, other.Cost);
}

// The fronts chooser's masks come back into the change boxes as the unsigned numbers they are:
// with front 32 (the top bit) a signed text would be read as a subtraction.
BOOL FrontsWithTheTopBit(int, EFile*, int, int, uint32_t& fronts, uint32_t& factions)
{
    fronts = 0x80000001u;
    factions = 0x80000000u;
    return TRUE;
}

TEST_F(EqpBulkToolsGui, GlobalChangesShowMasksWithTheTopBitUnsigned)
{
    const EqpFrontsDialogFn previous = InstallEqpFrontsDialog(&FrontsWithTheTopBit);
    bool seen = false;
    std::string fronts, factions;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        Press(dlg->FindWindow(CEqpGlobal::IDC_FRONTS_CHANGE));
        fronts = dlg->FindWindow(CEqpGlobal::IDC_FRONTS)->GetLabel().ToStdString();
        if (auto* e = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CEqpGlobal::IDC_FRONTS)))
            fronts = e->GetValue().ToStdString();
        if (auto* e = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(CEqpGlobal::IDC_FACTIONS)))
            factions = e->GetValue().ToStdString();
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    InstallEqpFrontsDialog(previous);
    ASSERT_TRUE(seen);
    EXPECT_EQ(fronts, "2147483649");
    EXPECT_EQ(factions, "2147483648");
}

namespace {

std::vector<SEqp> Records()
{
    return {theFileEQP.entries, theFileEQP.entries + theFileEQP.count};
}

bool SameRecords(const std::vector<SEqp>& before)
{
    return static_cast<int>(before.size()) == theFileEQP.count &&
           std::memcmp(before.data(), theFileEQP.entries, before.size() * sizeof(SEqp)) == 0;
}

wxString Shown(wxWindow* parent, int id)
{
    auto* e = dynamic_cast<wxTextCtrl*>(parent->FindWindow(id));
    return e ? e->GetValue() : wxString("(no edit)");
}

// Every change box of the dialog emptied, so that one pass sets only what a case types.
void EmptyChangeBoxes(CEqpGlobal* dlg)
{
    for (const SEqpGlobalStatInfo& s : kEqpGlobalStats)
        Type(dlg, s.changeId, "");
    for (int id : {CEqpGlobal::IDC_YEAR_FROM, CEqpGlobal::IDC_YEAR_TO, CEqpGlobal::IDC_FRONTS, CEqpGlobal::IDC_FACTIONS})
        Type(dlg, id, "");
}

std::vector<CString> BoxesSince(const tktest::ScriptedUiHost& ui, size_t from)
{
    std::vector<CString> out;
    for (size_t i = from; i < ui.boxes.size(); ++i)
        out.push_back(ui.boxes[i].text);
    return out;
}

} // namespace

// A change box holding text that is neither a number nor an expression is refused, naming the
// box and with the focus in it, before any item changes ("abc" would be written as 0 into
// every match, "1o0" as 1); blanks around a change are dropped, so " +5" adds 5.
TEST_F(EqpBulkToolsGui, GlobalChangesRefuseChangeTextThatIsNoExpression)
{
    const std::vector<SEqp> before = Records();
    const struct {
        int id;
        const char* text;
        const char* name;
    } cases[] = {
        {1100, "abc", "Fuel"},
        {1107, "1o0", "Soft Atk"},
        {CEqpGlobal::IDC_YEAR_FROM, "abc", "From year"},
        {CEqpGlobal::IDC_YEAR_TO, "+x", "Until year"},
        {CEqpGlobal::IDC_MOV_SOUND, "abc", "Mov Sound"},
        {CEqpGlobal::IDC_DIE_SOUND, "#x", "Die Sound"},
        {CEqpGlobal::IDC_FRONTS, "abc", "Fronts"},
        {CEqpGlobal::IDC_FACTIONS, "1o0", "Factions"},
    };
    const int fuel = theFileEQP.entries[1].Fuel;
    bool seen = false;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EmptyChangeBoxes(dlg);
            Type(dlg, 1110, "+12"); // a good change beside the bad one
            Type(dlg, c.id, c.text);
            const size_t boxes = ui.boxes.size();
            Press(dlg->FindWindow(IDOK));
            Pump();
            EXPECT_EQ(BoxesSince(ui, boxes),
                      std::vector<CString>{CString(c.name) + ": \"" + c.text +
                                           "\"\nPlease enter a number, or + - * / % followed by a number, or "
                                           "#low high."});
            EXPECT_EQ(wxWindow::FindFocus(), dlg->FindWindow(c.id));
            EXPECT_TRUE(SameRecords(before));
            EXPECT_EQ(theFileEQP.modified, 0);
            EXPECT_TRUE(dlg->IsModal());
        }
        EmptyChangeBoxes(dlg);
        Type(dlg, CEqpGlobal::IDC_CODE_FROM, "1");
        Type(dlg, CEqpGlobal::IDC_CODE_TO, "1");
        Type(dlg, 1100, " +5 ");
        Press(dlg->FindWindow(IDOK));
        EXPECT_EQ(ui.boxes.back().text, "1 Units Checked \n1 Units Changed settings\n\n");
        EXPECT_EQ(Shown(dlg, 1100), "+5");
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_EQ(theFileEQP.entries[1].Fuel, std::min(fuel + 5, 255));
}

// The Misc. page in the dialog only records what a pass applies: its own "no change" hangar
// value (-1) is no refusal when a box is ticked or a number typed, and a pass leaves every
// carrier's hangars alone. Text that is no number in a page field is refused on the page.
TEST_F(EqpBulkToolsGui, GlobalChangesMiscPageKeepsItsNoChangeValues)
{
    const std::vector<SEqp> before = Records();
    bool seen = false;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        wxWindow* misc = dlg->m_misc;
        EXPECT_EQ(Shown(misc, CEqpTabMissions::IDC_HANGARS), "-1");
        size_t boxes = ui.boxes.size();
        auto* recon = dynamic_cast<wxCheckBox*>(misc->FindWindow(CEqpTabMissions::IDC_RECON));
        ASSERT_NE(recon, nullptr);
        recon->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, recon->GetId());
        click.SetEventObject(recon);
        click.SetInt(1);
        recon->GetEventHandler()->ProcessEvent(click);
        auto* face = dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_FACE));
        ASSERT_NE(face, nullptr);
        face->SetValue("2"); // typed
        EXPECT_TRUE(plat::TakePendingValues());
        Pump();
        EXPECT_EQ(BoxesSince(ui, boxes), std::vector<CString>{});
        EXPECT_EQ(Shown(misc, CEqpTabMissions::IDC_HANGARS), "-1");

        // A bad hangar count is refused on its page, never taken as "no change".
        dlg->m_sheet->SetSelection(0);
        Type(misc, CEqpTabMissions::IDC_HANGARS, "abc");
        boxes = ui.boxes.size();
        Press(dlg->FindWindow(IDOK));
        Pump();
        EXPECT_EQ(BoxesSince(ui, boxes), std::vector<CString>{"Please enter an integer between -1 and 6."});
        EXPECT_EQ(dlg->m_sheet->GetCurrentPage(), misc);
        EXPECT_TRUE(SameRecords(before));

        Type(misc, CEqpTabMissions::IDC_HANGARS, "-1");
        boxes = ui.boxes.size();
        Press(dlg->FindWindow(IDOK));
        EXPECT_EQ(BoxesSince(ui, boxes).size(), 1u);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    ASSERT_TRUE(seen);
    for (int code = 1; code < theFileEQP.count; ++code) {
        EXPECT_EQ(theFileEQP.entries[code].HangarCap, before[static_cast<size_t>(code)].HangarCap) << code;
        EXPECT_EQ(theFileEQP.entries[code].FaceOffset, 2) << code;
    }
}

// Enter in a date box runs "Make changes" before the box is left: the pass, and "View Matches",
// filter on the date as the box then shows it ("42" in "Available <=" is 1942-12), not on the
// two digits typed, which every "19yy-mm" date is below.
TEST_F(EqpBulkToolsGui, GlobalChangesFilterOnTheNormalisedDateBeforeTheBoxIsLeft)
{
    // One item available after 1942 (the sample's items are all of 1900).
    theFileEQP.entries[2].YearAvail = static_cast<uint8_t>(1945 - theSettings.BaseYear);
    const CString typed = "42";
    CEqpGlobalData ref(theFileEQP);
    ref.Start();
    ref.availTo = typed;
    ref.NormalizeDates();
    ASSERT_EQ(ref.availTo, "1942-12");
    const int matches = ref.CountMatches();
    ASSERT_EQ(matches, theFileEQP.count - 2);

    bool seen = false, listed = false;
    CString viewed;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        Type(dlg, CEqpGlobal::IDC_AVAIL_TO, typed.GetString());
        Press(dlg->FindWindow(IDOK));
        EXPECT_EQ(ui.boxes.back().text, FormatStr("%d Units Checked \n0 Units Changed settings\n\n", matches));
        EXPECT_EQ(Shown(dlg, CEqpGlobal::IDC_AVAIL_TO), plat::ToWx(ref.availTo));
        Type(dlg, CEqpGlobal::IDC_AVAIL_TO, typed.GetString());
        WhenOpen<CDlgEqpMatch>(&listed, [](CDlgEqpMatch*) {});
        Press(dlg->FindWindow(CEqpGlobal::IDC_VIEW_MATCHES));
        viewed = dlg->m_data.availTo;
        EXPECT_EQ(dlg->m_data.matchCount, matches);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(listed);
    EXPECT_EQ(viewed, ref.availTo);
    EXPECT_EQ(theFileEQP.modified, 0);
}

// "Codes from" and "to" take a whole number between 0 and the item count; anything else is
// refused with the focus in the box and no pass runs ("1o0" would be read as 1).
TEST_F(EqpBulkToolsGui, GlobalChangesRefuseCodesThatAreNoNumberInRange)
{
    const std::vector<SEqp> before = Records();
    const CString refusal = plat::IntegerRangeText(0, theFileEQP.count);
    bool seen = false;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        Type(dlg, 1110, "+12");
        const CString beyond = FormatStr("%d", theFileEQP.count + 1);
        for (int id : {CEqpGlobal::IDC_CODE_TO, CEqpGlobal::IDC_CODE_FROM})
            for (const char* text : {"1o0", "abc", "", "-1", beyond.GetString()}) {
                SCOPED_TRACE(testing::Message() << id << " \"" << text << "\"");
                Type(dlg, CEqpGlobal::IDC_CODE_FROM, "1");
                Type(dlg, CEqpGlobal::IDC_CODE_TO, "2");
                Type(dlg, id, text);
                const size_t boxes = ui.boxes.size();
                Press(dlg->FindWindow(IDOK));
                Pump();
                EXPECT_EQ(BoxesSince(ui, boxes), std::vector<CString>{refusal});
                EXPECT_EQ(wxWindow::FindFocus(), dlg->FindWindow(id));
                EXPECT_EQ(Shown(dlg, id), text);
                EXPECT_TRUE(SameRecords(before));
            }
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_EQ(theFileEQP.modified, 0);
}

// A filter box's text that tests by nothing it can hold ("abc" tested as = 0, "<1o0" as < 1, a
// mask that is no number) is refused, naming the box and with the focus in it, by "Make
// changes" and "View Matches" alike; no item changes. Blanks around a condition are dropped.
TEST_F(EqpBulkToolsGui, GlobalChangesRefuseFilterTextThatTestsByNothing)
{
    const std::vector<SEqp> before = Records();
    const std::string condition = ValueCondRefusal().GetString();
    const std::string unsignedMask = "Please enter an unsigned integer.";
    const struct {
        int id;
        const char* text;
        const char* name;
        const std::string& refusal;
    } cases[] = {
        {1942, "abc", "Fuel", condition},       {1950, "<1o0", "Soft Atk", condition},
        {1943, "<<3", "Movement", condition},   {1533, "1 0", "Die Sound", condition},
        {CEqpGlobal::IDC_F_FRONTS, "abc", "Fronts", unsignedMask},
        {CEqpGlobal::IDC_F_FACTIONS, "-1", "Factions", unsignedMask},
    };
    const SEqp first = theFileEQP.entries[1];
    // The list of matches, had a refused filter let it open.
    struct MatchList : wxModalDialogHook {
        int shown = 0;
        int Enter(wxDialog* d) override
        {
            if (!dynamic_cast<CDlgEqpMatch*>(d))
                return wxID_NONE;
            ++shown;
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
    } matchList;
    matchList.Register();
    bool seen = false;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        Type(dlg, 1110, "+12"); // a change that would be made
        auto leave = [dlg](int id) {
            wxWindow* w = dlg->FindWindow(id);
            wxFocusEvent e(wxEVT_KILL_FOCUS, id);
            e.SetEventObject(w);
            w->GetEventHandler()->ProcessEvent(e);
        };
        for (const auto& c : cases) {
            // Left for the next box, and that one left too: nothing said yet.
            Type(dlg, c.id, c.text);
            const size_t said = ui.boxes.size();
            leave(c.id);
            leave(c.id == 1942 ? 1950 : 1942);
            Pump();
            EXPECT_EQ(BoxesSince(ui, said), std::vector<CString>{}) << c.name;
            for (int button : {int(IDOK), int(CEqpGlobal::IDC_VIEW_MATCHES)}) {
                SCOPED_TRACE(std::string(c.name) + (button == IDOK ? " Make changes" : " View Matches"));
                Type(dlg, c.id, c.text);
                const size_t boxes = ui.boxes.size();
                Press(dlg->FindWindow(button));
                Pump();
                EXPECT_EQ(BoxesSince(ui, boxes),
                          std::vector<CString>{CString(c.name) + ": \"" + c.text + "\"\n" + c.refusal.c_str()});
                EXPECT_EQ(wxWindow::FindFocus(), dlg->FindWindow(c.id));
                EXPECT_EQ(Shown(dlg, c.id), c.text);
                EXPECT_TRUE(SameRecords(before));
                EXPECT_EQ(theFileEQP.modified, 0);
                EXPECT_TRUE(dlg->IsModal());
            }
            Type(dlg, c.id, "");
        }
        // A condition with blanks around it tests as it reads: item 1 only, its own fuel.
        Type(dlg, CEqpGlobal::IDC_CODE_FROM, "1");
        Type(dlg, CEqpGlobal::IDC_CODE_TO, "2");
        Type(dlg, 1942, FormatStr(" = %d ", first.Fuel).GetString());
        theFileEQP.entries[2].Fuel = static_cast<uint8_t>(first.Fuel + 1);
        Press(dlg->FindWindow(IDOK));
        EXPECT_EQ(ui.boxes.back().text, "1 Units Checked \n1 Units Changed settings\n\n");
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    matchList.Unregister();
    ASSERT_TRUE(seen);
    EXPECT_EQ(matchList.shown, 0);
    EXPECT_EQ(theFileEQP.entries[1].Cost, first.Cost + 1); // kept in steps of 12
    EXPECT_EQ(theFileEQP.entries[2].Cost, before[2].Cost);
}

namespace {

// The fronts chooser as a test answers it: the masks it was opened with, and none changed.
struct SFrontsOpened {
    int times = 0;
    uint32_t fronts = 0, factions = 0;
};
SFrontsOpened g_frontsOpened;

BOOL NoteFrontsOpened(int, EFile*, int, int, uint32_t& fronts, uint32_t& factions)
{
    ++g_frontsOpened.times;
    g_frontsOpened.fronts = fronts;
    g_frontsOpened.factions = factions;
    return FALSE;
}

} // namespace

// The fronts chooser ("F...", of the filter and of the changes) opens from the masks its boxes
// hold: text that is no mask is refused in its box, named, and the chooser stays shut (it
// opened on "abc" read as 0); empty is none and blanks around a number are dropped.
TEST_F(EqpBulkToolsGui, GlobalChangesFrontsChooserRefusesMasksThatAreNoNumber)
{
    const EqpFrontsDialogFn previous = InstallEqpFrontsDialog(&NoteFrontsOpened);
    g_frontsOpened = {};
    const struct {
        int button, id;
        const char* text;
        const char* name;
    } cases[] = {
        {CEqpGlobal::IDC_FRONTS_FILTER, CEqpGlobal::IDC_F_FRONTS, "abc", "Fronts"},
        {CEqpGlobal::IDC_FRONTS_FILTER, CEqpGlobal::IDC_F_FACTIONS, "1o0", "Factions"},
        {CEqpGlobal::IDC_FRONTS_CHANGE, CEqpGlobal::IDC_FRONTS, "abc", "Fronts"},
        {CEqpGlobal::IDC_FRONTS_CHANGE, CEqpGlobal::IDC_FACTIONS, "1o0", "Factions"},
        {CEqpGlobal::IDC_FRONTS_CHANGE, CEqpGlobal::IDC_FRONTS, "+4", "Fronts"},
    };
    bool seen = false;
    std::vector<SFrontsOpened> opened;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + " \"" + c.text + "\"");
            Type(dlg, c.id, c.text);
            const size_t boxes = ui.boxes.size();
            Press(dlg->FindWindow(c.button));
            Pump();
            EXPECT_EQ(BoxesSince(ui, boxes), std::vector<CString>{CString(c.name) + ": \"" + c.text +
                                                                  "\"\nPlease enter an unsigned integer."});
            EXPECT_EQ(wxWindow::FindFocus(), dlg->FindWindow(c.id));
            EXPECT_EQ(g_frontsOpened.times, 0);
            Type(dlg, c.id, "");
        }
        for (const auto& [button, fr, fa] : {std::tuple{int(CEqpGlobal::IDC_FRONTS_FILTER), int(CEqpGlobal::IDC_F_FRONTS),
                                                        int(CEqpGlobal::IDC_F_FACTIONS)},
                                             std::tuple{int(CEqpGlobal::IDC_FRONTS_CHANGE), int(CEqpGlobal::IDC_FRONTS),
                                                        int(CEqpGlobal::IDC_FACTIONS)}}) {
            Type(dlg, fr, " 4 ");
            Type(dlg, fa, "");
            Press(dlg->FindWindow(button));
            opened.push_back(g_frontsOpened);
        }
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    InstallEqpFrontsDialog(previous);
    ASSERT_TRUE(seen);
    ASSERT_EQ(opened.size(), 2u);
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].times, static_cast<int>(i) + 1) << i;
        EXPECT_EQ(opened[i].fronts, 4u) << i;
        EXPECT_EQ(opened[i].factions, 0u) << i;
    }
    EXPECT_EQ(theFileEQP.modified, 0);
}

TEST_F(EqpBulkToolsGui, ReportsChecksAndTheDataCsvThroughTheMenu)
{
    for (UINT id : {ID_EQP_REPORTS, ID_EQP_CHECK_WRONG_DATES, ID_EQP_CHECK_MULTI_COUNTRY,
                    ID_EQP_EXPORT_DATA_CSV, ID_EQP_IMPORT_DATA_CSV})
        EXPECT_TRUE(frame->RouteUpdate(id).m_enabled) << id;

    // The chooser refuses OK without a choice, then writes the wrong-data report.
    const CString wrong = dir / "wrong.txt";
    bool seen = false;
    WhenOpen<CEqpReport>(&seen, [&](CEqpReport* dlg) {
        KeepScreenshot(dlg, "eqp_report_chooser.png");
        EXPECT_FALSE(dlg->FindWindow(CEqpReport::IDC_EXPORT_DBASE)->IsEnabled());
        Press(dlg->FindWindow(IDOK));
        EXPECT_EQ(ui.boxes.back().text, "\n   Must select any report first !   \n");
        ASSERT_TRUE(dlg->IsModal());
        auto* radio = dynamic_cast<wxRadioButton*>(dlg->FindWindow(CEqpReport::IDC_FIRST_CHOICE + 3));
        radio->SetValue(true);
        ui.pickAnswers.push_back(wrong);
        Press(dlg->FindWindow(IDOK));
        EXPECT_FALSE(dlg->IsModal());
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_REPORTS));
    Pump();
    ASSERT_TRUE(seen);
    const std::string report = tktest::ReadFileBytes(wrong);
    EXPECT_EQ(report.rfind("Efile: equip (", 0), 0u) << report;

    // Check wrong dates writes its file into the log folder and shows it.
    const size_t opened = ui.opened.size();
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CHECK_WRONG_DATES));
    Pump();
    ASSERT_EQ(ui.opened.size(), opened + 1);
    EXPECT_NE(ui.opened.back().Find("_WrongDates.txt"), -1);

    // Export the list, change a name and a cost in the file, import it back: the list shows the
    // new name and the saved file holds both.
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    const CString csv = dir / "data.csv";
    ui.boxAnswers.push_back(IDYES);
    ui.pickAnswers.push_back(csv);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_EXPORT_DATA_CSV));
    Pump();
    std::string text = tktest::ReadFileBytes(csv);
    const std::string key = "\r\n2 ;";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
    const size_t nameEnd = text.find(';', at + key.size());
    text.replace(at + key.size(), nameEnd - at - key.size(), "Renamed by CSV");
    std::filesystem::remove(csv.GetString());
    dir.Write("data.csv", text);
    const SEqp before = theFileEQP.entries[2];
    ui.pickAnswers.push_back(csv);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_IMPORT_DATA_CSV));
    Pump();
    EXPECT_STREQ(theFileEQP.entries[2].Denomination, "Renamed by CSV");
    SEqp expect = before;
    expect.SetName("Renamed by CSV");
    EXPECT_EQ(std::memcmp(&expect, &theFileEQP.entries[2], sizeof(SEqp)), 0);
    EXPECT_EQ(theFileEQP.modified, 1);
    bool listed = false;
    for (const SEqpListLine& l : view->m_data.lines)
        listed = listed || l.text.Find("Renamed by CSV") >= 0;
    EXPECT_TRUE(listed);
    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    EFile back;
    ASSERT_TRUE(back.Load(file, 0));
    EXPECT_STREQ(back.entries[2].Denomination, "Renamed by CSV");
}

// Clearing the multi-country masks changes which items a country filter lets through: an item
// listed only through its mask is no longer of that country, and the list the next export or
// report takes its items from must not still hold it.
TEST_F(EqpBulkToolsGui, MultiCountryClearRefreshesAFilteredList)
{
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    // Item 2 belongs to another country than item 1 and is listed under item 1's country only
    // through its mask.
    const int country = theFileEQP.entries[1].Country;
    int other = -1;
    for (int i = 2; i < theFileEQP.count && other < 0; ++i)
        if (theFileEQP.entries[i].Country != country && theFileEQP.entries[i].Country < 32)
            other = i;
    ASSERT_GE(other, 0);
    ASSERT_LT(country, 32);
    for (int i = 0; i < theFileEQP.count; ++i)
        theFileEQP.entries[i].CountryMask = 0;
    theFileEQP.entries[other].CountryMask = 1u << country;
    view->m_data.f.country = country + 1;
    view->FillList();
    auto listed = [view](int code) {
        for (const SEqpListLine& l : view->m_data.lines)
            if (l.code == code)
                return true;
        return false;
    };
    ASSERT_TRUE(listed(other));
    ASSERT_TRUE(listed(1));

    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CHECK_MULTI_COUNTRY));
    Pump();
    EXPECT_EQ(theFileEQP.entries[other].CountryMask, 0u);
    EXPECT_EQ(theFileEQP.modified, 1);
    EXPECT_TRUE(listed(1));
    EXPECT_FALSE(listed(other)) << "item " << other << " of country " << int(theFileEQP.entries[other].Country)
                                << " is still listed under country " << country;
}

// The view's "By Special" filter reaches past the entries the dialog's own combo lists (the
// view also offers Saboteur, Jet and Supply unit). The dialog opens counting the view's filter;
// a pass must change the items that count showed, never every item because the combo had no
// entry to show.
TEST_F(EqpBulkToolsGui, GlobalChangesKeepTheViewsSpecialFilterTheComboCannotShow)
{
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < theFileEQP.count; ++i)
        theFileEQP.entries[i].SetSpecial(kSpSaboteur, FALSE);
    theFileEQP.entries[1].SetSpecial(kSpSaboteur, TRUE);
    view->m_data.f.special = 2 + kSpSaboteur;
    view->m_data.f.havingSpecial = TRUE;
    const std::vector<SEqp> before = Records();

    bool seen = false;
    CString matchText, checkedText;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        matchText = dlg->FindWindow(CEqpGlobal::IDC_MATCH)->GetLabel().ToStdString();
        EmptyChangeBoxes(dlg);
        Type(dlg, 1110, "+12");
        const size_t boxes = ui.boxes.size();
        Press(dlg->FindWindow(IDOK));
        if (ui.boxes.size() > boxes)
            checkedText = ui.boxes.back().text;
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_EQ(matchText, CString(FormatStr("Match: 1 * Total %d", theFileEQP.count)));
    EXPECT_EQ(checkedText, "1 Units Checked \n1 Units Changed settings\n\n");
    EXPECT_EQ(theFileEQP.entries[1].Cost, before[1].Cost + 1);
    for (int i = 2; i < theFileEQP.count; ++i)
        EXPECT_EQ(theFileEQP.entries[i].Cost, before[static_cast<size_t>(i)].Cost) << "item " << i;
}

// A new name or custom name longer than an item's name field holds (127 characters) is never
// stored cut short without a word: the pass is refused with a message and the item keeps its
// names.
TEST_F(EqpBulkToolsGui, GlobalChangesRefuseNamesLongerThanTheField)
{
    const std::string longName(130, 'N');
    const std::string longCustom(140, 'C');
    const std::vector<SEqp> before = Records();
    bool seen = false;
    wxString nameShown, customShown;
    size_t boxes = 0;
    WhenOpen<CEqpGlobal>(&seen, [&](CEqpGlobal* dlg) {
        EmptyChangeBoxes(dlg);
        Type(dlg, CEqpGlobal::IDC_CODE_FROM, "1");
        Type(dlg, CEqpGlobal::IDC_CODE_TO, "1");
        Type(dlg, CEqpGlobal::IDC_NEW_NAME, longName.c_str());
        Type(dlg, CEqpGlobal::IDC_NEW_CUSTOM, longCustom.c_str());
        nameShown = Shown(dlg, CEqpGlobal::IDC_NEW_NAME);
        customShown = Shown(dlg, CEqpGlobal::IDC_NEW_CUSTOM);
        boxes = ui.boxes.size();
        Press(dlg->FindWindow(IDOK));
    });
    ASSERT_TRUE(frame->RouteCommand(ID_GLOBAL_EDITING));
    Pump();
    ASSERT_TRUE(seen);
    const SEqp& e = theFileEQP.entries[1];
    const std::string name(e.Denomination, strnlen(e.Denomination, sizeof e.Denomination));
    const std::string custom(e.CustomName, strnlen(e.CustomName, sizeof e.CustomName));
    EXPECT_EQ(nameShown.ToStdString(), longName);
    EXPECT_EQ(customShown.ToStdString(), longCustom);
    ASSERT_GT(ui.boxes.size(), boxes) << "a name longer than the field was taken without a word";
    EXPECT_NE(ui.boxes[boxes].text.Find("holds 127 at most"), -1) << ui.boxes[boxes].text;
    EXPECT_EQ(name, std::string(before[1].Denomination));
    EXPECT_EQ(custom, std::string(before[1].CustomName));
}
