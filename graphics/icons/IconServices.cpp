#include "IconServices.h"

#include "data/FileEQP.h"
#include "graphics/icons/CDat2.h"

void InstallIconLibrary()
{
    // The libraries follow the equipment-file folder: every equipment-file load reloads them.
    InstallIconLibraryLoad([](const CString& second, int force) { theIconLib.Load(second, force); });
}
