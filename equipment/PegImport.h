#pragma once
// The import of the older game's equipment (People's General game sets): the names its
// executable holds, its .EQP file of 74-byte records with the names in a text file beside it,
// and a Nations.txt made from its interface text file. The result replaces the current
// equipment file in memory only; the user saves it or not.
//
// Game-set executable, fields at fixed offsets (shift: how many times 16 bytes a field moves
// back in the second layout, recognised by a year outside 1000..3000 at the first place):
//   507479  2 bytes  base year (u16)                     shift 1
//   646376 11 bytes  icon library name                   shift 0
//   646548 11 bytes  e-file name                         shift 0
//   687820  7 bytes  e-file name, second place           shift 3
//   687828  7 bytes  interface text name                 shift 3
// .EQP: u16 item count (1..4000), then one 74-byte record per item (layout in PegImport.cpp).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class EFile;
struct SEqp;

constexpr int kPegRecordSize = 74;
constexpr int kPegMaxItems = 4000;

// Reads the game set's names and base year from its executable. FALSE (outputs untouched) when
// it cannot be opened. The names are bare file names: "<e-file>.eqp", "<interface>.txt" and the
// icon library name as stored. A base year that neither layout gives in 1000..3000 is left.
BOOL ReadPegGameSet(const CString& exePath, CString& efileName, CString& guiName, CString& datName,
                    uint16_t& baseYear);

// One .EQP record into a cleared item (e-code, class conversion, statistics, dates, transport
// and special flags, icon names, sounds).
void ConvertPegRecord(const uint8_t* record, int index, BOOL convertHelos, SEqp& e);

// The .EQP's item count when the file opens and holds 1..4000 items; else 0, after its box
// ("[%s] Not found" or "Not valid e-file\nAborting\n").
int CheckPegEqp(const CString& eqpPath);

// Writes Nations.txt from the interface text file: the header lines, then up to 31 of its lines
// with trailing blanks removed (fewer when its 21st line is "recon"; a file shorter than 31
// lines gives empty lines). An existing file is replaced only when the user agrees. FALSE when
// nothing was written.
BOOL WritePegNations(const CString& guiPath, const CString& nationsPath);

// Fills efile from a checked .EQP and its names text (the .EQP's path with ".TXT"): item 0 is
// named "Imported from Peg BYEAR<year>", the others take the lines of the names text in order
// (no line: an empty name). A record cut short ends the reading; the items after it stay
// cleared. FALSE (efile untouched, after "[%s] Not found") when a file cannot be opened or the
// count is not valid.
BOOL ImportPegEqp(EFile& efile, const CString& eqpPath, BOOL convertHelos, int baseYear);

// The files the command found: the .EQP, the interface text (may be empty), the icon library
// name read from the executable (may be empty) and the base year.
struct SPegImportFiles {
    CString eqpPath;
    CString guiPath;
    CString datName;
    uint16_t baseYear = 2000;
};
// The import after the files are known: the .EQP checked, Nations.txt written (when an interface
// text was given), the helicopter question, the items read into the current equipment file,
// which becomes "EQUIP.xeqp" of the e-file folder, modified, with the folder's texts reloaded
// and the settings' base year set. FALSE when nothing was imported.
BOOL RunPegImport(const SPegImportFiles& files);
