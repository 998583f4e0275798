/*
 * Registers the campaign editor's view, dialogs and frame commands with the program; nothing opens
 * here, as the registered functions do their work when they are called.
 */
#include "campaign/ui/CampaignEditor.h"

#include "app/FrameServices.h"
#include "app/ui/ViewFactory.h"
#include "campaign/CampaignFlow.h"
#include "campaign/ui/CCamNewWnd.h"
#include "campaign/ui/CCamRemover.h"
#include "campaign/ui/CCampFormView.h"
#include "campaign/ui/CDlgCamsCsv.h"
#include "campaign/ui/CGlobalCamNac.h"
#include "campaign/ui/CShowCam.h"
#include "campaign/ui/CampViewToolsWnd.h"
#include "campaign/ui/DlgChoice.h"

#include <new>

void InstallCampaignEditor()
{
    // With std::nothrow a failed allocation hands the caller a null pointer instead of throwing.
    InstallViewCreator(2, []() -> CKindFormView* { return new (std::nothrow) CCampFormView; });
    FrameServices().newCampaign = [] { NewCampaign(); };
    InstallCampaignDetails();
    InstallChoiceEditorDialog();
    InstallCountryReplace();
    InstallCampaignRemover();
    InstallCampaignsCsvEditor();
    InstallCampViewTools();
    // The current campaign's scenarios, or those of a campaign asked for when none is loaded.
    FrameServices().hideCampaignScenarios = [] { HideCampaignScenarios(nullptr); };
}
