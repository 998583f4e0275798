#pragma once
// What the lower libraries need of the application and its document. The application frame
// installs the real document at start-up; until then (and in tests without a fake) edits only
// change their own object's flag.
#include "platform/base/WinTypes.h"

// The application title (string resource 57344), the caption of every message box.
const char* AppTitle();

class IDocHost {
public:
    virtual ~IDocHost() = default;
    // The framework document's modified flag.
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // Recomputes the document's modified flag from every loaded object and rebuilds the main
    // window's title.
    virtual void UpdateTitle() = 0;
};

// Installs the document (nullptr: none exists); returns the previous one.
IDocHost* InstallDocHost(IDocHost* doc);
IDocHost* GetDocHost();
