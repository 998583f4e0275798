// The equipment item dialogs, opened through the hooks the program's start-up installs (the
// picker, the item dialog, the list of matching items, the unit editor's picker) and driven
// through their own controls.
#include "tests/equipment/EqpDialogsFixture.h"

#include "app/program/ProgramEditors.h"
#include "data/CGameUnits.h"
#include "data/EqpPicker.h"
#include "equipment/ui/CDlgEqp.h"
#include "equipment/ui/CDlgEqpMatch.h"
#include "equipment/ui/CEqpTabIcon.h"
#include "equipment/ui/DlgAskEqp.h"
#include "equipment/ui/DlgEqpDual.h"
#include "equipment/ui/DlgEqpMover.h"
#include "equipment/ui/DlgNac.h"
#include "icons/CDat2.h"
#include "icons/ui/DlgIcoSharing.h"
#include "platform/ui/WxText.h"
#include "scenario/ScenViewCommands.h"
#include "app/EditorLinks.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <functional>

namespace {

using tktest::Pump;

// Looks through wx's list of top-level windows for the first one of class D that is running
// modally. An instance that is built but not shown modally is passed over, and nullptr means no
// such dialog is open.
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
    // CallAfter queues the work for the next event loop, which is the modal loop of the dialog the
    // test opens next. WhenOpen therefore has to come before the blocking call, and the variables
    // the answer refers to must outlive that call. *seen is written only when the queued work
    // runs.
    wxTheApp->CallAfter([seen, answer] {
        D* dlg = OpenDialog<D>();
        *seen = dlg != nullptr;
        if (!dlg)
            return;
        answer(dlg);
        // A dialog the answer has already closed keeps its own result. One still open must be
        // ended here, or the call that opened it would not return to the test.
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
}

// Sends the click straight to the button's handler, which has finished when Press returns. The
// event bypasses the enabled state, so even a greyed button gets its handler run. A missing button
// fails the test but returns from Press only, not from the caller.
void Press(wxWindow* dlg, int id)
{
    wxWindow* w = dlg->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

void Tick(wxWindow* dlg, int id, bool on)
{
    auto* box = dynamic_cast<wxCheckBox*>(dlg->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    // SetValue changes the box without sending an event, so the event is built by hand, with the
    // new state in its int, where IsChecked() reads it.
    box->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(box);
    e.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(e);
}

void Type(wxWindow* dlg, int id, const char* text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    // ChangeValue, unlike SetValue, sends no text event. The dialog learns of the new text only
    // when it reads the box, as on OK.
    edit->ChangeValue(text);
}

// Text boxes give their value and other controls their label. A missing control gives an empty
// string, so it shows up as a failed comparison rather than a crash.
wxString Text(wxWindow* dlg, int id)
{
    wxWindow* w = dlg->FindWindow(id);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(w))
        return edit->GetValue();
    return w ? w->GetLabel() : wxString();
}

// Relies on row i of the list box being m_list.lines[i]. SetSelection sends no event, so the
// selection event follows by hand to let the dialog react. A code that is not listed leaves the
// selection as it was.
void SelectCode(DlgAskEqp* dlg, int code)
{
    for (size_t i = 0; i < dlg->m_list.lines.size(); ++i)
        if (dlg->m_list.lines[i].code == code) {
            dlg->List()->SetSelection(static_cast<int>(i));
            wxCommandEvent e(wxEVT_LISTBOX, DlgAskEqp::IDC_LIST);
            e.SetEventObject(dlg->List());
            e.SetInt(static_cast<int>(i));
            dlg->List()->GetEventHandler()->ProcessEvent(e);
        }
}

// Copies pixels from the screen, not from the window, so the window is raised, repainted and its
// events run first; otherwise whatever covers it would be in the picture. Without TK_ARTIFACT_DIR
// the file goes to the working directory.
void KeepScreenshot(wxWindow* w, const char* name)
{
    w->Raise();
    w->Update();
    Pump();
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // wxImage takes ownership of the handler. The check keeps a second screenshot from registering
    // another one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxRect r = w->GetScreenRect();
    wxScreenDC screen;
    wxBitmap bmp(r.width, r.height);
    {
        // The memory DC lives in its own block so that the bitmap is released from it before
        // SaveFile reads the bitmap.
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

class EqpDialogsGui : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        InstallProgramEditors();
        // Keeps the items editable for the tests here; the read-only case clears this flag and
        // sets kOptHiLockEquip as well.
        theFileEQP.OpenedAsDocument = 1;
    }
};

} // namespace

// Widens the filter step by step, from 1 line to 7 to 10, then picks code 3, which the first
// narrow list need not hold. The request starts from code 1, so an answer of 3 can only come from
// the pick.
TEST_F(EqpDialogsGui, PickerOpensFiltersAndOpensTheItemDialog)
{
    const EqpPickerFn picker = GetEqpPicker();
    ASSERT_NE(picker, nullptr);
    SEqpPickRequest r = EqpCodeRequest(nullptr, 1, 0, nullptr);
    r.date = "1941-06";
    bool seen = false, itemSeen = false;
    wxString itemName;
    WhenOpen<DlgAskEqp>(&seen, [&](DlgAskEqp* dlg) {
        EXPECT_EQ(dlg->List()->GetCount(), 1u); // Germany's class 2 items on the player's fronts
        EXPECT_EQ(Text(dlg, DlgAskEqp::IDC_COUNT), "1 items");
        Press(dlg, DlgAskEqp::IDC_NO_FILTER);
        EXPECT_EQ(dlg->List()->GetCount(), 7u);
        Tick(dlg, DlgAskEqp::IDC_PURCHASABLE, false);
        EXPECT_EQ(dlg->List()->GetCount(), 10u);
        EXPECT_EQ(Text(dlg, DlgAskEqp::IDC_COUNT), "10 items");
        SelectCode(dlg, 3);
        EXPECT_EQ(Text(dlg, 1110), "0");
        EXPECT_NE(Text(dlg, DlgAskEqp::IDC_TRANSPORTS).Find("Ground"), wxNOT_FOUND);
        // A double click shows the item in its dialog.
        WhenOpen<CDlgEqp>(&itemSeen, [&](CDlgEqp* item) { itemName = Text(item, IDC_EQD_NAME); });
        wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, DlgAskEqp::IDC_LIST);
        dclick.SetEventObject(dlg->List());
        // This call blocks while the item dialog runs. The driver queued just before reads the
        // name inside that inner modal loop and leaves the dialog open, so WhenOpen cancels it and
        // control comes back to the picker.
        dlg->List()->GetEventHandler()->ProcessEvent(dclick);
        KeepScreenshot(dlg, "equipment-picker.png");
        Press(dlg, IDOK);
    });
    EXPECT_EQ(picker(r), 3);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(itemSeen);
    EXPECT_EQ(itemName, "Truck");
    EXPECT_TRUE(theSettings.OptionsLow & kOptSelFilter);

    // Cancel answers the start code.
    WhenOpen<DlgAskEqp>(&seen, [](DlgAskEqp* dlg) { SelectCode(dlg, 5); });
    // The driver selects code 5 but never presses OK, so WhenOpen cancels the picker and the
    // answer is the request's 1, not 5.
    EXPECT_EQ(picker(r), 1);
    EXPECT_TRUE(seen);
}

// Opened from a button, the picker sits right under it: centred over the button's window first,
// then its top edge moved onto the button's bottom edge, the horizontal place kept.
TEST_F(EqpDialogsGui, PickerOpensUnderItsAnchor)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "opener", wxPoint(100, 40), wxSize(1000, 160));
    auto* button = new wxButton(window, wxID_ANY, "E&quip.", wxPoint(300, 30), wxSize(80, 30));
    window->Show();
    // Lets the frame be shown and laid out before its screen position and the button's are
    // measured.
    Pump();
    const struct {
        const char* what;
        wxWindow* anchor;
    } cases[] = {{"AskEqpCode", button}, {"the unit editor's picker", button}};
    CUnit& u = theUnitArray[2];
    u.Clear();
    u.eqpCode = 3;
    u.country = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        wxRect placed;
        wxWindow* parent = nullptr;
        WhenOpen<DlgAskEqp>(&seen, [&](DlgAskEqp* dlg) {
            placed = dlg->GetScreenRect();
            parent = dlg->GetParent();
        });
        // The first letter of the case's name chooses the route: 'A' calls AskEqpCode directly,
        // anything else goes through the unit editor's hook. A renamed case must keep to this.
        if (c.what[0] == 'A')
            AskEqpCode(nullptr, 1, 0, c.anchor, nullptr);
        else
            EditorLinks().askUnitEquipment(3, &u, 0, c.anchor);
        ASSERT_TRUE(seen);
        EXPECT_EQ(parent, window);
        // GetBottom() is the last pixel row inside the rectangle, so the next row is one further:
        // a button at y 100 with height 30 has its bottom at 129, and the picker starts at 130.
        EXPECT_EQ(placed.y, button->GetScreenRect().GetBottom() + 1);
        const wxRect over = window->GetScreenRect();
        // Halving odd widths drops half a pixel on either side, hence the tolerance of 1.
        EXPECT_NEAR(placed.x + placed.width / 2, over.x + over.width / 2, 1);
    }
    // The unit array is global, so the borrowed slot is emptied again for whatever runs next.
    u.Clear();
    window->Destroy();
    Pump();
}

TEST_F(EqpDialogsGui, UnitEditorsPickerIsInstalled)
{
    const auto ask = EditorLinks().askUnitEquipment;
    ASSERT_TRUE(ask != nullptr);
    CUnit& u = theUnitArray[2];
    u.Clear();
    u.eqpCode = 3;
    u.country = 1;
    bool seen = false;
    wxString first;
    WhenOpen<DlgAskEqp>(&seen, [&](DlgAskEqp* dlg) {
        first = dlg->List()->GetString(0);
        // The " - None" line carries code 0, so OK has to answer 0 although the call passed in 3.
        SelectCode(dlg, 0);
        Press(dlg, IDOK);
    });
    // A transport pick: " - None" first, which takes the transport away.
    EXPECT_EQ(ask(3, &u, 1, nullptr), 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(first, " - None");
    u.Clear();
}

TEST_F(EqpDialogsGui, ItemDialogSavesWhatWasTypedOnly)
{
    bool seen = false;
    WhenOpen<CDlgEqp>(&seen, [](CDlgEqp* dlg) {
        // Box 1110 shows the stored Cost times 12. Typing 100 stores 100 / 12 = 8, the remainder
        // being dropped, and typing 1200 would store 100.
        EXPECT_EQ(Text(dlg, 1110), wxString::Format("%d", theFileEQP.entries[1].Cost * 12));
        Type(dlg, 1110, "100");
        Type(dlg, IDC_EQD_HANGARS, "9");
        Press(dlg, IDOK);
    });
    EXPECT_EQ(theFileEQP.ShowEqpDialog(1, FALSE), 1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(theFileEQP.entries[1].Cost, 8);
    EXPECT_EQ(theFileEQP.entries[1].HangarCap, 6);
    EXPECT_EQ(theFileEQP.modified, 1);

    const SEqp before = theFileEQP.entries[4];
    WhenOpen<CDlgEqp>(&seen, [](CDlgEqp* dlg) { Press(dlg, IDOK); });
    EXPECT_EQ(theFileEQP.ShowEqpDialog(4, FALSE), 0);
    // Compares the whole record byte by byte: an OK with nothing typed must not alter any field,
    // not even by converting a value to text and back, and answers 0 for no change.
    EXPECT_EQ(std::memcmp(&before, &theFileEQP.entries[4], sizeof before), 0);

    // A year the record cannot hold keeps the dialog open with a message.
    size_t boxes = ui.boxes.size();
    WhenOpen<CDlgEqp>(&seen, [&](CDlgEqp* dlg) {
        Type(dlg, IDC_EQD_FROM_YEAR, "2200");
        Press(dlg, IDOK);
        // The OK handler has already run here, so a dialog that is still modal has refused the
        // year. WhenOpen then cancels it, which gives the answer 0 below.
        EXPECT_TRUE(dlg->IsModal());
        EXPECT_EQ(ui.boxes.size(), boxes + 1);
    });
    EXPECT_EQ(theFileEQP.ShowEqpDialog(4, FALSE), 0);
    EXPECT_EQ(theFileEQP.entries[4].YearAvail, before.YearAvail);

    // "LockEquip" shows the item read-only.
    theFileEQP.OpenedAsDocument = 0;
    theSettings.OptionsHigh |= kOptHiLockEquip;
    bool locked = false, saveOff = false, editOff = false;
    WhenOpen<CDlgEqp>(&seen, [&](CDlgEqp* dlg) {
        locked = dlg->FindWindow(IDC_EQD_LOCKED)->IsShown();
        saveOff = !dlg->FindWindow(IDOK)->IsEnabled();
        editOff = !dlg->FindWindow(1110)->IsEnabled();
        // Type and Press reach the controls although they are disabled, so this checks that the OK
        // handler itself writes nothing, not merely that the button is grey.
        Type(dlg, 1110, "1200");
        Press(dlg, IDOK);
    });
    EXPECT_EQ(theFileEQP.ShowEqpDialog(4, FALSE), 0);
    EXPECT_TRUE(locked && saveOff && editOff);
    EXPECT_EQ(theFileEQP.entries[4].Cost, before.Cost);
    // No driver is queued for code 11, so the call has to return 3 without opening a dialog that
    // would wait for an answer.
    EXPECT_EQ(theFileEQP.ShowEqpDialog(11, FALSE), 3);

    // The lock guards the current e-file only: a file loaded on its own (the comparer's e-file #2)
    // stays editable.
    EFile other(0);
    ASSERT_TRUE(other.SetSize(6));
    for (int i = 0; i < 6; ++i)
        other.entries[i] = theFileEQP.entries[i];
    bool otherLocked = true, otherSaveOn = false, otherEditOn = false;
    WhenOpen<CDlgEqp>(&seen, [&](CDlgEqp* dlg) {
        otherLocked = dlg->FindWindow(IDC_EQD_LOCKED)->IsShown();
        otherSaveOn = dlg->FindWindow(IDOK)->IsEnabled();
        otherEditOn = dlg->FindWindow(1110)->IsEnabled();
        Type(dlg, 1110, "1200");
        Press(dlg, IDOK);
    });
    // The lock settings from the step before are still in force, so only the choice of file makes
    // this item editable. The 1200 typed is stored as 1200 / 12 = 100 in the copy, and the current
    // file's entry 4 keeps its cost.
    EXPECT_EQ(ShowEqpDialog(other, 4, TRUE), 1);
    EXPECT_FALSE(otherLocked);
    EXPECT_TRUE(otherSaveOn && otherEditOn);
    EXPECT_EQ(other.entries[4].Cost, 100);
    EXPECT_EQ(theFileEQP.entries[4].Cost, before.Cost);
}

TEST_F(EqpDialogsGui, MoverSwapsIntoTheChosenSlot)
{
    bool seen = false;
    WhenOpen<DlgEqpMover>(&seen, [](DlgEqpMover* dlg) {
        EXPECT_EQ(dlg->List()->GetCount(), 1u); // the only empty slot
        Tick(dlg, DlgEqpMover::IDC_ONLY_EMPTY, false);
        EXPECT_EQ(dlg->List()->GetCount(), 9u);
        Tick(dlg, DlgEqpMover::IDC_ONLY_EMPTY, true);
        // With the filter back on, the single empty slot is the only row, and the swap goes there
        // without the test selecting it.
        Press(dlg, DlgEqpMover::IDC_SWAP);
    });
    EXPECT_TRUE(RunEqpMover(1, 0, 0));
    EXPECT_TRUE(seen);
    EXPECT_STREQ(theFileEQP.entries[10].Denomination, "Panzer");
    // The record moves but its code does not travel with it: after the swap each of the two
    // entries again has an ECode equal to its index.
    EXPECT_EQ(theFileEQP.entries[10].ECode, 10);
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Empty");
    EXPECT_EQ(theFileEQP.entries[1].ECode, 1);

    WhenOpen<DlgEqpMover>(&seen, [](DlgEqpMover*) {});
    EXPECT_FALSE(RunEqpMover(2, 0, 0)); // cancelled
}

TEST_F(EqpDialogsGui, CountriesOfAnItem)
{
    bool seen = false;
    wxString caption, label;
    WhenOpen<DlgNac>(&seen, [&](DlgNac* dlg) {
        caption = dlg->GetTitle();
        label = Text(dlg, NacCheckId(3));
        EXPECT_FALSE(dlg->FindWindow(NacCheckId(2))->IsEnabled()); // its own country
        EXPECT_FALSE(dlg->FindWindow(DlgNac::IDC_CLEAR)->IsEnabled());
        Tick(dlg, NacCheckId(4), true);
        Press(dlg, IDOK);
    });
    EXPECT_TRUE(EditEqpCountries(2));
    EXPECT_TRUE(seen);
    EXPECT_EQ(caption.Left(20), "Countries for item: ");
    EXPECT_EQ(label, "3  France");
    // Bit n of the mask stands for country n. Ticking 4 also stores the item's own country 2,
    // whose box is disabled, so the mask is 16 + 4 = 20.
    EXPECT_EQ(theFileEQP.entries[2].CountryMask, (1u << 4) | (1u << 2));
    // "Clear as Multicountry" then Cancel changes nothing; then OK stores the cleared boxes.
    for (int close : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(close);
        // Reset on each pass so the flag reflects that pass alone. Cancel has to come first,
        // because it expects the mask of 20 that the OK pass then clears to 0, the own country's
        // bit included.
        theFileEQP.modified = 0;
        WhenOpen<DlgNac>(&seen, [&](DlgNac* dlg) {
            EXPECT_TRUE(dlg->FindWindow(DlgNac::IDC_CLEAR)->IsEnabled());
            Press(dlg, DlgNac::IDC_CLEAR);
            EXPECT_FALSE(dlg->FindWindow(DlgNac::IDC_CLEAR)->IsEnabled());
            Press(dlg, close);
        });
        EXPECT_EQ(EditEqpCountries(2), close == IDOK);
        EXPECT_EQ(theFileEQP.entries[2].CountryMask, close == IDOK ? 0u : (1u << 4) | (1u << 2));
        EXPECT_EQ(theFileEQP.modified != 0, close == IDOK);
    }
    theFileEQP.entries[2].Country = 40;
    // Country 40 is outside the range the mask supports, so the call must show its message and
    // return without a dialog; no driver is waiting to close one.
    EXPECT_FALSE(EditEqpCountries(2));
    EXPECT_EQ(ui.boxes.back().text, "Only first 31 countries can use Multi-Country settings");

    CEqpNacFilter filter;
    filter.m_selected = {1, 2, 3};
    WhenOpen<CEqpNacFilter>(&seen, [&](CEqpNacFilter* dlg) {
        EXPECT_EQ(Text(dlg, CEqpMultiFilter::IDC_COUNT), "3 countries selected");
        Press(dlg, CEqpMultiFilter::IDC_CLEAR);
        Press(dlg, IDOK);
    });
    EXPECT_EQ(filter.DoModal(), IDOK);
    EXPECT_TRUE(filter.m_selected.empty());
}

TEST_F(EqpDialogsGui, TwoItemsSideBySide)
{
    EFile other;
    ASSERT_TRUE(other.SetSize(3));
    other.entries[2] = MakeEqp(2, "Sherman", 4, 2);
    other.entries[2].SA = 77;
    bool seen = false, update1Hidden = false;
    WhenOpen<DlgEqpDual>(&seen, [&](DlgEqpDual* dlg) {
        update1Hidden = !dlg->FindWindow(DlgEqpDual::IDC_UPDATE1)->IsShown();
        // Sends the update click twice to show that a repeat asks its questions again. Four
        // questions on each of two clicks make the 8 boxes counted below.
        for (int i = 0; i < 2; ++i) {
            wxCommandEvent e(wxEVT_TOGGLEBUTTON, DlgEqpDual::IDC_UPDATE2);
            e.SetEventObject(dlg->FindWindow(DlgEqpDual::IDC_UPDATE2));
            dlg->FindWindow(DlgEqpDual::IDC_UPDATE2)->GetEventHandler()->ProcessEvent(e);
        }
        EXPECT_EQ(Text(dlg, 1121), "77");
    });
    EXPECT_EQ(ShowEqpDual(&other, 2, &theFileEQP, 1, 2), 2);
    EXPECT_TRUE(seen && update1Hidden);
    EXPECT_EQ(ui.boxes.size(), 8u); // four questions, answered No, twice
    // The statistic is copied without needing a Yes, while the name stays "Panzer" because its
    // question was answered No.
    EXPECT_EQ(theFileEQP.entries[1].SA, 77);
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "Panzer");
    EXPECT_EQ(ShowEqpDual(nullptr, 2, &theFileEQP, 1, 2), 3);
}

TEST_F(EqpDialogsGui, MatchingItemsFromTheScenarioEditor)
{
    const EqpMatchFn show = GetEqpMatch();
    ASSERT_NE(show, nullptr);
    bool seen = false, ffOff = false, masksOff = false;
    wxString count, caption;
    WhenOpen<CDlgEqpMatch>(&seen, [&](CDlgEqpMatch* dlg) {
        count = Text(dlg, CDlgEqpMatch::IDC_COUNT);
        caption = dlg->GetTitle();
        ffOff = !dlg->FindWindow(CDlgEqpMatch::IDC_FF)->IsEnabled();
        Tick(dlg, CDlgEqpMatch::IDC_IGNORE, true);
        masksOff = !dlg->FindWindow(CDlgEqpMatch::IDC_FRONTS)->IsEnabled();
    });
    // The codes are handed over directly, so the five given here must be the five lines counted in
    // both the label and the title.
    show(0, {1, 2, 3, 5, 8});
    EXPECT_TRUE(seen);
    EXPECT_EQ(count, "5 items");
    EXPECT_EQ(caption, "Showing 5 items");
    EXPECT_TRUE(ffOff && masksOff);

    CDlgEqpMatch hangars({1, 2}, 0, &theFileEQP.entries[5], 5);
    wxString transports;
    WhenOpen<CDlgEqpMatch>(&seen,
                           [&](CDlgEqpMatch* dlg) { transports = Text(dlg, CDlgEqpMatch::IDC_TRANSPORTS); });
    hangars.DoModal();
    EXPECT_NE(transports.Find(" Hang: "), wxNOT_FOUND);
    // No codes and no item to compare with: the dialog must still open, and replace the "5 items"
    // read earlier with "0 items".
    CDlgEqpMatch empty({}, 0, nullptr, 0);
    WhenOpen<CDlgEqpMatch>(&seen, [&](CDlgEqpMatch* dlg) { count = Text(dlg, CDlgEqpMatch::IDC_COUNT); });
    empty.DoModal();
    EXPECT_EQ(count, "0 items");
}

// The matches' fronts and factions boxes: a text that is no unsigned number is refused with the
// program's message, once, and the filter in use is shown again; an empty box is no filter.
TEST_F(EqpDialogsGui, MatchesFrontsFilterRefusesTextThatIsNoNumber)
{
    CDlgEqpMatch dlg({1, 2, 3}, 0, nullptr, 0);
    bool seen = false;
    std::vector<CString> said;
    wxString shownAfter;
    // 99 is neither of the expected results, 6 and 0, so a driver that stops early cannot pass by
    // accident.
    unsigned frontsAfter = 99, frontsEmptied = 99;
    WhenOpen<CDlgEqpMatch>(&seen, [&](CDlgEqpMatch* d) {
        auto* fronts = dynamic_cast<wxTextCtrl*>(d->FindWindow(CDlgEqpMatch::IDC_FRONTS));
        auto enter = [&] {
            wxCommandEvent e(wxEVT_TEXT_ENTER, CDlgEqpMatch::IDC_FRONTS);
            e.SetEventObject(fronts);
            fronts->GetEventHandler()->ProcessEvent(e);
            // Runs anything the handler left queued, so that a second message for the same text
            // would be counted too.
            Pump();
        };
        fronts->SetValue("6");
        enter();
        const size_t boxes = ui.boxes.size();
        // Each text fails differently: "abc" has no digits, "1o0" starts with one and would pass
        // as 1 if parsing stopped at the first bad character, and "-1" is a number but a signed
        // one.
        for (const char* bad : {"abc", "1o0", "-1"}) {
            fronts->SetValue(bad);
            enter();
        }
        for (size_t i = boxes; i < ui.boxes.size(); ++i)
            said.push_back(ui.boxes[i].text);
        shownAfter = fronts->GetValue();
        // Both the box and the filter behind it must be back at 6, the last accepted value, after
        // three refusals.
        frontsAfter = d->m_list.fronts;
        fronts->SetValue("");
        enter();
        frontsEmptied = d->m_list.fronts;
    });
    dlg.DoModal();
    ASSERT_TRUE(seen);
    EXPECT_EQ(said, std::vector<CString>(3, "Please enter an unsigned integer."));
    EXPECT_EQ(frontsAfter, 6u);
    EXPECT_EQ(shownAfter, "6");
    EXPECT_EQ(frontsEmptied, 0u);
}

// Leaving a filter box of the matches applies the filter at once, before the click that moved
// the focus is handled: the row that click picks stays picked.
TEST_F(EqpDialogsGui, MatchesFilterOnLeavingABoxNeverOverridesALaterClick)
{
    CDlgEqpMatch dlg({1, 2, 3}, 0, nullptr, 0);
    bool seen = false;
    int listed = 0, picked = -1, shown = -1;
    WhenOpen<CDlgEqpMatch>(&seen, [&](CDlgEqpMatch* d) {
        auto* date = d->FindWindow(CDlgEqpMatch::IDC_DATE);
        wxFocusEvent leave(wxEVT_KILL_FOCUS, CDlgEqpMatch::IDC_DATE);
        leave.SetEventObject(date);
        // No events are pumped between leaving the box and the click below. The filter must
        // therefore be applied inside this call, as it would have to be before a real click
        // arrives.
        date->GetEventHandler()->ProcessEvent(leave);
        auto* list = dynamic_cast<wxListBox*>(d->FindWindow(CDlgEqpMatch::IDC_LIST));
        ASSERT_NE(list, nullptr);
        listed = static_cast<int>(list->GetCount());
        ASSERT_GE(listed, 3);
        list->SetSelection(2);
        wxCommandEvent click(wxEVT_LISTBOX, CDlgEqpMatch::IDC_LIST);
        click.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(click);
        // A filter run that had been postponed would happen here, refilling the list and losing
        // row 2. The selection is read only afterwards, from the list and from the dialog's own
        // m_selection.
        Pump();
        picked = list->GetSelection();
        shown = d->m_selection;
    });
    dlg.DoModal();
    ASSERT_TRUE(seen);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(shown, 2);
}

TEST_F(EqpDialogsGui, IconPageStepsFacingsAndClosesTheSharingWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sheet");
    auto* page = new CEqpTabIcon(frame);
    CEqpItemOwner owner;
    owner.m_code = 3;
    page->SetView(&owner);
    frame->Show();
    page->OnSetActive();
    Pump();
    EXPECT_EQ(Text(page, CEqpTabIcon::IDC_NAME), "Truck");
    EXPECT_EQ(Text(page, CEqpTabIcon::IDC_COUNTRY), "Germany (1)");
    EXPECT_EQ(Text(page, CEqpTabIcon::IDC_ICON), "ICO");
    theIconLib.m_facing = 9;
    page->OnNextFacing();
    EXPECT_EQ(Text(page, CEqpTabIcon::IDC_FACING), "View:-8");
    page->OnShowItemsUsingIcon();
    Pump();
    EXPECT_NE(theIcoSharing, nullptr);
    page->OnKillActive();
    // Gives the sharing window's closing a chance to complete before its global pointer is
    // checked.
    Pump();
    EXPECT_EQ(theIcoSharing, nullptr);
    // In bulk-change mode the page keeps what it shows.
    page->m_mode = 1;
    // The owner now names another item, but with m_mode at 1 activating the page must not reload
    // it, so the name stays "Truck".
    owner.m_code = 1;
    page->OnSetActive();
    EXPECT_EQ(Text(page, CEqpTabIcon::IDC_NAME), "Truck");
    // Destroying the frame takes the page, its child, with it. Deletion of a top-level window is
    // deferred, so Pump completes it while the local owner the page was given still exists.
    frame->Destroy();
    Pump();
}

// Opened on another e-file (the comparer's e-file #2), the item dialog shows and stores the years
// of that file's own base year, as the comparer's panel beside it shows them.
TEST_F(EqpDialogsGui, ItemDialogOnAnotherFileCountsYearsFromThatFilesBaseYear)
{
    // Chosen to differ from the other file's 1900, so that a mix-up shows: the stored 39 must read
    // 1939, where counting from 1920 would give 1959.
    theSettings.BaseYear = 1920; // the current e-file's
    EFile other(0);
    ASSERT_TRUE(other.SetSize(3));
    for (int i = 0; i < 3; ++i)
        other.entries[i] = theFileEQP.entries[i];
    // The name of entry 0 carries the file's base year, so it is replaced after the copy from the
    // current file.
    other.entries[0].SetName("Other BYEAR:1900");
    other.entries[2].YearAvail = 39; // 1939
    other.entries[2].YearExpired = 45;
    bool seen = false;
    wxString shown;
    WhenOpen<CDlgEqp>(&seen, [&](CDlgEqp* dlg) {
        shown = Text(dlg, IDC_EQD_FROM_YEAR);
        Type(dlg, IDC_EQD_UNTIL_YEAR, "1944");
        Press(dlg, IDOK);
    });
    ShowEqpDialog(other, 2, TRUE);
    EXPECT_TRUE(seen);
    EXPECT_EQ(shown, "1939");
    EXPECT_EQ(other.entries[2].YearAvail, 39);
    // 1944 - 1900 = 44; counted from the current file's 1920 it would have been stored as 24.
    EXPECT_EQ(other.entries[2].YearExpired, 44) << "1944 in a file counting from 1900";
}
