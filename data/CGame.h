#pragma once
// One game, a scenario or a saved game: the data block, the hex map and the units in one
// object, with the scenario file format (.xscn) that stores them.
//
// An .xscn file is, in this order:
//   header line    14 bytes   "Halvard %04d-%d": format version, kind digit (2 scenario)
//   data block     1,049 / 1,053 / 1,057 bytes by version (SGameData's scenario part)
//   map section    "<M:%04d>" tag, rows, columns, count, then row, column and cell record
//   units section  "<U:%04d>" tag, count, then one unit record per unit
//   names section  "<N:%04d>" tag, title, map names, unit names; to the end of the file
//
// Readers work on the whole file in memory through a bounds-checked reader: a file that ends
// early or holds a count or index beyond its table is refused with a message naming the file
// and the offset, never read past.
#include "data/CGameUnits.h"
#include "data/FileZrv.h"
#include "data/SGameData.h"
#include "map/CGameMap.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

constexpr int kMapSectionVersion = 10;
constexpr int kNamesSectionVersion = 1;
constexpr int kXscnHeaderSize = 14;
constexpr int kMaxNameText = 2048; // written; a reader keeps 2047 characters

// What the equipment usage needs of a unit record: its equipment, organic transport and carrier.
struct SUnitCodes {
    uint16_t eqp;
    uint16_t transport;
    uint16_t carrier;
};

class CGame : public FileZrv, public SGameData, public CGameMap, public CGameUnits {
public:
    CGame();
    ~CGame() override;

    // Both bases have one: the file flag with the document, and the map's own mark.
    using CGameMap::SetModified;
    using FileZrv::SetModified;

    void CountPlayers();
    void GetScenarioDate(CString& out) const;

    // --- data block ---
    BOOL ReadGameData(CByteReader& in, BOOL withHeader);
    BOOL WriteGameData(CByteWriter& out);
    void ReadPlayer(CByteReader& in, int index);
    void WritePlayer(CByteWriter& out, int index) const;
    BOOL ReadStatusBlock(CByteReader& in, int fileVersion);
    BOOL WriteStatusBlock(CByteWriter& out) const;

    // --- .xscn sections ---
    BOOL ReadXscnHeader(CByteReader& in);
    BOOL WriteXscnHeader(CByteWriter& out);
    BOOL ReadMapSection(CByteReader& in);
    // Passes over the map section with the checks of ReadMapSection, decoding no cell and
    // leaving the map as it was.
    BOOL SkipMapSection(CByteReader& in);
    BOOL WriteMapSection(CByteWriter& out);
    // pg2 set: the old game's 65-byte unit records to the end of the data (read through the
    // installed old-scenario reader).
    BOOL ReadUnitSection(CByteReader& in, BOOL pg2);
    // The equipment, transport and carrier codes of the units section's records (as many as
    // ReadUnitSection keeps), with its checks; no unit is decoded or stored.
    BOOL ReadUnitSectionCodes(CByteReader& in, std::vector<SUnitCodes>& codes);
    BOOL WriteUnitSection(CByteWriter& out);
    BOOL WriteXscnBody(CByteWriter& out);
    // Written through a temporary file that replaces the target only when complete.
    BOOL WriteXscnFile(CString path);
    BOOL ReadXscnFile(CString path, BOOL dataOnly);
    BOOL ReadXscnSections(CByteReader& in, const CString& path, BOOL dataOnly);
    // The older game's scenario (.scn) up to its units, with its side files and map file
    // (Pg2Scenario.cpp); the reader's name is the scenario's path. FALSE when the file ends
    // before the units (the reader's error names the offset).
    BOOL ReadPg2Scenario(CByteReader& in);

    // --- names section and older name lists ---
    BOOL WriteNamesSection(CByteWriter& out);
    BOOL ReadNamesSection(CByteReader& in);
    // mode 0: the counted binary list; mode 2: text lines.
    BOOL ReadNameList(CByteReader& in, int mode);
    void ApplyNameList(const std::vector<CString>& list);
    BOOL LoadNamesTextFile(const CString& path);

    // --- unit-name commands (CGameUnitNames.cpp) ---
    // 1 when the table was changed, else 0.
    int CleanUnitNames();
    int RemoveAllUnitNames();
    // "<path without extension>_names.log", written and read back.
    CString UnitNamesFilePath() const;
    void ExportUnitNames(BOOL report);
    void ImportUnitNames(BOOL report);

    // --- units: clipboard paste and army value (SUnitXud.cpp, UnitValue.cpp) ---
    // The caller has opened the clipboard; it is closed here. The new unit number, or -1.
    int PasteUnitFromClipboard(int deployState, int y, int x, BOOL noPlaceCheck);
    int GetArmyValue(int player, BOOL skipAux) const;

    // What a cell record needs of this game: its trigger line count and the side whose mines
    // an old mined hex without a mine bit gets.
    SHexRecordCtx RecordCtx() const;
    // The trigger lines this game's cells are checked against: the scenario editor's list for
    // the current game, the game's own count otherwise (-1, unknown, keeps every index).
    int TriggerLineCount() const;
    void SetTriggerLineCount(int lines) { m_triggerLines = lines; }
    BOOL IsCurrentGame() const;

    int isXscn = 0;
    int quiet = 0;
    CString title;
    int players = 0;
    int unitsPerPlayer = 0;
    // Why the last read failed ("[file] ... at offset n"), empty after a good read.
    CString readError;
    // Where the last units section read held its records in the file, and their size (0 when
    // the records were not read from one run of fixed-size records): a tool that changes a
    // field of some units can patch those bytes alone.
    size_t unitRecordsOffset = 0;
    size_t unitRecordBytes = 0;

protected:
    // Records why a read failed (the reader's error, or why at its offset); FALSE.
    BOOL FailRead(CByteReader& in, const char* why);
    // Reads the units section's tag and count and checks the records fit in what remains.
    BOOL ReadUnitSectionHead(CByteReader& in, uint16_t& recVersion, int& count, size_t& recSize);

private:
    // With base strengths in use: on writing (and on reading with the special mode) the base
    // strength is capped at the equipment's and the strength at the base; on reading without
    // it a strength of 0 takes the equipment's.
    void ApplyBaseStrengthRules(CUnit& unit, BOOL writing) const;
    void ShowNameErrorWarning();
    int m_triggerLines = -1;
};

// Every game's units cache the entries of the current equipment file again (after the entry
// array was replaced).
void CacheAllGameUnits();

// 1 when a game is loaded and player 1..4 of the current game is on the first side.
BOOL IsSide1Player(int player);

// Section skippers for readers that want a later section without loading the game. Each
// returns the offset reached: the end of the data block, of the map section, of the units
// section (with the unit count given back); a section without its tag leaves the position
// after the 8 bytes looked at. The reader's error tells of a file cut short.
size_t SkipXscnHeader(CByteReader& in);
size_t SkipXscnMapSection(CByteReader& in);
size_t SkipXscnUnitSection(CByteReader& in, int* unitCount);

// The old game's scenario readers, installed by the old-format import; without them the old
// formats do not read.
class IPg2ScenarioReader {
public:
    virtual ~IPg2ScenarioReader() = default;
    virtual BOOL ReadPg2Scenario(CGame& game, CByteReader& in) = 0;
    // One 65-byte unit record into unit; FALSE when it could not be read.
    virtual BOOL ReadPg2UnitRecord(CGame& game, CByteReader& in, CUnit& unit) = 0;
};
IPg2ScenarioReader* InstallPg2ScenarioReader(IPg2ScenarioReader* reader);
