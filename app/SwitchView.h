#pragma once
// The main frame's view switch and the refill rule of the views, written against a small host
// interface so that the decisions run without windows. The frame implements the host.
#include "platform/base/WinTypes.h"

// Modeless tool windows that belong to one view and close when another view is shown, in the
// order the switch closes them.
enum : int {
    kModelessDeploy = 0,      // CDeploy, view 5 (clears the deploy-mode flag too)
    kModelessMedals = 1,      // CMedals, view 4
    kModelessIconSharing = 2, // DlgIcoSharing, view 6
    kModelessNations = 3,     // DlgNacEx, view 3
    kModelessCount = 4,
};
int ModelessOwnerKind(int which);

class IViewSwitchHost {
public:
    using View = void*;
    virtual ~IViewSwitchHost() = default;

    virtual bool IsModelessOpen(int which) = 0;
    // Destroys the window and clears its pointer.
    virtual void DestroyModeless(int which) = 0;

    virtual View ActiveViewHandle() = 0;
    // The frame's child view whose control id is id, or null.
    virtual View FindViewHandle(int id) = 0;
    // Reads the frame's client rectangle again and the view rectangle from it.
    virtual void RefreshClientRects() = 0;
    // Allocates and constructs the view object of kind; null when that fails.
    virtual View AllocateView(int kind) = 0;
    // Creates its window (child, visible, bordered; the kind as control id); false on failure.
    virtual bool CreateViewWindow(View view, int kind) = 0;
    // Frees a view whose window could not be created.
    virtual void FreeView(View view) = 0;
    virtual void InitialUpdate(View view) = 0;
    // Hides an old view and gives it id (its kind) as control id.
    virtual void HideView(View view, int id) = 0;
    // Makes the view the active one (with notification), shows it and gives it the first-pane id.
    virtual void ActivateView(View view) = 0;
    virtual void AddViewToDocument(View view) = 0;
    virtual void RemoveViewFromDocument(View view) = 0;
    virtual void RelayoutFrame() = 0;
    virtual void RetitleFrame() = 0;
};

// Shows view kind 1..7; the current and previous kind (theViewKind, thePrevViewKind) follow.
void RunSwitchView(IViewSwitchHost& host, int kind);

// Whether InvalidateOtherViews clears the filled flag of the view of viewKind.
bool ClearsFilledFlag(int viewKind, int currentKind, BOOL all);

// Each view with a filled flag registers it (nullptr when the view goes).
void RegisterFilledFlag(int viewKind, int* flag);
// Clears the filled flag of the view of viewKind when that view exists; FALSE when it does not.
BOOL ClearViewFilledFlag(int viewKind);
// The work of InvalidateOtherViews (data/GameLinks.h, which the document installs): clears the
// filled flags of the views that should refill themselves when next shown. The result carries
// no meaning.
int ClearOtherViewsFilled(BOOL all);
