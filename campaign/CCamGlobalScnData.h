#pragma once
// Global changes to the scenario files of a campaign (dialog 601): option bits, the year,
// prototype settings, per-player defaults and transport pools, and the fronts and factions of
// players 1 and 2, applied to the .xscn of every non-choice slot. Each file is loaded into a
// batch scenario of its own, changed and written back in place; the loaded game is not touched.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CBatchWriter;
class CScenFile;
class FileCAM;

// One option check box: its control, text, and the bit it sets in the scenario's option words
// (word 0 the first word, 1 and 2 the low and high halves of the 32-bit second word, 3 the
// fourth).
struct SScnOptionBit {
    int id;
    const char* text;
    int word;
    int bit;
};
constexpr int kGlobalScnFirstCount = 10;
constexpr int kGlobalScnSecondCount = 24;
// "Set/Reset PG2 mode compatible options" with 2502 "Set Mode PG2" last.
extern const SScnOptionBit kGlobalScnFirst[kGlobalScnFirstCount];
// "Set/Reset HV specific options", in the order the run applies them.
extern const SScnOptionBit kGlobalScnSecond[kGlobalScnSecondCount];

// Mode of a group: clear the ticked bits, set them, or leave the scenarios as they are.
enum { kScnModeDisable = 0, kScnModeEnable = 1, kScnModeNoChange = 2 };

class CCamGlobalScnData {
public:
    explicit CCamGlobalScnData(FileCAM& cam);

    // Nothing to do: no value expression (transport pools included), both modes "No change" and
    // the fronts not ticked.
    BOOL IsEmpty() const;
    // The slot's .xscn changed and written through batch (opened over CampSlotScenarioFiles of
    // the campaign): 1, else 0 (choice slot, no .xscn, unreadable file, or a write that failed,
    // which notSaved names).
    int ChangeScenario(CBatchWriter& batch, int slot);
    // The changes of one loaded scenario.
    void ApplyTo(CScenFile& scen) const;
    // Every non-empty field is a number or an expression, and a plain number fits its field; else
    // a message naming the field and its range, and FALSE.
    BOOL CheckExpressions() const;
    // The OK button (-1 when a field was refused or the document's offer to save a loaded
    // scenario among the campaign's was cancelled, before anything is written): every slot
    // changed inside the document's bracket, the closing message, the campaign marked changed
    // and the files that could not be written named. The count of files written.
    int OnOK();

    // Value expressions (empty keeps the value).
    CString year, protoFrame, protoStrength, airRange;
    CString defExp[4], defStrength[4];
    CString airTp[4], navalTp[4], railTp[4], trainTp[4];
    int first[kGlobalScnFirstCount] = {};
    int firstMode = kScnModeNoChange;
    int second[kGlobalScnSecondCount] = {};
    int secondMode = kScnModeNoChange;
    int resetVictory = 0;
    int modifyFronts = 0;
    uint32_t frontsP1 = 0, factionsP1 = 0, frontsP2 = 0, factionsP2 = 0;
    int country = 0; // the campaign's flag selection, for the fronts picker of player 1

    std::vector<CString> notSaved; // files changed but not written by the last run

private:
    FileCAM& m_cam;
};
