#pragma once
// What the lower libraries need of the application and its document. The application frame
// installs the real document at start-up; until then (and in tests without a fake) edits only
// change their own object's flag.
#include "platform/base/WinTypes.h"

// The application title (string resource 57344), the caption of every message box.
const char* AppTitle();

// The documents the one save path knows (the numbers of the document's save questions).
enum ESavedDoc : int { kSaveDocAll = 0, kSaveDocGame = 1, kSaveDocCampaign = 2, kSaveDocEFile = 3, kSaveDocMap = 5 };

class IDocHost {
public:
    virtual ~IDocHost() = default;
    // Saves a loaded document by the document's one save path: its final name decided first,
    // a document never written under it asked for a name (and about a file of that name).
    // FALSE when nothing was written (cancelled, refused or failed).
    [[nodiscard]] virtual BOOL SaveDocument(int docKind, bool saveAs)
    {
        (void)docKind;
        (void)saveAs;
        return FALSE;
    }
    // The framework document's modified flag.
    virtual void SetModifiedFlag(BOOL modified) = 0;
    // Recomputes the document's modified flag from every loaded object and rebuilds the main
    // window's title.
    virtual void UpdateTitle() = 0;
};

// Installs the document (nullptr: none exists); returns the previous one.
IDocHost* InstallDocHost(IDocHost* doc);
IDocHost* GetDocHost();
