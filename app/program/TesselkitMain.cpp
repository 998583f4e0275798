#include "app/ui/CApp.h"
#include "scenario/ScenarioSideFiles.h"
#include "scenario/ui/CScenSummaryView.h"
#include "scenario/ui/ScenarioCommands.h"
#include "units/UnitEditorServices.h"
#include "units/ui/CUnitsFormView.h"

namespace {

// The program: the application with the editors that sit above it. They install their services
// and views before the start-up sequence makes the frame and opens a file.
class CTesselkitApp : public CApp {
public:
    BOOL InitInstance() override
    {
        InstallScenarioEditor();
        InstallUnitEditor();
        InstallScenarioViews();
        InstallUnitsView();
        InstallScenarioCommands();
        return CApp::InitInstance();
    }
};

} // namespace

wxIMPLEMENT_APP(CTesselkitApp);
