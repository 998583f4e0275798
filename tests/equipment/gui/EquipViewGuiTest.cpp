// The equipment view in the program's frame: the sample game's equipment file opened through the
// document lists its items in view 6; an edit and Ctrl+S change exactly one byte of the file.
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
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "equipment/EqpPages.h"
#include "equipment/EqpViewData.h"
#include "equipment/ui/CEqpTabAttachs.h"
#include "equipment/ui/CEqpTabMissions.h"
#include "equipment/ui/CEqpTabSAttributes.h"
#include "equipment/ui/CEqpTabSounds.h"
#include "equipment/ui/CEqpTabTransports.h"
#include "equipment/ui/CEquipFormView.h"
#include "equipment/ui/DlgNac.h"
#include "scenario/ui/DlgFrontsWnd.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/UnitEditorServices.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>

namespace {

using tktest::Pump;

void PressButton(wxWindow* parent, int id)
{
    wxWindow* w = parent->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

DlgFrontsWnd* OpenFrontsWindow()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<DlgFrontsWnd*>(w); d && !d->IsBeingDeleted())
            return d;
    return nullptr;
}

class EquipViewGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallStartup();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
        // A copy of the sample game's equipment file and texts.
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr);
        for (const char* name : {"equip.xeqp", "equip.xeqa", "equip.txt", "Nations.txt", "TerrainEx.txt",
                                 "Strings_Efile.txt", "Weather.txt"}) {
            const std::filesystem::path from = std::filesystem::path(sample) / name;
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, std::filesystem::path(dir.Path().GetString()) / name);
        }
        file = dir / "equip.xeqp";
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());
        OpenFrame();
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
    std::string original;
};

} // namespace

TEST_F(EquipViewGui, ListsTheSampleItemsAndAnEditSavesOneByte)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_EQ(theViewKind, 6);
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(theFileEQP.count, 2);
    EXPECT_EQ(static_cast<int>(view->m_list->GetCount()), theFileEQP.count);
    EXPECT_EQ(view->FindWindow(CEquipFormView::IDC_SHOWN)->GetLabel(),
              wxString::Format(" Shown: %d / %d", theFileEQP.count, theFileEQP.count));

    // The second line's item: its soft attack one higher.
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    auto* sa = dynamic_cast<wxTextCtrl*>(view->FindWindow(1107));
    ASSERT_NE(sa, nullptr);
    const int before = theFileEQP.entries[code].SA;
    sa->ChangeValue(wxString::Format("%d", before == 255 ? 254 : before + 1));
    view->OnFieldChanged(1107);
    EXPECT_NE(theFileEQP.entries[code].SA, before);
    EXPECT_EQ(theFileEQP.modified, 1);
    // 300 does not fit a statistic: refused, the entry keeps its value.
    sa->ChangeValue("300");
    view->OnFieldChanged(1107);
    EXPECT_NE(theFileEQP.entries[code].SA, 44);
    EXPECT_EQ(ui.boxes.back().text, "Please enter an integer between 0 and 255.");

    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    const std::string after = tktest::ReadFileBytes(file);
    ASSERT_EQ(after.size(), original.size());
    int differing = 0;
    for (size_t i = 0; i < after.size(); ++i)
        differing += after[i] != original[i];
    EXPECT_EQ(differing, 1);

    // The tips follow the special mode of the e-file folder at once.
    SModeActive = TRUE;
    view->ShowItem();
    EXPECT_EQ(view->FindWindow(1108)->GetToolTipText(), "Naval attack");
    SModeActive = FALSE;
    view->ShowItem();
    EXPECT_EQ(view->FindWindow(1108)->GetToolTipText(), "Air attack");
    EXPECT_NE(view->FindWindow(CEquipFormView::IDC_CHANGE)->GetToolTipText().Find(" , "), wxNOT_FOUND);

    // The Misc page: 9 hangars, or text that is no number, are refused; 6 is stored.
    view->m_sheet->SetSelection(3);
    Pump();
    CEqpTabMissions* misc = view->m_miscPage;
    misc->FillPage(code);
    const int hangars = theFileEQP.entries[code].HangarCap;
    for (const char* bad : {"9", "abc", "1o"}) {
        dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_HANGARS))->ChangeValue(bad);
        EXPECT_FALSE(misc->Apply()) << bad;
        EXPECT_EQ(theFileEQP.entries[code].HangarCap, hangars) << bad;
        EXPECT_EQ(ui.boxes.back().text, "Please enter an integer between 0 and 6.");
    }
    dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_HANGARS))->ChangeValue("6");
    misc->Apply();
    EXPECT_EQ(theFileEQP.entries[code].HangarCap, 6);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_HANGARS))->GetValue(), "6");

    // "SPBASE" added to entry 0's name shows the base strength on the Misc page.
    view->m_list->SetSelection(0);
    view->OnListSelect(0);
    ASSERT_EQ(view->m_data.current, 0);
    auto* name = dynamic_cast<wxTextCtrl*>(view->FindWindow(CEquipFormView::IDC_NAME));
    name->ChangeValue(name->GetValue() + " SPBASE");
    view->OnFieldChanged(CEquipFormView::IDC_NAME);
    EXPECT_TRUE(BaseValuesMode);
    EXPECT_TRUE(misc->FindWindow(CEqpTabMissions::IDC_BASE)->IsShown());
    name->ChangeValue("plain");
    view->OnFieldChanged(CEquipFormView::IDC_NAME);
    EXPECT_FALSE(BaseValuesMode);
    EXPECT_FALSE(misc->FindWindow(CEqpTabMissions::IDC_BASE)->IsShown());

    // A filter that leaves the current item out: the first line becomes current.
    view->m_data.f.cls = 23;
    view->FillList();
    EXPECT_EQ(view->m_list->GetCount(), 0u);

    // The view as the user sees it.
    frame->Raise();
    Pump();
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        dir = wxGetCwd();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    view->m_data.f.cls = 0;
    view->FillList();
    view->ShowItem();
    view->m_sheet->SetSelection(5);
    view->m_list->SetFocus();
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxMilliSleep(10);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxRect r = frame->GetScreenRect();
    wxScreenDC screen;
    wxBitmap bmp(r.width, r.height);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/equipment-view.png", wxBITMAP_TYPE_PNG));
}

TEST_F(EquipViewGui, PagesEditTheCurrentItemAndAFlagSavesOneByte)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(theFileEQP.count, 2);
    EXPECT_EQ(view->m_sheet->GetPage(0), view->m_specialPage);
    EXPECT_EQ(view->m_sheet->GetPage(1), view->m_soundsPage);
    EXPECT_EQ(view->m_sheet->GetPage(2), view->m_transportsPage);
    EXPECT_EQ(view->m_sheet->GetPage(4), view->m_attachsPage);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    SEqp& e = theFileEQP.entries[code];

    // Transports: "Airborne" toggled by a click, saved as one changed byte.
    view->m_sheet->SetSelection(2);
    Pump();
    CEqpTabTransports* tp = view->m_transportsPage;
    auto* airborne = dynamic_cast<wxCheckBox*>(tp->FindWindow(CEqpTabTransports::IDC_AIRBORNE));
    ASSERT_NE(airborne, nullptr);
    const uint16_t flags = e.TransportFlags;
    EXPECT_EQ(airborne->GetValue(), (flags & kTrAirborne) != 0);
    airborne->SetValue(!airborne->GetValue());
    tp->OnFlagBox();
    EXPECT_EQ(e.TransportFlags, flags ^ kTrAirborne);
    EXPECT_EQ(theFileEQP.modified, 1);
    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    const std::string after = tktest::ReadFileBytes(file);
    ASSERT_EQ(after.size(), original.size());
    int differing = 0;
    for (size_t i = 0; i < after.size(); ++i)
        differing += after[i] != original[i];
    EXPECT_EQ(differing, 1);
    // Entry 0's weight rows are all disabled.
    tp->FillPage(0);
    EXPECT_FALSE(tp->FindWindow(CEqpTabTransports::BoxId(kTpGround, 0))->IsEnabled());
    EXPECT_FALSE(tp->FindWindow(CEqpTabTransports::BoxId(kTpHelo, 7))->IsEnabled());
    tp->FillPage(code);

    // S.Attributes: a box writes its bit; the intercept range and "NoAttach" have no box and stay.
    view->m_sheet->SetSelection(0);
    Pump();
    CEqpTabSpecial* sp = view->m_specialPage;
    e.SetInterceptRange(2);
    e.SetSpecial(46, TRUE);
    sp->FillPage(code);
    auto* noLeader = dynamic_cast<wxCheckBox*>(sp->FindWindow(2497));
    ASSERT_NE(noLeader, nullptr);
    const BOOL had = e.HasSpecial(kSpNoLeader);
    noLeader->SetValue(!had);
    sp->OnBox(kSpNoLeader);
    EXPECT_EQ(e.HasSpecial(kSpNoLeader), !had);
    EXPECT_EQ(e.GetInterceptRange(), 2);
    EXPECT_TRUE(e.HasSpecial(46));
    EXPECT_FALSE(sp->FindWindow(kEqpSpecialSupplyId)->IsShown());

    // Sounds: an attack number typed as move sound comes back as it was.
    view->m_sheet->SetSelection(1);
    Pump();
    CEqpTabSounds* so = view->m_soundsPage;
    so->FillPage(code);
    const uint16_t move = e.movMel;
    auto* moveEdit = dynamic_cast<wxTextCtrl*>(so->FindWindow(CEqpTabSounds::IDC_MOVE));
    moveEdit->ChangeValue("2500");
    so->OnNumberKillFocus(0);
    EXPECT_EQ(e.movMel, move);
    EXPECT_EQ(moveEdit->GetValue(), wxString::Format("%d", move));
    moveEdit->ChangeValue(move == 1500 ? "1501" : "1500");
    so->OnNumberKillFocus(0);
    EXPECT_EQ(e.movMel, move == 1500 ? 1501 : 1500);

    // The rarity box turns into a cost; one the cost word cannot hold is refused.
    auto* rarity = dynamic_cast<wxTextCtrl*>(view->FindWindow(CEquipFormView::IDC_RARITY));
    ASSERT_NE(rarity, nullptr);
    EXPECT_FALSE(view->FindWindow(CEquipFormView::IDC_NAMES)->IsShown());
    EXPECT_TRUE(view->FindWindow(CEquipFormView::IDC_NAMES)->GetLabel().StartsWith("Names: "));
    e.Cost = 20;
    e.SA = 4;
    e.GD = 5;
    view->ShowItem();
    EXPECT_EQ(rarity->GetValue(), wxString::Format("%g", EqpRarity(e)));
    {
        rarity->ChangeValue("10");
        view->OnFieldChanged(CEquipFormView::IDC_RARITY);
        EXPECT_EQ(e.PrestigeCost(nullptr), EqpCostFromRarity(10.0, e));
        const uint16_t cost = e.Cost;
        rarity->ChangeValue("1e12");
        view->OnFieldChanged(CEquipFormView::IDC_RARITY);
        EXPECT_EQ(e.Cost, cost);
        EXPECT_NE(ui.boxes.back().text.Find("smaller rarity"), -1);
        EXPECT_EQ(rarity->GetValue(), wxString::Format("%g", EqpRarity(e)));
    }

    // Attachments: "Enable All" then "Disable All" keep the unused bits.
    view->m_sheet->SetSelection(4);
    Pump();
    CEqpTabAttachs* at = view->m_attachsPage;
    at->FillPage(code);
    const uint16_t unused = e.Attachs & ~kEqpAttachMask;
    at->OnAll(true);
    EXPECT_EQ(e.Attachs, unused | kEqpAttachMask);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(at->FindWindow(kEqpAttachBoxes[11].id))->GetValue());
    at->OnAll(false);
    EXPECT_EQ(e.Attachs, unused);
}

TEST_F(EquipViewGui, SoundsListWrittenAndReadBackThroughTheFrameCommands)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_EQ(theViewKind, 6);
    ASSERT_TRUE(frame->RouteUpdate(ID_CREATE_SOUNDS_LIST).m_enabled);
    ASSERT_TRUE(frame->RouteUpdate(ID_UPDATE_SOUNDS).m_enabled);
    ASSERT_TRUE(frame->RouteUpdate(ID_LOAD_UI_FILE).m_enabled);

    const CString list = dir / "sounds.csv";
    const size_t picksBefore = ui.filePicks.size();
    ui.pickAnswers.push_back(list);
    frame->RouteCommand(ID_CREATE_SOUNDS_LIST);
    Pump();
    const std::string written = tktest::ReadFileBytes(list);
    ASSERT_FALSE(written.empty());

    // Reading the list back changes no sound, so the file is still what it was.
    ui.pickAnswers.push_back(list);
    frame->RouteCommand(ID_UPDATE_SOUNDS);
    Pump();
    EXPECT_EQ(ui.filePicks.size(), picksBefore + 2);
    EXPECT_EQ(theFileEQP.modified, 0);

    // A cancelled pick writes nothing.
    std::filesystem::remove(list.GetString());
    ui.pickAnswers.push_back(CString());
    frame->RouteCommand(ID_CREATE_SOUNDS_LIST);
    Pump();
    EXPECT_FALSE(std::filesystem::exists(list.GetString()));

    // The texts read again from the equipment file's folder, and the status line says so.
    theStatusText1.Set("");
    frame->RouteCommand(ID_LOAD_UI_FILE);
    Pump();
    EXPECT_GT(theFileEQP.count, 2);
    EXPECT_STREQ(theStatusText1.GetText(), ("Texts reloaded from " + theFileEQP.texts.path).GetString());
}

namespace {

CString g_shownText;
void RecordShownText(const CString& path)
{
    g_shownText = path;
}

} // namespace

TEST_F(EquipViewGui, ItemCommandsFromTheMenuAndKeys)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    const int count = theFileEQP.count;
    ASSERT_GT(count, 6);
    const TextViewerFn prevViewer = InstallTextViewer(RecordShownText);

    // The program installs the global-changes dialog: the command is on.
    EXPECT_TRUE(frame->RouteUpdate(ID_EQP_GLOBAL_CHANGES).m_enabled);
    EXPECT_TRUE(frame->RouteUpdate(ID_EQP_APPEND).m_enabled);

    // Append two clones of item 2: the first new one becomes current.
    view->m_list->SetSelection(2);
    view->OnListSelect(2);
    const SEqp model = theFileEQP.entries[view->m_data.current];
    ui.promptAnswers.push_back("2");
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_APPEND));
    Pump();
    ASSERT_EQ(theFileEQP.count, count + 2);
    EXPECT_EQ(view->m_data.current, count);
    EXPECT_EQ(theFileEQP.entries[count + 1].ECode, count + 1);
    EXPECT_STREQ(theFileEQP.entries[count + 1].Denomination, model.Denomination);
    EXPECT_EQ(static_cast<int>(view->m_list->GetCount()), count + 2);

    // Ctrl+D turns clone mode off: its menu item and box follow.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'D';
    key.m_controlDown = true;
    key.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(key);
    EXPECT_FALSE(view->CloneMode());
    const plat::CCmdUI clone = frame->RouteUpdate(ID_EQP_CLONE_MODE);
    EXPECT_EQ(clone.m_checked, 0);
    EXPECT_EQ(clone.m_text, "Clone Mode Off (empty item)");
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(view->FindWindow(CEquipFormView::IDC_CLONE))->GetValue());

    // Delete item 3 (Yes), the item goes to the clipboard and the e-file must be fixed.
    ui.promptAnswers.push_back("3");
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_LOCATE_KEY));
    ASSERT_EQ(view->m_data.current, 3);
    const CString deleted = theFileEQP.entries[3].Denomination;
    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_DELETE));
    Pump();
    ASSERT_EQ(theFileEQP.count, count + 1);
    EXPECT_EQ(theFileEQP.ToFix, 1);
    EXPECT_EQ(theFileEQP.entries[3].ECode, 4);
    EXPECT_NE(ui.boxes[ui.boxes.size() - 2].text.Find(deleted), -1);
    EXPECT_EQ(ui.boxes.back().text.Left(23), "Do not forget to re-ass");

    // Item 0 cannot be deleted.
    ui.promptAnswers.push_back("0");
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_LOCATE_KEY));
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_DELETE));
    EXPECT_EQ(ui.boxes.back().text, "Error, you cannot erase delete item 0, sorry !");
    EXPECT_EQ(theFileEQP.count, count + 1);

    // Make playable: the log is written and shown, every code equals its position again.
    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_MAKE_PLAYABLE));
    Pump();
    const CString log = theSettings.LogFolder + "equip.log";
    EXPECT_EQ(g_shownText, log);
    EXPECT_NE(tktest::ReadFileBytes(log).find("   4,    3  D: "), std::string::npos);
    for (int i = 0; i < theFileEQP.count; ++i)
        ASSERT_EQ(theFileEQP.entries[i].ECode, i);
    EXPECT_EQ(theFileEQP.ToFix, 0);

    // Saved and read back: the new count and codes are on disk.
    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    EFile back;
    ASSERT_TRUE(back.Load(file, 0));
    ASSERT_EQ(back.count, count + 1);
    for (int i = 0; i < back.count; ++i)
        EXPECT_EQ(back.entries[i].ECode, i);
    EXPECT_STREQ(back.entries[count].Denomination, model.Denomination);

    // "G": a multi-country filter of one country lists only that country's items; cleared again
    // it lists all.
    const int country = theFileEQP.entries[1].Country;
    bool seen = false;
    wxTheApp->CallAfter([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* dlg = dynamic_cast<CEqpNacFilter*>(w); dlg && dlg->IsModal()) {
                seen = true;
                dlg->List()->SetSelection(country);
                wxCommandEvent ok(wxEVT_BUTTON, IDOK);
                ok.SetEventObject(dlg->FindWindow(IDOK));
                dlg->FindWindow(IDOK)->GetEventHandler()->ProcessEvent(ok);
                if (dlg->IsModal())
                    dlg->EndModal(wxID_CANCEL);
            }
    });
    view->OnCountryFilterList();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(view->FindWindow(CEquipFormView::IDC_COUNTRY_LIST))->GetValue());
    ASSERT_FALSE(view->m_data.lines.empty());
    EXPECT_LT(view->m_data.lines.size(), static_cast<size_t>(theFileEQP.count));
    for (const SEqpListLine& l : view->m_data.lines)
        EXPECT_EQ(theFileEQP.entries[l.code].Country, country);
    InstallTextViewer(prevViewer);
}

TEST_F(EquipViewGui, FrontsWindowFollowsTheListAndFFEditsOnlyTheFilters)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(theFileEQP.count, 4);
    dir.Write("Fronts.txt", "* every country the sample uses gets the same two names\n");
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int first = view->m_data.current;

    // "Edit" opens the window beside the view on the current item; it follows the list.
    PressButton(view, CEquipFormView::IDC_EDIT_FRONTS);
    Pump();
    DlgFrontsWnd* wnd = OpenFrontsWindow();
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(wnd->IsModal());
    EXPECT_EQ(wnd->m_fronts.ItemIndex, first);
    view->m_list->SetSelection(3);
    view->OnListSelect(3);
    const int code = view->m_data.current;
    ASSERT_NE(code, first);
    EXPECT_EQ(wnd->m_fronts.ItemIndex, code);
    // A second "Edit" keeps the one window.
    PressButton(view, CEquipFormView::IDC_EDIT_FRONTS);
    Pump();
    int windows = 0;
    for (wxWindow* w : wxTopLevelWindows)
        windows += dynamic_cast<DlgFrontsWnd*>(w) && !w->IsBeingDeleted();
    EXPECT_EQ(windows, 1);

    // OK stores the masks into the item, marks the file and the view shows them.
    auto* mask = dynamic_cast<wxTextCtrl*>(wnd->FindWindow(DlgFrontsWnd::IDC_FRONTS_MASK));
    ASSERT_NE(mask, nullptr);
    mask->ChangeValue("3");
    PressButton(wnd, IDOK);
    Pump();
    EXPECT_EQ(theFileEQP.entries[code].Fronts, 3u);
    EXPECT_TRUE(theFileEQP.modified);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(view->FindWindow(CEquipFormView::IDC_FRONTS))->GetValue(), "3");
    EXPECT_EQ(OpenFrontsWindow(), nullptr);

    // "F/F..": the dialog edits the two filters; no item changes.
    wxWindow* ff = view->FindWindow(CEquipFormView::IDC_FILTER_FRONTS);
    ASSERT_NE(ff, nullptr);
    ASSERT_TRUE(ff->IsEnabled());
    const uint32_t before = theFileEQP.entries[code].Factions;
    bool seen = false;
    wxTheApp->CallAfter([&] {
        DlgFrontsWnd* d = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<DlgFrontsWnd*>(w); f && f->IsModal())
                d = f;
        seen = d != nullptr;
        if (!seen)
            return;
        dynamic_cast<wxTextCtrl*>(d->FindWindow(DlgFrontsWnd::IDC_FACTIONS_MASK))->ChangeValue("6");
        PressButton(d, IDOK);
        if (d->IsModal())
            d->EndModal(wxID_CANCEL);
    });
    PressButton(view, CEquipFormView::IDC_FILTER_FRONTS);
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_EQ(view->m_data.f.factions, 6u);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(view->FindWindow(CEquipFormView::IDC_F_FACTIONS))->GetValue(), "6");
    EXPECT_EQ(theFileEQP.entries[code].Factions, before);

    // Leaving the view closes an open window.
    PressButton(view, CEquipFormView::IDC_EDIT_FRONTS);
    Pump();
    ASSERT_NE(OpenFrontsWindow(), nullptr);
    frame->SwitchView(3);
    Pump();
    EXPECT_EQ(OpenFrontsWindow(), nullptr);
}

TEST_F(EquipViewGui, InsertFromTheMenuAndResetCostFromAnotherView)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    const int count = theFileEQP.count;
    ASSERT_GT(count, 3);

    // The menu entry inserts after the current item, as Alt+Insert does.
    view->m_list->SetSelection(2);
    view->OnListSelect(2);
    ASSERT_TRUE(frame->RouteUpdate(ID_EQP_INSERT).m_enabled);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_INSERT));
    Pump();
    EXPECT_EQ(theFileEQP.count, count + 1);

    // The cost reset works on the current e-file from another view; No changes nothing.
    theFileEQP.entries[1].Cost = 0x0105;
    theFileEQP.entries[2].Cost = 0x0203;
    theFileEQP.modified = 0;
    frame->SwitchView(3);
    Pump();
    ASSERT_NE(theViewKind, 6);
    ASSERT_TRUE(frame->RouteUpdate(ID_EQP_RESET_EXT_COST).m_enabled);
    ui.boxAnswers.push_back(IDNO);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_RESET_EXT_COST));
    EXPECT_EQ(theFileEQP.entries[1].Cost, 0x0105);
    EXPECT_FALSE(theFileEQP.modified);
    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_RESET_EXT_COST));
    EXPECT_EQ(theFileEQP.entries[1].Cost, 0x0005);
    EXPECT_EQ(theFileEQP.entries[2].Cost, 0x0003);
    EXPECT_TRUE(theFileEQP.modified);

    // A locked e-file offers no reset.
    theSettings.OptionsHigh |= kOptHiLockEquip;
    EXPECT_EQ(frame->RouteUpdate(ID_EQP_RESET_EXT_COST).m_enabled, theFileEQP.CanEdit() != 0);
}

// With the e-file locked (LockEquip, the file not loaded on its own) every page's editing
// controls are disabled like the view's own fields, and come back once the lock is off.
TEST_F(EquipViewGui, LockedFilePagesOfferNothingToEdit)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    // The editing controls of a page, each found by kind.
    auto editing = [](wxWindow* page) {
        std::vector<wxWindow*> out;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            for (wxWindow* c : w->GetChildren()) {
                if (dynamic_cast<wxCheckBox*>(c) || dynamic_cast<wxTextCtrl*>(c) || dynamic_cast<wxComboBox*>(c))
                    out.push_back(c);
                else if (!dynamic_cast<wxControl*>(c))
                    walk(c);
            }
        };
        walk(page);
        return out;
    };
    const std::vector<std::pair<const char*, wxWindow*>> pages = {
        {"S.Attributes", view->m_specialPage}, {"Sounds", view->m_soundsPage},
        {"Transports", view->m_transportsPage}, {"Attachments", view->m_attachsPage},
        {"Misc", view->m_miscPage}};
    for (bool locked : {true, false}) {
        theFileEQP.OpenedAsDocument = locked ? 0 : 1;
        theSettings.OptionsHigh |= kOptHiLockEquip;
        ASSERT_EQ(theFileEQP.CanEdit() == FALSE, locked);
        for (const auto& [name, page] : pages) {
            const int at = view->m_sheet->FindPage(page);
            ASSERT_NE(at, wxNOT_FOUND) << name;
            view->m_sheet->SetSelection(static_cast<size_t>(at));
            Pump();
            view->ShowItem();
            int enabled = 0, all = 0;
            for (wxWindow* c : editing(page)) {
                ++all;
                enabled += c->IsEnabled() ? 1 : 0;
            }
            EXPECT_GT(all, 0) << name;
            EXPECT_EQ(enabled == 0, locked) << name;
        }
    }
    // The attachments page's buttons write every box at once: locked with the boxes. The
    // status line says why nothing can be edited.
    theFileEQP.OpenedAsDocument = 0;
    view->m_sheet->SetSelection(static_cast<size_t>(view->m_sheet->FindPage(view->m_attachsPage)));
    Pump();
    view->ShowItem();
    EXPECT_STREQ(theStatusText1.GetText(), "E-file loaded with the scenario: load it to edit");
    for (wxWindow* c : view->m_attachsPage->GetChildren()) {
        if (dynamic_cast<wxButton*>(c))
            EXPECT_FALSE(c->IsEnabled()) << c->GetLabel();
    }
    theSettings.OptionsHigh &= ~kOptHiLockEquip;
}

// A value typed into an item's field lands on that item when the next click is on another
// list line (focus out first, then the selection, as the toolkit delivers them), and is saved
// by the save command that comes with the cursor still in the field.
TEST_F(EquipViewGui, ATypedValueLandsOnItsOwnItemBeforeAListClickOrASave)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int first = view->m_data.current;
    auto* fuel = dynamic_cast<wxTextCtrl*>(view->FindWindow(1100));
    ASSERT_NE(fuel, nullptr);
    const int old = theFileEQP.entries[first].Fuel;
    const int typed = old == 77 ? 78 : 77;
    fuel->SetValue(wxString::Format("%d", typed)); // typed
    wxFocusEvent leave(wxEVT_KILL_FOCUS, fuel->GetId());
    leave.SetEventObject(fuel);
    fuel->GetEventHandler()->ProcessEvent(leave);
    view->m_list->SetSelection(2);
    wxCommandEvent pick(wxEVT_LISTBOX, view->m_list->GetId());
    pick.SetEventObject(view->m_list);
    pick.SetInt(2);
    view->m_list->GetEventHandler()->ProcessEvent(pick);
    Pump();
    const int second = view->m_data.current;
    ASSERT_NE(second, first);
    EXPECT_EQ(theFileEQP.entries[first].Fuel, typed);
    EXPECT_EQ(theFileEQP.modified, 1);

    // Ctrl+S's command with the cursor still in the field.
    const int old2 = theFileEQP.entries[second].Fuel;
    const int typed2 = old2 == 55 ? 56 : 55;
    fuel->SetValue(wxString::Format("%d", typed2));
    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    EXPECT_EQ(theFileEQP.entries[second].Fuel, typed2);
    EXPECT_EQ(theFileEQP.modified, 0) << "saved";
    EXPECT_NE(tktest::ReadFileBytes(file), original);
}
