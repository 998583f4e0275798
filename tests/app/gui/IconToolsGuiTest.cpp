// The icon tools through the program's frame: "Show icons in datfile" opens the icon table in
// browse mode (OK disabled, a double click only selects, a right-click edit through the
// program's six-line prompt enables Save, Cancel with changes asks once), the table in picker
// mode returns the double-clicked icon, "&Icons Report..." lists the equipment file's icons,
// and the icon-sharing window takes its slot among the views' modeless windows.
#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/SwitchView.h"
#include "app/ui/CApp.h"
#include "app/ui/CAskDataEx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/IconToolCommands.h"
#include "app/ui/SharedWindows.h"
#include "core/CSet.h"
#include "data/FileEQP.h"
#include "icons/CDat2.h"
#include "icons/CFakefile.h"
#include "icons/ui/CRepIcons.h"
#include "icons/ui/DlgIcoSharing.h"
#include "icons/ui/IconTool.h"
#include "tests/support/IconArchive.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstring>
#include <deque>
#include <functional>

namespace {

// Runs the icon table, the icons report and the sharing window in a real frame, over two small
// icon libraries and a three-entry equipment file that SetUp builds anew for each test. The table
// and the report are modal and block the call that opens them, so a test first queues a lambda
// with CallAfter; it runs inside the dialog's event loop, finds the dialog, drives it and closes
// it. A failed ASSERT leaves only the lambda, which is why most tests set a flag at its end and
// check it afterwards. Message boxes and file picks take their answers from ui in order.
SLoadState g_state;
// Handed to the program as its load-state query. It reads g_state at each call, so a test can
// change what is loaded halfway through and the commands follow.
SLoadState Query()
{
    return g_state;
}

using tktest::Pump;

// Builds a sprite of nine solid 21 by 14 frames with the values 30 to 38, so that no two frames
// are alike.
std::vector<uint8_t> Sprite()
{
    std::vector<tktest::ShpFrame> v;
    for (int i = 0; i < 9; ++i)
        v.push_back(tktest::SolidShpFrame(21, 14, static_cast<uint8_t>(30 + i)));
    return tktest::MakeShp(v);
}

// Returns the first shown top-level window of type T, or nullptr. Hidden windows are passed over
// because a closed dialog can stay in wxTopLevelWindows until it is deleted.
template <class T> T* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<T*>(w); d && d->IsShown())
            return d;
    return nullptr;
}

// Sends the button's event directly and returns once its handlers have run, so results can be
// checked on the next line. The id must exist in the dialog, as the found window is used
// unchecked.
void Press(wxWindow* dlg, int id)
{
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(dlg->FindWindow(id));
    dlg->FindWindow(id)->ProcessWindowEvent(e);
}

// Sends only the notification a mouse action would cause. The control's own selection is not
// touched, so any change the tests see comes from the dialog's handler for that row.
void ListEvent(wxListCtrl* table, wxEventType type, int row)
{
    wxListEvent e(type, table->GetId());
    e.m_itemIndex = row;
    e.SetEventObject(table);
    table->GetEventHandler()->ProcessEvent(e);
}

class IconToolsGui : public tktest::FrameTest<> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The state is global and outlives a test; one test clears efileLoaded, so it is set
        // afresh here.
        g_state = SLoadState{};
        g_state.efileLoaded = true;
        InstallLoadStateQuery(&Query);
        theSettings.GameFolder = dir / "game/";
        theSettings.EFileFolder = dir / "game/";
        theSettings.LogFolder = dir / "game/logs/";
        // The main library holds TIGER and PANTHER, the second one KV1. The table shows them
        // together sorted by name: row 0 is KV1, row 1 PANTHER, row 2 TIGER. The tests below rely
        // on these row numbers.
        dir.Write("game/EquipIcons.dat",
                  tktest::AsString(tktest::MakeDat({{"TIGER.SHP", Sprite()}, {"PANTHER.SHP", Sprite()}})));
        dir.Write("game/HalvIconsLoc.dat", tktest::AsString(tktest::MakeDat({{"KV1.SHP", Sprite()}})));
        // PANTHER gets no text line on purpose; its row must show the "no text found" mark.
        dir.Write("game/EquipIcons.csv", "TIGER;Tiger tank;grey\n");
        dir.Write("game/HalvIconsLoc.csv", "KV1;Heavy tank\n");
        // Both icon objects are global, so whatever an earlier test left in them is dropped before
        // loading.
        theIconKeep = CFakefile();
        theIconLib.Close();
        ASSERT_EQ(1, theIconLib.Load(CString(), TRUE));
        ASSERT_TRUE(theFileEQP.SetSize(3));
        // TIGER is used by entries 0 and 2, KV1 by entry 1, and PANTHER by none. The report's and
        // the sharing window's expected counts follow from this.
        const char* icons[3] = {"TIGER", "KV1", "TIGER"};
        for (int i = 0; i < 3; ++i) {
            SEqp& e = theFileEQP.entries[i];
            // strcpy writes only up to its terminating zero, so the whole name block is cleared
            // first to leave no old bytes behind it.
            std::memset(e.IconNames, 0, sizeof e.IconNames);
            std::strcpy(e.IconField(0), icons[i]);
            std::strcpy(e.Denomination, i == 1 ? "KV-1" : "Tiger");
            e.ECode = static_cast<uint16_t>(i);
            e.Class = 2;
            // An index into texts.countries, where slot 1 is named "Germany" below.
            e.Country = 1;
        }
        std::strcpy(theFileEQP.texts.countries[1], "Germany");
        CreateFrame();
        frame->Show(true);
        InstallIconToolServices(); // as the program's start-up does
        Pump();
    }
    // Windows go first, the sharing window before the frame, and the data they show is freed after
    // them. The installed callbacks are taken out so that later tests do not reach this program's
    // services.
    void TearDown() override
    {
        CloseIconSharing();
        CloseFrame();
        InstallIconTextPrompt(nullptr);
        InstallIconSharingSlot(nullptr);
        theFileEQP.FreeEqps();
        theIconLib.Close();
        theIconKeep = CFakefile();
        FrameTest::TearDown();
    }

    tktest::TempDir dir;
    tktest::ScriptedUiHost ui;
};

TEST_F(IconToolsGui, BrowseModeSelectsEditsAndAsksOnceOnCancel)
{
    bool checked = false;
    // Has to be queued before RouteCommand, which does not return until the table is closed.
    wxTheApp->CallAfter([&] {
        IconTool* dlg = OpenDialog<IconTool>();
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->FindWindow(IDOK)->IsEnabled());
        EXPECT_FALSE(dlg->FindWindow(IconTool::IDC_SAVE)->IsEnabled());
        wxListCtrl* table = dlg->Table();
        ASSERT_EQ(3, table->GetItemCount());
        EXPECT_EQ("KV1", table->GetItemText(0));
        EXPECT_EQ("1", table->GetItemText(0, 2)); // used by entry 1
        EXPECT_EQ("# no text found ", table->GetItemText(1, 3));
        EXPECT_EQ("3 / 3  items in filter", dlg->FindWindow(IconTool::IDC_ROWS)->GetLabel());
        // A double click in browse mode only selects.
        ListEvent(table, wxEVT_LIST_ITEM_ACTIVATED, 2);
        // Still modal means the double click did not end the dialog, as it does in picker mode.
        EXPECT_TRUE(dlg->IsModal());
        EXPECT_EQ(CString("TIGER"), dlg->m_iconName);
        // The right-click edit asks with the program's six-line prompt.
        wxTheApp->CallAfter([] {
            // This lambda is queued before the right click, because the prompt is modal too and
            // blocks inside ListEvent until it is answered.
            CAskDataEx* ask = OpenDialog<CAskDataEx>();
            ASSERT_NE(ask, nullptr);
            EXPECT_EQ(CString("Tiger tank"), ask->m_rows.m_values[0]);
            static_cast<wxTextCtrl*>(ask->FindWindow(2101))->ChangeValue("King Tiger");
            Press(ask, IDOK);
        });
        ListEvent(table, wxEVT_LIST_ITEM_RIGHT_CLICK, 2);
        // The prompt has closed by the time ListEvent returns, so the new text must already be in
        // the row.
        EXPECT_EQ("King Tiger", table->GetItemText(2, 3));
        EXPECT_TRUE(dlg->FindWindow(IconTool::IDC_SAVE)->IsEnabled());
        // Cancel with changes: one question, No closes without saving.
        ui.boxAnswers = {IDNO};
        // Boxes are counted from here, so that the check sees only what Cancel itself asks.
        const size_t before = ui.boxes.size();
        Press(dlg, IDCANCEL);
        ASSERT_EQ(before + 1, ui.boxes.size());
        // The edit is of the main library's TIGER: the question names that library's file.
        EXPECT_EQ(dir / "game/EquipIcons.csv" + "\nIS modified\nSave changes ?", ui.boxes.back().text);
        // Ends the loop if Cancel failed to, so that a wrong result shows as a failure and not as
        // a hang.
        if (dlg->IsModal())
            dlg->EndModal(IDCANCEL);
        checked = true;
    });
    frame->RouteCommand(ID_SHOW_DAT_ICONS);
    EXPECT_TRUE(checked);
    // Nothing was saved and the edit was not of KV1, so the second library's text file keeps its
    // bytes.
    EXPECT_EQ("KV1;Heavy tank\n", dir.Read("game/HalvIconsLoc.csv"));
}

TEST_F(IconToolsGui, PickerModeReturnsTheDoubleClickedIcon)
{
    wxTheApp->CallAfter([] {
        IconTool* dlg = OpenDialog<IconTool>();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->FindWindow(IDOK)->IsEnabled());
        // Preselected: entry 2's icon.
        EXPECT_EQ(CString("TIGER"), dlg->m_iconName);
        // Row 1 is PANTHER, not the preselected TIGER, so the returned name can only come from the
        // double click.
        ListEvent(dlg->Table(), wxEVT_LIST_ITEM_ACTIVATED, 1);
        if (dlg->IsModal())
            dlg->EndModal(IDCANCEL);
    });
    EXPECT_EQ(CString("PANTHER"), PickIconFromTable(frame, 2, CString()));
}

TEST_F(IconToolsGui, PickerModeOkWithUnsavedEditsAsksAndYesWritesThem)
{
    bool checked = false;
    wxTheApp->CallAfter([&] {
        IconTool* dlg = OpenDialog<IconTool>();
        ASSERT_NE(dlg, nullptr);
        wxTheApp->CallAfter([] {
            CAskDataEx* ask = OpenDialog<CAskDataEx>();
            ASSERT_NE(ask, nullptr);
            static_cast<wxTextCtrl*>(ask->FindWindow(2101))->ChangeValue("Heavy tank KV-1");
            Press(ask, IDOK);
        });
        ListEvent(dlg->Table(), wxEVT_LIST_ITEM_RIGHT_CLICK, 0); // KV1, the second library
        ASSERT_EQ(CString("KV1"), dlg->m_iconName);
        // OK: the question, Yes, the save's own question, file, no backup, the saved notice.
        ui.boxAnswers = {IDYES, IDYES, IDNO, IDOK};
        ui.pickAnswers = {dir / "game/HalvIconsLoc.csv"};
        const size_t before = ui.boxes.size();
        Press(dlg, IDOK);
        // Four boxes for four queued answers: the table's question, the save's own, the backup
        // question and the notice. One more or one fewer means the save took another path.
        ASSERT_EQ(before + 4, ui.boxes.size());
        EXPECT_EQ(dir / "game/HalvIconsLoc.csv" + "\nIS modified\nSave changes ?", ui.boxes[before].text);
        if (dlg->IsModal())
            dlg->EndModal(IDCANCEL);
        checked = true;
    });
    // Entry 2 preselects TIGER, but the right click moved the selection to KV1, and that is what
    // OK returns.
    EXPECT_EQ(CString("KV1"), PickIconFromTable(frame, 2, CString()));
    EXPECT_TRUE(checked);
    // The semicolon after the text was not in the original line "KV1;Heavy tank"; the save writes
    // it after the first text field.
    EXPECT_NE(std::string::npos, dir.Read("game/HalvIconsLoc.csv").find("KV1;Heavy tank KV-1;"));
}

// OK in picker mode, Yes to saving, and then no save: the file dialog cancelled, or a file that
// cannot be written. The table stays open with the edit, as after Cancel; a later Cancel and
// No closes it, nothing picked.
TEST_F(IconToolsGui, PickerModeOkWhoseSaveDidNotHappenKeepsTheTableOpen)
{
    // One way for the save to come to nothing: the box answers it uses up, and the file picked. An
    // empty file stands for a cancelled file dialog, after which no further box comes, hence two
    // answers against four.
    struct Case {
        const char* what;
        std::deque<int> answers;
        CString file;
    };
    const Case cases[] = {
        {"the file dialog cancelled", {IDYES, IDYES}, CString()},
        {"a file that cannot be written", {IDYES, IDYES, IDNO, IDOK}, dir / "no such folder/x.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool checked = false;
        wxTheApp->CallAfter([&] {
            IconTool* dlg = OpenDialog<IconTool>();
            ASSERT_NE(dlg, nullptr);
            wxTheApp->CallAfter([] {
                CAskDataEx* ask = OpenDialog<CAskDataEx>();
                ASSERT_NE(ask, nullptr);
                static_cast<wxTextCtrl*>(ask->FindWindow(2101))->ChangeValue("Heavy tank KV-1");
                Press(ask, IDOK);
            });
            ListEvent(dlg->Table(), wxEVT_LIST_ITEM_RIGHT_CLICK, 0); // KV1
            // Assigned as a copy, since the host uses up its answers while the case itself stays
            // const.
            ui.boxAnswers = c.answers;
            ui.pickAnswers = {c.file};
            Press(dlg, IDOK);
            EXPECT_TRUE(dlg->IsModal());
            // No answer left over proves that each expected box did come up, so the save was
            // really tried.
            EXPECT_TRUE(ui.boxAnswers.empty());
            // Save is still enabled because the edit counts as unsaved after the failed attempt.
            EXPECT_TRUE(dlg->FindWindow(IconTool::IDC_SAVE)->IsEnabled());
            ASSERT_GT(dlg->Table()->GetItemCount(), 0);
            EXPECT_EQ("Heavy tank KV-1", dlg->Table()->GetItemText(0, 3));
            ui.boxAnswers = {IDNO};
            Press(dlg, IDCANCEL);
            if (dlg->IsModal())
                dlg->EndModal(IDCANCEL);
            checked = true;
        });
        // The refused OK must not leave KV1 behind as the result; closing by Cancel returns an
        // empty name.
        EXPECT_EQ(CString(), PickIconFromTable(frame, 2, CString()));
        EXPECT_TRUE(checked);
        EXPECT_EQ("KV1;Heavy tank\n", dir.Read("game/HalvIconsLoc.csv"));
    }
}

TEST_F(IconToolsGui, IconsReportListsTheEquipmentFilesIcons)
{
    theViewKind = 6;
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CRepIcons* dlg = OpenDialog<CRepIcons>();
        ASSERT_NE(dlg, nullptr);
        wxListBox* list = dlg->List();
        // The report lists each icon used by the equipment file once: three entries give two
        // icons. PANTHER is in the library but used by no entry, so it is absent.
        ASSERT_EQ(2u, list->GetCount());
        EXPECT_EQ("KV1", list->GetString(0));
        EXPECT_EQ("TIGER", list->GetString(1));
        EXPECT_EQ("2 icons - 3 units", dlg->FindWindow(CRepIcons::IDC_TOTAL)->GetLabel());
        EXPECT_EQ("All icons ok, no fake nor empty", dlg->FindWindow(CRepIcons::IDC_COUNTS)->GetLabel());
        // SetSelection sends no event in wxWidgets, so the selection event is sent by hand for the
        // dialog to update its labels.
        list->SetSelection(1);
        wxCommandEvent sel(wxEVT_LISTBOX, CRepIcons::IDC_LIST);
        sel.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(sel);
        EXPECT_EQ("Used by 2 Units", dlg->FindWindow(CRepIcons::IDC_USED_BY)->GetLabel());
        Press(dlg, IDCANCEL);
        checked = true;
    });
    frame->RouteCommand(ID_ICONS_REPORT);
    EXPECT_TRUE(checked);

    // Nothing loaded: the command is disabled, and its work says what it needs.
    g_state.efileLoaded = false;
    ui.boxes.clear();
    // Returns at once because the disabled command opens no dialog; no lambda is queued to close
    // one.
    frame->RouteCommand(ID_ICONS_REPORT);
    EXPECT_TRUE(ui.boxes.empty());
    // Called directly, past the command's enabled check, to reach the work's own test for loaded
    // data.
    RunIconsReport();
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Requires to have loaded a scenario/savegame or efile"), ui.boxes.back().text);
}

// Leaving the report's search box searches at once, before the click that moved the focus is
// handled: a row picked by that click stays picked, and a text that matches nothing is said
// before anything the click starts.
TEST_F(IconToolsGui, IconsReportSearchOnLeavingTheBoxNeverOverridesALaterClick)
{
    theViewKind = 6;
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CRepIcons* dlg = OpenDialog<CRepIcons>();
        ASSERT_NE(dlg, nullptr);
        wxListBox* list = dlg->List();
        ASSERT_EQ(2u, list->GetCount());
        auto* box = static_cast<wxTextCtrl*>(dlg->FindWindow(CRepIcons::IDC_SEARCH));
        // Sends the focus loss without moving the real focus. The handler runs inside this call,
        // so a search that is done at once has finished when it returns.
        auto leaveBox = [&] {
            wxFocusEvent e(wxEVT_KILL_FOCUS, CRepIcons::IDC_SEARCH);
            e.SetEventObject(box);
            box->GetEventHandler()->ProcessEvent(e);
        };
        // Same order as a real click: the list's row changes first, then the dialog is told.
        auto click = [&](int row) {
            list->SetSelection(row);
            wxCommandEvent sel(wxEVT_LISTBOX, CRepIcons::IDC_LIST);
            sel.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(sel);
        };

        box->ChangeValue("TIG");
        leaveBox();
        EXPECT_EQ(1, list->GetSelection()); // TIGER
        click(0);                          // KV1, the click that took the focus
        // Gives any postponed work its chance to run. A search put off until now would move the
        // selection from KV1 back to TIGER and fail the next checks.
        Pump();
        EXPECT_EQ(0, list->GetSelection());
        // The report keeps its own selected index beside the list control's; the two must agree.
        EXPECT_EQ(0, dlg->m_report.selection);
        EXPECT_EQ("Used by 1 Units", dlg->FindWindow(CRepIcons::IDC_USED_BY)->GetLabel());

        ui.boxes.clear();
        box->ChangeValue("zzz");
        leaveBox();
        ASSERT_EQ(1u, ui.boxes.size());
        // Typed as "zzz", shown as "ZZZ": the search text is put in upper case before it is used.
        EXPECT_EQ(CString("No found icons: ZZZ"), ui.boxes[0].text);
        Pump();
        EXPECT_EQ(1u, ui.boxes.size());
        // A search without a match leaves the earlier row selected.
        EXPECT_EQ(0, list->GetSelection());
        Press(dlg, IDCANCEL);
        checked = true;
    });
    frame->RouteCommand(ID_ICONS_REPORT);
    EXPECT_TRUE(checked);
}

TEST_F(IconToolsGui, SharingWindowOpensBesideTheFrameAndGoesWithItsSlot)
{
    // This window is modeless, so the call returns at once and the test can check it directly.
    ShowIconSharing("TIGER");
    ASSERT_NE(theIcoSharing, nullptr);
    // The window is held both by its own pointer and by its slot among the modeless windows, and
    // both must name the same one.
    EXPECT_EQ(theIcoSharing, theModelessWindows[kModelessIconSharing]);
    EXPECT_EQ("Items using icon: TIGER", theIcoSharing->GetTitle());
    ASSERT_EQ(1u, theIcoSharing->List()->GetCount()); // entry 0 is not listed
    // Entry 2 in five digits, then its denomination, its class and the country name found through
    // index 1.
    EXPECT_EQ("E:00002 Tiger -  TK  Germany [Default] ", theIcoSharing->List()->GetString(0));
    DlgIcoSharing* first = theIcoSharing;
    ShowIconSharing("KV1");
    // A second call reuses the open window for the new icon instead of opening another.
    EXPECT_EQ(first, theIcoSharing);
    EXPECT_EQ("Items using icon: KV1", theIcoSharing->GetTitle());
    CloseIconSharing();
    // Lets a postponed deletion finish before the pointer and the slot are checked for null.
    Pump();
    EXPECT_EQ(nullptr, theIcoSharing);
    EXPECT_EQ(nullptr, theModelessWindows[kModelessIconSharing]);
}

} // namespace
