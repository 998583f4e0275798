#pragma once
// Map ids and numbers read from file names, and the one rule for names that come from data
// files: they are used only as plain file names.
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

// Names stored in data files (campaign slots, intro and text files, picture and map names)
// name files of a folder the caller chooses. Each is taken whole: a stored name that is not a
// plain file name (plat::IsPlainFileName: no folder, drive or wildcard) names no file and is
// never shortened ("sub\x" is not "x").
// The stored name itself when it is a plain file name; empty otherwise.
CString PlainStoredName(const CString& stored);
// The stored name without its extension when the whole stored name is a plain file name;
// empty otherwise.
CString StoredBaseName(const CString& stored);
// "<folder><stored name without extension><ext>" (plat::JoinDataName); empty when the stored
// name is not a plain file name.
CString StoredNamePath(const CString& folder, const CString& stored, const char* ext);
// What a tool says when it refuses a stored name that is not a plain file name.
CString NotPlainNameText(const CString& stored);
