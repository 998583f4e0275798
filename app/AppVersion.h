#pragma once
// The program's version texts.
#include "platform/base/CString.h"

constexpr const char* kAppVersion = "5.0.73.8";
constexpr const char* kAppBuildDate = "1 Jan 2024";
// The program's name as its texts show it, with its trailing blank.
constexpr const char* kAppName = "Tesselkit ";

// "Version 5.0.73.8 1 Jan 2024": the window title and the about box.
CString AppVersionLine();
// "About Tesselkit  for Halvard.": the about box's caption.
CString AppAboutCaption();
