// The summary view's scenario dialogs and file buttons inside the program's frame: each is
// clicked on the form, its modal dialog answered through its own controls, and the saved file
// compared byte for byte with the one opened.
#include "tests/scenario/SideFilesFixture.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/LoadState.h"
#include "app/LoadedObjects.h"
#include "app/ui/CApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ViewFactory.h"
#include "core/CFixedStr.h"
#include "core/MediaPlayback.h"
#include "data/CGameFileFormats.h"
#include "platform/ui/WxText.h"
#include "scenario/ui/CDlgScenOptionsWnd.h"
#include "scenario/ui/CDlgVictoryConditionsWnd.h"
#include "scenario/ui/CScenSummaryView.h"
#include "scenario/ui/CTurnMessage.h"
#include "scenario/ui/DlgScnTemplate.h"
#include "tests/support/gui/FrameFixture.h"
#include "units/UnitEditorServices.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace {

using tktest::Pump;

class ScenCommands : public tktest::FrameTest<SideFilesTest> {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InstallLoaders();
        InstallUnitEditor();
        InstallScenarioViews();
        theSettings.Options2 |= kOpt2SkipOKs;

        file = WriteSmallScenario("overlord.xscn");
        original = tktest::ReadFileBytes(file);
        ASSERT_FALSE(original.empty());

        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallViewCreator(3, nullptr);
        FrameTest::TearDown();
    }
    CScenSummaryView* View() const { return dynamic_cast<CScenSummaryView*>(theScenView); }
    wxString Text(int id) const
    {
        auto* e = dynamic_cast<wxTextCtrl*>(View()->FindWindow(id));
        return e ? e->GetValue() : wxString("<none>");
    }
    // Ctrl+S on the frame, until the save has shown its box.
    void PressCtrlS()
    {
        const size_t before = ui.boxes.size();
        PressKey('s', wxMOD_CONTROL, [&] { return ui.boxes.size() != before; });
    }

    CString file;
    std::string original;
};

// The open modal dialog of a class, once the command shows it.
template <class D> D* OpenDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<D*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

void Tick(wxWindow* dlg, int id, bool on)
{
    auto* box = dynamic_cast<wxCheckBox*>(dlg->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(box);
    e.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(e);
}

void Press(wxWindow* dlg, int id)
{
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(dlg->FindWindow(id));
    dlg->FindWindow(id)->GetEventHandler()->ProcessEvent(e);
}

// Clicks a button of the view's form; the modal dialog it opens is answered by answer.
template <class D> bool ClickAndAnswer(CScenSummaryView* view, int id, std::function<void(D*)> answer)
{
    bool seen = false;
    wxTheApp->CallAfter([&] {
        D* dlg = OpenDialog<D>();
        seen = dlg != nullptr;
        if (!dlg)
            return;
        answer(dlg);
        if (dlg->IsModal())
            dlg->EndModal(wxID_CANCEL);
    });
    wxWindow* button = view->FindWindow(id);
    EXPECT_NE(button, nullptr);
    EXPECT_TRUE(button && button->IsEnabled()) << id;
    if (!button || !button->IsEnabled())
        return false;
    Press(button->GetParent(), id);
    Pump();
    return seen;
}

std::set<size_t> Differences(const std::string& a, const std::string& b)
{
    std::set<size_t> out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            out.insert(i);
    return out;
}

} // namespace

TEST_F(ScenCommands, ScenarioOptionsBoxTickedChangesOnlyTheRuleWordInTheSavedFile)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(theGame.modified);
    // OK without a change: nothing marked.
    ASSERT_TRUE(
        ClickAndAnswer<CDlgScenOptionsWnd>(View(), 2400, [](CDlgScenOptionsWnd* d) { Press(d, wxID_OK); }));
    EXPECT_FALSE(theGame.modified);
    // "Allow to REPAIR blown hexes": rule word B bit 2.
    ASSERT_TRUE(ClickAndAnswer<CDlgScenOptionsWnd>(View(), 2400, [](CDlgScenOptionsWnd* d) {
        Tick(d, 2250, true);
        Press(d, wxID_OK);
    }));
    EXPECT_TRUE(theGame.modified);
    auto* list = dynamic_cast<wxListBox*>(View()->FindWindow(IDC_SV_FEATURES));
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->FindString("Can repair"), wxNOT_FOUND);
    ASSERT_TRUE(theGame.SaveXscn(file, FALSE));
    const std::set<size_t> changed = Differences(tktest::ReadFileBytes(file), original);
    ASSERT_FALSE(changed.empty());
    for (size_t o : changed)
        EXPECT_TRUE(o >= 1013 && o < 1017) << "byte " << o << " changed";
}

TEST_F(ScenCommands, VictoryConditionsKillSwitchAndTemplateRoundTrip)
{
    ASSERT_TRUE(doc->OpenFile(file));
    Pump();
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(ClickAndAnswer<CDlgVictoryConditionsWnd>(View(), 2401, [](CDlgVictoryConditionsWnd* d) {
        EXPECT_FALSE(d->FindWindow(IDC_VC_KILL0)->IsEnabled());
        Tick(d, IDC_VC_KILL, true);
        EXPECT_TRUE(d->FindWindow(IDC_VC_KILL0)->IsEnabled());
        EXPECT_EQ(d->FindWindow(IDC_VC_UNITS0)->GetLabel(), "1");
        Press(d, wxID_OK);
    }));
    EXPECT_TRUE(theGame.victoryFlags & 0x10);
    EXPECT_TRUE(theGame.modified);

    // Export, change the rules, import with the dialog's defaults: the rules come back.
    ui.pickAnswers.push_back(ScenarioFile("overlord.xdef"));
    Press(View()->FindWindow(3033)->GetParent(), 3033);
    EXPECT_EQ(ReadScenarioFile("overlord.xdef").size(), 823u);
    theGame.victoryFlags = 0;
    ui.pickAnswers.push_back(ScenarioFile("overlord.xdef"));
    ASSERT_TRUE(ClickAndAnswer<DlgScnTemplate>(View(), 3034, [](DlgScnTemplate* d) {
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(3032))->GetValue());
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(d->FindWindow(3031))->GetValue());
        Press(d, wxID_OK);
    }));
    EXPECT_TRUE(theGame.victoryFlags & 0x10);
    // Tool tips by control, and the turn messages run from their button.
    EXPECT_NE(View()->FindWindow(2866)->GetToolTipText().Find("tiled maps only"), wxNOT_FOUND);
    EXPECT_TRUE(ClickAndAnswer<CTurnMessage>(View(), 2402, [](CTurnMessage* d) { Press(d, IDCANCEL); }));
    // Without a sound player the test buttons are disabled.
    EXPECT_EQ(View()->FindWindow(1480)->IsEnabled(), GetMediaPlayer() != nullptr);
}
