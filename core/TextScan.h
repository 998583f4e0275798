#pragma once
// In-place scanning of zero-terminated line buffers for the text-file readers, and the
// tokenizer they share. Separators are overwritten with zeros; results point into the buffer.
#include "platform/base/CString.h"

// Overwrites every trailing c with a zero.
void TrimTrailingChar(char* text, char c);
// "\n" -> line feed, "\r" -> carriage return, "\t" -> one space (the game's texts use it so).
void ExpandEscapes(char* text);
// Passes characters of set while budget > 0; budget goes down by one per character passed.
char* SkipCharsOf(char* text, const char* set, int& budget);
// Passes characters not in set while budget > 0; a set character reached is cut (zeroed) and
// the position after it returned.
char* CutAtCharOf(char* text, const char* set, int& budget);
CString TextUntilCharOf(const char* text, const char* set);

// The next token of text (a new text restarts, null continues). Two separators in a row give
// an empty token. One static buffer of 10,240 bytes: not reentrant.
char* NextToken(const char* text, const char* separators);

// Removes a line end (LF, CR LF or a lone CR) that fgets left at the end of line. A last line
// without one is kept whole.
void StripLineEnd(char* line);

// The number at the start of text as atoi reads it (blanks, a sign, digits), held to the range
// of int: a number past it from a file gives INT_MAX or INT_MIN instead of an undefined value.
int ScanInt(const char* text);
