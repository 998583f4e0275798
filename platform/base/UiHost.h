#pragma once
// Everything the program asks of the user goes through one installed host: message boxes,
// one-line prompts, file and folder pickers, and opening a file with the desktop. The program
// installs the wxWidgets host at start-up; tests install a scripted one. Without a host, boxes
// are written to stderr and take their default answer (No, Cancel or OK).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <vector>

namespace plat {

struct FilePickRequest {
    CString path;     // start folder and name
    CString title;
    CString filter;   // "Description|*.a;*.b|Other|*.c|", the framework's form
    CString defExt;   // without the dot
    bool open = true; // false: a save dialog
    // A save dialog for a kind of file the program writes under one name only (its kind's
    // extension): the name the writer will be given for the name chosen. The replace question
    // is asked about that name and the pick returns it, so the file asked about is the file
    // written. Empty: the chosen name (with the default extension) is the name.
    std::function<CString(const CString&)> finalName;
    // A save dialog's files beside the chosen one that saving there also writes over or deletes,
    // of those that exist now (a scenario's side files). They are named in the one replace
    // question together with the chosen file; without them the question is about it alone.
    std::function<std::vector<CString>(const CString& chosen)> alsoWritten;
};

class IUiHost {
public:
    virtual ~IUiHost() = default;
    // flags: MB_* buttons and icon. Returns IDOK, IDYES, IDNO or IDCANCEL.
    virtual int MessageBox(const CString& text, const CString& caption, UINT flags) = 0;
    // A one-line input; false when cancelled (value unchanged then).
    virtual bool PromptText(const CString& caption, const CString& prompt, CString& value) = 0;
    // The chosen full path, empty when cancelled.
    virtual CString PickFile(const FilePickRequest& req) = 0;
    // The chosen folder, empty when cancelled.
    virtual CString PickFolder(const CString& start, const CString& title) = 0;
    // Opens a file or address with the desktop's handler.
    virtual bool ShellOpen(const CString& target) = 0;
};

// The end of a save dialog, shared by the hosts: the default extension is added to a name typed
// without one, and only then is an existing file of that name (in whatever case) asked about
// ("Replace?"); No shows the dialog again (show is called for each round, and returns the
// chosen path or empty when cancelled). The working folder is never changed by a dialog.
CString FinishSavePick(IUiHost& host, const FilePickRequest& req, CString (*show)(void*, const FilePickRequest&),
                       void* context);
// The text of the replace question about files that exist: for one, "<name> already exists.\nDo
// you want to replace it?"; for several, their names a line each, then "already exist.\nDo you
// want to replace them?". A file of `folder` is named without it, any other in full.
CString ReplaceQuestion(const std::vector<CString>& existing, const CString& folder);
// The name with the request's default extension when it has none.
CString WithDefaultExtension(const CString& path, const CString& defExt);
// The name an open dialog hands back: a file that exists as picked stays as it is; only a name
// typed without an extension that names no file gets the default one.
CString OpenPickName(const CString& chosen, const CString& defExt);
// The name a pick of req ends with: the default extension added (for an open dialog, as
// OpenPickName does), then the request's final name.
CString FinalPickName(const FilePickRequest& req, const CString& chosen);
// The name of a file of a kind written only under its own extension (ext with or without its
// dot): a name that already ends with it, in any case, is kept as typed (on a case-folding
// game folder it is the file the user named); any other extension is replaced by ext.
CString WithKindExtension(const CString& path, const CString& ext);
// Whether path ends with the kind's extension, in any case.
bool HasKindExtension(const CString& path, const CString& ext);

// Installs a host (nullptr restores the console fallback); returns the previous one.
IUiHost* SetUiHost(IUiHost* host);
IUiHost& UiHost();

} // namespace plat
