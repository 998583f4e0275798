#pragma once
// One field of a line-based text file whose columns are split at a separator. Two rules, one
// for each kind of reader:
// - Reports and tables read back by this program or a spreadsheet, which know quoting: a field
//   holding a separator, a quote or a line break goes between quotes, its quotes doubled.
// - Files read by the game (or by a reader of ours that knows no quoting): a separator or a
//   line break inside the text cannot be told from the file's own, so it is written as the
//   replacement character instead.
#include "platform/base/CString.h"

#include <string_view>
#include <vector>

// The text as a quoted CSV field when it holds any of separators, '"', '\n' or '\r'; else as it
// stands.
CString CsvField(const CString& text, const char* separators = ";");

// The text with every character of separators, and every line break, written as replacement.
CString PlainField(const CString& text, const char* separators, char replacement);

// A field of a table the game splits at its separators the way the C library's strtok does:
// separators in a row count as one, so an empty field does not exist and every later column
// moves one to the left. PlainField, with an empty text written as one blank, which keeps
// its column.
CString GameTableField(const CString& text, const char* separators, char replacement);

// The fields of one line split at separator, with a quoted field (quotes doubled inside) taken
// whole: the reading side of CsvField. A quote opens a quoted part only as a field's first
// character after its blanks (which are then dropped); blanks around a plain field are kept.
std::vector<CString> SplitCsvLine(std::string_view line, char separator = ';');
