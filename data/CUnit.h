#pragma once
// One unit of a scenario or saved game.
//
// The first 140 bytes of the object are the unit's record image, byte for byte the image the
// unit transfer record and the unit clipboard carry. Bytes 2..17 of the image stand where the
// game keeps its cached equipment entries: here the cache lives after the image (pointers are
// wider than the image's slots), and the image bytes are carried but never trusted.
//
// In scenario and saved-game files a unit is stored field by field in a versioned record
// (ReadRecord / WriteRecord), 120 bytes at the current version 7.
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct SEqp;
class CGameUnits;

constexpr int kMaxUnits = 1600;           // units are numbered 1..1600
constexpr int kUnitSlots = kMaxUnits + 1; // record 0 is never a unit
constexpr int kUnitImageSize = 140;
constexpr unsigned kUnitRecordVersion = 7;

// Kinds of equipment code a unit names.
enum { kEqpKindEquipment = 0, kEqpKindTransport = 1, kEqpKindCarrier = 2, kEqpKindAppearance = 3 };

// Deploy states (byte 44).
enum {
    kDeployRemoveIfCampaign = 0,
    kDeployHQ = 1,
    kDeployDeployed = 2,
    kDeployRetreated = 3,
    kDeployKilled = 4,
};

// State flags A (word at 56).
enum : uint16_t {
    kUnitA_Aux = 0x0004,
    kUnitA_New = 0x0008,
    kUnitA_Resupplied = 0x0010,
    kUnitA_Moved = 0x0020,
    kUnitA_Fired = 0x0040,
    kUnitA_FireSupport = 0x0080,
    kUnitA_MustSurvive = 0x0100,
    kUnitA_Named2 = 0x0200,
    kUnitA_Named = 0x0400,
    kUnitA_FreeCore = 0x1000,
    kUnitA_CanMove = 0x4000,
    kUnitA_CanFire = 0x8000,
};

// State flags B (word at 58).
enum : uint16_t {
    kUnitB_Valid = 0x0002,
    kUnitB_MadeCore = 0x0004,
    kUnitB_CanResupply = 0x0008,
    kUnitB_Intercepted = 0x0010,
    kUnitB_Building = 0x0200,
    kUnitB_Anchored = 0x2000,
    kUnitB_InHangar = 0x8000,
};

// AI and misc flags (word at 64).
enum : uint16_t {
    kUnitAI_Fearless = 0x0001,
    kUnitAI_SupplyOnZoc = 0x0002,
    kUnitAI_NoReassign = 0x0004,
    kUnitAI_NoAttachments = 0x0008,
    kUnitAI_NoAutoHold = 0x0010,
    kUnitAI_FollowPosition = 0x0020,
    kUnitAI_ReinfAtHQ = 0x0040,
    kUnitAI_BlowHex = 0x2000,
};

constexpr uint16_t kUnitSplit = 0x0008; // split flags (word at 66)
constexpr int kHangarSlots = 6;

// Size of the on-disk unit record of a units-section version: 94 bytes at 1 (and 0), 110 at 2,
// 111 at 3, 113 at 4, 114 at 5 and 120 from 6 on.
constexpr int UnitRecordSize(unsigned version)
{
    return version <= 1   ? 94
           : version == 2 ? 110
           : version == 3 ? 111
           : version == 4 ? 113
           : version == 5 ? 114
                          : 120;
}

class CUnit {
public:
    CUnit() { Clear(); }
    CUnit(const CUnit&) = default;
    CUnit& operator=(const CUnit&) = default;

    // The new-record state: all zeros except state flags A 0x4008 and deploy state 1.
    void Clear();
    void CopyUnit(const CUnit& src) { *this = src; }

    // The 140-byte image of the transfer record. Bytes 2..17 and 136..139 are run-time state:
    // they are written as they stand and ignored when an image is read back (the entries are
    // cached again from the new codes).
    void GetImage(uint8_t* image140) const;
    void SetImage(const uint8_t* image140);

    // The versioned record of the units section. Reading fills only the items the version
    // holds (the rest keeps its value), drops state flag A 0x0008 below version 7 and
    // re-caches the equipment entries. Writing first puts a unit with a reinforcement turn
    // back in the HQ (the change stays). A version of 0 reads as 1, any above 7 as 7.
    // ReadRecord is false when the reader ran out inside the record.
    bool ReadRecord(CByteReader& in, unsigned version);
    void WriteRecord(CByteWriter& out, unsigned version = kUnitRecordVersion);
    // The same on UnitRecordSize(version) bytes at p, already bounds-checked: a section
    // takes or lays out all its records at once.
    void DecodeRecord(const uint8_t* p, unsigned version);
    void EncodeRecord(uint8_t* p, unsigned version = kUnitRecordVersion);

    // --- equipment codes and entries (current equipment file) ---
    int GetEqpCode() const;
    int GetTransportCode() const;
    int GetEmbarkCode() const;
    int GetAppearanceCode() const;
    // The code of one kind (kEqpKind...): the carrier kind falls back to the appearance and then
    // the equipment code. A code at or above `invalid`, or an unknown kind, gives `invalid`.
    int GetCodeOfKind(int kind, int invalid) const;
    int GetCode(int kind) const;
    const SEqp* GetEqp(int kind) const;
    void CacheEqp();
    int UpdateAppearance();
    int GetClass(int kind) const;
    void GetClassAbbrev(CString& out, int kind) const;
    BOOL IsGround(int kind) const;
    BOOL IsNaval(int kind) const;
    BOOL IsAir(int kind) const;
    BOOL CanHaveTransport() const;
    BOOL IsAirEmbarked() const;
    BOOL IsSeaEmbarked() const;
    BOOL IsEmbarked() const { return IsAirEmbarked() || IsSeaEmbarked(); }
    void GetEqpName(CString& out, int kind) const;
    BOOL IsEqpOfCountry(int country, int kind) const;
    void SetMoveFuelAmmoFromEqp();
    // The cached entry of a kind (null until cached against a loaded equipment file).
    const SEqp* CachedEqp(int kind) const { return kind >= 0 && kind < 4 ? m_eqp[kind] : nullptr; }

    // --- names (the unit-name table of the units in use) ---
    void ClearName();
    void SetNameIndex(int index);
    int CheckName(BOOL fix);
    BOOL HasCustomName() const { return (flagsA & (kUnitA_Named | kUnitA_Named2)) != 0; }
    void GetName(CString& out, BOOL orEqpName) const;

    // --- state ---
    int GetDeployState() const;
    BOOL IsCore() const { return (flagsA & kUnitA_Aux) == 0; }
    BOOL IsReinforcement() const { return deploy == kDeployHQ && reinfTurn != 0; }
    BOOL IsInHQ() const { return deploy == kDeployHQ && reinfTurn == 0; }
    BOOL IsDeployed() const { return deploy == kDeployDeployed; }
    BOOL IsValid() const { return (flagsB & kUnitB_Valid) != 0; }

    // --- labels ---
    void GetPurchaseLabel(CString& out) const;
    void GetShortLabel(CString& out, BOOL withNumber) const;

    // ---- the 140-byte image ----
    uint16_t unitNumber;           //   0 own index in its unit array
    uint16_t eqpSlots[8];          //   2 the game's cached entries; carried, never trusted
    uint16_t appearanceCode;       //  18
    uint16_t eqpCode;              //  20
    uint16_t transportCode;        //  22 organic transport, 0 none
    uint16_t carrierCode;          //  24 air or naval transport embarked on, 0 none
    uint8_t player;                //  26 0..3
    uint8_t side;                  //  27
    uint8_t country;               //  28
    uint8_t randBonus;             //  29 "Rand+"
    int16_t x;                     //  30 map column
    int16_t y;                     //  32 map row
    uint16_t experience;           //  34
    uint8_t bars;                  //  36
    uint8_t baseStrength;          //  37
    uint8_t strength;              //  38
    uint8_t hits;                  //  39
    uint8_t suppression;           //  40
    uint8_t movesLeft;             //  41
    uint8_t fuel;                  //  42
    uint8_t ammo;                  //  43 "Ammo x 2"
    uint8_t deploy;                //  44 deploy state
    uint8_t reinfTurn;             //  45
    uint8_t disbandTurn;           //  46
    uint8_t face;                  //  47 picture variant 0..15
    uint8_t leader;                //  48 0 none, else 1..15 of the player's leaders
    uint8_t leaderChance;          //  49
    uint8_t leaderSkill1;          //  50
    uint8_t leaderSkill2;          //  51
    uint8_t entrench;              //  52
    uint8_t entrenchAux;           //  53 cleared with the entrenchment when put into a carrier
    uint8_t attach1;               //  54 0 none, 1..12
    uint8_t attach2;               //  55
    uint16_t flagsA;               //  56
    uint16_t flagsB;               //  58
    uint16_t playerNumber;         //  60 number within its player; indexes core units' medals
    uint16_t nameIndex;            //  62 the equipment code, or an entry of the unit-name table
    uint16_t aiFlags;              //  64
    uint16_t splitFlags;           //  66
    uint8_t carried68[2];          //  68
    uint8_t aiHoldTurn;            //  70
    uint8_t aiStance;              //  71 0 player's, 1 defensive, 2 aggressive
    int32_t aiObjective;           //  72 row * 65536 + column; 0 or less none
    uint16_t aiFollowUnit;         //  76
    uint16_t aiReleaseDist;        //  78
    uint16_t kills[12];            //  80 casualty counters
    uint16_t word104;              // 104
    uint8_t airMission;            // 106
    uint8_t healer;                // 107
    uint8_t carried108[4];         // 108
    uint16_t hangar[kHangarSlots]; // 112 unit numbers of the units inside, 0 free
    uint16_t word124;              // 124 cleared with the hangar slots
    uint16_t carrierLink;          // 126 unit number of the carrier this unit is in, 0 none
    uint8_t turnPrestige;          // 128
    uint8_t hangarCount;           // 129
    uint8_t byte130;               // 130
    uint8_t medals[5];             // 131
    uint32_t mapMark;              // 136 run-time mark of the map view; never stored

    // ---- run-time, outside the image: the cached entries of the four kinds ----
    const SEqp* m_eqp[4] = {};
};

static_assert(offsetof(CUnit, appearanceCode) == 18 && offsetof(CUnit, player) == 26 &&
                  offsetof(CUnit, x) == 30 && offsetof(CUnit, bars) == 36 && offsetof(CUnit, flagsA) == 56 &&
                  offsetof(CUnit, carried68) == 68 && offsetof(CUnit, aiObjective) == 72 &&
                  offsetof(CUnit, kills) == 80 && offsetof(CUnit, airMission) == 106 &&
                  offsetof(CUnit, hangar) == 112 && offsetof(CUnit, carrierLink) == 126 &&
                  offsetof(CUnit, medals) == 131 && offsetof(CUnit, mapMark) == 136,
              "unit record image layout");
