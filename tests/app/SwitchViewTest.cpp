// The view switch against a recording host: kinds, closed tool windows, created views, refills.
#include "app/SwitchView.h"
#include "app/AppGlobals.h"
#include "app/ViewKinds.h"
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Views are numbered by kind; the handle of view k is &views[k].
struct FakeHost final : IViewSwitchHost {
    // Kinds run from 1 to 7, so index 0 stays unused in the arrays indexed by kind. Only the
    // addresses of these elements matter; their values are never read.
    int views[8] = {};
    bool exists[8] = {};
    // The window id of each view: 59648 for the one in the first pane, its own kind for a hidden
    // one.
    int ids[8] = {};
    int active = 0; // kind of the active view, 0 none
    bool open[kModelessCount] = {};
    // The calls in order, each as a word with the kind or window number appended. The tests
    // compare these texts.
    std::vector<std::string> calls;
    int failAllocate = 0; // kind whose allocation fails
    int failCreate = 0;   // kind whose window creation fails

    // Turns a handle back into its kind by its distance from the start of the array, so it must
    // only be given handles made from views.
    int KindOf(View v) const { return static_cast<int>(static_cast<const int*>(v) - views); }

    bool IsModelessOpen(int which) override { return open[which]; }
    void DestroyModeless(int which) override
    {
        open[which] = false;
        calls.push_back("close" + std::to_string(which));
    }
    View ActiveViewHandle() override { return active ? &views[active] : nullptr; }
    // Finds a view by its present window id, and only if its window was created. A view that is
    // active answers to 59648 and not to its kind.
    View FindViewHandle(int id) override
    {
        for (int k = 1; k <= 7; ++k)
            if (exists[k] && ids[k] == id)
                return &views[k];
        return nullptr;
    }
    void RefreshClientRects() override { calls.push_back("rects"); }
    View AllocateView(int kind) override
    {
        if (kind == failAllocate)
            return nullptr;
        calls.push_back("alloc" + std::to_string(kind));
        return &views[kind];
    }
    bool CreateViewWindow(View v, int kind) override
    {
        if (kind == failCreate)
            return false;
        // Only here does a view begin to exist. One that was allocated but failed above is never
        // found by FindViewHandle.
        exists[KindOf(v)] = true;
        ids[KindOf(v)] = kind;
        return true;
    }
    void FreeView(View v) override { calls.push_back("free" + std::to_string(KindOf(v))); }
    void InitialUpdate(View v) override { calls.push_back("init" + std::to_string(KindOf(v))); }
    void HideView(View v, int id) override { ids[KindOf(v)] = id; }
    void ActivateView(View v) override
    {
        active = KindOf(v);
        // The new view takes over the first-pane id. The old one must have been given its kind by
        // HideView, or two views would share the id.
        ids[active] = 59648;
    }
    void AddViewToDocument(View) override {}
    void RemoveViewFromDocument(View) override {}
    void RelayoutFrame() override {}
    void RetitleFrame() override { calls.push_back("title"); }
};

class SwitchViewTest : public testing::Test {
protected:
    // The kinds and the deploy mode are globals, so each test has to start them again from the
    // file checker as the only view.
    void SetUp() override
    {
        theViewKind = 1;
        thePrevViewKind = 1;
        theDeployMode = 0;
        // The document template made the file checker, the first pane.
        host.exists[1] = true;
        host.ids[1] = 59648;
        host.active = 1;
    }
    void TearDown() override
    {
        // Tests register the addresses of local variables. They are removed here so that no later
        // call writes through a pointer to a variable that is gone.
        for (int k = 1; k <= 7; ++k)
            RegisterFilledFlag(k, nullptr);
    }
    FakeHost host;
    tktest::ScriptedUiHost ui;
};

struct Sequence {
    std::vector<int> kinds;
    int current;
    int previous;
    std::vector<int> created; // kinds allocated, in order
};

TEST_F(SwitchViewTest, SequencesGiveCurrentAndPreviousKinds)
{
    const Sequence table[] = {
        {{3}, 3, 1, {3}},          {{3, 3}, 3, 1, {3}}, // the same kind again changes nothing
        {{3, 4, 3}, 3, 4, {3, 4}},                      // views are kept: 3 is not created twice
        {{2, 1}, 1, 2, {2}},                            // the first view is found again by its kind
        {{7, 1, 7}, 7, 1, {7}},    {{5, 6, 5, 6}, 6, 5, {5, 6}},
    };
    for (const Sequence& s : table) {
        // Called again to reset the global kinds for each row. The fixture's own host is not used
        // here; every row has a fresh one.
        SetUp();
        FakeHost fresh;
        fresh.exists[1] = true;
        fresh.ids[1] = 59648;
        fresh.active = 1;
        for (int k : s.kinds)
            RunSwitchView(fresh, k);
        EXPECT_EQ(theViewKind, s.current);
        EXPECT_EQ(thePrevViewKind, s.previous);
        std::vector<int> created;
        for (const std::string& c : fresh.calls)
            if (c.rfind("alloc", 0) == 0)
                created.push_back(std::stoi(c.substr(5)));
        EXPECT_EQ(created, s.created);
        // Exactly one view carries the first-pane id; hidden ones carry their kind.
        for (int k = 1; k <= 7; ++k) {
            if (fresh.exists[k]) {
                EXPECT_EQ(fresh.ids[k], k == s.current ? 59648 : k);
            }
        }
    }
}

TEST_F(SwitchViewTest, SameKindDoesNotCloseOrRetitle)
{
    host.open[kModelessNations] = true;
    RunSwitchView(host, 3);
    host.calls.clear();
    host.open[kModelessNations] = true;
    RunSwitchView(host, 3);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.open[kModelessNations]);
}

TEST_F(SwitchViewTest, ToolWindowsOfOtherViewsClose)
{
    // A switch from one view to another, the tool window open at that time, and whether the switch
    // must close it.
    struct Row {
        int from;
        int to;
        int openWindow;
        bool closed;
    };
    // The deploy window shows the rule from both sides: it closes on the way from 5 to 4 but stays
    // open from 4 to 5.
    const Row rows[] = {
        {3, 4, kModelessNations, true},     {5, 4, kModelessDeploy, true},  {4, 5, kModelessMedals, true},
        {6, 1, kModelessIconSharing, true}, {6, 2, kModelessNations, true}, {4, 5, kModelessDeploy, false},
    };
    for (const Row& r : rows) {
        FakeHost h;
        h.exists[1] = true;
        h.ids[1] = 59648;
        h.active = 1;
        theViewKind = 1;
        RunSwitchView(h, r.from);
        // Opened only after the first switch, which might otherwise have closed it already.
        h.open[r.openWindow] = true;
        theDeployMode = 1;
        RunSwitchView(h, r.to);
        EXPECT_EQ(!h.open[r.openWindow], r.closed) << r.from << "->" << r.to;
        if (r.openWindow == kModelessDeploy) {
            // Closing the deploy window must also end the deploy mode; if the window stays, the
            // mode stays 1.
            EXPECT_EQ(theDeployMode, r.closed ? 0 : 1);
        }
    }
}

TEST_F(SwitchViewTest, WindowsCloseInOrder)
{
    for (bool& o : host.open)
        o = true;
    RunSwitchView(host, 2);
    // The first four calls must be the closings, so they also come before the new view is
    // allocated.
    std::vector<std::string> closes(host.calls.begin(), host.calls.begin() + 4);
    EXPECT_EQ(closes, (std::vector<std::string>{"close0", "close1", "close2", "close3"}));
}

TEST_F(SwitchViewTest, MapViewsRefreshRectanglesOnFirstCreationOnly)
{
    RunSwitchView(host, 5);
    RunSwitchView(host, 1);
    RunSwitchView(host, 5);
    RunSwitchView(host, 7);
    int rects = 0;
    for (auto& c : host.calls)
        rects += c == "rects";
    // Views 5 and 7 refresh the rectangles once each when they are created. The second switch to 5
    // finds the existing view and adds nothing.
    EXPECT_EQ(rects, 2);
}

TEST_F(SwitchViewTest, FailedCreationStaysOnOldView)
{
    host.failCreate = 6;
    RunSwitchView(host, 3);
    // The view is allocated but its window fails, so the switch must free it, report the error and
    // activate view 3 again.
    RunSwitchView(host, 6);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error creating new view !");
    EXPECT_EQ(theViewKind, 3);
    EXPECT_EQ(thePrevViewKind, 3); // the view before is no longer remembered
    EXPECT_EQ(host.active, 3);
    EXPECT_EQ(host.calls.back(), "free6");

    host.failAllocate = 4;
    // Here there is not even a view to free, yet the message and the stay on view 3 are the same.
    RunSwitchView(host, 4);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(theViewKind, 3);
}

TEST_F(SwitchViewTest, NextAndPreviousKindsWrap)
{
    EXPECT_EQ(NextViewKind(7), 1);
    EXPECT_EQ(PrevViewKind(1), 7);
    EXPECT_EQ(NextViewKind(3), 4);
    EXPECT_EQ(PrevViewKind(3), 2);
}

TEST_F(SwitchViewTest, InvalidateOtherViewsClearsByRule)
{
    // Indexed by kind, so element 0 is unused.
    int flags[8];
    // Expected cleared kinds for (current kind, all).
    struct Row {
        int current;
        BOOL all;
        std::vector<int> cleared;
    };
    // Kinds 1 and 2 are not cleared in any row. Without "all" the current view keeps its flag and
    // so does kind 6. With "all" the current view is cleared as well, and so is 6 unless it is
    // current itself.
    const Row rows[] = {
        {6, FALSE, {3, 4, 5, 7}},   {6, TRUE, {3, 4, 5, 7}}, // the equipment view keeps its flag while it is
                                                             // current
        {3, FALSE, {4, 5, 7}},      {3, TRUE, {3, 4, 5, 6, 7}}, {1, FALSE, {3, 4, 5, 7}},
        {5, TRUE, {3, 4, 5, 6, 7}},
    };
    for (const Row& r : rows) {
        for (int k = 1; k <= 7; ++k) {
            // Every flag is set again for each row, so a 0 afterwards can only come from this
            // call.
            flags[k] = 1;
            RegisterFilledFlag(k, &flags[k]);
        }
        theViewKind = r.current;
        ClearOtherViewsFilled(r.all);
        std::vector<int> cleared;
        for (int k = 1; k <= 7; ++k)
            if (flags[k] == 0)
                cleared.push_back(k);
        EXPECT_EQ(cleared, r.cleared) << "kind " << r.current << " all " << r.all;
    }
}

TEST_F(SwitchViewTest, InvalidateSkipsViewsThatDoNotExist)
{
    int units = 1;
    // Only kind 4 has a flag registered; the other kinds have none and must be passed over without
    // a write.
    RegisterFilledFlag(4, &units);
    theViewKind = 1;
    ClearOtherViewsFilled(TRUE);
    EXPECT_EQ(units, 0);
}

} // namespace
