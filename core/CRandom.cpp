/*
 * Runs two separate generators through one step function, Advance: theRandom serves RandomInRange
 * and g_runtimeSeed serves RandomBetween, so drawing from one leaves the other's sequence alone.
 */
#include "core/CRandom.h"

#include <ctime>

namespace {

uint32_t TickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

int32_t Advance(int32_t& seed)
{
    // 32-bit wrap-around is part of the rule: do it unsigned.
    uint32_t s = static_cast<uint32_t>(seed) * 214013u + 2531011u;
    // From seed 1 the new seed is 2745024 and the value returned is 41.
    seed = static_cast<int32_t>(s);
    return static_cast<int32_t>((s >> 16) & 0x7FFF);
}

int32_t g_runtimeSeed = 1;

} // namespace

CRandom theRandom;

CRandom::CRandom() : m_seed(static_cast<int32_t>(TickCount()))
{
}

int CRandom::Next()
{
    return Advance(m_seed);
}

int RandomInRange(int a, int b)
{
    return RandomInRangeOf(theRandom.Next(), a, b);
}

int RandomInRangeOf(int r, int a, int b)
{
    if (a == b)
        a = 0;
    int low = a < b ? a : b;
    int high = a < b ? b : a;
    // Dividing by 32768 keeps the result at or below high: r = 32767 over 1..6 gives 6.9998, cut
    // to 6.
    return static_cast<int>(r / 32768.0 * (static_cast<double>(high) - low + 1) + low);
}

int RandomBetween(int low, int high)
{
    // An empty or single-value range returns without advancing the seed.
    if (low >= high)
        return low;
    int64_t span = static_cast<int64_t>(high) - low + 1;
    return static_cast<int>(low + Advance(g_runtimeSeed) % span);
}

void SeedRandomBetween(uint32_t seed)
{
    g_runtimeSeed = static_cast<int32_t>(seed);
}
