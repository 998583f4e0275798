#include "app/program/ProgramEditors.h"
#include "app/ui/CApp.h"

namespace {

// The program: the application with the editors that sit above it. They install their services
// and views before the start-up sequence makes the frame and opens a file.
class CTesselkitApp : public CApp {
public:
    BOOL InitInstance() override
    {
        InstallProgramEditors();
        return CApp::InitInstance();
    }
};

} // namespace

wxIMPLEMENT_APP(CTesselkitApp);
