#pragma once
// Readers of the older game's files: scenarios (.scn with the .map terrain file and the .smx
// and .front side files of earlier editing tools), unit records, saved games (FileGAM, see
// Pg2SavedGame.cpp), campaigns (.cam) and equipment records (.eqp). None of them is ever
// written; a loaded file is saved in this game's own formats.
//
// Every reader works on bytes in memory through the bounds-checked reader: a file that ends
// early leaves the reader's error naming the file and the offset, and the caller refuses the
// file (a game is reset). Counts and indexes taken from a file are bounded before use.
#include "data/SCamfile.h"
#include "data/SEqp.h"
#include "data/SGameData.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CGame;
class CGameFileFormats;
class CUnit;
struct SHex;

constexpr int kPg2PlayerRecordSize = 97;
constexpr int kPg2HexRecordSize = 6;
constexpr int kPg2UnitRecordSize = 65;
constexpr int kPg2TrailerSize = 99;
constexpr size_t kPg2ScnUnitsOffset = 11350; // the first unit record of a .scn
constexpr size_t kPg2SmxSize = 2 + 40 * 45 * 6;
constexpr size_t kPg2FrontSize = 160;
constexpr size_t kPg2MapFileSize = 10 + 40 * 45 * 7;
constexpr int kPg2EqpRecordSize = 73;
constexpr size_t kPg2CamSize = 31944;
constexpr int kPg2CamEntries = 50;
constexpr int kPg2MaxNames = 2201; // the names of a saved game's first list

// Bit 0x0001 of the low half of options3: the scenario keeps the older game's rules.
constexpr uint32_t kOpt3Pg2Mode = 0x0001;

// The two words that mark a trailer holding free text instead of settings (some campaigns
// of the older game wrote their authors' notes there). Compared in small letters.
extern const char* const kPg2TrailerMarkers[2];

// --- scenario parts ---
// The 97-byte player record of a scenario into a player; the last prestige word is also the
// player's default experience. Fields the record does not hold keep their values.
void ConvertPg2PlayerRecord(const uint8_t* record, SPlayer& player);
// The 6-byte hex record (words w0, w1, w2) into a cell; with keepOwner the owner country and
// player of the cell stay.
void ConvertPg2HexRecord(const uint8_t* record, SHex& cell, BOOL keepOwner);
// victoryFlags as files of the older block versions imply them from options3 (bits 0..6; the
// higher bits of victoryFlags stay).
uint32_t VictoryFlagsFromOptions3(uint32_t victoryFlags, uint32_t options3);

// The side files beside a scenario: FALSE when missing or refused (a file too short for its
// layout is logged and not used).
BOOL ReadPg2SmxFile(const CString& scenarioPath, CGame& game);
BOOL ReadPg2FrontFile(const CString& scenarioPath, SGameData& data);
// Finds the map file of the game's picture name (scenario folder above, map-files folder,
// game's MAP folder; a missing one goes to the map repository when downloads are on) and reads
// its terrain and roads into the game's map. TRUE whether or not a file was found.
BOOL ReadPg2MapFile(const CString& scenarioPath, CGame& game, bool* sizeFileRead = nullptr);

// One 65-byte unit record. nameOffset is added to the name index of a unit carrying the
// file's custom-name flag. scenarioLeaders: the game being read is a scenario, whose leader
// bytes become 1 or 2 by the skills. FALSE (unit untouched, reader's error set) when the 65
// bytes are not there.
BOOL ReadPg2UnitRecord(CByteReader* in, CUnit& unit, int nameOffset, BOOL scenarioLeaders);

// Converts path (.scn) into an .xscn beside it, through a game of its own (its own units and
// trigger list; the current game is not touched). An existing .xscn is never replaced. With
// log set, the reason of a skip or failure goes to the main log.
BOOL ConvertScnToXscn(const CString& path, BOOL log);

// --- equipment ---
// Rewrites the record's countries set (bytes 30..33) and country byte (59) in place.
void ConvertPg2Countries(uint8_t* record73);
// Reads and converts one 73-byte record; FALSE (record untouched) when it is not all there.
BOOL ReadPg2EqpRecord(CByteReader& in, SEqp& eqp);

// --- campaigns ---
// Reads a .cam (31,944 bytes) into the block: entries 0..49, 50..99 zero, version 0. The
// title copy is the first line of the intro text file (the campaign's folder + its intro
// name) when it exists; title receives it. TRUE when the intro text file was found. A file
// that ends early leaves the block zero and in's error set.
BOOL ReadPg2Campaign(CByteReader& in, SCamfile& cam, const CString& campaignPath, CString* title = nullptr);

// The reader the scenario loader's hook takes (.scn data and unit records).
class IPg2ScenarioReader;
IPg2ScenarioReader& Pg2ScenarioReader();

// Installs every reader above into the game's loaders: .scn scenarios and their units, .eqp
// records, .sav/.csv/.eml saved games.
void InstallPg2Readers(CGameFileFormats& formats);
