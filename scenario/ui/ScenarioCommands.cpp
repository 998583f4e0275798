/*
 * Connects the scenario dialogs and reports to the frame, which calls them through the function
 * slots of FrameServices and two install functions. Most slots just forward to one Run function;
 * the rules-file editor and the player exchange gather state or ask the user first.
 * InstallScenarioCommands must run before any of these commands is used.
 */
#include "scenario/ui/ScenarioCommands.h"

#include "app/AppGlobals.h"
#include "app/CAppDoc.h"
#include "app/DocObjects.h"
#include "app/FrameServices.h"
#include "core/CSet.h"
#include "core/MsgBox.h"
#include "data/FileGAM.h"
#include "scenario/CfgFileChoice.h"
#include "scenario/ReverseScenario.h"
#include "scenario/ScenViewCommands.h"
#include "scenario/ScenarioReport.h"
#include "scenario/ui/CAiBuyDialog.h"
#include "scenario/ui/CCfgFileDialog.h"
#include "scenario/ui/CDossierWnd.h"
#include "scenario/ui/CListaWnd.h"
#include "scenario/ui/CPrestigeWnd.h"
#include "scenario/ui/CReportWnd.h"
#include "scenario/ui/DlgReportScnOptionsWnd.h"
#include "scenario/ui/DlgScnNewWnd.h"
#include "scenario/ui/ImportScn3Wnd.h"

void InstallScenarioCommands()
{
    InstallTurnPrestige(&RunTurnPrestige);
    FrameServices().newScenarioDialog = [](SNewScenarioChoice& choice) {
        return RunNewScenarioDialog(choice);
    };
    FrameServices().campaignDossier = [] { return RunCampaignDossier(); };
    FrameServices().editCfgFile = [] {
        // The state is read when the command runs, not at installation, so it describes the game,
        // campaign and efile loaded at that moment.
        const SDocState s = DocObjects().State();
        SCfgFileContext in;
        in.view = theViewKind;
        in.gameLoaded = s.gameLoaded;
        in.campaignLoaded = s.campaignLoaded;
        in.campaignPath = s.campaignPath;
        in.efileLoaded = s.efileLoaded;
        in.efilePath = s.efilePath;
        CString caption, path;
        // ChooseCfgFile fills caption and path; when it returns false no editor opens.
        if (ChooseCfgFile(in, caption, path))
            RunCfgFileEditor(caption, path);
    };
    FrameServices().editPurchaseLists = [] { RunAiBuyDialog(); };
    InstallReportOptionsDialog(&RunReportOptionsDialog);
    FrameServices().runScenarioReport = [] { RunScenarioReport(); };
    FrameServices().reverseScenario = [] {
        // The exchange rewrites every unit, the players' rows and the victory data: one click on
        // a menu item does not do that without a word.
        const CString name = theGame.path.Mid(theGame.path.ReverseFind('/') + 1);
        if (!MsgYesNoStr("Exchange players 1 and 2 of " + name + "?"))
            return;
        // A failed exchange ends here, without marking the game modified or refreshing the views.
        if (!ReverseScenario())
            return;
        theGame.SetModified(1);
        if (theDoc) {
            theDoc->UpdateTitle();
            theDoc->UpdateAllViews(nullptr, 1);
        }
        // The kOpt2SkipOKs bit silences only this closing message; the question before the
        // exchange is asked regardless.
        if (!(theSettings.Options2 & kOpt2SkipOKs))
            MsgInfoStr(ReverseDoneText());
    };
    FrameServices().checkScenarios = [] { RunCheckScenarios(); };
    FrameServices().importPeoplesScenario = [](std::function<bool()> makeRoom) {
        RunImportPeoplesScenario(std::move(makeRoom));
    };
    FrameServices().reportScenarioOptions = [](int campaignMode) { RunScnOptionsReportDialog(campaignMode); };
}
