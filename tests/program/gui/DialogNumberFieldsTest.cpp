// The number fields of the dialogs the command walk's small scenario cannot reach: the program's
// frame on the sample game, its equipment file and a campaign of it, each view with its own file.
// Every dialog a command of a view opens, every dialog a button of a view opens, and every dialog
// one of those opens from its own button is shown and checked as the command walk checks its
// dialogs (DialogChecks.h): each number field refuses "abc", "1o0", nothing and numbers beyond
// its range with the program's message, the focus kept, the dialog open and the stored bytes
// unchanged; a number field the table lacks fails; Enter presses the default, Esc cancels.
#include "tests/program/gui/FrameCommands.h"
#include "tests/program/gui/DialogChecks.h"
#include "tests/support/gui/SampleGameFrame.h"

#include "app/AppIds.h"
#include "app/ui/CMainFrame.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CView.h"
#include "platform/ui/CmdIds.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using tktest::Pump;


UINT TemplateOf(wxDialog* d)
{
    auto* c = dynamic_cast<plat::CDialog*>(d);
    return c ? c->GetTemplateId() : 0;
}

// A button's press as a click sends it.
wxButton* ButtonWithId(wxWindow* root, int id)
{
    // Not FindWindow: a box of a page may carry the same number as the button.
    for (wxWindow* c : root->GetChildren()) {
        if (c->IsTopLevel())
            continue;
        if (auto* b = dynamic_cast<wxButton*>(c); b && b->GetId() == id)
            return b;
        if (wxButton* b = ButtonWithId(c, id))
            return b;
    }
    return nullptr;
}

void Press(wxWindow* root, int id)
{
    wxButton* b = ButtonWithId(root, id);
    ASSERT_NE(b, nullptr) << "button " << id << " in \"" << root->GetLabel() << "\"";
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

// Each dialog is checked; with an outer dialog named, that dialog is shown unchecked, its button
// pressed, and it is cancelled once the dialog the button opened was checked and closed.
class CheckEveryModal : public wxModalDialogHook {
public:
    explicit CheckEveryModal(CDialogChecks& checks) : m_checks(checks) {}
    UINT outer = 0;
    int outerButton = 0;
    std::set<UINT> reached; // the template ids of the dialogs shown

    int Enter(wxDialog* d) override
    {
        reached.insert(TemplateOf(d));
        if (outer && TemplateOf(d) == outer && !m_outer) {
            m_outer = d;
            d->CallAfter([this, d] {
                Pump();
                Press(d, outerButton);
                Pump();
                if (d->IsModal())
                    d->EndModal(wxID_CANCEL);
            });
            return wxID_NONE;
        }
        return m_checks.Takes(d) ? wxID_NONE : wxID_CANCEL;
    }
    void Exit(wxDialog* d) override
    {
        if (d == m_outer)
            m_outer = nullptr;
        else
            m_checks.Left(d);
    }

private:
    CDialogChecks& m_checks;
    wxDialog* m_outer = nullptr;
};

class DialogNumberFieldsWalk : public tktest::SampleGameFrame {
protected:
    void SetUp() override
    {
        SampleGameFrame::SetUp();
        UseGameFolderPicks();
        ui.boxAnswers.clear();
    }
    // The view shown with its file loaded, windows a command left behind closed.
    bool Show(int kind)
    {
        EnsureFilesOf(kind);
        if (theViewKind != kind) {
            frame->SwitchView(kind);
            Pump();
        }
        for (wxWindow* w : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
            if (w != frame && w->IsShown())
                w->Destroy();
        Pump();
        return theViewKind == kind;
    }
};

// Dialogs a view's button opens: the view, the button.
struct SViewButton {
    const char* what;
    int view;
    int button;
};
// Dialogs another dialog's button opens: the outer dialog's template id, its button.
struct SInnerDialog {
    const char* what;
    UINT outer;
    int button;
};

} // namespace

TEST_F(DialogNumberFieldsWalk, EveryDialogOfTheViewsWithTheSampleGameRefusesBadNumbersAndKeepsTheStoredBytes)
{
    CDialogChecks checks(ui);
    CheckEveryModal hook(checks);
    hook.Register();
    ASSERT_TRUE(doc->OpenFile(scenario));
    Pump();
    ASSERT_TRUE(doc->OpenFile(campaign));
    Pump();
    ASSERT_TRUE(doc->OpenFile(efile));
    Pump();
    // The command and view each dialog was first opened with, to open it again below.
    std::map<UINT, std::pair<int, UINT>> openedBy;
    for (int kind = 1; kind <= 7; ++kind) {
        if (!Show(kind))
            continue;
        const std::set<UINT> ids = FrameCommands(frame);
        for (UINT id : ids) {
            if (!Show(kind))
                break;
            if (!frame->RouteUpdate(id).m_enabled)
                continue;
            const std::set<UINT> before = hook.reached;
            frame->RouteCommand(id);
            Pump();
            for (UINT t : hook.reached)
                if (!before.count(t))
                    openedBy.emplace(t, std::make_pair(kind, id));
        }
    }

    const SViewButton buttons[] = {
        {"the scenario's victory conditions", kViewScenario, 2401},
        {"the fronts and factions of a player's first country", kViewScenario, 2324},
    };
    for (const SViewButton& b : buttons) {
        ASSERT_TRUE(Show(b.view)) << b.what;
        const std::set<UINT> before = hook.reached;
        auto* view = dynamic_cast<wxWindow*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr) << b.what;
        Press(view, b.button);
        Pump();
        EXPECT_NE(hook.reached, before) << b.what << ": the button opened no dialog";
    }

    const SInnerDialog inner[] = {
        {"the prestige calculator of Turn Prestige", 188, 1581},
        {"the fronts editor of Fronts and Factions", 515, 1924},
        {"the matches of Global Equipment Changes", 305, 1924},
    };
    for (const SInnerDialog& d : inner) {
        const auto it = openedBy.find(d.outer);
        if (it == openedBy.end() && d.outer == 515) {
            // Fronts and Factions is opened by a button of the scenario view.
            hook.outer = d.outer;
            hook.outerButton = d.button;
            ASSERT_TRUE(Show(kViewScenario));
            const size_t before = hook.reached.size();
            Press(dynamic_cast<wxWindow*>(frame->GetActiveView()), 2324);
            Pump();
            EXPECT_GT(hook.reached.size(), before) << d.what;
            hook.outer = 0;
            continue;
        }
        ASSERT_NE(it, openedBy.end()) << d.what << ": no command opened dialog " << d.outer;
        ASSERT_TRUE(Show(it->second.first)) << d.what;
        hook.outer = d.outer;
        hook.outerButton = d.button;
        const std::set<UINT> before = hook.reached;
        frame->RouteCommand(it->second.second);
        Pump();
        hook.outer = 0;
    }
    hook.Unregister();
    std::string names;
    for (UINT t : hook.reached) {
        names += "\n  " + std::to_string(t);
        if (const auto it = openedBy.find(t); it != openedBy.end())
            names += " (view " + std::to_string(it->second.first) + ", command " + std::to_string(it->second.second) + ")";
    }
    std::printf("dialogs reached:%s\n", names.c_str());
}
