#pragma once
// Installs the program's own pickers behind the shared questions: the folder picker with its
// history for SelectFolder, the map and picture pickers with preview for SelectMapFile and
// SelectPictureFile, the latter also as the map code's picture picker and the former as its
// .mapx picker for loading. The application calls it at start-up.
void InstallSharedPickers();
