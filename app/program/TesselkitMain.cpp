#include "app/ui/CApp.h"

wxIMPLEMENT_APP(CApp);
