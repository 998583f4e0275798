#pragma once
// A scenario loaded beside the current game by the batch tools: a CGame with a unit array of
// its own (and its own trigger-line count), so that nothing it reads reaches the current game.
#include "data/CGame.h"

#include <cstdint>
#include <vector>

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

};
