#pragma once
// The application object.
#include <wx/app.h>

#include "platform/ui/WxUiHost.h"

class CApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

private:
    plat::WxUiHost m_uiHost;
};
