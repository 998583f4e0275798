// The about box's hotkey table against the program's keys: every row, in every view its scope
// names, is taken by the frame's accelerators (a command the view's routing chain carries out)
// or by the view's own key handler, in the program's frame on the sample game.
#include "tests/support/gui/SampleGameFrame.h"

#include "app/AppGlobals.h"
#include "data/FileEQP.h"
#include "app/Hotkeys.h"
#include "app/MainResources.h"
#include "app/ViewKinds.h"
#include "app/ui/CMainFrame.h"
#include "platform/ui/CView.h"

#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <map>
#include <string>
#include <vector>

namespace {

using tktest::Pump;

// A command a key runs may open a dialog: it is answered with Cancel before it shows.
class CancelEveryModal : public wxModalDialogHook {
public:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

class HotkeyTableWalk : public tktest::SampleGameFrame {
protected:
    void SetUp() override
    {
        closer.Register();
        SampleGameFrame::SetUp();
    }
    void TearDown() override
    {
        SampleGameFrame::TearDown();
        closer.Unregister();
    }
    CancelEveryModal closer;
};

// A row's key as the toolkit reports it, and as the accelerator table names it (0: no
// accelerator can).
struct SKey {
    int wxKey = 0;
    int vkey = 0;
};

bool KeyOf(const std::string& name, SKey& key)
{
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        key = {name[0], name[0]};
        return true;
    }
    if (name.rfind("KEYPAD#", 0) == 0 && name.size() == 8 && name[7] >= '0' && name[7] <= '9') {
        key = {WXK_NUMPAD0 + (name[7] - '0'), 0};
        return true;
    }
    static const std::map<std::string, SKey> named = {
        {"-", {'-', VK_OEM_MINUS}},         {"*", {WXK_NUMPAD_MULTIPLY, VK_MULTIPLY}},
        {"DOWN", {WXK_DOWN, 0}},            {"UP", {WXK_UP, 0}},
        {"LEFT", {WXK_LEFT, 0}},            {"RIGHT", {WXK_RIGHT, 0}},
        {"HOME", {WXK_HOME, 0}},            {"END", {WXK_END, 0}},
        {"SPACE", {WXK_SPACE, 0}},          {"INSERT", {WXK_INSERT, 0}},
    };
    const auto it = named.find(name);
    if (it == named.end())
        return false;
    key = it->second;
    return true;
}

// The views a scope names; empty for a name that is no view.
std::vector<int> ViewsOf(const std::string& scope)
{
    static const std::map<std::string, int> named = {
        {"Equip-View", kViewEquipment}, {"Equipment View", kViewEquipment}, {"Map-View", kViewMapSettings},
        {"Map View", kViewMapSettings}, {"MapX-View", kViewMapEditor},      {"Units View", kViewUnits},
    };
    if (scope == "Any")
        return {kViewCheckFiles, kViewCampaign, kViewScenario, kViewUnits, kViewMapSettings, kViewEquipment,
                kViewMapEditor};
    std::vector<int> views;
    size_t at = 0;
    while (at <= scope.size()) {
        size_t end = scope.find(", ", at);
        if (end == std::string::npos)
            end = scope.size();
        const auto it = named.find(scope.substr(at, end - at));
        if (it == named.end())
            return {};
        views.push_back(it->second);
        at = end + 2;
    }
    return views;
}

// Whether someone on the active view's routing chain carries the command out.
bool ChainHas(CMainFrame* frame, UINT command)
{
    plat::CView* view = frame->GetActiveView();
    plat::CCmdTarget* app = plat::CFrameWnd::AppTarget();
    return (view && view->HasCommand(command)) ||
           (view && view->GetDocument() && view->GetDocument()->HasCommand(command)) || frame->HasCommand(command) ||
           (app && app->HasCommand(command));
}

// The first window under root a user could put the focus on that keeps no keys of its own
// (no text field): where a key of the view lands.
wxWindow* KeyTarget(wxWindow* root)
{
    for (wxWindow* w : root->GetChildren()) {
        if (!w->IsShownOnScreen() || !w->IsEnabled() || w->IsTopLevel())
            continue;
        const bool editor = dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxComboBox*>(w) ||
                            dynamic_cast<wxSpinCtrl*>(w);
        if (!editor && w->AcceptsFocus())
            return w;
        if (wxWindow* inner = KeyTarget(w))
            return inner;
    }
    return nullptr;
}

} // namespace

TEST_F(HotkeyTableWalk, EveryRowIsTakenInEveryViewItsScopeNames)
{
    std::vector<std::string> failures;
    for (const SHotkeyRow& row : HotkeyRows(TRUE)) {
        const std::string what = std::string(row.plus) + "+" + row.key + " \"" + row.description + "\" in ";
        SKey key;
        if (!KeyOf(row.key, key)) {
            failures.push_back(what + "(the key is no key)");
            continue;
        }
        const std::string plus = row.plus;
        const bool ctrl = plus == "Ctrl" || plus == "Ctrl+Alt";
        const bool alt = plus == "Alt" || plus == "Ctrl+Alt";
        ASSERT_TRUE(ctrl || alt) << what;
        const int accelMods = (ctrl ? kAccelCtrl : 0) | (alt ? kAccelAlt : 0);
        const std::vector<int> views = ViewsOf(row.scope);
        if (views.empty())
            failures.push_back(what + "\"" + row.scope + "\" (no view of that name)");
        for (int view : views) {
            EnsureFilesOf(view);
            // The equipment view's keys are tried on the sample's e-file as it opens (what an
            // earlier key appended, filtered or selected is let go).
            if (view == kViewEquipment) {
                theFileEQP.modified = 0;
                ASSERT_TRUE(doc->OpenFile(efile)) << what;
                Pump();
            }
            frame->SwitchView(view);
            Pump();
            ASSERT_EQ(theViewKind, view) << what;
            const std::string where = what + ViewTitleWord(view);
            bool taken = false;
            for (const SAccel& a : MainAccelerators())
                if (key.vkey && a.vkey == key.vkey && a.modifiers == accelMods)
                    taken = ChainHas(frame, a.command);
            if (!taken) {
                // The view's own keys: the key as the toolkit delivers it to the focused window,
                // from where it goes up through the view.
                plat::CView* active = frame->GetActiveView();
                ASSERT_NE(active, nullptr) << where;
                wxWindow* target = KeyTarget(active);
                if (!target)
                    target = active;
                target->SetFocus();
                wxKeyEvent e(wxEVT_CHAR_HOOK);
                e.m_keyCode = key.wxKey;
                e.m_controlDown = ctrl;
                e.m_altDown = alt;
                e.SetEventObject(target);
                e.SetId(target->GetId());
                taken = target->GetEventHandler()->ProcessEvent(e);
                Pump();
            }
            if (!taken)
                failures.push_back(where);
        }
    }
    std::string list;
    for (const std::string& f : failures)
        list += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << "rows no handler takes:" << list;
}
