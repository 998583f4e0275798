#pragma once
// What the unit lists and unit rules need of the windows above them: which view is current,
// the map settings view's modeless deploy list, and the unit icons. The application and the
// map views install their parts at start-up; tests install fakes. Until then no view is
// current, no deploy list opens and no icon is rebuilt.
#include "platform/base/WinTypes.h"

// The frame's current view kind (1..7); 0 without a frame.
using CurrentViewKindFn = int (*)();
CurrentViewKindFn InstallCurrentViewKind(CurrentViewKindFn fn);
int CurrentViewKind();

// The view kind of the map settings view.
constexpr int kViewKindMapSettings = 5;

// The map settings view's deploy list (one modeless window at a time).
class IDeployList {
public:
    virtual ~IDeployList() = default;
    // A deploy list window is open.
    virtual BOOL IsOpen() = 0;
    // Builds the window for a unit index, in reinforcement mode when asked, with the unit's
    // face, and shows it; FALSE when it could not be created.
    virtual BOOL Open(int index, BOOL reinforcementMode, int face) = 0;
};
IDeployList* InstallDeployList(IDeployList* list);
IDeployList* GetDeployList();

// Rebuilds the icon of one unit record index.
using RefreshUnitIconFn = void (*)(int index);
RefreshUnitIconFn InstallRefreshUnitIcon(RefreshUnitIconFn fn);
void RefreshUnitIcon(int index);
