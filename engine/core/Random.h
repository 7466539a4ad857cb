// The one random generator every game draw goes through; seedable so tests and `--seed` runs
// repeat. Identifiers never come from it (see Guid).
#pragma once

#include <cstdint>
#include <cmath>
#include <random>

namespace grim {

class Random {
public:
    explicit Random(uint64_t iSeed = DefaultSeed) : mEngine(iSeed), mSeed(iSeed) {}

    static constexpr uint64_t DefaultSeed = 0x9E3779B97F4A7C15ull;
    // 64 bits of the system's entropy: a seed no two starts share.
    static uint64_t EntropySeed();

    void Seed(uint64_t iSeed) {
        mEngine.seed(iSeed);
        mSeed = iSeed;
    }
    // The last seed given, so a run can be replayed with it.
    uint64_t seed() const { return mSeed; }
    // Uniform in [iMin, iMax); iMin when the range is empty.
    int Range(int iMin, int iMax);
    // Uniform in [iMin, iMax].
    float Range(float iMin, float iMax);
    uint64_t NextBits();

    // The running engine's generator (seeded from `--seed`); throws when no engine runs.
    static Random& Shared();

    // Puts the generator back as it was when the guard goes: what is drawn meanwhile (objects made
    // ahead of play) leaves every later draw, and so a seed's roads, as they were.
    class StateGuard {
    public:
        explicit StateGuard(Random& ioRandom) : mRandom(ioRandom), mKept(ioRandom.mEngine) {}
        ~StateGuard() { mRandom.mEngine = mKept; }
        StateGuard(const StateGuard&) = delete;
        StateGuard& operator=(const StateGuard&) = delete;

    private:
        Random& mRandom;
        std::mt19937_64 mKept;
    };

private:
    std::mt19937_64 mEngine;
    uint64_t mSeed;
};

}  // namespace grim
