#pragma once
// The shared file questions: every editor asks for a file through these instead of building a
// dialog of its own. They give each dialog the same start-path handling, fill in a title, a
// filter and a default extension left empty, and return the chosen full path, or an empty
// text when the user gave up. Numbered file kinds supply the filter and title of the recurring
// kinds of files. The dialogs are the installed UI host's (its save dialogs ask before a file
// is replaced).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>

// Cuts a second drive-qualified path pasted behind the first ("C:\Game\D:\maps\" keeps
// "C:\Game\"), then rebuilds path as folder + name (or "*") + extension (or ".*").
void MakeDialogStartPath(CString& folder, CString& path);

// defExt with its dot (".xscn"); empty: the extension of the start path (".*" without one).
// finalName: for a save dialog, the name the writer is given for the name chosen (see
// plat::FilePickRequest); the replace question is asked about it and it is what comes back.
CString SelectFile(CString path, CString title, CString filter, CString defExt, BOOL open,
                   std::function<CString(const CString&)> finalName = {});
CString SelectSaveFile(CString path, CString title, CString filter, CString defExt,
                       std::function<CString(const CString&)> finalName = {});

// The filter of a file kind (always ending with "All Files (*.*)|*.*||"); an empty title gets
// the kind's. The save flag changes nothing.
CString FileTypeFilter(int kind, CString& title, BOOL save);
// Mode 7: a save dialog; 4 or -1: the whole path; else the SplitPath part of that number. An
// empty path starts in the current e-file folder with "EQUIP.xeqp".
CString SelectFileOfKind(int kind, CString path, CString title, int mode);
CString SelectSaveFileOfKind(int kind, CString path, CString title);

// The scenario and campaign pickers (with a preview of the highlighted file where the windows
// provide one): the defaults of path, title and filter applied, then the installed picker.
CString SelectScenarioFile(CString path, CString title, CString filter);
CString SelectCampaignFile(CString path, CString title, CString filter);

// What the windows install to show a picker with its preview lines; without one the plain
// dialog of the UI host runs. previewKind: 0 scenario, 1 campaign.
struct SPreviewPick {
    int previewKind = 0;
    CString path;
    CString title;
    CString filter;
    CString defExt; // ".xscn" or ".xcam"
};
using PreviewPickerFn = CString (*)(const SPreviewPick& pick);
PreviewPickerFn InstallPreviewPicker(PreviewPickerFn fn);

// The preview lines of a highlighted file: line1 gets "[ name.ext ]  title" for an existing
// file, "Select any file..." for anything else; line2 (campaigns) "%d Scenarios". The
// campaign reader is installed by the campaign files; without it the count is 0.
void ScenarioPreviewLines(const CString& path, CString& line1);
void CampaignPreviewLines(const CString& path, CString& line1, CString& line2);
using CampaignTitleFn = BOOL (*)(const CString& path, CString& title, int& count);
CampaignTitleFn InstallCampaignTitleReader(CampaignTitleFn fn);
using ScenarioTitleFn = CString (*)(const CString& path);
ScenarioTitleFn InstallScenarioTitleReader(ScenarioTitleFn fn);
