#pragma once
// The data block of a game: everything of a scenario or saved game that is neither the map nor
// the units. One packed record of 205,549 bytes whose offsets are those the game's own code
// uses; files store it range by range and field by field (CGame::ReadGameData and friends).
//
// A scenario file stores the scenario part (offsets 0..1029, 1,049 to 1,057 bytes on disk by
// version); a saved game adds the comment and the status block (leaders, per-hex state,
// campaign dossier).
#include <cstddef>
#include <cstdint>

constexpr int kPlayers = 4;
constexpr int kLeadersPerPlayer = 15;
constexpr int kTurnPrestigeSlots = 50;
constexpr int kGameDataVersion = 27;
constexpr int kPlayerDiskSize = 142;
constexpr int kStatusCells = 111 * 122; // every cell of the map grid, row stride 122
constexpr int kOldMedalUnits = 401;     // old saved games kept five medal bytes for units 0..400

// Option and victory bits the data code sets, converts or shows.
enum : uint16_t {
    kOpt1NoPrototypes = 0x0020,
    kOpt1CustomMusic = 0x0040,
    kOpt1Frame = 0x0100,
    kOpt1TypedVictoryHexes = 0x0200,
    kOpt2InHQ = 0x0001,
};
enum : uint32_t {
    kOpt3NewScenarioLow = 0x1000 | 0x8000,
    kOpt3AlwaysCleared = 0x4000,
    kOpt3AirMissions = 0x0040u << 16,
    kOpt3NewScenarioHigh = 0x0800u << 16,
    kOpt3UnitsToBuy = 0x1000u << 16,
    kOpt3OnlyMsu = 0x4000u << 16,
    kOpt4ClearedForNew = 0x0002,
    kVictRetreat = 0x0004,
    kVictMsu = 0x0008,
    kVictKill = 0x0010,
};

// The player record, 144 bytes in memory, 142 in files (the unit count at 28 is never stored).
struct SPlayer {
    uint8_t country;                           //   0 main country; defined when above 0
    uint8_t allies[4];                         //   1 allied countries, 0 none
    uint8_t side;                              //   5 0 first side, 1 second side
    uint8_t carried6[2];                       //   6
    uint8_t aiPlayer;                          //   8
    uint8_t aiStance;                          //   9 0 defensive, else aggressive
    uint8_t carried10[2];                      //  10
    uint8_t transports[4];                     //  12 air, naval, rail, helicopter
    uint8_t carried16[4];                      //  16
    uint16_t prestige;                         //  20
    uint16_t prestigeModifier;                 //  22
    uint16_t deployedCount;                    //  24 recounted from the units; written, not read back
    uint16_t hqCount;                          //  26 the same for units in the HQ
    uint16_t unitCount;                        //  28 never stored
    uint16_t unitsToBuy;                       //  30 stored from version 18
    uint16_t defaultExperience;                //  32
    uint16_t defaultStrength;                  //  34 0 read from a file becomes 10
    uint8_t carried36[8];                      //  36 two 32-bit values, kept as bytes (the record sits at
                                               //     an offset of 6 inside the data block)
    uint16_t turnPrestige[kTurnPrestigeSlots]; // 44
};
static_assert(sizeof(SPlayer) == 144 && offsetof(SPlayer, prestige) == 20 &&
                  offsetof(SPlayer, turnPrestige) == 44,
              "player record layout");

// A leader, 70 bytes; 15 per player.
struct SLeader {
    uint8_t unitsWith; // 0 units carrying this leader; 0 = available
    uint8_t carried1[3];
    uint8_t skill1; // 4 attribute
    uint8_t skill2; // 5 class attribute
    uint8_t carried6[64];
};
static_assert(sizeof(SLeader) == 70, "leader record is 70 bytes");

// A player's status in a saved game, 214 bytes.
struct SPlayerStatus {
    char generalName[50];  //   0 "Grl. Name"
    uint8_t carried50[42]; //  50
    uint16_t killed[16];   //  92
    uint16_t losses[16];   // 124
    uint16_t battles[4];   // 156 brilliant victory, victory, tactical victory, loss
    uint8_t carried164[50];
};
static_assert(sizeof(SPlayerStatus) == 214, "player status record is 214 bytes");

#pragma pack(push, 1)
struct SGameData {
    // ---- scenario part ----
    uint16_t version;            //    0 format version of the file read (27 when written)
    uint8_t kind;                //    2 kind digit of the header line: 2 scenario
    uint8_t campaign;            //    3 saved game of a campaign
    uint8_t hidden;              //    4 scenario not visible
    uint8_t byte5;               //    5
    SPlayer player[kPlayers];    //    6
    uint8_t carried582[80];      //  582
    uint16_t word662;            //  662
    uint16_t word664;            //  664
    char introName[20];          //  666
    char music1[20];             //  686
    char music2[20];             //  706
    uint16_t startDay;           //  726
    uint16_t startMonth;         //  728
    uint16_t startYear;          //  730 counted from the settings' base year
    uint8_t currentTurn;         //  732
    uint8_t turnsPerDay;         //  733
    uint8_t daysPerTurn;         //  734
    uint8_t protoStrength;       //  735
    uint8_t latitude;            //  736 climate zone
    uint8_t weather;             //  737
    uint8_t ground;              //  738
    uint8_t carried739[5];       //  739
    uint8_t planeMoveBonus;      //  744
    uint8_t carried745[3];       //  745
    uint8_t lastTriggerTurn;     //  748
    uint8_t lastTriggerTurn2;    //  749 a copy of 748, made on every write
    uint8_t carried750[2];       //  750
    uint8_t baseHexPrestige;     //  752
    uint8_t baseHexTurnPrestige; //  753
    uint8_t iconSet;             //  754
    uint8_t protoTimeFrame;      //  755
    uint32_t frontsMask[20];     //  756 player * 5 + slot
    uint32_t factionsMask[20];   //  836
    uint16_t options1;           //  916
    uint16_t options2;           //  918
    uint32_t options3;           //  920
    uint32_t options4;           //  924 stored from version 22
    uint32_t victoryFlags;       //  928 stored from version 24
    uint8_t victoryTurns[4];     //  932
    uint8_t victoryHexes[2][4];  //  936
    uint8_t retreatUnits[2];     //  944
    uint8_t msuUnits[2];         //  946
    uint8_t status948[2];        //  948 saved games only (status block)
    uint8_t killUnits[2];        //  950
    uint32_t carried952[4];      //  952
    char scenarioName[50];       //  968
    uint32_t dword1018;          // 1018
    uint8_t useAi;               // 1022
    uint8_t carried1023[3];      // 1023
    uint16_t word1026;           // 1026
    uint16_t word1028;           // 1028
    // ---- saved-game part ----
    char comment[200];                             // 1030
    SPlayerStatus playerStatus[kPlayers];          // 1230
    SLeader leaders[kPlayers * kLeadersPerPlayer]; // 2086
    uint8_t gameState[72];                         // 6286 carried values, stored in their widths
    uint16_t hexState[kStatusCells][2];            // 6358
    uint8_t hexByte[kStatusCells];                 // 60526
    uint8_t hexRecord[110 * 121][8];               // 74068
    uint8_t neverStored[1856];                     // 180548
    char campaignName[24];                         // 182404
    uint16_t campaignIndex;                        // 182428
    uint16_t protoChance;                          // 182430
    uint8_t oldMedals[kOldMedalUnits * 5];         // 182432
    uint8_t dossierFlag[100];                      // 184437
    uint16_t dossierWords[2];                      // 184537
    uint16_t dossierScore;                         // 184541
    uint8_t dossierByte;                           // 184543
    uint32_t dossierDword;                         // 184544
    uint8_t dossierCount;                          // 184548
    uint8_t dossierBytes1[100];                    // 184549
    uint8_t dossierBytes2[100];                    // 184649
    uint8_t dossierRecord[100][8];                 // 184749
    char dossierText[100][200];                    // 185549

    // The whole block to zero.
    void ZeroGameData();
    // The leader record of a unit's leader number 1..15 of a player 0..3; null outside.
    SLeader* GetLeader(int player, int number);
};
#pragma pack(pop)

static_assert(sizeof(SGameData) == 205549, "the data block is 205,549 bytes");
static_assert(offsetof(SGameData, player) == 6 && offsetof(SGameData, introName) == 666 &&
                  offsetof(SGameData, frontsMask) == 756 && offsetof(SGameData, options1) == 916 &&
                  offsetof(SGameData, scenarioName) == 968 && offsetof(SGameData, comment) == 1030 &&
                  offsetof(SGameData, leaders) == 2086 && offsetof(SGameData, gameState) == 6286 &&
                  offsetof(SGameData, hexState) == 6358 && offsetof(SGameData, hexRecord) == 74068 &&
                  offsetof(SGameData, campaignName) == 182404 && offsetof(SGameData, oldMedals) == 182432 &&
                  offsetof(SGameData, dossierScore) == 184541 &&
                  offsetof(SGameData, dossierRecord) == 184749 && offsetof(SGameData, dossierText) == 185549,
              "data block layout");

// Size of the scenario part in files of a version: 1,049 up to 21, 1,053 for 22 and 23, 1,057
// from 24 on.
int ScenarioPartSize(unsigned version);

// The start year is stored as a signed 16-bit offset from the settings' base year: a scenario
// set before the base year (1805 with a base of 1900) holds -95, which read unsigned would be a
// year past 60000. Every place that shows, writes or compares a start year reads it here.
inline int StartYearOffset(uint16_t stored)
{
    return static_cast<int16_t>(stored);
}
// The calendar year of a stored start year: its offset plus the settings' base year.
int StartCalendarYear(uint16_t stored);
