#pragma once
// The .xeqp entry format and the .xeqa attachments side block.
//
// .xeqp: version (16 bits; 6 is written, 1 and above are read), count n (16 bits), then n
// entries in code order. One entry of version 6 (122 bytes):
//   off size field                      off size field
//     0  2   ECode                        56  4   specials, record bytes 184..187
//     2  1   Country                      60  4   SpecialEx
//     3  4   CountryMask                  64  2   AirMissions
//     7  1   reserved byte (record 131)   66  8   reserved word 196, atkMel, movMel, dieMel
//     8  1   Class                        74 32   the four 8-byte icon names
//     9  1   SuperClass                  106 12   six reserved words (record 236..247)
//    10  2   Cost                        118  1   FaceOffset
//    12 16   record bytes 140..155       119  1   BaseStrength (0 is written as 10)
//    28  6   SA, HA, AA, NA, 2 reserved  120  1   HangarCap
//    34  4   GD, AD, CD, RDM             121  1   MaxUnits
//    38  2   TransportFlags
//    40  6   GtpW (16), AtpW, NtpW, RtpW, HtpW
//    46  2   HangarW
//    48  4   Fronts
//    52  4   Factions
// The mask sits right after Country in both directions, as every .xeqp written by the editor
// has it. Older versions: 1 and 2 store Cost in one byte (then one byte skipped) up to version
// 4, have no HangarW before version 3, version 1 ends after the icon names (104 bytes) and
// version 2 has seven words over record bytes 236..249 before HangarCap and MaxUnits (120).
//
// .xeqa: version (must equal the .xeqp's), count (must equal the .xeqp's), then Attachs of
// every entry in order.
#include "data/SEqp.h"
#include "platform/base/ByteIO.h"

constexpr uint16_t kEqpFileVersion = 6;
constexpr int kEqpEntrySize = 122;

// Size of one entry of a version.
int EqpRecordSize(unsigned version);
// Reads one entry; FALSE without a reader or when the data ended inside the entry.
BOOL ReadEqpRecord(CByteReader* in, SEqp& eqp, unsigned version);
// Writes one version 6 entry; a BaseStrength of 0 becomes 10 in the record too.
BOOL WriteEqpRecord(CByteWriter* out, SEqp& eqp);
void WriteEqpFileVersion(CByteWriter* out);

// Reads the .xeqa beside an .xeqp path into the entries' Attachs; entries it does not cover
// (no file, another version or count, a short file) get their default attachments.
void ReadEqpAttachFile(const CString& xeqpPath, unsigned version, int count, SEqp* entries);
// The bytes of the .xeqa for these entries.
std::vector<uint8_t> EqpAttachBytes(int count, const SEqp* entries);
BOOL WriteEqpAttachFile(const CString& xeqpPath, int count, const SEqp* entries);

// A Panzer General 2 equipment record reader (installed by the importer that knows the format);
// without one, files other than .xeqp cannot be loaded.
using Pg2EqpRecordReaderFn = BOOL (*)(CByteReader& in, SEqp& eqp);
Pg2EqpRecordReaderFn InstallPg2EqpRecordReader(Pg2EqpRecordReaderFn fn);
Pg2EqpRecordReaderFn GetPg2EqpRecordReader();
