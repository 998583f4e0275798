/*
 * Switches the main frame from one view to another and tracks which views must refill themselves.
 * RunSwitchView closes foreign tool windows, finds or creates the new view, then swaps the two in
 * the frame and the document through the host. The filled flags belong to the views; this code
 * only holds pointers to them and sets them to 0.
 */
#include "SwitchView.h"

#include "app/AppGlobals.h"
#include "app/ViewKinds.h"
#include "core/MsgBox.h"

namespace {

// Indexed by view kind, so slot 0 stays unused. A null slot means no flag is registered; a view
// must register nullptr before its flag goes away, or a later clear would write through a dead
// pointer.
int* g_filled[kViewKindCount + 1] = {};

const int kModelessOwner[kModelessCount] = {kViewMapSettings, kViewUnits, kViewEquipment, kViewScenario};

} // namespace

int ModelessOwnerKind(int which)
{
    return which >= 0 && which < kModelessCount ? kModelessOwner[which] : 0;
}

void RunSwitchView(IViewSwitchHost& host, int kind)
{
    if (kind == theViewKind)
        return;
    if (kind < 1 || kind > kViewKindCount)
        return;

    for (int which = 0; which < kModelessCount; ++which) {
        if (kModelessOwner[which] == kind || !host.IsModelessOpen(which))
            continue;
        host.DestroyModeless(which);
        if (which == kModelessDeploy)
            theDeployMode = 0;
    }

    IViewSwitchHost::View oldView = host.ActiveViewHandle();
    IViewSwitchHost::View newView = host.FindViewHandle(kind);

    // Set before the view is created, so code that runs during creation already sees the new kind;
    // the failure paths put theViewKind back.
    thePrevViewKind = theViewKind;
    theViewKind = kind;

    if (!newView) {
        newView = host.AllocateView(kind);
        if (newView && (kind == kViewMapSettings || kind == kViewMapEditor))
            host.RefreshClientRects();
        if (!newView) {
            MsgError("Error creating new view !");
            theViewKind = thePrevViewKind;
            return;
        }
        if (!host.CreateViewWindow(newView, kind)) {
            host.FreeView(newView);
            MsgError("Error creating new view !");
            theViewKind = thePrevViewKind;
            return;
        }
        host.InitialUpdate(newView);
    }

    // The old view takes its kind as control id, by which FindViewHandle finds it next time,
    // before the new view takes the first-pane id.
    if (oldView)
        host.HideView(oldView, thePrevViewKind);
    host.ActivateView(newView);
    // Added before the old view is removed, so the document is not left without a view in between.
    host.AddViewToDocument(newView);
    if (oldView)
        host.RemoveViewFromDocument(oldView);
    host.RelayoutFrame();
    host.RetitleFrame();
}

bool ClearsFilledFlag(int viewKind, int currentKind, BOOL all)
{
    // With all set, the first four kinds are cleared even when current; equipment is cleared only
    // with all set and another view current.
    switch (viewKind) {
    case kViewUnits:
    case kViewScenario:
    case kViewMapSettings:
    case kViewMapEditor: return all || currentKind != viewKind;
    case kViewEquipment: return all && currentKind != viewKind;
    default: return false; // the file checker and the campaign view are never touched
    }
}

void RegisterFilledFlag(int viewKind, int* flag)
{
    if (viewKind >= 1 && viewKind <= kViewKindCount)
        g_filled[viewKind] = flag;
}

BOOL ClearViewFilledFlag(int viewKind)
{
    if (viewKind < 1 || viewKind > kViewKindCount || !g_filled[viewKind])
        return FALSE;
    *g_filled[viewKind] = 0;
    return TRUE;
}

int ClearOtherViewsFilled(BOOL all)
{
    // The order in which the flags are looked at: units, scenario, map settings, map editor,
    // equipment.
    static const int kOrder[] = {kViewUnits, kViewScenario, kViewMapSettings, kViewMapEditor, kViewEquipment};
    int cleared = 0;
    for (int kind : kOrder)
        if (g_filled[kind] && ClearsFilledFlag(kind, theViewKind, all)) {
            *g_filled[kind] = 0;
            ++cleared;
        }
    return cleared;
}
