#include "CAppDoc.h"

#include "app/AppGlobals.h"
#include "app/AppIds.h"
#include "app/AppVersion.h"
#include "app/LoadState.h"
#include "app/SwitchView.h"
#include "app/ViewKinds.h"
#include "core/CAppState.h"
#include "core/CSet.h"
#include "data/GameLinks.h"

CAppDoc::CAppDoc()
{
    theDoc = this;
    m_previousHost = InstallDocHost(this);
    m_previousInvalidate = InstallInvalidateOtherViews([](BOOL all) { ClearOtherViewsFilled(all); });
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

CAppDoc::~CAppDoc()
{
    if (m_saveSettingsOnClose)
        theAppState.SaveSettings();
    InstallDocHost(m_previousHost);
    InstallInvalidateOtherViews(m_previousInvalidate);
    if (theDoc == this)
        theDoc = nullptr;
}

void CAppDoc::SetModifiedFlag(BOOL modified)
{
    plat::CDocument::SetModifiedFlag(modified);
}

BOOL CAppDoc::RefreshModified()
{
    SLoadState s = CurrentLoadState();
    BOOL modified = (s.gameModified || s.efileModified || s.campaignModified || s.mapModified) ? TRUE : FALSE;
    plat::CDocument::SetModifiedFlag(modified);
    return modified;
}

CString CAppDoc::BuildTitle() const
{
    SLoadState s = CurrentLoadState();
    // The file shown by the current view is added by the open router's owner of paths.
    CString fileText;
    if (s.gameModified || s.efileModified || s.campaignModified || s.mapModified) {
        fileText += " <Modif:";
        if (s.gameModified)
            fileText += s.csvSave ? " CSV" : (s.savSave ? " SAV" : " SCN");
        if (s.efileModified)
            fileText += " EQP";
        if (s.campaignModified)
            fileText += " CAM";
        if (s.mapModified)
            fileText += " MAPX";
        fileText += "> ";
    }
    const char* prefix = (theSettings.OptionsHigh & kOptHiDebugTitle) ? "DBG * " : "";
    CString version = AppVersionLine();
    const char* view = ViewTitleWord(theViewKind);
    if (theViewKind == kViewCheckFiles)
        return FormatString("%s%s  - %s  %s", prefix, version.GetString(), view, fileText.GetString());
    return FormatString("%s%s - %s - File: %s", prefix, version.GetString(), view, fileText.GetString());
}

void CAppDoc::UpdateTitle()
{
    RefreshModified();
    SetTitleBase(BuildTitle());
}

void CAppDoc::SetTitle(const char*)
{
    UpdateTitle();
}

BOOL CAppDoc::OpenFile(const CString& path)
{
    // The routing by file kind belongs to the document's open work; until it lands an open
    // only records the path it was given.
    theSettings.OpenedPath = path;
    return FALSE;
}

void CAppDoc::LoadByType(int kind)
{
    (void)kind;
}

BOOL CAppDoc::AskSave(int kind)
{
    (void)kind;
    return TRUE;
}

BOOL CAppDoc::SaveModified()
{
    return AskSave(0);
}

void CAppDoc::OnFileSave()
{
    UpdateTitle();
}

void CAppDoc::OnFileSaveAs()
{
    UpdateTitle();
}
