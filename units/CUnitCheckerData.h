#pragma once
// The decisions of the unit checker: its options (kept in the settings store), the per-unit
// checks of a game written to the unit-check log, and the searches for a replacement item and
// a ground transport that the log proposes. No unit is changed.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class CFileLog;
class FileCAM;
class FileGAM;
class CUnit;
struct SEqp;

// Option bits of the profile value "CheckUnitDefs".
enum : uint32_t {
    kChkOutOfRange = 1u << 0,
    kChkCountry = 1u << 1,
    kChkNavalOnLand = 1u << 2,
    kChkTransportAlone = 1u << 3,
    kChkNotYetAvail = 1u << 4,
    kChkBadTransport = 1u << 5,
    kChkNoTransportAllowed = 1u << 6,
    kChkEmbarkOnSea = 1u << 7,
    kChkDisembarkOnLand = 1u << 8,
    kChkTowedAxis = 1u << 9,
    kChkTowedAllied = 1u << 10,
    kChkGroundToNaval = 1u << 11,
    kChkMatchDate = 1u << 12,
    kChkNoAllCountries = 1u << 13,
    kChkWeight = 1u << 14,
    kChkExpired = 1u << 15,
    kChkAttachments = 1u << 16,
    kChkOptionMask = 0x1FFFF,
    kChkBuiltInDefaults = kChkOptionMask & ~(kChkGroundToNaval | kChkNoAllCountries | kChkWeight),
};

constexpr int kChkAnyClass = 24;  // the "Any" entry after classes 0..23
constexpr int kChkAnyMethod = 16; // the "Any" entry after the 16 movement methods

// The settings of one side's column.
struct SCheckerSide {
    int country = -1; // -1: the player's own countries
    int unitClass = 1;
    int moveMethod = 3;
    int targetCost = 96;
};

class CUnitCheckerData {
public:
    // Reads "CheckUnitDefs", the two costs and the condition from section "Settings".
    void ReadProfile();
    // Writes them back; "CheckUnitDefs" keeps the bits 17-31 it was read with.
    void WriteProfile() const;
    BOOL Has(uint32_t bit) const { return (options & bit) != 0; }

    // "<log folder><checked file's name>+<equipment folder's name>.log".
    static CString LogPath(const CString& checkedFile, const CString& eqpPath);
    // Runs the checks on every unit of the game; the number of lines logged.
    int CheckGameUnits(FileGAM& game, CFileLog& log);
    // Loads the scenario of every slot of the campaign into game in turn (its .xscn, else its
    // older .scn; choice slots are no scenarios, and a name that is no bare file name is logged
    // and passed over), logs "* Checking Scenario: %s - %s" and checks it. A file that does not
    // load is passed over. The game is reset at the end. The number of scenarios checked.
    int CheckCampaign(const FileCAM& cam, FileGAM& game, CFileLog& log);

    // The best item to replace the unit's equipment (kind 0 any, 1 same class, 2 naval); 0
    // when there is none.
    int FindReplacement(const CUnit& unit, int kind) const;
    // A ground transport for the unit (method kChkAnyMethod: any); 0 when none. The relaxing
    // line goes to the log when the strict passes find nothing.
    int FindTransport(const CUnit& unit, int method, CFileLog* log) const;

    uint32_t options = kChkOptionMask;
    uint32_t storedHigh = 0xFFFE0000u; // bits 17-31 of the value read
    SCheckerSide sides[2];
    int playerFilter = -1; // -1 all players
    int navalClass = -1;   // -1 any naval unit
    CString moveCond = "<1";

    // Set for the length of a check.
    FileGAM* game = nullptr;
    int dateKey = 0; // year offset x 100 + month

private:
    void CheckUnit(int index, CFileLog& log, int& lines);
    BOOL IsAvailable(const SEqp& item) const;
    int Score(const SEqp& item, int targetCost) const;
    BOOL IsOffGrid(const CUnit& unit) const;
    int TerrainOf(const CUnit& unit) const;
    int MoveCostAt(int terrain, int method) const;
    BOOL IsPlayerCountry(int player, int country) const;
};
