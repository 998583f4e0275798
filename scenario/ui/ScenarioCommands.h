#pragma once
// The scenario editor's commands carried out for the frame: "Edit CFG file" opens the rules-file
// editor of the file the current view shows. Call once at start-up.
void InstallScenarioCommands();
