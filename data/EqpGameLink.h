#pragma once
// What the equipment file needs of the current game and its units, installed by the game side
// at start-up (tests install fakes). Without an installed link no game is loaded: players own
// no country, the masks are 0, the icon set is 0 and there are no units to re-cache.
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

class IEqpGameLink {
public:
    virtual ~IEqpGameLink() = default;
    // The current game's loaded flag.
    virtual BOOL IsGameLoaded() = 0;
    // The country bytes of a player's record (player 0..3): slot 0 the country, 1..4 the allies.
    virtual int PlayerCountry(int player, int slot) = 0;
    // frontsMask / factionsMask of the scenario data, index player * 5 + slot.
    virtual uint32_t FrontsMask(int player, int slot) = 0;
    virtual uint32_t FactionsMask(int player, int slot) = 0;
    // iconSet of the scenario data (0..3).
    virtual int IconSet() = 0;
    // The path of the current game's file (empty when none).
    virtual CString GamePath() = 0;
};

IEqpGameLink* InstallEqpGameLink(IEqpGameLink* link);
IEqpGameLink* GetEqpGameLink();

// Every unit 1 .. unit count of the current game rebuilds its cached equipment entries
// (CUnit::CacheEqp). The unit array installs it; the equipment file calls it whenever the entry
// array the units point into is replaced (append, insert, delete, and every load or resize of
// the current equipment file), so no unit keeps a pointer into a freed array.
using CacheUnitsEqpFn = void (*)();
CacheUnitsEqpFn InstallCacheUnitsEqp(CacheUnitsEqpFn fn);
void CacheUnitsEqp();
