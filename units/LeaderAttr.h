#pragma once
// The game's leader attributes: entry 0 is none, 1..8 and 35..42 are class attributes, 9..34
// the leaders' own attributes. Leader records and units hold attributes by their index here.
constexpr int kLeaderAttrCount = 43;
constexpr int kFirstOwnAttr = 9;
constexpr int kLastOwnAttr = 34;

struct SLeaderAttr {
    char code[12];
    char name[36];
    char description[255];
};

extern const SLeaderAttr LeaderAttrTable[kLeaderAttrCount];

// The entry of an attribute index; entry 0 (none) for an index outside the table, which a
// leader record or unit read from a file can hold.
const SLeaderAttr& GetLeaderAttr(int index);
