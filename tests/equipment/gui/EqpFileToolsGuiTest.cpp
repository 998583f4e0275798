// The equipment file tools in the program's frame, on a copy of the sample game's equipment file:
// the export, the comparer and the import reached through the frame's commands and driven through
// their buttons.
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
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "equipment/ui/CEqpCompare.h"
#include "equipment/ui/CEquipFormView.h"
#include "equipment/ui/DlgEqpDual.h"
#include "equipment/ui/EqpExport.h"
#include "equipment/ui/EqpImport.h"
#include "platform/ui/WxText.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <filesystem>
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

// Drives the modal dialog of a class that the next call opens; true in *seen when it came. A
// dialog the driver left open is cancelled.
template <class D> void WhenOpen(bool* seen, std::function<void(D*)> drive)
{
    wxTheApp->CallAfter([seen, drive] {
        D* dlg = OpenDialog<D>();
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

void SelectRows(wxWindow* dlg, int id, std::initializer_list<int> rows)
{
    auto* list = dynamic_cast<wxListBox*>(dlg->FindWindow(id));
    ASSERT_NE(list, nullptr) << id;
    list->SetSelection(wxNOT_FOUND);
    for (int r : rows)
        list->SetSelection(r);
    wxCommandEvent e(wxEVT_LISTBOX, id);
    e.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(e);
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
    const wxRect r = w->GetScreenRect();
    wxScreenDC screen;
    wxBitmap bmp(r.width, r.height);
    {
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    EXPECT_TRUE(bmp.SaveFile(dir + "/" + name, wxBITMAP_TYPE_PNG));
}

// The picture a bitmap button shows; an empty size when the window is no bitmap button.
wxSize ButtonPicture(wxWindow* dlg, int id)
{
    auto* b = dynamic_cast<wxBitmapButton*>(dlg->FindWindow(id));
    return b && b->GetBitmap().IsOk() ? b->GetBitmap().GetSize() : wxSize();
}

class EqpFileToolsGui : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallStartup();
        theSettings.Options2 |= kOpt2SkipOKs;
        theSettings.OptionsHigh &= ~kOptHiLockEquip;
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
        ASSERT_GT(theFileEQP.count, 4);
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

    CString file;
};

// The export's source list takes several lines at once: with none selected, a click on the list
// and "Add selected" add nothing and ask the list for no single selection (which a list of
// several lines cannot give: wx stops there).
TEST_F(EqpFileToolsGui, ExportWithNoSourceLineSelectedAddsNothing)
{
    bool seen = false;
    WhenOpen<EqpExport>(&seen, [&](EqpExport* dlg) {
        SelectRows(dlg, EqpExport::IDC_SOURCE_LIST, {});
        Press(dlg, EqpExport::IDC_ADD_SELECTED);
        EXPECT_EQ(dlg->ExportList()->GetCount(), 0u);
        EXPECT_TRUE(dlg->m_export.exportList.empty());
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EXPORT_EQUIPMENT));
    Pump();
    ASSERT_TRUE(seen);
}

TEST_F(EqpFileToolsGui, ExportThroughTheFrameWritesAFileThatLoadsBack)
{
    ASSERT_TRUE(frame->RouteUpdate(ID_EXPORT_EQUIPMENT).m_enabled);
    bool seen = false;
    std::vector<int> chosen;
    CString written;
    WhenOpen<EqpExport>(&seen, [&](EqpExport* dlg) {
        // The source list offers every item but entry 0; three lines added one by one.
        EXPECT_EQ(dlg->m_export.source.size(), static_cast<size_t>(theFileEQP.count - 1));
        for (int row : {2, 0, 1}) {
            SelectRows(dlg, EqpExport::IDC_SOURCE_LIST, {row});
            Press(dlg, EqpExport::IDC_ADD_SELECTED);
            chosen.push_back(dlg->m_export.source[static_cast<size_t>(row)].code);
        }
        EXPECT_EQ(dlg->ExportList()->GetCount(), 3u);
        EXPECT_EQ(dlg->FindWindow(EqpExport::IDC_EXPORT_COUNT)->GetLabel(), " 3 items to export");
        // Removing and adding the last one again keeps three lines.
        dlg->ExportList()->SetSelection(2);
        Press(dlg, EqpExport::IDC_REMOVE);
        EXPECT_EQ(dlg->ExportList()->GetCount(), 2u);
        SelectRows(dlg, EqpExport::IDC_SOURCE_LIST, {1});
        Press(dlg, EqpExport::IDC_ADD_SELECTED);
        written = dlg->m_export.path;
        Press(dlg, IDOK);
        EXPECT_FALSE(dlg->IsModal());
    });
    ASSERT_TRUE(frame->RouteCommand(ID_EXPORT_EQUIPMENT));
    Pump();
    ASSERT_TRUE(seen);
    ASSERT_EQ(written, dir / "equip_sel.xeqp");
    EFile back(0);
    ASSERT_TRUE(back.Load(written, 0));
    ASSERT_EQ(back.count, 4);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(back.entries[k].ECode, k);
        EXPECT_STREQ(back.entries[k].Denomination,
                     theFileEQP.entries[chosen[static_cast<size_t>(k - 1)]].Denomination);
        EXPECT_EQ(back.entries[k].SA, theFileEQP.entries[chosen[static_cast<size_t>(k - 1)]].SA);
    }
    EXPECT_TRUE(std::filesystem::exists((dir / "equip_sel.LOG").str()));
}

TEST_F(EqpFileToolsGui, ComparerOnItsOwnFileDisablesWhatWouldWriteBehindTheDocument)
{
    bool seen = false;
    WhenOpen<CEqpCompareDlg>(&seen, [&](CEqpCompareDlg* dlg) {
        EXPECT_TRUE(dlg->m_cmp.Shared());
        EXPECT_FALSE(dlg->FindWindow(CEqpCompareDlg::IDC_UPDATE2)->IsEnabled());
        EXPECT_FALSE(dlg->FindWindow(CEqpCompareDlg::IDC_ADD1)->IsEnabled());
        EXPECT_FALSE(dlg->FindWindow(CEqpCompareDlg::IDC_SAVE2)->IsEnabled());
        EXPECT_TRUE(dlg->FindWindow(CEqpCompareDlg::IDC_NEXT)->IsEnabled());
        // "Add item #2" appends a copy of item #2 to the current file; panel #2 follows it.
        const int count = theFileEQP.count;
        Press(dlg, CEqpCompareDlg::IDC_ADD2);
        EXPECT_EQ(theFileEQP.count, count + 1);
        EXPECT_EQ(dlg->List(2)->GetCount(), static_cast<unsigned>(count + 1));
        Press(dlg, IDCANCEL);
    });
    ASSERT_EQ(theViewKind, 6);
    ASSERT_TRUE(frame->RouteUpdate(ID_COMPARE_EFILES).m_enabled);
    ASSERT_TRUE(frame->RouteCommand(ID_COMPARE_EFILES));
    Pump();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(theFileEQP.modified);
}

TEST_F(EqpFileToolsGui, ComparerHeadersShowPicturesAndReplacementsUnderCustomRes)
{
    // A replacement fuel picture in the interface-picture folder of the e-file folder.
    theSettings.EFileFolder = dir.Path() + "/";
    theSettings.Options2 |= kOpt2CustomRes;
    ASSERT_TRUE(wxFileName::Mkdir(plat::ToWx(dir / "TESSELKIT_UI"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage fuel(8, 8);
    ASSERT_TRUE(fuel.SaveFile(plat::ToWx(dir / "TESSELKIT_UI/eq_FUEL.png"), wxBITMAP_TYPE_PNG));

    bool seen = false;
    WhenOpen<CEqpCompareDlg>(&seen, [&](CEqpCompareDlg* dlg) {
        // Every statistic of both panels has its header picture just before its value, side by
        // side without overlapping; fuel (3055 in panel #1, 3039 in panel #2) shows the file.
        for (int panel = 1; panel <= 2; ++panel)
            for (int i = 0; i < 16; ++i) {
                const int id = CEqpCompareDlg::HeaderId(panel, i);
                SCOPED_TRACE(id);
                auto* header = dynamic_cast<wxStaticBitmap*>(dlg->FindWindow(id));
                ASSERT_NE(header, nullptr);
                ASSERT_TRUE(header->GetBitmap().IsOk());
                EXPECT_EQ(header->GetBitmap().GetWidth(), i == 1 ? 8 : 24);
                const wxRect pic = header->GetRect();
                const wxRect value = dlg->FindWindow(CEqpCompareDlg::kPanelIds[panel - 1][i])->GetRect();
                EXPECT_FALSE(pic.Intersects(value));
                EXPECT_LE(pic.GetRight(), value.GetLeft());
                EXPECT_GE(pic.width, header->GetBitmap().GetWidth());
            }
        EXPECT_EQ(CEqpCompareDlg::HeaderId(1, 0), 3053);
        EXPECT_EQ(CEqpCompareDlg::HeaderId(1, 2), 3054);
        EXPECT_EQ(CEqpCompareDlg::HeaderId(2, 12), 3045);
        // The item and flag-set buttons show their pictures.
        for (int id : {CEqpCompareDlg::IDC_ITEM1, CEqpCompareDlg::IDC_ITEM2, CEqpCompareDlg::IDC_FLAGS})
            EXPECT_EQ(ButtonPicture(dlg, id), wxSize(16, 16)) << id;
        KeepScreenshot(dlg, "tesselkit-efile-comparer.png");
        Press(dlg, IDCANCEL);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_COMPARE_EFILES));
    Pump();
    ASSERT_TRUE(seen);
}

TEST_F(EqpFileToolsGui, ImportAppendsAChosenSourceItem)
{
    // The source: the sample file itself under another name.
    std::filesystem::copy_file((dir / "equip.xeqp").str(), (dir / "other.xeqp").str());
    std::filesystem::copy_file((dir / "equip.txt").str(), (dir / "other.txt").str());
    ui.pickAnswers.push_back(dir / "other.xeqp");
    const int count = theFileEQP.count;
    bool seen = false;
    CString name;
    WhenOpen<EqpImport>(&seen, [&](EqpImport* dlg) {
        EXPECT_EQ(ButtonPicture(dlg, EqpImport::IDC_GUI), wxSize(16, 16));
        Press(dlg, EqpImport::IDC_BROWSE);
        ASSERT_EQ(dlg->m_import.source.count, count);
        SelectRows(dlg, EqpImport::IDC_SOURCE_LIST, {1});
        name = dlg->m_import.source.entries[dlg->m_import.sourceList[1].code].Denomination;
        Press(dlg, EqpImport::IDC_APPEND);
        EXPECT_EQ(dlg->FindWindow(EqpImport::IDC_TOTAL)->GetLabel(),
                  wxString::Format(" + 1 items >> %d total", count + 1));
        Press(dlg, IDOK);
    });
    ASSERT_TRUE(frame->RouteUpdate(ID_IMPORT_EQUIPMENT).m_enabled);
    ASSERT_TRUE(frame->RouteCommand(ID_IMPORT_EQUIPMENT));
    Pump();
    ASSERT_TRUE(seen);
    ASSERT_EQ(theFileEQP.count, count + 1);
    EXPECT_STREQ(theFileEQP.entries[count].Denomination, name.GetString());
    EXPECT_EQ(theFileEQP.entries[count].ECode, count);
    // The view lists the new item and the file is marked modified.
    auto* view = dynamic_cast<CEquipFormView*>(theEquipView);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(static_cast<int>(view->m_list->GetCount()), count + 1);
    EXPECT_TRUE(theFileEQP.modified);
}

// "&Compare" in the importer copies source data onto a current item at once: the importer's
// current list shows it, and a Cancel that follows keeps it, with the view showing it too.
TEST_F(EqpFileToolsGui, ImportCompareUpdateShowsInTheListsAndStaysAfterCancel)
{
    std::filesystem::copy_file((dir / "equip.xeqp").str(), (dir / "other.xeqp").str());
    std::filesystem::copy_file((dir / "equip.txt").str(), (dir / "other.txt").str());
    ui.pickAnswers.push_back(dir / "other.xeqp");
    ui.boxAnswers.push_back(IDYES); // "Copy also equipment name ?"
    theFileEQP.modified = 0;
    bool seen = false, dualSeen = false;
    int code = -1;
    wxString lineBefore, lineAfter;
    WhenOpen<EqpImport>(&seen, [&](EqpImport* dlg) {
        Press(dlg, EqpImport::IDC_BROWSE);
        ASSERT_GT(dlg->m_import.sourceList.size(), 1u);
        ASSERT_GT(dlg->m_import.currentList.size(), 1u);
        const int sourceCode = dlg->m_import.sourceList[1].code;
        std::strcpy(dlg->m_import.source.entries[sourceCode].Denomination, "Imported Name");
        SelectRows(dlg, EqpImport::IDC_SOURCE_LIST, {1});
        SelectRows(dlg, EqpImport::IDC_CURRENT_LIST, {1});
        code = dlg->m_import.currentList[1].code;
        auto* current = dynamic_cast<wxListBox*>(dlg->FindWindow(EqpImport::IDC_CURRENT_LIST));
        lineBefore = current->GetString(1);
        WhenOpen<DlgEqpDual>(&dualSeen, [](DlgEqpDual* dual) {
            wxCommandEvent e(wxEVT_TOGGLEBUTTON, DlgEqpDual::IDC_UPDATE2);
            e.SetEventObject(dual->FindWindow(DlgEqpDual::IDC_UPDATE2));
            dual->FindWindow(DlgEqpDual::IDC_UPDATE2)->GetEventHandler()->ProcessEvent(e);
        });
        Press(dlg, EqpImport::IDC_COMPARE);
        lineAfter = current->GetString(1);
        EXPECT_EQ(current->GetSelection(), 1);
        Press(dlg, IDCANCEL);
    });
    ASSERT_TRUE(frame->RouteCommand(ID_IMPORT_EQUIPMENT));
    Pump();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(dualSeen);
    ASSERT_GE(code, 0);
    EXPECT_STREQ(theFileEQP.entries[code].Denomination, "Imported Name");
    EXPECT_TRUE(theFileEQP.modified);
    EXPECT_NE(lineBefore, lineAfter);
    EXPECT_NE(lineAfter.Find("Imported Name"), wxNOT_FOUND) << lineAfter;
    auto* view = dynamic_cast<CEquipFormView*>(theEquipView);
    ASSERT_NE(view, nullptr);
    bool listed = false;
    for (unsigned i = 0; i < view->m_list->GetCount(); ++i)
        listed = listed || view->m_list->GetString(i).Find("Imported Name") != wxNOT_FOUND;
    EXPECT_TRUE(listed) << "the view still shows the item as it was";
}

} // namespace
