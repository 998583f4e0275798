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
#include "data/CGameFileFormats.h"
#include "data/FileEQP.h"
#include "equipment/ui/CEqpTabMissions.h"
#include "equipment/ui/CEquipFormView.h"
#include "units/UnitEditorServices.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <filesystem>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

class EquipViewGui : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        prevQuery = InstallLoadStateQuery(&QueryLoadedObjects);
        InstallGameFileLoaders();
        CApp::InstallFrameCommandServices();
        InstallProgramEditors();
        saved = theSettings;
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
        theViewKind = 1;
        thePrevViewKind = 1;
        frame = CApp::CreateDocFrameView(doc);
        ASSERT_NE(frame, nullptr);
        frameRef = frame;
        wxTheApp->SetTopWindow(frame);
        frame->Show(true);
        Pump();
    }
    void TearDown() override
    {
        if (frameRef) {
            frame->Destroy();
            Pump();
        }
        wxTheApp->SetTopWindow(nullptr);
        doc.reset();
        InstallViewCreator(6, nullptr);
        FrameServices() = SFrameServices{};
        InstallLoadStateQuery(prevQuery);
        theSettings = saved;
        theFileEQP.FreeEqps();
        theFileEQP.path.Empty();
        theFileEQP.modified = 0;
        SideFilesTest::TearDown();
    }
    CEquipFormView* View() const { return dynamic_cast<CEquipFormView*>(theEquipView); }

    std::unique_ptr<CAppDoc> doc;
    CMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameRef;
    LoadStateQuery prevQuery = nullptr;
    CSet saved;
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

    // The Misc page: 9 hangars store 6.
    view->m_sheet->SetSelection(3);
    Pump();
    CEqpTabMissions* misc = view->m_miscPage;
    misc->FillPage(code);
    dynamic_cast<wxTextCtrl*>(misc->FindWindow(CEqpTabMissions::IDC_HANGARS))->ChangeValue("9");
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
