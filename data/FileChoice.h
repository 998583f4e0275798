#pragma once
// Choice pseudo-scenarios (.xsch): a campaign slot that shows a map picture on which the player
// picks one of several choices, each sending the campaign to another slot.
//
//   .xsch       bytes
//   version     2      written as 1; 0 is refused
//   count       2      at least 1
//   picture     20     map picture name
//   choices            count records of 118 + N bytes:
//     in use 1, flag 1, hide if played 1, spare 1, slot 2, column 2, row 2, prestige 2,
//     title 64, text A 20, text B 20, text length N 2, text N (no terminating zero)
#include "data/FileZrv.h"
#include "platform/base/ByteIO.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

struct SChoice {
    SChoice() = default;
    SChoice(const SChoice& other) = default;
    SChoice& operator=(const SChoice& other) = default;

    // Every number, the whole title, both 20-byte fields and the text to zero.
    void Clear();
    void Assign(const SChoice& from) { *this = from; }

    uint8_t inUse = 0;
    uint8_t flag = 0;
    uint8_t hideIfPlayed = 0;
    uint8_t spare = 0;
    uint16_t slot = 0;
    int16_t column = 0;
    int16_t row = 0;
    int16_t prestige = 0;
    char title[64] = {};
    char textA[20] = {};
    char textB[20] = {};
    uint16_t textLength = 0;
    CString text;
};

class ScenChoice {
public:
    ScenChoice();
    virtual ~ScenChoice() = default;

    uint16_t UpdateCount();
    BOOL GetChoice(int index, SChoice& out, BOOL select);
    int AddChoice(const SChoice& choice);
    void DeleteChoice(int index);
    BOOL GetCurrentChoice(SChoice& out) const;
    // Copies choice into the current slot; nothing when no choice is current.
    void SetCurrentChoice(const SChoice& choice);

    std::vector<SChoice> choices;
    uint16_t count = 0;
    char picture[20] = {};
    int16_t current = -1;
    CString spareText;
};

class FileChoice : public FileZrv, public ScenChoice {
public:
    // The file question; FALSE when cancelled, else the answer becomes the file's path.
    BOOL AskPath(BOOL forSave);
    // Appends the file's choices (empty path: the file's own). A missing or unreadable file is
    // FALSE without a message; version 0, count 0 and a file that ends inside its choices are
    // refused with a message, nothing appended.
    BOOL Load(CString filePath);
    // Writes path (empty: the own path), asking first with ask (the picker decides the .xsch
    // name and asks about it; a cancelled question ends the save). A name that is not an .xsch
    // is refused, never changed. The file is replaced only once written whole.
    [[nodiscard]] BOOL Save(CString filePath, BOOL ask);
};

// The records as the file holds them; ReadChoice is false when the file ends inside one.
bool ReadChoice(CByteReader& in, SChoice& c);
void WriteChoice(CByteWriter& out, const SChoice& c);
