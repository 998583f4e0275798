#pragma once
// The scenario defaults file (.xdef): the settings of one scenario without its map and units,
// written from the current game and applied back to a game group by group.
//
// The file is 823 bytes, little-endian, without header or version:
//   settings block, 343 bytes
//     0   1  hidden byte            101  6  day, month, year offset (u16 each)
//     1  20  map picture name       107 18  turns per day .. prototype time frame
//    21  20  map file name          125 80  fronts masks, 20 x u32
//    41  20  intro name             205 80  factions masks, 20 x u32
//    61  20  music 1                285 10  rule words A (u16), B and C (u32)
//    81  20  music 2                295 38  victory word, turns, hexes, escape, survive, kill, 16 bytes
//                                   333 10  the 4 bytes of 1018, AI version and 3 bytes, 1026
//   four player blocks, 120 bytes each
//     0   5  countries    5 side    6 byte 6    7 AI flag    8 AI stance    9 byte 11
//    10   4  transports  14 units to buy  16 default experience  18 default strength
//    20 100  prestige per turn, 50 x u16
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CGame;

constexpr int kXdefSize = 823;
constexpr int kXdefSettingsSize = 343;
constexpr int kXdefPlayerSize = 120;

// The groups the import dialog (template 622) lets the user take; the defaults are its own.
struct DlgScnTemplateOptions {
    int music = 1;        // 3028
    int date = 1;         // 3029
    int countries = 1;    // 3030
    int fourPlayers = 0;  // 3031
    int victory = 1;      // 3032
    int turnPrestige = 0; // 2101
};

void WriteScenTemplate(const CGame& g, CByteWriter& out);
// Applies a whole file to the game: the fields always taken plus the groups of opt. Refused
// (FALSE, error set, the game unchanged) unless the file is exactly 823 bytes and every value
// the game keeps in a fixed range lies in it.
BOOL ReadScenTemplate(CGame& g, const std::vector<uint8_t>& bytes, const DlgScnTemplateOptions& opt,
                      const CString& fileName, CString& error);

// The start path of both commands: <e-file folder>SCENARIO\<scenario name>.xdef.
CString ScenTemplatePath(const CGame& g);

// The import dialog as the windows install it: TRUE on OK with the chosen groups.
using ScnTemplateAskFn = BOOL (*)(DlgScnTemplateOptions& opt, const CString& message);
ScnTemplateAskFn InstallScnTemplateAsk(ScnTemplateAskFn fn);
ScnTemplateAskFn GetScnTemplateAsk();
