#include "FolderSelect.h"

#include "core/CSet.h"
#include "core/Paths.h"
#include "core/TextFormat.h"
#include "platform/base/FileSys.h"
#include "platform/base/UiHost.h"

#include <utility>

namespace {
FolderPickerFn g_folderPicker = nullptr;
}

FolderPickerFn InstallFolderPicker(FolderPickerFn fn)
{
    return std::exchange(g_folderPicker, fn);
}

CString SelectFolder(CString start, CString title)
{
    CString chosen = g_folderPicker ? g_folderPicker(start, title) : plat::UiHost().PickFolder(start, title);
    return WithTrailingSep(chosen);
}

BOOL FolderHistoryOn()
{
    return (theSettings.Options2 & kOpt2UseHistory) ? FALSE : TRUE;
}

CString FolderPickerCaption(const CString& title)
{
    return title.IsEmpty() ? CString("Select Folder") : title;
}

CString CheckFolderChoice(const CString& highlighted, const CString& boxText, CString& chosen)
{
    chosen = highlighted;
    if (chosen.IsEmpty())
        chosen = boxText;
    if (chosen.IsEmpty())
        return "Please select a folder.";
    if (!plat::FolderExists(chosen))
        return FormatStr("The folder '%s' isn't accessible.", chosen.GetString());
    return CString();
}

BOOL CanNavigateTo(const CString& text)
{
    return !text.IsEmpty() && plat::FolderExists(text) ? TRUE : FALSE;
}
