#pragma once
// Which rules file (.cfg) the "Edit CFG file" command edits: the one of the file the current
// view shows.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct SCfgFileContext {
    int view = 0; // the current view kind
    bool gameLoaded = false;
    bool campaignLoaded = false;
    CString campaignPath;
    bool efileLoaded = false;
    CString efilePath;
};

// TRUE with the editor's caption and file; FALSE (and the notice shown) when the view shows no
// loaded file. The scenario level's path is empty when the scenario's name may name no side
// file; the editor then says so.
BOOL ChooseCfgFile(const SCfgFileContext& in, CString& caption, CString& path);
