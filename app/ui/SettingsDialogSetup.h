#pragma once
// Puts the settings dialog in the program: the settings command and the first start run it,
// and it reaches the shared pickers, the loaded files and the views through its links.
void InstallSettingsDialog();
