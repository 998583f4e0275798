/*
 * Clears the game data block, finds leader records in it, and works out the scenario part's size
 * and the calendar start year.
 */
#include "data/SGameData.h"

#include "core/CSet.h"

#include <cstring>

void SGameData::ZeroGameData()
{
    std::memset(static_cast<void*>(this), 0, sizeof(SGameData));
}

SLeader* SGameData::GetLeader(int p, int number)
{
    if (p < 0 || p >= kPlayers || number < 1 || number > kLeadersPerPlayer)
        return nullptr;
    // Leader numbers start at 1: player 2, number 3 is index 2 * 15 + 3 - 1 = 32.
    return &leaders[p * kLeadersPerPlayer + number - 1];
}

int ScenarioPartSize(unsigned version)
{
    if (version >= 24)
        return 1057;
    if (version >= 22)
        return 1053;
    return 1049;
}

int StartCalendarYear(uint16_t stored)
{
    return StartYearOffset(stored) + theSettings.BaseYear;
}
