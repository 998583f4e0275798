#pragma once
// The file checker view (kind 1): campaigns and scenarios of a folder with their missing files.
// Built once on its first showing and kept until the program ends; until its editor fills it,
// it shows its caption.
#include "app/ui/CKindFormView.h"
#include "platform/base/CString.h"

class CLstCam : public CKindFormView {
public:
    CLstCam();
    ~CLstCam() override;

    // The folder the checker lists (shown in the title of view 1) and the rows of its list.
    CString m_folder;
    int m_rowCount = 0;
    // Rebuilds asked for by message 1128.
    int m_rescanCount = 0;

    // Rebuilds the campaign tree and the scenario list with their counts (message 1128 too).
    virtual void RefreshLists();
    // "More &Reports ..": the report choice over the listed rows.
    virtual void OnMoreReports();
};
