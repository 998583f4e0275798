#include "CLstCam.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"

CLstCam::CLstCam() : CKindFormView(1)
{
    theLstCam = this;
    OnMessage(WM_TK_RESCAN, [this](WPARAM, LPARAM) {
        ++m_rescanCount;
        RefreshLists();
        return LRESULT(0);
    });
}

CLstCam::~CLstCam()
{
    if (theLstCam == this)
        theLstCam = nullptr;
}

void CLstCam::RefreshLists()
{
    // The lists and their scan belong to the file checker's own work.
}

void CLstCam::OnMoreReports()
{
}
