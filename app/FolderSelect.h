#pragma once
// The shared folder question: every editor asks for a folder through SelectFolder. The windows
// install the folder picker (a folder list with a folder box that remembers the folders chosen
// before, app/ui/CXFolderDialog); without one the UI host's plain folder dialog answers. The
// picker's decisions are here so that they hold whatever window shows them.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The chosen folder ending with a separator, or an empty text when the user gave up.
CString SelectFolder(CString start, CString title);

// start, title -> the chosen folder as the picker confirmed it (empty when cancelled).
using FolderPickerFn = CString (*)(const CString& start, const CString& title);
FolderPickerFn InstallFolderPicker(FolderPickerFn fn);

// Where the picker keeps its history in the settings store, and how much of it.
constexpr const char* kFolderHistorySection = "FolderHistory";
constexpr const char* kFolderHistoryPrefix = "Folder";
constexpr int kFolderHistoryMax = 50;

// The history is on unless the option "UseHistory" is set (the bit turns it off).
BOOL FolderHistoryOn();
// The picker's caption: the title, "Select Folder" when it is empty.
CString FolderPickerCaption(const CString& title);
// A folder typed in the picker's box: a name without a path is one of the folder shown.
CString TypedFolder(const CString& text, const CString& shown);
// OK of the picker: the chosen path is the folder the box shows (a typed name read in the
// folder shown), else the folder highlighted in the list. Returns the refusal to show ("Please
// select a folder.", "The folder '%s' isn't accessible."), empty when the choice stands.
CString CheckFolderChoice(const CString& highlighted, const CString& boxText, const CString& shown,
                          CString& chosen);
// A history entry or a typed text the picker may open: not empty and an existing folder.
BOOL CanNavigateTo(const CString& text);
