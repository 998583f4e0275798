#pragma once
// Map ids and numbers read from file names, and the one rule for names that come from map
// data: they are used only as plain file names.
#include "platform/base/CString.h"

#include <cstdint>

// The file name without folder and extension, in lower case; a name beginning with "map" that
// holds a digit keeps only the characters from the fourth on without the last two (the old
// game's picture title map0100 gives 01).
CString MapIdFromFileName(const CString& path);
CString MapIdFromPath(const char* path);
int HasDigit(const CString& text);
// 1 when every character is a digit (also for an empty text).
int IsAllDigits(const CString& text);
// The map id read as a number when it is all digits (an empty id reads as 0) and the text
// holds a digit; 0xFFFF otherwise (also for a number that does not fit).
uint16_t GetMapNumber(const CString& path);
// The map id; name20, when given, is zeroed and receives its first 19 characters.
CString MapIdToPictureName(const CString& path, char* name20);

// A name from file data reduced to a bare file name: only the part after the last '\', '/'
// or ':', without control characters or any of <>"|?*; a name made only of dots becomes
// empty. Callers join the result to a folder of their own.
CString SafeBareName(const CString& name);
