/*
 * Registers the function that opens the prototype dialog for the campaign view's tools; summary,
 * mode, file and captions are set before DoModal because OnInitDialog runs inside it.
 */
#include "campaign/ui/CampViewToolsWnd.h"

#include "campaign/CampViewTools.h"
#include "campaign/ui/CProtosWnd.h"
#include "data/ScnSummary.h"

#include <wx/app.h>

void InstallCampViewTools()
{
    InstallCampProtoList([](ScnSummary& summary, int mode, const CString& customFile, const CString& caption1,
                            const CString& caption2) {
        CProtosWnd dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        CProtosData& d = dlg.Data();
        d.summary = &summary;
        d.mode = mode;
        d.customFile = customFile;
        d.caption1 = caption1;
        d.caption2 = caption2;
        dlg.DoModal();
    });
}
