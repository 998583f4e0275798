#pragma once
// Installs the icon library where the lower libraries reach for it: the reload that follows
// every load of the current equipment file.
void InstallIconLibrary();
