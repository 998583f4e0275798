#pragma once
// One equipment item outside its e-file: the clipboard block "TClip_Eqp" and the single-item
// file .EQX, both the 384-byte record as it lies in memory, its working words (usage counter and
// link tag) replaced by the base year its dates count from. A block is taken when it is a whole
// record with a terminated name; the target keeps its e-code, usage counter and link tag, and the
// item's dates are carried to the target's base year.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class EFile;
struct SEqp;

constexpr const char* kEqpClipboardFormat = "TClip_Eqp";
// Registers the clipboard format (at start-up); its id.
UINT RegisterEqpClipboardFormat();

// "%s[%04d]%s.EQX": folder, code and the name without leading blanks, "/", ".", "," and "\",
// cut to 24 characters.
CString EqxFileName(const CString& folder, int code, const char* name);
// The text of a refused block (empty when it is a whole record).
CString CheckEqpBlock(const std::vector<uint8_t>& block);
// The block over entry code, which keeps its e-code and working words; FALSE (entry unchanged)
// for a refused block or a code outside the entries.
BOOL PutEqpBlock(EFile& efile, int code, const std::vector<uint8_t>& block);
std::vector<uint8_t> EqpBlock(const SEqp& e);

// Clipboard: copy the entry; paste over the entry; paste only the name of a clipboard item or,
// without one, of the clipboard's text (its first line).
// Messages for every failure; TRUE when the entry changed (paste) or the clipboard was set.
BOOL CopyEqpToClipboard(EFile& efile, int code);
BOOL HasEqpOnClipboard();
// An item or plain text is on the clipboard (what paste-name takes).
BOOL HasEqpNameOnClipboard();
BOOL PasteEqpFromClipboard(EFile& efile, int code);
BOOL PasteEqpNameFromClipboard(EFile& efile, int code);

// Writes the entry to path; FALSE after "Error on creating [%s]".
[[nodiscard]] BOOL SaveEqxFile(EFile& efile, int code, const CString& path);
// Replaces the entry from an .EQX file; FALSE (entry unchanged) after a message for a file that
// cannot be read or is no single item.
BOOL RestoreEqxFile(EFile& efile, int code, const CString& path);
