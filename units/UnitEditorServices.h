#pragma once
// Installs the unit editor's services into the game data at start-up: the hangar rebuild of one
// carrier (run by the unit array's own operations) and the checks after every load of a game
// (RebuildAllHangars, then CheckUnitLeaders), which the open router runs.
void InstallUnitEditor();
// The checks after a load, in their order.
void RunUnitChecksAfterLoad();
