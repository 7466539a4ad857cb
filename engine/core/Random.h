// The one random generator every draw goes through (GUIDs included); seedable so tests and
// `--seed` runs repeat.
#pragma once

#include <cstdint>
#include <cmath>
#include <random>

namespace grim {

class Random {
public:
    explicit Random(uint64_t iSeed = 0x9E3779B97F4A7C15ull) : mEngine(iSeed) {}

    void Seed(uint64_t iSeed) { mEngine.seed(iSeed); }
    // Uniform in [iMin, iMax); iMin when the range is empty.
    int Range(int iMin, int iMax);
    // Uniform in [iMin, iMax].
    float Range(float iMin, float iMax);
    uint64_t NextBits();

    // The running engine's generator (seeded from `--seed`); throws when no engine runs.
    static Random& Shared();

private:
    std::mt19937_64 mEngine;
};

}  // namespace grim
