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

CString TypedFolder(const CString& text, const CString& shown)
{
    // A bare name is a folder of the one the picker shows: the working folder of the program
    // is never where a batch tool writes.
    if (text.IsEmpty() || plat::IsAbsolutePath(text) || shown.IsEmpty())
        return text;
    return WithTrailingSep(shown) + text;
}

CString CheckFolderChoice(const CString& highlighted, const CString& boxText, const CString& shown,
                          CString& chosen)
{
    // The list writes its highlight into the box, so the box holds the highlight unless the user
    // typed another folder since: what the box shows is what OK confirms.
    chosen = TypedFolder(boxText, shown);
    if (chosen.IsEmpty())
        chosen = highlighted;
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
