#pragma once
// Installs the icon library where the lower libraries reach for it: the reload that follows
// every load of the current equipment file.
void InstallIconLibrary();

// The rebuild of every unit icon after a game load; the windows install it (the icons are
// bitmaps of the screen). Without it nothing happens.
using UnitIconRebuildFn = void (*)();
UnitIconRebuildFn InstallUnitIconRebuild(UnitIconRebuildFn fn);
void RebuildUnitIconsIfInstalled();
