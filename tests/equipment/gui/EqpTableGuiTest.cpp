// The conversion table editor reached through the program's frame on a small equipment file: a
// second file chosen, AutoScan run, the table saved, pairs removed and the editor closed.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/FrameServices.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"
#include "app/ui/CListCtrlEx.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CAppState.h"
#include "data/CGameFileFormats.h"
#include "data/EqpFileIO.h"
#include "data/FileEQP.h"
#include "equipment/EqpItemValues.h"
#include "equipment/ui/CEqpTable.h"
#include "equipment/ui/DlgEqpDual.h"
#include "platform/base/ByteIO.h"
#include "platform/base/FileSys.h"
#include "core/Paths.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/tglbtn.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using tktest::Pump;

// Drives the modal editor once the next command opened it; true in *seen when it came.
void WhenTableOpen(bool* seen, std::function<void(CEqpTable*)> drive)
{
    wxTheApp->CallAfter([seen, drive] {
        CEqpTable* dlg = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CEqpTable*>(w); d && d->IsModal())
                dlg = d;
        *seen = dlg != nullptr;
        if (!dlg)
            return;
        drive(dlg);
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
}

void Press(wxWindow* dlg, int id)
{
    wxWindow* w = dlg->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// The window as the screen shows it, kept under $TK_ARTIFACT_DIR (nothing without it).
void KeepScreenshot(wxWindow* w, const char* name)
{
    wxString dir;
    if (!wxGetEnv("TK_ARTIFACT_DIR", &dir) || dir.empty())
        return;
    w->Raise();
    w->Update();
    Pump();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxRect r = w->GetScreenRect();
    wxScreenDC screen;
    wxBitmap bmp(r.width, r.height);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

// An item of class 2 and country 1 whose soft attack tells it apart.
SEqp Item(int code, const char* name, int soft, int cls = 2)
{
    SEqp e;
    e.ECode = static_cast<uint16_t>(code);
    e.SetName(name);
    e.Country = 1;
    e.Class = static_cast<uint8_t>(cls);
    e.BaseStrength = 10;
    e.SA = static_cast<uint8_t>(soft);
    e.HA = 4;
    e.GD = 6;
    std::memcpy(e.DefIcon, "ICO", 3);
    return e;
}

class EqpTableGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void WriteEFile(const char* name, std::vector<SEqp> items)
    {
        CByteWriter w;
        w.U16(6);
        w.U16(static_cast<uint16_t>(items.size()));
        std::string names;
        for (auto& e : items) {
            WriteEqpRecord(&w, e);
            names += std::string(e.Denomination) + "\n";
        }
        dir.Write((std::string(name) + ".xeqp").c_str(), std::string(w.Data().begin(), w.Data().end()));
        dir.Write((std::string(name) + ".txt").c_str(), names);
    }

    void SetUp() override
    {
        FrameTest::SetUp();
        InstallStartup();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
        const char* sample = std::getenv("TK_SAMPLE_GAME");
        ASSERT_NE(sample, nullptr);
        for (const char* name : {"Nations.txt", "TerrainEx.txt", "Strings_Efile.txt", "Weather.txt"}) {
            const std::filesystem::path from = std::filesystem::path(sample) / name;
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, std::filesystem::path(dir.Path().GetString()) / name);
        }
        WriteEFile("equip", {Item(0, "Zero", 0, 0), Item(1, "Tiger I @PAM", 1), Item(2, "Panther", 2),
                             Item(3, "Sherman", 3)});
        WriteEFile("two", {Item(0, "Zero", 0, 0), Item(1, "Gun", 1, 5), Item(2, "TIGER I", 1),
                           Item(3, "Panther", 2), Item(4, "Sherman", 3)});
        OpenFrame();
        ASSERT_TRUE(doc->OpenFile(dir / "equip.xeqp"));
        Pump();
        ASSERT_EQ(theFileEQP.count, 4);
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
};

TEST_F(EqpTableGui, AutoScanThenSaveWritesTheTable)
{
    const CString two = dir / "two.xeqp";
    const CString table = dir / "conv.tbl";
    // No second file remembered: the editor opens with panel #2 empty.
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", "");
    bool seen = false;
    WhenTableOpen(&seen, [&](CEqpTable* dlg) {
        EXPECT_FALSE(dlg->FindWindow(IDOK)->IsEnabled());
        EXPECT_FALSE(dlg->FindWindow(CEqpTable::IDC_COMPARE)->IsEnabled());
        EXPECT_EQ(dlg->List(1)->GetCount(), 4u);

        ui.pickAnswers.push_back(two);
        Press(dlg, CEqpTable::IDC_SELECT_EFILE2);
        ASSERT_EQ(dlg->List(2)->GetCount(), 5u);
        EXPECT_TRUE(dlg->FindWindow(CEqpTable::IDC_COMPARE)->IsEnabled());
        // An empty table is never written: "&Save Table" waits for the first pair.
        EXPECT_FALSE(dlg->FindWindow(IDOK)->IsEnabled());

        Press(dlg, CEqpTable::IDC_AUTOSCAN);
        ASSERT_EQ(dlg->Table()->GetItemCount(), 3);
        EXPECT_TRUE(dlg->FindWindow(IDOK)->IsEnabled());
        EXPECT_EQ(dlg->Table()->GetItemText(0, 0), "0001");
        EXPECT_EQ(dlg->Table()->GetItemText(0, 2), "0002");
        EXPECT_EQ(dlg->FindWindow(CEqpTable::IDC_COUNT3)->GetLabel(), " 3 / 3 items");
        EXPECT_NE(dlg->GetTitle().Find("*Modif"), wxNOT_FOUND);
        KeepScreenshot(dlg, "conversion-table.png");

        // A filter on the table hides rows but "&Save Table" still writes every pair.
        dlg->m_tbl.SelectCode1(2);
        dlg->List(1)->SetSelection(dlg->m_tbl.row1);
        dlg->m_tbl.tableSel = CEqpTableData::kSelList1Code;
        dlg->UpdateData(FALSE);
        dlg->FillTable();
        EXPECT_EQ(dlg->Table()->GetItemCount(), 1);
        ui.pickAnswers.push_back(table);
        Press(dlg, IDOK);
        EXPECT_TRUE(dlg->IsModal()); // the editor stays open
        EXPECT_EQ(dlg->GetTitle().Find("*Modif"), wxNOT_FOUND);
        EXPECT_EQ(dlg->Table()->GetItemCount(), 1);

        // Removing the shown pair frees its item of list #1.
        dlg->Table()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxCommandEvent menu(wxEVT_MENU, CEqpTable::ID_REMOVE_ITEM);
        dlg->GetEventHandler()->ProcessEvent(menu);
        EXPECT_EQ(dlg->m_tbl.table.size(), 2u);
        EXPECT_EQ(theFileEQP.entries[2].LinkCode, -1);

        ui.boxAnswers.push_back(IDYES);
        Press(dlg, IDCANCEL);
        EXPECT_FALSE(dlg->IsModal());
        EXPECT_EQ(ui.boxes.back().text,
                  "Table is modified but not saved          \nReally do you want exit without saving ? \n");
    });
    ASSERT_EQ(theViewKind, 6);
    ASSERT_TRUE(frame->RouteUpdate(ID_EQP_CONVERSION_TABLE).m_enabled);
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CONVERSION_TABLE));
    Pump();
    ASSERT_TRUE(seen);
    const std::string expected = "From: EQP: " + std::string(theFileEQP.path.GetString()) +
                                 "\r\nTo  : EQP: " + std::string(two.GetString()) +
                                 "\r\n1,2\r\n2,3\r\n3,4\r\n";
    EXPECT_EQ(tktest::ReadFileBytes(table.GetString()), expected);
    // The second file is remembered for the next opening.
    EXPECT_EQ(theAppState.GetProfileString("Settings", "Tbl-EFile2", ""), two);
}

} // namespace

namespace {

void Select(wxListBox* list, int row)
{
    list->SetSelection(row);
    wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
    e.SetEventObject(list);
    e.SetInt(row);
    list->GetEventHandler()->ProcessEvent(e);
}

void Check(wxWindow* dlg, int id, bool on)
{
    auto* box = dynamic_cast<wxCheckBox*>(dlg->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(box);
    e.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(e);
}

// Answers the item dialog, noting whether its fields could be edited.
class ItemDialogLooker : public wxModalDialogHook {
public:
    std::vector<bool> editable;
    int Enter(wxDialog* d) override
    {
        if (wxWindow* name = d->FindWindow(IDC_EQD_NAME))
            editable.push_back(name->IsEnabled());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// A double click opens an item of either list in the item dialog; the second file is never
// written, so its items open read-only, while the current file's follow its own lock.
TEST_F(EqpTableGui, ItemsOfTheSecondFileOpenReadOnly)
{
    const CString two = dir / "two.xeqp";
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", two.GetString());
    ItemDialogLooker looker;
    bool seen = false;
    WhenTableOpen(&seen, [&](CEqpTable* dlg) {
        ASSERT_EQ(dlg->List(2)->GetCount(), 5u);
        looker.Register();
        for (int panel : {1, 2}) {
            wxListBox* list = dlg->List(panel);
            list->SetSelection(1);
            wxCommandEvent pick(wxEVT_LISTBOX, list->GetId());
            pick.SetEventObject(list);
            pick.SetInt(1);
            list->GetEventHandler()->ProcessEvent(pick);
            wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, list->GetId());
            twice.SetEventObject(list);
            twice.SetInt(1);
            list->GetEventHandler()->ProcessEvent(twice);
        }
        looker.Unregister();
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CONVERSION_TABLE));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_EQ(looker.editable, (std::vector<bool>{true, false}));
}

TEST_F(EqpTableGui, LoadedTableEditedByHandWithTheUnusedFilter)
{
    // The second file remembered from an earlier session opens with the editor.
    const CString two = dir / "two.xeqp";
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", two.GetString());
    dir.Write("old.tbl", ("From: EQP: " + theFileEQP.path + "\nTo  : EQP: " + two + "\n1,2\n2,1\n").str());
    bool seen = false;
    WhenTableOpen(&seen, [&](CEqpTable* dlg) {
        ASSERT_EQ(dlg->List(2)->GetCount(), 5u);
        ui.pickAnswers.push_back(dir / "old.tbl");
        Press(dlg, CEqpTable::IDC_LOAD_TABLE);
        ASSERT_EQ(dlg->Table()->GetItemCount(), 2);
        EXPECT_TRUE(dlg->FindWindow(IDOK)->IsEnabled());
        EXPECT_EQ(dlg->GetTitle(), wxString("Editing E-File conversion table ") +
                                       (dir / "old.tbl").GetString() +
                                       "    [ GUI #2: " + dlg->m_tbl.gui2Path.GetString() + " ]");

        // Item 1 paired again, with item 4 of #2: asked first, then replaced.
        Select(dlg->List(1), dlg->m_tbl.SelectCode1(1));
        Select(dlg->List(2), dlg->m_tbl.SelectCode2(4));
        ui.boxAnswers.push_back(IDYES);
        Press(dlg, CEqpTable::IDC_ADD_PAIR);
        EXPECT_EQ(ui.boxes.back().text,
                  "\nThis replacement have been previously added to the list\nDo you want to "
                  "update using this last selection ?\n");
        EXPECT_EQ(dlg->m_tbl.table.at(1).destination, 4);
        EXPECT_EQ(dlg->Table()->GetItemCount(), 2);
        EXPECT_NE(dlg->GetTitle().Find("*Modif"), wxNOT_FOUND);

        // "Show only not used yet": item 3 alone is free in #1; 0, 1 and 3 in #2.
        Check(dlg, CEqpTable::IDC_UNUSED1, true);
        Check(dlg, CEqpTable::IDC_UNUSED2, true);
        EXPECT_EQ(dlg->List(1)->GetCount(), 2u); // items 0 and 3
        EXPECT_EQ(dlg->List(2)->GetCount(), 3u);
        // "Remove All items from table #3" frees them all.
        wxCommandEvent all(wxEVT_MENU, CEqpTable::ID_REMOVE_ALL);
        dlg->GetEventHandler()->ProcessEvent(all);
        EXPECT_EQ(dlg->Table()->GetItemCount(), 0);
        EXPECT_EQ(dlg->List(1)->GetCount(), 4u);
        EXPECT_EQ(dlg->List(2)->GetCount(), 5u);

        // Cancel asks; No keeps the editor open.
        ui.boxAnswers.push_back(IDNO);
        Press(dlg, IDCANCEL);
        EXPECT_TRUE(dlg->IsModal());
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CONVERSION_TABLE));
    Pump();
    ASSERT_TRUE(seen);
}

// "&Compare" copies the second file's item onto the current one at once: list #1 shows the copy.
TEST_F(EqpTableGui, CompareUpdateShowsInListOne)
{
    const CString two = dir / "two.xeqp";
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", two.GetString());
    ui.boxAnswers.push_back(IDYES); // "Copy also equipment name ?"
    bool seen = false, dualSeen = false;
    wxString line;
    WhenTableOpen(&seen, [&](CEqpTable* dlg) {
        ASSERT_EQ(dlg->List(2)->GetCount(), 5u);
        const int row1 = dlg->m_tbl.SelectCode1(1);
        const int row2 = dlg->m_tbl.SelectCode2(2); // "TIGER I"
        ASSERT_GE(row1, 0);
        ASSERT_GE(row2, 0);
        Select(dlg->List(1), row1);
        Select(dlg->List(2), row2);
        wxTheApp->CallAfter([&dualSeen] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* dual = dynamic_cast<DlgEqpDual*>(w); dual && dual->IsModal()) {
                    dualSeen = true;
                    wxCommandEvent e(wxEVT_TOGGLEBUTTON, DlgEqpDual::IDC_UPDATE1);
                    e.SetEventObject(dual->FindWindow(DlgEqpDual::IDC_UPDATE1));
                    dual->FindWindow(DlgEqpDual::IDC_UPDATE1)->GetEventHandler()->ProcessEvent(e);
                    dual->EndModal(wxID_CANCEL);
                }
        });
        Press(dlg, CEqpTable::IDC_COMPARE);
        line = dlg->List(1)->GetString(static_cast<unsigned>(dlg->List(1)->GetSelection()));
        ui.boxAnswers.push_back(IDYES);
        Press(dlg, IDCANCEL);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CONVERSION_TABLE));
    Pump();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(dualSeen);
    EXPECT_STREQ(theFileEQP.entries[1].Denomination, "TIGER I");
    EXPECT_NE(line.Find("TIGER I"), wxNOT_FOUND) << line;
}


// A new table's first "&Save Table": the user types a bare name, as in any save dialog. The table
// is written as a table file (its kind's extension added), in a folder the program chose, never
// as a file without extension in the program's working folder.
TEST_F(EqpTableGui, FirstSaveOfANewTableWritesATableFile)
{
    const CString two = dir / "two.xeqp";
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", two.GetString());
    bool seen = false;
    WhenTableOpen(&seen, [&](CEqpTable* dlg) {
        ASSERT_EQ(dlg->List(2)->GetCount(), 5u);
        Press(dlg, CEqpTable::IDC_AUTOSCAN);
        ASSERT_GT(dlg->Table()->GetItemCount(), 0);
        const size_t picks = ui.filePicks.size();
        ui.pickAnswers.push_back(dir / "conv");
        Press(dlg, IDOK);
        ASSERT_EQ(ui.filePicks.size(), picks + 1);
        const plat::FilePickRequest& req = ui.filePicks.back();
        EXPECT_EQ(req.defExt, "tbl");
        EXPECT_TRUE(plat::IsAbsolutePath(SplitPath(req.path, 0).GetString())) << req.path.GetString();
        ui.boxAnswers.push_back(IDYES);
        Press(dlg, IDCANCEL);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CONVERSION_TABLE));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(std::filesystem::exists((dir / "conv.tbl").GetString()));
    EXPECT_FALSE(std::filesystem::exists((dir / "conv").GetString()));
}


// "&Save Table" on an empty table: the button is enabled once e-file #2 is chosen and stays so
// after "Remove All"; pressing it must either be impossible or say why nothing is written, never
// do nothing while the title still says the table is modified.
TEST_F(EqpTableGui, SaveOfAnEmptyTableIsNeverSilent)
{
    const CString two = dir / "two.xeqp";
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", two.GetString());
    bool seen = false;
    WhenTableOpen(&seen, [&](CEqpTable* dlg) {
        ASSERT_EQ(dlg->List(2)->GetCount(), 5u);
        Press(dlg, CEqpTable::IDC_AUTOSCAN);
        ASSERT_GT(dlg->m_tbl.table.size(), 0u);
        wxCommandEvent all(wxEVT_MENU, CEqpTable::ID_REMOVE_ALL);
        dlg->GetEventHandler()->ProcessEvent(all);
        ASSERT_TRUE(dlg->m_tbl.table.empty());
        EXPECT_NE(dlg->GetTitle().Find("*Modif"), wxNOT_FOUND);
        if (dlg->FindWindow(IDOK)->IsEnabled()) {
            const size_t boxes = ui.boxes.size(), picks = ui.filePicks.size();
            Press(dlg, IDOK);
            EXPECT_GT(ui.boxes.size() + ui.filePicks.size(), boxes + picks)
                << "an enabled \"&Save Table\" did nothing";
        }
        ui.boxAnswers.push_back(IDYES);
        Press(dlg, IDCANCEL);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CONVERSION_TABLE));
    Pump();
    ASSERT_TRUE(seen);
}


// The remembered e-file #2 is gone: opening the editor asks for the file, and the one the user
// picks is the e-file #2 from then on: the panel's label, the saved table's "To" line and the
// remembered path all name it, and choosing it again keeps the pairs made on it.
TEST_F(EqpTableGui, APickedSecondFileReplacesTheRememberedOneThatIsGone)
{
    const CString two = dir / "two.xeqp";
    const CString gone = dir / "gone.xeqp";
    const CString table = dir / "conv.tbl";
    theAppState.WriteProfileString("Settings", "Tbl-EFile2", gone.GetString());
    ui.pickAnswers.push_back(two); // the e-file's own question for a file that is not there
    bool seen = false;
    WhenTableOpen(&seen, [&](CEqpTable* dlg) {
        ASSERT_EQ(dlg->List(2)->GetCount(), 5u);
        EXPECT_EQ(dlg->m_tbl.efile2Path, two);
        EXPECT_EQ(dlg->FindWindow(CEqpTable::IDC_PATH2)->GetLabel().ToStdString(), std::string(two.GetString()));
        Press(dlg, CEqpTable::IDC_AUTOSCAN);
        const size_t pairs = dlg->m_tbl.table.size();
        ASSERT_GT(pairs, 0u);
        // The same file chosen again: nothing to ask, the pairs stay.
        const size_t boxes = ui.boxes.size();
        ui.pickAnswers.push_back(two);
        Press(dlg, CEqpTable::IDC_SELECT_EFILE2);
        EXPECT_EQ(ui.boxes.size(), boxes);
        EXPECT_EQ(dlg->m_tbl.table.size(), pairs);
        ui.pickAnswers.push_back(table);
        Press(dlg, IDOK);
        ui.boxAnswers.push_back(IDYES);
        Press(dlg, IDCANCEL);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EQP_CONVERSION_TABLE));
    Pump();
    ASSERT_TRUE(seen);
    const std::string text = tktest::ReadFileBytes(table.GetString());
    EXPECT_NE(text.find("To  : EQP: " + std::string(two.GetString()) + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(theAppState.GetProfileString("Settings", "Tbl-EFile2", ""), two);
}

} // namespace
