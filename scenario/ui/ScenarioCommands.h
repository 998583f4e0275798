#pragma once
// The scenario editor's commands carried out for the frame: "Edit CFG file" opens the rules-file
// editor of the file the current view shows, "Custom purchase list (Ai and Players)" the purchase
// lists of the loaded scenario; the turn prestige dialog and the prestige calculator that the
// summary view's commands run. Call once at start-up.
void InstallScenarioCommands();
