#pragma once
// One item (a unit type) of an equipment file. The record is the 384-byte layout that the
// equipment editor's clipboard format "TClip_Eqp" and its single-item file carry byte for
// byte; the .xeqp file stores the fields one by one in another order (EqpFileIO.h).
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int kEqpClassCount = 24;
constexpr int kEqpIconSets = 4;
constexpr int kEqpIconChars = 8;

// Class abbreviations shown after every equipment description, indexed by Class.
extern const char EqpClassAbbrev[kEqpClassCount][6];

// Special attribute bits, counted from bit 0 of byte 184.
enum EqpSpecialBit : int {
    kSpDropMines = 0,
    kSpCanBlow = 1,
    kSpEngineer = 2,
    kSpBridge = 3,
    kSpCantSoftAtk = 4,
    kSpCantHardAtk = 5,
    kSpCantAirAtk = 6,
    kSpCantBuy = 7,
    kSpNoAiBuy = 8,
    kSpMountain = 9,
    kSpRecon = 10,
    kSpDismount = 11,
    kSpSupportFire = 12,
    kSpSupplyAirUnits = 13,
    kSpAirTransportable = 14,
    kSpCanAirAttack = 15,
    kSpCombatSupport = 16,
    kSpNoProto = 17,
    kSpCantNavalAtk = 18,
    kSpCarrierDeploy = 19,
    kSpCaptureFlags = 20,
    kSpMechanized = 21,
    kSpMarine = 22,
    kSpNoSurrender = 23,
    kSpCanBuild = 24,
    kSpDismountAfterMove = 25,
    kSpNoDirt = 26,
    kSpRocketBomber = 27,
    kSpCutLos = 28,
    kSpAllowLof = 29,
    kSpNoZoc = 30,
    kSpEvade = 31,
    kSpNoLeader = 32,
    kSpLastingSup = 33,
    kSpAllWeather = 34,
    kSpOverrun = 35,
    kSpNoAmmoPenalty = 36,
    kSpNoIntercept = 37,
    kSpClearMines = 38,
    kSpNoStation = 39,
    kSpTorpedo = 40,
    kSpCBattery = 41,
    kSpPartizan = 42,
    kSpExploitSuccess = 43,
    kSpAntiSub = 44,
    kSpAdSupport = 45,
    kSpSfs = 47,
    kSpKamikaze = 48,
    kSpAirLandMiner = 49,
    kSpSaboteur = 50,
    kSpJet = 51,
    kSpSupply = 52,
};

// TransportFlags and AirMissions bits.
enum : uint16_t {
    kTrNaval = 0x0001,
    kTrAir = 0x0002,
    kTrAirborne = 0x0004,
    kTrRail = 0x0008,
    kTrHelo = 0x0010,
    kAmRecon = 0x0001,
    kAmWildWeasel = 0x0002,
    kAmSupply = 0x0004,
    kAmNone = 0x0008,
};

#pragma pack(push, 1)
struct SEqp {
    char Denomination[128];  //   0 name; kept in the names text, not in the .xeqp
    uint16_t ECode;          // 128 equipment code (normally the entry's index)
    uint8_t Country;         // 130 owning country, 255 = none
    uint8_t reserved131;     // 131 kept unchanged
    uint32_t CountryMask;    // 132 bit n: belongs to country n (n < 32)
    uint8_t Class;           // 136 unit class 0..23
    uint8_t SuperClass;      // 137 0 ground, 1 air, 2 naval
    uint16_t Cost;           // 138 in units of 12 prestige
    uint8_t Ini;             // 140
    uint8_t Target;          // 141 target type 0..3
    uint8_t Range;           // 142
    uint8_t Spot;            // 143
    uint8_t Air;             // 144 1 = air unit
    uint8_t MovMethod;       // 145
    uint8_t MovRange;        // 146
    uint8_t Fuel;            // 147
    uint8_t Ammo;            // 148
    uint8_t reserved149;     // 149
    uint8_t BombCode;        // 150
    uint8_t reserved151;     // 151
    uint8_t MonthAvail;      // 152
    uint8_t YearAvail;       // 153 counted from the base year of the settings
    uint8_t MonthExpired;    // 154
    uint8_t YearExpired;     // 155
    uint8_t SA;              // 156 soft attack
    uint8_t HA;              // 157 hard attack
    uint8_t AA;              // 158 air attack
    uint8_t NA;              // 159 naval attack
    uint8_t reserved160[2];  // 160
    uint8_t GD;              // 162 ground defence
    uint8_t AD;              // 163 air defence
    uint8_t CD;              // 164 close defence
    uint8_t RDM;             // 165
    uint16_t TransportFlags; // 166
    uint16_t GtpW;           // 168 ground transport weight mask
    uint8_t AtpW;            // 170
    uint8_t NtpW;            // 171
    uint8_t RtpW;            // 172
    uint8_t HtpW;            // 173
    uint16_t HangarW;        // 174
    uint32_t Fronts;         // 176
    uint32_t Factions;       // 180
    uint8_t Special1;        // 184 special bits 0..7
    uint8_t Special2;        // 185 8..15
    uint8_t Special3;        // 186 16..23
    uint8_t Special4;        // 187 24..31
    uint32_t SpecialEx;      // 188 32..63; InterceptRange in bits 61..63
    uint16_t AirMissions;    // 192
    uint16_t Attachs;        // 194 allowed attachments (bits 1..12); kept in the .xeqa
    uint16_t reserved196;    // 196
    uint16_t atkMel;         // 198
    uint16_t movMel;         // 200
    uint16_t dieMel;         // 202
    // 204 icon names of the four sets, zero-padded: one 4 x 8 block that the files read and
    // write whole, each name also reachable by its own name.
    union {
        char IconNames[kEqpIconSets][kEqpIconChars];
        struct {
            char DefIcon[8];    // 204
            char SnowIcon[8];   // 212
            char DesertIcon[8]; // 220
            char JungleIcon[8]; // 228
        };
    };
    uint16_t reserved236[6]; // 236
    uint8_t FaceOffset;      // 248 255 = no change
    uint8_t BaseStrength;    // 249 0 is read as 10
    uint8_t HangarCap;       // 250 0..6
    uint8_t MaxUnits;        // 251
    int16_t UsedCount;       // 252 working value, not stored
    int16_t LinkCode;        // 254 working value, not stored
    char CustomName[128];    // 256 kept in the custom-names text

    // Every byte zero. Inline, so that an array of a whole file's entries is cleared as one
    // block rather than by a call per entry.
    SEqp() { std::memset(static_cast<void*>(this), 0, sizeof(SEqp)); }

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }

    BOOL HasSpecial(int bit) const;
    void SetSpecial(int bit, BOOL on);
    int GetInterceptRange() const;
    void SetInterceptRange(int range);
    // Icon name of a set 0..3 (the text up to the first zero within its 8 bytes).
    CString GetIcon(int set) const;
    char* IconField(int set) { return IconNames[set]; }

    CString GetAvailDate() const;
    // The expiry as stored ("1940-00" for an expiry without a month), for showing.
    CString GetExpireDate() const;
    // An expiry without a month (month 0) lasts the whole year: every test of whether an item
    // is still to be had goes by the last month it can be bought, 1..12.
    int LastExpiryMonth() const { return MonthExpired ? MonthExpired : 12; }
    // That last month as year offset x 100 + month, to compare with the availability's.
    int ExpiryKey() const { return YearExpired * 100 + LastExpiryMonth(); }
    // That last month as a "YYYY-MM" text, to compare with a date text.
    CString GetLastMonthDate() const;
    CString GetAvailRange() const;
    CString GetMonthsAvailable() const;
    CString GetDescription() const;
    CString GetDescriptionDated() const;
    CString GetClassAbbrev() const;
    int PrestigeCost(const int* value);
    void SetName(const char* text);
    void SetCustomName(const char* text);
    void CopyFrom(const SEqp* source);
    BOOL IsGroundTransportable() const;
    BOOL IsTransport() const;
    BOOL IsNaval() const;
    BOOL CanBuy() const;
    BOOL IsOfPlayer(int player, BOOL allowNoCountry) const;
    CString GetSpecialLetters() const;
    CString GetTransportLetters() const;
    // The derived "ground attack" and "can barrage" conditions of the letter code.
    BOOL CanGroundAttack() const;
    BOOL CanBarrage() const;
};
#pragma pack(pop)

static_assert(sizeof(SEqp) == 384, "SEqp is the 384-byte record of the clipboard and item formats");
static_assert(offsetof(SEqp, ECode) == 128 && offsetof(SEqp, CountryMask) == 132 &&
                  offsetof(SEqp, Cost) == 138 && offsetof(SEqp, TransportFlags) == 166 &&
                  offsetof(SEqp, HangarW) == 174 && offsetof(SEqp, Special1) == 184 &&
                  offsetof(SEqp, SpecialEx) == 188 && offsetof(SEqp, Attachs) == 194 &&
                  offsetof(SEqp, atkMel) == 198 && offsetof(SEqp, IconNames) == 204 &&
                  offsetof(SEqp, JungleIcon) == 228 && offsetof(SEqp, reserved236) == 236 &&
                  offsetof(SEqp, FaceOffset) == 248 && offsetof(SEqp, UsedCount) == 252 &&
                  offsetof(SEqp, CustomName) == 256,
              "SEqp field offsets");

// Names of the set attributes, ", " between them; empty for none.
CString EqpSpecialsText(const SEqp& eqp);
BOOL EqpCanFireAtAir(const SEqp& eqp);
void EqpDefaultAttachs(SEqp* eqp);
