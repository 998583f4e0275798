#pragma once
// The links a unit record holds to other records, and how they follow when records move.
//
// A unit names other units of its game by their numbers (the index in the unit array): the
// carrier it is in (byte 126, with the in-hangar bit), the units inside its own hangar (the six
// slots at byte 112 and their count), the unit it follows or takes its objective from (byte 76).
// It names its name by the name index (byte 62): an entry of the game's unit-name table, or its
// own equipment code when it has no name of its own.
//
// Every operation that inserts, removes, moves, reorders or brings in records goes through one
// function per kind of link below, so that every other record keeps naming the same unit. They
// work on records first..last of the array (1..count when last is 0).
#include <vector>

class CGameUnits;
class CUnit;

// Where each record went: to[old] = its new number, 0 when it is gone. A number at or past
// to.size() stays as it is, unless dropOthers is set: records brought in from another game name
// units of that game, and only those brought along in the same run may keep their links.
struct SUnitMoves {
    std::vector<int> to;
    bool dropOthers = false;

    // The identity over records 0..count.
    static SUnitMoves Identity(int count);
    // Records a and b exchanged.
    static SUnitMoves Exchange(int count, int a, int b);
    // Record gone of count removed: it maps to 0, every later one a number down.
    static SUnitMoves Removal(int count, int gone);
    int Map(int number) const;
};

// The carrier link: a link to a gone carrier is cleared with the in-hangar bit.
void RemapCarrierLinks(CGameUnits& units, const SUnitMoves& moves, int first = 1, int last = 0);
// The hangar lists: slots of gone units are dropped and the rest kept together at the front.
void RemapHangarLists(CGameUnits& units, const SUnitMoves& moves, int first = 1, int last = 0);
// The followed unit: a link to a gone unit is cleared.
void RemapFollowLinks(CGameUnits& units, const SUnitMoves& moves, int first = 1, int last = 0);
// All three unit-number links.
void RemapUnitLinks(CGameUnits& units, const SUnitMoves& moves, int first = 1, int last = 0);

// The name index of a unit without a name of its own is its equipment code: after the code
// changed it follows the code. A unit with its own name keeps its entry.
void FollowEqpCodeWithNameIndex(CUnit& unit);

// A record brought in whole from elsewhere (pasted from the unit clipboard): its unit-number
// links name units of the game it was copied from. It is in no carrier and carries no units.
// Copied from this same game (fromThisGame), it keeps following a unit only when that number is
// another unit of its own player here, and keeps its leader record only when no other unit of
// its player already holds it. From another game both numbers would name whatever this game
// holds there (another game's leader record, with its own skills and name): both are cleared.
void DetachBroughtInUnit(CGameUnits& units, int index, bool fromThisGame);
