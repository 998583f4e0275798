#pragma once
// The program's random generator (the tile drawing varies tiles with it), and the second
// generator of the same rule behind RandomBetween, which the document seeds once at start-up.
#include <cstdint>

class CRandom {
public:
    // Seeded with the milliseconds since the system started.
    CRandom();
    explicit CRandom(int32_t seed) : m_seed(seed) {}

    // seed = seed * 214013 + 2531011; bits 16..30 of the new seed, 0..32767.
    int Next();

    int32_t GetSeed() const { return m_seed; }
    void SetSeed(int32_t seed) { m_seed = seed; }

private:
    int32_t m_seed = 0;
};

extern CRandom theRandom;

// A value between a and b, both included, from theRandom; a equal to b means 0..b.
int RandomInRange(int a, int b);
// The same from a draw r of 0..32767 given by the caller.
int RandomInRangeOf(int r, int a, int b);

// low + (next value of the run-time generator) modulo (high - low + 1); low when low >= high.
int RandomBetween(int low, int high);
// Seeds the run-time generator behind RandomBetween (the document does it once, with the time).
void SeedRandomBetween(uint32_t seed);
