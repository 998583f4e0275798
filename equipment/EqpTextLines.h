#pragma once
// The lines of a small text file as the equipment tools read their tables: whole lines, the last
// one too when it has no line end, with only the line end (LF, CR LF or CR) taken off.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

// FALSE when the file cannot be opened.
BOOL ReadTextLines(const CString& path, std::vector<CString>& lines);
