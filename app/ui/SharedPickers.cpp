/*
 * Registers the folder and map pickers, then two map-code hooks that go through the shared
 * selection functions.
 */
#include "SharedPickers.h"

#include "app/FolderSelect.h"
#include "app/MapFileSelect.h"
#include "app/ui/CXFolderDialog.h"
#include "app/ui/DlgOpenPreview.h"
#include "map/CGameMap.h"
#include "map/MapPicture.h"

void InstallSharedPickers()
{
    InstallFolderPicker(&RunFolderPicker);
    InstallMapPicker(&RunMapPicker);
    // The hook passes the title first, SelectPictureFile expects it second.
    InstallPicturePicker(
        [](const CString& title, const CString& name) { return SelectPictureFile(name, title); });
    InstallMapxPicker([](const CString& path, const CString& title) { return SelectMapFile(path, title); });
}
