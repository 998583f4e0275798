#include "scenario/ui/ScenarioCommands.h"

#include "app/AppGlobals.h"
#include "app/DocObjects.h"
#include "app/FrameServices.h"
#include "scenario/CfgFileChoice.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/ui/CAiBuyDialog.h"
#include "scenario/ui/CCfgFileDialog.h"
#include "scenario/ui/CDossierWnd.h"
#include "scenario/ui/CPrestigeWnd.h"
#include "scenario/ui/DlgScnNewWnd.h"

void InstallScenarioCommands()
{
    InstallTurnPrestige(&RunTurnPrestige);
    InstallPrestigeCalc(&RunPrestigeCalc);
    FrameServices().newScenarioDialog = [](SNewScenarioChoice& choice) {
        return RunNewScenarioDialog(choice);
    };
    FrameServices().campaignDossier = [] { return RunCampaignDossier(); };
    FrameServices().editCfgFile = [] {
        const SDocState s = DocObjects().State();
        SCfgFileContext in;
        in.view = theViewKind;
        in.gameLoaded = s.gameLoaded;
        in.campaignLoaded = s.campaignLoaded;
        in.campaignPath = s.campaignPath;
        in.efileLoaded = s.efileLoaded;
        in.efilePath = s.efilePath;
        CString caption, path;
        if (ChooseCfgFile(in, caption, path))
            RunCfgFileEditor(caption, path);
    };
    FrameServices().editPurchaseLists = [] { RunAiBuyDialog(); };
}
