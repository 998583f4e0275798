#include "IconServices.h"

#include "data/FileEQP.h"
#include "icons/CDat2.h"

#include <utility>

void InstallIconLibrary()
{
    // The libraries follow the equipment-file folder: every equipment-file load reloads them.
    InstallIconLibraryLoad([](const CString& second, int force) { theIconLib.Load(second, force); });
}

namespace {
UnitIconRebuildFn g_rebuild = nullptr;
}

UnitIconRebuildFn InstallUnitIconRebuild(UnitIconRebuildFn fn)
{
    return std::exchange(g_rebuild, fn);
}

void RebuildUnitIconsIfInstalled()
{
    if (g_rebuild)
        g_rebuild();
}
