/*
 * Picks the rules file and the editor's caption from the view number and from what is loaded; when
 * no case fits, both outputs stay untouched.
 */
#include "scenario/CfgFileChoice.h"

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "data/ScenarioSideFiles.h"

BOOL ChooseCfgFile(const SCfgFileContext& in, CString& caption, CString& path)
{
    // Views 3 to 5, 2 and 6 exclude one another, so the order of the tests does not matter.
    if (in.gameLoaded && in.view >= 3 && in.view <= 5) {
        caption = "CFG file settings for SCENARIO level";
        path = ScenarioSideFilePath(".cfg");
        return TRUE;
    }
    if (in.campaignLoaded && in.view == 2) {
        caption = "CFG file settings for CAMPAIGN level";
        path = SplitPath(in.campaignPath, 4) + ".cfg";
        return TRUE;
    }
    if (in.efileLoaded && in.view == 6) {
        caption = "CFG file settings for EQUIPMENT level";
        path = SplitPath(in.efilePath, 4) + ".cfg";
        return TRUE;
    }
    MsgNotice("Switch to a View with any file (campaign, equipment or scenarioo/savegame) loaded");
    return FALSE;
}
