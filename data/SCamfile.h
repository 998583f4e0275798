#pragma once
// The campaign data block: header, 100 scenario entries of 636 bytes and the trailer. Files
// store it field by field (ReadCamScenario / WriteCamScenario for the entries); the older
// game's .cam and the first .xcam versions hold 50 entries.
//
//   .xcam  field
//       0  version (uint16)
//       2  scenario count (uint16): entries 0 .. count-1 are the campaign
//       4  start prestige (uint16)
//       6  victory movie, 20
//      26  defeat movie, 20
//      46  100 x 636 scenario entries
//  63,646  intro text name, 20
//  63,666  title copy, 78 (77 characters and a zero)
//  63,744  campaign country, 63,745 AI version
#include "platform/base/ByteIO.h"

#include <cstddef>
#include <cstdint>

constexpr int kCamEntries = 100;

#pragma pack(push, 1)
// What one result of a scenario brings (82 bytes).
struct SCamOutcome {
    int16_t prestige;    //  0 awarded, signed
    char video[20];      //  2
    char music[20];      // 22
    char text[20];       // 42
    char videoAfter[20]; // 62
};
static_assert(sizeof(SCamOutcome) == 82, "campaign outcome is 82 bytes");

// Where a result leads (30 bytes).
struct SCamBranch {
    uint16_t next;        // 0 0-based entry index
    uint16_t ifNotPlayed; // 2 condition scenario, 0 none
    uint16_t alternative; // 4 taken when the condition scenario was not played
    uint8_t carried6[24]; // 6
};
static_assert(sizeof(SCamBranch) == 30, "campaign branch is 30 bytes");

// One scenario entry of a campaign (636 bytes).
struct SCamScenario {
    uint16_t prestigeCap;    //   0
    uint16_t capDisabled;    //   2 not 0: no cap
    uint16_t aiPrestige;     //   4
    uint16_t playerPrestige; //   6 first scenario only
    char name[20];           //   8 scenario base name; empty: the entry is free
    char video[20];          //  28
    char music[20];          //  48
    char text[20];           //  68
    SCamOutcome outcome[4];  //  88 brilliant victory, victory, tactical victory, loss
    SCamBranch branch[4];    // 416
    uint8_t carried536[4];   // 536
    uint32_t options;        // 540 low 16 bits used
    char carried544[20];     // 544
    uint16_t aiPrestigeCap;  // 564
    uint8_t hqCoreFace;      // 566
    uint8_t carried567[69];  // 567
};
static_assert(sizeof(SCamScenario) == 636, "campaign scenario entry is 636 bytes");

struct SCamfile {
    uint16_t version;
    uint16_t scenarioCount;
    uint16_t startPrestige;
    char victoryMovie[20];
    char defeatMovie[20];
    SCamScenario scenario[kCamEntries];
    char introName[20];
    char titleCopy[78];
    uint8_t country;
    uint8_t aiVersion;
};
static_assert(sizeof(SCamfile) == 63746 && offsetof(SCamfile, scenario) == 46 &&
                  offsetof(SCamfile, introName) == 63646 && offsetof(SCamfile, aiVersion) == 63745,
              "campaign block layout");
#pragma pack(pop)

// One entry, field by field, in the order and widths above. ReadCamScenario is false when the
// reader ran out inside the entry (the entry is then partly read).
bool ReadCamScenario(CByteReader& in, SCamScenario& entry);
void WriteCamScenario(CByteWriter& out, const SCamScenario& entry);
