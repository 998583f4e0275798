/*
 * Creates views by kind, asking an installed creator first and falling back to the built-in class.
 * A creator can be replaced at any time and affects only views made afterwards.
 */
#include "ViewFactory.h"

#include "app/ui/CCampView.h"
#include "app/ui/CEquipView.h"
#include "app/ui/CLstCam.h"
#include "app/ui/CMapEdit.h"
#include "app/ui/CMapView.h"
#include "app/ui/CScenView.h"
#include "app/ui/CUnitsView.h"

#include <new>

namespace {
ViewCreator g_creators[8] = {};
}

ViewCreator InstallViewCreator(int kind, ViewCreator create)
{
    // A kind outside 0 to 7 installs nothing and returns null, just as an empty slot does.
    if (kind < 0 || kind >= 8)
        return nullptr;
    ViewCreator old = g_creators[kind];
    g_creators[kind] = create;
    return old;
}

CKindFormView* NewViewOfKind(int kind)
{
    if (kind >= 0 && kind < 8 && g_creators[kind])
        return g_creators[kind]();
    // Allocation does not throw, so null can also mean that memory ran out.
    switch (kind) {
    case 1: return new (std::nothrow) CLstCam;
    case 2: return new (std::nothrow) CCampView;
    case 3: return new (std::nothrow) CScenView;
    case 4: return new (std::nothrow) CUnitsView;
    case 5: return new (std::nothrow) CMapView;
    case 6: return new (std::nothrow) CEquipView;
    case 7: return new (std::nothrow) CMapEdit;
    default: return nullptr;
    }
}
