#include "FileZrv.h"

#include "core/AppServices.h"

void FileZrv::SetModified(int value)
{
    modified = value;
    IDocHost* doc = GetDocHost();
    if (!doc)
        return;
    doc->SetModifiedFlag(value);
    // The rebuild sets the document's flag again while any other object is still modified.
    doc->UpdateTitle();
}
