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
#include "app/ui/CUnitsView.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "core/CSet.h"
#include "core/TextFormat.h"
#include "data/GameLinks.h"
#include "platform/base/Clipboard.h"
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "data/FileGAM.h"
#include "equipment/EqpItemFile.h"
#include "data/SEqp.h"
#include "equipment/EqpPages.h"
#include "equipment/EqpViewData.h"
#include "equipment/ui/CEqpTabAttachs.h"
#include "equipment/ui/CEqpTabMissions.h"
#include "equipment/ui/CEqpTabSAttributes.h"
#include "equipment/ui/CEqpTabSounds.h"
#include "equipment/ui/CEqpTabTransports.h"
#include "equipment/ui/CEquipFormView.h"
#include "equipment/ui/DlgEqpMover.h"
#include "equipment/ui/DlgNac.h"
#include "platform/ui/CPickChoice.h"
#include "platform/ui/CSearchPickDlg.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/CVirtualList.h"
#include "scenario/ui/DlgFrontsWnd.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/UnitEditorServices.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <iterator>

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

// "Filter by SortKey" while the list is sorted by icon and shows the snow icons: the key is the
// shown item's own icon as the list shows it, so the item stays in its own filtered list.
TEST_F(EquipViewGui, SortKeyFilterOnIconsKeepsTheItemItWasTakenFrom)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(theFileEQP.count, 2);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    SEqp& e = theFileEQP.entries[code];
    std::memcpy(e.DefIcon, "DEFIC\0\0", 8);
    std::memcpy(e.SnowIcon, "SNOWIC\0", 8);

    auto* set = dynamic_cast<wxChoice*>(view->FindWindow(CEquipFormView::IDC_ICON_SET));
    set->SetSelection(1); // "Snow"
    view->OnFilterChanged(CEquipFormView::IDC_ICON_SET);
    auto* sort = dynamic_cast<wxChoice*>(view->FindWindow(CEquipFormView::IDC_SORT));
    sort->SetSelection(7); // "Icon"
    view->OnFilterChanged(CEquipFormView::IDC_SORT);
    ASSERT_EQ(view->m_data.current, code);
    dynamic_cast<wxCheckBox*>(view->FindWindow(CEquipFormView::IDC_BY_SORT_KEY))->SetValue(true);
    view->OnFilterChanged(CEquipFormView::IDC_BY_SORT_KEY);

    std::vector<int> listed;
    for (const SEqpListLine& l : view->m_data.lines)
        listed.push_back(l.code);
    EXPECT_NE(std::find(listed.begin(), listed.end(), code), listed.end())
        << "key " << view->m_data.f.sortKey.GetString() << ", " << listed.size() << " lines";
    EXPECT_EQ(view->m_data.current, code);
}

// The base strength is taken only above 0: a typed 0 is refused with the range, as the other
// fields of the page refuse theirs, never put back to the old value without a word.
TEST_F(EquipViewGui, MiscPageRefusesABaseStrengthOfZero)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    BaseValuesMode = TRUE;
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    theFileEQP.entries[code].BaseStrength = 12;
    view->m_sheet->SetSelection(3);
    Pump();
    CEqpTabMissions* misc = view->m_miscPage;
    misc->FillPage(code);
    auto* base = dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_BASE));
    ASSERT_TRUE(base->IsShown());
    const size_t boxes = ui.boxes.size();
    base->ChangeValue("0");
    EXPECT_FALSE(misc->Apply());
    EXPECT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_EQ(theFileEQP.entries[code].BaseStrength, 12);
    BaseValuesMode = FALSE;
}

// A new e-file counts its dates from the base year its description names, as it will when it is
// loaded again, not from the year of the file shown before it; "SPBASE" likewise.
TEST_F(EquipViewGui, NewEFileTakesTheSwitchesOfItsOwnDescription)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(0);
    view->OnListSelect(0);
    ASSERT_EQ(view->m_data.current, 0);
    auto* name = dynamic_cast<wxTextCtrl*>(view->FindWindow(CEquipFormView::IDC_NAME));
    name->ChangeValue("Old file BYEAR:1920 SPBASE");
    view->OnFieldChanged(CEquipFormView::IDC_NAME);
    ASSERT_EQ(theSettings.BaseYear, 1920);
    ASSERT_TRUE(BaseValuesMode);

    ui.boxAnswers.push_back(IDNO); // the old file's edits are not kept
    ui.promptAnswers.push_back("New EQP created on 1.1.2026 VERSION:0 BYEAR:1900");
    ASSERT_TRUE(frame->RouteCommand(ID_NEW_EQUIPMENT));
    Pump();
    ASSERT_EQ(theFileEQP.count, 1);
    EXPECT_STREQ(theFileEQP.entries[0].Denomination, "New EQP created on 1.1.2026 VERSION:0 BYEAR:1900");
    EXPECT_EQ(theSettings.BaseYear, 1900);
    EXPECT_FALSE(BaseValuesMode);
    BaseValuesMode = FALSE;
}

// A new e-file has never been written: the name it holds is only proposed, and a file of that
// name in the folder is the user's. Its first Ctrl+S asks for the name.
TEST_F(EquipViewGui, NewEFileIsFirstSavedThroughSaveAs)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ui.promptAnswers.push_back("New EQP created on 1.1.2026 VERSION:0 BYEAR:1900");
    ASSERT_TRUE(frame->RouteCommand(ID_NEW_EQUIPMENT));
    Pump();
    ASSERT_EQ(theFileEQP.count, 1);
    const CString proposed = theFileEQP.path;
    ASSERT_EQ(proposed.Find(dir.Path()), 0) << proposed.GetString();
    {
        std::ofstream mine(proposed.GetString(), std::ios::binary);
        mine << "the user's own file";
    }

    ui.boxes.clear();
    ui.filePicks.clear();
    ui.pickAnswers = {CString()}; // cancel the name
    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    EXPECT_EQ(tktest::ReadFileBytes(proposed.GetString()), "the user's own file");
    EXPECT_FALSE(ui.filePicks.empty()) << "saved without asking for the name";
    EXPECT_EQ(theFileEQP.modified, 1);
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

// "Update sounds from a <Sounds List File>" writes items: a locked e-file offers it not and is not
// written; otherwise the numbers read are what the Sounds page shows afterwards (its number edit
// no longer holds the old one to write back).
TEST_F(EquipViewGui, ASoundsListLeavesALockedFileAloneAndIsShownOnceRead)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    view->m_sheet->SetSelection(static_cast<size_t>(view->m_sheet->FindPage(view->m_soundsPage)));
    Pump();
    view->ShowItem();
    SEqp& e = theFileEQP.entries[code];
    const int newMove = e.movMel == 1777 ? 1778 : 1777;
    const CString list = dir / "sounds.csv";
    {
        std::FILE* f = std::fopen(list.GetString(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "%d;%d\n", code, newMove);
        std::fclose(f);
    }
    const uint16_t before = e.movMel;

    theSettings.OptionsHigh |= kOptHiLockEquip;
    theFileEQP.OpenedAsDocument = 0;
    ASSERT_FALSE(theFileEQP.CanEdit());
    EXPECT_FALSE(frame->RouteUpdate(ID_UPDATE_SOUNDS).m_enabled);
    ui.pickAnswers.push_back(list);
    frame->RouteCommand(ID_UPDATE_SOUNDS);
    Pump();
    EXPECT_EQ(e.movMel, before);
    EXPECT_EQ(theFileEQP.modified, 0);
    ui.pickAnswers.clear();

    theFileEQP.OpenedAsDocument = 1;
    ASSERT_TRUE(frame->RouteUpdate(ID_UPDATE_SOUNDS).m_enabled);
    ui.pickAnswers.push_back(list);
    frame->RouteCommand(ID_UPDATE_SOUNDS);
    Pump();
    EXPECT_EQ(e.movMel, newMove);
    EXPECT_EQ(theFileEQP.modified, 1);
    ASSERT_EQ(view->m_data.current, code);
    auto* moveEdit = dynamic_cast<wxTextCtrl*>(view->m_soundsPage->FindWindow(CEqpTabSounds::IDC_MOVE));
    ASSERT_NE(moveEdit, nullptr);
    EXPECT_EQ(moveEdit->GetValue(), wxString::Format("%d", newMove));
    theSettings.OptionsHigh &= ~kOptHiLockEquip;
}

// The Misc page shows 0 as the intercept range of an item that cannot fire at aircraft now (no
// ammunition, no air attack, or "no intercept"); a change of another field of the page keeps the
// range the item stores. Only a range typed into its own edit is written.
TEST_F(EquipViewGui, MiscPageKeepsTheStoredInterceptRangeWhenAnotherFieldChanges)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    view->m_sheet->SetSelection(static_cast<size_t>(view->m_sheet->FindPage(view->m_miscPage)));
    Pump();
    CEqpTabMissions* misc = view->m_miscPage;
    SEqp& e = theFileEQP.entries[code];
    auto* hangars = dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_HANGARS));
    auto* range = dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_INTERCEPT));
    ASSERT_NE(hangars, nullptr);
    ASSERT_NE(range, nullptr);
    const struct {
        const char* what;
        int ammo, aa;
        BOOL noIntercept;
    } cases[] = {{"no ammunition", 0, 5, FALSE}, {"no air attack", 5, 0, FALSE}, {"no intercept", 5, 5, TRUE},
                 {"a fighter that can fire", 5, 5, FALSE}};
    for (const auto& c : cases) {
        e.Class = 11;
        e.Ammo = static_cast<uint8_t>(c.ammo);
        e.AA = static_cast<uint8_t>(c.aa);
        e.SetSpecial(kSpNoIntercept, c.noIntercept);
        e.SetInterceptRange(2);
        e.HangarCap = 0;
        misc->FillPage(code);
        EXPECT_EQ(range->GetValue(), EqpCanFireAtAir(e) ? "2" : "0") << c.what;
        hangars->ChangeValue("1");
        ASSERT_TRUE(misc->Apply()) << c.what;
        EXPECT_EQ(e.HangarCap, 1) << c.what;
        EXPECT_EQ(e.GetInterceptRange(), 2) << c.what;
    }
    // Typed into its own edit, the range is written.
    misc->FillPage(code);
    range->ChangeValue("3");
    ASSERT_TRUE(misc->Apply());
    EXPECT_EQ(e.GetInterceptRange(), 3);
}

// The rarity box shows the rarity rounded ("%g"); that text read back, when the box is left after
// typing the same again, is no new rarity and leaves the cost as it is. Only another rarity sets
// the cost it gives.
TEST_F(EquipViewGui, TheShownRarityReadBackKeepsTheCost)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    SEqp& e = theFileEQP.entries[code];
    auto* rarity = dynamic_cast<wxTextCtrl*>(view->FindWindow(CEquipFormView::IDC_RARITY));
    ASSERT_NE(rarity, nullptr);
    // The cost words whose rounded rarity gives another cost: most of them.
    std::vector<uint16_t> drifting;
    const uint16_t kept = e.Cost;
    for (int c = 1; c <= 400; ++c) {
        e.Cost = static_cast<uint16_t>(c);
        const double shown = std::strtod(FormatStr("%g", EqpRarity(e)).GetString(), nullptr);
        if (EqpCostFromRarity(shown, e) != e.PrestigeCost(nullptr))
            drifting.push_back(static_cast<uint16_t>(c));
    }
    e.Cost = kept;
    ASSERT_FALSE(drifting.empty());
    theFileEQP.modified = 0;
    for (uint16_t c : {drifting.front(), drifting.back()}) {
        e.Cost = c;
        view->ShowItem();
        rarity->ChangeValue(rarity->GetValue()); // typed again as shown
        view->OnFieldChanged(CEquipFormView::IDC_RARITY);
        EXPECT_EQ(e.Cost, c);
        EXPECT_EQ(theFileEQP.modified, 0) << c;
    }
    // A new rarity prices the item from its statistics (an item without any has none to give).
    e.SA = 4;
    view->ShowItem();
    rarity->ChangeValue("10");
    view->OnFieldChanged(CEquipFormView::IDC_RARITY);
    EXPECT_EQ(e.PrestigeCost(nullptr), EqpCostFromRarity(10.0, e));
    EXPECT_GT(e.Cost, 0);
    EXPECT_EQ(theFileEQP.modified, 1);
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

// Append and Locate take their prompt's answer whole: text that is no number ("1o0" is not 1)
// is refused with the program's message, and nothing is appended, moved or marked.
TEST_F(EquipViewGui, AppendAndLocateRefuseTextThatIsNoNumber)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    const int count = theFileEQP.count;
    ASSERT_GT(count, 4);
    view->m_list->SetSelection(2);
    view->OnListSelect(2);
    const int current = view->m_data.current;
    theFileEQP.modified = 0;
    struct SCase {
        int command;
        const char* answer;
    };
    for (const SCase c : {SCase{ID_EQP_APPEND, "1o0"}, SCase{ID_EQP_APPEND, "abc"}, SCase{ID_EQP_APPEND, "-2"},
                          SCase{ID_EQP_LOCATE_KEY, "1o0"}, SCase{ID_EQP_LOCATE_KEY, "4x"},
                          SCase{ID_EQP_LOCATE_KEY, " "}}) {
        SCOPED_TRACE(testing::Message() << c.command << " \"" << c.answer << "\"");
        ui.boxes.clear();
        ui.promptAnswers.push_back(c.answer);
        ASSERT_TRUE(frame->RouteCommand(c.command));
        Pump();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Please enter an integer between 0 and 65535.");
        EXPECT_EQ(theFileEQP.count, count);
        EXPECT_EQ(view->m_data.current, current);
        EXPECT_EQ(theFileEQP.modified, 0);
    }
    // A number is still taken, blanks around it allowed.
    ui.boxes.clear();
    ui.promptAnswers.push_back(" 4 ");
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_LOCATE_KEY));
    EXPECT_EQ(view->m_data.current, 4);
    ui.promptAnswers.push_back("1");
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_APPEND));
    Pump();
    EXPECT_EQ(theFileEQP.count, count + 1);
    EXPECT_TRUE(ui.boxes.empty());
}

// The list's fronts and factions filters take an unsigned number, or nothing for none (their
// tips say so); other text is refused as the item's own masks refuse it, with the focus kept,
// the text left as typed and the filter as it was ("1o0" would filter on 1, "abc" on none).
TEST_F(EquipViewGui, FrontsAndFactionsFiltersRefuseTextThatIsNoUnsignedNumber)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    const int all = static_cast<int>(view->m_list->GetCount());
    for (int id : {CEquipFormView::IDC_F_FRONTS, CEquipFormView::IDC_F_FACTIONS}) {
        auto* edit = dynamic_cast<wxTextCtrl*>(view->FindWindow(id));
        ASSERT_NE(edit, nullptr) << id;
        uint32_t& filter = id == CEquipFormView::IDC_F_FRONTS ? view->m_data.f.fronts : view->m_data.f.factions;
        for (const char* text : {"abc", "1o0", "-1", "4294967296", "4 4"}) {
            SCOPED_TRACE(testing::Message() << id << " \"" << text << "\"");
            edit->SetFocus();
            Pump();
            ui.boxes.clear();
            edit->SetValue(text); // typed
            EXPECT_FALSE(plat::TakePendingValues());
            Pump();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, "Please enter an unsigned integer.");
            EXPECT_EQ(wxWindow::FindFocus(), edit);
            EXPECT_EQ(edit->GetValue(), text);
            EXPECT_EQ(filter, 0u);
            EXPECT_EQ(static_cast<int>(view->m_list->GetCount()), all);
            edit->ChangeValue("0");
            plat::DropPendingValue(edit);
        }
        ui.boxes.clear();
        edit->SetValue(" 4 ");
        EXPECT_TRUE(plat::TakePendingValues());
        EXPECT_EQ(filter, 4u);
        EXPECT_EQ(edit->GetValue(), "4");
        edit->SetValue("");
        EXPECT_TRUE(plat::TakePendingValues());
        EXPECT_EQ(filter, 0u);
        EXPECT_EQ(edit->GetValue(), "0");
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_EQ(theFileEQP.modified, 0);
}

// Tabbing through the rarity box, or typing back the text it shows, changes no price: the box
// shows the rarity rounded, and that text read back would give another cost.
TEST_F(EquipViewGui, TheRarityBoxLeftAsShownChangesNoCost)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(theFileEQP.CanEdit());
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    SEqp& e = theFileEQP.entries[view->m_data.current];
    auto* rarity = dynamic_cast<wxTextCtrl*>(view->FindWindow(CEquipFormView::IDC_RARITY));
    ASSERT_NE(rarity, nullptr);
    // The Part's example item: power 76.
    e.Range = 2;
    e.MovRange = 3;
    e.Ini = 1;
    e.SA = 4;
    e.HA = 2;
    e.AA = 0;
    e.GD = 5;
    e.AD = 3;
    e.Target = 1;
    ASSERT_DOUBLE_EQ(EqpPower(e), 76.0);
    for (int cost : {1, 20, 37, 151}) {
        SCOPED_TRACE(cost);
        e.Cost = static_cast<uint16_t>(cost);
        theFileEQP.modified = 0;
        view->ShowItem();
        // The focus passes through the box.
        wxFocusEvent out(wxEVT_KILL_FOCUS, rarity->GetId());
        out.SetEventObject(rarity);
        rarity->GetEventHandler()->ProcessEvent(out);
        Pump();
        EXPECT_EQ(e.Cost, cost);
        // The shown text typed again.
        rarity->SetValue(rarity->GetValue());
        plat::TakePendingValues();
        Pump();
        EXPECT_EQ(e.Cost, cost);
        EXPECT_EQ(theFileEQP.modified, 0);
    }
}

// The Misc page shows an intercept range only for an item that can fire at aircraft now; a
// change of another field of the page (here the hangars) keeps the range the item stores, and
// the range is written from its own edit only.
TEST_F(EquipViewGui, MiscPageEditsKeepTheInterceptRangeTheyDoNotShow)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(theFileEQP.CanEdit());
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    SEqp& e = theFileEQP.entries[code];
    view->m_sheet->SetSelection(3);
    Pump();
    CEqpTabMissions* misc = view->m_miscPage;
    auto* hangars = dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_HANGARS));
    auto* intercept = dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_INTERCEPT));
    ASSERT_NE(hangars, nullptr);
    ASSERT_NE(intercept, nullptr);
    // A fighter storing range 2 that cannot fire at aircraft now: no ammunition, no air attack,
    // or marked "no intercept".
    struct SCase {
        const char* what;
        std::function<void(SEqp&)> make;
    };
    const SCase cases[] = {
        {"no ammunition", [](SEqp& x) { x.Ammo = 0; }},
        {"no air attack", [](SEqp& x) { x.AA = 0; }},
        {"no intercept", [](SEqp& x) { x.SetSpecial(kSpNoIntercept, TRUE); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        e.Class = 11;
        e.AA = 5;
        e.Ammo = 4;
        e.SetSpecial(kSpNoIntercept, FALSE);
        e.HangarCap = 0;
        e.SetInterceptRange(2);
        c.make(e);
        misc->FillPage(code);
        ASSERT_EQ(intercept->GetValue(), "0");
        hangars->SetValue("1"); // typed
        ASSERT_TRUE(plat::TakePendingValues());
        Pump();
        EXPECT_EQ(e.HangarCap, 1);
        EXPECT_EQ(e.GetInterceptRange(), 2);
    }
    // An item that can fire at aircraft shows its range, and a range typed is stored.
    e.Ammo = 4;
    e.AA = 5;
    e.SetSpecial(kSpNoIntercept, FALSE);
    misc->FillPage(code);
    EXPECT_EQ(intercept->GetValue(), "2");
    intercept->SetValue("3");
    ASSERT_TRUE(plat::TakePendingValues());
    Pump();
    EXPECT_EQ(e.GetInterceptRange(), 3);
}

// Ctrl+A in a text field of the view selects the field's text: the view's Append key yields to
// it. Away from a text field (the list) Ctrl+A still asks how many items to append.
TEST_F(EquipViewGui, CtrlAInATextFieldIsTheFieldsOwn)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    const int count = theFileEQP.count;
    auto ctrlA = [&](wxWindow* target) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'A';
        key.m_controlDown = true;
        key.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(key);
        Pump();
    };
    frame->Raise();
    auto* sa = dynamic_cast<wxTextCtrl*>(view->FindWindow(1107));
    ASSERT_NE(sa, nullptr);
    sa->SetFocus();
    Pump();
    ASSERT_EQ(wxWindow::FindFocus(), sa) << "the display gave the edit no focus";
    ui.prompts.clear();
    ctrlA(view);
    EXPECT_TRUE(ui.prompts.empty()) << ui.prompts[0].GetString();
    EXPECT_EQ(theFileEQP.count, count);

    view->m_list->SetFocus();
    Pump();
    ASSERT_EQ(wxWindow::FindFocus(), view->m_list);
    ctrlA(view); // the prompt is cancelled: nothing appended
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_NE(ui.prompts[0].Find("to append to"), -1) << ui.prompts[0].GetString();
    EXPECT_EQ(theFileEQP.count, count);
}

// A sound number typed on the Sounds page lands on the item the page shows, before a click on
// another line of the list shows the next item, and before Save with the cursor still in it.
TEST_F(EquipViewGui, ASoundNumberTypedLandsOnItsOwnItemBeforeAListClickOrASave)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(theFileEQP.CanEdit());
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    view->m_sheet->SetSelection(1);
    Pump();
    CEqpTabSounds* so = view->m_soundsPage;
    ASSERT_NE(so, nullptr);
    const int first = view->m_data.current;
    so->FillPage(first);
    auto* attack = dynamic_cast<wxTextCtrl*>(so->FindWindow(CEqpTabSounds::IDC_ATTACK));
    ASSERT_NE(attack, nullptr);
    theFileEQP.modified = 0;
    const int typed = theFileEQP.entries[first].atkMel == 2077 ? 2078 : 2077;
    attack->SetValue(wxString::Format("%d", typed)); // typed
    // The focus leaves the edit for the list, and the click's selection comes at once, as GTK
    // delivers them.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, attack->GetId());
    leave.SetEventObject(attack);
    attack->GetEventHandler()->ProcessEvent(leave);
    view->m_list->SetSelection(2);
    wxCommandEvent pick(wxEVT_LISTBOX, view->m_list->GetId());
    pick.SetEventObject(view->m_list);
    pick.SetInt(2);
    view->m_list->GetEventHandler()->ProcessEvent(pick);
    Pump();
    const int second = view->m_data.current;
    ASSERT_NE(second, first);
    EXPECT_EQ(theFileEQP.entries[first].atkMel, typed);
    EXPECT_EQ(theFileEQP.modified, 1);
    so->FillPage(second);
    EXPECT_EQ(attack->GetValue(), wxString::Format("%d", theFileEQP.entries[second].atkMel));

    // Save's command with the cursor still in the edit.
    const int typed2 = theFileEQP.entries[second].dieMel == 3055 ? 3056 : 3055;
    auto* die = dynamic_cast<wxTextCtrl*>(so->FindWindow(CEqpTabSounds::IDC_DIE));
    die->SetValue(wxString::Format("%d", typed2));
    ui.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(frame->RouteCommand(ID_FILE_SAVE));
    Pump();
    EXPECT_EQ(theFileEQP.entries[second].dieMel, typed2);
    EXPECT_EQ(theFileEQP.modified, 0) << "saved";
    EFile back;
    ASSERT_TRUE(back.Load(file, 0));
    EXPECT_EQ(back.entries[first].atkMel, typed);
    EXPECT_EQ(back.entries[second].dieMel, typed2);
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

// A mask typed in the fronts window beside the view belongs to the item the window shows: a click
// on another item of the view's list stores it there first; a text that is no mask stops the
// click with one message, the list and the window staying on that item.
TEST_F(EquipViewGui, AMaskTypedInTheFrontsWindowIsStoredBeforeTheListShowsAnotherItem)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(theFileEQP.count, 4);
    dir.Write("Fronts.txt", "* no names\n");
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int first = view->m_data.current;
    PressButton(view, CEquipFormView::IDC_EDIT_FRONTS);
    Pump();
    DlgFrontsWnd* wnd = OpenFrontsWindow();
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->m_fronts.ItemIndex, first);
    auto* mask = dynamic_cast<wxTextCtrl*>(wnd->FindWindow(DlgFrontsWnd::IDC_FRONTS_MASK));
    ASSERT_NE(mask, nullptr);
    // A user's click on a line of the view's list: the mouse goes down on it and up.
    auto click = [&](long row) {
        plat::CVirtualList* list = view->m_list;
        list->EnsureVisible(row);
        wxRect r;
        ASSERT_TRUE(list->GetItemRect(row, r));
        wxWindow* rows = nullptr; // the list's tallest child (the other is the column header)
        for (wxWindow* w : list->GetChildren())
            if (!rows || w->GetSize().y > rows->GetSize().y)
                rows = w;
        ASSERT_NE(rows, nullptr);
        for (wxEventType t : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent m(t);
            m.SetEventObject(rows);
            m.SetId(rows->GetId());
            m.SetPosition(rows->ScreenToClient(list->ClientToScreen(wxPoint(r.x + 4, r.y + r.height / 2))));
            m.m_leftDown = t == wxEVT_LEFT_DOWN;
            rows->GetEventHandler()->ProcessEvent(m);
        }
        Pump();
    };
    const uint32_t typed = theFileEQP.entries[first].Fronts == 5 ? 6 : 5;
    theFileEQP.modified = 0;
    mask->SetValue(wxString::Format("%u", typed)); // typed
    click(3);
    const int code = view->m_data.current;
    ASSERT_NE(code, first);
    EXPECT_EQ(theFileEQP.entries[first].Fronts, typed);
    EXPECT_TRUE(theFileEQP.modified);
    EXPECT_EQ(wnd->m_fronts.ItemIndex, code);
    EXPECT_EQ(mask->GetValue(), wxString::Format("%u", theFileEQP.entries[code].Fronts));

    const SEqp before = theFileEQP.entries[code];
    ui.boxes.clear();
    mask->SetValue("12x");
    click(1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Please enter a positive integer.");
    EXPECT_EQ(view->m_data.current, code);
    EXPECT_EQ(view->m_list->GetSelection(), 3);
    EXPECT_EQ(wnd->m_fronts.ItemIndex, code);
    EXPECT_EQ(mask->GetValue(), "12x");
    EXPECT_EQ(std::memcmp(&theFileEQP.entries[code], &before, sizeof before), 0);
    PressButton(wnd, IDCANCEL);
    Pump();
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
                if (dynamic_cast<wxCheckBox*>(c) || dynamic_cast<wxTextCtrl*>(c) || dynamic_cast<wxComboBox*>(c) ||
                    dynamic_cast<plat::CPickChoice*>(c))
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

// The pages' handlers themselves leave a locked e-file alone, whatever sends them an event (a
// disabled control sends none, a keyboard shortcut or a programmatic click may), and show the
// item as it is stored again.
TEST_F(EquipViewGui, LockedFilePageHandlersWriteNothing)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    const int code = view->m_data.current;
    SEqp& e = theFileEQP.entries[code];
    theSettings.OptionsHigh |= kOptHiLockEquip;
    theFileEQP.OpenedAsDocument = 0;
    ASSERT_FALSE(theFileEQP.CanEdit());
    for (wxWindow* page : {static_cast<wxWindow*>(view->m_specialPage), static_cast<wxWindow*>(view->m_soundsPage),
                           static_cast<wxWindow*>(view->m_transportsPage), static_cast<wxWindow*>(view->m_attachsPage)})
        dynamic_cast<CEqpTabs*>(page)->FillPage(code);
    const SEqp before = e;
    const auto toggle = [](wxWindow* page, int id) {
        auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(!box->GetValue());
    };
    const struct {
        const char* what;
        std::function<void()> click;
    } cases[] = {
        {"transport flag",
         [&] {
             toggle(view->m_transportsPage, CEqpTabTransports::IDC_AIRBORNE);
             view->m_transportsPage->OnFlagBox();
         }},
        {"transport weight",
         [&] {
             toggle(view->m_transportsPage, CEqpTabTransports::BoxId(kTpGround, 0));
             view->m_transportsPage->OnWeightBox();
         }},
        {"special attribute",
         [&] {
             toggle(view->m_specialPage, 2497);
             view->m_specialPage->OnBox(kSpNoLeader);
         }},
        {"sound number",
         [&] {
             auto* move = dynamic_cast<wxTextCtrl*>(view->m_soundsPage->FindWindow(CEqpTabSounds::IDC_MOVE));
             move->ChangeValue(e.movMel == 1500 ? "1501" : "1500");
             view->m_soundsPage->OnNumberKillFocus(0);
         }},
        {"attachment box",
         [&] {
             toggle(view->m_attachsPage, kEqpAttachBoxes[0].id);
             view->m_attachsPage->OnBox();
         }},
        {"all attachments", [&] { view->m_attachsPage->OnAll((e.Attachs & kEqpAttachMask) != kEqpAttachMask); }},
        {"default attachments", [&] { view->m_attachsPage->OnDefaults(); }},
    };
    for (const auto& c : cases) {
        c.click();
        EXPECT_EQ(std::memcmp(&e, &before, sizeof(SEqp)), 0) << c.what;
        EXPECT_EQ(theFileEQP.modified, 0) << c.what;
    }
    theSettings.OptionsHigh &= ~kOptHiLockEquip;
}

// Each attachment box of the Attachments page has the attachment's picture above it.
TEST_F(EquipViewGui, AttachmentBoxesHaveTheirPicturesAbove)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_sheet->SetSelection(static_cast<size_t>(view->m_sheet->FindPage(view->m_attachsPage)));
    Pump();
    wxWindow* page = view->m_attachsPage;
    page->Layout();
    std::vector<wxStaticBitmap*> pictures;
    for (wxWindow* c : page->GetChildren())
        if (auto* b = dynamic_cast<wxStaticBitmap*>(c))
            pictures.push_back(b);
    EXPECT_EQ(pictures.size(), std::size(kEqpAttachBoxes));
    for (const SEqpAttachBox& a : kEqpAttachBoxes) {
        SCOPED_TRACE(a.id);
        const wxRect box = page->FindWindow(a.id)->GetRect();
        const auto above = std::find_if(pictures.begin(), pictures.end(), [&](wxStaticBitmap* p) {
            const wxRect r = p->GetRect();
            return r.GetBottom() < box.GetTop() && r.GetLeft() <= box.x + box.width / 2 &&
                   r.GetRight() >= box.x + box.width / 2;
        });
        ASSERT_NE(above, pictures.end());
        ASSERT_TRUE((*above)->GetBitmap().IsOk());
        EXPECT_EQ((*above)->GetBitmap().GetSize(), wxSize(13, 13));
        EXPECT_EQ((*above)->GetToolTipText(), wxString(a.tip));
    }
}

namespace {
int g_invalidations = 0;
void CountInvalidations(BOOL)
{
    ++g_invalidations;
}
} // namespace

// A pasted or restored item replaces the whole record the units and map views show (name, icon):
// they are told to fill again.
TEST_F(EquipViewGui, APastedOrRestoredItemHasTheOtherViewsFilledAgain)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    ASSERT_GT(view->m_data.current, 0);
    plat::CMemClipboard clipboard;
    plat::IClipboard* prevClipboard = plat::SetClipboard(&clipboard);
    const InvalidateOtherViewsFn prev = InstallInvalidateOtherViews(&CountInvalidations);
    g_invalidations = 0;
    RegisterEqpClipboardFormat();
    ASSERT_TRUE(CopyEqpToClipboard(theFileEQP, 2));
    view->OnPaste();
    EXPECT_EQ(g_invalidations, 1);
    const CString eqx = dir / "two.EQX";
    ASSERT_TRUE(SaveEqxFile(theFileEQP, 2, eqx));
    ui.pickAnswers.push_back(eqx);
    view->OnRestoreItem();
    EXPECT_EQ(g_invalidations, 2);
    InstallInvalidateOtherViews(prev);
    plat::SetClipboard(prevClipboard);
}

// The slot mover copies a whole record: the icon-use counts follow and the units and map views
// are told to fill again, as after a paste.
TEST_F(EquipViewGui, AMovedOrCopiedItemHasTheIconCountsAndOtherViewsFilledAgain)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    ASSERT_GT(view->m_data.current, 0);
    const InvalidateOtherViewsFn prev = InstallInvalidateOtherViews(&CountInvalidations);
    g_invalidations = 0;
    bool seen = false;
    wxTheApp->CallAfter([&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* dlg = dynamic_cast<DlgEqpMover*>(w); dlg && dlg->IsModal()) {
                seen = true;
                auto* only = dynamic_cast<wxCheckBox*>(dlg->FindWindow(DlgEqpMover::IDC_ONLY_EMPTY));
                only->SetValue(false);
                wxCommandEvent tick(wxEVT_CHECKBOX, DlgEqpMover::IDC_ONLY_EMPTY);
                tick.SetEventObject(only);
                only->GetEventHandler()->ProcessEvent(tick);
                ASSERT_GT(dlg->List()->GetCount(), 1u);
                dlg->List()->SetSelection(static_cast<int>(dlg->List()->GetCount()) - 1);
                wxCommandEvent pick(wxEVT_LISTBOX, DlgEqpMover::IDC_LIST);
                pick.SetEventObject(dlg->List());
                dlg->List()->GetEventHandler()->ProcessEvent(pick);
                wxCommandEvent copy(wxEVT_BUTTON, DlgEqpMover::IDC_COPY);
                copy.SetEventObject(dlg->FindWindow(DlgEqpMover::IDC_COPY));
                dlg->FindWindow(DlgEqpMover::IDC_COPY)->GetEventHandler()->ProcessEvent(copy);
                if (dlg->IsModal())
                    dlg->EndModal(wxID_CANCEL);
            }
    });
    view->OnMover();
    EXPECT_TRUE(seen);
    ASSERT_TRUE(theFileEQP.modified);
    EXPECT_EQ(g_invalidations, 1);
    const auto shown = theFileEQP.IconUseMap;
    theFileEQP.BuildIconUseMap();
    EXPECT_EQ(shown, theFileEQP.IconUseMap);
    InstallInvalidateOtherViews(prev);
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

namespace {

// Answers the search picker (any other dialog is cancelled) without showing it.
class DriveSoundPicker : public wxModalDialogHook {
public:
    std::function<int(plat::CSearchPickDlg&)> drive;
    int opened = 0;
    int Enter(wxDialog* dlg) override
    {
        if (auto* pick = dynamic_cast<plat::CSearchPickDlg*>(dlg)) {
            ++opened;
            return drive(*pick);
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// A game with a thousand sounds of each kind: the Sounds page offers them through a field with
// a search picker, never a drop-down of a thousand lines. The field shows the stored number as
// the combo did; a line picked stores its number (the same line twice in a row too), "0   None"
// and Cancel change nothing.
TEST_F(EquipViewGui, SoundChoicesAreSearchPickersOverEverySoundFile)
{
    const CString game = dir / "game/";
    for (int kind = 1; kind <= 3; ++kind)
        for (int n = 0; n < 1000; ++n)
            dir.Write(wxString::Format("game/SFX/%d.mp3", kind * 1000 + n).ToStdString().c_str(), "");
    dir.Write("game/sounds.txt", "1500: Tiger engine\n2500: Long gun\n");
    theSettings.GameFolder = game;
    theSettings.TxtSound = dir / "game/sounds.txt";
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(theFileEQP.CanEdit());
    view->m_list->SetSelection(1);
    view->OnListSelect(1);
    view->m_sheet->SetSelection(static_cast<size_t>(view->m_sheet->FindPage(view->m_soundsPage)));
    Pump();
    CEqpTabSounds* so = view->m_soundsPage;
    so->FillSoundCombos();
    const int code = view->m_data.current;
    SEqp& e = theFileEQP.entries[code];
    e.movMel = 1001;
    e.atkMel = 2001;
    so->FillPage(code);
    theFileEQP.modified = 0;

    std::function<void(wxWindow*)> noLongDropDown = [&](wxWindow* w) {
        for (wxWindow* c : w->GetChildren()) {
            if (auto* ch = dynamic_cast<wxChoice*>(c)) {
                EXPECT_LE(ch->GetCount(), 300u) << c->GetId();
            }
            if (auto* cb = dynamic_cast<wxComboBox*>(c)) {
                EXPECT_LE(cb->GetCount(), 300u) << c->GetId();
            }
            noLongDropDown(c);
        }
    };
    noLongDropDown(so);
    const int ids[3] = {CEqpTabSounds::IDC_MOVE_COMBO, CEqpTabSounds::IDC_ATTACK_COMBO, CEqpTabSounds::IDC_DIE_COMBO};
    plat::CPickChoice* pickers[3] = {};
    for (int row = 0; row < 3; ++row) {
        pickers[row] = dynamic_cast<plat::CPickChoice*>(so->FindWindow(ids[row]));
        ASSERT_NE(pickers[row], nullptr) << row;
        EXPECT_EQ(pickers[row]->GetCount(), 1001u); // "0   None" and every file of the kind
        EXPECT_EQ(pickers[row]->GetString(0), "0   None");
    }
    EXPECT_EQ(pickers[0]->Field()->GetValue(), "1001 ");
    EXPECT_EQ(pickers[0]->GetString(501), "1500  Tiger engine");
    EXPECT_EQ(pickers[0]->GetString(1), "1000.mp3  ---");

    DriveSoundPicker hook;
    hook.Register();
    const struct {
        const char* what;
        int row;
        const char* query; // typed into the picker's search; the first line shown is taken
        int answer;
        int stored; // the row's sound afterwards
        bool modified;
    } picks[] = {
        {"cancel", 0, "tiger", wxID_CANCEL, 1001, false},
        {"named move sound", 0, "tiger", wxID_OK, 1500, true},
        {"the same line again", 0, "tiger", wxID_OK, 1500, false},
        {"none", 0, "none", wxID_OK, 1500, false},
        {"attack by its number", 1, "2777", wxID_OK, 2777, true},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.what);
        theFileEQP.modified = 0;
        hook.drive = [&](plat::CSearchPickDlg& dlg) {
            dlg.SetQuery(p.query);
            EXPECT_GE(dlg.VisibleCount(), 1);
            dlg.SelectRow(0);
            return p.answer;
        };
        const int opened = hook.opened;
        pickers[p.row]->Pick();
        Pump();
        EXPECT_EQ(hook.opened, opened + 1);
        EXPECT_EQ(EqpSound(e, p.row), p.stored);
        EXPECT_EQ(theFileEQP.modified != 0, p.modified);
        EXPECT_EQ(pickers[p.row]->Field()->GetValue(), wxString::Format("%d ", p.stored));
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(so->FindWindow(p.row == 0 ? CEqpTabSounds::IDC_MOVE : CEqpTabSounds::IDC_ATTACK))->GetValue(),
                  wxString::Format("%d", p.stored));
    }
    hook.Unregister();
}

// A value typed into the item shown, the cursor still in its field, then one of the view's own
// keys: the item it was typed for takes it before the key shows another item (Ctrl+G).
TEST_F(EquipViewGui, AValueTypedIsTakenBeforeTheViewsKeysShowAnotherItem)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(theFileEQP.CanEdit());
    view->m_list->SetSelection(2);
    view->OnListSelect(2);
    ASSERT_EQ(view->m_data.current, 2);
    const uint8_t third = theFileEQP.entries[3].SA;
    const int typed = theFileEQP.entries[2].SA == 7 ? 8 : 7;
    frame->Raise();
    auto* sa = dynamic_cast<wxTextCtrl*>(view->FindWindow(1107));
    ASSERT_NE(sa, nullptr);
    sa->SetFocus();
    Pump();
    sa->SetValue(wxString::Format("%d", typed));
    ASSERT_TRUE(plat::HasPendingValue(sa));
    ui.promptAnswers.push_back("3");
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'G';
    key.m_controlDown = true;
    key.SetEventObject(sa);
    sa->GetEventHandler()->ProcessEvent(key);
    Pump();
    plat::TakePendingValues();
    EXPECT_EQ(view->m_data.current, 3);
    EXPECT_EQ(theFileEQP.entries[2].SA, typed);
    EXPECT_EQ(theFileEQP.entries[3].SA, third);
}

// Entered again from the units view with another unit chosen there, the view starts on that
// unit's item (its country and class as the filters) and a double click offers that unit: the
// view was filled before, but the unit it replaces is decided on each entry.
TEST_F(EquipViewGui, EnteredAgainFromTheUnitsViewStartsOnTheChosenUnitsItem)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(theFileEQP.count, 4);
    ASSERT_EQ(view->m_data.current, 0);

    // A scenario of two units in memory, of items 2 and 3.
    FileGAM& g = theGame;
    g.units = theUnitArray;
    for (int i = 1; i <= 2; ++i) {
        CUnit& u = g.units[i];
        u.Clear();
        u.eqpCode = static_cast<uint16_t>(i + 1);
        u.appearanceCode = u.eqpCode;
        u.country = theFileEQP.entries[i + 1].Country;
        u.flagsB = kUnitB_Valid;
        u.strength = 10;
    }
    g.unitCount = 2;
    g.loaded = 1;

    for (int unit : {1, 2}) {
        frame->SwitchView(4);
        Pump();
        ASSERT_EQ(theViewKind, 4);
        ASSERT_NE(theUnitsView, nullptr);
        theUnitsView->m_selectedUnit = unit;
        frame->SwitchView(6);
        Pump();
        ASSERT_EQ(theViewKind, 6);
        const int code = unit + 1;
        // The view knows the unit: the status line offers it.
        EXPECT_EQ(CString(static_cast<const char*>(theStatusText0)).Left(27), "Dbl.Click to replace UNIT: ")
            << "unit " << unit;
        EXPECT_EQ(view->m_data.current, code) << "unit " << unit;
        EXPECT_EQ(view->m_data.f.cls, theFileEQP.entries[code].Class) << "unit " << unit;
        EXPECT_EQ(view->m_data.f.country, theFileEQP.entries[code].Country + 1) << "unit " << unit;
    }
    g.Reset();
}

// The list line shows the value of the sort kind: after an edit of that very field, in the view's
// own boxes or on a page, the item's line reads the new value at once.
TEST_F(EquipViewGui, AnEditOfTheSortedFieldRewritesTheItemsListLine)
{
    dir.Write("game/SFX/1005.mp3", "");
    dir.Write("game/SFX/1006.mp3", "");
    theSettings.GameFolder = dir / "game/";
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(theFileEQP.CanEdit());
    CEqpTabSounds* so = view->m_soundsPage;
    so->FillSoundCombos();
    auto type = [&](int id, int value) {
        dynamic_cast<wxTextCtrl*>(view->FindWindow(id))->ChangeValue(wxString::Format("%d", value));
        view->OnFieldChanged(id);
    };
    auto pickMoveSound = [&](int line) {
        auto* picker = dynamic_cast<plat::CPickChoice*>(so->FindWindow(CEqpTabSounds::IDC_MOVE_COMBO));
        ASSERT_NE(picker, nullptr);
        picker->SetSelection(line);
        so->OnComboSelected(0);
    };
    const struct {
        const char* what;
        int sortKind;
        std::function<void(const SEqp&)> edit;
        std::function<bool(const SEqp&)> done;
    } rows[] = {
        {"movement points, sorted by speed", 11,
         [&](const SEqp& e) { type(1105, e.MovRange == 8 ? 9 : 8); }, [](const SEqp& e) { return e.MovRange >= 8; }},
        {"prestige cost, sorted by cost", 6,
         [&](const SEqp& e) { type(1110, (e.Cost + 3) * 12); }, [](const SEqp&) { return true; }},
        {"movement sound picked, sorted by movement sound", 14,
         [&](const SEqp& e) { pickMoveSound(e.movMel == 1005 ? 2 : 1); },
         [](const SEqp& e) { return e.movMel == 1005 || e.movMel == 1006; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto* sort = dynamic_cast<wxChoice*>(view->FindWindow(CEquipFormView::IDC_SORT));
        sort->SetSelection(row.sortKind);
        view->OnFilterChanged(CEquipFormView::IDC_SORT);
        view->m_list->SetSelection(2);
        view->OnListSelect(2);
        const int code = view->m_data.current;
        so->FillPage(code);
        const SEqp& e = theFileEQP.entries[code];
        row.edit(e);
        ASSERT_TRUE(row.done(e));
        const int r = view->m_data.row;
        ASSERT_EQ(view->m_data.lines[static_cast<size_t>(r)].code, code);
        const CString line = theFileEQP.GetEqpListText(code, row.sortKind, 0);
        EXPECT_EQ(view->m_list->GetString(static_cast<unsigned>(r)), wxString(line.GetString()));
        EXPECT_EQ(view->m_data.lines[static_cast<size_t>(r)].text, line);
    }
}

// "><" on an item of no country (255): the country filter combo names the filter the list uses,
// its "-- No Country" entry, never "No Filter" over a filtered list.
TEST_F(EquipViewGui, FilterOnAnItemOfNoCountryShowsTheNoCountryEntry)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    CEquipFormView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(theFileEQP.texts.countryCount, 1);
    view->m_list->SetSelection(2);
    view->OnListSelect(2);
    const int code = view->m_data.current;
    theFileEQP.entries[code].Country = 255;
    theFileEQP.entries[code].CountryMask = 0;
    view->FilterOnCurrentItem(); // "><"
    auto* country = dynamic_cast<wxChoice*>(view->FindWindow(CEquipFormView::IDC_F_COUNTRY));
    EXPECT_EQ(country->GetStringSelection(), "-- No Country");
    // The next filter change reads the combo again: the country filter stays, the item with it.
    view->OnFilterChanged(CEquipFormView::IDC_SORT);
    EXPECT_EQ(country->GetStringSelection(), "-- No Country");
    EXPECT_EQ(view->m_data.current, code);
    EXPECT_LT(view->m_data.lines.size(), static_cast<size_t>(theFileEQP.count));
    for (const SEqpListLine& l : view->m_data.lines)
        EXPECT_GE(theFileEQP.entries[l.code].Country, theFileEQP.texts.countryCount) << l.code;
}
