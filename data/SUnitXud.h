#pragma once
// The unit transfer record: a unit's 140-byte image, its own name and a marker, 205 bytes that
// travel whole. It is the payload of the unit clipboard format "TClip_Ud" and the record of the
// unit export files (.xud) and purchase lists, which store it byte for byte.
//
//   offset  size  field
//        0   140  unit image (bytes 2..17 and 136..139 carry nothing here)
//      140    64  own name, zero-padded; no terminating zero when it has all 64 characters
//      204     1  marker: a blank as written here; the purchase list sets ">" on bought units
#include "data/CUnit.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kUnitXudSize = 205;
constexpr int kUnitXudNameSize = 64;

// The id of the clipboard format "TClip_Ud", registered at the first copy of a run; 0 until then.
extern UINT UnitClipFormat;
extern const char kUnitClipFormatName[];

class CGameUnits;
// Whether a unit-clipboard block is the one last copied here from these very units (the same
// game, still loaded): only then do the unit and leader numbers it holds name records of this
// game. A block copied from another game, from a game loaded before, or by another program is
// a stranger's.
bool UnitClipCopiedFrom(const CGameUnits& units, const std::vector<uint8_t>& block);

#pragma pack(push, 1)
struct SUnitXud {
    uint8_t unit[kUnitImageSize];
    char name[kUnitXudNameSize];
    char marker;

    SUnitXud() { Clear(); }
    // A new unit image, then the unit at index of the units in use.
    explicit SUnitXud(int index);

    void Clear();
    void CopyFromUnit(int index);
    // 1 when a name was copied.
    int CopyNameFromUnit(int index);
    BOOL HasName() const { return name[0] != 0; }
    // The own name (at most 64 characters).
    CString GetName() const;

    // The image as a unit record (its cached entries not built).
    void GetUnit(CUnit& out) const;

    // Codes and equipment of the record's own image, chosen as the unit array chooses them.
    int GetCode(int kind) const;
    void GetClassAbbrev(CString& out, int kind) const;
    void GetEqpName(CString& out, int kind) const;
    int GetClass(int kind) const;

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};
#pragma pack(pop)

static_assert(sizeof(SUnitXud) == kUnitXudSize, "the unit transfer record is 205 bytes");
static_assert(offsetof(SUnitXud, name) == 140 && offsetof(SUnitXud, marker) == 204, "SUnitXud layout");
