#pragma once
// A scenario loaded beside the current game by the batch tools: a CGame with a unit array of
// its own (and its own trigger-line count), so that nothing it reads reaches the current game.
#include "data/CGame.h"
#include "platform/base/AtomicFile.h"

#include <cstdint>
#include <vector>

class CBatchWriter;

class CScenFile : public CGame {
public:
    CScenFile();
    ~CScenFile() override;

    // Frees the own unit array; no units.
    void Reset();
    // The record at index of the own array (0..unit count), else the blank record 0 of the
    // program-wide array.
    CUnit& GetUnit(int index);
    // The bytes of an .xscn file (by its extension, in any case); FALSE for an empty path, a
    // missing file or another extension. Sets isXscn.
    BOOL OpenXscn(const CString& path, std::vector<uint8_t>& bytes);

    // --- batch updater (CScenFileBatch.cpp) ---
    // Loads one .xscn completely into this object: 1 when its units were read, else 0.
    int BatchLoad(const CString& file);
    // Writes this object back over the existing file (never creates one), through the batch
    // tool's writer (a file the tool's bracket was not opened over is refused): 1 or 0.
    int BatchSave(CBatchWriter& batch, const CString& file);
    // Writes header line, data block, map, units and names into the open file and commits it
    // in place of its target; the result of the units section, 0 when anything failed.
    int WriteSections(plat::CAtomicFile& file);
    // Reads of an .xscn only what the equipment usage counts: the header and game data (for the
    // file's layout), past the map section, and the codes of its units into `codes`; no unit,
    // cell or name is decoded. `bytes` holds the file and keeps its room from file to file. 1
    // when the units were read, else 0 (no box shown).
    int ReadUnitCodes(const CString& file, std::vector<uint8_t>& bytes, std::vector<SUnitCodes>& codes);
    int OpenForUpdate(const char* file) { return BatchLoad(CString(file)); }
};
