#pragma once
// Tools of the main frame that work whatever view is shown: the text-file cleaner, the sound
// and video testers, the logs and text files handed to the desktop, and the program's web page.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileLog;

// Strips the characters the game cannot show from every .ply, then every .txt file of folder
// (ending with a separator). Each changed file is logged; scanned gets the number of files
// looked at. The number of files changed.
int CleanTextFilesInFolder(const CString& folder, CFileLog* log, int* scanned);
// "&Clean Text files in a Folder": asks for the folder; the log "cleaming.log" in it is shown
// when a file changed, else a box tells how many files were scanned.
void OnCleanTextFiles();

// The testers: 0 sounds and music, 1 units' sounds, 2 videos. Asks for a file and plays it.
void OnTestMedia(int which);

// "View Error Log": the main log's file to the desktop's handler, when it has one.
BOOL CanViewErrorLog();
void OnViewErrorLog();
// "&Edit text file": a log or report file chosen from the log folder, to the desktop's handler.
void OnEditTextFile();
// "&Check for updates": the program's web page.
void OnCheckForUpdates();
