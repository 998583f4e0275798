#pragma once
// Link labels (app/ui/CLabel) open only a web or mail address fixed by the program: these
// decide which texts qualify. A label's shown text is never handed to the desktop as it is.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// "http://", "https://" or "mailto:" (any case) followed by at least one character, with no
// blank, control character, quote or angle bracket anywhere.
BOOL IsSafeLinkTarget(const CString& target);
