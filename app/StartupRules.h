#pragma once
// Decisions of the program's start-up that need no window.
#include "platform/base/CString.h"
#include "platform/base/Geom.h"
#include "platform/base/WinTypes.h"

// The main window's size at start (the user resizes it freely).
constexpr int kAppWindowWidth = 935;
constexpr int kAppWindowHeight = 700;

// What start-up opens once the window is shown: exactly one of these.
enum class EStartupOpen {
    CommandLineFile, // the file named on the command line
    LastOpen,        // "Auto Open Last file" with a last-opened path
    PostRescan,      // "Auto Refresh": message 1128 to the file checker
    Nothing,
};

// commandLineOpen: the command line asked to open a file; optionsLow: the first option word.
EStartupOpen StartupOpenAction(bool commandLineOpen, WORD optionsLow, const CString& lastOpen);

// The warning for a work area smaller than the window, empty when it is large enough.
CString ScreenSizeWarning(const CRect& workArea);

// The command line of the program: one file name, opened after start-up.
struct SCommandLine {
    bool openFile = false;
    CString fileName;
};
// argv[1] when present and not an option (a leading '-'); a relative name is made whole against
// the folder the program was started in.
SCommandLine ParseProgramCommandLine(int argc, const char* const* argv);
