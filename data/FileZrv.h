#pragma once
// Base of every class that stands for one loaded game file: the game, the equipment file, the
// text tables, the campaign, the choice pseudo-scenario. Derived classes read and write the
// three fields directly; SetModified is the one way an edit also reaches the document.
#include "platform/base/CString.h"

class FileZrv {
public:
    FileZrv() = default;
    virtual ~FileZrv() = default;

    // Stores the flag and, once the document exists, passes it on and has the document
    // recompute its own flag and the title from every loaded object.
    void SetModified(int modified);

    CString path;
    int modified = 0;
    int loaded = 0;
    // Made by a New command and not written yet: its path is only a proposal, so the first
    // Save goes through Save As (and its question about a file of that name).
    int neverWritten = 0;
};
