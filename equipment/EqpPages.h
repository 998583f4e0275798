#pragma once
// The decisions of four pages of the equipment sheet, without their windows: the special
// attributes, the transports, the sounds and the attachments. Each page's values are loaded from
// an entry, and what a box or an edit writes back is decided here; in bulk-change mode (1) the
// values only compose what the owner reads and no entry changes. Every writer writes only what
// differs and returns TRUE when the entry changed.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class EFile;
struct SEqp;

// ---- Special attributes ----
struct SEqpSpecialBox {
    int bit;
    int id;
    const char* text;
    const char* tip;
};
// The boxes of the page in bit order (bit 46 has none: the Misc page's hidden box holds it).
extern const SEqpSpecialBox kEqpSpecialBoxes[52];
constexpr int kEqpSpecialAirDropMinesId = 2797;
constexpr int kEqpSpecialSupplyId = 3124;

// The 64 special bits of an entry: Special1..4 then SpecialEx.
uint64_t EqpSpecialBits(const SEqp& e);
// Writes only the bytes and the word that differ; TRUE when something changed.
BOOL EqpSetSpecialBits(SEqp& e, uint64_t bits);

struct SEqpSpecialPage {
    uint64_t boxes = 0;          // bit k: the box of attribute k is ticked
    BOOL airDropMinesOn = FALSE; // "AirDropMines" enabled
    BOOL airBoxesOn = TRUE;      // "CAN Air  Atk" and "AD Support" enabled

    // The page shows the entry; the entry is never changed by showing it. "AirDropMines" is
    // shown clear while it is disabled (it needs "Drop mines" on an air unit), and "Can't Air
    // Atk" clear when "CAN Air  Atk" is set too.
    void Load(const SEqp& e);
    // The box of `bit` was clicked (the boxes already hold the new state). The page's rules are
    // applied to the boxes and the bits of that box's group written; the bits without a box
    // (46, 53..60 and the intercept range in 61..63) are always kept.
    BOOL Click(SEqp& e, int bit, int mode);
};

// ---- Transports ----
enum EqpTransportKind : int { kTpGround = 0, kTpAir = 1, kTpNaval = 2, kTpRail = 3, kTpHelo = 4 };

struct SEqpTransportPage {
    uint16_t ground = 0;
    uint8_t air = 0, naval = 0, rail = 0, helo = 0;
    BOOL navalTp = FALSE, airTp = FALSE, airborne = FALSE, railTp = FALSE, heloTp = FALSE;

    void Load(const SEqp& e);
    // The five weight masks (bulk-change mode: nothing).
    BOOL StoreWeights(SEqp& e, int mode) const;
    // Bits 0..4 of the transported flags; the other bits are kept.
    BOOL StoreFlags(SEqp& e, int mode) const;
};

// Which rows of weight boxes may be edited for an entry: none for entry 0, for a code outside
// the file or a file that may not be edited.
struct SEqpTransportRows {
    BOOL row[5] = {FALSE, FALSE, FALSE, FALSE, FALSE}; // by EqpTransportKind
};
SEqpTransportRows EqpTransportRows(EFile& efile, int code, BOOL canEdit);

// The link of a transport kind: every other entry of the entry's country that it can carry
// (when it is a transport of that kind) or that can carry it, with a matching weight mask.
std::vector<uint16_t> EqpTransportMatches(EFile& efile, int code, int kind);

// ---- Sounds ----
// The sound-names text: lines "number: name"; lines without a colon or with a number below 1
// are skipped. *opened: the file could be read.
std::map<int, CString> ReadSoundNames(const CString& path, BOOL* opened);

struct SEqpSoundEntry {
    CString text;
    int number = 0;
};
// The entries of a sound combo: "0   None", then one per SFX file whose name starts with the
// digit, named from the names text when it was read, in text order.
std::vector<SEqpSoundEntry> EqpSoundEntries(const CString& gameFolder, int digit,
                                            const std::map<int, CString>& names, BOOL namesRead);

// Rows: 0 move (1000..1999), 1 attack (2000..2999), 2 die (3000..3999).
BOOL EqpSoundInRange(int row, int number);
int EqpSound(const SEqp& e, int row);
// A number outside the row's range is refused (FALSE, nothing written).
BOOL EqpSetSound(SEqp& e, int row, int number);

// ---- Attachments ----
struct SEqpAttachBox {
    int bit;
    int id;
    const char* tip;
};
extern const SEqpAttachBox kEqpAttachBoxes[12];
// Bits 1..12 of the attachments word.
constexpr uint16_t kEqpAttachMask = 0x1FFE;
// The boxes into bits 1..12; bit 0 and bits 13..15 are kept.
BOOL EqpSetAttachs(SEqp& e, uint16_t boxes, int mode);
