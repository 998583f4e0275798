#pragma once
// One line of an equipment-code conversion table and the rule for codes a table does not list.
//
// A table is a text file; a line counts when it starts with a number other than 0:
//   120 347          code 120 becomes 347
//   120-15 347-16    code 120 carried by transport 15 becomes 347 carried by 16
//   120 -> 347       as the first (the "-" without digits reads as no source transport)
// Everything else (comments, headers, blank lines) is skipped.
#include "platform/base/CString.h"

#include <cstdint>

struct tagEqpTbl {
    int16_t destination;   // the new equipment code
    int16_t source;        // the old equipment code (the table's key)
    int16_t destTransport; // -1 none, else the transport the unit gets
    int16_t srcTransport;  // -1 none, else the transport the line expects

    // Both codes; no transports.
    void Init(int sourceCode, int destinationCode);
};

// What happens to a code that the table does not list.
enum : uint8_t {
    kUndefinedCodeKeep = 0,   // left unchanged
    kUndefinedCodeToZero = 1, // replaced by 0
    kUndefinedCodeAsk = 255,  // asked once, at the first such code, and the answer kept
};
// Ask at start-up; the callers set it before each run.
extern uint8_t UndefinedCodeAction;

// Reads one table line into entry; false when the line does not count. The line's end (a line
// feed or a carriage return) is not part of the codes.
bool ParseCodeTableLine(const char* line, tagEqpTbl& entry);
// The e-files a code table or code log names in its head lines: the one its source codes belong
// to and the one its destination codes belong to (each empty when the file names none, as a
// table typed by hand may).
void ReadCodeTableEFiles(const CString& file, CString& from, CString& to);
