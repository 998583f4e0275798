/*
 * Fills the settings dialog's links with callbacks and makes the frame's settings service run the
 * dialog. The callbacks capture nothing and read the globals when called, so a file loaded or a
 * view opened after installation is still seen.
 */
#include "app/ui/SettingsDialogSetup.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/FileSelect.h"
#include "app/FolderSelect.h"
#include "app/FrameServices.h"
#include "app/ViewKinds.h"
#include "core/CRegConfigData.h"
#include "core/ui/CRegConfig.h"
#include "data/FileEQP.h"
#include "data/FileGUI.h"
#include "data/GameTexts.h"
#include "icons/CDat2.h"

void InstallSettingsDialog()
{
    SSettingsDialogLinks& links = SettingsDialogLinks();
    links.selectFolder = [](const CString& start, const CString& title) {
        return SelectFolder(start, title);
    };
    links.selectFile = [](const CString& path, const CString& title, const CString& filter, BOOL open) {
        return SelectFile(path, title, filter, CString(), open);
    };
    links.selectTextFile = [](const CString& path, const CString& title) {
        return SelectFileOfKind(6, path, title, -1);
    };
    links.loadedEqpFile = [] { return theFileEQP.path; };
    // Without loaded texts the path is empty, since CurrentTexts may be null.
    links.loadedTextFile = [] { return CurrentTexts ? CurrentTexts->path : CString(); };
    // The library chooses its files from the folders: a library of another folder is opened
    // again from the new ones at once, not at its next load.
    links.iconLibraryFile = [] { return theIconLib.GetMainPath(); };
    // The path passed in is ignored; loading with an empty one leaves the choice to the library.
    links.setIconLibraryFile = [](const CString&) { theIconLib.Load(CString(), FALSE); };
    links.loadIconLibrary = [] { theIconLib.Load(CString(), FALSE); };
    links.refreshViews = [] {
        if (!theDoc)
            return;
        // The two updates are independent: with the check list showing and a map view open, hint 0
        // goes out first, then hint 1.
        if (theViewKind == kViewCheckFiles && theLstCam)
            theDoc->UpdateAllViews(nullptr, 0);
        if (theMapView || theMapEdit)
            theDoc->UpdateAllViews(nullptr, 1);
    };
    FrameServices().showSettingsDialog = [] { RunSettingsDialog(); };
}
