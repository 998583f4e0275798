// The equipment dialogs driven through their controls where they guard what they write: the
// dates of an item of another e-file, and a number refused at "OK, Export".
#include "tests/equipment/EqpDialogsFixture.h"

#include "app/program/ProgramEditors.h"
#include "equipment/EqpExport.h"
#include "equipment/ui/CDlgEqp.h"
#include "equipment/ui/EqpExport.h"
#include "tests/support/gui/FrameFixture.h"

#include <wx/app.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>

namespace {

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

void Type(wxWindow* dlg, int id, const char* text)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->ChangeValue(text);
}

wxString Text(wxWindow* dlg, int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(id));
    return edit ? edit->GetValue() : wxString();
}

class EqpDialogsGuards : public EqpDialogsTest {
protected:
    void SetUp() override
    {
        EqpDialogsTest::SetUp();
        InstallProgramEditors();
        theFileEQP.OpenedAsDocument = 1;
        m_baseYear = theSettings.BaseYear;
    }
    void TearDown() override
    {
        theSettings.BaseYear = m_baseYear;
        EqpDialogsTest::TearDown();
    }
    int16_t m_baseYear = 1900;
};

} // namespace

// Each e-file counts its dates from the base year its entry 0 names. The item dialog opened on
// another e-file (the comparer's e-file #2, the import's source) shows that file's years, as the
// comparer's own panel does, and stores a typed year against that file's base year.
TEST_F(EqpDialogsGuards, ItemDialogOfAnotherFileUsesThatFilesBaseYear)
{
    theSettings.BaseYear = 1920; // the current e-file's
    theFileEQP.entries[0].SetName("Zero BYEAR:1920");
    EFile other(0);
    ASSERT_TRUE(other.SetSize(2));
    other.entries[0] = MakeEqp(0, "Other BYEAR:1900", 0, 0);
    other.entries[1] = MakeEqp(1, "Sherman", 4, 2);
    other.entries[1].YearAvail = 42; // 1942
    other.entries[1].YearExpired = 45;
    bool seen = false;
    wxString from, until;
    WhenOpen<CDlgEqp>(&seen, [&](CDlgEqp* dlg) {
        from = Text(dlg, IDC_EQD_FROM_YEAR);
        until = Text(dlg, IDC_EQD_UNTIL_YEAR);
        Type(dlg, IDC_EQD_FROM_YEAR, "1943");
        Press(dlg, IDOK);
    });
    EXPECT_EQ(ShowEqpDialog(other, 1, TRUE), 1);
    ASSERT_TRUE(seen);
    EXPECT_EQ(from.ToStdString(), "1942");
    EXPECT_EQ(until.ToStdString(), "1945");
    EXPECT_EQ(1900 + other.entries[1].YearAvail, 1943);
    EXPECT_EQ(other.entries[1].YearExpired, 45);
}

// A first code the export refuses ("1o0") keeps the dialog open with the focus in the box; the
// export does not go on with the number the box held before.
TEST_F(EqpDialogsGuards, ExportRefusingTheFirstCodeWritesNothing)
{
    theFileEQP.path = Folder() + "equip.xeqp";
    theFileEQP.loaded = 1;
    const std::string written = Folder().str() + "equip_sel.xeqp";
    bool seen = false, stayed = false;
    size_t refusals = 0;
    WhenOpen<EqpExport>(&seen, [&](EqpExport* dlg) {
        dlg->m_export.codeRule = CEqpExport::kCodesFrom;
        dlg->m_export.firstCode = 100;
        dlg->m_export.writeLog = FALSE;
        dlg->UpdateData(FALSE);
        ASSERT_TRUE(dlg->m_export.Add(3));
        dlg->FillExport();
        const size_t boxes = ui.boxes.size();
        Type(dlg, EqpExport::IDC_FIRST_CODE, "1o0");
        Press(dlg, IDOK);
        refusals = ui.boxes.size() - boxes;
        stayed = dlg->IsModal();
    });
    RunEqpExport(CEqpExport::kAllItems);
    ASSERT_TRUE(seen);
    EXPECT_GE(refusals, 1u);
    EXPECT_TRUE(stayed) << "the dialog closed after refusing the first code";
    EXPECT_FALSE(std::filesystem::exists(written)) << "written with the code the box held before";
}
